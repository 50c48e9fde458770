#include "catalogue/fwlbszs.h"
#include "catalogue/fwlbsz.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "ui_fwlbszs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfwlbszsForm::TfwlbszsForm(QWidget* parent) : QDialog(parent)
{
    Ui::TfwlbszsForm form;
    form.setupUi(this);
    Label1 = form.Label1;
    Edit1 = form.Edit1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TfwlbszsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfwlbszsForm::Prepare(int kind)
{
    ListKind = kind;
    if (const LookupListInfo* info = lookupListInfo(kind)) {
        setWindowTitle(info->addCaption);
        Label1->setText(info->addLabel);
    }
    Edit1->clear();
    Edit1->setFocus();
}

void TfwlbszsForm::BitBtn1Click()
{
    const QString name = text::trimmed(Edit1->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("项目名称不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    db::DataSet* ds = lookupListDataSet(ListKind);
    if (!ds || !ds->isOpen()) return;
    // The name is the list's second column; the first is the database key.
    ds->append();
    ds->setValue(ds->fieldName(1), name);
    ds->post();
    accept();
}
