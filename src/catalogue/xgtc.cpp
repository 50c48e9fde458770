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

TxgtcForm::TxgtcForm(QWidget* parent) : QDialog(parent)
{
    Ui::TxgtcForm form;
    form.setupUi(this);
    GroupBox1 = form.GroupBox1;
    Label1 = form.Label1;
    Label2 = form.Label2;
    Label3 = form.Label3;
    Label4 = form.Label4;
    Label5 = form.Label5;
    ComboBox1 = form.ComboBox1;
    Label6 = form.Label6;
    Edit1 = form.Edit1;
    Label7 = form.Label7;
    Edit2 = form.Edit2;
    Label8 = form.Label8;
    Edit3 = form.Edit3;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ComboBox1->addItems({commission::methodAt(0), commission::methodAt(1), commission::methodAt(2)});
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) {
        ui::makeMoneyBox(box);
    }
    ui::installEnterAsTab(this);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TxgtcForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TxgtcForm::PrepareEdit(const catalogue::TypeRule& row, const QString& itemKind, double price)
{
    result_ = row;
    price_ = price;
    Label2->setText(row.employeeType);
    Label4->setText(text::formatNumber(price));
    const int position = commission::methodPosition(row.rule.method);
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(position);
    }
    QLineEdit* boxes[3] = {Edit1, Edit2, Edit3};
    for (int i = 0; i < 3; ++i) {
        const double v = position == 0 ? 0 : position == 1 ? row.rule.percent[i] : row.rule.amount[i];
        boxes[i]->setText(text::formatNumber(v));
    }
    ComboBox1Change();
    SingleValueMode = catalogue::isSingleValueKind(itemKind);
    Label6->setText(SingleValueMode ? QStringLiteral("销售提成：") : QStringLiteral("轮单提成："));
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label8),
                       static_cast<QWidget*>(Edit3)})
        w->setVisible(!SingleValueMode);
    Edit1->setFixedWidth(SingleValueMode ? 120 : 72);
    ComboBox1->setFocus();
}

void TxgtcForm::ComboBox1Change()
{
    const bool on = ComboBox1->currentIndex() != 0;
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) box->setEnabled(on);
}

void TxgtcForm::BitBtn1Click()
{
    double given[3];
    if (!catalogue::readGivenBoxes({{Label6, Edit1}, {Label7, Edit2}, {Label8, Edit3}}, SingleValueMode,
                                   ComboBox1->currentIndex() != 0, given))
        return;
    result_.rule = commission::ruleFor(ComboBox1->currentText(), given, price_);
    accept();
}
