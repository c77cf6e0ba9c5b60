// Opening, reopening and closing the live connection of a session.

#include "SessionLog.h"
#include "XDIManage.h"

#include "ZoveroService.h"

#include "Basis/Common/CertificatePins.h"
#include "Basis/Common/HttpRequest.h"
#include "Config/GlobalConfig.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"

#include <QDebug>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include <string>

namespace {

constexpr unsigned long long kProbeFlags = 8;
constexpr unsigned long long kProbeTimeoutMs = 2000;
constexpr unsigned long long kSecondConfigFirstTimeoutMs = 3000;
constexpr unsigned long long kSecondConfigTimeoutMs = 10000;

_CONNECTION_INFO_T ConnectionInfoOf(const QSharedPointer<DEVICE_INFO> &device)
{
    _CONNECTION_INFO_T info;
    info.address = device->GetAddress();
    info.webPort = static_cast<unsigned short>(device->GetHTTPPort());
    info.sslPort = static_cast<unsigned short>(device->GetHTTPSPort());
    info.enableSsl = device->GetEnableSSL();
    info.loginId = device->GetLoginID();
    info.loginPassword = device->GetLoginPassword();
    return info;
}

// GET of one page; the body when the device answered 200, else false. `connectionFailed`
// tells a request that could not be made from a refusal or an error status; `refused`, when
// given, whether the device refused the credentials (401).
bool FetchPage(const QSharedPointer<DEVICE_INFO> &device, _CONNECTION_INFO_T *info, const QString &path,
               unsigned long long firstTimeout, unsigned long long timeout, QByteArray *body, bool *connectionFailed,
               bool *refused = nullptr)
{
    *connectionFailed = false;
    if (refused)
        *refused = false;
    QHttpRequest request(nullptr, kProbeFlags, firstTimeout);
    if (timeout != firstTimeout)
        request.setTimeout(timeout);
    request.setConnectInfo(info);
    // Besides authority-signed certificates, only the one the user accepted for this device.
    if (info->enableSsl)
        request.setCertificatePin(CCertificatePins().Load(device->GetUniqueKey()), device->GetDeviceName(false));
    if (!request.startHttpRequest(path, QString())) {
        *connectionFailed = true;
        return false;
    }
    int code = 0;
    QString reason;
    const bool answered = request.GetResponseCode(code, reason);
    if (refused)
        *refused = answered && code == 401;
    if (!answered || code != 200)
        return false;
    if (body)
        *body = request.responseData();
    return true;
}

// The device's key=value configuration: lines end at "\n", "\r" or "|"; the first two parts of
// a line split at "=" are the key and the value, further parts are ignored.
void ApplyConfiguration(DEVICE_INFO &device, const QString &body)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\\n\\r|]"));
    const QStringList lines = body.split(lineEnd, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line == QLatin1String("="))
            continue;
        const QStringList parts = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        const QString &key = parts.at(0);
        const QString &value = parts.at(1);
        if (key == QLatin1String("auth_web")) {
            device.webAuthMode = value.toInt();
        } else if (key == QLatin1String("auth_api")) {
            device.apiAuthMode = value.toInt();
        } else if (key == QLatin1String("options")) {
            device.SetOptions(value);
        } else if (key == QLatin1String("https_mode")) {
            const bool plain
                = value == QLatin1String("0") || value == QLatin1String("2") || value == QLatin1String("HTTP");
            device.SetEnableSSL(!plain);
        }
    }
}

// The page that only answers 200 to an accepted login, by the model family; empty when the
// family has none.
QString LoginPageOf(const QString &modelType, PX_DEVICE_TYPE kind)
{
    if (modelType == QLatin1String("KbModel") || modelType == QLatin1String("KaModel")
        || modelType == QLatin1String("KaModel2"))
        return QStringLiteral("/system/network.php");
    if (modelType == QLatin1String("KcModel"))
        return QStringLiteral("/admin/network.html");
    if (modelType == QLatin1String("KdModel"))
        return QStringLiteral("/setup.php?setup_code=1040100");
    if (modelType == QLatin1String("KdModel2"))
        return QStringLiteral("/setup.cgi?setup_code=1040100");
    if (modelType == QLatin1String("KaModel3")) {
        if (IsSdKDevice(kind) && kind != PX_DEVICE_VAROD_SDK_CAMERA)
            return QStringLiteral("/setup.cgi?setup_code=1040100");
        return QStringLiteral("/system/network.php");
    }
    return QString();
}

QString ProtocolText(unsigned int type, const QString &otherwise)
{
    switch (type) {
    case 1:
        return QStringLiteral("UDP");
    case 2:
        return QStringLiteral("TCP");
    case 3:
        return QStringLiteral("HTTP");
    default:
        return otherwise;
    }
}

QString StreamPath(const QSharedPointer<DEVICE_INFO> &device, int key)
{
    _DEVICE_STREAM_INFO info;
    if (!device->GetStreamInfo(key, info))
        return QString();
    return Parse_Rtsp_Uri(info.strUrl);
}

} // namespace

