#include "XDIExportObject.h"

#include "DevProto3Log.h"
#include "RztStreamRecord.h"

#include <cstring>

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

using namespace rzt;

namespace {

constexpr int kChannels = 32;
constexpr int kVideoBit = 1;
constexpr uint32_t kClosedType = 0xFFFFFFFFu;
constexpr uint8_t kSourceExport = 2;
constexpr uint32_t kExportStarted = 70;

bool ChannelInRange(int channel)
{
    return channel >= 0 && channel < kChannels;
}

} // namespace

CXDIExport::CXDIExport()
    : m_session(new CRztExportUIThread)
    , m_manager(m_session->Manager())
{
    m_manager->SetContext(this);
}

CXDIExport::~CXDIExport()
{
    // Detached first: the read the disconnection cancels may end on a network thread later.
    // A delivery on this very thread holds the object, which then goes only after it.
    m_session->Disconnect();
    m_manager->Detach();
    m_manager->SetContext(nullptr);
    m_manager.reset();
    m_session.reset();
}

void CXDIExport::Initialize()
{
    // A handler may close this object, or another, while its delivery runs: the delivery keeps
    // it until it ends.
    m_manager->KeepOwnerAlive(weak_from_this());
}

void CXDIExport::Uninitialize()
{
    // Once XDIClose returns nothing reaches the program's handlers; the close itself tells nothing.
    m_started = false;
    m_session->Disconnect();
    m_manager->Detach();
    UnregisterAllMessageHandlers();
    UnregisterAllStreamHandlers();
}

bool CXDIExport::Connect(QString xml)
{
    CXDIExportConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    m_session->Connect(param.Address, param.StreamPort > 0 ? param.StreamPort : param.Port, param.User,
                       param.Password, param.ApiAuthType, param.WebAuthType, param.OemCode, param.Stream1);
    return true;
}

void CXDIExport::Disconnect()
{
    m_started = false;
    const bool cut = m_manager->IsOpen();
    m_session->Disconnect();
    if (cut)
        NotifyExport(XDI_MSG_DISCONNECTED, 0);
}

bool CXDIExport::IsConnected()
{
    return m_manager->GetState() == CRztConnection::kLoggedIn;
}

void CXDIExport::NotifyChannel(uint32_t type, int channel, uint32_t dataType)
{
    _XDIMSGSTREAMPARAM stream;
    stream.channel = channel;
    stream.dataTypeMask = int32_t(dataType);
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(type), reinterpret_cast<unsigned long long>(&stream), 0);
}

bool CXDIExport::OpenStream(QString xml)
{
    CXDIExportStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType == 0)
        return false;
    if (!(param.StreamDataType & kVideoBit))
        return true;
    // A channel past 31 has no bit of its own: refused rather than taken for another one.
    if (!ChannelInRange(param.Channel))
        return false;
    m_manager->SetStreamChannelMask(m_manager->StreamChannelMask() | (1u << param.Channel));
    NotifyChannel(XDI_MSG_STREAM_OPENED, param.Channel, uint32_t(param.StreamDataType));
    return true;
}

void CXDIExport::CloseStream(QString xml)
{
    CXDIExportStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType != -1 || !ChannelInRange(param.Channel))
        return;
    const uint32_t mask = m_manager->StreamChannelMask() & ~(1u << param.Channel);
    m_manager->SetStreamChannelMask(mask);
    m_session->SetStreamMode(int(mask));
    NotifyChannel(XDI_MSG_STREAM_CLOSED, param.Channel, kClosedType);
}

void CXDIExport::CloseStreamAll(QString xml)
{
    qCDebug(lcDp3Net).noquote() << "CloseStreamAll = " << xml;
    CXDIExportStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType != -1)
        return;
    const uint32_t mask = m_manager->StreamChannelMask();
    m_manager->SetStreamChannelMask(0);
    m_session->SetStreamMode(0);
    for (int channel = 0; channel < kChannels; ++channel) {
        if (mask & (1u << channel))
            NotifyChannel(XDI_MSG_STREAM_CLOSED, channel, kClosedType);
    }
}

bool CXDIExport::IsStreamOpened(QString xml)
{
    CXDIExportStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || !(param.StreamDataType & kVideoBit) || !ChannelInRange(param.Channel))
        return false;
    return m_manager->StreamChannelMask() & (1u << param.Channel);
}

