#include "devfinder/OnvifDevice.h"

#include "devfinder/DevFinderLog.h"
#include "devfinder/DeviceWeb.h"

#include <QStringList>

#include <chrono>
#include <cstring>

namespace {

constexpr int kReadTimeoutMs = 3000;
constexpr int kPauseMs = 500;

} // namespace

QOnvifDevice::QOnvifDevice(QObject *parent)
    : IDeviceInfo(parent)
{
    init();
}

QOnvifDevice::~QOnvifDevice()
{
    StopDiscovery();
    // The client's thread ends here, so that no match arrives at a half-destroyed searcher.
    delete m_onvif;
    m_onvif = nullptr;
}

void QOnvifDevice::init()
{
    m_loginId = DevFinderRecords::DefaultLoginId();
    m_password = DevFinderRecords::DefaultPassword();
    m_onvif = Onvif::createNew(this, this, ONVIF_OPTION_DISCOVERY | ONVIF_OPTION_DEVICE);
}

bool QOnvifDevice::StartDiscovery(bool reset, QString user, QString password, unsigned int)
{
    StopDiscovery();
    if (m_worker.joinable())
        m_worker.join();
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        if (reset)
            m_known.clear();
        m_queue.clear();
        m_loginId = user;
        m_password = password;
    }
    if (!m_onvif)
        return false;
    m_stop = false;
    m_worker = std::thread([this] { run(); });
    if (m_onvif->DiscoveryStart() != ONVIF_OK) {
        StopDiscovery();
        return false;
    }
    return true;
}

bool QOnvifDevice::StopDiscovery()
{
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        m_stop = true;
    }
    m_wake.notify_all();
    // From inside a report on the worker thread the loop ends by itself; it is joined later.
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
    if (m_onvif)
        m_onvif->DiscoveryStop();
    return true;
}

void QOnvifDevice::onScanMatch(ParamScanMatch match)
{
    SendCallbackData(match);
}

void QOnvifDevice::onMetaData(_MetaDataParam) { }

void QOnvifDevice::SendCallbackData(const ParamScanMatch &match)
{
    const QString maker = QString::fromStdString(match.strManufacturer);
    if (maker.isEmpty() || !m_onvif || !m_onvif->IsCompatibleDevice(maker) || match.strAddress == "0.0.0.0")
        return;
    using DevFinderRecords::CopyText;
    _DEVICE_INFO_T record;
    CopyText(record.ipAddress, QByteArray::fromStdString(match.strAddress));
    CopyText(record.zeroConfAddress, QByteArray::fromStdString(match.strAddress2));
    CopyText(record.modelName, QByteArray::fromStdString(match.strModel));
    CopyText(record.deviceName, QByteArray::fromStdString(match.strManufacturer));
    CopyText(record.reserved1, QByteArray::fromStdString(match.strMacAddress));
    record.valid = 1;
    record.status = 1;
    record.vendor = DEVICE_VENDOR_ONVIF;
    record.enableSsl = match.bSecure ? 1 : 0;
    const QStringList address = QString::fromStdString(match.strAddress).split(QLatin1Char(':'));
    if (address.size() == 2) {
        CopyText(record.ipAddress, address.at(0).toUtf8());
        const uint16_t port = uint16_t(address.at(1).toUInt());
        if (match.bSecure)
            record.sslPort = port;
        else
            record.webPort = port;
    }
    const QStringList second = QString::fromStdString(match.strAddress2).split(QLatin1Char(':'));
    if (second.size() == 2)
        CopyText(record.zeroConfAddress, second.at(0).toUtf8());

    const QString key = QString::fromStdString(match.strMacAddress);
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        CopyText(record.loginId, m_loginId.toUtf8());
        CopyText(record.loginPassword, m_password.toUtf8());
        const auto known = m_known.constFind(key);
        if (known != m_known.constEnd()) {
            const ParamScanMatch &old = known.value();
            if (old.strAddress == match.strAddress && old.strModel == match.strModel
                && old.strManufacturer == match.strManufacturer && old.strAddress2 == match.strAddress2)
                return;
            record.status = 2;
        }
        qCDebug(lcDevFinder).noquote() << "ONVIF szMAC :" << key;
        m_known.insert(key, match);
        m_queue.push_back(record);
    }
    m_wake.notify_all();
}

