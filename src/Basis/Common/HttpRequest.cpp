/*
 * Sends an HTTP or HTTPS request to a device and blocks the caller in a nested event loop until it
 * ends. startHttpRequest checks the object's state, sendRequest builds the request and waits, and
 * processResponse decides whether the reply stands or must be followed by another request, for a
 * login or a redirect. m_url, m_pReply and m_response carry the state between these steps.
 * setConnectInfo must be called before the first start, and GetResponseCode and responseData are
 * read after it returns. ParseUrl stands apart and only splits a URL into its parts.
 */
#include "Basis/Common/HttpRequest.h"
#include "BasisLog.h"

#include "Basis/Common/StringLineParser.h"

#include <QAuthenticator>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSettings>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

#include <climits>
#include <exception>

Q_LOGGING_CATEGORY(lcHttpRequest, "ruridure.http", QtInfoMsg)

namespace {

// Starts allowed for each object, redirects included: one call may follow three redirects, and the
// fourth is refused. The resend after a 401 goes straight to sendRequest and is not counted.
constexpr int kMaxRequests = 4;

// A device address may be an IPv6 literal, which a URL and a Host header need in brackets.
QString bracketedHost(const QString &host)
{
    // "fe80::1" becomes "[fe80::1]"; an address already in brackets, an IPv4 address or a name is
    // returned as it is.
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + host + QLatin1Char(']');
    return host;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const int defaultPortA = a.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    const int defaultPortB = b.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPortA) == b.port(defaultPortB);
}

