/*
 * Joins two tabs in one window: a product list run by listwindow::List and a stock change log run
 * by ChangeLogView. The form itself mostly wires widgets to these two helpers and handles adding,
 * editing and deleting products. Adding and editing go through the editor dialog passed in, whose
 * saved signal reloads the list. Prepare must run before the window is shown, and reject closes
 * the data of both tabs.
 */
#include "stock/cpgl.h"
#include "ui_cpgl.h"

#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "stock/changelogview.h"
#include "stock/cpxx.h"
#include "stock/data/products.h"
#include "stock/stocklists.h"
#include "stock/stockreports.h"

#include <QMenu>

// The editor is passed in and only referenced, while both report forms are owned here and reused
// for each print.
TcpglForm::TcpglForm(TcpxxForm* editor, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TcpglForm>()), editor_(editor),
      report_(std::make_unique<TcpxxreportForm>()), logReport_(std::make_unique<TkcbdmxreportForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用"), QStringLiteral("套装组合")});
    ui_->DBGrid2->setRowSelect(true);
    // The helpers take pointers to the widgets, so they can only be built after setupUi has
    // created them.
    list_ = std::make_unique<listwindow::List>(
        stock::productList(ui_->DBGrid1, ui_->ComboBox1, ui_->CheckBox1, ui_->Edit1, true));
    log_ = std::make_unique<stock::ChangeLogView>(bar(), ui_->ComboBox2, ui_->Edit2, ui_->DBGrid2);
    log_->fillTypes();
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({ui_->N1, ui_->N2, ui_->N3});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui_->N4);
    ui::popupOnContextMenu(ui_->DBGrid1, PopupMenu1);

    // Turns a member function into a slot that runs inside ui::guarded. Use it for handlers that
    // reach the database, so that their errors are dealt with there and do not escape into the Qt
    // event loop.
    auto guard = [this](void (TcpglForm::*f)()) { return [this, f] { ui::guarded([this, f] { (this->*f)(); }); }; };
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, guard(&TcpglForm::SpeedButton1Click));
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, guard(&TcpglForm::SpeedButton2Click));
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, guard(&TcpglForm::SpeedButton3Click));
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &TcpglForm::SpeedButton4Click);
    connect(ui_->SpeedButton5, &QPushButton::clicked, this, &TcpglForm::SpeedButton5Click);
    connect(ui_->SpeedButton7, &QPushButton::clicked, this, &TcpglForm::reject);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TcpglForm::BitBtn1Click);
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { list_->filter(false); });
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, [this] { list_->filter(false); });
    connect(ui_->N1, &QAction::triggered, this, guard(&TcpglForm::SpeedButton1Click));
    connect(ui_->N2, &QAction::triggered, this, guard(&TcpglForm::SpeedButton2Click));
    connect(ui_->N3, &QAction::triggered, this, guard(&TcpglForm::SpeedButton3Click));
    connect(ui_->N4, &QAction::triggered, this, guard(&TcpglForm::N4Click));
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, guard(&TcpglForm::SpeedButton2Click));
    // Reloading hangs on this signal, which is why the add and edit handlers do not reopen the
    // list after the dialog closes.
    connect(editor_, &TcpxxForm::saved, this, [this] { ui::guarded([this] { list_->reopen(); }); });

    connect(ui_->Image1, &ui::PeriodStrip::pressed, this,
            [this](int x) { ui::guarded([&] { log_->barPressed(x, PeriodStart, PeriodEnd); }); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { ui::guarded([this] { log_->queryEdits(); }); });
    connect(ui_->ComboBox2, &QComboBox::currentIndexChanged, this, [this] { log_->typeChanged(); });
    connect(ui_->SpeedButton8, &QPushButton::clicked, this, [this] { log_->print(*logReport_); });
    connect(ui_->SpeedButton10, &QPushButton::clicked, this, &TcpglForm::reject);
}

// Stands here because the owned helper, report and Ui classes are complete only in this source
// file.
TcpglForm::~TcpglForm() = default;

ui::PeriodBar TcpglForm::bar() const { return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label5}; }

bool TcpglForm::Prepare()
{
    stock::fillCategoryFilter(ui_->ComboBox1);
    {
        // Blocks currentIndexChanged, which would run typeChanged and filter the log before
        // showToday has rebuilt it. The braces end the block at once, so later choices by the user
        // are signalled again.
        const QSignalBlocker quiet(ui_->ComboBox2);
        ui_->ComboBox2->setCurrentIndex(0);
    }
    ui_->Edit2->clear();
    list_->prepare();
    // Comes after ComboBox2 and Edit2 are reset, since showToday shows the log unfiltered and does
    // not touch these boxes itself.
    log_->showToday(PeriodStart, PeriodEnd);
    ui_->PageControl1->setCurrentIndex(0);
    return true;
}

void TcpglForm::BitBtn1Click() { list_->filter(true); }

void TcpglForm::SpeedButton1Click()
{
    editor_->PrepareAdd();
    ui::showModal(editor_);
}

void TcpglForm::SpeedButton2Click()
{
    // Editing needs a current row. This also covers a double click, which is connected to the same
    // handler.
    if (!list_->hasRows()) return;
    // A false result means the editor has nothing prepared to show, so the dialog is not opened.
    if (!editor_->PrepareEdit(list_->data().asString("产品编号"))) return;
    ui::showModal(editor_);
}

void TcpglForm::SpeedButton3Click()
{
    if (!list_->hasRows()) return;
    // The code is read once, so the check and the deletion concern the same product whatever the
    // list does while the question is open.
    const QString code = list_->data().asString("产品编号");
    // A non-empty text is the reason why the product cannot be deleted. It is shown before any
    // question, so the user is not asked to confirm something that would be refused.
    const QString why = stock::ProductInUse(dorvexDMForm->mainADOC, code);
    if (!why.isEmpty()) {
        ui::showNotice(why);
        return;
    }
    if (!ui::confirm(QStringLiteral("是否要删除该产品？"))) return;
    stock::DeleteProduct(dorvexDMForm->mainADOC, code);
    list_->reopen();
}

void TcpglForm::SpeedButton4Click()
{
    ui::SetPeriodToday(bar(), PeriodStart, PeriodEnd);
    ui_->PageControl1->setCurrentIndex(1);
}

void TcpglForm::SpeedButton5Click()
{
    report::ShowReportPreview(report_->Prepare(&list_->data()));
}

void TcpglForm::N4Click()
{
    list_->toggleFlag();
}

// Besides the two close buttons, Qt also sends the Escape key and the window's close box here, so
// both data sets are closed on each of these ways out.
void TcpglForm::reject()
{
    list_->close();
    log_->close();
    QDialog::reject();
}
