#include "catalogue/tcsz.h"
#include "catalogue/itemwindows.h"
#include "catalogue/tcxx.h"
#include "catalogue/tcxxreport.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "ui_tcsz.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_tcxx; }

bool enabledRow(const db::DataSet& ds, const db::Row& row)
{
    return !catalogue::rowFlag(ds, row, QStringLiteral("禁用"));
}

void showEnabledOnly()
{
    list().setFilter(enabledRow);
    list().setFiltered(true);
}
}

TtcszForm::TtcszForm(TtcxxForm* dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), report_(std::make_unique<TtcxxreportForm>())
{
    Ui::TtcszForm form;
    form.setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    BitBtn5 = form.BitBtn5;
    Edit1 = form.Edit1;
    BitBtn6 = form.BitBtn6;
    CheckBox1 = form.CheckBox1;
    DBGrid1 = form.DBGrid1;
    DBGrid1->setRowSelect(true);
    DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    N1 = form.N1;
    N2 = form.N2;
    N3 = form.N3;
    N4 = form.N4;
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({N1, N2, N3});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(N4);

    connect(BitBtn1, &QPushButton::clicked, this, &TtcszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TtcszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TtcszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TtcszForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TtcszForm::reject);
    connect(BitBtn6, &QPushButton::clicked, this, &TtcszForm::BitBtn6Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TtcszForm::CheckBox1Click);
    connect(N1, &QAction::triggered, this, &TtcszForm::BitBtn1Click);
    connect(N2, &QAction::triggered, this, &TtcszForm::BitBtn2Click);
    connect(N3, &QAction::triggered, this, &TtcszForm::BitBtn3Click);
    connect(N4, &QAction::triggered, this, &TtcszForm::N4Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtcszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(DBGrid1, PopupMenu1);

    connect(dialog_, &TtcxxForm::saved, this, &TtcszForm::ReopenList);
}

TtcszForm::~TtcszForm() = default;

void TtcszForm::LayoutGrid()
{
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{
        {"编号", ui::Hidden}, {"套餐编号", 70}, {"套餐名称", 90}, {"售价", 70}, {"有效期(天)", 80},
        {"禁用", 50}, {"所包含的服务项目", 200}, {"备注", 250}});
}

void TtcszForm::ReopenList()
{
    ui::reopenInGrid(DBGrid1, list());
    LayoutGrid();
}

void TtcszForm::FormShow()
{
    Edit1->clear();
    CheckBox1->setChecked(false);
    showEnabledOnly();
    ReopenList();
}

bool TtcszForm::listHasRows() const { return ui::hasRows(list()); }

void TtcszForm::BitBtn1Click()
{
    dialog_->PrepareAdd();
    ui::showModal(dialog_);
}

void TtcszForm::BitBtn2Click()
{
    if (!listHasRows()) return;
    dialog_->PrepareChange(list());
    ui::showModal(dialog_);
}

void TtcszForm::BitBtn3Click()
{
    if (!listHasRows()) return;
    if (ui::messageBox(QStringLiteral("是否要删除该套餐？"), ui::MB_QUESTION) != ui::ID_OK) return;
    catalogue::DeleteCurrentPackage(list());
}

void TtcszForm::BitBtn4Click()
{
    report::ShowReportPreview(report_->Prepare(&list()));
}

void TtcszForm::BitBtn6Click()
{
    const QString name = text::trimmed(Edit1->text());
    const db::RowFilter fixed = CheckBox1->isChecked() ? db::RowFilter{} : db::RowFilter{enabledRow};
    if (name.isEmpty() && !fixed) {
        list().setFiltered(false);
        return;
    }
    ui::ApplyTextFilter(list(), {QStringLiteral("套餐名称")}, name, fixed);
}

void TtcszForm::CheckBox1Click()
{
    list().setFiltered(false);
    if (!CheckBox1->isChecked()) showEnabledOnly();
}

void TtcszForm::N4Click()
{
    if (!listHasRows()) return;
    ui::invertFlag(list(), QStringLiteral("禁用"));
}

void TtcszForm::DBGrid1DblClick() { BitBtn2Click(); }

void TtcszForm::reject()
{
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
