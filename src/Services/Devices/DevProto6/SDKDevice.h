#pragma once

// One device of the device SDK as this plug-in uses it: one SDK device id, one login, the
// requests sent under that id and what their answers leave behind. Owned through shared_ptr only
// (the device manager's table, the three callbacks the SDK holds, and callers for the length of
// one operation). Answers, frames and connection notices arrive on the SDK's network threads.
//
// Locks (never two at once, except delivery under a slot lock, whose callback may take the state
// or work lock): each callback slot has a recursive read-write lock (registration writes,
// delivery reads for the whole callback, so re-registering waits out a running callback); the
// state lock (not recursive) guards the stored records, channel sets and session id; the work
// lock guards the table of synchronous works. Flags and counters are atomics.
#include "KeyToValues.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIInterfaceTypes.h"
#include "Framework/XDIRecords.h"

#include <QList>
#include <QReadWriteLock>
#include <QSharedPointer>

#include <QMap>

#include <atomic>
#include <bitset>
#include <climits>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum eOPMode : uint32_t {
    OPMODE_LIVE = 1,
    OPMODE_LIVE_STREAM = 2,
    OPMODE_SEARCH = 4,
    OPMODE_EXPORT = 8,
};

enum eSocketConnectType : int {
    SOCKET_CONNECT_DIRECT = 2,
    SOCKET_CONNECT_P2P = 7,
    SOCKET_CONNECT_ZOVERO = 8,
};

struct SyncWork
{
    int state = 0; // 0 waiting, 1 partial, 2 done, -1 failed
    // The request code the work waits on (0 when entered by hand): the SDK reports a refused or
    // unsent request by its code alone, with no packet to name the work.
    uint32_t request = 0;
    QList<QSharedPointer<char>> packets; // whole answers (header and payload), in arrival order
};

class SdkDevice : public std::enable_shared_from_this<SdkDevice>
{
public:
    using FrameCallback = void (*)(long long packet, long long context);
    using EventCallback = void (*)(long long packet, long long extra, long long context);
    static constexpr int kChannels = 512;
    using ChannelSet = std::bitset<kChannels>;

    explicit SdkDevice(eOPMode mode);
    ~SdkDevice();
    SdkDevice(const SdkDevice &) = delete;
    SdkDevice &operator=(const SdkDevice &) = delete;

    // The SDK's device id (>= 0) with the three callbacks registered, or a negative result.
    int create(_KeyToValues &connect);
    void destory();

    // The owner receives frames and events through the functions and this device's notices
    // through `handlers` under the handle `owner`. All null before the owner goes.
    void registerLiveCallback(FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                              unsigned long long owner);
    void registerSearchCallback(FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                                unsigned long long owner);
    void registerExportCallback(FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                                unsigned long long owner);

    int id() const { return m_id.load(); }
    eOPMode mode() const { return m_mode; }
    bool isConnected() const { return m_connected.load(); }
    // Whether the last login was refused or its connection failed (cleared when a login is sent).
    bool isLoginFailed() const { return m_loginFailed.load(); }
    bool isOpenLiveStream() const { return m_liveStreamOpen.load(); }
    // Whether a device-information answer has been stored (it fixes the live frame kind).
    bool hasDeviceInfo() const { return m_deviceInfoReceived.load(); }
    void setStreamType(int type) { m_streamType.store(type); }
    int streamType() const { return m_streamType.load(); }
    bool isSetDST() const;
    uint32_t dstStartTime() const;
    uint32_t dstEndTime() const;
    int getDeviceMaxChannel() const;
    static void doArrayDeleteSyncWork(char *packet);

    // Login and session.
    bool login(const std::string &user, const std::string &password, unsigned int oemCode);
    bool dxaulogin(const std::string &user, const std::string &password, unsigned int oemCode);
    std::string sessionId() const;
    void setSessionId(const std::string &id);
    void disconnect();

    // Channel sets. A channel outside 0-511 is refused with a log line and changes nothing.
    bool isExistLiveChannel(int channel) const;
    bool setLiveChannel(int channel);
    bool resetLiveChannel(int channel);
    void resetLiveChannel();
    bool isAnyLiveChannel() const;
    int getLiveChannelCount() const;
    ChannelSet getLiveChannelMask() const;
    void setLiveChannelMask(const ChannelSet &mask);
    QList<int> getCurLiveChannel() const;
    ChannelSet getEventChannelMask() const;
    void setEventChannelMask(const ChannelSet &mask);

