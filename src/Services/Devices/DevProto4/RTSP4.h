#pragma once

#include "RTP4.h"
#include "RTSPWire.h"
#include "SDP.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <chrono>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class QTcpSocket;
class QTimer;
class CXDILive;
class CXDISearch;
class CXDIExport;

namespace XDI_RTSP {

struct _RTSP_CONN_PARAM
{
    const char *url = nullptr; // host[:port][/path][?query]; an IPv6 host in brackets; no scheme
    unsigned short port = 0; // 0: the url's port
    const char *user = ""; // UTF-8, never null
    const char *password = ""; // UTF-8, never null
    int transport = 1; // 0 (and 3) datagram, 1 interleaved in the RTSP connection, 2 HTTP tunnel
};

} // namespace XDI_RTSP

// Receiver of the message codes of playback and export sessions (5: playback started or
// jumped, 71: the export connection went away); the second value is always 0.
class NOTIFY_CALLBACK
{
public:
    virtual ~NOTIFY_CALLBACK() = default;
    virtual void OnNotifyMessage(unsigned int code, unsigned long long value) = 0;
};

// One RTSP client session: one TCP connection (two with the HTTP tunnel) to a camera, the
// start-up exchange (OPTIONS, DESCRIBE, one SETUP per medium, PLAY) and then RTP interleaved
// in the connection, handed to the RTP receiver.
//
// The object lives in a thread of its own (moved there by its owner, which runs OnInitSlot
// when the thread starts); Open, Close and the state queries may be called from any thread
// and only set fields and queue signals. The start-up exchange blocks the session thread,
// each wait bounded (21 x 300 ms for the connection and for every piece of a response).
//
// A live session that has received nothing for the read time-out (10 s) while it streams drops
// its connection and stays opened, so that its owner sets it up again: a camera that keeps the
// connection but stops sending is not watched for ever. An export session does the same while
// its range plays (from its export PLAY to its pause): its owner then hears that the connection
// went away (message 2, or 71 when the range had been sent whole), so an export whose server
// went silent ends instead of waiting for ever.
//
// A live session whose connection was lost sets itself up again without waiting for the device
// checker's 5 s cycle: at once, then every half second (with jitter) for about eight seconds, then
// after 1, 2 and 4 s; a camera away longer is left to the checker's cycle. Two
// attempts are never less than 0.5 s apart, so a server that accepts and drops at once is not
// hammered. The sequence starts only after a loss (a camera absent from the start waits for the
// checker) and starts over once a start-up succeeds.
//
// Authentication: no credentials go out before the server asks for them; Digest is answered
// whenever it is offered, Basic only when it is the one scheme offered, and each request is
// repeated once with the answer. Lock order: audio before request, close before read before
// request, request before io, io before buffer; the url lock is a leaf.
//
// Only the session thread touches the sockets. Writes asked for by other threads (replay
// requests, audio packets) are queued to it, and the caller waits, bounded, for the outcome.
//
// A replay PLAY carries a Range, so the server moves to a new place for it; the packets it sent
// before (still on their way, or sent while it switched) are of the place left. Interleaved, the
// packets that come between such a PLAY and its answer are held, and the answer's RTP-Info
// (RFC 2326 12.33, RFC 7826 18.45) says with which sequence number each stream's new place
// begins: the held and later packets before that number are dropped until one at or after it
// arrives. An answer without RTP-Info for a stream (a refusal, a server that sends none) lets that
// stream's packets through as they come, and so does a server that has not answered in 5 s.
// Interleaved, the packets between a playback PAUSE and its answer are dropped: a server slow to
// pause sends them from the place left, and the owner may have emptied its queues meanwhile.
class CRTSP4 : public QObject, public IRTPOwner
{
    Q_OBJECT

public:
    enum Kind { KindLive = 0, KindSearch = 1, KindExport = 2 };

    // Start-up results of the live sequence.
    enum StartResult {
        StartOk = 0,
        StartNotOpened = -1,
        StartTunnelPost = -2,
        StartOptions = -3,
        StartDescribe = -4,
        StartSetup = -5,
        StartPlay = -6,
    };

    CRTSP4(CXDILive *owner, QObject *parent = nullptr);
    CRTSP4(CXDISearch *owner, QObject *parent = nullptr);
    CRTSP4(CXDIExport *owner, QObject *parent = nullptr);
    ~CRTSP4() override;

