#pragma once

// The live object: one device session of the program over three SDK devices made through the
// device manager (commands and events, the first stream, the second stream). It keeps only their
// ids and looks each up per operation. Its own channel sets are the program's selection and
// survive a reconnect; the caller's thread changes them and a reconnect reads them, under the
// channel lock.
//
// A connection lost after the caller's Connect succeeded is set up again by the live object
// itself (SdkReconnector), with the caller's last connection record, until the caller
// disconnects or closes the object.
//
// The handlers hear "connected" only once all three devices are logged in (IsConnected true),
// not at each device's own login, and one "disconnected" after each "connected": at the loss a
// device reports, or when Connect replaces devices that were told connected.
#include "SDKDevice.h"
#include "SdkReconnector.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/StreamGauge.h"
#include "Framework/XDIBase.h"
#include "Framework/XDIInterfaceTypes.h"

#include <atomic>
#include <bitset>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CXDILive : public CXDILiveCamera, public CCameraHandlerManager
{
public:
    CXDILive();
    ~CXDILive() override;

    // 1 logged in on all three devices, 0 not in time, refused or not reached (or a connection
    // value over 1023 bytes), -1 another Connect running or text that is not XML; the interface
    // reads it as != 0.
    int ConnectResult(const QString &xml);
    bool Connect(const QString &xml) override { return ConnectResult(xml) == 1; }
    // Also ends the setting up again after a loss, until the next successful Connect.
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(const QString &xml) override;
    void CloseStream(const QString &xml) override;
    void CloseStreamAll(const QString &xml) override;
    bool IsStreamOpened(const QString &xml) override;
    // Relays, manual recording and triggers do not exist on these devices: nothing is sent.
    bool ToggleRelay(const QString &xml) override;
    bool GetChannelStatus(const QString &xml, QString *result) override { return ChannelStatus(xml, result) > 0; }
    bool ToggleManualRecording(const QString &) override { return false; }
    unsigned int *GetStreamName(unsigned long long channel) override;
    int OnPTZPanTilt(_XDIPTZPANTILT *action) override;
    int OnPTZPreset(_XDIPTZPRESET *action) override;
    int OnPTZPresetSet(_XDIPTZPRESET *action) override { return OnPTZPreset(action); }
    int OnPTZTour(_XDIPTZTOUR *action) override;
    int OnPTZAux(_XDIPTZAUX *) override { return 0; }
    int OnManualTrigger(_XDITRIGGERBASE *) override { return 0; }

    // The status of every camera as a ChannelStatusParam text; its length, or 0 with the text
    // untouched (within 10 s of the last query, bad request, no device, no answer).
    int ChannelStatus(const QString &xml, QString *result);
    void SetEventChannel(unsigned long long channels);
    int SetMicData(char *data, int length);
    int EnableAudioTwoWay(int enable);
    int SetDivisionControl(XDI_CMD_DIVISON_CTRL command, int a, int b, int c, int d, int e,
                           const std::vector<unsigned int> &channels);
    int SetChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int index, int c,
                         int d);
    bool GetPath(const std::string &command, std::vector<_XDI_PATH> &entries);
    bool GetAlarmCount(int &inputs, int &outputs);
    bool IsSupportLocrly() const { return m_bSupportLocrly; }
    void SetSupportLocrly(int flag, const QString &address, const QString &id);
    QString GetLocrlyAddress() const { return m_strLocrlyAddress; }
    bool IsEnableP2P() const { return m_bEnableP2P; }
    void SetP2PInfo(bool flag, const QString &peerId, const QString &suffix, const QString &host);
    // Watches for the disconnected message on its way to the handlers: a loss starts the
    // reconnection. A device's connected and disconnected pass only as the rule above says.
    using CCameraHandlerManager::NotifyMessage;
    void NotifyMessage(unsigned long long handle, _XDINOTIFYMSG *message) override;
    // One live event frame of the command device (header and payload).
    void EventData(void *packet, CXDILive *);

    // The clock (milliseconds since 1970) of the status limit and the video-loss window. Setting
    // one restarts both as if the object were made now; set it before Connect.
    using Clock = qint64 (*)();
    void setClock(Clock clock);

    void SetStreamType(int type);
    void SetStreamType(bool secondStream) { m_bSecondStream = secondStream; }
    int GetCurrentStreamNumber() const;
    bool SetChannel(int channel, bool show, bool second);
    void RemoveChannel(int channel);
    void RemoveAllChannel();
    void DoChangeStream();
    bool GetSatelliteState(_XDI_SATELLITE_STATE &state);

    static void OnLiveStream(long long packet, long long context);
    static void OnLiveEvent(long long packet, long long extra, long long context);
    // The frame reader over one delivered packet (header, frame header, data) of `length` bytes.
    void LiveStream(const uint8_t *packet, size_t length);

