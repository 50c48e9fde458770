#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TskForm; }

// "收款": collects a member's outstanding payment debts (card issue,
// top-up, renewal) with an optional discount; the payment dialog posts
// it. Opened for a card by the member payment statistics.
class TskForm : public QDialog {
    Q_OBJECT
public:
    explicit TskForm(QWidget* parent = nullptr);
    ~TskForm() override;

    double DebtTotal = 0;
    // True after a collection was posted (the caller queries again).
    bool Collected = false;

    // The opener's preparation for a card: false, with the message, when
    // the member owes nothing. Shows nothing.
    bool Prepare(const QString& cardNo);
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TskForm> ui_;
};
