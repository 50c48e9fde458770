#include "members/yxhyzz.h"
#include "members/hykxx.h"
#include "members/yxhyposting.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TyxhyzzForm::TyxhyzzForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ui::maskWithStars(Edit2);
    ui::maskWithStars(Edit3);
    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TyxhyzzForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TyxhyzzForm::reject);
}

void TyxhyzzForm::Prepare(const db::DataSet& row)
{
    ComboBox1->clear();
    ComboBox1->addItems(members::CardTypeNamesForMember());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->clear();
    ComboBox2->addItems(commission::activeEmployeeNames());
    ComboBox2->setCurrentIndex(ComboBox2->findText(row.asString("跟踪顾问")));
    ProspectNo = row.asString("编号");
    Edit1->setText(ProspectNo);
    Edit2->clear();
    Edit3->clear();
    Label7->setText(text::formatMoney(row.asFloat("意向订金")));
    Edit1->setFocus();
}

void TyxhyzzForm::BitBtn1Click()
{
    members::Conversion v;
    v.prospectNo = ProspectNo;
    v.cardNo = text::trimmed(Edit1->text());
    v.password = text::trimmed(Edit2->text());
    if (v.cardNo.isEmpty()) {
        ui::messageBox(QStringLiteral("会员卡号不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    if (v.password != text::trimmed(Edit3->text())) {
        ui::messageBox(QStringLiteral("会员密码与确认密码不同，请重新输入！"), ui::MB_EXCLAMATION);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    v.cardType = ComboBox1->currentText();
    v.adviser = ComboBox2->currentIndex() >= 0 ? ComboBox2->currentText() : QString();
    try {
        if (members::convertProspect(dorvexDMForm->mainADOC, v) == members::ConversionFault::Exists) {
            ui::messageBox(QStringLiteral("会员卡号已存在(不能和会员及现有意向会员有重复)，请重新输入！"), ui::MB_EXCLAMATION);
            Edit1->setFocus();
            return;
        }
        if (ReopenList) ReopenList();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }
    accept();
}
