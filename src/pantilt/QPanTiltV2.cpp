#include "QPanTiltV2.h"

#include "HttpReply.h"
#include "QHttpProxyClient.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSslCipher>
#include <QSslSocket>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcPanTiltCgi, "ruridure.pantilt.cgi", QtWarningMsg)

namespace {

// The Authorization and Proxy-Authorization values never reach a log line.
QString masked(QString text)
{
    static const QRegularExpression credentials(QStringLiteral("((?:Proxy-)?Authorization: )[^\\r\\n]*"),
                                                QRegularExpression::CaseInsensitiveOption);
    return text.replace(credentials, QStringLiteral("\\1***"));
}

} // namespace

QPanTiltV2::QPanTiltV2(QObject *parent)
    : PTZInterface(parent)
{ }

QPanTiltV2::~QPanTiltV2()
{
    Disconnect();
}

QTcpSocket *QPanTiltV2::activeSocket() const
{
    if (m_param.nProtocol == PTZ_PROTOCOL_CGI_TLS)
        return m_pSslSocket;
    return m_pSocket;
}

bool QPanTiltV2::Connect(_PTZ_CONNECT_PARAM param, bool reuse)
{
    if (IsConnected())
        Disconnect();
    m_bAbort = false;
    if (!reuse)
        SetConnectInfo(param);

    const bool viaProxy = !m_param.strProxyAddress.isEmpty();
    if (viaProxy) {
        if (!m_pProxy)
            m_pProxy = std::make_unique<QHttpProxyClient>();
        m_pProxy->Init(m_param.strAddress.toUtf8().constData(), m_param.nPort,
                       m_param.strProxyAddress.toUtf8().constData(), m_param.nProxyPort,
                       m_param.strProxyUser.toUtf8().constData(), m_param.strProxyPassword.toUtf8().constData());
    } else {
        m_pProxy.reset();
    }
    if (m_param.strAddress.toUtf8().size() > 255) {
        qCWarning(lcPanTiltCgi) << "host name longer than 255 bytes refused";
        return false;
    }

    // The sockets of an earlier connection go: each connect used to leave its own behind.
    DropSockets();
    if (m_param.nProtocol == PTZ_PROTOCOL_CGI_TLS) {
        // The proxy is not used for TLS. The certificate chain and host name are verified against
        // the trusted certificates; sslErrors ignores nothing, so an unverified device is refused.
        m_pSslSocket = new QSslSocket(this);
        connect(m_pSslSocket, &QSslSocket::encrypted, this, &QPanTiltV2::socketEncrypted);
        connect(m_pSslSocket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                &QPanTiltV2::sslErrors);
        m_pSslSocket->connectToHostEncrypted(m_param.strAddress, quint16(m_param.nPort));
        // Connected only once encrypted within the time-out: a refused certificate must not look
        // like a working connection.
        if (m_pSslSocket->waitForEncrypted(qMax(1, m_param.nConnectTimeout)))
            return true;
        qCWarning(lcPanTiltCgi) << "TLS connection to" << m_param.strAddress << m_param.nPort
                                << "not encrypted:" << m_pSslSocket->errorString();
        m_pSslSocket->abort();
        return false;
    }

    m_pSocket = new QTcpSocket(this);
    if (!ConnectSocket(m_pSocket, viaProxy))
        return false;
    if (viaProxy && m_pProxy->Open(m_pSocket) != 0) {
        qCWarning(lcPanTiltCgi) << "proxy" << m_param.strProxyAddress << m_param.nProxyPort << "refused the tunnel";
        Disconnect();
        return false;
    }
    return true;
}

void QPanTiltV2::Disconnect()
{
    m_bAbort = true;
    QTcpSocket *socket = activeSocket();
    if (socket) {
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::ConnectingState || socket->state() == QAbstractSocket::ConnectedState)
            socket->waitForDisconnected(3000);
        socket->close();
    }
    DropSockets();
}

void QPanTiltV2::DropSockets()
{
    delete m_pSocket;
    m_pSocket = nullptr;
    if (m_pSslSocket) {
        m_pSslSocket->abort();
        delete m_pSslSocket;
        m_pSslSocket = nullptr;
    }
}

bool QPanTiltV2::IsConnected()
{
    QTcpSocket *socket = activeSocket();
    if (!socket)
        return false;
    if (socket == m_pSslSocket && !m_pSslSocket->isValid())
        return false;
    return socket->state() == QAbstractSocket::ConnectedState || socket->state() == QAbstractSocket::ConnectingState;
}

