#include "shell/changemm.h"
#include "shell/core/datamodule.h"
#include "shell/core/rights.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("changemmForm");
    setWindowTitle(QStringLiteral("更改密码"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    const char* names[] = {"Edit1", "Edit2", "Edit3"};
    const QString labels[] = {QStringLiteral("原密码："), QStringLiteral("新密码："), QStringLiteral("确认密码：")};
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QLineEdit(this);
        boxes[i]->setObjectName(names[i]);
        ui::maskWithStars(boxes[i]);
        boxes[i]->setFixedWidth(170);
        auto* l = new QLabel(labels[i], this);
        l->setBuddy(boxes[i]);
        grid->addWidget(l, i, 0, Qt::AlignRight);
        grid->addWidget(boxes[i], i, 1);
    }
    Edit1 = boxes[0];
    Edit2 = boxes[1];
    Edit3 = boxes[2];

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        b->setFixedSize(80, 28);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addSpacing(16);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(24, 20, 24, 16);
    main->addLayout(grid);
    main->addSpacing(12);
    main->addLayout(buttons);
    setFixedSize(sizeHint());

    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TchangemmForm::BitBtn2Click);
}

void TchangemmForm::prepare()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TchangemmForm::BitBtn1Click()
{
    auto& q = dorvexDMForm->ADOQ_findsamery;
    q.close();
    q.setParam("czry", OperatorName);
    q.open();
    const QVariant stored = q.isEmpty() ? QVariant() : q.value("操作密码");
    q.close();
    // The old password counts exactly as typed, blanks included.
    if (!crypto::passwordMatches(Edit1->text(), stored)) {
        ui::messageBox(QStringLiteral("原密码不正确！"), ui::MB_ERROR);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    const QString password = text::trimmed(Edit2->text());
    if (password.isEmpty()) {
        ui::messageBox(QStringLiteral("操作密码不能为空！"), ui::MB_ERROR);
        Edit2->setFocus();
        return;
    }
    if (password != text::trimmed(Edit3->text())) {
        ui::messageBox(QStringLiteral("两次密码不同，请重新输入！"), ui::MB_EXCLAMATION);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    operators::setPassword(OperatorName, password);
    accept();
}

void TchangemmForm::BitBtn2Click()
{
    reject();
}
