/*
 * Posts SOAP requests over HTTP or HTTPS and reports each outcome once through its Done callback,
 * unless the request is cancelled. post() creates an Exchange under a new id, send() puts it on
 * the wire, onFinished() judges the reply and finish() delivers the result and frees the exchange.
 * A 401 can lead from onFinished() back to send() once, with credentials. Digest challenges are
 * remembered per origin in m_digest, so later requests can authenticate at the first try. Signal
 * handlers look the exchange up by id, since it may be gone when they run.
 */
#include "OnvifHttp.h"

#include "OnvifXml.h"
#include "onvif/OnvifTypes.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>

// Everything about one post. m_exchanges owns it through a raw pointer until finish() or cancel()
// takes it out and deletes it.
struct COnvifHttp::Exchange
{
    quint64 id = 0;
    COnvifHttpRequest request;
    Done done;
    QNetworkReply *reply = nullptr;
    QTimer *timer = nullptr;
    QByteArray body;
    bool timedOut = false;
    bool oversized = false;
    bool retried = false; // the one repeat with an answer to a challenge has been made
    bool basic = false; // that repeat carries Basic credentials (HTTPS only)
};

COnvifHttp::COnvifHttp(const QString &logPrefix, QObject *parent)
    : QObject(parent)
    , m_logPrefix(logPrefix)
    , m_manager(new QNetworkAccessManager(this))
{ }

COnvifHttp::~COnvifHttp()
{
    cancelAll();
}

QString COnvifHttp::originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(url.port(scheme == QLatin1String("https") ? 443 : 80));
}

quint64 COnvifHttp::post(const COnvifHttpRequest &request, Done done)
{
    const quint64 id = m_nextId++;
    auto *exchange = new Exchange;
    exchange->id = id;
    exchange->request = request;
    exchange->done = std::move(done);
    m_exchanges.insert(id, exchange);

    QUrl &url = exchange->request.url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        COnvifHttpResult result;
        result.code = ONVIF_ERROR_PARAMETER;
        result.error
            = QStringLiteral("not an http or https URL: \"%1\"").arg(url.toDisplayString(QUrl::RemoveUserInfo));
        // Queued, so the caller has its id before `done` runs. If it cancels in between, finish()
        // finds no exchange and does nothing.
        QMetaObject::invokeMethod(
            this, [this, id, result]() { finish(id, result); }, Qt::QueuedConnection);
        return id;
    }
    // Credentials in the URL would be sent as Basic by the network layer; ours go by the rules above.
    url.setUserInfo(QString());
    url.setFragment(QString());

    exchange->timer = new QTimer(this);
    exchange->timer->setSingleShot(true);
    connect(exchange->timer, &QTimer::timeout, this, [this, id]() {
        Exchange *ex = m_exchanges.value(id);
        if (!ex)
            return;
        // The flag comes before abort(), which emits finished(); onFinished() needs it to tell a
        // timeout from a lost connection.
        ex->timedOut = true;
        if (ex->reply)
            ex->reply->abort();
    });
    // Started once here and not in send(), so the limit covers the first request and its repeat
    // together.
    exchange->timer->start(qMax(1, request.timeoutMs));
    send(exchange);
    return id;
}

// Returns the Authorization header value, or nothing when no challenge is known for the origin. A
// first request thus goes out without credentials and learns from the 401 what is asked for.
QByteArray COnvifHttp::authorizationFor(Exchange *exchange)
{
    const COnvifHttpRequest &request = exchange->request;
    if (exchange->basic) {
        return "Basic " + (request.user.toUtf8() + ':' + request.password.toUtf8()).toBase64();
    }
    auto it = m_digest.find(originOf(request.url));
    // A challenge stored for another user is not reused; the request goes bare and gets a
    // challenge of its own.
    if (it == m_digest.end() || it->user != request.user)
        return QByteArray();
    QByteArray cnonce(8, '\0');
    QRandomGenerator::system()->generate(cnonce.begin(), cnonce.end());
    // The digest covers path and query as sent in the request line, so scheme and host are
    // removed, and an empty path counts as "/".
    const QByteArray uri = request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // The count is raised before use: 1 for the first request with a nonce, then 2, 3 and so on. A
    // server may refuse a count it has already seen.
    return OnvifDigest::Authorization(it->challenge, request.user, request.password, "POST",
                                      uri.isEmpty() ? QByteArray("/") : uri, request.body, ++it->nc, cnonce.toHex());
}

void COnvifHttp::send(Exchange *exchange)
{
    const quint64 id = exchange->id;
    QNetworkRequest request(exchange->request.url);
    QByteArray contentType = "application/soap+xml; charset=utf-8";
    if (!exchange->request.action.isEmpty())
        contentType += "; action=\"" + exchange->request.action + '"';
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Redirects, cookies, cached logins and cached replies are switched off, so each request
    // depends only on what is set here. A redirect comes back as an ordinary status and is not
    // followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    const QByteArray authorization = authorizationFor(exchange);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);

    // On the repeat it still holds the body of the 401, which must not precede the real answer.
    exchange->body.clear();
    QNetworkReply *reply = m_manager->post(request, exchange->request.body);
    exchange->reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id, reply]() {
        Exchange *ex = m_exchanges.value(id);
        // After a repeat the exchange has a new reply; a late signal of the old one must not
        // affect it.
        if (!ex || ex->reply != reply)
            return;
        // Lets a reply that declares too much be dropped before its body arrives. Without the
        // header the length reads as 0, and the count in readyRead decides.
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (length > OnvifXml::kMaxReplyBytes) {
            ex->oversized = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, id, reply]() {
        Exchange *ex = m_exchanges.value(id);
        if (!ex || ex->reply != reply)
            return;
        // Checked before reading, so the stored body never grows past the limit.
        if (ex->body.size() + reply->bytesAvailable() > OnvifXml::kMaxReplyBytes) {
            ex->oversized = true;
            reply->abort(); // finishes the exchange; nothing below may touch it
            return;
        }
        ex->body += reply->readAll();
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply]() {
        Exchange *ex = m_exchanges.value(id);
        if (!ex || ex->reply != reply)
            return;
        onFinished(id);
    });
}

