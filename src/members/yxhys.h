#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TyxhysForm; }

namespace members { struct Prospect; }

// "意向会员" (captioned "添加意向会员" or "修改意向会员"): a prospect's
// number, name, phone, sex, birthday, adviser, deposit and remark.
class TyxhysForm : public QDialog {
    Q_OBJECT
public:
    explicit TyxhysForm(QWidget* parent = nullptr);
    ~TyxhysForm() override;

    bool AddMode = false;
    void PrepareAdd();
    // The prospect as the list shows it.
    void PrepareEdit(const members::Prospect& p);

    void BitBtn1Click();

signals:
    // The prospect of that number was written.
    void saved(const QString& number);

private:
    std::unique_ptr<Ui::TyxhysForm> ui_;
    void fillAdvisers();
    void refuse(const QString& text, int flags, QWidget* focus);
};
