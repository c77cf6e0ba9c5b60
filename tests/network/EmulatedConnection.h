#pragma once

// What the connection tests start from: the device emulator, a manager whose callbacks for
// device 7 feed a collector, and one direct connection of the kind under test aimed at the
// emulator. Test classes inherit it next to QObject and call these from their set-up and cleanup.
#include "DevicePeer.h"
#include "NVNetwork.h"
#include "SdkCollector.h"

#include <QStringList>

#include <memory>

class EmulatedConnection
{
protected:
    DevicePeer m_device;
    clsDorozeNetworkMgrIF *m_manager = nullptr;
    std::shared_ptr<clsDorozeSocketIF> m_socket;
    SdkCollector m_collector;

    // `records`: the manager delivers converted records (delivery style 1).
    bool openConnection(const QStringList &options, eSocketType kind, bool records = false)
    {
        QString error;
        if (!m_device.start(options, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        m_manager = create_network_mgr(2);
        if (records)
            m_manager->set_process_type(PROCESS_TYPE_FUNC);
        m_collector.attach(m_manager, 7, records);
        m_socket = m_manager->create_socket(7, kind, SOCKET_CONNECT_DIRECT);
        m_socket->set_address("127.0.0.1");
        m_socket->set_port(static_cast<unsigned short>(m_device.port()));
        return true;
    }

    void closeConnection()
    {
        if (m_socket)
            m_socket->destroy();
        m_socket.reset();
        delete_network_mgr(m_manager);
        m_manager = nullptr;
        m_device.stop();
        m_collector.clear();
    }
};
