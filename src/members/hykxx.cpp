#include "members/hykxx.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_hykxx.h"

namespace members {
namespace {
void run(const QString& sql, const QHash<QString, QVariant>& values)
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql(sql);
    for (auto it = values.begin(); it != values.end(); ++it) q.setParam(it.key(), it.value());
    q.execSql();
}
}

QStringList CardTypeNamesForMember()
{
    db::DataSet& names = dorvexDMForm->ADODS_list;
    names.close();
    // In table order, as the card-type window lists them.
    names.setSql("select [会员卡名称] from [会员卡信息] where [会员卡名称]<>:yxhy order by [编号]");
    names.setParam("yxhy", ProspectCardType);
    names.open();
    QStringList out;
    for (names.first(); !names.eof(); names.next()) out << names.value(0).toString();
    names.close();
    return out;
}

bool CardTypeExists(const QString& name)
{
    db::DataSet& q = dorvexDMForm->ADOQ_hykmcxx;
    q.close();
    q.setParam("hykmc", name);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

bool CardTypeInUse(const QString& name)
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql("select [会员卡号] from [会员信息] where [会员类型]=:hylx");
    q.setParam("hylx", name);
    q.open();
    const bool used = !q.isEmpty();
    q.close();
    return used;
}

void InsertCardType(const CardTypeRecord& r)
{
    run("insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) "
        "values(:hykmc,:knje,:sj,:fwzk,:cpzk,:jy,:bz)",
        {{"hykmc", r.name}, {"knje", r.storedValue}, {"sj", r.price}, {"fwzk", r.serviceDiscount},
         {"cpzk", r.productDiscount}, {"jy", false}, {"bz", r.remark}});
}

void UpdateCardType(const CardTypeRecord& r)
{
    run("update [会员卡信息] set [卡内金额]=:knje,[售价]=:sj,[服务折扣]=:fwzk,[产品折扣]=:cpzk,[备注]=:bz "
        "where [会员卡名称]=:hykmc",
        {{"hykmc", r.name}, {"knje", r.storedValue}, {"sj", r.price}, {"fwzk", r.serviceDiscount},
         {"cpzk", r.productDiscount}, {"bz", r.remark}});
}
} // namespace members

namespace {
// The factor a discount box stands for: from 0 to 1, and 1 when empty or
// anything else (a discount never raises a price, nor pays the member).
double discountValue(const QLineEdit* box)
{
    return ui::factorOk(box) ? text::toDouble(box->text()) : 1;
}
}

ThykxxForm::ThykxxForm(QWidget* parent) : QDialog(parent)
{
    Ui::ThykxxForm form;
    form.setupUi(this);
    ui::fixDesignedSize(this);
    Edit1 = form.Edit1;
    CurrencyEdit1 = form.CurrencyEdit1;
    CurrencyEdit2 = form.CurrencyEdit2;
    Edit2 = form.Edit2;
    Edit3 = form.Edit3;
    Edit4 = form.Edit4;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ui::makeMoneyBox(CurrencyEdit1);
    ui::makeMoneyBox(CurrencyEdit2);
    ui::makeFactorBox(Edit2, QStringLiteral("1"));
    ui::makeFactorBox(Edit3, QStringLiteral("1"));
    ui::installEnterAsTab(this);

    connect(Edit2, &QLineEdit::editingFinished, this, [this] { DiscountExit(Edit2); });
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { DiscountExit(Edit3); });
    connect(BitBtn1, &QPushButton::clicked, this, &ThykxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ThykxxForm::PrepareAdd(int callerMode)
{
    Edit1->clear();
    Edit4->clear();
    Edit2->setText("1");
    Edit3->setText("1");
    CurrencyEdit1->setText(text::formatMoney(0));
    CurrencyEdit2->setText(text::formatMoney(0));
    Edit1->setEnabled(true);
    AddMode = true;
    CallerMode = callerMode;
    setWindowTitle(QStringLiteral("添加会员卡"));
    Edit1->setFocus();
}

void ThykxxForm::PrepareEdit(const db::DataSet& list)
{
    Edit1->setText(list.asString("会员卡名称"));
    CurrencyEdit1->setText(text::formatMoney(list.asFloat("卡内金额")));
    CurrencyEdit2->setText(text::formatMoney(list.asFloat("售价")));
    Edit2->setText(text::formatNumber(list.asFloat("服务折扣")));
    Edit3->setText(text::formatNumber(list.asFloat("产品折扣")));
    Edit4->setText(list.asString("备注"));
    Edit1->setEnabled(false);
    AddMode = false;
    CallerMode = 1;
    setWindowTitle(QStringLiteral("修改会员卡"));
    CurrencyEdit1->setFocus();
}

void ThykxxForm::DiscountExit(QLineEdit* box)
{
    if (!ui::factorOk(box)) box->setText("1");
}

void ThykxxForm::BitBtn1Click()
{
    const QString name = text::trimmed(Edit1->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("会员卡名称不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    if (AddMode && members::CardTypeExists(name)) {
        ui::messageBox(QStringLiteral("重复的会员卡名称！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    // The box may still hold the focus, so its exit rule has not run.
    DiscountExit(Edit2);
    DiscountExit(Edit3);

    members::CardTypeRecord r;
    r.name = name;
    r.storedValue = text::roundCents(ui::boxNumber(CurrencyEdit1));
    r.price = text::roundCents(ui::boxNumber(CurrencyEdit2));
    r.serviceDiscount = discountValue(Edit2);
    r.productDiscount = discountValue(Edit3);
    r.remark = text::trimmed(Edit4->text());

    const bool written = ui::guarded([&] {
        if (AddMode) members::InsertCardType(r);
        else members::UpdateCardType(r);
    });
    if (!written) return;
    emit saved({name, r.storedValue, r.price, Edit2->text(), Edit3->text(), r.remark});
    accept();
}
