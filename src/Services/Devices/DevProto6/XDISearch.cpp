#include "XDISearch.h"

#include "DevProto6Log.h"
#include "SdkDeviceMgr.h"
#include "SdkFrameRecord.h"
#include "SdkRecordedWire.h"
#include "SdkRoute.h"
#include "SdkWire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"
#include "Framework/XDISearchRecords.h"

#include <QStringList>

#include <chrono>
#include <thread>

using namespace SdkWire;

namespace {

constexpr int kOverlapWaitMs = 3000;
constexpr unsigned int kEventWaitMs = 300000;
constexpr unsigned int kMetaWaitMs = 30000;
constexpr int kLaterSection = 10000;
constexpr int kMaxValue = 1023; // the connection list holds 1023 bytes a value

QDateTime asUtc(QDateTime time)
{
    time.setTimeSpec(Qt::UTC);
    return time;
}

unsigned int secondsOf(const QDateTime &time)
{
    return unsigned(asUtc(time).toSecsSinceEpoch());
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dateText(uint32_t seconds, const QString &between)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    const QDate d = t.date();
    const QTime c = t.time();
    return QString::number(d.year()) + QLatin1Char('-') + twoDigits(d.month()) + QLatin1Char('-') + twoDigits(d.day())
        + between + twoDigits(c.hour()) + QLatin1Char(':') + twoDigits(c.minute()) + QLatin1Char(':')
        + twoDigits(c.second());
}

// "channel|code|date|time" items joined by ",", channels counted from 1.
QString eventItems(const std::vector<EventEntry> &entries, int (*codeOf)(uint32_t))
{
    QStringList items;
    for (const EventEntry &e : entries)
        items << QStringLiteral("%1|%2|%3")
                     .arg(e.channel + 1)
                     .arg(codeOf(e.bits))
                     .arg(dateText(e.time, QStringLiteral("|")));
    return items.join(QLatin1Char(','));
}

uint32_t eventBitsOf(const std::list<int> &types)
{
    static const uint32_t bits[] = {0x02, 0x01, 0x08, 0x20, 0x10};
    uint32_t mask = 0;
    for (int t : types)
        if (t >= 0 && t <= 4)
            mask |= bits[t];
    return mask;
}

uint32_t vaBitsOf(const std::list<int> &types)
{
    static const uint32_t bits[] = {0x01, 0x04, 0x08, 0x10, 0x40, 0x02, 0x80, 0x20};
    uint32_t mask = 0;
    for (int t : types)
        if (t >= 6 && t <= 13)
            mask |= bits[t - 6];
    return mask;
}

// What a count was asked for; a list asked for anything else is counted again first.
QString countKey(unsigned start, unsigned end, int startIndex, int endIndex, const std::list<int> &channels,
                 const QString &what)
{
    QStringList parts {QString::number(start), QString::number(end), QString::number(startIndex),
                       QString::number(endIndex), what};
    for (int c : channels)
        parts << QString::number(c);
    return parts.join(QLatin1Char(' '));
}

} // namespace

CXDISearch::CXDISearch()
{
    qCDebug(lcDevProto6, "Create CXDISearch - DevProto6");
}

CXDISearch::~CXDISearch()
{
    QWriteLocker lock(&m_lockConnect);
    const int id = m_nDeviceId.exchange(-1);
    if (const auto found = id < 0 ? nullptr : SdkDeviceMgr::getInstance()->GetDevice(id)) {
        // Waits out a frame or time line being delivered to this object.
        found->registerSearchCallback(nullptr, nullptr, nullptr, 0);
        SdkDeviceMgr::getInstance()->DeleteDevice(id);
    }
}

std::shared_ptr<SdkDevice> CXDISearch::device() const
{
    const int id = m_nDeviceId.load();
    return id < 0 ? nullptr : SdkDeviceMgr::getInstance()->GetDevice(id);
}

void CXDISearch::notify(uint32_t type, unsigned long long param1, int param2)
{
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(type), param1, param2);
}

// ---- connection and streams ----

