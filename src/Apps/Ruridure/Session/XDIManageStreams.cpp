// The live streams of a session: opening and sharing them, binding display tiles, closing them,
// and the settings that apply to every stream.

#include "XDIManage.h"

#include "RenderTarget.h"
#include "XDILiveStream.h"

#include "Config/GlobalConfig.h"
#include "vistaro/Vistaro.h"

#include <utility>
#include <vector>

namespace {

QString StreamProtocol(unsigned int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("UDP");
    case 3:
        return QStringLiteral("HTTP");
    default:
        return QStringLiteral("TCP");
    }
}

QString StreamUri(const QSharedPointer<DEVICE_INFO> &device, int profile)
{
    _DEVICE_STREAM_INFO info;
    if (!device->GetStreamInfo(profile, info))
        return QString();
    return Parse_Rtsp_Uri(info.strUrl);
}

} // namespace

bool CXDIManage::ConnectRelayStream(const QString &key, unsigned long long streamFlags,
                                    QSharedPointer<CXDILiveStream> *out, QSharedPointer<CXDILiveStream> *given)
{
    QSharedPointer<COpening> opening;
    {
        QMutexLocker openLocker(&m_openLock);
        for (;;) {
            // An open under way comes first: its stream is in the map already (so that its first
            // frame finds it) but is not open until the plug-in says so, and is stopped and
            // dropped again when the plug-in refuses.
            if (const QSharedPointer<COpening> first = m_mapOpening.value(key)) {
                while (!first->done)
                    m_openDone.wait(&m_openLock);
                if (!first->opened)
                    return false;
                // Opened: the stream is in the map now, unless it was closed again meanwhile.
                continue;
            }
            QMutexLocker streams(&m_streamLock);
            if (const QSharedPointer<CXDILiveStream> open = m_mapLiveStreams.value(key)) {
                if (out)
                    *out = open;
                streams.unlock();
                openLocker.unlock();
                return UpdateRelayStream(key, streamFlags);
            }
            break;
        }
        opening.reset(new COpening);
        m_mapOpening.insert(key, opening);
    }

    const bool opened = OpenRelayStream(key, streamFlags, given);
    {
        QMutexLocker openLocker(&m_openLock);
        opening->done = true;
        opening->opened = opened;
        m_mapOpening.remove(key);
    }
    m_openDone.wakeAll();
    return opened;
}

bool CXDIManage::OpenRelayStream(const QString &key, unsigned long long streamFlags,
                                 QSharedPointer<CXDILiveStream> *given)
{
    const QSharedPointer<DEVICE_INFO> device = m_pConfig ? m_pConfig->GetDevice(key) : QSharedPointer<DEVICE_INFO>();
    if (!device)
        return false;
    const int channel = int(device->GetDeviceChannel());

    QSharedPointer<CXDILiveStream> stream;
    if (given && *given) {
        stream = *given;
    } else {
        stream.reset(new CXDILiveStream(this, static_cast<unsigned long long>(channel), key,
                                        static_cast<unsigned long long>(GetProtocolID())));
        stream->SetLiveBuffering(m_bLiveBuffering);
        stream->SetClock(m_pLiveStreamClock);
    }

    // In the maps before the plug-in opens, so that the first frame finds its stream.
    QSharedPointer<CXDILiveStream> previousStream;
    bool hadChannel = false;
    QString previousKey;
    {
        QMutexLocker locker(&m_streamLock);
        previousStream = m_mapLiveStreams.value(key);
        hadChannel = m_mapChannels.contains(channel);
        previousKey = m_mapChannels.value(channel);
        m_mapLiveStreams.insert(key, stream);
        m_mapChannels.insert(channel, key);
    }
    stream->Start();

    if (OpenChannel(device, streamFlags))
        return true;

    // The plug-in cannot open a channel of a device it has not reached (before the first connect
    // it has not even its address): kept waiting, the stream plays once the device is there, where
    // the tile would otherwise stay empty for good.
    const bool reachLater = !IsConnected() && HasConnectInfo();
    {
        QMutexLocker locker(&m_streamLock);
        if (reachLater && m_mapLiveStreams.value(key) == stream) {
            m_mapWaitingOpens.insert(key, streamFlags);
            return true;
        }
        // A stream nobody can receive must not be handed out as open: put the maps back as they
        // were (where nobody changed them meanwhile) and stop it.
        if (m_mapLiveStreams.value(key) == stream) {
            if (previousStream)
                m_mapLiveStreams.insert(key, previousStream);
            else
                m_mapLiveStreams.remove(key);
        }
        if (m_mapChannels.value(channel) == key && m_mapChannels.contains(channel)) {
            if (hadChannel)
                m_mapChannels.insert(channel, previousKey);
            else
                m_mapChannels.remove(channel);
        }
    }
    stream->Stop();
    return false;
}