// Credentials travel in the user part and, on some devices, in the query: neither is logged.
QString forLog(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

// True the first time the process refuses this certificate of this device.
bool firstRefusal(const QString &device, const QByteArray &digest)
{
    // Shared by all request objects of the process, which may run on different threads. Entries
    // are never removed, so a certificate refused once stays quiet until the process ends.
    static QMutex mutex;
    static QSet<QByteArray> seen; // guarded by mutex
    QMutexLocker lock(&mutex);
    const QByteArray key = device.toUtf8() + '\0' + digest;
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

} // namespace

// A setting that is missing, not a number, zero or negative gives the default. It is read at each
// start, so a change applies from the next request.
qint64 QHttpRequest::MaxBodyBytes()
{
    bool ok = false;
    const qint64 limit = QSettings().value(QLatin1String(kMaxBodyBytesKey)).toLongLong(&ok);
    return ok && limit > 0 ? limit : kDefaultMaxBodyBytes;
}

QHttpRequest::QHttpRequest(QObject *parent, unsigned long long flags, unsigned long long timeout)
    : QObject(parent)
    , m_ullFlags(flags)
    , m_ullTimeout(timeout)
{
    Initialize();
}

QHttpRequest::~QHttpRequest()
{
    Terminate();
}

void QHttpRequest::Initialize()
{
    // Does nothing while the object is set up. After Terminate it builds everything anew and gives
    // the object a fresh request count.
    if (m_pManager)
        return;
    m_nFallbackCode = 0;
    m_pManager = new QNetworkAccessManager(this);
    m_pRequest = new QNetworkRequest;
    m_pEventLoop = new QEventLoop;
    m_nRequestCount = 0;
}

void QHttpRequest::Terminate()
{
    if (m_pReply) {
        // Closing an unfinished reply may emit finished(); nothing of this object is to run then.
        m_pReply->disconnect(this);
        m_pReply->close();
        m_pReply->deleteLater();
        m_pReply = nullptr;
    }
    if (m_pManager) {
        m_pManager->disconnect();
        delete m_pManager;
        m_pManager = nullptr;
    }
    // With the request and manager gone, startHttpRequest refuses to run until Initialize is
    // called again. Null pointers also make a second Terminate harmless.
    delete m_pRequest;
    m_pRequest = nullptr;
    delete m_pEventLoop;
    m_pEventLoop = nullptr;
}

void QHttpRequest::setConnectInfo(_CONNECTION_INFO_T *info)
{
    // Only the pointer is kept, and sendRequest and slotAuthReq read the record later, so it must
    // outlive the requests. The HTTPS flag follows enableSsl, and a null record clears it.
    m_pConnectInfo = info;
    if (info && info->enableSsl)
        m_ullFlags |= HTTP_REQUEST_FLAG_HTTPS;
    else
        m_ullFlags &= ~static_cast<unsigned long long>(HTTP_REQUEST_FLAG_HTTPS);
}

void QHttpRequest::setTimeout(unsigned long long ms)
{
    // Zero means no time limit: waitForConnect then creates no timer.
    m_ullTimeout = ms;
}

void QHttpRequest::setCertificatePin(const QByteArray &sha256, const QString &deviceName)
{
    // The pin is the raw SHA-256 digest, not hex text, because slotSslErrors compares it byte for
    // byte. An empty pin means that no certificate has been accepted for this device.
    m_certificatePin = sha256;
    m_strDeviceName = deviceName;
}

QString QHttpRequest::logPrefix() const
{
    return QStringLiteral("QHttpRequest(%1)").arg(quintptr(this), 0, 16);
}

bool QHttpRequest::startHttpRequest(const QString &path, const QString &body)
{
    // Refused calls count as well, so an object whose starts are spent stays spent.
    const int previous = m_nRequestCount++;
    if (previous >= kMaxRequests || !m_pRequest || !m_pManager) {
        qCWarning(lcHttpRequest).noquote() << logPrefix() << "request refused: object spent or terminated";
        return false;
    }
    if (!m_pConnectInfo) {
        qCWarning(lcHttpRequest).noquote() << logPrefix() << "request refused: no connection record";
        return false;
    }
    m_strPath = path;
    m_strBody = body;
    m_nMaxBodyBytes = MaxBodyBytes();
    try {
        return sendRequest();
    } catch (const std::exception &e) {
        qCWarning(lcHttpRequest).noquote() << logPrefix() << "Error" << e.what();
    } catch (...) {
        qCWarning(lcHttpRequest).noquote() << logPrefix() << "Error";
    }
    return false;
}

// Sends one request and waits for it. It relies on startHttpRequest having checked the manager,
// the request and the connection record. processResponse may call it again from within, so calls
// can nest; m_bSchemeSeen and the request count bound the depth.
bool QHttpRequest::sendRequest()
{
    const bool https = m_ullFlags & HTTP_REQUEST_FLAG_HTTPS;
    if (https) {
        // Peers are verified against the default configuration's CA certificates; an
        // application that trusts device certificates of its own adds them there.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_pRequest->setSslConfiguration(ssl);
    }
    if (m_url.isEmpty()) {
        const QString host = bracketedHost(m_pConnectInfo->address);
        const QString text = https
            ? QStringLiteral("https://%1:%2%3").arg(host).arg(m_pConnectInfo->sslPort).arg(m_strPath)
            : QStringLiteral("http://%1:%2%3").arg(host).arg(m_pConnectInfo->webPort).arg(m_strPath);
        m_url = QUrl(text);
    }
    // Set once and kept through redirects: slotAuthReq gives the credentials only to this origin.
    if (m_originUrl.isEmpty())
        m_originUrl = m_url;

    m_pRequest->setUrl(m_url);
    // Redirects are followed here, where they count against the limit and lose the credentials.
    m_pRequest->setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_pRequest->setRawHeader("Accept", "*/*");
    m_pRequest->setRawHeader("Application", "text/html");
    m_pRequest->setRawHeader("User-Agent", "Ruridure-HTTP Client");
    // Devices expect the bare host without port; after a redirect it names the host asked now.
    m_pRequest->setRawHeader("Host", bracketedHost(m_url.host(QUrl::FullyEncoded)).toUtf8());
    m_pRequest->setRawHeader("Connection", "Keep-Alive");

    // A redirect or an error cuts the manager's connections in processResponse, so they are made
    // again for each request. Where they still exist, as in the resend after a 401,
    // UniqueConnection keeps the slots from running twice.
    connect(m_pManager, &QNetworkAccessManager::authenticationRequired, this, &QHttpRequest::slotAuthReq,
            Qt::UniqueConnection);
    connect(m_pManager, &QNetworkAccessManager::sslErrors, this, &QHttpRequest::slotSslErrors, Qt::UniqueConnection);

    // The reply of an earlier request of this object may still be running (a refused login, a
    // redirect): its finish must not end the wait for this one.
    detachReply();
    // These two describe a single reply. m_bSchemeSeen and m_bCredentialsGiven are left alone,
    // because they must last through the resend.
    m_bOverLimit = false;
    m_bPlainBasicWithheld = false;

    if (m_ullFlags & HTTP_REQUEST_FLAG_POST) {
        m_pRequest->setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        const QByteArray bytes = m_strBody.toUtf8();
        if (!bytes.isEmpty())
            m_pRequest->setRawHeader("Content-Length", QByteArray::number(bytes.size()));
        m_pReply = m_pManager->post(*m_pRequest, bytes);
    } else {
        m_pReply = m_pManager->get(*m_pRequest);
    }
    if (!m_pReply) {
        qCWarning(lcHttpRequest).noquote() << logPrefix() << "webfile::open(): network error" << forLog(m_url);
        return false;
    }

    // A larger value is cut to INT_MAX, about 24.8 days; a plain conversion could turn negative,
    // which waitForConnect takes as no limit.
    const int limit
        = m_ullTimeout > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(m_ullTimeout);
    // False means a timeout and nothing else. A body over the limit or a wait ended by close()
    // also returns true and is sorted out below.
    if (!waitForConnect(limit, m_pManager)) {
        qCWarning(lcHttpRequest).noquote()
            << logPrefix() << "webfile::open(): timeout" << forLog(m_url) << "after" << limit << "ms";
        // A late answer would otherwise still arrive into this object during its next request.
        dropReply();
        return false;
    }
    if (m_bOverLimit) {
        qCWarning(lcHttpRequest).noquote()
            << logPrefix() << "webfile::open(): body larger than" << m_nMaxBodyBytes << "bytes" << forLog(m_url);
        dropReply();
        return false;
    }
    return processResponse();
}

// Runs the nested event loop until the reply finishes, the body grows too large or
// signalReadTimeout is emitted. Other slots of this thread run meanwhile. The manager argument is
// not used.
bool QHttpRequest::waitForConnect(int timeout, QNetworkAccessManager *)
{
    QTimer *timer = nullptr;
    if (timeout > 0) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &QHttpRequest::slotWaitTimeout);
        timer->start(timeout);
        // Through this link slotWaitTimeout, a refused login and close() leave the loop. It
        // outlives this call, hence UniqueConnection for later waits.
        connect(this, &QHttpRequest::signalReadTimeout, m_pEventLoop, &QEventLoop::quit, Qt::UniqueConnection);
    }
    connect(m_pReply, &QNetworkReply::finished, this, &QHttpRequest::slotHttpReadyRead);
    connect(m_pReply, &QNetworkReply::downloadProgress, this, &QHttpRequest::slotUpdateDataReadProgress);
    connect(m_pReply, &QNetworkReply::readyRead, this, &QHttpRequest::slotReplyDataArrived);
    connect(m_pReply, &QNetworkReply::finished, m_pEventLoop, &QEventLoop::quit);

    // A finished reply does not emit finished() again, so entering the loop would wait for a
    // signal that has already passed.
    if (m_pReply->isFinished())
        slotHttpReadyRead();
    else
        m_pEventLoop->exec();

    delete timer;
    const bool answered = !m_bTimedOut;
    // Cleared here so that the next wait does not inherit this timeout.
    m_bTimedOut = false;
    return answered;
}

