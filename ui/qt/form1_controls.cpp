// Form1 on Qt: the controls made, kept and connected from the window's table, and the three lists
// filled from the start folder.
#include "ui/qt/form1_window.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <vector>

#include "ui/common/folder_listing.h"
#include "ui/layout/control_ids.h"
#include "ui/qt/accessible_names.h"
#include "ui/qt/carried_pictures.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/focus_frame.h"
#include "ui/qt/picture_button.h"
#include "ui/qt/shown_text.h"
#include "ui/qt/window_fonts.h"
#include "ui/qt/window_palette.h"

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
    const std::string doubled(row.picture2x);
    // An icon shows the richest of the images it holds.
    if (name.ends_with(".ico")) return richestIconImage(name.c_str(), doubled.c_str());
    return carriedPicture(name.c_str(), doubled.c_str());
}

void givePointer(QWidget* control, const layout::Control& row) {
    if (row.pointer == layout::Pointer::Hand) control->setCursor(handPointer());
    // The help pointer shows over a button only while it can be pressed.
    if (row.pointer == layout::Pointer::HelpWhileEnabled && row.enabledAtStart)
        control->setCursor(Qt::WhatsThisCursor);
}

}  // namespace

QWidget* Form1Window::made(const layout::Control& row) const {
    return controls_[static_cast<std::size_t>(&row - layout::controls().data())];
}

QWidget* Form1Window::made(int id) const {
    const layout::Control* row = layout::controlWithId(id);
    return row != nullptr ? made(*row) : nullptr;
}

void Form1Window::createControls() {
    // Frames stand in the table before the controls they hold.
    controls_.reserve(layout::controls().size());
    for (const layout::Control& row : layout::controls()) {
        const layout::Control* frame = layout::containerOf(row);
        QWidget* container = frame == nullptr ? static_cast<QWidget*>(this) : made(*frame);
        QWidget* control = createControl(row, container);
        control->setObjectName(tableText(row.name));
        control->setGeometry(placeOf(row));
        if (!row.font.family.empty()) control->setFont(fontOf(row));
        if (!row.toolTip.empty()) control->setToolTip(tableText(row.toolTip));
        givePointer(control, row);
        if (!row.enabledAtStart) control->setEnabled(false);
        if (!row.takesFocus) control->setFocusPolicy(Qt::NoFocus);
        nameForScreenReaders(control, row);
        connectReaction(row, control);
        controls_.push_back(control);
    }
    // The lists are filled without raising their reactions: nothing has changed yet.
    StartFolder start = readStartFolder(startFolder_);
    {
        const QSignalBlocker drive(made(IDC_DRIVE1));
        const QSignalBlocker folder(made(IDC_DIR1));
        fillDriveList();
        fillFolderList(start.subfolders);
    }
    fillFileList(std::move(start.files.names), start.files.selected);
    // No caption is ever read as markup; the result lines name files.
    for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

QWidget* Form1Window::createControl(const layout::Control& row, QWidget* container) {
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

QWidget* Form1Window::createList(const layout::Control& row, QWidget* container) {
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
    // Every entry is one line of the same font: the list need not measure each of them.
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    giveFlatBorder(list);
    FocusFrame::attach(list);
    paintListColours(list, background);
    return list;
}

QPushButton* Form1Window::createButton(const layout::Control& row, QWidget* container) {
    QPushButton* button = row.kind == layout::Kind::PictureButton
                              ? new PictureButton(tableText(row.caption), pictureOf(row), container)
                              : new QPushButton(tableText(row.caption), container);
    button->setAutoDefault(false);
    return button;
}

QWidget* Form1Window::createLabel(const layout::Control& row, QWidget* container) {
    // The labels with a reaction are links: they report a click.
    QLabel* label = row.reaction ? new ClickableLabel(container) : new QLabel(container);
    label->setText(tableText(row.caption));
    label->setAlignment(alignmentOf(row));
    const QColor text = colourOf(row.text.rgb);
    if (row.background.source == layout::Paint::Source::Transparent) transparentLabel(label, text);
    if (row.border == layout::Border::Flat) paintBoxedLine(label, text);
    return label;
}

QWidget* Form1Window::createPicture(const layout::Control& row, QWidget* container) {
    QLabel* picture = row.reaction ? new ClickableLabel(container) : new QLabel(container);
    if (row.border == layout::Border::Sunken) {
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setLineWidth(2);
    }
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(pictureOf(row));
    return picture;
}

// Where two controls overlap, the one raised last is drawn over the other: raised from the bottom
// of the table up, so that each container's first row ends on top.
void Form1Window::setStackingOrder() {
    const std::span<const layout::Control> rows = layout::controls();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) made(*row)->raise();
}

// The controls the table lets the keyboard reach take the focus in its keyboard order; the
// disabled lists are passed over. The first that can take it has it.
void Form1Window::setTabOrder() {
    QWidget* previous = nullptr;
    QWidget* first = nullptr;
    for (const layout::Control* row : layout::keyboardOrder()) {
        QWidget* control = made(*row);
        if (previous != nullptr) QWidget::setTabOrder(previous, control);
        previous = control;
        if (first == nullptr && control->isEnabled()) first = control;
    }
    if (first != nullptr) first->setFocus();
}

void Form1Window::fillDriveList() {
    // Where the start folder lies: its drive, or on a system without drive letters its mount point.
    const QStorageInfo storage(QString::fromStdString(startFolder_));
    QString shown = QDir::toNativeSeparators(storage.isValid() ? storage.rootPath() : QDir::rootPath());
    if (shown.size() >= 2 && shown.at(1) == QLatin1Char(':')) shown = shown.left(2).toLower();
    const QString name = storage.isValid() ? storage.name() : QString();
    if (!name.isEmpty()) shown += QStringLiteral(" [") + name + QLatin1Char(']');
    made<QComboBox>(IDC_DRIVE1)->addItem(shown);
}

void Form1Window::fillFolderList(const std::vector<std::string>& subfolders) {
    auto* dir1 = made<QTreeWidget>(IDC_DIR1);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const std::string& folder : pathFolders(startFolder_)) {
        auto* item = parent == nullptr ? new QTreeWidgetItem(dir1) : new QTreeWidgetItem(parent);
        item->setText(0, shownName(folder));
        item->setIcon(0, open);
        parent = item;
    }
    if (parent == nullptr) return;
    for (const std::string& folder : subfolders) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, shownName(folder));
        item->setIcon(0, closed);
    }
    dir1->expandAll();
    dir1->setCurrentItem(parent);
    dir1->scrollToItem(parent);
}

void Form1Window::fillFileList(std::vector<std::string> names, std::ptrdiff_t selected) {
    // All the entries go in at once: one insertion for the list, not one per entry.
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) shown.append(shownName(name));
    auto* list = made<QListWidget>(IDC_FILE1);
    list->clear();
    list->addItems(shown);
    fileNames_ = std::move(names);
    if (selected >= 0) list->item(static_cast<int>(selected))->setSelected(true);
}

}  // namespace vexaro::ui
