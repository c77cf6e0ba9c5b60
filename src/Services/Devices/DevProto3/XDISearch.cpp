/*
 * Plays back a recorder's stored video: XML requests become session commands, and received frames
 * and results go out as stream data and messages. The manager's 32-bit channel mask is the one
 * record of which channels are open; opening, closing and the enable calls change it, and playback
 * sends it to the recorder before it starts. The position to play from is either a pending seek or
 * the time of the last video frame, both under m_timeLock because frame delivery writes the
 * latter. Initialize follows construction, Connect switches the callbacks on, and Uninitialize or
 * the destructor detaches the manager so that nothing more is delivered.
 */
#include "XDISearch.h"

#include "DevProto3Log.h"
#include "RztExportSizeQuery.h"
#include "RztStreamRecord.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

using namespace rzt;

namespace {

bool outsideSmallLayouts(int tiles)
{
    // Decides the automatic stream choice: 1 to 4 tiles give false, while 9 tiles, or a count of
    // 0, give true and so the sub stream.
    return tiles < 1 || tiles > 4;
}

// The channels the recorder's 32-bit channel mask has a bit for.
bool ChannelInRange(int channel)
{
    // Checked before shifting by a number from outside, since shifting a 32-bit value by 32 or
    // more, or by a negative count, is undefined.
    return channel >= 0 && channel < 32;
}

} // namespace

// The manager comes out of the session, so m_session has to be declared ahead of m_manager in the
// class: members are initialised in that order.
CXDISearch::CXDISearch()
    : m_session(std::make_unique<CRztSearchUIThread>())
    , m_manager(m_session->Manager())
{
    // This object is the connection's context from the start; the callbacks come with Connect.
    m_manager->SetContext(this);
    m_manager->RegisterSearchCallback(nullptr, this);
    m_manager->RegisterRecStatusCallback(nullptr, this);
}

CXDISearch::~CXDISearch()
{
    // The order matters: stop the streams, close the connection, detach, and only then take this
    // object's pointers out of the manager. The manager is released before the session it came
    // from.
    m_manager->SetMaskChannel(0);
    m_session->SetStreamMode(0);
    m_session->Disconnect();
    // No delivery into this object is under way or follows once detached (one on this very
    // thread holds the object, which then goes only after it).
    m_manager->Detach();
    m_manager->RegisterSearchCallback(nullptr, this);
    m_manager->RegisterRecStatusCallback(nullptr, this);
    m_manager->SetContext(nullptr);
    m_manager.reset();
    m_session.reset();
    qCDebug(lcDp3Net, "~CXDISearch");
}

// Cannot be part of the constructor, where weak_from_this is still empty. The object has to be
// owned by a shared_ptr when this runs. The manager gets a weak reference, so it does not by
// itself keep the object from being destroyed.
void CXDISearch::Initialize()
{
    // A handler may close this object, or another, while its delivery runs: the delivery keeps
    // it until it ends.
    m_manager->KeepOwnerAlive(weak_from_this());
}

void CXDISearch::Uninitialize()
{
    // Once XDIClose returns nothing reaches the program's handlers.
    Disconnect();
    // Detached before the handlers are removed, so that no delivery is still using them. The
    // destructor calls Detach again.
    m_manager->Detach();
    UnregisterAllMessageHandlers();
    UnregisterAllStreamHandlers();
}

void CXDISearch::NotifySearchMessage(_XDINOTIFYMSG &message)
{
    // The object's address serves as the sender's identity in messages and stream data alike.
    NotifyMessage(reinterpret_cast<unsigned long long>(this), &message);
}

void CXDISearch::SetDstWindow(bool valid, int64_t start, int64_t end)
{
    // The three values change together, so a reader that holds the lock never pairs a new start
    // with an old end.
    std::lock_guard<std::mutex> lock(m_dstLock);
    m_dstValid = valid;
    m_dstStart = start;
    m_dstEnd = end;
}

