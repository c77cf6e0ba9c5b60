#include "OnvifWorker.h"

COnvifWorker::COnvifWorker(const QString &logPrefix, const std::atomic<int> *timeoutMs,
                           COnvifEventStream::Deliver deliver, COnvifEventStream::StateChanged stateChanged)
    : m_client(logPrefix)
    , m_stream(&m_client, timeoutMs, std::move(deliver), std::move(stateChanged))
    , m_logPrefix(logPrefix)
{ }

COnvifWorker::~COnvifWorker()
{
    m_discovery.reset();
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

int COnvifWorker::startDiscovery(COnvifDiscovery::Match match)
{
    m_discovery = std::make_unique<COnvifDiscovery>(m_logPrefix, std::move(match));
    const int code = m_discovery->start();
    if (code != ONVIF_OK)
        m_discovery.reset();
    return code;
}

void COnvifWorker::stopDiscovery()
{
    m_discovery.reset();
}
