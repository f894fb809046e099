#include "ui/qt/form1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include "engine/texts.h"
#include "ui/qt/accessible_names.h"
#include "ui/qt/carried_pictures.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/picture_button.h"
#include "ui/qt/window_fonts.h"
#include "ui/qt/window_palette.h"

#ifndef VEXARO_WEB_PAGE_URL
#define VEXARO_WEB_PAGE_URL "https://korval.example/korval"
#endif

namespace vexaro::ui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr QColor kWindowBackground(0x01, 0x00, 0x62);

// Positions and sizes are kept in twips, as the window was drawn; 15 twips make a pixel at 96 dpi.
QRect twips(int left, int top, int width, int height) {
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

QString engineText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont sansFont(qreal points) {
    return windowFont(QStringLiteral("Source Sans Pro"), points);
}

// One thin line around a list, with no sunken or raised edge. The line is drawn in the window
// text colour, kept black here; the entries are drawn in the Text colour.
void giveFlatBorder(QFrame* control) {
    control->setFrameShape(QFrame::Box);
    control->setFrameShadow(QFrame::Plain);
    control->setLineWidth(1);
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    control->setPalette(palette);
}

// A label that paints only its letters, over whatever lies behind it.
QLabel* transparentLabel(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    return label;
}

}  // namespace

Form1::Form1(runtime::ShellLayer& shell, runtime::MessageBoxLayer* boxes, QWidget* parent)
    : QWidget(parent),
      startFolder_(std::filesystem::current_path()),
      handlers_(state_, *this, channels_),
      webLink_(
          shell, *this, [this] { return reinterpret_cast<void*>(winId()); }, VEXARO_WEB_PAGE_URL),
      boxes_(boxes != nullptr ? boxes : this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VEXARO"));
    setWindowIcon(programIcon());
    setFixedSize(646, 438);
    // A fixed single border: caption, icon, minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    createControls();
    setStackingOrder();
    setTabOrder();
    connectReactions();
    nameControlsForScreenReaders(this);
    file1_->setFocus();

    handlers_.runGuarded(&engine::FormHandlers::Form_Load);
}

void Form1::paintEvent(QPaintEvent* /*event*/) {
    // Painted here rather than set in the palette, so that the controls keep the desktop's colours.
    QPainter painter(this);
    painter.fillRect(rect(), kWindowBackground);
}

