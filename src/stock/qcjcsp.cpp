/*
 * Takes a quantity out of one deposit. Prepare copies the deposit's key and remaining quantity
 * into the dialog, BitBtn1Click checks the input against them and posts the take-out. The caller
 * reads Confirmed after the dialog closes to learn whether anything was posted.
 */
#include "stock/qcjcsp.h"
#include "ui_qcjcsp.h"

#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "stock/data/deposits.h"
#include "stock/data/refusal.h"

TqcjcspForm::TqcjcspForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TqcjcspForm>())
{
    ui_->setupUi(this);
    ui::makeCountBox(ui_->Edit1, 6);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TqcjcspForm::~TqcjcspForm() = default;

void TqcjcspForm::Prepare(const Deposit& d)
{
    // The dialog is reused, so a success from an earlier showing must not survive a cancel in this
    // one.
    Confirmed = false;
    DepositKey = d.key;
    RemainingQuantity = d.remaining;
    ui_->Label5->setText(d.number);
    ui_->Label6->setText(d.name);
    ui_->Label7->setText(d.goods);
    ui_->Label8->setText(QString::number(d.remaining));
    ui_->Label9->setText(QStringLiteral("计量单位：") + d.unit);
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Edit1->setFocus();
}

void TqcjcspForm::BitBtn1Click()
{
    if (ui_->Edit1->text().isEmpty()) ui_->Edit1->setText("0");
    // Text that is no integer counts as 0, so blank, zero and unreadable input all meet the same
    // notice.
    const qint64 quantity = ui::boxIntOk(ui_->Edit1) ? ui::boxInt(ui_->Edit1) : 0;
    if (quantity <= 0) {
        ui::showNotice(QStringLiteral("请输入取出数量！"));
        ui_->Edit1->clear();
        ui_->Edit1->setFocus();
        return;
    }
    // With 5 remaining, 5 is accepted and empties the deposit; 6 is refused.
    if (quantity > RemainingQuantity) {
        ui::showNotice(QStringLiteral("取出数量不能大于剩余数量！"));
        ui_->Edit1->setFocus();
        return;
    }
    try {
        stock::TakeOutDeposit(dorvexDMForm->mainADOC, DepositKey, quantity, text::trimmed(ui_->Edit2->text()),
                              session::CurrentOperator());
    } catch (const stock::Refused& refused) {
        // A refusal is caught by its own type to keep the input on screen; other errors pass on to
        // ui::guarded.
        ui::showNotice(refused.text());
        ui_->Edit1->setFocus();
        return;
    }
    Confirmed = true;
    accept();
}
