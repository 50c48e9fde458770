#pragma once
#include <memory>
#include <QDialog>

class TselctdirectoryForm;

namespace Ui { class TbackupForm; }

// "数据备份": a copy of the database into a chosen folder.
class TbackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TbackupForm(TselctdirectoryForm* picker, QWidget* parent = nullptr);
    ~TbackupForm() override;
    // The opener's preparation: the default folder in the path box.
    void FormOpen();
    void BitBtn1Click();   // 备份
    void BitBtn3Click();   // 选择路径
private:
    TselctdirectoryForm* picker_;
    std::unique_ptr<Ui::TbackupForm> ui_;
};
