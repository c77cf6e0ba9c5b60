#pragma once

#include "XDIManageBase.h"
#include "XDISearchItems.h"

#include "Basis/Common/MessageSender.h"
#include "Container/XDIEventType.h"
#include "vistaro/MediaTypes.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <list>
#include <string>
#include <vector>

class CPBManage;
class CXDILiveStream;
class CXDISearchStream;
class IRenderTarget;
class QGlobalConfig;
struct _XDIVCAMETA;
class XDISearchMessageCallback;
struct _FISHEYE_CONTROL;
class CXDIClipStream;
class QWidget;

// The hosts of the registration (name look-up) service and of the P2P relay service are settings
// of the application (QSettings); the sessions read them at every connect.
namespace XDIManageSettings {
// An empty or missing value leaves the look-up out.
constexpr const char *kZoveroHostKey = "Services/ZoveroHost";
constexpr const char *kP2PHostKey = "Services/P2PRelayHost";
QString ZoveroHost();
QString P2PHost();
// Whether a look-up's answer replaces the device's address and port: only the answer of a
// look-up that succeeded and named an IPv4 address (a shorter or failed answer changes neither).
bool UseZoveroAnswer(bool found, const QString &address);
} // namespace XDIManageSettings

// The path part of a stream URI: rtsp://h:554/a/b?x=1 gives /a/b?x=1, a text without a scheme
// is returned as it is, a URI with nothing after the host gives an empty text.
QString Parse_Rtsp_Uri(QString uri);

// One device session: everything that talks to one configured device goes through it. It binds
// the device's protocol plug-in once per family when it is made, and registers its own static
// handlers, through which the plug-in's network threads deliver messages and frames.
//
// The device record is never kept: every operation looks it up by the device key through the
// configuration hub and copes with its absence.
//
// Threads: made, connected and destroyed on the GUI thread; the status poller's thread calls
// UpdateStatus and Reconnect; the plug-in's threads enter through the handlers.
// Lock order: the open lock, then the stream lock, then a channel lock; the channel-map lock, the
// connected-flag lock and the connection-data lock are leaves.
class CXDIManage : public DeviceSession::CXDIBase, public CMessageSender
{
public:
    CXDIManage(int sessionId, PX_DEVICE_TYPE kind, const QString &deviceKey, int modelId, QGlobalConfig *config,
               bool eventChannelOption);
    ~CXDIManage() override;

    // --- Connection ------------------------------------------------------------------------------
    bool Connect(const QString &address, int port, int webPort, const QString &id, const QString &password,
                 LiveProtocol protocol, bool option) override;
    void Disconnect() override;
    bool Reconnect() override;
    bool IsConnected() override;
    bool IsAuthFailed() const { return m_bAuthFailed.load(); }
    // The registry's session is the device's connection. One made outside it (id -1: a quick
    // view's, a look-up's) is a further connection to the same device: its login, its loss and
    // the events it is sent are not the device's, which its registry session already reports.
    bool IsDeviceConnection() const { return GetManagerID() >= 0; }
    // The plug-in holds its connection and the device took the login: streams can be opened.
    bool IsLoggedIn() { return CXDIBase::IsConnected() && !IsAuthFailed() && IsConnected(); }
    void SetConnectInfo(QString address, int streamPort, int webPort, QString id, QString password);
    virtual QString GetIpfromZovero();

