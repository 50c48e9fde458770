#pragma once
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TxfhfForm;
class TdyhfForm;
namespace ui { class DataGrid; class PeriodStrip; struct PeriodBar; }

// "会员回访": the follow-ups of the sales of a period, recorded one by one,
// and the free-form follow-ups, added and deleted.
class ThyhfForm : public QDialog {
    Q_OBJECT
public:
    ThyhfForm(TxfhfForm* record, TdyhfForm* add, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    ui::PeriodStrip* Image1;
    QDateEdit *DateEdit1, *DateEdit2;
    QLabel* Label3;
    QComboBox* ComboBox1;        // 状态：
    QLineEdit* Edit1;            // 会员姓名：
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;   // 查询 回访 打印 退出
    ui::DataGrid* DBGrid1;
    ui::PeriodStrip* Image2;
    QDateEdit *DateEdit3, *DateEdit4;
    QLabel* Label5;
    QLineEdit* Edit2;
    QPushButton *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9;  // 查询 添加 删除 打印 退出
    ui::DataGrid* DBGrid2;

    QString PeriodStart, PeriodEnd;

    // What the front desk's opener does before showing the window.
    void prepare();

    void OpenSales(const QString& from, const QString& to);
    void OpenFree(const QString& from, const QString& to);
    void ComboBox1Change();
    void BitBtn1Click();   // 查询 of the sales
    void BitBtn2Click();   // 回访
    void BitBtn3Click();   // 打印
    void BitBtn5Click();   // 查询 of the free-form list
    void BitBtn6Click();   // 添加回访
    void BitBtn7Click();   // 删除回访
    void BitBtn8Click();   // 打印

    ui::PeriodBar salesBar() const;
    ui::PeriodBar freeBar() const;

protected:
    void done(int r) override;

private:
    void applySalesFilter(bool withName);
    TxfhfForm* record_;
    TdyhfForm* add_;
};

// "消费回访": records the follow-up of one sale's row.
class TxfhfForm : public QDialog {
    Q_OBJECT
public:
    explicit TxfhfForm(QWidget* parent = nullptr);
    QComboBox* ComboBox1;        // 回访员工：
    QPlainTextEdit* Memo1;       // 回访内容：
    QPushButton *BitBtn1, *BitBtn2;
    qint64 FollowUpId = 0;
    void BitBtn1Click();
Q_SIGNALS:
    void recorded();
};

// "自定义回访": a follow-up of a member not tied to a sale.
class TdyhfForm : public QDialog {
    Q_OBJECT
public:
    explicit TdyhfForm(QWidget* parent = nullptr);
    QLineEdit* Edit1;            // 会员卡号：
    QWidget* Panel1;             // member picker
    ui::DataGrid* DBGrid1;
    QLabel *Label4, *Label6;     // name, phone
    QComboBox* ComboBox1;
    QPlainTextEdit* Memo1;
    QPushButton *BitBtn1, *BitBtn2;
    QString MemberCardNo;
    void Edit1Enter();
    void DBGrid1DblClick();
    void BitBtn1Click();
Q_SIGNALS:
    void added();
protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
