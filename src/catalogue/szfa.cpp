/*
 * Edits the promotion scheme of one item. PrepareEdit fills the controls and a working copy of the
 * rows per card type, which is a data set shared through dorvexDMForm; BitBtn3Click changes one of
 * those rows through the row dialog. BitBtn1Click has readScheme check and collect everything
 * before the scheme is saved, or cancels the promotion when the switch is off. PrepareEdit has to
 * run before each showing, because done closes the working copy.
 */
#include "catalogue/szfa.h"
#include "catalogue/data/commissionrules.h"
#include "catalogue/promotionboxes.h"
#include "catalogue/xgyh.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_szfa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QColor Grey(128, 128, 128);

// The texts that name the item's kind.
struct KindTexts {
    const char* group;
    const char* number;
    const char* name;
    const char* allItems;
};

// A kind that is neither product nor package gets the service texts, so a new kind needs its own
// line here. The literals are UTF-8 and go through QString::fromUtf8 when shown.
KindTexts textsOf(const QString& kind)
{
    if (kind == catalogue::ProductKind) return {"产品信息", "产品编号：", "产品名称：", "所有产品都启用此方案"};
    if (kind == catalogue::PackageKind) return {"套餐信息", "套餐编号：", "套餐名称：", "所有套餐都启用此方案"};
    return {"服务项目信息", "项目编号：", "项目名称：", "所有服务项目都启用此方案"};
}

// Only the first ten characters count, so "2024-05-01 00:00:00" is read as "2024-05-01". An empty
// or unreadable text gives today.
QDate storedDate(const QString& stored)
{
    const QDate d = text::parseDate(stored.left(10));
    return d.isValid() ? d : text::today();
}
}