    // --- Playback side ---------------------------------------------------------------------------
    // One playback connection per session, set up once in its life (the views make a new
    // session for the next playback). Lock order: the playback lock, then the playback-stream
    // lock, then the engine's time lock; the playback lock is held across plug-in calls.
    //
    // Opens the playback stream and the device's recorded streams at `start` and gives the
    // first play command; null when the session already has a stream or the connect failed
    // (the failed stream is not kept). `kinds`: 1 video, 2 audio, 4 a third stream kind.
    virtual QSharedPointer<CXDISearchStream> ConnectPlaybackStream(CPBManage *engine,
                                                                   XDISearchMessageCallback *callback, QDateTime start,
                                                                   PLAYBACK_DIRECTION direction, unsigned int kinds,
                                                                   int);
    // Ends the playback stream of the session; the registry calls it when it deletes every session.
    virtual void DisconnectPlaybackStream();
    virtual bool IsPlaybackInitialized();
    virtual void PresetPlaybackDevice(CPBManage *engine, XDISearchMessageCallback *callback,
                                      std::list<_PLAYBACKDEVICEINFO> *devices);
    virtual void RemovePlaybackDevice(unsigned long long tile, bool keepConnection);
    virtual void RemovePlaybackDeviceAll();
    bool GetPresetPlaybackDevices(std::vector<QString> &keys);
    // Shows the recorded pictures of a device channel on the given display tile only.
    void swapDispChannel(int deviceChannel, int tile);
    virtual void SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE type);
    virtual XDI_PLAYBACK_STREAM_TYPE GetPlaybackStreamType();
    CPBManage *GetPBManage();
    QSharedPointer<CXDISearchStream> GetPlaybackStream();
    static void OnPlaybackInnerNotification(unsigned int id, unsigned long long value, unsigned long long context);
    virtual void OnPlaybackInnerNotificationCore(unsigned int id, unsigned long long value);
    // Whether a registration-service answer may replace the device's address and port: only a
    // look-up that succeeded, with an IPv4 address and a port in range.
    static bool IsUsableLookUpAnswer(bool answered, const QString &address, int port);
    // Ends the playback and drops the stream, so that its decode workers are gone before the
    // plug-ins are unloaded.
    void ReleasePlaybackStream();
    // The engines whose main session this is, as CPBManage::SetMainSession reports them. The
    // session lets each go when it is destroyed, however it was bound and whether or not its
    // playback ever connected: an engine must not call into a session that is gone. The engines
    // and the session are ended on their owner's thread.
    void AttachEngine(CPBManage *engine);
    void DetachEngine(CPBManage *engine);

    // Play commands; each is false without a playback stream or while the search connection
    // is down, and sends nothing then.
    virtual bool TimeJump(int year, int month, int day, int hour, int minute, int second, int overlapID);
    virtual bool Pause(bool useTime);
    virtual bool Resume();
    virtual bool ForwardPlay(int speed);
    virtual bool BackwardPlay(int speed);
    bool ForwardPlay();
    bool BackwardPlay();
    virtual bool SetPlaybackSpeed(int speed, bool forward);
    int GetPlaybackSpeed();
    static float AdjustPlaybackSpeed(int speed) { return speed == 0 ? 0.5f : float(speed); }
    virtual bool StepForward();
    virtual bool StepBackward();
    virtual bool Preview();
    virtual bool GoToFirst();
    virtual bool GoToLast();
    virtual bool GetOverlapIDs(QDateTime &time, std::vector<int> *ids);
    bool requestRangeRec1MinInfo(QDateTime time, int range);
    bool requestRangeRec30MinInfo(QDateTime time, int range);
    bool requestRangeRec1DayInfo(QDateTime time, int range);
    bool RequestThumbnail(int channel, QDateTime time, unsigned long long request, int value);
    // The estimate reaches the search callback's OnExportSize, from the plug-in's answer; when the
    // plug-in ends the call without one (not connected, no answer in its time, no estimate at all),
    // as kUnknownExportSize before this returns, so that no caller waits for an answer that never
    // comes.
    unsigned long long GetExportEstimate(std::list<int> *channels, QDateTime &start, QDateTime &end, bool useStartDst,
                                         bool useEndDst, int overlapID, bool includeViewer, unsigned int formats,
                                         bool stream1);
    // The export size answer that says the size is not known (every bit set).
    static constexpr unsigned long long kUnknownExportSize = ~0ULL;
    unsigned long long GetExportSize(std::list<int> *channels, QDateTime &start, QDateTime &end, bool useStartDst,
                                     bool useEndDst, int overlapID, bool includeViewer, unsigned int formats);
    bool setPlaybackFisheyeFiler(int tile, int filter, QString option);
    int getPlaybackFisheyeFiler(int tile);
    void setPlaybackFishEyeControl(int tile, _FISHEYE_CONTROL *control);
    // Set by the playback stream when it resumes after its own flow-control pause; the next
    // forward play carries it and clears it.
    void SetResumeFlag(bool on) { m_bResume.store(on); }

    // Recorded-event searches of a recorder, synchronous, under the playback lock. Null keys
    // take the devices of the playback.
    int GetEventCount(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                      std::vector<int> &eventTypes, int spare, int *count);
    int GetVAEventCount(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                        std::vector<int> &eventTypes, int spare, int *count);
    bool GetEvents(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                   int startIndex, int endIndex, std::vector<int> &eventTypes, int spare,
                   std::vector<_EventItem> *items);
    bool GetVAEvents(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                     int startIndex, int endIndex, std::vector<int> &eventTypes, int spare,
                     std::vector<_EventItem> *items);
    // A keyword with "," or "=" would break the filter text's fields: such a search is refused
    // (count 0, page false) without asking the device.
    int GetTextInCount(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                       std::vector<_TEXTIN_FILTER_ITEM> *filters, int limit);
    bool GetTextInDatas(std::vector<QString> *keys, int page, QDateTime start, QDateTime end, bool useStartDst,
                        bool useEndDst, std::vector<_TEXTIN_FILTER_ITEM> *filters, std::vector<_EventItem> *items,
                        int pageSize);
    bool GetTextInDetailDatas(_EventItem item, std::vector<QString> *texts);
    void SearchChannelChange(std::list<int> channels);
    void SearchChannelEnable(int channel);
    void SearchChannelDisable(int channel);
    void setSearchDXAULoginInfo(QString id, QString password);

    // --- Live streams ----------------------------------------------------------------------------
    using CXDIBase::SetViewLayout;
    // A caller holding a non-const key would otherwise reach the root's do-nothing forms.
    void DisconnectStream(QString &key) override { DisconnectStream(static_cast<const QString &>(key)); }
    bool UpdateRelayStream(QString &key, unsigned long long flags) override
    {
        return UpdateRelayStream(static_cast<const QString &>(key), flags);
    }
    virtual bool UpdateRelayStream(const QString &key, unsigned long long streamFlags);
    // Stops the stream of the key, closes its channel in the plug-in and drops it.
    virtual void DisconnectStream(const QString &key);
    void DisconnectStreamAll() override;
    // Takes the stream of the key out of the session, stopped; null when there is none.
    virtual QSharedPointer<CXDILiveStream> ClearStream(const QString &key, bool);
    void ClearStreamAll() override;
    // Opens the stream of a channel's device key, or hands out the one already open. A given
    // stream (one the caller made, such as an emergency-recording stream) is used as it is.
    // False when the key has no device record or the plug-in refuses the channel; the session's
    // maps are then as they were before the call. A caller that opens a key another caller is
    // opening waits for that open and gets its stream. Not to be called with the stream lock held.
    // While the device is not reached (the session is meant to reach it but is not connected: not
    // yet, or away) a refused channel is kept waiting instead: the stream stays, started, takes
    // its tiles, and the plug-in is asked again after each connect and status pass until it opens.
    virtual bool ConnectRelayStream(const QString &key, unsigned long long streamFlags,
                                    QSharedPointer<CXDILiveStream> *out, QSharedPointer<CXDILiveStream> *given);
    // Binding and unbinding a tile decide the stream's channel again (DecideChannel).
    bool SetDisplay(QString key, IRenderTarget *panel, int tile, bool);
    bool ClearDisplay(QString key, IRenderTarget *panel, int tile, bool clearVideo, bool flag, bool);
    int GetStreamDisplayCount(QString key);
    // The video frames that reached the stream of `key` so far, whether it waits for a key frame
    // and its last key-frame interval (CXDILiveStream::GetKeyFrameIntervalMs); false when no
    // stream of the key is open.
    bool GetStreamArrivals(const QString &key, quint64 *frames, bool *awaitingKeyFrame,
                           qint64 *keyFrameIntervalMs = nullptr);
    // The channel of the key's stream as every tile bound to it wants it (IRenderTarget::
    // ChannelWant): sent while any of them is shown, on the main stream while any shown one wants
    // that. The tiles' panels call it when what their tiles want changed (a page, a layout, a
    // stream picked); none of them chooses the channel for the others. False without a stream.
    // GUI thread, as binding is.
    bool DecideChannel(const QString &key);
    // The plug-in's channel choice as it stands; for a session's own single stream (an emergency
    // recording's), whose channel no tile shares.
    bool SetChannel(int channel, bool a, bool b, bool c);
    bool RemoveChannel(int channel);
    bool RemoveAllChannel();
    void LivePause(std::list<int> channels);
    void LiveResumeause(std::list<int> channels);
    // Two-way audio: at most one stream of the session captures the microphone, and only its
    // tiles say so. A stop ends two-way audio only for the stream that captures.
    void GetAudioInfo(QString key, _AV_CODEC_TYPE &codec, int &bitsPerSample, int &sampleRate);
    bool StartAudioCapture(QString key);
    bool StopAudioCapture(QString key);
    // Emergency-recording queries of the key's stream; empty or false without one.
    QString GetRecordFileName(const QString &key);
    QString GetDeviceName(const QString &key);
    bool CheckOperationERecord(const QString &key);
    void SetStreamType(XDI_LIVE_STREAM_TYPE type) override;
    virtual void SetViewLayout(int layout, REQ_PANEL panel);
    void SetLiveBuffering(bool on);
    bool IsLiveBuffering() const { return m_bLiveBuffering.load(); }
    // The clock of the session's live streams, those it holds and those it makes
    // (CXDILiveStream::SetClock); null for the steady clock. For tests, set before frames flow.
    void SetLiveStreamClock(qint64 (*clock)());
    int GetStreamCount();
    // How many channels hold an analytics record (at most the real channels, 0 to 256).
    int AnalyticsChannelCount();
    // Encoded microphone audio of a stream's two-way audio, for the plug-in.
    bool SetMicData(char *data, int length);

    // --- Commands --------------------------------------------------------------------------------
    bool DoPTZ(const char *command) override;
    virtual bool DoPTZ(_XDIPTZBASE *action);
    bool DoManualTrigger(int first, int second) override;
    void SetEventChannel(QSharedPointer<DEVICE_INFO> device) override;
    bool IsSupportLocrly() override;
    void SetSupportLocrly(bool on, QString a, QString b, QString c) override;
    bool setFisheyeFiler(QString key, int filter, QString option);
    int getFisheyeFiler(QString key);
    void setFishEyeControl(QString key, _FISHEYE_CONTROL *control);
    bool GetCameraConfig(int channel, bool &a, QString &text, bool &b);
    bool SetDivisionControl(XDI_CMD_DIVISON_CTRL command, int a, int b, int c, int d, int e,
                            const std::vector<unsigned int> &values);
    bool SetChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b, int c,
                          int d);
    bool GetPath(const std::string &key, std::vector<_XDI_PATH> &path);
    bool GetSatelliteState(_XDI_SATELLITE_STATE &state);
    bool GetAlarmCount(int &inputs, int &outputs);

    // --- Titles over HTTP ------------------------------------------------------------------------
    // Each blocks its caller for up to 2 s per request and touches no session data but the live
    // adapter, so any thread may call them. The record gives the address and login (for a
    // recorder's camera, the camera's own record).
    // Camera titles of a recorder, put before the caller's entries (IDIS and decoder kinds: from
    // the live plug-in, appended); false when the device did not answer 200.
    bool GetChildCameraTitle(QSharedPointer<DEVICE_INFO> device, std::vector<QString> &titles);
    bool SetChildCameraTitle(QSharedPointer<DEVICE_INFO> camera, QString title);
    // The device's own name, empty when it could not be read or the kind has no name page.
    QString GetDeviceTitle(QSharedPointer<DEVICE_INFO> device);
    bool SetDeviceTitle(QSharedPointer<DEVICE_INFO> device, QString title);

    // --- Channel status --------------------------------------------------------------------------
    void UpdateStatus() override;
    void OnUpdateStatus(XDI_CHANNEL_TYPE type, std::list<CXDIChannelStatus> *items);
    QSharedPointer<DEVICE_INFO> GetChildDevice(int channel);
    int GetMaxChannel();

    // --- Plug-in notifications -------------------------------------------------------------------
    // Registered on the adapters with the session as context.
    static void OnXDILiveMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context);
    static void OnXDILiveStream(unsigned long long handle, _XDISTREAMDATA *data, void *context);
    static void OnXDISearchMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context);
    static void OnXDISearchStream(unsigned long long handle, _XDISTREAMDATA *data, void *context);
    static void OnXDISetupMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context);
    virtual void OnXDILiveMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg);
    virtual void OnXDILiveStreamCore(unsigned long long handle, _XDISTREAMDATA *data);
    // The live streams count themselves in while they show or play what they receive. The
    // plug-in's stream handler is registered only while one does: a plug-in that has no handler
    // to hand frames to need not assemble them (a hidden wall costs little more than receiving).
    void CountWantedLiveStream(int change);
    bool IsLiveStreamHandlerOn() const { return m_bLiveHandlerOn.load(); }
    void UpdateLiveStreamHandler();
    // Turns one device event into an entry of the device event manager.
    void SetEventStatus(XDI_EVENT_TYPE kind, int channel, int value, int subValue, unsigned int time,
                        unsigned long long extra);

    // --- Recorded-data search notifications (XDIManageSearchNotify.cpp) ------------------------------
    // The object told of search connection changes, record ranges, thumbnails and export sizes;
    // not owned. The playback connect stores it; until then the notices that need it are dropped.
    // Setting waits for the notices the old callback is receiving, so that once it returns the
    // old one may be freed; not from inside a notice of this session.
    void SetSearchCallback(XDISearchMessageCallback *callback);
    // Clears the callback when it is `callback`, with the same wait.
    void DetachSearchCallback(XDISearchMessageCallback *callback);
    virtual void OnXDISearchMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg);
    virtual void OnXDISearchStreamCore(unsigned long long handle, _XDISTREAMDATA *data);
    // Frames queued in the playback stream, 0 without one.
    long GetXDIQueueSize();
    void ClearXDIPlaybackBuffer();
    // Asks the device for its first and last recorded times; the answer reaches the search
    // callback's OnRecStartEndInfoCallback. False without a playback stream.
    bool requestRecStartEndInfo();
    // The device's playback stream came back: a running playback pauses and resumes at its
    // speed, a paused or stopped one jumps to its current time (on the inner channel's worker).
    void ResumePlaybackAfterInterruption();

    // --- Export side (XDIManageExport.cpp) -------------------------------------------------------
    // Messages to the export's owner on the session's own channel (first value the session):
    // 3 finished, 4 connection lost, 5 failed, 6 progress in percent, 7 data size in bytes.
    CXDIClipStream *ConnectExportSession(bool hashOption);
    void DisconnectExportSession();
    virtual void OpenExportStream(QString key, QDateTime start, unsigned int kinds);
    virtual void OpenExportStreamEx(QStringList keys, QDateTime start, unsigned int kinds);
    virtual void CloseExportStream(QString key, unsigned int kinds);
    virtual void CloseExportStreamAll(unsigned int kinds);
    virtual bool Export(QDateTime start, QDateTime end, bool startDst, bool endDst, unsigned long long totalSeconds,
                        int overlappedId, bool includeViewer, std::list<int> *channels);
    virtual void CancelExport();
    virtual bool PauseExport() { return false; }
    virtual bool ResumeExport() { return false; }
    virtual bool IsExportInitialized();
    virtual void SetExportStreamType(bool stream1) { m_bExportStreamType = stream1; }
    void setExportDXAULoginInfo(QString id, QString password);
    void ExportDXAULogin(QString id, QString password);
    void SetExportFilePath(const QString &path);
    void SetExportPassword(const QString &password);
    void SetExportFormat(unsigned int format) { m_nExportFormat = format; }
    // The export streams opened so far: device key and kinds, in opening order.
    QList<QPair<QString, unsigned int>> GetExportStreams();
    static void OnXDIExportMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context);
    static void OnXDIExportStream(unsigned long long handle, _XDISTREAMDATA *data, void *context);
    static void OnExportStreamNotification(unsigned int type, unsigned long long first, unsigned long long second,
                                           unsigned long long context);
    static void OnExportInnerNotification(unsigned int type, unsigned long long value, unsigned long long context);
    virtual void OnXDIExportMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg);
    virtual void OnXDIExportStreamCore(unsigned long long handle, _XDISTREAMDATA *data);
    // The plug-in's stream mask for a set of export kinds (1 video, 2 audio, 4 the third kind).
    static unsigned int ExportStreamMask(unsigned int kinds);

    // --- Setup side (XDIManageSetup.cpp) ---------------------------------------------------------
    // Firmware progress (message 80) and status (81) come back as the device record's signals.
    bool ConnectSetupSession(QString address, int port, int, QString id, QString password, QString, bool isAsync,
                             int waitTime);
    void DisconnectSetupSession();
    bool IsConnectSetupSession();
    bool ShowSetup();
    bool OpenSetup(QString address, int port, QString id, QString password);
    bool UpgradeFirmware();
    // False, without asking the plug-in, for a path that names no readable, non-empty file.
    bool UpgradeFirmware(QWidget *parent, unsigned int option, QString path);
    virtual void OnXDISetupMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg);

    // --- Catalogue and records -------------------------------------------------------------------
    int GetModelID() const { return m_nModelId; }
    int GetProtocolID();
    // Why the session has no live plug-in to reach its device with (the catalogue names none for
    // its model, or the plug-in did not load); empty when it has one. Set once by the constructor.
    QString PluginProblem() const { return m_strPluginProblem; }
    QSharedPointer<DEVICE_INFO> getDeviceInfo();
    QGlobalConfig *GetGlobalConfig() const { return m_pConfig; }

    // The family bindings, for the callers that drive a family directly.
    CXDILiveAdapter *GetLiveAdapter() { return &m_liveAdapter; }
    CXDISearchAdapter *GetSearchAdapter() { return &m_searchAdapter; }
    CXDIExportAdapter *GetExportAdapter() { return &m_exportAdapter; }
    CXDISetupAdapter *GetSetupAdapter() { return &m_setupAdapter; }

