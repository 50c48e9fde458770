#include "members/ghkh.h"
#include "members/data/memberupkeep.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TghkhForm::TghkhForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TghkhForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TghkhForm::reject);
}

void TghkhForm::Prepare(const QString& cardNo, const QString& name)
{
    Edit1->setText(cardNo);
    Edit2->setText(name);
    Edit3->clear();
    NewCardNo.clear();
    Edit3->setFocus();
}

void TghkhForm::BitBtn1Click()
{
    const QString card = text::trimmed(Edit3->text());
    members::RenumberFault fault = members::RenumberFault::None;
    try {
        fault = members::renumberMember(dorvexDMForm->mainADOC, Edit1->text(), card);
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }
    if (fault == members::RenumberFault::Empty) {
        ui::messageBox(QStringLiteral("会员卡号不能为空！"), ui::MB_ERROR);
        Edit3->setFocus();
        return;
    }
    if (fault == members::RenumberFault::Exists) {
        ui::messageBox(QStringLiteral("新卡号已存在，请重新输入！"), ui::MB_EXCLAMATION);
        Edit3->setFocus();
        return;
    }
    NewCardNo = card;
    accept();
}