// True when the caller has asked that Basic credentials not cross plain HTTP and the current URL
// is plain HTTP.
bool QHttpRequest::plainBasicCheck() const
{
    return (m_ullFlags & HTTP_REQUEST_FLAG_NO_PLAIN_BASIC) && m_url.scheme() == QLatin1String("http");
}

// Returns true when the reply stands as the answer, which need not mean success: a 404 with a body
// returns true too, and the caller learns the status from GetResponseCode.
bool QHttpRequest::processResponse()
{
    if (plainBasicCheck() && !m_bSchemeSeen
        && m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 401) {
        // Qt answers the strongest scheme offered: with only Basic, the password would cross
        // the network in the clear.
        const QByteArray offered = m_pReply->rawHeader("WWW-Authenticate").toLower();
        // An offer of Basic and Digest together leads to a resend, in which slotAuthReq hands over
        // the credentials; an offer of Basic alone ends here without them.
        if (!offered.contains("digest") && !offered.contains("ntlm") && !offered.contains("negotiate")) {
            qCWarning(lcHttpRequest).noquote()
                << logPrefix() << "credentials withheld from" << forLog(m_url) << "(Basic without TLS)";
            m_bPlainBasicWithheld = true;
            emit signalReadTimeout();
            return true; // the device's 401 stands as its answer
        }
        // Must be set before the resend: slotAuthReq answers a plain HTTP challenge only once it
        // is set, and another 401 then no longer enters this branch, so there is just one resend.
        m_bSchemeSeen = true;
        emit signalReadTimeout();
        m_pReply->close();
        return sendRequest();
    }

    const QUrl target = m_pReply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    qCDebug(lcHttpRequest).noquote() << logPrefix() << forLog(m_url) << "content type"
                                     << m_pReply->header(QNetworkRequest::ContentTypeHeader).toString();

    // Qt also reports HTTP statuses from 400 up as errors. With a body they pass on as an answer;
    // with none the call fails, but the reply is kept, so GetResponseCode can still read the
    // status.
    if (m_pReply->error() != QNetworkReply::NoError && m_response.isEmpty()) {
        const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_pReply->error());
        qCWarning(lcHttpRequest).noquote() << logPrefix() << QStringLiteral("replyerror ") + QLatin1String(name)
                                           << forLog(m_url) << m_pReply->errorString();
        emit signalReadTimeout();
        m_pReply->close();
        m_pManager->disconnect();
        return false;
    }

    // slotSslErrors stores its own result when Qt objects to a certificate. If nothing was stored
    // and a status came over https, the normal verification succeeded.
    if (m_url.scheme() == QLatin1String("https") && m_eCertificateCheck == CertificateNotChecked
        && m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        m_eCertificateCheck = CertificateVerified;

    if (target.isEmpty()) {
        emit signalReadTimeout();
        // A wait ended early by close() has no answer to give, unless the device refused the login.
        if (!m_pReply->isFinished() && m_nFallbackCode == 0
            && !m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            qCWarning(lcHttpRequest).noquote()
                << logPrefix() << "webfile::open(): closed before an answer" << forLog(m_url);
            dropReply();
            return false;
        }
        return true;
    }

    // Makes sendRequest apply the verifying TLS configuration in case the target is https. For an
    // http target it changes nothing on the wire, since m_url decides the protocol.
    m_ullFlags |= HTTP_REQUEST_FLAG_HTTPS;
    const QUrl next = m_url.resolved(target);
    emit signalReadTimeout();
    m_pReply->close();
    m_pManager->disconnect();
    // A device's redirect must not turn a web request into a read of a local file or another protocol.
    const QString scheme = next.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qCWarning(lcHttpRequest).noquote() << logPrefix() << "redirect to" << forLog(next) << "refused";
        return false;
    }
    qCDebug(lcHttpRequest).noquote() << logPrefix() << "redirect" << forLog(m_url) << "->" << forLog(next);
    m_url = next;
    return startHttpRequest(m_strPath, QString());
}

