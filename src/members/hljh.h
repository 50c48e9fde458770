#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class ThljhForm; }
namespace members { struct PlanLine; }

// "护理计划": adds or changes one line of the nursing plan being edited in
// the member dialog (the scratch table 临时护理计划).
class ThljhForm : public QDialog {
    Q_OBJECT
public:
    explicit ThljhForm(QWidget* parent = nullptr);
    ~ThljhForm() override;

    bool AddMode = false;

    // The member dialog's preparations: an empty line, or the plan's
    // current line to change. Throw db::Error.
    void PrepareAdd();
    void PrepareEdit(const members::PlanLine& line);

    void SpeedButton1Click();
    void BitBtn1Click();

private:
    void fillItems();
    std::unique_ptr<Ui::ThljhForm> ui_;
};
