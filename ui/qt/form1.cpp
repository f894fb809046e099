#include "ui/qt/form1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <vector>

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

QString tableText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor colourOf(const layout::Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Positions and sizes are kept in twips, as the window was drawn; 15 twips make a pixel at 96 dpi.
QRect placeOf(const layout::Control& row) {
    return QRect(layout::pixels(row.place.left), layout::pixels(row.place.top),
                 layout::pixels(row.place.width), layout::pixels(row.place.height));
}

QFont fontOf(const layout::Control& row) {
    return windowFont(tableText(row.font.family), row.font.points, row.font.weight, row.font.italic,
                      row.font.underline);
}

Qt::Alignment alignmentOf(const layout::Control& row) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (row.align == layout::Align::Centre) horizontal = Qt::AlignHCenter;
    if (row.align == layout::Align::Right) horizontal = Qt::AlignRight;
    return horizontal |
           (row.verticalAlign == layout::VerticalAlign::Centre ? Qt::AlignVCenter : Qt::AlignTop);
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

QPixmap pictureOf(const layout::Control& row) {
    const std::string name(row.picture);
    // An icon shows the richest of the images it holds.
    if (name.ends_with(".ico")) return richestIconImage(name.c_str());
    return carriedPicture(name.c_str());
}

void givePointer(QWidget* control, const layout::Control& row) {
    if (row.pointer == layout::Pointer::Hand) control->setCursor(handPointer());
    // The help pointer shows over a button only while it can be pressed.
    if (row.pointer == layout::Pointer::HelpWhileEnabled && row.enabledAtStart)
        control->setCursor(Qt::WhatsThisCursor);
}

// The link and the logo (the labels and pictures with the hand pointer) take the keyboard too, so
// that it reaches the page as the mouse does.
bool isLink(const layout::Control& row) {
    return (row.kind == layout::Kind::Label || row.kind == layout::Kind::Picture) &&
           row.pointer == layout::Pointer::Hand;
}

bool takesFocus(const layout::Control& row) {
    if (isLink(row)) return true;
    return row.tabIndex && row.kind != layout::Kind::Frame && row.kind != layout::Kind::Label &&
           row.kind != layout::Kind::Picture;
}

}  // namespace

Form1::Form1(runtime::ShellLayer& shell, runtime::MessageBoxLayer* boxes, QWidget* parent)
    : QWidget(parent),
      startFolder_(std::filesystem::current_path()),
      handlers_(state_, *this, channels_),
      webLink_(
          shell, *this, [this] { return reinterpret_cast<void*>(winId()); }, VEXARO_WEB_PAGE_URL),
      boxes_(boxes != nullptr ? boxes : this) {
    const layout::Window& form = layout::window();
    setObjectName(tableText(form.name));
    setWindowTitle(tableText(form.caption));
    setWindowIcon(programIcon());
    setFixedSize(layout::pixels(form.clientWidth), layout::pixels(form.clientHeight));
    // A fixed single border: caption, icon, minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    createControls();
    setStackingOrder();
    setTabOrder();
    connectReactions();
    nameControlsForScreenReaders(this);

    // A saved check report opens through the same shell binding as the web page.
    handlers_.setDocumentOpener(&webLink_);
    handlers_.runGuarded(&engine::FormHandlers::Form_Load);
}

void Form1::paintEvent(QPaintEvent* /*event*/) {
    // Painted here rather than set in the palette, so that the controls keep the desktop's colours.
    QPainter painter(this);
    painter.fillRect(rect(), colourOf(layout::window().background));
}

