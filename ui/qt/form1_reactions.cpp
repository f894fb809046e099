// Form1 on Qt: what working a control raises in the session, as its row of the window's table
// says. Each kind of control tells of it with its own signal.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/layout/control_ids.h"
#include "ui/qt/busy_pointer.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/result_announcer.h"
#include "ui/qt/return_presses_button.h"

namespace vexaro::ui {

void Form1Window::connectReaction(const layout::Control& row, QWidget* control) {
    if (row.kind == layout::Kind::Button || row.kind == layout::Kind::PictureButton)
        ReturnPressesButton::installOn(static_cast<QPushButton*>(control));
    if (!row.reaction) return;
    const engine::Event event = *row.reaction;
    const auto raise = [this, event] {
        if (engine::worksOnFiles(event)) {
            {
                const BusyPointer busy;
                session_.raise(event);
            }
            announceResults();
        } else {
            session_.raise(event);
        }
    };
    switch (row.kind) {
        case layout::Kind::FileList:
            connect(static_cast<QListWidget*>(control), &QListWidget::itemClicked, this, raise);
            installFileMenu(static_cast<QListWidget*>(control));
            break;
        case layout::Kind::DriveList:
            connect(static_cast<QComboBox*>(control), &QComboBox::currentIndexChanged, this, raise);
            break;
        case layout::Kind::DirectoryList:
            connect(static_cast<QTreeWidget*>(control), &QTreeWidget::currentItemChanged, this, raise);
            break;
        case layout::Kind::PictureButton:
        case layout::Kind::Button:
            connect(static_cast<QPushButton*>(control), &QPushButton::clicked, this, raise);
            break;
        case layout::Kind::Label:
        case layout::Kind::Picture:
            // The labels and pictures with a reaction are made as ClickableLabel.
            connect(static_cast<ClickableLabel*>(control), &ClickableLabel::clicked, this, raise);
            break;
        case layout::Kind::Frame:
            break;
    }
}

// After a verification or a conversion, its result lines for screen readers, spoken as they are shown.
void Form1Window::announceResults() {
    const QString lines = made<QLabel>(IDC_LABEL2)->text().trimmed() + QStringLiteral(". ") +
                          made<QLabel>(IDC_LABEL3)->text().trimmed();
    auto* announcer = findChild<ResultAnnouncer*>();
    if (announcer == nullptr) announcer = new ResultAnnouncer(this);
    announcer->announce(lines);
}

}  // namespace vexaro::ui
