#include "ui/qt/carried_pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QSet>
#include <array>

namespace vexaro::ui {

namespace {

// Every picture also comes drawn at twice its size, for screens that scale: NAME@2x.EXT, or
// NAME@2x.png for an icon file.
constexpr qreal kDoubled = 2.0;

QString resourcePath(const char* name) {
    return QStringLiteral(":/resources/") + QLatin1String(name);
}

bool screenScalesUp() {
    return qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0;
}

QString doubledPath(const char* name) {
    QString path = resourcePath(name);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    path.insert(dot, QStringLiteral("@2x"));
    if (path.endsWith(QLatin1String(".ico"))) path.replace(path.size() - 3, 3, QStringLiteral("png"));
    return path;
}

// The doubled picture, marked as such so that it is drawn at the size of the plain one; empty
// where the screen does not scale or the picture is not carried. Without a name of its own it is
// NAME@2x.EXT (NAME@2x.png for an icon file).
QPixmap doubledPicture(const char* name, const char* doubledName) {
    if (!screenScalesUp()) return {};
    QPixmap doubled(doubledName != nullptr && *doubledName != '\0' ? resourcePath(doubledName)
                                                                   : doubledPath(name));
    doubled.setDevicePixelRatio(kDoubled);
    return doubled;
}

qsizetype distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours.size();
}

}  // namespace

QPixmap carriedPicture(const char* name, const char* doubledName) {
    const QPixmap doubled = doubledPicture(name, doubledName);
    return doubled.isNull() ? QPixmap(resourcePath(name)) : doubled;
}

QPixmap richestIconImage(const char* name, const char* doubledName) {
    QPixmap doubled = doubledPicture(name, doubledName);
    if (!doubled.isNull()) return doubled;
    QImageReader reader(resourcePath(name));
    QImage best;
    qsizetype bestColours = -1;
    for (int index = 0; index < std::max(1, reader.imageCount()); ++index) {
        if (index > 0 && !reader.jumpToImage(index)) break;
        const QImage image = reader.read();
        if (image.isNull()) continue;
        const qsizetype colours = distinctColours(image);
        if (colours > bestColours) {
            best = image;
            bestColours = colours;
        }
    }
    return QPixmap::fromImage(best);
}

QIcon programIcon() {
    // The icon file's own 32x32 image, and beside it the sizes desktops ask for.
    QIcon icon(QPixmap(resourcePath("vexaro.ico")));
    static constexpr std::array<int, 6> kSizes = {16, 24, 48, 64, 128, 256};
    for (int size : kSizes) {
        const QString path = QStringLiteral(":/resources/icons/vexaro-%1.png").arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

QCursor handPointer() {
    static constexpr int kHotSpotX = 12;
    static constexpr int kHotSpotY = 1;
    const QPixmap hand = carriedPicture("hand.cur");
    if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, kHotSpotX, kHotSpotY);
}

}  // namespace vexaro::ui
