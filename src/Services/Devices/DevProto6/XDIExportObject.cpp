/*
 * Exports recordings by driving the recorder's own backup and passing its frames and progress on
 * to the program. Connect creates the device once and registers two static callbacks; later calls
 * find it again by m_nDeviceId. Start works out the time window, asks for the size, starts the
 * backup and sends message 70. Frames then flow through OnExportStream to NotifyStream, and backup
 * answers through OnExportEvent to finish, which sends 71. m_bExportBegun is set from the size
 * query on, m_bStarted from the start request on.
 */
#include "XDIExportObject.h"

#include "DevProto6Log.h"
#include "SdkDeviceMgr.h"
#include "SdkFrameRecord.h"
#include "SdkRecordedWire.h"
#include "SdkRoute.h"
#include "SdkWire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

#include <chrono>
#include <thread>

using namespace SdkWire;

namespace {

constexpr unsigned int kOverlapWaitMs = 3000;
constexpr unsigned int kSizeWaitMs = 30000;
// Section index sent for an end of the window that is marked as daylight-saving time, in place of
// an overlap id.
constexpr int kLaterSection = 10000;
// Counted in UTF-8 bytes, not characters: 400 characters of three bytes each are 1200 and refused.
constexpr int kMaxValue = 1023;

// Keeps the clock reading and only relabels it: 10:00 in a UTC+2 zone becomes 10:00 UTC, not
// 08:00. Converting with toUTC instead would shift every export window by the zone's offset.
QDateTime asUtc(QDateTime time)
{
    time.setTimeSpec(Qt::UTC);
    return time;
}

} // namespace

CXDIExport::CXDIExport()
{
    qCDebug(lcDevProto6, "Create CXDIExport - DevProto6");
}

CXDIExport::~CXDIExport()
{
    // Taking the id out first makes device() answer null from here on, so a backup answer still
    // under way cannot ask this device for anything more. The callbacks come off before the device
    // is deleted.
    const int id = m_nDeviceId.exchange(-1);
    if (const auto found = id < 0 ? nullptr : SdkDeviceMgr::getInstance()->GetDevice(id))
        // Waits out a frame or backup answer being delivered to this object.
        found->registerExportCallback(nullptr, nullptr, nullptr, 0);
    if (id >= 0)
        SdkDeviceMgr::getInstance()->DeleteDevice(id);
}

std::shared_ptr<SdkDevice> CXDIExport::device() const
{
    const int id = m_nDeviceId.load();
    // Looked up on each call; the shared pointer keeps the device alive while the caller works
    // with it, even if its id is dropped meanwhile.
    return id < 0 ? nullptr : SdkDeviceMgr::getInstance()->GetDevice(id);
}

bool CXDIExport::Connect(QString xml)
{
    CXDISearchConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    const QByteArray user = param.User.toUtf8();
    const QByteArray password = param.Password.toUtf8();
    if (user.size() > kMaxValue || password.size() > kMaxValue)
        return false;
    std::shared_ptr<SdkDevice> found;
    // Address, port and the relay or P2P settings count only while there is no device. A later
    // Connect logs in again on the existing one, with the user, password and OEM code just given.
    if (m_nDeviceId.load() < 0) {
        const SdkRoute route {m_bSupportLocrly, m_strLocrlyAddress, m_strLocrlyId,  m_bEnableP2P,
                              m_strP2PPeerId,   m_strP2PSuffix,     m_strP2PAddress};
        QList<QPair<const char *, QByteArray>> values;
        const eSocketConnectType kind
            = route.Values(param.Address.toUtf8(), QByteArray::number(param.Port), user, password, &values);
        _KeyToValues keys(20, 1024);
        for (const auto &value : values) {
            // A longer value would reach the device cut.
            if (value.second.size() > kMaxValue) {
                qCWarning(lcDevProto6, "Connect refused: a connection value is over 1023 bytes");
                return false;
            }
            keys.insert(value.first, value.second.constData());
        }
        found = SdkDeviceMgr::getInstance()->CreateDevice(OPMODE_EXPORT, keys, kind);
        // A failed creation stores a negative id, so the next Connect tries to create the device
        // again.
        m_nDeviceId.store(found->id());
        if (found->id() < 0)
            return false;
        // Registered before the login, so nothing the device delivers after it lacks a receiver.
        found->registerExportCallback(&CXDIExport::OnExportStream, &CXDIExport::OnExportEvent, this, handle());
        qCDebug(lcDevProto6) << "CreateDevice!!!!!! CXDIExport : " << found->id();
    } else {
        found = device();
        if (!found)
            return false;
    }
    m_nOemCode = unsigned(param.OemCode);
    found->login(user.toStdString(), password.toStdString(), m_nOemCode);
    // Polls for about a second. A refused login and a slow one both end in false, but the device
    // stays and may still connect later; IsConnected then tells.
    for (int i = 0; i < 1001 && !found->isConnected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return found->isConnected();
}

void CXDIExport::Disconnect()
{
    // The id and the callbacks stay, so a later Connect reuses this device.
    if (const auto found = device())
        found->disconnect();
}

bool CXDIExport::IsConnected()
{
    const auto found = device();
    return found && found->isConnected();
}

bool CXDIExport::OpenStream(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    _XDIMSGSTREAMPARAM stream;
    stream.channel = param.Channel;
    stream.dataTypeMask = param.StreamDataType;
    // Nothing is asked of the device, and true does not mean that it is connected. The message
    // carries the address of a local struct, which is valid only during the call.
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(3), reinterpret_cast<unsigned long long>(&stream), 0);
    return true;
}

