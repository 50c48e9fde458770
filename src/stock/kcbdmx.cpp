/*
 * Shows the stock changes of one product by giving the window's own controls to a ChangeLogView,
 * which does the work behind the buttons. Prepare passes the product and the two period strings
 * and has to run before the dialog is shown; the period bar's handler later gets the same strings.
 * Closing goes through reject, which closes the view before the dialog.
 */
#include "stock/kcbdmx.h"
#include "ui_kcbdmx.h"

#include "platform/ui/guard.h"
#include "stock/changelogview.h"
#include "stock/stockreports.h"

TkcbdmxForm::TkcbdmxForm(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TkcbdmxForm>()), report_(std::make_unique<TkcbdmxreportForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    // Made after setupUi, because the control pointers handed over exist only from then on.
    log_ = std::make_unique<stock::ChangeLogView>(ui::PeriodBar{ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1},
                                                  ui_->ComboBox1, ui_->Edit1, ui_->DBGrid1);
    log_->fillTypes();
    connect(ui_->Image1, &ui::PeriodStrip::pressed, this,
            [this](int x) { ui::guarded([&] { log_->barPressed(x, PeriodStart, PeriodEnd); }); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { ui::guarded([this] { log_->queryEdits(); }); });
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { log_->typeChanged(); });
    connect(ui_->SpeedButton8, &QPushButton::clicked, this, [this] { log_->print(*report_); });
    connect(ui_->SpeedButton10, &QPushButton::clicked, this, &TkcbdmxForm::reject);
}

TkcbdmxForm::~TkcbdmxForm() = default;

bool TkcbdmxForm::Prepare(const QString& productCode, const QString& productName)
{
    log_->showTodayFor(productCode, productName, PeriodStart, PeriodEnd);
    return true;
}

// Escape ends here as well as SpeedButton10, since QDialog turns that key into reject.
void TkcbdmxForm::reject()
{
    log_->close();
    QDialog::reject();
}
