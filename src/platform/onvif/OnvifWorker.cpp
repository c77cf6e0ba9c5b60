#include "OnvifWorker.h"

COnvifWorker::COnvifWorker(const QString &logPrefix, const std::atomic<int> *timeoutMs,
                           COnvifEventStream::Deliver deliver, COnvifEventStream::StateChanged stateChanged)
    : m_client(logPrefix)
    , m_stream(&m_client, timeoutMs, std::move(deliver), std::move(stateChanged))
{ }

COnvifWorker::~COnvifWorker()
{
    m_client.cancelAll();
}

void COnvifWorker::openStream(const _ONVIF_CONNECT_T &connect, quint64 generation)
{
    m_stream.open(connect, generation);
}

void COnvifWorker::closeStream()
{
    m_stream.close();
}

void COnvifWorker::deviceStatus(const _ONVIF_CONNECT_T &connect, QDeadlineTimer deadline, OnvifDeviceStatus::Done done)
{
    OnvifDeviceStatus::Run(&m_client, connect, deadline, std::move(done));
}

void COnvifWorker::shutdown(std::function<void()> done)
{
    m_stream.close(std::move(done));
}
