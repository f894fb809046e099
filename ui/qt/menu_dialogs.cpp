/*
 * Builds two modal dialogs from shared field and button helpers and returns each answer as an
 * optional. The part size is judged by its field's own validator, while the draw's fields are
 * joined and passed to engine::drawProblem at each edit, along with the draw that askDraw later
 * returns. In both, the accept button follows the verdict on the current text.
 */
#include "ui/qt/menu_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/layout/menu_dialog_texts.h"

namespace vexaro::ui {

namespace {

namespace texts = layout::dialog_texts;

// Passes the length along, since a string_view need not end in a null.
QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// The dialog owns the box. Only the captions change, so the standard buttons keep their roles and
// still raise accepted and rejected.
QDialogButtonBox* okAndCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(text(texts::kAccept));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(texts::kCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The validator keeps letters out but lets an empty field or a 0 stand during typing, so callers
// must judge the final text themselves. The length cap follows the limit: 999'999'999 has nine
// digits, a limit up to 99 needs two.
QLineEdit* numberField(QWidget* parent, const QString& accessibleName, int highest) {
    auto* field = new QLineEdit(parent);
    field->setValidator(new QIntValidator(1, highest, field));
    field->setAccessibleName(accessibleName);
    field->setMaxLength(highest > 99 ? 9 : 2);
    return field;
}

}  // namespace

std::optional<std::uint64_t> askPartSize(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PartSizeDialog"));
    dialog.setWindowTitle(text(texts::kPartSizeTitle));
    auto* layout = new QFormLayout(&dialog);
    QLineEdit* size = numberField(&dialog, text(texts::kPartSizeName), 999'999'999);
    size->setObjectName(QStringLiteral("PartSize"));
    size->setText(text(texts::kPartSizeGiven));
    size->selectAll();
    layout->addRow(text(texts::kPartSizeLabel), size);
    QDialogButtonBox* buttons = okAndCancel(&dialog);
    layout->addRow(buttons);
    // Connected after the offered text is set, so the button starts enabled; clearing the field
    // then disables it.
    QObject::connect(size, &QLineEdit::textChanged, &dialog, [size, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(size->hasAcceptableInput());
    });
    // Tested again after closing: an accepted dialog whose field is not acceptable counts as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || !size->hasAcceptableInput()) return std::nullopt;
    return size->text().toULongLong();
}

DrawDialog::DrawDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DrawDialog"));
    setWindowTitle(text(texts::kDrawTitle));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(text(texts::kDrawCaption), this);
    layout->addWidget(caption);
    auto* row = new QHBoxLayout();
    for (int k = 0; k < engine::kCombinationSize; ++k) {
        numbers_[k] =
            numberField(this, text(texts::kNumberName) + QString::number(k + 1), engine::kHighestNumber);
        numbers_[k]->setObjectName(QStringLiteral("Number%1").arg(k + 1));
        // Room for three digits plus 12 pixels, though a field takes two, so the frame does not
        // crowd them.
        numbers_[k]->setFixedWidth(numbers_[k]->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        row->addWidget(numbers_[k]);
        connect(numbers_[k], &QLineEdit::textChanged, this, &DrawDialog::check);
    }
    caption->setBuddy(numbers_[0]);
    auto* plus = new QLabel(text(texts::kComplementaryMark), this);
    row->addWidget(plus);
    complementary_ = numberField(this, text(texts::kComplementaryName), engine::kHighestNumber);
    complementary_->setObjectName(QStringLiteral("Complementary"));
    complementary_->setFixedWidth(numbers_[0]->width());
    plus->setBuddy(complementary_);
    row->addWidget(complementary_);
    connect(complementary_, &QLineEdit::textChanged, this, &DrawDialog::check);
    layout->addLayout(row);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("DrawProblem"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);
    buttons_ = okAndCancel(this);
    layout->addWidget(buttons_);
    // Must come last, because check() uses complementary_, problem_ and buttons_. No edit has
    // happened yet, so this call sets the first state.
    check();
}

// Fields holding 1 to 6 are judged as "1,2,3,4,5,6"; a blank one leaves nothing between its
// commas.
void DrawDialog::check() {
    QStringList texts;
    for (QLineEdit* field : numbers_) texts << field->text();
    const auto problem = engine::drawProblem(texts.join(QLatin1Char(',')).toStdString(),
                                             complementary_->text().toStdString(), draw_);
    problem_->setText(problem ? QString::fromStdString(*problem) : QString());
    problem_->setAccessibleName(problem_->text());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!problem);
}

std::optional<engine::Draw> askDraw(QWidget* parent) {
    DrawDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // draw() refers into the local dialog, so the optional copies it before the dialog is
    // destroyed.
    return dialog.draw();
}

}  // namespace vexaro::ui