    void Initialize();
    void Reset();
    void SetNotifyStreamFunction(const std::function<void(_XDISTREAMDATA *)> &fn);
    // Whether the owner takes the frames of this session now (IRTPOwner::IsFrameWanted); any
    // thread. Unset: every frame is wanted. `idle`: whether the owner takes no frames of any
    // stream now; unset: never.
    void SetFrameWantedFunction(const std::function<bool()> &fn, const std::function<bool()> &idle = {});
    bool IsFrameWanted() override;
    bool IsOwnerIdle();
    // Any thread: the owner takes frames again, so a socket that waits for a batch of bytes
    // wakes at the next packet again.
    void WakeReads();
    void SetNotifyMsgFunction(NOTIFY_CALLBACK *callback) { m_pCallback = callback; }
    void SetPlayDateTime(const QDateTime &start);
    void SetPlayDateTime(const QDateTime &start, const QDateTime &end);

    bool Open(const XDI_RTSP::_RTSP_CONN_PARAM *param);
    bool RetryOpen();
    void Close();
    bool IsOpened() const override { return m_opened; }
    // How long a set-up under way goes on after its live session was closed, for an open that
    // may follow; past it the set-up gives up at its next look.
    static constexpr int kCloseGraceMs = 1000;
    bool IsInitialized() const { return m_initialized; }
    bool IsConnecting() const { return m_connecting; }
    // Whether a connect and its start-up exchange run now; any thread.
    bool IsSettingUp() const { return m_connectBusy || m_connecting; }
    bool IsConnected() const { return m_connected; }
    void SetConnected(bool connected) { m_connected = connected; }
    CSDP *GetSDP() override { return &m_sdp; }
    bool UpdateReceivedTime(__timeb64 *time) override;

    // Replay control of search and export sessions, callable from any thread. Requests go out
    // in the caller's thread, serialised with the session thread's own requests.
    int SendPlay(int direction, int speed, bool jump, bool preview, bool exportRange);
    int SendPause(bool keepPosition);
    int SendStep(const QDateTime &at, int direction);
    int SendTimeJump(int direction);
    int SendExportPlay();
    int GetPlayMode() const { return m_playMode; }
    void SetPlayMode(int mode) { m_playMode = mode; }
    QString MakeSubUri(bool exportRange);
    QString MakePlayClock();
    static QString RateControl(int speed, bool jump, bool preview, bool exportRange);
    static QString Frames(int direction, int speed, bool jump, bool preview);
    static QString Scale(int direction, int speed, bool jump, bool preview);
    static int Refresh(int refresh, bool jump, bool preview);
    static QByteArray ClockText(const QDateTime &at);

    // Two-way audio of a live session: RTP packets interleaved in the session's own
    // connection. The packets are queued to the session thread, which writes them whole
    // between its own writes; SendAudio waits for that write and returns the bytes written,
    // 0 on a datagram transport, or -1 (not ready, camera quiet, reconnecting, the write
    // failed, or the connection does not drain).
    bool InitSendAudio();
    long SendAudio(const void *data, unsigned long length);
    // RTP time of `length` bytes of audio in `codec` (a CSDP codec; `rate` the medium's rate).
    static uint32_t AudioSamples(int codec, int rate, unsigned long length);
    // The longest the start-up exchange may take in all, however the camera trickles.
    void SetStartUpLimit(int msec) { m_startUpLimitMs = msec; }
    static constexpr int kStartUpLimitMs = 30000;
    // Bytes queued for the session thread, or waiting in the socket, beyond which audio is refused.
    static constexpr int kSendLimit = 256 * 1024;
    // For tests: the next sequence number and RTP timestamp.
    uint64_t GetAudioSequence() const { return m_audioSequence; }
    uint32_t GetAudioTimestamp() const { return m_audioTimestamp; }

    // For tests: the read time-out of a streaming live session and of a playing export
    // (default kReadTimeoutMsec).
    void SetReadTimeout(int msec) { m_readTimeoutMsec = msec; }
    static constexpr int kReadTimeoutMsec = 10000;

    // For the owner's status and for tests.
    int GetLastStatus() const { return m_lastStatus; }
    int GetLastConnectResult() const { return m_lastConnectResult; }
    // When the last set-up (a connect and its start-up exchange) began, in milliseconds of the
    // steady clock, 0 before the first; any thread.
    qint64 GetSetUpStartedAt() const { return m_setUpStartedAt; }
    // Milliseconds of the steady clock: the clock of every time the session gives out.
    static qint64 SteadyMsec();
    // When the set-up that serves the last open of the closed session began: the first one the
    // open's connect started, or that of the session the connect found standing on the same
    // target; 0 while that connect has not run. Later set-ups (retries) do not move it. Any thread.
    qint64 GetOpenSetUpStartedAt() const { return m_openSetUpStartedAt; }
    bool IsAuthFailed() const { return m_authFailed; }
    QByteArray GetURL() const;
    QByteArray GetTunnelCookie() const;
    int GetResyncCount() const { return m_resyncCount; }
    uint64_t FramesDelivered() const;
    CSDP::_media_t *GetMedia(const char *type);

