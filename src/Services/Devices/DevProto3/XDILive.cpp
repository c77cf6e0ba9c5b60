#include "XDILive.h"

#include "DevProto3Log.h"
#include "RztStreamRecord.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

#include <exception>

using namespace rzt;

CXDILive::CXDILive()
    : m_session(std::make_unique<CRztLiveUIThread>())
    , m_stream1(m_session->MainStream())
    , m_stream2(m_session->SecondStream())
    , m_event(m_session->EventManager())
    , m_locrly(m_session->LocrlyClient())
{
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0));
    m_lastStatusQuery = start;
    m_videoLossTimes.fill(start);
    m_diskErrorTime = start;
    m_stream1->RegisterLiveCallback(&CXDILive::OnLiveStream, this);
    m_stream2->RegisterLiveCallback(&CXDILive::OnLiveStream, this);
    m_event->RegisterEventCallback(&CXDILive::OnEventData, this);
}

CXDILive::~CXDILive()
{
    // The session's disconnects end every delivery into this object before it goes.
    m_session.reset();
    m_stream1.reset();
    m_stream2.reset();
    m_event.reset();
    m_locrly.reset();
}

void CXDILive::Initialize()
{
    // A handler may close this object while its delivery runs: the delivery keeps it until it ends.
    m_session->KeepOwnerAlive(weak_from_this());
}

void CXDILive::Uninitialize()
{
    // Once XDIClose returns nothing reaches the program's handlers, although a delivery that
    // waits for the closing thread may still hold the object until its handler call returns.
    m_session->Detach();
    UnregisterAllMessageHandlers();
    UnregisterAllStreamHandlers();
}

QDateTime CXDILive::Now() const
{
    return m_clock ? QDateTime::fromMSecsSinceEpoch(m_clock()) : QDateTime::currentDateTime();
}

void CXDILive::NotifyLiveMessage(_XDINOTIFYMSG &message)
{
    NotifyMessage(reinterpret_cast<unsigned long long>(this), &message);
}

bool CXDILive::IsCurrentLiveManager(const CRztLiveCmdManager *manager) const
{
    return m_session && m_session->GetLiveCmdManager().get() == manager;
}

bool CXDILive::Connect(const QString &xml)
{
    CXDILiveConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    const QByteArray user = param.User.toUtf8();
    const QByteArray password = param.Password.toUtf8();
    m_session->Connect(param.Address, param.Port, param.Webport, user.constData(), password.constData(),
                       param.ApiAuthType, param.WebAuthType, unsigned(param.OemCode));
    return true;
}

void CXDILive::Disconnect()
{
    m_session->Disconnect();
}

bool CXDILive::IsConnected()
{
    return m_session->IsConnected();
}

bool CXDILive::OpenStream(const QString &xml)
{
    CXDILiveStreamParam param;
    // A channel past 31 has no bit of the mask: refused, not reported open with nothing opened.
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType == 0 || param.Channel < 0 || param.Channel >= 32)
        return false;
    if (param.StreamDataType & XDI_STREAM_DATA_VIDEO)
        m_session->SetMaskChannel(m_session->GetMaskChannel() | int(1u << param.Channel));
    return true;
}

void CXDILive::SendStreamClosed(int channel)
{
    _XDIMSGSTREAMPARAM stream;
    stream.channel = channel;
    stream.dataTypeMask = -1;
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_STREAM_CLOSED;
    message.param1 = reinterpret_cast<uint64_t>(&stream);
    NotifyLiveMessage(message);
}

void CXDILive::CloseStream(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType != -1)
        return;
    if (param.Channel >= 0 && param.Channel < 32) {
        const int mask = m_session->GetMaskChannel() & ~int(1u << param.Channel);
        m_session->SetMaskChannel(mask);
        m_session->StartLiveStream(mask);
    }
    SendStreamClosed(param.Channel);
}

void CXDILive::CloseStreamAll(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType != -1)
        return;
    uint32_t mask = uint32_t(m_session->GetMaskChannel());
    m_session->StartLiveStream(0);
    for (int channel = 0; channel < 32; ++channel) {
        if (!(mask & (1u << channel)))
            continue;
        mask &= ~(1u << channel);
        m_session->SetMaskChannel(int(mask));
        SendStreamClosed(channel);
    }
}

bool CXDILive::IsStreamOpened(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || !(param.StreamDataType & XDI_STREAM_DATA_VIDEO) || param.Channel < 0
        || param.Channel >= 32)
        return false;
    return uint32_t(m_session->GetMaskChannel()) & (1u << param.Channel);
}

bool CXDILive::ToggleRelay(const QString &)
{
    qCDebug(lcDp3Live, "No ToggleRelay()\n");
    return false;
}

unsigned int *CXDILive::GetStreamName(unsigned long long channel)
{
    const QVector<uint> text = QStringLiteral("Video Stream %1").arg(channel + 1).toUcs4();
    m_streamName.fill(0);
    for (int i = 0; i < text.size() && i + 1 < int(m_streamName.size()); ++i)
        m_streamName[size_t(i)] = text.at(i);
    return m_streamName.data();
}

