// The window as the user first sees it: every control's place, text, font, colour, border,
// enabled state, pointer, stacking and keyboard order.
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/picture_button.h"
#include "window_fixture.h"

using vexaro::testing::RecordingMessageBox;
using vexaro::testing::StandInShell;
using vexaro::ui::Form1Window;

// Checks a freshly opened window control by control, partly by reading widget properties and
// partly by sampling pixels of an image rendered from it. Qt Test runs initTestCase() once, then
// init() and cleanup() around every test and every data row, so no row sees a window changed by
// another. Most tests come in pairs: the _data() function fills a table whose row tags are control
// names, and the test looks the control up by the current tag and compares it with the row. The
// data functions run before init() has opened a window, so they must not touch window_. The last
// tests change the enabled state of the conversion buttons and follow the pointer and the Tab key.
class Form1LayoutTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theWindowHasAFixedSizeCaptionAndIcon();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void controlsStackFromFrame2Down();
    void captionsAndToolTips_data();
    void captionsAndToolTips();
    void fonts_data();
    void fonts();
    void colours_data();
    void colours();
    void textAlignment_data();
    void textAlignment();
    void borders_data();
    void borders();
    void theResultLinesReadAsOneBox();
    void bannerLabelsShowTheBannerAroundTheirLetters_data();
    void bannerLabelsShowTheBannerAroundTheirLetters();
    void picturesKeepTheirOwnSize_data();
    void picturesKeepTheirOwnSize();
    void globeShowsItsRicherImageAndTheTickItsTransparency();
    void enabledAtStart_data();
    void enabledAtStart();
    void pointers_data();
    void pointers();
    void helpPointerFollowsTheEnabledState();
    void tabPassesOverDisabledButtons();
    void tabReachesEnabledConversionButtons();

  private:
    // These helpers stand outside the private slots, so Qt Test does not run them as tests.
    QString caption(const QString& name) const;
    // Draws the whole window afresh at each call, so a test with many samples should keep the
    // image. In RGB32 every pixel is opaque, which lets pixelColor() be compared directly with a
    // plain QColor. Coordinates in the image are those of the window.
    QImage rendered() const { return window_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QStringList tabSequence(int presses);
};

// Runs ahead of every data function and window, so the application-wide setup is already in place
// when colours_data() reads the application's palette.
void Form1LayoutTest::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
}

// The file is written before the window opens, so the start folder already holds one combination
// file of six numbers. If one of these checks fails, Qt Test skips the test body and the window is
// not used.
void Form1LayoutTest::init() {
    QVERIFY(makeFolder());
    QVERIFY(writeFile("APUESTA.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n"));
    QVERIFY(openWindow());
}

// A message box raised by opening the window or by the test itself fails the test here. The check
// comes before the window is closed, so it covers only what happened up to then.
void Form1LayoutTest::cleanup() {
    QVERIFY(boxes_.shown.empty());
    closeWindow();
}

// Group boxes keep their caption as a title and buttons and labels as a text, hence one cast for
// each kind. Any other control gives an empty string. So does a label that holds a picture, which
// is what the Image2 row of captionsAndToolTips_data() expects.
QString Form1LayoutTest::caption(const QString& name) const {
    QWidget* widget = control(name);
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return QString();
}

void Form1LayoutTest::theWindowHasAFixedSizeCaptionAndIcon() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("VEXARO"));
    QCOMPARE(window_->size(), QSize(646, 438));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window_->minimumSize(), QSize(646, 438));
    QCOMPARE(window_->maximumSize(), QSize(646, 438));
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window_->findChild<QMenuBar*>() == nullptr);
    const QImage icon(QStringLiteral(":/resources/vexaro.ico"));
    QCOMPARE(icon.size(), QSize(32, 32));
    // QImage counts images of different formats as unequal even when they look alike, so the
    // window's icon is converted to the format of the resource first.
    QCOMPARE(window_->windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(icon.format()), icon);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("VEXARO"));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.00"));
    // Both points lie clear of every control: the leftmost one starts at x = 14 and the topmost at
    // y = 4, while the controls furthest to the right end before x = 632. They therefore show the
    // window's own background.
    QCOMPARE(rendered().pixelColor(2, 2), QColor(0x01, 0x00, 0x62));
    QCOMPARE(rendered().pixelColor(640, 200), QColor(0x01, 0x00, 0x62));
}

