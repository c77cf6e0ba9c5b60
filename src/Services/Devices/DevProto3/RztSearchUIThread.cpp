#include "RztSearchUIThread.h"

#include "DevProto3Log.h"

#include <cmath>

using namespace rzt;

namespace {

constexpr unsigned long kStopWaitMs = 5000;
constexpr int kOverlapWaitSeconds = 5;

} // namespace

CRztSearchUIThread::CRztSearchUIThread()
    : m_manager(std::make_shared<CRztSearchCmdManager>())
{ }

CRztSearchUIThread::~CRztSearchUIThread()
{
    m_manager->Disconnect(false);
    m_manager.reset();
    qCDebug(lcDp3Net, "~CRztSearchUIThread()");
}

uint32_t CRztSearchUIThread::ChannelMask(const std::list<int> &channels)
{
    uint32_t mask = 0;
    for (const int channel : channels) {
        // A channel past 31 would otherwise set another channel's bit.
        if (channel >= 0 && channel < 32)
            mask |= 1u << channel;
    }
    return mask;
}

bool CRztSearchUIThread::Connect(const QString &address, int port, const char *user, const char *password,
                                 int loginKind, int webAuthType, unsigned oemCode)
{
    m_manager->SetOemCode(oemCode);
    m_manager->Connect(address, port, user, password, loginKind, webAuthType);
    return true;
}

bool CRztSearchUIThread::Disconnect()
{
    m_manager->Disconnect(false);
    return true;
}

bool CRztSearchUIThread::SetStreamMode(int mask)
{
    m_manager->SetStreamMode(mask);
    return true;
}

bool CRztSearchUIThread::StartPlaybackCmd(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    m_manager->StartPlaybackCmd(time, overlapId);
    return true;
}

bool CRztSearchUIThread::PreviewCmd(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    m_manager->PreviewCmd(time, overlapId);
    return true;
}

bool CRztSearchUIThread::PlaybackCtrlCmd(uint32_t code)
{
    m_manager->PlaybackCtrlCmd(code);
    if (code != kPbPause && code != kPbPauseZovivevo)
        return true;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    return m_manager->blockWait(kStopWaitMs);
}

bool CRztSearchUIThread::PlaybackCtrlPause(uint32_t code, bool wait)
{
    m_manager->PlaybackCtrlCmd(code);
    return wait ? m_manager->blockWait(kStopWaitMs) : true;
}

bool CRztSearchUIThread::FastForward()
{
    const int speed = int(std::trunc(m_manager->Speed()));
    if (m_manager->IsV9()) {
        const bool sync = m_manager->Capabilities().syncPlayback;
        if (speed >= (sync ? 2 : 3))
            m_manager->V9PlaybackSpeedCtrlCmd(kV9Forward, speed + 1);
        return true;
    }
    for (int step = 1; step < speed; ++step)
        m_manager->PlaybackCtrlCmd(kFastForwardStep);
    return true;
}

bool CRztSearchUIThread::FastRew()
{
    const int speed = int(std::trunc(m_manager->Speed()));
    if (!m_manager->IsV9()) {
        m_manager->PlaybackCtrlCmd(kFastRewind);
        return true;
    }
    static const int kBySpeed[6] = {0, 3, 4, 5, 6, 6};
    m_manager->V9PlaybackSpeedCtrlCmd(kV9Backward, speed >= 1 && speed <= 5 ? kBySpeed[speed] : speed);
    return true;
}

bool CRztSearchUIThread::GetRecStatusDayHourInfo(const _DATETIME_PARAM *time, bool flag, int value)
{
    m_lastOverlapId = value;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    m_manager->GetRecStatusDayHourInfo(time, flag, value);
    return true;
}

bool CRztSearchUIThread::GetRecStatusHourInfo(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    m_manager->GetRecStatusHourInfo(time, overlapId);
    return true;
}

bool CRztSearchUIThread::GetRecStatusMinInfo(const _DATETIME_PARAM *time, int overlapId)
{
    m_lastOverlapId = overlapId;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    m_manager->GetRecStatusMinInfo(time, overlapId);
    return true;
}

bool CRztSearchUIThread::ReqRecStartEndInfo()
{
    m_manager->reqRecStartEndInfo();
    return true;
}

bool CRztSearchUIThread::ReqRec1MinInfo(const _DATETIME_PARAM *time, int range)
{
    return m_manager->reqRec1MinInfo(time, range);
}

bool CRztSearchUIThread::ReqRec30MinInfo(const _DATETIME_PARAM *time, int range)
{
    return m_manager->reqRec30MinInfo(time, range);
}

bool CRztSearchUIThread::ReqRec1DayInfo(const _DATETIME_PARAM *time, int range)
{
    return m_manager->reqRec1DayInfo(time, range);
}

bool CRztSearchUIThread::GetOverlapResult(const _DATETIME_PARAM *time, bool wait)
{
    m_manager->ClearAnswer();
    m_manager->GetOverlapResult(time);
    if (!wait)
        return true;
    if (m_manager->GetState() != CRztConnection::kLoggedIn)
        return false;
    return m_manager->PollingMsg(kOverlapWaitSeconds);
}

bool CRztSearchUIThread::GetExportSize(const _DATETIME_PARAM *start, const _DATETIME_PARAM *end, int channelMask,
                                       int overlapId)
{
    m_lastOverlapId = overlapId;
    m_manager->GetExportSize(start, end, channelMask, overlapId);
    return true;
}

bool CRztSearchUIThread::GetThumbnail(int channel, const QDateTime &time, unsigned long long tag, int count)
{
    return m_manager->GetThumbnail(channel, time, tag, count);
}
