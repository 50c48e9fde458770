#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TceclForm; }

// "差额处理": how a payment below the amount due is settled, as the
// member's debt (the first option) or as a discount (the second).
class TceclForm : public QDialog {
    Q_OBJECT
public:
    explicit TceclForm(QWidget* parent = nullptr);
    ~TceclForm() override;

    bool Confirmed = false;
    // The two options' captions; the first is chosen.
    void Prepare(const QString& first, const QString& second);
    bool FirstChosen() const;
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TceclForm> ui_;
};