// Each row's tag is the objectName of the control it describes, and the test finds the control by
// it. A misspelt tag would look up a control that does not exist.
void Form1LayoutTest::controlsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // In twips, from the container's top-left corner.
    QTest::newRow("Frame2") << "Form1" << 270 << 1920 << 9135 << 2295;
    QTest::newRow("Drive1") << "Frame2" << 90 << 375 << 2895 << 375;
    QTest::newRow("Dir1") << "Frame2" << 105 << 945 << 2865 << 1230;
    QTest::newRow("File1") << "Frame2" << 3045 << 360 << 3585 << 1815;
    QTest::newRow("Command2") << "Frame2" << 6750 << 345 << 2205 << 1815;
    QTest::newRow("Frame1") << "Form1" << 270 << 5025 << 9120 << 975;
    QTest::newRow("Command4") << "Frame1" << 150 << 300 << 2820 << 525;
    QTest::newRow("Command1") << "Frame1" << 3150 << 300 << 2820 << 525;
    QTest::newRow("Command3") << "Frame1" << 6165 << 300 << 2820 << 525;
    QTest::newRow("Label6") << "Form1" << 6375 << 60 << 2970 << 300;
    QTest::newRow("Label5") << "Form1" << 450 << 1020 << 6105 << 300;
    QTest::newRow("Label4") << "Form1" << 255 << 1590 << 9165 << 330;
    QTest::newRow("Image3") << "Form1" << 210 << 6060 << 480 << 480;
    QTest::newRow("Label1") << "Form1" << 825 << 6150 << 5295 << 285;
    QTest::newRow("Image2") << "Form1" << 6720 << 6075 << 2760 << 420;
    QTest::newRow("Image1") << "Form1" << 225 << 75 << 9255 << 1260;
    QTest::newRow("Label3") << "Form1" << 270 << 4590 << 9075 << 285;
    QTest::newRow("Label2") << "Form1" << 270 << 4320 << 9075 << 285;
}

// A twip is a fifteenth of a pixel here. Frame2, at 270, 1920 with a size of 9135 by 2295, must
// stand at 18, 128 and measure 609 by 153 pixels. Every number in the table is a multiple of 15,
// so the integer division loses nothing; a new row should keep to that.
void Form1LayoutTest::controlsStandAtTheirPlaces() {
    QFETCH(QString, container);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), QRect(left / 15, top / 15, width / 15, height / 15));
    // isVisibleTo() asks whether the control would show if the window did, so the test need not
    // put the window on screen.
    QVERIFY(widget->isVisibleTo(window_.get()));
}

void Form1LayoutTest::controlsStackFromFrame2Down() {
    // Listed from the bottom of the stack up: the last is drawn over all the others.
    const QMap<QString, QStringList> expected = {
        {QStringLiteral("Form1"),
         {"Label2", "Label3", "Image1", "Image2", "Label1", "Image3", "Label4", "Label5", "Label6", "Frame1",
          "Frame2"}},
        {QStringLiteral("Frame2"), {"Command2", "File1", "Dir1", "Drive1"}},
        {QStringLiteral("Frame1"), {"Command3", "Command1", "Command4"}},
    };
    // Qt keeps sibling widgets in children() in their stacking order, and raise() and lower() move
    // them within it, so reading the list from front to back gives the stack from the bottom up.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QWidget* container = it.key() == QLatin1String("Form1") ? window_.get() : control(it.key());
        QStringList order;
        for (QObject* child : container->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Children not named in the table are passed over, so helper objects do not disturb
            // the comparison. A listed control that is missing, or that has another parent, leaves
            // the list short and fails it.
            if (widget != nullptr && it.value().contains(widget->objectName())) order << widget->objectName();
        }
        QCOMPARE(order, it.value());
    }
}

