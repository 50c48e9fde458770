/*
 * Edits one package together with its service lines, which live in the working data set
 * ADODS_tmptcmx until they are saved. PrepareAdd or PrepareChange must run before the dialog is
 * shown: they load the lines, set ItemCount and TotalValue and choose the mode through AddMode.
 * The line buttons change the working lines and keep both totals in step with them. BitBtn1Click
 * checks the input, writes package and lines in one call and emits saved; closing by either route
 * closes the working lines.
 */
#include "catalogue/tcxx.h"
#include "catalogue/itemwindows.h"
#include "core/data/autonumber.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "ui_tcxx.h"
#include "platform/ui/app.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/guard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The text of the panel under the package's line grid.
QString panelText(const services::PackageTotals& t)
{
    return QStringLiteral("  由 ") + QString::number(t.itemCount) + QStringLiteral(" 项服务组成套餐，总价值 ")
        + text::formatNumber(t.totalValue) + QStringLiteral(" 元");
}
}

namespace {
db::DataSet& lines() { return dorvexDMForm->ADODS_tmptcmx; }
}

TtcxxForm::TtcxxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TtcxxForm>())
{
    ui_->setupUi(this);
    {
        QPalette p = ui_->CurrencyEdit1->palette();
        p.setColor(QPalette::Text, Qt::red);
        ui_->CurrencyEdit1->setPalette(p);
    }
    ui_->DBGrid1->setRowSelect(true);
    ui::setTextColour(ui_->Panel1, Qt::blue);

    ui::makeCountBox(ui_->Edit3);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    // Enter moves on to the next field, so a package can be typed in without the mouse.
    ui::installEnterAsTab(this);
    ui_->Panel1->setText(panelText({}));

    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TtcxxForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TtcxxForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TtcxxForm::BitBtn5Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtcxxForm::DBGrid1DblClick);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtcxxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtcxxForm::reject);
}

TtcxxForm::~TtcxxForm() = default;

void TtcxxForm::LayoutLines()
{
    ui::LayoutGridColumns(ui_->DBGrid1, QList<QPair<QString, int>>{
        {"项目编号", 60}, {"项目名称", 80}, {"所属类别", ui::Hidden}, {"原价", 50}, {"服务次数", 60},
        {"优惠价", 50}, {"合计", 50}, {"周期", 40}, {"备注", 150}});
}

void TtcxxForm::showTotals() { ui_->Panel1->setText(panelText({ItemCount, TotalValue})); }

void TtcxxForm::emptyLines()
{
    // The working lines are emptied before they are opened, so lines left from an earlier package
    // never reach the grid.
    catalogue::EmptyWorkingLines();
    lines().open();
    ui_->DBGrid1->setDataSet(&lines());
    LayoutLines();
}

// Edit1 is left alone, because both callers put a new package code there themselves. The totals
// are reset with the fields, as the callers empty the lines next.
void TtcxxForm::clearFields()
{
    ui_->Edit2->clear();
    ui_->Edit4->clear();
    ui_->Edit3->setText("0");
    ui_->CurrencyEdit1->setText(text::formatMoney(0));
    ItemCount = 0;
    TotalValue = 0;
    showTotals();
}

void TtcxxForm::PrepareAdd()
{
    // The steps that reach the database come before AddMode and the title change, so a throw
    // leaves the previous mode in place.
    ui_->Edit1->setText(NextAutoNumber(AutoNumberKind::Package, AutoNumberOccasion::AddMode));
    clearFields();
    emptyLines();
    setWindowTitle(QStringLiteral("添加套餐"));
    ui_->Edit1->setEnabled(true);
    ui_->CheckBox1->setVisible(true);
    AddMode = true;
    ui_->Edit1->setFocus();
}

void TtcxxForm::PrepareChange(const catalogue::PackageRecord& package)
{
    const QString code = package.code;
    ui_->Edit1->setText(code);
    ui_->Edit2->setText(package.name);
    ui_->Edit3->setText(QString::number(package.days));
    ui_->Edit4->setText(package.remark);
    ui_->CurrencyEdit1->setText(text::formatMoney(package.price));
    // The figures are those of the lines the grid shows and the save
    // writes: a line whose service is gone is neither.
    const auto [n, total] = catalogue::LoadWorkingLines(code);
    lines().open();
    lines().first();
    ui_->DBGrid1->setDataSet(&lines());
    LayoutLines();
    ItemCount = n;
    TotalValue = total;
    showTotals();
    setWindowTitle(QStringLiteral("修改套餐"));
    // The code identifies the stored package, so it is locked here; the save then uses the same
    // code the lines were loaded with.
    ui_->Edit1->setEnabled(false);
    ui_->CheckBox1->setVisible(false);
    AddMode = false;
    ui_->Edit2->setFocus();
}

