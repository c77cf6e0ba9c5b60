#pragma once

#include "LiveStream.h"
#include "MMTimer.h"
#include "ParameterSetKeeper.h"
#include "XDIDecoderAdapter.h"
#include "XDIEncoderAdapter.h"

#include "Basis/Common/AudioCapture.h"
#include "Framework/XdiStreamData2.h"

#include <QMutex>
#include <QReadWriteLock>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <list>

class CCaptureRelay;

// The live stream of one channel of a device session. A frame crosses four threads:
//   1. the plug-in's thread hands it to OnXDIStream, which copies it into a pooled record;
//   2. without live buffering the copy goes at once to the stream's fixed worker of the
//      application pool; with it, the copy waits in the live buffer;
//   3. the 10 ms timer's thread (Update) releases buffered frames at the pace of their media
//      time stamps;
//   4. the worker (OnStreamHandlerCore) drops what nobody needs, decodes through the plug-in's
//      decoder object and draws into every bound tile.
// The stream also owns the microphone capture and the plug-in's audio encoder of two-way audio.
//
// Frames are aged by when they reached this stream, not by the camera's clock: a camera whose
// clock is off by minutes still shows video. Media time stamps only pace the buffer.
//
// Ownership of records: a copy belongs to whoever holds it last: the live buffer, a queued job
// (the pool deletes the third job parameter when it discards a job unrun) or the worker, which
// deletes it when done. Jobs find their stream through a process-wide table by stream id, so a
// job left behind by a stream that is gone only frees its record; a stream discards its own
// queued frames without touching the jobs of other streams that share its worker.
//
// Lock order: stream lock, then buffer lock; the render lock of the base is never held while
// the buffer lock is taken.
class CXDILiveStream : public CLiveStream, public _IAudioCapture, public CMMTimerListener
{
public:
    // Frames older than this (by arrival) are not worth showing.
    static constexpr int kMaxFrameAgeMs = 3000;
    // The buffer releases nothing before it spans this much media time.
    static constexpr int kBufferSpanMs = 200;
    // A media-time gap above this releases the next frame at once.
    static constexpr int kMaxPaceGapMs = 500;
    static constexpr int kPaceSlackMs = 7;
    // Video frames this far apart are an outage, as long as a live tile waits for frames before it
    // says "Disconnect": no key-frame interval is taken across it.
    static constexpr qint64 kOutageMs = 10000;

    // Loads the decoder and audio encoder of the catalogue protocol `protocolId` (a load that
    // fails leaves that adapter unloaded, and its operations answer their empty results) and
    // attaches the stream to the application's timer.
    CXDILiveStream(CXDIManage *session, unsigned long long channel, const QString &deviceKey,
                   unsigned long long protocolId);
    ~CXDILiveStream() override;

    // A stream that starts (anew, or reused for another open) forgets the sets it kept: they
    // were another opening's, perhaps of another profile.
    void Start() override;
    void Stop() override;
    void Reset() override;
    // Also binds the decoder's display interface to the tile, and marks its microphone while the
    // stream captures. True in every case.
    bool AddRenderChannel(IRenderTarget *panel, int tile) override;
    // Unbinds the decoder from the tile first.
    int RemoveRenderChannel(IRenderTarget *panel, int tile, bool flag) override;

    // Two-way audio: G.711 mu-law, 16 bits, 8000 Hz. GetAudioInfo ends a running capture.
    void GetAudioInfo(_AV_CODEC_TYPE &codec, int &bitsPerSample, int &sampleRate) override;
    // Started on the thread that owns the microphone input (the GUI thread), whose event loop
    // delivers the captured audio. Stopped from any thread: the plug-in's stream-closed message
    // stops the stream on the plug-in's thread. A stop on another thread ends the delivery at once
    // and leaves stopping and deleting the input to its own thread.
    bool StartAudioCapture() override;
    void StopAudioCapture() override;
    bool IsCapturing() const;

    // Frame entry, on the plug-in's thread; copies what it keeps.
    virtual void OnXDIStream(unsigned long long handle, _XDISTREAMDATA *frame);
    // Captured microphone audio, on the thread that started the capture.
    bool GetCaptureAudio(char *pcm, unsigned long length, void *user) override;