// Reads the status from the kept reply. After a timeout or an oversized body the reply has been
// dropped, so the code is 0 and the result false.
bool QHttpRequest::GetResponseCode(int &code, QString &reason)
{
    if (!m_pReply) {
        code = 0;
        return false;
    }
    const QVariant status = m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        code = status.toInt();
        reason = m_pReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return true;
    }
    // A refused login ends the wait before the reply carries a status, so the 401 noted by
    // slotAuthReq stands in; reason is left as the caller passed it.
    if (m_nFallbackCode != 0) {
        code = m_nFallbackCode;
        return true;
    }
    // No status was received: a caller that ignores the result must not read success.
    code = 0;
    return false;
}

QByteArray QHttpRequest::responseData() const
{
    return m_response;
}

// Leaves the reply itself alone. If no status has arrived when the wait ends, processResponse
// drops the reply and the request returns false.
void QHttpRequest::close()
{
    emit signalReadTimeout();
}

void QHttpRequest::detachReply()
{
    if (!m_pReply)
        return;
    // Disconnected before abort(), which emits finished() and would otherwise run
    // slotHttpReadyRead and quit the loop for a reply nobody wants.
    m_pReply->disconnect(this);
    QObject::disconnect(m_pReply, nullptr, m_pEventLoop, nullptr);
    if (!m_pReply->isFinished())
        m_pReply->abort();
}