    // Stream and event requests; each answers whether the SDK queued it.
    bool openLiveStream(unsigned int kindMask);
    bool changeLiveStream(unsigned int kindMask);
    bool stopLiveStream();
    bool startLiveEvent(unsigned int first, unsigned int second);
    bool stopLiveEvent();
    bool reqDeviceInfo();
    bool reqMediaInfo();
    bool reqRecordStatus();
    bool reqSateliteState();

    // Synchronous works. A request with a wait key enters its work before it is handed to the
    // SDK and removes it again when the SDK refuses it.
    // Enters (or replaces) a waiting work; the request procedure calls it before the SDK call.
    void enterSyncWork(int key, uint32_t request = 0);
    bool isSyncWork(int key) const;
    bool isDoneSyncWork(int key) const;
    // Done within the time-out; a work the device failed (state -1) or that vanished ends the
    // wait at once, not done.
    bool isDoneSyncWorkWait(int key, unsigned int timeoutMs) const;
    void removeSyncWork(int key);
    QList<QSharedPointer<char>> getSyncWorkValue(int key);
    // One synchronous request from send to answers: `send(key)` sends it with a wait key; its
    // answers, when it is done within `timeoutMs`. Empty when not sent, failed or late (a late
    // work is removed, so its answers do not pile up).
    template<class Send>
    QList<QSharedPointer<char>> collectSyncWork(unsigned int timeoutMs, Send send)
    {
        int key = 0;
        if (!send(key))
            return {};
        if (!isDoneSyncWorkWait(key, timeoutMs)) {
            removeSyncWork(key);
            return {};
        }
        return getSyncWorkValue(key);
    }
    int syncWorkState(int key) const; // -2 when absent

    // Stored records (copies).
    std::vector<uint8_t> getDeviceInfo() const; // 280 bytes
    std::vector<uint8_t> getEquipInfo() const; // 20 bytes
    QList<int> getRecordStatus() const;
    // The 19268-byte record; waits up to 1.5 s for a first answer and asks for a new one.
    std::vector<uint8_t> getSatelliteState();
    std::string getStreamName(int channel, int stream) const;
    int cameraCount() const;

    // Recorded data (search and export devices). The playback table maps a channel to the
    // stream it plays from (0 first, 1 second); it is guarded by the state lock.
    bool isExistPBChannel(int channel) const;
    void upsertPBChannel(int channel, int stream);
    void removePBChannel(int channel);
    void clearPBChannel();
    QList<int> getAllPBChannel() const;
    std::vector<uint8_t> getRecordInfo() const; // 16 bytes
    bool isOpenPlaybackStream() const { return m_playbackStreamOpen.load(); }
    unsigned long long lastPlaybackSeq() const { return m_lastPlaybackSeq.load(); }
    void SetLastPBSeq(unsigned long sequence) { m_lastPlaybackSeq.store(sequence); }

    bool reqPBStart(unsigned int p1, unsigned int p2, int p3, int p4, unsigned int p5, int p6, unsigned int p7,
                    unsigned int p8, bool flag);
    bool reqPBControl(unsigned int action, unsigned int p2, unsigned int p3, int p4, int p5, unsigned int p6, int p7,
                      unsigned int p8, unsigned int p9, bool flag);
    bool reqPBStop();
    bool reqPBPause();
    bool reqPBResume();
    bool reqPBTimeChange(unsigned int time, unsigned int time2, int firstOverlap, int lastOverlap);
    bool reqPBDirChange(int direction);
    bool reqPBSpeedChange(unsigned int speed1, unsigned int speed2);
    bool reqPBAudioOn(unsigned int channel);
    bool reqPBAudioOff(unsigned int channel);
    bool reqPBGotoFirst();
    bool reqPBGotoLast();
    bool reqPBStepChange(int direction);
    bool reqPBMediaChange();
    bool reqPBPreview(unsigned int time, int overlapId);
    // A playback speed step as the device's pair (first, second); the control request carries
    // second, then first.
    static std::pair<uint32_t, uint32_t> cvtV9SpeedToSdkSpeed(int step);