private:
    using ChannelSet = SdkDevice::ChannelSet;

    std::shared_ptr<SdkDevice> device(int id) const;
    std::shared_ptr<SdkDevice> streamDevice(int index) const;
    // The caller holds m_channelLock.
    ChannelSet &channels(int index) { return index == 0 ? m_bsLiveChannel1 : m_bsLiveChannel2; }
    // The connect itself; `reconnect` for the reconnector's attempts, which keep the caller's
    // record instead of storing theirs.
    int connect(const QString &xml, bool reconnect);
    // Waits (bounded, about 3 s) for the device's login to be accepted; false at once when it was
    // refused or the device could not be reached.
    bool waitForLogin(const SdkDevice &device) const;
    bool setLiveChannel(int index, int channel);
    bool resetLiveChannel(int index, int channel);
    void resetLiveChannel(int index);
    // `tell`: a "connected" not yet ended is ended with a "disconnected" once the devices are gone.
    void tearDown(bool tell);
    // The connected (1) or disconnected (2) message, when it changes what the handlers were last
    // told; the caller holds no lock of this object.
    void tellConnection(unsigned long long handle, _XDINOTIFYMSG *message);
    void notifyClosed(int channel);

    std::atomic<int> m_nCmdDeviceId {-1};
    std::atomic<int> m_nStream1DeviceId {-1};
    std::atomic<int> m_nStream2DeviceId {-1};
    std::atomic<int> m_eStreamType {2};
    bool m_bSecondStream = false;
    mutable std::mutex m_channelLock; // guards the two sets
    ChannelSet m_bsLiveChannel1;
    ChannelSet m_bsLiveChannel2;
    std::atomic<bool> m_bConnecting {false};
    // Guards m_bToldConnected and is held while a connected or disconnected message is told, so
    // that the handlers hear the two in the order they were decided. Recursive, so that a handler's
    // call into this object that brings a device's message on the same thread does not lock
    // itself out.
    std::recursive_mutex m_noticeLock;
    bool m_bToldConnected = false; // the handlers were told "connected" and not yet "disconnected"
    std::mutex m_recordLock; // guards the record
    QString m_connectionRecord; // the caller's last Connect text, for the reconnector

    qint64 now() const;
    std::shared_ptr<SdkDevice> commandDevice() const;
    // What a channel's live frames measured; an invalid reading for a channel without any.
    CStreamGauge::Reading measured(uint32_t channel) const;
    void notifyEvent(uint32_t type, int32_t subIndex, uint32_t channel, int64_t time);

    // Events and status: written by the network thread (frames) and the caller's (status).
    std::atomic<Clock> m_clock {nullptr};
    std::atomic<unsigned long long> m_uEventChannel {0};
    std::atomic<qint64> m_tmLastStatus {0};
    std::atomic<qint64> m_tmLastEvent[SdkDevice::kChannels];
    std::atomic<int> m_nEventState[SdkDevice::kChannels];
    // A gauge for each channel that sent a live frame since the last Disconnect: fed on the stream
    // devices' threads, read by the status query. m_gaugeLock guards the map; each gauge locks
    // itself.
    mutable std::mutex m_gaugeLock;
    std::map<uint32_t, std::unique_ptr<CStreamGauge>> m_gauges;
    // Settings kept for Connect.
    bool m_bSupportLocrly = false;
    QString m_strLocrlyAddress;
    QString m_strLocrlyId;
    bool m_bEnableP2P = false;
    QString m_strP2PPeerId;
    QString m_strP2PSuffix;
    QString m_strP2PAddress;
    // The last name handed out; the caller's until this object's next GetStreamName.
    unsigned int m_streamName[260] = {};
    // Last: its thread calls into the members above, so it goes first (stopped in the destructor).
    SdkReconnector m_reconnector;
};
