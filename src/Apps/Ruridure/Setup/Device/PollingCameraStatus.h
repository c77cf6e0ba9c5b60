#pragma once

// While the registration page lives, walks its registered devices over and over and reads each
// one's firmware version and login state from its configuration text over HTTP. A device whose text
// does not tell its login state is checked here too, with the page's own login probe: the check
// waits for the device, and a wait on the GUI thread would run events under the Setup window's
// code (a box it shows), where its close deletes it.
//
// Threads: the object lives on the GUI thread, run() on its own. A pass starts from the GUIDs of
// the devices it checks, taken on the GUI thread by a queued call that the pass waits for (never
// the other way round: the GUI thread never waits for the pass, except in the page's destructor,
// which first stops the pass and aborts its request), and checks each device with a plain copy
// taken the same way, from its row alone, when its turn comes: an account changed while earlier
// devices were checked is the one asked.
// Everything the pass finds goes back by queued calls and is applied on the GUI thread to the
// device found again by GUID; a device removed meanwhile is simply not found, and a result is
// dropped when the device's address, ports or login changed while it was being checked.
#include "Device/DeviceInfo.h"

#include <QMap>
#include <QMutex>
#include <QReadWriteLock>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <QWeakPointer>

#include <atomic>
#include <vector>

class DevFinder;
class QHttpRequest;
class QSetupDeviceTreeView;

class QPollingCameraStatus : public QThread
{
    Q_OBJECT
public:
    explicit QPollingCameraStatus(QObject *parent);
    ~QPollingCameraStatus() override;

    void SetDeviceTreePtr(QSetupDeviceTreeView *tree);
    // The discovery facade the login check of SDK devices goes through; set before start().
    void SetDevFinder(const QWeakPointer<DevFinder> &finder);
    // true also ends a request in progress and the rest between passes.
    void SetStop(bool stop);
    // Stops and waits; false when the thread did not end within `ms` (it is then still waited for).
    bool StopAndWait(unsigned long ms);

    // key=value lines up to the first zero byte; lines with other than one '=' are ignored, later
    // keys replace earlier ones, nothing is trimmed.
    static QMap<QString, QString> ConvertConfigTXT(QByteArray text);
    // What is kept of a device's firmware text: printable characters only, at most 64.
    static QString SafeFirmwareText(const QString &text);

    static constexpr unsigned long long kRequestTimeoutMs = 5000;

protected:
    void run() override;

private:
    // What a pass needs of one device, copied on the GUI thread.
    struct Target
    {
        QString guid;
        QString name; // names the device in a refusal of its certificate
        QByteArray certificatePin; // the device certificate accepted at registration, if any
        // The worker's own copy of the device's data: its kind, address, ports and login.
        TySpDeviceInfo record;
    };

    // The kinds a pass checks: not recorder channels, ONVIF or RTSP cameras.
    static bool IsPolled(PX_DEVICE_TYPE kind);
    // GUI thread: the GUIDs of the devices the next pass checks (targets with nothing else), or
    // the copy of the one device of `guid` when it is given (none when it is gone or no longer of
    // a kind checked); false without a tree or all-devices model.
    void takeSnapshot(const QString &guid);
    // Worker: asks the GUI thread for the copies and waits for them, or for the stop flag.
    bool waitForSnapshot(std::vector<Target> &targets, const QString &guid = QString());
    // Worker: one GET or form POST; false without an answer (also when stopped meanwhile).
    // `withheld` as in QDeviceRegisterGroupDlg::DeviceRequest.
    bool request(const Target &target, const QString &path, int &code, QByteArray &body, bool post = false,
                 unsigned long long timeoutMs = kRequestTimeoutMs, bool *withheld = nullptr);
    void pollOne(const Target &target);
    // Worker: the login check of a device; its row's state.
    unsigned char checkLogin(const Target &target);
    // Worker: a pause that the stop flag ends early; false when stopped.
    bool rest(unsigned long ms);
    // Queued to the GUI thread: apply one result to the device found by GUID, unless its
    // connection data are no longer those of the target's copy; a state below 0 leaves the row's.
    void post(const Target &target, bool hasFirmware, const QString &firmware, int state);
    void apply(const QString &guid, const QStringList &checkedWith, bool hasFirmware, const QString &firmware,
               int state);
    // What a device is reached and logged in with: its kind and model type, addresses, ports,
    // SSL choice and account.
    static QStringList ConnectionOf(const DEVICE_INFO &device);
    TySpDeviceInfo findDevice(const QString &guid) const;

    // Guards m_pTree (written by the page, read on the GUI thread).
    mutable QReadWriteLock m_treeLock;
    QSetupDeviceTreeView *m_pTree = nullptr;
    std::atomic<bool> m_bStop {false};
    QWeakPointer<DevFinder> m_finder; // written before start() only

    // m_mutex guards m_snapshot, m_bSnapshotReady, m_bSnapshotValid and m_pRequest; m_wake is
    // signalled on a new snapshot and on stop.
    QMutex m_mutex;
    QWaitCondition m_wake;
    std::vector<Target> m_snapshot;
    bool m_bSnapshotReady = false;
    bool m_bSnapshotValid = false;
    QHttpRequest *m_pRequest = nullptr; // the request in progress, owned by run()
};
