/*
 * Takes a deposit ticket from an empty form to a saved record with an optional printout. Prepare
 * empties the working item list and proposes a number; the customer is then typed in or picked
 * from the member look-up, and products pass through the item dialog into the working list. Saving
 * hands the customer data to stock::SaveDeposit and keeps the number it returns. The data sets
 * belong to the shared dorvexDMForm, so both a save and a cancel end in closeLists, and Prepare
 * has to run before each showing.
 */
#include "stock/tjjc.h"
#include "ui_tjjc.h"

#include "core/data/datamodule.h"
#include "core/data/docnumber.h"
#include "core/data/session.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "stock/data/deposits.h"
#include "stock/data/refusal.h"
#include "stock/stockreports.h"
#include "stock/tjjcs.h"

namespace {
db::DataSet& products() { return dorvexDMForm->ADODS_jcsp; }
db::DataSet& members() { return dorvexDMForm->ADODS_jchy; }
db::DataSet& items() { return dorvexDMForm->ADODS_tmpjcsp; }
const QString WalkIn = QStringLiteral("00000");
}

TtjjcForm::TtjjcForm(TtjjcsForm* item, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TtjjcForm>()), item_(item), ticket_(std::make_unique<TtjjcreportForm>())
{
    // The widget pointers in ui_ are unset until this has run, so it comes before the rest of the
    // body.
    ui_->setupUi(this);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3}) g->setRowSelect(true);
    ui_->Panel5->hide();
    // Turns a member function into a slot that runs inside ui::guarded; the look-up, add, remove
    // and save handlers go through it because they reach the database.
    auto guard = [this](void (TtjjcForm::*f)()) { return [this, f] { ui::guarded([this, f] { (this->*f)(); }); }; };
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, guard(&TtjjcForm::SpeedButton1Click));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TtjjcForm::BitBtn4Click);
    connect(ui_->DBGrid3, &ui::DataGrid::cellDoubleClicked, this, &TtjjcForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TtjjcForm::BitBtn5Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtjjcForm::BitBtn1Click);
    connect(ui_->Edit4, &QLineEdit::textChanged, this, [this] {
        ui::ApplyTextFilter(products(), {QStringLiteral("产品编号"), QStringLiteral("产品名称")}, ui_->Edit4);
    });
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, guard(&TtjjcForm::SpeedButton2Click));
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, guard(&TtjjcForm::SpeedButton2Click));
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, guard(&TtjjcForm::SpeedButton3Click));
    connect(ui_->DBGrid2, &ui::DataGrid::cellDoubleClicked, this, guard(&TtjjcForm::SpeedButton3Click));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, guard(&TtjjcForm::BitBtn2Click));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TtjjcForm::reject);
}

// Defined here because the header only forward-declares the Ui and report classes, and unique_ptr
// needs the complete types to delete them.
TtjjcForm::~TtjjcForm() = default;

void TtjjcForm::setCustomerEditable(bool on)
{
    // The casts give the list one element type; line edits and a button would not deduce to a
    // common pointer.
    for (QWidget* w : {static_cast<QWidget*>(ui_->Edit1), static_cast<QWidget*>(ui_->Edit2),
                       static_cast<QWidget*>(ui_->Edit3), static_cast<QWidget*>(ui_->SpeedButton1)})
        w->setEnabled(on);
}

void TtjjcForm::reopenItems()
{
    ui::reopenInGrid(ui_->DBGrid2, items());
    ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{120, 50, 70, 90, ui::Hidden});
}

bool TtjjcForm::Prepare()
{
    Saved = false;
    // Only a proposal for display: the number that counts is the one SaveDeposit returns into
    // TicketNumber.
    ui_->Label5->setText(docnumber::NextDocumentNumber(dorvexDMForm->mainADOC, QStringLiteral("JC")));
    // Closed before the rows are deleted behind it; reopenItems below then reads the emptied list.
    items().close();
    stock::ClearDepositItems(dorvexDMForm->mainADOC);
    products().setFiltered(false);
    ui::reopenInGrid(ui_->DBGrid1, products());
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{70, 120, 50});
    reopenItems();
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5}) {
        // Without the blocker, clearing Edit4 would fire textChanged and filter the products that
        // were just reopened.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    setCustomerEditable(true);
    ui_->Panel5->hide();
    ui_->Edit1->setFocus();
    return true;
}

