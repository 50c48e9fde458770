#include "stock/kctj.h"
#include "ui_kctj.h"

#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "stock/kcbdmx.h"
#include "stock/stocklists.h"
#include "stock/stockreports.h"

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_cpxx; }
}

TkctjForm::TkctjForm(TkcbdmxForm* detail, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TkctjForm>()), detail_(detail),
      report_(std::make_unique<TcpxxreportForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用"), QStringLiteral("套装组合")});
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, &TkctjForm::SpeedButton2Click);
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &TkctjForm::reject);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TkctjForm::BitBtn1Click);
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { applyFilter(false); });
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, [this] { applyFilter(false); });
}

TkctjForm::~TkctjForm() = default;

bool TkctjForm::Prepare()
{
    stock::fillCategoryFilter(ui_->ComboBox1);
    ui_->Edit1->clear();
    ui_->CheckBox1->setChecked(false);
    applyFilter(false);
    list().close();
    ui::reopenInGrid(ui_->DBGrid1, list());
    stock::layoutProductGrid(ui_->DBGrid1, false);
    return true;
}

void TkctjForm::applyFilter(bool withName)
{
    const QString category = ui_->ComboBox1->currentIndex() > 0 ? ui_->ComboBox1->currentText() : QString();
    stock::filterProducts(list(), category, withName ? text::trimmed(ui_->Edit1->text()) : QString(),
                          ui_->CheckBox1->isChecked());
}

void TkctjForm::BitBtn1Click() { applyFilter(true); }

void TkctjForm::SpeedButton1Click()
{
    if (!ui::hasRows(list())) return;
    if (!detail_->Prepare(list().asString("产品编号"), list().asString("产品名称"))) return;
    ui::showModal(detail_);
}

void TkctjForm::SpeedButton2Click()
{
    report::ShowReportPreview(report_->Prepare(&list()));
}

void TkctjForm::reject()
{
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
