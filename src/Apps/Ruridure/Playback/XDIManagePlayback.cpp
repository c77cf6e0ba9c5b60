// The playback connection of a device session: the devices of the playback (one per display
// tile), the playback stream that decodes their recorded frames, the connection to the device's
// search object and the opening of its recorded streams.
#include "XDIManage.h"
#include "SessionLog.h"

#include "PBManage.h"
#include "XDISearchMessageCallback.h"
#include "XDISearchStream.h"
#include "ZoveroService.h"

#include "Config/GlobalConfig.h"
#include "Device/Catalogue/EntityDeviceModel.h"

#include <QHostAddress>

namespace {

// The plug-in's stream mask of the playback's stream kinds (1 video, 2 audio, 4 a third kind).
XDI_STREAM_DATA_TYPE StreamMaskOf(unsigned int kinds)
{
    return XDI_STREAM_DATA_TYPE((kinds & 3) | 4 | ((kinds & 4) << 1));
}

constexpr XDI_STREAM_DATA_TYPE kAllStreams = XDI_STREAM_DATA_TYPE(15);

QString TransportOf(unsigned int protocolType)
{
    switch (protocolType) {
    case 1:
        return QStringLiteral("UDP");
    case 3:
        return QStringLiteral("HTTP");
    default:
        return QStringLiteral("TCP");
    }
}

// The registration service's answer for the device. Only a look-up that succeeded with an IPv4
// address gives anything: a failed one writes no port, and a partial text is no address.
bool LookUpPlaybackAddress(const QSharedPointer<DEVICE_INFO> &device, QString *address, int *port)
{
    const QByteArray id = device->GetZoveroID().toUtf8();
    const QByteArray host = XDIManageSettings::ZoveroHost().toUtf8();
    if (host.isEmpty())
        return false;
    std::string text;
    int answeredPort = 0;
    bool answered = false;
    try {
        ZoveroService service(id.constData(), host.constData());
        answered = service.GetZoveroInfo(text, answeredPort);
    } catch (const std::exception &error) {
        qCDebug(lcSession, "Zovero look-up failed: %s", error.what());
        return false;
    }
    const QString answer = QString::fromStdString(text);
    if (!CXDIManage::IsUsableLookUpAnswer(answered, answer, answeredPort))
        return false;
    *address = answer;
    *port = answeredPort;
    return true;
}

} // namespace

bool CXDIManage::IsUsableLookUpAnswer(bool answered, const QString &address, int port)
{
    if (!answered || port <= 0 || port > 65535)
        return false;
    QHostAddress parsed;
    return parsed.setAddress(address) && parsed.protocol() == QAbstractSocket::IPv4Protocol;
}

bool CXDIManage::IsPlaybackInitialized()
{
    QMutexLocker locker(&m_playbackStreamLock);
    return !m_spPlaybackStream.isNull();
}

QSharedPointer<CXDISearchStream> CXDIManage::GetPlaybackStream()
{
    QMutexLocker locker(&m_playbackStreamLock);
    return m_spPlaybackStream;
}

CPBManage *CXDIManage::GetPBManage()
{
    QMutexLocker locker(&m_playbackLock);
    const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream();
    return stream ? stream->GetPBManage() : nullptr;
}

