// The main window on Qt Widgets, built from the window's table (ui/layout): the banner, the
// warning line, the frame with the lists and the verification button, the two result lines, the
// frame with the help and conversion buttons, and the link. Every reaction goes to the engine's
// session; the window only shows what its handlers set.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session.h"
#include "engine/window_port.h"
#include "runtime/message_box.h"
#include "runtime/shell.h"
#include "ui/layout/form1_layout.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vexaro::ui {

class Form1Window : public QWidget, public engine::WindowPort, public runtime::MessageBoxLayer {
    Q_OBJECT

  public:
    // Message boxes go to boxes when given, otherwise to the window's own Qt message box.
    explicit Form1Window(runtime::ShellLayer& shell, runtime::MessageBoxLayer* boxes = nullptr,
                         QWidget* parent = nullptr);

    // engine::WindowPort
    std::string chosenFileName() const override;
    void setLabel2Caption(const std::string& caption) override;
    void setLabel3Caption(const std::string& caption) override;
    void setLabel4Caption(const std::string& caption) override;
    void setCommand1Enabled(bool enabled) override;
    void setCommand3Enabled(bool enabled) override;
    void refreshFileList() override;
    runtime::MessageBoxLayer& messageBox() override { return *boxes_; }

    // Selects the entry of File1 with this exact name, as a click would, without running
    // File1_Click; a name that is not listed selects nothing.
    void chooseFile(const std::string& name);

    // The file, given by its path, as dropped onto the window: chosen in the table's list as a
    // click chooses it when it is a combination file of the start folder, else a box says why not.
    void takeDroppedFile(const std::string& path);
    // Reads the start folder into the folder list and the file list again (F5).
    void refreshLists();

    // runtime::MessageBoxLayer: a modal Qt message box, the prompt shown as plain text.
    int show(std::string_view prompt, int style, std::string_view title) override;
    using QWidget::show;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // form1_controls.cpp: every control made, kept and connected from its row of the table.
    void createControls();
    QWidget* createControl(const layout::Control& row, QWidget* container);
    QWidget* createList(const layout::Control& row, QWidget* container);
    QWidget* createLabel(const layout::Control& row, QWidget* container);
    QWidget* createPicture(const layout::Control& row, QWidget* container);
    QPushButton* createButton(const layout::Control& row, QWidget* container);
    void setStackingOrder();
    void setTabOrder();

    // form1_reactions.cpp: what working a control raises in the session.
    void announceResults();
    void connectReaction(const layout::Control& row, QWidget* control);
    // file_list_menu.cpp: the file list's menu and what its items do.
    void installFileMenu(QListWidget* list);
    void showFileMenu(QListWidget* list, const QPoint& at);

  public:
    // Runs a menu item on the chosen file, asking first what it needs.
    void runFileAction(engine::FileAction action);

  private:
    void fillDriveList();
    void fillFolderList(const std::vector<std::string>& subfolders);
    void fillFileList(std::vector<std::string> names, std::ptrdiff_t selected);

    // The control made from that row of the table, or from the row with that number
    // (ui/layout/control_ids.h).
    QWidget* made(const layout::Control& row) const;
    QWidget* made(int id) const;
    template <class Widget>
    Widget* made(int id) const {
        return static_cast<Widget*>(made(id));
    }
    void setResultLine(int id, const std::string& caption);

    const std::string startFolder_;
    engine::Session session_;
    runtime::MessageBoxLayer* boxes_;
    std::vector<QWidget*> controls_;  // in the table's order
    // File1's entries as the file system gives their names; the runtime gets these bytes back
    // unchanged, whatever the list shows of them.
    std::vector<std::string> fileNames_;
};

}  // namespace vexaro::ui