// Texts are compared character for character, so the spaces at the start and end of captions and
// tool tips count. An empty QString means that the control must have no text or no tool tip.
void Form1LayoutTest::captionsAndToolTips_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("Frame2") << QStringLiteral("Seleccione archivo de combinaciones a convertir:")
                            << QString();
    QTest::newRow("Command2") << QStringLiteral(" VERIFICA FORMATO Y VALIDEZ DEL ARCHIVO")
                              << QStringLiteral(
                                     " Pulse para verificar el formato del archivo seleccionado ... ");
    QTest::newRow("Frame1") << QStringLiteral("Conversión de formatos:") << QString();
    QTest::newRow("Command4") << QStringLiteral("Ayuda") << QString();
    QTest::newRow("Command1") << QStringLiteral("KORVAL -> LEGAL")
                              << QStringLiteral(
                                     " Convierte el archivo en formato KORVAL al formato LEGAL "
                                     "establecido y le asigna la extesión .ASC ");
    QTest::newRow("Command3") << QStringLiteral("LEGAL -> KORVAL")
                              << QStringLiteral(
                                     " Convierte el archivo con formato LEGAL establecido al formato "
                                     "propio del programa KORVAL y le asigna la extesión .LOT  ");
    QTest::newRow("Label6") << QStringLiteral("Portable and Freeware SOFTWARE") << QString();
    QTest::newRow("Label4")
        << QStringLiteral(
               "¡OJO!  VEXARO solo opera desde el directorio/carpeta en la que se inicie el programa")
        << QString();
    QTest::newRow("Label1") << QStringLiteral("Descubre el proyecto del programa KORVAL") << QString();
    QTest::newRow("Image2") << QString() << QStringLiteral(" Web oficial del programa KORVAL ");
    QTest::newRow("Label3") << QStringLiteral("COMBINACIONES DE 6/49 VALIDADAS:") << QString();
    QTest::newRow("Label2") << QStringLiteral("FORMATO RECONOCIDO:") << QString();
}

void Form1LayoutTest::captionsAndToolTips() {
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QCOMPARE(caption(name), text);
    QCOMPARE(control(name)->toolTip(), toolTip);
}

// A family may list alternatives separated by "|", and any one of them is accepted. Qt Test checks
// the type of each value against its column, so whole point sizes are written as 12.0: a plain 12
// would be an int in a qreal column.
void Form1LayoutTest::fonts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    const QString sans = QStringLiteral("Source Sans Pro");
    QTest::newRow("Frame2") << sans << 11.25 << 400 << false << false;
    QTest::newRow("Drive1") << sans << 9.75 << 400 << false << false;
    QTest::newRow("Dir1") << sans << 9.75 << 400 << false << false;
    QTest::newRow("File1") << sans << 9.75 << 400 << false << false;
    QTest::newRow("Command2") << sans << 11.25 << 400 << false << false;
    QTest::newRow("Frame1") << sans << 11.25 << 400 << false << false;
    QTest::newRow("Command4") << QStringLiteral("Source Code Pro Medium") << 12.0 << 500 << true << false;
    QTest::newRow("Command1") << sans << 12.0 << 400 << false << false;
    QTest::newRow("Command3") << sans << 12.0 << 400 << false << false;
    // Arial and Arial Narrow are drawn with their Liberation stand-ins where they are missing.
    QTest::newRow("Label6") << QStringLiteral("Arial Narrow|Liberation Sans Narrow") << 9.75 << 400 << false
                            << false;
    QTest::newRow("Label5") << QStringLiteral("Arial Narrow|Liberation Sans Narrow") << 9.75 << 400 << false
                            << false;
    QTest::newRow("Label4") << QStringLiteral("Arial|Liberation Sans") << 9.75 << 400 << false << false;
    QTest::newRow("Label1") << sans << 11.25 << 400 << false << true;
    QTest::newRow("Label3") << QStringLiteral("Source Code Pro") << 9.75 << 400 << false << false;
    QTest::newRow("Label2") << sans << 9.75 << 400 << false << false;
}

