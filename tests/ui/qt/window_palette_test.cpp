// The window's own colours: the contrast measure and the ground the boxed lines take on a
// desktop scheme.
#include <QTest>

#include "ui/qt/window_palette.h"

using vexaro::ui::boxedLineBackground;
using vexaro::ui::contrastRatio;

// Checks two pure colour functions against tables, with no window and no application object.
// contrastRatio is held to known ratios, whichever colour comes first. boxedLineBackground must
// hand back the desktop's colour where the boxed lines stay readable on it, and plain white
// elsewhere.
class WindowPaletteTest : public QObject {
    Q_OBJECT

  private slots:
    void contrast_data();
    void contrast();
    void boxedLinesKeepAReadableGround_data();
    void boxedLinesKeepAReadableGround();
};

void WindowPaletteTest::contrast_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("one colour") << QColor(0xFF, 0xFF, 0xC0) << QColor(0xFF, 0xFF, 0xC0) << 1.0;
    QTest::newRow("Label2's grey on white") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white) << 3.949;
    QTest::newRow("Label3's blue on white") << QColor(0x00, 0x00, 0xFF) << QColor(Qt::white) << 8.592;
}

void WindowPaletteTest::contrast() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // The expected ratios are rounded to three decimals, hence the tolerance; on failure the
    // computed ratio is printed.
    QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.005,
             qPrintable(QString::number(contrastRatio(first, second))));
}

void WindowPaletteTest::boxedLinesKeepAReadableGround_data() {
    QTest::addColumn<QColor>("desktop");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("white desktop") << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("light grey desktop, kept") << QColor(0xF0, 0xF0, 0xF0) << QColor(0xF0, 0xF0, 0xF0);
    QTest::newRow("pale yellow desktop, kept") << QColor(0xFF, 0xFF, 0xE0) << QColor(0xFF, 0xFF, 0xE0);
    // By the same contrast measure, Label2's grey 0x80 reaches about 3.5 on the F0 grey that is
    // kept, but only about 2.2 on this C0.
    QTest::newRow("mid grey desktop: the grey letters would fade")
        << QColor(0xC0, 0xC0, 0xC0) << QColor(Qt::white);
    // The grey letters alone would not rule this ground out, as they reach about 3.6 on it;
    // Label3's blue falls to about 1.6.
    QTest::newRow("dark desktop") << QColor(0x2B, 0x2B, 0x2B) << QColor(Qt::white);
    QTest::newRow("black desktop") << QColor(Qt::black) << QColor(Qt::white);
}

void WindowPaletteTest::boxedLinesKeepAReadableGround() {
    QFETCH(QColor, desktop);
    QFETCH(QColor, ground);
    QCOMPARE(boxedLineBackground(desktop), ground);
}

QTEST_APPLESS_MAIN(WindowPaletteTest)
#include "window_palette_test.moc"
