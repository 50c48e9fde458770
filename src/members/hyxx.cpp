/*
 * Shows the member list with the packages of its current row and starts the changes made to a
 * member from there. FormShow must run before the window is shown: it reopens the shared list data
 * set and applies the filter. The commands check rights and the current row, open another window,
 * then mark the list as changed; windows that signal a write make the list reload at once. On
 * leaving, reject closes both data sets and, after a change, refreshes the member on the front
 * desk.
 */
#include "members/hyxx.h"
#include "ui_hyxx.h"
#include "members/ghkh.h"
#include "members/ghklx.h"
#include "members/hycz.h"
#include "members/data/cardtypes.h"
#include "members/hytk.h"
#include "members/hyxxreport.h"
#include "members/hyxxs.h"
#include "members/data/membersave.h"
#include "members/data/memberupkeep.h"
#include "core/services.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/rights.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QCursor>
#include <QMenu>

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_hyxx; }
db::DataSet& packages() { return dorvexDMForm->ADOQ_hytcxx; }

const QString AllMembers = QStringLiteral("所有会员");
// The windows of package renewal and return belong to the checkout; the
// list opens them on its current row once they are registered.
const QString RenewalOpener = QStringLiteral("TtcxfForm.list");
const QString ReturnOpener = QStringLiteral("TttcForm");

// Widths by position in the member table: 编号, 永久会员, 地址 and every
// column after 备注 hidden.
const QList<int> MemberWidths{ui::Hidden, 70, 70, 50, 70, 70, 70, 60, 70, 70, 50, 70, ui::Hidden,
                              70, 70, 50, 80, ui::Hidden, 120, 200};
const QList<int> PackageWidths{100, 160, 100, 100, 100, 282};

// Card numbers and type names are compared without regard to case, for both the filter and the
// console member.
bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}

ThyxxForm::ThyxxForm(TghkhForm* cardNumber, TghklxForm* cardType, QWidget* parent)
    : QDialog(parent), ui_(new Ui::ThyxxForm), cardNumber_(cardNumber), cardType_(cardType)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("永久会员"), QStringLiteral("禁用")});
    ui_->DBGrid1->setDataSet(&list());
    ui_->DBGrid2->setRowSelect(true);
    ui_->DBGrid2->setDataSet(&packages());
    ui_->Splitter1->setStretchFactor(0, 3);
    ui_->Splitter1->setStretchFactor(1, 1);

    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({ui_->N1, ui_->N2, ui_->N3});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ui_->N4, ui_->N5});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui_->N6);
    PopupMenu2 = ui::makeMenu(this, "PopupMenu2");
    PopupMenu2->addActions({ui_->N7, ui_->N8});
    ui::popupOnContextMenu(ui_->DBGrid1, PopupMenu1);

    connect(ui_->ToolButton1, &QPushButton::clicked, this, &ThyxxForm::ToolButton1Click);
    connect(ui_->ToolButton2, &QPushButton::clicked, this, &ThyxxForm::ToolButton2Click);
    connect(ui_->ToolButton3, &QPushButton::clicked, this, &ThyxxForm::ToolButton3Click);
    connect(ui_->ToolButton4, &QPushButton::clicked, this, &ThyxxForm::ToolButton4Click);
    connect(ui_->ToolButton5, &QPushButton::clicked, this, &ThyxxForm::ToolButton5Click);
    connect(ui_->ToolButton6, &QPushButton::clicked, this, &ThyxxForm::ToolButton6Click);
    connect(ui_->ToolButton7, &QPushButton::clicked, this, &ThyxxForm::ToolButton7Click);
    connect(ui_->ToolButton8, &QPushButton::clicked, this, &ThyxxForm::ToolButton8Click);
    connect(ui_->ToolButton9, &QPushButton::clicked, this, &ThyxxForm::ToolButton9Click);
    connect(ui_->ToolButton10, &QPushButton::clicked, this, &ThyxxForm::reject);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyxxForm::BitBtn1Click);
    // activated and clicked fire only on user action. FormShow can therefore refill the combo box
    // and clear the check box without running the filter each time.
    connect(ui_->ComboBox1, &QComboBox::activated, this, &ThyxxForm::ComboBox1Change);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &ThyxxForm::CheckBox1Click);
    // The menu actions share the buttons' handlers, so the same right and row checks apply
    // whichever way a command is started.
    connect(ui_->N1, &QAction::triggered, this, &ThyxxForm::ToolButton1Click);
    connect(ui_->N2, &QAction::triggered, this, &ThyxxForm::ToolButton2Click);
    connect(ui_->N3, &QAction::triggered, this, &ThyxxForm::ToolButton3Click);
    connect(ui_->N4, &QAction::triggered, this, &ThyxxForm::ToolButton4Click);
    connect(ui_->N5, &QAction::triggered, this, &ThyxxForm::ToolButton5Click);
    connect(ui_->N6, &QAction::triggered, this, &ThyxxForm::N6Click);
    connect(ui_->N7, &QAction::triggered, this, &ThyxxForm::N7Click);
    connect(ui_->N8, &QAction::triggered, this, &ThyxxForm::N8Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThyxxForm::ToolButton2Click);
    // The heading and the packages follow the current row however it
    // moves: a click, the keyboard, a filter or a reopen.
    connect(&list(), &db::DataSet::currentChanged, this, [this] {
        if (isVisible()) ui::guarded([this] { showPackages(); });
    });
    connect(&list(), &db::DataSet::reset, this, [this] {
        if (isVisible()) ui::guarded([this] { showPackages(); });
    });
}

