#include "members/jfqk.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui_jfqk.h"

namespace {
// Ticked boxes of a range as "option；option；".
QString tickedOptions(QCheckBox* const* boxes, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        if (boxes[i]->isChecked()) out += boxes[i]->text() + QStringLiteral("；");
    return out;
}
}

TjfqkForm::TjfqkForm(QWidget* parent) : QDialog(parent)
{
    Ui::TjfqkForm form;
    form.setupUi(this);
    ui::fixDesignedSize(this);
    for (int n = 1; n <= 5; ++n) GroupBox[n - 1] = findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(n));
    for (int n = 1; n <= 16; ++n) CheckBox[n - 1] = findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n));
    Memo1 = form.Memo1;
    Memo2 = form.Memo2;
    Memo3 = form.Memo3;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TjfqkForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TjfqkForm::Prepare()
{
    for (QCheckBox* c : CheckBox) c->setChecked(false);
    Memo1->clear();
    Memo2->clear();
    Memo3->clear();
}

void TjfqkForm::BitBtn1Click()
{
    const QStringList lines = {
        QStringLiteral("个人不好的习惯：") + tickedOptions(CheckBox, 10),
        QStringLiteral("治疗方案：") + tickedOptions(CheckBox + 10, 6),
        QStringLiteral("减肥史综述：") + text::trimmed(Memo1->toPlainText()),
        // The label differs from the group's caption; it is what earlier
        // texts of members carry.
        QStringLiteral("保健品及其他口服品记录：") + text::trimmed(Memo2->toPlainText()),
        QStringLiteral("生活习惯及饮食习惯：") + text::trimmed(Memo3->toPlainText()),
    };
    ComposedText = lines.join('\n');
    accept();
}
