#pragma once

#include "OnvifDiscoveryMessages.h"
#include "onvif/OnvifTypes.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class QTimer;
class QUdpSocket;

// WS-Discovery (2005/04, as ONVIF devices speak it) for NetworkVideoTransmitter devices.

// The discovery side of one client object, on the library's thread: a Probe from each IPv4
// interface that is up and not a loopback (by flag), to 239.255.255.250:3702 with TTL 1,
// repeated every few seconds while it runs; answers come back to the sending socket, Hello
// announcements to a socket bound to port 3702 and joined to the group.
class COnvifDiscovery : public QObject
{
    Q_OBJECT
public:
    using Match = std::function<void(const ParamScanMatch &match)>;

    COnvifDiscovery(const QString &logPrefix, Match match, QObject *parent = nullptr);
    ~COnvifDiscovery() override;

    // 0, or ONVIF_ERROR_NETWORK when no interface could send.
    int start();
    void stop();

private:
    void probe();
    void readPending(QUdpSocket *socket);

    QString m_logPrefix;
    Match m_match;
    QList<QUdpSocket *> m_senders;
    QUdpSocket *m_listener = nullptr;
    QTimer *m_repeat = nullptr;
    QSet<QString> m_probes; // message ids of our probes, the most recent ones
    // Senders whose matches named another host, logged once each (a bounded set: anyone may send).
    QSet<QHostAddress> m_misleadingSenders;
    static constexpr int kMisleadingSendersKept = 64;
    QList<QString> m_probeOrder;
};