void TtcxxForm::BitBtn3Click()
{
    const auto& addLine = services::entries().addPackageLine;
    // The entry works on a copy of the totals. They are taken over only when it returns true, so a
    // cancelled or unset entry leaves the members as they were.
    services::PackageTotals t{ItemCount, TotalValue};
    if (!addLine || !addLine(t)) return;
    ItemCount = t.itemCount;
    TotalValue = t.totalValue;
    showTotals();
    LayoutLines();
}

void TtcxxForm::BitBtn4Click()
{
    // Changing needs a current line, so an empty or closed list ends here; this also covers a
    // double click on an empty grid.
    if (!lines().isOpen() || lines().isEmpty()) return;
    const auto& changeLine = services::entries().changePackageLine;
    services::PackageTotals t{ItemCount, TotalValue};
    if (!changeLine || !changeLine(t)) return;
    ItemCount = t.itemCount;
    TotalValue = t.totalValue;
    showTotals();
    LayoutLines();
}

void TtcxxForm::DBGrid1DblClick() { BitBtn4Click(); }

void TtcxxForm::BitBtn5Click()
{
    if (!lines().isOpen() || lines().isEmpty()) return;
    if (ui::messageBox(QStringLiteral("是否要从套餐中删除该服务项目？"), ui::MB_QUESTION) != ui::ID_OK) return;
    // Read before the removal, since afterwards the current row is another one. With 3 lines worth
    // 280, removing one of 80 leaves 2 and 200.
    const double total = lines().asFloat("合计");
    // If the removal fails, the totals stay untouched and still match the lines.
    if (!ui::guarded([] { lines().remove(); })) return;
    ItemCount -= 1;
    TotalValue -= total;
    showTotals();
    LayoutLines();
}

void TtcxxForm::BitBtn1Click()
{
    // The whole save runs under the guard: an error skips accept, so the dialog stays open with
    // its input. The returns inside leave only the lambda.
    ui::guarded([&] {
        const QString code = text::trimmed(ui_->Edit1->text());
        if (code.isEmpty()) {
            ui::messageBox(QStringLiteral("套餐编号不能为空！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        const QString name = text::trimmed(ui_->Edit2->text());
        if (name.isEmpty()) {
            ui::messageBox(QStringLiteral("套餐名称不能为空！"), ui::MB_ERROR);
            ui_->Edit2->setFocus();
            return;
        }
        if (!lines().isOpen() || lines().isEmpty()) {
            ui::messageBox(QStringLiteral("请选择套餐项目！"), ui::MB_EXCLAMATION);
            return;
        }
        // Checked only when adding, because a package being changed would always find its own
        // code.
        if (AddMode && catalogue::PackageCodeExists(code)) {
            ui::messageBox(QStringLiteral("重复的套餐编号！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        ui::setEmptyTo(ui_->Edit3);

        catalogue::PackageRecord r;
        r.code = code;
        r.name = name;
        r.price = text::roundCents(ui::boxNumber(ui_->CurrencyEdit1));
        r.days = int(ui::boxInt(ui_->Edit3));
        r.remark = text::trimmed(ui_->Edit4->text());

        // Nothing of the package is written on a failure; the operator may
        // try again.
        catalogue::SavePackage(r, AddMode, catalogue::WorkingLines(lines()));
        // Emitted before the fields are reset or the dialog closes, so the list is up to date in
        // both cases.
        emit saved();

        // With the box ticked the dialog stays open for another package: the next code is
        // requested with the one just saved, and fields, totals and lines start empty again.
        if (AddMode && ui_->CheckBox1->isChecked()) {
            ui_->Edit1->setText(NextAutoNumber(AutoNumberKind::Package, AutoNumberOccasion::SaveMode, code));
            clearFields();
            emptyLines();
            ui_->Edit1->setFocus();
            return;
        }
        lines().close();
        accept();
    });
}

void TtcxxForm::reject()
{
    // Edits to the lines touched only the working data set, so closing it is all that a cancel
    // needs here.
    lines().close();
    QDialog::reject();
}
