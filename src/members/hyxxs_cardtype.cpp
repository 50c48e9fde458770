// "添加会员卡" of the member dialog: a new card type made from here is
// added to the dialog's list and chosen at once.
#include "members/hykxx.h"
#include "members/hyxxs.h"
#include "ui_hyxxs.h"
#include "core/registry.h"
#include "core/rights.h"
#include "platform/text/text.h"
#include "platform/ui/modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void ThyxxsForm::SpeedButton1Click()
{
    // The card-type list asks this right; without it here any operator
    // could create card types.
    if (!CheckOperatorRight(QStringLiteral("会员卡设置"))) return;
    auto* dialog = registry::form<ThykxxForm>("ThykxxForm");
    if (!dialog) return;
    const QMetaObject::Connection fill = connect(dialog, &ThykxxForm::saved, this, [this](const members::NewCardType& t) {
        preparing_ = true;
        ui_->ComboBox3->addItem(t.name);
        ui_->ComboBox3->setCurrentIndex(ui_->ComboBox3->count() - 1);
        preparing_ = false;
        ui_->CurrencyEdit1->setText(text::formatMoney(t.storedValue));
        ui_->CurrencyEdit2->setText(text::formatMoney(t.price));
        ui_->Label31->setText(t.serviceDiscount);
        ui_->Label32->setText(t.productDiscount);
        ui_->Label33->setText(t.remark);
    });
    dialog->PrepareAdd(2);
    ui::showModal(dialog);
    disconnect(fill);
}
