// Showing a window modally. Everything that blocks on a window goes
// through showModal so that tests can script the window instead.
#pragma once

#include <QWidget>
#include <functional>

namespace ui {

// Shows w modally and returns its result: QDialog::exec's value for a
// dialog; for any other widget 0, once it is hidden again.
//
// With a hook installed nothing blocks: w is shown (not modally), the
// hook runs and may fill controls and click buttons, and w is hidden
// afterwards. The result is then the dialog's own result when the hook
// ended it (accept, reject, done), otherwise the hook's return value.
// A window that ends itself while being shown (in its show handler) is
// not handed to the hook, as a real user would never see it. Nested
// showModal calls made by the hook's clicks go through the hook too.
int showModal(QWidget* w);

using ModalHook = std::function<int(QWidget* w)>;
// An empty function restores real modal showing. Returns the hook in
// force before.
ModalHook setModalHook(ModalHook hook);

} // namespace ui
