#include "PTZInterface.h"

#include <QAbstractSocket>

#include "Bytes/Base64.h"

#include <cstdlib>

PTZInterface::PTZInterface(QObject *parent)
    : QThread(parent)
{ }

PTZInterface::~PTZInterface() = default;

void PTZInterface::SetBase64String(QString user, QString password)
{
    if (user.isEmpty() || password.isEmpty())
        return;
    const QByteArray plain = user.toUtf8() + ':' + password.toUtf8();
    char *encoded = base64_encode(plain.constData(), unsigned(plain.size()));
    if (!encoded)
        return;
    m_param.strAuthorization = QStringLiteral("Authorization: Basic %1\r\n").arg(QString::fromLatin1(encoded));
    std::free(encoded);
}

void PTZInterface::SetConnectInfo(_PTZ_CONNECT_PARAM param)
{
    // The smart-focus flag is derived by SetBaseUrl, never taken from the caller.
    const bool smartFocus = m_param.bSmartFocus;
    const bool reserved = m_param.bReserved;
    m_param = param;
    m_param.bSmartFocus = smartFocus;
    m_param.bReserved = reserved;
}

void PTZInterface::SetBaseUrl()
{
    bool mptz = false;
    bool builtin = false;
    const QStringList words = m_param.strPtzType.split(QLatin1Char(' '));
    for (const QString &word : words) {
        if (word == QLatin1String("M_PTZ"))
            mptz = true;
        else if (word == QLatin1String("BUILTIN_PTZ"))
            builtin = true;
        else if (word == QLatin1String("SMART_FOCUS"))
            m_param.bSmartFocus = true;
    }
    m_param.strBaseUrl = (mptz && !builtin) ? QStringLiteral("/mptz/control.php") : QStringLiteral("/ptz/control.php");
}

void PTZInterface::SetLiveControlUrl()
{
    m_param.strBaseUrl = QStringLiteral("/live/live_control.php");
}

bool PTZInterface::ConnectSocket(QAbstractSocket *socket, bool viaProxy)
{
    if (viaProxy)
        socket->connectToHost(m_param.strProxyAddress, quint16(m_param.nProxyPort));
    else
        socket->connectToHost(m_param.strAddress, quint16(m_param.nPort));
    const int steps = qMax(0, m_param.nConnectTimeout) / 300 + 1;
    for (int step = 0; step < steps; ++step) {
        if (socket->waitForConnected(300))
            return true;
        if (m_bAbort || socket->state() == QAbstractSocket::UnconnectedState)
            break;
    }
    socket->close();
    return false;
}
