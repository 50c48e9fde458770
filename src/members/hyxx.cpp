#include "members/hyxx.h"
#include "members/ghkh.h"
#include "members/ghklx.h"
#include "members/hycz.h"
#include "members/hykxx.h"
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
#include "platform/ui/app.h"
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

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}

ThyxxForm::ThyxxForm(TghkhForm* cardNumber, TghklxForm* cardType, QWidget* parent)
    : QDialog(parent), cardNumber_(cardNumber), cardType_(cardType)
{
    setupUi(this);
    DBGrid1->setRowSelect(true);
    DBGrid1->setBoolColumns({QStringLiteral("永久会员"), QStringLiteral("禁用")});
    DBGrid1->setDataSet(&list());
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataSet(&packages());
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);

    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({N1, N2, N3});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({N4, N5});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(N6);
    PopupMenu2 = ui::makeMenu(this, "PopupMenu2");
    PopupMenu2->addActions({N7, N8});
    ui::popupOnContextMenu(DBGrid1, PopupMenu1);

    connect(ToolButton1, &QPushButton::clicked, this, &ThyxxForm::ToolButton1Click);
    connect(ToolButton2, &QPushButton::clicked, this, &ThyxxForm::ToolButton2Click);
    connect(ToolButton3, &QPushButton::clicked, this, &ThyxxForm::ToolButton3Click);
    connect(ToolButton4, &QPushButton::clicked, this, &ThyxxForm::ToolButton4Click);
    connect(ToolButton5, &QPushButton::clicked, this, &ThyxxForm::ToolButton5Click);
    connect(ToolButton6, &QPushButton::clicked, this, &ThyxxForm::ToolButton6Click);
    connect(ToolButton7, &QPushButton::clicked, this, &ThyxxForm::ToolButton7Click);
    connect(ToolButton8, &QPushButton::clicked, this, &ThyxxForm::ToolButton8Click);
    connect(ToolButton9, &QPushButton::clicked, this, &ThyxxForm::ToolButton9Click);
    connect(ToolButton10, &QPushButton::clicked, this, &ThyxxForm::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyxxForm::BitBtn1Click);
    connect(ComboBox1, &QComboBox::activated, this, &ThyxxForm::ComboBox1Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &ThyxxForm::CheckBox1Click);
    connect(N1, &QAction::triggered, this, &ThyxxForm::ToolButton1Click);
    connect(N2, &QAction::triggered, this, &ThyxxForm::ToolButton2Click);
    connect(N3, &QAction::triggered, this, &ThyxxForm::ToolButton3Click);
    connect(N4, &QAction::triggered, this, &ThyxxForm::ToolButton4Click);
    connect(N5, &QAction::triggered, this, &ThyxxForm::ToolButton5Click);
    connect(N6, &QAction::triggered, this, &ThyxxForm::N6Click);
    connect(N7, &QAction::triggered, this, &ThyxxForm::N7Click);
    connect(N8, &QAction::triggered, this, &ThyxxForm::N8Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThyxxForm::ToolButton2Click);
    // The heading and the packages follow the current row however it
    // moves: a click, the keyboard, a filter or a reopen.
    connect(&list(), &db::DataSet::currentChanged, this, [this] { if (isVisible()) showPackages(); });
    connect(&list(), &db::DataSet::reset, this, [this] { if (isVisible()) showPackages(); });
}

template <class F> void ThyxxForm::guarded(F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
    }
}

bool ThyxxForm::listHasRows() const { return ui::hasRows(list()); }

void ThyxxForm::LayoutGrid()
{
    QList<int> widths = MemberWidths;
    while (widths.size() < list().fieldCount()) widths << ui::Hidden;
    ui::LayoutGridColumns(DBGrid1, widths);
}

void ThyxxForm::showPackages()
{
    const bool rows = listHasRows();
    Label3->setText(rows ? QStringLiteral("会员【") + list().asString("会员姓名") + QStringLiteral("】所使用的套餐")
                         : QString());
    ui::OpenDetailOrEmpty(packages(), QStringLiteral("hykh"), list(), QStringLiteral("会员卡号"),
                          [this] { ui::LayoutGridColumns(DBGrid2, PackageWidths); });
}

