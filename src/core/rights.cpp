/*
 * Asks operatorHasRight about a function and, when it is refused, shows a message before returning
 * false.
 */
#include "core/rights.h"
#include "platform/ui/msgbox.h"

QString refusalText(const QString& functionName)
{
    // The general pattern would put 操作 after 操作权限, so this function has a wording of its own.
    if (functionName == QStringLiteral("操作权限"))
        return QStringLiteral("对不起，您无权进行操作权限设置！");
    return QStringLiteral("对不起，您无权进行") + functionName + QStringLiteral("操作！");
}

bool CheckOperatorRight(const QString& functionName, const QString& refusal)
{
    const bool granted = operatorHasRight(functionName);
    if (!granted) ui::messageBox(refusal, ui::MB_ERROR);
    return granted;
}

bool CheckOperatorRight(const QString& functionName)
{
    return CheckOperatorRight(functionName, refusalText(functionName));
}
