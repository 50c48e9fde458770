/*
 * Edits a stock note of either kind, in or out, whose lines are kept in a shared temporary data
 * set until the note is saved. Prepare empties that set and starts the total at 0. Adding,
 * changing and removing lines each correct the total by the difference, without summing the lines
 * again, so every change to a line must go along with a call of setAmount. Saving hands type,
 * remark, total and operator to SaveStockNote and then readies the form for the next note.
 */
#include "stock/cprk.h"
#include "ui_cprk.h"

#include "core/data/datamodule.h"
#include "core/data/docnumber.h"
#include "core/data/session.h"
#include "platform/text/money.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "stock/cprkxx.h"
#include "stock/data/refusal.h"
#include "stock/xzhd.h"

namespace {
db::DataSet& lines() { return dorvexDMForm->ADODS_tmphd; }
}

TcprkForm::TcprkForm(TxzhdForm* picker, TcprkxxForm* line, QWidget* parent)
    : TcprkForm(stock::NoteKind::In, picker, line, parent)
{
}

// Does the work for both kinds; the public constructor passes In and the derived stock-out form
// passes Out. The picker and line dialogs are referenced, not owned.
TcprkForm::TcprkForm(stock::NoteKind kind, TxzhdForm* picker, TcprkxxForm* line, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TcprkForm>()), kind_(kind), picker_(picker), line_(line)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    // The kind decides which types the user may choose. The chosen text itself is stored with the
    // note, so changing a label here changes what is saved.
    if (kind == stock::NoteKind::In) {
        ui_->ComboBox1->addItems({"产品进货", "产品报溢", "产品还货", "其它入库"});
    } else {
        setWindowTitle(QStringLiteral("库存减少"));
        ui_->Label2->setText(QStringLiteral("出库类型："));
        ui_->Label4->setText(QStringLiteral("实付金额："));
        ui_->ComboBox1->addItems({"产品退货", "产品报损", "产品借货", "其它出库"});
    }
    auto guard = [this](void (TcprkForm::*f)()) { return [this, f] { ui::guarded([this, f] { (this->*f)(); }); }; };
    connect(ui_->BitBtn1, &QPushButton::clicked, this, guard(&TcprkForm::BitBtn1Click));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, guard(&TcprkForm::BitBtn2Click));
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, guard(&TcprkForm::BitBtn2Click));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, guard(&TcprkForm::BitBtn3Click));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, guard(&TcprkForm::BitBtn4Click));
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TcprkForm::BitBtn5Click);
}

TcprkForm::~TcprkForm() = default;

QString TcprkForm::lineWord() const
{
    return kind_ == stock::NoteKind::In ? QStringLiteral("入库") : QStringLiteral("出库");
}

// The one place that sets the total, so that amount_ and the displayed text agree. Rounding at
// each step keeps binary remainders from piling up: 0.1 + 0.2 is slightly more than 0.3 as a
// double and is kept as 0.30.
void TcprkForm::setAmount(double a)
{
    amount_ = text::roundCents(a);
    ui_->CurrencyEdit1->setText(text::formatMoney(amount_));
}

void TcprkForm::reopenLines()
{
    ui::reopenInGrid(ui_->DBGrid1, lines());
    const int H = ui::Hidden;
    // The widths go by column position, with the first and fifth columns hidden; a change in the
    // field order needs the same change here.
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{H, 70, 100, 50, H, 55, 55, 60, 150});
}

bool TcprkForm::Prepare()
{
    // The number is for display: SaveStockNote is not given this label's text.
    ui_->Label3->setText(docnumber::NextDocumentNumber(dorvexDMForm->mainADOC, stock::notePrefix(kind_)));
    ui_->ComboBox1->setCurrentIndex(0);
    ui_->Edit1->clear();
    setAmount(0);
    // The data set is closed while the table is emptied and reopened afterwards, so the grid does
    // not keep lines of an earlier note.
    lines().close();
    stock::ClearNoteLines(dorvexDMForm->mainADOC);
    reopenLines();
    return true;
}

void TcprkForm::BitBtn1Click()
{
    if (!picker_->Prepare(kind_)) return;
    ui::showModal(picker_);
    if (!picker_->Confirmed) return;
    // Reached only after the picker was confirmed, so a cancelled choice leaves the total alone.
    // The lines are then read anew.
    setAmount(amount_ + picker_->AddedAmount);
    lines().close();
    reopenLines();
}

void TcprkForm::BitBtn2Click()
{
    if (!ui::hasRows(lines())) return;
    const double old = lines().asFloat("金额");
    line_->Prepare({lines().asString("产品编号"), lines().asString("产品名称"), lines().asString("单位"),
                    lines().asString("规格"), lines().asString("备注"), lines().asFloat("单价"),
                    lines().asFloat("数量"), old},
                   kind_ == stock::NoteKind::In ? 2 : 3, old, QStringLiteral("修改产品"));
    ui::showModal(line_);
    if (!line_->Confirmed) return;
    const TcprkxxForm::Line& l = line_->Result;
    lines().edit();
    lines().setValue(QStringLiteral("单价"), l.price);
    lines().setValue(QStringLiteral("数量"), l.quantity);
    lines().setValue(QStringLiteral("金额"), l.amount);
    lines().setValue(QStringLiteral("备注"), l.note);
    lines().post();
    // Takes the old amount out and puts the new one in: with a total of 100, a line going from 30
    // to 45 gives 100 - 30 + 45 = 115.
    setAmount(amount_ - line_->OldLineAmount + l.amount);
}

void TcprkForm::BitBtn3Click()
{
    if (!ui::hasRows(lines())) return;
    if (!ui::confirm(QStringLiteral("是否要删除该产品？"))) return;
    // Must come before remove(), because afterwards the current row is no longer the deleted one
    // and its amount cannot be read.
    setAmount(amount_ - lines().asFloat("金额"));
    lines().remove();
}

void TcprkForm::BitBtn4Click()
{
    if (!ui::hasRows(lines())) {
        ui::showNotice(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    if (!ui::confirm(QStringLiteral("单据保存后不能再修改，确认保存吗？"))) return;
    lines().close();
    db::Connection& c = dorvexDMForm->mainADOC;
    try {
        stock::SaveStockNote(c, {kind_, ui_->ComboBox1->currentText(), text::trimmed(ui_->Edit1->text()), amount_,
                                 session::CurrentOperator()});
    } catch (const stock::Refused& refused) {
        // A refused note stays open for correction: the lines come back into the grid, while the
        // type, remark and total were not touched. Other exceptions pass on to the guard around
        // this handler.
        reopenLines();
        ui::showNotice(refused.text());
        return;
    }
    ui_->Label3->setText(docnumber::NextDocumentNumber(c, stock::notePrefix(kind_)));
    ui_->Edit1->clear();
    setAmount(0);
    reopenLines();
    ui::showNotice(QStringLiteral("数据保存成功！"));
}

void TcprkForm::BitBtn5Click()
{
    // The question is asked only when there are lines to lose; an empty note closes at once.
    if (ui::hasRows(lines()) &&
        !ui::confirm(QStringLiteral("列表中有") + lineWord() + QStringLiteral("明细，退出将删除明细，确定吗？")))
        return;
    reject();
}

void TcprkForm::reject()
{
    // Only closes the data set; leftover lines are cleared by the next Prepare.
    lines().close();
    QDialog::reject();
}