bool CXDISearch::Connect(QString xml)
{
    QWriteLocker lock(&m_lockConnect);
    CXDISearchConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    const QByteArray user = param.User.toUtf8();
    const QByteArray password = param.Password.toUtf8();
    std::shared_ptr<SdkDevice> found;
    if (m_nDeviceId.load() >= 0) {
        found = device();
        if (!found)
            return false;
    } else {
        const QByteArray port = QByteArray::number(param.StreamPort);
        const SdkRoute route {m_bSupportLocrly, m_strLocrlyAddress, m_strLocrlyId,  m_bEnableP2P,
                              m_strP2PPeerId,   m_strP2PSuffix,     m_strP2PAddress};
        QList<QPair<const char *, QByteArray>> values;
        const eSocketConnectType kind = route.Values(param.Address.toUtf8(), port, user, password, &values);
        _KeyToValues keys(20, 1024);
        for (const auto &value : values) {
            // A longer value would reach the device cut.
            if (value.second.size() > kMaxValue) {
                qCWarning(lcDevProto6, "Connect refused: a connection value is over 1023 bytes");
                return false;
            }
            keys.insert(value.first, value.second.constData());
        }
        found = SdkDeviceMgr::getInstance()->CreateDevice(OPMODE_SEARCH, keys, kind);
        if (!found || found->id() < 0)
            return false;
        m_nDeviceId.store(found->id());
        found->registerSearchCallback(&CXDISearch::OnPBStream, &CXDISearch::OnPBEvent, this, handle());
        qCDebug(lcDevProto6) << "CreateDevice!!!!!! CXDISearch : " << found->id();
    }
    if (user.size() > kMaxValue || password.size() > kMaxValue)
        return false;
    m_nOemCode = unsigned(param.OemCode);
    found->login(user.toStdString(), password.toStdString(), m_nOemCode);
    // Ready once the device has started playback on its side (after its media answer): a play
    // sent before that start would be superseded by it, and its frames dropped as stale.
    const auto ready = [&found] { return found->isConnected() && found->isOpenPlaybackStream(); };
    for (int i = 0; i < 1001 && !ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!ready())
        return false;
    qCDebug(lcDevProto6) << "pSdkDevice->reqPBStart(1,2,0,0,0,0,0,0,0);" << found->id();
    return true;
}

void CXDISearch::Disconnect()
{
    if (const auto found = device()) {
        found->reqPBStop();
        found->disconnect();
    }
    m_bOverlapSelected = false;
}

bool CXDISearch::IsConnected()
{
    QReadLocker lock(&m_lockConnect);
    const auto found = device();
    return found && found->isConnected();
}

bool CXDISearch::OpenStream(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || param.StreamDataType == 0 || m_nDeviceId.load() < 0)
        return false;
    if (param.StreamDataType & 1) {
        {
            QWriteLocker lock(&m_lockConnect);
            const auto found = device();
            if (!found)
                return false;
            found->upsertPBChannel(param.Channel, m_bSecondStream ? 1 : 0);
        }
        _XDIMSGSTREAMPARAM stream;
        stream.channel = param.Channel;
        stream.dataTypeMask = param.StreamDataType;
        notify(3, reinterpret_cast<unsigned long long>(&stream));
    }
    return true;
}

void CXDISearch::CloseStream(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || m_nDeviceId.load() < 0 || param.StreamDataType != -1)
        return;
    {
        QWriteLocker lock(&m_lockConnect);
        const auto found = device();
        if (!found)
            return;
        found->removePBChannel(param.Channel);
        found->reqPBMediaChange();
    }
    _XDIMSGSTREAMPARAM stream;
    stream.channel = param.Channel;
    stream.dataTypeMask = -1;
    notify(4, reinterpret_cast<unsigned long long>(&stream));
}

void CXDISearch::CloseStreamAll(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || m_nDeviceId.load() < 0 || param.StreamDataType != -1)
        return;
    QList<int> channels;
    {
        QWriteLocker lock(&m_lockConnect);
        const auto found = device();
        if (!found)
            return;
        channels = found->getAllPBChannel();
        found->reqPBPause();
        found->clearPBChannel();
    }
    for (int channel : channels) {
        _XDIMSGSTREAMPARAM stream;
        stream.channel = channel;
        stream.dataTypeMask = -1;
        notify(4, reinterpret_cast<unsigned long long>(&stream));
    }
}

