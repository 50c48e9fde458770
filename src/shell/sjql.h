#pragma once
#include <memory>
#include <QDialog>

class TysgcForm;

namespace Ui { class TsjqlForm; }

// "数据清理": the transaction history emptied, the master data kept.
class TsjqlForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(TysgcForm* progress, QWidget* parent = nullptr);
    ~TsjqlForm() override;
    void BitBtn1Click();   // 开始清理
private:
    TysgcForm* progress_;
    std::unique_ptr<Ui::TsjqlForm> ui_;
};
