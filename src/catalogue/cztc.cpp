#include "catalogue/cztc.h"
#include "catalogue/commissionboxes.h"
#include "catalogue/data/commissionrules.h"
#include "catalogue/itemwindows.h"
#include "core/data/commission.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_cztc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TcztcForm::TcztcForm(QWidget* parent) : QDialog(parent)
{
    Ui::TcztcForm form;
    form.setupUi(this);
    Label1 = form.Label1;
    Edit1 = form.Edit1;
    Label2 = form.Label2;
    Edit2 = form.Edit2;
    Label3 = form.Label3;
    Edit3 = form.Edit3;
    Label4 = form.Label4;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ui::makeMoneyBox(Edit1);
    ui::makeMoneyBox(Edit2);
    ui::installDecimalFilter(Edit3);
    ui::installEnterAsTab(this);
    connect(Edit3, &QLineEdit::editingFinished, this, &TcztcForm::Edit3Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &TcztcForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TcztcForm::PrepareAdd(int kind)
{
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    BracketKind = kind;
    AddMode = true;
    BracketId = 0;
    Edit1->setFocus();
}

void TcztcForm::PrepareModify(int kind, qint64 id, double from, double to, double rate)
{
    Edit1->setText(text::formatNumber(from));
    Edit2->setText(text::formatNumber(to));
    Edit3->setText(text::formatNumber(rate));
    BracketKind = kind;
    AddMode = false;
    BracketId = id;
    Edit1->setFocus();
}

void TcztcForm::Edit3Exit()
{
    if (text::trimmed(Edit3->text()).isEmpty()) Edit3->setText(QStringLiteral("0"));
    else if (ui::boxNumberOk(Edit3) && ui::boxNumber(Edit3) > 1) Edit3->setText(QStringLiteral("1"));
}

void TcztcForm::BitBtn1Click()
{
    // The rate is capped here too: "确定" may be pressed without the box
    // ever losing the focus.
    Edit3Exit();
    if (!catalogue::checkNumberBox(Label1, Edit1) || !catalogue::checkNumberBox(Label2, Edit2) ||
        !catalogue::checkNumberBox(Label3, Edit3))
        return;
    const double from = ui::boxNumber(Edit1);
    const double to = ui::boxNumber(Edit2);
    const double rate = ui::boxNumber(Edit3);
    if (from > to) {
        ui::showNotice(QStringLiteral("起始金额不能大于结束金额！"));
        return;
    }
    const auto kind = BracketKind == 2 ? commission::BracketKind::Renewal : commission::BracketKind::TopUp;
    try {
        const QVector<commission::Bracket> brackets = commission::readBrackets(kind);
        const int clash = commission::overlappingBracket(brackets, from, to, AddMode ? 0 : BracketId);
        if (clash >= 0) {
            Q_EMIT overlapFound(brackets[clash].id);
            ui::showNotice(QStringLiteral("起始结束金额范围和已添加提成规则的范围有重复，请仔细检查！"));
            return;
        }
        catalogue::SaveBracket(kind, AddMode ? 0 : BracketId, from, to, rate);
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    accept();
}
