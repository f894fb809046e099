// The window under a dark desktop scheme: every control that paints its own background paints its
// letters too, so that each one stays readable; the pixels of the drawn window are measured.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"
#include "window_fixture.h"

using vexaro::testing::RecordingMessageBox;
using vexaro::testing::StandInShell;
using vexaro::ui::Form1Window;

namespace {

// The guidelines' contrast ratio, measured here on its own so that the test does not take the
// window's arithmetic on trust.
double luminance(const QColor& colour) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A scheme such as dark desktop themes give: dark grounds, near-white letters.
QPalette darkDesktopPalette() {
    QPalette palette;
    const QColor ground(0x2B, 0x2B, 0x2B);
    const QColor letters(0xF0, 0xF0, 0xF0);
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, letters);
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::Text, letters);
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, letters);
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9A, 0x9A, 0x9A));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0x9A, 0x9A));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9A, 0x9A, 0x9A));
    return palette;
}

}  // namespace

class Form1DarkPaletteTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void ownBackgroundsCarryTheirOwnLetters_data();
    void ownBackgroundsCarryTheirOwnLetters();
    void theSelectedEntryStaysReadable();

  private:
    QImage rendered() const { return window_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where a control's letters stand: the whole inside, or for the folder list the name of the
    // start folder's subfolder, clear of its picture and of the selected start folder.
    QRect lettersOf(const QString& name) const;
    // The strongest contrast of any pixel inside the control's border with the given ground.
    double strongestContrastInside(const QString& name, const QRect& part, const QColor& ground) const;
};

void Form1DarkPaletteTest::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
    QApplication::setPalette(darkDesktopPalette());
    QVERIFY(makeFolder());
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("JUGADAS")));
    QVERIFY(writeFile("APUESTA.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n"));
    QVERIFY(openWindow());
}

void Form1DarkPaletteTest::cleanupTestCase() {
    QVERIFY(boxes_.shown.empty());
    closeWindow();
}

double Form1DarkPaletteTest::strongestContrastInside(const QString& name, const QRect& part,
                                                     const QColor& ground) const {
    auto* widget = window_->findChild<QWidget*>(name);
    if (widget == nullptr) qFatal("no control %s", qPrintable(name));
    const QImage image = rendered();
    const QRect inside = (part.isNull() ? widget->rect().adjusted(2, 2, -2, -2) : part)
                             .translated(widget->mapTo(window_.get(), QPoint()));
    double strongest = 1.0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, contrast(image.pixelColor(x, y), ground));
    return strongest;
}

QRect Form1DarkPaletteTest::lettersOf(const QString& name) const {
    auto* tree = qobject_cast<QTreeWidget*>(window_->findChild<QWidget*>(name));
    if (tree == nullptr || tree->currentItem() == nullptr || tree->currentItem()->childCount() == 0)
        return QRect();
    QTreeWidgetItem* subfolder = tree->currentItem()->child(0);
    int depth = 0;
    for (QTreeWidgetItem* item = subfolder->parent(); item != nullptr; item = item->parent()) ++depth;
    // Past one step in for each folder above it and past its picture, the name begins.
    const int lettersStart = tree->indentation() * depth + tree->iconSize().width() + 6;
    const QRect row = tree->visualItemRect(subfolder);
    return row.adjusted(lettersStart, 0, 0, 0).translated(tree->viewport()->mapTo(tree, QPoint()));
}

void Form1DarkPaletteTest::ownBackgroundsCarryTheirOwnLetters_data() {
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("leastContrast");
    // The lists keep their pale grounds with black letters (grey in the two disabled lists); the
    // boxed lines leave the dark system ground for white, where their own colours read.
    QTest::newRow("Drive1") << QColor(0xE0, 0xE0, 0xE0) << 3.0;
    QTest::newRow("Dir1") << QColor(0xE0, 0xE0, 0xE0) << 3.0;
    QTest::newRow("File1") << QColor(0xFF, 0xFF, 0xC0) << 7.0;
    QTest::newRow("Label4") << QColor(Qt::white) << 7.0;
    QTest::newRow("Label3") << QColor(Qt::white) << 7.0;
    QTest::newRow("Label2") << QColor(Qt::white) << 3.0;
}

void Form1DarkPaletteTest::ownBackgroundsCarryTheirOwnLetters() {
    QFETCH(QColor, background);
    QFETCH(double, leastContrast);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    const QPoint ground = widget->mapTo(window_.get(), QPoint(3, widget->height() - 3));
    QCOMPARE(rendered().pixelColor(ground), background);
    // The letters are measured against the ground right behind them, which a selection may colour.
    const QRect letters = lettersOf(name);
    const QColor behind = letters.isNull()
                              ? background
                              : rendered().pixelColor(widget->mapTo(
                                    window_.get(), QPoint(letters.right() - 1, letters.center().y())));
    const double strongest = strongestContrastInside(name, letters, behind);
    QVERIFY2(
        strongest >= leastContrast,
        qPrintable(QStringLiteral("%1: letters reach only %2:1 on their ground").arg(name).arg(strongest)));
}

void Form1DarkPaletteTest::theSelectedEntryStaysReadable() {
    auto* list = window_->findChild<QListWidget*>(QStringLiteral("File1"));
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), 1);
    list->item(0)->setSelected(true);
    const QRect row = list->visualItemRect(list->item(0)).translated(list->viewport()->mapTo(list, QPoint()));
    const QColor selection =
        rendered().pixelColor(list->mapTo(window_.get(), QPoint(row.right() - 2, row.center().y())));
    QVERIFY2(contrast(selection, QColor(0xFF, 0xFF, 0xC0)) >= 3.0, qPrintable(selection.name()));
    const double strongest = strongestContrastInside(QStringLiteral("File1"), row, selection);
    QVERIFY2(strongest >= 4.5,
             qPrintable(QStringLiteral("the selected name reaches only %1:1").arg(strongest)));
    list->clearSelection();
}

QTEST_MAIN(Form1DarkPaletteTest)
#include "form1_dark_palette_test.moc"
