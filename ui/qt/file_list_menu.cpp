// Form1 on Qt: the file list's menu, from its table (ui/layout/file_list_menu), opened by a right
// click, the menu key or Shift+F10 on the list.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>

#include "ui/layout/file_list_menu.h"
#include "ui/qt/busy_pointer.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/menu_dialogs.h"

namespace vexaro::ui {

// Both ways in end in showFileMenu with a point in the viewport's coordinates, which the menu
// request and visualItemRect share.
void Form1Window::installFileMenu(QListWidget* list) {
    // A right click and the menu key both come as a context menu request.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QListWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { showFileMenu(list, at); });
    // WidgetShortcut limits the keys to the list itself having the focus; the list owns the
    // shortcut.
    auto* shiftF10 =
        new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(shiftF10, &QShortcut::activated, this, [this, list] {
        const QListWidgetItem* current = list->currentItem();
        // With no current row the menu opens at the viewport's top left corner.
        showFileMenu(list, current ? list->visualItemRect(current).center() : QPoint(0, 0));
    });
}

void Form1Window::showFileMenu(QListWidget* list, const QPoint& at) {
    QMenu menu(list);
    menu.setObjectName(QStringLiteral("File1Menu"));
    menu.setAccessibleName(QStringLiteral("Acciones con el archivo"));
    for (const layout::MenuItem& item : layout::fileListMenu()) {
        QAction* action = menu.addAction(
            QString::fromUtf8(item.caption.data(), static_cast<qsizetype>(item.caption.size())));
        // Carried as an int, which the end of this method casts back to engine::FileAction.
        action->setData(static_cast<int>(item.action));
        action->setToolTip(QString::fromUtf8(item.accessibleDescription.data(),
                                             static_cast<qsizetype>(item.accessibleDescription.size())));
    }
    // Blocks until the menu closes; null means it was dismissed. The chosen action belongs to the
    // menu on the stack, so its data is read before this method returns.
    const QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at));
    if (chosen == nullptr) return;
    runFileAction(static_cast<engine::FileAction>(chosen->data().toInt()));
}

void Form1Window::runFileAction(engine::FileAction action) {
    session_.runMenuItem(action, {[this] { return askPartSize(this); }, [this] { return askDraw(this); },
                                  [](const std::function<void()>& work) {
                                      // Named, so that the wait pointer lasts until work() returns
                                      // or throws; an unnamed object would restore the pointer at
                                      // once.
                                      const BusyPointer busy;
                                      work();
                                  }});
}

}  // namespace vexaro::ui
