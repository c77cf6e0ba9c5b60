#include "PollingCameraStatus.h"

#include "Basis/Common/CertificatePins.h"
#include "Basis/Common/HttpRequest.h"
#include "ConfigText.h"
#include "Device/DeviceType.h"
#include "DeviceRegisterGroupDlg.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupLog.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <memory>

QPollingCameraStatus::QPollingCameraStatus(QObject *parent)
    : QThread(parent)
{
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    setObjectName(QStringLiteral("setup-poller"));
}

QPollingCameraStatus::~QPollingCameraStatus()
{
    StopAndWait(ULONG_MAX);
}

void QPollingCameraStatus::SetDeviceTreePtr(QSetupDeviceTreeView *tree)
{
    QWriteLocker lock(&m_treeLock);
    m_pTree = tree;
}

void QPollingCameraStatus::SetDevFinder(const QWeakPointer<DevFinder> &finder)
{
    m_finder = finder;
}

void QPollingCameraStatus::SetStop(bool stop)
{
    m_bStop = stop;
    if (!stop)
        return;
    QMutexLocker lock(&m_mutex);
    // The request object lives on the worker thread: its wait ends there, from its own event loop.
    // It is deleted only after m_pRequest was cleared under this lock, and events posted to a
    // deleted object are dropped.
    if (QHttpRequest *request = m_pRequest)
        QMetaObject::invokeMethod(
            request, [request] { request->close(); }, Qt::QueuedConnection);
    m_wake.wakeAll();
}

bool QPollingCameraStatus::StopAndWait(unsigned long ms)
{
    SetStop(true);
    if (wait(ms == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(qint64(ms))))
        return true;
    qCWarning(lcSetup) << "the firmware poller did not stop in" << ms << "ms; waiting for it";
    wait();
    return false;
}

QMap<QString, QString> QPollingCameraStatus::ConvertConfigTXT(QByteArray text)
{
    return SetupConfigText::Parse(text);
}

QString QPollingCameraStatus::SafeFirmwareText(const QString &text)
{
    return SetupConfigText::SafeFirmware(text);
}

bool QPollingCameraStatus::IsPolled(PX_DEVICE_TYPE kind)
{
    return !IsNvrCamera(kind) && !IsOnvifDevice(kind) && !IsRtspDevice(kind);
}

void QPollingCameraStatus::takeSnapshot(const QString &guid)
{
    std::vector<Target> targets;
    bool valid = false;
    {
        QReadLocker lock(&m_treeLock);
        if (guid.isEmpty()) {
            // The pass's list names the devices it checks; each is copied when its turn comes.
            QList<TySpDeviceInfo> devices;
            valid = m_pTree && m_pTree->DeviceAllModelList(devices);
            for (const TySpDeviceInfo &device : qAsConst(devices)) {
                if (!device || !IsPolled(device->GetDeviceType()))
                    continue;
                Target target;
                target.guid = device->GetGuid();
                targets.push_back(std::move(target));
            }
        } else {
            // One device, found by its row: a walk of every row for each device made a pass cost
            // the GUI thread the square of the device count.
            TySpDeviceInfo device;
            valid = m_pTree && m_pTree->DeviceAllModelDevice(guid, device);
            if (device && IsPolled(device->GetDeviceType())) {
                Target target;
                target.guid = device->GetGuid();
                target.name = device->GetDeviceName(false);
                if (device->GetEnableSSL())
                    target.certificatePin = CCertificatePins().Load(device->GetUniqueKey());
                target.record.reset(new DEVICE_INFO);
                // Without its channels: their records stay the GUI thread's alone.
                DEVICE_INFO::CopyDeviceDataUsingSetup(*device, *target.record);
                targets.push_back(std::move(target));
            }
        }
    }
    QMutexLocker lock(&m_mutex);
    m_snapshot = std::move(targets);
    m_bSnapshotValid = valid;
    m_bSnapshotReady = true;
    m_wake.wakeAll();
}

