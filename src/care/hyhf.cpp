#include "care/hyhf.h"
#include "ui_dyhf.h"
#include "ui_hyhf.h"
#include "ui_xfhf.h"
#include "care/carereports.h"
#include "care/data/followups.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/periodbar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

TdorvexDMForm& dm() { return *dorvexDMForm; }

QString dayOf(const QDateEdit* e) { return e->date().toString(QStringLiteral("yyyy-MM-dd")); }

void reopen(db::DataSet& ds, const QString& from, const QString& to)
{
    ds.close();
    ds.setParam(QStringLiteral("time1"), from + QStringLiteral(" 00:00:00"));
    ds.setParam(QStringLiteral("time2"), to + QStringLiteral(" 23:59:59"));
    ds.open();
}

void fillEmployees(QComboBox* box)
{
    box->clear();
    box->addItems(care::employeeNames());
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

} // namespace

ThyhfForm::ThyhfForm(TxfhfForm* record, TdyhfForm* add, QWidget* parent) : QDialog(parent), record_(record), add_(add)
{
    Ui::ThyhfForm f;
    f.setupUi(this);
    PageControl1 = f.PageControl1;
    Image1 = f.Image1; DateEdit1 = f.DateEdit1; DateEdit2 = f.DateEdit2; Label3 = f.Label3;
    ComboBox1 = f.ComboBox1; Edit1 = f.Edit1;
    BitBtn1 = f.BitBtn1; BitBtn2 = f.BitBtn2; BitBtn3 = f.BitBtn3; BitBtn4 = f.BitBtn4; DBGrid1 = f.DBGrid1;
    Image2 = f.Image2; DateEdit3 = f.DateEdit3; DateEdit4 = f.DateEdit4; Label5 = f.Label5; Edit2 = f.Edit2;
    BitBtn5 = f.BitBtn5; BitBtn6 = f.BitBtn6; BitBtn7 = f.BitBtn7; BitBtn8 = f.BitBtn8; BitBtn9 = f.BitBtn9;
    DBGrid2 = f.DBGrid2;
    ComboBox1->addItems({QStringLiteral("全部"), QStringLiteral("未回访"), QStringLiteral("已回访")});
    DBGrid1->setRowSelect(true);
    DBGrid2->setRowSelect(true);
    DBGrid1->setDataSet(&dm().ADOQ_hyxfhf);
    DBGrid2->setDataSet(&dm().ADOQ_hfxx);

    connect(Image1, &ui::PeriodStrip::pressed, this, [this](int x) {
        if (!ui::PickPeriodFromBar(salesBar(), x, PeriodStart, PeriodEnd)) return;
        try {
            OpenSales(PeriodStart, PeriodEnd);
        } catch (const db::Error& e) {
            ui::showError(e.text());
        }
    });
    connect(Image2, &ui::PeriodStrip::pressed, this, [this](int x) {
        if (!ui::PickPeriodFromBar(freeBar(), x, PeriodStart, PeriodEnd)) return;
        try {
            OpenFree(PeriodStart, PeriodEnd);
        } catch (const db::Error& e) {
            ui::showError(e.text());
        }
    });
    connect(ComboBox1, &QComboBox::activated, this, &ThyhfForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyhfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThyhfForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyhfForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyhfForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &ThyhfForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &ThyhfForm::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &ThyhfForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &QDialog::reject);
    connect(record_, &TxfhfForm::recorded, this, [this] { OpenSales(dayOf(DateEdit1), dayOf(DateEdit2)); });
    connect(add_, &TdyhfForm::added, this, [this] { OpenFree(dayOf(DateEdit3), dayOf(DateEdit4)); });
}

ui::PeriodBar ThyhfForm::salesBar() const { return {Image1, DateEdit1, DateEdit2, Label3}; }
ui::PeriodBar ThyhfForm::freeBar() const { return {Image2, DateEdit3, DateEdit4, Label5}; }