// An unreadable record is refused before anything is changed. The callbacks are in place before
// the session connects, so nothing that arrives during login is lost; if the login fails they stay
// registered until Disconnect.
bool CXDISearch::Connect(QString xml)
{
    CXDISearchConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    m_manager->RegisterSearchCallback(&CXDISearch::OnPlaybackStream, this);
    m_manager->RegisterRecStatusCallback(&CXDISearch::OnRecStatus, this);
    // Kept because CalcExportDataSize needs the same login kind for its own request.
    m_apiAuthType = param.ApiAuthType;
    // Named variables keep the UTF-8 bytes alive while the session reads them through constData.
    const QByteArray user = param.User.toUtf8();
    const QByteArray password = param.Password.toUtf8();
    return m_session->Connect(param.Address, param.StreamPort, user.constData(), password.constData(),
                              param.ApiAuthType, param.WebAuthType, unsigned(param.OemCode));
}

void CXDISearch::Disconnect()
{
    // The same steps as in the destructor, but the manager keeps this object as its context, so
    // Connect can be called again.
    m_manager->SetMaskChannel(0);
    m_session->SetStreamMode(0);
    m_session->Disconnect();
    m_manager->RegisterSearchCallback(nullptr, this);
    m_manager->RegisterRecStatusCallback(nullptr, this);
}

bool CXDISearch::IsConnected()
{
    return m_manager->GetState() == CRztConnection::kLoggedIn;
}

void CXDISearch::SendStreamMessage(uint32_t type, int channel, int dataType)
{
    // Lives on this stack frame: a handler must not keep the pointer in param1.
    _XDIMSGSTREAMPARAM stream;
    stream.channel = channel;
    stream.dataTypeMask = dataType;
    _XDINOTIFYMSG message;
    message.type = type;
    message.param1 = reinterpret_cast<uint64_t>(&stream);
    NotifySearchMessage(message);
}

// Sets the channel's bit and reports the stream as opened; the stream mode itself is sent by
// RearmStreamMode when playback starts. A request without video returns true and changes nothing.
bool CXDISearch::OpenStream(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType == 0)
        return false;
    if (!(param.StreamDataType & XDI_STREAM_DATA_VIDEO))
        return true;
    // A channel past 31 has no bit of its own: refused rather than taken for another one and
    // reported open.
    if (!ChannelInRange(param.Channel))
        return false;
    // The shift binds tighter than the or: channel 3 added to mask 0x1 gives 0x9.
    m_manager->SetMaskChannel(int(m_manager->GetMaskChannel() | 1u << param.Channel));
    SendStreamMessage(XDI_MSG_STREAM_OPENED, param.Channel, param.StreamDataType);
    return true;
}

void CXDISearch::CloseStream(QString xml)
{
    CXDISearchStreamParam param;
    // Only a request for all data types, -1, closes a channel; closing a single type is ignored.
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType != -1 || !ChannelInRange(param.Channel))
        return;
    const uint32_t mask = m_manager->GetMaskChannel() & ~(1u << param.Channel);
    m_manager->SetMaskChannel(int(mask));
    // The notice below is sent only when the recorder has taken the new mask. After a refusal the
    // bit is already cleared, so IsStreamOpened reports the channel as closed.
    if (!m_session->SetStreamMode(int(mask))) {
        qCWarning(lcDp3Net, "Stream Mode Change Fail.\n");
        return;
    }
    SendStreamMessage(XDI_MSG_STREAM_CLOSED, param.Channel, -1);
}

void CXDISearch::CloseStreamAll(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType != -1)
        return;
    // Read before it is cleared, because the notices below go to the channels that were open.
    const uint32_t mask = m_manager->GetMaskChannel();
    m_manager->SetMaskChannel(0);
    if (!m_session->SetStreamMode(0)) {
        qCWarning(lcDp3Net, "Stream Mode Change Fail.\n");
        return;
    }
    for (int channel = 0; channel < 32; ++channel) {
        if (mask & (1u << channel))
            SendStreamMessage(XDI_MSG_STREAM_CLOSED, channel, -1);
    }
}

bool CXDISearch::IsStreamOpened(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    // Video is the one type with a state here; a request for other types alone gives false.
    return (param.StreamDataType & XDI_STREAM_DATA_VIDEO) && ChannelInRange(param.Channel)
        && (m_manager->GetMaskChannel() & 1u << param.Channel);
}

