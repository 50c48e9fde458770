// The number boxes of the dialogs. Each takes only what its kind allows,
// typed or pasted (a pasted text that is not such a number is refused),
// and a box left empty reads its empty text ("0") once it loses the focus.
// Enter moves on as Tab does where the window has installEnterAsTab.
#pragma once
#include <QString>

class QLineEdit;

namespace ui {

// A count: digits only, at most `digits` of them (nine fit every integer
// column and its reader).
void makeCountBox(QLineEdit* box, int digits = 9);

// An amount: digits, one point and at most `decimals` decimals.
// emptyText is what an emptied box shows ("0.0" for a one-decimal
// measurement, as the stored ones are shown).
void makeMoneyBox(QLineEdit* box, int digits = 9, int decimals = 2, const QString& emptyText = QStringLiteral("0"));

// True when the box holds an amount as makeMoneyBox takes it: plain
// digits (at most `digits`), one point, at most `decimals` decimals, blanks
// around it ignored. What a reader checks, since a text set by the program
// passes no validator.
bool moneyOk(const QLineEdit* box, int digits = 9, int decimals = 2);

// A rate (a discount factor, a percentage): digits and one point like an
// amount, but its decimals are kept as typed ("0.875", "2.775"), not cut
// at the two of money.
void makeRateBox(QLineEdit* box, int digits = 9, const QString& emptyText = QStringLiteral("0"));
// True when the box holds a rate as makeRateBox takes it.
bool rateOk(const QLineEdit* box, int digits = 9);

// A factor from 0 to 1 with at most two decimals (a card type's
// discounts). An emptied box reads emptyText.
void makeFactorBox(QLineEdit* box, const QString& emptyText = QStringLiteral("0"));
// True when the box holds a plain number from 0 to 1 (blanks around it
// ignored; a stored value with more decimals is still one): what a reader
// checks, since a text set by the program passes no validator.
bool factorOk(const QLineEdit* box);

// A box still empty when its reader comes (it was emptied and not left)
// reads emptyText from then on.
void setEmptyTo(QLineEdit* box, const QString& emptyText = QStringLiteral("0"));

} // namespace ui
