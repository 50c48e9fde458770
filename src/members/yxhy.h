#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TyxhyForm; }

class TyxhysForm;
class TyxhyzzForm;

// "意向会员": the prospects registered in a period, with their add, edit,
// delete and conversion into members.
class TyxhyForm : public QDialog {
    Q_OBJECT
public:
    TyxhyForm(TyxhysForm* dialog, TyxhyzzForm* conversion, QWidget* parent = nullptr);
    ~TyxhyForm() override;

    // The opener's preparation: the prospects of the last 30 days.
    void FormShow();

    void BitBtn1Click();   // 添加
    void BitBtn2Click();   // 修改 (and a double-click)
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 转正
    void BitBtn6Click();   // 查询

    // Reads the list again for the dates of the filter row; a name filter
    // in force stays.
    void ReopenList();
    void LayoutGrid();
    void reject() override;

private:
    std::unique_ptr<Ui::TyxhyForm> ui_;
    bool listHasRows() const;
    TyxhysForm* dialog_;
    TyxhyzzForm* conversion_;
};
