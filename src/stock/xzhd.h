#pragma once
#include "stock/data/notes.h"

#include <QDialog>
#include <memory>

namespace Ui { class TxzhdForm; }
class TcprkxxForm;

// "添加入库产品" / "添加出库产品": picks products for a stock note, from the
// list or by barcode; "保存" moves the picked lines onto the note.
class TxzhdForm : public QDialog {
    Q_OBJECT
public:
    TxzhdForm(TcprkxxForm* line, QWidget* parent = nullptr);
    ~TxzhdForm() override;

    int NoteKind = 0;   // 1 stock-in, 2 stock-out
    bool Confirmed = false;
    double AddedAmount = 0;   // the picked lines' 金额, when saved

    // Throws db::Error.
    bool Prepare(stock::NoteKind kind);
    void Edit1Change();
    void BitBtn1Click();    // 添加
    void Edit2Enter();      // a barcode
    void BitBtn2Click();    // 保存
    void BitBtn3Click();    // 取消
    void reject() override;

private:
    void addLine(const QString& code, const QString& name, const QString& unit, const QString& packSize, double price);
    void layoutPicked();

    std::unique_ptr<Ui::TxzhdForm> ui_;
    TcprkxxForm* line_;
};
