#include "Thread.h"

#include <QThread>

namespace {

thread_local bool t_jobThread = false;

} // namespace

CThread::CThread(DEV_CREATE_PARAM *) { }

bool CThread::OnJobThread()
{
    return t_jobThread;
}

CThread::~CThread()
{
    m_bExit = true;
    Join();
}

void CThread::Join()
{
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
}

bool CThread::OnCreateThread(QString)
{
    return true;
}

bool CThread::CreateThread(QString name)
{
    if (!m_bStopped || !OnCreateThread(name))
        return false;
    // The previous loop has ended: its thread is joined before a new one starts.
    Join();
    m_bStopped = false;
    m_bExit = false;
    m_bStarted = true;
    SetName(name);
    m_thread.reset(QThread::create([this]() { process(); }));
    if (!m_name.isEmpty())
        m_thread->setObjectName(m_name);
    m_thread->start(QThread::InheritPriority);
    return true;
}

void CThread::process()
{
    t_jobThread = true;
    if (OnThreadStart()) {
        for (;;) {
            if (m_bExit) {
                OnNormalExit();
                OnExit();
                m_bStopped = true;
                return;
            }
            m_bBusy = true;
            if (!DoJob())
                break;
            m_bBusy = false;
        }
    }
    m_bBusy = false;
    OnAbnormalExit();
    OnExit();
    m_bStopped = true;
}

void CThread::SetName(QString name)
{
    if (!name.isEmpty())
        m_name = name;
}

void CThread::DeleteThread()
{
    if (m_thread)
        m_bExit = true;
}

bool CThread::Wait(int seconds)
{
    if (!m_thread)
        return true;
    if (seconds <= 0)
        return false;
    for (int i = 0; i < seconds * 10; ++i) {
        if (m_bStopped && !m_bBusy) {
            Join();
            return true;
        }
        QThread::msleep(100);
    }
    if (m_bStopped && !m_bBusy) {
        Join();
        return true;
    }
    return false;
}

bool CThread::Delay(int seconds)
{
    for (int i = 0; i < seconds * 5; ++i) {
        if (m_bExit)
            return false;
        QThread::msleep(200);
    }
    return true;
}
