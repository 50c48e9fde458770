/*
 * Runs the commission console on four shared data sets of dorvexDMForm: the item list, the current
 * item's rules and two bracket lists. PrepareOpening has to run before the window is shown,
 * because it fills and opens them; done closes them again through FormClose. When the current item
 * moves, refreshSelection rebuilds the rule list for its 类别 and 编号 and remembers that pair, so a
 * second event for the same item costs nothing. Editing is left to the two dialogs passed to the
 * constructor, and an accepted dialog is followed by a reload here.
 */
#include "catalogue/tccl.h"
#include "catalogue/data/commissionrules.h"
#include "catalogue/cztc.h"
#include "catalogue/sztc.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/guard.h"
#include "platform/ui/numberbox.h"
#include "ui_tccl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {
// The kind list's entries with the kind each one shows (none: all).
struct KindEntry {
    const char* caption;
    const char* kind;
};
// ComboBox1 is filled in this order, so its index is also the index here: index 2 shows 产品提成设置 and
// filters on 产品. The entry without a kind must stay first, because the filter code takes only
// indexes above 0 as a kind.
const KindEntry KindEntries[] = {
    {"所有类型", nullptr},
    {"服务项目技师提成设置", "服务项目"},
    {"产品提成设置", "产品"},
    {"会员卡办卡提成设置", "会员卡"},
    {"办卡套餐提成设置", "套餐"},
};

db::RowFilter kindIs(const QString& kind)
{
    // The lambda holds its own copy of kind, so the filter can outlive the caller's string. A row
    // without a 类别 value is filtered out instead of being read out of range.
    return [kind](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("类别"));
        return i >= 0 && i < row.size() && db::asText(row[i]) == kind;
    };
}

using ui::guarded;
}

TtcclForm::TtcclForm(TsztcForm* ruleEditor, TcztcForm* bracketDialog, QWidget* parent)
    : QDialog(parent), ruleEditor_(ruleEditor), bracketDialog_(bracketDialog), ui_(std::make_unique<Ui::TtcclForm>())
{
    ui_->setupUi(this);
    for (const KindEntry& e : KindEntries) ui_->ComboBox1->addItem(QString::fromUtf8(e.caption));
    TdorvexDMForm* dm = dorvexDMForm;
    ui_->DBGrid1->setDataSet(&dm->ADODS_tmptcxm);
    ui_->DBGrid2->setDataSet(&dm->ADODS_tmpxstc1);
    ui_->DBGrid3->setDataSet(&dm->ADODS_czkcztcsz);
    ui_->DBGrid4->setDataSet(&dm->ADODS_tcxftcsz);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3, ui_->DBGrid4}) g->setRowSelect(true);
    for (QLineEdit* box : {ui_->Edit2, ui_->Edit3}) ui::makeRateBox(box);

    // Connected after the entries are added: the first addItem moves the index from -1 to 0, which
    // would otherwise run the filter during construction.
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtcclForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtcclForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // A click that also moved the current row has already been handled by currentChanged;
    // refreshSelection then sees the same key and returns.
    connect(ui_->DBGrid1, &ui::DataGrid::cellClicked, this, [this] { refreshSelection(); });
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn2Click(); });
    // The keyboard and the filters move the current item too; the rule
    // list follows it however it moved.
    connect(&dm->ADODS_tmptcxm, &db::DataSet::currentChanged, this, [this] {
        if (!preparing_) refreshSelection();
    });
    connect(ui_->BitBtn4, &QPushButton::clicked, this, [this] { AddBracket(1); });
    connect(ui_->BitBtn5, &QPushButton::clicked, this, [this] { ModifyBracket(1); });
    connect(ui_->BitBtn6, &QPushButton::clicked, this, [this] { DeleteBracket(1); });
    connect(ui_->DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this] { ModifyBracket(1); });
    connect(ui_->BitBtn7, &QPushButton::clicked, this, [this] { AddBracket(2); });
    connect(ui_->BitBtn8, &QPushButton::clicked, this, [this] { ModifyBracket(2); });
    connect(ui_->BitBtn9, &QPushButton::clicked, this, [this] { DeleteBracket(2); });
    connect(ui_->DBGrid4, &ui::DataGrid::cellDoubleClicked, this, [this] { ModifyBracket(2); });
    connect(ui_->BitBtn10, &QPushButton::clicked, this, &TtcclForm::BitBtn10Click);
    connect(ui_->BitBtn11, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog's BracketKind tells which list the id belongs to, and that list moves to the
    // bracket while the dialog is still open.
    connect(bracketDialog_, &TcztcForm::overlapFound, this, [this](qint64 id) {
        db::DataSet& list = bracketList(bracketDialog_->BracketKind);
        if (list.isOpen()) list.locate(QStringLiteral("编号"), id);
    });
}

