#pragma once
#include "ui_yxhys.h"

#include <QDialog>
#include <functional>

namespace db { class DataSet; }

// "意向会员" (captioned "添加意向会员" or "修改意向会员"): a prospect's
// number, name, phone, sex, birthday, adviser, deposit and remark.
class TyxhysForm : public QDialog, public Ui::TyxhysForm {
    Q_OBJECT
public:
    explicit TyxhysForm(QWidget* parent = nullptr);

    bool AddMode = false;
    // Reopens the prospect list after a save; set by the list.
    std::function<void()> ReopenList;

    void PrepareAdd();
    // From the list's current row.
    void PrepareEdit(const db::DataSet& row);

    void BitBtn1Click();

private:
    void fillAdvisers();
    void refuse(const QString& text, int flags, QWidget* focus);
};
