#include "catalogue/tcxx.h"
#include "catalogue/itemforms.h"
#include "core/autonumber.h"
#include "core/datamodule.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/app.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The text of the panel under the package's line grid.
QString panelText(const services::PackageTotals& t)
{
    return QStringLiteral("  由 ") + QString::number(t.itemCount) + QStringLiteral(" 项服务组成套餐，总价值 ")
        + text::formatNumber(t.totalValue) + QStringLiteral(" 元");
}
}

namespace packages {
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
} // namespace packages

namespace {
db::DataSet& lines() { return dorvexDMForm->ADODS_tmptcmx; }

QLineEdit* edit(QWidget* parent, const char* name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumSize(76, 30);
    return b;
}
}

TtcxxForm::TtcxxForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("tcxxForm");
    setWindowTitle(QStringLiteral("套餐信息"));
    resize(660, 540);

    auto* v = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("套餐基本信息"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* g = new QGridLayout(GroupBox1);
    g->addWidget(new QLabel(QStringLiteral("套餐编号："), GroupBox1), 0, 0);
    Edit1 = edit(GroupBox1, "Edit1", 150);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("套餐名称："), GroupBox1), 0, 2);
    Edit2 = edit(GroupBox1, "Edit2", 250);
    g->addWidget(Edit2, 0, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("售    价："), GroupBox1), 1, 0);
    CurrencyEdit1 = edit(GroupBox1, "CurrencyEdit1", 150);
    {
        QFont f = CurrencyEdit1->font();
        f.setBold(true);
        CurrencyEdit1->setFont(f);
        QPalette p = CurrencyEdit1->palette();
        p.setColor(QPalette::Text, Qt::red);
        CurrencyEdit1->setPalette(p);
    }
    g->addWidget(CurrencyEdit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("有 效 期："), GroupBox1), 1, 2);
    auto* days = new QHBoxLayout;
    Edit3 = edit(GroupBox1, "Edit3", 80);
    days->addWidget(Edit3);
    days->addWidget(new QLabel(QStringLiteral("天"), GroupBox1));
    days->addStretch(1);
    g->addLayout(days, 1, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("备注信息："), GroupBox1), 2, 0);
    Edit4 = new QLineEdit(GroupBox1);
    Edit4->setObjectName("Edit4");
    g->addWidget(Edit4, 2, 1, 1, 4);
    g->setColumnStretch(4, 1);
    v->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("套餐包含服务项目列表"), this);
    GroupBox2->setObjectName("GroupBox2");
    auto* lv = new QVBoxLayout(GroupBox2);
    auto* lb = new QHBoxLayout;
    BitBtn3 = button(GroupBox2, QStringLiteral("添加"), "BitBtn3");
    BitBtn4 = button(GroupBox2, QStringLiteral("修改"), "BitBtn4");
    BitBtn5 = button(GroupBox2, QStringLiteral("删除"), "BitBtn5");
    lb->addWidget(BitBtn3);
    lb->addWidget(BitBtn4);
    lb->addWidget(BitBtn5);
    lb->addStretch(1);
    lv->addLayout(lb);
    DBGrid1 = new ui::DataGrid(GroupBox2);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setRowSelect(true);
    lv->addWidget(DBGrid1, 1);
    Panel1 = new QLabel(GroupBox2);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setMinimumHeight(28);
    {
        QPalette p = Panel1->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        Panel1->setPalette(p);
    }
    lv->addWidget(Panel1);
    v->addWidget(GroupBox2, 1);

    auto* bottom = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("保存后继续添加"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    BitBtn1 = button(this, QStringLiteral("保存"), "BitBtn1");
    BitBtn2 = button(this, QStringLiteral("取消"), "BitBtn2");
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    v->addLayout(bottom);

    catalogue::makeCountBox(Edit3);
    catalogue::makeMoneyBox(CurrencyEdit1);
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
    const auto [n, total] = packages::LoadWorkingLines(code);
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
    if (AddMode && packages::PackageCodeExists(code)) {
        ui::messageBox(QStringLiteral("重复的套餐编号！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    catalogue::zeroIfEmpty(Edit3);

    packages::PackageRecord r;
    r.code = code;
    r.name = name;
    r.price = text::roundCents(ui::boxNumber(CurrencyEdit1));
    r.days = int(ui::boxInt(Edit3));
    r.remark = text::trimmed(Edit4->text());

    dorvexDMForm->ADODS_tcxx.close();
    try {
        packages::SavePackage(r, AddMode, packages::WorkingLines(lines()));
    } catch (const db::Error& e) {
        // Nothing of the package was written; the operator may try again.
        if (ReopenList) ReopenList();
        ui::reportUnhandled(e);
        return;
    }
    if (ReopenList) ReopenList();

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