QString QPanTiltV2::buildRequest(const QString &path, const QString &query, int method, bool formType) const
{
    const QString agent = QString::fromLatin1(userAgent());
    if (method == GET) {
        const QString form = formType ? QStringLiteral("GET %1?%2 HTTP/1.1\r\nAccept: */*\r\nUser-Agent: %3\r\nHost: "
                                                       "%4\r\n%5Connection: Keep-Alive \r\nContent-Type: "
                                                       "application/x-www-form-urlencoded\r\n\r\n")
                                      : QStringLiteral("GET %1?%2 HTTP/1.1\r\nAccept: */*\r\nUser-Agent: %3\r\nHost: "
                                                       "%4\r\n%5Connection: Keep-Alive\r\n\r\n");
        return form.arg(path, query, agent, m_param.strAddress, m_param.strAuthorization);
    }
    if (method == POST) {
        return QStringLiteral("POST %1 HTTP/1.1\r\nAccept: */*\r\nUser-Agent: %2\r\nHost: %3\r\n%4Content-Length: "
                              "%5\r\nConnection: Keep-Alive\r\n\r\n%6")
            .arg(path, agent, m_param.strAddress, m_param.strAuthorization, QString::number(query.toUtf8().size()),
                 query);
    }
    return QString();
}

// Writes one request on the open connection and reads its reply.
int QPanTiltV2::request(const QString &path, const QString &query, int method, bool formType)
{
    const QString text = buildRequest(path, query, method, formType);
    if (text.isEmpty())
        return -1;
    m_strRequest = text;
    if (SendData(text) < 1)
        return -2;
    return RecvData() == 0 ? 0 : -1;
}

int QPanTiltV2::DoPtzControl(const char *query, int method)
{
    SetBaseUrl();
    if (!m_param.bPtzEnabled)
        return -1;
    if (method != GET && method != POST)
        return -1;
    SetBase64String(m_param.strUser, m_param.strPassword);
    if (!IsConnected())
        Connect(m_param, true);
    return request(m_param.strBaseUrl, QString::fromUtf8(query), method, false);
}

int QPanTiltV2::DoSmartFocus(const char *query, int method)
{
    if (method != GET && method != POST)
        return -1;
    Connect(_PTZ_CONNECT_PARAM(), true);
    SetLiveControlUrl();
    SetBase64String(m_param.strUser, m_param.strPassword);
    return request(m_param.strBaseUrl, QString::fromUtf8(query), method, method == GET);
}

int QPanTiltV2::DoAFMode(const char *query)
{
    Connect(m_param, true);
    SetBase64String(m_param.strUser, m_param.strPassword);
    const int result = request(QStringLiteral("/video/auto_focus.php"), QString::fromUtf8(query), GET, true);
    if (result == -2)
        return -2;
    return (result == 0 && m_nStatus == 200) ? 1 : -1;
}

int QPanTiltV2::GetAFMode()
{
    Connect(_PTZ_CONNECT_PARAM(), true);
    SetBase64String(m_param.strUser, m_param.strPassword);
    const int result = request(QStringLiteral("/video/auto_focus.php"), QStringLiteral("app=get"), GET, true);
    if (result == -2)
        return -2;
    if (result != 0 || m_nStatus != 200)
        return -1;
    qCDebug(lcPanTiltCgi).noquote() << m_strReply;
    return m_strReply.contains(QLatin1String("&af_mode=0"), Qt::CaseInsensitive) ? 1 : 0;
}

