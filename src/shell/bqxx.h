#pragma once
#include <memory>
#include <QDialog>
#include <QLabel>
#include <QUrl>
class QPlainTextEdit;

namespace Ui { class TbqxxForm; }

// A line of text that opens an address when clicked.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent = nullptr);
    QUrl target() const { return target_; }
    void setTarget(const QUrl& target) { target_ = target; }
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
private:
    QUrl target_;
};

// "版权信息": who makes the software and the terms of its use.
class TbqxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget* parent = nullptr);
    ~TbqxxForm() override;
    std::unique_ptr<Ui::TbqxxForm> ui_;
};