// Besides detaching the reply, schedules its deletion and forgets its body, so that later queries
// see no answer at all.
void QHttpRequest::dropReply()
{
    detachReply();
    if (m_pReply)
        m_pReply->deleteLater();
    m_pReply = nullptr;
    m_response.clear();
}

void QHttpRequest::slotReplyDataArrived()
{
    // Checked as the body arrives, so that no more than the limit and one network read is held.
    if (!m_pReply || m_bOverLimit || m_pReply->bytesAvailable() <= m_nMaxBodyBytes)
        return;
    m_bOverLimit = true;
    m_pEventLoop->quit();
}

// Runs on finished(), not readyRead(), and takes the whole body at once. The size is tested again
// because a reply that had finished before waitForConnect connected its slots never went through
// slotReplyDataArrived.
void QHttpRequest::slotHttpReadyRead()
{
    if (m_pReply) {
        if (m_pReply->bytesAvailable() > m_nMaxBodyBytes) {
            m_bOverLimit = true;
            m_response.clear();
        } else {
            m_response = m_pReply->readAll();
        }
    }
    emit signalReadTimeout();
}

void QHttpRequest::slotHttpFinished()
{
    emit signalReadTimeout();
}

void QHttpRequest::slotWaitTimeout()
{
    // The flag is what tells a timeout from the other causes that emit signalReadTimeout.
    m_bTimedOut = true;
    emit signalReadTimeout();
}

void QHttpRequest::slotUpdateDataReadProgress(qlonglong, qlonglong) { }

// Answers a login challenge by filling pAuth; when it is left untouched, Qt lets the 401 stand as
// the reply.
void QHttpRequest::slotAuthReq(QNetworkReply *pReplay, QAuthenticator *pAuth)
{
    if (pReplay && !sameOrigin(pReplay->url(), m_originUrl)) {
        qCWarning(lcHttpRequest).noquote()
            << logPrefix() << "credentials withheld from" << forLog(pReplay->url()) << "(not the device asked)";
        m_nFallbackCode = 401;
        emit signalReadTimeout();
        return;
    }
    // Qt does not tell here which scheme it would answer: over plain HTTP the first challenge
    // goes unanswered, and processResponse reads the schemes the device offered.
    if (plainBasicCheck() && !m_bSchemeSeen)
        return;
    // The credentials are given once. A further challenge means that the device refused them, so
    // the wait ends with a 401 instead of offering them again.
    if (!m_bCredentialsGiven && m_pConnectInfo && pAuth) {
        pAuth->setUser(m_pConnectInfo->loginId);
        pAuth->setPassword(m_pConnectInfo->loginPassword);
        m_bCredentialsGiven = true;
        return;
    }
    m_nFallbackCode = 401;
    emit signalReadTimeout();
}

// Runs when Qt finds fault with the peer's certificate. Qt drops the connection unless
// ignoreSslErrors is called, so every path that returns without that call is a refusal. The
// outcome is stored before any logging, so a refusal that is not logged is still recorded.
void QHttpRequest::slotSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    if (!reply || reply != m_pReply)
        return;
    // The configuration may not hold the certificate yet; the first one named by an error is used
    // then.
    QSslCertificate presented = reply->sslConfiguration().peerCertificate();
    for (int i = 0; presented.isNull() && i < errors.size(); ++i)
        presented = errors.at(i).certificate();
    m_presentedCertificate = presented;
    const QByteArray digest = presented.isNull() ? QByteArray() : presented.digest(QCryptographicHash::Sha256);
    const QString device = m_strDeviceName.isEmpty() ? m_url.host() : m_strDeviceName;
    // Without a certificate the digest is empty and cannot equal a pin that is set.
    if (!m_certificatePin.isEmpty() && digest == m_certificatePin) {
        // The user accepted exactly this certificate for this device: its name and dates were
        // judged then.
        m_eCertificateCheck = CertificatePinned;
        reply->ignoreSslErrors(errors);
        return;
    }
    QStringList reasons;
    for (const QSslError &error : errors)
        reasons.append(error.errorString());
    const QString fingerprint = QString::fromLatin1(digest.toHex(':').toUpper());
    if (!m_certificatePin.isEmpty()) {
        m_eCertificateCheck = CertificateChanged;
        // A poller meets the same refusal every pass: the log gets it once per device and certificate.
        if (!firstRefusal(device, digest))
            return;
        qCWarning(lcHttpRequest).noquote()
            << logPrefix()
            << QStringLiteral("the certificate of device \"%1\" has changed (SHA-256 %2); refused")
                   .arg(device, fingerprint)
            << forLog(m_url);
    } else {
        m_eCertificateCheck = CertificateUnknown;
        if (!firstRefusal(device, digest))
            return;
        qCWarning(lcHttpRequest).noquote()
            << logPrefix()
            << QStringLiteral("the certificate of device \"%1\" (SHA-256 %2) is not trusted (%3); refused")
                   .arg(device, fingerprint, reasons.join(QLatin1String("; ")))
            << forLog(m_url);
    }
}

