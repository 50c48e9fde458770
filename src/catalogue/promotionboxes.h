// The checks of the promotion editor's and row dialog's value box: the
// box holds a rate from 0 to 1 or an amount from 0 to a price. A refusal
// is shown and the box focused.
#pragma once
#include <QString>

class QLineEdit;

namespace catalogue {

bool checkRateBox(QLineEdit* box);
// An amount in cents, at most limit. The note, when given, says why the
// limit is what it is.
bool checkAmountBox(QLineEdit* box, double limit, const QString& note = {});

} // namespace catalogue
