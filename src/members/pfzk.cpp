#include "members/pfzk.h"
#include "members/healthprofile.h"
#include "members/pflx.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Where the places of each group sit: how many to a row and how wide a
// place is (groups of longer options get wider places).
struct GroupLayout {
    int perRow;
    int cellWidth;
};
const GroupLayout Layouts[members::OptionGroupCount] = {{8, 96}, {8, 96}, {8, 96}, {6, 128}, {6, 128}, {6, 128}};

const char* const NameProperty = "optionName";
constexpr int WindowWidth = 880;
constexpr int RowHeight = 26;
}

TpfzkForm::TpfzkForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("pfzkForm");
    setWindowTitle(QStringLiteral("编辑身体状况"));

    int y = 10;
    for (int g = 1; g <= members::OptionGroupCount; ++g) {
        const members::OptionGroup& group = *members::optionGroup(g);
        const GroupLayout& lay = Layouts[g - 1];
        const int rows = (group.maxOptionCount + lay.perRow - 1) / lay.perRow;
        const int height = 26 + rows * RowHeight + 6;
        auto* box = new QGroupBox(group.caption, this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(g));
        box->setGeometry(10, y, WindowWidth - 20, height);
        GroupBox[g - 1] = box;
        for (int i = 0; i < group.maxOptionCount; ++i) {
            const int n = group.firstPlace + i;
            QAbstractButton* place;
            if (group.single) {
                auto* r = new QRadioButton(box);
                r->setObjectName(QStringLiteral("RadioButton%1").arg(n));
                RadioButton[n - 1] = r;
                place = r;
            } else {
                auto* c = new QCheckBox(box);
                c->setObjectName(QStringLiteral("CheckBox%1").arg(n));
                CheckBox[n - 1] = c;
                place = c;
            }
            place->setGeometry(14 + (i % lay.perRow) * lay.cellWidth, 24 + (i / lay.perRow) * RowHeight,
                               lay.cellWidth - 4, RowHeight - 2);
            place->hide();
        }
        auto* edit = new QPushButton(QStringLiteral("编辑"), box);
        edit->setObjectName(QStringLiteral("BitBtn%1").arg(g + 2));
        edit->setGeometry(WindowWidth - 20 - 70, 22, 58, 26);
        connect(edit, &QPushButton::clicked, this, [this, g] { EditClick(g); });
        EditButton[g - 1] = edit;
        y += height + 6;
    }

    Label1 = new QLabel(QStringLiteral("其它说明："), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, y + 4, 76, 24);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(92, y + 2, WindowWidth - 92 - 10, 26);
    y += 40;

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(WindowWidth / 2 - 100, y, 80, 30);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(WindowWidth / 2 + 20, y, 80, 30);
    setFixedSize(WindowWidth, y + 44);

    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TpfzkForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QVector<QAbstractButton*> TpfzkForm::places(int groupNo) const
{
    QVector<QAbstractButton*> out;
    const members::OptionGroup* group = members::optionGroup(groupNo);
    if (!group) return out;
    for (int i = 0; i < group->maxOptionCount; ++i) {
        const int n = group->firstPlace + i;
        out << (group->single ? static_cast<QAbstractButton*>(RadioButton[n - 1]) : CheckBox[n - 1]);
    }
    return out;
}

void TpfzkForm::clearGroup(int groupNo)
{
    for (QAbstractButton* place : places(groupNo)) {
        // A radio button can only be unmarked while it is not exclusive.
        const bool exclusive = place->autoExclusive();
        place->setAutoExclusive(false);
        place->setChecked(false);
        place->setAutoExclusive(exclusive);
        place->setText(QString());
        place->setProperty(NameProperty, QString());
        place->hide();
    }
}

void TpfzkForm::fillGroup(int groupNo, const QStringList& names)
{
    const QVector<QAbstractButton*> ps = places(groupNo);
    for (int i = 0; i < ps.size() && i < names.size(); ++i) {
        // The caption shows the name literally: '&' would otherwise mark
        // a shortcut key and vanish.
        ps[i]->setText(QString(names[i]).replace('&', QStringLiteral("&&")));
        ps[i]->setProperty(NameProperty, names[i]);
        ps[i]->show();
    }
}

QString TpfzkForm::optionName(const QAbstractButton* place)
{
    return place->property(NameProperty).toString();
}

void TpfzkForm::Prepare()
{
    for (int g = 1; g <= members::OptionGroupCount; ++g) clearGroup(g);
    Edit1->clear();
    for (int g = 1; g <= members::OptionGroupCount; ++g)
        fillGroup(g, members::readOptions(*members::optionGroup(g)));
}

void TpfzkForm::EditClick(int groupNo)
{
    if (!Editor) return;
    try {
        if (!Editor->Prepare(groupNo)) return;
    } catch (const db::Error& e) {
        ui::messageBox(e.text(), ui::MB_ERROR);
        return;
    }
    ui::showModal(Editor);
}

void TpfzkForm::BitBtn1Click()
{
    QStringList lines;
    for (int g = 1; g <= members::OptionGroupCount; ++g) {
        QString line = members::optionGroup(g)->label;
        for (QAbstractButton* place : places(g))
            if (place->isChecked() && !place->isHidden()) line += optionName(place) + QStringLiteral("；");
        lines << line;
    }
    const QString remark = text::trimmed(Edit1->text());
    if (!remark.isEmpty()) lines << QStringLiteral("其它说明：") + remark;
    ComposedText = lines.join('\n');
    accept();
}
