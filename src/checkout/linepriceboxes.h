// The rate, price, count and total boxes of the service and product line
// dialogs, which work out each other the same way in both.
#pragma once
#include <QObject>
#include <QString>

class QLineEdit;

namespace checkout {

class LinePriceBoxes : public QObject {
    Q_OBJECT
public:
    LinePriceBoxes(QLineEdit* listPrice, QLineEdit* rate, QLineEdit* price, QLineEdit* count, QLineEdit* total,
                   QObject* parent);
    double listPrice() const;
    double rate() const;
    double price() const;
    qint64 count() const;
    double total() const;
    // Fills the boxes as an opener does; the price rewrites rate and total.
    void set(double listPrice, const QString& rateText, double price, qint64 count);
    // Empty rate and count read "1" (OK does this first).
    void settleEmpty();

private:
    void rateLeft();
    void priceChanged();
    void countLeft();
    void updateTotal();
    QLineEdit* list_;
    QLineEdit* rate_;
    QLineEdit* price_;
    QLineEdit* count_;
    QLineEdit* total_;
};

} // namespace checkout
