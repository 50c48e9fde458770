#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TcprkxxForm; }

// The line of a stock note: unit price, quantity and note of one product
// ("添加入库产品", "添加出库产品", "修改产品"). It hands the line back; the
// caller writes it.
class TcprkxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TcprkxxForm(QWidget* parent = nullptr);
    ~TcprkxxForm() override;

    // 1 a line picked in the picker, 2 a stock-in line modified, 3 a
    // stock-out line modified.
    int LineMode = 0;
    double OldLineAmount = 0;

    struct Line {
        QString code, name, unit, packSize, note;
        double price = 0, quantity = 0, amount = 0;
    };
    bool Confirmed = false;
    Line Result;

    void Prepare(const Line& line, int mode, double oldAmount, const QString& caption);
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TcprkxxForm> ui_;
};