QString Parse_Rtsp_Uri(QString uri)
{
    if (uri.isEmpty())
        return QString();
    const int scheme = uri.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return uri;
    const QString rest = uri.mid(scheme + 3);
    const QStringList colonParts = rest.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    // Without a port the host ends at the first slash; with one, the port does.
    QStringList pieces = (colonParts.size() < 2 ? rest : colonParts.at(1)).split(QLatin1Char('/'), Qt::KeepEmptyParts);
    pieces.removeFirst();
    if (pieces.isEmpty())
        return QString();
    return QLatin1Char('/') + pieces.join(QLatin1Char('/'));
}

bool CXDIManage::ProbeConfiguration(const QSharedPointer<DEVICE_INFO> &device)
{
    _CONNECTION_INFO_T info = ConnectionInfoOf(device);
    QByteArray body;
    bool connectionFailed = false;
    bool refused = false;
    if (!FetchPage(device, &info, QStringLiteral("/config.txt"), kProbeTimeoutMs, kProbeTimeoutMs, &body,
                   &connectionFailed, &refused)) {
        if (connectionFailed)
            qCDebug(lcSession, "Connection Fail.");
        // A device that answers and refuses the login is reached: it counts as refusing the
        // login, not as out of reach, and the next connect checks the login first.
        if (refused)
            MarkLoginRefused(device);
        return false;
    }
    // The device took these credentials.
    m_bAuthFailed = false;
    QString text = QString::fromUtf8(body);
    if (text.left(10).contains(QLatin1String("ver=2"))) {
        if (!FetchPage(device, &info, QStringLiteral("/cgi-bin/config.cgi"), kSecondConfigFirstTimeoutMs,
                       kSecondConfigTimeoutMs, &body, &connectionFailed))
            return false;
        text = QString::fromUtf8(body);
    }
    device->SetConfigTxt(text);
    ApplyConfiguration(*device, text);
    return true;
}

void CXDIManage::MarkLoginRefused(const QSharedPointer<DEVICE_INFO> &device)
{
    m_bAuthFailed = true;
    // A further login's refusal is its own (other credentials, a device that takes one login
    // less): the device's status is its registry session's, which may be playing.
    if (!IsDeviceConnection())
        return;
    QSharedPointer<_DEVSTATUS> status;
    if (device && QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status) && status)
        status->bLoginAccepted = false;
}

bool CXDIManage::ProbeLogin(const QSharedPointer<DEVICE_INFO> &device)
{
    const QString page = LoginPageOf(device->GetModelType(), m_eDeviceType);
    if (page.isEmpty()) {
        // No page can tell an accepted login for this family, so the plug-in's own login is
        // the check: without it the device could never connect again.
        qCDebug(lcSession, "invalid model type");
        return true;
    }
    _CONNECTION_INFO_T info = ConnectionInfoOf(device);
    bool connectionFailed = false;
    if (!FetchPage(device, &info, page, kProbeTimeoutMs, kProbeTimeoutMs, nullptr, &connectionFailed)) {
        if (connectionFailed)
            qCDebug(lcSession, "Connection Fail.");
        return false;
    }
    m_bAuthFailed = false;
    return true;
}

bool XDIManageSettings::UseZoveroAnswer(bool found, const QString &address)
{
    // The answer is the device's dotted-decimal address; a failed look-up's port is no port, and
    // a text that is no IPv4 address (whatever its length) names no device.
    QHostAddress parsed;
    return found && parsed.setAddress(address) && parsed.protocol() == QAbstractSocket::IPv4Protocol;
}

QString CXDIManage::OnvifServiceAddress(const QSharedPointer<DEVICE_INFO> &device, const QString &address)
{
    // The camera plug-in builds the device service from the address and the web port, and takes
    // a port written after the address over the web port. The service the camera was read
    // through names its port; a record may hold another web port (a port question answered
    // "No"), and the camera's event stream and checks would go to that port instead.
    if (!device || address.contains(QLatin1Char(':')))
        return address;
    const QUrl service(device->GetOnvifServiceUri().trimmed(), QUrl::StrictMode);
    const QString scheme = service.scheme().toLower();
    if (!service.isValid() || scheme != QLatin1String("http") || service.port() <= 0
        || service.host().compare(address, Qt::CaseInsensitive) != 0 || service.port() == int(device->GetWebPort()))
        return address;
    return address + QLatin1Char(':') + QString::number(service.port());
}

bool CXDIManage::LookUpZovero(const QSharedPointer<DEVICE_INFO> &device, QString *address, int *port)
{
    if (!device || !device->GetEnableZovero())
        return false;
    const QByteArray id = device->GetZoveroID().toUtf8();
    const QByteArray host = XDIManageSettings::ZoveroHost().toUtf8();
    if (host.isEmpty())
        return false;
    std::string text;
    int answeredPort = 0;
    bool found = false;
    try {
        ZoveroService service(id.constData(), host.constData());
        found = service.GetZoveroInfo(text, answeredPort);
    } catch (const std::exception &error) {
        // No thread for the look-up: connect to the configured address.
        qCDebug(lcSession, "Zovero look-up failed: %s", error.what());
        return false;
    }
    const QString answered = QString::fromStdString(text);
    if (!XDIManageSettings::UseZoveroAnswer(found, answered))
        return false;
    *address = answered;
    *port = answeredPort;
    return true;
}

