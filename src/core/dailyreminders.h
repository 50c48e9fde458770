// The daily reminders shown at sign-in belong to customer care; the
// sign-in reaches them through this hook, which customer care installs
// when it creates its windows. Until then the hook is empty and the
// sign-in shows nothing.
#pragma once
#include <functional>

namespace care_hooks {
// Rebuilds the five reminder lists and, when any has rows, shows the
// daily reminder window modally.
inline std::function<void()>& showDailyReminders()
{
    static std::function<void()> hook;
    return hook;
}
}