void ThyhfForm::prepare()
{
    const QString today = text::dateText(text::today());
    dm().ADOQ_hyxfhf.setFiltered(false);
    dm().ADOQ_hfxx.setFiltered(false);
    OpenSales(today, today);
    OpenFree(today, today);
    ui::SetPeriodToday(salesBar(), PeriodStart, PeriodEnd);
    ui::SetPeriodToday(freeBar(), PeriodStart, PeriodEnd);
    Edit1->clear();
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    PageControl1->setCurrentIndex(0);
}

void ThyhfForm::OpenSales(const QString& from, const QString& to)
{
    reopen(dm().ADOQ_hyxfhf, from, to);
    ui::LayoutGridColumns(DBGrid1, QList<int>{ui::Hidden, 80, 80, 100, 100, 120, 80, 200, 80});
}

void ThyhfForm::OpenFree(const QString& from, const QString& to)
{
    reopen(dm().ADOQ_hfxx, from, to);
    ui::LayoutGridColumns(DBGrid2, QList<int>{ui::Hidden, 80, 80, 100, 80, 330, 80});
}

void ThyhfForm::applySalesFilter(bool withName)
{
    db::DataSet& list = dm().ADOQ_hyxfhf;
    const int state = ComboBox1->currentIndex();
    const QString name = withName ? text::trimmed(Edit1->text()) : QString();
    if (state <= 0 && name.isEmpty()) {
        list.setFiltered(false);
        return;
    }
    list.setFilter([state, name](const db::DataSet& ds, const db::Row& r) {
        const bool visited = !db::asText(r[ds.fieldIndex(QStringLiteral("回访日期"))]).isEmpty();
        if (state == 1 && visited) return false;
        if (state == 2 && !visited) return false;
        return name.isEmpty() || db::containsText(r[ds.fieldIndex(QStringLiteral("会员姓名"))], name);
    });
    list.setFiltered(true);
}

void ThyhfForm::ComboBox1Change()
{
    // A new state drops the name filter of the last 查询.
    applySalesFilter(false);
}

