#include "SslClient.h"

#include <QSettings>
#include <QSslCipher>
#include <QSslSocket>

SslErrorControl::SslErrorControl(QObject *parent)
    : QObject(parent)
{ }

void SslErrorControl::exec(const QString &message)
{
    m_strMessage = message;
    emit messageChanged();
    m_bVisible = true;
    emit visibleChanged();
    m_bIgnore = false;
    m_loop.exec();
    if (m_bIgnore)
        emit ignoreSslErrors();
    m_bVisible = false;
    emit visibleChanged();
}

void SslErrorControl::ignore()
{
    m_bIgnore = true;
    m_loop.quit();
}

void SslErrorControl::cancel()
{
    m_loop.quit();
}

void SslErrorControl::viewCertificateChain()
{
    emit viewCertificateChainRequested();
}

SslClient::SslClient(QObject *parent)
    : QObject(parent)
    , m_pErrorControl(new SslErrorControl(this))
{
    qRegisterMetaType<QList<QSslCertificate>>();
    qRegisterMetaType<QList<QSslError>>();
    qRegisterMetaType<QAbstractSocket::SocketState>();
    m_strHostName = QSettings().value(QStringLiteral("pantilt/sslClientHost"), QStringLiteral("localhost")).toString();
    connect(m_pErrorControl, &SslErrorControl::ignoreSslErrors, this, &SslClient::ignoreSslErrors);
    connect(m_pErrorControl, &SslErrorControl::viewCertificateChainRequested, this,
            &SslClient::viewCertificateChainRequested);
}

void SslClient::setHostName(const QString &hostName)
{
    if (hostName != m_strHostName) {
        m_strHostName = hostName;
        emit hostNameChanged();
    }
    updateEnabledState();
}

void SslClient::setPort(const QString &port)
{
    bool ok = false;
    const int value = port.toInt(&ok);
    if (!ok || value < 0 || value > 65535 || value == m_nPort)
        return;
    m_nPort = value;
    emit portChanged();
}

void SslClient::appendString(const QString &text)
{
    m_strResponse += text;
    emit responseChanged();
}

void SslClient::secureConnect()
{
    if (!m_pSocket) {
        m_pSocket = new QSslSocket(this);
        connect(m_pSocket, &QSslSocket::stateChanged, this, &SslClient::socketStateChanged);
        connect(m_pSocket, &QSslSocket::encrypted, this, &SslClient::socketEncrypted);
        connect(m_pSocket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                &SslClient::sslErrors);
        connect(m_pSocket, &QSslSocket::readyRead, this, &SslClient::socketReadyRead);
    }
    m_pSocket->connectToHostEncrypted(m_strHostName, quint16(m_nPort));
    updateEnabledState();
}

void SslClient::updateEnabledState()
{
    const bool active = m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState;
    if (active != m_bSessionActive) {
        m_bSessionActive = active;
        emit sessionActiveChanged();
    }
}

void SslClient::socketStateChanged(QAbstractSocket::SocketState state)
{
    if (m_pErrorControl->visible())
        return; // a decision is pending
    updateEnabledState();
    if (state == QAbstractSocket::UnconnectedState) {
        m_strCipher = QStringLiteral("<none>");
        emit cipherChanged();
        if (m_pSocket) {
            m_pSocket->deleteLater();
            m_pSocket = nullptr;
        }
        updateEnabledState();
    }
}

void SslClient::socketEncrypted()
{
    if (!m_pSocket)
        return;
    m_strResponse.clear();
    emit responseChanged();
    const QSslCipher cipher = m_pSocket->sessionCipher();
    m_strCipher = QStringLiteral("%1, %2 (%3/%4)")
                      .arg(cipher.authenticationMethod(), cipher.name())
                      .arg(cipher.usedBits())
                      .arg(cipher.supportedBits());
    emit cipherChanged();
    emit certificateChainChanged(m_pSocket->peerCertificateChain());
}

void SslClient::socketReadyRead()
{
    if (!m_pSocket)
        return;
    const QByteArray data = m_pSocket->readAll();
    appendString(QString::fromUtf8(data.constData(), int(qstrnlen(data.constData(), uint(data.size())))));
}

void SslClient::sendData(QString data)
{
    if (data.isEmpty() || !m_pSocket)
        return; // nothing to send, or nowhere to send it
    appendString(data + QLatin1Char('\n'));
    m_pSocket->write(data.toUtf8() + "\r\n");
}

void SslClient::sslErrors(QList<QSslError> errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    m_pendingErrors = errors;
    QSslSocket *socket = m_pSocket;
    if (socket)
        emit certificateChainChanged(socket->peerCertificateChain());
    m_pErrorControl->exec(texts.join(QLatin1Char('\n')));
    m_pendingErrors.clear();
    if (m_pSocket && m_pSocket->state() != QAbstractSocket::ConnectedState)
        socketStateChanged(m_pSocket->state());
}

void SslClient::ignoreSslErrors()
{
    if (m_pSocket)
        m_pSocket->ignoreSslErrors(m_pendingErrors);
}
