// The member's health profile: the pickers that compose the texts of the
// member dialog's "身体状况" and "个人习惯" tabs.
#pragma once

#include <QString>

class QWidget;

namespace members {

// Pickers behind the member dialog's body-condition and habits fields.
// Each opens with nothing chosen and is shown modally; true when the
// operator pressed "保存", *text then holds the composed text that
// replaces the field as a whole. On "取消" (or closing the window) false
// is returned and *text is untouched. A database error while the picker
// is prepared is shown and the picker stays shut.
bool editBodyCondition(QWidget* parent, QString* text);
bool editHabits(QWidget* parent, QString* text);

} // namespace members

// Unqualified names as the member dialog calls them.
using members::editBodyCondition;
using members::editHabits;
