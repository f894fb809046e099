// The small dialogs the file list's menu asks its questions in, made from templates built in
// memory: the combinations a part, and a draw's six numbers and complementary, Aceptar enabled only
// while the fields hold what is asked and a line under them saying what is wrong.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "engine/draw_check.h"

namespace vexaro::ui::win32 {

// Nothing when cancelled.
std::optional<std::uint64_t> askPartSize(HWND owner);
std::optional<engine::Draw> askDraw(HWND owner);

}  // namespace vexaro::ui::win32