// A QFont holds what was asked for, while QFontInfo tells what the system matched to it. Family,
// weight and italic are taken from the match, so a missing font that was silently replaced fails
// the test, with the replacement's name in the message. Label6, for instance, passes with Arial
// Narrow or Liberation Sans Narrow and nothing else. Size and underline are compared as requested.
void Form1LayoutTest::fonts() {
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    const QFont font = control(QString::fromLatin1(QTest::currentDataTag()))->font();
    const QFontInfo drawn(font);
    QVERIFY2(family.split(QLatin1Char('|')).contains(drawn.family()), qPrintable(drawn.family()));
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(drawn.weight(), weight);
    QCOMPARE(drawn.italic(), italic);
    QCOMPARE(font.underline(), underline);
}

// An invalid text colour means that the row does not check the text. The white-box labels are
// expected to have the palette's Base colour, which is read at run time and not fixed here.
void Form1LayoutTest::colours_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");  // invalid: transparent
    const QColor windowBackground = QApplication::palette().color(QPalette::Base);
    QTest::newRow("Drive1") << QColor() << QColor(0xE0, 0xE0, 0xE0);
    QTest::newRow("Dir1") << QColor() << QColor(0xE0, 0xE0, 0xE0);
    QTest::newRow("File1") << QColor() << QColor(0xFF, 0xFF, 0xC0);
    QTest::newRow("Label6") << QColor(0xFF, 0x80, 0xFF) << QColor();
    QTest::newRow("Label5") << QColor(0xC0, 0xC0, 0xFF) << QColor();
    QTest::newRow("Label4") << QColor(0x80, 0x40, 0x40) << windowBackground;
    QTest::newRow("Label1") << QColor(0x80, 0x80, 0xFF) << QColor();
    QTest::newRow("Label3") << QColor(0x00, 0x00, 0xFF) << windowBackground;
    QTest::newRow("Label2") << QColor(0x80, 0x80, 0x80) << windowBackground;
}

void Form1LayoutTest::colours() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    // Style settings may reach a widget's palette only when it is polished, which otherwise
    // happens when it is first shown. Polishing it now makes the palette final before it is read.
    widget->ensurePolished();
    if (text.isValid()) QCOMPARE(widget->palette().color(widget->foregroundRole()), text);
    // The point is mapped to window coordinates because the rendered image covers the whole
    // window. File1 is 121 pixels high, so its point is 3, 118; with its own place at 203, 24 and
    // Frame2 at 18, 128, the sample is taken at 224, 270.
    if (background.isValid()) {
        // A point just inside the border, clear of any letters.
        const QPoint inside = widget->mapTo(window_.get(), QPoint(3, widget->height() - 3));
        QCOMPARE(rendered().pixelColor(inside), background);
    } else {
        // A widget that does not fill its background lets whatever lies beneath it show through.
        QVERIFY(!widget->autoFillBackground());
    }
}

// The flags are cast to int to match the type of the column.
void Form1LayoutTest::textAlignment_data() {
    QTest::addColumn<int>("horizontal");
    QTest::newRow("Label6") << int(Qt::AlignRight);
    QTest::newRow("Label5") << int(Qt::AlignLeft);
    QTest::newRow("Label4") << int(Qt::AlignHCenter);
    QTest::newRow("Label1") << int(Qt::AlignLeft);
    QTest::newRow("Label3") << int(Qt::AlignLeft);
    QTest::newRow("Label2") << int(Qt::AlignLeft);
}

void Form1LayoutTest::textAlignment() {
    QFETCH(int, horizontal);
    auto* label = control<QLabel>(QString::fromLatin1(QTest::currentDataTag()));
    // The mask drops the vertical flags, so only the horizontal alignment is held to the table.
    QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), horizontal);
    // Plain text keeps Qt from guessing whether a label's text is rich text, and without word wrap
    // each label stays on one line.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(!label->wordWrap());
}

