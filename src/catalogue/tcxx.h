#pragma once
#include "catalogue/data/packages.h"

#include <QDialog>
#include <memory>

namespace Ui { class TtcxxForm; }

// "套餐信息": adds ("添加套餐") or changes ("修改套餐") one package with its
// lines.
class TtcxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcxxForm(QWidget* parent = nullptr);
    ~TtcxxForm() override;

    bool AddMode = false;
    int ItemCount = 0;        // lines in the grid
    double TotalValue = 0;    // the sum of their 合计

    // "添加": a proposed code, empty fields, no lines. Throws db::Error.
    void PrepareAdd();
    // "修改": the package with its lines. Throws db::Error.
    void PrepareChange(const catalogue::PackageRecord& package);

    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void DBGrid1DblClick();
    void BitBtn1Click();
    // "取消" and the close box: nothing written.
    void reject() override;

    void LayoutLines();

private:
    void emptyLines();
    void showTotals();
    void clearFields();
signals:
    // A package was written; the list reopens itself with its filter.
    void saved();

private:
    std::unique_ptr<Ui::TtcxxForm> ui_;
};