bool CXDISearch::IsStreamOpened(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    const auto found = device();
    return found && found->isExistPBChannel(param.Channel);
}

// ---- frames and thumbnails ----

void CXDISearch::OnPBStream(long long answer, long long context)
{
    if (!answer || !context)
        return;
    auto *self = static_cast<CXDISearch *>(reinterpret_cast<CXDIBase *>(context));
    const auto *packet = reinterpret_cast<const uint8_t *>(answer);
    const uint32_t code = u32(packet);
    if (code == 0x80002200)
        self->ProcessPBThumbnail(packet, framedLength(packet));
    else if (code == 0x80001001)
        self->ProcessPBStream(packet, framedLength(packet));
}

void CXDISearch::OnPBEvent(long long answer, long long, long long context)
{
    if (!answer || !context)
        return;
    auto *self = static_cast<CXDISearch *>(reinterpret_cast<CXDIBase *>(context));
    const auto *packet = reinterpret_cast<const uint8_t *>(answer);
    self->ProcessRecStatus(packet, framedLength(packet));
}

void CXDISearch::ProcessPBStream(const uint8_t *answer, size_t length)
{
    Packet packet;
    Frame frame;
    if (!answer || !readPacket(answer, length, packet) || !readFrame(packet.payload, packet.length, frame))
        return;
    if (frame.kind != 1) // recorded audio is not played
        return;
    SdkFrameRecord record(frame, 2); // recorded
    record.data.reserved0 = 1; // sequence
    NotifyStream(handle(), &record.data);
}

void CXDISearch::ProcessPBThumbnail(const uint8_t *answer, size_t length)
{
    Thumbnail thumbnail;
    if (!answer || !device() || !readThumbnail(answer, length, thumbnail))
        return;
    _XDIDATAVIDEO video;
    video.codec = videoCodec(thumbnail.codec);
    video.width = thumbnail.width;
    video.height = thumbnail.height;
    video.frameType = thumbnail.frameByte == 1 ? 1 : thumbnail.frameByte == 0 ? 2 : 0;
    _XDISTREAMDATA data;
    data.marker = 2;
    data.dataType = 32;
    data.channel = int32_t(thumbnail.channel);
    data.data = thumbnail.data;
    data.length = thumbnail.dataLength;
    data.header = &video;
    data.arrivalSec = thumbnail.time;
    data.mediaSec = thumbnail.time;
    NotifyStream(handle(), &data);
}

// ---- overlapped sections and thumbnails ----

QList<int> CXDISearch::GetOverlapInfo(QDateTime time)
{
    QList<int> ids;
    const auto found = device();
    if (!found)
        return ids;
    const auto answers = found->collectSyncWork(
        kOverlapWaitMs, [&](int &key) { return found->reqOverlapInfo(secondsOf(time), key, true); });
    for (const QSharedPointer<char> &answer : answers) {
        const auto *packet = reinterpret_cast<const uint8_t *>(answer.data());
        std::vector<int> list;
        if (readOverlapIds(packet, framedLength(packet), list))
            for (int id : list)
                ids << id;
    }
    return ids;
}

int CXDISearch::lastOverlap(const QDateTime &time)
{
    const QList<int> ids = GetOverlapInfo(time);
    return ids.isEmpty() ? -1 : ids.last();
}

unsigned int CXDISearch::GetThumbnail(int channel, QDateTime time, unsigned long long interval, int count)
{
    const auto found = device();
    if (!found)
        return 0;
    const int overlap = lastOverlap(asUtc(time));
    return found->reqThumbnail(channel, secondsOf(time), overlap, unsigned(interval), count) ? 1 : 0;
}

// ---- record status and time lines ----

int CXDISearch::GetRecordStatusLength(const QString &xml, QString *out)
{
    CXDISearchRecStatusParam record;
    record.Channel = -1;
    if (!CXmlSerializer::FromXml(xml, &record))
        return 0;
    return GetRecordStatus(record, out);
}

