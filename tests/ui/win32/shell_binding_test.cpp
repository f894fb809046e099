// The shell entry on Windows: ShellExecuteW, looked up by name in "shell32.dll" at the first call and
// not before, handed the UTF-8 texts in UTF-16. No page is opened here: a real call would start the
// browser; the names given are files no program opens.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

TEST(ShellBinding, BindsShell32ByNameAndHandsItTheNamesInUtf16) {
    const ShellExecuteEntry entry = bindSystemShell();
    ASSERT_NE(entry, nullptr);
    HMODULE shell32 = GetModuleHandleW(L"shell32.dll");
    ASSERT_NE(shell32, nullptr) << "the binding left shell32.dll unloaded";
    // An existing file of a kind no program opens: the shell found it (no association, 31); given
    // the UTF-8 bytes in the ANSI code page it would find no such file (2).
    const std::wstring name =
        L"\x00D1"
        L"and\x00FA \x0141\x00F3"
        L"d\x017A.vexaro-sin-programa";  // Ñandú Łódź
    const HANDLE made =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    CloseHandle(made);
    const std::string utf8Name =
        "\xC3\x91"
        "and\xC3\xBA \xC5\x81\xC3\xB3"
        "d\xC5\xBA.vexaro-sin-programa";
    const auto found =
        reinterpret_cast<std::intptr_t>(entry(nullptr, "open", utf8Name.c_str(), nullptr, nullptr, 1));
    const auto missing = reinterpret_cast<std::intptr_t>(
        entry(nullptr, "open", ("NO-" + utf8Name).c_str(), nullptr, nullptr, 1));
    DeleteFileW(name.c_str());
    EXPECT_EQ(found, SE_ERR_NOASSOC);
    EXPECT_EQ(missing, SE_ERR_FNF);
}

}  // namespace