    bool reqThumbnail(int channel, unsigned int time, int overlapId, unsigned int interval, int count);
    bool reqTimeLineInfo(unsigned int unit, unsigned int start, unsigned int end, int overlapId, int overlapId2);
    // Only when the record information says the device keeps overlapped sections (byte 14).
    bool reqOverlapInfo(unsigned int time, int &key, bool wait);
    bool reqEventCount(unsigned int start, unsigned int end, int startIndex, int endIndex, std::list<int> *channels,
                       int eventBits, int &seq, bool wait);
    bool reqEventList(unsigned int start, unsigned int end, int startIndex, int endIndex, std::list<int> *channels,
                      int eventBits, int eventCount, int &seq, bool wait);
    bool reqVASerarchCount(unsigned int start, unsigned int end, int startIndex, int endIndex, std::list<int> *channels,
                           int vaBits, int &seq, bool wait);
    bool reqVASerarchList(unsigned int start, unsigned int end, int startIndex, int endIndex, std::list<int> *channels,
                          int vaBits, int &seq, bool wait);
    bool reqPosSerarchCount(unsigned int start, unsigned int end, int startIndex, int endIndex,
                            std::list<int> *channels, const std::string &keyword, int &seq, bool wait);
    bool reqPosSerarchList(unsigned int start, unsigned int end, int startIndex, int endIndex, std::list<int> *channels,
                           const std::string &keyword, int &seq, bool wait);

    // The device SDK's callbacks (public for the tests that feed answers directly).
    void process_response(_KeyToValues &result, void *packet);
    void connect_notify(_KeyToValues &keys);
    void disconnect_notify(_KeyToValues &keys);
    void send_notify_message(_XDINOTIFYMSG *message);
    void send_disconnect_notify();

    static constexpr int kNoWait = INT_MIN;

    // PTZ control: one request each, nothing awaited. Speeds and numbers go out as their low byte.
    bool doPTZStop(int channel);
    bool doPTZUp(int channel, int speed);
    bool doPTZDown(int channel, int speed);
    bool doPTZLeft(int channel, int speed);
    bool doPTZRight(int channel, int speed);
    bool doPTZUpL(int channel, int tiltSpeed, int panSpeed);
    bool doPTZUpR(int channel, int tiltSpeed, int panSpeed);
    bool doPTZDownL(int channel, int tiltSpeed, int panSpeed);
    bool dOPTZDownR(int channel, int tiltSpeed, int panSpeed);
    bool doPTZTele(int channel, int speed);
    bool doPTZWide(int channel, int speed);
    bool doPTZNear(int channel, int speed);
    bool doPTZFar(int channel, int speed);
    bool doPTZSmartFocus(int channel);
    bool doPTZOpen(int channel, int speed);
    bool doPTZClose(int channel, int speed);
    bool doPresetGo(int channel, int preset);
    bool doPresetSet(int channel, int preset);
    bool doTourPreset(int channel, int tour);
    bool doTourPattern(int channel, int tour);
    bool doTourScan(int channel, int tour);

    // Camera status, backup and two-way audio. `seq` is written only when the work was entered.
    bool reqCamStatus(int value, int &seq, bool wait);
    void resCamStatus(_KeyToValues &result, char *packet);
    bool reqBackupSize(int stream, unsigned int start, unsigned int end, int startIndex, int endIndex,
                       std::list<int> *channels, int &seq, bool wait);
    bool reqBackupStart(int stream, unsigned int start, unsigned int end, int startIndex, int endIndex,
                        std::list<int> *channels);
    bool reqBackupStop();
    int backupState() const { return m_backupStatus.load(); }
    // The largest audio block one request carries (the device SDK's frame limit less the header).
    static constexpr int kMaxAudioBlock = 10485760 - 36 - 68;
    bool req2wayAudio(char *data, int length);
    bool req2wayAudio(bool on);

    // Device configuration requests; the shell command may wait for its answer.
    bool reqShellCmd(const std::string &command, int &seq, bool wait);
    bool reqDivisionControl(int command, int p2, int p3, int p4, int p5, int p6,
                            const std::vector<unsigned int> &values);
    bool reqChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &records, unsigned short b,
                          unsigned int c, int d, int e);

    // Frame-rate counter.
    void calcFPS();
    float averageFPS() const { return m_fpsAverage; }
    unsigned int fpsSamples() const { return m_fpsSamples; }
    unsigned int fpsFrames() const { return m_fpsFrames; }
    // The wall clock calcFPS reads, in milliseconds; the tests set their own.
    void setFpsClock(unsigned int (*clock)());
    static unsigned int wallClockMs();

    // Stored records (copies) beside the ones above.
    QList<int> getRecordState() const { return getRecordStatus(); }

