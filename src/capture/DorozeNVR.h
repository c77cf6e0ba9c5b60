#pragma once

#include "BaseRTP.h"
#include "DorozeTCP.h"

#include <QMutex>
#include <QString>

#include <memory>

// One channel of a recorder: a tunnelled camera addressed by the channel's number in its path,
// made from the recorder's own creation record (so its results reach the same callbacks).
class CDorozeNVRTCP_CH : public CDorozeTCP
{
public:
    using CDorozeTCP::CDorozeTCP;
};

// A recorder (kind 3): it opens no stream itself but a channel device for every channel whose
// video is opened, and sends PTZ requests, each on a connection of its own that is closed
// after it. The channel table and the PTZ state belong to the worker; the table is also read
// by Command(50001) on the caller's thread, under m_channelLock.
class CDorozeNVRTCP : public CBaseRTP
{
public:
    static constexpr int kChannels = 32;

    explicit CDorozeNVRTCP(const DEV_CREATE_PARAM &param);
    ~CDorozeNVRTCP() override;

    int Command(_MCX_CMD_DATA *cmd) override;
    bool OpenVideo(int tag, int channel);
    bool CloseVideo(int tag, int channel, bool reconnect);
    bool CloseAllVideo();
    bool ModifyDev(const MCX_DEV_INFO *info);
    bool OpenPTZ(int channel);
    bool ClosePTZ();
    bool ControlPTZ(int code, int64_t p1, int64_t p2, int64_t p3, int64_t p4, int64_t p5, MCX_ERR &err);
    bool SendPTZMove(int code, int channel, int direction, int panSpeed, int tiltSpeed, MCX_ERR &err);
    bool SendPTZControl(int code, int channel, int value, int speed, MCX_ERR &err);
    bool SendPTZ(const QByteArray &text, MCX_ERR &err);
    bool IsAllClosed() const;
    bool SetFpsInfo(int channel, int step);

protected:
    bool Execute(_MCX_CMD_DATA *cmd) override;
    // The recorder keeps no session of its own alive.
    void OnIdle() override { }
    void OnWorkerExit() override { CloseAllVideo(); }

private:
    void Init();
    bool HasChannel(int channel) const;
    // Stops, joins and destroys one channel device.
    void DestroyChannel(int channel);

    // Guards the entries of m_channels (the devices are the worker's).
    mutable QMutex m_channelLock;
    std::unique_ptr<CDorozeNVRTCP_CH> m_channels[kChannels];
    int m_tags[kChannels];
    int m_nPTZChannel = -1;
    unsigned int m_hPTZ = 0;
    int m_nLastPTZ = 0;
};
