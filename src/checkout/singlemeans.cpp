/*
 * Asks the operator to confirm that the whole amount is paid by one means. Prepare has to run
 * before each showing, and Confirmed holds the answer afterwards; the four subclasses differ only
 * in caption, text and object name.
 */
#include "checkout/singlemeans.h"
#include "ui_singlemeans.h"
#include "platform/text/text.h"

TsingleMeansForm::TsingleMeansForm(const QString& caption, const QString& meansText, QWidget* parent)
    : QDialog(parent), ui_(new Ui::TsingleMeansForm)
{
    ui_->setupUi(this);
    setWindowTitle(caption);
    ui_->Label2->setText(meansText);
    // "按[确定]直接结账": Enter presses "确定".
    ui_->BitBtn1->setDefault(true);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TsingleMeansForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TsingleMeansForm::reject);
}

TsingleMeansForm::~TsingleMeansForm() = default;

void TsingleMeansForm::Prepare(double amount)
{
    // Cleared for each showing, because a reused dialog would otherwise still hold the last
    // answer.
    Confirmed = false;
    ui_->Label1->setText(QStringLiteral("本次消费") + text::formatNumber(amount) + QStringLiteral(" 元"));
}

void TsingleMeansForm::BitBtn1Click()
{
    // Set before accept closes the dialog; cancelling goes through reject and leaves it false.
    Confirmed = true;
    accept();
}

TzfbjzForm::TzfbjzForm(QWidget* parent)
    : TsingleMeansForm(QStringLiteral("支付宝结账"), QStringLiteral("将全部使用支付宝结账"), parent)
{
    setObjectName("TzfbjzForm");
}
TwxjzForm::TwxjzForm(QWidget* parent)
    : TsingleMeansForm(QStringLiteral("微信结账"), QStringLiteral("将全部使用微信结账"), parent)
{
    setObjectName("TwxjzForm");
}
TxykjzForm::TxykjzForm(QWidget* parent)
    : TsingleMeansForm(QStringLiteral("信用卡结账"), QStringLiteral("将全部使用信用卡结账"), parent)
{
    setObjectName("TxykjzForm");
}
TdjqjzForm::TdjqjzForm(QWidget* parent)
    : TsingleMeansForm(QStringLiteral("代金券结账"), QStringLiteral("将全部使用代金券结账"), parent)
{
    setObjectName("TdjqjzForm");
}
