#include "members/pflx.h"
#include "members/healthprofile.h"
#include "members/pfzk.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include "ui_pflx.h"

TpflxForm::TpflxForm(QWidget* parent) : QDialog(parent)
{
    Ui::TpflxForm form;
    form.setupUi(this);
    ui::fixDesignedSize(this);
    Memo1 = form.Memo1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, &TpflxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TpflxForm::Prepare(int groupNo)
{
    const members::OptionGroup* group = members::optionGroup(groupNo);
    if (!group) return false;
    const QStringList names = members::readOptions(*group);
    Memo1->setPlainText(names.join('\n'));
    setWindowTitle(group->caption);
    GroupNo = group->groupNo;
    MaxOptionCount = group->maxOptionCount;
    MaxOptionChars = group->maxOptionChars;
    return true;
}

void TpflxForm::selectLine(int lineNo)
{
    const QTextBlock block = Memo1->document()->findBlockByNumber(lineNo);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Memo1->setTextCursor(cursor);
    Memo1->setFocus();
}

void TpflxForm::BitBtn1Click()
{
    const members::OptionGroup* group = members::optionGroup(GroupNo);
    if (!group) return;
    const QString caption = windowTitle();

    const QStringList lines = Memo1->toPlainText().split('\n');
    QStringList names;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) continue;
        if (text::gbkLength(line) > 2 * MaxOptionChars) {
            ui::messageBox(caption + QStringLiteral("不能超过") + QString::number(MaxOptionChars) + QStringLiteral("个字！"),
                           ui::MB_EXCLAMATION);
            selectLine(i);
            return;
        }
        names << line;
    }
    if (names.size() > MaxOptionCount) {
        ui::messageBox(caption + QStringLiteral("不能超过") + QString::number(MaxOptionCount) + QStringLiteral("种！"),
                       ui::MB_EXCLAMATION);
        return;
    }

    try {
        members::writeOptions(*group, names);
    } catch (const db::Error& e) {
        // The list in the table is unchanged; the operator may try again.
        ui::messageBox(e.text(), ui::MB_ERROR);
        return;
    }
    if (Picker) {
        Picker->clearGroup(GroupNo);
        Picker->fillGroup(GroupNo, names);
    }
    accept();
}