// Sends the current mask to the recorder. Play and step commands call this first and give up when
// it fails.
bool CXDISearch::RearmStreamMode()
{
    if (m_session->SetStreamMode(int(m_manager->GetMaskChannel())))
        return true;
    qCWarning(lcDp3Net, "Stream Mode Change Fail.\n");
    return false;
}

QDateTime CXDISearch::ResumeTime()
{
    // A seek is used once: the first play after it starts at the seek time, the next one at the
    // last frame's time. The flag and both times are handled under one lock, because a frame can
    // arrive while a play command is prepared.
    std::lock_guard<std::mutex> lock(m_timeLock);
    if (m_seekPending) {
        m_seekPending = false;
        return m_seekTime;
    }
    return m_lastFrameTime;
}

void CXDISearch::DoPlayback(QString xml)
{
    CXDISearchPlaybackParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return;
    m_streamType = param.StreamQuality;
    // Quality 1 always takes the sub stream and 0 never does. Any other value follows the layout:
    // with 2, nine tiles give true and four give false.
    m_subStream = param.StreamQuality == 1 || (param.StreamQuality != 0 && outsideSmallLayouts(m_viewLayout));
    const bool zovivevo = m_manager->IsZovivevoPause();
    switch (param.PlaybackType) {
    case 0: {
        qCDebug(lcDp3Net, "---------- XDI_PLAYBACK_STOP ----------\n");
        m_stopNotice = !param.UseTime;
        if (zovivevo)
            m_session->PlaybackCtrlPause(kPbPauseZovivevo, param.UseTime);
        else
            m_session->PlaybackCtrlCmd(kPbPause);
        // The next play without a seek starts at the stop time the caller gave. After backward
        // play the last frame's time is left as it is.
        if (m_stopNotice && m_manager->m_forward) {
            std::lock_guard<std::mutex> lock(m_timeLock);
            m_lastFrameTime = param.PlaybackTime;
            qCDebug(lcDp3Net).noquote() << "stop time" << param.PlaybackTime.toString(Qt::ISODate);
        }
        break;
    }
    case 1: {
        qCDebug(lcDp3Net, "---------- XDI_PLAYBACK_FORWARD_PLAY ----------\n");
        // Continues a paused playback where it stands, so no start time is worked out and a
        // pending seek stays pending.
        if (param.IsResume) {
            if (!m_session->PlaybackCtrlCmd(zovivevo ? kPbPlayZovivevo : kPbPlay))
                qCWarning(lcDp3Net,
                          zovivevo ? "RZT_DVR_CTL_CMD_PB_PLAY_ZOVIVEVO Fail.\n" : "RZT_DVR_CTL_CMD_PB_PLAY Fail.\n");
            break;
        }
        const QDateTime start = ResumeTime();
        qCDebug(lcDp3Net).noquote() << "XDI_PLAYBACK_FORWARD_PLAY Time" << start.toString(Qt::ISODate);
        m_manager->m_playing = true;
        m_manager->m_forward = true;
        m_manager->SetSpeed(param.Speed);
        if (!RearmStreamMode())
            break;
        // The recorder first gets the start position and only then the command to run forward.
        const _DATETIME_PARAM time = DateTimeParam(start);
        if (!m_session->StartPlaybackCmd(&time, param.OverlapID)) {
            qCWarning(lcDp3Net, "StartPlaybackCmd Fail.\n");
            break;
        }
        if (!m_session->FastForward())
            qCWarning(lcDp3Net, "Fast Forward Fail\n");
        break;
    }
    case 2: {
        qCDebug(lcDp3Net, "---------- XDI_PLAYBACK_BACKWARD_PLAY ----------\n");
        const QDateTime start = ResumeTime();
        qCDebug(lcDp3Net).noquote() << "XDI_PLAYBACK_BACKWARD_PLAY Time" << start.toString(Qt::ISODate);
        if (!RearmStreamMode())
            break;
        const _DATETIME_PARAM time = DateTimeParam(start);
        if (!m_session->StartPlaybackCmd(&time, param.OverlapID)) {
            qCWarning(lcDp3Net, "StartPlaybackCmd Fail.\n");
            break;
        }
        // The direction and speed change only once the start has been accepted, so a refused start
        // leaves the earlier ones in force.
        m_session->FastRew();
        m_manager->m_playing = true;
        m_manager->m_forward = false;
        m_manager->SetSpeed(param.Speed);
        break;
    }
    case 3:
    case 4:
        // A step needs the channel mask in force just as playing does; it neither uses nor clears
        // a pending seek.
        if (RearmStreamMode())
            m_session->PlaybackCtrlCmd(param.PlaybackType == 3 ? kStepBack : kStepNext);
        break;
    case 5:
    case 6:
        qCDebug(lcDp3Net, "Not Supperted\n");
        break;
    case 7: {
        qCDebug(lcDp3Net, "XDI_PLAYBACK_SEEK\n");
        {
            // The seek is only noted here and takes effect with the next play. The inner block
            // releases the lock before any command is sent.
            std::lock_guard<std::mutex> lock(m_timeLock);
            m_seekTime = param.PlaybackTime;
            m_seekPending = true;
        }
        // With playback stopped, a preview is asked for at once. The seek stays pending, so a
        // later play still starts from the same time.
        if (param.IsStop) {
            qCDebug(lcDp3Net).noquote() << "seek time" << param.PlaybackTime.toString(Qt::ISODate);
            const _DATETIME_PARAM time = DateTimeParam(param.PlaybackTime);
            if (!m_session->PreviewCmd(&time, param.OverlapID))
                qCWarning(lcDp3Net, "PreviewCmd Fail.\n");
        }
        break;
    }
    default:
        break;
    }
}

