#include "catalogue/sztc.h"
#include "catalogue/commissionboxes.h"
#include "catalogue/xgtc.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_sztc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
void setLabelColour(QLabel* l, QColor c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The texts that name the item's kind.
struct KindTexts {
    const char* group;
    const char* number;
    const char* name;
    const char* allItems;
    const char* note;
};

KindTexts textsOf(const QString& kind)
{
    if (kind == catalogue::ProductKind)
        return {"产品信息", "产品编号：", "产品名称：", "所有产品都按照该策略提成", "说明：指产品在会员消费时服务员工的提成。"};
    if (kind == catalogue::CardKind)
        return {"会员卡信息", "卡 编 号：", "卡 名 称：", "所有会员卡都按照该策略提成", "说明：指会员卡在销售时美容顾问的提成。"};
    if (kind == catalogue::PackageKind)
        return {"套餐信息", "套餐编号：", "套餐名称：", "所有套餐都按照该策略提成", "说明：指套餐在销售时美容顾问的提成。"};
    return {"服务项目信息", "项目编号：", "项目名称：", "所有服务项目都按照该策略提成", "说明：指项目在会员消费时服务员工的提成。"};
}
}

TsztcForm::TsztcForm(TxgtcForm* rowEditor, QWidget* parent) : QDialog(parent), rowEditor_(rowEditor)
{
    Ui::TsztcForm form;
    form.setupUi(this);
    GroupBox1 = form.GroupBox1;
    Label1 = form.Label1;
    Label2 = form.Label2;
    Label3 = form.Label3;
    Label4 = form.Label4;
    Label5 = form.Label5;
    Label6 = form.Label6;
    Label7 = form.Label7;
    Label8 = form.Label8;
    GroupBox2 = form.GroupBox2;
    RadioButton1 = form.RadioButton1;
    Label9 = form.Label9;
    ComboBox1 = form.ComboBox1;
    Label10 = form.Label10;
    Edit1 = form.Edit1;
    Label11 = form.Label11;
    Edit2 = form.Edit2;
    Label12 = form.Label12;
    Edit3 = form.Edit3;
    RadioButton2 = form.RadioButton2;
    Label13 = form.Label13;
    BitBtn3 = form.BitBtn3;
    DBGrid1 = form.DBGrid1;
    CheckBox1 = form.CheckBox1;
    Label14 = form.Label14;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ComboBox1->addItems({commission::methodAt(0), commission::methodAt(1), commission::methodAt(2)});
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) {
        ui::makeMoneyBox(box);
    }
    DBGrid1->setDataSet(&dorvexDMForm->ADODS_tmpxstc2);
    DBGrid1->setRowSelect(true);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(RadioButton1, &QRadioButton::clicked, this, &TsztcForm::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TsztcForm::RadioButton2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TsztcForm::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TsztcForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TsztcForm::layoutWorkingCopy()
{
    ui::LayoutGridColumns(DBGrid1, {ui::Hidden, 70, 80, 95, 88, 95, 88, 95, 88});
}

void TsztcForm::PrepareEdit(const RuleItem& item, const QVector<catalogue::TypeRule>& rules)
{
    item_ = item;
    Label5->setText(item.number);
    Label6->setText(item.name);
    Label7->setText(text::formatNumber(item.price));
    Label8->setText(item.remark);

    const KindTexts k = textsOf(item.kind);
    GroupBox1->setTitle(QString::fromUtf8(k.group));
    Label1->setText(QString::fromUtf8(k.number));
    Label2->setText(QString::fromUtf8(k.name));
    CheckBox1->setText(QString::fromUtf8(k.allItems));
    Label14->setText(QString::fromUtf8(k.note));
    const bool single = catalogue::isSingleValueKind(item.kind);
    Label10->setText(single ? QStringLiteral("销售提成：") : QStringLiteral("轮单提成："));
    for (QWidget* w : {static_cast<QWidget*>(Label11), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label12),
                       static_cast<QWidget*>(Edit3)})
        w->setVisible(!single);
    CheckBox1->setChecked(false);

    // The stored rule shows the editor as it was left.
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql("select * from [销售提成设置] where [类别]=:lb and [编号]=:bh");
    q.setParam("lb", item.kind);
    q.setParam("bh", item.number);
    q.open();
    int form = 1, position = 0;
    double typed[3] = {0, 0, 0};
    if (!q.isEmpty()) {
        form = int(q.asInt("提成形式"));
        position = int(q.asInt("提成结果"));
        typed[0] = q.asFloat("轮单提成");
        typed[1] = q.asFloat("点单提成");
        typed[2] = q.asFloat("其它提成");
    }
    q.close();
    if (position < 0 || position > 2) position = 0;
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(position);
    }
    Edit1->setText(text::formatNumber(typed[0]));
    Edit2->setText(text::formatNumber(typed[1]));
    Edit3->setText(text::formatNumber(typed[2]));
    setUniform(form != 2);

    // The working copy.
    TdorvexDMForm* dm = dorvexDMForm;
    db::DataSet& copy = dm->ADODS_tmpxstc2;
    copy.close();
    {
        db::Transaction t(dm->mainADOC);
        dm->mainADOC.exec("delete from [临时销售提成2]");
        int counter = 0;
        for (const catalogue::TypeRule& r : rules) {
            dm->mainADOC.exec("insert into [临时销售提成2] values(:xh,:yglx,:tcfs,:ldbl,:ldje,:ddbl,:ddje,:qtbl,:qtje)",
                              {{"xh", counter++}, {"yglx", r.employeeType}, {"tcfs", r.rule.method},
                               {"ldbl", r.rule.percent[0]}, {"ldje", r.rule.amount[0]},
                               {"ddbl", r.rule.percent[1]}, {"ddje", r.rule.amount[1]},
                               {"qtbl", r.rule.percent[2]}, {"qtje", r.rule.amount[2]}});
        }
        t.commit();
    }
    copy.open();
    layoutWorkingCopy();
    copy.first();
    ItemKind = item.kind;
}