void Form1LayoutTest::borders_data() {
    QTest::addColumn<QString>("border");
    QTest::newRow("Drive1") << "flat";
    QTest::newRow("Dir1") << "flat";
    QTest::newRow("File1") << "flat";
    QTest::newRow("Label4") << "flat";
    QTest::newRow("Label3") << "flat";
    QTest::newRow("Label2") << "flat";
    QTest::newRow("Image2") << "sunken";
    QTest::newRow("Image1") << "sunken";
    QTest::newRow("Image3") << "none";
    QTest::newRow("Label6") << "none";
    QTest::newRow("Label5") << "none";
    QTest::newRow("Label1") << "none";
}

// Flat borders are judged by their pixels, whatever kind of widget draws them. Sunken and absent
// borders are judged by the QFrame properties, so a row with either value needs a control that is
// a QFrame.
void Form1LayoutTest::borders() {
    QFETCH(QString, border);
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    const QImage image = rendered();
    // geometry() is relative to the parent, so the parent's origin in the window is added. For
    // File1 in Frame2 that is 203 + 18 and 24 + 128, a box starting at 221, 152 and ending at 459,
    // 272, since QRect's right() and bottom() name the last pixel inside. For controls placed
    // directly in the window the offset is zero.
    const QRect box = widget->geometry().translated(widget->parentWidget()->mapTo(window_.get(), QPoint()));
    if (border == QLatin1String("flat")) {
        // One black line all round, and inside it no second line.
        const QColor black(Qt::black);
        // One sample is taken on each of the four sides. The last check looks one pixel in from
        // the left edge, where a thicker or doubled border would still be black.
        QCOMPARE(image.pixelColor(box.left(), box.center().y()), black);
        QCOMPARE(image.pixelColor(box.right(), box.bottom() - 2), black);
        QCOMPARE(image.pixelColor(box.left() + 3, box.top()), black);
        QCOMPARE(image.pixelColor(box.left() + 3, box.bottom()), black);
        QVERIFY(image.pixelColor(box.left() + 1, box.bottom() - 2) != black);
        return;
    }
    auto* frame = qobject_cast<QFrame*>(widget);
    QVERIFY(frame != nullptr);
    if (border == QLatin1String("sunken")) {
        QCOMPARE(frame->frameShape(), QFrame::Panel);
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        QCOMPARE(frame->frameWidth(), 2);
    } else {
        QCOMPARE(frame->frameWidth(), 0);
    }
}

// QRect's bottom() is the last row inside the rectangle. Label2 starts at 288 and is 19 pixels
// high, so its bottom row is 306, which is also the top row of Label3. The two borders thus fall
// on the same pixels; if the labels only touched, the line between them would be two pixels thick.
void Form1LayoutTest::theResultLinesReadAsOneBox() {
    QWidget* label2 = control(QStringLiteral("Label2"));
    QWidget* label3 = control(QStringLiteral("Label3"));
    QCOMPARE(label3->geometry().top(), label2->geometry().bottom());
    // One black line between the two rows, across the whole width.
    const QImage image = rendered();
    const int y = label3->geometry().top();
    for (int x = label2->geometry().left(); x <= label2->geometry().right(); ++x)
        QCOMPARE(image.pixelColor(x, y), QColor(Qt::black));
}

void Form1LayoutTest::bannerLabelsShowTheBannerAroundTheirLetters_data() {
    QTest::addColumn<QColor>("letters");
    QTest::newRow("Label6") << QColor(0xFF, 0x80, 0xFF);
    QTest::newRow("Label5") << QColor(0xC0, 0xC0, 0xFF);
}

