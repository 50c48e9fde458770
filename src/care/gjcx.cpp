/*
 * Collects the user's conditions for the member list and turns them into a row filter. prepare
 * resets the dialog, BitBtn1Click reads the boxes into conditions_, and the caller passes that to
 * memberConditionsFilter and sets the result on its own list. The dialog itself never touches that
 * list. A condition left on NotChosen stays empty and is skipped by the filter.
 */
#include "care/gjcx.h"
#include "ui_gjcx.h"

#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"

#include <optional>

namespace {
// Shown as the first entry of the lists and compared again in BitBtn1Click, so both uses have to
// share this text.
const QString NotChosen = QStringLiteral("不选择");

// Any operator other than >= counts as <=, so the caller must rule out an empty one first.
bool compare(double value, const QString& op, double bound)
{
    return op == QStringLiteral(">=") ? value >= bound : value <= bound;
}
} // namespace

db::RowFilter memberConditionsFilter(const MemberConditions& c)
{
    struct Fields {
        int type = -1, points = -1, balance = -1, birthday = -1;
    };
    // Column positions are looked up at the first row and then reused. The shared pointer lets
    // copies of the filter use the same lookup, which also ties a filter to the column layout it
    // first met.
    auto at = std::make_shared<std::optional<Fields>>();
    return [c, at](const db::DataSet& ds, const db::Row& row) {
        if (!*at) *at = Fields{ds.fieldIndex(QStringLiteral("会员类型")), ds.fieldIndex(QStringLiteral("会员积分")),
                               ds.fieldIndex(QStringLiteral("卡内余额")), ds.fieldIndex(QStringLiteral("生日"))};
        const Fields& f = **at;
        // A missing column gives an empty value, which the points and balance tests read as 0.
        auto value = [&row](int i) { return i >= 0 && i < row.size() ? row[i] : QVariant(); };
        if (!c.type.isEmpty() && db::asText(value(f.type)).compare(c.type, Qt::CaseInsensitive) != 0) return false;
        if (!c.pointsOp.isEmpty() && !compare(value(f.points).toDouble(), c.pointsOp, c.points)) return false;
        if (!c.balanceOp.isEmpty() && !compare(value(f.balance).toDouble(), c.balanceOp, c.balance)) return false;
        if (c.birthday) {
            const QString b = db::asText(value(f.birthday));
            // Comparing texts gives calendar order because month and day have two digits each:
            // 03-05 sorts before 11-20. Both ends belong to the range, and an empty birthday sorts
            // before any start and is dropped.
            if (b < c.birthdayFrom || b > c.birthdayTo) return false;
        }
        return true;
    };
}

TgjcxForm::TgjcxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TgjcxForm>())
{
    ui_->setupUi(this);
    ui::makeCountBox(ui_->Edit1);
    ui::installDecimalFilter(ui_->Edit2);
    connect(ui_->Edit2, &QLineEdit::editingFinished, this, [this] {
        if (ui_->Edit2->text().isEmpty()) ui_->Edit2->setText(QStringLiteral("0.00"));
    });
    ui::installEnterAsTab(this);
    // clicked is not emitted by setChecked, which is why prepare calls CheckBox1Click itself after
    // clearing the box.
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TgjcxForm::CheckBox1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TgjcxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TgjcxForm::BitBtn2Click);
}

TgjcxForm::~TgjcxForm() = default;

void TgjcxForm::prepare()
{
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItem(NotChosen);
    db::DataSet& types = dorvexDMForm->ADODS_dxhylx;
    types.close();
    types.open();
    for (types.first(); !types.eof(); types.next()) ui_->ComboBox1->addItem(types.asString(QStringLiteral("会员卡名称")));
    types.close();
    for (QComboBox* op : {ui_->ComboBox2, ui_->ComboBox3}) {
        op->clear();
        op->addItems({NotChosen, QStringLiteral(">="), QStringLiteral("<=")});
    }
    ui_->ComboBox1->setCurrentIndex(0);
    ui_->Edit1->setText(QStringLiteral("0"));
    ui_->Edit2->setText(QStringLiteral("0.00"));
    ui_->DateTimePicker1->setDate(text::today());
    ui_->DateTimePicker2->setDate(text::today());
    ui_->CheckBox1->setChecked(false);
    CheckBox1Click();
    // Drops the conditions of the last opening, so conditions() is empty until BitBtn1Click stores
    // new ones.
    conditions_ = {};
    ui_->ComboBox1->setFocus();
}

void TgjcxForm::CheckBox1Click()
{
    ui_->DateTimePicker1->setEnabled(ui_->CheckBox1->isChecked());
    ui_->DateTimePicker2->setEnabled(ui_->CheckBox1->isChecked());
}

void TgjcxForm::BitBtn1Click()
{
    // Pressing the button can leave a box empty, so the defaults are put back before the numbers
    // are read.
    if (ui_->Edit1->text().isEmpty()) ui_->Edit1->setText(QStringLiteral("0"));
    if (ui_->Edit2->text().isEmpty()) ui_->Edit2->setText(QStringLiteral("0.00"));
    MemberConditions c;
    if (ui_->ComboBox1->currentText() != NotChosen) c.type = ui_->ComboBox1->currentText();
    if (ui_->ComboBox2->currentText() != NotChosen) {
        c.pointsOp = ui_->ComboBox2->currentText();
        c.points = ui::boxNumber(ui_->Edit1);
    }
    if (ui_->ComboBox3->currentText() != NotChosen) {
        c.balanceOp = ui_->ComboBox3->currentText();
        c.balance = ui::boxNumber(ui_->Edit2);
    }
    if (ui_->CheckBox1->isChecked()) {
        c.birthday = true;
        c.birthdayFrom = ui_->DateTimePicker1->date().toString(QStringLiteral("MM-dd"));
        c.birthdayTo = ui_->DateTimePicker2->date().toString(QStringLiteral("MM-dd"));
    }
    // Stored only once complete and before accept returns control to the caller, who reads it
    // next.
    conditions_ = c;
    accept();
}

void TgjcxForm::BitBtn2Click()
{
    reject();
}
