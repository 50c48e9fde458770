/*
 * Gathers a member's habits from sixteen tick boxes and three memos and composes them into one
 * text on save. The constructor looks the boxes up once by object name, and both Prepare and the
 * save handler then work through that array. Prepare resets the inputs but leaves ComposedText as
 * it was. Cancelling also leaves ComposedText alone, so a caller should read it only after the
 * dialog was accepted.
 */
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
    // Each ticked caption brings its own separator, so the result ends in one; with nothing ticked
    // it is empty.
    QString out;
    for (int i = 0; i < count; ++i)
        if (boxes[i]->isChecked()) out += boxes[i]->text() + QStringLiteral("；");
    return out;
}
}

TjfqkForm::TjfqkForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TjfqkForm)
{
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    for (int n = 1; n <= 16; ++n) boxes_[n - 1] = findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n));

    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TjfqkForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the unique_ptr needs the full Ui type, which the header only declares.
TjfqkForm::~TjfqkForm() = default;

void TjfqkForm::Prepare()
{
    for (QCheckBox* c : boxes_) c->setChecked(false);
    ui_->Memo1->clear();
    ui_->Memo2->clear();
    ui_->Memo3->clear();
}

void TjfqkForm::BitBtn1Click()
{
    // The second range starts at boxes_[10], which is CheckBox11, and runs to CheckBox16. A label
    // is written even when nothing follows it, so the text has five labelled parts whatever was
    // filled in.
    const QStringList lines = {
        QStringLiteral("个人不好的习惯：") + tickedOptions(boxes_, 10),
        QStringLiteral("治疗方案：") + tickedOptions(boxes_ + 10, 6),
        QStringLiteral("减肥史综述：") + text::trimmed(ui_->Memo1->toPlainText()),
        // The label differs from the group's caption; it is what earlier
        // texts of members carry.
        QStringLiteral("保健品及其他口服品记录：") + text::trimmed(ui_->Memo2->toPlainText()),
        QStringLiteral("生活习惯及饮食习惯：") + text::trimmed(ui_->Memo3->toPlainText()),
    };
    ComposedText = lines.join('\n');
    accept();
}