TszfaForm::TszfaForm(TxgyhForm* rowEditor, QWidget* parent)
    : QDialog(parent), rowEditor_(rowEditor), ui_(std::make_unique<Ui::TszfaForm>())
{
    ui_->setupUi(this);
    // The order is part of the stored data: PrepareEdit and readScheme use position 0 for a rate
    // and 1 for an amount.
    ui_->ComboBox1->addItems({catalogue::ByRate, catalogue::ByAmount});
    // The same box takes a rate or an amount; rates keep their decimals.
    ui::makeRateBox(ui_->Edit1);
    // The grid keeps a pointer to the shared data set, so dorvexDMForm has to exist before this
    // dialog is built.
    ui_->DBGrid1->setDataSet(&dorvexDMForm->ADODS_tmpcxsz2);
    ui_->DBGrid1->setRowSelect(true);

    // clicked, unlike toggled, is not emitted by setChecked. PrepareEdit can therefore set the
    // buttons quietly and call applyState once at the end.
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TszfaForm::CheckBox1Click);
    connect(ui_->RadioButton1, &QRadioButton::clicked, this, &TszfaForm::RadioButton1Click);
    connect(ui_->RadioButton2, &QRadioButton::clicked, this, &TszfaForm::RadioButton2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TszfaForm::BitBtn3Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TszfaForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TszfaForm::~TszfaForm() = default;

void TszfaForm::layoutWorkingCopy()
{
    // Widths go by position and must follow the column order of the working copy.
    ui::LayoutGridColumns(ui_->DBGrid1, {ui::Hidden, 70, 60, 110, 68, 70, 70});
}

void TszfaForm::PrepareEdit(const catalogue::RuleItem& item, const QVector<catalogue::TypePromotion>& rules)
{
    item_ = item;
    ui_->Label5->setText(item.number);
    ui_->Label6->setText(item.name);
    ui_->Label7->setText(text::formatNumber(item.price));
    ui_->Label8->setText(item.remark);
    const KindTexts k = textsOf(item.kind);
    ui_->GroupBox1->setTitle(QString::fromUtf8(k.group));
    ui_->Label1->setText(QString::fromUtf8(k.number));
    ui_->Label2->setText(QString::fromUtf8(k.name));
    ui_->CheckBox2->setText(QString::fromUtf8(k.allItems));

    ui_->CheckBox1->setChecked(false);
    ui_->CheckBox2->setChecked(false);
    ui_->RadioButton1->setChecked(true);

    const std::optional<catalogue::StoredScheme> stored = catalogue::ReadStoredScheme(item.kind, item.number);
    // An item without a stored row counts as switched off; stored is tested first, so it is never
    // read while empty.
    const bool enabled = stored && stored->enabled;
    ui_->CheckBox1->setChecked(enabled);
    if (enabled) {
        ui_->DateEdit1->setDate(storedDate(stored->from));
        ui_->DateEdit2->setDate(storedDate(stored->to));
        // Any stored valueKind other than 1 shows as a rate, and below any form other than 1 shows
        // as a scheme per card type.
        ui_->ComboBox1->setCurrentIndex(stored->valueKind == 1 ? 1 : 0);
        ui_->Edit1->setText(text::formatNumber(stored->value));
        (stored->form == 1 ? ui_->RadioButton1 : ui_->RadioButton2)->setChecked(true);
    } else {
        // A scheme switched off opens as a new one would.
        ui_->DateEdit1->setDate(text::today());
        ui_->DateEdit2->setDate(text::today());
        ui_->ComboBox1->setCurrentIndex(0);
        ui_->Edit1->setText(QStringLiteral("1"));
    }
    applyState();

    db::DataSet& copy = dorvexDMForm->ADODS_tmpcxsz2;
    // The copy is filled before it is opened, so that the grid starts with this item's rows.
    catalogue::FillPromotionCopy(rules);
    copy.open();
    layoutWorkingCopy();
    copy.first();
    ItemKind = item.kind;
    PromotionEnabled = enabled;
}

// Derives every enabled state from the switch and the choice. Switch off: everything here is grey.
// On with RadioButton1: the value box and its kind are usable. On with RadioButton2: only the row
// button is, and its hint turns blue.
void TszfaForm::applyState()
{
    const bool on = ui_->CheckBox1->isChecked();
    const bool all = ui_->RadioButton1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->DateEdit1, ui_->DateEdit2, ui_->RadioButton1, ui_->RadioButton2})
        w->setEnabled(on);
    ui_->ComboBox1->setEnabled(on && all);
    ui_->Edit1->setEnabled(on && all);
    ui_->BitBtn3->setEnabled(on && !all);
    ui::setTextColour(ui_->Label9, on ? QColor(Qt::black) : Grey);
    ui::setTextColour(ui_->Label10, on ? QColor(Qt::black) : Grey);
    ui::setTextColour(ui_->Label11, on && all ? QColor(Qt::black) : Grey);
    ui::setTextColour(ui_->Label12, on && !all ? QColor(Qt::blue) : Grey);
}

void TszfaForm::CheckBox1Click() { applyState(); }
void TszfaForm::RadioButton1Click() { applyState(); }
void TszfaForm::RadioButton2Click() { applyState(); }

void TszfaForm::BitBtn3Click()
{
    db::DataSet& copy = dorvexDMForm->ADODS_tmpcxsz2;
    if (!copy.isOpen() || copy.isEmpty()) return;
    // The position is noted before the rows are read and doubles as a zero-based index into them;
    // setRecNo returns to it before the edit.
    const int row = copy.recNo();
    const QVector<catalogue::TypePromotion> rows = catalogue::readTypePromotions(copy);
    if (row < 0 || row >= rows.size()) return;
    rowEditor_->PrepareEdit(rows[row], item_.price);
    if (ui::showModal(rowEditor_) != QDialog::Accepted) return;
    const catalogue::PromotionPrice& p = rowEditor_->result().promotion;
    copy.setRecNo(row);
    copy.edit();
    copy.setValue("优惠方式", p.method);
    copy.setValue("优惠折扣", p.rate);
    copy.setValue("优惠金额", p.off);
    copy.setValue("最终售价", p.finalPrice);
    // A failed post is cancelled, so the row keeps its old values and the data set does not stay
    // in edit mode. A successful one changes only the working copy until BitBtn1Click saves.
    if (!ui::guarded([&] { copy.post(); })) copy.cancel();
}