QSharedPointer<CXDISearchStream> CXDIManage::ConnectPlaybackStream(CPBManage *engine,
                                                                   XDISearchMessageCallback *callback,
                                                                   QDateTime start, PLAYBACK_DIRECTION direction,
                                                                   unsigned int kinds, int)
{
    QMutexLocker locker(&m_playbackLock);
    if (IsPlaybackInitialized())
        return {};

    bool connected = false;
    QSharedPointer<CXDISearchStream> stream;
    try {
        CEntityDeviceModelBase model;
        if (m_pConfig)
            m_pConfig->GetEntity(CatalogueKind::DeviceModel, m_nModelId, &model);
        const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
        // Every step from here needs the device's own record: without it there is nothing to
        // connect to.
        if (!device)
            return {};
        qCDebug(lcSession) << "src/Apps/Ruridure/XDIManage" << 3113 << "DevicePtr->GetDeviceMaxChannel()"
                           << device->GetDeviceMaxChannel();

        unsigned int threads = device->GetDeviceMaxChannel();
        if (callback && callback->IsInstPlayMode())
            threads = unsigned(callback->GetInstPlayThreadCount());
        stream.reset(new CXDISearchStream(engine, this, GetManagerID(), model.GetProtocolID(), threads));
        stream->Initialize();
        {
            QMutexLocker streamLocker(&m_playbackStreamLock);
            m_spPlaybackStream = stream;
        }
        m_innerNotifier.RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIManage::OnPlaybackInnerNotification),
                                            MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(this));

        const unsigned int oemCode = m_pConfig && m_pConfig->GetLogoInfo() ? m_pConfig->GetLogoInfo()->model_code : 0;
        const int webAuth = device->webAuthMode;
        const int apiAuth = device->apiAuthMode;
        if (CPBManage *streamEngine = stream->GetPBManage())
            streamEngine->SetMainSession(this);
        SetSearchCallback(callback);

        QString address = device->GetAddress();
        int streamPort = int(device->GetStreamPort());
        if (device->GetEnableZovero())
            LookUpPlaybackAddress(device, &address, &streamPort);

        const QString user = device->GetLoginID();
        const QString password = device->GetLoginPassword();
        if (device->GetEnableP2P()) {
            m_searchAdapter.SetP2PInfo(true, device->GetPeerID(), QString(), XDIManageSettings::P2PHost());
            connected = m_searchAdapter.Connect(device->GetAddress(), int(device->GetHTTPPort()),
                                                int(device->GetStreamPort()), int(device->GetSearchPort()),
                                                device->GetEnableSSL(), webAuth, apiAuth, user, password,
                                                model.GetConnectionParam(), oemCode, false, 0)
                != 0;
        } else {
            connected = m_searchAdapter.Connect(address, int(device->GetWebPort()), streamPort,
                                                int(device->GetSearchPort()), device->GetEnableSSL(), webAuth,
                                                apiAuth, user, password, model.GetConnectionParam(), oemCode, false, 0)
                != 0;
        }

        if (connected) {
            const XDI_STREAM_DATA_TYPE mask = StreamMaskOf(kinds);
            const QSharedPointer<DEVICE_INFO> first
                = m_mapPresetDevices.isEmpty() || !m_pConfig
                ? QSharedPointer<DEVICE_INFO>()
                : m_pConfig->GetDevice(m_mapPresetDevices.first().strDeviceKey);
            const int firstKind = first ? int(first->GetDeviceType()) : -1;
            if (firstKind == 12 || firstKind == 14) {
                std::list<int> channels;
                for (auto it = m_mapPresetDevices.cbegin(); it != m_mapPresetDevices.cend(); ++it) {
                    QSharedPointer<DEVICE_INFO> record = m_pConfig->GetDevice(it.value().strDeviceKey);
                    if (!record)
                        continue;
                    stream->AddDecoder(int(it.key()), record);
                    channels.push_back(record->GetDeviceChannel());
                }
                m_searchAdapter.OpenStreamEx(mask, channels, start);
            } else {
                for (auto it = m_mapPresetDevices.cbegin(); it != m_mapPresetDevices.cend(); ++it) {
                    QSharedPointer<DEVICE_INFO> record
                        = m_pConfig ? m_pConfig->GetDevice(it.value().strDeviceKey) : QSharedPointer<DEVICE_INFO>();
                    if (!record)
                        continue;
                    stream->AddDecoder(int(it.key()), record);
                    m_searchAdapter.OpenStream(mask, record->GetDeviceChannel(), start,
                                               TransportOf(record->GetProtocolType()));
                }
            }

            CPBManage *streamEngine = stream->GetPBManage();
            const int speed = streamEngine ? streamEngine->m_nSpeed.load() : 1;
            if (direction == PLAYBACK_DIRECTION_BACKWARD)
                BackwardPlay(speed);
            else if (direction == PLAYBACK_DIRECTION_FORWARD)
                ForwardPlay(speed);
            else
                qCDebug(lcSession, "request search data start end info");
        }
    } catch (const std::exception &error) {
        qCWarning(lcSession, "playback connect failed: %s", error.what());
        connected = false;
    } catch (...) {
        qCWarning(lcSession, "playback connect failed");
        connected = false;
    }

    if (!connected) {
        // The caller learns of the failure from the null result (and message 1); a stream of a
        // failed connect is not kept, so a later connect of the same session can try again.
        DisconnectPlaybackStream();
        QMutexLocker streamLocker(&m_playbackStreamLock);
        if (m_spPlaybackStream == stream)
            m_spPlaybackStream.reset();
        return {};
    }
    return stream;
}

