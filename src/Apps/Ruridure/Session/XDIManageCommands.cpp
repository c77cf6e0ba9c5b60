// User commands that a session passes to its device's plug-in: PTZ, manual triggers, fisheye
// views of a live stream, event channels, relay-service settings and decoder commands.

#include "XDIManage.h"

#include "XDILiveStream.h"

#include "Basis/Common/XML.h"

namespace {

// Decimal text of a PTZ command field; a missing field or another text reads 0.
int NumberOf(const QString &text)
{
    return text.trimmed().toInt();
}

// The event entries of a channel that make the plug-in report its events: motion (0), alarm
// input (1) and video loss (4).
bool ReportsEvents(const DEVICE_INFO &channel)
{
    return channel.eventInfos[0].IsEnabled() || channel.eventInfos[1].IsEnabled() || channel.eventInfos[4].IsEnabled();
}

} // namespace

bool CXDIManage::DoPTZ(const char *command)
{
    if (!command)
        return false;
    CXML document;
    if (!document.LoadXMLFromString(command))
        return false;
    QDomNode root = document.m_root;
    const int number = NumberOf(CXML::GetChildNodeText(&root, QStringLiteral("Command")));
    const int n = NumberOf(CXML::GetChildNodeText(&root, QStringLiteral("Param"))) - 1;
    const int ch = NumberOf(CXML::GetChildNodeText(&root, QStringLiteral("Channel")));
    QDomNode speed = CXML::GetChildNode(&root, QStringLiteral("Speed"));
    const int pan = NumberOf(CXML::GetAttributeValue(&speed, QStringLiteral("pan")));
    const int tilt = NumberOf(CXML::GetAttributeValue(&speed, QStringLiteral("tilt")));

    const auto move = [&](int direction) {
        m_liveAdapter.ControlPanTilt(XDI_PTZ_DIRECTION_TYPE(direction), pan, tilt, XDI_LENS_DIRECTION_TYPE(0),
                                     XDI_LENS_DIRECTION_TYPE(0), XDI_LENS_DIRECTION_TYPE(0), ch);
    };
    const auto lens = [&](int zoom, int focus, int iris) {
        m_liveAdapter.ControlPanTilt(XDI_PTZ_DIRECTION_TYPE(0), 0, 0, XDI_LENS_DIRECTION_TYPE(zoom),
                                     XDI_LENS_DIRECTION_TYPE(focus), XDI_LENS_DIRECTION_TYPE(iris), ch);
    };

    switch (number) {
    case 0:
        move(1);
        break;
    case 1:
        move(2);
        break;
    case 2:
        move(6);
        break;
    case 3:
        move(4);
        break;
    case 4:
        move(8);
        break;
    case 24:
        move(3);
        break;
    case 25:
        move(5);
        break;
    case 26:
        move(9);
        break;
    case 27:
        move(7);
        break;
    case 5:
        lens(0, 2, 0);
        break;
    case 6:
        lens(0, 3, 0);
        break;
    case 30:
        lens(0, 1, 0);
        break;
    case 42:
        lens(0, 4, 0);
        break;
    case 43:
        lens(0, 5, 0);
        break;
    case 44:
        lens(0, 6, 0);
        break;
    case 7:
        lens(2, 0, 0);
        break;
    case 8:
        lens(3, 0, 0);
        break;
    case 31:
        lens(1, 0, 0);
        break;
    case 9:
        lens(0, 0, 3);
        break;
    case 10:
        lens(0, 0, 2);
        break;
    case 32:
        lens(0, 0, 1);
        break;
    case 11:
        m_liveAdapter.MovePreset(n, ch);
        break;
    case 12:
        m_liveAdapter.SetPreset(n, ch);
        break;
    case 13:
        m_liveAdapter.ToggleTour(XDI_PTZ_TOUR_TYPE(3), n, true, ch);
        break;
    case 14:
        m_liveAdapter.ToggleTour(XDI_PTZ_TOUR_TYPE(1), n, true, ch);
        break;
    case 15:
        m_liveAdapter.ToggleTour(XDI_PTZ_TOUR_TYPE(2), n, true, ch);
        break;
    default:
        break;
    }
    return true;
}

