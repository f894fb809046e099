// The window on a screen that scales by 2: each picture is drawn from its copy at twice the size,
// pixel for pixel, instead of the plain one stretched; the window icon comes in every size
// desktops ask for.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <memory>

#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/carried_pictures.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/picture_button.h"
#include "window_fixture.h"

using vexaro::testing::RecordingMessageBox;
using vexaro::testing::StandInShell;
using vexaro::ui::Form1Window;

class Form1Scale2Test : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void picturesAreDrawnFromTheirDoubledCopies_data();
    void picturesAreDrawnFromTheirDoubledCopies();
    void theTickIsTheDoubledCopy();
    void theWindowIconComesInEverySize();
};

void Form1Scale2Test::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QVERIFY(makeFolder());
    QVERIFY(showWindow());
}

void Form1Scale2Test::cleanupTestCase() {
    QVERIFY(boxes_.shown.empty());
    closeWindow();
}

void Form1Scale2Test::picturesAreDrawnFromTheirDoubledCopies_data() {
    QTest::addColumn<QString>("doubled");
    QTest::addColumn<int>("border");  // the sunken frame's width, in the window's own pixels
    QTest::newRow("Image1") << ":/resources/banner@2x.jpg" << 2;
    QTest::newRow("Image2") << ":/resources/korval@2x.gif" << 2;
    QTest::newRow("Image3") << ":/resources/globe@2x.png" << 0;
}

void Form1Scale2Test::picturesAreDrawnFromTheirDoubledCopies() {
    QFETCH(QString, doubled);
    QFETCH(int, border);
    const QImage picture = QImage(doubled).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!picture.isNull(), qPrintable(doubled));
    auto* label = window_->findChild<QLabel*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(label != nullptr);
    QCOMPARE(label->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), picture.size() / 2);

    // The window as the screen gets it, two device pixels to each of its own.
    const QImage screen = window_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(screen.size(), window_->size() * 2);
    const QPoint origin = label->mapTo(window_.get(), QPoint(border, border)) * 2;
    // Label5 and Label6 lay their letters over the banner.
    QList<QRect> covered;
    for (const char* name : {"Label5", "Label6"})
        covered << QRect(window_->findChild<QWidget*>(QLatin1String(name))->geometry().topLeft() * 2,
                         window_->findChild<QWidget*>(QLatin1String(name))->size() * 2);
    int compared = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb wanted = picture.pixel(x, y);
            // Soft edges of the globe blend with the window behind them; its solid pixels must match.
            if (qAlpha(wanted) != 255) continue;
            const QPoint at = origin + QPoint(x, y);
            if (std::any_of(covered.begin(), covered.end(), [&](const QRect& r) { return r.contains(at); }))
                continue;
            const QRgb drawn = screen.pixel(at);
            if (drawn != wanted)
                QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3): drawn %4, the picture has %5")
                                     .arg(doubled)
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(drawn).name(), QColor(wanted).name())));
            ++compared;
        }
    }
    QVERIFY(compared > picture.width() * picture.height() / 2);
}

void Form1Scale2Test::theTickIsTheDoubledCopy() {
    auto* button = window_->findChild<vexaro::ui::PictureButton*>(QStringLiteral("Command2"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->picture().devicePixelRatio(), 2.0);
    QCOMPARE(button->picture().deviceIndependentSize().toSize(), QSize(51, 39));
    const QImage doubled(QStringLiteral(":/resources/tick@2x.gif"));
    QCOMPARE(doubled.size(), QSize(102, 78));
    QCOMPARE(button->picture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             doubled.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void Form1Scale2Test::theWindowIconComesInEverySize() {
    const QIcon icon = window_->windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    for (int size : {16, 24, 48, 64, 128, 256}) {
        const QImage wanted = QImage(QStringLiteral(":/resources/icons/vexaro-%1.png").arg(size))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(wanted.size(), QSize(size, size));
        QCOMPARE(icon.pixmap(QSize(size, size), 1.0)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 wanted);
    }
    // The 32-pixel one is the icon file's own image, which the program file carries too.
    QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             QImage(QStringLiteral(":/resources/vexaro.ico"))
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The scale is set before the application starts, as a desktop that scales by 2 sets it.
int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    Form1Scale2Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_scale2_test.moc"
