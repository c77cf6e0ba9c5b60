#include "DorozeNVR.h"

#include "SockUtil.h"

#include <QMutexLocker>

namespace {

constexpr unsigned long kConnectTimeout = 10000;
constexpr unsigned long kPTZTimeout = 2000;

const char *const kMoves[] = {"move=left",  "move=upleft",    "move=up",   "move=upright",
                              "move=right", "move=downright", "move=down", "move=downleft"};

bool ValidChannel(int64_t channel)
{
    return channel >= 0 && channel < CDorozeNVRTCP::kChannels;
}

} // namespace

CDorozeNVRTCP::CDorozeNVRTCP(const DEV_CREATE_PARAM &param)
    : CBaseRTP(param)
{
    Init();
    MakeAuth(m_strAuth);
}

CDorozeNVRTCP::~CDorozeNVRTCP()
{
    Shutdown();
    CloseAllVideo();
}

void CDorozeNVRTCP::Init()
{
    for (int &tag : m_tags)
        tag = -1;
    m_nPTZChannel = -1;
    m_hPTZ = 0;
    m_nLastPTZ = 0;
}

int CDorozeNVRTCP::Command(_MCX_CMD_DATA *cmd)
{
    if (cmd->nCode == MCX_CMD_ALL_CLOSED) {
        cmd->nParam1 = IsAllClosed() ? 1 : 0;
        return MCX_ERR_OK;
    }
    return CBaseRTP::Command(cmd);
}

bool CDorozeNVRTCP::HasChannel(int channel) const
{
    QMutexLocker locker(&m_channelLock);
    return ValidChannel(channel) && m_channels[channel] != nullptr;
}

bool CDorozeNVRTCP::IsAllClosed() const
{
    QMutexLocker locker(&m_channelLock);
    for (const auto &channel : m_channels) {
        if (channel)
            return false;
    }
    return true;
}

bool CDorozeNVRTCP::OpenVideo(int tag, int channel)
{
    if (!ValidChannel(channel))
        return false;
    if (HasChannel(channel))
        return true;
    std::unique_ptr<CDorozeNVRTCP_CH> device(new CDorozeNVRTCP_CH(Param()));
    _MCX_CMD_DATA start;
    MakeCommand(&start, QString::fromLatin1(Id()), MCX_CMD_START, 0, 0, 0);
    _MCX_CMD_DATA open;
    MakeCommand(&open, QString::fromLatin1(Id()), MCX_CMD_OPEN_VIDEO, tag, channel, 0);
    if (device->Command(&start) != MCX_ERR_OK || device->Command(&open) != MCX_ERR_OK) {
        device->Shutdown();
        return false;
    }
    QMutexLocker locker(&m_channelLock);
    m_channels[channel] = std::move(device);
    m_tags[channel] = tag;
    return true;
}

void CDorozeNVRTCP::DestroyChannel(int channel)
{
    // The entry goes once the channel has closed: until then it is not closed for command 50001.
    if (!m_channels[channel])
        return;
    m_channels[channel]->Shutdown();
    QMutexLocker locker(&m_channelLock);
    m_channels[channel].reset();
    m_tags[channel] = -1;
}

bool CDorozeNVRTCP::CloseVideo(int, int channel, bool)
{
    if (!HasChannel(channel))
        return false;
    _MCX_CMD_DATA close;
    MakeCommand(&close, QString::fromLatin1(Id()), MCX_CMD_CLOSE_VIDEO, m_tags[channel], channel, 0);
    m_channels[channel]->Command(&close);
    DestroyChannel(channel);
    return true;
}

bool CDorozeNVRTCP::CloseAllVideo()
{
    // Every channel is told first, so that they close side by side.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!m_channels[channel])
            continue;
        _MCX_CMD_DATA close;
        MakeCommand(&close, QString::fromLatin1(Id()), MCX_CMD_CLOSE_VIDEO, m_tags[channel], channel, 0);
        m_channels[channel]->Command(&close);
    }
    for (int channel = 0; channel < kChannels; ++channel)
        DestroyChannel(channel);
    return true;
}