void QOnvifDevice::run()
{
    while (!m_stop) {
        _DEVICE_INFO_T record;
        {
            std::unique_lock<std::mutex> locker(m_queueLock);
            if (m_queue.empty()) {
                m_wake.wait_for(locker, std::chrono::milliseconds(kPauseMs));
                continue;
            }
            record = m_queue.front();
            m_queue.pop_front();
        }
        _CONNECTION_INFO_T conn;
        const QString ip = QString::fromUtf8(DevFinderRecords::FieldText(record.ipAddress));
        const QString zeroConf = QString::fromUtf8(DevFinderRecords::FieldText(record.zeroConfAddress));
        conn.address = zeroConf.isEmpty() ? ip : zeroConf;
        conn.macAddress = QString::fromUtf8(DevFinderRecords::FieldText(record.macAddress));
        conn.loginId = QString::fromUtf8(DevFinderRecords::FieldText(record.loginId));
        conn.loginPassword = QString::fromUtf8(DevFinderRecords::FieldText(record.loginPassword));
        conn.webPort = record.webPort;
        conn.sslPort = record.sslPort;
        conn.enableSsl = record.enableSsl;
        _RT_DEVICEINFO result;
        QDeviceInfo *info = GetDeviceInfo(&conn, kReadTimeoutMs, result);
        if (!info && !zeroConf.isEmpty() && !m_stop) {
            conn.address = ip;
            info = GetDeviceInfo(&conn, kReadTimeoutMs, result);
        }
        if (!info)
            continue; // not readable with this login: not reported
        DevFinderRecords::CopyText(record.macAddress, info->macAddress.toLatin1());
        DevFinderRecords::CopyText(record.firmwareVersion, info->firmwareVersion.toLatin1());
        if (record.enableSsl)
            record.webMode = 1;
        const bool compatible = m_onvif->IsCompatibleDevice(info->vendorText);
        delete info;
        if (compatible && !m_stop)
            Report(&record);
    }
}

QString QOnvifDevice::DeviceServiceUrl(_CONNECTION_INFO_T *conn)
{
    const QStringList pieces = conn->address.split(QLatin1Char(':'));
    if (pieces.size() >= 2) {
        conn->address = pieces.at(0);
        conn->webPort = uint16_t(pieces.at(1).toUInt());
        if (conn->webPort == 0)
            conn->webPort = 80;
    }
    if (!conn->enableSsl) {
        return conn->webPort == 80 ? QStringLiteral("http://%1/%2/%3").arg(conn->address, "onvif", "device_service")
                                   : QStringLiteral("http://%1:%2/%3/%4")
                                         .arg(conn->address)
                                         .arg(conn->webPort)
                                         .arg(QStringLiteral("onvif"), QStringLiteral("device_service"));
    }
    return conn->sslPort == 443 ? QStringLiteral("https://%1/%2/%3").arg(conn->address, "onvif", "device_service")
                                : QStringLiteral("https://%1:%2/%3/%4")
                                      .arg(conn->address)
                                      .arg(conn->sslPort)
                                      .arg(QStringLiteral("onvif"), QStringLiteral("device_service"));
}

_ONVIF_CONNECT_T QOnvifDevice::connectionOf(_CONNECTION_INFO_T *conn) const
{
    _ONVIF_CONNECT_T connect;
    connect.strServiceUrl = DeviceServiceUrl(conn);
    connect.strUser = conn->loginId;
    connect.strPassword = conn->loginPassword;
    connect.strAddress = conn->address;
    connect.nPort = conn->webPort;
    return connect;
}

