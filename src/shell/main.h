#pragma once
#include <QMainWindow>
#include <QPixmap>
#include <QUrl>
#include <functional>
#include <memory>

class TmemberConsole;

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QStatusBar;
class QToolButton;

namespace frontdesk { struct Command; }
namespace Ui { class TmainForm; }

// "Sorvik保健养生馆管理系统5.8版": the front-desk window, the hub every
// other window opens from. Created hidden at start-up, shown by the
// sign-in, open until the program ends.
class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);

    ~TmainForm() override;

    // The member console of page 0.
    TmemberConsole* console() const { return memberConsole_; }

    void FormCreate();
    void FormShow();
    // Page selection by a mouse press on the strip at (x, y).
    void Image5MouseDown(int x, int y);
    // Centres the picture buttons in two columns (at sign-in).
    void LayoutPictureButtons();
    // Enables each command whose window can be opened by now.
    void UpdateCommandStates();
    // Closes the connection and makes the day's copy of the database.
    void ExitBackup();

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    // Caption and status panel 2 show the user organisation.
    void setCompanyName(const QString& name);
    // Status panel 1 shows the current operator.
    void setOperatorName(const QString& name);
    // The band of the strip shown highlighted, which is the active page.
    int stripBand() const { return stripBand_; }
    const QPixmap& stripPicture(int band) const;

public slots:
    // Menu items.
    void N6Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N19Click();
    void N20Click();
    void N21Click();
    void N22Click();
    void N23Click();
    void N24Click();
    void N25Click();
    void N26Click();
    void N27Click();
    void N28Click();
    void N29Click();
    void N30Click();
    void N31Click();
    void N32Click();
    void N33Click();
    void N34Click();
    void N35Click();
    void N36Click();
    void N37Click();
    void N38Click();
    void N39Click();
    void N40Click();
    void N41Click();
    void N42Click();
    void N44Click();
    // Toolbar buttons.
    void SpeedButton23Click();
    void SpeedButton24Click();
    void SpeedButton25Click();
    void SpeedButton26Click();
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void SpeedButton30Click();
    void SpeedButton31Click();
    // Picture shortcut buttons: each runs the menu item of its position.
    void SpeedButton32Click();
    void SpeedButton33Click();
    void SpeedButton34Click();
    void SpeedButton35Click();
    void SpeedButton36Click();
    void SpeedButton37Click();
    void SpeedButton38Click();
    void SpeedButton39Click();
    void SpeedButton40Click();
    void SpeedButton41Click();
    void SpeedButton42Click();
    void SpeedButton43Click();
    void SpeedButton44Click();
    void SpeedButton45Click();
    void SpeedButton46Click();
    void SpeedButton47Click();
    void SpeedButton48Click();
    void SpeedButton49Click();
    void SpeedButton50Click();
    void SpeedButton51Click();
    void SpeedButton52Click();
    void SpeedButton53Click();
    void SpeedButton54Click();
    void SpeedButton55Click();
    void SpeedButton56Click();
    void SpeedButton57Click();
    void SpeedButton58Click();
    void SpeedButton59Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void buildHeader(QLabel* logo, QWidget* toolbar);
    void buildStrip();
    void buildPages();
    void buildStatusBar();
    void runCommand(const char* handler);
    void runPictureButton(int k);
    void openHelp();
    bool askExit();
    void leaveProgram();
    void setStripBand(int band);
    QWidget* controlOf(const frontdesk::Command& c) const;

    std::unique_ptr<Ui::TmainForm> ui_;
    // The strip with one band highlighted each (never shown themselves).
    QPixmap Image11, Image12, Image13, Image14, Image15;
    TmemberConsole* memberConsole_ = nullptr;  // page 0
    QWidget* TabSheet[5] = {};         // TabSheet1..TabSheet5
    QToolButton* ToolButtons[9] = {};  // SpeedButton23..SpeedButton31
    QAbstractButton* PictureButtons[28] = {};  // SpeedButton32..SpeedButton59
    QLabel* panels_[3] = {};
    int stripBand_ = 0;
    bool leaving_ = false;
    bool laidOut_ = false;
};

// The front desk's caption for a user organisation.
QString frontDeskCaption(const QString& companyName);

namespace frontdesk {
// Opens a web address, a mail address or a local file with the desktop's
// default program. Tests replace the opener to see what would be opened.
using UrlOpener = std::function<bool(const QUrl&)>;
bool openUrl(const QUrl& url);
UrlOpener setUrlOpener(UrlOpener opener);
}
