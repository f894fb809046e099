// The small dialogs the file list's menu asks its questions in: the combinations a part, and a
// draw's six numbers and complementary, each field checked as it is typed.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "engine/draw_check.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace vexaro::ui {

// Asks how many combinations a part may hold (8 offered: a ticket's bets); nothing when cancelled.
std::optional<std::uint64_t> askPartSize(QWidget* parent);

// Asks for the draw; nothing when cancelled.
std::optional<engine::Draw> askDraw(QWidget* parent);

// The draw's dialog, kept whole for tests: Aceptar is enabled only while the fields make a draw,
// and the line under them says what is wrong.
class DrawDialog : public QDialog {
    Q_OBJECT

  public:
    explicit DrawDialog(QWidget* parent = nullptr);
    const engine::Draw& draw() const { return draw_; }

  private:
    void check();

    QLineEdit* numbers_[engine::kCombinationSize] = {};
    QLineEdit* complementary_ = nullptr;
    QLabel* problem_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    engine::Draw draw_;
};

}  // namespace vexaro::ui
