#pragma once

// What the relay connection tests start from: the device emulator, the look-up service
// (tests/peers/zovero_service.py) answering with the device's loopback port, a manager whose
// callbacks for device 7 feed a collector, and one relay connection of the kind under test with
// the three relay settings. Test classes inherit it next to QObject.
#include "DevicePeer.h"
#include "NVNetwork.h"
#include "SdkCollector.h"

#include <QStringList>

#include <memory>

class RelayConnection
{
protected:
    DevicePeer m_device;
    DevicePeer m_service {QStringLiteral("zovero_service.py")};
    clsDorozeNetworkMgrIF *m_manager = nullptr;
    std::shared_ptr<clsDorozeSocketIF> m_socket;
    SdkCollector m_collector;
    bool m_withPort = true;

    // `answer`: the service's answer mode; `withPort`: ZOVERO_PORT is set.
    bool openRelay(eSocketType kind, const QStringList &deviceOptions = {}, const QString &answer = "normal",
                   bool withPort = true)
    {
        QString error;
        if (!m_device.start(deviceOptions, &error)
            || !m_service.start({"--device-port", QString::number(m_device.port())}, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        if (!m_service.command(QStringLiteral("ANSWER ") + answer))
            return false;
        m_manager = create_network_mgr(2);
        m_collector.attach(m_manager, 7);
        m_withPort = withPort;
        return newRelay(kind);
    }

    // A new relay connection in place of the current one (the manager drops a closed command
    // connection).
    bool newRelay(eSocketType kind)
    {
        m_socket = m_manager->create_socket(7, kind, SOCKET_CONNECT_ZOVERO);
        if (!m_socket)
            return false;
        NVKeyValueMap extra {{"ZOVERO_ID", "dvr-0042"}, {"ZOVERO_ADDRESS", "127.0.0.1"}};
        if (m_withPort)
            extra["ZOVERO_PORT"] = std::to_string(m_service.port());
        m_socket->set_extra_data(extra);
        return true;
    }

    void closeRelay()
    {
        if (m_socket)
            m_socket->destroy();
        m_socket.reset();
        delete_network_mgr(m_manager);
        m_manager = nullptr;
        m_device.stop();
        m_service.stop();
        m_collector.clear();
    }

    bool request(NVKeyValueMap map, char *payload)
    {
        return m_manager->request_command_to_socket(m_socket->get_socket_index(), map, payload, nullptr);
    }

    int lookUps()
    {
        return m_service.select([](const QJsonObject &r) { return isEvent(r, "request"); }).size();
    }
    bool waitLookUps(int count)
    {
        return m_service.waitFor([](const QJsonObject &r) { return isEvent(r, "request"); }, count);
    }
    bool waitDeviceConnections(int count)
    {
        return m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }, count);
    }
    int deviceConnections()
    {
        return m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).size();
    }
};
