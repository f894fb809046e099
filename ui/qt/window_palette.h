// The colours the window paints itself. Every control either takes all its colours from the
// window's own scheme or none from it: a control with its own background also gets its own text,
// selection and disabled colours, so that a dark desktop scheme cannot put light letters on the
// pale backgrounds of the lists and the boxed lines.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace vexaro::ui {

// Letters on the window's pale backgrounds, the selected entry of a list, and the letters of a
// disabled list: the classic desktop scheme the window was drawn in.
inline constexpr QColor kOwnText(0x00, 0x00, 0x00);
inline constexpr QColor kOwnDisabledText(0x55, 0x55, 0x55);
inline constexpr QColor kOwnHighlight(0x00, 0x00, 0x80);
inline constexpr QColor kOwnHighlightedText(0xFF, 0xFF, 0xFF);
inline constexpr QColor kOwnWindowBackground(0xFF, 0xFF, 0xFF);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as the web's
// accessibility guidelines measure it.
double contrastRatio(const QColor& first, const QColor& second);

// Below this, letters are hard to read on their background.
inline constexpr double kReadableContrast = 3.0;

// The background of the boxed lines Label2, Label3 and Label4: the desktop's window background
// while each of their text colours reads on it, otherwise white.
QColor boxedLineBackground(const QColor& desktopBackground);

// A list (Dir1, File1) on its own background with the window's text, selection and disabled
// colours in every state.
void paintListColours(QWidget* list, const QColor& background);

// The drop-down list Drive1 draws its flat line only through a style sheet; the sheet carries
// the same colours as the other lists.
QString driveListStyleSheet(const QColor& background);

// A label boxed by one thin black line, its letters in textColour on boxedLineBackground().
void paintBoxedLine(QLabel* label, const QColor& textColour);

}  // namespace vexaro::ui
