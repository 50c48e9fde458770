/*
 * Edits one amount bracket with its rate and writes it when confirmed. A caller first runs
 * PrepareAdd or PrepareModify, which fill the boxes and set the kind, mode and id that
 * BitBtn1Click relies on. The click then caps the rate, checks the boxes and the range, looks for
 * an overlap with the stored brackets and saves, and the dialog is accepted after a successful
 * save alone.
 */
#include "catalogue/cztc.h"
#include "catalogue/commissionboxes.h"
#include "catalogue/data/commissionrules.h"
#include "core/data/commission.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_cztc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TcztcForm::TcztcForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TcztcForm>())
{
    ui_->setupUi(this);
    ui::makeMoneyBox(ui_->Edit1);
    ui::makeMoneyBox(ui_->Edit2);
    ui::installDecimalFilter(ui_->Edit3);
    ui::installEnterAsTab(this);
    // editingFinished comes on Enter as well as on leaving the box.
    connect(ui_->Edit3, &QLineEdit::editingFinished, this, &TcztcForm::Edit3Exit);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TcztcForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TcztcForm::~TcztcForm() = default;

void TcztcForm::PrepareAdd(int kind)
{
    ui_->Edit1->setText(QStringLiteral("0"));
    ui_->Edit2->setText(QStringLiteral("0"));
    ui_->Edit3->setText(QStringLiteral("0"));
    BracketKind = kind;
    AddMode = true;
    BracketId = 0;
    ui_->Edit1->setFocus();
}

void TcztcForm::PrepareModify(int kind, qint64 id, double from, double to, double rate)
{
    ui_->Edit1->setText(text::formatNumber(from));
    ui_->Edit2->setText(text::formatNumber(to));
    ui_->Edit3->setText(text::formatNumber(rate));
    BracketKind = kind;
    AddMode = false;
    BracketId = id;
    ui_->Edit1->setFocus();
}

void TcztcForm::Edit3Exit()
{
    // The rate is a fraction from 0 to 1 in the usual case: an empty box becomes 0 and 1.5 becomes
    // 1, while 0.3 stays. Text that is no number is left as typed for the check at saving.
    if (text::trimmed(ui_->Edit3->text()).isEmpty()) ui_->Edit3->setText(QStringLiteral("0"));
    else if (ui::boxNumberOk(ui_->Edit3) && ui::boxNumber(ui_->Edit3) > 1) ui_->Edit3->setText(QStringLiteral("1"));
}

void TcztcForm::BitBtn1Click()
{
    // The rate is capped here too: "确定" may be pressed without the box
    // ever losing the focus.
    Edit3Exit();
    if (!catalogue::checkNumberBox(ui_->Label1, ui_->Edit1) || !catalogue::checkNumberBox(ui_->Label2, ui_->Edit2) ||
        !catalogue::checkNumberBox(ui_->Label3, ui_->Edit3))
        return;
    const double from = ui::boxNumber(ui_->Edit1);
    const double to = ui::boxNumber(ui_->Edit2);
    const double rate = ui::boxNumber(ui_->Edit3);
    // Equal ends pass, so a bracket from 500 to 500 is accepted.
    if (from > to) {
        ui::showNotice(QStringLiteral("起始金额不能大于结束金额！"));
        return;
    }
    const auto kind = BracketKind == 2 ? commission::BracketKind::Renewal : commission::BracketKind::TopUp;
    // A return inside the lambda leaves just the lambda, so a refused overlap would look like a
    // success to the code below. This flag tells the two apart and keeps the dialog open.
    bool clashed = false;
    const bool saved = ui::guarded([&] {
        const QVector<commission::Bracket> brackets = commission::readBrackets(kind);
        const int clash = commission::overlappingBracket(brackets, from, to, AddMode ? 0 : BracketId);
        if (clash >= 0) {
            clashed = true;
            // The signal goes out before the notice, so a directly connected list already shows
            // the bracket while the message is up.
            Q_EMIT overlapFound(brackets[clash].id);
            ui::showNotice(QStringLiteral("起始结束金额范围和已添加提成规则的范围有重复，请仔细检查！"));
            return;
        }
        catalogue::SaveBracket(kind, AddMode ? 0 : BracketId, from, to, rate);
    });
    if (!saved || clashed) return;
    accept();
}
