// The one message box of the system: captioned "提示信息", with the icon
// and buttons chosen by the old platform's flag numbers. Tests install a
// sink that records each message and answers it instead of showing a box.
#pragma once

#include <QString>
#include <functional>

namespace ui {

enum { MB_ERROR = 16, MB_EXCLAMATION = 48, MB_QUESTION = 33 };
enum { ID_OK = 1, ID_CANCEL = 2 };

inline const QString MessageCaption = QStringLiteral("提示信息");

// Shows a modal box and returns ID_OK or ID_CANCEL. The low four bits of
// flags pick the buttons (0 OK, 1 OK and Cancel), the next four the icon
// (16 error, 32 question, 48 exclamation, 64 information). Closing the box
// without a button answers Cancel where there is one, else OK.
int messageBox(const QString& text, int flags);

void showError(const QString& text);   // 16
void showNotice(const QString& text);  // 48
bool confirm(const QString& text);     // 33; true only on OK

// With a sink installed no box is shown: the sink gets the caption, the
// text and the flags and returns the answer. An empty function restores
// the real boxes. Returns the sink in force before.
using MessageSink = std::function<int(const QString& caption, const QString& text, int flags)>;
MessageSink setMessageSink(MessageSink sink);

} // namespace ui
