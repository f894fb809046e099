/*
 * Loads the fonts from the program's resources and builds fonts by family name, replacing a
 * missing family from a fixed table. Load first: windowFont() looks families up when called, so
 * one registered later is not found.
 */
#include "ui/qt/window_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace vexaro::ui {

namespace {

struct StandIn {
    const char* family;
    const char* standIn;
};

// Tried in order until one family is installed.
constexpr StandIn kStandIns[] = {
    {"Source Code Pro Medium", "Source Code Pro"},
    {"Source Code Pro Medium", "Liberation Mono"},
    {"Source Code Pro", "Liberation Mono"},
    {"Source Sans Pro", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
};

// One pass, not a chain: a missing "Source Code Pro Medium" tries "Source Code Pro", then
// "Liberation Mono". With neither installed the name is returned unchanged, and Qt picks a
// substitute.
QString installedFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family)) return family;
    for (const StandIn& entry : kStandIns) {
        if (family == QLatin1String(entry.family) && QFontDatabase::hasFamily(QLatin1String(entry.standIn)))
            return QLatin1String(entry.standIn);
    }
    return family;
}

}  // namespace

int loadCarriedFonts() {
    int loaded = 0;
    const QDir fonts(QStringLiteral(":/resources/fonts"));
    for (const QString& name : fonts.entryList(QDir::Files, QDir::Name)) {
        // Font ids start at 0; -1 means failure.
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0) ++loaded;
    }
    return loaded;
}

QFont windowFont(const QString& family, qreal points, int weight, bool italic, bool underline) {
    QFont font(installedFamily(family));
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

}  // namespace vexaro::ui
