#include "catalogue/tcxx.h"
#include "catalogue/itemwindows.h"
#include "core/data/autonumber.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "platform/text/text.h"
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

namespace catalogue {
namespace {
db::Connection& conn() { return dorvexDMForm->mainADOC; }
}

bool PackageCodeExists(const QString& code)
{
    db::DataSet& q = dorvexDMForm->ADOQ_tcbhxx;
    q.close();
    q.setParam("tcbh", code);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

QVector<PackageLine> WorkingLines(const db::DataSet& lines)
{
    QVector<PackageLine> out;
    if (!lines.isOpen()) return out;
    const auto field = [&](const char* name) { return lines.fieldIndex(QString::fromUtf8(name)); };
    const int no = field("项目编号"), nm = field("项目名称"), lp = field("原价"), n = field("服务次数"),
              pr = field("优惠价"), tt = field("合计"), cy = field("周期"), bz = field("备注");
    for (int i = 0; i < lines.recordCount(); ++i) {
        const db::Row& r = lines.row(i);
        out.append({db::asText(r[no]), db::asText(r[nm]), r[lp].toDouble(), r[n].toInt(), r[pr].toDouble(),
                    r[tt].toDouble(), r[cy].toInt(), db::asText(r[bz])});
    }
    return out;
}

void SavePackage(const PackageRecord& r, bool add, const QVector<PackageLine>& lines)
{
    db::Transaction t(conn());
    if (!add) conn().exec("delete from [套餐明细] where [套餐编号]=:tcbh", {{"tcbh", r.code}});
    QStringList names;
    for (const PackageLine& l : lines) {
        conn().exec("insert into [套餐明细] ([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期],[备注]) "
                    "values(:tcbh,:xmbh,:yj,:fwcs,:yhj,:hj,:zq,:bz)",
                    {{"tcbh", r.code}, {"xmbh", l.itemNo}, {"yj", l.listPrice}, {"fwcs", l.count},
                     {"yhj", l.price}, {"hj", l.total}, {"zq", l.cycle}, {"bz", l.remark}});
        names << l.itemName;
    }
    const QString services = names.join(QLatin1Char(','));
    if (add) {
        conn().exec("insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) "
                    "values(:tcbh,:tcmc,:sj,:yxq,:jy,:fwxm,:bz)",
                    {{"tcbh", r.code}, {"tcmc", r.name}, {"sj", r.price}, {"yxq", r.days}, {"jy", false},
                     {"fwxm", services}, {"bz", r.remark}});
    } else {
        conn().exec("update [套餐信息] set [套餐名称]=:tcmc,[售价]=:sj,[有效期(天)]=:yxq,[所包含的服务项目]=:fwxm,"
                    "[备注]=:bz where [套餐编号]=:tcbh",
                    {{"tcbh", r.code}, {"tcmc", r.name}, {"sj", r.price}, {"yxq", r.days}, {"fwxm", services},
                     {"bz", r.remark}});
    }
    t.commit();
}

QPair<int, double> LoadWorkingLines(const QString& code)
{
    dorvexDMForm->ADODS_tmptcmx.close();
    db::DataSet& q = dorvexDMForm->ADOQ_tcbhmx;
    q.close();
    q.setParam("tcbh", code);
    q.open();
    int n = 0;
    double total = 0;
    db::Transaction t(conn());
    conn().exec("delete from [临时套餐明细]");
    for (q.first(); !q.eof(); q.next()) {
        QHash<QString, QVariant> p;
        const char* names[] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
        for (int i = 0; i < 9; ++i) p.insert(names[i], q.value(i));
        conn().exec("insert into [临时套餐明细] values(:c0,:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8)", p);
        ++n;
        total += q.asFloat("合计");
    }
    t.commit();
    q.close();
    return {n, total};
}

void DeleteCurrentPackage(db::DataSet& list)
{
    if (!list.isOpen() || list.isEmpty()) return;
    db::Transaction t(conn());
    conn().exec("delete from [套餐明细] where [套餐编号]=:tcbh", {{"tcbh", list.asString("套餐编号")}});
    list.remove();
    t.commit();
}
} // namespace catalogue

namespace {
db::DataSet& lines() { return dorvexDMForm->ADODS_tmptcmx; }
}

TtcxxForm::TtcxxForm(QWidget* parent) : QDialog(parent)
{
    Ui::TtcxxForm form;
    form.setupUi(this);
    GroupBox1 = form.GroupBox1;
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    CurrencyEdit1 = form.CurrencyEdit1;
    Edit3 = form.Edit3;
    Edit4 = form.Edit4;
    GroupBox2 = form.GroupBox2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    BitBtn5 = form.BitBtn5;
    DBGrid1 = form.DBGrid1;
    Panel1 = form.Panel1;
    CheckBox1 = form.CheckBox1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    {
        QPalette p = CurrencyEdit1->palette();
        p.setColor(QPalette::Text, Qt::red);
        CurrencyEdit1->setPalette(p);
    }
    DBGrid1->setRowSelect(true);
    {
        QPalette p = Panel1->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        Panel1->setPalette(p);
    }

    ui::makeCountBox(Edit3);
    ui::makeMoneyBox(CurrencyEdit1);
    ui::installEnterAsTab(this);
    Panel1->setText(panelText({}));

    connect(BitBtn3, &QPushButton::clicked, this, &TtcxxForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TtcxxForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TtcxxForm::BitBtn5Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtcxxForm::DBGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TtcxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TtcxxForm::reject);
}

void TtcxxForm::LayoutLines()
{
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{
        {"项目编号", 60}, {"项目名称", 80}, {"所属类别", ui::Hidden}, {"原价", 50}, {"服务次数", 60},
        {"优惠价", 50}, {"合计", 50}, {"周期", 40}, {"备注", 150}});
}