bool CXDIManage::Connect(const QString &address, int, int, const QString &id, const QString &password,
                         LiveProtocol protocol, bool option)
{
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    const bool maker = IsDorozeDevice(m_eDeviceType);

    if (device && maker && device->GetConfigTxt().isEmpty() && !ProbeConfiguration(device))
        return false;
    if (device && maker && m_bAuthFailed && !ProbeLogin(device))
        return false;

    const unsigned int oemCode = m_pConfig ? m_pConfig->GetLogoInfo()->model_code : 0;
    if (!device)
        return false;

    if (IsCameraDevice(m_eDeviceType) || m_bEventChannelOption)
        SetEventChannel(device);

    {
        // Brief: the look-up and the plug-in call below may block for seconds, and frame
        // routing of this session must not wait for them.
        QMutexLocker streams(&m_streamLock);
        QWriteLocker locker(&m_connectionLock);
        m_strAddress = device->GetAddress();
        m_nStreamPort = int(device->GetStreamPort());
        m_nWebPort = int(device->GetWebPort());
        m_strLoginID = device->GetLoginID();
        m_strLoginPassword = device->GetLoginPassword();
        m_eLiveProtocol = protocol;
        m_bConnectOption = option;
    }
    m_bConnectRequested = true;
    m_bReachWanted = true;

    QStringList ptz;
    if (device->GetOptPTZ())
        ptz << QStringLiteral("PTZ");
    if (device->GetOptMPTZ())
        ptz << QStringLiteral("M_PTZ");
    if (device->GetOptBuiltinPTZ())
        ptz << QStringLiteral("BUILTIN_PTZ");
    if (device->GetOptSmartFocus())
        ptz << QStringLiteral("SMART_FOCUS");
    const QString ptzType = ptz.join(QLatin1Char(' '));

    QString targetAddress = address;
    int targetPort = GetStreamPort();
    if (!LookUpZovero(device, &targetAddress, &targetPort) && IsOnvifDevice(m_eDeviceType))
        targetAddress = OnvifServiceAddress(device, targetAddress);

    QString uri1, uri2, transport;
    if (device->GetEnableP2P()) {
        m_liveAdapter.SetP2PInfo(true, device->GetPeerID(), QString(), XDIManageSettings::P2PHost());
        transport = QStringLiteral("TCP");
    } else if (IsCameraDevice(m_eDeviceType)) {
        uri1 = StreamPath(device, int(device->GetHighStream()));
        const int low = int(device->GetLowStream()) < device->GetStreamInfoCount() ? int(device->GetLowStream())
                                                                                   : device->GetStreamInfoCount() - 1;
        uri2 = StreamPath(device, low);
        transport = ProtocolText(device->GetProtocolType(), QString());
    }

    const bool started = m_liveAdapter.Connect(targetAddress, targetPort, GetWebPort(), device->GetEnableSSL(),
                                               device->webAuthMode, device->apiAuthMode, id, password, QString(),
                                               oemCode, true, 0, ptzType, uri1, uri2, transport);
    // Tiles opened while the device was not reached get their channels now that the plug-in has it.
    if (started)
        OpenWaitingStreams();
    return started;
}

bool CXDIManage::Reconnect()
{
    QString address, id, password;
    int streamPort = 0, webPort = 0;
    {
        QReadLocker locker(&m_connectionLock);
        address = m_strAddress;
        streamPort = m_nStreamPort;
        webPort = m_nWebPort;
        id = m_strLoginID;
        password = m_strLoginPassword;
    }
    return Connect(address, streamPort, webPort, id, password, LIVE_PROTOCOL_DEFAULT, true);
}

void CXDIManage::Disconnect()
{
    m_bConnectRequested = false;
    m_bReachWanted = false;
    DisconnectStreamAll();
    ClearStreamAll();
    m_liveAdapter.Disconnect();
    QMutexLocker locker(&m_connectedLock);
    m_bConnected = false;
}

bool CXDIManage::HasConnectInfo() const
{
    return m_bReachWanted.load();
}

bool CXDIManage::IsConnected()
{
    return m_liveAdapter.IsConnected();
}

void CXDIManage::SetConnectInfo(QString address, int streamPort, int webPort, QString id, QString password)
{
    m_bReachWanted = true;
    QWriteLocker locker(&m_connectionLock);
    m_strAddress = address;
    m_nStreamPort = streamPort;
    m_nWebPort = webPort;
    m_strLoginID = id;
    m_strLoginPassword = password;
}

QString CXDIManage::GetIpfromZovero()
{
    QString address;
    int port = 0;
    if (!LookUpZovero(getDeviceInfo(), &address, &port))
        return QString();
    return address;
}