bool CXDIExport::OpenStreamEx(const QString &xml, std::list<int>)
{
    // The list is ignored; only the XML counts.
    return OpenStream(xml);
}

void CXDIExport::CloseStream(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return;
    _XDIMSGSTREAMPARAM stream;
    stream.channel = param.Channel;
    stream.dataTypeMask = param.StreamDataType;
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(4), reinterpret_cast<unsigned long long>(&stream), 0);
}

void CXDIExport::CloseStreamAll(QString xml)
{
    CXDISearchStreamParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return;
    // The channels are those of the latest size query or export, as windowOf stored them. Before
    // the first of these, or after a previous call here, the list is empty and no message goes
    // out.
    for (int channel : m_lstExportChannels) {
        _XDIMSGSTREAMPARAM stream;
        stream.channel = channel;
        stream.dataTypeMask = param.StreamDataType;
        NotifyMessage(handle(), XDI_MESSAGE_TYPE(4), reinterpret_cast<unsigned long long>(&stream), 0);
    }
    m_lstExportChannels.clear();
}

bool CXDIExport::IsStreamOpened(QString xml)
{
    // The device's backup carries every channel itself: a stream is open once asked for on a
    // connected device, as OpenStream answers.
    CXDISearchStreamParam param;
    return CXmlSerializer::FromXml(xml, &param) && param.Channel >= 0 && IsConnected();
}

void CXDIExport::SetSupportLocrly(int enable, const QString &address, const QString &id, const QString &)
{
    // Read only when Connect creates the device, so this must be called before that. If P2P is
    // enabled too, the relay wins.
    m_bSupportLocrly = enable != 0;
    m_strLocrlyAddress = address;
    m_strLocrlyId = id;
}

void CXDIExport::SetP2PInfo(bool enable, const QString &peerId, const QString &suffix, const QString &address)
{
    m_bEnableP2P = enable;
    m_strP2PPeerId = peerId;
    m_strP2PSuffix = suffix;
    m_strP2PAddress = address;
}

void CXDIExport::SetDXAULoginInfo(const QString &id, const QString &password)
{
    // Without a device the login is dropped, not kept for later, so Connect has to come first. The
    // OEM code is the one from the last Connect.
    if (const auto found = device())
        found->dxaulogin(id.toUtf8().toStdString(), password.toUtf8().toStdString(), m_nOemCode);
}

// ---- frames ----

void CXDIExport::OnExportStream(long long packet, long long context)
{
    if (!packet || !context)
        return;
    // The number is read back as a CXDIBase pointer and then cast down, so that static_cast can
    // adjust the address if the base does not lie at the object's start.
    auto *self = static_cast<CXDIExport *>(reinterpret_cast<CXDIBase *>(context));
    const auto *bytes = reinterpret_cast<const uint8_t *>(packet);
    self->ExportStream(bytes, framedLength(bytes));
}