ThyxxForm::~ThyxxForm() = default;

void ThyxxForm::memberWritten(const QString& cardNo)
{
    // Called from inside another window's signal, so a failed reload is handled here and does not
    // pass back through the code that emitted it.
    ui::guarded([&] { ReopenList(cardNo); });
}

// Connects memberWritten only for the duration of open. The guard handles a failure inside open,
// so the disconnect is still reached; without it, a window object that is reused would reload the
// list once more for each earlier opening. With a null window nothing is connected, open still
// runs, and disconnecting the empty connection does nothing.
template <class W, class Signal, class F> void ThyxxForm::following(W* window, Signal written, F&& open)
{
    QMetaObject::Connection c;
    if (window) c = connect(window, written, this, &ThyxxForm::memberWritten);
    ui::guarded(std::forward<F>(open));
    disconnect(c);
}

QString ThyxxForm::currentCard() const { return listHasRows() ? list().asString("会员卡号") : QString(); }

bool ThyxxForm::listHasRows() const { return ui::hasRows(list()); }

void ThyxxForm::LayoutGrid()
{
    // The list is padded to the field count, so columns past the known widths are hidden: with 23
    // fields, the 20 widths get three more hidden entries.
    QList<int> widths = MemberWidths;
    while (widths.size() < list().fieldCount()) widths << ui::Hidden;
    ui::LayoutGridColumns(ui_->DBGrid1, widths);
}

void ThyxxForm::showPackages()
{
    // Tested once and used for both the heading and the key, so the two agree on whether there is
    // a member.
    const bool rows = listHasRows();
    ui_->Label3->setText(rows ? QStringLiteral("会员【") + list().asString("会员姓名") + QStringLiteral("】所使用的套餐")
                         : QString());
    // With no current member the grid opens on a null key, which equals no
    // card number: no member's packages can show in an empty list.
    db::DataSet& p = packages();
    // The query has to be closed and opened again for the new card number to take effect.
    p.close();
    p.setParam(QStringLiteral("hykh"), rows ? list().value(QStringLiteral("会员卡号")) : QVariant());
    p.open();
    ui::LayoutGridColumns(ui_->DBGrid2, PackageWidths);
}

// Builds the row filter from the current state of the controls and moves to the first row.
// withName is true only for the query button; the type box and the disabled box filter without the
// text in the name box.
void ThyxxForm::applyFilter(bool withName)
{
    // Index 0 is the entry for all members, so only a later index narrows by type.
    const QString type = ui_->ComboBox1->currentIndex() > 0 ? text::trimmed(ui_->ComboBox1->currentText()) : QString();
    const QString name = withName ? text::trimmed(ui_->Edit1->text()) : QString();
    const bool showDisabled = ui_->CheckBox1->isChecked();
    db::DataSet& ds = list();
    // Positions are looked up once here instead of by name for each row. They stay valid across a
    // reopen as long as the query returns the same columns.
    const int cardAt = ds.fieldIndex(QStringLiteral("会员卡号"));
    const int typeAt = ds.fieldIndex(QStringLiteral("会员类型"));
    const int nameAt = ds.fieldIndex(QStringLiteral("会员姓名"));
    const int offAt = ds.fieldIndex(QStringLiteral("禁用"));
    // Captured by value because the data set keeps the filter after this method returns. Later
    // edits in the boxes have no effect until applyFilter runs again, and ReopenList reloads under
    // the filter last applied.
    ds.setFilter([=](const db::DataSet&, const db::Row& r) {
        const QString rowType = db::asText(r[typeAt]);
        // Prospects and the walk-in card are left out whatever the controls say, even when their
        // type is the one chosen.
        if (sameText(rowType, members::ProspectCardType) || sameText(db::asText(r[cardAt]), members::WalkInCard))
            return false;
        if (!type.isEmpty() && !sameText(rowType, type)) return false;
        if (!name.isEmpty() && !db::containsText(r[nameAt], name, Qt::CaseInsensitive)) return false;
        if (!showDisabled && r[offAt].toLongLong() != 0) return false;
        return true;
    });
    ds.setFiltered(true);
    ds.first();
    LayoutGrid();
    showPackages();
}

