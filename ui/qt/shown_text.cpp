/*
 * Decodes bytes into Qt text by way of valid UTF-8; names are escaped first, while still raw
 * bytes.
 */
#include "ui/qt/shown_text.h"

#include "runtime/printable_name.h"

namespace vexaro::ui {

QString shownText(std::string_view bytes) {
    const std::string shown = runtime::utf8OrLatin1(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString shownName(std::string_view bytes) {
    return shownText(runtime::printableName(bytes));
}

}  // namespace vexaro::ui
