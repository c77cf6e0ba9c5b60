#pragma once

#include "OnvifDeviceStatus.h"
#include "OnvifDiscovery.h"
#include "OnvifEventStream.h"
#include "OnvifSoapClient.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

// Everything of one client object that lives on the library's thread: created and destroyed
// by that thread's run(); the client object reaches it only through queued calls.
class COnvifWorker : public QObject
{
    Q_OBJECT
public:
    COnvifWorker(const QString &logPrefix, const std::atomic<int> *timeoutMs, COnvifEventStream::Deliver deliver,
                 COnvifEventStream::StateChanged stateChanged);
    ~COnvifWorker() override;

    void openStream(const _ONVIF_CONNECT_T &connect, quint64 generation);
    void closeStream();
    void deviceStatus(const _ONVIF_CONNECT_T &connect, QDeadlineTimer deadline, OnvifDeviceStatus::Done done);
    COnvifSoapClient &client() { return m_client; }
    // WS-Discovery until stopDiscovery: every match goes to `match` on this thread.
    int startDiscovery(COnvifDiscovery::Match match);
    void stopDiscovery();
    // Closes the stream (waiting for its Unsubscribe) and then runs `done`.
    void shutdown(std::function<void()> done);

private:
    COnvifSoapClient m_client;
    COnvifEventStream m_stream;
    QString m_logPrefix;
    std::unique_ptr<COnvifDiscovery> m_discovery;
};
