// Key handling of dialogs and numeric boxes.
#pragma once

#include <QString>
#include <QtGlobal>

class QLineEdit;
class QWidget;

namespace ui {

// DigitKeyFilter: a typed character other than '0'-'9' is discarded.
// Editing and navigation keys (Backspace, Delete, arrows, Home/End, Tab,
// Enter, Ctrl+C/V/X/A/Z) keep working; pasted text is not filtered.
void installDigitFilter(QLineEdit* box);
// A password box: typed characters show as "*" (not the platform's bullet).
void maskWithStars(QLineEdit* box);
// DecimalKeyFilter: the same, and the point '.' is let through (a second
// point too; the reader of the box decides what the text is worth).
void installDecimalFilter(QLineEdit* box);

// Enter anywhere in the window moves the focus to the next control in
// tab order, as Tab does, and is consumed. Exceptions: on a push button
// Enter presses the button; multi-line text boxes keep their Enter.
void installEnterAsTab(QWidget* window);

// A numeric box left empty reads "0" once it loses the focus.
void installEmptyBecomesZero(QLineEdit* box);
// The same with another text ("0.0", "1").
void installEmptyReads(QLineEdit* box, const QString& text);

// The value of a numeric box; a text that is not a number ("1..2",
// pasted "abc", empty) reads as 0. Never throws.
double boxNumber(const QLineEdit* box);
qint64 boxInt(const QLineEdit* box);
// True when the box holds a number (surrounding blanks ignored).
bool boxNumberOk(const QLineEdit* box);
bool boxIntOk(const QLineEdit* box);

} // namespace ui
