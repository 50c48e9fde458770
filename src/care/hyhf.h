#pragma once
#include <QDialog>
#include <memory>

class TxfhfForm;
class TdyhfForm;
namespace Ui { class ThyhfForm; class TxfhfForm; class TdyhfForm; }
namespace ui { struct PeriodBar; }

// "会员回访": the follow-ups of the sales of a period, recorded one by one,
// and the free-form follow-ups, added and deleted.
class ThyhfForm : public QDialog {
    Q_OBJECT
public:
    ThyhfForm(TxfhfForm* record, TdyhfForm* add, QWidget* parent = nullptr);
    ~ThyhfForm() override;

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

protected:
    void done(int r) override;

private:
    ui::PeriodBar salesBar() const;
    ui::PeriodBar freeBar() const;
    void applySalesFilter(bool withName);
    std::unique_ptr<Ui::ThyhfForm> ui_;
    TxfhfForm* record_;
    TdyhfForm* add_;
};

// "消费回访": records the follow-up of one sale's row.
class TxfhfForm : public QDialog {
    Q_OBJECT
public:
    explicit TxfhfForm(QWidget* parent = nullptr);
    ~TxfhfForm() override;
    qint64 FollowUpId = 0;
    // Opens on the sale's follow-up row: the employees listed, the text
    // empty. Throws db::Error.
    void prepare(qint64 followUpId);
    void BitBtn1Click();
Q_SIGNALS:
    void recorded();
private:
    std::unique_ptr<Ui::TxfhfForm> ui_;
};

// "自定义回访": a follow-up of a member not tied to a sale.
class TdyhfForm : public QDialog {
    Q_OBJECT
public:
    explicit TdyhfForm(QWidget* parent = nullptr);
    ~TdyhfForm() override;
    QString MemberCardNo;
    // Opens empty with the employees listed. Throws db::Error.
    void prepare();
    void Edit1Enter();
    void DBGrid1DblClick();
    void BitBtn1Click();
Q_SIGNALS:
    void added();
protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;
private:
    std::unique_ptr<Ui::TdyhfForm> ui_;
};
