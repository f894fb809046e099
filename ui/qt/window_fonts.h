// The fonts the window's controls name, with close families standing in for those that are not
// installed: Liberation Sans and Liberation Sans Narrow for Arial and Arial Narrow.
#pragma once

#include <QFont>
#include <QString>

namespace vexaro::ui {

// Registers the fonts the program carries among its resources. Returns how many loaded.
int loadCarriedFonts();

// The font of that family, size in points, weight and style; a family that is missing gives its
// stand-in. "Source Code Pro Medium" becomes "Source Code Pro" at weight 500 where only the
// typographic family is registered.
QFont windowFont(const QString& family, qreal points, int weight = 400, bool italic = false,
                 bool underline = false);

}  // namespace vexaro::ui
