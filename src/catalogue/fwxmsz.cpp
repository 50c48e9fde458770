/*
 * Shows the services in a filtered grid and starts adding, editing, deleting, printing and
 * disabling from there. The rows live in one data set of the data module; the listwindow::List
 * built in the constructor ties it to the grid, the filter controls and the flag column, and most
 * handlers delegate to it. Adding and editing run in a separate dialog, whose saved signal reopens
 * the list. FormShow prepares the list before the window is used, and reject closes it again.
 */
#include "catalogue/fwxmsz.h"
#include "catalogue/data/items.h"
#include "catalogue/fwxmszreport.h"
#include "catalogue/fwxmszs.h"
#include "core/data/datamodule.h"
#include "core/listwindow.h"
#include "platform/report/preview.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "ui_fwxmsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
// Goes through the data module at each call, so dorvexDMForm must be set before the first one.
db::DataSet& list() { return dorvexDMForm->ADODS_fwxm; }
const QString AllCategories = QStringLiteral("所有类别");
}

TfwxmszForm::TfwxmszForm(TfwxmszsForm* dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), report_(std::make_unique<TfwxmszreportForm>()),
      ui_(std::make_unique<Ui::TfwxmszForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({ui_->N1, ui_->N2, ui_->N3});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui_->N4);

    listwindow::Setup setup;
    setup.list = list;
    setup.grid = ui_->DBGrid1;
    setup.layout = [this] { LayoutGrid(); };
    setup.flagField = QStringLiteral("禁用");
    setup.showDisabled = ui_->CheckBox1;
    setup.nameBox = ui_->Edit1;
    setup.nameFields = {QStringLiteral("项目名称")};
    // Index 0 is the entry for all categories and -1 means no selection; both return an empty
    // filter, which sets no condition.
    setup.condition = [this]() -> db::RowFilter {
        if (ui_->ComboBox1->currentIndex() <= 0) return {};
        // The category is captured as text, so the filter does not depend on the combo box once it
        // is built. Case is ignored, and without a field 所属类别 no row matches.
        return [category = ui_->ComboBox1->currentText()](const db::DataSet& ds, const db::Row& row) {
            const int i = ds.fieldIndex(QStringLiteral("所属类别"));
            return i >= 0 && row.value(i).toString().compare(category, Qt::CaseInsensitive) == 0;
        };
    };
    list_ = std::make_unique<listwindow::List>(std::move(setup));

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TfwxmszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TfwxmszForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TfwxmszForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TfwxmszForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TfwxmszForm::BitBtn5Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TfwxmszForm::BitBtn6Click);
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TfwxmszForm::ComboBox1Change);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TfwxmszForm::CheckBox1Click);
    connect(ui_->N1, &QAction::triggered, this, &TfwxmszForm::BitBtn1Click);
    connect(ui_->N2, &QAction::triggered, this, &TfwxmszForm::BitBtn2Click);
    connect(ui_->N3, &QAction::triggered, this, &TfwxmszForm::BitBtn3Click);
    connect(ui_->N4, &QAction::triggered, this, &TfwxmszForm::N4Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TfwxmszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(ui_->DBGrid1, PopupMenu1);

    // The dialog can save several services before it closes, so the list reloads on each saved
    // signal and not after showModal returns.
    connect(dialog_, &TfwxmszsForm::saved, this, &TfwxmszForm::ReopenList);
}

TfwxmszForm::~TfwxmszForm() = default;

void TfwxmszForm::LayoutGrid()
{
    const int H = ui::Hidden;
    ui::LayoutGridColumns(ui_->DBGrid1, QList<QPair<QString, int>>{
        {"编号", H}, {"项目编号", 70}, {"项目名称", 90}, {"所属类别", 70}, {"单价", 70},
        {"底价", H}, {"服务时间(分钟)", 90}, {"禁用", 40}, {"是否回访", H}, {"几天后回访", 70},
        {"是否护理", H}, {"几天护理一次", 90}, {"备注", 200}, {"启用积分", H}, {"积分", H}});
}

void TfwxmszForm::ReopenList()
{
    ui::guarded([this] { list_->reopen(); });
}

void TfwxmszForm::FormShow()
{
    {
        // Clearing and refilling the box changes its index, which would run ComboBox1Change and
        // filter a list that is not prepared yet. The blocker ends with this scope, before prepare
        // runs.
        const QSignalBlocker quiet(ui_->ComboBox1);
        ui_->ComboBox1->clear();
        // Has to stay the first entry, because the filter condition takes index 0 as no category
        // chosen.
        ui_->ComboBox1->addItem(AllCategories);
        ui_->ComboBox1->addItems(catalogue::ServiceCategoryNames());
        ui_->ComboBox1->setCurrentIndex(0);
    }
    list_->prepare();
}

void TfwxmszForm::BitBtn1Click()
{
    // If the preparation fails, the dialog is not shown half filled.
    if (!ui::guarded([this] { dialog_->PrepareAdd(); })) return;
    ui::showModal(dialog_);
}

void TfwxmszForm::BitBtn2Click()
{
    if (!list_->hasRows()) return;
    if (!ui::guarded([this] { dialog_->PrepareEdit(catalogue::CurrentService(list())); })) return;
    ui::showModal(dialog_);
}

void TfwxmszForm::BitBtn3Click()
{
    ui::guarded([this] {
        if (!list_->hasRows()) return;
        // A service that a package still uses is kept, and the message points to disabling it,
        // which N4Click offers. The check sits inside the guard, so an error in it also ends the
        // deletion.
        if (catalogue::ServiceInUse(list().asString("项目编号"))) {
            ui::messageBox(QStringLiteral("该服务项目已被会员套餐或套餐使用，不能删除，可以将其禁用！"), ui::MB_EXCLAMATION);
            return;
        }
        list_->removeCurrent(QStringLiteral("是否要删除该服务项目？"));
    });
}

void TfwxmszForm::BitBtn4Click()
{
    report::ShowReportPreview(report_->Prepare(&list()));
}

void TfwxmszForm::BitBtn5Click() { reject(); }

void TfwxmszForm::BitBtn6Click() { list_->filter(true); }

void TfwxmszForm::ComboBox1Change() { list_->filter(false); }

void TfwxmszForm::CheckBox1Click() { list_->filter(false); }

void TfwxmszForm::N4Click() { list_->toggleFlag(); }

void TfwxmszForm::DBGrid1DblClick() { BitBtn2Click(); }

void TfwxmszForm::reject()
{
    // BitBtn5Click and the Escape key arrive here too, so the list is closed on these ways out as
    // well. FormShow has to prepare it again before the next use.
    list_->close();
    QDialog::reject();
}