int CXDISearch::GetRecordStatus(CXDISearchRecStatusParam record, QString *out)
{
    if (record.StatusUnit == 0)
        return 0;
    const auto found = device();
    if (!found)
        return 0;
    const unsigned int t = secondsOf(record.RequestTime);
    static const char *const names[] = {nullptr,
                                        "XDI_RECORD_STATUS_UNIT_MONTH",
                                        "XDI_RECORD_STATUS_UNIT_DAY",
                                        "XDI_RECORD_STATUS_UNIT_HOUR",
                                        "XDI_RECORD_STATUS_UNIT_MINUTE",
                                        nullptr,
                                        "XDI_RECORD_STATUS_UNIT_START_END_RANGE",
                                        "XDI_RECORD_STATUS_UNIT_V9_1MIN",
                                        "XDI_RECORD_STATUS_UNIT_V9_30MIN",
                                        "XDI_RECORD_STATUS_UNIT_V9_1DAY"};
    const int unit = record.StatusUnit;
    if (unit >= 1 && unit <= 9 && names[unit])
        qCDebug(lcDevProto6) << names[unit];
    if (unit == 6) {
        found->reqDeviceInfo();
        notifyRecordTime();
    } else if (unit >= 7 && unit <= 9) {
        const int overlap = lastOverlap(asUtc(record.RequestTime));
        const unsigned int seconds = unit == 7 ? 60 : unit == 8 ? 1800 : 86400;
        const unsigned int span = unsigned(record.Range) * (unit == 9 ? 86400u : 3600u);
        found->reqTimeLineInfo(seconds, t, t + span, overlap, -1);
    }
    const QString text = CXmlSerializer::ToXml(&record);
    if (out)
        *out = text;
    return text.size();
}

void CXDISearch::ProcessRecStatus(const uint8_t *answer, size_t length)
{
    const auto found = device();
    if (!answer || !found || length < kPacketHeader)
        return;
    const uint32_t code = u32(answer);
    if (code == 0x80000002) {
        notifyRecordTime();
        return;
    }
    if (code != 0x80002000)
        return;
    TimeLine line;
    if (!readTimeLine(answer, length, line)) {
        qCWarning(lcDevProto6) << "time line answer shorter than its table dropped:" << length << "bytes";
        return;
    }
    TimeLineCodes codes = timeLineCodes(line, found->isSetDST(), found->dstStartTime(), found->dstEndTime());
    if (codes.message == 0)
        return;
    if (codes.message != 57) {
        const bool halfHours = codes.message == 58;
        qCDebug(lcDevProto6) << (halfHours ? "== TIMELINE HalfHour Start ==" : "== TIMELINE Day Start ==");
        qCDebug(lcDevProto6) << "API_RESPONSE_TIMELINE Channel Cnt : " << line.channels;
        qCDebug(lcDevProto6) << "API_RESPONSE_TIMELINE Item Cnt : " << line.items;
        qCDebug(lcDevProto6) << (halfHours ? "== TIMELINE HalfHour End ==" : "== TIMELINE Day End ==");
    }
    std::vector<COMMONDEFINE::REC_RANGE_CHANNEL_EX> channels(line.channels);
    for (uint32_t c = 0; c < line.channels; ++c) {
        channels[c].status = codes.status[c].data();
        channels[c].items = line.items;
        if (codes.message == 57)
            channels[c].overlap = codes.overlap[c].data();
    }
    COMMONDEFINE::REC_RANGE_INFO_EX record;
    record.channels = channels.data();
    record.channel_count = int64_t(channels.size());
    record.start_time = uint64_t(int64_t(line.start));
    record.count = codes.count;
    const uint32_t type = uint32_t(codes.message);
    QReadLocker lock(&m_lockNotify);
    notify(type, reinterpret_cast<unsigned long long>(&record));
}

