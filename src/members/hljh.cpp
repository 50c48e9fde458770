#include "members/hljh.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/app.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/formkit.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui_hljh.h"

ThljhForm::ThljhForm(QWidget* parent) : QDialog(parent)
{
    Ui::ThljhForm form;
    form.setupUi(this);
    ui::fixDesignedSize(this);
    ComboBox1 = form.ComboBox1;
    SpeedButton1 = form.SpeedButton1;
    ui::fitSmallButton(SpeedButton1, {30, 26});
    Memo1 = form.Memo1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ui::installEnterAsTab(this);
    connect(SpeedButton1, &QPushButton::clicked, this, &ThljhForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &ThljhForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ThljhForm::fillItems()
{
    ui::fillCombo(ComboBox1, dorvexDMForm->ADODS_list, "select [项目名称] from [护理项目]");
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
