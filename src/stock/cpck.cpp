/*
 * Turns the shared note form into its stock-out variant through NoteKind::Out.
 */
#include "stock/cpck.h"

TcpckForm::TcpckForm(TxzhdForm* picker, TcprkxxForm* line, QWidget* parent)
    : TcprkForm(stock::NoteKind::Out, picker, line, parent)
{
    setObjectName(QStringLiteral("TcpckForm"));
}