bool CXDIManage::OpenChannel(const QSharedPointer<DEVICE_INFO> &device, unsigned long long streamFlags)
{
    const QString uri1 = StreamUri(device, int(device->GetHighStream()));
    const int low = int(device->GetLowStream()) < device->GetStreamInfoCount() ? int(device->GetLowStream())
                                                                               : device->GetStreamInfoCount() - 1;
    const QString uri2 = StreamUri(device, low);
    return m_liveAdapter.OpenStream(XDI_STREAM_DATA_TYPE(streamFlags), int(device->GetDeviceChannel()), uri1, uri2,
                                    StreamProtocol(device->GetProtocolType()));
}

void CXDIManage::OpenWaitingStreams()
{
    QMap<QString, unsigned long long> waiting;
    {
        QMutexLocker locker(&m_streamLock);
        waiting = m_mapWaitingOpens;
    }
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) {
        const QSharedPointer<DEVICE_INFO> device
            = m_pConfig ? m_pConfig->GetDevice(it.key()) : QSharedPointer<DEVICE_INFO>();
        if (!device) {
            QMutexLocker locker(&m_streamLock);
            m_mapWaitingOpens.remove(it.key());
            continue;
        }
        // Outside the stream lock, as every open: the plug-in may wait for a thread that hands
        // over a frame under it.
        if (!OpenChannel(device, it.value()))
            continue;
        bool kept = false;
        {
            QMutexLocker locker(&m_streamLock);
            kept = m_mapWaitingOpens.remove(it.key()) > 0 && m_mapLiveStreams.contains(it.key());
        }
        // Closed while the plug-in opened it: the channel goes again.
        if (!kept) {
            m_liveAdapter.CloseStream(XDI_STREAM_DATA_TYPE(-1), int(device->GetDeviceChannel()));
            m_liveAdapter.RemoveChannel(int(device->GetDeviceChannel()));
        }
    }
}

bool CXDIManage::SetDisplay(QString key, IRenderTarget *panel, int tile, bool)
{
    bool bound = false;
    {
        QMutexLocker locker(&m_streamLock);
        const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
        bound = stream && stream->AddRenderChannel(panel, tile);
    }
    if (bound)
        DecideChannel(key);
    return bound;
}

bool CXDIManage::ClearDisplay(QString key, IRenderTarget *panel, int tile, bool clearVideo, bool flag, bool)
{
    bool result = false;
    bool hadStream = false;
    {
        QMutexLocker locker(&m_streamLock);
        if (const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key)) {
            hadStream = true;
            result = stream->RemoveRenderChannel(panel, tile, flag) != 0;
        }
    }
    // The tiles left decide without this one: a pop-up that goes gives the live tiles' choice back.
    if (hadStream)
        DecideChannel(key);
    if (clearVideo && panel && panel->GetVistaro())
        panel->GetVistaro()->ClearVideo(tile);
    return result;
}

bool CXDIManage::DecideChannel(const QString &key)
{
    QSharedPointer<CXDILiveStream> stream;
    {
        QMutexLocker locker(&m_streamLock);
        stream = m_mapLiveStreams.value(key);
    }
    if (!stream)
        return false;
    // The targets are asked outside the stream lock, and the plug-in told outside it too: a plug-in
    // may wait in its channel change for a thread that hands over a frame under that lock. The
    // targets stay alive meanwhile: they unbind on this same thread before they go.
    bool shown = false;
    bool mainStream = false;
    const CLiveStream::RenderTargets targets = stream->GetRenderTargets();
    for (const auto &entry : targets) {
        if (!entry.first)
            continue;
        for (int tile : entry.second) {
            const CChannelWant want = entry.first->ChannelWant(tile);
            shown = shown || want.shown;
            mainStream = mainStream || (want.shown && want.mainStream);
        }
    }
    SetChannel(int(stream->GetChannel()), shown, !mainStream, true);
    return true;
}

int CXDIManage::GetStreamDisplayCount(QString key)
{
    QMutexLocker locker(&m_streamLock);
    const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
    return stream ? stream->GetRenderChannelCount() : 0;
}