void CXDIManage::DisconnectPlaybackStream()
{
    QSharedPointer<CXDISearchStream> stream;
    {
        QMutexLocker locker(&m_playbackLock);
        stream = GetPlaybackStream();
        if (!stream)
            return;
        m_searchAdapter.Disconnect();
    }
    {
        QMutexLocker locker(&m_playbackStreamLock);
        stream->Uninitialize();
    }
    NotifyMessage(1, reinterpret_cast<unsigned long long>(this), 0, true);
}

void CXDIManage::ReleasePlaybackStream()
{
    DisconnectPlaybackStream();
    QSharedPointer<CXDISearchStream> stream;
    {
        QMutexLocker locker(&m_playbackStreamLock);
        stream.swap(m_spPlaybackStream);
    }
    // An engine that outlives its session must not call into it, whether or not it plays.
    ReleaseEngines();
    m_innerNotifier.UnregisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIManage::OnPlaybackInnerNotification));
}

void CXDIManage::AttachEngine(CPBManage *engine)
{
    QMutexLocker locker(&m_engineLock);
    if (engine && !m_engines.contains(engine))
        m_engines.append(engine);
}

void CXDIManage::DetachEngine(CPBManage *engine)
{
    QMutexLocker locker(&m_engineLock);
    m_engines.removeAll(engine);
}

void CXDIManage::ReleaseEngines()
{
    QList<CPBManage *> engines;
    {
        QMutexLocker locker(&m_engineLock);
        engines.swap(m_engines);
    }
    // Out of the lock: unbinding calls back into DetachEngine.
    for (CPBManage *engine : qAsConst(engines)) {
        if (engine->GetMainSession() == this)
            engine->SetMainSession(nullptr);
    }
}

void CXDIManage::OnPlaybackInnerNotification(unsigned int id, unsigned long long value, unsigned long long context)
{
    if (context)
        reinterpret_cast<CXDIManage *>(context)->OnPlaybackInnerNotificationCore(id, value);
}

void CXDIManage::OnPlaybackInnerNotificationCore(unsigned int id, unsigned long long)
{
    if (id == 0)
        DisconnectPlaybackStream();
    else if (id == XDI_MSG_PLAYBACK_LAYOUT)
        ResumePlaybackAfterInterruption();
}