void ThyxxForm::FormShow()
{
    // Remembered now because the list may renumber or delete this member before reject uses it.
    // Empty means that there is nothing to refresh on leaving.
    consoleCard_ = services::currentCard();
    changed_ = false;
    ui_->Edit1->clear();
    ui_->CheckBox1->setChecked(false);
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItem(AllMembers);
    ui_->ComboBox1->addItems(members::CardTypeNamesForMember());
    ui_->ComboBox1->setCurrentIndex(0);
    db::DataSet& ds = list();
    // The old filter is switched off before the reload; applyFilter then sets a new one from the
    // controls just reset.
    ds.setFiltered(false);
    ds.close();
    ds.open();
    applyFilter(false);
    UpdateCommandStates();
}

void ThyxxForm::UpdateCommandStates()
{
    ui_->ToolButton5->setEnabled(registry::hasOpener(RenewalOpener));
    ui_->N5->setEnabled(registry::hasOpener(RenewalOpener));
    ui_->ToolButton6->setEnabled(registry::hasOpener(ReturnOpener));
}

void ThyxxForm::ReopenList(const QString& cardNo)
{
    db::DataSet& ds = list();
    // The position is saved before closing, as the fallback when the card is not found in the
    // reloaded list.
    const int at = ds.recNo();
    ds.close();
    ds.open();
    // The card may be missing because it was deleted or the filter hides it. The old position is
    // then clamped to the rows left: after deleting row 4 of rows 0 to 4, recordCount is 4 and the
    // cursor goes to row 3. An empty list skips the move.
    if (!ds.locate(QStringLiteral("会员卡号"), cardNo, true) && !ds.isEmpty())
        ds.setRecNo(qMin(qMax(at, 0), ds.recordCount() - 1));
    LayoutGrid();
    showPackages();
}

void ThyxxForm::ToolButton1Click()
{
    if (!CheckOperatorRight(QStringLiteral("添加会员"))) return;
    auto* dialog = registry::form<ThyxxsForm>(QStringLiteral("ThyxxsForm"));
    if (!dialog) return;
    // The list reloads on the saved signal while the dialog is still open, so several saves in one
    // session each show up in the list.
    following(dialog, &ThyxxsForm::saved, [&] {
        dialog->PrepareAdd(1);
        ui::showModal(dialog);
        // Set even when the dialog was cancelled; the cost is one extra reload of the console
        // member on leaving.
        changed();
    });
}

void ThyxxForm::ToolButton2Click()
{
    if (!CheckOperatorRight(QStringLiteral("修改会员")) || !listHasRows()) return;
    auto* dialog = registry::form<ThyxxsForm>(QStringLiteral("ThyxxsForm"));
    if (!dialog) return;
    // Taken before the dialog opens, because a reload triggered by a save can move the current
    // row.
    const QString card = currentCard();
    following(dialog, &ThyxxsForm::saved, [&] {
        // This leaves only the lambda: following still disconnects, and the list is not marked as
        // changed because the member no longer exists.
        if (!dialog->PrepareEdit(card, 1)) return;
        ui::showModal(dialog);
        changed();
    });
}

void ThyxxForm::ToolButton3Click()
{
    if (!CheckOperatorRight(QStringLiteral("删除会员")) || !listHasRows()) return;
    // Both values are copied first, so the delete acts on the member named in the question even if
    // the current row moves meanwhile.
    const QString card = list().asString("会员卡号");
    const QString name = list().asString("会员姓名");
    const QString ask = QStringLiteral("删除会员“") + name + QStringLiteral("”（卡号：") + card
        + QStringLiteral("），其营业数据将一并删除，确定删除吗？");
    if (ui::messageBox(ask, ui::MB_QUESTION) != ui::ID_OK) return;
    ui::guarded([&] {
        members::deleteMemberWithData(dorvexDMForm->mainADOC, card);
        changed();
        // The list moves to the row that took the deleted one's place.
        ReopenList(QString());
    });
}

