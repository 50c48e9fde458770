/*
 * Edits the commission rule of one item, which is either one method with up to three values or a
 * separate rule per type held in a working copy. PrepareEdit loads the stored rule and fills that
 * copy, setUniform switches the controls between the two forms, and BitBtn3Click changes one row
 * through the row dialog. BitBtn1Click gathers both forms into an EditorRules and saves it. The
 * working copy is a shared data set that done closes, so PrepareEdit must run before each showing.
 */
#include "catalogue/sztc.h"
#include "catalogue/commissionboxes.h"
#include "catalogue/xgtc.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_sztc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The texts that name the item's kind.
struct KindTexts {
    const char* group;
    const char* number;
    const char* name;
    const char* allItems;
    const char* note;
};

// Whatever is not a product, card or package gets the service texts, so a new kind needs a branch
// of its own.
KindTexts textsOf(const QString& kind)
{
    if (kind == catalogue::ProductKind)
        return {"产品信息", "产品编号：", "产品名称：", "所有产品都按照该策略提成", "说明：指产品在会员消费时服务员工的提成。"};
    if (kind == catalogue::CardKind)
        return {"会员卡信息", "卡 编 号：", "卡 名 称：", "所有会员卡都按照该策略提成", "说明：指会员卡在销售时美容顾问的提成。"};
    if (kind == catalogue::PackageKind)
        return {"套餐信息", "套餐编号：", "套餐名称：", "所有套餐都按照该策略提成", "说明：指套餐在销售时美容顾问的提成。"};
    return {"服务项目信息", "项目编号：", "项目名称：", "所有服务项目都按照该策略提成", "说明：指项目在会员消费时服务员工的提成。"};
}
}

TsztcForm::TsztcForm(TxgtcForm* rowEditor, QWidget* parent) : QDialog(parent), rowEditor_(rowEditor), ui_(std::make_unique<Ui::TsztcForm>())
{
    ui_->setupUi(this);
    // The position in this list is what gets stored, so it must match commission::methodAt.
    // Position 0 takes no value: choosing it disables the three boxes.
    ui_->ComboBox1->addItems({commission::methodAt(0), commission::methodAt(1), commission::methodAt(2)});
    // Percentages and amounts are kept as typed ("2.775").
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) ui::makeRateBox(box);
    ui_->DBGrid1->setDataSet(&dorvexDMForm->ADODS_tmpxstc2);
    ui_->DBGrid1->setRowSelect(true);

    // Connected after addItems, because the first item added already changes the current index and
    // would call the handler.
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ui_->RadioButton1, &QRadioButton::clicked, this, &TsztcForm::RadioButton1Click);
    connect(ui_->RadioButton2, &QRadioButton::clicked, this, &TsztcForm::RadioButton2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TsztcForm::BitBtn3Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TsztcForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TsztcForm::~TsztcForm() = default;

void TsztcForm::layoutWorkingCopy()
{
    // One width per column in the order of the working copy, with the first column hidden.
    ui::LayoutGridColumns(ui_->DBGrid1, {ui::Hidden, 70, 80, 95, 88, 95, 88, 95, 88});
}

void TsztcForm::PrepareEdit(const catalogue::RuleItem& item, const QVector<catalogue::TypeRule>& rules)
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
    ui_->CheckBox1->setText(QString::fromUtf8(k.allItems));
    ui_->Label14->setText(QString::fromUtf8(k.note));
    const bool single = catalogue::isSingleValueKind(item.kind);
    ui_->Label10->setText(single ? QStringLiteral("销售提成：") : QStringLiteral("轮单提成："));
    // A kind with a single value uses only Edit1, so the other two boxes and their labels
    // disappear. They are still filled below.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label11, ui_->Edit2, ui_->Label12, ui_->Edit3})
        w->setVisible(!single);
    ui_->CheckBox1->setChecked(false);

    // The stored rule shows the editor as it was left.
    const catalogue::StoredEditorRule stored = catalogue::ReadEditorRule(item.kind, item.number);
    const int form = stored.form;
    int position = stored.position;
    const double* typed = stored.typed;
    // A stored position outside the list, such as 3 or -1, falls back to 0 instead of leaving the
    // combo box without a choice.
    if (position < 0 || position > 2) position = 0;
    {
        // Keeps ComboBox1Change from enabling the boxes halfway through loading; setUniform
        // settles them once the form is known.
        const QSignalBlocker block(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(position);
    }
    ui_->Edit1->setText(text::formatNumber(typed[0]));
    ui_->Edit2->setText(text::formatNumber(typed[1]));
    ui_->Edit3->setText(text::formatNumber(typed[2]));
    // Only form 2 means a rule per type; any other stored number opens as uniform. This has to
    // follow setCurrentIndex, because setUniform reads the position.
    setUniform(form != 2);

    // The working copy.
    db::DataSet& copy = dorvexDMForm->ADODS_tmpxstc2;
    // Filled before opening, so the grid starts with the rows of this item.
    catalogue::FillWorkingCopy(rules);
    copy.open();
    layoutWorkingCopy();
    copy.first();
    ItemKind = item.kind;
}

// Uniform at position 0 enables the combo box but not the value boxes; uniform at position 1 or 2
// enables both. Otherwise these are all off and the row button is on. setChecked emits no clicked,
// so the radio handlers that call this are not triggered again.
void TsztcForm::setUniform(bool uniform)
{
    ui_->RadioButton1->setChecked(uniform);
    ui_->RadioButton2->setChecked(!uniform);
    ui_->ComboBox1->setEnabled(uniform);
    const bool boxes = uniform && ui_->ComboBox1->currentIndex() != 0;
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) box->setEnabled(boxes);
    ui::setTextColour(ui_->Label13, uniform ? QColor(128, 128, 128) : QColor(Qt::blue));
    ui_->BitBtn3->setEnabled(!uniform);
}

