// Every row of the window's table that names a picture shows that picture, read here from its
// file in ui/resources: the control, drawn on its own, holds the file's pixels somewhere inside
// it, every solid one the same. A picture drawn from another row's file, or from none, fails.
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <optional>

#include "ui/layout/form1_layout.h"
#include "ui/qt/application_setup.h"
#include "window_fixture.h"

namespace layout = vexaro::ui::layout;

namespace {

QString fromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the picture's solid pixels all stand in the drawn image, if they do anywhere.
std::optional<QPoint> placeIn(const QImage& drawn, const QImage& picture) {
    for (int top = 0; top + picture.height() <= drawn.height(); ++top) {
        for (int left = 0; left + picture.width() <= drawn.width(); ++left) {
            bool same = true;
            for (int y = 0; y < picture.height() && same; ++y) {
                for (int x = 0; x < picture.width() && same; ++x) {
                    const QRgb wanted = picture.pixel(x, y);
                    // Clear and soft pixels blend with whatever lies behind the picture.
                    if (qAlpha(wanted) != 255) continue;
                    same = (drawn.pixel(left + x, top + y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
                }
            }
            if (same) return QPoint(left, top);
        }
    }
    return std::nullopt;
}

// Every image the file holds: an icon holds several, the window may show any one of them.
QList<QImage> imagesOf(const QString& path) {
    QList<QImage> images;
    QImageReader reader(path);
    for (int index = 0; index < qMax(1, reader.imageCount()); ++index) {
        if (index > 0 && !reader.jumpToImage(index)) break;
        const QImage image = reader.read();
        if (!image.isNull()) images << image.convertToFormat(QImage::Format_ARGB32);
    }
    return images;
}

}  // namespace

class Form1PicturesTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void eachPictureRowShowsItsOwnPicture_data();
    void eachPictureRowShowsItsOwnPicture();
};

void Form1PicturesTest::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
    QVERIFY(makeFolder());
    QVERIFY(showWindow());
}

void Form1PicturesTest::cleanupTestCase() {
    QVERIFY(boxes_.shown.empty());
    closeWindow();
}

void Form1PicturesTest::eachPictureRowShowsItsOwnPicture_data() {
    QTest::addColumn<QString>("file");
    for (const layout::Control& row : layout::controls())
        if (!row.picture.empty())
            QTest::newRow(std::string(row.name).c_str())
                << QStringLiteral(VEXARO_RESOURCES_PATH "/") + fromTable(row.picture);
}

void Form1PicturesTest::eachPictureRowShowsItsOwnPicture() {
    QFETCH(QString, file);
    const QList<QImage> images = imagesOf(file);
    QVERIFY2(!images.isEmpty(), qPrintable(file));
    const QImage drawn = control(QString::fromLatin1(QTest::currentDataTag()))
                             ->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    bool found = false;
    for (const QImage& image : images) found = found || placeIn(drawn, image).has_value();
    QVERIFY2(found, qPrintable(QStringLiteral("%1 does not show %2").arg(QTest::currentDataTag(), file)));
}

QTEST_MAIN(Form1PicturesTest)
#include "form1_pictures_test.moc"
