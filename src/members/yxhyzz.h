#pragma once
#include "ui_yxhyzz.h"

#include <QDialog>
#include <functional>

namespace db { class DataSet; }

// "意向会员转正": turns a prospect into a member with a card number, a
// card type, an adviser and a card password; the deposit becomes the
// stored value.
class TyxhyzzForm : public QDialog, public Ui::TyxhyzzForm {
    Q_OBJECT
public:
    explicit TyxhyzzForm(QWidget* parent = nullptr);

    // The number of the prospect being converted.
    QString ProspectNo;
    std::function<void()> ReopenList;

    // From the prospect list's current row.
    void Prepare(const db::DataSet& row);
    void BitBtn1Click();
};