bool QPollingCameraStatus::waitForSnapshot(std::vector<Target> &targets, const QString &guid)
{
    QMutexLocker lock(&m_mutex);
    m_bSnapshotReady = false;
    QMetaObject::invokeMethod(
        this, [this, guid] { takeSnapshot(guid); }, Qt::QueuedConnection);
    while (!m_bSnapshotReady && !m_bStop)
        m_wake.wait(&m_mutex, 200);
    if (!m_bSnapshotReady || !m_bSnapshotValid)
        return false;
    targets = std::move(m_snapshot);
    m_snapshot.clear();
    return true;
}

bool QPollingCameraStatus::rest(unsigned long ms)
{
    QMutexLocker lock(&m_mutex);
    if (!m_bStop)
        m_wake.wait(&m_mutex, ms);
    return !m_bStop;
}

bool QPollingCameraStatus::request(const Target &target, const QString &path, int &code, QByteArray &body, bool post,
                                   unsigned long long timeoutMs, bool *withheld)
{
    _CONNECTION_INFO_T info;
    const DEVICE_INFO &device = *target.record;
    info.address = device.GetAddress();
    info.webPort = static_cast<unsigned short>(device.GetHTTPPort());
    info.sslPort = static_cast<unsigned short>(device.GetHTTPSPort());
    info.enableSsl = device.GetEnableSSL();
    info.loginId = device.GetLoginID();
    info.loginPassword = device.GetLoginPassword();

    // Over plain HTTP only a Digest challenge is answered: a Basic one would carry the password in
    // the clear. Its 401 stands, and `withheld` tells it apart from a refusal.
    unsigned long long flags = QHttpRequest::HTTP_REQUEST_FLAG_NO_PLAIN_BASIC;
    if (post)
        flags |= QHttpRequest::HTTP_REQUEST_FLAG_POST;
    auto http = std::make_unique<QHttpRequest>(nullptr, flags, timeoutMs);
    http->setConnectInfo(&info);
    http->setCertificatePin(target.certificatePin, target.name);
    {
        QMutexLocker lock(&m_mutex);
        if (m_bStop)
            return false;
        m_pRequest = http.get();
    }
    bool answered = http->startHttpRequest(path, QString());
    {
        QMutexLocker lock(&m_mutex);
        m_pRequest = nullptr;
    }
    QString reason;
    answered = answered && !m_bStop && http->GetResponseCode(code, reason);
    if (answered)
        body = http->responseData();
    if (answered && withheld)
        *withheld = http->plainBasicWithheld();
    return answered;
}

void QPollingCameraStatus::pollOne(const Target &target)
{
    int code = 0;
    QByteArray body;
    if (!request(target, QStringLiteral("/config.txt"), code, body))
        return;
    if (code == 200) {
        if (SetupConfigText::IsSecondForm(body)) {
            int second = 0;
            QByteArray cgi;
            bool withheld = false;
            if (!request(target, QStringLiteral("/cgi-bin/config.cgi"), second, cgi, false, kRequestTimeoutMs,
                         &withheld))
                return;
            if (second == 401) {
                post(target, false, QString(),
                     QDeviceRegisterGroupDlg::StateOfLoginResult(withheld ? QDeviceRegisterGroupDlg::LoginNotSentInClear
                                                                          : QDeviceRegisterGroupDlg::LoginRefused));
            } else if (second == 200) {
                const QMap<QString, QString> pairs = ConvertConfigTXT(cgi);
                const bool has = pairs.contains(QStringLiteral("firmware"));
                post(target, has, pairs.value(QStringLiteral("firmware")), 0);
            } else {
                post(target, false, QString(), 1);
            }
            return;
        }
        const QMap<QString, QString> pairs = ConvertConfigTXT(body);
        const bool has = pairs.contains(QStringLiteral("firmware"));
        // The firmware goes onto the row before the check, which may wait for the device.
        if (has && !m_bStop)
            post(target, true, pairs.value(QStringLiteral("firmware")), -1);
    }
    // Any answer but the second form's asks for the check.
    if (m_bStop)
        return;
    const unsigned char state = checkLogin(target);
    if (!m_bStop)
        post(target, false, QString(), state);
}

