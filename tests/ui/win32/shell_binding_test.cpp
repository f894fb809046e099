// The link's shell entry on Windows: ShellExecuteA, looked up by name in "shell32.dll" at the first
// call and not before. No page is opened here: a real call would start the browser.
#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/shell.h"

namespace {

using vexaro::runtime::bindSystemShell;
using vexaro::runtime::ShellExecuteEntry;
using vexaro::runtime::ShellLayer;

TEST(ShellBinding, NothingIsBoundBeforeTheFirstCall) {
    // The program does not import shell32.dll: it is loaded only by the binding.
    EXPECT_EQ(GetModuleHandleW(L"shell32.dll"), nullptr);
    const ShellLayer shell;
    EXPECT_FALSE(shell.isBound());
}

TEST(ShellBinding, BindsShellExecuteAOfShell32ByName) {
    const ShellExecuteEntry entry = bindSystemShell();
    ASSERT_NE(entry, nullptr);
    HMODULE shell32 = GetModuleHandleW(L"shell32.dll");
    ASSERT_NE(shell32, nullptr) << "the binding left shell32.dll unloaded";
    EXPECT_EQ(reinterpret_cast<void*>(entry),
              reinterpret_cast<void*>(GetProcAddress(shell32, "ShellExecuteA")));
}

}  // namespace