// Every value of the scheme, checked before anything is written.
bool TszfaForm::readScheme(catalogue::PromotionScheme& s)
{
    // Equal dates pass, which makes a promotion of one day.
    if (ui_->DateEdit1->date() > ui_->DateEdit2->date()) {
        ui::showNotice(QStringLiteral("促销开始日期不能晚于结束日期！"));
        ui_->DateEdit1->setFocus();
        return false;
    }
    s.from = text::dateText(ui_->DateEdit1->date());
    s.to = text::dateText(ui_->DateEdit2->date());
    s.form = ui_->RadioButton2->isChecked() ? 2 : 1;
    s.valueKind = ui_->ComboBox1->currentIndex() == 1 ? 1 : 0;
    const bool allOfKind = ui_->CheckBox2->isChecked();

    if (!ui::guarded([&] { s.perType = catalogue::readTypePromotions(dorvexDMForm->ADODS_tmpcxsz2); })) return false;

    // A scheme for every item must fit the cheapest of them.
    bool amounts = s.form == 1 && s.valueKind == 1;
    // One card type with an amount is enough to need the price limit. With rates alone the lowest
    // price is not even looked up.
    if (s.form == 2)
        for (const catalogue::TypePromotion& t : s.perType) amounts = amounts || t.promotion.method == catalogue::ByAmount;
    double limit = item_.price;
    QString note;
    if (allOfKind && amounts) {
        std::optional<double> lowest;
        if (!ui::guarded([&] { lowest = catalogue::LowestPromotablePrice(ItemKind); })) return false;
        // Without a lowest price the item's own price stays the limit.
        if (lowest && *lowest < limit) {
            limit = *lowest;
            note = QStringLiteral("（所有项目中最低的单价）");
        }
    }

    if (s.form == 1) {
        if (s.valueKind == 0 ? !catalogue::checkRateBox(ui_->Edit1) : !catalogue::checkAmountBox(ui_->Edit1, limit, note))
            return false;
    } else {
        // The box is disabled for a scheme per card type, yet its number still goes into s.value
        // below, so it must be readable.
        if (!ui::rateOk(ui_->Edit1)) {
            ui::showNotice(QStringLiteral("优惠值必须是一个数字！"));
            ui_->Edit1->setFocus();
            return false;
        }
        if (allOfKind) {
            for (const catalogue::TypePromotion& t : s.perType) {
                if (t.promotion.method != catalogue::ByAmount) continue;
                // The row dialog was given this item's own price, so an amount of 100 may fit a
                // price of 200 here and still exceed another item's 80. Both sides are rounded to
                // cents, so a tiny binary remainder cannot refuse an equal amount.
                if (text::roundCents(t.promotion.off) > text::roundCents(limit)) {
                    ui::showNotice(QStringLiteral("“%1”的优惠金额不能超过所有项目中最低的单价%2元！")
                                       .arg(t.cardType, text::formatNumber(limit)));
                    return false;
                }
            }
        }
    }
    s.value = ui::boxNumber(ui_->Edit1);
    s.valueText = text::trimmed(ui_->Edit1->text());
    return true;
}

void TszfaForm::BitBtn1Click()
{
    // An empty value counts as 0, and it has to be filled in before readScheme parses the box.
    if (text::trimmed(ui_->Edit1->text()).isEmpty()) ui_->Edit1->setText(QStringLiteral("0"));
    const bool allOfKind = ui_->CheckBox2->isChecked();
    bool saved = false;
    if (ui_->CheckBox1->isChecked()) {
        catalogue::PromotionScheme scheme;
        if (!readScheme(scheme)) return;
        saved = ui::guarded([&] { catalogue::SavePromotion(item_, scheme, allOfKind); });
    } else {
        // Asked only if the scheme was on when opened. Answering no leaves the dialog open with
        // nothing changed.
        if (PromotionEnabled && !ui::confirm(QStringLiteral("确认要取消该促销方案吗？"))) return;
        saved = ui::guarded([&] { catalogue::CancelPromotion(item_, allOfKind); });
    }
    // A failed save or cancel keeps the dialog and its input, so the user can try again.
    if (saved) accept();
}

void TszfaForm::FormClose()
{
    dorvexDMForm->ADODS_tmpcxsz2.close();
}

// accept, reject and the window's close button all end here, so the working copy is closed on each
// way out.
void TszfaForm::done(int r)
{
    FormClose();
    QDialog::done(r);
}
