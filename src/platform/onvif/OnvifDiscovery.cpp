/*
 * Searches the local network for video devices by multicast and hands every accepted answer to the
 * m_match callback. start() opens a sending socket for each usable IPv4 address plus one listener,
 * then a timer repeats probe(). The readyRead signal of each socket leads to readPending(), which
 * leaves parsing and filtering to OnvifDiscoveryMessages::Read. The two sides share m_probes, the
 * ids by which answers to our own probes are recognised. stop() undoes start() and is also its
 * first step.
 */
#include "OnvifDiscovery.h"

#include "OnvifLog.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>
#include <QUuid>

namespace {

const QHostAddress kGroup(QStringLiteral("239.255.255.250"));
constexpr quint16 kPort = 3702;
constexpr int kRepeatMs = 3000;
// With a probe every 3000 ms, 16 ids cover about 48 s: an answer that relates to an older probe is
// refused.
constexpr int kProbesKept = 16;
// A datagram of WS-Discovery fits one UDP packet; anything larger is not read.
constexpr qint64 kMaxDatagram = 65536;

} // namespace

COnvifDiscovery::COnvifDiscovery(const QString &logPrefix, Match match, QObject *parent)
    : QObject(parent)
    , m_logPrefix(logPrefix)
    , m_match(std::move(match))
{ }

COnvifDiscovery::~COnvifDiscovery()
{
    stop();
}

int COnvifDiscovery::start()
{
    // A second start() would otherwise leave the old sockets and timer running beside the new
    // ones.
    stop();
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        // By flag, not by address: test namespaces put 127.0.1.x on a real link.
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack)
            || !(flags & QNetworkInterface::CanMulticast))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // One socket per address, not per interface, so an interface with two IPv4 addresses
            // probes from both.
            auto *socket = new QUdpSocket(this);
            if (!socket->bind(entry.ip(), 0)) {
                qCDebug(lcOnvif).noquote() << m_logPrefix << "discovery: cannot bind" << entry.ip().toString();
                delete socket;
                continue;
            }
            socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
            // Named explicitly, since the system would otherwise choose the outgoing interface for
            // the group by itself.
            socket->setMulticastInterface(interface);
            connect(socket, &QUdpSocket::readyRead, this, [this, socket]() { readPending(socket); });
            m_senders.append(socket);
        }
    }
    // Port 3702 is shared with other discovery programs on the host. Failing to get it costs only
    // the Hello announcements; probing goes on.
    m_listener = new QUdpSocket(this);
    if (m_listener->bind(QHostAddress::AnyIPv4, kPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        for (const QNetworkInterface &interface : interfaces) {
            if ((interface.flags() & QNetworkInterface::IsUp) && !(interface.flags() & QNetworkInterface::IsLoopBack))
                m_listener->joinMulticastGroup(kGroup, interface);
        }
        connect(m_listener, &QUdpSocket::readyRead, this, [this]() { readPending(m_listener); });
    } else {
        qCDebug(lcOnvif).noquote() << m_logPrefix << "discovery: no Hello listener:" << m_listener->errorString();
    }
    if (m_senders.isEmpty()) {
        qCWarning(lcOnvif).noquote() << m_logPrefix << "discovery: no interface to probe from";
        // Without a sender the listener is given up too, so a failed start() leaves nothing
        // running.
        stop();
        return ONVIF_ERROR_NETWORK;
    }
    m_repeat = new QTimer(this);
    connect(m_repeat, &QTimer::timeout, this, &COnvifDiscovery::probe);
    // The timer first fires after 3000 ms, hence the direct probe() that follows.
    m_repeat->start(kRepeatMs);
    probe();
    return ONVIF_OK;
}

void COnvifDiscovery::stop()
{
    // Resetting the pointers lets stop() run again, or without a start(). The set of logged
    // senders is kept, so a restart does not log them again.
    delete m_repeat;
    m_repeat = nullptr;
    qDeleteAll(m_senders);
    m_senders.clear();
    delete m_listener;
    m_listener = nullptr;
}

void COnvifDiscovery::probe()
{
    const QString id = QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_probes.insert(id);
    m_probeOrder.append(id);
    // m_probeOrder remembers the age that the set cannot: the 17th probe pushes out the id of the
    // first.
    while (m_probeOrder.size() > kProbesKept)
        m_probes.remove(m_probeOrder.takeFirst());
    const QByteArray message = OnvifDiscoveryMessages::Probe(id);
    for (QUdpSocket *socket : qAsConst(m_senders)) {
        if (socket->writeDatagram(message, kGroup, kPort) < 0)
            qCDebug(lcOnvif).noquote() << m_logPrefix << "discovery: probe from" << socket->localAddress().toString()
                                       << "not sent:" << socket->errorString();
    }
}

void COnvifDiscovery::readPending(QUdpSocket *socket)
{
    // Drained to the end, because QUdpSocket does not signal readyRead again while earlier
    // datagrams wait unread.
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram(kMaxDatagram);
        QVector<ParamScanMatch> matches;
        QString error;
        const QHostAddress sender = datagram.senderAddress();
        QStringList misdirected;
        const bool read
            = OnvifDiscoveryMessages::Read(datagram.data(), sender, m_probes, &matches, &error, &misdirected);
        // Looked at before `read`, since a datagram whose entries were all misdirected also makes
        // Read return false.
        if (!misdirected.isEmpty()) {
            // A host that names another as the device would point the search's login there.
            // Logged once per sender: it may repeat with every probe.
            if (!m_misleadingSenders.contains(sender) && m_misleadingSenders.size() < kMisleadingSendersKept) {
                m_misleadingSenders.insert(sender);
                qCWarning(lcOnvif).noquote()
                    << m_logPrefix << "discovery: match dropped:" << misdirected.join(QLatin1String("; "));
            }
        }
        if (!read) {
            qCDebug(lcOnvif).noquote() << m_logPrefix << "discovery: datagram from" << sender.toString()
                                       << "not read:" << error;
            continue;
        }
        // Nothing is deduplicated here: a device that answers each probe reaches m_match again
        // every few seconds.
        for (const ParamScanMatch &match : qAsConst(matches))
            m_match(match);
    }
}
