/*
 * Gives callers blocking calls over the asynchronous export manager: a call clears the answer
 * flag, sends its request and polls until the flag is set or its time is up. Start, Stop and
 * SetStreamMode do not wait.
 */
#include "RztExportUIThread.h"

CRztExportUIThread::CRztExportUIThread()
    : m_manager(std::make_shared<CRztExportCmdManager>())
    , m_waits(SessionWaits())
{ }

CRztExportUIThread::~CRztExportUIThread()
{
    m_manager->Disconnect();
}

bool CRztExportUIThread::Connect(QString address, int port, QString user, QString password, int loginKind,
                                 int webAuthType, int oemCode, bool stream1)
{
    // Code and purpose go in before Connect, because the manager puts both into its login request.
    m_manager->SetOemCode(uint32_t(oemCode));
    m_manager->SetPurpose(stream1 ? 100 : 127);
    // Cleared before the request goes out; clearing it afterwards could wipe out an answer that
    // had already come.
    m_manager->ClearAnswer();
    if (!m_manager->Connect(address, port, user, password, loginKind, webAuthType))
        return false;
    return m_manager->PollingMsg(m_waits.exportConnectSeconds);
}

bool CRztExportUIThread::Disconnect()
{
    m_manager->Disconnect();
    return true;
}

bool CRztExportUIThread::GetOverlapResult(const rzt::_DATETIME_PARAM *time)
{
    m_manager->ClearAnswer();
    if (!m_manager->GetOverlapResult(time))
        return false;
    // The failure path wakes the wait too: a lost connection is no answer.
    return m_manager->PollingMsg(m_waits.exportAnswerSeconds) && m_manager->IsLoggedIn();
}

bool CRztExportUIThread::GetExportSize(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end,
                                       bool startIsDst, bool endIsDst, int channelMask, int overlapId)
{
    m_manager->ClearAnswer();
    if (!m_manager->GetExportSize(start, end, startIsDst, endIsDst, channelMask, overlapId))
        return false;
    return m_manager->PollingMsg(m_waits.exportAnswerSeconds) && m_manager->IsLoggedIn();
}

bool CRztExportUIThread::Start(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startIsDst,
                               bool endIsDst, int channelMask, int overlapId)
{
    // True means only that the export request was queued; frames and the end of the export reach
    // the export object.
    return m_manager->Start(start, end, startIsDst, endIsDst, channelMask, overlapId);
}

bool CRztExportUIThread::Stop()
{
    return m_manager->Stop();
}

bool CRztExportUIThread::SetStreamMode(int channelMask)
{
    // The result is dropped, so the caller gets true even when the connection is not ready.
    m_manager->SetStreamMode(channelMask);
    return true;
}
