#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TczkjzForm; }

// "储值卡结账": the whole amount from the card's stored value, after the
// card password when the member has one.
class TczkjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TczkjzForm(QWidget* parent = nullptr);
    ~TczkjzForm() override;
    bool Confirmed = false;
    QString MemberPassword;
    QString CardNo;
    void Prepare(double amount, double balance, const QString& cardNo, const QString& memberPassword);
    void BitBtn1Click();
private:
    std::unique_ptr<Ui::TczkjzForm> ui_;
};
