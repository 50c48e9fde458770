#include "members/ghklx.h"
#include "members/hykxx.h"
#include "members/data/memberupkeep.h"
#include "core/data/datamodule.h"
#include "platform/ui/app.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TghklxForm::TghklxForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TghklxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TghklxForm::reject);
}

void TghklxForm::Prepare(const QString& cardNo, const QString& cardType)
{
    CardNo = cardNo;
    Edit1->setText(cardType);
    ComboBox1->clear();
    ComboBox1->addItems(members::CardTypeNamesForMember());
    ComboBox1->setCurrentIndex(ComboBox1->findText(cardType, Qt::MatchFixedString));
    ComboBox1->setFocus();
}

void TghklxForm::BitBtn1Click()
{
    // A member of a type no longer listed keeps it until one is chosen:
    // an empty type would leave the member without discounts.
    if (ComboBox1->currentIndex() < 0) {
        ui::messageBox(QStringLiteral("请选择将要更换的卡类别！"), ui::MB_EXCLAMATION);
        ComboBox1->setFocus();
        return;
    }
    try {
        members::changeCardType(dorvexDMForm->mainADOC, CardNo, ComboBox1->currentText());
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }
    accept();
}
