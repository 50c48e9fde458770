/*
 * Shows the option groups as radio buttons or tick boxes, and composes the marked ones with a
 * remark into a text. The designed controls are a fixed pool of places: places maps a group to its
 * controls, clearGroup empties them and fillGroup captions and shows as many as there are names.
 * Prepare does this for every group from the tables. The option editor reports a rewritten list
 * through its signal, and that group alone is refilled.
 */
#include "members/pfzk.h"
#include "members/data/healthoptions.h"
#include "members/pflx.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui_pfzk.h"

namespace {
// Dynamic property that keeps the stored option name beside the caption, whose '&' characters are
// doubled for display.
const char* const NameProperty = "optionName";
}

TpfzkForm::TpfzkForm(TpflxForm* editor, QWidget* parent)
    : QDialog(parent), ui_(new Ui::TpfzkForm), editor_(editor)
{
    ui_->setupUi(this);
    for (int g = 1; g <= members::OptionGroupCount; ++g) {
        const members::OptionGroup& group = *members::optionGroup(g);
        // BitBtn1 and BitBtn2 are save and cancel, so the edit button of group 1 is BitBtn3, that
        // of group 2 BitBtn4, and so on.
        auto* edit = findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(g + 2));
        connect(edit, &QPushButton::clicked, this, [this, g] { EditClick(g); });
        ui::fitSmallButton(edit, {58, 26});
        for (int i = 0; i < group.maxOptionCount; ++i) {
            // Control names count from 1 and the arrays from 0: place 1 of a single-choice group
            // is RadioButton1, kept in radios_[0]. Radio buttons and check boxes are numbered
            // separately.
            const int n = group.firstPlace + i;
            if (group.single) radios_[n - 1] = findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n));
            else boxes_[n - 1] = findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n));
        }
        // Unfilled places stay hidden but keep their cells, so a group's
        // box keeps its size however few options its table holds.
        for (QAbstractButton* place : places(g)) {
            QSizePolicy keep = place->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            place->setSizePolicy(keep);
            place->hide();
        }
    }
    // The editor rewrote a group's table: its places show the new list.
    if (editor_)
        connect(editor_, &TpflxForm::written, this, [this](int groupNo, const QStringList& names) {
            // Clearing first removes places a shorter list no longer needs. It also drops the
            // group's marks, since a place may now stand for another option; the other groups keep
            // theirs.
            clearGroup(groupNo);
            fillGroup(groupNo, names);
        });

    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TpfzkForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TpfzkForm::~TpfzkForm() = default;

// Works for both kinds of group by returning the common base class. An unknown group gives an
// empty list, which makes clearGroup and fillGroup do nothing. The arrays must already be filled,
// so the constructor calls this only after its lookup loop.
QVector<QAbstractButton*> TpfzkForm::places(int groupNo) const
{
    QVector<QAbstractButton*> out;
    const members::OptionGroup* group = members::optionGroup(groupNo);
    if (!group) return out;
    for (int i = 0; i < group->maxOptionCount; ++i) {
        const int n = group->firstPlace + i;
        out << (group->single ? static_cast<QAbstractButton*>(radios_[n - 1]) : boxes_[n - 1]);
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

// Expects a cleared group: places beyond the last name are not touched here, so old captions would
// stay visible.
void TpfzkForm::fillGroup(int groupNo, const QStringList& names)
{
    const QVector<QAbstractButton*> ps = places(groupNo);
    for (int i = 0; i < ps.size() && i < names.size(); ++i) {
        // The caption shows the name literally: '&' would otherwise mark
        // a shortcut key and vanish.
        ps[i]->setText(QString(names[i]).replace('&', QStringLiteral("&&")));
        // For an option "A&B" the caption becomes "A&&B" while the property keeps "A&B", which is
        // what goes into the composed text.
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
    // All groups are cleared before the first table is read. If a read throws, the groups not yet
    // filled are empty instead of showing marks from the previous member.
    for (int g = 1; g <= members::OptionGroupCount; ++g) clearGroup(g);
    ui_->Edit1->clear();
    for (int g = 1; g <= members::OptionGroupCount; ++g)
        fillGroup(g, members::readOptions(*members::optionGroup(g)));
}

void TpfzkForm::EditClick(int groupNo)
{
    if (!editor_) return;
    bool ready = false;
    // Stops both on a database error and on a group the editor does not know; in neither case is
    // the editor shown.
    if (!ui::guarded([&] { ready = editor_->Prepare(groupNo); }) || !ready) return;
    // The dialog's result is not needed, because a saved list arrives through the written signal
    // while the editor is still open.
    ui::showModal(editor_);
}

void TpfzkForm::BitBtn1Click()
{
    QStringList lines;
    for (int g = 1; g <= members::OptionGroupCount; ++g) {
        // The label is written even if nothing is marked, so each group has its line. Two marked
        // options give the label followed by "A；B；".
        QString line = members::optionGroup(g)->label;
        // isHidden asks whether the place itself was hidden. isVisible would also be false
        // whenever the dialog is not on screen.
        for (QAbstractButton* place : places(g))
            if (place->isChecked() && !place->isHidden()) line += optionName(place) + QStringLiteral("；");
        lines << line;
    }
    const QString remark = text::trimmed(ui_->Edit1->text());
    // Unlike the groups, an empty remark leaves no line behind.
    if (!remark.isEmpty()) lines << QStringLiteral("其它说明：") + remark;
    ComposedText = lines.join('\n');
    accept();
}
