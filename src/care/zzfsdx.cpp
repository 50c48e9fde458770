/*
 * Runs one gateway request on a worker thread while ask() shows the window and spins a local event
 * loop, so the caller gets its reply as from a plain blocking call.
 */
#include "care/zzfsdx.h"
#include "ui_zzfsdx.h"
#include "core/data/smsstate.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <memory>

TzzfsdxForm::TzzfsdxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TzzfsdxForm>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
}

TzzfsdxForm::~TzzfsdxForm() = default;

care::Reply TzzfsdxForm::ask(const QString& line)
{
    // Copied here, so the address is fixed before the worker starts.
    const QString address = smsState().SmsGatewayUrl;
    auto reply = std::make_shared<care::Reply>();
    std::unique_ptr<QThread> worker(QThread::create([reply, address, line] { *reply = care::askAt(address, line); }));
    TzzfsdxForm wait(QApplication::activeWindow());
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    wait.show();
    worker->start();
    // Painting and timers go on; clicks and keys wait for the answer.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The reply is read after this join, so the two threads never use it together.
    worker->wait();
    wait.hide();
    return *reply;
}
