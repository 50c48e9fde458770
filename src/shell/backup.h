#pragma once
#include "ui_backup.h"
#include <QDialog>

class TselctdirectoryForm;

// "数据备份": a copy of the database into a chosen folder.
class TbackupForm : public QDialog, public Ui::TbackupForm {
    Q_OBJECT
public:
    explicit TbackupForm(TselctdirectoryForm* picker, QWidget* parent = nullptr);
    // The opener's preparation: the default folder in the path box.
    void FormOpen();
    void BitBtn1Click();   // 备份
    void BitBtn3Click();   // 选择路径
private:
    TselctdirectoryForm* picker_;
};
