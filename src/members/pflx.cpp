/*
 * Edits the options of one group as plain text, one per line. Prepare must run first: it loads the
 * list and remembers the group and its limits, which the save handler then uses. Saving checks the
 * lines, writes the whole list, announces it through written and closes the dialog. A failed check
 * or write leaves the dialog open with the text intact.
 */
#include "members/pflx.h"
#include "members/data/healthoptions.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include "ui_pflx.h"

TpflxForm::TpflxForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TpflxForm)
{
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TpflxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TpflxForm::~TpflxForm() = default;

bool TpflxForm::Prepare(int groupNo)
{
    const members::OptionGroup* group = members::optionGroup(groupNo);
    if (!group) return false;
    // Read before any field or widget is touched, so if this throws, the dialog still holds its
    // previous group in full.
    const QStringList names = members::readOptions(*group);
    ui_->Memo1->setPlainText(names.join('\n'));
    setWindowTitle(group->caption);
    GroupNo = group->groupNo;
    MaxOptionCount = group->maxOptionCount;
    MaxOptionChars = group->maxOptionChars;
    return true;
}

// lineNo counts from 0 and includes empty lines. Keeping the anchor makes the cursor select the
// line, so typing replaces it.
void TpflxForm::selectLine(int lineNo)
{
    const QTextBlock block = ui_->Memo1->document()->findBlockByNumber(lineNo);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    ui_->Memo1->setTextCursor(cursor);
    ui_->Memo1->setFocus();
}

void TpflxForm::BitBtn1Click()
{
    const members::OptionGroup* group = members::optionGroup(GroupNo);
    if (!group) return;
    const QString caption = windowTitle();

    const QStringList lines = ui_->Memo1->toPlainText().split('\n');
    QStringList names;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Empty lines are dropped, but i still counts them, so selectLine finds the right line. A
        // line of blanks is not empty and is kept as an option.
        if (line.isEmpty()) continue;
        // Chinese characters take two bytes in GBK and ASCII one, hence the doubled limit: with a
        // limit of 10, ten Chinese characters or twenty letters still pass.
        if (text::gbkLength(line) > 2 * MaxOptionChars) {
            ui::messageBox(caption + QStringLiteral("不能超过") + QString::number(MaxOptionChars) + QStringLiteral("个字！"),
                           ui::MB_EXCLAMATION);
            selectLine(i);
            return;
        }
        names << line;
    }
    // Counts only the lines kept; a list of exactly MaxOptionCount passes.
    if (names.size() > MaxOptionCount) {
        ui::messageBox(caption + QStringLiteral("不能超过") + QString::number(MaxOptionCount) + QStringLiteral("种！"),
                       ui::MB_EXCLAMATION);
        return;
    }

    // On a database error the list in the table is unchanged; the operator
    // may try again.
    if (!ui::guarded([&] { members::writeOptions(*group, names); })) return;
    // Sent only after the write succeeded, so listeners never show a list that was not stored.
    emit written(GroupNo, names);
    accept();
}
