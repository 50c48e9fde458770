/*
 * Lets the operator pick another card type for one member and writes it through
 * members::changeCardType. Prepare has to run before the dialog is shown: it stores the card
 * number that BitBtn1Click later uses as the key, and it refills the pick list. The dialog is
 * accepted only once the guarded write has gone through.
 */
#include "members/ghklx.h"
#include "ui_ghklx.h"
#include "members/data/cardtypes.h"
#include "members/data/memberupkeep.h"
#include "core/data/datamodule.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TghklxForm::TghklxForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TghklxForm)
{
    ui_->setupUi(this);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TghklxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TghklxForm::reject);
}

TghklxForm::~TghklxForm() = default;

void TghklxForm::Prepare(const QString& cardNo, const QString& cardType)
{
    CardNo = cardNo;
    ui_->Edit1->setText(cardType);
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(members::CardTypeNamesForMember());
    // The match ignores case. A type missing from the list gives -1, which selects nothing and
    // makes BitBtn1Click ask for a choice.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->findText(cardType, Qt::MatchFixedString));
    ui_->ComboBox1->setFocus();
}

void TghklxForm::BitBtn1Click()
{
    // A member of a type no longer listed keeps it until one is chosen:
    // an empty type would leave the member without discounts.
    if (ui_->ComboBox1->currentIndex() < 0) {
        ui::messageBox(QStringLiteral("请选择将要更换的卡类别！"), ui::MB_EXCLAMATION);
        ui_->ComboBox1->setFocus();
        return;
    }
    if (!ui::guarded([&] { members::changeCardType(dorvexDMForm->mainADOC, CardNo, ui_->ComboBox1->currentText()); }))
        return;
    accept();
}