bool CDorozeNVRTCP::ModifyDev(const MCX_DEV_INFO *info)
{
    if (!info)
        return false;
    for (auto &channel : m_channels) {
        if (!channel)
            continue;
        channel->SetDevInfo(*info);
    }
    SetDevInfo(*info);
    MakeAuth(m_strAuth);
    return true;
}

bool CDorozeNVRTCP::SetFpsInfo(int channel, int step)
{
    if (!HasChannel(channel))
        return true;
    _MCX_CMD_DATA fps;
    MakeCommand(&fps, QString::fromLatin1(Id()), MCX_CMD_FPS_STEP, channel, step, 0);
    return m_channels[channel]->Command(&fps) == MCX_ERR_OK;
}

bool CDorozeNVRTCP::OpenPTZ(int channel)
{
    m_nPTZChannel = channel;
    return true;
}

bool CDorozeNVRTCP::ClosePTZ()
{
    MCX_ERR err = MCX_ERR_FAIL;
    switch (m_nLastPTZ) {
    case MCX_CMD_PTZ_MOVE:
        SendPTZMove(MCX_CMD_PTZ_STOP_MOVE, m_nPTZChannel, 0, 5, 5, err);
        break;
    case MCX_CMD_PTZ_IRIS:
        SendPTZControl(MCX_CMD_PTZ_STOP_IRIS, m_nPTZChannel, 0, 5, err);
        break;
    case MCX_CMD_PTZ_ZOOM:
        SendPTZControl(MCX_CMD_PTZ_STOP_ZOOM, m_nPTZChannel, 0, 5, err);
        break;
    case MCX_CMD_PTZ_FOCUS:
        SendPTZControl(MCX_CMD_PTZ_STOP_FOCUS, m_nPTZChannel, 0, 5, err);
        break;
    default:
        break;
    }
    m_nPTZChannel = -1;
    m_hPTZ = 0;
    m_nLastPTZ = 0;
    return true;
}

bool CDorozeNVRTCP::ControlPTZ(int code, int64_t p1, int64_t p2, int64_t p3, int64_t p4, int64_t p5, MCX_ERR &err)
{
    err = MCX_ERR_FAIL;
    m_nLastPTZ = code;
    switch (code) {
    case MCX_CMD_PTZ_MOVE:
    case MCX_CMD_PTZ_STOP_MOVE:
        return SendPTZMove(code, int(p1), int(p2), int(p3), int(p4), err);
    case MCX_CMD_PTZ_IRIS:
    case MCX_CMD_PTZ_ZOOM:
    case MCX_CMD_PTZ_FOCUS:
    case MCX_CMD_PTZ_PRESET_SAVE:
    case MCX_CMD_PTZ_PRESET_GOTO:
    case MCX_CMD_PTZ_STOP_IRIS:
    case MCX_CMD_PTZ_STOP_ZOOM:
    case MCX_CMD_PTZ_STOP_FOCUS:
    case MCX_CMD_PTZ_AUTO_FOCUS:
        return SendPTZControl(code, int(p1), int(p2), int(p5), err);
    default:
        return true;
    }
}

bool CDorozeNVRTCP::SendPTZMove(int code, int channel, int direction, int panSpeed, int tiltSpeed, MCX_ERR &err)
{
    err = MCX_ERR_FAIL;
    const char *move = "move=stop";
    if (code == MCX_CMD_PTZ_MOVE) {
        if (direction < 0 || direction > 7)
            return false;
        move = kMoves[direction];
    }
    QByteArray request;
    return Format(request,
                  "GET /ptz/control.php?ch=%d&pspd=%d&tspd=%d&%s HTTP/1.1\r\nAccept: */*\r\nUser-Agent: %s\r\n"
                  "Host: %s\r\nAuthorization: Basic %s\r\nConnection: Keep-Alive\r\n\r\n",
                  channel + 1, panSpeed, tiltSpeed, move, qPrintable(m_strUserAgent), Host().constData(),
                  qPrintable(m_strAuth))
        && SendPTZ(request, err);
}

