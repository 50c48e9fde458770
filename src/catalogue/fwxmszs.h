#pragma once
#include <QDialog>
#include <memory>
#include <QString>
#include "catalogue/data/items.h"

namespace Ui { class TfwxmszsForm; }

// "服务项目设置": the add and edit dialog of one service.
class TfwxmszsForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwxmszsForm(QWidget* parent = nullptr);
    ~TfwxmszsForm() override;

    bool AddMode = false;

    // "添加": a proposed code and empty fields.
    void PrepareAdd();
    // "修改": the fields of the service; the code stays fixed.
    void PrepareEdit(const catalogue::ServiceRecord& service);

    void SpeedButton1Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void BitBtn1Click();

private:
    void fillCategories();
    void clearForNext();
signals:
    // A service was written; the list reopens itself with its filter.
    void saved();

private:
    std::unique_ptr<Ui::TfwxmszsForm> ui_;
};