bool CXDIManage::DoPTZ(_XDIPTZBASE *)
{
    return true;
}

bool CXDIManage::DoManualTrigger(int first, int second)
{
    if (!m_liveAdapter.IsConnected())
        return false;
    m_liveAdapter.DoManualTrigger(first, second);
    return true;
}

bool CXDIManage::setFisheyeFiler(QString key, int filter, QString option)
{
    QMutexLocker locker(&m_streamLock);
    if (const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key))
        stream->SetFishEyeFilter(static_cast<unsigned int>(filter), option);
    return true;
}

int CXDIManage::getFisheyeFiler(QString key)
{
    QMutexLocker locker(&m_streamLock);
    const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
    return stream ? int(stream->GetFishEyeFilter()) : 0;
}

void CXDIManage::setFishEyeControl(QString key, _FISHEYE_CONTROL *control)
{
    QMutexLocker locker(&m_streamLock);
    if (const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key))
        stream->setFishEyeControl(control);
}

void CXDIManage::SetEventChannel(QSharedPointer<DEVICE_INFO> device)
{
    if (!device)
        return;
    unsigned long mask = 0;
    if (IsRtspDevice(device->GetDeviceType())) {
        // An RTSP camera has no event service: the camera plug-in would open its ONVIF event
        // stream on the web port the record carries, where nothing answers, and log it failing.
        mask = 0;
    } else if (IsCameraDevice(device->GetDeviceType())) {
        mask = m_bEventChannelOption ? 1 : 0;
    } else {
        const QList<QSharedPointer<DEVICE_INFO>> children = device->childDevices;
        for (int i = 0; i < children.size(); ++i) {
            if (children.at(i) && ReportsEvents(*children.at(i)))
                mask |= 1UL << (i % 32);
        }
    }
    m_liveAdapter.SetEventChannel(mask);
}

bool CXDIManage::IsSupportLocrly()
{
    return m_liveAdapter.IsSupportLocrly();
}

void CXDIManage::SetSupportLocrly(bool on, QString a, QString b, QString c)
{
    m_liveAdapter.SetSupportLocrly(on, a, b, c);
}

bool CXDIManage::GetCameraConfig(int channel, bool &a, QString &text, bool &b)
{
    return m_liveAdapter.GetCameraConfig(channel, a, text, b);
}

// The decoder commands reach only a decoder's plug-in; for every other device they do nothing
// and report success.
bool CXDIManage::SetDivisionControl(XDI_CMD_DIVISON_CTRL command, int a, int b, int c, int d, int e,
                                    const std::vector<unsigned int> &values)
{
    if (m_eDeviceKind != PX_DEVICE_DOROZE_SDK_DECODER)
        return true;
    return m_liveAdapter.SetDivisionControl(command, a, b, c, d, e, values) != 0;
}

bool CXDIManage::SetChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b,
                                  int c, int d)
{
    if (m_eDeviceKind != PX_DEVICE_DOROZE_SDK_DECODER)
        return true;
    return m_liveAdapter.SetChannelConfig(a, configs, b, c, d) != 0;
}

bool CXDIManage::GetPath(const std::string &key, std::vector<_XDI_PATH> &path)
{
    if (m_eDeviceKind != PX_DEVICE_DOROZE_SDK_DECODER)
        return true;
    return m_liveAdapter.GetPath(key, path) != 0;
}

bool CXDIManage::GetSatelliteState(_XDI_SATELLITE_STATE &state)
{
    if (m_eDeviceKind != PX_DEVICE_DOROZE_SDK_DECODER)
        return true;
    return m_liveAdapter.GetSatelliteState(state) != 0;
}

bool CXDIManage::GetAlarmCount(int &inputs, int &outputs)
{
    if (m_eDeviceKind != PX_DEVICE_DOROZE_SDK_DECODER)
        return true;
    return m_liveAdapter.GetAlarmCount(inputs, outputs) != 0;
}