TtcclForm::~TtcclForm() = default;

void TtcclForm::layoutItems()
{
    // These widths go by column position, unlike those in openBrackets, so a change in the column
    // order of the list has to be followed here.
    ui::LayoutGridColumns(ui_->DBGrid1, {ui::Hidden, 120, 160, 100, 336});
}

void TtcclForm::layoutRules()
{
    ui::LayoutGridColumns(ui_->DBGrid2, {ui::Hidden, 72, 90, 95, 88, 95, 88, 95, 88});
}

db::DataSet& TtcclForm::bracketList(int kind) const
{
    // Kind 2 is the renewal list and every other value means top-up. bracketGrid and DeleteBracket
    // split the same way, so a third kind would need all three changed.
    return kind == 2 ? dorvexDMForm->ADODS_tcxftcsz : dorvexDMForm->ADODS_czkcztcsz;
}

ui::DataGrid* TtcclForm::bracketGrid(int kind) const
{
    return kind == 2 ? ui_->DBGrid4 : ui_->DBGrid3;
}

void TtcclForm::openBrackets(int kind)
{
    db::DataSet& list = bracketList(kind);
    // Closing first makes open read the brackets again. Errors pass to the caller, which either
    // runs this under guarded or, in PrepareOpening, cleans up and rethrows.
    list.close();
    list.open();
    ui::LayoutGridColumns(bracketGrid(kind), {{QStringLiteral("编号"), ui::Hidden},
                                              {QStringLiteral("起始金额"), 110},
                                              {QStringLiteral("结束金额"), 110},
                                              {QStringLiteral("提成比率"), 100}});
}

