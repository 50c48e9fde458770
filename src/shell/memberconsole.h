#pragma once
#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
namespace ui { class DataGrid; }

// "会员信息" console: page 0 of the front desk. The operator finds a
// member by card number or in the search list, or takes the walk-in card,
// and sees the summary, the photo, the note and the six history grids.
// The member shown here is the current member of the whole system; other
// windows reach it through the console entries of core/services.h.
class TmemberConsole : public QWidget {
    Q_OBJECT
public:
    explicit TmemberConsole(QWidget* parent = nullptr);
    ~TmemberConsole() override;

    // Where a load comes from: the origin decides which card number the
    // label shows and whether the member buttons are reset.
    enum class Origin { CardBox, SearchPanel, Dialog };

    // The card-number row.
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;   // 查询
    QToolButton* SpeedButton2 = nullptr;   // 散客
    QToolButton* SpeedButton3 = nullptr;   // 添加会员
    QToolButton* SpeedButton4 = nullptr;   // 修改会员
    QToolButton* SpeedButton5 = nullptr;   // 清除会员
    // Summary: Label11 the card number (the key) ... Label19 the adviser;
    // Label20 and Label22 on the bills tab. Texts in consoletext.h's forms.
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Image1 = nullptr;              // placeholder picture
    QLabel* Image2 = nullptr;              // the member's photo
    // The member tabs.
    QTabWidget* PageControl1 = nullptr;
    QToolButton* SpeedButton6 = nullptr;   // 添加消费
    QToolButton* SpeedButton7 = nullptr;   // 解挂
    QToolButton* SpeedButton8 = nullptr;   // 还款
    ui::DataGrid* DBGrid1 = nullptr;       // bills
    ui::DataGrid* DBGrid2 = nullptr;       // bill lines
    QMenu* PopupMenu1 = nullptr;           // of the bills grid
    QAction* N46 = nullptr;                // 本单还款
    QAction* N48 = nullptr;                // 补打小票
    QComboBox* ComboBox1 = nullptr;        // 交费类型：
    QToolButton* SpeedButton10 = nullptr;  // 会员交费
    QToolButton* SpeedButton11 = nullptr;  // 套餐续费
    QToolButton* SpeedButton12 = nullptr;  // 打印 (payments)
    ui::DataGrid* DBGrid3 = nullptr;       // payments
    QToolButton* SpeedButton9 = nullptr;   // 打印 (packages)
    ui::DataGrid* DBGrid6 = nullptr;       // packages
    QToolButton* SpeedButton14 = nullptr;  // 增加兑换积分
    QToolButton* SpeedButton15 = nullptr;  // 删除兑换积分
    QCheckBox* CheckBox1 = nullptr;        // 只显示兑换积分记录
    ui::DataGrid* DBGrid4 = nullptr;       // points
    QToolButton* SpeedButton16 = nullptr;  // 打印 (balance)
    ui::DataGrid* DBGrid5 = nullptr;       // balance changes
    QToolButton* SpeedButton18 = nullptr;  // 保存 (note)
    QToolButton* SpeedButton19 = nullptr;  // 打印 (note)
    QPlainTextEdit* Memo1 = nullptr;       // the member's note
    // The search panel, lying over the page.
    QFrame* Panel11 = nullptr;
    ui::DataGrid* DBGrid7 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QToolButton* SpeedButton21 = nullptr;  // 选中
    QToolButton* SpeedButton22 = nullptr;  // 取消

    // The file of the member's first photo; empty when none.
    QString MemberPhotoPath;

    // Fills the console with the member of the card; false (and nothing
    // changed) when there is no such member. Throws db::Error.
    bool LoadConsoleMember(const QString& cardNo, Origin origin);
    // Reads member cardNo and loads it as the member dialog does after a
    // save; nothing happens when the row cannot be read.
    void LoadMemberByCard(const QString& cardNo);
    void ReopenMemberGrids(const QString& cardNo);
    // showMemberButtons: the form of restore, compaction and clean-up,
    // which also shows the member buttons and clears the points filter.
    void ClearMemberPanel(bool showMemberButtons = false);
    // Enables each command whose window can be opened by now.
    void UpdateCommandStates();

    // The summary labels by name ("Label11" ... "Label22").
    QString label(const QString& name) const;
    void setLabel(const QString& name, const QString& text);

public slots:
    void Edit1KeyPress();          // Enter in the card-number box
    void SpeedButton1Click();      // 查询
    void SpeedButton2Click();      // 散客
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();      // 清除会员
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton14Click();
    void SpeedButton15Click();
    void SpeedButton16Click();
    void SpeedButton18Click();     // 保存 the note
    void SpeedButton19Click();
    void SpeedButton21Click();     // 选中
    void SpeedButton22Click();     // 取消
    void Edit2Change();
    void DBGrid7DblClick();
    void DBGrid1CellClick();
    void N46Click();
    void N48Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void Label15Click();
    void Label16Click();
    void Label18Click();
    void Image2DblClick();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void runCommand(const char* control);
    void setMemberButtonsVisible(bool on);
    void showPlaceholder();
    void closeSearchList();
    void openLines();
    void layoutGrid(ui::DataGrid* grid);
    QLabel* labelNamed(const QString& name) const;
};

// Builds the console into the front desk's page (a layout filling it).
TmemberConsole* createMemberConsole(QWidget* page);
// Points the console entries of core/services.h at this console.
void fillConsoleEntries(TmemberConsole* console);
