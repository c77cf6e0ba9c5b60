#pragma once

#include "XDIPlayback.h"

#include "MMTimer.h"

#include "vistaro/MediaTypes.h"

#include <QElapsedTimer>
#include <QMap>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QSharedPointer>

#include <atomic>
#include <memory>

class CPBManage;
class CXDIDecoderAdapter;
class CXDIManage;
struct _XDISTREAMDATA;
struct _XDISTREAMDATA2;
struct _XDIDECODEDATA;

// The receiving end of one recorded-data playback. Frames from the plug-in's search object are
// copied into the queue of their channel (channel mod decode thread count), decoded on that
// queue's worker of the "SearchStreamThread" pool by the decoder of the channel's tile and drawn
// on the engine's display panel; each shown picture's time goes back to the engine. Forward play
// at speed 1 or 2 is paced by a 5 ms timer against a playback clock; every other mode decodes
// frames as they arrive.
//
// Locks: the decoder lock (recursive) around the decoder map, taken before the queue map's lock;
// the timer lock around starting and stopping the timer; the clock lock around the clock copy.
class CXDISearchStream : public CXDIPlayback, public CMMTimerListener
{
public:
    CXDISearchStream(CPBManage *engine, CXDIManage *session, long long sessionValue, long long protocolId,
                     unsigned int decodeThreads);
    ~CXDISearchStream() override;

    int AddDecoder(int tile, QSharedPointer<DEVICE_INFO> &device) override;
    void UpdateDecoder(int id, int tile) override;
    int FindDecoder(int tile) override;
    void RemoveDecoder(int tile) override;
    void ClearDecoders() override;
    bool Process(void *data, bool timed) override;
    void ClearBuffer() override;
    void SwapDecoderAdapterDispchByDevCh(int deviceChannel, int tile) override;
    int SetVideoFilter(int tile, unsigned int filter, const char *option) override;
    unsigned int GetVideoFilter(int tile) override;
    void SetFisheyeControl(int tile, _FISHEYE_CONTROL *control) override;
    bool IsTimedPlay() override;
    bool IsCheckTimePlay() override { return IsTimedPlay(); }
    QDateTime GetClockTime() override;
    void Initialize() override;
    void Uninitialize() override;
    int GetNextDecodeID() override;
    void RefreshVideo(int tile) override;
    void AddQueue(int channel) override;
    void OnQueueItemRemoved(CPlaybackItem *item) override;
    void InitThreadPool() override;
    void OnPBManageNotificationHandler(unsigned int id, unsigned long long value) override;
    int QueueKeyOf(int channel) const override;

    void Update(CMMTimer &timer) override;
    // One tick of timed play with `elapsedMs` of wall-clock time since the previous one: the
    // clock moves by the engine's speed times that, or snaps to the queued frames; then one decode
    // job per queue. The first tick with no clock only sets it to the earliest queued frame.
    // Update calls it with the timer's own measure; tests call it with theirs.
    void Tick(qint64 elapsedMs);
    bool IsTimerRunning() const;

    static void OnXDIStream(unsigned long long handle, _XDISTREAMDATA *data, void *context);
    void OnXDIStreamCore(unsigned long long handle, _XDISTREAMDATA *data);
    // Files one frame: media 0 video, 1 audio.
    void AddStreamData(int media, int frameKind, int channel, _XDISTREAMDATA *data);

    QSharedPointer<CXDIDecoderAdapter> GetDecoderAdapter(int id);
    QSharedPointer<CXDIDecoderAdapter> GetDecoderAdapterByDevCh(int channel);
    QList<int> GetDecoderIds();
    long long GetProtocolId() const { return m_nProtocolId; }
    unsigned int GetDecodeThreadCount() const { return m_nDecodeThreads; }

    // The frame-kind code of a video header's frame type.
    static int FrameKindOf(unsigned int frameType);
    // The fisheye view mode of a decoder's filter value.
    static int ViewModeOf(unsigned int filter);
    // Fills the media record that draws one decoded frame on `tile`: false when the frame gives
    // nothing to draw (no header, a video frame without a picture). Reads the frame's header only
    // as far as its declared size reaches.
    static bool BuildMediaRecord(const _XDISTREAMDATA *frame, const _XDIDECODEDATA &decoded, int tile,
                                 unsigned int filter, _MEDIA_INFO_T *media);

private:
    QSharedPointer<CXDIDecoderAdapter> MakeDecoder();
    void StartTimer();
    void StopTimer();

    std::unique_ptr<CMMTimer> m_timer;
    QRecursiveMutex m_timerLock;
    const long long m_nProtocolId;
    const unsigned int m_nDecodeThreads;

    QReadWriteLock m_clockLock;
    QDateTime m_clock; // guarded by m_clockLock
    // The playback clock as the timer thread keeps it: advanced by the engine's speed times the
    // wall-clock time since the previous tick. Touched only on the timer's thread and under the
    // timer lock while the timer is stopped.
    QDateTime m_timerClock;
    QElapsedTimer m_sinceTick;
    // Raised by a clear: the next tick starts the clock again at the frames queued then, as the
    // first tick does (the frames it stood for are gone).
    std::atomic<bool> m_bClockReset {false};

    QRecursiveMutex m_decoderLock;
    QMap<int, QSharedPointer<CXDIDecoderAdapter>> m_mapDecoders; // guarded by m_decoderLock
};
