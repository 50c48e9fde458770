#pragma once
#include <memory>
#include <QDialog>
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Ui { class TxtjsForm; }

// "软件简介": a short description of what the system does.
class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);
    ~TxtjsForm() override;
private:
    std::unique_ptr<Ui::TxtjsForm> ui_;
};
