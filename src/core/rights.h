// The rights check that guards every opener and action button.
#pragma once
#include "core/data/operators.h"

#include <QString>

// Unless the current operator is "超级用户", the stored right of the
// operator for the function must exist and be granted; otherwise the
// refusal is shown (error icon) and false returned, and the caller stops.
bool CheckOperatorRight(const QString& functionName);
// The same with the refusal text given by the caller (the member list's
// top-up checks "会员交费" but says "对不起，您无权进行充值操作！").
bool CheckOperatorRight(const QString& functionName, const QString& refusal);
QString refusalText(const QString& functionName);
