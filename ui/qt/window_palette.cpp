/*
 * Picks backgrounds by measured contrast and applies them with matching text colours, through a
 * palette for the lists and through style sheets for the drop-down list and the boxed lines. The
 * measure runs from colour channels to luminance to a ratio, which decides whether the desktop's
 * background is kept.
 */
#include "ui/qt/window_palette.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>

namespace vexaro::ui {

namespace {

// The text colours of the three boxed lines: Label4, Label3, Label2.
constexpr std::array<QColor, 3> kBoxedLineTextColours = {QColor(0x80, 0x40, 0x40), QColor(0x00, 0x00, 0xFF),
                                                         QColor(0x80, 0x80, 0x80)};

// Undoes the sRGB curve, taking 0 to 255 to 0.0 to 1.0: 0x80 gives about 0.216, not 0.5.
double linearChannel(int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) +
           0.0722 * linearChannel(rgb.blue());
}

}  // namespace

// The order of the arguments does not matter. White and black give (1 + 0.05) / (0 + 0.05) = 21.
double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// One failing colour is enough to reject the background. On black, the blue text has luminance
// 0.0722 and reaches only 0.1222 / 0.05 = 2.4, below 3.0, so white is used.
QColor boxedLineBackground(const QColor& desktopBackground) {
    const bool readable = std::all_of(
        kBoxedLineTextColours.begin(), kBoxedLineTextColours.end(),
        [&](const QColor& text) { return contrastRatio(text, desktopBackground) >= kReadableContrast; });
    return readable ? desktopBackground : kOwnWindowBackground;
}

void paintListColours(QWidget* list, const QColor& background) {
    QPalette palette = list->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, disabled ? kOwnDisabledText : kOwnText);
        // In a disabled list the selected row blends into the background.
        palette.setColor(group, QPalette::Highlight, disabled ? background : kOwnHighlight);
        palette.setColor(group, QPalette::HighlightedText, disabled ? kOwnDisabledText : kOwnHighlightedText);
    }
    list->setPalette(palette);
}

QString driveListStyleSheet(const QColor& background) {
    return QStringLiteral(
               "QComboBox { background-color: %1; color: %2; border: 1px solid black; padding-left: 3px; }"
               " QComboBox:disabled { color: %3; }"
               " QComboBox QAbstractItemView { background-color: %1; color: %2;"
               " selection-background-color: %4; selection-color: %5; }")
        .arg(background.name(), kOwnText.name(), kOwnDisabledText.name(), kOwnHighlight.name(),
             kOwnHighlightedText.name());
}

// The desktop colour is read at the time of the call, so a label keeps its old background after a
// scheme change until it is painted again.
void paintBoxedLine(QLabel* label, const QColor& textColour) {
    const QColor background = boxedLineBackground(QApplication::palette().color(QPalette::Base));
    label->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid black; background-color: %1; color: %2; }")
            .arg(background.name(), textColour.name()));
}

}  // namespace vexaro::ui
