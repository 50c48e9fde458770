#pragma once
#include <QDialog>
#include <memory>
#include <QString>
#include <QStringList>
#include "members/data/cardtypes.h"

class QLineEdit;

namespace members {
// What the member dialog receives of a type added from it: the name and
// the values its fields take, the discounts as the texts of their boxes.
struct NewCardType {
    QString name;
    double storedValue = 0;
    double price = 0;
    QString serviceDiscount;
    QString productDiscount;
    QString remark;
};
}

namespace Ui { class ThykxxForm; }

// "会员卡信息": adds or edits one card type. Opened by the card-type list
// (CallerMode 1) and, for adding only, by the member dialog (CallerMode 2).
class ThykxxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThykxxForm(QWidget* parent = nullptr);
    ~ThykxxForm() override;

    bool AddMode = false;
    int CallerMode = 0;   // 1 the card-type list, 2 the member dialog

    // "增加" of the list (callerMode 1) or "添加会员卡" of the member dialog (2).
    void PrepareAdd(int callerMode);
    // "修改": the type's fields; the name stays fixed.
    void PrepareEdit(const members::CardTypeRecord& type);

    // A discount box left: empty, unreadable or above 1 becomes "1".
    void DiscountExit(QLineEdit* box);
    void BitBtn1Click();
signals:
    // The type was written, as saved; the caller (CallerMode 1 the list,
    // which reopens itself on it; 2 the member dialog, which appends and
    // selects it) takes it from here.
    void saved(const members::NewCardType& type);

private:
    std::unique_ptr<Ui::ThykxxForm> ui_;
};
