/*
 * Offers the input methods named in the environment and stores the chosen one in the ini file.
 * StartProgram reads the same section and key at the next start and passes the name to
 * ApplyInputMethod, which keeps it in a single process-wide string.
 */
#include "shell/srf.h"
#include "core/data/paths.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ui_srf.h"

QStringList installedInputMethods()
{
    QStringList names;
    for (const char* var : {"QT_IM_MODULE", "GTK_IM_MODULE", "XMODIFIERS"}) {
        QString v = qEnvironmentVariable(var).trimmed();
        // XMODIFIERS carries a prefix: "@im=fcitx" becomes "fcitx". Stripping it first lets the
        // duplicate test match the same name from QT_IM_MODULE, giving one entry.
        if (v.startsWith("@im=")) v = v.mid(4);
        if (!v.isEmpty() && !names.contains(v)) names << v;
    }
    return names;
}

namespace { QString& appliedName() { static QString n; return n; } }

void ApplyInputMethod(const QString& name) { appliedName() = name; }
QString appliedInputMethod() { return appliedName(); }

TsrfForm::TsrfForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TsrfForm>())
{
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    ui_->ComboBox1->addItems(installedInputMethods());
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TsrfForm::~TsrfForm() = default;

void TsrfForm::BitBtn1Click()
{
    // A failed write leaves the window open with the choice intact; accept() is reached after a
    // successful one.
    if (!ini::IniFile(paths::iniFile()).writeString("dorvex", "Input", text::trimmed(ui_->ComboBox1->currentText()))) {
        ui::messageBox(QStringLiteral("无法保存输入法设置：") + paths::iniFile(), ui::MB_ERROR);
        return;
    }
    accept();
}