void CXDIExport::OnExportEvent(long long packet, long long, long long context)
{
    if (!packet || !context)
        return;
    auto *self = static_cast<CXDIExport *>(reinterpret_cast<CXDIBase *>(context));
    const auto *bytes = reinterpret_cast<const uint8_t *>(packet);
    self->BackupAnswer(bytes, framedLength(bytes));
}

void CXDIExport::ExportStream(const uint8_t *packet, size_t length)
{
    Packet answer;
    Frame frame;
    // The order matters: readFrame may only see a payload that readPacket has accepted. A
    // malformed frame is dropped and the export goes on.
    if (!packet || !readPacket(packet, length, answer) || !readFrame(answer.payload, answer.length, frame))
        return;
    SdkFrameRecord record(frame, 2); // recorded
    NotifyStream(handle(), &record.data);
}

void CXDIExport::BackupAnswer(const uint8_t *packet, size_t length)
{
    BackupState backup;
    if (!readBackupState(packet, length, backup))
        return;
    // Either sign is enough, and several answers may carry one; finish lets only the first of them
    // through, so 71 is not repeated.
    if (backup.state == 6 || backup.progress == 100)
        finish(true);
}

// ---- sizes, start and stop ----

std::list<int> CXDIExport::GetOverlapInfo(const QDateTime &time)
{
    std::list<int> ids;
    const auto found = device();
    if (!found)
        return ids;
    const auto answers = found->collectSyncWork(kOverlapWaitMs, [&](int &key) {
        return found->reqOverlapInfo(unsigned(asUtc(time).toSecsSinceEpoch()), key, true);
    });
    for (const QSharedPointer<char> &answer : answers) {
        const auto *bytes = reinterpret_cast<const uint8_t *>(answer.data());
        std::vector<int> list;
        // An unreadable answer is skipped, so an empty result can mean no overlap, no answer or no
        // device.
        if (readOverlapIds(bytes, framedLength(bytes), list))
            ids.insert(ids.end(), list.begin(), list.end());
    }
    return ids;
}

CXDIExport::Window CXDIExport::windowOf(const CXDIExportInfoParam &param)
{
    const QDateTime start = asUtc(param.StartTime);
    const QDateTime end = asUtc(param.EndTime);
    int overlap = -1;
    // The device is asked only if neither end is marked as daylight-saving time. Ids 1 and 2 then
    // give 2 for both ends, and no ids give -1. With only UseStartDst set, the start gets 10000
    // and the end -1.
    if (!param.UseStartDst && !param.UseEndDst) {
        const std::list<int> ids = GetOverlapInfo(start);
        if (!ids.empty())
            overlap = ids.back();
    }
    // Must happen before askSize and the backup request, which both read the channels from this
    // member.
    m_lstExportChannels = param.Channels;
    Window window;
    window.start = unsigned(start.toSecsSinceEpoch());
    window.end = unsigned(end.toSecsSinceEpoch());
    window.stream = param.Stream1 ? 0 : 1;
    window.startIndex = param.UseStartDst ? kLaterSection : overlap;
    window.endIndex = param.UseEndDst ? kLaterSection : overlap;
    return window;
}

void CXDIExport::notifySize(unsigned long long bytes)
{
    // The value lives for the call; the session copies it.
    unsigned long long size = bytes;
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(73), reinterpret_cast<unsigned long long>(&size), 0);
}

bool CXDIExport::askSize(SdkDevice &device, const Window &w, bool perPacket)
{
    m_ullTotalSize = 0;
    const auto answers = device.collectSyncWork(kSizeWaitMs, [&](int &seq) {
        // The request fills `seq`, and the channel list is passed by address, so
        // m_lstExportChannels has to stay unchanged while it is used.
        return device.reqBackupSize(w.stream, w.start, w.end, w.startIndex, w.endIndex, &m_lstExportChannels, seq,
                                    true);
    });
    bool answered = false;
    for (const QSharedPointer<char> &answer : answers) {
        const auto *bytes = reinterpret_cast<const uint8_t *>(answer.data());
        uint32_t mebibytes = 0;
        if (!readBackupSize(bytes, framedLength(bytes), mebibytes))
            continue;
        // Widened before the shift, since 4096 MiB already needs more than 32 bits. Answers of 100
        // and 50 add up to 150 MiB; with perPacket the program is told 100 first and then 150, a
        // running total and not the single parts.
        m_ullTotalSize += (unsigned long long)mebibytes << 20;
        answered = true;
        if (perPacket)
            notifySize(m_ullTotalSize);
    }
    // True after at least one readable answer, even if the size it gave is 0.
    return answered;
}

