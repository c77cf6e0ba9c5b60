// What the live family of the plug-in reports: connection and stream messages, device events,
// and the frames, which are routed to the live stream of their channel.

#include "SessionLog.h"
#include "XDIManage.h"

#include "XDILiveStream.h"

#include "Basis/Common/TimeB64.h"
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"
#include "Framework/XDIVcaMeta.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <cstring>

namespace {

// Event kinds 14 to 23 come from the camera's analytics; their channel must be a real one.
constexpr int kAnalyticsLastChannel = 256;
// A channel's analytics times are keyed by a number the device sends (its rule or object id):
// past this many keys the stalest goes, so a device cannot grow the map without end.
constexpr int kAnalyticsTimesKept = 256;

void StampAnalyticsTime(QMap<int, qint64> &times, int key, qint64 now)
{
    if (!times.contains(key) && times.size() >= kAnalyticsTimesKept)
        times.erase(std::min_element(times.begin(), times.end()));
    times[key] = now;
}
// The disconnection event: its dwell value in milliseconds.
constexpr int kDisconnectionValue = 2000;
constexpr int kEventPayloadSize = 32;

// The device's event entries that a kind is checked against (their order in the record).
enum EventEntry : int {
    EntryMotion = 0,
    EntryAlarmInput1 = 1,
    EntryAlarmInput = 2,
    EntryVideoLoss = 4,
    EntryAudio = 6,
    EntryTrigger = 8,
};

bool IsEnabled(const QSharedPointer<DEVICE_INFO> &device, int entry)
{
    return device && entry >= 0 && entry < DEVICE_INFO::EVENT_INFO_COUNT && device->eventInfos[entry].IsEnabled();
}

// The tree rows and the Status tab follow at once, not at the status poller's next pass.
void SetTreeStatus(const QSharedPointer<DEVICE_INFO> &device, TREE_CAMERA_STATUS status)
{
    device->SetDeviceStatus(status);
    for (const QSharedPointer<DEVICE_INFO> &child : qAsConst(device->childDevices)) {
        if (child)
            child->SetDeviceStatus(status);
    }
    emit device->signalUpdate();
    for (const QSharedPointer<DEVICE_INFO> &child : qAsConst(device->childDevices)) {
        if (child)
            emit child->signalUpdate();
    }
}

// The device and its channels deliver nothing once it is lost.
void ClearLiveFigures(const QSharedPointer<DEVICE_INFO> &device)
{
    QSharedPointer<_DEVSTATUS> status;
    for (const QSharedPointer<DEVICE_INFO> &each :
         QList<QSharedPointer<DEVICE_INFO>>({device}) + device->childDevices) {
        if (each && QDeviceEventManager::GetInstance()->GetDeviceStatus(each->GetGuid(), status) && status)
            status->ClearLiveFigures();
    }
}

// A record the plug-in handed over by address in a message, or null when it is too short to
// be the record asked for (an older or foreign plug-in).
template<typename Record>
const Record *RecordOf(const _XDINOTIFYMSG *msg)
{
    const auto *record = reinterpret_cast<const Record *>(msg->param1);
    if (!record || record->m_size < int(sizeof(Record)))
        return nullptr;
    return record;
}

} // namespace

int CXDIManage::AnalyticsChannelCount()
{
    QMutexLocker locker(&m_channelMapLock);
    return m_mapChannelMeta.size();
}

QReadWriteLock *CXDIManage::ChannelLock(int channel, _XDIVCAMETA **meta)
{
    QMutexLocker locker(&m_channelMapLock);
    QReadWriteLock *&lock = m_mapChannelLocks[channel];
    if (!lock)
        lock = new QReadWriteLock(QReadWriteLock::NonRecursive);
    _XDIVCAMETA *&record = m_mapChannelMeta[channel];
    if (!record)
        record = new _XDIVCAMETA;
    *meta = record;
    return lock;
}

