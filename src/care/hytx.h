#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class TzjtxForm;
namespace Ui { class ThytxForm; class TzjtxForm; }

// "会员提醒": the five reminder lists with a look-ahead of the user's own,
// the custom reminders narrowed by kind and time and printed, and each
// member's custom reminders kept through the dialog.
class ThytxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThytxForm(TzjtxForm* dialog, QWidget* parent = nullptr);
    ~ThytxForm() override;

    int BirthdayLeadDays = 0, ExpiryLeadDays = 0, FollowUpLeadDays = 0, NursingLeadDays = 0;

    // What the front desk's opener does before showing the window. Throws db::Error.
    void prepare();

    void ChooseKind(int kind);   // 0 to 4 as the radio buttons
    void BitBtn1Click();         // 查询
    void ComboBox1Change(int kind);
    void BitBtn4Click();         // range 确定
    void BitBtn2Click();         // 打印
    void BitBtn6Click();         // member 查询
    void BitBtn8Click();         // 添加提醒
    void BitBtn9Click();         // 修改提醒
    void BitBtn10Click();        // 删除提醒
    int kind() const { return kind_; }

protected:
    void done(int r) override;

private:
    void ReopenReminders();
    void layoutList();
    std::unique_ptr<Ui::ThytxForm> ui_;
    TzjtxForm* dialog_;
    int kind_ = 0;
};

// What the reminder dialog opens on: the member, and for a change the
// stored reminder.
struct CustomReminderEdit {
    QString card, name;
    bool add = true;
    qint64 id = 0;          // 编号 when changing
    int kind = 0;           // 提醒类型1
    QString time, content;  // 提醒时间, 提醒内容
};

// "添加提醒" / "修改提醒": one custom reminder of a member.
class TzjtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjtxForm(QWidget* parent = nullptr);
    ~TzjtxForm() override;
    bool AddMode = false;
    qint64 ReminderId = 0;

    // Fills every control for the reminder (today's values where it
    // names none) and sets the caption.
    void prepare(const CustomReminderEdit& r);

    void ComboBox1Change(int kind);
    void BitBtn1Click();
Q_SIGNALS:
    void saved(const QString& card);

private:
    void presetToday();
    std::unique_ptr<Ui::TzjtxForm> ui_;
};
