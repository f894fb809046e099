// The main window: the banner, the warning line, the frame with the lists and the verification
// button, the two result lines, the frame with the help and conversion buttons, and the link to
// the KORVAL program's web page. Every reaction goes to the engine's handlers; the window only
// shows what they set.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "engine/web_link.h"
#include "engine/window_port.h"
#include "runtime/channels.h"
#include "runtime/message_box.h"
#include "runtime/shell.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace vexaro::ui {

class ClickableLabel;
class PictureButton;

class Form1 : public QWidget, public engine::WindowPort, public runtime::MessageBoxLayer {
    Q_OBJECT

  public:
    // Message boxes go to boxes when given, otherwise to the window's own Qt message box.
    explicit Form1(runtime::ShellLayer& shell, runtime::MessageBoxLayer* boxes = nullptr,
                   QWidget* parent = nullptr);

    // engine::WindowPort
    std::string chosenFileName() const override;
    void setLabel2Caption(const std::string& caption) override;
    void setLabel3Caption(const std::string& caption) override;
    void setCommand1Enabled(bool enabled) override;
    void setCommand3Enabled(bool enabled) override;
    void refreshFileList() override;
    runtime::MessageBoxLayer& messageBox() override { return *boxes_; }

    // Selects the entry of File1 with this exact name, as a click would, without running
    // File1_Click; a name that is not listed selects nothing.
    void chooseFile(const std::string& name);

    // runtime::MessageBoxLayer: a modal Qt message box, the prompt shown as plain text.
    int show(std::string_view prompt, int style, std::string_view title) override;
    using QWidget::show;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Drive1 and Dir1 report a change of the shown drive or folder: the file list is read again.
    void Drive1_Change();
    void Dir1_Change();

    void createControls();
    void createBanner();
    void createWarningLine();
    QGroupBox* createFileFrame();
    QComboBox* createDriveList(QWidget* frame);
    QTreeWidget* createFolderList(QWidget* frame);
    QListWidget* createFileList(QWidget* frame);
    PictureButton* createVerifyButton(QWidget* frame);
    void createResultLines();
    QGroupBox* createConversionFrame();
    QPushButton* createCommandButton(QWidget* frame, const char* name, const QString& caption,
                                     const QString& toolTip, const QFont& font);
    void createLinkLine();
    void setStackingOrder();
    void setTabOrder();
    void connectReactions();

    void fillDriveList();
    void fillFolderList();
    void fillFileList();

    const std::filesystem::path startFolder_;
    engine::FormState state_;
    runtime::ChannelTable channels_;
    engine::FormHandlers handlers_;
    engine::WebLink webLink_;
    runtime::MessageBoxLayer* boxes_;

    QGroupBox* frame2_ = nullptr;
    QComboBox* drive1_ = nullptr;
    QTreeWidget* dir1_ = nullptr;
    QListWidget* file1_ = nullptr;
    PictureButton* command2_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* image3_ = nullptr;
    ClickableLabel* label1_ = nullptr;
    ClickableLabel* image2_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label2_ = nullptr;
};

}  // namespace vexaro::ui
