#pragma once

// The three ways to a recorder that the live, search and export objects open: the relay look-up
// first, then P2P, else direct. Each object keeps the settings the program handed it; this turns
// them into the connection kind and the key values the device SDK takes for it.
#include "SDKDevice.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct SdkRoute
{
    bool relay = false; // through the relay service's look-up
    QString relayAddress;
    QString relayId;
    bool p2p = false;
    QString peerId;
    QString suffix;
    QString p2pAddress;

    // The kind of connection, and into `values` what the SDK needs for it; `address` and `port`
    // serve only the direct way.
    eSocketConnectType Values(const QByteArray &address, const QByteArray &port, const QByteArray &user,
                              const QByteArray &password, QList<QPair<const char *, QByteArray>> *values) const
    {
        if (relay) {
            *values = {{"ZOVERO_ADDRESS", relayAddress.toUtf8()},
                       {"ZOVERO_PORT", "9991"},
                       {"ZOVERO_ID", relayId.toUtf8()},
                       {"LOGIN_ID", user},
                       {"LOGIN_PW", password}};
            return SOCKET_CONNECT_ZOVERO;
        }
        if (p2p) {
            *values = {{"P2P_PEER_ID", peerId.toUtf8()},
                       {"P2P_SUFFIX", suffix.toUtf8()},
                       {"ADDRESS", p2pAddress.toUtf8()},
                       {"P2P_LOGIN_ID", user},
                       {"P2P_LOGIN_PW", password}};
            return SOCKET_CONNECT_P2P;
        }
        *values = {{"ADDRESS", address}, {"PORT", port}, {"LOGIN_ID", user}, {"LOGIN_PW", password}};
        return SOCKET_CONNECT_DIRECT;
    }
};
