// A local SMS gateway for the data and the window tests alike: its
// replies, the fields of a request as the gateway's form decoder reads
// them, and a test whose gateway address is that server's.
#pragma once
#include "care/data/smsgateway.h"
#include "core/data/smsstate.h"
#include "platform/text/gbk.h"
#include "support/data/httpserver.h"

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

// The gateway's reply with its message and remaining count.
inline QByteArray answer(const char* message, const char* overage = "0")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><returnstatus>x</returnstatus><message>") +
           message + "</message><overage>" + overage + "</overage></returnsms>";
}

// The request's fields as the gateway's form decoder reads them; ';'
// separates fields too, as some decoders take it.
inline QMap<QString, QString> fields(const QByteArray& request)
{
    QMap<QString, QString> out;
    QString body = text::fromGbk(request.mid(request.indexOf("\r\n\r\n") + 4));
    if (body.endsWith("\r\n")) body.chop(2);
    for (const QString& part : body.split(QRegularExpression("[&;]"), Qt::SkipEmptyParts))
        out.insert(part.section('=', 0, 0), QUrl::fromPercentEncoding(part.section('=', 1).toUtf8()));
    return out;
}

// A test whose SMS state starts empty but for the gateway's address, and
// is emptied again after it.
template <class Base> class GatewayTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        smsState() = SmsState{};
        smsState().SmsGatewayUrl = gateway.url();
    }
    void TearDown() override
    {
        smsState() = SmsState{};
        care::requestTimeouts() = {};
        Base::TearDown();
    }
    testenv::HttpServer gateway;
};
