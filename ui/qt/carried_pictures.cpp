#include "ui/qt/carried_pictures.h"

#include <QImageReader>
#include <QSet>

namespace vexaro::ui {

namespace {

QString resourcePath(const char* name) {
    return QStringLiteral(":/resources/") + QLatin1String(name);
}

qsizetype distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours.size();
}

}  // namespace

QPixmap carriedPicture(const char* name) {
    return QPixmap(resourcePath(name));
}

QPixmap richestIconImage(const char* name) {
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
    return QIcon(carriedPicture("vexaro.ico"));
}

QCursor handPointer() {
    static constexpr int kHotSpotX = 12;
    static constexpr int kHotSpotY = 1;
    const QPixmap hand = carriedPicture("hand.cur");
    if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, kHotSpotX, kHotSpotY);
}

}  // namespace vexaro::ui
