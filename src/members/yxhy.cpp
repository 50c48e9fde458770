#include "members/yxhy.h"
#include "members/yxhyposting.h"
#include "members/yxhys.h"
#include "members/yxhyzz.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

namespace {
db::DataSet& list() { return dorvexDMForm->ADOQ_yxhy; }
}

TyxhyForm::TyxhyForm(TyxhysForm* dialog, TyxhyzzForm* conversion, QWidget* parent)
    : QDialog(parent), dialog_(dialog), conversion_(conversion)
{
    setupUi(this);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSet(&list());
    connect(BitBtn1, &QPushButton::clicked, this, &TyxhyForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TyxhyForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TyxhyForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TyxhyForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TyxhyForm::reject);
    connect(BitBtn6, &QPushButton::clicked, this, &TyxhyForm::BitBtn6Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TyxhyForm::BitBtn2Click);
    dialog_->ReopenList = [this] { ReopenList(); };
    conversion_->ReopenList = [this] { ReopenList(); };
}

bool TyxhyForm::listHasRows() const { return ui::hasRows(list()); }

void TyxhyForm::LayoutGrid()
{
    ui::LayoutGridColumns(DBGrid1, QList<int>{60, 80, 50, 80, 90, 80, 70, 190});
}

void TyxhyForm::ReopenList()
{
    db::DataSet& ds = list();
    ds.close();
    ds.setParam("time1", DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    ds.setParam("time2", DateEdit2->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
    ds.open();
    LayoutGrid();
}

void TyxhyForm::FormShow()
{
    const QDate today = text::now().date();
    DateEdit1->setDate(today.addDays(-30));
    DateEdit2->setDate(today);
    Edit1->clear();
    list().setFiltered(false);
    ReopenList();
}

void TyxhyForm::BitBtn6Click()
{
    try {
        ReopenList();
        ui::ApplyTextFilter(list(), {QStringLiteral("会员姓名")}, Edit1);
        LayoutGrid();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
    }
}

void TyxhyForm::BitBtn1Click()
{
    dialog_->PrepareAdd();
    ui::showModal(dialog_);
}

void TyxhyForm::BitBtn2Click()
{
    if (!listHasRows()) return;
    dialog_->PrepareEdit(list());
    ui::showModal(dialog_);
}

void TyxhyForm::BitBtn3Click()
{
    if (!listHasRows()) return;
    if (ui::messageBox(QStringLiteral("是否删除该意向会员？"), ui::MB_QUESTION) != ui::ID_OK) return;
    try {
        members::deleteProspect(dorvexDMForm->mainADOC, list().asString("编号"));
        ReopenList();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
    }
}

void TyxhyForm::BitBtn4Click()
{
    if (!listHasRows()) return;
    conversion_->Prepare(list());
    ui::showModal(conversion_);
}

void TyxhyForm::reject()
{
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
