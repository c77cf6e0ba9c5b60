#pragma once

#include "devfinder/DevFinder.h"

#include "onvif/Onvif.h"
#include "onvif/OnvifCallback.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <condition_variable>
#include <list>
#include <mutex>

// The searcher of kind 1: ONVIF WS-Discovery through libOnvif. Each new or changed match is
// queued; a worker thread reads the device (device information and media profiles) with the
// search's login and reports it only when that read succeeds and the maker is one libOnvif
// serves. Devices are known by their match's MAC scope (else endpoint address).
class QOnvifDevice : public IDeviceInfo, public OnvifCallback
{
    Q_OBJECT
public:
    explicit QOnvifDevice(QObject *parent = nullptr);
    ~QOnvifDevice() override;

    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout, _RT_DEVICEINFO &result) override;
    bool StartDiscovery(bool reset, QString user, QString password, unsigned int oemCode) override;
    bool StopDiscovery() override;
    bool RequestMaintenance(unsigned short kind, _CONNECTION_INFO_T *conn) override;
    bool RequestAssignIp(_CONNECTION_INFO_T *conn, QString ip, QString netmask, QString gateway) override;
    void run() override;

    void onScanMatch(ParamScanMatch match) override;
    void onMetaData(_MetaDataParam) override;

    // The device service URL of `conn`; an address "host:port" is split into `conn` first.
    static QString DeviceServiceUrl(_CONNECTION_INFO_T *conn);

private:
    void init();
    void SendCallbackData(const ParamScanMatch &match);
    _ONVIF_CONNECT_T connectionOf(_CONNECTION_INFO_T *conn) const;

    // Makes GetDeviceInfo calls run one at a time.
    QMutex m_readLock;
    // Guards m_known, m_queue, m_loginId and m_password; m_wake waits on it.
    std::mutex m_queueLock;
    std::condition_variable m_wake;
    QMap<QString, ParamScanMatch> m_known;
    std::list<_DEVICE_INFO_T> m_queue;
    QString m_loginId;
    QString m_password;
    Onvif *m_onvif = nullptr; // a child of this searcher
};
