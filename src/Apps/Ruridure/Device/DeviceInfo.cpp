#include "Device/DeviceInfo.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace {

struct DefaultAccount
{
    QMutex mutex;
    // The maker's factory account; the application replaces it from its settings.
    QString loginID = QStringLiteral("admin");
    QString password = QStringLiteral("admin");
};

DefaultAccount &defaultAccount()
{
    static DefaultAccount account;
    return account;
}

} // namespace

DEVICE_INFO::DEVICE_INFO()
    : QObject(nullptr)
{
    DefaultAccount &account = defaultAccount();
    QMutexLocker lock(&account.mutex);
    m_strLoginID = account.loginID;
    m_strLoginPassword = account.password;
}

DEVICE_INFO::~DEVICE_INFO() = default;

void DEVICE_INFO::SetDefaultAccount(const QString &loginID, const QString &password)
{
    DefaultAccount &account = defaultAccount();
    QMutexLocker lock(&account.mutex);
    account.loginID = loginID;
    account.password = password;
}

QString DEVICE_INFO::GetDefaultLoginID()
{
    DefaultAccount &account = defaultAccount();
    QMutexLocker lock(&account.mutex);
    return account.loginID;
}

QString DEVICE_INFO::GetDefaultLoginPassword()
{
    DefaultAccount &account = defaultAccount();
    QMutexLocker lock(&account.mutex);
    return account.password;
}

QString DEVICE_INFO::GetDeviceName(bool fallback) const
{
    if (!fallback || !m_strDeviceName.isEmpty())
        return m_strDeviceName;
    if (!m_strServerName.isEmpty())
        return m_strServerName;
    return tr("Camera");
}

bool DEVICE_INFO::SetDeviceName(const QString &name)
{
    if (m_strDeviceName == name)
        return false;
    m_strDeviceName = name;
    return true;
}

unsigned int DEVICE_INFO::GetWebPort() const
{
    return m_bEnableSSL ? m_nHTTPSPort : m_nHTTPPort;
}

unsigned int DEVICE_INFO::GetPort() const
{
    // A holder device serves its device protocol on the stream port; everything else is reached
    // through its web server.
    return HasChildDevice(m_eDeviceType) ? m_nStreamPort : m_nHTTPPort;
}

unsigned int DEVICE_INFO::SafeGetSearchPort() const
{
    return m_nSearchPort != 0 ? m_nSearchPort : GetPort();
}

void DEVICE_INFO::AddStreamInfo(_DEVICE_STREAM_INFO info, bool adjustStreamChoice)
{
    const int key = streamProfiles.size();
    streamProfiles.insert(key, info);
    if (!adjustStreamChoice)
        return;
    const int count = streamProfiles.size();
    if (count == 1)
        m_nHighStream = 0;
    if (info.nCodecID == 3)
        m_nLowStream = count - 1;
    if (count >= 3)
        m_nLowStream = 2;
}

void DEVICE_INFO::UpdateStreamInfo(int key, _DEVICE_STREAM_INFO info)
{
    const auto it = streamProfiles.find(key);
    if (it != streamProfiles.end())
        it.value() = info;
}

bool DEVICE_INFO::RemoveStreamInfo(int key)
{
    return streamProfiles.remove(key) > 0;
}

bool DEVICE_INFO::GetStreamInfo(int key, _DEVICE_STREAM_INFO &info) const
{
    const auto it = streamProfiles.constFind(key);
    if (it == streamProfiles.cend())
        return false;
    info = it.value();
    return true;
}

void DEVICE_INFO::UpdateStream()
{
    m_nLastUpdateStream = QDateTime::currentSecsSinceEpoch();
}

void DEVICE_INFO::AddGroup(QSharedPointer<_DEVICE_GROUP_INFO> group)
{
    if (group.isNull() || deviceGroups.contains(group->strGuid))
        return;
    deviceGroups.insert(group->strGuid, group);
}

bool DEVICE_INFO::RemoveGroup(const QString &guid)
{
    return deviceGroups.remove(guid) > 0;
}

QSharedPointer<_DEVICE_GROUP_INFO> DEVICE_INFO::GetGroup(const QString &guid) const
{
    return deviceGroups.value(guid);
}

