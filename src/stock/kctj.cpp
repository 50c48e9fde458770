/*
 * Shows the stock list and leads from its current row to the change detail of that product. A
 * listwindow::List, set up by stock::productList without the purchase price, does the filtering;
 * the window's handlers only forward to it. Prepare fills the category box before preparing the
 * list, and reject closes the list.
 */
#include "stock/kctj.h"
#include "ui_kctj.h"

#include "platform/report/preview.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "stock/kcbdmx.h"
#include "stock/stocklists.h"
#include "stock/stockreports.h"

// detail is borrowed: only the plain pointer is kept and it is not deleted here, so it must
// outlive its use by this window.
TkctjForm::TkctjForm(TkcbdmxForm* detail, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TkctjForm>()), detail_(detail),
      report_(std::make_unique<TcpxxreportForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用"), QStringLiteral("套装组合")});
    list_ = std::make_unique<listwindow::List>(
        stock::productList(ui_->DBGrid1, ui_->ComboBox1, ui_->CheckBox1, ui_->Edit1, false));
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, &TkctjForm::SpeedButton2Click);
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &TkctjForm::reject);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TkctjForm::BitBtn1Click);
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { list_->filter(false); });
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, [this] { list_->filter(false); });
}

TkctjForm::~TkctjForm() = default;

bool TkctjForm::Prepare()
{
    // Sends no change signal, so the ComboBox1 handler cannot filter the list before it is
    // prepared.
    stock::fillCategoryFilter(ui_->ComboBox1);
    list_->prepare();
    return true;
}

void TkctjForm::BitBtn1Click() { list_->filter(true); }

void TkctjForm::SpeedButton1Click()
{
    // Without a row there is no product code to pass on.
    if (!list_->hasRows()) return;
    if (!detail_->Prepare(list_->data().asString("产品编号"), list_->data().asString("产品名称"))) return;
    ui::showModal(detail_);
}

void TkctjForm::SpeedButton2Click()
{
    report::ShowReportPreview(report_->Prepare(&list_->data()));
}

void TkctjForm::reject()
{
    list_->close();
    QDialog::reject();
}