private:
    struct Slot
    {
        mutable QReadWriteLock lock {QReadWriteLock::Recursive};
        FrameCallback frame = nullptr;
        EventCallback event = nullptr;
        CCameraHandlerManager *handlers = nullptr;
        unsigned long long owner = 0;
    };

    // The one request procedure: list (with "USE_SSL" first for logins), the payload given up
    // to the SDK, the work entered before the call and removed on refusal.
    static void registerCallback(Slot &slot, FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                                 unsigned long long owner);
    bool sendRequest(uint32_t code, int subCommand, char *payload, int waitKey = kNoWait, bool login = false);
    uint32_t nextSequence() { return uint32_t(++m_requestCounter); }
    int liveFrameKind() const;
    bool sendPlayback(char *payload, uint32_t sequence, bool openStream);
    // Channel words carry bit 21 unless `plainWords` (the preview's words have bits 20 and 21 clear).
    char *playbackPayload(uint32_t sequence, uint32_t action, bool withChannels, bool flag, size_t *size,
                          bool plainWords = false);
    bool reqMetaSearch(uint32_t code, uint32_t kind, unsigned int start, unsigned int end, int startIndex, int endIndex,
                       std::list<int> *channels, uint32_t bits, const std::string *keyword, int &seq, bool wait);
    bool loginRequest(uint32_t code, const std::string &user, const std::string &password, unsigned int oemCode);
    void storeWork(int key, const uint8_t *packet, size_t size, int32_t searchState, bool bySearchState);
    void failWork(int key);
    // Every work still waiting on `request` (the plain request code) ends as failed.
    void failWorksOf(uint32_t request);
    // Every work still waiting ends as failed: no answer can come any more.
    void failAllWorks();
    void onLoginAccepted(const std::string &session);
    void onLoginAnswer(const uint8_t *payload, uint32_t length, bool second);
    void onDeviceInfo(const uint8_t *payload, uint32_t length);
    void onMediaInfo(const uint8_t *payload, uint32_t length);
    void deliverFrame(Slot &slot, const uint8_t *packet);
    void deliverEvent(Slot &slot, const uint8_t *packet);
    void notify(uint32_t type);
    Slot &ownerSlot();
    static bool validChannel(int channel, const char *what);

    std::atomic<int> m_id {-1};
    const eOPMode m_mode;
    std::atomic<int> m_streamType {0};
    std::string m_address; // for log lines; written by create under the state lock
    unsigned int m_port = 0;

    Slot m_live;
    Slot m_search;
    Slot m_export;

    std::atomic<unsigned long long> m_requestCounter {0};
    std::atomic<unsigned long long> m_lastPlaybackSeq {0};
    std::atomic<bool> m_connected {false};
    std::atomic<bool> m_loginFailed {false};
    std::atomic<bool> m_liveStreamOpen {false};
    std::atomic<bool> m_playbackStreamOpen {false};
    std::atomic<bool> m_destroying {false};
    std::atomic<bool> m_satelliteReceived {false};
    std::atomic<bool> m_deviceInfoReceived {false};
    std::atomic<int> m_playbackStatus {-1};
    std::atomic<int> m_backupStatus {1};

    mutable QReadWriteLock m_stateLock; // guards everything down to m_session
    ChannelSet m_liveChannels;
    ChannelSet m_eventChannels;
    std::vector<uint8_t> m_deviceInfo; // 800 bytes
    std::vector<std::vector<uint8_t>> m_cameras; // 14 bytes each
    std::vector<std::vector<uint8_t>> m_media; // 444 bytes each
    QList<int> m_recordStatus;
    std::vector<uint8_t> m_satellite; // 19268 bytes
    bool m_dst = false;
    std::string m_session;
    QMap<int, int> m_pbChannels; // channel -> stream index

    mutable QReadWriteLock m_workLock; // guards m_works
    QMap<int, SyncWork> m_works;

    // Touched only by calcFPS, which nothing calls concurrently.
    unsigned int (*m_fpsClock)() = nullptr;
    unsigned int m_fpsFrames = 0;
    unsigned int m_fpsNow = wallClockMs();
    unsigned int m_fpsLast = m_fpsNow;
    unsigned int m_fpsElapsed = 0;
    unsigned int m_fpsSamples = 0;
    float m_fpsAverage = 0;

    bool ptzRequest(int channel, uint32_t action, std::initializer_list<std::pair<int, int>> bytes);
};
