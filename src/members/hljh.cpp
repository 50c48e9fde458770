#include "members/hljh.h"
#include "core/datamodule.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ThljhForm::ThljhForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("hljhForm");
    setWindowTitle(QStringLiteral("护理计划"));
    setFixedSize(420, 262);

    auto* l1 = new QLabel(QStringLiteral("项目名称："), this);
    l1->setGeometry(20, 20, 72, 24);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(92, 19, 270, 26);
    SpeedButton1 = new QPushButton(QStringLiteral("..."), this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(366, 19, 30, 26);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setToolTip(QStringLiteral("设置护理项目"));

    auto* l2 = new QLabel(QStringLiteral("项目内容："), this);
    l2->setGeometry(20, 56, 72, 24);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(92, 56, 304, 140);

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(212, 212, 86, 32);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(310, 212, 86, 32);

    ui::installEnterAsTab(this);
    connect(SpeedButton1, &QPushButton::clicked, this, &ThljhForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &ThljhForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ThljhForm::fillItems()
{
    db::DataSet& names = dorvexDMForm->ADODS_list;
    names.close();
    names.setSql("select [项目名称] from [护理项目]");
    names.open();
    ComboBox1->clear();
    for (names.first(); !names.eof(); names.next()) ComboBox1->addItem(names.asString("项目名称"));
    names.close();
}

void ThljhForm::PrepareAdd()
{
    fillItems();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    Memo1->clear();
    AddMode = true;
    ComboBox1->setFocus();
}

bool ThljhForm::PrepareEdit()
{
    db::DataSet& plan = dorvexDMForm->ADODS_tmphljh;
    if (!plan.isOpen() || plan.isEmpty() || plan.recNo() < 0) return false;
    fillItems();
    ComboBox1->setCurrentIndex(ComboBox1->findText(plan.asString("护理项目名称")));
    Memo1->setPlainText(plan.asString("护理内容"));
    AddMode = false;
    ComboBox1->setFocus();
    return true;
}

void ThljhForm::SpeedButton1Click()
{
    if (const auto& edit = services::entries().editLookupList) edit(services::NursingItemList, ComboBox1);
}

void ThljhForm::BitBtn1Click()
{
    const QString item = ComboBox1->currentIndex() >= 0 ? text::trimmed(ComboBox1->currentText()) : QString();
    if (item.isEmpty()) {
        ui::messageBox(QStringLiteral("项目名称不能为空！"), ui::MB_ERROR);
        ComboBox1->setFocus();
        return;
    }
    const QString content = text::trimmed(Memo1->toPlainText());
    db::DataSet& plan = dorvexDMForm->ADODS_tmphljh;
    try {
        if (!plan.isOpen()) plan.open();
        if (AddMode) {
            // The sequence column counts the lines before this one; after a
            // deletion it may repeat a number still in use.
            const int before = plan.recordCount();
            plan.append();
            plan.setValue(plan.fieldName(0), before);
        } else {
            if (plan.recNo() < 0) return;
            plan.edit();
        }
        plan.setValue("护理项目名称", item);
        plan.setValue("护理内容", content);
        plan.post();
    } catch (const db::Error& e) {
        if (plan.editing()) plan.cancel();
        ui::reportUnhandled(e);
        return;
    }
    accept();
}
