#include "EasyInstall.h"
#include "EasyInstallLog.h"

#include "Basis/Common/HttpRequest.h"
#include "Conversion/DeviceConverter.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QTimerEvent>

#include <cstring>
#include <exception>

Q_LOGGING_CATEGORY(lcEasyInstall, "ruridure.install.easy", QtWarningMsg)


// ---- worker ----

QDeviceCheckWorker::QDeviceCheckWorker(QObject *engine) : m_pEngine(qobject_cast<QEasyInstall *>(engine))
{
    setAutoDelete(true);
}

QDeviceCheckWorker::~QDeviceCheckWorker()
{
    if (m_pEngine)
        m_pEngine->removeWorker(this);
}

void QDeviceCheckWorker::run()
{
    if (!m_pEngine)
        return;
    while (!m_bStop.load()) {
        QThread::msleep(100);
        if (m_bStop.load())
            break;
        if (m_pEngine->isTimeOver() && m_pEngine->isEmptyDiscoveryItem()) {
            m_pEngine->emitFinishDiscovery();
            return;
        }
        // The queue stays empty in this system: every found device gets a login task instead.
        if (QSharedPointer<_DEVICE_INFO_T> record = m_pEngine->popDiscoveryItem())
            qCDebug(lcEasyInstall) << "queued discovery record left to the login tasks";
    }
    qCDebug(lcEasyInstall) << "QDeviceCheckWorker close";
}

// ---- callback ----

void QEasyInstallSearchCallBack::onDeviceInfo(unsigned char, QDeviceInfo *) {}

void QEasyInstallSearchCallBack::onDiscovery(_DEVICE_INFO_T *record)
{
    if (!m_pOwner || !record)
        return;
    // The library's record lives only during this call.
    auto copy = QSharedPointer<_DEVICE_INFO_T>::create();
    std::memcpy(static_cast<void *>(copy.data()), record, sizeof(_DEVICE_INFO_T));
    m_pOwner->insertDiscoveryItem(copy);
}

// ---- engine ----

QEasyInstall::QEasyInstall(QObject *parent) : QObject(parent)
{
    // The receivers connect queued.
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    init();
}

QEasyInstall::~QEasyInstall()
{
    m_bGoing.store(true);
    // No report reaches this engine once this returns (the searchers' reports are waited for).
    if (m_pDevFinder && m_pCallback)
        m_pDevFinder->RemoveCallback(m_pCallback);
    {
        QMutexLocker locker(&m_workerMutex);
        for (QDeviceCheckWorker *worker : qAsConst(m_workers))
            worker->stop();
        m_workers.clear();
    }
    endRunForTasks();
    if (m_pWorkerPool)
        m_pWorkerPool->waitForDone();
    if (m_pLoginPool)
        m_pLoginPool->waitForDone();
    delete m_pWorkerPool;
    m_pWorkerPool = nullptr;
    delete m_pLoginPool;
    m_pLoginPool = nullptr;
    if (m_pDevFinder)
        m_pDevFinder->StopSearch();
    delete m_pCallback;
    m_pCallback = nullptr;
}

void QEasyInstall::init()
{
    if (!m_pCallback)
        m_pCallback = new QEasyInstallSearchCallBack(this);
    m_pDevFinder = DevFindersingleton<DevFinder>::instance();
    if (m_pDevFinder) {
        if (m_pDevFinder->IsStartSearch())
            m_pDevFinder->StopSearch();
        m_pDevFinder->SetCallback(m_pCallback);
    }
    if (!m_pWorkerPool) {
        m_pWorkerPool = new QThreadPool(this);
        m_pWorkerPool->setMaxThreadCount(MaxWorkers);
        m_pWorkerPool->setObjectName(QStringLiteral("QDeviceCheckWorker"));
    }
    if (!m_pLoginPool) {
        m_pLoginPool = new QThreadPool(this);
        m_pLoginPool->setMaxThreadCount(MaxLogins);
        m_pLoginPool->setObjectName(QStringLiteral("QEasyInstallLogin"));
    }
}

void QEasyInstall::setAccount(const QString &id, const QString &password)
{
    QMutexLocker locker(&m_accountLock);
    m_strLoginId = id;
    m_strPassword = password;
}

QPair<QString, QString> QEasyInstall::getAccount() const
{
    QMutexLocker locker(&m_accountLock);
    return qMakePair(m_strLoginId, m_strPassword);
}

