#pragma once

#include "Framework/XDIInterfaceTypes.h"
#include "Framework/XDIParams.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"

#include <QDateTime>
#include <QMutex>

#include <atomic>
#include <memory>

class CLiveManager;

// The camera's live object, one per device session of the program. It reads the XML records
// the program sends and hands the work to its live manager: two RTSP streams, the ONVIF event
// stream and the device checker. The camera has one channel, 0.
class CXDILive : public CXDILiveCamera, public CCameraHandlerManager
{
public:
    CXDILive();
    ~CXDILive() override;

    bool Connect(const QString &xml) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(const QString &xml) override;
    void CloseStream(const QString &xml) override;
    void CloseStreamAll(const QString &xml) override;
    bool IsStreamOpened(const QString &xml) override;
    bool ToggleRelay(const QString &) override { return false; }
    bool GetChannelStatus(const QString &xml, QString *result) override;
    bool ToggleManualRecording(const QString &) override { return false; }
    unsigned int *GetStreamName(unsigned long long) override { return nullptr; }
    int OnPTZPanTilt(_XDIPTZPANTILT *action) override;
    int OnPTZPreset(_XDIPTZPRESET *) override { return 0; }
    int OnPTZPresetSet(_XDIPTZPRESET *) override { return 0; }
    int OnPTZTour(_XDIPTZTOUR *) override { return 0; }
    int OnPTZAux(_XDIPTZAUX *) override { return 0; }
    int OnManualTrigger(_XDITRIGGERBASE *trigger) override;
    // The program registers its stream handler again before it shows the stream: the sessions
    // that read in batches meanwhile read at every packet at once.
    void RegisterStreamHandler(XDIStreamHandler handler, void *context) override;

    // The channel-status answer as XML into `result`; its length, or 0 when nothing was
    // answered (asked again within 10 s, or an unreadable request).
    int ChannelStatusText(const QString &xml, QString *result);
    // The camera has one channel: its bit set, the connect opens the camera's event stream.
    void SetEventChannel(unsigned long long channels);
    void SetStreamType(XDI_LIVE_STREAM_TYPE type);
    void SetStreamType(bool largeLayout);
    unsigned int GetStreamMask() const { return m_streamMask; }

    // The handle the program holds, which every handler call carries.
    unsigned long long Handle() const
    {
        return reinterpret_cast<unsigned long long>(static_cast<const CXDIBase *>(this));
    }
    CLiveManager *GetLiveManager() const { return m_pLiveManager.get(); }
    CXDILiveConnParam GetConnParam() const;
    // For tests: the earliest time of the next answered channel-status query is 10 s after it.
    void SetLastStatusTime(const QDateTime &time) { m_lastStatusTime = time; }

    static constexpr int kChannelCount = 1;
    static constexpr int kStatusIntervalSecs = 10;

private:
    void NotifyStreamMessage(XDI_MESSAGE_TYPE type, int channel, unsigned int mask);

    std::shared_ptr<CLiveManager> m_pLiveManager;
    std::atomic<unsigned int> m_streamMask {XDI_STREAM_DATA_EVENT};
    int m_channelCount = kChannelCount;
    std::atomic<XDI_LIVE_STREAM_TYPE> m_streamType {XDI_LIVE_STREAM_SECOND};
    QDateTime m_lastStatusTime;
    std::atomic<bool> m_largeLayout {true};
    std::atomic<bool> m_autoSelect {true};
    // Written by Connect (the program's poller thread), read by OpenStream (its GUI thread).
    mutable QMutex m_connParamLock;
    CXDILiveConnParam m_connParam; // guarded by m_connParamLock
};
