#pragma once

#include "XDIManageBase.h"

#include "Basis/Common/MessageSender.h"
#include "Shell/XDIEventType.h"
#include "vistaro/MediaTypes.h"

#include <QMap>
#include <QMutex>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <list>
#include <string>
#include <vector>

class CXDILiveStream;
class QGlobalConfig;
struct _XDIVCAMETA;
namespace REZEZIVED2 {
class DispPanel;
}
class XDISearchMessageCallback;
struct _FISHEYE_CONTROL;

// The hosts of the registration (name look-up) service and of the P2P relay service are settings
// of the application (QSettings); the sessions read them at every connect.
namespace XDIManageSettings {
// An empty or missing value leaves the look-up out.
constexpr const char *kZoveroHostKey = "Services/ZoveroHost";
constexpr const char *kP2PHostKey = "Services/P2PRelayHost";
QString ZoveroHost();
QString P2PHost();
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
    void SetConnectInfo(QString address, int streamPort, int webPort, QString id, QString password);
    virtual QString GetIpfromZovero();

    // --- Playback side ---------------------------------------------------------------------------
    // Ends the playback stream of the session; the registry calls it when it deletes every session.
    virtual void DisconnectPlaybackStream();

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
    virtual bool ConnectRelayStream(const QString &key, unsigned long long streamFlags,
                                    QSharedPointer<CXDILiveStream> *out, QSharedPointer<CXDILiveStream> *given);
    bool SetDisplay(QString key, REZEZIVED2::DispPanel *panel, int tile, bool);
    bool ClearDisplay(QString key, REZEZIVED2::DispPanel *panel, int tile, bool clearVideo, bool flag, bool);
    int GetStreamDisplayCount(QString key);
    bool SetChannel(int channel, bool a, bool b, bool c);
    bool RemoveChannel(int channel);
    bool RemoveAllChannel();
    void LivePause(std::list<int> channels);
    void LiveResumeause(std::list<int> channels);
    // Two-way audio: at most one stream of the session captures the microphone.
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
    int GetStreamCount();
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
    // Turns one device event into an entry of the device event manager.
    void SetEventStatus(XDI_EVENT_TYPE kind, int channel, int value, int subValue, unsigned int time,
                        unsigned long long extra);

    // --- Catalogue and records -------------------------------------------------------------------
    int GetModelID() const { return m_nModelId; }
    int GetProtocolID();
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

    QGlobalConfig *m_pConfig = nullptr;
    QString m_strLoginUser;
    // Steps of ConnectRelayStream after it made sure it is the only opener of the key.
    bool OpenRelayStream(const QString &key, unsigned long long streamFlags, QSharedPointer<CXDILiveStream> *given);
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

    // Guards the live-stream map and the channel map, and is held while a frame is handed to a
    // stream. Recursive: an operation on the maps may call another one while holding it.
    QRecursiveMutex m_streamLock;
    QMap<QString, QSharedPointer<CXDILiveStream>> m_mapLiveStreams; // device key -> stream
    QMap<int, QString> m_mapChannels; // channel -> device key; one key per channel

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

    const bool m_bEventChannelOption;
    std::atomic<bool> m_bLiveBuffering {false};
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
    XDISearchMessageCallback *m_pSearchCallback = nullptr;
    QMutex m_setupSessionLock;
};
