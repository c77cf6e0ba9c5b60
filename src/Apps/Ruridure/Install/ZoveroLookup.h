#pragma once

// The manual registration's own Zovero look-up: one TCP exchange with the registration service
// that turns a device's Zovero ID into its current IPv4 address. It blocks its caller (up to 11
// connection waits of 3 s and one reply wait of 3 s); the dialog shows its wait window meanwhile.
#include "Basis/Common/LocrlyPacket.h"

#include <QSharedPointer>
#include <QString>

class DEVICE_INFO;

class CZoveroLookup
{
public:
    static constexpr quint16 DefaultPort = 9991;
    static constexpr int ConnectWaits = 11;
    static constexpr int WaitMs = 3000;
    // The bytes of a request on the wire: the header, the scrambled 17-byte payload, zero padding.
    static constexpr int RequestBytes = 76;

    // The look-up service's host (the setting the device sessions use too); empty when not set.
    static QString ServiceHost();

    // 0 with `address` as "a.b.c.d", or 108 with `address` untouched. Reads only the record's
    // Zovero ID. `host` and `port` name the service (the setting and 9991 unless a test says).
    static int Zovero_Login(QSharedPointer<DEVICE_INFO> device, QString &address, const QString &host,
                            quint16 port = DefaultPort);
    static int Zovero_Login(QSharedPointer<DEVICE_INFO> device, QString &address);

    // Checks `size` received bytes and unpacks them into `packet` (payload unscrambled). True for
    // a whole reply without an error code. Never reads past `size` nor writes past the packet.
    static bool ParseZoveroPacket(const char *data, unsigned long size, _stLocrlyPacket &packet);

    // The request for `id` as it is sent.
    static QByteArray BuildRequest(const QString &id);
};