void ThyxxForm::ToolButton4Click()
{
    if (!CheckOperatorRight(QStringLiteral("会员交费"), QStringLiteral("对不起，您无权进行充值操作！")) || !listHasRows())
        return;
    // The window is looked up only to connect its signal; the registered opener then prepares and
    // shows it for the current card.
    following(registry::form<ThyczForm>(QStringLiteral("ThyczForm")), &ThyczForm::toppedUp, [&] {
        registry::open(QStringLiteral("ThyczForm.list"), currentCard());
        changed();
    });
}

void ThyxxForm::ToolButton5Click()
{
    // Tested again here, not just through the enabled state, so a call without a registered opener
    // does nothing.
    if (!registry::hasOpener(RenewalOpener)) return;
    if (!CheckOperatorRight(QStringLiteral("套餐续费")) || !listHasRows()) return;
    ui::guarded([&] {
        registry::open(RenewalOpener, currentCard());
        changed();
    });
}

void ThyxxForm::ToolButton6Click()
{
    if (!registry::hasOpener(ReturnOpener)) return;
    if (!CheckOperatorRight(QStringLiteral("退套餐")) || !listHasRows()) return;
    ui::guarded([&] {
        registry::open(ReturnOpener, currentCard());
        changed();
    });
}

void ThyxxForm::ToolButton7Click()
{
    if (!CheckOperatorRight(QStringLiteral("退款")) || !listHasRows()) return;
    following(registry::form<ThytkForm>(QStringLiteral("ThytkForm")), &ThytkForm::refunded, [&] {
        registry::open(QStringLiteral("ThytkForm"), currentCard());
        changed();
    });
}

void ThyxxForm::ToolButton8Click()
{
    ui::guarded([&] {
        // The object owns the report being previewed, so it must live until ShowReportPreview
        // returns. The report covers the rows that the current filter lets through.
        ThyxxreportForm r;
        report::ShowReportPreview(r.Prepare(&list()));
    });
}

void ThyxxForm::ToolButton9Click() { PopupMenu2->popup(QCursor::pos()); }

void ThyxxForm::BitBtn1Click() { ui::guarded([&] { applyFilter(true); }); }
void ThyxxForm::ComboBox1Change() { ui::guarded([&] { applyFilter(false); }); }
void ThyxxForm::CheckBox1Click() { ui::guarded([&] { applyFilter(false); }); }

void ThyxxForm::N6Click()
{
    if (!listHasRows()) return;
    if (!ui::guarded([&] { ui::invertFlag(list(), QStringLiteral("禁用")); })) {
        // A refused write leaves the row as it was, not half edited (a
        // later close would post it again).
        if (list().editing()) list().cancel();
        return;
    }
    // A guard of its own keeps a failed package query from being taken for a refused write, since
    // the flag is already stored by now.
    ui::guarded([&] { showPackages(); });
}

void ThyxxForm::N7Click()
{
    if (!listHasRows()) return;
    // Kept for the comparison below, after the dialog has changed the number.
    const QString oldCard = list().asString("会员卡号");
    cardNumber_->Prepare(oldCard, list().asString("会员姓名"));
    if (ui::showModal(cardNumber_) != QDialog::Accepted) return;
    const QString newCard = cardNumber_->NewCardNo;
    // If the renumbered member is the one on the front desk, the remembered number follows;
    // otherwise reject would look for the old number and clear the panel.
    if (sameText(consoleCard_, oldCard)) consoleCard_ = newCard;
    changed();
    ui::guarded([&] { ReopenList(newCard); });
}

void ThyxxForm::N8Click()
{
    if (!listHasRows()) return;
    const QString card = list().asString("会员卡号");
    ui::guarded([&] {
        cardType_->Prepare(card, list().asString("会员类型"));
        if (ui::showModal(cardType_) != QDialog::Accepted) return;
        changed();
        ReopenList(card);
    });
}

// The exit button, the Escape key and the close box of a visible dialog all end here, so this is
// the one place for the clean-up.
void ThyxxForm::reject()
{
    db::DataSet& ds = list();
    ds.setFiltered(false);
    ds.close();
    // Closed after the list: if closing the list emits reset while the window is visible, the
    // handler opens the packages again.
    packages().close();
    // The window is hidden before the front desk is refreshed, so the refresh runs with the list's
    // signal handlers inactive.
    QDialog::reject();
    // The front desk never keeps a member the list changed behind it: it
    // shows the member again by its number now, or nothing when the
    // member is gone.
    if (changed_ && !consoleCard_.isEmpty()) {
        ui::guarded([&] {
            if (members::cardNumberExists(consoleCard_)) services::loadConsoleMember(consoleCard_);
            else services::clearMemberPanel();
        });
    }
    changed_ = false;
}