QList<QSharedPointer<_DEVICE_GROUP_INFO>> DEVICE_INFO::GetAllGroup() const
{
    QList<QSharedPointer<_DEVICE_GROUP_INFO>> groups = deviceGroups.values();
    std::sort(groups.begin(), groups.end(),
              [](const QSharedPointer<_DEVICE_GROUP_INFO> &a, const QSharedPointer<_DEVICE_GROUP_INFO> &b) {
                  // deviceGroups is open to direct writes, so a null entry sorts first instead of crashing.
                  if (a.isNull() || b.isNull())
                      return a.isNull() && !b.isNull();
                  return a->nIndex < b->nIndex;
              });
    return groups;
}

void DEVICE_INFO::SetMessageText(QString const *text)
{
    if (text)
        m_strMessageText = *text;
}

void DEVICE_INFO::SetOptBuiltinPTZ(bool set)
{
    m_bOptBuiltinPTZ = set;
    m_bSupportPtz = set;
}

void DEVICE_INFO::SetOptPTZ(bool set)
{
    m_bOptPTZ = set;
    m_bSupportPtz = set;
}

void DEVICE_INFO::SetOptMPTZ(bool set)
{
    m_bOptMPTZ = set;
    m_bSupportPtz = set;
}

void DEVICE_INFO::Reset()
{
    m_bSupportPtz = false;
    m_bOptBuiltinPTZ = false;
    m_bOptPTZ = false;
    m_bOptMPTZ = false;
}

void DEVICE_INFO::SetEnableEvent(bool enable)
{
    m_bEnableEvent = enable;
    for (_ON_EVENT_INFO &info : eventInfos)
        info.SetEnable(enable);
}

bool DEVICE_INFO::isDependOnKrs() const
{
    return m_eDeviceType == PX_DEVICE_DOROZE_CAMERA || m_eDeviceType == PX_DEVICE_ONVIF_CAMERA;
}

void DEVICE_INFO::CopyEssentialData(DEVICE_INFO &source, DEVICE_INFO &target)
{
    copyData(source, target, CopyIdentity | CopyCatalogueIds | CopyChannel);
}

void DEVICE_INFO::CopyDeviceData(DEVICE_INFO &source, DEVICE_INFO &target)
{
    copyData(source, target, CopyIdentity | CopyChannel);
}

void DEVICE_INFO::CopyDeviceDataUsingSetup(DEVICE_INFO &source, DEVICE_INFO &target)
{
    copyData(source, target, 0);
}

namespace {

// What the session asks the camera for after its address and port: the path of the stream URI's
// high stream, with its query (an encoder's channel is often named there), or the URI whole when it
// has no scheme.
QString RtspStreamPath(const DEVICE_INFO &device)
{
    _DEVICE_STREAM_INFO stream;
    if (!device.GetStreamInfo(int(device.GetHighStream()), stream))
        return QString();
    const QString &uri = stream.strUrl;
    const int scheme = uri.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return uri;
    const int path = uri.indexOf(QLatin1Char('/'), scheme + 3);
    return path < 0 ? QString() : uri.mid(path);
}

} // namespace

DEVICE_INFO::ConnectionClash DEVICE_INFO::ConnectionPointClash(const DEVICE_INFO &device, const DEVICE_INFO &other)
{
    // An RTSP camera is reached on its stream port alone: the web port its record carries is never
    // opened, so two cameras behind one address (an encoder's, a proxy's) differ only there. An
    // encoder or a proxy serves all its channels on one port too, each on a path of its own: two
    // RTSP cameras are one stream only when the path is the same as well.
    const bool bothRtsp = IsRtspDevice(device.GetDeviceType()) && IsRtspDevice(other.GetDeviceType());
    if (bothRtsp && RtspStreamPath(device) != RtspStreamPath(other))
        return NoClash;
    const bool bothUseSetupPort = !IsRtspDevice(device.GetDeviceType()) && !IsRtspDevice(other.GetDeviceType());
    const bool samePort = (bothUseSetupPort && other.GetSetupPort() == device.GetSetupPort())
        || other.GetStreamPort() == device.GetStreamPort();
    if (!samePort)
        return NoClash;
    if (!device.GetAddress().isEmpty() && other.GetAddress() == device.GetAddress())
        return SameAddressAndPort;
    if (!device.GetZeroConfAddress().isEmpty() && other.GetZeroConfAddress() == device.GetZeroConfAddress())
        return SameZeroConfAndPort;
    return NoClash;
}