    // Overridden by the emergency-recording stream.
    virtual QString GetRecordFileName() { return QString(); }
    virtual QString GetDeviceName() { return QString(); }
    virtual bool CheckOperationERecord() { return false; }
    virtual void RecordStop() { }
    // Whether anything shows, plays or keeps what this stream receives now: a visible tile here,
    // and always for a stream that records. While none of a session's streams does, the session
    // lets the plug-in keep its frames.
    virtual bool IsTakingFrames();

    // Buffer pacing, on the timer's thread.
    void Update(CMMTimer &timer) override;
    void Update(CMMTimer &timer, int value) override;

    // Worker-side processing; takes over the record.
    virtual bool OnStreamHandlerCore(int streamId, void *record);
    // The job function given to the pool; false when `stream` is null.
    static bool OnStreamHandler(void *stream, void *streamId, void *record, int workerIndex);

    void SetLiveBuffering(bool on);
    bool IsLiveBuffering() const { return m_bLiveBuffering.load(); }
    // Discards the frames of this stream not processed yet (see the source for the two modes).
    void ClearThreadPoolBuffer();
    bool IsDoClearBuffer();
    void SetDoClearBuffer(bool clearing);

    void SetFishEyeFilter(unsigned int filter, QString option);
    unsigned int GetFishEyeFilter();
    void setFishEyeControl(_FISHEYE_CONTROL *control);

    void calcFPS();
    static unsigned int getTickCount();

    // The clock that paces the buffer and ages frames, in milliseconds of a steady clock. A
    // replacement (for tests) is set before frames flow.
    using Clock = qint64 (*)();
    void SetClock(Clock clock) { m_pClock = clock ? clock : &CXDILiveStream::SteadyMs; }

    int GetStreamId() const { return m_nStreamId; }
    int GetWorkerIndex() const;
    bool IsWaitingForKeyFrame() const { return m_bWaitKeyFrame.load(); }
    // Whether parameter sets are kept for key frames that come without them.
    bool HasParameterSets() { return !m_parameterSets.IsEmpty(); }
    // Video frames of its channel the plug-in handed this stream while it was started, drawn or
    // not: a tile whose stream waits for a key frame (a camera with key frames far apart) gets
    // no picture, though its frames arrive.
    quint64 GetArrivedVideoFrames() const { return m_nArrivedVideo.load(); }
    // The time between the last two key frames that reached the stream, milliseconds of its clock;
    // 0 until it has shown one. Key frames apart by more than a minute are not rare (a slow frame
    // rate, a dynamic GOP in a still scene), so how long a key frame may take is the stream's own.
    qint64 GetKeyFrameIntervalMs() const { return m_nKeyFrameIntervalMs.load(); }
    int GetBufferedCount();
    CXDIDecoderAdapter *GetDecoderAdapter() { return &m_DecoderAdapter; }
    CXDIEncoderAdapter *GetEncoderAdapter() { return &m_EncoderAdapter; }

    // The capture delivery size for an audio codec; 0 for codecs that are not captured.
    static unsigned int CaptureBufferSize(int codec);

private:
    void PostToWorker(_XDISTREAMDATA2 *record);
    // Takes this stream's decoder off every bound tile that still shows it.
    void UnbindDecoder();
    void FlushBuffer();
    // Arrival bookkeeping by sequence number, so that the copy carries the camera's own times
    // unchanged. A slot is reused after kArrivalSlots frames; a frame whose slot was reused is
    // far older than kMaxFrameAgeMs and counts as stale.
    void StampArrival(std::uint32_t sequence);
    // Times the key frame that begins a run of the frame entry's video frames (frame entry only).
    void TimeKeyFrame(const _XDISTREAMDATA *frame);
    bool IsStale(std::uint32_t sequence) const;
    qint64 MonotonicMs() const { return m_pClock.load()(); }
    static qint64 SteadyMs();
    static qint64 MediaMs(const _XDISTREAMDATA *frame);
    // Ends the capture and closes the encoder; true when this call ended a running capture.
    bool EndAudioCapture();
    // Marks a bound tile's microphone when the stream captures.
    void MarkTalkingTile(IRenderTarget *panel, int tile);