void COnvifHttp::onFinished(quint64 id)
{
    Exchange *ex = m_exchanges.value(id);
    QNetworkReply *reply = ex->reply;
    // Detached before judging, because send() may set a new reply on the same exchange.
    // deleteLater() is needed since we are inside a signal of this reply.
    ex->reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    COnvifHttpResult result;
    const QString target = ex->request.url.toDisplayString(QUrl::RemoveUserInfo);
    // The two flags are checked before the status: an aborted reply may already carry a status
    // such as 200 although its body is incomplete.
    if (ex->timedOut) {
        result.code = ONVIF_ERROR_NETWORK;
        result.error = QStringLiteral("no answer from %1 within %2 ms").arg(target).arg(ex->request.timeoutMs);
        finish(id, result);
        return;
    }
    if (ex->oversized) {
        result.code = ONVIF_ERROR_REPLY;
        result.error
            = QStringLiteral("reply from %1 is above the limit of %2 bytes").arg(target).arg(OnvifXml::kMaxReplyBytes);
        finish(id, result);
        return;
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // No status means no HTTP answer at all, for example a refused connection or a failed TLS
    // handshake.
    if (result.status == 0) {
        result.code = ONVIF_ERROR_NETWORK;
        result.error = QStringLiteral("no answer from %1: %2").arg(target, reply->errorString());
        finish(id, result);
        return;
    }
    // Covers the bytes that arrived with the end of the reply and were not yet taken by readyRead.
    if (ex->body.size() + reply->bytesAvailable() > OnvifXml::kMaxReplyBytes) {
        result.code = ONVIF_ERROR_REPLY;
        result.error
            = QStringLiteral("reply from %1 is above the limit of %2 bytes").arg(target).arg(OnvifXml::kMaxReplyBytes);
        finish(id, result);
        return;
    }
    ex->body += reply->readAll();

    if (result.status == 401) {
        const QString origin = originOf(ex->request.url);
        const QList<OnvifDigest::Challenge> challenges
            = OnvifDigest::ParseChallenges(reply->rawHeader("WWW-Authenticate"));
        const OnvifDigest::Challenge digest = OnvifDigest::ChooseDigest(challenges);
        bool basicOffered = false;
        for (const OnvifDigest::Challenge &c : challenges)
            basicOffered = basicOffered || c.scheme == "basic";
        const bool https = ex->request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        // Digest goes before Basic when both are offered. A request sent with a remembered but
        // expired nonce also lands here and is repeated with the new one. `retried` ends the loop:
        // a second 401 falls through to the error.
        if (!ex->retried && !ex->request.user.isEmpty() && !digest.scheme.isEmpty()) {
            ex->retried = true;
            // Replaces any older challenge of the origin and restarts its count at 0, so the
            // send() that follows uses 1.
            m_digest.insert(origin, DigestState {digest, 0, ex->request.user});
            send(ex);
            return;
        }
        if (!ex->retried && !ex->request.user.isEmpty() && basicOffered && https) {
            ex->retried = true;
            ex->basic = true;
            send(ex);
            return;
        }
        // Forgotten, so the next post to this origin starts without credentials and gets a fresh
        // challenge.
        m_digest.remove(origin);
        result.code = ONVIF_ERROR_AUTH;
        // Only a repeat has shown credentials chosen for this challenge, so only then are they
        // called refused.
        if (ex->retried)
            result.error = QStringLiteral("%1 refused the credentials (HTTP 401)").arg(target);
        else if (basicOffered && !https)
            result.error
                = QStringLiteral("%1 asks for Basic authentication, which is not answered over plain HTTP").arg(target);
        else
            result.error
                = QStringLiteral("%1 asks for an authentication this client does not answer (HTTP 401)").arg(target);
        finish(id, result);
        return;
    }
    // Any other status, including 500, is passed on with its body, because a SOAP fault arrives
    // that way; the caller has to look at `status`.
    result.body = ex->body;
    finish(id, result);
}

void COnvifHttp::finish(quint64 id, const COnvifHttpResult &result)
{
    // Taken out of the map first, so a second finish() or a cancel() from within the callback
    // finds nothing.
    Exchange *ex = m_exchanges.take(id);
    if (!ex)
        return;
    if (ex->timer)
        ex->timer->deleteLater();
    // Saved from the exchange before it is deleted and called last, so the callback is free to
    // post again.
    Done done = std::move(ex->done);
    delete ex;
    if (done)
        done(result);
}

// Drops the exchange without calling its Done. An unknown or finished id is ignored.
void COnvifHttp::cancel(quint64 id)
{
    Exchange *ex = m_exchanges.take(id);
    if (!ex)
        return;
    if (ex->reply) {
        // Disconnected before abort(), which would otherwise emit finished() into our handlers
        // during the clean-up.
        ex->reply->disconnect(this);
        ex->reply->abort();
        ex->reply->deleteLater();
    }
    if (ex->timer)
        ex->timer->deleteLater();
    delete ex;
}

void COnvifHttp::cancelAll()
{
    // A copy of the keys, because cancel() removes entries from the map while the loop runs.
    const QList<quint64> ids = m_exchanges.keys();
    for (quint64 id : ids)
        cancel(id);
}
