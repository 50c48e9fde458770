#include "catalogue/fwlbszs.h"
#include "catalogue/fwlbsz.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfwlbszsForm::TfwlbszsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("fwlbszsForm");
    setWindowTitle(QStringLiteral("添加服务项目类别"));
    setFixedSize(320, 130);
    Label1 = new QLabel(QStringLiteral("类别名称："), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(20, 26, 80, 24);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(100, 24, 196, 26);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(70, 76, 80, 30);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(170, 76, 80, 30);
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
