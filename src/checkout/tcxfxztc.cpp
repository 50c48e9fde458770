/*
 * Lets the user pick one package from the catalogue list and hands its number back in
 * PickedPackage, with Confirmed telling a pick from a cancel. Prepare opens the shared data set
 * ADODS_xztc unfiltered before the dialog is shown, typing narrows it, and both ways out close it
 * again, so the caller gets only the copied number.
 */
#include "checkout/tcxfxztc.h"
#include "ui_tcxfxztc.h"
#include "core/data/datamodule.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"

namespace {
db::DataSet& packages() { return dorvexDMForm->ADODS_xztc; }
const QList<int> Widths{ui::Hidden, 80, 160, 70, 80, ui::Hidden, 200, 150};
}

TtcxfxztcForm::TtcxfxztcForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtcxfxztcForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    connect(ui_->Edit1, &QLineEdit::textEdited, this, &TtcxfxztcForm::Edit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtcxfxztcForm::BitBtn1Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtcxfxztcForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtcxfxztcForm::reject);
}

TtcxfxztcForm::~TtcxfxztcForm() = default;

void TtcxfxztcForm::Prepare()
{
    Confirmed = false;
    PickedPackage.clear();
    db::DataSet& ds = packages();
    ds.close();
    ds.setFiltered(false);
    ds.open();
    ui_->DBGrid1->setDataSet(&ds);
    ui::LayoutGridColumns(ui_->DBGrid1, Widths);
    ui_->Edit1->clear();
}

void TtcxfxztcForm::Edit1Change()
{
    ui::guarded([&] {
        if (!packages().isOpen()) packages().open();
        ui::ApplyTextFilter(packages(), {QStringLiteral("套餐编号"), QStringLiteral("套餐名称")}, ui_->Edit1);
        ui::LayoutGridColumns(ui_->DBGrid1, Widths);
    });
}

// The number is copied before closeList, which closes the data set it is read from. With no row to
// pick, for example after a search that matches nothing, the dialog stays open and Confirmed stays
// false.
void TtcxfxztcForm::BitBtn1Click()
{
    if (!ui::hasRows(packages())) return;
    PickedPackage = packages().asString("套餐编号");
    Confirmed = true;
    closeList();
    accept();
}

void TtcxfxztcForm::closeList()
{
    packages().setFiltered(false);
    packages().close();
}

void TtcxfxztcForm::reject()
{
    closeList();
    QDialog::reject();
}