protected:
    // For sessions built on this one (the emergency-recording session): the stream of a key or
    // of a channel, looked up under the stream lock; null when there is none.
    QSharedPointer<CXDILiveStream> FindStream(const QString &key)
    {
        QMutexLocker locker(&m_streamLock);
        return m_mapLiveStreams.value(key);
    }
    QSharedPointer<CXDILiveStream> FindStreamOfChannel(int channel)
    {
        QMutexLocker locker(&m_streamLock);
        const auto key = m_mapChannels.constFind(channel);
        return key == m_mapChannels.constEnd() ? QSharedPointer<CXDILiveStream>() : m_mapLiveStreams.value(*key);
    }
    // The session's own connection flags, for a session that answers its connection messages
    // itself: connected sets the connected flag and clears the pending connect request.
    void SetConnectionFlags(bool connected)
    {
        {
            QMutexLocker locker(&m_connectedLock);
            m_bConnected = connected;
        }
        m_bConnectRequested = false;
    }

private:
    // The family bindings, run once each by the constructor in this order.
    void InitLive();
    void InitSearch();
    void InitExport();
    void InitSetup();
    // The plug-in file name of the session's catalogue model (empty when the model or its
    // protocol is unknown); `useSearch` tells whether the model allows recorded-data search.
    QString PluginName(bool *useSearch = nullptr);

    // The two HTTP probes of Connect; false ends the connect.
    bool ProbeConfiguration(const QSharedPointer<DEVICE_INFO> &device);
    bool ProbeLogin(const QSharedPointer<DEVICE_INFO> &device);
    // The name-service answer for the device, or false when it has none worth using.
    bool LookUpZovero(const QSharedPointer<DEVICE_INFO> &device, QString *address, int *port);
    // The device refused the session's credentials: the next connect checks the login first,
    // and, for the registry's session alone, the device's status record says the login is refused.
    void MarkLoginRefused(const QSharedPointer<DEVICE_INFO> &device);
    // The address an ONVIF camera's plug-in is given: with the port of the device service the
    // record names when it differs from the web port ("host:port"), else the address itself.
    static QString OnvifServiceAddress(const QSharedPointer<DEVICE_INFO> &device, const QString &address);

    QGlobalConfig *m_pConfig = nullptr;
    QString m_strLoginUser;
    QString m_strPluginProblem; // see PluginProblem
    // Steps of ConnectRelayStream after it made sure it is the only opener of the key.
    bool OpenRelayStream(const QString &key, unsigned long long streamFlags, QSharedPointer<CXDILiveStream> *given);
    // The plug-in's open of the key's channel with the record's stream paths and transport.
    bool OpenChannel(const QSharedPointer<DEVICE_INFO> &device, unsigned long long streamFlags);
    // Asks the plug-in again for the channels kept waiting; on the thread that connects or polls.
    void OpenWaitingStreams();
    // Whether the session is meant to reach its device: given its connection data or asked to
    // connect, and not disconnected since.
    bool HasConnectInfo() const;
    // The message handler's parts, on the plug-in's threads.
    void OnLiveConnected();
    void OnLiveDisconnected();
    void OnLiveStreamClosed(const _XDINOTIFYMSG *msg);
    void OnLiveEvent(const _XDINOTIFYMSG *msg);
    // The lock and the analytics record of a channel, made on first use.
    QReadWriteLock *ChannelLock(int channel, _XDIVCAMETA **meta);

    // One lock and one analytics record per channel, made on first use and kept until the end;
    // both maps are guarded by m_channelMapLock (a leaf), each record by its channel's lock.
    QMap<int, QReadWriteLock *> m_mapChannelLocks;
    QMap<int, _XDIVCAMETA *> m_mapChannelMeta;
    QMutex m_channelMapLock;
    const int m_nModelId;
    std::atomic<bool> m_bConnectRequested {false};
    std::atomic<bool> m_bReachWanted {false}; // see HasConnectInfo

    // Guards the live-stream map and the channel map, and is held while a frame is handed to a
    // stream. Recursive: an operation on the maps may call another one while holding it.
    QRecursiveMutex m_streamLock;
    QMap<QString, QSharedPointer<CXDILiveStream>> m_mapLiveStreams; // device key -> stream
    QMap<int, QString> m_mapChannels; // channel -> device key; one key per channel
    // Streams in the map whose channel the plug-in has not opened yet, with the stream flags asked
    // for (device key -> flags); guarded by m_streamLock.
    QMap<QString, unsigned long long> m_mapWaitingOpens;

    // Opens in progress, by device key: a second caller for the same key waits for the first
    // one's stream instead of making its own. Guarded by m_openLock, which is taken before the
    // stream lock and never held while the plug-in opens a stream.
    struct COpening
    {
        bool done = false;
        bool opened = false;
    };
    QMutex m_openLock;
    QWaitCondition m_openDone;
    QMap<QString, QSharedPointer<COpening>> m_mapOpening;

    // The stream handler's registration changes only under m_mtLiveHandler, always taken with
    // tryLock (a busy lock means another thread is changing it; the next frame or tick tries
    // again): Unregister waits for the handler's running calls, and none of them may wait for it.
    // It is unregistered only from a handler call (which Unregister does not wait for).
    QMutex m_mtLiveHandler;
    std::atomic<int> m_nWantedLiveStreams {0};
    std::atomic<bool> m_bLiveHandlerOn {true}; // as InitLive leaves it
    bool m_bLiveHandlerClosed = false; // guarded by m_mtLiveHandler: the session is going away

    const bool m_bEventChannelOption;
    std::atomic<bool> m_bLiveBuffering {false};
    std::atomic<qint64 (*)()> m_pLiveStreamClock {nullptr};
    std::atomic<bool> m_bAuthFailed {false};

    // The playback side: the stream type the search family plays.
    QRecursiveMutex m_playbackLock;
    QRecursiveMutex m_playbackStreamLock;
    int m_nPlaybackStreamType = 0;
    QRecursiveMutex m_exportLock;
    QMutex m_setupLock;
    // Internal notifications for the playback and export objects of the session.
    CMessageSender m_innerNotifier;
    const PX_DEVICE_TYPE m_eDeviceKind;
    // Guards m_pSearchCallback; held for reading while a notice runs in the callback.
    QReadWriteLock m_searchCallbackLock {QReadWriteLock::Recursive};
    XDISearchMessageCallback *m_pSearchCallback = nullptr;
    // Export size answers the plug-in has given, counted so that an estimate can tell whether its
    // call brought one.
    std::atomic<unsigned int> m_nExportSizeAnswers {0};
    // Runs `deliver` with the callback under its lock; nothing without one.
    void WithSearchCallback(const std::function<void(XDISearchMessageCallback *)> &deliver);
    // The playback side's own state. The stream holder is guarded by m_playbackStreamLock, the
    // preset map (display channel -> entry) by m_playbackLock.
    struct CPresetEntry
    {
        int nDisplayChannel = -1;
        QString strDeviceKey;
    };
    QSharedPointer<CXDISearchStream> m_spPlaybackStream;
    QMap<unsigned long long, CPresetEntry> m_mapPresetDevices;
    QMutex m_engineLock; // a leaf: guards m_engines only
    QList<CPBManage *> m_engines;
    // Unbinds every engine still bound to the session.
    void ReleaseEngines();
    std::atomic<bool> m_bResume {false};
    // Common part of the six event and text-in searches.
    void SearchChannels(std::vector<QString> *keys, std::list<int> *channels,
                        QMap<int, QSharedPointer<DEVICE_INFO>> *map);
    bool ParseEventPage(const QString &answer, bool va, const QMap<int, QSharedPointer<DEVICE_INFO>> &map,
                        std::vector<_EventItem> *items);
    // The playback commands' common guard: a stream and a live search connection.
    bool CanPlay();
    QMutex m_setupSessionLock;

    // The export side; m_exportLock guards the stream list, the clip-stream lock (taken after it,
    // never held while it is taken) guards the clip-stream pointer. The export fields are set by
    // the export's owner before Export, under m_exportLock.
    void OnExportStreamNotificationCore(unsigned int type, unsigned long long second);
    // Export's steps after the clip stream was found: its writer, then the plug-in's start.
    bool StartExport(const QSharedPointer<CXDIClipStream> &clip, QDateTime start, QDateTime end, bool startDst,
                     bool endDst, unsigned long long totalSeconds, int overlappedId, bool includeViewer,
                     std::list<int> *channels);
    QSharedPointer<CXDIClipStream> ClipStream();
    QMutex m_clipStreamLock;
    QSharedPointer<CXDIClipStream> m_pClipStream;
    QList<QPair<QString, unsigned int>> m_exportStreams;
    QString m_strExportFilePath;
    QString m_strExportPassword;
    std::atomic<unsigned int> m_nExportFormat {0};
    std::atomic<bool> m_bExportStreamType {false};
    QMutex m_dxauLock; // the second-user login
    QString m_strDXAUId;
    QString m_strDXAUPassword;
    // The device asked for the second-user login during this export; a second demand means the
    // login was refused, and it is not sent again.
    std::atomic<bool> m_bDXAUSent {false};
};