void TsztcForm::ComboBox1Change()
{
    // The position alone decides, because the combo box is disabled while the rules go per type.
    const bool on = ui_->ComboBox1->currentIndex() != 0;
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) box->setEnabled(on);
}

void TsztcForm::RadioButton1Click()
{
    setUniform(true);
}

void TsztcForm::RadioButton2Click()
{
    setUniform(false);
}

void TsztcForm::BitBtn3Click()
{
    db::DataSet& copy = dorvexDMForm->ADODS_tmpxstc2;
    if (!copy.isOpen() || copy.isEmpty()) return;
    // Taken before the rows are read, then used as a zero-based index into them and to return to
    // the row for the edit.
    const int row = copy.recNo();
    const QVector<catalogue::TypeRule> rows = catalogue::readTypeRules(copy);
    if (row < 0 || row >= rows.size()) return;
    rowEditor_->PrepareEdit(rows[row], ItemKind, item_.price);
    if (ui::showModal(rowEditor_) != QDialog::Accepted) return;
    const commission::Rule& r = rowEditor_->result().rule;
    copy.setRecNo(row);
    copy.edit();
    // Positions 0, 1 and 2 of percent and amount belong to the 轮单, 点单 and 其它 columns, in that
    // order.
    copy.setValue("提成方式", r.method);
    copy.setValue("轮单提成比例(%)", r.percent[0]);
    copy.setValue("轮单提成金额", r.amount[0]);
    copy.setValue("点单提成比例(%)", r.percent[1]);
    copy.setValue("点单提成金额", r.amount[1]);
    copy.setValue("其它提成比例(%)", r.percent[2]);
    copy.setValue("其它提成金额", r.amount[2]);
    // If the post fails, cancel restores the row and ends the edit mode.
    if (!ui::guarded([&] { copy.post(); })) copy.cancel();
}

void TsztcForm::BitBtn1Click()
{
    catalogue::EditorRules rules;
    rules.form = ui_->RadioButton2->isChecked() ? 2 : 1;
    rules.methodPosition = ui_->ComboBox1->currentIndex();
    const bool single = catalogue::isSingleValueKind(ItemKind);
    // Every box is read before anything is deleted.
    if (!catalogue::readGivenBoxes({{ui_->Label10, ui_->Edit1}, {ui_->Label11, ui_->Edit2}, {ui_->Label12, ui_->Edit3}}, single,
                                   rules.form == 1 && rules.methodPosition != 0, rules.given))
        return;
    // Reading the working copy and saving share one guard: if the reading throws, SaveItemRules is
    // not reached, and the dialog stays open with its input.
    const bool saved = ui::guarded([&] {
        rules.perType = catalogue::readTypeRules(dorvexDMForm->ADODS_tmpxstc2);
        catalogue::SaveItemRules(ItemKind, item_.number, item_.price, rules, ui_->CheckBox1->isChecked());
    });
    if (saved) accept();
}

void TsztcForm::FormClose()
{
    dorvexDMForm->ADODS_tmpxstc2.close();
}

// Overridden because accept, reject and the close button all pass through done, which makes it the
// one place to release the working copy.
void TsztcForm::done(int r)
{
    FormClose();
    QDialog::done(r);
}