// The device index and the parent device index never travel: a copy is a temporary or display
// record, or a new record that gets its own row, and its callers set the parent themselves.
void DEVICE_INFO::copyData(DEVICE_INFO &source, DEVICE_INFO &target, unsigned parts)
{
    if (&source == &target)
        return;
    if (parts & CopyIdentity) {
        target.m_strGuid = source.m_strGuid;
        target.m_strParentGuid = source.m_strParentGuid;
    }
    if (parts & CopyChannel)
        target.m_nChannel = source.m_nChannel;
    target.m_eDeviceType = source.m_eDeviceType;
    target.m_strDeviceName = source.GetDeviceName(true);
    target.m_strModelName = source.m_strModelName;
    target.m_strModelType = source.m_strModelType;
    target.m_strShapeType = source.m_strShapeType;
    target.m_nProtocolType = source.m_nProtocolType;
    target.m_strAddress = source.m_strAddress;
    target.m_strMacAddress = source.m_strMacAddress;
    target.m_strLoginID = source.m_strLoginID;
    target.m_strLoginPassword = source.m_strLoginPassword;
    target.m_strStreamUrlXml = source.m_strStreamUrlXml;
    target.SetEnableEvent(source.m_bEnableEvent);
    target.m_bEnableAudio = source.m_bEnableAudio;
    target.m_bOptBuiltinPTZ = source.m_bOptBuiltinPTZ;
    target.m_bOptPTZ = source.m_bOptPTZ;
    target.m_bOptMPTZ = source.m_bOptMPTZ;
    target.m_bSupportPtz = source.m_bOptMPTZ;
    target.m_bSupportFishEyeLens = source.m_bSupportFishEyeLens;
    target.m_strFishEyeLensModel = source.m_strFishEyeLensModel;
    target.m_nFishEyeLensModelCode = source.m_nFishEyeLensModelCode;
    target.m_bEnableSSL = source.m_bEnableSSL;
    target.m_nStreamPort = source.m_nStreamPort;
    target.m_nSetupPort = source.m_nSetupPort;
    target.m_nHTTPPort = source.m_nHTTPPort;
    target.m_nHTTPSPort = source.m_nHTTPSPort;
    target.m_nRTSPPort = source.m_nRTSPPort;
    target.m_nSearchPort = source.m_nSearchPort;
    target.m_strOnvifServiceUri = source.m_strOnvifServiceUri;
    target.m_strOnvifPtzUri = source.m_strOnvifPtzUri;
    target.m_bEnableZovero = source.m_bEnableZovero;
    target.m_strZoveroID = source.m_strZoveroID;
    target.m_strZoveroPassword = source.m_strZoveroPassword;
    target.m_strInfoXml = source.m_strInfoXml;
    target.m_fAngle = source.m_fAngle;
    target.m_strServerName = source.m_strServerName;
    target.webAuthMode = source.webAuthMode;
    target.apiAuthMode = source.apiAuthMode;
    target.vaType = source.vaType;
    target.vaOption = source.vaOption;
    target.m_strZeroConfAddress = source.m_strZeroConfAddress;
    target.m_nHighStream = source.m_nHighStream;
    target.m_nLowStream = source.m_nLowStream;
    if (parts & CopyIdentity) {
        target.childDevices = source.childDevices; // the channel records are shared, not copied
        target.m_nMaxChannel = source.m_nMaxChannel;
    }
    target.m_nMaxMonitor = source.m_nMaxMonitor;
    if (parts & CopyCatalogueIds) {
        target.m_nXDIModelID = source.m_nXDIModelID;
        target.m_nXDIProtocolID = source.m_nXDIProtocolID;
        target.m_nManufactureID = source.m_nManufactureID;
    }
    target.SetOptions(source.optionsText);
    target.ptzOptionsText = source.ptzOptionsText;
    target.m_strFirmwareVersion = source.m_strFirmwareVersion;
    if (parts & CopyIdentity)
        target.m_strUniqueKey = source.m_strUniqueKey;
    target.m_bEnableP2P = source.m_bEnableP2P;
    target.m_strPeerID = source.m_strPeerID;
    target.SetConfigTxt(source.m_strConfigTxt);
    target.m_nHttpMode = source.m_nHttpMode;
    target.m_bSupportWiper = source.m_bSupportWiper;
    target.m_bSupportWasher = source.m_bSupportWasher;
    target.streamProfiles = source.streamProfiles;
    target.discoveryVendor = source.discoveryVendor;
    setDevicePtzInfo(target);
}
