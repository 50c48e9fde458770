#pragma once
#include <QDialog>
#include <memory>
#include "catalogue/data/items.h"

namespace Ui { class TcwxxForm; }

// "座位信息": the add and edit dialog of one bed.
class TcwxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TcwxxForm(QWidget* parent = nullptr);
    ~TcwxxForm() override;

    bool AddMode = false;

    void PrepareAdd();
    void PrepareEdit(const catalogue::BedRecord& bed);
    void BitBtn1Click();
signals:
    // A bed was written; the list reopens itself on it.
    void saved();

private:
    std::unique_ptr<Ui::TcwxxForm> ui_;
};
