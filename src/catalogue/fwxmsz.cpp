#include "catalogue/fwxmsz.h"
#include "catalogue/fwxmszreport.h"
#include "catalogue/fwxmszs.h"
#include "catalogue/itemforms.h"
#include "core/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace services {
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
    setObjectName("fwxmszForm");
    setWindowTitle(QStringLiteral("服务项目设置"));
    resize(900, 560);

    auto* v = new QVBoxLayout(this);
    v->addLayout(ui::makeButtonRow(this, {{&BitBtn1, "BitBtn1", QStringLiteral("添加")},
                                          {&BitBtn2, "BitBtn2", QStringLiteral("修改")},
                                          {&BitBtn3, "BitBtn3", QStringLiteral("删除")},
                                          {&BitBtn4, "BitBtn4", QStringLiteral("打印")},
                                          {&BitBtn5, "BitBtn5", QStringLiteral("退出")}}));

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("项目类别："), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumWidth(140);
    filter->addWidget(ComboBox1);
    filter->addSpacing(12);
    ui::addSearchControls(filter, this, QStringLiteral("项目名称："), Edit1, "Edit1", 160, BitBtn6, "BitBtn6",
                          CheckBox1, "CheckBox1", QStringLiteral("显示禁用项目"));
    v->addLayout(filter);

    DBGrid1 = ui::makeListGrid(this, "DBGrid1", {QStringLiteral("禁用")});
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    N1 = ui::addAction(PopupMenu1, "N1", QStringLiteral("添加项目"));
    N2 = ui::addAction(PopupMenu1, "N2", QStringLiteral("修改项目"));
    N3 = ui::addAction(PopupMenu1, "N3", QStringLiteral("删除项目"));
    PopupMenu1->addSeparator();
    N4 = ui::addAction(PopupMenu1, "N4", QStringLiteral("禁用"));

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

    dialog_->ReopenList = [this] { ReopenList(); };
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
    if (services::ServiceInUse(list().asString("项目编号"))) {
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
