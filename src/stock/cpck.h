#pragma once
#include "stock/cprk.h"

// "库存减少": the stock-out note, twin of the stock-in note.
class TcpckForm : public TcprkForm {
    Q_OBJECT
public:
    TcpckForm(TxzhdForm* picker, TcprkxxForm* line, QWidget* parent = nullptr);
};
