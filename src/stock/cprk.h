#pragma once
#include "stock/data/notes.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TcprkForm; }
class TcprkxxForm;
class TxzhdForm;

// "库存增加": the stock-in note, its lines entered before one save. The
// stock-out note TcpckForm is its twin on the same form.
class TcprkForm : public QDialog {
    Q_OBJECT
public:
    TcprkForm(TxzhdForm* picker, TcprkxxForm* line, QWidget* parent = nullptr);
    ~TcprkForm() override;

    stock::NoteKind kind() const { return kind_; }
    // The running total of the lines ("实收金额：", "实付金额：").
    double amount() const { return amount_; }

    // The proposed number, the first type, no note, no lines. Throws db::Error.
    bool Prepare();
    void BitBtn1Click();   // 添加
    void BitBtn2Click();   // 修改
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 保存
    void BitBtn5Click();   // 取消
    void reject() override;

protected:
    TcprkForm(stock::NoteKind kind, TxzhdForm* picker, TcprkxxForm* line, QWidget* parent);

private:
    void setAmount(double a);
    void reopenLines();
    QString lineWord() const;

    std::unique_ptr<Ui::TcprkForm> ui_;
    stock::NoteKind kind_;
    TxzhdForm* picker_;
    TcprkxxForm* line_;
    double amount_ = 0;
};