void TsztcForm::setUniform(bool uniform)
{
    RadioButton1->setChecked(uniform);
    RadioButton2->setChecked(!uniform);
    ComboBox1->setEnabled(uniform);
    const bool boxes = uniform && ComboBox1->currentIndex() != 0;
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) box->setEnabled(boxes);
    setLabelColour(Label13, uniform ? QColor(128, 128, 128) : QColor(Qt::blue));
    BitBtn3->setEnabled(!uniform);
}

void TsztcForm::ComboBox1Change()
{
    const bool on = ComboBox1->currentIndex() != 0;
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) box->setEnabled(on);
}

void TsztcForm::RadioButton1Click()
{
    setUniform(true);
}

void TsztcForm::RadioButton2Click()
{
    setUniform(false);
}

void TsztcForm::BitBtn3Click()
{
    db::DataSet& copy = dorvexDMForm->ADODS_tmpxstc2;
    if (!copy.isOpen() || copy.isEmpty()) return;
    const int row = copy.recNo();
    const QVector<catalogue::TypeRule> rows = catalogue::readTypeRules(copy);
    if (row < 0 || row >= rows.size()) return;
    rowEditor_->PrepareEdit(rows[row], ItemKind, item_.price);
    if (ui::showModal(rowEditor_) != QDialog::Accepted) return;
    const commission::Rule& r = rowEditor_->result().rule;
    copy.setRecNo(row);
    copy.edit();
    copy.setValue("提成方式", r.method);
    copy.setValue("轮单提成比例(%)", r.percent[0]);
    copy.setValue("轮单提成金额", r.amount[0]);
    copy.setValue("点单提成比例(%)", r.percent[1]);
    copy.setValue("点单提成金额", r.amount[1]);
    copy.setValue("其它提成比例(%)", r.percent[2]);
    copy.setValue("其它提成金额", r.amount[2]);
    try {
        copy.post();
    } catch (const db::Error& e) {
        copy.cancel();
        ui::showError(e.text());
    }
}

void TsztcForm::BitBtn1Click()
{
    catalogue::EditorRules rules;
    rules.form = RadioButton2->isChecked() ? 2 : 1;
    rules.methodPosition = ComboBox1->currentIndex();
    const bool single = catalogue::isSingleValueKind(ItemKind);
    // Every box is read before anything is deleted.
    if (!catalogue::readGivenBoxes({{Label10, Edit1}, {Label11, Edit2}, {Label12, Edit3}}, single,
                                   rules.form == 1 && rules.methodPosition != 0, rules.given))
        return;
    try {
        rules.perType = catalogue::readTypeRules(dorvexDMForm->ADODS_tmpxstc2);
        catalogue::SaveItemRules(ItemKind, item_.number, item_.price, rules, CheckBox1->isChecked());
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    accept();
}

void TsztcForm::FormClose()
{
    dorvexDMForm->ADODS_tmpxstc2.close();
}

void TsztcForm::done(int r)
{
    FormClose();
    QDialog::done(r);
}