int CXDILive::OnPTZPanTilt(_XDIPTZPANTILT *action)
{
    return m_session->PTZPanTilt(action) ? 1 : 0;
}

int CXDILive::OnPTZPreset(_XDIPTZPRESET *action)
{
    return m_session->PTZPreset(action) ? 1 : 0;
}

int CXDILive::OnPTZPresetSet(_XDIPTZPRESET *action)
{
    return m_session->PTZSetPreset(action) ? 1 : 0;
}

int CXDILive::OnPTZTour(_XDIPTZTOUR *action)
{
    return m_session->PTZTour(action) ? 1 : 0;
}

void CXDILive::SetStreamType(XDI_LIVE_STREAM_TYPE type)
{
    if (int(type) == m_session->StreamType())
        return;
    m_session->SetStreamType(type);
    m_session->StartLiveStream(m_session->GetMaskChannel());
}

void CXDILive::SetStreamType(bool secondStream)
{
    if (secondStream != m_session->IsSecondStream())
        m_session->SetStreamType(secondStream);
}

void CXDILive::SetChannel(int channel, bool shown, bool secondStream, bool apply)
{
    if (m_session)
        m_session->SetChannel(channel, shown, secondStream, apply);
}

void CXDILive::RemoveChannel(int channel)
{
    if (m_session)
        m_session->RemoveChannel(channel);
}

void CXDILive::RemoveAllChannel()
{
    if (m_session)
        m_session->RemoveAllChannel();
}

void CXDILive::SetEventChannel(unsigned long mask)
{
    if (m_event)
        m_event->SetEventChannel(mask);
}

bool CXDILive::IsSupportLocrly() const
{
    return m_locrly && m_locrly->IsEnable();
}

void CXDILive::SetSupportLocrly(int enable, const QString &service, const QString &id, const QString &password)
{
    m_session->SetSupportLocrly(enable, service, id, password);
}

void CXDILive::GetLocrlyAddress(QString &address) const
{
    m_session->GetLocrlyAddress(address);
}

bool CXDILive::SetMicData(char *data, int length)
{
    return m_session->SetMicData(data, length);
}

bool CXDILive::EnableAudioTwoWay(int enable)
{
    return m_session->EnableAudioTwoWay(enable);
}

bool CXDILive::GetCameraConfig(int channel, bool &fisheye, QString &lensName, bool &extra)
{
    if (!m_session->GetLiveCmdManager()->IsConfig())
        return false;
    return m_session->GetCameraConfig(channel, fisheye, lensName, extra);
}

int CXDILive::GetEventLogCount(int a, int b, QDateTime from, QDateTime to, int pageSize)
{
    if (!m_session->GetLiveCmdManager()->IsLogSearch())
        return -1;
    int total = 0;
    m_session->GetEventLogCount(a, b, from, to, pageSize, total);
    return total;
}

int CXDILive::GetEventLog(int a, int b, int start, QDateTime from, QDateTime to, int count, QString &text)
{
    if (!m_session->GetLiveCmdManager()->IsLogSearch())
        return 0;
    // A query without its answer appends nothing: the entries held are an earlier query's.
    if (!m_session->GetEventLog(a, b, start, from, to, count))
        return 0;
    text += m_session->GetLiveCmdManager()->EventLogText(count, start);
    return 1;
}

int CXDILive::GetSystemLogCount(int a, QDateTime from, QDateTime to, int pageSize)
{
    if (!m_session->GetLiveCmdManager()->IsLogSearch())
        return -1;
    int total = 0;
    m_session->GetSystemLogCount(a, from, to, pageSize, total);
    return total;
}

int CXDILive::GetSystemLog(int a, int start, QDateTime from, QDateTime to, int count, QString &text)
{
    if (!m_session->GetLiveCmdManager()->IsLogSearch())
        return 0;
    if (!m_session->GetSystemLog(a, start, from, to, count))
        return 0;
    text += m_session->GetLiveCmdManager()->SystemLogText(count, start);
    return 1;
}

bool CXDILive::RequestVCAMeta(int channel, int on)
{
    if (!m_session->GetLiveCmdManager()->IsVca())
        return false;
    return m_session->RequestVCAMeta(channel, on);
}

void CXDILive::Pause()
{
    m_session->Pause();
}

void CXDILive::Resume()
{
    m_session->Resume();
}

void CXDILive::OnLiveStream(void *record, void *context)
{
    // The live connections hand back the context they were given: this object as ILiveContext.
    if (record && context)
        static_cast<CXDILive *>(static_cast<ILiveContext *>(context))
            ->LiveStream(*static_cast<const RECEIVE_BUF *>(record));
}

void CXDILive::LiveStream(const RECEIVE_BUF &frame)
{
    RztStreamRecord record;
    if (!FillStreamRecord(frame, record) || frame.type() == kThumbnail)
        return;
    _XDISTREAMDATA &data = record.data;
    data.marker = 1;
    try {
        NotifyStream(reinterpret_cast<unsigned long long>(this), &data);
    } catch (...) { }
}
