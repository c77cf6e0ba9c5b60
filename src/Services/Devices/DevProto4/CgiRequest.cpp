/*
 * Sends HTTP requests to a camera and reports each outcome by signal. SendCgiRequest puts the
 * query in the URL or the body, Issue starts the transfer, and slotRequestFinished takes the
 * finished reply from the network manager. On a first 401 that slot asks AnswerChallenge for a
 * login and issues the same request again, without telling the caller of the first answer. What
 * belongs to one request travels as properties on its QNetworkReply and not in members, so several
 * requests can be under way at once.
 */
#include "CgiRequest.h"

#include "DevProto4Log.h"
#include "RTSPWire.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcDp4Cgi, "ruridure.devproto4.cgi", QtInfoMsg)

namespace {

// What a request needs to be sent once more with a login, kept on its reply.
const char *const UserProperty = "ruridure_cgi_user";
const char *const PasswordProperty = "ruridure_cgi_password";
const char *const MethodProperty = "ruridure_cgi_method";
const char *const BodyProperty = "ruridure_cgi_body";
const char *const RetriedProperty = "ruridure_cgi_retried";

} // namespace

QCgiRequest::QCgiRequest(QObject *)
    : QObject(nullptr)
{
    init();
}

QCgiRequest::~QCgiRequest()
{
    // The manager is also a child of this object; deleting it here takes it off the child list, so
    // QObject's destructor does not delete it a second time.
    delete m_pManager;
}

void QCgiRequest::init()
{
    m_headers.insert(QStringLiteral("Accept"), QStringLiteral("*/*"));
    m_headers.insert(QStringLiteral("Application"), QStringLiteral("text/html"));
    m_headers.insert(QStringLiteral("Connection"), QStringLiteral("Keep-Alive"));
    m_headers.insert(QStringLiteral("User-Agent"), QStringLiteral("ZUD v2 Agent"));
    if (!m_pManager) {
        m_pManager = new QNetworkAccessManager(this);
        connect(m_pManager, &QNetworkAccessManager::finished, this, &QCgiRequest::slotRequestFinished);
    }
}

QNetworkReply *QCgiRequest::Issue(const QUrl &url, HTTP_METHOD method, const QByteArray &body,
                                  const QByteArray &authorization)
{
    QNetworkRequest request(url);
    for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
        request.setRawHeader(it.key().toLocal8Bit(), it.value().toLocal8Bit());
    // A redirect is not followed: its 3xx status goes to the caller like any other answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_timeoutMs > 0)
        request.setTransferTimeout(m_timeoutMs);
    if (method == POST)
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = method == GET ? m_pManager->get(request) : m_pManager->post(request, body);
    // Method and body are kept for the repeat after a 401; the URL needs no property because the
    // reply's own request still holds it.
    if (reply) {
        reply->setProperty(MethodProperty, int(method));
        reply->setProperty(BodyProperty, body);
    }
    return reply;
}

bool QCgiRequest::SendCgiRequest(const QString &url, QString user, QString password, QUrlQuery query,
                                 HTTP_METHOD method)
{
    if (!m_pManager || url.isEmpty())
        return false;
    if (method != GET && method != POST)
        return false;
    QUrl target(url, QUrl::TolerantMode);
    QByteArray body;
    // For GET the query replaces one already written in the URL; for POST the URL keeps its own
    // and the encoded pairs become the body.
    if (method == GET)
        target.setQuery(query);
    else
        body = query.query().toUtf8();
    // No login goes out before the camera asks for one.
    QNetworkReply *reply = Issue(target, method, body, QByteArray());
    if (!reply)
        return false;
    // Set after the request has started, which is in time because the finished signal is handled
    // later, from the event loop.
    reply->setProperty(UserProperty, user);
    reply->setProperty(PasswordProperty, password);
    return true;
}

// Picks the first Digest challenge with an MD5 algorithm, or falls back to Basic. Every scheme it
// cannot use is counted in others, and that count blocks Basic: a camera offering Digest with
// SHA-256 plus Basic gives others = 1, so nothing is sent.
QByteArray QCgiRequest::AnswerChallenge(QNetworkReply *reply, const QString &user, const QString &password)
{
    if (user.isEmpty())
        return QByteArray();
    RtspWire::Challenge digest;
    int basics = 0;
    int others = 0;
    for (const auto &header : reply->rawHeaderPairs()) {
        if (header.first.toLower() != "www-authenticate")
            continue;
        // Qt joins repeated headers with a line feed.
        for (const QByteArray &value : header.second.split('\n')) {
            RtspWire::Challenge challenge;
            if (!RtspWire::ParseChallenge(value.trimmed(), &challenge)) {
                ++others;
            } else if (challenge.scheme == "Digest") {
                // A challenge that names no algorithm means MD5, so an empty name is accepted too.
                const QByteArray algorithm = challenge.algorithm.toUpper();
                if (digest.scheme.isEmpty() && (algorithm.isEmpty() || algorithm == "MD5" || algorithm == "MD5-SESS"))
                    digest = challenge;
                else
                    ++others;
            } else {
                ++basics;
            }
        }
    }
    const QUrl url = reply->request().url();
    if (!digest.scheme.isEmpty()) {
        const QByteArray method = reply->operation() == QNetworkAccessManager::PostOperation ? "POST" : "GET";
        const QByteArray uri = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        const QByteArray cnonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        QByteArray line = RtspWire::DigestLine(method, uri.isEmpty() ? QByteArray("/") : uri, user.toUtf8(),
                                               password.toUtf8(), digest, 1, cnonce);
        // "Authorization: <value>\r\n" to the value alone.
        line = line.mid(int(sizeof("Authorization:") - 1)).trimmed();
        return line;
    }
    // Basic sends the password in clear: only when nothing else is offered, and never empty.
    if (basics > 0 && others == 0 && !password.isEmpty())
        return "Basic " + (user.toUtf8() + ':' + password.toUtf8()).toBase64();
    return QByteArray();
}

void QCgiRequest::slotRequestFinished(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status attribute means that no HTTP answer arrived, as after a refused connection.
    const int code = status.isValid() ? status.toInt() : -1;
    if (code == 401 && !reply->property(RetriedProperty).toBool()) {
        const QString user = reply->property(UserProperty).toString();
        const QString password = reply->property(PasswordProperty).toString();
        const QByteArray authorization = AnswerChallenge(reply, user, password);
        if (!authorization.isEmpty()) {
            QNetworkReply *again = Issue(reply->request().url(), HTTP_METHOD(reply->property(MethodProperty).toInt()),
                                         reply->property(BodyProperty).toByteArray(), authorization);
            reply->deleteLater();
            if (again) {
                // The mark ends the exchange after one repeat: a second 401 skips this branch and
                // reaches the caller as 401.
                again->setProperty(RetriedProperty, true);
                return;
            }
            emit signalRequestFinished(-1, QString());
            return;
        }
        qCDebug(lcDp4Cgi) << "CGI login not sent: the camera offers no scheme the helper may use";
    }
    // An aborted reply may already be closed, and reading a closed device only yields a warning.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const char *zero = static_cast<const char *>(std::memchr(body.constData(), 0, size_t(body.size())));
    // A body of "OK", a zero byte and more text gives length 2; without a zero byte the whole body
    // is taken.
    const int length = zero ? int(zero - body.constData()) : body.size();
    // Released after the signal, never inside the manager's own finished call.
    reply->deleteLater();
    emit signalRequestFinished(code, QString::fromLatin1(body.constData(), length));
}
