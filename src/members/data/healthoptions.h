// The six option lists of the body-condition picker: which table holds
// each group's options, how many places and characters the picker gives
// it, and the read and the rewrite of a list.
#pragma once

#include <QString>
#include <QStringList>

namespace members {

// One group of the body-condition picker and the table of its options.
struct OptionGroup {
    int groupNo;          // 1-6
    QString caption;      // group caption, also the editor's caption
    QString label;        // what the group's line of the composed text starts with
    QString table;        // option table, rows in option order
    int maxOptionCount;   // places on the picker
    int maxOptionChars;   // a character is two GBK bytes
    bool single;          // one choice (radio buttons) or any
    int firstPlace;       // number of the group's first control (RadioButton1, CheckBox16 ...)
};
inline constexpr int OptionGroupCount = 6;
// Group 1-6; nullptr for any other number.
const OptionGroup* optionGroup(int groupNo);

// The option names of a group in table order (all rows, also those
// beyond the group's places). Throws db::Error.
QStringList readOptions(const OptionGroup& group);
// Replaces the group's table by the names, in this order, as typed. One
// transaction: on failure the old list stays. Throws db::Error.
void writeOptions(const OptionGroup& group, const QStringList& names);

} // namespace members
