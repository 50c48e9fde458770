#include "members/hyksz.h"
#include "members/hykxx.h"
#include "core/data/datamodule.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "ui_hyksz.h"

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_hykxx; }
}

ThykszForm::ThykszForm(ThykxxForm* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog)
{
    Ui::ThykszForm form;
    form.setupUi(this);
    DBGrid1 = form.DBGrid1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    PopupMenu1 = form.PopupMenu1;
    N1 = form.N1;
    N2 = form.N2;
    N3 = form.N3;
    N4 = form.N4;
    DBGrid1->setRowSelect(true);
    DBGrid1->setBoolColumns({QStringLiteral("禁用")});

    connect(BitBtn1, &QPushButton::clicked, this, &ThykszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThykszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ThykszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThykszForm::reject);
    connect(N1, &QAction::triggered, this, &ThykszForm::BitBtn1Click);
    connect(N2, &QAction::triggered, this, &ThykszForm::BitBtn2Click);
    connect(N3, &QAction::triggered, this, &ThykszForm::BitBtn3Click);
    connect(N4, &QAction::triggered, this, &ThykszForm::N4Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThykszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(DBGrid1, PopupMenu1);

    connect(dialog_, &ThykxxForm::saved, this, [this](const members::NewCardType& t) {
        if (dialog_->CallerMode == 1) ReopenList(t.name);
    });
}

void ThykszForm::LayoutGrid()
{
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{
        {"编号", ui::Hidden}, {"会员卡名称", 80}, {"卡内金额", 70}, {"售价", 60}, {"服务折扣", 70},
        {"产品折扣", 70}, {"禁用", 50}, {"备注", 200}});
}

void ThykszForm::ReopenList(const QString& name)
{
    list().close();
    list().setFiltered(false);
    list().open();
    if (!name.isEmpty()) list().locate("会员卡名称", name, true);
    DBGrid1->setDataSet(&list());
    LayoutGrid();
}

void ThykszForm::FormShow() { ReopenList(); }

bool ThykszForm::listHasRows() const { return ui::hasRows(list()); }

void ThykszForm::BitBtn1Click()
{
    dialog_->PrepareAdd(1);
    ui::showModal(dialog_);
}

void ThykszForm::BitBtn2Click()
{
    if (!listHasRows()) return;
    dialog_->PrepareEdit(list());
    ui::showModal(dialog_);
}

void ThykszForm::BitBtn3Click()
{
    if (!listHasRows()) return;
    const QString name = list().asString("会员卡名称");
    if (name == members::ProspectCardType) {
        ui::messageBox(QStringLiteral("此类型是系统类型，不能删除！"), ui::MB_EXCLAMATION);
        return;
    }
    if (members::CardTypeInUse(name)) {
        ui::messageBox(QStringLiteral("有会员使用该会员卡，请先处理这些会员后进行删除！"), ui::MB_EXCLAMATION);
        return;
    }
    if (ui::messageBox(QStringLiteral("是否要删除该会员卡？"), ui::MB_QUESTION) != ui::ID_OK) return;
    list().remove();
}

void ThykszForm::N4Click()
{
    if (!listHasRows()) return;
    ui::invertFlag(list(), QStringLiteral("禁用"));
}

void ThykszForm::DBGrid1DblClick() { BitBtn2Click(); }

void ThykszForm::reject()
{
    list().close();
    QDialog::reject();
}