void CXDISearch::notifyRecordTime()
{
    const auto found = device();
    if (!found)
        return;
    const std::vector<uint8_t> times = found->getRecordInfo();
    const std::vector<uint8_t> info = found->getDeviceInfo();
    const uint32_t dstEnd = u32(info.data() + 208);
    REC_START_END_INFO range;
    range.now = asUtc(QDateTime::currentDateTime());
    range.first = QDateTime::fromSecsSinceEpoch(qint64(u32(times.data() + 4)), Qt::UTC);
    range.last = QDateTime::fromSecsSinceEpoch(qint64(u32(times.data() + 8)), Qt::UTC);
    // Without a daylight-saving end there is no repeated hour: both stay null.
    if (dstEnd != 0) {
        range.overlap_start = QDateTime::fromSecsSinceEpoch(qint64(dstEnd) - 3600, Qt::UTC);
        range.overlap_end = QDateTime::fromSecsSinceEpoch(qint64(dstEnd), Qt::UTC);
    }
    qCDebug(lcDevProto6) << "SDK DST Time : " << range.overlap_start << range.overlap_end;
    notify(56, reinterpret_cast<unsigned long long>(&range));
}

// ---- playback ----

void CXDISearch::reregisterChannels(SdkDevice &device)
{
    for (int channel : device.getAllPBChannel())
        device.upsertPBChannel(channel, m_bSecondStream ? 1 : 0);
}

void CXDISearch::DoPlayback(QString xml)
{
    CXDISearchPlaybackParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return;
    const auto found = device();
    if (!found)
        return;
    const QDateTime at = asUtc(param.PlaybackTime);
    const unsigned int t = secondsOf(at);
    m_nStreamQuality = param.StreamQuality;
    m_bSecondStream
        = param.StreamQuality == 1 || (param.StreamQuality != 0 && (m_nViewLayout < 1 || m_nViewLayout > 4));
    qCDebug(lcDevProto6) << "is Second Stream : " << (m_bSecondStream ? "true" : "false");
    reregisterChannels(*found);
    const int type = param.PlaybackType;
    int overlap = -1;
    if (type == 1 || type == 2 || type == 7)
        overlap = m_bOverlapSelected ? kLaterSection : lastOverlap(at);
    switch (type) {
    case 0:
        qCDebug(lcDevProto6) << "---------- XDI_PLAYBACK_STOP ----------" << at << (param.UseTime ? "ddd" : "");
        found->reqPBPause();
        notify(5);
        break;
    case 1:
    case 2: {
        qCDebug(lcDevProto6) << (type == 1 ? "---------- XDI_PLAYBACK_FORWARD_PLAY ---------- "
                                           : "---------- XDI_PLAYBACK_BACKWARD_PLAY ---------- ")
                             << at;
        const auto speed = SdkDevice::cvtV9SpeedToSdkSpeed(int(param.Speed));
        notify(5);
        found->reqPBControl(0x3C, t, 0, overlap, overlap, 0, type == 1 ? 0 : 1, speed.second, speed.first, false);
        break;
    }
    case 3:
    case 4:
        qCDebug(lcDevProto6) << (type == 3 ? "---------- XDI_PLAYBACK_PREVIOUS_STEP ----------\n"
                                           : "---------- XDI_PLAYBACK_NEXT_STEP ----------\n");
        found->reqPBStepChange(type == 3 ? 1 : 0);
        break;
    case 5:
        qCDebug(lcDevProto6) << "---------- XDI_PLAYBACK_SEEK_FIRST ----------\n";
        found->reqPBGotoFirst();
        break;
    case 6:
        qCDebug(lcDevProto6) << "---------- XDI_PLAYBACK_SEEK_LAST ----------\n";
        found->reqPBGotoLast();
        break;
    case 7:
        qCDebug(lcDevProto6) << "---------- XDI_PLAYBACK_SEEK ----------" << at;
        if (param.IsStop) {
            qCDebug(lcDevProto6) << "need get preview thumbnail!";
            found->reqPBPreview(t, overlap);
            found->reqPBControl(0x34, t, 0, overlap, overlap, 0, 0, 0, 0, false);
        } else {
            notify(5);
            found->reqPBTimeChange(t, 0, overlap, overlap);
        }
        break;
    default:
        break;
    }
}

