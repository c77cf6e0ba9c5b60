#pragma once

#include "DeviceChecker.h"
#include "Framework/StreamGauge.h"
#include "Framework/XDIInterfaceTypes.h"
#include "RTSPManager.h"

#include "onvif/Onvif.h"
#include "onvif/OnvifCallback.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CXDILive;
struct _XDIPTZBASE;
struct _XDITRIGGERBASE;

// The live session of one camera behind its live object: the ONVIF client with the camera's
// event stream, the device checker, and one RTSP session manager for each of the camera's two
// streams. Both streams run all the time; only the frames of the selected one go on, and a new
// selection takes effect at the next key frame of the newly selected stream.
class CLiveManager : public QObject, public OnvifCallback
{
    Q_OBJECT

public:
    CLiveManager(CXDILive *owner, QObject *parent = nullptr);
    ~CLiveManager() override;

    // Always true: an unreachable camera shows up later as "disconnected" from the checker.
    bool Connect(const QString &address, int port, const QString &user, const QString &password);
    void Disconnect();
    bool IsConnected() const;
    // Whether the connect opens the camera's event stream (on until the program says otherwise);
    // off closes one that is open.
    void SetEventsWanted(bool wanted);
    // For tests: runs in Connect between its decision to open or close the event stream and that
    // call, where another thread's SetEventsWanted may come. Set before Connect.
    void SetEventsDecidedHook(std::function<void()> hook) { m_eventsDecided = std::move(hook); }

    bool OpenStream(unsigned int index, const XDI_RTSP::_RTSP_CONN_PARAM *param);
    void CloseStream(unsigned int index);
    bool IsConnectedStream(unsigned int index);
    void SetStreamType(XDI_LIVE_STREAM_TYPE type) { m_requested = type; }
    XDI_LIVE_STREAM_TYPE GetRequestedStream() const { return m_requested; }
    XDI_LIVE_STREAM_TYPE GetDeliveredStream() const { return m_delivered; }
    // Whether the frames of stream `type` are assembled: the stream delivered or asked for, while
    // the program has a stream handler registered to take them.
    bool IsStreamWanted(XDI_LIVE_STREAM_TYPE type) const;
    // Whether the program has a stream handler registered to take frames of any stream.
    bool IsOwnerTakingFrames() const;
    // The program takes frames again: every stream reads at its next packet.
    void WakeStreams();

    // `setUpAt`: when the set-up of the session that brought the frame began (SteadyMsec).
    void OnNotifyStream(_XDISTREAMDATA *frame, XDI_LIVE_STREAM_TYPE type, qint64 setUpAt = 0);
    // On the checker's thread, before each device check: revives sessions that were opened
    // and have dropped.
    void DoCheckConnection();
    // On the checker's thread, once per check: whether any RTSP session delivered a frame since
    // the previous check; `silent` receives the sessions found silent at the previous check and
    // at this one: connected, and without a frame for kSessionSilenceMsec, counted from the last
    // frame or from the start of the session's latest set-up (or the open) when that was later.
    // Each session is judged by its own frames: one stream that flows says nothing of the other.
    bool CheckStreamActivity(std::vector<QSharedPointer<CRTSPManager>> *silent);
    // A copy of the filled stream slots.
    std::vector<QSharedPointer<CRTSPManager>> GetRTSPManagers();

    // What the open streams say of the camera's picture, for the checker: whether a stream is
    // open; whether one brought a frame since it was opened; whether one has brought none yet and
    // waits for its first, less than kFirstPictureMsec after the open (or after the start of the
    // set-up that served the open, when that was later; never a later one), that set-up still
    // queued or under way or a session of the stream standing; and when (SteadyMsec) the picture
    // counts as lost unless a frame comes: each open stream's silence, from its last frame or its
    // open when that was later, has then lasted its loss bound.
    struct PictureWatch
    {
        bool watched = false;
        bool pictured = false;
        bool awaiting = false;
        qint64 lostAt = 0;
    };
    PictureWatch WatchPicture();
    // A server may start a session at its next key frame: its first picture may take this long
    // after the open, as long as the session's read time-out, which drops it when nothing comes.
    static constexpr int kFirstPictureMsec = CRTSP4::kReadTimeoutMsec;
    // How long a stream whose frames come `intervalMsec` apart may be silent before its picture
    // counts as lost: three intervals, as a tile waits for key frames, at least
    // CDeviceChecker::kPictureLostMsec and at most kFirstPictureMsec, after which the session and
    // the tile give it up as well. A stream whose interval is not known yet has the most. A
    // stream's interval is the shorter of its last two gaps between frames of one set-up, or the
    // longest gap of kPictureLostMsec or more it has shown since its open when that is longer.
    static qint64 LossBoundMsec(qint64 intervalMsec);
    // How long a connected session may bring no frame before the checks give it up and set it
    // up again: its read time-out, which gives up a connection that brings no bytes at all.
    static constexpr int kSessionSilenceMsec = CRTSP4::kReadTimeoutMsec;
    // Milliseconds of the steady clock.
    static qint64 SteadyMsec();

