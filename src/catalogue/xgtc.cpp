/*
 * Edits the commission rule of one employee type. PrepareEdit copies the row into result_ and
 * fills the boxes from it; BitBtn1Click reads them back, and commission::ruleFor turns method,
 * numbers and price into the new rule. Cancelling leaves result_ as it was given.
 */
#include "catalogue/xgtc.h"
#include "catalogue/commissionboxes.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"
#include "ui_xgtc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TxgtcForm::TxgtcForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TxgtcForm>())
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems({commission::methodAt(0), commission::methodAt(1), commission::methodAt(2)});
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) ui::makeRateBox(box);
    ui::installEnterAsTab(this);
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TxgtcForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TxgtcForm::~TxgtcForm() = default;

void TxgtcForm::PrepareEdit(const catalogue::TypeRule& row, const QString& itemKind, double price)
{
    result_ = row;
    price_ = price;
    ui_->Label2->setText(row.employeeType);
    ui_->Label4->setText(text::formatNumber(price));
    const int position = commission::methodPosition(row.rule.method);
    {
        // Blocked so that the handler does not run halfway through the filling; ComboBox1Change is
        // called by hand below, which also covers an unchanged index.
        const QSignalBlocker block(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(position);
    }
    QLineEdit* boxes[3] = {ui_->Edit1, ui_->Edit2, ui_->Edit3};
    for (int i = 0; i < 3; ++i) {
        // Position 0 shows zeros, 1 the percentages and 2 the amounts, so only the numbers that
        // belong to the method appear.
        const double v = position == 0 ? 0 : position == 1 ? row.rule.percent[i] : row.rule.amount[i];
        boxes[i]->setText(text::formatNumber(v));
    }
    ComboBox1Change();
    // Kinds with a single value use Edit1 alone, under another label and with a wider box.
    SingleValueMode = catalogue::isSingleValueKind(itemKind);
    ui_->Label6->setText(SingleValueMode ? QStringLiteral("销售提成：") : QStringLiteral("轮单提成："));
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label7, ui_->Edit2, ui_->Label8, ui_->Edit3})
        w->setVisible(!SingleValueMode);
    ui_->Edit1->setFixedWidth(SingleValueMode ? 120 : 72);
    ui_->ComboBox1->setFocus();
}

void TxgtcForm::ComboBox1Change()
{
    const bool on = ui_->ComboBox1->currentIndex() != 0;
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) box->setEnabled(on);
}

void TxgtcForm::BitBtn1Click()
{
    double given[3];
    // On unusable input the dialog stays open and result_ is not touched.
    if (!catalogue::readGivenBoxes({{ui_->Label6, ui_->Edit1}, {ui_->Label7, ui_->Edit2}, {ui_->Label8, ui_->Edit3}},
                                   SingleValueMode, ui_->ComboBox1->currentIndex() != 0, given))
        return;
    // Only the rule is replaced; the employee type and the rest of the row stay as PrepareEdit
    // received them.
    result_.rule = commission::ruleFor(ui_->ComboBox1->currentText(), given, price_);
    accept();
}
