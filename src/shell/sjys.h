#pragma once
#include <memory>
#include <QDialog>

class TysgcForm;

namespace Ui { class TsjysForm; }

// "数据压缩": the database file rewritten without its free pages.
class TsjysForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjysForm(TysgcForm* progress, QWidget* parent = nullptr);
    ~TsjysForm() override;
    void BitBtn1Click();   // 开始压缩
private:
    TysgcForm* progress_;
    std::unique_ptr<Ui::TsjysForm> ui_;
};
