/*
 * Turns a prospect into a member. Prepare must run first: it fills the card types and advisers and
 * keeps the prospect's number in ProspectNo. BitBtn1Click collects the new card number, password,
 * card type and adviser and leaves the conversion, with its checks of the card number, to
 * convertProspect. A refusal or an error keeps the dialog open; success emits converted and closes
 * it.
 */
#include "members/yxhyzz.h"
#include "ui_yxhyzz.h"
#include "members/data/cardtypes.h"
#include "members/data/membersave.h"
#include "members/data/yxhyposting.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TyxhyzzForm::TyxhyzzForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TyxhyzzForm)
{
    ui_->setupUi(this);
    ui::maskWithStars(ui_->Edit2);
    ui::maskWithStars(ui_->Edit3);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TyxhyzzForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TyxhyzzForm::reject);
}

TyxhyzzForm::~TyxhyzzForm() = default;

void TyxhyzzForm::Prepare(const members::Prospect& p)
{
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(members::CardTypeNamesForMember());
    // The first card type is preselected; with no card types the index is -1 and the type goes out
    // as an empty text.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    ui_->ComboBox2->clear();
    ui_->ComboBox2->addItems(commission::activeEmployeeNames());
    ui_->ComboBox2->setCurrentIndex(ui_->ComboBox2->findText(p.adviser));
    // Kept apart from Edit1, which starts with the same number but may be changed: the field names
    // the prospect, the box names the new card.
    ProspectNo = p.number;
    ui_->Edit1->setText(ProspectNo);
    ui_->Edit2->clear();
    ui_->Edit3->clear();
    // For display only; the conversion request carries no deposit.
    ui_->Label7->setText(text::formatMoney(p.deposit));
    ui_->Edit1->setFocus();
}

void TyxhyzzForm::BitBtn1Click()
{
    members::Conversion v;
    v.prospectNo = ProspectNo;
    v.cardNo = text::trimmed(ui_->Edit1->text());
    v.password = text::trimmed(ui_->Edit2->text());
    if (v.cardNo.isEmpty()) {
        ui::messageBox(QStringLiteral("会员卡号不能为空！"), ui::MB_ERROR);
        ui_->Edit1->setFocus();
        return;
    }
    // Both entries are trimmed before the comparison, so blanks at either end do not count, and
    // two empty boxes match.
    if (v.password != text::trimmed(ui_->Edit3->text())) {
        ui::messageBox(QStringLiteral("会员密码与确认密码不同，请重新输入！"), ui::MB_EXCLAMATION);
        // The boxes show stars, so the user cannot see which entry was wrong; both are typed
        // again.
        ui_->Edit2->clear();
        ui_->Edit3->clear();
        ui_->Edit2->setFocus();
        return;
    }
    v.cardType = ui_->ComboBox1->currentText();
    v.adviser = ui_->ComboBox2->currentIndex() >= 0 ? ui_->ComboBox2->currentText() : QString();
    members::ConversionFault fault = members::ConversionFault::None;
    // A failed call ends here without converted, so the prospect list is not reopened.
    if (!ui::guarded([&] { fault = members::convertProspect(dorvexDMForm->mainADOC, v); })) return;
    if (fault == members::ConversionFault::Reserved) {
        ui::messageBox(members::reservedCardNoText(), ui::MB_ERROR);
        ui_->Edit1->setFocus();
        return;
    }
    if (fault == members::ConversionFault::Exists) {
        ui::messageBox(QStringLiteral("会员卡号已存在(不能和会员及现有意向会员有重复)，请重新输入！"), ui::MB_EXCLAMATION);
        ui_->Edit1->setFocus();
        return;
    }
    emit converted(v.cardNo);
    accept();
}
