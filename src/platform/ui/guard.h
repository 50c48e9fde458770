// The handler guard. Throwing out of a Qt slot is undefined, so a slot
// that touches the database runs its body through guarded: a db::Error is
// shown in an error box (16) with its text, and the slot returns normally.
#pragma once
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"

#include <utility>

namespace ui {

// Runs f; true when it ran through, false when a db::Error was shown.
template <class F> bool guarded(F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const db::Error& e) {
        showError(e.text());
        return false;
    }
}

} // namespace ui
