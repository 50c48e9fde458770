#pragma once
#include <memory>
#include <QDialog>
class QComboBox;
class QPushButton;

namespace Ui { class TsrfForm; }

// "设置输入法": picks the input method the listed text fields switch to.
class TsrfForm : public QDialog {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget* parent = nullptr);
    ~TsrfForm() override;
    void BitBtn1Click();
private:
    std::unique_ptr<Ui::TsrfForm> ui_;
};

// The input methods the platform reports by name (possibly none).
QStringList installedInputMethods();
// Remembers the input method for the fixed list of text fields. Linux
// desktops switch input methods per session, not per field, so the name
// is only kept; fields keep whatever input method is active.
void ApplyInputMethod(const QString& name);
QString appliedInputMethod();
