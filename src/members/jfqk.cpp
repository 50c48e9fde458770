#include "members/jfqk.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int WindowWidth = 640;

const char* const BadHabits[] = {"有吃零食习惯", "肌肉型", "有甜食习惯", "有慢性疾病", "局部型",
                                 "经期不正常", "脂肪型", "排泄不正常", "水肿型", "激素型"};
const char* const Treatments[] = {"全身", "瘦脸", "瘦腿", "瘦手臂", "瘦腰腹", "瘦臀"};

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
    setObjectName("jfqkForm");
    setWindowTitle(QStringLiteral("编辑个人习惯"));

    auto group = [this](int n, const QString& caption, int y, int height) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(n));
        box->setGeometry(10, y, WindowWidth - 20, height);
        GroupBox[n - 1] = box;
        return box;
    };
    auto tick = [this](QGroupBox* box, int n, const char* caption, int x, int y) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), box);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        c->setGeometry(x, y, 116, 24);
        CheckBox[n - 1] = c;
    };
    auto memo = [](QGroupBox* box, const char* name) {
        auto* m = new QPlainTextEdit(box);
        m->setObjectName(name);
        m->setGeometry(12, 24, box->width() - 24, box->height() - 32);
        return m;
    };

    QGroupBox* bad = group(1, QStringLiteral("个人不好的习惯"), 10, 84);
    for (int i = 0; i < 10; ++i) tick(bad, i + 1, BadHabits[i], 14 + (i % 5) * 120, 24 + (i / 5) * 26);
    QGroupBox* plan = group(2, QStringLiteral("治疗方案"), 100, 58);
    for (int i = 0; i < 6; ++i) tick(plan, i + 11, Treatments[i], 14 + i * 100, 24);

    Memo1 = memo(group(3, QStringLiteral("减肥史综述"), 164, 100), "Memo1");
    Memo2 = memo(group(4, QStringLiteral("保健品及口服品记录"), 270, 100), "Memo2");
    Memo3 = memo(group(5, QStringLiteral("生活习惯及饮食习惯"), 376, 100), "Memo3");

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(WindowWidth / 2 - 100, 488, 80, 30);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(WindowWidth / 2 + 20, 488, 80, 30);
    setFixedSize(WindowWidth, 530);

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
