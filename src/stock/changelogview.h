// The change-log view that the products window's second tab and the change
// detail window share: the period bar, the change type, the name box and
// the grid over 库存变动明细, rebuilt from the notes before it shows rows.
#pragma once
#include "platform/ui/periodbar.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
namespace ui { class DataGrid; }
class TkcbdmxreportForm;

namespace stock {

class ChangeLogView {
public:
    ChangeLogView(ui::PeriodBar bar, QComboBox* type, QLineEdit* name, ui::DataGrid* grid);

    // Fills the change-type list ("所有类型", "产品入库", "产品出库").
    void fillTypes();
    // Rebuilds the log for the period and shows it, filtered by the change
    // type and the name contained in the name box.
    void query(const QString& from, const QString& to);
    // The opener's state: the log of today unfiltered, the bar on today.
    void showToday(QString& periodStart, QString& periodEnd);
    // The bar's click: the period it picks (a custom period only shows the
    // date edits).
    void barPressed(int x, QString& periodStart, QString& periodEnd);
    // "查询": the period of the two date edits.
    void queryEdits();
    // A change of the change type: that type alone, the name left out.
    void typeChanged();
    // Only today's rows of one product, by its code (names may repeat),
    // with its name in the name box (the stock list's "查看明细").
    void showTodayFor(const QString& productCode, const QString& productName, QString& periodStart,
                      QString& periodEnd);
    void print(TkcbdmxreportForm& report);
    // Closing: the filter off, the log closed.
    void close();

private:
    void applyFilter(bool withName);
    void layout();
    ui::PeriodBar bar_;
    QComboBox* type_;
    QLineEdit* name_;
    ui::DataGrid* grid_;
};

} // namespace stock