unsigned char QPollingCameraStatus::checkLogin(const Target &target)
{
    // The facade belongs to the GUI thread: the reference taken here moves into the call posted
    // there and is let go there, so that a facade the program released meanwhile is never deleted
    // on this thread (~DevFinder joins threads and deletes objects of the GUI thread).
    QSharedPointer<DevFinder> finder = m_finder.toStrongRef();
    const int result = QDeviceRegisterGroupDlg::LoginCheck(
        target.record, finder.data(),
        [this, &target](const TySpDeviceInfo &, const QString &path, bool post, unsigned long long timeout, int &code,
                        QByteArray &body,
                        bool *withheld) { return request(target, path, code, body, post, timeout, withheld); },
        &m_bStop);
    if (finder)
        QMetaObject::invokeMethod(
            this, [finder = std::move(finder)]() mutable { finder.reset(); }, Qt::QueuedConnection);
    return QDeviceRegisterGroupDlg::StateOfLoginResult(result);
}

void QPollingCameraStatus::run()
{
    while (!m_bStop) {
        std::vector<Target> listed;
        if (!waitForSnapshot(listed))
            return;
        for (const Target &device : listed) {
            if (!rest(10))
                break;
            // The device as it stands now: the operator may have changed its account meanwhile.
            std::vector<Target> now;
            if (!waitForSnapshot(now, device.guid))
                return;
            // Gone, or now of a kind not checked.
            if (now.empty())
                continue;
            pollOne(now.front());
            if (m_bStop)
                break;
        }
        // Ten seconds between passes, in steps the stop flag can end.
        for (int step = 0; step < 20 && rest(500); ++step) { }
    }
}

QStringList QPollingCameraStatus::ConnectionOf(const DEVICE_INFO &device)
{
    return {QString::number(int(device.GetDeviceType())),
            device.GetModelType(),
            device.GetAddress(),
            device.GetZeroConfAddress(),
            device.GetMACAddress(),
            QString::number(device.GetHTTPPort()),
            QString::number(device.GetHTTPSPort()),
            QString::number(device.GetStreamPort()),
            QString::number(int(device.GetEnableSSL())),
            device.GetLoginID(),
            device.GetLoginPassword()};
}

void QPollingCameraStatus::post(const Target &target, bool hasFirmware, const QString &firmware, int state)
{
    const QString guid = target.guid;
    const QStringList checkedWith = ConnectionOf(*target.record);
    // `this` lives on the GUI thread; once it is deleted the call is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, guid, checkedWith, hasFirmware, firmware, state] {
            apply(guid, checkedWith, hasFirmware, firmware, state);
        },
        Qt::QueuedConnection);
}

TySpDeviceInfo QPollingCameraStatus::findDevice(const QString &guid) const
{
    QReadLocker lock(&m_treeLock);
    TySpDeviceInfo device;
    if (!m_pTree || guid.isEmpty() || !m_pTree->DeviceAllModelDevice(guid, device))
        return {};
    return device;
}

void QPollingCameraStatus::apply(const QString &guid, const QStringList &checkedWith, bool hasFirmware,
                                 const QString &firmware, int state)
{
    const TySpDeviceInfo device = findDevice(guid);
    // Found with other connection data, the result is another device's or another account's.
    if (!device || ConnectionOf(*device) != checkedWith)
        return;
    QSetupDeviceTreeView *tree = nullptr;
    {
        QReadLocker lock(&m_treeLock);
        tree = m_pTree;
    }
    if (hasFirmware)
        device->SetFirmwareVersion(SafeFirmwareText(firmware));
    tree->UpdateDeviceAllItem(device);
    if (state >= 0)
        tree->UpdateDeviceAllItem(device, static_cast<unsigned char>(state));
}
