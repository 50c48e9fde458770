#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui { class TpflxForm; }

// The option-list editor of one body-condition group, captioned with the
// group's caption: one option per line.
class TpflxForm : public QDialog {
    Q_OBJECT
public:
    explicit TpflxForm(QWidget* parent = nullptr);
    ~TpflxForm() override;

    int GroupNo = 0;
    int MaxOptionCount = 0;
    int MaxOptionChars = 0;
    // Caption, limits and the group's options, one per line in table
    // order. False when the group number is unknown. Throws db::Error.
    bool Prepare(int groupNo);
    void BitBtn1Click();

signals:
    // The group's table now holds these options, in this order.
    void written(int groupNo, const QStringList& names);

private:
    void selectLine(int lineNo);
    std::unique_ptr<Ui::TpflxForm> ui_;
};