QDeviceInfo *QOnvifDevice::GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout, _RT_DEVICEINFO &result)
{
    QMutexLocker reading(&m_readLock);
    if (!m_onvif)
        return nullptr;
    if (!conn) {
        result.errorCode = DEVFINDER_NO_CONNECTION;
        return nullptr;
    }
    // Every request of the read waits at most what the caller allows.
    m_onvif->SetTimeout(int(DeviceWeb::Bounded(timeout, 10000)));
    const _ONVIF_CONNECT_T connect = connectionOf(conn);
    _ONVIF_INFO_T device;
    std::memset(&device, 0, sizeof device);
    const int code = m_onvif->GetDeviceInfo(connect, &device);
    switch (code) {
    case ONVIF_OK:
        break;
    case ONVIF_ERROR_PARAMETER:
    case ONVIF_ERROR_NETWORK:
    case ONVIF_ERROR_AUTH:
    case ONVIF_ERROR_UNSUPPORTED:
        result.errorCode = code;
        return nullptr;
    default:
        result.errorCode = DEVFINDER_FAILED;
        return nullptr;
    }
    const QString maker = QString::fromUtf8(device.szManufacturer);
    if (!m_onvif->IsCompatibleDevice(maker)) {
        result.errorCode = DEVFINDER_NOT_SUPPORTED;
        return nullptr;
    }
    auto *info = new QDeviceInfo(nullptr);
    info->address = QString::fromUtf8(device.szAddress);
    info->modelName = QString::fromUtf8(device.szModel);
    info->firmwareVersion = QString::fromUtf8(device.szFirmware);
    info->vendorText = maker;
    info->macAddress = QString::fromUtf8(device.szMacAddress);
    info->setUserAuthentication(QString::fromUtf8(device.szLoginId), QString::fromUtf8(device.szPassword));
    info->streamPort = device.nRtspPort;
    info->webPort = device.nHttpPort;
    info->sslPort = device.nHttpsPort;
    info->enableSsl = device.bHttps != 0;
    info->maxChannel = 1;
    info->modelTypeText = QStringLiteral("ONVIF");
    info->vendor = DEVICE_VENDOR_ONVIF;

    QMap<int, _ONVIF_STREAMINFO> profiles;
    if (m_onvif->RequestProfile(connect, profiles) != ONVIF_OK) {
        delete info;
        result.errorCode = DEVFINDER_NO_PROFILES;
        return nullptr;
    }
    for (int i = 0; i < profiles.size(); ++i) {
        const _ONVIF_STREAMINFO profile = profiles.value(i);
        _STREAMINFO stream;
        stream.uri = profile.strUri;
        stream.resolution = QStringLiteral("%1 * %2").arg(profile.nWidth).arg(profile.nHeight);
        stream.codec = profile.strCodec;
        stream.fps = profile.nFrameRate;
        stream.bitrate = uint32_t(qMax(0, profile.nBitRate));
        stream.gop = profile.nGop;
        stream.streamIndex = uint8_t(i);
        info->setStreamInfo(ushort(i), stream);
    }
    result.errorCode = DEVFINDER_OK;
    return info;
}

bool QOnvifDevice::RequestMaintenance(unsigned short kind, _CONNECTION_INFO_T *conn)
{
    if (!conn || !m_onvif)
        return false;
    const _ONVIF_CONNECT_T connect = connectionOf(conn);
    switch (kind) {
    case 1:
        return m_onvif->RequestRebootDevice(connect) == ONVIF_OK;
    case 2:
        return m_onvif->RequestUserReset(connect) == ONVIF_OK;
    case 3:
        return m_onvif->RequestFactoryDevice(connect) == ONVIF_OK;
    default:
        return false;
    }
}

bool QOnvifDevice::RequestAssignIp(_CONNECTION_INFO_T *conn, QString ip, QString netmask, QString gateway)
{
    if (!conn || !m_onvif || ip.isEmpty())
        return false;
    const _ONVIF_CONNECT_T connect = connectionOf(conn);
    return m_onvif->RequestAssignIp(connect, conn->address, ip, netmask, gateway);
}
