/*
 * Lists the prospects of a period and starts the work on them. FormShow sets the dates and opens
 * the shared dataset, the buttons hand the current row to the edit or conversion dialog or delete
 * it, and the signals of those dialogs bring the list back through ReopenList. The dataset belongs
 * to the data module and not to this window, so its filter and open state outlive a closing unless
 * reject resets them.
 */
#include "members/yxhy.h"
#include "ui_yxhy.h"
#include "members/data/yxhyposting.h"
#include "members/yxhys.h"
#include "members/yxhyzz.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "core/registry.h"
#include "platform/ui/guard.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

namespace {
// Looked up at each call and not kept, so every method works on the one dataset of the data module
// that the grid is bound to.
db::DataSet& list() { return dorvexDMForm->ADOQ_yxhy; }
}

TyxhyForm::TyxhyForm(TyxhysForm* dialog, TyxhyzzForm* conversion, QWidget* parent)
    : QDialog(parent), ui_(new Ui::TyxhyForm), dialog_(dialog), conversion_(conversion)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setDataSet(&list());
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TyxhyForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TyxhyForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TyxhyForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TyxhyForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TyxhyForm::reject);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TyxhyForm::BitBtn6Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TyxhyForm::BitBtn2Click);
    // A prospect written or converted: the list shows the period again.
    connect(dialog_, &TyxhysForm::saved, this, [this] { ui::guarded([this] { ReopenList(); }); });
    // Both dialogs are passed in and outlive a single use, so they are connected once here and not
    // at each opening.
    connect(conversion_, &TyxhyzzForm::converted, this, [this] { ui::guarded([this] { ReopenList(); }); });
}

TyxhyForm::~TyxhyForm() = default;

bool TyxhyForm::listHasRows() const { return ui::hasRows(list()); }

void TyxhyForm::LayoutGrid()
{
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{60, 80, 50, 80, 90, 80, 70, 190});
}

void TyxhyForm::ReopenList()
{
    db::DataSet& ds = list();
    // Closed first, so that the open below runs the query with the new dates instead of keeping
    // the rows already read.
    ds.close();
    ds.setParam("time1", ui_->DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    // Both end days count in full: with the same day in both boxes the period runs from 00:00:00
    // to 23:59:59 of that day.
    ds.setParam("time2", ui_->DateEdit2->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
    ds.open();
    LayoutGrid();
}

void TyxhyForm::FormShow()
{
    const QDate today = text::now().date();
    // Today and the 30 days before it, which makes 31 calendar days with both ends counted.
    ui_->DateEdit1->setDate(today.addDays(-30));
    ui_->DateEdit2->setDate(today);
    ui_->Edit1->clear();
    // ReopenList leaves the filter alone, so an old name filter must go here, or it would still
    // hide rows while Edit1 is empty.
    list().setFiltered(false);
    ReopenList();
}

void TyxhyForm::BitBtn6Click()
{
    ui::guarded([this] {
        ReopenList();
        // The period is read first and the name filter then narrows those rows, so a search never
        // reaches beyond the two dates.
        ui::ApplyTextFilter(list(), {QStringLiteral("会员姓名")}, ui_->Edit1);
        LayoutGrid();
    });
}

void TyxhyForm::BitBtn1Click()
{
    registry::showPrepared(dialog_, [this] {
        dialog_->PrepareAdd();
        return true;
    });
}

void TyxhyForm::BitBtn2Click()
{
    if (!listHasRows()) return;
    const members::Prospect p = members::prospectAt(list());
    registry::showPrepared(dialog_, [&] {
        dialog_->PrepareEdit(p);
        return true;
    });
}

void TyxhyForm::BitBtn3Click()
{
    // Without a row there is no current record to read a number from, so the button does nothing.
    if (!listHasRows()) return;
    if (ui::messageBox(QStringLiteral("是否删除该意向会员？"), ui::MB_QUESTION) != ui::ID_OK) return;
    const QString number = list().asString("编号");
    ui::guarded([&] {
        // If the delete throws, the reopen after it is skipped and the list stays as it was.
        members::deleteProspect(dorvexDMForm->mainADOC, number);
        ReopenList();
    });
}

void TyxhyForm::BitBtn4Click()
{
    if (!listHasRows()) return;
    const members::Prospect p = members::prospectAt(list());
    registry::showPrepared(conversion_, [&] {
        conversion_->Prepare(p);
        return true;
    });
}

void TyxhyForm::reject()
{
    // BitBtn5 and the Escape key both come through here. The filter and the rows are dropped, and
    // FormShow has to open the list again before the next use.
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
