/*
 * Asks which of two captioned options applies; the caller runs Prepare, shows the dialog, then
 * reads Confirmed and FirstChosen.
 */
#include "checkout/cecl.h"
#include "ui_cecl.h"

TceclForm::TceclForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TceclForm)
{
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TceclForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TceclForm::~TceclForm() = default;

void TceclForm::Prepare(const QString& first, const QString& second)
{
    // Reset on each use, so an earlier confirmation can't carry over when the user cancels.
    Confirmed = false;
    ui_->RadioButton1->setText(first);
    ui_->RadioButton2->setText(second);
    ui_->RadioButton1->setChecked(true);
}

bool TceclForm::FirstChosen() const { return ui_->RadioButton1->isChecked(); }

void TceclForm::BitBtn1Click()
{
    Confirmed = true;
    accept();
}