bool CDorozeNVRTCP::SendPTZControl(int code, int channel, int value, int speed, MCX_ERR &err)
{
    err = MCX_ERR_FAIL;
    QByteArray text;
    switch (code) {
    case MCX_CMD_PTZ_IRIS:
        text = value ? "iris=open" : "iris=close";
        break;
    case MCX_CMD_PTZ_ZOOM:
        text = value ? "zoom=tele" : "zoom=wide";
        break;
    case MCX_CMD_PTZ_FOCUS:
        text = value ? "focus=near" : "focus=far";
        break;
    case MCX_CMD_PTZ_PRESET_SAVE:
        text = "presetsave=" + QByteArray::number(value + 1);
        break;
    case MCX_CMD_PTZ_PRESET_GOTO:
        text = "preset=" + QByteArray::number(value + 1);
        break;
    case MCX_CMD_PTZ_STOP_IRIS:
        text = "iris=stop";
        break;
    case MCX_CMD_PTZ_STOP_ZOOM:
        text = "zoom=stop";
        break;
    case MCX_CMD_PTZ_STOP_FOCUS:
        text = "focus=stop";
        break;
    case MCX_CMD_PTZ_AUTO_FOCUS:
        text = "smartfocus=start";
        break;
    default:
        return false;
    }
    QByteArray request;
    return Format(request,
                  "GET /ptz/control.php?ch=%d&zspd=%d&%s HTTP/1.1\r\nAccept: */*\r\nUser-Agent: %s\r\nHost: %s\r\n"
                  "Authorization: Basic %s\r\nConnection: Keep-Alive\r\n\r\n",
                  channel + 1, speed, text.constData(), qPrintable(m_strUserAgent), Host().constData(),
                  qPrintable(m_strAuth))
        && SendPTZ(request, err);
}

bool CDorozeNVRTCP::SendPTZ(const QByteArray &text, MCX_ERR &err)
{
    err = MCX_ERR_FAIL;
    // Each request on a connection of its own, closed once it is sent: no reply is read, and a
    // connection kept for the next request would be one more left open per command.
    m_hPTZ = CSockUtil::Connect(Host().constData(), Param().info.nPort, kConnectTimeout);
    const bool sent = m_hPTZ != 0 && SendText(m_hPTZ, kPTZTimeout, text, false);
    CSockUtil::Close(m_hPTZ);
    m_hPTZ = 0;
    if (sent)
        err = MCX_ERR_OK;
    return sent;
}

bool CDorozeNVRTCP::Execute(_MCX_CMD_DATA *cmd)
{
    const int code = cmd->nCode;
    switch (code) {
    case MCX_CMD_STOP:
        CloseAllVideo();
        return false;
    case MCX_CMD_MODIFY:
        ModifyDev(reinterpret_cast<const MCX_DEV_INFO *>(cmd->nParam1));
        return true;
    case MCX_CMD_OPEN_VIDEO:
        OpenVideo(int(cmd->nParam1), int(cmd->nParam2));
        return true;
    case MCX_CMD_CLOSE_VIDEO:
        CloseVideo(int(cmd->nParam1), int(cmd->nParam2), cmd->nParam3 != 0);
        return true;
    case MCX_CMD_CLOSE_ALL:
        CloseAllVideo();
        return true;
    case MCX_CMD_FPS_STEP:
        SetFpsInfo(int(cmd->nParam1), int(cmd->nParam2));
        return true;
    case MCX_CMD_PTZ_MOVE:
    case MCX_CMD_PTZ_IRIS:
    case MCX_CMD_PTZ_ZOOM:
    case MCX_CMD_PTZ_FOCUS:
    case MCX_CMD_PTZ_PRESET_SAVE:
    case MCX_CMD_PTZ_PRESET_GOTO:
    case MCX_CMD_PTZ_AUTO_FOCUS: {
        // A PTZ command for a channel without open video is dropped without a report.
        if (!HasChannel(int(cmd->nParam1)) || !OpenPTZ(int(cmd->nParam1)))
            return true;
        MCX_ERR err = MCX_ERR_FAIL;
        if (!ControlPTZ(code, cmd->nParam1, cmd->nParam2, cmd->nParam3, cmd->nParam4, cmd->nParam5, err))
            OnCommand(cmd, err);
        return true;
    }
    case MCX_CMD_PTZ_STOP_MOVE:
    case MCX_CMD_PTZ_STOP_IRIS:
    case MCX_CMD_PTZ_STOP_ZOOM:
    case MCX_CMD_PTZ_STOP_FOCUS:
        ClosePTZ();
        return true;
    default:
        return true;
    }
}
