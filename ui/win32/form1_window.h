// The main window on the Win32 API, built from the window's table (ui/layout): the banner, the
// warning line, the frame with the lists and the verification button, the two result lines, the
// frame with the help and conversion buttons, and the link. Every reaction goes to the engine's
// session through the same WindowPort as the Qt window; the window only shows what its handlers
// set.
#pragma once

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <string>
#include <vector>

#include "engine/session.h"
#include "engine/window_port.h"
#include "runtime/message_box.h"
#include "runtime/shell.h"
#include "ui/common/folder_listing.h"
#include "ui/layout/form1_layout.h"
#include "ui/win32/carried_pictures.h"
#include "ui/win32/start_folder_lists.h"

namespace vexaro::ui::win32 {

class Form1Window : public engine::WindowPort, public runtime::MessageBoxLayer {
  public:
    // Message boxes go to boxes when given, otherwise to Windows' own (spanishMessageBox).
    Form1Window(runtime::ShellLayer& shell, std::string pageUrl, runtime::MessageBoxLayer* boxes = nullptr);
    ~Form1Window() override;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // Creates the window and its controls, runs Form_Load and shows the window with the focus on
    // the first control of the keyboard order that can take it. False when Windows refused.
    bool create(HINSTANCE instance, int showCommand);
    HWND handle() const { return window_; }
    // Selects that entry of File1 (a bare UTF-8 name, the case of its letters aside), as a click
    // on it would; a name not listed chooses nothing.
    void chooseFile(const std::string& name);
    // The control with that number in the window's table (ui/layout/control_ids.h); null before
    // create().
    HWND control(int id) const;
    // The file, given by its full path, as dropped onto the window: chosen in the table's list
    // when it is a combination file of the start folder, else a box says why not.
    void takeDroppedFile(const std::string& path);
    // Reads the start folder into the folder list and the file list again (F5).
    void refreshLists();
    // Takes the window's own keys (the table's refresh key) before the focused control: true when
    // the message was one.
    bool takeWindowKey(const MSG& message);

    // engine::WindowPort
    std::string chosenFileName() const override;
    void setLabel2Caption(const std::string& caption) override;
    void setLabel3Caption(const std::string& caption) override;
    void setLabel4Caption(const std::string& caption) override;
    void setCommand1Enabled(bool enabled) override;
    void setCommand3Enabled(bool enabled) override;
    void refreshFileList() override;
    runtime::MessageBoxLayer& messageBox() override { return *boxes_; }

    // runtime::MessageBoxLayer: Windows' message box, its buttons in Spanish, with the style code as its
    // type.
    int show(std::string_view prompt, int style, std::string_view title) override;

  private:
    struct Made {
        const layout::Control* row = nullptr;
        HWND handle = nullptr;
        HFONT font = nullptr;
        Picture picture;  // the row's picture for the window's dpi; empty for a row without one
    };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK frameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK driveListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK linkProcedure(HWND link, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    static WNDPROC originalFrameProcedure_;
    static WNDPROC originalDriveListProcedure_;
    static WNDPROC originalLinkProcedure_;

    // form1_controls.cpp: making the controls and placing them at the window's dpi.
    void createControls();
    HWND createControl(const layout::Control& row, HWND container, int id);
    void placeControls();
    void createToolTips();
    void fillLists();
    void fillFileList(FileListing listing);
    void fillFolderList(const std::vector<std::string>& subfolders);
    void onDropFiles(HDROP drop);
    void makeBackdrop();
    // Each row's picture for the window's dpi: from 144 up those drawn at twice the size.
    void loadPictures();

    // form1_reactions.cpp: what working a control raises in the session.
    void onCommand(int id, int notification);
    // file_list_menu.cpp: the file list's menu at that point of the screen (-1: from the keyboard).
    void showFileMenu(HWND list, LPARAM at);
    void runFileAction(engine::FileAction action);
    void pressFocusedControl();

    // form1_messages.cpp: what the window answers besides.
    LRESULT onControlColour(HDC dc, HWND control);
    void onDrawItem(const DRAWITEMSTRUCT& item);
    bool onSetCursor(HWND control);
    void onDpiChanged(int dpi, const RECT& suggested);

    const Made* made(HWND control) const;
    void setCaption(int id, const std::string& caption);

    const std::string startFolder_;  // UTF-8, however deep
    engine::Session session_;
    runtime::MessageBoxLayer* boxes_;

    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    HWND toolTips_ = nullptr;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the window was left
    int dpi_ = 96;
    std::vector<Made> controls_;          // in the table's order
    std::vector<std::string> fileNames_;  // File1's entries as the file system's UTF-8 names
    std::vector<FolderEntry> folders_;    // Dir1's entries
    HBRUSH windowBrush_ = nullptr;
    // The window's background with the banner drawn in, for the transparent labels over it.
    HBITMAP backdrop_ = nullptr;
    HBRUSH backdropBrush_ = nullptr;
    std::vector<HBRUSH> brushes_;  // one per fixed background colour, kept for the window's life
};

}  // namespace vexaro::ui::win32