void CXDIManage::OnXDILiveMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg)
{
    if (!msg || handle != m_liveAdapter.GetHandle())
        return;
    switch (msg->type) {
    case XDI_MSG_CONNECTED:
        OnLiveConnected();
        break;
    case XDI_MSG_DISCONNECTED:
        OnLiveDisconnected();
        break;
    case XDI_MSG_STREAM_OPENED:
        qCDebug(lcSession, "StreamOpened %d\n", GetStreamCount());
        break;
    case XDI_MSG_STREAM_CLOSED:
        OnLiveStreamClosed(msg);
        break;
    case XDI_MSG_LOGIN_FAILED:
        // The next connect re-checks the login over HTTP before it asks the plug-in again.
        MarkLoginRefused(getDeviceInfo());
        break;
    case XDI_MSG_EVENT:
        OnLiveEvent(msg);
        break;
    default:
        break;
    }
}

void CXDIManage::OnLiveConnected()
{
    if (!IsDeviceConnection()) {
        QMutexLocker locker(&m_connectedLock);
        m_bConnected = true;
        m_bAuthFailed = false;
        return;
    }
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device)
        return;
    {
        QMutexLocker locker(&m_connectedLock);
        if (!m_bConnected)
            Database::QActiveLogDatabase::GetInstance()->addDeviceLog(DEVICE_LOG_CONNECT, device->GetDeviceName(true),
                                                                      m_strLoginUser, QString());
        m_bConnected = true;
    }
    // The plug-in has logged in, so an earlier refusal is over: left set, the status poller
    // would mark the login refused again, and a device without a login page would probe for
    // ever.
    m_bAuthFailed = false;

    QSharedPointer<_DEVSTATUS> status;
    if (!QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status) || !status)
        return;
    status->SetConnected(true);
    status->bLoginAccepted = true;
    SetTreeStatus(device, TREE_CAMERA_CONNECTED);

    const int channels = GetMaxChannel();
    for (int i = 0; i < channels; ++i) {
        const wchar_t *name = m_liveAdapter.GetStreamName(i);
        if (!name || !*name)
            continue;
        if (const QSharedPointer<DEVICE_INFO> child = GetChildDevice(i))
            child->SetDeviceNameFromServer(QString::fromWCharArray(name));
    }
}

void CXDIManage::OnLiveDisconnected()
{
    if (!IsDeviceConnection()) {
        QMutexLocker locker(&m_connectedLock);
        m_bConnected = false;
        return;
    }
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device)
        return;
    {
        QMutexLocker locker(&m_connectedLock);
        if (m_bConnected) {
            Database::QActiveLogDatabase::GetInstance()->addDeviceLog(
                DEVICE_LOG_DISCONNECT, device->GetDeviceName(true), m_strLoginUser, QString());
            SetEventStatus(XDI_EVENT_NETWORK_LOSS, 0, kDisconnectionValue, 0,
                           static_cast<unsigned int>(QDateTime::currentSecsSinceEpoch()), 0);
        }
        m_bConnected = false;
    }
    QSharedPointer<_DEVSTATUS> status;
    if (!QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status) || !status)
        return;
    status->SetConnected(false);
    ClearLiveFigures(device);
    SetTreeStatus(device, TREE_CAMERA_DISCONNECTED);
}

void CXDIManage::OnLiveStreamClosed(const _XDINOTIFYMSG *msg)
{
    const auto *param = RecordOf<_XDIMSGSTREAMPARAM>(msg);
    if (!param)
        return;
    // The stream stays in the maps, stopped: a later open hands it out as it is and a
    // disconnect removes it, as for any other stream.
    QMutexLocker locker(&m_streamLock);
    for (const QSharedPointer<CXDILiveStream> &stream : qAsConst(m_mapLiveStreams)) {
        if (stream && stream->GetChannel() == static_cast<unsigned long long>(qint64(param->channel))) {
            stream->Stop();
            stream->Reset();
            break;
        }
    }
}

