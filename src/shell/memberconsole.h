#pragma once
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class QLabel;
namespace ui { class DataGrid; }
namespace Ui { class TmemberConsole; }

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

    // The member's note as it stands in the box.
    QString note() const;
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
    // A null key opens the grids empty.
    void openMemberGrids(const QVariant& cardNo);
    void layoutGrid(ui::DataGrid* grid);
    QLabel* labelNamed(const QString& name) const;

    std::unique_ptr<Ui::TmemberConsole> ui_;
};

// Builds the console into the front desk's page (a layout filling it).
TmemberConsole* createMemberConsole(QWidget* page);
// The windows the console's commands open, by opener name, each once.
QStringList consoleOpeners();
// Points the console entries of core/services.h at this console.
void fillConsoleEntries(TmemberConsole* console);
