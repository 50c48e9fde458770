#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TkctjForm; }
class TkcbdmxForm;
class TcpxxreportForm;
namespace listwindow { class List; }

// "库存统计": the stock list with each product's stock, value and cost.
class TkctjForm : public QDialog {
    Q_OBJECT
public:
    explicit TkctjForm(TkcbdmxForm* detail, QWidget* parent = nullptr);
    ~TkctjForm() override;

    // Filters reset, enabled products. Throws db::Error.
    bool Prepare();
    void SpeedButton1Click();   // 查看明细
    void SpeedButton2Click();   // 打印
    void BitBtn1Click();        // 查询
    void reject() override;

private:
    std::unique_ptr<Ui::TkctjForm> ui_;
    TkcbdmxForm* detail_;
    std::unique_ptr<listwindow::List> list_;
    std::unique_ptr<TcpxxreportForm> report_;
};