void CXDIManage::OnLiveEvent(const _XDINOTIFYMSG *msg)
{
    // A device sends its events on every connection that logged in: taken from each, one event
    // would be listed and acted on once per connection.
    if (!IsDeviceConnection())
        return;
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device)
        return;
    const auto *event = RecordOf<_XDIEVENTDATA>(msg);
    if (!event)
        return;
    const int channel = event->channel;
    const bool holder = HasChildDevice(m_eDeviceType);
    QSharedPointer<DEVICE_INFO> target;
    if (holder) {
        if (channel < 0 || channel >= device->childDevices.size())
            return;
        target = device->childDevices.at(channel);
    } else if (IsIPDevice(m_eDeviceType)) {
        target = device;
    }
    if (!target)
        return;

    const int kind = int(event->eventType);
    const int value = event->value;
    const int subValue = event->value2;
    const unsigned int time = static_cast<unsigned int>(event->eventTime);
    switch (kind) {
    case XDI_EVENT_MOTION:
        if (channel >= 0 && IsEnabled(target, EntryMotion))
            SetEventStatus(XDI_EVENT_MOTION, channel, value, 0, time, 0);
        break;
    case XDI_EVENT_VIDEO_LOSS:
        if (channel >= 0 && IsEnabled(target, EntryVideoLoss))
            SetEventStatus(XDI_EVENT_VIDEO_LOSS, channel, value, 0, time, 0);
        break;
    case XDI_EVENT_ALARM:
        if (channel >= 0 && IsEnabled(target, subValue == 1 ? EntryAlarmInput1 : EntryAlarmInput))
            SetEventStatus(XDI_EVENT_ALARM, channel, value, subValue, time, 0);
        break;
    case XDI_EVENT_TRIGGER:
        // Triggers are the device's own outputs: its own entry decides, not a channel's.
        if (channel >= 0 && subValue >= 0 && IsIPDevice(m_eDeviceType) && IsEnabled(device, EntryTrigger))
            SetEventStatus(XDI_EVENT_TRIGGER, channel, value, subValue, time, 0);
        break;
    case XDI_EVENT_AUDIO_DETECT:
        if (channel >= 0 && IsEnabled(target, EntryAudio))
            SetEventStatus(XDI_EVENT_AUDIO_DETECT, channel, value, 0, time,
                           static_cast<unsigned long long>(qint64(qint32(quint32(event->reserved1)))));
        break;
    case XDI_EVENT_HDD_ERROR:
        SetEventStatus(XDI_EVENT_HDD_ERROR, 0, value, 0, time, 0);
        break;
    case 14: {
        // The record is the plug-in's and lives only during this call: copy, never keep.
        const auto *source = reinterpret_cast<const _XDIVCAMETA *>(event->reserved1);
        if (!source || source->m_size < int(sizeof(_XDIVCAMETA)) || channel < 0 || channel > kAnalyticsLastChannel)
            break;
        // The channel's first analytics record tells that it has analytics.
        if (const QSharedPointer<DEVICE_INFO> camera = GetChildDevice(channel))
            if (camera->GetVideoAnalytics() == 0)
                camera->SetVideoAnalytics(1);
        _XDIVCAMETA *meta = nullptr;
        QWriteLocker locker(ChannelLock(channel, &meta));
        if (subValue != 0) {
            meta->value1 = source->value1;
            meta->list2 = source->list2;
            meta->list3 = source->list3;
        } else {
            meta->value2 = source->value2;
            meta->height = source->height;
            meta->value3 = source->value3;
            meta->list1 = source->list1;
        }
        break;
    }
    default:
        if (kind >= XDI_EVENT_VA_MOTION && kind <= XDI_EVENT_FLAME_DETECT && channel >= 0
            && channel <= kAnalyticsLastChannel) {
            {
                _XDIVCAMETA *meta = nullptr;
                QWriteLocker locker(ChannelLock(channel, &meta));
                StampAnalyticsTime(meta->times, int(quint32(event->reserved1)), QDateTime::currentMSecsSinceEpoch());
            }
            SetEventStatus(XDI_EVENT_TYPE(kind), channel, value, subValue, time,
                           kind == XDI_EVENT_VA_LINE ? event->reserved2 : event->reserved1);
        }
        break;
    }
}

