// Proposed codes of new services, products, packages and members. The
// proposal only fills the add dialog's code box: the operator may change
// it, and the dialog's own duplicate test decides whether it can be saved.
#pragma once
#include <QString>

// The kinds that can be numbered, each with its switch and minimum width
// in the settings row 系统参数.
enum class AutoNumberKind { Service, Product, Package, Member };

enum class AutoNumberOccasion {
    AddMode,   // an add dialog opens: continue from the row added last
    SaveMode,  // "保存后继续添加": continue from the code just saved
};

// True when every character is '0'..'9' (as every byte of its GBK form
// would be); the empty text gives true. Full-width digits, blanks, signs,
// points and Chinese characters give false.
bool IsAllDigits(const QString& s);

// The proposal for the kind's next code, or "" when numbering is off for
// the kind or the last code is empty or not all digits. The last code + 1,
// zero-padded to the larger of the configured width and the code's own
// length; "1" padded to the width in an empty table. The arithmetic is on
// the digit string itself, so codes of any length neither overflow nor
// lose digits. savedCode is read in save mode only. Shows no message.
QString NextAutoNumber(AutoNumberKind kind, AutoNumberOccasion occasion, const QString& savedCode = {});

// The pure part of the proposal: the code after `last`, at least `width`
// digits ("" when last is empty or not all digits).
QString nextCodeAfter(const QString& last, int width);
