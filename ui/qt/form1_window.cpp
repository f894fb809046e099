// Form1 on Qt: its life, and what the engine's handlers set in it.
#include "ui/qt/form1_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

#include "runtime/file_status.h"
#include "ui/common/folder_listing.h"
#include "ui/layout/control_ids.h"
#include "ui/qt/accessible_names.h"
#include "ui/qt/busy_pointer.h"
#include "ui/qt/carried_pictures.h"
#include "ui/qt/shown_text.h"

namespace vexaro::ui {

namespace {

QString tableText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void showHelpPointerWhileEnabled(QPushButton* button) {
    if (button->isEnabled())
        button->setCursor(Qt::WhatsThisCursor);
    else
        button->unsetCursor();
}

}  // namespace

Form1Window::Form1Window(runtime::ShellLayer& shell, runtime::MessageBoxLayer* boxes, QWidget* parent)
    : QWidget(parent),
      startFolder_(runtime::currentFolder()),
      session_(
          // The window system's handle, a number, passed on as the pointer-sized handle it is.
          *this, shell,
          [this] { return reinterpret_cast<void*>(winId()); },  // NOLINT(performance-no-int-to-ptr)
          VEXARO_WEB_PAGE_URL),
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
    presentWindowToScreenReaders();

    createControls();
    setStackingOrder();
    setTabOrder();
    // Files dragged from the file manager; the refresh key whichever control has the focus.
    setAcceptDrops(!form.dropChoosesIn.empty());
    if (form.refreshKey == layout::WindowKey::F5) {
        auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
        refresh->setContext(Qt::WindowShortcut);
        connect(refresh, &QShortcut::activated, this, &Form1Window::refreshLists);
    }

    session_.raise(engine::Event::Form_Load);
}

void Form1Window::refreshLists() {
    {
        const QSignalBlocker folder(made(IDC_DIR1));
        made<QTreeWidget>(IDC_DIR1)->clear();
        fillFolderList(subfolders(startFolder_));
    }
    // What the folder list's change does: the file list read again, a failure told in a box.
    session_.raise(engine::Event::Dir1_Change);
}

void Form1Window::takeDroppedFile(const std::string& path) {
    const DroppedFile dropped = droppedFile(startFolder_, path);
    if (!dropped.refusal.empty()) {
        boxes_->show(dropped.refusal, runtime::MessageBoxStyle::kInformation, layout::window().caption);
        return;
    }
    // A file made since the list was last read is listed first.
    if (std::find(fileNames_.begin(), fileNames_.end(), dropped.chosen) == fileNames_.end())
        refreshFileList();
    if (std::find(fileNames_.begin(), fileNames_.end(), dropped.chosen) == fileNames_.end()) return;
    chooseFile(dropped.chosen);
    session_.raise(engine::Event::File1_Click);
}

void Form1Window::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void Form1Window::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    // The first file alone: the list chooses one at a time. The name's bytes as the file system has them.
    takeDroppedFile(QFile::encodeName(urls.front().toLocalFile()).toStdString());
}

void Form1Window::paintEvent(QPaintEvent* /*event*/) {
    // Painted here rather than set in the palette, so that the controls keep the desktop's colours.
    QPainter painter(this);
    const layout::Rgb& background = layout::window().background;
    painter.fillRect(rect(), QColor(background.red, background.green, background.blue));
}

std::string Form1Window::chosenFileName() const {
    auto* list = made<QListWidget>(IDC_FILE1);
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return {};
    const int row = list->row(selected.front());
    if (row < 0 || static_cast<std::size_t>(row) >= fileNames_.size()) return {};
    return fileNames_[static_cast<std::size_t>(row)];
}

void Form1Window::setLabel2Caption(const std::string& caption) {
    setResultLine(IDC_LABEL2, caption);
}

void Form1Window::setLabel3Caption(const std::string& caption) {
    setResultLine(IDC_LABEL3, caption);
}

void Form1Window::setLabel4Caption(const std::string& caption) {
    setResultLine(IDC_LABEL4, caption);
}

// The result lines have no accessible name of their own: their text is their name, and Qt tells
// screen readers of every change of it.
void Form1Window::setResultLine(int id, const std::string& caption) {
    made<QLabel>(id)->setText(shownName(caption));
}

void Form1Window::setCommand1Enabled(bool enabled) {
    auto* button = made<QPushButton>(IDC_COMMAND1);
    button->setEnabled(enabled);
    showHelpPointerWhileEnabled(button);
}

void Form1Window::setCommand3Enabled(bool enabled) {
    auto* button = made<QPushButton>(IDC_COMMAND3);
    button->setEnabled(enabled);
    showHelpPointerWhileEnabled(button);
}

void Form1Window::refreshFileList() {
    FileListing listing = fileListingKeeping(startFolder_, chosenFileName());
    fillFileList(std::move(listing.names), listing.selected);
}

void Form1Window::chooseFile(const std::string& name) {
    const auto found = std::find(fileNames_.begin(), fileNames_.end(), name);
    if (found == fileNames_.end()) return;
    auto* list = made<QListWidget>(IDC_FILE1);
    QListWidgetItem* item = list->item(static_cast<int>(found - fileNames_.begin()));
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

int Form1Window::show(std::string_view prompt, int style, std::string_view title) {
    const PointerForAnswer pointer;
    QMessageBox box(this);
    box.setWindowTitle(shownText(title));
    // Prompts name files: shown as they are, each carriage return starting a new line.
    box.setTextFormat(Qt::PlainText);
    QString text = shownText(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    if (style == runtime::MessageBoxStyle::kCritical)
        box.setIcon(QMessageBox::Critical);
    else if (style == runtime::MessageBoxStyle::kInformation)
        box.setIcon(QMessageBox::Information);
    if (runtime::asksYesNo(style)) {
        // The exclamation icon and the buttons in Spanish, No first when it is the safe answer.
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
        box.button(QMessageBox::No)->setText(QStringLiteral("No"));
        box.setDefaultButton(runtime::defaultsToNo(style) ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? runtime::kButtonYes : runtime::kButtonNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    box.exec();
    return runtime::kButtonOk;
}

}  // namespace vexaro::ui
