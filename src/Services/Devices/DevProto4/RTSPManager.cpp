#include "RTSPManager.h"

namespace {

void deleteObject(QObject *object)
{
    delete object;
}

} // namespace

CRTSPManager::CRTSPManager(CXDILive *owner, QObject *parent)
    : QObject(parent)
    , m_kind(KindLive)
    , m_pLive(owner)
{
    CreateRTSP();
}

CRTSPManager::CRTSPManager(CXDISearch *owner, QObject *parent)
    : QObject(parent)
    , m_kind(KindSearch)
    , m_pSearch(owner)
{
    CreateRTSP();
}

CRTSPManager::CRTSPManager(CXDIExport *owner, QObject *parent)
    : QObject(parent)
    , m_kind(KindExport)
    , m_pExport(owner)
{
    CreateRTSP();
}

CRTSPManager::~CRTSPManager()
{
    DestroyRTSP();
    m_pRTSP.reset();
    m_pThread.reset();
}

bool CRTSPManager::CreateRTSP()
{
    if (m_pRTSP)
        return true;
    CRTSP4 *session = nullptr;
    if (m_kind == KindLive)
        session = new CRTSP4(m_pLive);
    else if (m_kind == KindSearch)
        session = new CRTSP4(m_pSearch);
    else
        session = new CRTSP4(m_pExport);
    m_pRTSP = QSharedPointer<CRTSP4>(session, deleteObject);
    m_pThread = QSharedPointer<QThread>(new QThread, deleteObject);
    m_pThread->setObjectName(QStringLiteral("devproto4_CRTSPManager"));
    session->moveToThread(m_pThread.data());
    connect(m_pThread.data(), &QThread::started, session, &CRTSP4::OnInitSlot);
    connect(m_pThread.data(), &QThread::finished, session, &CRTSP4::OnDestroySlot);
    m_pThread->start(QThread::InheritPriority);
    return true;
}

void CRTSPManager::DestroyRTSP()
{
    m_pLive = nullptr;
    m_pSearch = nullptr;
    m_pExport = nullptr;
    if (!m_pRTSP)
        return;
    // The close queued here runs in the session thread; should the thread end first, its
    // finished() closes the session there all the same.
    m_pRTSP->OnDestroySlot();
    if (m_pThread) {
        m_pThread->quit();
        m_pThread->wait();
    }
}

bool CRTSPManager::Open(const XDI_RTSP::_RTSP_CONN_PARAM *param)
{
    return m_pRTSP && m_pRTSP->Open(param);
}

void CRTSPManager::Close()
{
    if (IsOpened())
        m_pRTSP->Close();
}

bool CRTSPManager::RetryOpen()
{
    if (m_pRTSP)
        m_pRTSP->RetryOpen();
    return true;
}

void CRTSPManager::SetNotifyStreamFunction(const std::function<void(_XDISTREAMDATA *)> &fn)
{
    if (m_pRTSP)
        m_pRTSP->SetNotifyStreamFunction(fn);
}

void CRTSPManager::SetFrameWantedFunction(const std::function<bool()> &fn, const std::function<bool()> &idle)
{
    if (m_pRTSP)
        m_pRTSP->SetFrameWantedFunction(fn, idle);
}

void CRTSPManager::WakeReads()
{
    if (m_pRTSP)
        m_pRTSP->WakeReads();
}

void CRTSPManager::SetNotifyMsgFunction(NOTIFY_CALLBACK *callback)
{
    if (m_pRTSP)
        m_pRTSP->SetNotifyMsgFunction(callback);
}

bool CRTSPManager::IsOpened() const
{
    return m_pRTSP && m_pRTSP->IsOpened();
}

bool CRTSPManager::IsInitialized() const
{
    return m_pRTSP && m_pRTSP->IsInitialized();
}

bool CRTSPManager::IsConnected() const
{
    return IsOpened() && m_pRTSP->IsConnected();
}

bool CRTSPManager::IsConnecting() const
{
    return IsOpened() && m_pRTSP->IsConnecting();
}

void CRTSPManager::SetConnected(bool connected)
{
    if (m_pRTSP)
        m_pRTSP->SetConnected(connected);
}

void CRTSPManager::SetPlayDateTime(const QDateTime &start)
{
    if (IsOpened())
        m_pRTSP->SetPlayDateTime(start);
}

void CRTSPManager::SetPlayDateTime(const QDateTime &start, const QDateTime &end)
{
    if (IsOpened())
        m_pRTSP->SetPlayDateTime(start, end);
}

int CRTSPManager::GetPbStatus() const
{
    return IsOpened() ? m_pRTSP->GetPlayMode() : 0;
}

bool CRTSPManager::OpenedAs(int kind) const
{
    return m_kind == kind && IsOpened();
}

bool CRTSPManager::ForwardPlay(int speed)
{
    if (!OpenedAs(KindSearch) || m_pRTSP->SendPlay(1, speed, false, false, false) != 0)
        return false;
    m_pRTSP->SetPlayMode(1);
    return true;
}

bool CRTSPManager::BackwardPlay(int speed)
{
    if (!OpenedAs(KindSearch) || m_pRTSP->SendPlay(-1, speed, false, false, false) != 0)
        return false;
    m_pRTSP->SetPlayMode(2);
    return true;
}

bool CRTSPManager::PreviewPlay()
{
    if (!OpenedAs(KindSearch) || m_pRTSP->SendPlay(1, 1, false, true, false) != 0)
        return false;
    m_pRTSP->SetPlayMode(1);
    return true;
}

bool CRTSPManager::Pause(QDateTime *at, bool keepPosition)
{
    if (!OpenedAs(KindSearch) || m_pRTSP->SendPause(keepPosition) != 0)
        return false;
    if (at && keepPosition && m_pRTSP->IsOpened())
        m_pRTSP->SetPlayDateTime(*at);
    m_pRTSP->SetPlayMode(0);
    return true;
}

bool CRTSPManager::StepFowardPlay(const QDateTime &at)
{
    if (!OpenedAs(KindSearch) || m_pRTSP->SendStep(at, 1) != 0)
        return false;
    m_pRTSP->SetPlayMode(3);
    return true;
}

bool CRTSPManager::StepBackwardPlay(const QDateTime &at)
{
    if (!OpenedAs(KindSearch) || m_pRTSP->SendStep(at, -1) != 0)
        return false;
    m_pRTSP->SetPlayMode(4);
    return true;
}

bool CRTSPManager::TimeJump()
{
    if (!OpenedAs(KindSearch) || m_pRTSP->SendTimeJump(1) != 0)
        return false;
    m_pRTSP->SetPlayMode(5);
    return true;
}

bool CRTSPManager::ExportPlay(const QDateTime &start, const QDateTime &end)
{
    if (!OpenedAs(KindExport))
        return false;
    m_pRTSP->SetPlayDateTime(start, end);
    if (m_pRTSP->SendExportPlay() != 0)
        return false;
    m_pRTSP->SetPlayMode(7);
    return true;
}

bool CRTSPManager::ExportStop()
{
    if (!OpenedAs(KindExport) || m_pRTSP->SendPause(false) != 0)
        return false;
    m_pRTSP->SetPlayMode(6);
    return true;
}

bool CRTSPManager::InitSendAudio()
{
    if (!OpenedAs(KindLive))
        return false;
    m_pRTSP->InitSendAudio();
    return true;
}

bool CRTSPManager::SendAudio(const void *data, unsigned long length)
{
    if (!OpenedAs(KindLive))
        return false;
    m_pRTSP->SendAudio(data, length);
    return true;
}
