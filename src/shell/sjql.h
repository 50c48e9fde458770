#pragma once
#include "ui_sjql.h"
#include <QDialog>

class TysgcForm;

// "数据清理": the transaction history emptied, the master data kept.
class TsjqlForm : public QDialog, public Ui::TsjqlForm {
    Q_OBJECT
public:
    explicit TsjqlForm(TysgcForm* progress, QWidget* parent = nullptr);
    void BitBtn1Click();   // 开始清理
private:
    TysgcForm* progress_;
};