    static bool ParseUrl(const QString &url, RtspWire::_http_url &out);

signals:
    void DoConnect();
    void DoDisconnect();
    void DoSendBuffer();
    void sigClose();

public slots:
    void OnInitSlot();
    void OnDestroySlot();
    void sltClose();
    int DoConnectSlot();
    int DoDisconnectSlot();
    void DoSendBufferSlot();
    void OnDisconnectedSlot();
    // The export's media times reached the end of its range (session thread).
    bool ExportReachedEnd() const;
    void OnReadyReadSlot();
    void OnReadyReadSlotHTTP() { }
    void OnKeepAlive();
    void OnReadTimeoutCheck();
    // The next attempt of the sequence after a lost connection (session thread).
    void OnRetrySlot();
    void SocketStatusChange(QAbstractSocket::SocketState state);
    void SocketError(QAbstractSocket::SocketError error);

private:
    void InitCommon(int kind);
    // Arms the retry timer for the next step after a lost connection or a failed retry; nothing
    // once the steps are used up, for a session that is not live or not opened (session thread).
    void ScheduleRetry();
    // Whether a set-up under way ends: its session is closed, a live one for kCloseGraceMs.
    bool SetUpGivesUp() const;
    void ResetRequestState();

    int ServiceStart();
    int PlaybackServiceStart();
    int ExportServiceStart();
    int SendTearDown() { return 0; }

