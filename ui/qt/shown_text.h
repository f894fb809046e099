// How the window shows the bytes of a file name, or of a text that holds one: each valid UTF-8
// sequence as its character, and each other byte as the Latin-1 character of that code, so that
// a name copied from Windows (Latin-1, "AÑO.LOT" as 41 D1 4F ...) reads as it did there instead
// of showing replacement marks. Only what is shown changes: the files are still opened by their
// own bytes.
#pragma once

#include <QString>
#include <string_view>

namespace vexaro::ui {

QString shownText(std::string_view bytes);

// A file name, or a text that holds one, as the list and the result lines show it: its controls,
// bidirectional marks and newlines escaped first (runtime::printableName, as the CLI prints them),
// so that no name passes for another or fills two rows.
QString shownName(std::string_view bytes);

}  // namespace vexaro::ui
