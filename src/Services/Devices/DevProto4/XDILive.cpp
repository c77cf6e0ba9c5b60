#include "XDILive.h"

#include "LiveManager.h"

#include "Basis/Common/XmlSerializer.h"

namespace {

// The RTSP transports of a stream request: "HTTP" (exactly) tunnels through the web port.
constexpr int kTransportInterleaved = 1;
constexpr int kTransportHttpTunnel = 2;

} // namespace

CXDILive::CXDILive()
    : m_pLiveManager(std::make_shared<CLiveManager>(this, nullptr))
    , m_lastStatusTime(QDateTime::currentDateTime())
{ }

CXDILive::~CXDILive()
{
    // The manager's threads call back into this object; they end with it, before the
    // handler registry goes.
    m_pLiveManager.reset();
}

bool CXDILive::Connect(const QString &xml)
{
    CXDILiveConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    {
        QMutexLocker lock(&m_connParamLock);
        m_connParam = param;
    }
    return m_pLiveManager->Connect(param.Address, param.Webport, param.User, param.Password);
}

void CXDILive::SetEventChannel(unsigned long long channels)
{
    m_pLiveManager->SetEventsWanted((channels & 1) != 0);
}

CXDILiveConnParam CXDILive::GetConnParam() const
{
    QMutexLocker lock(&m_connParamLock);
    return m_connParam;
}

void CXDILive::Disconnect()
{
    m_pLiveManager->Disconnect();
}

bool CXDILive::IsConnected()
{
    return m_pLiveManager->IsConnected();
}

bool CXDILive::OpenStream(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    m_streamMask |= unsigned(param.StreamDataType);
    if (param.Channel >= m_channelCount)
        return false;

    const unsigned int mask = m_streamMask;
    if (mask & XDI_STREAM_DATA_VIDEO) {
        const CXDILiveConnParam conn = GetConnParam();
        const QByteArray host = m_pLiveManager->GetAddress().toUtf8();
        const QByteArray user = conn.User.toUtf8();
        const QByteArray password = conn.Password.toUtf8();
        const bool tunnel = param.Protocol == QLatin1String("HTTP");
        for (unsigned int index = 0; index < 2; ++index) {
            const QByteArray url = host + (index == 0 ? param.URL1 : param.URL2).toUtf8();
            XDI_RTSP::_RTSP_CONN_PARAM rtsp;
            rtsp.url = url.constData();
            rtsp.user = user.constData();
            rtsp.password = password.constData();
            rtsp.transport = tunnel ? kTransportHttpTunnel : kTransportInterleaved;
            rtsp.port = quint16(tunnel ? conn.Webport : conn.Port);
            if (!m_pLiveManager->OpenStream(index, &rtsp))
                return false;
        }
    }
    NotifyStreamMessage(XDI_MSG_STREAM_OPENED, param.Channel, mask);
    return true;
}

void CXDILive::CloseStream(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType == 0 || param.Channel >= m_channelCount)
        return;
    if (param.StreamDataType & XDI_STREAM_DATA_VIDEO) {
        m_pLiveManager->CloseStream(0);
        m_pLiveManager->CloseStream(1);
    }
    m_streamMask = XDI_STREAM_DATA_EVENT;
    NotifyStreamMessage(XDI_MSG_STREAM_CLOSED, param.Channel, unsigned(param.StreamDataType));
}

void CXDILive::CloseStreamAll(const QString &)
{
    m_pLiveManager->CloseStream(0);
    m_pLiveManager->CloseStream(1);
    m_streamMask = XDI_STREAM_DATA_EVENT;
    // The program reads channel 1 here (not the camera's 0); kept as it expects.
    NotifyStreamMessage(XDI_MSG_STREAM_CLOSED, 1, XDI_STREAM_DATA_EVENT);
}

bool CXDILive::IsStreamOpened(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || !(param.StreamDataType & XDI_STREAM_DATA_VIDEO))
        return false;
    return m_pLiveManager->IsConnectedStream(0);
}

bool CXDILive::GetChannelStatus(const QString &xml, QString *result)
{
    return ChannelStatusText(xml, result) > 0;
}

int CXDILive::ChannelStatusText(const QString &xml, QString *result)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (m_lastStatusTime.secsTo(now) < kStatusIntervalSecs)
        return 0;
    m_lastStatusTime = now;

    CXDIChannelStatusParam param;
    param.MaxChannel = 1;
    if (!result || !CXmlSerializer::FromXml(xml, &param))
        return 0;

    const CDeviceInfo info = m_pLiveManager->GetDeviceInfo();
    const std::pair<XDI_CHANNEL_STATUS_TYPE, QString> items[] = {
        {XDI_CHANNEL_STATUS_CONNECTION, QStringLiteral("1")}, {XDI_CHANNEL_STATUS_RECORDING, info.strField5},
        {XDI_CHANNEL_STATUS_FRAMERATE, info.strField3},       {XDI_CHANNEL_STATUS_BITRATE, info.strField4},
        {XDI_CHANNEL_STATUS_CODEC, info.strField1},           {XDI_CHANNEL_STATUS_RESOLUTION, info.strField2},
        {XDI_CHANNEL_STATUS_FIRMWARE, info.strField9},
    };
    for (const auto &item : items) {
        CXDIChannelStatus status;
        status.Channel = 0;
        status.StatusType = item.first;
        status.Value = item.second;
        param.StatusItems.push_back(status);
    }
    *result = CXmlSerializer::ToXml(&param);
    return result->size();
}

void CXDILive::SetStreamType(XDI_LIVE_STREAM_TYPE type)
{
    if (type == XDI_LIVE_STREAM_AUTO) {
        m_autoSelect = true;
        m_streamType = m_largeLayout ? XDI_LIVE_STREAM_SECOND : XDI_LIVE_STREAM_FIRST;
    } else {
        m_autoSelect = false;
        m_streamType = type;
    }
    m_pLiveManager->SetStreamType(m_streamType);
}

void CXDILive::SetStreamType(bool largeLayout)
{
    m_largeLayout = largeLayout;
    if (m_autoSelect)
        m_streamType = largeLayout ? XDI_LIVE_STREAM_SECOND : XDI_LIVE_STREAM_FIRST;
    m_pLiveManager->SetStreamType(m_streamType);
}

int CXDILive::OnPTZPanTilt(_XDIPTZPANTILT *action)
{
    m_pLiveManager->DoPTZ(action);
    return 0;
}

int CXDILive::OnManualTrigger(_XDITRIGGERBASE *trigger)
{
    return m_pLiveManager->DoManualTrigger(trigger) ? 1 : 0;
}

void CXDILive::NotifyStreamMessage(XDI_MESSAGE_TYPE type, int channel, unsigned int mask)
{
    _XDIMSGSTREAMPARAM stream;
    stream.channel = channel;
    stream.dataTypeMask = int32_t(mask);
    _XDINOTIFYMSG message;
    message.type = type;
    message.param1 = reinterpret_cast<unsigned long long>(&stream);
    NotifyMessage(Handle(), &message);
}

void CXDILive::RegisterStreamHandler(XDIStreamHandler handler, void *context)
{
    CCameraHandlerManager::RegisterStreamHandler(handler, context);
    if (m_pLiveManager)
        m_pLiveManager->WakeStreams();
}