// Compares the rendered window with the banner's picture, pixel by pixel, within one label. A
// label with a filled background would hide the banner and fail the first count, and one without
// visible letters would fail the second.
void Form1LayoutTest::bannerLabelsShowTheBannerAroundTheirLetters() {
    QFETCH(QColor, letters);
    QWidget* label = control(QString::fromLatin1(QTest::currentDataTag()));
    auto* banner = control<QLabel>(QStringLiteral("Image1"));
    const QImage picture = banner->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    const QImage image = rendered();
    // The picture begins inside the banner's sunken border, which is 2 pixels wide. With Image1 at
    // 15, 5 the picture's origin is 17, 7.
    const QPoint pictureOrigin = banner->geometry().topLeft() + QPoint(2, 2);
    int bannerPixels = 0;
    int letterPixels = 0;
    // Only the part of the label that lies over the picture is examined, which also keeps the
    // lookups below inside the picture. Label6 covers rows 4 to 23 but the picture starts at row
    // 7, so 198 by 17 pixels remain. Both rectangles are in window coordinates, as the label and
    // the banner are direct children of the window.
    const QRect area = label->geometry() & QRect(pictureOrigin, picture.size());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor shown = image.pixelColor(x, y);
            if (shown == picture.pixelColor(QPoint(x, y) - pictureOrigin)) ++bannerPixels;
            // Letters are smoothed at their edges: their cores carry the colour.
            const int distance = qAbs(shown.red() - letters.red()) + qAbs(shown.green() - letters.green()) +
                                 qAbs(shown.blue() - letters.blue());
            // The distance is the sum of the differences in red, green and blue. For Label5's
            // letters, 192, 192, 255, a pixel of 180, 180, 240 is 12 + 12 + 15 = 39 away and
            // counts as a letter.
            if (distance < 60) ++letterPixels;
        }
    }
    // For Label6 the area is 3366 pixels, so more than 1683 of them must match the banner exactly.
    QVERIFY2(bannerPixels > area.width() * area.height() / 2, qPrintable(QString::number(bannerPixels)));
    QVERIFY2(letterPixels > 20, qPrintable(QString::number(letterPixels)));
}

void Form1LayoutTest::picturesKeepTheirOwnSize_data() {
    QTest::addColumn<QSize>("picture");
    QTest::newRow("Image1") << QSize(613, 80);
    QTest::newRow("Image2") << QSize(180, 24);
    QTest::newRow("Image3") << QSize(32, 32);
}

// The contents rectangle is what the border leaves free, and it must fit the picture exactly,
// without scaling. Image1 is 617 by 84 pixels with a border of 2 on each side, which leaves 613 by
// 80; Image3 has no border and is 32 by 32 itself.
void Form1LayoutTest::picturesKeepTheirOwnSize() {
    QFETCH(QSize, picture);
    auto* label = control<QLabel>(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(label->pixmap().size(), picture);
    QVERIFY(!label->hasScaledContents());
    QCOMPARE(label->contentsRect().size(), picture);
}

void Form1LayoutTest::globeShowsItsRicherImageAndTheTickItsTransparency() {
    const QImage globe = control<QLabel>(QStringLiteral("Image3"))->pixmap().toImage();
    // The set keeps each distinct pixel value once, alpha included, so its size is the number of
    // colours in the picture.
    QSet<QRgb> colours;
    for (int y = 0; y < globe.height(); ++y)
        for (int x = 0; x < globe.width(); ++x) colours.insert(globe.pixel(x, y));
    // The 16-colour image, with its transparent pixels, has at most 17.
    QVERIFY2(colours.size() > 17, qPrintable(QString::number(colours.size())));

    const QPixmap tick = control<vexaro::ui::PictureButton>(QStringLiteral("Command2"))->picture();
    QCOMPARE(tick.size(), QSize(51, 39));
    QVERIFY(tick.hasAlphaChannel());
    // An alpha channel alone does not prove transparency, so the corner pixel must be fully
    // transparent as well.
    QCOMPARE(qAlpha(tick.toImage().pixel(0, 0)), 0);
}

// The two conversion buttons, Command1 and Command3, start disabled, which the pointer and Tab
// tests below depend on.
void Form1LayoutTest::enabledAtStart_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Drive1") << false;
    QTest::newRow("Dir1") << false;
    QTest::newRow("File1") << true;
    QTest::newRow("Command2") << true;
    QTest::newRow("Command4") << true;
    QTest::newRow("Command1") << false;
    QTest::newRow("Command3") << false;
}

