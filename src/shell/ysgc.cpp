/*
 * Puts up a small borderless window with a caption and text ahead of work that blocks the event
 * loop; the command that showed it hides it again.
 */
#include "shell/ysgc.h"
#include <QApplication>
#include <QScreen>

#include "ui_ysgc.h"

TysgcForm::TysgcForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::TysgcForm>())
{
    ui_->setupUi(this);
}

TysgcForm::~TysgcForm() = default;

void TysgcForm::ShowProgress(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    ui_->Panel1->setText(text);
    // Fits the new text first, since centring uses the resulting size.
    adjustSize();
    if (const QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    show();
    raise();
    repaint();
    // User input is held back, so a click cannot start a second command from inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
