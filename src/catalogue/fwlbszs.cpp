/*
 * Appends one typed name to a look-up list. Prepare has to run first: it stores the kind of list
 * and sets the texts, and BitBtn1Click later finds the data set by that kind. The dialog is
 * accepted only after the new row has been posted.
 */
#include "catalogue/fwlbszs.h"
#include "catalogue/fwlbsz.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "ui_fwlbszs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfwlbszsForm::TfwlbszsForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfwlbszsForm>())
{
    ui_->setupUi(this);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TfwlbszsForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfwlbszsForm::~TfwlbszsForm() = default;

void TfwlbszsForm::Prepare(int kind)
{
    // Stored even when no info is found for the kind; in that case the caption and label keep
    // their former texts.
    ListKind = kind;
    if (const LookupListInfo* info = lookupListInfo(kind)) {
        setWindowTitle(info->addCaption);
        ui_->Label1->setText(info->addLabel);
    }
    ui_->Edit1->clear();
    ui_->Edit1->setFocus();
}

void TfwlbszsForm::BitBtn1Click()
{
    const QString name = text::trimmed(ui_->Edit1->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("项目名称不能为空！"), ui::MB_ERROR);
        ui_->Edit1->setFocus();
        return;
    }
    db::DataSet* ds = lookupListDataSet(ListKind);
    if (!ds || !ds->isOpen()) return;
    // The name is the list's second column; the first is the database key.
    const bool added = ui::guarded([&] {
        // Append, set and post share one guarded block, so a failure in any of them leaves the
        // dialog open with the typed name.
        ds->append();
        ds->setValue(ds->fieldName(1), name);
        ds->post();
    });
    if (!added) {
        // The refused row is not left half-added in the list.
        if (ds->editing()) ds->cancel();
        return;
    }
    accept();
}
