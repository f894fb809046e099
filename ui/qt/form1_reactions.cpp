// Form1's side of the engine: the reactions that run the handlers, what the handlers set in the
// window, the message box and the three lists filled from the start folder.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

#include "ui/common/folder_listing.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/form1.h"
#include "ui/qt/picture_button.h"
#include "ui/qt/return_presses_button.h"
#include "ui/qt/shown_text.h"

namespace vexaro::ui {

namespace {

// File names as the file system gives them; the runtime gets these bytes back unchanged, whatever
// the list shows of them.
constexpr int kNameBytesRole = Qt::UserRole;

void showHelpPointerWhileEnabled(QPushButton* button) {
    if (button->isEnabled())
        button->setCursor(Qt::WhatsThisCursor);
    else
        button->unsetCursor();
}

}  // namespace

void Form1::connectReactions() {
    using engine::FormHandlers;
    using engine::WebLink;
    connect(file1_, &QListWidget::itemClicked, this,
            [this] { handlers_.runGuarded(&FormHandlers::File1_Click); });
    connect(command2_, &QPushButton::clicked, this,
            [this] { handlers_.runGuarded(&FormHandlers::Command2_Click); });
    connect(command1_, &QPushButton::clicked, this,
            [this] { handlers_.runGuarded(&FormHandlers::Command1_Click); });
    connect(command3_, &QPushButton::clicked, this,
            [this] { handlers_.runGuarded(&FormHandlers::Command3_Click); });
    connect(command4_, &QPushButton::clicked, this,
            [this] { handlers_.runGuarded(&FormHandlers::Command4_Click); });
    connect(image2_, &ClickableLabel::clicked, this, [this] { webLink_.runGuarded(&WebLink::Image2_Click); });
    connect(label1_, &ClickableLabel::clicked, this, [this] { webLink_.runGuarded(&WebLink::Label1_Click); });
    for (QPushButton* button : {static_cast<QPushButton*>(command2_), command4_, command1_, command3_})
        ReturnPressesButton::installOn(button);
    connect(drive1_, &QComboBox::currentIndexChanged, this, &Form1::Drive1_Change);
    connect(dir1_, &QTreeWidget::currentItemChanged, this, &Form1::Dir1_Change);
}

void Form1::Drive1_Change() {
    refreshFileList();
}

void Form1::Dir1_Change() {
    refreshFileList();
}

std::string Form1::chosenFileName() const {
    const QList<QListWidgetItem*> selected = file1_->selectedItems();
    if (selected.isEmpty()) return {};
    return selected.front()->data(kNameBytesRole).toByteArray().toStdString();
}

void Form1::setLabel2Caption(const std::string& caption) {
    label2_->setText(shownText(caption));
}

void Form1::setLabel3Caption(const std::string& caption) {
    label3_->setText(shownText(caption));
}

void Form1::setCommand1Enabled(bool enabled) {
    command1_->setEnabled(enabled);
    showHelpPointerWhileEnabled(command1_);
}

void Form1::setCommand3Enabled(bool enabled) {
    command3_->setEnabled(enabled);
    showHelpPointerWhileEnabled(command3_);
}

void Form1::refreshFileList() {
    // The entry that was selected stays selected when it is still there.
    const std::string chosen = chosenFileName();
    const std::vector<std::string> names = combinationFiles(startFolder_);
    file1_->clear();
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(shownText(name), file1_);
        item->setData(kNameBytesRole, QByteArray::fromStdString(name));
        if (!chosen.empty() && name == chosen) item->setSelected(true);
    }
}

void Form1::chooseFile(const std::string& name) {
    const QByteArray bytes = QByteArray::fromStdString(name);
    for (int row = 0; row < file1_->count(); ++row) {
        QListWidgetItem* item = file1_->item(row);
        if (item->data(kNameBytesRole).toByteArray() != bytes) continue;
        file1_->setCurrentItem(item);
        item->setSelected(true);
        file1_->scrollToItem(item);
        return;
    }
}

void Form1::fillFileList() {
    try {
        refreshFileList();
    } catch (const std::exception&) {
        // A start folder that cannot be read lists no file; the window opens all the same.
        file1_->clear();
    }
}

int Form1::show(std::string_view prompt, int style, std::string_view title) {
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

void Form1::fillDriveList() {
    // Where the start folder lies: its drive, or on a system without drive letters its mount point.
    const QStorageInfo storage(QString::fromStdString(startFolder_.string()));
    QString shown = QDir::toNativeSeparators(storage.isValid() ? storage.rootPath() : QDir::rootPath());
    if (shown.size() >= 2 && shown.at(1) == QLatin1Char(':')) shown = shown.left(2).toLower();
    const QString name = storage.isValid() ? storage.name() : QString();
    if (!name.isEmpty()) shown += QStringLiteral(" [") + name + QLatin1Char(']');
    drive1_->addItem(shown);
}

void Form1::fillFolderList() {
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const std::string& folder : pathFolders(startFolder_)) {
        auto* item = parent == nullptr ? new QTreeWidgetItem(dir1_) : new QTreeWidgetItem(parent);
        item->setText(0, shownText(folder));
        item->setIcon(0, open);
        parent = item;
    }
    if (parent == nullptr) return;
    for (const std::string& folder : subfolders(startFolder_)) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, shownText(folder));
        item->setIcon(0, closed);
    }
    dir1_->expandAll();
    dir1_->setCurrentItem(parent);
    dir1_->scrollToItem(parent);
}

}  // namespace vexaro::ui