bool CXDIExport::Start(QString xml)
{
    CXDIExportInfoParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    // Started before the recorder is asked: an end it reports meanwhile finds the export started.
    if (!IsConnected() || m_started.exchange(true))
        return false;
    const _DATETIME_PARAM start = DateTimeParam(param.StartTime.toUTC());
    const _DATETIME_PARAM end = DateTimeParam(param.EndTime.toUTC());
    const int mask = int(m_manager->StreamChannelMask());
    // Message 70 only for an export the recorder was asked for.
    if (!m_session->Start(&start, &end, param.UseStartDst, param.UseEndDst, mask, param.OverlapID)) {
        m_started = false;
        return false;
    }
    m_session->SetStreamMode(mask);
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(kExportStarted), 0, 0);
    return true;
}

void CXDIExport::Stop()
{
    if (!m_started.exchange(false))
        return;
    const bool cut = m_manager->IsOpen();
    m_session->Stop();
    // Stopped; the read the stop cut ends the connection.
    NotifyExport(XDI_MSG_EXPORT_ERROR, 0);
    if (cut)
        NotifyExport(XDI_MSG_DISCONNECTED, 0);
}

long long CXDIExport::CalcDataSize(QString xml)
{
    if (!IsConnected())
        return 0;
    CXDIExportCalcSizeParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return 0;
    qCDebug(lcDp3Net) << "Select OverlapID : " << param.OverlappedID;
    uint32_t mask = 0;
    for (const int channel : param.Channels) {
        if (!ChannelInRange(channel)) {
            qCWarning(lcDp3Net, "export size refused: channel %d has no bit", channel);
            return 0;
        }
        mask |= 1u << channel;
    }
    qCDebug(lcDp3Net, "Mask Channel = %x, %x", mask, m_manager->StreamChannelMask());
    const _DATETIME_PARAM start = DateTimeParam(param.StartTime.toUTC());
    const _DATETIME_PARAM end = DateTimeParam(param.EndTime.toUTC());
    {
        std::lock_guard<std::mutex> lock(m_overlapLock);
        m_overlapTable.fill(0);
    }
    if (!m_session->GetOverlapResult(&start))
        return 0;
    int overlapId = param.OverlapID;
    {
        std::lock_guard<std::mutex> lock(m_overlapLock);
        if (ReadU32(m_overlapTable.data()) != 0)
            overlapId = int32_t(ReadU32(m_overlapTable.data() + 4));
    }
    if (!m_session->GetExportSize(&start, &end, param.UseStartDst, param.UseEndDst, int(mask), overlapId))
        return 0;
    return (long long)m_manager->ExportSize();
}

bool CXDIExport::IsEnableP2P() const
{
    std::lock_guard<std::mutex> lock(m_p2pLock);
    return m_p2pEnabled;
}

void CXDIExport::SetP2PInfo(bool enable, const QString &a, const QString &b, const QString &c)
{
    std::lock_guard<std::mutex> lock(m_p2pLock);
    m_p2pEnabled = enable;
    m_p2pTexts[0] = a;
    m_p2pTexts[1] = b;
    m_p2pTexts[2] = c;
}

void CXDIExport::SetDXAULoginInfo(const QString &id, const QString &password)
{
    m_manager->setDxauLoginData(id, password);
}

void CXDIExport::OnExportStream(unsigned long long record, unsigned long long context)
{
    if (record && context)
        reinterpret_cast<CXDIExport *>(context)->ExportStream(*reinterpret_cast<const RECEIVE_BUF *>(record));
}

void CXDIExport::ExportStream(const RECEIVE_BUF &frame)
{
    RztStreamRecord record;
    if (!FillStreamRecord(frame, record))
        return;
    _XDISTREAMDATA &data = record.data;
    data.marker = kSourceExport;
    if (frame.type() == kVideo) {
        // The flag bytes of a recorded frame carry nothing.
        record.video.reserved0 = 0;
        record.video.reserved1 = 0;
        try {
            NotifyStream(handle(), &data);
        } catch (...) {
            qCWarning(lcDp3Net, "[CXDIExport::OnIdisFrameLoaded] ERROR - Occur exception in callback.\n");
        }
        return;
    }
    try {
        NotifyStream(handle(), &data);
    } catch (...) { }
}

void CXDIExport::NotifyExport(uint32_t type, uint64_t first)
{
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(type), first, 0);
}

void CXDIExport::SetOverlapTable(const uint8_t *table)
{
    std::lock_guard<std::mutex> lock(m_overlapLock);
    std::memcpy(m_overlapTable.data(), table, m_overlapTable.size());
}

void CXDIExport::ExportEnded(bool whole)
{
    // A caller's Stop may have ended it meanwhile, and told it.
    if (!m_started.exchange(false))
        return;
    m_session->Stop();
    NotifyExport(whole ? XDI_MSG_EXPORT_ERROR : XDI_MSG_DISCONNECTED, 0);
}