bool CXDIManage::GetStreamArrivals(const QString &key, quint64 *frames, bool *awaitingKeyFrame,
                                   qint64 *keyFrameIntervalMs)
{
    QMutexLocker locker(&m_streamLock);
    const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
    if (!stream)
        return false;
    if (frames)
        *frames = stream->GetArrivedVideoFrames();
    if (awaitingKeyFrame)
        *awaitingKeyFrame = stream->IsWaitingForKeyFrame();
    if (keyFrameIntervalMs)
        *keyFrameIntervalMs = stream->GetKeyFrameIntervalMs();
    return true;
}

bool CXDIManage::SetChannel(int channel, bool a, bool b, bool c)
{
    return m_liveAdapter.SetChannel(channel, a, b, c) != 0;
}

bool CXDIManage::RemoveChannel(int channel)
{
    return m_liveAdapter.RemoveChannel(channel) != 0;
}

bool CXDIManage::RemoveAllChannel()
{
    return m_liveAdapter.RemoveAllChannel() != 0;
}

void CXDIManage::LivePause(std::list<int> channels)
{
    m_liveAdapter.Cam_Pause(channels);
}

void CXDIManage::LiveResumeause(std::list<int> channels)
{
    m_liveAdapter.Cam_Resume(channels);
}

void CXDIManage::GetAudioInfo(QString key, _AV_CODEC_TYPE &codec, int &bitsPerSample, int &sampleRate)
{
    codec = _AV_CODEC_TYPE(-1);
    bitsPerSample = 0;
    sampleRate = 0;
    QMutexLocker locker(&m_streamLock);
    if (const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key))
        stream->GetAudioInfo(codec, bitsPerSample, sampleRate);
}

bool CXDIManage::StartAudioCapture(QString key)
{
    m_liveAdapter.EnableAudioTwoWay(true);
    bool started = false;
    std::vector<std::pair<CVistaro *, int>> marks;
    {
        QMutexLocker locker(&m_streamLock);
        // One microphone per session: whichever stream had it gives it up (and its tiles' marks).
        for (const QSharedPointer<CXDILiveStream> &stream : qAsConst(m_mapLiveStreams)) {
            if (stream && stream->IsCapturing())
                stream->StopAudioCapture();
        }
        const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
        started = stream && stream->StartAudioCapture();
        // The microphone is this stream's now: a tile of another stream that still says it talks
        // (a panel's own mark, a pop-up's) would end the talk-back with its own close.
        for (auto it = m_mapLiveStreams.cbegin(); started && it != m_mapLiveStreams.cend(); ++it) {
            if (it.key() == key || !it.value())
                continue;
            const CLiveStream::RenderTargets targets = it.value()->GetRenderTargets();
            for (const auto &entry : targets) {
                CVistaro *display = entry.first ? entry.first->GetVistaro() : nullptr;
                for (int tile : entry.second) {
                    if (display && display->IsEnableMic(tile))
                        marks.emplace_back(display, tile);
                }
            }
        }
    }
    for (const auto &mark : marks)
        mark.first->SetEnableMic(mark.second, false);
    return started;
}

bool CXDIManage::StopAudioCapture(QString key)
{
    {
        QMutexLocker locker(&m_streamLock);
        const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
        if (stream && stream->IsCapturing()) {
            stream->StopAudioCapture();
        } else {
            // A stream that does not capture leaves the talk-back of the one that does as it is: a
            // pop-up's close would otherwise cut a live tile's. With none capturing, the device's
            // two-way audio is ended all the same: nothing of this session talks any more.
            for (const QSharedPointer<CXDILiveStream> &other : qAsConst(m_mapLiveStreams)) {
                if (other && other->IsCapturing())
                    return false;
            }
        }
    }
    return m_liveAdapter.EnableAudioTwoWay(false);
}

QString CXDIManage::GetRecordFileName(const QString &key)
{
    QMutexLocker locker(&m_streamLock);
    const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
    return stream ? stream->GetRecordFileName() : QString();
}

QString CXDIManage::GetDeviceName(const QString &key)
{
    QMutexLocker locker(&m_streamLock);
    const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
    return stream ? stream->GetDeviceName() : QString();
}

bool CXDIManage::CheckOperationERecord(const QString &key)
{
    QMutexLocker locker(&m_streamLock);
    const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
    return stream && stream->CheckOperationERecord();
}