void Form1LayoutTest::enabledAtStart() {
    QFETCH(bool, enabled);
    QCOMPARE(control(QString::fromLatin1(QTest::currentDataTag()))->isEnabled(), enabled);
}

void Form1LayoutTest::pointers_data() {
    QTest::addColumn<int>("shape");
    QTest::newRow("Command2") << int(Qt::BitmapCursor);
    QTest::newRow("Label1") << int(Qt::BitmapCursor);
    QTest::newRow("Image2") << int(Qt::BitmapCursor);
    QTest::newRow("Command4") << int(Qt::WhatsThisCursor);
    // Disabled at start: the window's arrow.
    QTest::newRow("Command1") << int(Qt::ArrowCursor);
    QTest::newRow("Command3") << int(Qt::ArrowCursor);
    QTest::newRow("File1") << int(Qt::ArrowCursor);
    QTest::newRow("Label4") << int(Qt::ArrowCursor);
}

// A widget with no cursor of its own reports the one it inherits from its parent, which is how the
// arrow rows pass. The hot spot and size are checked only for bitmap cursors, as the standard
// shapes carry no picture of their own.
void Form1LayoutTest::pointers() {
    QFETCH(int, shape);
    const QCursor cursor = control(QString::fromLatin1(QTest::currentDataTag()))->cursor();
    QCOMPARE(int(cursor.shape()), shape);
    if (shape == Qt::BitmapCursor) {
        QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
        QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    }
}

// The buttons are switched one at a time, to show that each pointer follows its own button and
// goes back to the arrow when that button is disabled again.
void Form1LayoutTest::helpPointerFollowsTheEnabledState() {
    window_->setCommand1Enabled(true);
    QCOMPARE(control(QStringLiteral("Command1"))->cursor().shape(), Qt::WhatsThisCursor);
    QCOMPARE(control(QStringLiteral("Command3"))->cursor().shape(), Qt::ArrowCursor);
    window_->setCommand3Enabled(true);
    window_->setCommand1Enabled(false);
    QCOMPARE(control(QStringLiteral("Command1"))->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(control(QStringLiteral("Command3"))->cursor().shape(), Qt::WhatsThisCursor);
}

// Returns the name of the control that has the focus at the start and then one more after each
// press, so the list has presses + 1 entries. An empty name stands for no focus at all.
QStringList Form1LayoutTest::tabSequence(int presses) {
    window_->show();
    window_->activateWindow();
    // Keyboard focus exists only in an active window. If activation times out, the returned text
    // makes the caller's comparison fail with the reason in view.
    if (!QTest::qWaitForWindowActive(window_.get())) return {QStringLiteral("window not active")};
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (int i = 0; i < presses; ++i) {
        // The focus widget is asked for again before each press, since the previous Tab has moved
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return visited;
}

// There are five stops, so the fifth press must come back to File1. Drive1 and Dir1 are disabled
// too and are passed over like the conversion buttons.
void Form1LayoutTest::tabPassesOverDisabledButtons() {
    QCOMPARE(tabSequence(5), (QStringList{"File1", "Command2", "Command4", "Label1", "Image2", "File1"}));
}

// With both buttons enabled there are seven stops, and the new ones come between Command4 and
// Label1. Seven presses again end where they began.
void Form1LayoutTest::tabReachesEnabledConversionButtons() {
    window_->setCommand1Enabled(true);
    window_->setCommand3Enabled(true);
    QCOMPARE(tabSequence(7), (QStringList{"File1", "Command2", "Command4", "Command1", "Command3", "Label1",
                                          "Image2", "File1"}));
}

// The class is declared in a source file and not in a header, so the code that moc generates for
// it has to be included at the end of this same file.
QTEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"
