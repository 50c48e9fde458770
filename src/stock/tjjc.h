#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TtjjcForm; }
class TtjjcsForm;
class TtjjcreportForm;

// "添加寄存": a new deposit ticket: the customer, the items, the note.
class TtjjcForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjjcForm(TtjjcsForm* item, QWidget* parent = nullptr);
    ~TtjjcForm() override;

    bool Saved = false;
    QString TicketNumber;   // the number stored by the last save

    // The proposed number, empty boxes, no items. Throws db::Error.
    bool Prepare();
    void SpeedButton1Click();   // the member look-up
    void BitBtn4Click();        // the look-up's 确定
    void BitBtn5Click();        // the look-up's 取消
    void BitBtn1Click();        // 新寄存
    void SpeedButton2Click();   // add an item
    void SpeedButton3Click();   // remove an item
    void BitBtn2Click();        // 保存
    void reject() override;

private:
    void setCustomerEditable(bool on);
    void closeLists();
    void reopenItems();

    std::unique_ptr<Ui::TtjjcForm> ui_;
    TtjjcsForm* item_;
    std::unique_ptr<TtjjcreportForm> ticket_;
};
