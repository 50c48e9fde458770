/*
 * Runs one dialog for five name lists that differ only in their texts and data sets. Open turns a
 * kind number into both, loads the grid through list_ and shows the window until the user picks a
 * name or leaves; the pick is kept in pick_ and returned from there. The button handlers work on
 * ListKind and DS_jbxx, so the window has to be shown through Open, which sets them first.
 */
#include "catalogue/fwlbsz.h"
#include "catalogue/fwlbszs.h"
#include "core/data/datamodule.h"
#include "core/listwindow.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "ui_fwlbsz.h"

#include <QPushButton>

namespace {
// Entries are found by position, so they must stay in the order of their kind numbers, starting at
// 1, and agree with the cases in lookupListDataSet.
const LookupListInfo kLists[] = {
    {1, QStringLiteral("服务类别"), QStringLiteral("类别名称"), QStringLiteral("服务项目类别"),
     QStringLiteral("添加服务项目类别"), QStringLiteral("类别名称："), QStringLiteral("是否要删除该类别？")},
    {2, QStringLiteral("产品类别"), QStringLiteral("类别名称"), QStringLiteral("产品类别"),
     QStringLiteral("添加产品类别"), QStringLiteral("类别名称："), QStringLiteral("是否要删除该类别？")},
    {3, QStringLiteral("单位"), QStringLiteral("单位名称"), QStringLiteral("单位信息"),
     QStringLiteral("添加单位"), QStringLiteral("单位名称："), QStringLiteral("是否要删除该单位？")},
    {4, QStringLiteral("员工类型"), QStringLiteral("类型名称"), QStringLiteral("员工类型"),
     QStringLiteral("添加员工类型"), QStringLiteral("类型名称："), QStringLiteral("是否要删除该类型？")},
    {5, QStringLiteral("护理项目"), QStringLiteral("项目名称"), QStringLiteral("护理项目"),
     QStringLiteral("添加护理项目"), QStringLiteral("项目名称："), QStringLiteral("是否要删除该项目？")},
};

bool hasRows(const db::DataSet* ds) { return ds && ds->isOpen() && !ds->isEmpty(); }
}

const LookupListInfo* lookupListInfo(int kind)
{
    // Kind 4 gives kLists[3], while 0 and 6 give nullptr. Another list also needs this bound
    // raised, a case in lookupListDataSet and a longer loop in reject().
    return kind >= 1 && kind <= 5 ? &kLists[kind - 1] : nullptr;
}

db::DataSet* lookupListDataSet(int kind)
{
    TdorvexDMForm* dm = dorvexDMForm;
    switch (kind) {
    case 1: return &dm->ADODS_fwlb;
    case 2: return &dm->ADODS_cplb;
    case 3: return &dm->ADODS_dw;
    case 4: return &dm->ADODS_yglx;
    case 5: return &dm->ADODS_hlxm;
    default: return nullptr;
    }
}

TfwlbszForm::TfwlbszForm(TfwlbszsForm* addDialog, QWidget* parent)
    : QDialog(parent), addDialog_(addDialog), ui_(std::make_unique<Ui::TfwlbszForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);

    listwindow::Setup setup;
    // The data set is handed over as a function because DS_jbxx is still null here and changes
    // with each Open.
    setup.list = [this]() -> db::DataSet& { return *DS_jbxx; };
    setup.grid = ui_->DBGrid1;
    // Hides the first column and shows the second, the name, which is also the column BitBtn3Click
    // reads as value(1).
    setup.layout = [this] { ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{ui::Hidden, 234}); };
    list_ = std::make_unique<listwindow::List>(std::move(setup));

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TfwlbszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TfwlbszForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TfwlbszForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TfwlbszForm::BitBtn4Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TfwlbszForm::DBGrid1DblClick);
}

TfwlbszForm::~TfwlbszForm() = default;

std::optional<TfwlbszForm::Pick> TfwlbszForm::Open(int kind)
{
    const LookupListInfo* info = lookupListInfo(kind);
    if (!info) return std::nullopt;
    // Must be set before reopen(), which reaches the data set through the function given in the
    // constructor.
    DS_jbxx = lookupListDataSet(kind);
    // A list that cannot be read leaves the editor shut.
    if (!ui::guarded([this] { list_->reopen(); })) return std::nullopt;
    setWindowTitle(info->editorCaption);
    ListKind = kind;
    // Without this, leaving the window would return the pick of an earlier opening.
    pick_.reset();
    ui::showModal(this);
    return pick_;
}

void TfwlbszForm::BitBtn1Click()
{
    // The add dialog is shared by all five lists, so it is told which one it serves before it
    // appears.
    addDialog_->Prepare(ListKind);
    ui::showModal(addDialog_);
}

void TfwlbszForm::BitBtn2Click()
{
    const LookupListInfo* info = lookupListInfo(ListKind);
    if (!info || !DS_jbxx) return;
    list_->removeCurrent(info->deleteQuestion);
}

void TfwlbszForm::BitBtn3Click()
{
    if (!hasRows(DS_jbxx)) return;
    db::DataSet& ds = *DS_jbxx;
    Pick pick;
    // Read before the loop below, which moves the cursor off the chosen row to the end of the
    // list.
    pick.picked = ds.value(1).toString();
    for (ds.first(); !ds.eof(); ds.next()) pick.names << ds.value(1).toString();
    // accept() does not pass through reject(), so the list in use is closed here.
    ds.close();
    pick_ = pick;
    accept();
}

void TfwlbszForm::BitBtn4Click() { reject(); }

void TfwlbszForm::DBGrid1DblClick() { BitBtn3Click(); }

void TfwlbszForm::reject()
{
    // Qt sends the Escape key and the close box through reject() as well, so closing the lists
    // here covers those ways out along with BitBtn4Click. For kinds 1 to 5 the pointer is never
    // null.
    for (int kind = 1; kind <= 5; ++kind) lookupListDataSet(kind)->close();
    QDialog::reject();
}
