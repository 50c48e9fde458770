#pragma once
#include <memory>
#include <QDialog>

namespace Ui { class TrestoreForm; }

// "数据恢复": a saved copy put back in place of the database.
class TrestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);
    ~TrestoreForm() override;
    // The opener's preparation: the default folder in the file box.
    void FormOpen();
    void BitBtn1Click();   // 恢复
    void BitBtn3Click();   // 选择文件
private:
    std::unique_ptr<Ui::TrestoreForm> ui_;
};
