/*
 * Asks for a new card number and has renumberMember move the member to it. Prepare sets the old
 * number and clears the last result; after an accepted dialog NewCardNo holds the new number. The
 * checks on the number are made in the posting, and the window turns its faults into messages.
 */
#include "members/ghkh.h"
#include "ui_ghkh.h"
#include "members/data/membersave.h"
#include "members/data/memberupkeep.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TghkhForm::TghkhForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TghkhForm)
{
    ui_->setupUi(this);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TghkhForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TghkhForm::reject);
}

TghkhForm::~TghkhForm() = default;

void TghkhForm::Prepare(const QString& cardNo, const QString& name)
{
    ui_->Edit1->setText(cardNo);
    ui_->Edit2->setText(name);
    ui_->Edit3->clear();
    // Clearing this keeps a cancelled window from handing on the number of an earlier run.
    NewCardNo.clear();
    ui_->Edit3->setFocus();
}

void TghkhForm::BitBtn1Click()
{
    // renumberMember trims as well; trimming here makes NewCardNo equal to the number stored.
    const QString card = text::trimmed(ui_->Edit3->text());
    members::RenumberFault fault = members::RenumberFault::None;
    if (!ui::guarded([&] { fault = members::renumberMember(dorvexDMForm->mainADOC, ui_->Edit1->text(), card); }))
        return;
    // After a refusal the window stays open with the focus on the new number, and NewCardNo stays
    // unset.
    if (fault == members::RenumberFault::Empty) {
        ui::messageBox(QStringLiteral("会员卡号不能为空！"), ui::MB_ERROR);
        ui_->Edit3->setFocus();
        return;
    }
    if (fault == members::RenumberFault::Reserved) {
        ui::messageBox(members::reservedCardNoText(), ui::MB_ERROR);
        ui_->Edit3->setFocus();
        return;
    }
    if (fault == members::RenumberFault::Exists) {
        ui::messageBox(QStringLiteral("新卡号已存在，请重新输入！"), ui::MB_EXCLAMATION);
        ui_->Edit3->setFocus();
        return;
    }
    NewCardNo = card;
    accept();
}