int CXDISearch::GetOverlappedInfoLength(const QString &xml, QString *out)
{
    CXDISearchOverlappedInfoParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || m_nDeviceId.load() < 0)
        return 0;
    for (int id : GetOverlapInfo(asUtc(param.PlaybackTime)))
        param.OverlappedIDs.push_back((unsigned char)id);
    const QString text = CXmlSerializer::ToXml(&param);
    if (out)
        *out = text;
    return text.size();
}

bool CXDISearch::SelectOverlappedSection(QString xml)
{
    CXDISearchOverlappedInfoParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || m_nDeviceId.load() < 0)
        return false;
    const int first = param.OverlappedIDs.empty() ? 0 : param.OverlappedIDs.front();
    m_bOverlapSelected = first == 1;
    qCDebug(lcDevProto6) << "Select OverlapID : " << first;
    return true;
}

void CXDISearch::SetViewLayout(int tiles)
{
    m_nViewLayout = tiles;
    if (m_nStreamQuality != 2)
        return;
    {
        QWriteLocker lock(&m_lockConnect);
        m_bSecondStream = tiles < 1 || tiles > 4;
        qCDebug(lcDevProto6) << "is Second Stream : " << (m_bSecondStream ? "true" : "false");
        if (const auto found = device())
            reregisterChannels(*found);
    }
    notify(60);
}

void CXDISearch::SetStreamType(XDI_PLAYBACK_STREAM_TYPE type)
{
    const int value = int(type);
    bool second = false;
    if (value == 2) {
        if (m_nStreamQuality == 2)
            return;
        m_nStreamQuality = 2;
        second = m_nViewLayout < 1 || m_nViewLayout > 4;
    } else {
        if (value == m_nStreamQuality)
            return;
        m_nStreamQuality = value;
        second = value != 0;
    }
    if (second == m_bSecondStream)
        return;
    m_bSecondStream = second;
    notify(60);
}

void CXDISearch::SetChannelChange(std::list<int> channels)
{
    const auto found = device();
    if (!found)
        return;
    found->clearPBChannel();
    for (int channel : channels)
        found->upsertPBChannel(channel, m_bSecondStream ? 1 : 0);
}

void CXDISearch::SetChannelEnable(int channel)
{
    if (const auto found = device())
        found->upsertPBChannel(channel, m_bSecondStream ? 1 : 0);
}

void CXDISearch::SetChannelDisable(int channel)
{
    if (const auto found = device())
        found->removePBChannel(channel);
}

void CXDISearch::SetDXAULoginInfo(const QString &id, const QString &password)
{
    if (const auto found = device())
        found->dxaulogin(id.toUtf8().toStdString(), password.toUtf8().toStdString(), m_nOemCode);
}

void CXDISearch::SetSupportLocrly(bool enable, const QString &address, const QString &id, const QString &)
{
    m_bSupportLocrly = enable;
    m_strLocrlyAddress = address;
    m_strLocrlyId = id;
}

void CXDISearch::SetP2PInfo(bool enable, const QString &peerId, const QString &suffix, const QString &address)
{
    m_bEnableP2P = enable;
    m_strP2PPeerId = peerId;
    m_strP2PSuffix = suffix;
    m_strP2PAddress = address;
}

// ---- event, VA and POS searches ----

CXDISearch::Window CXDISearch::windowOf(const CXDISearchEventParam &param, bool limitToDay)
{
    const QDateTime start = asUtc(param.StartTime);
    QDateTime end = asUtc(param.EndTime);
    if (limitToDay && start.msecsTo(end) > 86400000)
        end = start.addDays(1);
    Window window;
    const int overlap = param.UseStartDst || param.UseEndDst ? -1 : lastOverlap(start);
    window.startIndex = param.UseStartDst ? kLaterSection : overlap;
    window.endIndex = param.UseEndDst ? kLaterSection : overlap;
    window.start = unsigned(start.toSecsSinceEpoch());
    window.end = unsigned(end.toSecsSinceEpoch());
    return window;
}

