#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TghkhForm; }

// "更换卡号": gives the member of the list's current row a new card
// number and carries every row under the old number over to it.
class TghkhForm : public QDialog {
    Q_OBJECT
public:
    explicit TghkhForm(QWidget* parent = nullptr);
    ~TghkhForm() override;

    // The member's number (the one replaced) and name; the field emptied.
    void Prepare(const QString& cardNo, const QString& name);
    // The number the member carries after "确定".
    QString NewCardNo;

    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TghkhForm> ui_;
};
