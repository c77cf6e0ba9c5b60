#pragma once

// The live object: one device session of the program over three SDK devices made through the
// device manager (commands and events, the first stream, the second stream). It keeps only their
// ids and looks each up per operation. Its own channel sets are the program's selection and
// survive a reconnect; they are touched only on the caller's thread.
#include "SDKDevice.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"
#include "Framework/XDIInterfaceTypes.h"

#include <atomic>
#include <bitset>
#include <memory>

class CXDILive : public CXDILiveCamera, public CCameraHandlerManager
{
public:
    CXDILive();
    ~CXDILive() override;

    // 1 logged in on all three devices, 0 not in time (or a connection value over 1023 bytes),
    // -1 another Connect running or text that is not XML; the interface reads it as != 0.
    int ConnectResult(const QString &xml);
    bool Connect(const QString &xml) override { return ConnectResult(xml) == 1; }
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(const QString &xml) override;
    void CloseStream(const QString &xml) override;
    void CloseStreamAll(const QString &xml) override;
    bool IsStreamOpened(const QString &xml) override;
    bool ToggleRelay(const QString &) override { return false; }
    bool GetChannelStatus(const QString &, QString *) override { return false; }
    bool ToggleManualRecording(const QString &) override { return false; }
    unsigned int *GetStreamName(unsigned long long channel) override;
    int OnPTZPanTilt(_XDIPTZPANTILT *) override { return 0; }
    int OnPTZPreset(_XDIPTZPRESET *) override { return 0; }
    int OnPTZPresetSet(_XDIPTZPRESET *) override { return 0; }
    int OnPTZTour(_XDIPTZTOUR *) override { return 0; }
    int OnPTZAux(_XDIPTZAUX *) override { return 0; }
    int OnManualTrigger(_XDITRIGGERBASE *) override { return 0; }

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
    ChannelSet &channels(int index) { return index == 0 ? m_bsLiveChannel1 : m_bsLiveChannel2; }
    bool setLiveChannel(int index, int channel);
    bool resetLiveChannel(int index, int channel);
    void resetLiveChannel(int index);
    void tearDown();
    void notifyClosed(int channel);

    std::atomic<int> m_nCmdDeviceId {-1};
    std::atomic<int> m_nStream1DeviceId {-1};
    std::atomic<int> m_nStream2DeviceId {-1};
    std::atomic<int> m_eStreamType {2};
    bool m_bSecondStream = false;
    ChannelSet m_bsLiveChannel1;
    ChannelSet m_bsLiveChannel2;
    std::atomic<bool> m_bConnecting {false};
    // The last name handed out; the caller's until this object's next GetStreamName.
    unsigned int m_streamName[260] = {};
};