void CXDIManage::SetEventStatus(XDI_EVENT_TYPE kind, int channel, int value, int subValue, unsigned int time,
                                unsigned long long extra)
{
    __timeb64 stamp = CurrentTimeB64();
    if (time != 0) {
        stamp.time = qint64(time);
        stamp.millitm = 0;
    }
    const QSharedPointer<DEVICE_INFO> eventDevice = GetChildDevice(channel);
    if (!eventDevice)
        return;
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    const QString guid = eventDevice->GetGuid();

    if (kind == 0) {
        QSharedPointer<_DEVSTATUS> status;
        if (events->GetDeviceStatus(guid, status) && status)
            status->SetConnected(false);
        eventDevice->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
        return;
    }

    // Read by the event manager by kind: the first int, the first 64 bits, or both halves.
    unsigned char payload[kEventPayloadSize] = {};
    bool queued = true;
    auto putInt = [&payload](int offset, qint32 number) { std::memcpy(payload + offset, &number, sizeof(number)); };
    switch (int(kind)) {
    case XDI_EVENT_MOTION:
    case XDI_EVENT_VIDEO_LOSS:
    case XDI_EVENT_NETWORK_LOSS:
    case XDI_EVENT_HDD_ERROR:
    case XDI_EVENT_VA_MOTION:
    case XDI_EVENT_VA_ABSENT:
    case XDI_EVENT_VA_LOITERING:
    case XDI_EVENT_TAMPERING:
    case XDI_EVENT_VA_HUMAN_DETECT:
    case XDI_EVENT_FLAME_DETECT:
        break;
    case XDI_EVENT_ALARM:
        putInt(0, subValue + 1);
        break;
    case XDI_EVENT_TRIGGER:
    case XDI_EVENT_VA_FIELD:
    case XDI_EVENT_VA_INTRUSION:
        putInt(0, subValue);
        break;
    case XDI_EVENT_AUDIO_DETECT:
        std::memcpy(payload, &extra, sizeof(extra));
        break;
    case XDI_EVENT_VA_LINE:
        putInt(0, subValue);
        putInt(4, qint32(quint32(extra)));
        break;
    default:
        queued = false;
        break;
    }
    if (queued) {
        const bool ownKey
            = kind == XDI_EVENT_NETWORK_LOSS || kind == XDI_EVENT_HDD_ERROR || kind == XDI_EVENT_FLAME_DETECT;
        events->AddEvent(unsigned(kind), ownKey ? m_strDeviceKey : guid, stamp, payload);
    }
    events->UpdateEventInfo(guid, kind, &stamp, value, 0);
}

void CXDIManage::OnXDILiveStreamCore(unsigned long long handle, _XDISTREAMDATA *data)
{
    if (!data || handle != m_liveAdapter.GetHandle() || data->m_size < int(sizeof(_XDISTREAMDATA)))
        return;
    {
        QMutexLocker locker(&m_streamLock);
        const auto key = m_mapChannels.constFind(data->channel);
        if (key == m_mapChannels.constEnd())
            return;
        const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(*key);
        if (!stream)
            return;
        {
            _XDIVCAMETA *meta = nullptr;
            QWriteLocker channel(ChannelLock(data->channel, &meta));
            auto *copy = new _XDIVCAMETA;
            copy->Copy(meta);
            data->consumer = copy;
        }
        stream->OnXDIStream(handle, data);
    }
    // The stream copied what it keeps; the plug-in gets its record back without our copy.
    if (auto *copy = static_cast<_XDIVCAMETA *>(data->consumer)) {
        copy->Release();
        delete copy;
        data->consumer = nullptr;
    }
    // Outside the stream lock: unregistering waits for this handler's calls on other threads.
    if (m_nWantedLiveStreams.load() <= 0 && m_bLiveHandlerOn.load())
        UpdateLiveStreamHandler();
}

void CXDIManage::CountWantedLiveStream(int change)
{
    if (m_nWantedLiveStreams.fetch_add(change) + change > 0)
        UpdateLiveStreamHandler();
}

void CXDIManage::UpdateLiveStreamHandler()
{
    const bool wanted = m_nWantedLiveStreams.load() > 0;
    if (wanted == m_bLiveHandlerOn.load() || !m_mtLiveHandler.tryLock())
        return;
    if (!m_bLiveHandlerClosed && wanted != m_bLiveHandlerOn.load()) {
        const auto handler = reinterpret_cast<void *>(&CXDIManage::OnXDILiveStream);
        if (wanted)
            m_liveAdapter.RegisterHandler(XDI_LIVE_HANDLER_STREAM, handler, this);
        else
            m_liveAdapter.UnregisterHandler(XDI_LIVE_HANDLER_STREAM, handler, this);
        m_bLiveHandlerOn = wanted;
    }
    m_mtLiveHandler.unlock();
}
