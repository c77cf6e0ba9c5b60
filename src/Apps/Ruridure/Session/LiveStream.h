#pragma once

#include "RenderTarget.h"

#include "Device/DeviceInfo.h"
#include "Framework/XDIRecords.h"
#include "vistaro/MediaTypes.h"

#include <QMutex>
#include <QReadWriteLock>
#include <QString>

#include <atomic>
#include <list>
#include <map>

class CXDIManage;

// What every live stream of a device session shares: the owning session, the channel, the
// stream key (the GUID of the channel's device record) and the display tiles the stream draws
// into. A tile is a render target (a panel) and the index of a tile in that target's display
// object.
//
// The stream holds target pointers only and does not watch its targets: a panel unbinds its tiles
// before it is destroyed. Binding and counting run on the GUI thread under the session's
// stream-map mutex, so that mutex comes before the render lock; the frame path reads the
// targets from the plug-in's and the workers' threads under the read lock.
class CLiveStream
{
public:
    using RenderTargets = std::map<IRenderTarget *, std::list<int>>;

    CLiveStream(CXDIManage *owner, unsigned long long channel, const QString &key, unsigned long long streamKind);
    virtual ~CLiveStream();

    CLiveStream(const CLiveStream &) = delete;
    CLiveStream &operator=(const CLiveStream &) = delete;

    virtual void Start();
    virtual void Stop();
    virtual bool IsStarted();
    virtual void Reset();
    // Asks the owner to disconnect the session's stream of this key.
    virtual void Close();

    // False when the tile is bound already.
    virtual bool AddRenderChannel(IRenderTarget *panel, int tile);
    // The number of tiles the panel still has bound (0 when it had none); a panel without tiles
    // is forgotten.
    virtual int RemoveRenderChannel(IRenderTarget *panel, int tile, bool flag);
    virtual void RemoveRenderChannelAll();
    virtual int GetRenderChannelCount();
    // A copy of the bound tiles, panel by panel.
    RenderTargets GetRenderTargets();
    // Appends each bound panel once, in pointer order, behind what the list holds.
    virtual void GetRenderControls(std::list<IRenderTarget *> &panels);
    // Whether anybody needs a frame of this kind: audio needs a bound tile with audio on, every
    // other kind a bound tile that shows its channel, in both cases on a visible panel.
    virtual bool HasVisibleRenderTarget(XDI_STREAM_DATA_TYPE kind);

    // The format of the stream's two-way audio; the base has none (codec -1).
    virtual void GetAudioInfo(_AV_CODEC_TYPE &codec, int &bitsPerSample, int &sampleRate);
    virtual bool StartAudioCapture();
    virtual void StopAudioCapture();

    TySpDeviceInfo GetDeviceEntity();
    int GetDeviceManagerID();
    unsigned long long GetChannel() const { return m_nChannel; }
    const QString &GetKey() const { return m_strKey; }

    // Process-wide, increasing from 1; streams pick their worker by it.
    static unsigned long long GetNextStreamCounter();

protected:
    unsigned long long m_nChannel;
    QString m_strKey;
    unsigned long long m_nStreamKind; // every live stream passes 7; nothing reads it yet
    std::atomic<bool> m_bStarted {false};
    CXDIManage *m_pOwner; // not owned
    RenderTargets m_mapRenderTargets; // guarded by m_lockRender; no panel has an empty list
    QReadWriteLock m_lockRender;

private:
    static QMutex m_mtStreamCounter;
    static unsigned long long m_nStreamCounter;
};