QString CXDISearch::Query::key() const
{
    const QString filter = kind == SearchKind::Pos ? QString::fromStdString(keyword) : QString::number(bits);
    return countKey(window.start, window.end, window.startIndex, window.endIndex, channels, filter);
}

int &CXDISearch::countOf(SearchKind kind)
{
    return kind == SearchKind::Event ? m_nEventCount : kind == SearchKind::VA ? m_nVAEventCount : m_nPosEventCount;
}

QString &CXDISearch::countKeyOf(SearchKind kind)
{
    return kind == SearchKind::Event ? m_eventCountKey : kind == SearchKind::VA ? m_vaCountKey : m_posCountKey;
}

bool CXDISearch::readQuery(const QString &xml, SearchKind kind, Query &query)
{
    CXDISearchEventParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    query.device = device();
    if (!query.device)
        return false;
    query.kind = kind;
    // Only the event list is held to one day from its start.
    query.window = windowOf(param, kind == SearchKind::Event);
    query.channels = param.Channels;
    if (kind == SearchKind::Event)
        query.bits = eventBitsOf(param.EventTypes);
    else if (kind == SearchKind::VA)
        query.bits = vaBitsOf(param.EventTypes);
    else
        query.keyword = filterKeyword(param.Filter).toUtf8().toStdString();
    return true;
}

QList<QSharedPointer<char>> CXDISearch::ask(Query &query, bool list)
{
    SdkDevice &d = *query.device;
    const Window &w = query.window;
    const int bits = int(query.bits);
    std::list<int> *channels = &query.channels;
    switch (query.kind) {
    case SearchKind::Event:
        return d.collectSyncWork(kEventWaitMs, [&](int &seq) {
            return list
                ? d.reqEventList(w.start, w.end, w.startIndex, w.endIndex, channels, bits, m_nEventCount, seq, true)
                : d.reqEventCount(w.start, w.end, w.startIndex, w.endIndex, channels, bits, seq, true);
        });
    case SearchKind::VA:
        return d.collectSyncWork(kMetaWaitMs, [&](int &seq) {
            return list ? d.reqVASerarchList(w.start, w.end, w.startIndex, w.endIndex, channels, bits, seq, true)
                        : d.reqVASerarchCount(w.start, w.end, w.startIndex, w.endIndex, channels, bits, seq, true);
        });
    case SearchKind::Pos:
        return d.collectSyncWork(kMetaWaitMs, [&](int &seq) {
            return list
                ? d.reqPosSerarchList(w.start, w.end, w.startIndex, w.endIndex, channels, query.keyword, seq, true)
                : d.reqPosSerarchCount(w.start, w.end, w.startIndex, w.endIndex, channels, query.keyword, seq, true);
        });
    }
    return {};
}

bool CXDISearch::countSearch(const QString &xml, SearchKind kind, int &count)
{
    if (!IsConnected())
        return false;
    count = 0;
    countOf(kind) = 0;
    Query query;
    if (!readQuery(xml, kind, query))
        return false;
    const auto answers = ask(query, false);
    if (answers.isEmpty())
        return false;
    for (const QSharedPointer<char> &answer : answers) {
        const auto *packet = reinterpret_cast<const uint8_t *>(answer.data());
        uint32_t n = 0;
        const bool read = kind == SearchKind::Event
            ? readEventCount(packet, framedLength(packet), n)
            : readMetaAnswer(packet, framedLength(packet), n, nullptr, kind == SearchKind::Pos);
        if (read)
            count += int(n);
    }
    countOf(kind) = count;
    countKeyOf(kind) = query.key();
    static const char *const names[] = {"Event Count : ", "VA Event Count : ", "POS Event Count : "};
    qCDebug(lcDevProto6) << names[int(kind)] << count;
    return true;
}