void QEasyInstall::start(bool)
{
    m_bRunning.store(true);
    m_bTimeOver.store(false);
    m_startTime = QDateTime::currentDateTimeUtc();
    {
        QWriteLocker locker(&m_lock);
        m_bFinishSignalled = false;
    }
    // Another window may have taken the searchers' reports since init().
    if (m_pDevFinder)
        m_pDevFinder->SetCallback(m_pCallback);
    {
        QWriteLocker locker(&m_lock);
        m_seen.clear();
    }
    const QPair<QString, QString> account = getAccount();
    if (m_pDevFinder) {
        m_pDevFinder->StartSearch(DEVICE_VENDOR_DOROZE, m_ullSearchTime, 0, true, account.first, account.second,
                                  m_nOemCode);
        const bool onvifInstead = (m_nOemCode >> 24) == 0x0D;
        m_pDevFinder->StartSearch(onvifInstead ? DEVICE_VENDOR_ONVIF : DEVICE_VENDOR_SDK, m_ullSearchTime, 0, true,
                                  account.first, account.second, m_nOemCode);
    }
    if (m_pWorkerPool) {
        for (int i = 0; i < MaxWorkers; ++i) {
            auto *worker = new QDeviceCheckWorker(this);
            {
                QMutexLocker locker(&m_workerMutex);
                m_workers.append(worker);
            }
            m_pWorkerPool->start(worker);
        }
    }
    m_nTimerId = startTimer(1000, Qt::CoarseTimer);
    m_bTimerActive = m_nTimerId != 0;
    emit signalEasyInstallStart();
}

void QEasyInstall::stop()
{
    if (m_nTimerId == -1)
        return;
    // At the time over the timer went already; its id only marks the run.
    if (m_bTimerActive)
        killTimer(m_nTimerId);
    m_bTimerActive = false;
    m_nTimerId = -1;
    if (m_pDevFinder)
        m_pDevFinder->StopSearch();
    {
        QMutexLocker locker(&m_workerMutex);
        for (QDeviceCheckWorker *worker : qAsConst(m_workers))
            worker->stop();
        m_workers.clear();
    }
    endRunForTasks();
    {
        QWriteLocker locker(&m_lock);
        m_seen.clear();
    }
    emit signalEasyInstallStop();
    m_bRunning.store(false);
}

void QEasyInstall::endRunForTasks()
{
    QWriteLocker locker(&m_emitLock);
    m_nRunId.fetch_add(1);
}

bool QEasyInstall::emitForRun(quint64 runId, const std::function<void()> &emitter)
{
    QReadLocker locker(&m_emitLock);
    if (!isRunCurrent(runId))
        return false;
    emitter();
    return true;
}

void QEasyInstall::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_nTimerId) {
        QObject::timerEvent(event);
        return;
    }
    if (quint64(m_startTime.msecsTo(QDateTime::currentDateTimeUtc())) >= m_ullSearchTime) {
        m_bTimeOver.store(true);
        // The id stays: stop() still sees a run.
        killTimer(m_nTimerId);
        m_bTimerActive = false;
    }
}

void QEasyInstall::emitFinishDiscovery()
{
    const quint64 runId = currentRun();
    {
        QWriteLocker locker(&m_lock);
        if (m_bFinishSignalled)
            return;
        m_bFinishSignalled = true;
    }
    emitForRun(runId, [this] { emit signalFinishDiscovery(); });
}

QSharedPointer<_DEVICE_INFO_T> QEasyInstall::popDiscoveryItem()
{
    QWriteLocker locker(&m_lock);
    if (m_discoveryQueue.isEmpty())
        return {};
    return m_discoveryQueue.takeFirst();
}

bool QEasyInstall::isEmptyDiscoveryItem()
{
    QWriteLocker locker(&m_lock);
    return m_discoveryQueue.isEmpty();
}

void QEasyInstall::removeWorker(QDeviceCheckWorker *worker)
{
    QMutexLocker locker(&m_workerMutex);
    m_workers.removeOne(worker);
}

bool QEasyInstall::markSeen(const QString &mac, uchar kind)
{
    QWriteLocker locker(&m_lock);
    const QPair<QString, uchar> key(mac, kind);
    if (m_seen.contains(key))
        return false;
    m_seen.append(key);
    return true;
}

bool QEasyInstall::startLoginTask(QSharedPointer<_DEVICE_INFO_T> record)
{
    if (m_bGoing.load() || !m_pLoginPool)
        return false;
    const quint64 runId = currentRun();
    m_pLoginPool->start([this, record, runId] {
        try {
            checkDevice(record, runId);
        } catch (const std::exception &error) {
            qCDebug(lcEasyInstall) << error.what();
        }
    });
    return true;
}