void CXDIManage::PresetPlaybackDevice(CPBManage *engine, XDISearchMessageCallback *callback,
                                      std::list<_PLAYBACKDEVICEINFO> *devices)
{
    if (!devices)
        return;
    QMutexLocker locker(&m_playbackLock);
    bool needConnect = false;
    for (const _PLAYBACKDEVICEINFO &element : *devices) {
        QSharedPointer<DEVICE_INFO> record
            = m_pConfig ? m_pConfig->GetDevice(element.strDeviceKey) : QSharedPointer<DEVICE_INFO>();
        if (!record)
            continue;
        long long current = -1;
        for (auto it = m_mapPresetDevices.cbegin(); it != m_mapPresetDevices.cend(); ++it) {
            if (it.value().strDeviceKey == element.strDeviceKey) {
                current = (long long)(it.key());
                break;
            }
        }
        const unsigned long long target = (unsigned long long)(element.nDisplayChannel);
        if (current == (long long)(element.nDisplayChannel))
            continue;

        const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream();
        if (stream) {
            if (current < 0) {
                auto it = m_mapPresetDevices.find(target);
                if (it == m_mapPresetDevices.end())
                    it = m_mapPresetDevices.insert(target, CPresetEntry {-1, QString()});
                it->strDeviceKey = element.strDeviceKey;
                stream->AddDecoder(element.nDisplayChannel, record);
                CPBManage *playEngine = stream->GetPBManage();
                const QDateTime now = playEngine ? playEngine->GetPlaybackTime() : QDateTime();
                if (m_searchAdapter.IsConnected())
                    m_searchAdapter.OpenStream(kAllStreams, record->GetDeviceChannel(), now, QStringLiteral("TCP"));
                TimeJump(now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                         now.time().minute(), now.time().second(), -1);
            } else {
                const unsigned long long from = (unsigned long long)(current);
                const int moving = stream->FindDecoder(int(current));
                const int shown = stream->FindDecoder(element.nDisplayChannel);
                if (moving < 0) {
                    DisconnectPlaybackStream();
                    m_mapPresetDevices.remove(from);
                    m_mapPresetDevices[target].strDeviceKey = element.strDeviceKey;
                } else {
                    stream->UpdateDecoder(moving, element.nDisplayChannel);
                    if (shown < 0) {
                        m_mapPresetDevices.remove(from);
                        m_mapPresetDevices[target].strDeviceKey = element.strDeviceKey;
                    } else {
                        stream->UpdateDecoder(shown, int(current));
                        m_mapPresetDevices[from].strDeviceKey = m_mapPresetDevices[target].strDeviceKey;
                        m_mapPresetDevices[target].strDeviceKey = element.strDeviceKey;
                    }
                }
            }
        } else {
            if (current >= 0)
                m_mapPresetDevices.remove((unsigned long long)(current));
            CPresetEntry &entry = m_mapPresetDevices[target];
            entry.strDeviceKey = element.strDeviceKey;
            entry.nDisplayChannel = element.nDisplayChannel;
            needConnect = true;
        }
    }
    if (needConnect && engine)
        ConnectPlaybackStream(engine, callback, engine->GetPlaybackTime(), PLAYBACK_DIRECTION_NONE, 7, -1);
}

void CXDIManage::RemovePlaybackDevice(unsigned long long tile, bool keepConnection)
{
    QMutexLocker locker(&m_playbackLock);
    const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream();
    const auto it = m_mapPresetDevices.constFind(tile);
    if (stream && m_pConfig && it != m_mapPresetDevices.cend()) {
        if (const QSharedPointer<DEVICE_INFO> record = m_pConfig->GetDevice(it.value().strDeviceKey))
            m_searchAdapter.CloseStream(XDI_STREAM_DATA_TYPE(-1), record->GetDeviceChannel());
        stream->RemoveDecoder(int(tile));
    }
    m_mapPresetDevices.remove(tile);
    if (!keepConnection && m_mapPresetDevices.isEmpty())
        DisconnectPlaybackStream();
}

void CXDIManage::RemovePlaybackDeviceAll()
{
    QMutexLocker locker(&m_playbackLock);
    if (m_mapPresetDevices.isEmpty())
        return;
    DisconnectPlaybackStream();
    m_mapPresetDevices.clear();
}

bool CXDIManage::GetPresetPlaybackDevices(std::vector<QString> &keys)
{
    QMutexLocker locker(&m_playbackLock);
    if (m_mapPresetDevices.isEmpty())
        return false;
    keys.reserve(keys.size() + size_t(m_mapPresetDevices.size()));
    for (const CPresetEntry &entry : qAsConst(m_mapPresetDevices))
        keys.push_back(entry.strDeviceKey);
    return true;
}

void CXDIManage::swapDispChannel(int deviceChannel, int tile)
{
    // The stream guards its own decoder map.
    if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream())
        stream->SwapDecoderAdapterDispchByDevCh(deviceChannel, tile);
}

void CXDIManage::SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE type)
{
    m_nPlaybackStreamType = int(type);
    m_searchAdapter.SetPlaybackStreamType(type);
}

XDI_PLAYBACK_STREAM_TYPE CXDIManage::GetPlaybackStreamType()
{
    return XDI_PLAYBACK_STREAM_TYPE(m_nPlaybackStreamType);
}
