/*
 * Shows modal messages and turns the button pressed into ID_OK or ID_CANCEL. The three shorthands
 * go through messageBox, which asks the sink first; when one is set, its answer is returned and no
 * box is built.
 */
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace ui {

namespace {
// Built on first use, so a sink can be set even during static initialisation. The reference lets
// setMessageSink swap the stored function.
MessageSink& sink()
{
    static MessageSink s;
    return s;
}

QMessageBox::Icon iconOf(int flags)
{
    // Keeps the icon bits only: MB_QUESTION, 33 or 0x21, gives 0x20.
    switch (flags & 0xF0) {
    case 0x10: return QMessageBox::Critical;
    case 0x20: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case 0x40: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

MessageSink setMessageSink(MessageSink s)
{
    return std::exchange(sink(), std::move(s));
}

int messageBox(const QString& text, int flags)
{
    if (sink())
        return sink()(MessageCaption, text, flags);

    QMessageBox box(iconOf(flags), MessageCaption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if ((flags & 0x0F) == 1) {
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    box.exec();
    // Compares with ok rather than cancel, so a box that ended with no button clicked also counts
    // as cancelled.
    if (cancel && box.clickedButton() != ok)
        return ID_CANCEL;
    return ID_OK;
}

void showError(const QString& text)
{
    messageBox(text, MB_ERROR);
}

void showNotice(const QString& text)
{
    messageBox(text, MB_EXCLAMATION);
}

bool confirm(const QString& text)
{
    return messageBox(text, MB_QUESTION) == ID_OK;
}

} // namespace ui
