// The menu of the file list File1, opened by a right click, Shift+F10 or the menu key, the same in
// both windows: each item's text, what a screen reader calls it and what it does with the file
// chosen in the list. The windows build the menu from this table and hard-code none of it.
#pragma once

#include <span>
#include <string_view>

#include "engine/file_actions.h"

namespace vexaro::ui::layout {

struct MenuItem {
    engine::FileAction action;
    std::string_view caption;  // UTF-8; "&" marks the key that chooses it, "…" that it asks first
    std::string_view accessibleName;
    std::string_view accessibleDescription;
    // What it asks before it acts: nothing, the combinations a part, or the draw.
    enum class Asks { Nothing, PartSize, Draw } asks = Asks::Nothing;
};

// The items in the order shown.
std::span<const MenuItem> fileListMenu();

// The menu item that does that, from the table.
const MenuItem& menuItem(engine::FileAction action);

}  // namespace vexaro::ui::layout
