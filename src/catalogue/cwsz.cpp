#include "catalogue/cwsz.h"
#include "catalogue/cwxx.h"
#include "core/data/datamodule.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "ui_cwsz.h"

#include <QMenu>
#include <QPushButton>

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_cwxx; }
}

TcwszForm::TcwszForm(TcwxxForm* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog)
{
    Ui::TcwszForm form;
    form.setupUi(this);
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    DBGrid1 = form.DBGrid1;
    DBGrid1->setRowSelect(true);
    N1 = form.N1;
    N2 = form.N2;
    N3 = form.N3;
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({N1, N2, N3});

    connect(BitBtn1, &QPushButton::clicked, this, &TcwszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TcwszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TcwszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TcwszForm::BitBtn4Click);
    connect(N1, &QAction::triggered, this, &TcwszForm::BitBtn1Click);
    connect(N2, &QAction::triggered, this, &TcwszForm::BitBtn2Click);
    connect(N3, &QAction::triggered, this, &TcwszForm::BitBtn3Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TcwszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(DBGrid1, PopupMenu1);

    connect(dialog_, &TcwxxForm::saved, this, &TcwszForm::ReopenList);
}

void TcwszForm::LayoutGrid()
{
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{{"座号", 144}, {"备注", 400}});
}

void TcwszForm::ReopenList()
{
    ui::reopenInGrid(DBGrid1, list());
    LayoutGrid();
}

void TcwszForm::FormShow() { ReopenList(); }

bool TcwszForm::listHasRows() const { return ui::hasRows(list()); }

void TcwszForm::BitBtn1Click()
{
    dialog_->PrepareAdd();
    ui::showModal(dialog_);
}

void TcwszForm::BitBtn2Click()
{
    if (!listHasRows()) return;
    dialog_->PrepareEdit(list());
    ui::showModal(dialog_);
}

void TcwszForm::BitBtn3Click()
{
    if (!listHasRows()) return;
    if (ui::messageBox(QStringLiteral("是否要删除该座位？"), ui::MB_QUESTION) != ui::ID_OK) return;
    list().remove();
}

void TcwszForm::BitBtn4Click() { reject(); }

void TcwszForm::DBGrid1DblClick() { BitBtn2Click(); }

void TcwszForm::reject()
{
    list().close();
    QDialog::reject();
}
