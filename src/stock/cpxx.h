#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TcpxxForm; }
class TtzzhcpForm;
class TxgcpslForm;

// "产品信息": the product editor with the part list of a kit. It saves
// through the product posting and says so with `saved`.
class TcpxxForm : public QDialog {
    Q_OBJECT
public:
    TcpxxForm(TtzzhcpForm* picker, TxgcpslForm* quantity, QWidget* parent = nullptr);
    ~TcpxxForm() override;

    bool AddMode = false;
    double KitQtyTotal = 0;
    double KitValueTotal = 0;

    // "添加": the proposed code, empty boxes, no parts. Throws db::Error.
    void PrepareAdd();
    // "修改": the product of that code with its parts; false when it is gone.
    bool PrepareEdit(const QString& code);

    void CheckBox1Click();
    void BitBtn1Click();       // 保存
    void SpeedButton1Click();  // 添加 a part
    void SpeedButton2Click();  // 修改 a part
    void SpeedButton3Click();  // 删除 a part
    void SpeedButton4Click();  // category list
    void SpeedButton5Click();  // unit list
    void reject() override;

Q_SIGNALS:
    void saved();

private:
    void resetParts();
    void showKitGroup(bool on);
    void refreshSummary();
    void reopenParts();
    QString code() const;

    std::unique_ptr<Ui::TcpxxForm> ui_;
    TtzzhcpForm* picker_;
    TxgcpslForm* quantity_;
};