bool QEasyInstall::checkDevice(const QSharedPointer<_DEVICE_INFO_T> &record, quint64 runId)
{
    using DevFinderRecords::FieldText;
    const QPair<QString, QString> account = getAccount();
    _CONNECTION_INFO_T first;
    first.address = QString::fromUtf8(FieldText(record->ipAddress));
    first.zeroConfAddress = QString::fromUtf8(FieldText(record->zeroConfAddress));
    first.webPort = record->vendor == DEVICE_VENDOR_SDK ? record->rtspPort : record->webPort;
    first.sslPort = record->sslPort;
    first.loginId = account.first;
    first.loginPassword = account.second;
    first.macAddress = QString::fromUtf8(FieldText(record->macAddress));
    first.enableSsl = record->enableSsl != 0;
    const QString modelType = QString::fromLatin1(FieldText(record->modelType));

    _CONNECTION_INFO_T conn = first;
    if (!conn.zeroConfAddress.isEmpty())
        conn.address = conn.zeroConfAddress;
    const bool firstUsedZeroConf = !first.zeroConfAddress.isEmpty();

    QDeviceInfo *info = nullptr;
    _RT_DEVICEINFO result;
    if (!isRunCurrent(runId))
        return false;
    bool ok = TryDeviceLogin(&conn, record->vendor, info, result, modelType);
    bool usedZeroConf = ok && firstUsedZeroConf;
    if (!ok) {
        if (!isRunCurrent(runId))
            return false;
        conn = first;
        ok = TryDeviceLogin(&conn, record->vendor, info, result, modelType);
    }
    if (!ok) {
        const QString mac = conn.macAddress;
        const QString address = conn.address;
        const int code = result.errorCode;
        emitForRun(runId, [&] { emit signalDiscoveryDeviceFailedReason(mac, address, code); });
        return false;
    }
    if (usedZeroConf) {
        info->address = first.zeroConfAddress;
        info->zeroConfAddress = first.zeroConfAddress;
    }
    QSharedPointer<QDeviceInfo> owned(info);
    return emitForRun(runId, [&] { insertDeviceInfoItem(owned); });
}

bool QEasyInstall::TryDeviceLogin(_CONNECTION_INFO_T *conn, unsigned char kind, QDeviceInfo *&info,
                                  _RT_DEVICEINFO &result, QString modelType)
{
    info = nullptr;
    if (!conn || !m_pDevFinder) {
        result.errorCode = DEVFINDER_NO_CONNECTION;
        return false;
    }
    _CONNECTION_INFO_T copy = *conn;
    QDeviceInfo *device = m_pDevFinder->GetDeviceInfo(&copy, kind, 3000, result);
    if (!device && result.errorCode == DEVFINDER_NO_ANSWER) {
        // The device may serve only the other scheme.
        copy.enableSsl = !copy.enableSsl;
        QCoreApplication::processEvents();
        device = m_pDevFinder->GetDeviceInfo(&copy, kind, 3000, result);
    }
    if (!device)
        return false;

    auto fail = [&](int code) {
        result.errorCode = code;
        delete device;
        info = nullptr;
        return false;
    };

    conn->enableSsl = copy.enableSsl;
    if (device->address != conn->address)
        device->address = conn->address;
    if (!device->macAddress.isEmpty()) {
        if (device->modelTypeText == QLatin1String("ONVIF")) {
            // The ONVIF searcher has checked the login already.
            info = device;
            return true;
        }
        if (device->macAddress != conn->macAddress)
            return fail(DEVFINDER_OTHER_DEVICE);
    } else {
        device->macAddress = conn->macAddress;
    }
    if (device->vendor == DEVICE_VENDOR_SDK) {
        // The device SDK has logged in already.
        modelType = QStringLiteral("KaModel3");
        result.errorCode = DEVFINDER_OK;
        info = device;
        return true;
    }
    if (device->address.isEmpty())
        return fail(DEVFINDER_NO_ANSWER);
    if (modelType.isEmpty()) {
        const QString value = device->getParamValueToString(QStringLiteral("model_type"), QString());
        if (value == QLatin1String("KeNVR"))
            modelType = QStringLiteral("KdModel2");
        else if (value == QLatin1String("N1") || value == QLatin1String("N2"))
            modelType = QStringLiteral("KdModel");
        else
            modelType = QStringLiteral("KaModel3");
    }
    // The conversion's model-type table names the page that proves the account.
    const QString page = CDeviceConverter::ModelTypeTable(modelType).loginPath;
    if (page.isEmpty()) {
        qCDebug(lcEasyInstall) << "invalid model type" << device->address << device->modelName;
        return fail(DEVFINDER_NO_ANSWER);
    }

    // A form POST that proves the account; over plain HTTP only a Digest challenge is answered.
    QHttpRequest request(nullptr, QHttpRequest::HTTP_REQUEST_FLAG_POST | QHttpRequest::HTTP_REQUEST_FLAG_NO_PLAIN_BASIC,
                         3000);
    request.setConnectInfo(conn);
    request.setTimeout(10000);
    if (!request.startHttpRequest(page, QString()))
        return fail(DEVFINDER_NO_ANSWER);
    int status = 0;
    QString reason;
    if (!request.GetResponseCode(status, reason))
        return fail(DEVFINDER_NO_ANSWER);
    if (status == 200) {
        device->SetStringModelType(modelType);
        result.errorCode = DEVFINDER_OK;
        info = device;
        return true;
    }
    return fail(status == 401 ? DEVFINDER_LOGIN_REFUSED : DEVFINDER_NO_ANSWER);
}
