#include "catalogue/fwxmsz.h"
#include "catalogue/fwxmszreport.h"
#include "catalogue/fwxmszs.h"
#include "catalogue/itemwindows.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "ui_fwxmsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace catalogue {
bool ServiceInUse(const QString& code)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    const QHash<QString, QVariant> p{{"xmbh", code}};
    return c.scalar("select count(*) from [会员套餐] where [项目编号]=:xmbh and [剩余次数]>0", p).toLongLong() > 0
        || c.scalar("select count(*) from [套餐明细] where [项目编号]=:xmbh", p).toLongLong() > 0;
}
}

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_fwxm; }
const QString AllCategories = QStringLiteral("所有类别");
}

TfwxmszForm::TfwxmszForm(TfwxmszsForm* dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), report_(std::make_unique<TfwxmszreportForm>())
{
    Ui::TfwxmszForm form;
    form.setupUi(this);
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    BitBtn5 = form.BitBtn5;
    ComboBox1 = form.ComboBox1;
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

    connect(BitBtn1, &QPushButton::clicked, this, &TfwxmszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfwxmszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfwxmszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfwxmszForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TfwxmszForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TfwxmszForm::BitBtn6Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfwxmszForm::ComboBox1Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfwxmszForm::CheckBox1Click);
    connect(N1, &QAction::triggered, this, &TfwxmszForm::BitBtn1Click);
    connect(N2, &QAction::triggered, this, &TfwxmszForm::BitBtn2Click);
    connect(N3, &QAction::triggered, this, &TfwxmszForm::BitBtn3Click);
    connect(N4, &QAction::triggered, this, &TfwxmszForm::N4Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TfwxmszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(DBGrid1, PopupMenu1);

    connect(dialog_, &TfwxmszsForm::saved, this, &TfwxmszForm::ReopenList);
}

TfwxmszForm::~TfwxmszForm() = default;

void TfwxmszForm::LayoutGrid()
{
    const int H = ui::Hidden;
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{
        {"编号", H}, {"项目编号", 70}, {"项目名称", 90}, {"所属类别", 70}, {"单价", 70},
        {"底价", H}, {"服务时间(分钟)", 90}, {"禁用", 40}, {"是否回访", H}, {"几天后回访", 70},
        {"是否护理", H}, {"几天护理一次", 90}, {"备注", 200}, {"启用积分", H}, {"积分", H}});
}

void TfwxmszForm::ReopenList()
{
    ui::reopenInGrid(DBGrid1, list());
    LayoutGrid();
}

void TfwxmszForm::FormShow()
{
    {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItem(AllCategories);
        db::DataSet& names = dorvexDMForm->ADODS_list;
        names.close();
        names.setSql("select [类别名称] from [服务类别]");
        names.open();
        for (names.first(); !names.eof(); names.next()) ComboBox1->addItem(names.value(0).toString());
        names.close();
        ComboBox1->setCurrentIndex(0);
    }
    Edit1->clear();
    CheckBox1->setChecked(false);
    applyFilter(false);
    ReopenList();
}

void TfwxmszForm::applyFilter(bool withName)
{
    const QString category = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    const bool enabledOnly = !CheckBox1->isChecked();
    db::RowFilter fixed;
    if (!category.isEmpty() || enabledOnly) {
        fixed = [category, enabledOnly](const db::DataSet& ds, const db::Row& row) {
            if (enabledOnly && catalogue::rowFlag(ds, row, QStringLiteral("禁用"))) return false;
            if (category.isEmpty()) return true;
            const int i = ds.fieldIndex(QStringLiteral("所属类别"));
            return i >= 0 && row.value(i).toString().compare(category, Qt::CaseInsensitive) == 0;
        };
    }
    const QString name = withName ? text::trimmed(Edit1->text()) : QString();
    if (!name.isEmpty() || fixed) {
        ui::ApplyTextFilter(list(), {QStringLiteral("项目名称")}, name, fixed);
    } else {
        list().setFiltered(false);
    }
}

bool TfwxmszForm::listHasRows() const { return ui::hasRows(list()); }

void TfwxmszForm::BitBtn1Click()
{
    dialog_->PrepareAdd();
    ui::showModal(dialog_);
}

void TfwxmszForm::BitBtn2Click()
{
    if (!listHasRows()) return;
    dialog_->PrepareEdit(list());
    ui::showModal(dialog_);
}

void TfwxmszForm::BitBtn3Click()
{
    if (!listHasRows()) return;
    if (catalogue::ServiceInUse(list().asString("项目编号"))) {
        ui::messageBox(QStringLiteral("该服务项目已被会员套餐或套餐使用，不能删除，可以将其禁用！"), ui::MB_EXCLAMATION);
        return;
    }
    if (ui::messageBox(QStringLiteral("是否要删除该服务项目？"), ui::MB_QUESTION) != ui::ID_OK) return;
    list().remove();
}

void TfwxmszForm::BitBtn4Click()
{
    report::ShowReportPreview(report_->Prepare(&list()));
}

void TfwxmszForm::BitBtn5Click() { reject(); }

void TfwxmszForm::BitBtn6Click() { applyFilter(true); }

void TfwxmszForm::ComboBox1Change() { applyFilter(false); }

void TfwxmszForm::CheckBox1Click() { applyFilter(false); }

void TfwxmszForm::N4Click()
{
    if (!listHasRows()) return;
    ui::invertFlag(list(), QStringLiteral("禁用"));
}

void TfwxmszForm::DBGrid1DblClick() { BitBtn2Click(); }

void TfwxmszForm::reject()
{
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
