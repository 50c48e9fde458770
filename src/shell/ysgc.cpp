#include "shell/ysgc.h"
#include <QApplication>
#include <QScreen>

TysgcForm::TysgcForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setupUi(this);
}

void TysgcForm::ShowProgress(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    Panel1->setText(text);
    adjustSize();
    if (const QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
