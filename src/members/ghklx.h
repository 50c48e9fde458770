#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TghklxForm; }

// "更换卡类型": changes the card type of the list's current member and
// nothing else.
class TghklxForm : public QDialog {
    Q_OBJECT
public:
    explicit TghklxForm(QWidget* parent = nullptr);
    ~TghklxForm() override;

    // The member's number and its current type; the pick list refilled
    // with every type but "意向会员", the current one selected.
    void Prepare(const QString& cardNo, const QString& cardType);
    QString CardNo;

    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TghklxForm> ui_;
};