void ThyhfForm::BitBtn1Click()
{
    try {
        OpenSales(dayOf(DateEdit1), dayOf(DateEdit2));
        applySalesFilter(true);
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyhfForm::BitBtn2Click()
{
    db::DataSet& list = dm().ADOQ_hyxfhf;
    if (!ui::hasRows(list)) return;
    try {
        if (!list.asString(QStringLiteral("回访日期")).isEmpty() || care::recorded(list.asInt(QStringLiteral("编号")))) {
            ui::messageBox(QStringLiteral("已经回访过了！"), ui::MB_EXCLAMATION);
            return;
        }
        fillEmployees(record_->ComboBox1);
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    record_->Memo1->clear();
    record_->FollowUpId = list.asInt(QStringLiteral("编号"));
    ui::showModal(record_);
}

void ThyhfForm::BitBtn3Click()
{
    ThyxfhfreportForm r;
    report::ShowReportPreview(r.Prepare(&dm().ADOQ_hyxfhf));
}

void ThyhfForm::BitBtn5Click()
{
    try {
        OpenFree(dayOf(DateEdit3), dayOf(DateEdit4));
        ui::ApplyTextFilter(dm().ADOQ_hfxx, {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, Edit2);
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyhfForm::BitBtn6Click()
{
    try {
        fillEmployees(add_->ComboBox1);
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    add_->Edit1->clear();
    add_->Memo1->clear();
    add_->Label4->clear();
    add_->Label6->clear();
    add_->MemberCardNo.clear();
    add_->Panel1->hide();
    ui::showModal(add_);
}

void ThyhfForm::BitBtn7Click()
{
    db::DataSet& list = dm().ADOQ_hfxx;
    if (!ui::hasRows(list)) return;
    if (ui::messageBox(QStringLiteral("是否要删除该回访？"), ui::MB_QUESTION) != ui::ID_OK) return;
    try {
        care::removeFollowUp(list.asInt(QStringLiteral("编号")));
        OpenFree(PeriodStart, PeriodEnd);
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyhfForm::BitBtn8Click()
{
    ThyhfreportForm r;
    report::ShowReportPreview(r.Prepare(&dm().ADOQ_hfxx));
}

void ThyhfForm::done(int r)
{
    for (db::DataSet* ds : {&dm().ADOQ_hyxfhf, &dm().ADOQ_hfxx}) {
        ds->setFiltered(false);
        ds->close();
    }
    QDialog::done(r);
}

TxfhfForm::TxfhfForm(QWidget* parent) : QDialog(parent)
{
    Ui::TxfhfForm f;
    f.setupUi(this);
    ComboBox1 = f.ComboBox1;
    Memo1 = f.Memo1;
    BitBtn1 = f.BitBtn1;
    BitBtn2 = f.BitBtn2;
    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TxfhfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TxfhfForm::BitBtn1Click()
{
    if (text::trimmed(Memo1->toPlainText()).isEmpty()) {
        ui::messageBox(QStringLiteral("请填写回访内容！"), ui::MB_EXCLAMATION);
        return;
    }
    try {
        care::record(FollowUpId, Memo1->toPlainText(), ComboBox1->currentText());
        emit recorded();
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    accept();
}

TdyhfForm::TdyhfForm(QWidget* parent) : QDialog(parent)
{
    Ui::TdyhfForm f;
    f.setupUi(this);
    Edit1 = f.Edit1; Panel1 = f.Panel1; DBGrid1 = f.DBGrid1; Label4 = f.Label4; Label6 = f.Label6;
    ComboBox1 = f.ComboBox1; Memo1 = f.Memo1; BitBtn1 = f.BitBtn1; BitBtn2 = f.BitBtn2;
    DBGrid1->setRowSelect(true);
    Panel1->hide();
    Edit1->installEventFilter(this);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TdyhfForm::DBGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TdyhfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TdyhfForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1Enter();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TdyhfForm::Edit1Enter()
{
    const QString typed = text::trimmed(Edit1->text());
    try {
        if (!typed.isEmpty()) {
            db::DataSet& one = dm().ADOQ_hykhxx;
            one.close();
            one.setParam(QStringLiteral("hykh"), typed);
            one.open();
            if (!one.isEmpty()) {
                MemberCardNo = typed;
                Label4->setText(one.asString(QStringLiteral("会员姓名")));
                Label6->setText(one.asString(QStringLiteral("联系电话")));
                one.close();
                return;
            }
            one.close();
        }
        db::DataSet& m = dm().ADODS_xfhy;
        m.close();
        m.open();
        ui::ApplyTextFilter(m,
                            {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                             QStringLiteral("联系电话"), QStringLiteral("备注")},
                            typed);
        if (m.isEmpty()) return;
        DBGrid1->setDataSet(&m);
        ui::LayoutGridColumns(DBGrid1, QList<int>{70, 70, ui::Hidden, ui::Hidden, 70, 80, 136});
        Panel1->show();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void TdyhfForm::DBGrid1DblClick()
{
    db::DataSet& m = dm().ADODS_xfhy;
    if (!ui::hasRows(m)) return;
    MemberCardNo = m.asString(QStringLiteral("会员卡号"));
    Label4->setText(m.asString(QStringLiteral("会员姓名")));
    Label6->setText(m.asString(QStringLiteral("联系电话")));
    m.setFiltered(false);
    m.close();
    Panel1->hide();
}

void TdyhfForm::BitBtn1Click()
{
    if (Label4->text().isEmpty()) {
        ui::messageBox(QStringLiteral("请选择要回访的会员！"), ui::MB_EXCLAMATION);
        Edit1->setFocus();
        return;
    }
    if (text::trimmed(Memo1->toPlainText()).isEmpty()) {
        ui::messageBox(QStringLiteral("回访内容不能为空！"), ui::MB_ERROR);
        Memo1->setFocus();
        return;
    }
    try {
        care::add(MemberCardNo, Memo1->toPlainText(), ComboBox1->currentText());
        emit added();
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    accept();
}

void TdyhfForm::done(int r)
{
    dm().ADODS_xfhy.setFiltered(false);
    dm().ADODS_xfhy.close();
    QDialog::done(r);
}
