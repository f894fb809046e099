// What the Qt window's tests share: a folder of fixture files made afresh, the window opened with
// it as the current folder (as the program is started from the folder that holds the files), with
// stand-ins for the shell and the message box, and on closing the former current folder given
// back and the folder removed.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/form1_window.h"

namespace vexaro::testing {

class WindowFixture {
  protected:
    // A new empty folder and a shell that has bound nothing yet; false when the folder cannot be
    // made.
    bool makeFolder() {
        previousFolder_ = QDir::currentPath();
        folder_ = std::make_unique<QTemporaryDir>();
        StandInShell::reset();
        shell_ = std::make_unique<runtime::ShellLayer>(&StandInShell::bind);
        boxes_.shown.clear();
        boxes_.answers.clear();
        return folder_->isValid();
    }

    std::filesystem::path folderPath() const { return folder_->path().toStdString(); }

    // Writes the file into the folder. The name goes to the file system as bytes; QFile would take
    // it for UTF-8 text.
    bool writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream file(folderPath() / name, std::ios::binary);
        file << bytes;
        return file.good();
    }

    // Opens the window in the folder, not yet shown; false when the folder cannot be entered.
    bool openWindow() {
        if (!QDir::setCurrent(folder_->path())) return false;
        window_ = std::make_unique<ui::Form1Window>(*shell_, &boxes_);
        return true;
    }

    // Opens the window in the folder and shows it; false when it cannot be entered or shown.
    bool showWindow() {
        if (!openWindow()) return false;
        window_->QWidget::show();
        return QTest::qWaitForWindowExposed(window_.get());
    }

    // A mouse click in the middle of the control of that name.
    void click(const QString& name) const {
        QWidget* widget = control(name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Closes the window, gives back the current folder makeFolder found and removes the folder, with the
    // names QTemporaryDir cannot remove (it takes every name for UTF-8 text).
    void closeWindow() {
        window_.reset();
        if (!previousFolder_.isEmpty()) QDir::setCurrent(previousFolder_);
        if (folder_ != nullptr) {
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator(folderPath(), ignored))
                std::filesystem::remove_all(entry.path(), ignored);
        }
        folder_.reset();
    }

    // The window's control of that name; the test stops where there is none.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        T* found = window_->findChild<T*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<runtime::ShellLayer> shell_;
    RecordingMessageBox boxes_;
    std::unique_ptr<ui::Form1Window> window_;

  private:
    QString previousFolder_;
};

}  // namespace vexaro::testing
