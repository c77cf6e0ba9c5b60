#include "LiveStream.h"

#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "vistaro/Vistaro.h"

#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>

QMutex CLiveStream::m_mtStreamCounter;
unsigned long long CLiveStream::m_nStreamCounter = 0;

CLiveStream::CLiveStream(CXDIManage *owner, unsigned long long channel, const QString &key,
                         unsigned long long streamKind)
    : m_nChannel(channel)
    , m_strKey(key)
    , m_nStreamKind(streamKind)
    , m_pOwner(owner)
{ }

CLiveStream::~CLiveStream()
{
    m_bStarted = false;
    QWriteLocker locker(&m_lockRender);
    m_mapRenderTargets.clear();
}

void CLiveStream::Start()
{
    m_bStarted = true;
}

void CLiveStream::Stop()
{
    m_bStarted = false;
}

bool CLiveStream::IsStarted()
{
    return m_bStarted;
}

void CLiveStream::Reset() { }

void CLiveStream::Close()
{
    if (m_pOwner)
        m_pOwner->DisconnectStream(static_cast<const QString &>(m_strKey));
}

bool CLiveStream::AddRenderChannel(IRenderTarget *panel, int tile)
{
    QWriteLocker locker(&m_lockRender);
    std::list<int> &tiles = m_mapRenderTargets[panel];
    if (std::find(tiles.begin(), tiles.end(), tile) != tiles.end())
        return false;
    tiles.push_back(tile);
    return true;
}

int CLiveStream::RemoveRenderChannel(IRenderTarget *panel, int tile, bool)
{
    QWriteLocker locker(&m_lockRender);
    auto entry = m_mapRenderTargets.find(panel);
    if (entry == m_mapRenderTargets.end())
        return 0;
    std::list<int> &tiles = entry->second;
    auto found = std::find(tiles.begin(), tiles.end(), tile);
    if (found == tiles.end())
        return int(tiles.size());
    tiles.erase(found);
    const int left = int(tiles.size());
    if (left <= 0)
        m_mapRenderTargets.erase(entry);
    return left;
}

void CLiveStream::RemoveRenderChannelAll()
{
    QWriteLocker locker(&m_lockRender);
    m_mapRenderTargets.clear();
}

int CLiveStream::GetRenderChannelCount()
{
    QReadLocker locker(&m_lockRender);
    size_t count = 0;
    for (const auto &entry : m_mapRenderTargets)
        count += entry.second.size();
    return int(count);
}

CLiveStream::RenderTargets CLiveStream::GetRenderTargets()
{
    QReadLocker locker(&m_lockRender);
    return m_mapRenderTargets;
}

void CLiveStream::GetRenderControls(std::list<IRenderTarget *> &panels)
{
    QReadLocker locker(&m_lockRender);
    for (const auto &entry : m_mapRenderTargets)
        panels.push_back(entry.first);
}

bool CLiveStream::HasVisibleRenderTarget(XDI_STREAM_DATA_TYPE kind)
{
    // Runs for every frame on the delivery and worker threads: read lock only, first hit wins.
    QReadLocker locker(&m_lockRender);
    for (const auto &entry : m_mapRenderTargets) {
        IRenderTarget *panel = entry.first;
        CVistaro *display = panel->GetVistaro();
        if (!display)
            continue;
        for (int tile : entry.second) {
            const bool wanted
                = kind == XDI_STREAM_DATA_AUDIO ? display->IsEnableAudio(tile) : display->IsShowChannel(tile);
            if (wanted && panel->IsOnScreen())
                return true;
        }
    }
    return false;
}

void CLiveStream::GetAudioInfo(_AV_CODEC_TYPE &codec, int &bitsPerSample, int &sampleRate)
{
    codec = AV_CODEC_NONE;
    bitsPerSample = 0;
    sampleRate = 0;
}

bool CLiveStream::StartAudioCapture()
{
    return false;
}

void CLiveStream::StopAudioCapture() { }

TySpDeviceInfo CLiveStream::GetDeviceEntity()
{
    QGlobalConfig *config = m_pOwner ? m_pOwner->GetGlobalConfig() : nullptr;
    return config ? config->GetDevice(m_strKey) : TySpDeviceInfo();
}

int CLiveStream::GetDeviceManagerID()
{
    return m_pOwner ? m_pOwner->GetManagerID() : -1;
}

unsigned long long CLiveStream::GetNextStreamCounter()
{
    QMutexLocker locker(&m_mtStreamCounter);
    return ++m_nStreamCounter;
}
