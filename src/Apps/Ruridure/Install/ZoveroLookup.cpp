#include "ZoveroLookup.h"
#include "ZoveroLookupLog.h"

#include "Device/DeviceInfo.h"

#include <QSettings>
#include <QTcpSocket>


namespace {
// The same setting the device sessions read for their look-ups.
constexpr const char *kZoveroHostKey = "Services/ZoveroHost";
constexpr int kLookupFailed = 108;
} // namespace

QString CZoveroLookup::ServiceHost()
{
    return QSettings().value(QLatin1String(kZoveroHostKey)).toString().trimmed();
}

QByteArray CZoveroLookup::BuildRequest(const QString &id)
{
    _stLocrlyPacket packet;
    // The ID travels as its first 8 UTF-8 bytes, zero-padded; the password field stays zero.
    const QByteArray text = id.toUtf8().left(8);
    packet.BuildLoginRequest(text.constData());
    return QByteArray(reinterpret_cast<const char *>(&packet), RequestBytes);
}

int CZoveroLookup::Zovero_Login(QSharedPointer<DEVICE_INFO> device, QString &address)
{
    return Zovero_Login(device, address, ServiceHost(), DefaultPort);
}

int CZoveroLookup::Zovero_Login(QSharedPointer<DEVICE_INFO> device, QString &address, const QString &host,
                                quint16 port)
{
    if (!device || host.isEmpty())
        return kLookupFailed;
    const QByteArray request = BuildRequest(device->GetZoveroID());

    QTcpSocket socket;
    bool connected = false;
    for (int wait = 0; wait < ConnectWaits && !connected; ++wait) {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
        connected = socket.waitForConnected(WaitMs);
    }
    if (!connected) {
        qCDebug(lcZoveroLookup) << "look-up service not reached" << host << port;
        socket.close();
        return kLookupFailed;
    }
    socket.write(request);
    if (!socket.waitForReadyRead(WaitMs)) {
        socket.close();
        return kLookupFailed;
    }
    const QByteArray reply = socket.readAll();
    socket.close();
    if (reply.isEmpty())
        return kLookupFailed;
    _stLocrlyPacket packet;
    if (!ParseZoveroPacket(reply.constData(), static_cast<unsigned long>(reply.size()), packet))
        return kLookupFailed;
    if (packet.GetPayloadLength() < 4)
        return kLookupFailed;
    address = QStringLiteral("%1.%2.%3.%4")
                  .arg(packet.payload[0])
                  .arg(packet.payload[1])
                  .arg(packet.payload[2])
                  .arg(packet.payload[3]);
    return 0;
}
