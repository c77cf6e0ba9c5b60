#include "CgiRequest.h"

#include "DevProto4Log.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcDp4Cgi, "ruridure.devproto4.cgi", QtInfoMsg)

namespace {

// The login of a request travels with its reply, so that answering a 401 needs no table.
const char *const UserProperty = "ruridure_cgi_user";
const char *const PasswordProperty = "ruridure_cgi_password";

// The schemes of a 401's WWW-Authenticate headers, lower case.
QList<QByteArray> OfferedSchemes(QNetworkReply *reply)
{
    QList<QByteArray> schemes;
    for (const auto &header : reply->rawHeaderPairs()) {
        if (header.first.toLower() != "www-authenticate")
            continue;
        // Several challenges may share one header line, separated by commas; a scheme is a
        // token that is not followed by "=".
        for (const QByteArray &part : header.second.split(',')) {
            const QByteArray token = part.trimmed().split(' ').value(0).toLower();
            if (!token.isEmpty() && !token.contains('=') && !part.trimmed().startsWith(token + "="))
                schemes << token;
        }
    }
    return schemes;
}

} // namespace

QCgiRequest::QCgiRequest(QObject *)
    : QObject(nullptr)
{
    init();
}

QCgiRequest::~QCgiRequest()
{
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
        connect(m_pManager, &QNetworkAccessManager::authenticationRequired, this,
                &QCgiRequest::slotAuthenticationRequired);
    }
}

bool QCgiRequest::SendCgiRequest(const QString &url, QString user, QString password, QUrlQuery query,
                                 HTTP_METHOD method)
{
    if (!m_pManager || url.isEmpty())
        return false;
    if (method != GET && method != POST)
        return false;
    QUrl target(url, QUrl::TolerantMode);
    if (method == GET)
        target.setQuery(query);
    QNetworkRequest request(target);
    for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
        request.setRawHeader(it.key().toLocal8Bit(), it.value().toLocal8Bit());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_timeoutMs > 0)
        request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = nullptr;
    if (method == GET) {
        reply = m_pManager->get(request);
    } else {
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        reply = m_pManager->post(request, query.query().toUtf8());
    }
    if (!reply)
        return false;
    reply->setProperty(UserProperty, user);
    reply->setProperty(PasswordProperty, password);
    return true;
}

void QCgiRequest::slotAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    const QString user = reply->property(UserProperty).toString();
    const QString password = reply->property(PasswordProperty).toString();
    // Asked a second time for the same request: the login was refused; leaving the
    // authenticator empty ends the request with its 401.
    if (reply->property("ruridure_cgi_asked").toBool())
        return;
    reply->setProperty("ruridure_cgi_asked", true);
    const QList<QByteArray> schemes = OfferedSchemes(reply);
    const bool digest = schemes.contains("digest");
    const bool basicAlone = !schemes.isEmpty() && std::all_of(schemes.begin(), schemes.end(), [](const QByteArray &s) {
        return s == "basic";
    });
    if (user.isEmpty())
        return;
    if (digest || (basicAlone && !password.isEmpty())) {
        authenticator->setUser(user);
        authenticator->setPassword(password);
        return;
    }
    qCDebug(lcDp4Cgi) << "CGI login not sent: the camera offers no scheme the helper uses";
}

void QCgiRequest::slotRequestFinished(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : -1;
    const QByteArray body = reply->readAll();
    const char *zero = static_cast<const char *>(std::memchr(body.constData(), 0, size_t(body.size())));
    const int length = zero ? int(zero - body.constData()) : body.size();
    // Released after the signal, never inside the manager's own finished call.
    reply->deleteLater();
    emit signalRequestFinished(code, QString::fromLatin1(body.constData(), length));
}
