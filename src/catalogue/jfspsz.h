#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TjfspszForm; }

// "指定服务或产品积分设置": services and products that earn a fixed number
// of points per unit sold instead of points on their amount.
class TjfspszForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfspszForm(QWidget* parent = nullptr);
    ~TjfspszForm() override;

    // The edit panel floating over the grid.

    // The opener's preparation: rebuilds and opens the list, hides the
    // panel, resets the filter controls. Throws db::Error.
    void PrepareOpening();

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void FormClose();

    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutList();
    void placePanel();
    std::unique_ptr<Ui::TjfspszForm> ui_;
};
