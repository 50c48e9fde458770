// The program's application object. An exception that escapes an event
// handler does not end the program: its text is shown in an error box
// and the program goes on, as the old platform did.
#pragma once

#include <QApplication>
#include <exception>

namespace ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows e's text (db::Error's own text, else what() read as UTF-8) in an
// error box (16). For code paths that catch for themselves.
void reportUnhandled(const std::exception& e);

} // namespace ui
