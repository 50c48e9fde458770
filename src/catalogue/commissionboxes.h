// The number boxes of the commission editors: a box is read only when it
// holds a number, so a save never deletes a rule to write a figure that
// was typed as "1..2".
#pragma once
#include <initializer_list>

class QLabel;
class QLineEdit;

namespace catalogue {

// Empties the box to "0"; true when it then holds a number, otherwise
// "请在“<label>”中输入一个数字！" is shown and the box takes the focus.
bool checkNumberBox(QLabel* label, QLineEdit* box);

struct LabelledBox {
    QLabel* label;
    QLineEdit* box;
};
// The three order kinds' boxes: each left empty becomes "0"; when used
// (a method other than "不参与提成"), the boxes in use must hold numbers
// (only the first in single-value mode, whose number then counts for all
// three). False after a refusal; given is then untouched.
bool readGivenBoxes(std::initializer_list<LabelledBox> boxes, bool singleValue, bool used, double given[3]);

} // namespace catalogue
