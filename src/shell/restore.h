#pragma once
#include "ui_restore.h"
#include <QDialog>

// "数据恢复": a saved copy put back in place of the database.
class TrestoreForm : public QDialog, public Ui::TrestoreForm {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);
    // The opener's preparation: the default folder in the file box.
    void FormOpen();
    void BitBtn1Click();   // 恢复
    void BitBtn3Click();   // 选择文件
};
