/*
 * Runs the return of package uses, from filling the basket ADODS_tmpttc to the payout. Prepare
 * builds the basket for a card, BitBtn3Click lets TtcxftjxmForm change the current item and the
 * running total, and BitBtn1Click passes the refund to TtkfsForm, which does the posting. The
 * basket is open while the dialog is in use and closed on both ways out.
 */
#include "checkout/ttc.h"
#include "ui_ttc.h"
#include "checkout/data/renewal.h"
#include "checkout/data/repayment.h"
#include "checkout/tcxftjxm.h"
#include "checkout/tkfs.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/numberbox.h"

#include <QComboBox>

namespace {
db::DataSet& basket() { return dorvexDMForm->ADODS_tmpttc; }
// By column position; the third and eighth columns are hidden.
const QList<int> Widths{60, 70, ui::Hidden, 80, 60, 50, 50, ui::Hidden, 60, 150};
}

TttcForm::TttcForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TttcForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setDataSet(&basket());
    ui_->DBGrid1->setRowSelect(true);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TttcForm::BitBtn3Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TttcForm::BitBtn3Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TttcForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TttcForm::reject);
}

TttcForm::~TttcForm() = default;

bool TttcForm::Prepare(const QString& cardNo)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    const checkout::Purse m = checkout::memberPurse(c, cardNo);
    // Leaves before anything is touched, so a card without a member row does not disturb the
    // basket.
    if (!m.exists) return false;
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(commission::activeEmployeeNames());
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->Edit1->clear();
    ui_->CurrencyEdit1->setText(text::formatMoney(0));
    // The basket is closed while startReturnBasket refills it and then reopened to show the new
    // rows.
    basket().close();
    checkout::startReturnBasket(c, cardNo);
    reopenBasket();
    basket().first();
    MemberCardNo = cardNo;
    ReturnTotal = 0;
    Posted = false;
    return true;
}

// Rereads the rows and returns to the row that was current, provided that position still lies
// below the record count. A basket that was closed has no position to restore.
void TttcForm::reopenBasket()
{
    db::DataSet& ds = basket();
    const int at = ds.isOpen() ? ds.recNo() : 0;
    ds.close();
    ds.open();
    if (at > 0 && at < ds.recordCount()) ds.setRecNo(at);
    ui::LayoutGridColumns(ui_->DBGrid1, Widths);
}

void TttcForm::BitBtn3Click()
{
    ui::guarded([&] {
        auto* d = registry::form<TtcxftjxmForm>(QStringLiteral("TtcxftjxmForm"));
        if (!d || !d->PrepareReturnChange(ReturnTotal)) return;
        ui::showModal(d);
        if (d->Confirmed) {
            ReturnTotal = d->ReturnTotal;
            ui_->CurrencyEdit1->setText(text::formatMoney(ReturnTotal));
        }
        // Runs after a cancelled change as well, so the grid shows what the basket now holds.
        reopenBasket();
    });
}

void TttcForm::BitBtn1Click()
{
    auto* d = registry::form<TtkfsForm>(QStringLiteral("TtkfsForm"));
    if (!d) return;
    // The refund comes from the money box, rounded to cents, not from ReturnTotal.
    d->Prepare(text::roundCents(ui::boxNumber(ui_->CurrencyEdit1)), MemberCardNo, ui_->ComboBox1->currentText(),
               text::trimmed(ui_->Edit1->text()));
    ui::showModal(d);
    // Backing out of the payout dialog returns here with the basket still open, so the operator
    // can go on editing.
    if (!d->Confirmed) return;
    Posted = true;
    basket().close();
    accept();
}

void TttcForm::reject()
{
    basket().close();
    QDialog::reject();
}
