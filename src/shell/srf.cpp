#include "shell/srf.h"
#include "core/paths.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

QStringList installedInputMethods()
{
    QStringList names;
    for (const char* var : {"QT_IM_MODULE", "GTK_IM_MODULE", "XMODIFIERS"}) {
        QString v = qEnvironmentVariable(var).trimmed();
        if (v.startsWith("@im=")) v = v.mid(4);
        if (!v.isEmpty() && !names.contains(v)) names << v;
    }
    return names;
}

namespace { QString& appliedName() { static QString n; return n; } }

void ApplyInputMethod(const QString& name) { appliedName() = name; }
QString appliedInputMethod() { return appliedName(); }

TsrfForm::TsrfForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("srfForm");
    setWindowTitle(QStringLiteral("设置输入法"));
    setFixedSize(330, 170);
    auto* l1 = new QLabel(QStringLiteral("请选择输入法："), this);
    l1->setGeometry(24, 24, 120, 22);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(24, 50, 280, 26);
    ComboBox1->addItems(installedInputMethods());
    auto* l2 = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    l2->setGeometry(24, 84, 280, 22);
    l2->setStyleSheet("color: rgb(200,0,0)");
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(70, 120, 80, 30);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(180, 120, 80, 30);
    connect(BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TsrfForm::BitBtn1Click()
{
    if (!ini::IniFile(paths::iniFile()).writeString("dorvex", "Input", text::trimmed(ComboBox1->currentText()))) {
        ui::messageBox(QStringLiteral("无法保存输入法设置：") + paths::iniFile(), ui::MB_ERROR);
        return;
    }
    accept();
}