void TtjjcForm::SpeedButton1Click()
{
    // The set is closed, filtered by the text in Edit1 and then reopened, so the grid starts with
    // the matching members.
    members().close();
    ui::ApplyTextFilter(members(), {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("联系电话")},
                        ui_->Edit1);
    ui::reopenInGrid(ui_->DBGrid3, members());
    ui::LayoutGridColumns(ui_->DBGrid3, QList<int>{90, 90, 50, 110});
    ui_->Panel5->show();
}

void TtjjcForm::BitBtn4Click()
{
    if (!ui::hasRows(members())) return;
    ui_->Edit1->setText(members().asString("会员卡号"));
    ui_->Edit2->setText(members().asString("会员姓名"));
    ui_->Edit3->setText(members().asString("联系电话"));
    // Locks the picked data together with the look-up button until BitBtn1Click unlocks them. For
    // card 00000 name and phone are enabled again below, while the card number stays locked.
    setCustomerEditable(false);
    // A walk-in customer gives his own name and phone.
    if (ui_->Edit1->text() == WalkIn) {
        ui_->Edit2->setEnabled(true);
        ui_->Edit3->setEnabled(true);
    }
    // Has to come last, because it closes the set whose current row was read above.
    BitBtn5Click();
}

void TtjjcForm::BitBtn5Click()
{
    members().setFiltered(false);
    members().close();
    ui_->Panel5->hide();
}

void TtjjcForm::BitBtn1Click()
{
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) box->clear();
    setCustomerEditable(true);
    ui_->Edit1->setFocus();
}

void TtjjcForm::SpeedButton2Click()
{
    if (!ui::hasRows(products())) return;
    item_->Prepare(products().asString("产品名称"), products().asString("单位"));
    ui::showModal(item_);
    // item_->Prepare sets Confirmed to false, so a dismissed dialog adds nothing.
    if (!item_->Confirmed) return;
    // The row is inserted through the connection, not through this data set, so the list is closed
    // and reopened to show it.
    items().close();
    stock::AddDepositItem(dorvexDMForm->mainADOC, products().asString("产品名称"), products().asString("单位"),
                          item_->Quantity, item_->Validity);
    reopenItems();
    items().last();
}

void TtjjcForm::SpeedButton3Click()
{
    if (!ui::hasRows(items())) return;
    items().remove();
}

void TtjjcForm::BitBtn2Click()
{
    // Taken once, trimmed, so that the saved ticket and the printed one carry the same customer
    // data.
    const stock::DepositTicket t{text::trimmed(ui_->Edit1->text()), text::trimmed(ui_->Edit2->text()),
                                 text::trimmed(ui_->Edit3->text()), text::trimmed(ui_->Edit5->text()),
                                 session::CurrentOperator()};
    // A refusal shows its text and leaves the window open with the entries intact. Any other
    // exception passes on to the ui::guarded wrapper, with Saved still false.
    try {
        TicketNumber = stock::SaveDeposit(dorvexDMForm->mainADOC, t);
    } catch (const stock::Refused& refused) {
        ui::showNotice(refused.text());
        if (t.cardNo.isEmpty()) ui_->Edit1->setFocus();
        return;
    }
    Saved = true;
    if (ui_->CheckBox1->isChecked()) {
        // The report reads items(), so the preview has to come before closeLists closes it.
        items().close();
        items().open();
        report::ShowReportPreview(ticket_->Prepare(&items(), TicketNumber, t.cardNo, t.name, t.phone));
    }
    closeLists();
    QDialog::accept();
}

void TtjjcForm::closeLists()
{
    // A filter left on these shared sets would outlast this window.
    for (db::DataSet* ds : {&products(), &members()}) {
        ds->setFiltered(false);
        ds->close();
    }
    items().close();
    ui_->Panel5->hide();
}

void TtjjcForm::reject()
{
    closeLists();
    QDialog::reject();
}