void Form1::createControls() {
    // Frames stand in the table before the controls they hold.
    for (const layout::Control& row : layout::controls()) {
        QWidget* container = row.container == layout::window().name
                                 ? static_cast<QWidget*>(this)
                                 : findChild<QWidget*>(tableText(row.container), Qt::FindChildrenRecursively);
        QWidget* made = createControl(row, container);
        made->setObjectName(tableText(row.name));
        made->setGeometry(placeOf(row));
        if (!row.font.family.empty()) made->setFont(fontOf(row));
        if (!row.toolTip.empty()) made->setToolTip(tableText(row.toolTip));
        givePointer(made, row);
        if (!row.enabledAtStart) made->setEnabled(false);
    }
    takeControls();
    fillDriveList();
    fillFolderList();
    fillFileList();
    // No caption is ever read as markup; the result lines name files.
    for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

QWidget* Form1::createControl(const layout::Control& row, QWidget* container) {
    switch (row.kind) {
        case layout::Kind::Frame: {
            auto* frame = new QGroupBox(tableText(row.caption), container);
            frame->setAutoFillBackground(true);
            return frame;
        }
        case layout::Kind::DriveList:
        case layout::Kind::DirectoryList:
        case layout::Kind::FileList:
            return createList(row, container);
        case layout::Kind::PictureButton:
        case layout::Kind::Button:
            return createButton(row, container);
        case layout::Kind::Label:
            return createLabel(row, container);
        case layout::Kind::Picture:
            return createPicture(row, container);
    }
    return nullptr;
}

QWidget* Form1::createList(const layout::Control& row, QWidget* container) {
    const QColor background = colourOf(row.background.rgb);
    if (row.kind == layout::Kind::DriveList) {
        auto* list = new QComboBox(container);
        // A combo box draws its own bevel; only a style sheet gives it the flat single line.
        list->setStyleSheet(driveListStyleSheet(background));
        return list;
    }
    if (row.kind == layout::Kind::DirectoryList) {
        auto* list = new QTreeWidget(container);
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        list->setIndentation(10);
        // Each folder stands one step further in; the tree draws no expand marks beside them.
        list->setItemsExpandable(false);
        list->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
        giveFlatBorder(list);
        paintListColours(list, background);
        return list;
    }
    auto* list = new QListWidget(container);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    giveFlatBorder(list);
    paintListColours(list, background);
    return list;
}

QPushButton* Form1::createButton(const layout::Control& row, QWidget* container) {
    QPushButton* button = row.kind == layout::Kind::PictureButton
                              ? new PictureButton(tableText(row.caption), pictureOf(row), container)
                              : new QPushButton(tableText(row.caption), container);
    button->setAutoDefault(false);
    return button;
}

QWidget* Form1::createLabel(const layout::Control& row, QWidget* container) {
    // The labels with the hand pointer are links: they report a click.
    QLabel* label =
        row.pointer == layout::Pointer::Hand ? new ClickableLabel(container) : new QLabel(container);
    label->setText(tableText(row.caption));
    label->setAlignment(alignmentOf(row));
    const QColor text = colourOf(row.text.rgb);
    if (row.background.source == layout::Paint::Source::Transparent) transparentLabel(label, text);
    if (row.border == layout::Border::Flat) paintBoxedLine(label, text);
    return label;
}

QWidget* Form1::createPicture(const layout::Control& row, QWidget* container) {
    QLabel* picture =
        row.pointer == layout::Pointer::Hand ? new ClickableLabel(container) : new QLabel(container);
    if (row.border == layout::Border::Sunken) {
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setLineWidth(2);
    }
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(pictureOf(row));
    return picture;
}

void Form1::takeControls() {
    const auto named = [this](const char* name) {
        QWidget* found = findChild<QWidget*>(QLatin1String(name), Qt::FindChildrenRecursively);
        Q_ASSERT(found != nullptr);
        return found;
    };
    frame2_ = static_cast<QGroupBox*>(named("Frame2"));
    drive1_ = static_cast<QComboBox*>(named("Drive1"));
    dir1_ = static_cast<QTreeWidget*>(named("Dir1"));
    file1_ = static_cast<QListWidget*>(named("File1"));
    command2_ = static_cast<PictureButton*>(named("Command2"));
    frame1_ = static_cast<QGroupBox*>(named("Frame1"));
    command4_ = static_cast<QPushButton*>(named("Command4"));
    command1_ = static_cast<QPushButton*>(named("Command1"));
    command3_ = static_cast<QPushButton*>(named("Command3"));
    label6_ = static_cast<QLabel*>(named("Label6"));
    label5_ = static_cast<QLabel*>(named("Label5"));
    label4_ = static_cast<QLabel*>(named("Label4"));
    image3_ = static_cast<QLabel*>(named("Image3"));
    label1_ = static_cast<ClickableLabel*>(named("Label1"));
    image2_ = static_cast<ClickableLabel*>(named("Image2"));
    image1_ = static_cast<QLabel*>(named("Image1"));
    label3_ = static_cast<QLabel*>(named("Label3"));
    label2_ = static_cast<QLabel*>(named("Label2"));
}

// Where two controls overlap, the one raised last is drawn over the other: raised from the bottom
// of the table up, so that each container's first row ends on top.
void Form1::setStackingOrder() {
    const std::span<const layout::Control> rows = layout::controls();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        findChild<QWidget*>(tableText(row->name), Qt::FindChildrenRecursively)->raise();
}

// The lists, the buttons and the link take the focus, in the table's keyboard order; the other
// labels, the frames and pictures never do, and the disabled lists are passed over. The first that
// can take it has it.
void Form1::setTabOrder() {
    std::vector<const layout::Control*> ordered;
    for (const layout::Control& row : layout::controls())
        if (takesFocus(row)) ordered.push_back(&row);
    // A control without a place in the table's keyboard order (the logo) comes after the others.
    const auto place = [](const layout::Control* row) { return row->tabIndex.value_or(INT_MAX); };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const layout::Control* a, const layout::Control* b) { return place(a) < place(b); });
    QWidget* previous = nullptr;
    for (const layout::Control* row : ordered) {
        QWidget* control = findChild<QWidget*>(tableText(row->name), Qt::FindChildrenRecursively);
        if (previous != nullptr) QWidget::setTabOrder(previous, control);
        previous = control;
    }
    for (const layout::Control* row : ordered) {
        QWidget* control = findChild<QWidget*>(tableText(row->name), Qt::FindChildrenRecursively);
        if (control->isEnabled()) {
            control->setFocus();
            break;
        }
    }
}

}  // namespace vexaro::ui
