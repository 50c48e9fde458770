#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TtjfwxfForm; }
namespace db { class DataSet; }
namespace checkout { class LinePriceBoxes; struct ItemPrice; struct ServiceLine; }

// "添加服务消费": settles one service line of the sale basket (rate or
// price, count, bed, serving staff). Hands back LineSaved and the line's
// new total; a new line left without OK is removed again.
class TtjfwxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjfwxfForm(QWidget* parent = nullptr);
    ~TtjfwxfForm() override;

    bool AddMode = false;
    qint64 LineNo = 0;        // key of the line's staff rows
    qint64 RowId = 0;         // the basket row (编号)
    bool LineSaved = false;
    double OldLineTotal = 0;
    double FloorPrice = 0;
    double LineTotal = 0;     // after OK

    // A line just appended by the picker (the picker's row gives the item).
    void PrepareAdd(qint64 rowId, const db::DataSet& picked, const checkout::ItemPrice& price);
    // A line of the service basket.
    void PrepareEdit(const checkout::ServiceLine& line);

    void BitBtn1Click();
    void done(int r) override;

private:
    void fillBeds(const QString& selected);
    std::unique_ptr<Ui::TtjfwxfForm> ui_;
    checkout::LinePriceBoxes* boxes_ = nullptr;
};
