// The file list's menu as the table states it, written out here independently.
#include "ui/layout/file_list_menu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace vexaro::ui::layout {
namespace {

using engine::FileAction;

TEST(FileListMenu, HoldsTheFiveItemsInOrderWithTheirNames) {
    // Captions mark their key with & and end in … when the item asks for something first; the
    // accessible names have neither.
    const struct {
        FileAction action;
        const char* caption;
        const char* accessibleName;
        MenuItem::Asks asks;
    } expected[] = {
        {FileAction::SaveCorrectedCopy, "Guardar copia &corregida", "Guardar copia corregida",
         MenuItem::Asks::Nothing},
        {FileAction::ImportAsLegal, "&Importar como LEGAL", "Importar como LEGAL", MenuItem::Asks::Nothing},
        {FileAction::Split, "&Dividir en partes…", "Dividir en partes", MenuItem::Asks::PartSize},
        {FileAction::DrawCheck, "Comprobar con un &sorteo…", "Comprobar con un sorteo", MenuItem::Asks::Draw},
        {FileAction::Statistics, "&Estadísticas", "Estadísticas", MenuItem::Asks::Nothing},
    };
    const auto items = fileListMenu();
    // Ends the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].action, expected[i].action) << i;
        EXPECT_EQ(items[i].caption, expected[i].caption) << i;
        EXPECT_EQ(items[i].accessibleName, expected[i].accessibleName) << i;
        EXPECT_EQ(items[i].asks, expected[i].asks) << i;
        EXPECT_FALSE(items[i].accessibleDescription.empty()) << i;
        // Compares addresses, not contents: menuItem must give the entry in the table itself, not
        // a copy.
        EXPECT_EQ(&menuItem(items[i].action), &items[i]);
    }
}

TEST(FileListMenu, EachItemHasAKeyOfItsOwn) {
    std::set<char> keys;
    for (const MenuItem& item : fileListMenu()) {
        const std::size_t amp = item.caption.find('&');
        // Without a mark, find gives npos, and npos + 1 wraps to 0: the caption's first letter
        // would pass for its key. So the test ends here instead.
        ASSERT_NE(amp, std::string_view::npos) << item.caption;
        // insert reports false for a key already taken. Lower case makes &S and &s the same key,
        // as they are on the keyboard; the five captions give c, i, d, s and e.
        EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(item.caption[amp + 1]))).second)
            << item.caption;
    }
}

}  // namespace
}  // namespace vexaro::ui::layout