bool CXDISearch::listSearch(const QString &xml, SearchKind kind, std::vector<EventEntry> &entries)
{
    if (!IsConnected() || countOf(kind) < 1)
        return false;
    Query query;
    if (!readQuery(xml, kind, query))
        return false;
    // The device is told how many events to send: they must be this window's.
    if (query.key() != countKeyOf(kind)) {
        int counted = 0;
        if (!countSearch(xml, kind, counted) || counted < 1)
            return false;
    }
    const auto answers = ask(query, true);
    if (answers.isEmpty())
        return false;
    for (const QSharedPointer<char> &answer : answers) {
        const auto *packet = reinterpret_cast<const uint8_t *>(answer.data());
        uint32_t n = 0;
        const bool read = kind == SearchKind::Event
            ? readEventList(packet, framedLength(packet), entries)
            : readMetaAnswer(packet, framedLength(packet), n, &entries, kind == SearchKind::Pos);
        static const char *const names[] = {"event list", "VA", "POS"};
        if (!read)
            qCWarning(lcDevProto6) << names[int(kind)] << "answer with more entries than bytes dropped";
    }
    return true;
}

bool CXDISearch::GetEventCount(const QString &xml, int &count)
{
    return countSearch(xml, SearchKind::Event, count);
}

bool CXDISearch::GetEvents(const QString &xml, QString &text)
{
    std::vector<EventEntry> entries;
    if (!listSearch(xml, SearchKind::Event, entries))
        return false;
    text += eventItems(entries, &eventCodeOf);
    return true;
}

bool CXDISearch::GetVAEventCount(const QString &xml, int &count)
{
    return countSearch(xml, SearchKind::VA, count);
}

bool CXDISearch::GetVAEvents(const QString &xml, QString &text)
{
    std::vector<EventEntry> entries;
    if (!listSearch(xml, SearchKind::VA, entries))
        return false;
    text += eventItems(entries, &vaCodeOf);
    return true;
}

bool CXDISearch::GetPosEventCount(const QString &xml, int &count)
{
    return countSearch(xml, SearchKind::Pos, count);
}

bool CXDISearch::GetPosEvents(const QString &xml, QString &text)
{
    std::vector<EventEntry> entries;
    if (!listSearch(xml, SearchKind::Pos, entries))
        return false;
    QStringList lines;
    for (const EventEntry &e : entries) {
        // The session splits lines at "\r\n" and fields at ";": a text holding them would forge entries.
        QString posText = QString::fromUtf8(e.text.data(), int(e.text.size()));
        for (QChar &ch : posText)
            if (ch == QLatin1Char(';') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                ch = QLatin1Char(' ');
        lines << QStringLiteral("%1;%2;%3").arg(e.channel).arg(posText, dateText(e.time, QStringLiteral(" ")));
    }
    text += lines.join(QStringLiteral("\r\n"));
    return true;
}

// ---- export size estimate ----

// Message 73 goes out only with a size the device reported; its value lives for the call. The
// result says whether it was reported.
long long CXDISearch::CalcExportDataSize(QString xml)
{
    if (!IsConnected())
        return 0;
    CXDIExportCalcSizeParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return 0;
    const auto found = device();
    if (!found)
        return 0;
    CXDISearchEventParam window;
    window.StartTime = param.StartTime;
    window.EndTime = param.EndTime;
    window.UseStartDst = param.UseStartDst;
    window.UseEndDst = param.UseEndDst;
    const Window w = windowOf(window, false);
    std::list<int> channels = param.Channels;
    const auto answers = found->collectSyncWork(kMetaWaitMs, [&](int &seq) {
        return found->reqBackupSize(param.Stream1 ? 0 : 1, w.start, w.end, w.startIndex, w.endIndex, &channels, seq,
                                    true);
    });
    unsigned long long mebibytes = 0;
    bool reported = false;
    for (const QSharedPointer<char> &answer : answers) {
        const auto *packet = reinterpret_cast<const uint8_t *>(answer.data());
        uint32_t n = 0;
        if (readBackupSize(packet, framedLength(packet), n)) {
            mebibytes += n;
            reported = true;
        }
    }
    if (!reported)
        return 0;
    qCDebug(lcDevProto6) << "m_ullExportsize devproto6 : " << mebibytes;
    m_ullExportsize = mebibytes << 20;
    unsigned long long size = m_ullExportsize;
    notify(73, reinterpret_cast<unsigned long long>(&size));
    m_ullExportsize = 0;
    return 1;
}