void TtcxxForm::showTotals() { Panel1->setText(panelText({ItemCount, TotalValue})); }

void TtcxxForm::emptyLines()
{
    lines().close();
    dorvexDMForm->mainADOC.exec("delete from [临时套餐明细]");
    lines().open();
    DBGrid1->setDataSet(&lines());
    LayoutLines();
}

void TtcxxForm::clearFields()
{
    Edit2->clear();
    Edit4->clear();
    Edit3->setText("0");
    CurrencyEdit1->setText(text::formatMoney(0));
    ItemCount = 0;
    TotalValue = 0;
    showTotals();
}

void TtcxxForm::PrepareAdd()
{
    Edit1->setText(NextAutoNumber(AutoNumberKind::Package, AutoNumberOccasion::AddMode));
    clearFields();
    emptyLines();
    setWindowTitle(QStringLiteral("添加套餐"));
    Edit1->setEnabled(true);
    CheckBox1->setVisible(true);
    AddMode = true;
    Edit1->setFocus();
}

void TtcxxForm::PrepareChange(const db::DataSet& list)
{
    const QString code = list.asString("套餐编号");
    Edit1->setText(code);
    Edit2->setText(list.asString("套餐名称"));
    Edit3->setText(QString::number(list.asInt("有效期(天)")));
    Edit4->setText(list.asString("备注"));
    CurrencyEdit1->setText(text::formatMoney(list.asFloat("售价")));
    // The figures are those of the lines the grid shows and the save
    // writes: a line whose service is gone is neither.
    const auto [n, total] = catalogue::LoadWorkingLines(code);
    lines().open();
    lines().first();
    DBGrid1->setDataSet(&lines());
    LayoutLines();
    ItemCount = n;
    TotalValue = total;
    showTotals();
    setWindowTitle(QStringLiteral("修改套餐"));
    Edit1->setEnabled(false);
    CheckBox1->setVisible(false);
    AddMode = false;
    Edit2->setFocus();
}

void TtcxxForm::BitBtn3Click()
{
    const auto& addLine = services::entries().addPackageLine;
    services::PackageTotals t{ItemCount, TotalValue};
    if (!addLine || !addLine(t)) return;
    ItemCount = t.itemCount;
    TotalValue = t.totalValue;
    showTotals();
    LayoutLines();
}

void TtcxxForm::BitBtn4Click()
{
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
    ItemCount -= 1;
    TotalValue -= lines().asFloat("合计");
    showTotals();
    lines().remove();
    LayoutLines();
}

void TtcxxForm::BitBtn1Click()
{
    const QString code = text::trimmed(Edit1->text());
    if (code.isEmpty()) {
        ui::messageBox(QStringLiteral("套餐编号不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    const QString name = text::trimmed(Edit2->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("套餐名称不能为空！"), ui::MB_ERROR);
        Edit2->setFocus();
        return;
    }
    if (!lines().isOpen() || lines().isEmpty()) {
        ui::messageBox(QStringLiteral("请选择套餐项目！"), ui::MB_EXCLAMATION);
        return;
    }
    if (AddMode && catalogue::PackageCodeExists(code)) {
        ui::messageBox(QStringLiteral("重复的套餐编号！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    ui::setEmptyTo(Edit3);

    catalogue::PackageRecord r;
    r.code = code;
    r.name = name;
    r.price = text::roundCents(ui::boxNumber(CurrencyEdit1));
    r.days = int(ui::boxInt(Edit3));
    r.remark = text::trimmed(Edit4->text());

    // Nothing of the package is written on a failure; the operator may
    // try again.
    if (!ui::guarded([&] { catalogue::SavePackage(r, AddMode, catalogue::WorkingLines(lines())); })) return;
    emit saved();

    if (AddMode && CheckBox1->isChecked()) {
        Edit1->setText(NextAutoNumber(AutoNumberKind::Package, AutoNumberOccasion::SaveMode, code));
        clearFields();
        emptyLines();
        Edit1->setFocus();
        return;
    }
    lines().close();
    accept();
}

void TtcxxForm::reject()
{
    lines().close();
    QDialog::reject();
}
