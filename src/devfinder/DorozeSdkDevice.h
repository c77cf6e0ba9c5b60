#pragma once

#include "devfinder/DevFinder.h"
#include "devfinder/DeviceSdkEntries.h"

#include <QByteArray>
#include <QLibrary>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

// The searcher of kind 2: discovery and parameter reads through the device SDK, loaded at run
// time by the library name given to the constructor ("NVSDK" in the program; tests name a
// fake). It owns no thread: answers arrive on the SDK's network threads through one response
// function, and GetDeviceInfo waits on the caller's thread for the answers it needs, each wait
// bounded by the caller's time limit. The SDK hands on whole raw packets (header and the body
// its length word gives); every field is read against that length, and a packet too short for a
// field fails the read with 109. Without the SDK (not found, an entry point missing) nothing is found and
// every read fails.
class QDorozeSdkDevice : public IDeviceInfo
{
    Q_OBJECT
public:
    explicit QDorozeSdkDevice(QObject *parent = nullptr, const QString &libraryName = QStringLiteral("NVSDK"));
    ~QDorozeSdkDevice() override;

    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout, _RT_DEVICEINFO &result) override;
    // The same, given up as unanswered (102) once `stop` is set: each wait of the read, its turn
    // behind another read included, looks at it at least every DeviceWeb::kStopLookMs ms. Null: never.
    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout, _RT_DEVICEINFO &result,
                               const std::atomic<bool> *stop);
    bool StartDiscovery(bool reset, QString user, QString password, unsigned int oemCode) override;
    bool StopDiscovery() override;
    bool RequestMaintenance(unsigned short kind, _CONNECTION_INFO_T *conn) override;
    bool RequestAssignIp(_CONNECTION_INFO_T *conn, QString ip, QString netmask, QString gateway) override;
    void run() override;

    bool isLoaded() const { return m_sdk != nullptr; }

    // The response function registered for every SDK device of this searcher.
    void process_response(_KeyToValues &keys, void *answer);

    static std::string cvtUcharToDecString(const unsigned char *bytes, int count, const std::string &separator);
    static std::string cvtUcharToHexString(const unsigned char *bytes, int count, const std::string &separator);

private:
    enum Slot { LoginSlot, DeviceInfoSlot, MediaInfoSlot, SatelliteSlot, SlotCount };

    // The answers one GetDeviceInfo call waits for, shared with the response function.
    struct device_info_st
    {
        ~device_info_st();
        int id = -1;
        std::mutex mutex; // guards `answers` and `arrived`
        std::condition_variable cv;
        QByteArray answers[SlotCount];
        bool arrived[SlotCount] = {false, false, false, false};
    };
    using WaitPtr = QSharedPointer<device_info_st>;

    bool init();
    bool request(int deviceId, unsigned int command, char *payload, const char *firstKey = nullptr,
                 const char *firstValue = nullptr);
    bool login(int deviceId, const std::string &loginId, const std::string &password, unsigned int oemCode);
    bool reqDeviceInfo(int deviceId);
    bool reqMediaInfo(int deviceId);
    bool reqSateliteState(int deviceId);
    // Waits up to `ms` for the slot, or until `stop` is set; true with the answer copied into `answer`.
    static bool waitFor(device_info_st &wait, Slot slot, unsigned long long ms, const std::atomic<bool> *stop,
                        QByteArray &answer);
    void reportDiscovery(const unsigned char *answer, size_t size);
    int readDevice(_CONNECTION_INFO_T *conn, unsigned long long timeout, const WaitPtr &wait, QDeviceInfo *info,
                   const std::atomic<bool> *stop);

    QString m_libraryName;
    // Guards m_discovered; held for the table's update of each discovery answer (not its report).
    QMutex m_responseLock;
    QMap<QString, _DEVICE_INFO_T> m_discovered;
    clsNVSDK *m_sdk = nullptr;
    QLibrary m_library;
    int m_discoveryId = -1;
    DeviceSdk::CreateSDKEx m_createSdk = nullptr;
    DeviceSdk::DeleteSDK m_deleteSdk = nullptr;
    DeviceSdk::CreateDevice m_createDevice = nullptr;
    DeviceSdk::DeleteDevice m_deleteDevice = nullptr;
    DeviceSdk::SetResponseFunction m_setResponse = nullptr;
    DeviceSdk::RequestCmd m_requestCmd = nullptr;
    std::atomic<unsigned int> m_oemCode {0};
    // One GetDeviceInfo at a time talks to a device; timed, so that a read waiting for its turn
    // can give up on its stop.
    std::timed_mutex m_readLock;
    // Guards m_waits. Lock order: m_responseLock, then m_waitLock, then a wait record's mutex.
    std::mutex m_waitLock;
    QMap<int, WaitPtr> m_waits;
};
