#pragma once
#include <QDialog>
#include <memory>
#include "catalogue/data/items.h"

namespace Ui { class TygxxForm; }

// "员工信息": the add and edit dialog of one employee.
class TygxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget* parent = nullptr);
    ~TygxxForm() override;

    bool AddMode = false;

    void PrepareAdd();
    void PrepareEdit(const catalogue::EmployeeRecord& employee);

    void SpeedButton1Click();
    void BitBtn1Click();

private:
    void fillTypes();
signals:
    // An employee was written; the list reopens itself.
    void saved();

private:
    std::unique_ptr<Ui::TygxxForm> ui_;
};
