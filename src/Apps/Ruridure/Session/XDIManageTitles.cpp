// Device and camera titles over HTTP, outside the plug-in: plain GETs to the device's web
// server with the record's address and login.
#include "XDIManage.h"

#include "CameraTitles.h"
#include "SessionLog.h"
#include "XDILiveAdapter.h"

#include "Basis/Common/CertificatePins.h"
#include "Basis/Common/HttpRequest.h"
#include "Device/DeviceInfo.h"
#include "Device/DeviceType.h"

#include <cstring>
#include <memory>

namespace {

constexpr unsigned long long kTitleFlags = 8;
constexpr unsigned long long kTitleTimeoutMs = 2000;

// One GET of `path`; true with the body when the device answered 200.
bool TitleRequest(const QSharedPointer<DEVICE_INFO> &device, const QString &path, QByteArray *body)
{
    if (!device)
        return false;
    _CONNECTION_INFO_T info;
    info.address = device->GetAddress();
    info.webPort = static_cast<unsigned short>(device->GetHTTPPort());
    info.sslPort = static_cast<unsigned short>(device->GetHTTPSPort());
    info.enableSsl = device->GetEnableSSL();
    info.loginId = device->GetLoginID();
    info.loginPassword = device->GetLoginPassword();
    QHttpRequest request(nullptr, kTitleFlags, kTitleTimeoutMs);
    request.setConnectInfo(&info);
    // Besides authority-signed certificates, only the one the user accepted for this device.
    if (info.enableSsl)
        request.setCertificatePin(CCertificatePins().Load(device->GetUniqueKey()), device->GetDeviceName(false));
    if (!request.startHttpRequest(path, QString())) {
        qCDebug(lcSession, "Connection Fail.");
        return false;
    }
    int code = 0;
    QString reason;
    if (!request.GetResponseCode(code, reason) || code != 200)
        return false;
    if (body)
        *body = request.responseData();
    return true;
}

} // namespace

bool CXDIManage::GetChildCameraTitle(QSharedPointer<DEVICE_INFO> device, std::vector<QString> &titles)
{
    if (!device)
        return false;
    if (IsIDISDevice(m_eDeviceType)) {
        for (unsigned int i = 0; i < device->GetDeviceMaxChannel(); ++i) {
            const wchar_t *name = m_liveAdapter.GetStreamName(int(i));
            titles.push_back(name ? QString::fromWCharArray(name) : QString());
        }
        return true;
    }
    if (IsDecoderDevice(m_eDeviceType)) {
        // Cleared first; a plug-in may fill less than the record holds.
        auto state = std::make_unique<_XDI_SATELLITE_STATE>();
        std::memset(state.get(), 0, sizeof(*state));
        if (m_liveAdapter.GetSatelliteState(*state)) {
            for (const QString &title : CameraTitles::SatelliteTitles(*state, device->GetDeviceMaxChannel()))
                titles.push_back(title);
        }
        return true;
    }
    QByteArray body;
    if (!TitleRequest(device, QStringLiteral("/cgi-bin/av_camera_name.cgi"), &body))
        return false;
    const QStringList parts = CameraTitles::SplitCameraTitles(body);
    titles.insert(titles.begin(), parts.begin(), parts.end());
    return true;
}

bool CXDIManage::SetChildCameraTitle(QSharedPointer<DEVICE_INFO> camera, QString title)
{
    if (!camera)
        return false;
    const QString path = QStringLiteral("/cgi-bin/av_camera_api.cgi?title%1=%2")
                             .arg(camera->GetDeviceChannel() + 1)
                             .arg(CameraTitles::QueryValue(title));
    return TitleRequest(camera, path, nullptr);
}

QString CXDIManage::GetDeviceTitle(QSharedPointer<DEVICE_INFO> device)
{
    if (!device)
        return QString();
    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    QString page;
    bool configText = false;
    if (HasChildDevice(kind) || IsNvrCamera(kind)) {
        page = QStringLiteral("/config.txt");
        configText = true;
    } else if (IsCameraDevice(kind)) {
        page = QStringLiteral("/system/information.php?app=get");
    } else {
        return QString();
    }
    QByteArray body;
    if (!TitleRequest(device, page, &body))
        return QString();
    return CameraTitles::ReadDeviceName(body, configText);
}

bool CXDIManage::SetDeviceTitle(QSharedPointer<DEVICE_INFO> device, QString title)
{
    if (!device)
        return false;
    const QString value = CameraTitles::QueryValue(title);
    const QString path = HasChildDevice(device->GetDeviceType())
        ? QStringLiteral("/cgi-bin/system_system_api.cgi?deviceName=%1").arg(value)
        : QStringLiteral("/system/information.php?app=set&device_name=%1").arg(value);
    return TitleRequest(device, path, nullptr);
}
