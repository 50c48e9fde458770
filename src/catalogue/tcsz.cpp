#include "catalogue/tcsz.h"
#include "catalogue/itemforms.h"
#include "catalogue/tcxx.h"
#include "catalogue/tcxxreport.h"
#include "shell/core/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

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
    setObjectName("tcszForm");
    setWindowTitle(QStringLiteral("套餐设置"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 560);

    auto* v = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("添加"), QStringLiteral("修改"), QStringLiteral("删除"),
                                QStringLiteral("打印"), QStringLiteral("退出")};
    QPushButton** buttonSlots[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5};
    for (int i = 0; i < 5; ++i) {
        *buttonSlots[i] = new QPushButton(captions[i], this);
        (*buttonSlots[i])->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        (*buttonSlots[i])->setAutoDefault(false);
        (*buttonSlots[i])->setMinimumSize(76, 32);
        buttons->addWidget(*buttonSlots[i]);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("请输入套餐名称："), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(180);
    filter->addWidget(Edit1);
    BitBtn6 = new QPushButton(QStringLiteral("查询"), this);
    BitBtn6->setObjectName("BitBtn6");
    BitBtn6->setAutoDefault(false);
    filter->addWidget(BitBtn6);
    filter->addSpacing(12);
    CheckBox1 = new QCheckBox(QStringLiteral("显示禁用项目"), this);
    CheckBox1->setObjectName("CheckBox1");
    filter->addWidget(CheckBox1);
    filter->addStretch(1);
    v->addLayout(filter);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("添加套餐"));
    N1->setObjectName("N1");
    N2 = PopupMenu1->addAction(QStringLiteral("修改套餐"));
    N2->setObjectName("N2");
    N3 = PopupMenu1->addAction(QStringLiteral("删除套餐"));
    N3->setObjectName("N3");
    PopupMenu1->addSeparator();
    N4 = PopupMenu1->addAction(QStringLiteral("禁用"));
    N4->setObjectName("N4");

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
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    dialog_->ReopenList = [this] { ReopenList(); };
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
    list().close();
    list().open();
    DBGrid1->setDataSet(&list());
    LayoutGrid();
}

void TtcszForm::FormShow()
{
    Edit1->clear();
    CheckBox1->setChecked(false);
    showEnabledOnly();
    ReopenList();
}

bool TtcszForm::listHasRows() const { return list().isOpen() && !list().isEmpty(); }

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
    packages::DeleteCurrentPackage(list());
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
    db::DataSet& ds = list();
    ds.edit();
    ds.setValue("禁用", !ds.asBool("禁用"));
    ds.post();
    // A package just disabled leaves a list of enabled ones at once.
    if (ds.filtered()) ds.refilter();
}

void TtcszForm::DBGrid1DblClick() { BitBtn2Click(); }

void TtcszForm::reject()
{
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