void CXDIManage::DisconnectStream(const QString &key)
{
    int channel = -1;
    bool channelTaken = false;
    {
        QMutexLocker locker(&m_streamLock);
        if (const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key)) {
            stream->Stop();
            stream->Reset();
            // The stream's own channel: its record may be gone already (a channel removed in Setup
            // while a pop-up still showed it), and the recorder would go on sending it.
            channel = int(stream->GetChannel());
            channelTaken = m_mapChannels.contains(channel) && m_mapChannels.value(channel) != key;
        }
    }
    if (channel < 0 && m_pConfig) {
        if (const QSharedPointer<DEVICE_INFO> device = m_pConfig->GetDevice(key))
            channel = int(device->GetDeviceChannel());
    }
    // A channel another key's stream opened since is that stream's now.
    if (channel >= 0 && !channelTaken) {
        m_liveAdapter.CloseStream(XDI_STREAM_DATA_TYPE(-1), channel);
        m_liveAdapter.RemoveChannel(channel);
    }
    ClearStream(key, true);
}

bool CXDIManage::UpdateRelayStream(const QString &, unsigned long long)
{
    return true;
}

QSharedPointer<CXDILiveStream> CXDIManage::ClearStream(const QString &key, bool)
{
    QMutexLocker locker(&m_streamLock);
    const QSharedPointer<CXDILiveStream> stream = m_mapLiveStreams.value(key);
    if (!stream)
        return {};
    stream->Stop();
    m_mapLiveStreams.remove(key);
    if (m_mapChannels.value(int(stream->GetChannel())) == key)
        m_mapChannels.remove(int(stream->GetChannel()));
    m_mapWaitingOpens.remove(key);
    return stream;
}

void CXDIManage::DisconnectStreamAll()
{
    // The streams leave the maps under the stream lock, so that no frame reaches them any more;
    // they are stopped and their channels closed after it, because a plug-in may wait in its
    // close for a thread that is waiting for this lock to hand over a frame.
    QMap<QString, QSharedPointer<CXDILiveStream>> streams;
    {
        QMutexLocker locker(&m_streamLock);
        streams.swap(m_mapLiveStreams);
        m_mapChannels.clear();
        m_mapWaitingOpens.clear();
    }
    for (const QSharedPointer<CXDILiveStream> &stream : qAsConst(streams)) {
        if (!stream)
            continue;
        stream->Stop();
        stream->Reset();
        m_liveAdapter.CloseStream(XDI_STREAM_DATA_TYPE(-1), int(stream->GetChannel()));
    }
    m_liveAdapter.RemoveAllChannel();
}

void CXDIManage::ClearStreamAll()
{
    QMap<QString, QSharedPointer<CXDILiveStream>> streams;
    {
        QMutexLocker locker(&m_streamLock);
        streams.swap(m_mapLiveStreams);
        m_mapChannels.clear();
        m_mapWaitingOpens.clear();
    }
    // The streams themselves go here, outside the lock, unless a caller still holds them.
}

void CXDIManage::SetStreamType(XDI_LIVE_STREAM_TYPE type)
{
    m_liveAdapter.SetStreamType(type);
}

void CXDIManage::SetViewLayout(int layout, REQ_PANEL panel)
{
    if (panel == REQ_PANEL_LIVE)
        m_liveAdapter.SetViewLayout(layout);
    else if (panel == REQ_PANEL_PLAYBACK)
        m_searchAdapter.SetViewLayout(layout);
}

void CXDIManage::SetLiveBuffering(bool on)
{
    QMutexLocker locker(&m_streamLock);
    for (const QSharedPointer<CXDILiveStream> &stream : qAsConst(m_mapLiveStreams)) {
        if (const QSharedPointer<CXDILiveStream> held = stream)
            held->SetLiveBuffering(on);
    }
    m_bLiveBuffering = on;
}

void CXDIManage::SetLiveStreamClock(qint64 (*clock)())
{
    m_pLiveStreamClock = clock;
    QMutexLocker locker(&m_streamLock);
    for (const QSharedPointer<CXDILiveStream> &stream : qAsConst(m_mapLiveStreams)) {
        if (stream)
            stream->SetClock(clock);
    }
}

bool CXDIManage::SetMicData(char *data, int length)
{
    return m_liveAdapter.SetMicData(data, length);
}

int CXDIManage::GetStreamCount()
{
    QMutexLocker locker(&m_streamLock);
    return m_mapLiveStreams.size();
}
