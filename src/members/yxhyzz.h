#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TyxhyzzForm; }

namespace members { struct Prospect; }

// "意向会员转正": turns a prospect into a member with a card number, a
// card type, an adviser and a card password; the deposit becomes the
// stored value.
class TyxhyzzForm : public QDialog {
    Q_OBJECT
public:
    explicit TyxhyzzForm(QWidget* parent = nullptr);
    ~TyxhyzzForm() override;

    // The number of the prospect being converted.
    QString ProspectNo;

    // The prospect as the list shows it.
    void Prepare(const members::Prospect& p);
    void BitBtn1Click();

signals:
    // The prospect is now the member of that card number.
    void converted(const QString& cardNo);

private:
    std::unique_ptr<Ui::TyxhyzzForm> ui_;
};
