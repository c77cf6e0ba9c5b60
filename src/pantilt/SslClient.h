#pragma once

#include "PanTiltExport.h"

#include <QAbstractSocket>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

class QSslSocket;

// A pending certificate decision for a user interface: exec() shows the message and waits in a
// local event loop until ignore() or cancel().
class PANTILT_EXPORT SslErrorControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    explicit SslErrorControl(QObject *parent = nullptr);
    void exec(const QString &message);
    bool visible() const { return m_bVisible; }
    QString message() const { return m_strMessage; }

signals:
    void visibleChanged();
    void messageChanged();
    void ignoreSslErrors();
    void viewCertificateChainRequested();

public slots:
    void ignore();
    void cancel();
    void viewCertificateChain();

private:
    QEventLoop m_loop;
    bool m_bVisible = false;
    QString m_strMessage;
    bool m_bIgnore = false;
};

// A small TLS text client for a user interface. Certificate errors go to the user through the
// error control; an "ignore" ignores exactly the errors reported for that certificate, and
// nothing is remembered, so another certificate is asked about again.
class PANTILT_EXPORT SslClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString hostName READ hostName WRITE setHostName NOTIFY hostNameChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(bool sessionActive READ sessionActive NOTIFY sessionActiveChanged)
    Q_PROPERTY(QString cipher READ cipher NOTIFY cipherChanged)
    Q_PROPERTY(QString response READ response NOTIFY responseChanged)
public:
    explicit SslClient(QObject *parent = nullptr);

    void setHostName(const QString &hostName);
    void setPort(const QString &port);
    QString hostName() const { return m_strHostName; }
    QString port() const { return QString::number(m_nPort); }
    bool sessionActive() const { return m_bSessionActive; }
    QString cipher() const { return m_strCipher; }
    QString response() const { return m_strResponse; }
    SslErrorControl *sslErrorControl() const { return m_pErrorControl; }
    void appendString(const QString &text);

signals:
    void hostNameChanged();
    void portChanged();
    void sessionActiveChanged();
    void cipherChanged();
    void responseChanged();
    void certificateChainChanged(QList<QSslCertificate> chain);
    void viewCertificateChainRequested();

public slots:
    void secureConnect();
    void sendData(QString data);

private slots:
    void updateEnabledState();
    void socketStateChanged(QAbstractSocket::SocketState state);
    void socketEncrypted();
    void socketReadyRead();
    void sslErrors(QList<QSslError> errors);
    void ignoreSslErrors();

private:
    QSslSocket *m_pSocket = nullptr; // child; replaced after each lost connection
    SslErrorControl *m_pErrorControl = nullptr;
    QString m_strHostName;
    int m_nPort = 443;
    bool m_bSessionActive = false;
    QString m_strCipher = QStringLiteral("<none>");
    QString m_strResponse;
    // The errors of the certificate being decided on; the only ones an "ignore" may ignore.
    QList<QSslError> m_pendingErrors;
};

// Kept for callers that construct it; it holds nothing.
class PANTILT_EXPORT QSecurity
{
public:
    QSecurity() { }
    ~QSecurity() { }
};
