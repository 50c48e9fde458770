#pragma once
#include "platform/ui/periodbar.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TkcbdmxForm; }
class TkcbdmxreportForm;
namespace stock { class ChangeLogView; }

// "库存变动明细": the change detail of one product, opened from the stock list.
class TkcbdmxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcbdmxForm(QWidget* parent = nullptr);
    ~TkcbdmxForm() override;

    QString PeriodStart, PeriodEnd;

    // Today's changes of one product. Throws db::Error.
    bool Prepare(const QString& productCode, const QString& productName);
    void reject() override;

private:
    std::unique_ptr<Ui::TkcbdmxForm> ui_;
    std::unique_ptr<stock::ChangeLogView> log_;
    std::unique_ptr<TkcbdmxreportForm> report_;
};
