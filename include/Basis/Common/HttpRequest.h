#pragma once

#include "Basis/Common/DiscoveryTypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QAuthenticator;
class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QSslError;

// The parts of a URL text, as split by QHttpRequest::ParseUrl.
struct _http_url
{
    QString strHost;
    unsigned short usPort = 0;
    QString strPath;
    QString strQuery;
    bool bHttps = false;
    bool bBracketed = false; // the host was an IPv6 literal in square brackets
};

// Sends one HTTP or HTTPS request to a device's web server and blocks the calling thread in a
// local event loop until the answer, a time limit or a refusal ends the wait. Other events of
// the thread are processed meanwhile, so callers must tolerate re-entry.
//
// One object serves one request: it sends at most four requests in its life (the first one and
// up to three redirects), and keeps the URL of its first request.
//
// Credentials go only to the scheme, host and port of the first request: a challenge from
// anywhere a redirect led is refused as if the device had refused them. HTTPS peers are always
// verified against the CA certificates of QSslConfiguration::defaultConfiguration(); besides
// those, a request given a certificate pin accepts exactly the one certificate it was taken
// from (whatever its name or dates say). Any other certificate ends the request before a byte
// of it is sent, and certificateCheck() tells why.
//
// A body larger than the body limit (a setting, kMaxBodyBytesKey in the application's QSettings,
// 16 MiB by default) ends the request as unanswered: a device's page never needs more, and the
// whole body is held in memory. A request that timed out, or that ran over the limit, is aborted
// and no longer reported: no status, no body.
class QHttpRequest : public QObject
{
    Q_OBJECT

public:
    enum : unsigned long long {
        HTTP_REQUEST_FLAG_HTTPS = 2,
        HTTP_REQUEST_FLAG_POST = 4,
        // Answer a Basic challenge only over HTTPS, so that a password never crosses the network
        // in the clear (the discovery library's requests); Digest is answered either way.
        HTTP_REQUEST_FLAG_NO_PLAIN_BASIC = 8,
    };

    // What the last HTTPS handshake of this object found.
    enum CertificateCheck {
        CertificateNotChecked, // no handshake, or one that did not get as far as the certificate
        CertificateVerified, // signed by a known authority
        CertificatePinned, // signed by none, but the pinned one
        CertificateUnknown, // signed by none, and no pin given: refused
        CertificateChanged, // signed by none, and not the pinned one: refused
    };

    static constexpr const char *kMaxBodyBytesKey = "Network/HttpMaxBodyBytes";
    static constexpr qint64 kDefaultMaxBodyBytes = 16 * 1024 * 1024;
    // The body limit in bytes, read from the settings at every request; a missing, unreadable or
    // non-positive value gives the default.
    static qint64 MaxBodyBytes();

    QHttpRequest(QObject *parent, unsigned long long flags, unsigned long long timeout);
    ~QHttpRequest() override;

    void Initialize();
    void Terminate();

    // The record must outlive every request of this object.
    void setConnectInfo(_CONNECTION_INFO_T *info);
    void setTimeout(unsigned long long ms);
    // The SHA-256 digest of the device certificate to accept besides authority-signed ones (empty:
    // none), and the device's name for the log line of a refusal.
    void setCertificatePin(const QByteArray &sha256, const QString &deviceName = QString());
    CertificateCheck certificateCheck() const { return m_eCertificateCheck; }
    // The certificate of the last refused or pinned handshake, for the user to judge.
    QSslCertificate presentedCertificate() const { return m_presentedCertificate; }

    // True when an answer was received, which may still carry an HTTP error status.
    bool startHttpRequest(const QString &path, const QString &body = QString());
    // False when there is no answer to report (`code` is then 0): no request, a request that
    // timed out or ran over the body limit, or a reply without an HTTP status. A refused login
    // reads as 401.
    bool GetResponseCode(int &code, QString &reason);
    // True when the last answer was a challenge offering only Basic over plain HTTP, left
    // unanswered under HTTP_REQUEST_FLAG_NO_PLAIN_BASIC: its 401 then stands, but the device never
    // saw the credentials, so it says nothing about them.
    bool plainBasicWithheld() const { return m_bPlainBasicWithheld; }
    QByteArray responseData() const;
    // Ends a wait in progress when that wait has a time limit.
    void close();

    // Splits a URL text; true when it names a host. Fields the text does not supply keep their value.
    static bool ParseUrl(const QString &url, _http_url &out);

    bool waitForConnect(int timeout, QNetworkAccessManager *manager);
    bool processResponse();

signals:
    void signalReadTimeout();

public slots:
    void slotHttpReadyRead();
    void slotHttpFinished();
    void slotWaitTimeout();
    void slotUpdateDataReadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void slotAuthReq(QNetworkReply *pReplay, QAuthenticator *pAuth);
    void slotSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    bool sendRequest();
    // True when a Basic challenge must not be answered on the current URL.
    bool plainBasicCheck() const;
    QString logPrefix() const;
    // Cuts the current reply off from this object, so that it can neither end a later wait nor
    // fill the response, and aborts it when it is still running.
    void detachReply();
    // Detaches and forgets the current reply: the request has no answer to report.
    void dropReply();
    void slotReplyDataArrived();

    QNetworkAccessManager *m_pManager = nullptr;
    QNetworkReply *m_pReply = nullptr;
    QNetworkRequest *m_pRequest = nullptr;
    QEventLoop *m_pEventLoop = nullptr;
    QUrl m_url;
    bool m_bTimedOut = false;
    // Set when the current reply's body grew past m_nMaxBodyBytes; cleared for each request.
    bool m_bOverLimit = false;
    qint64 m_nMaxBodyBytes = kDefaultMaxBodyBytes;
    unsigned long long m_ullFlags = 0;
    unsigned long long m_ullTimeout = 0;
    _CONNECTION_INFO_T *m_pConnectInfo = nullptr;
    QByteArray m_response;
    QString m_strPath;
    QString m_strBody;
    // 0 until the device refuses the credentials, then 401.
    int m_nFallbackCode = 0;
    int m_nRequestCount = 0;
    bool m_bCredentialsGiven = false;
    // Set once the device's challenge over plain HTTP was seen to offer more than Basic.
    bool m_bSchemeSeen = false;
    // Set when the current answer is a Basic-only challenge over plain HTTP left unanswered.
    bool m_bPlainBasicWithheld = false;
    // Scheme, host and port of the first request: the only place credentials are sent to.
    QUrl m_originUrl;
    QByteArray m_certificatePin;
    QString m_strDeviceName;
    CertificateCheck m_eCertificateCheck = CertificateNotChecked;
    QSslCertificate m_presentedCertificate;
};