    QMutex m_mtStream; // held by the frame entry and by Stop
    std::atomic<Clock> m_pClock {&CXDILiveStream::SteadyMs};
    CXDIDecoderAdapter m_DecoderAdapter;
    int m_nStreamId;
    std::atomic<bool> m_bLiveBuffering {false};
    std::atomic<bool> m_bWaitKeyFrame {true};
    // Whether a visible tile shows or plays this stream, as the last tick found; counted in the
    // session's wanted streams while true.
    std::atomic<bool> m_bFramesWanted {true};
    // Since the last key frame the worker passed: whether the decoder gave a picture, and how many
    // video frames it took without giving one (a decoder that reorders B-frames holds the first
    // pictures back). The worker's thread only.
    bool m_bPictureSinceKey = false;
    int m_nHeldSinceKey = 0;
    // The last parameter sets the plug-in sent, for the key frame that ends a wait.
    CParameterSetKeeper m_parameterSets;

    // Two-way audio. m_mtAudio guards the capture, its relay, the flag and the stop count, and is
    // held while the encoder opens, closes and encodes; it is a leaf, never held while the capture
    // delivers or the plug-in is sent audio.
    int m_nAudioCodec = AV_CODEC_G711U;
    int m_nAudioBits = 16;
    int m_nAudioSampleRate = 8000;
    mutable QMutex m_mtAudio;
    bool m_bCapturing = false;
    CAudioCapture *m_pAudioCapture = nullptr; // owned; lives on the thread that started it
    CCaptureRelay *m_pCaptureRelay = nullptr; // owned, together with the capture
    unsigned int m_nAudioStops = 0; // tells a start that a stop came while it was starting
    CXDIEncoderAdapter m_EncoderAdapter;

    // Frame-rate statistics (calcFPS only).
    unsigned int m_nFpsPeriods = 0;
    float m_fFpsAverage = 0;
    unsigned int m_nFpsFrames = 0;
    unsigned int m_nFpsPeriodStart;
    unsigned int m_nFpsNow;
    unsigned int m_nFpsElapsed = 0;

    QReadWriteLock m_lockClearing;
    bool m_bDoClearBuffer = false; // guarded by m_lockClearing
    // Queued frames with a sequence number up to this are discarded by the worker.
    std::atomic<std::uint32_t> m_nDiscardThrough {0};

    QReadWriteLock m_lockBuffer;
    std::list<_XDISTREAMDATA2 *> m_listBuffer; // oldest first; owned; guarded by m_lockBuffer
    std::atomic<bool> m_bFlushRequest {false};
    // Guarded by m_lockBuffer; -1 while unset.
    qint64 m_nLastReleasedMediaMs = -1;
    qint64 m_nLastReleaseMs = -1;

    std::atomic<std::uint32_t> m_nSequence {0};
    std::atomic<quint64> m_nArrivedVideo {0};
    // Key-frame timing at arrival. Under m_mtStream: when the last key frame and the last video
    // frame came (-1 while none did, or since an outage for the key frame) and whether the last
    // video frame was a key frame (one key picture sent in several frames starts one interval).
    // The gap flag is set by the timer's thread while nothing takes the frames: the plug-in may
    // keep them, and an interval across that gap would miss key frames.
    qint64 m_nLastKeyFrameMs = -1;
    qint64 m_nLastVideoMs = -1;
    bool m_bInKeyFrame = false;
    std::atomic<bool> m_bKeyFrameGap {false};
    std::atomic<qint64> m_nKeyFrameIntervalMs {0};
    // The sequence number of the video frame last handed to the worker.
    std::atomic<std::uint32_t> m_nLastPostedVideo {0};
    static constexpr std::size_t kArrivalSlots = 1024;
    // Sequence number in the high half, monotonic milliseconds (mod 2^32) in the low half.
    std::array<std::atomic<std::uint64_t>, kArrivalSlots> m_arrivals {};

    // Held by a job of this stream while it runs; the destructor takes it once the stream is out
    // of the job table, so no job runs on a destroyed stream.
    QMutex m_mtJob;
};
