#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;
namespace db { class DataSet; }

namespace members {
// The card type "意向会员", delivered with the database.
// It cannot be deleted, and lists that choose a card type for a member
// leave it out.
inline const QString ProspectCardType = QStringLiteral("意向会员");

// The names a member's card type is chosen from, in table order: every
// type but "意向会员", disabled ones included.
QStringList CardTypeNamesForMember();

// One card type as the dialog writes it (texts trimmed).
struct CardTypeRecord {
    QString name;            // 会员卡名称
    double storedValue = 0;  // 卡内金额
    double price = 0;        // 售价
    double serviceDiscount = 1;  // 服务折扣
    double productDiscount = 1;  // 产品折扣
    QString remark;          // 备注
};
bool CardTypeExists(const QString& name);
// Whether some member has this card type.
bool CardTypeInUse(const QString& name);
// A new type, not disabled.
void InsertCardType(const CardTypeRecord& r);
// Every column but the name and 禁用, by name.
void UpdateCardType(const CardTypeRecord& r);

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

// "会员卡信息": adds or edits one card type. Opened by the card-type list
// (CallerMode 1) and, for adding only, by the member dialog (CallerMode 2).
class ThykxxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThykxxForm(QWidget* parent = nullptr);

    bool AddMode = false;
    int CallerMode = 0;   // 1 the card-type list, 2 the member dialog


    QLineEdit* Edit1;          // 会员卡名称
    QLineEdit* CurrencyEdit1;  // 卡内金额
    QLineEdit* CurrencyEdit2;  // 售价
    QLineEdit* Edit2;          // 服务折扣
    QLineEdit* Edit3;          // 产品折扣
    QLineEdit* Edit4;          // 备注
    QPushButton* BitBtn1;      // 保存
    QPushButton* BitBtn2;      // 取消

    // "增加" of the list (callerMode 1) or "添加会员卡" of the member dialog (2).
    void PrepareAdd(int callerMode);
    // "修改": the list's current row; the name stays fixed.
    void PrepareEdit(const db::DataSet& list);

    // A discount box left: empty, unreadable or above 1 becomes "1".
    void DiscountExit(QLineEdit* box);
    void BitBtn1Click();
signals:
    // The type was written, as saved; the caller (CallerMode 1 the list,
    // which reopens itself on it; 2 the member dialog, which appends and
    // selects it) takes it from here.
    void saved(const members::NewCardType& type);
};
