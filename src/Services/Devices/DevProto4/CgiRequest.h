#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>

class QUrl;
class QNetworkAccessManager;
class QNetworkReply;

// One-shot HTTP CGI commands to a camera: one GET (query in the URL) or POST (query as a form
// body) per call, answered later by signalRequestFinished with the HTTP status (or -1) and the
// answer text up to its first zero byte.
//
// Credentials go out only when the camera asks for them with a 401: Digest when it offers
// Digest, Basic only when Basic is all it offers and both the user and the password are set.
// A request that has not finished within the time-out is aborted and answered with -1. Each
// reply is released after its signal. The helper lives on the thread that created it, which
// must run an event loop.
class QCgiRequest : public QObject
{
    Q_OBJECT

public:
    enum HTTP_METHOD { GET = 0, POST = 1 };
    static constexpr int DefaultTimeoutMs = 10000;

    explicit QCgiRequest(QObject *parent = nullptr);
    ~QCgiRequest() override;

    bool SendCgiRequest(const QString &url, QString user, QString password, QUrlQuery query, HTTP_METHOD method);
    void SetTimeout(int ms) { m_timeoutMs = ms; }

signals:
    void signalRequestFinished(int nResCode, QString sResData);

public slots:
    void slotRequestFinished(QNetworkReply *reply);

private:
    void init();
    QNetworkReply *Issue(const QUrl &url, HTTP_METHOD method, const QByteArray &body, const QByteArray &authorization);
    // The Authorization value that answers the reply's 401, empty when none may be sent.
    static QByteArray AnswerChallenge(QNetworkReply *reply, const QString &user, const QString &password);

    QNetworkAccessManager *m_pManager = nullptr;
    QMap<QString, QString> m_headers;
    int m_timeoutMs = DefaultTimeoutMs;
};
