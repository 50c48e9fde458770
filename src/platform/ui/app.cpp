/*
 * Puts a try block around Qt's event delivery and turns a caught std::exception into an error box.
 */
#include "platform/ui/app.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Types not derived from std::exception are not caught and pass on to the caller.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportUnhandled(e);
    }
    return false;
}

void reportUnhandled(const std::exception& e)
{
    if (auto* dbe = dynamic_cast<const db::Error*>(&e))
        messageBox(dbe->text(), MB_ERROR);
    else
        messageBox(QString::fromUtf8(e.what()), MB_ERROR);
}

} // namespace ui
