// Shared by the units of the member dialog only.
#pragma once
#include <QString>

// The tabs of the member dialog, in order.
enum MemberDialogTab { TabCard, TabPackage, TabBody, TabHabits, TabPlan, TabPhotos, TabMeasures };

// What both password boxes hold while editing a member who has a
// password: it shows as masked characters, is never the password itself,
// and cannot be typed (control characters).
inline const QString PasswordPlaceholder = QString(6, QChar(0x07));