int QPanTiltV2::DoPtzControl(_EnumPtzAction &action, int value)
{
    const int ch = m_param.nChannel;
    const int pspd = m_param.nPanSpeed;
    const int tspd = m_param.nTiltSpeed;
    QByteArray query;
    switch (int(action)) {
    case 0:
        query = QStringLiteral("ch=%1&move=stop").arg(ch).toUtf8();
        break;
    case 1:
        query = QStringLiteral("ch=%1&pspd=%2&tspd=%3&move=up").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 2:
        query = QStringLiteral("ch=%1&pspd=%2&tspd=%3&move=down").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 3:
        query = QStringLiteral("ch=%1&pspd=%2&tspd=%3&move=left").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 4:
        query = QStringLiteral("ch=%1&pspd=%2&tspd=%3&move=right").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 5:
        query = QStringLiteral("ch=%1&focus=far").arg(ch).toUtf8();
        break;
    case 6:
        query = QStringLiteral("ch=%1&focus=near").arg(ch).toUtf8();
        break;
    case 7:
        query = QStringLiteral("ch=%1&zoom=tele&zspd=4").arg(ch).toUtf8();
        break;
    case 8:
        query = QStringLiteral("ch=%1&zoom=wide&zspd=4").arg(ch).toUtf8();
        break;
    case 9:
        query = QStringLiteral("ch=%1&iris=open").arg(ch).toUtf8();
        break;
    case 10:
        query = QStringLiteral("ch=%1&iris=close").arg(ch).toUtf8();
        break;
    case 11:
        query = QStringLiteral("ch=%1&preset=%2").arg(ch).arg(value).toUtf8();
        break;
    case 12:
        query = QStringLiteral("ch=%1&presetsave=%2").arg(ch).arg(value).toUtf8();
        break;
    case 13:
        query = QStringLiteral("ch=%1&ascan=%2").arg(ch).arg(value).toUtf8();
        break;
    case 14:
        query = QStringLiteral("ch=%1&tour=%2").arg(ch).arg(value).toUtf8();
        break;
    case 15:
        query = QStringLiteral("ch=%1&pattern=%2").arg(ch).arg(value).toUtf8();
        break;
    case 16:
        query = QStringLiteral("ch=%1&menu=camera").arg(ch).toUtf8();
        break;
    case 17:
        query = QStringLiteral("ch=%1&move=home").arg(ch).toUtf8();
        break;
    case 18:
        query = QStringLiteral("ch=%1&menu=preset").arg(ch).toUtf8();
        break;
    case 19:
        query = QStringLiteral("ch=%1&menu=ascan").arg(ch).toUtf8();
        break;
    case 20:
        query = QStringLiteral("ch=%1&menu=tour").arg(ch).toUtf8();
        break;
    case 21:
        query = QStringLiteral("ch=%1&menu=pattern").arg(ch).toUtf8();
        break;
    case 22:
        query = QStringLiteral("ch=%1&menu=esc").arg(ch).toUtf8();
        break;
    case 23:
        query = QStringLiteral("ch=%1&ctrl=%2").arg(ch).arg(value).toUtf8();
        break;
    case 24:
        query = QStringLiteral("ch=%1&move=upleft&pspd=%2&tspd=%3").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 25:
        query = QStringLiteral("ch=%1&move=downleft&pspd=%2&tspd=%3").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 26:
        query = QStringLiteral("ch=%1&move=upright&pspd=%2&tspd=%3").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 27:
        query = QStringLiteral("ch=%1&move=downright&pspd=%2&tspd=%3").arg(ch).arg(pspd).arg(tspd).toUtf8();
        break;
    case 28:
        return 0; // serial-only
    case 29:
        query = QStringLiteral("ch=%1&menu=alarm").arg(ch).toUtf8();
        break;
    case 30:
        query = QStringLiteral("ch=%1&focus=stop").arg(ch).toUtf8();
        break;
    case 31:
        query = QStringLiteral("ch=%1&zoom=stop").arg(ch).toUtf8();
        break;
    case 32:
        query = QStringLiteral("ch=%1&iris=stop").arg(ch).toUtf8();
        break;
    case 33:
        query = QStringLiteral("ch=%1&move=enter").arg(ch).toUtf8();
        break;
    case 34:
        query = QStringLiteral("ch=%1&menu=left").arg(ch).toUtf8();
        break;
    case 35:
        query = QStringLiteral("ch=%1&menu=right").arg(ch).toUtf8();
        break;
    case 36:
        query = QStringLiteral("ch=%1&menu=up").arg(ch).toUtf8();
        break;
    case 37:
        query = QStringLiteral("ch=%1&menu=down").arg(ch).toUtf8();
        break;
    case 38:
        query = QStringLiteral("ch=%1&menu=stop").arg(ch).toUtf8();
        break;
    case 39:
        query = QStringLiteral("ch=%1&menu=enter").arg(ch).toUtf8();
        break;
    case 40:
        query = QStringLiteral("ch=%1&shortcut_on=%2").arg(ch).arg(value).toUtf8();
        break;
    case 41:
        query = QStringLiteral("ch=%1&shortcut_off=%2").arg(ch).arg(value).toUtf8();
        break;
    case 42: {
        if (!m_param.bSmartFocus)
            return 0;
        const QByteArray start = QStringLiteral("ch=%1&smartfocus=start").arg(ch).toUtf8();
        const int result = DoPtzControl(start.constData(), GET);
        if (m_nStatus == 200)
            return result;
        return DoSmartFocus("smart_focus=1", GET);
    }
    case 43:
        DoAFMode("app=set&af_mode=0");
        return 0;
    case 44:
        DoAFMode("app=set&af_mode=1");
        return 0;
    case 45:
        query = QStringLiteral("ch=%1&wiper=1").arg(ch).toUtf8();
        break;
    case 46:
        query = QStringLiteral("ch=%1&wiper=0").arg(ch).toUtf8();
        break;
    case 47:
        query = QStringLiteral("ch=%1&washer=1").arg(ch).toUtf8();
        break;
    case 48:
        query = QStringLiteral("ch=%1&washer=0").arg(ch).toUtf8();
        break;
    case 49:
        query = QStringLiteral("ch=%1&ptz_output_cmd=%2").arg(ch).arg(value).toUtf8();
        break;
    default:
        return 0;
    }
    return DoPtzControl(query.constData(), GET);
}