bool CXDISearch::GetThumbnail(int channel, const QDateTime &time, unsigned long long tag, int count)
{
    return m_session->GetThumbnail(channel, time, tag, count);
}

void CXDISearch::SetViewLayout(int tiles)
{
    // Without dual recording there is no stream to choose, and the layout is not remembered
    // either.
    if (!m_manager->IsDualRecording())
        return;
    m_viewLayout = tiles;
    if (m_streamType != XDI_PLAYBACK_STREAM_AUTO)
        return;
    m_subStream = outsideSmallLayouts(tiles);
    // Sent on each call in automatic mode, even if the choice stayed the same; SetStreamType
    // notifies only on a change.
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_PLAYBACK_LAYOUT;
    NotifySearchMessage(message);
}

void CXDISearch::SetStreamType(XDI_PLAYBACK_STREAM_TYPE type)
{
    if (!m_manager->IsDualRecording() || int(type) == m_streamType)
        return;
    m_streamType = type;
    const bool choice = type == XDI_PLAYBACK_STREAM_AUTO ? outsideSmallLayouts(m_viewLayout) : type != 0;
    // exchange sets the new choice and returns the old one in a single step. Going from automatic
    // with nine tiles to type 1 keeps the value true, so no notice is sent.
    if (m_subStream.exchange(choice) == choice)
        return;
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_PLAYBACK_LAYOUT;
    NotifySearchMessage(message);
}

// Replaces the whole mask, while SetChannelEnable and SetChannelDisable change one bit and return
// the new mask. None of the three sends a stream notice or calls SetStreamMode.
void CXDISearch::SetChannelChange(const std::list<int> &channels)
{
    uint32_t mask = 0;
    for (const int channel : channels)
        mask |= 1u << (channel & 31);
    m_manager->SetMaskChannel(int(mask));
}

int CXDISearch::SetChannelEnable(int channel)
{
    const uint32_t mask = m_manager->GetMaskChannel() | 1u << (channel & 31);
    m_manager->SetMaskChannel(int(mask));
    return int(mask);
}

int CXDISearch::SetChannelDisable(int channel)
{
    const uint32_t mask = m_manager->GetMaskChannel() & ~(1u << (channel & 31));
    m_manager->SetMaskChannel(int(mask));
    return int(mask);
}

void CXDISearch::SetDXAULoginInfo(const QString &id, const QString &password)
{
    m_manager->setDxauLoginData(id, password);
}

