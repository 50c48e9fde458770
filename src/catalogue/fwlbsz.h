#pragma once
#include <QDialog>
#include <memory>
#include <QString>
#include <QStringList>
#include <optional>

class TfwlbszsForm;
namespace db { class DataSet; }
namespace listwindow { class List; }

// What differs between the five name lists of the editor.
struct LookupListInfo {
    int kind = 0;
    QString table;
    QString nameColumn;
    QString editorCaption;
    QString addCaption;
    QString addLabel;
    QString deleteQuestion;
};
// The list of a ListKind (1-5), or nullptr for any other number.
const LookupListInfo* lookupListInfo(int kind);
// The data module's data set of a list (ADODS_fwlb ... ADODS_hlxm).
db::DataSet* lookupListDataSet(int kind);

namespace Ui { class TfwlbszForm; }

// The look-up list editor, captioned after its list ("服务项目类别",
// "产品类别", "单位信息", "员工类型", "护理项目"): one grid of names with
// add, delete, and a pick that hands the name to the calling dialog.
class TfwlbszForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwlbszForm(TfwlbszsForm* addDialog, QWidget* parent = nullptr);
    ~TfwlbszForm() override;

    int ListKind = 0;
    // The data set the grid shows (the data source of the list shown).
    db::DataSet* DS_jbxx = nullptr;
    // What a pick hands back: the list's names in their order (the
    // caller's drop-down list is refilled with them) and the name picked.
    struct Pick {
        QStringList names;
        QString picked;
    };
    // Opens the editor on a list; the pick, or nothing when the editor
    // was left without one.
    std::optional<Pick> Open(int kind);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void DBGrid1DblClick();
    // "退出" and the close box: every list's data set is closed.
    void reject() override;

private:
    TfwlbszsForm* addDialog_;
    std::optional<Pick> pick_;
    std::unique_ptr<Ui::TfwlbszForm> ui_;
    std::unique_ptr<listwindow::List> list_;
};
