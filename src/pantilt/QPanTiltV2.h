#pragma once

#include "PTZInterface.h"
#include "PanTiltExport.h"

#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

#include <memory>

class QHttpProxyClient;
class QSslSocket;
class QTcpSocket;

// PTZ as HTTP CGI requests over one keep-alive connection (plain TCP, TLS, or plain through an
// HTTP proxy). Each request is written whole and its reply read before the call returns; a reply
// that does not complete within one quiet wait fails the request and closes the connection, so
// that its late bytes are never read as the next reply.
class PANTILT_EXPORT QPanTiltV2 : public PTZInterface
{
    Q_OBJECT
public:
    enum _HTTP_METHOD { GET = 0, POST = 1 };

    explicit QPanTiltV2(QObject *parent = nullptr);
    ~QPanTiltV2() override;

    bool Connect(_PTZ_CONNECT_PARAM param, bool reuse) override;
    void Disconnect() override;
    bool IsConnected() override;
    int DoPtzControl(_EnumPtzAction &action, int value) override;
    int DoKeepAlive() override;

    // 0 sent and answered, -1 refused (PTZ not enabled, another method, no complete reply),
    // -2 nothing written.
    int DoPtzControl(const char *query, int method);
    int DoSmartFocus(const char *query, int method);
    // 1 when the reply status is 200, -1 otherwise, -2 nothing written.
    int DoAFMode(const char *query);
    // 1 auto-focus mode 0, 0 another mode, -1 no 200 reply, -2 nothing written.
    int GetAFMode();

    // A reply must be whole within this, however its bytes trickle in.
    static constexpr int kReplyDeadlineMs = 5000;

    int SendData(const QString &request, int flags = 0);
    // 0 when a complete reply was read; -1 on a quiet wait, a closed peer or an unacceptable reply.
    int RecvData();
    // 1 incomplete, 0 complete (status stored), -1 unacceptable.
    int ProcessRecv(const char *text, unsigned long length);

    QString lastRequest() const { return m_strRequest; }
    QString lastReply() const { return m_strReply; }
    QString cipher() const { return m_strCipher; }

signals:
    void certificateChainChanged(QList<QSslCertificate> chain);
    void cipherChanged();
    void responseChanged();

private slots:
    void socketEncrypted();
    void sslErrors(QList<QSslError> errors);

private:
    static const char *userAgent() { return "ZUD v2 Agent"; }
    QString buildRequest(const QString &path, const QString &query, int method, bool formType) const;
    int request(const QString &path, const QString &query, int method, bool formType);
    QTcpSocket *activeSocket() const;
    // Deletes both sockets (each connect makes its own).
    void DropSockets();

    QString m_strResponse;
    QString m_strCipher;
    QString m_strRequest;
    QString m_strReply;
    QTcpSocket *m_pSocket = nullptr; // child
    std::unique_ptr<QHttpProxyClient> m_pProxy;
    QSslSocket *m_pSslSocket = nullptr; // child
};