    // Requests (the live forms).
    int SendOptions();
    int SendDescribe();
    int SendSetup(CSDP::_media_t *medium, unsigned short port);
    int SendPlayLocked(int direction, int speed, bool jump, bool preview, bool exportRange, bool startUp);
    int SendReplayOptions();
    int SendReplayDescribe();
    int StartUp(int kind);
    int SendKeepAlive();
    int DoTransaction(CSDP::_media_t *medium);
    bool Send(const char *data, long long length);
    // One write handed to the session thread by another thread.
    struct PendingWrite
    {
        enum State { Queued, Taken, Written, Failed };
        QByteArray bytes;
        bool request = true; // false: a back-channel packet, refused when the connection does not drain
        int generation = -1; // audio: the description the packet was built from
        State state = Queued;
    };
    // Queues `bytes` to the session thread and waits (bounded) for its write; true when written.
    // Audio names the description generation it was built from: a packet of an earlier
    // connection is not written onto a newer one.
    bool WriteThroughSession(const QByteArray &bytes, bool request, int generation = -1);
    // Session thread: writes all of `bytes` to the tunnel (Base64) or the main socket.
    bool WriteNow(const QByteArray &bytes, bool waitWritten);
    // Fails every queued write and wakes its caller (the connection went or is replaced).
    void FailQueuedWrites();
    // Clears the request state when the session thread asked for it; under m_requestLock.
    void ApplyRequestReset();
    int ReceiveResponse(CSDP::_media_t *medium);
    int ProcessResponse(CSDP::_media_t *medium);
    int ProcessData();
    // The seek filter (see the class comment); under m_readLock, on the session thread.
    void OnStreamPacket(int channel, const char *data, int length);
    void DeliverPacket(int channel, const char *data, int length);
    void OnSeekAnswered(int cseq, const QByteArray *rtpInfo);
    void ForgetSeek();
    // Reads the `available` bytes of the socket's buffer onto the end of m_receiveBuffer, and what
    // the kernel holds beyond a full one; returns the bytes read. Under m_bufferLock.
    qint64 AppendFromSocket(qint64 available);
    // After each read of a streaming live session (session thread): batches the reads of a
    // stream that nobody takes, by the socket's low-water mark.
    void PaceUnwantedReads(qint64 bytes);
    void MakeAuthoriation(const char *user, const char *password);
    // The Digest line for `method`; `uri` defaults to the session URL.
    void MakeAuthoriationFiled(const char *method, const QByteArray &uri = QByteArray());
    QByteArray ReplayUri();
    // Builds the request text into m_request; false when it does not fit.
    bool Format(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Sends a request built by `build` and reads its response; repeats once with the answer
    // to an authentication challenge.
    int TransactWithAuth(const std::function<bool()> &build, const char *method, bool basicFirst,
                         const QByteArray &uri = QByteArray());

    // HTTP tunnel.
    int SendConfigGetSocket();
    // The GET leg once more on a new connection (after its login was asked for); false when it does
    // not connect.
    bool ReconnectGetLeg();
    int SendConfigPostSocket();
    void InitHttp();
    void ClearHttp();

    QTcpSocket *m_pSocket = nullptr; // child of the session; the session thread only
    QTimer *m_pReadTimer = nullptr; // child of the session, on its thread
    QTimer *m_pRetryTimer = nullptr; // child of the session, on its thread; single shot
    // The retry sequence: the next step's index (0: none under way) and when the last attempt
    // started. The session thread only.
    int m_retryStep = 0;
    QElapsedTimer m_lastAttempt;
    std::unique_ptr<QTcpSocket> m_pTunnel; // the session thread only
    std::unique_ptr<CRTP4> m_pRTP;
    std::unique_ptr<CRTCP4> m_pRTCP;
    CXDILive *m_pLive = nullptr;
    CXDISearch *m_pSearch = nullptr;
    CXDIExport *m_pExport = nullptr;
    int m_kind = KindLive;

    // The parameters of the last Open, guarded by m_urlLock: Open and RetryOpen run on the
    // callers' threads; the session thread copies them into m_target when it connects.
    QString m_host;
    QByteArray m_host8;
    QByteArray m_user;
    QByteArray m_password;
    unsigned short m_port = 554;
    int m_transport = 1;
    bool m_bracketHost = false;
    // What the current connection uses: every request of the connection is built from it, never
    // from a later Open's parameters. Host and port: the session thread only. URL, transport, user
    // and password: written by the session thread under m_requestLock, read under it (requests,
    // Digest answers and the back-channel copy are made by the replay and audio callers too).
    struct Target
    {
        QString host;
        unsigned short port = 554;
        QByteArray url;
        int transport = 1;
        QByteArray user;
        QByteArray password;
    };
    Target m_target;

    std::atomic<bool> m_opened {false};
    std::atomic<qint64> m_closedAt {0}; // when Close last closed the session (SteadyMsec)
    std::atomic<bool> m_initialized {false};
    std::atomic<bool> m_connecting {false};
    std::atomic<bool> m_connected {false};
    std::atomic<bool> m_connectBusy {false};
    std::atomic<bool> m_authFailed {false};

    QMutex m_ioLock;
    QMutex m_readLock;
    QMutex m_bufferLock; // guards m_sendQueue, m_queuedBytes and m_receiveBuffer
    QWaitCondition m_sendDone; // with m_bufferLock: a queued write was written or failed
    QMutex m_closeLock;
    std::deque<std::shared_ptr<PendingWrite>> m_sendQueue;
    int m_queuedBytes = 0;
    QByteArray m_receiveBuffer;

    // The request state: m_response, m_request, m_cseq, m_nonceCount, m_authLine, m_interleaved,
    // m_backChannel and the three transaction flags are guarded by m_requestLock. The session
    // thread clears them on a disconnect without it (it may hold it already): it raises
    // m_requestReset, and the next holder of the lock clears them first.
    RtspWire::ResponseState m_response;
    char m_request[8192];
    int m_requestLength = 0;
    std::atomic<bool> m_requestReset {false};
    std::atomic<int> m_lastStatus {0};
    std::atomic<int> m_lastConnectResult {0};
    std::atomic<qint64> m_setUpStartedAt {0};
    // Set by an open of the closed session, taken by the next connect, which notes the start of
    // the set-up serving that open.
    std::atomic<bool> m_openSetUpPending {false};
    std::atomic<qint64> m_openSetUpStartedAt {0};
    QByteArray m_authLine;
    QByteArray m_url;
    mutable QMutex m_urlLock; // m_url, m_cookie and the Open parameters; a leaf lock
    QByteArray m_subUri;
    QByteArray m_clockStart;
    QByteArray m_clockEnd;
    QByteArray m_keptPath;
    QByteArray m_userAgent;
    QByteArray m_cookie;
    unsigned m_cseq = 1;
    unsigned m_nonceCount = 0;
    std::atomic<qint64> m_lastReceiveTime {0};
    // Session thread only: when the connection last delivered bytes (or streaming began).
    std::chrono::steady_clock::time_point m_lastRead;
    // Session thread only: the socket's low-water mark and the byte rate it is set from.
    int m_lowWater = 1;
    qint64 m_rateBytes = 0;
    qint64 m_bytesPerSecond = 0;
    std::chrono::steady_clock::time_point m_rateStart;
    std::atomic<int> m_readTimeoutMsec {kReadTimeoutMsec};
    // Session thread only: the read check saw the export range playing (mode 7) at its last
    // look; the frames delivered then, and when their count last moved. A server whose stream
    // stalls may still send RTCP, so an export is watched by its frames, not its bytes.
    bool m_exportWatched = false;
    uint64_t m_exportFrames = 0;
    std::chrono::steady_clock::time_point m_exportFrameAt;
    bool m_interleaved = false;
    bool m_backChannel = false;
    // The back-channel medium as InitSendAudio copied it from the description, under
    // m_audioLock. The description is rebuilt by every start-up (which bumps m_sdpGeneration
    // under m_requestLock), so SendAudio copies it again when the generation moved.
    struct AudioTarget
    {
        int channel = 0;
        int payloadType = 0;
        int codec = CSDP::CodecUnknown;
        int rate = 0;
        uint32_t ssrc = 0;
        int transport = 1;
        int generation = -1;
    };
    bool CopyAudioTarget(); // under m_audioLock and m_requestLock
    AudioTarget m_audio;
    std::atomic<int> m_sdpGeneration {0};
    std::atomic<bool> m_audioReady {false};
    std::atomic<uint64_t> m_audioSequence {0};
    std::atomic<uint32_t> m_audioTimestamp {0};
    QMutex m_audioLock; // one InitSendAudio or SendAudio at a time; guards m_audio

    bool m_pending = false;
    bool m_awaiting = false;
    bool m_responseDone = false;
    // Written by the session thread only; read by it and, as flags, by the replay callers.
    std::atomic<bool> m_tunnelActive {false};
    std::atomic<bool> m_streaming {false};
    std::atomic<int> m_startUpLimitMs {kStartUpLimitMs};
    QDeadlineTimer m_startDeadline {QDeadlineTimer::Forever}; // session thread only
    int m_resyncCount = 0;

    // The CSeq of the last replay PLAY whose answer has not come, -1 none: set by the caller that
    // sends it before the request goes out, cleared by the session thread when it is answered.
    std::atomic<int> m_seekCSeq {-1};
    std::atomic<qint64> m_seekSentMs {0}; // when it went out, on the steady clock

    // Session thread, under m_readLock: the packets held until that answer (channel, packet),
    // their bytes, and per interleaved channel the first sequence number of the new place.
    std::deque<std::pair<int, QByteArray>> m_heldPackets;
    qint64 m_heldBytes = 0;
    std::map<int, uint16_t> m_firstSequence;
    std::atomic<bool> m_timeJumpPlay {false}; // SendTimeJump's PLAY starts no packet filter
    // Interleaved, a playback session's packets are dropped from its PAUSE until the answer to
    // it (the CSeq of that PAUSE; -1 none): a server slow to pause goes on sending the place
    // left, which a jump (pause, clear, play elsewhere) would otherwise take after its clear. A
    // server that has not answered in 5 s gets its packets through.
    std::atomic<int> m_pauseCSeq {-1};
    std::atomic<qint64> m_pauseSentMs {0};

    // Requests (m_request, m_cseq, the auth line) are built by the session thread and by
    // callers of the replay commands; taken before io and buffer, never with close or read.
    QMutex m_requestLock;
    mutable QMutex m_playLock; // m_playStart, m_playEnd
    QDateTime m_playStart;
    QDateTime m_lastMediaTime;
    QDateTime m_playEnd;
    std::atomic<qint64> m_playStartSecs {0}; // for the time-jump filter, read per packet
    std::atomic<int> m_playMode {0};
    NOTIFY_CALLBACK *m_pCallback = nullptr;
    std::atomic<int> m_previewCSeq {-1};
    // Since the last keep-alive; a monotonic clock, as it is read for every read of the socket
    // (the time of day costs a look at the time zone each time).
    QElapsedTimer m_lastKeepAlive;
    CSDP m_sdp;
    std::function<void(_XDISTREAMDATA *)> m_streamFunction;
    QMutex m_wantedLock; // guards m_wantedFunction; a leaf lock
    std::function<bool()> m_wantedFunction;
    std::function<bool()> m_idleFunction; // guarded by m_wantedLock
};
