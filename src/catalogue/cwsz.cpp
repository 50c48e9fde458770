#include "catalogue/cwsz.h"
#include "catalogue/cwxx.h"
#include "shell/core/datamodule.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_cwxx; }
}

TcwszForm::TcwszForm(TcwxxForm* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog)
{
    setObjectName("cwszForm");
    setWindowTitle(QStringLiteral("床位设置"));
    resize(600, 460);

    auto* v = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("增加"), QStringLiteral("修改"), QStringLiteral("删除"),
                                QStringLiteral("退出")};
    QPushButton** buttonSlots[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4};
    for (int i = 0; i < 4; ++i) {
        *buttonSlots[i] = new QPushButton(captions[i], this);
        (*buttonSlots[i])->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        (*buttonSlots[i])->setAutoDefault(false);
        (*buttonSlots[i])->setMinimumSize(76, 32);
        buttons->addWidget(*buttonSlots[i]);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("添加座位"));
    N1->setObjectName("N1");
    N2 = PopupMenu1->addAction(QStringLiteral("修改座位"));
    N2->setObjectName("N2");
    N3 = PopupMenu1->addAction(QStringLiteral("删除座位"));
    N3->setObjectName("N3");

    connect(BitBtn1, &QPushButton::clicked, this, &TcwszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TcwszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TcwszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TcwszForm::BitBtn4Click);
    connect(N1, &QAction::triggered, this, &TcwszForm::BitBtn1Click);
    connect(N2, &QAction::triggered, this, &TcwszForm::BitBtn2Click);
    connect(N3, &QAction::triggered, this, &TcwszForm::BitBtn3Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TcwszForm::DBGrid1DblClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    dialog_->ReopenList = [this] { ReopenList(); };
}

void TcwszForm::LayoutGrid()
{
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{{"座号", 144}, {"备注", 400}});
}

void TcwszForm::ReopenList()
{
    list().close();
    list().open();
    DBGrid1->setDataSet(&list());
    LayoutGrid();
}

void TcwszForm::FormShow() { ReopenList(); }

bool TcwszForm::listHasRows() const { return list().isOpen() && !list().isEmpty(); }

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
