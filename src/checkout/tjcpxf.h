#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TtjcpxfForm; }
namespace db { class DataSet; }
namespace checkout { class LinePriceBoxes; struct ItemPrice; struct ProductLine; }

// "添加产品消费": settles one product line of the sale basket (rate or
// price, quantity held against the stock, selling staff). Hands back
// LineSaved and the line's new total; a new line left without OK is
// removed again.
class TtjcpxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjcpxfForm(QWidget* parent = nullptr);
    ~TtjcpxfForm() override;

    bool AddMode = false;
    qint64 LineNo = 0;
    qint64 RowId = 0;
    bool LineSaved = false;
    double OldLineTotal = 0;
    double FloorPrice = 0;
    double StockQty = 0;
    // The quantity of the same product on the basket's other lines, held
    // against the stock together with this line's.
    double OtherLinesQty = 0;
    double LineTotal = 0;

    // A line just appended (the product row: picker or barcode look-up).
    void PrepareAdd(qint64 rowId, const db::DataSet& product, const checkout::ItemPrice& price);
    // A line of the product basket.
    void PrepareEdit(const checkout::ProductLine& line);

    void BitBtn1Click();
    void done(int r) override;

private:
    std::unique_ptr<Ui::TtjcpxfForm> ui_;
    checkout::LinePriceBoxes* boxes_ = nullptr;
};