int QPanTiltV2::DoKeepAlive()
{
    const QByteArray query = "keepalive=" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    const int result = DoPtzControl(query.constData(), GET);
    if (result != 0)
        Disconnect();
    return result;
}

int QPanTiltV2::SendData(const QString &request, int)
{
    if (request.isEmpty())
        return 0;
    qCDebug(lcPanTiltCgi).noquote() << "ptz cmd: " + masked(request);
    QTcpSocket *socket = activeSocket();
    if (!socket)
        return 0;
    const qint64 written = socket->write(request.toUtf8());
    socket->flush();
    return written < 0 ? 0 : int(written);
}

int QPanTiltV2::RecvData()
{
    QTcpSocket *socket = activeSocket();
    if (!socket)
        return -1;
    const int wait = socket == m_pSslSocket ? 300 : 1000;
    // A device that keeps sending a little at a time gets this long for the whole reply.
    QDeadlineTimer deadline(kReplyDeadlineMs);
    PanTiltHttp::CReplyCollector reply;
    for (;;) {
        const int left = int(qMin<qint64>(wait, deadline.remainingTime()));
        if (socket->bytesAvailable() == 0 && (left <= 0 || !socket->waitForReadyRead(left))) {
            // The reply did not complete: its late bytes would be read as the next reply's.
            qCWarning(lcPanTiltCgi) << "no complete reply from" << m_param.strAddress << "after" << reply.bytes().size()
                                    << "bytes; connection closed";
            Disconnect();
            return -1;
        }
        const QByteArray chunk = socket->read(1023);
        if (chunk.isEmpty()) {
            Disconnect();
            return -1;
        }
        qCDebug(lcPanTiltCgi).noquote() << QString::fromUtf8(chunk);
        const int result = reply.append(chunk.constData(), size_t(chunk.size()));
        if (result == 0)
            break;
        if (result < 0) {
            qCWarning(lcPanTiltCgi) << "unacceptable reply from" << m_param.strAddress << "after"
                                    << reply.bytes().size() << "bytes; connection closed";
            Disconnect();
            return -1;
        }
    }
    // Complete by the same rule: its status is stored as every reply's is.
    const QByteArray &bytes = reply.bytes();
    if (ProcessRecv(bytes.constData(), ulong(bytes.size())) != 0) {
        Disconnect();
        return -1;
    }
    m_strReply = QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size()))));
    return 0;
}

int QPanTiltV2::ProcessRecv(const char *text, unsigned long length)
{
    int status = 0;
    const int result = PanTiltHttp::parseReply(text, length, &status);
    if (result == 0)
        m_nStatus = status;
    return result;
}

void QPanTiltV2::socketEncrypted()
{
    if (!m_pSslSocket)
        return;
    m_strResponse.clear();
    emit responseChanged();
    const QSslCipher cipher = m_pSslSocket->sessionCipher();
    m_strCipher = QStringLiteral("%1, %2 (%3/%4)")
                      .arg(cipher.authenticationMethod(), cipher.name())
                      .arg(cipher.usedBits())
                      .arg(cipher.supportedBits());
    emit cipherChanged();
    emit certificateChainChanged(m_pSslSocket->peerCertificateChain());
}

void QPanTiltV2::sslErrors(QList<QSslError> errors)
{
    // Nothing is ignored: a device whose certificate does not verify gets no connection.
    for (const QSslError &error : errors)
        qCWarning(lcPanTiltCgi) << "certificate of" << m_param.strAddress << ":" << error.errorString();
}