void ThyxxForm::applyFilter(bool withName)
{
    const QString type = ComboBox1->currentIndex() > 0 ? text::trimmed(ComboBox1->currentText()) : QString();
    const QString name = withName ? text::trimmed(Edit1->text()) : QString();
    const bool showDisabled = CheckBox1->isChecked();
    db::DataSet& ds = list();
    const int cardAt = ds.fieldIndex(QStringLiteral("会员卡号"));
    const int typeAt = ds.fieldIndex(QStringLiteral("会员类型"));
    const int nameAt = ds.fieldIndex(QStringLiteral("会员姓名"));
    const int offAt = ds.fieldIndex(QStringLiteral("禁用"));
    ds.setFilter([=](const db::DataSet&, const db::Row& r) {
        const QString rowType = db::asText(r[typeAt]);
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
    consoleCard_ = services::currentCard();
    changed_ = false;
    Edit1->clear();
    CheckBox1->setChecked(false);
    ComboBox1->clear();
    ComboBox1->addItem(AllMembers);
    ComboBox1->addItems(members::CardTypeNamesForMember());
    ComboBox1->setCurrentIndex(0);
    db::DataSet& ds = list();
    ds.setFiltered(false);
    ds.close();
    ds.open();
    applyFilter(false);
    UpdateCommandStates();
}

void ThyxxForm::UpdateCommandStates()
{
    ToolButton5->setEnabled(registry::hasOpener(RenewalOpener));
    N5->setEnabled(registry::hasOpener(RenewalOpener));
    ToolButton6->setEnabled(registry::hasOpener(ReturnOpener));
}

void ThyxxForm::ReopenList(const QString& cardNo)
{
    db::DataSet& ds = list();
    const int at = ds.recNo();
    ds.close();
    ds.open();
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
    guarded([&] {
        dialog->MemberListLayout = [this] { LayoutGrid(); };
        dialog->PrepareAdd(1);
        ui::showModal(dialog);
        changed();
    });
}

void ThyxxForm::ToolButton2Click()
{
    if (!CheckOperatorRight(QStringLiteral("修改会员")) || !listHasRows()) return;
    auto* dialog = registry::form<ThyxxsForm>(QStringLiteral("ThyxxsForm"));
    if (!dialog) return;
    guarded([&] {
        dialog->MemberListLayout = [this] { LayoutGrid(); };
        if (!dialog->PrepareEdit(list().asString("会员卡号"), 1)) return;
        ui::showModal(dialog);
        changed();
    });
}

void ThyxxForm::ToolButton3Click()
{
    if (!CheckOperatorRight(QStringLiteral("删除会员")) || !listHasRows()) return;
    const QString card = list().asString("会员卡号");
    const QString name = list().asString("会员姓名");
    const QString ask = QStringLiteral("删除会员“") + name + QStringLiteral("”（卡号：") + card
        + QStringLiteral("），其营业数据将一并删除，确定删除吗？");
    if (ui::messageBox(ask, ui::MB_QUESTION) != ui::ID_OK) return;
    guarded([&] {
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
    if (auto* w = registry::form<ThyczForm>(QStringLiteral("ThyczForm"))) w->MemberListLayout = [this] { LayoutGrid(); };
    guarded([&] {
        registry::open(QStringLiteral("ThyczForm.list"));
        changed();
    });
}

void ThyxxForm::ToolButton5Click()
{
    if (!registry::hasOpener(RenewalOpener)) return;
    if (!CheckOperatorRight(QStringLiteral("套餐续费")) || !listHasRows()) return;
    guarded([&] {
        registry::open(RenewalOpener);
        changed();
    });
}

void ThyxxForm::ToolButton6Click()
{
    if (!registry::hasOpener(ReturnOpener)) return;
    if (!CheckOperatorRight(QStringLiteral("退套餐")) || !listHasRows()) return;
    guarded([&] {
        registry::open(ReturnOpener);
        changed();
    });
}

void ThyxxForm::ToolButton7Click()
{
    if (!CheckOperatorRight(QStringLiteral("退款")) || !listHasRows()) return;
    if (auto* w = registry::form<ThytkForm>(QStringLiteral("ThytkForm"))) w->MemberListLayout = [this] { LayoutGrid(); };
    guarded([&] {
        registry::open(QStringLiteral("ThytkForm"));
        changed();
    });
}

void ThyxxForm::ToolButton8Click()
{
    ThyxxreportForm r;
    report::ShowReportPreview(r.Prepare(&list()));
}

void ThyxxForm::ToolButton9Click() { PopupMenu2->popup(QCursor::pos()); }

void ThyxxForm::BitBtn1Click() { guarded([&] { applyFilter(true); }); }
void ThyxxForm::ComboBox1Change() { guarded([&] { applyFilter(false); }); }
void ThyxxForm::CheckBox1Click() { guarded([&] { applyFilter(false); }); }

void ThyxxForm::N6Click()
{
    if (!listHasRows()) return;
    guarded([&] {
        ui::invertFlag(list(), QStringLiteral("禁用"));
        showPackages();
    });
}

void ThyxxForm::N7Click()
{
    if (!listHasRows()) return;
    const QString oldCard = list().asString("会员卡号");
    cardNumber_->Prepare(oldCard, list().asString("会员姓名"));
    if (ui::showModal(cardNumber_) != QDialog::Accepted) return;
    const QString newCard = cardNumber_->NewCardNo;
    if (sameText(consoleCard_, oldCard)) consoleCard_ = newCard;
    changed();
    guarded([&] { ReopenList(newCard); });
}

void ThyxxForm::N8Click()
{
    if (!listHasRows()) return;
    const QString card = list().asString("会员卡号");
    guarded([&] {
        cardType_->Prepare(card, list().asString("会员类型"));
        if (ui::showModal(cardType_) != QDialog::Accepted) return;
        changed();
        ReopenList(card);
    });
}

void ThyxxForm::reject()
{
    db::DataSet& ds = list();
    ds.setFiltered(false);
    ds.close();
    packages().close();
    QDialog::reject();
    // The front desk never keeps a member the list changed behind it: it
    // shows the member again by its number now, or nothing when the
    // member is gone.
    if (changed_ && !consoleCard_.isEmpty()) {
        guarded([&] {
            const bool exists = !dorvexDMForm->mainADOC
                                     .scalar(QStringLiteral("select 1 from [会员信息] where [会员卡号]=:hykh"),
                                             {{"hykh", consoleCard_}})
                                     .isNull();
            if (exists) services::loadConsoleMember(consoleCard_);
            else services::clearMemberPanel();
        });
    }
    changed_ = false;
}
