#pragma once
#include "care/data/smsgateway.h"

#include <QDialog>
#include <memory>

namespace Ui { class TzzfsdxForm; }

// "正在发送短信，请稍候…": shown while a request to the SMS gateway runs
// on a thread of its own, so the front desk keeps painting while a slow
// gateway is waited for. It has no buttons: it closes when the answer,
// a failure or the time limit comes.
class TzzfsdxForm : public QDialog {
    Q_OBJECT
public:
    explicit TzzfsdxForm(QWidget* parent = nullptr);
    ~TzzfsdxForm() override;

    // The request line to the gateway of the SMS login state, waited for
    // with this window shown; the input of every window is held back
    // meanwhile (no second request can start).
    static care::Reply ask(const QString& line);

protected:
    void reject() override {}   // Esc and the close box wait too

private:
    std::unique_ptr<Ui::TzzfsdxForm> ui_;
};