bool QHttpRequest::ParseUrl(const QString &url, _http_url &out)
{
    const QByteArray text = url.toUtf8();
    CStringLineParser parser(text.constData(), text.size());

    out.usPort = 0;
    out.bHttps = false;
    if (parser.NumEqualIgnoreCase("https://")) {
        out.bHttps = true;
        parser.ConsumeLength(8);
    } else if (parser.NumEqualIgnoreCase("http://")) {
        parser.ConsumeLength(7);
    }

    QString host;
    bool hostTaken = false;
    // A bracketed IPv6 address is taken first, so that its colons are not read as the start of a
    // port. The host is stored without the brackets.
    if (*parser.GetPtr() == '[') {
        parser.ConsumeLength(1);
        parser.ConsumeUntil(']');
        host = QString::fromUtf8(parser.GetString());
        parser.ConsumeLength(1);
        hostTaken = true;
        out.bBracketed = true;
    } else {
        out.bBracketed = false;
    }

    out.usPort = out.bHttps ? 443 : 80;
    parser.AddUserMask(':');
    parser.AddUserMask('/');
    // Finds whichever comes first, ':' or '/', without consuming anything. Stopping at the slash
    // keeps a colon inside the path, as in "cam/a:b", from being read as a port.
    const int beforeStop = parser.CopyUntil(nullptr, parser.GetUserMask());
    if (parser.GetPtr()[beforeStop] == ':') {
        parser.ConsumeUntil(':');
        if (!hostTaken) {
            host = QString::fromUtf8(parser.GetString());
            hostTaken = true;
        }
        parser.ConsumeLength(1);
        unsigned digits = 0;
        while (CStringLineParser::sDigitMask[static_cast<unsigned char>(parser.GetPtr()[digits])])
            ++digits;
        // Once a colon is present the default no longer applies: "cam:" and "cam:70000" both leave
        // port 0.
        out.usPort = 0;
        if (digits > 0) {
            parser.ConsumeLength(digits);
            // An oversized port reads as none rather than wrapping round to another device's port.
            bool ok = false;
            const uint port = QByteArray(parser.GetString()).toUInt(&ok);
            if (ok && port <= 0xFFFF)
                out.usPort = static_cast<unsigned short>(port);
        }
    }

    if (!hostTaken) {
        parser.ConsumeUntil('/');
        host = QString::fromUtf8(parser.GetString());
    } else {
        // Skips whatever stands between the host or port and the path.
        parser.ConsumeUntil('/');
    }

    parser.ConsumeUntil('?');
    QString path = QString::fromUtf8(parser.GetString());
    if (!path.isEmpty()) {
        path = QUrl(path).toString();
        // "/cgi/" becomes "/cgi", while a lone "/" is kept.
        if (path.size() >= 2 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        out.strPath = path;
    }
    if (*parser.GetPtr() == '?') {
        parser.ConsumeLength(1);
        parser.ConsumeUntil(static_cast<const unsigned char *>(nullptr));
        out.strQuery = QString::fromUtf8(parser.GetString());
    }

    // The other fields may already be filled in when this fails; only strHost is untouched.
    if (host.isEmpty())
        return false;
    out.strHost = host;
    return true;
}
