#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TtcxfxztcForm; }

// "选择套餐": picks a catalogue package for the renewal basket; the
// renewal window adds it.
class TtcxfxztcForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcxfxztcForm(QWidget* parent = nullptr);
    ~TtcxfxztcForm() override;

    bool Confirmed = false;
    QString PickedPackage;   // 套餐编号 after "确定"

    // Opens the package list whole, the search box emptied.
    void Prepare();
    void Edit1Change();
    void BitBtn1Click();
    void reject() override;

private:
    void closeList();
    std::unique_ptr<Ui::TtcxfxztcForm> ui_;
};
