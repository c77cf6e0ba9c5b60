#pragma once

#include "OnvifDigest.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

struct COnvifHttpRequest
{
    QUrl url;
    QByteArray action; // SOAP action, for the content type
    QByteArray body;
    QString user; // for HTTP Digest, when the device asks for it
    QString password;
    int timeoutMs = 10000; // the whole exchange, both legs of a Digest retry included
};

struct COnvifHttpResult
{
    int code = 0; // an ONVIF_RESULT: 0 when an HTTP answer arrived (whatever its status)
    int status = 0; // HTTP status; 0 when no answer arrived
    QByteArray body;
    QString error; // for the log; never holds request data
};

// SOAP POSTs of one client object, on the thread it lives in (the library's own).
//
// Policy: no redirects are followed (a 3xx is a failure), cookies are neither stored nor sent,
// any user info in the URL is dropped, and credentials leave only with the request to the URL
// the caller gave: HTTP Digest when the device answers 401 with a Digest challenge (the
// request is sent again once; the challenge is then used up front for that origin, counting
// its nonce), Basic only over HTTPS. Each exchange has a time limit; a reply above the size
// cap is cut off and reported as ONVIF_ERROR_REPLY.
class COnvifHttp : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const COnvifHttpResult &)>;

    explicit COnvifHttp(const QString &logPrefix, QObject *parent = nullptr);
    ~COnvifHttp() override;

    // Starts the exchange; `done` is called once, later, on this thread (never from inside
    // post). Returns an id for cancel.
    quint64 post(const COnvifHttpRequest &request, Done done);
    // Aborts an exchange; its `done` is not called. Unknown ids are ignored.
    void cancel(quint64 id);
    // Aborts every exchange without calling their `done`.
    void cancelAll();

private:
    struct Exchange;
    struct DigestState
    {
        OnvifDigest::Challenge challenge;
        quint32 nc = 0;
        QString user;
    };

    void send(Exchange *exchange);
    void onFinished(quint64 id);
    void finish(quint64 id, const COnvifHttpResult &result);
    QByteArray authorizationFor(Exchange *exchange);
    static QString originOf(const QUrl &url);

    QString m_logPrefix;
    QNetworkAccessManager *m_manager = nullptr;
    QHash<quint64, Exchange *> m_exchanges;
    QHash<QString, DigestState> m_digest; // by origin ("http://host:port")
    quint64 m_nextId = 1;
};
