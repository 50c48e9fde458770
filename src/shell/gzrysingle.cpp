#include "shell/gzrysingle.h"
#include "shell/core/datamodule.h"
#include "shell/core/rights.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("gzrysingleForm");
    setWindowTitle(QStringLiteral("操作人员"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
    const QString labels[] = {QStringLiteral("操作人员："), QStringLiteral("操作密码："),
                              QStringLiteral("重复密码："), QStringLiteral("签单额度：")};
    QLineEdit* boxes[4];
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new QLineEdit(this);
        boxes[i]->setObjectName(names[i]);
        boxes[i]->setFixedWidth(170);
        auto* l = new QLabel(labels[i], this);
        l->setBuddy(boxes[i]);
        grid->addWidget(l, i, 0, Qt::AlignRight);
        grid->addWidget(boxes[i], i, 1);
    }
    Edit1 = boxes[0];
    Edit2 = boxes[1];
    Edit3 = boxes[2];
    Edit4 = boxes[3];
    ui::maskWithStars(Edit2);
    ui::maskWithStars(Edit3);
    ui::installDecimalFilter(Edit4);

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
    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn2Click);
}

void TgzrysingleForm::prepare()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->setText(QStringLiteral("0.5"));
    Edit1->setFocus();
}

void TgzrysingleForm::BitBtn1Click()
{
    const QString name = text::trimmed(Edit1->text());
    const QString password = text::trimmed(Edit2->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("操作人员不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    if (password.isEmpty()) {
        ui::messageBox(QStringLiteral("操作密码不能为空！"), ui::MB_ERROR);
        Edit2->setFocus();
        return;
    }
    if (password != text::trimmed(Edit3->text())) {
        ui::messageBox(QStringLiteral("两次密码不同，请重新输入！"), ui::MB_ERROR);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    auto& same = dorvexDMForm->ADOQ_findsamery;
    same.close();
    same.setParam("czry", name);
    same.open();
    const bool exists = !same.isEmpty();
    same.close();
    if (exists) {
        ui::messageBox(QStringLiteral("该操作人员已存在！"), ui::MB_ERROR);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    operators::addOperator(name, password, ui::boxNumber(Edit4));
    accept();
}

void TgzrysingleForm::BitBtn2Click()
{
    reject();
}