    // The checker's device information; of its stream figures (fields 1 to 4) only what the
    // delivered stream's frames measure is given out, none while no frame arrives.
    void OnUpdateDeviceInfo(const CDeviceInfo &info);
    CDeviceInfo GetDeviceInfo() const;

    // A camera of this plug-in takes no PTZ commands: nothing is sent, so nothing is done.
    bool DoPTZ(_XDIPTZBASE *) { return false; }
    bool DoManualTrigger(_XDITRIGGERBASE *) { return false; }

    void onScanMatch(ParamScanMatch) override { }
    void onMetaData(_MetaDataParam param) override;

    QString GetURL() const;
    QString GetID() const;
    QString GetPassword() const;
    QString GetAddress() const;
    int GetPort() const;
    Onvif *GetOnvifManager() const { return m_pOnvif; }
    CXDILive *GetXDILive() const { return m_pOwner; }
    CDeviceChecker *GetDeviceChecker() const { return m_pChecker.get(); }

    // Time limit of a new session manager's start (the session thread sets itself up).
    static constexpr int kInitializeTimeoutMsec = 5000;

public slots:
    void OnNotifyMsg(int type, int error);

private:
    // Measures a frame of the delivered stream, assembled or let go by.
    void AddToGauge(const _XDISTREAMDATA *frame);

    std::vector<QSharedPointer<CRTSPManager>> m_streams;
    std::shared_ptr<CDeviceChecker> m_pChecker;
    CDeviceInfo m_deviceInfo;
    std::atomic<CXDILive *> m_pOwner;
    QMutex m_streamLock;
    mutable QMutex m_infoLock;
    std::atomic<XDI_LIVE_STREAM_TYPE> m_requested {XDI_LIVE_STREAM_FIRST};
    std::atomic<XDI_LIVE_STREAM_TYPE> m_delivered {XDI_LIVE_STREAM_FIRST};
    std::atomic<qint64> m_lastMotion {0};
    std::atomic<qint64> m_lastAlarm {0};
    std::atomic<qint64> m_lastKind1 {0};
    // Frames received on each stream, and what the checker saw at its previous look.
    std::atomic<quint64> m_received[2] = {{0}, {0}};
    quint64 m_receivedSeen[2] = {0, 0};
    // Whether each stream's session was found silent at the previous check; the checker's thread,
    // reset by an open under the stream lock.
    bool m_silentSeen[2] = {false, false};
    // When each stream last brought a frame (SteadyMsec, 0 for never), and when it was opened
    // after being closed.
    std::atomic<qint64> m_frameAt[2] = {{0}, {0}};
    // The last two gaps between frames of one set-up of each stream, and the longest of at least
    // CDeviceChecker::kPictureLostMsec, -1 for none since its open; written by its session's
    // thread.
    std::atomic<qint64> m_lastGap[2] = {{-1}, {-1}};
    std::atomic<qint64> m_olderGap[2] = {{-1}, {-1}};
    std::atomic<qint64> m_slowGap[2] = {{-1}, {-1}};
    // Stream `index`'s loss bound, from its gaps.
    qint64 StreamLossBound(size_t index) const;
    // When stream `index`'s silence reaches its loss bound; under the stream lock.
    qint64 StreamLostAt(size_t index) const;
    std::atomic<qint64> m_openedAt[2] = {{0}, {0}}; // read by the session threads too
    // Whether stream `index` waits for its first frame since its open (see WatchPicture); under
    // the stream lock.
    bool AwaitsFirstFrame(size_t index, qint64 now) const;
    // Whether the filled slot `index`'s session has been silent for kSessionSilenceMsec; under
    // the stream lock.
    bool IsSessionSilent(size_t index, qint64 now) const;
    // The frames passed on, measured for the channel status.
    CStreamGauge m_gauge;
    QElapsedTimer m_clock;
    Onvif *m_pOnvif = nullptr;
    // Written by Connect, read by the checker's thread; with whether the event stream was
    // opened with it and not closed since, and whether the program wants the camera's events.
    mutable QMutex m_connectLock;
    _ONVIF_CONNECT_T m_connect;
    bool m_eventsOpen = false;
    bool m_eventsWanted = true;
    // Held by Connect, SetEventsWanted and Disconnect from their decision on the event stream
    // until its open or close has been called (each only posts to the library's thread, a close
    // waiting at most 2 s for a callback under way), so that the stream is as the last decision
    // left it. Taken before the connection lock, never under it.
    QMutex m_eventsLock;
    std::function<void()> m_eventsDecided;
};
