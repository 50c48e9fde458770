/*
 * Shows the card types in a grid and adds, edits, flags or deletes them. listwindow::List runs the
 * data set behind the grid, while adding and editing happen in the ThykxxForm passed to the
 * constructor. That dialog reports a write through its saved signal, on which this list reopens at
 * the written type. FormShow has to prepare the list before the buttons are used, and reject
 * closes it again.
 */
#include "members/hyksz.h"
#include "members/data/cardtypes.h"
#include "members/hykxx.h"
#include "core/data/datamodule.h"
#include "core/listwindow.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "ui_hyksz.h"

namespace {
// A function and not a stored reference, so dorvexDMForm is looked up at each use.
db::DataSet& list() { return dorvexDMForm->ADODS_hykxx; }
}

ThykszForm::ThykszForm(ThykxxForm* dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), ui_(std::make_unique<Ui::ThykszForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用")});

    // Disabled types stay in the list: it has no show-disabled box.
    listwindow::Setup setup;
    setup.list = list;
    setup.grid = ui_->DBGrid1;
    setup.layout = [this] { LayoutGrid(); };
    setup.flagField = QStringLiteral("禁用");
    list_ = std::make_unique<listwindow::List>(std::move(setup));

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThykszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThykszForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &ThykszForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &ThykszForm::reject);
    connect(ui_->N1, &QAction::triggered, this, &ThykszForm::BitBtn1Click);
    connect(ui_->N2, &QAction::triggered, this, &ThykszForm::BitBtn2Click);
    connect(ui_->N3, &QAction::triggered, this, &ThykszForm::BitBtn3Click);
    connect(ui_->N4, &QAction::triggered, this, &ThykszForm::N4Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThykszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(ui_->DBGrid1, ui_->PopupMenu1);

    // The member dialog opens the same kind of form with CallerMode 2; without this check a type
    // added from there through this dialog would reopen the list too.
    connect(dialog_, &ThykxxForm::saved, this, [this](const members::NewCardType& t) {
        if (dialog_->CallerMode == 1) ReopenList(t.name);
    });
}

ThykszForm::~ThykszForm() = default;

void ThykszForm::LayoutGrid()
{
    ui::LayoutGridColumns(ui_->DBGrid1, QList<QPair<QString, int>>{
        {"编号", ui::Hidden}, {"会员卡名称", 80}, {"卡内金额", 70}, {"售价", 60}, {"服务折扣", 70},
        {"产品折扣", 70}, {"禁用", 50}, {"备注", 200}});
}

void ThykszForm::ReopenList(const QString& name)
{
    // Runs inside the saved signal, before the dialog accepts. An error escaping from here would
    // reach the dialog's own guard and keep it open although the type is already written.
    ui::guarded([&] { list_->reopen(QStringLiteral("会员卡名称"), name); });
}

void ThykszForm::FormShow() { list_->prepare(); }

void ThykszForm::BitBtn1Click()
{
    // The 1 names this list as the caller, which the saved handler checks before reopening.
    dialog_->PrepareAdd(1);
    ui::showModal(dialog_);
}

void ThykszForm::BitBtn2Click()
{
    // CurrentCardType reads the data set's current row, so an empty list has to be turned away
    // first.
    if (!list_->hasRows()) return;
    dialog_->PrepareEdit(members::CurrentCardType(list()));
    ui::showModal(dialog_);
}

void ThykszForm::BitBtn3Click()
{
    ui::guarded([this] {
        if (!list_->hasRows()) return;
        const QString name = list().asString("会员卡名称");
        if (name == members::ProspectCardType) {
            ui::messageBox(QStringLiteral("此类型是系统类型，不能删除！"), ui::MB_EXCLAMATION);
            return;
        }
        // Members are looked up by the type's name, so deleting a type in use would leave them
        // with a name that no row explains.
        if (members::CardTypeInUse(name)) {
            ui::messageBox(QStringLiteral("有会员使用该会员卡，请先处理这些会员后进行删除！"), ui::MB_EXCLAMATION);
            return;
        }
        // Comes last, so the operator is asked only about a deletion that both checks allow.
        list_->removeCurrent(QStringLiteral("是否要删除该会员卡？"));
    });
}

void ThykszForm::N4Click() { list_->toggleFlag(); }

void ThykszForm::DBGrid1DblClick() { BitBtn2Click(); }

// Escape ends here as well, since QDialog routes it to reject, so closing the list needs no
// further handler.
void ThykszForm::reject()
{
    list_->close();
    QDialog::reject();
}
