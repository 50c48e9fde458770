#pragma once
#include "ui_sjys.h"
#include <QDialog>

class TysgcForm;

// "数据压缩": the database file rewritten without its free pages.
class TsjysForm : public QDialog, public Ui::TsjysForm {
    Q_OBJECT
public:
    explicit TsjysForm(TysgcForm* progress, QWidget* parent = nullptr);
    void BitBtn1Click();   // 开始压缩
private:
    TysgcForm* progress_;
};
