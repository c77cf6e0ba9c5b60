#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

class CLiveManager;
class Onvif;
struct _ONVIF_DEVICE_STATUS_INFO;

// What the device checker learns of a camera: nine texts, of which the checker fills 1 to 4
// (codec, resolution, frame rate, bit rate of the monitored stream) and 9 (firmware).
class CDeviceInfo
{
public:
    QString strField1;
    QString strField2;
    QString strField3;
    QString strField4;
    QString strField5;
    QString strField6;
    QString strField7;
    QString strField8;
    QString strField9;
};

// The watchdog of one camera's live session. Every 5 s, while the session is connected (not
// paused), its own thread lets the live manager revive dropped RTSP sessions, looks at the
// picture and then asks the camera for its status over ONVIF. The camera counts as reachable
// when it answers ONVIF or when its RTSP sessions delivered frames since the previous check: a
// camera that streams but has no ONVIF service keeps its video. A stream the program has open
// that delivered nothing for its loss bound (CLiveManager::LossBoundMsec, from the stream's own
// pace, at least kPictureLostMsec), counted from its last frame or from its open, is what the
// operator watches lost: the camera then counts as unreachable however its ONVIF service or its
// RTSP server answer, as a camera whose server is gone does, until a frame comes again; the
// checker looks when that time is up, between its cycles and while an ONVIF request is out too,
// and tells the loss without asking the camera anything. A picture lost, or not come yet, is
// looked for every kReturnLookMsec, also while a request is out, and "connected" is told with its
// first frames; a late answer only updates the figures. A camera on no tile without an ONVIF
// service counts as reachable when its RTSP server answers, within the time a stream's set-up is
// allowed. Until an open stream has brought its first frame the camera is neither connected nor
// lost, and a stream still setting up or whose server answered its PLAY may wait
// CLiveManager::kFirstPictureMsec for it (a slow set-up, a server that starts at its next key
// frame). A paused checker (the camera disconnected) tells nothing: a pause ends a probe under
// way as a stop does, and a check that ends paused reports neither state.
// The first reachable check after a silence reports
// "connected" (message 1); an unreachable one reports "disconnected" (message 2). A check marks
// the RTSP sessions found quiet at it and at the check before (no frame for their read time-out,
// counted from the last frame or from their own set-up's start) not connected, so that the next
// cycle sets them up again: a stream whose connection stays open but carries nothing is revived
// also while the camera's other stream flows, and a slow one between two frames is not.
class CDeviceChecker
{
public:
    explicit CDeviceChecker(CLiveManager *manager);
    ~CDeviceChecker();

    CDeviceChecker(const CDeviceChecker &) = delete;
    CDeviceChecker &operator=(const CDeviceChecker &) = delete;

    void start();
    // Ends the thread after the cycle in progress and joins it; at once when never started.
    void stop_wait();

    void setPause(bool pause);
    bool isPause() const;
    void setStop(bool stop);
    bool isStop() const;
    void setConnected(bool connected);
    bool isConnected() const;
    // Connected unless paused, the pause tested in the same step; true when it was set so now
    // (it was neither paused nor connected).
    bool setConnectedUnlessPaused();
    // Paused and not connected, in one step: the camera was disconnected.
    void pauseDisconnected();
    void setLiveManager(CLiveManager *manager);
    CLiveManager *getLiveManager() const;

    void NotifyMsg(int type, int param);
    // A stream was opened: its first frames are looked for from now on, not from the next cycle.
    void LookForFirstPictures();
    // Nothing is sent to the camera for a trigger.
    bool DoManualTrigger(int, int) { return false; }

    // The fewest milliseconds of silence that lose a picture: longer than a stream's reads are
    // batched, shorter than a cycle.
    static constexpr int kPictureLostMsec = 4000;
    // Short beside a cycle; only while the picture is lost or not come yet.
    static constexpr int kReturnLookMsec = 250;

    // The next wait of a probe that has waited `waitedMsec` of its `limitMsec`: a step at most,
    // never less than 1 ms (Qt's socket waits take -1 for no time-out at all), 0 once the limit
    // is reached. The caller reads its clock once for each.
    static int ProbeStepMsec(qint64 waitedMsec, int limitMsec);

    // For tests: the length of one cycle (5 s); a cycle under way is measured against it too.
    void SetCheckInterval(int msec);
    // For tests: runs the ONVIF status request on a thread of its own, as std::async does, which
    // throws std::system_error when no thread can be made. Null: std::async's.
    using RequestLauncher = std::function<std::future<int>(std::function<int()>)>;
    void SetRequestLauncher(RequestLauncher launcher);

private:
    void work();
    enum Wake { WakeCycle, WakePictureLost, WakePictureBack };
    // Sleeps until a cycle has passed since `start` or stop is set, or until the picture is lost
    // or, lost before, brings frames again.
    Wake WaitCycle(std::chrono::steady_clock::time_point start);
    // A wake between cycles tells only the picture's loss or its return.
    void CheckDevice(Wake wake);

    enum PictureLook { PictureFlowing, PictureLost, PictureUnjudged };
    // Looks at the picture once m_pictureDue has come, with `wait` (on m_waitLock) held, released
    // while the manager is asked: moves m_pictureDue on when frames came since, clears it when
    // the picture is lost or is for the next check to judge.
    PictureLook LookAtDuePicture(std::unique_lock<std::mutex> &wait);
    // Looks whether the lost picture flows again once m_returnDue has come, with `wait` held as
    // above: true when it does (m_pictureDue watches it again), else m_returnDue moves on.
    bool LookForReturn(std::unique_lock<std::mutex> &wait);
    // The camera's status over ONVIF, looking at the picture while the request is out (a camera
    // whose path is cut holds it its whole time-out); `pictureJudged` is set when its loss, its
    // return or its first pictures were told meanwhile.
    int AskDeviceStatus(CLiveManager *manager, Onvif *onvif, _ONVIF_DEVICE_STATUS_INFO *status, bool *pictureJudged);
    void TellDisconnected();
    // Disconnected, and its return looked for.
    void TellPictureLost();
    void TellConnected();

    // The flags and the manager pointer are each read or written under the spin lock, never
    // across a call.
    class SpinGuard
    {
    public:
        explicit SpinGuard(std::atomic_flag &lock);
        ~SpinGuard();

    private:
        std::atomic_flag &m_lock;
    };

    std::thread m_thread;
    CLiveManager *m_pManager = nullptr;
    mutable std::atomic_flag m_lock = ATOMIC_FLAG_INIT;
    bool m_stop = false;
    bool m_pause = true;
    bool m_connected = false;
    std::atomic<int> m_intervalMsec {5000};
    // The cycle's sleep: woken by setStop and SetCheckInterval, which change what it waits for
    // under m_waitLock, so that no wake-up falls between its look and its wait.
    std::mutex m_waitLock;
    // When (CLiveManager::SteadyMsec) the picture that flowed at the last check has been silent
    // for its loss bound unless frames came since, 0 when none flowed; under m_waitLock.
    qint64 m_pictureDue = 0;
    // When to look again whether the picture, lost or not come yet, flows, 0 when it does or is
    // not watched; under m_waitLock.
    qint64 m_returnDue = 0;
    RequestLauncher m_launchRequest; // under m_waitLock
    bool m_askedWithoutThread = false; // the checker's thread only
    std::condition_variable m_wake;
};