void TtcclForm::PrepareOpening()
{
    TdorvexDMForm* dm = dorvexDMForm;
    db::DataSet& items = dm->ADODS_tmptcxm;
    // Mutes the currentChanged handler while the list is refilled; the single forced refresh below
    // does the work once.
    preparing_ = true;
    try {
        items.setFiltered(false);
        items.setFilter({});
        catalogue::FillRuleItemList(true);
        items.open();
        layoutItems();
        refreshSelection(true);

        const settings::CommissionScheme s = settings::readCommissionScheme();
        // Scheme 1 selects the first button and any other value the second. Since saving writes 1
        // or 2, a stored 0 appears as the second scheme and is written back as 2.
        ui_->RadioButton1->setChecked(s.scheme == 1);
        ui_->RadioButton2->setChecked(s.scheme != 1);
        ui_->Edit2->setText(text::formatNumber(s.topUpPercent));
        ui_->Edit3->setText(text::formatNumber(s.renewalPercent));
        ui_->CheckBox1->setChecked(s.renewalOnStoredValue);
        openBrackets(1);
        openBrackets(2);
    } catch (...) {
        // Nothing half-read is left open when the console stays shut.
        preparing_ = false;
        FormClose();
        throw;
    }
    preparing_ = false;
    {
        // The reset is no choice of the user's: no filter runs for it.
        const QSignalBlocker block(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(0);
    }
    ui_->Edit1->clear();
    ui_->PageControl1->setCurrentIndex(0);
}

void TtcclForm::refreshSelection(bool force)
{
    db::DataSet& items = dorvexDMForm->ADODS_tmptcxm;
    // Without a current row both keys become ui::NoMatchKey, so the rule list is rebuilt for that
    // key instead of keeping the previous item's rules.
    const bool any = ui::hasRows(items) && items.recNo() >= 0;
    const QString kind = any ? items.asString("类别") : ui::NoMatchKey;
    const QString number = any ? items.asString("编号") : ui::NoMatchKey;
    ui_->Label4->setText(any ? items.asString("名称") : QString());
    if (!force && shown_ && kind == shownKind_ && number == shownNumber_) return;
    // Cleared before the rebuild and set as its last step. If anything between throws, shown_
    // stays false, so the next call tries again even for the same item.
    shown_ = false;
    guarded([&] {
        catalogue::RebuildItemRuleList(kind, number);
        layoutRules();
        shownKind_ = kind;
        shownNumber_ = number;
        shown_ = true;
    });
}

void TtcclForm::setKindFilter()
{
    db::DataSet& items = dorvexDMForm->ADODS_tmptcxm;
    // The old filter goes first, whatever it was, including a name filter set by BitBtn1Click.
    // Index 0, or -1 for no choice, therefore leaves all items visible.
    items.setFiltered(false);
    items.setFilter({});
    const int i = ui_->ComboBox1->currentIndex();
    if (i > 0 && i < int(std::size(KindEntries))) {
        items.setFilter(kindIs(QString::fromUtf8(KindEntries[i].kind)));
        items.setFiltered(true);
    }
}

void TtcclForm::ComboBox1Change()
{
    {
        // One refresh for the new filter, not one per step of setting it.
        const QScopedValueRollback<bool> quiet(preparing_, true);
        setKindFilter();
    }
    refreshSelection();
}

// Searches by name within the chosen kind. The kind filter is set first, so a blank Edit1 simply
// leaves that in force; otherwise the kind condition is passed along with the name, since the text
// filter is installed on the same data set.
void TtcclForm::BitBtn1Click()
{
    db::DataSet& items = dorvexDMForm->ADODS_tmptcxm;
    const QScopedValueRollback<bool> quiet(preparing_, true);
    setKindFilter();
    db::RowFilter kind;
    const int i = ui_->ComboBox1->currentIndex();
    if (i > 0 && i < int(std::size(KindEntries))) kind = kindIs(QString::fromUtf8(KindEntries[i].kind));
    if (!text::trimmed(ui_->Edit1->text()).isEmpty()) ui::ApplyTextFilter(items, {QStringLiteral("名称")}, ui_->Edit1, kind);
    preparing_ = false;
    refreshSelection();
}

void TtcclForm::BitBtn2Click()
{
    db::DataSet& items = dorvexDMForm->ADODS_tmptcxm;
    if (!ui::hasRows(items) || items.recNo() < 0) return;
    const catalogue::RuleItem item = catalogue::readRuleItem(items);
    if (item.price == 0) {
        ui::showNotice(QStringLiteral("设置提成时价格不能为零！"));
        return;
    }
    // The editor starts from this item's own rules, whatever the list
    // showed last.
    if (item.kind != shownKind_ || item.number != shownNumber_ || !shown_) refreshSelection(true);
    // refreshSelection catches its own errors, so shown_ is the only sign that the rules really
    // belong to this item.
    if (!shown_) return;
    const bool ready = guarded([&] {
        // The rules are read from the data set behind DBGrid2, which is why it had to be brought
        // in line with the item above.
        ruleEditor_->PrepareEdit(item, catalogue::readTypeRules(dorvexDMForm->ADODS_tmpxstc1));
    });
    if (!ready) return;
    // Forced, because the item's key is the same as before the edit and an ordinary refresh would
    // keep the old rules on screen.
    if (ui::showModal(ruleEditor_) == QDialog::Accepted) refreshSelection(true);
}

void TtcclForm::AddBracket(int kind)
{
    bracketDialog_->PrepareAdd(kind);
    if (ui::showModal(bracketDialog_) == QDialog::Accepted) guarded([&] { openBrackets(kind); });
}

void TtcclForm::ModifyBracket(int kind)
{
    db::DataSet& list = bracketList(kind);
    if (!ui::hasRows(list) || list.recNo() < 0) return;
    // Taken before the dialog opens: overlapFound can move the current row meanwhile, and the
    // reload loses the position. The id brings the list back to the changed bracket.
    const qint64 id = list.asInt("编号");
    bracketDialog_->PrepareModify(kind, id, list.asFloat("起始金额"), list.asFloat("结束金额"),
                                  list.asFloat("提成比率"));
    if (ui::showModal(bracketDialog_) != QDialog::Accepted) return;
    guarded([&] {
        openBrackets(kind);
        list.locate(QStringLiteral("编号"), id);
    });
}

void TtcclForm::DeleteBracket(int kind)
{
    db::DataSet& list = bracketList(kind);
    if (!ui::hasRows(list) || list.recNo() < 0) return;
    if (!ui::confirm(QStringLiteral("是否要删除这个提成规则？"))) return;
    const qint64 id = list.asInt("编号");
    guarded([&] {
        catalogue::DeleteBracket(kind == 2 ? commission::BracketKind::Renewal : commission::BracketKind::TopUp, id);
        openBrackets(kind);
    });
}

void TtcclForm::BitBtn10Click()
{
    // A box left blank counts as 0 and is visibly filled in before the checks.
    for (QLineEdit* box : {ui_->Edit2, ui_->Edit3})
        if (text::trimmed(box->text()).isEmpty()) box->setText(QStringLiteral("0"));
    const struct { QLineEdit* box; const char* name; } boxes[] = {{ui_->Edit2, "储值卡充值提成"}, {ui_->Edit3, "套餐续费提成"}};
    // Both boxes are checked before anything is written, and the first bad one gets the focus.
    for (const auto& b : boxes) {
        if (!ui::boxNumberOk(b.box)) {
            ui::showNotice(QStringLiteral("请在“%1”中输入一个数字！").arg(QString::fromUtf8(b.name)));
            b.box->setFocus();
            return;
        }
    }
    settings::CommissionScheme s;
    s.scheme = ui_->RadioButton1->isChecked() ? 1 : 2;
    s.topUpPercent = ui::boxNumber(ui_->Edit2);
    s.renewalPercent = ui::boxNumber(ui_->Edit3);
    s.renewalOnStoredValue = ui_->CheckBox1->isChecked();
    int written = 0;
    // Two failures are kept apart: an error caught by guarded ends here, while a write that ran
    // but touched no record leaves written at 0 and gets its own message.
    if (!guarded([&] { written = settings::writeCommissionScheme(s); })) return;
    if (written == 0) {
        ui::showError(QStringLiteral("提成设置没有保存：数据库中缺少设置记录！"));
        return;
    }
    ui::showNotice(QStringLiteral("设置保存成功！"));
}

// Also called when PrepareOpening fails, so it can meet data sets that were not opened yet.
// Clearing shown_ makes the next opening build its rule list afresh.
void TtcclForm::FormClose()
{
    TdorvexDMForm* dm = dorvexDMForm;
    dm->ADODS_tmptcxm.setFiltered(false);
    dm->ADODS_tmptcxm.setFilter({});
    preparing_ = true;
    for (db::DataSet* ds : {&dm->ADODS_tmptcxm, &dm->ADODS_tmpxstc1, &dm->ADODS_czkcztcsz, &dm->ADODS_tcxftcsz})
        ds->close();
    preparing_ = false;
    shown_ = false;
}

// Accepting, rejecting and the close box all end in QDialog's done, so the data sets are released
// here whichever way the window closes.
void TtcclForm::done(int r)
{
    FormClose();
    QDialog::done(r);
}
