#pragma once

#include "devfinder/DevFinder.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <system_error>

// The searcher of kind 0: the maker's UDP broadcast (DorozeMessage). Discovery sockets are
// bound to port 20001 on every local IPv4 address of an interface that is up and not a loopback
// (they send the request), and one on 0.0.0.0:20001 that only receives: answers come back by
// broadcast, which only a wildcard socket gets, or by unicast to the interface's socket. Every
// socket waits for answers from set-up on. All waits and answers run on one I/O thread of its
// own; a device is reported after the socket lock is released, so that a callback may stop
// discovery. Devices are known by their MAC text, or by address when they give none.
//
// Parameters are read over HTTP ("/config.txt", then "/cgi-bin/config.cgi" for a "ver=2" text)
// with the landed web client, each request bounded by the caller's time limit.
class QDorozeDevice : public IDeviceInfo
{
    Q_OBJECT
public:
    explicit QDorozeDevice(QObject *parent = nullptr);
    ~QDorozeDevice() override;

    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout, _RT_DEVICEINFO &result) override;
    bool StartDiscovery(bool reset, QString user, QString password, unsigned int oemCode) override;
    bool StopDiscovery() override;
    bool RequestMaintenance(unsigned short kind, _CONNECTION_INFO_T *conn) override;
    bool RequestAssignIp(_CONNECTION_INFO_T *conn, QString ip, QString netmask, QString gateway) override;
    void run() override;

    // IPv4 addresses, dotted, of the interfaces that are up and not loopback, in the system's order.
    static QStringList get_interface_addrs();

private:
    struct Io;
    struct Known
    {
        QByteArray answer; // the 740 bytes last stored
        uint8_t status = 1;
    };

    // Opens the discovery sockets; false when not one could be opened.
    bool init();
    // Processes one answer on the I/O thread under the socket lock; true with `record` filled
    // when it is to be reported.
    bool SendCallbackData(const QByteArray &answer, _DEVICE_INFO_T &record);
    // Sends `message` from a temporary socket on every local address; true when one send went out.
    bool sendFromEveryAddress(const QByteArray &message);
    static QString tableKey(const _DEVICE_INFO_T &record);
    // A discovery socket became readable (or its wait failed): one datagram, on the I/O thread.
    void onReadable(const std::shared_ptr<void> &socket, std::error_code error);

    std::unique_ptr<Io> m_io;
    // Guards the known-device table. Lock order: the socket lock (in Io) before this one.
    QMutex m_tableLock;
    QMap<QString, Known> m_known;
};
