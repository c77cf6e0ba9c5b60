#include "Basis/Common/WorkerThread.h"
#include "BasisLog.h"

#include "Basis/Common/ThreadPool.h"

#include <QGuiApplication>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QSurface>
#include <QtDebug>

#include <exception>

namespace {
constexpr unsigned long kIdleWaitMs = 1000;
}

CWorkerThread::CWorkerThread()
{
    setObjectName(QStringLiteral("CWorkerThread"));
}

CWorkerThread::~CWorkerThread()
{
    ReleaseContext();
}

void CWorkerThread::Initialize(int index, CThreadPool *pool, QOpenGLContext *shareContext, QSurface *surface,
                               const QString &name)
{
    if (!name.isEmpty())
        setObjectName(name);
    m_nIndex = index;
    m_pPool = pool;
    if (shareContext && !m_spContext) {
        m_pShareContext = shareContext;
        m_pSurface = surface;
    }
}

void CWorkerThread::DoWait()
{
    m_bPause.store(true);
}

void CWorkerThread::ReleaseWait()
{
    QMutexLocker locker(&m_mtPause);
    m_bPause.store(false);
    m_wcPause.wakeAll();
}

void CWorkerThread::Wait()
{
    QMutexLocker locker(&m_mtPause);
    m_nState.store(StatePaused);
    // The flag is looked at under the mutex that ReleaseWait takes, so a release between the
    // caller's check and this wait is not lost; spurious wake-ups go back to waiting.
    while (m_bPause.load())
        m_wcPause.wait(&m_mtPause);
    m_nState.store(m_bNotStarted.load() ? StateNotRunning : StateRunning);
}

bool CWorkerThread::MakeCurrent()
{
    if (!m_spContext || !m_pSurface)
        return false;
    return m_spContext->makeCurrent(m_pSurface);
}

void CWorkerThread::DoneCurrent()
{
    if (m_spContext)
        m_spContext->doneCurrent();
}

void CWorkerThread::SetCompleteWork(bool complete)
{
    QMutexLocker locker(&m_mtCompleteWork);
    m_bCompleteWork = complete;
}

bool CWorkerThread::IsCompleteWork() const
{
    QMutexLocker locker(&m_mtCompleteWork);
    return m_bCompleteWork;
}

bool CWorkerThread::EnsureContext()
{
    // A context needs the GUI application's platform integration.
    if (!qGuiApp) {
        qCWarning(lcThreads, "CWorkerThread %d: no GUI application, no OpenGL context", m_nIndex);
        return false;
    }
    // Made on this thread, so the context already belongs to it.
    QSharedPointer<QOpenGLContext> context(new QOpenGLContext);
    context->setShareContext(m_pShareContext);
    context->setFormat(m_pSurface->format());
    if (!context->create() || !context->isValid()) {
        qCWarning(lcThreads, "CWorkerThread %d: the shared OpenGL context could not be created", m_nIndex);
        return false;
    }
    m_spContext = context;
    return true;
}

void CWorkerThread::ReleaseContext()
{
    // Deleting the context emits aboutToBeDestroyed, so resources shared with it are let go.
    m_spContext.reset();
}

void CWorkerThread::run()
{
    m_nState.store(StateRunning);
    for (;;) {
        if (!m_pPool || m_pPool->IsStop()) {
            ReleaseContext();
            m_nState.store(StateNotRunning);
            return;
        }
        if (m_bPause.load()) {
            Wait();
            continue;
        }

        _WorkerFuncParam job;
        if (!m_pPool->TakeJobForWorker(m_nIndex, job)) {
            // The pool wakes an idle worker for its next job, a pause and a stop; the timeout only
            // bounds how long a missed wake could go unseen (a program has a hundred idle workers,
            // and ten looks a second each cost it 2 % of a processor).
            if (!m_bPause.load())
                m_pPool->WaitForJob(m_nIndex, kIdleWaitMs);
            continue;
        }

        if (m_pSurface && !m_spContext && !EnsureContext()) {
            CThreadPool::FreeJob(job);
            m_nState.store(StateNotRunning);
            return;
        }
        // A discard began while the job was being taken: it goes with the rest of the queue.
        if (m_bPause.load()) {
            CThreadPool::FreeJob(job);
            continue;
        }

        bool done = false;
        try {
            done = job.pFunc && job.pFunc(job.pParam1, job.pParam2, job.pParam3, m_nIndex);
        } catch (const std::exception &e) {
            qCWarning(lcThreads).noquote() << "Thread Pool Error - Exception raised in worker function : " << e.what();
            done = true;
        } catch (...) {
            // Escaping run() would end the process; keep the worker alive and say so.
            qCWarning(lcThreads, "Thread Pool Error - Exception raised in worker function : unknown exception");
            done = true;
        }
        if (!done)
            msleep(10);
    }
}