long long CXDIExport::calcSize(const QString &xml)
{
    if (!IsConnected())
        return 0;
    // While an export is under way, a new query would reset m_ullTotalSize and replace its channel
    // list. The 1 only says that the export is busy; it is not a size.
    if (m_bExportBegun.load())
        return 1;
    CXDIExportCalcSizeParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return 0;
    const auto found = device();
    if (!found)
        return 0;
    const Window w = windowOf(param);
    // No answer is no size: message 73 goes out only with one.
    if (!askSize(*found, w, false))
        return 0;
    notifySize(m_ullTotalSize);
    return (long long)m_ullTotalSize;
}

long long CXDIExport::CalcDataSize(QString xml)
{
    const long long size = calcSize(xml);
    qCDebug(lcDevProto6) << "pSdkDevice.use_count() :" << device().use_count();
    return size;
}

long long CXDIExport::CalcExportDataSize(QString xml)
{
    return calcSize(xml);
}

bool CXDIExport::Start(QString xml)
{
    CXDIExportInfoParam param;
    if (!CXmlSerializer::FromXml(xml, &param) || !IsConnected() || m_bStarted.load())
        return false;
    const auto found = device();
    if (!found)
        return false;
    const Window w = windowOf(param);
    m_tmExportStart = QDateTime::fromSecsSinceEpoch(w.start, Qt::UTC);
    m_tmExportEnd = QDateTime::fromSecsSinceEpoch(w.end, Qt::UTC);
    qCDebug(lcDevProto6) << "export start" << param.StartTime << m_tmExportStart;
    // Set before the size query, which can take long, so that calcSize called meanwhile returns
    // early.
    m_bExportBegun.store(true);
    if (!askSize(*found, w, true)) {
        // A later size calculation asks the device again.
        m_bExportBegun.store(false);
        return false;
    }
    // A device that finishes at once waits here, so 71 never comes before 70.
    std::lock_guard<std::mutex> lock(m_startLock);
    // Set before the request goes out: Stop does not wait for m_startLock, and one that comes
    // during the request must find an export to end.
    m_bStarted.store(true);
    if (!found->reqBackupStart(w.stream, w.start, w.end, w.startIndex, w.endIndex, &m_lstExportChannels)) {
        // A refused request takes back both flags; otherwise the next Start would fail and size
        // queries would keep answering 1.
        m_bStarted.store(false);
        m_bExportBegun.store(false);
        return false;
    }
    NotifyMessage(handle(), XDI_MESSAGE_TYPE(70), 0, 0);
    return true;
}

void CXDIExport::Stop()
{
    finish(false);
}

void CXDIExport::finish(bool byDevice)
{
    // Only the device's side takes the lock. Start still holds it while sending 70, and a Stop
    // called from within that notification on the same thread would deadlock on it.
    std::unique_lock<std::mutex> lock(m_startLock, std::defer_lock);
    if (byDevice)
        lock.lock();
    const auto found = device();
    if (!found || !found->isConnected()) {
        // The device is gone and its backup with it: nothing to stop, and the next export on
        // this object must be able to begin.
        m_bStarted.store(false);
        m_bExportBegun.store(false);
        return;
    }
    // The exchange lets just one caller go on when Stop and the device's end come together, so the
    // backup is stopped once. A Stop without an export ends here.
    if (!m_bStarted.exchange(false))
        return;
    if (!found->reqBackupStop()) {
        // The device refused to stop, so the export still counts as running: Stop can be tried
        // again, and Start keeps refusing.
        m_bStarted.store(true);
        return;
    }
    m_bExportBegun.store(false);
    // Message 71 reports only an end that came from the device; a caller of Stop gets none.
    if (byDevice)
        NotifyMessage(handle(), XDI_MESSAGE_TYPE(71), 0, 0);
}
