#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TspjcForm; }
class TtjjcForm;
class TqcjcspForm;
class TspjcreportForm;
class TspqcreportForm;

// "商品寄存": goods customers left with the parlour and what they took out.
class TspjcForm : public QDialog {
    Q_OBJECT
public:
    TspjcForm(TtjjcForm* add, TqcjcspForm* takeOut, QWidget* parent = nullptr);
    ~TspjcForm() override;

    // Deposits still held and valid, all take-outs. Throws db::Error.
    bool Prepare();
    void BitBtn1Click();        // 查询
    void SpeedButton1Click();   // 寄存
    void SpeedButton2Click();   // 取出
    void SpeedButton3Click();   // 删除
    void SpeedButton4Click();   // 打印
    void reject() override;

private:
    void reopenDeposits();
    void reopenTakeOuts();

    std::unique_ptr<Ui::TspjcForm> ui_;
    TtjjcForm* add_;
    TqcjcspForm* takeOut_;
    std::unique_ptr<TspjcreportForm> depositReport_;
    std::unique_ptr<TspqcreportForm> takeOutReport_;
};