void CXDISearch::OnPlaybackStream(unsigned long long packet, unsigned long long context)
{
    // The context is the this pointer registered in Connect, so the cast is right only as long as
    // the registration passes a CXDISearch.
    if (packet && context)
        reinterpret_cast<CXDISearch *>(context)->PlaybackStream(*reinterpret_cast<const RECEIVE_BUF *>(packet));
}

void CXDISearch::PlaybackStream(const RECEIVE_BUF &frame)
{
    // Holds the frame's data for the length of this call; data below refers into it, so handlers
    // have to copy what they want to keep.
    RztStreamRecord record;
    if (!FillStreamRecord(frame, record))
        return;
    _XDISTREAMDATA &data = record.data;
    data.marker = 2;
    const uint32_t type = frame.type();
    if (type == kThumbnail)
        data.dataType = XDI_STREAM_DATA_THUMBNAIL;
    if (type == kVideo || type == kThumbnail) {
        // The engine decodes at once what a recorder plays in sync.
        data.reserved0 = type == kVideo && m_syncPlayback ? 1 : 0;
        // Only real video moves the resume position. A thumbnail can come from any time and would
        // make the next play start there.
        if (type == kVideo) {
            std::lock_guard<std::mutex> lock(m_timeLock);
            m_lastFrameTime = QDateTime::fromSecsSinceEpoch(data.mediaSec, Qt::UTC);
        }
        // An exception from a handler ends here instead of passing into the code that delivers the
        // frames.
        try {
            NotifyStream(reinterpret_cast<unsigned long long>(this), &data);
        } catch (...) {
            qCWarning(lcDp3Net, "[CXDILive::OnIdisFrameLoaded] ERROR - Occur exception in callback.\n");
        }
        return;
    }
    try {
        NotifyStream(reinterpret_cast<unsigned long long>(this), &data);
    } catch (...) { }
}

// Always returns 0; the size comes through XDI_MSG_EXPORT_SIZE. If the object is not connected or
// the record cannot be read, no message is sent.
long long CXDISearch::CalcExportDataSize(QString xml)
{
    CXDIExportCalcSizeParam param;
    if (!IsConnected() || !m_manager || !CXmlSerializer::FromXml(xml, &param)) {
        qCDebug(lcDp3Net, "export size not asked: %s", IsConnected() ? "unreadable record" : "not connected");
        return 0;
    }
    RztExportSizeRequest request;
    const CRztSearchCmdManager::Target target = m_manager->GetTarget();
    request.address = target.address;
    request.port = target.port;
    request.user = target.user;
    request.password = target.password;
    request.oemCode = m_manager->OemCode();
    request.loginKind = m_apiAuthType;
    request.stream1 = param.Stream1;
    request.start = DateTimeParam(param.StartTime);
    request.end = DateTimeParam(param.EndTime);
    // Channels past 31 have no bit of the mask (channel 37 is not channel 5).
    for (const int channel : param.Channels)
        if (channel >= 0 && channel < 32)
            request.channelMask |= 1u << channel;
    request.useStartDst = param.UseStartDst;
    request.useEndDst = param.UseEndDst;
    {
        // Cleared under its lock before the query, so no entries from an earlier recording period
        // remain.
        std::lock_guard<std::mutex> lock(m_recLock);
        m_overlapTable.fill(0);
    }
    // All bits set stands for failure or no result yet, which keeps it apart from a true size of 0
    // bytes.
    m_exportDataSize = ~0ull;
    qCDebug(lcDp3Net).noquote() << "export size of channels" << Qt::hex << request.channelMask << Qt::dec << "from"
                                << request.address << request.port;
    const RztExportSizeResult result = QueryExportSize(request);
    // A refused login is reported too (as a failure), so a waiting dialog never hangs on it.
    m_exportDataSize = result.ok ? result.bytes : ~0ull;
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_EXPORT_SIZE;
    // Points to a member, so the value is still there after this call, until the next query
    // overwrites it or the object goes.
    message.param1 = reinterpret_cast<uint64_t>(&m_exportDataSize);
    NotifySearchMessage(message);
    return 0;
}