void Form1::createControls() {
    createBanner();
    createWarningLine();
    frame2_ = createFileFrame();
    createResultLines();
    frame1_ = createConversionFrame();
    createLinkLine();
    // No caption is ever read as markup; the result lines name files.
    for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

void Form1::createBanner() {
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(twips(225, 75, 9255, 1260));
    image1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    image1_->setLineWidth(2);
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1_->setPixmap(carriedPicture("banner.jpg"));

    label6_ = transparentLabel(new QLabel(QStringLiteral("Portable and Freeware SOFTWARE"), this),
                               QColor(0xFF, 0x80, 0xFF));
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setGeometry(twips(6375, 60, 2970, 300));
    label6_->setFont(windowFont(QStringLiteral("Arial Narrow"), 9.75));
    label6_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    label5_ = transparentLabel(
        new QLabel(QStringLiteral("Idea original: proyecto KORVAL  ·  Programación: equipo VEXARO  ·  2026"),
                   this),
        QColor(0xC0, 0xC0, 0xFF));
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setGeometry(twips(450, 1020, 6105, 300));
    label5_->setFont(windowFont(QStringLiteral("Arial Narrow"), 9.75));
    label5_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Form1::createWarningLine() {
    label4_ = new QLabel(
        QStringLiteral(
            "¡OJO!  VEXARO solo opera desde el directorio/carpeta en la que se inicie el programa"),
        this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setGeometry(twips(255, 1590, 9165, 330));
    label4_->setFont(windowFont(QStringLiteral("Arial"), 9.75));
    label4_->setAlignment(Qt::AlignCenter);
    paintBoxedLine(label4_, QColor(0x80, 0x40, 0x40));
}

QGroupBox* Form1::createFileFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Seleccione archivo de combinaciones a convertir:"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    frame->setGeometry(twips(270, 1920, 9135, 2295));
    frame->setFont(sansFont(11.25));
    frame->setAutoFillBackground(true);
    drive1_ = createDriveList(frame);
    dir1_ = createFolderList(frame);
    file1_ = createFileList(frame);
    command2_ = createVerifyButton(frame);
    fillDriveList();
    fillFolderList();
    fillFileList();
    return frame;
}

QComboBox* Form1::createDriveList(QWidget* frame) {
    auto* list = new QComboBox(frame);
    list->setObjectName(QStringLiteral("Drive1"));
    list->setGeometry(twips(90, 375, 2895, 375));
    list->setFont(sansFont(9.75));
    // A combo box draws its own bevel; only a style sheet gives it the flat single line.
    list->setStyleSheet(driveListStyleSheet(QColor(0xE0, 0xE0, 0xE0)));
    list->setEnabled(false);
    return list;
}

QTreeWidget* Form1::createFolderList(QWidget* frame) {
    auto* list = new QTreeWidget(frame);
    list->setObjectName(QStringLiteral("Dir1"));
    list->setGeometry(twips(105, 945, 2865, 1230));
    list->setFont(sansFont(9.75));
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setIndentation(10);
    // Each folder stands one step further in; the tree draws no expand marks beside them.
    list->setItemsExpandable(false);
    list->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    giveFlatBorder(list);
    paintListColours(list, QColor(0xE0, 0xE0, 0xE0));
    list->setEnabled(false);
    return list;
}

QListWidget* Form1::createFileList(QWidget* frame) {
    auto* list = new QListWidget(frame);
    list->setObjectName(QStringLiteral("File1"));
    list->setGeometry(twips(3045, 360, 3585, 1815));
    list->setFont(sansFont(9.75));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    giveFlatBorder(list);
    paintListColours(list, QColor(0xFF, 0xFF, 0xC0));
    return list;
}

PictureButton* Form1::createVerifyButton(QWidget* frame) {
    auto* button = new PictureButton(QStringLiteral(" VERIFICA FORMATO Y VALIDEZ DEL ARCHIVO"),
                                     carriedPicture("tick.gif"), frame);
    button->setObjectName(QStringLiteral("Command2"));
    button->setGeometry(twips(6750, 345, 2205, 1815));
    button->setFont(sansFont(11.25));
    button->setToolTip(QStringLiteral(" Pulse para verificar el formato del archivo seleccionado ... "));
    button->setCursor(handPointer());
    button->setAutoDefault(false);
    return button;
}

void Form1::createResultLines() {
    label3_ = new QLabel(engineText(engine::texts::kLabel3Initial), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setGeometry(twips(270, 4590, 9075, 285));
    label3_->setFont(windowFont(QStringLiteral("Source Code Pro"), 9.75));
    paintBoxedLine(label3_, QColor(0x00, 0x00, 0xFF));

    label2_ = new QLabel(engineText(engine::texts::kLabel2Initial), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(twips(270, 4320, 9075, 285));
    label2_->setFont(sansFont(9.75));
    paintBoxedLine(label2_, QColor(0x80, 0x80, 0x80));

    for (QLabel* label : {label2_, label3_}) label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QGroupBox* Form1::createConversionFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Conversión de formatos:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips(270, 5025, 9120, 975));
    frame->setFont(sansFont(11.25));
    frame->setAutoFillBackground(true);

    command4_ = createCommandButton(frame, "Command4", QStringLiteral("Ayuda"), QString(),
                                    windowFont(QStringLiteral("Source Code Pro Medium"), 12, 500, true));
    command4_->setGeometry(twips(150, 300, 2820, 525));
    command1_ = createCommandButton(
        frame, "Command1", QStringLiteral("KORVAL -> LEGAL"),
        QStringLiteral(" Convierte el archivo en formato KORVAL al formato LEGAL establecido y le asigna la "
                       "extesión .ASC "),
        sansFont(12));
    command1_->setGeometry(twips(3150, 300, 2820, 525));
    command3_ = createCommandButton(
        frame, "Command3", QStringLiteral("LEGAL -> KORVAL"),
        QStringLiteral(" Convierte el archivo con formato LEGAL establecido al formato propio del programa "
                       "KORVAL y le asigna la extesión .LOT  "),
        sansFont(12));
    command3_->setGeometry(twips(6165, 300, 2820, 525));

    // The help pointer shows over a conversion button only while it can be pressed.
    command4_->setCursor(Qt::WhatsThisCursor);
    setCommand1Enabled(false);
    setCommand3Enabled(false);
    return frame;
}

QPushButton* Form1::createCommandButton(QWidget* frame, const char* name, const QString& caption,
                                        const QString& toolTip, const QFont& font) {
    auto* button = new QPushButton(caption, frame);
    button->setObjectName(QLatin1String(name));
    button->setFont(font);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

void Form1::createLinkLine() {
    image3_ = new QLabel(this);
    image3_->setObjectName(QStringLiteral("Image3"));
    image3_->setGeometry(twips(210, 6060, 480, 480));
    image3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image3_->setPixmap(richestIconImage("globe.ico"));

    label1_ = new ClickableLabel(this);
    label1_->setText(QStringLiteral("Descubre el proyecto del programa KORVAL"));
    transparentLabel(label1_, QColor(0x80, 0x80, 0xFF));
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twips(825, 6150, 5295, 285));
    label1_->setFont(windowFont(QStringLiteral("Source Sans Pro"), 11.25, 400, false, true));
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setCursor(handPointer());

    image2_ = new ClickableLabel(this);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(twips(6720, 6075, 2760, 420));
    image2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    image2_->setLineWidth(2);
    image2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image2_->setPixmap(carriedPicture("korval.gif"));
    image2_->setToolTip(QStringLiteral(" Web oficial del programa KORVAL "));
    image2_->setCursor(handPointer());
}

// Where two controls overlap, the one raised last is drawn over the other: raised from the bottom
// of the order up to Frame2 at the top.
void Form1::setStackingOrder() {
    const QList<QWidget*> windowOrder = {label2_, label3_, image1_, image2_, label1_, image3_,
                                         label4_, label5_, label6_, frame1_, frame2_};
    for (QWidget* control : windowOrder) control->raise();
    for (QWidget* control : {static_cast<QWidget*>(command3_), static_cast<QWidget*>(command1_),
                             static_cast<QWidget*>(command4_)})
        control->raise();
    for (QWidget* control : {static_cast<QWidget*>(command2_), static_cast<QWidget*>(file1_),
                             static_cast<QWidget*>(dir1_), static_cast<QWidget*>(drive1_)})
        control->raise();
}

// Only these take the focus; the other labels, frames, pictures and the two disabled lists never do.
void Form1::setTabOrder() {
    QWidget::setTabOrder(file1_, command2_);
    QWidget::setTabOrder(command2_, command4_);
    QWidget::setTabOrder(command4_, command1_);
    QWidget::setTabOrder(command1_, command3_);
    // The link and the logo come last, so that the keyboard reaches the page as the mouse does.
    QWidget::setTabOrder(command3_, label1_);
    QWidget::setTabOrder(label1_, image2_);
}

}  // namespace vexaro::ui
