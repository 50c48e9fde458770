#pragma once
#include <QDialog>
#include <memory>

class QTimer;
namespace Ui { class TmrtxForm; }

// "每日提醒": the five reminder lists (birthdays, expiries, follow-ups,
// nursing, custom reminders), one tab each, the birthday greetings by SMS
// and the switch that shows the window at sign-in.
class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);
    ~TmrtxForm() override;

    // The two openings over lists already built: the toolbar's on the
    // birthday tab with the switch as stored, the sign-in's on the first
    // list with rows (the greetings only beside birthdays) and the switch on.
    void prepareFromToolbar(bool daily);
    void prepareAtSignIn();

    // Binds each grid to its (open) list and lays out the columns.
    void LayoutGrids();
    // The page of the first list with rows (birthdays, expiries,
    // follow-ups, nursing), else the custom page.
    int FirstPageWithRows() const;

    void Timer1Timer();
    void PageControl1Change(int page);
    void BitBtn1Click();
    void BitBtn2Click();

    // Every way of closing closes the five lists.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    std::unique_ptr<Ui::TmrtxForm> ui_;
    QTimer* Timer1;           // 600 ms blink
};
