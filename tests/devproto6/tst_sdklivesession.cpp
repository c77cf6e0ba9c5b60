// The live object's connection messages as a device session takes them: a session for a stored SDK
// recorder whose catalogue model names the built plug-in, a real activity log, against the protocol
// device tests/peers/doroze_device.py. The session writes DEVICE CONNECT and DISCONNECT, and greens
// or greys the tree, by these messages alone, so "connected" must mean what IsConnected says and
// each must be ended by a "disconnected".
#include "ClipTestSupport.h"
#include "XDIManage.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "Session/AppServices.h"

#include "ActivityLogFile.h"
#include "DevicePeer.h"
#include "RecordedHub.h"
#include "SdkHub.h"
#include "TestRequire.h"

#include <QDir>
#include <QJsonArray>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The connection messages the plug-in told, each with what IsConnected answered as it came.
struct Notices
{
    CXDILiveAdapter *adapter = nullptr;
    QMutex mutex;
    QList<int> types;
    QList<bool> connectedThen;

    static void OnMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
    {
        auto *self = static_cast<Notices *>(context);
        if (message->type != XDI_MSG_CONNECTED && message->type != XDI_MSG_DISCONNECTED)
            return;
        const bool connected = self->adapter->IsConnected();
        QMutexLocker locker(&self->mutex);
        self->types << int(message->type);
        self->connectedThen << connected;
    }
    QList<int> told()
    {
        QMutexLocker locker(&mutex);
        return types;
    }
    QList<bool> connectedWhenTold()
    {
        QMutexLocker locker(&mutex);
        return connectedThen;
    }
};

bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == code;
}

} // namespace

class tst_SdkLiveSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (const QString missing = TestRequire::missingTool({QStringLiteral("sqlite3")}); !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
        m_hub.reset(new CSdkHub(m_dir.filePath(QStringLiteral("catalogue"))));
        m_logFile = m_dir.filePath(QStringLiteral("activeLog.db3"));
        QVERIFY(OpenActivityLog(m_logFile));
    }

    void cleanupTestCase()
    {
        Database::QActiveLogDatabase::ReleaseInstance();
        CAppServices::ReleaseInstance();
    }

    // A recorder whose login answers after the plug-in's wait of about 3 s per device: each
    // connect gives up on its command device, whose login is accepted a moment later, and the
    // other two never log in. Told "connected" for that one device, the session logged DEVICE
    // CONNECT for a recorder it greys and counts disconnected, and no DISCONNECT ever followed.
    void slowLoginTellsNoConnection()
    {
        DevicePeer device;
        QVERIFY(startDevice(device, {QStringLiteral("--login-delay"), QStringLiteral("4.5")}));
        const TySpDeviceInfo recorder = addRecorder(device.port());
        QVERIFY(recorder);
        const int connects = deviceLogRows(DEVICE_LOG_CONNECT);
        const int disconnects = deviceLogRows(DEVICE_LOG_DISCONNECT);
        Notices notices; // outlives the session, which unregisters it
        CXDIManage session(1, PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kSdkModel, m_hub.data(), false);
        attach(session, &notices);

        // Twice, as the program's reconnection tries again: the second connect replaces the
        // devices of the first, whose command device has logged in by then.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QVERIFY(!connectLive(session, device.port()));
            // The command device asks for the record status once its login is accepted: by then it
            // has told what it tells of that login.
            QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5002); }, attempt));
            QVERIFY(!session.GetLiveAdapter()->IsConnected());
            QCOMPARE(notices.told(), QList<int>());
            QCOMPARE(deviceLogRows(DEVICE_LOG_CONNECT), connects);
        }
        QCOMPARE(deviceLogRows(DEVICE_LOG_DISCONNECT), disconnects);
    }

    // A whole connect tells "connected" once, with all three devices logged in; a connect that
    // replaces those devices, and the device's loss, each end it with one "disconnected" before
    // anything else is told. The session logs one CONNECT and one DISCONNECT a change.
    void eachConnectedIsEndedByOneDisconnected()
    {
        DevicePeer device;
        QVERIFY(startDevice(device, {}));
        const TySpDeviceInfo recorder = addRecorder(device.port());
        QVERIFY(recorder);
        const int connects = deviceLogRows(DEVICE_LOG_CONNECT);
        const int disconnects = deviceLogRows(DEVICE_LOG_DISCONNECT);
        Notices notices;
        CXDIManage session(2, PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kSdkModel, m_hub.data(), false);
        attach(session, &notices);

        // The session's handler may run after the test's: its rows are waited for too.
        QVERIFY(connectLive(session, device.port()));
        QTRY_COMPARE_WITH_TIMEOUT(notices.told(), QList<int>({1}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(deviceLogRows(DEVICE_LOG_CONNECT), connects + 1, 10000);

        QVERIFY(connectLive(session, device.port()));
        QTRY_COMPARE_WITH_TIMEOUT(notices.told(), QList<int>({1, 2, 1}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(deviceLogRows(DEVICE_LOG_CONNECT), connects + 2, 10000);
        QCOMPARE(deviceLogRows(DEVICE_LOG_DISCONNECT), disconnects + 1);

        device.stop();
        QTRY_COMPARE_WITH_TIMEOUT(notices.told(), QList<int>({1, 2, 1, 2}), 15000);
        QVERIFY(!session.GetLiveAdapter()->IsConnected());
        QCOMPARE(notices.connectedWhenTold(), QList<bool>({true, false, true, false}));
        QTRY_COMPARE_WITH_TIMEOUT(deviceLogRows(DEVICE_LOG_DISCONNECT), disconnects + 2, 10000);
        QCOMPARE(deviceLogRows(DEVICE_LOG_CONNECT), connects + 2);
    }

private:
    bool startDevice(DevicePeer &device, const QStringList &more)
    {
        QString error;
        const bool started
            = device.start(QStringList {QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"),
                                        QStringLiteral("2"), QStringLiteral("--live-frames"), QStringLiteral("1")}
                               + more,
                           &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }

    TySpDeviceInfo addRecorder(int port)
    {
        TySpDeviceInfo device
            = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR, kSdkModel, QStringLiteral("sdk recorder"), 0, port, port);
        device->SetDeviceMaxChannel(2);
        if (!m_hub->CreateDevice(device, false, false))
            return {};
        return device;
    }

    // Beside the session's own handler, which writes the log.
    static void attach(CXDIManage &session, Notices *notices)
    {
        notices->adapter = session.GetLiveAdapter();
        notices->adapter->RegisterHandler(XDI_LIVE_HANDLER_MESSAGE, reinterpret_cast<void *>(&Notices::OnMessage),
                                          notices);
    }

    static bool connectLive(CXDIManage &session, int port)
    {
        return session.GetLiveAdapter()->Connect(QStringLiteral("127.0.0.1"), port, 0, false, 0, 2,
                                                 QStringLiteral("admin"), QStringLiteral("secret"), QString(), 0, false,
                                                 10000, QString(), QString(), QString(), QString());
    }

    int deviceLogRows(int kind)
    {
        Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
        return DeviceLogRows(m_logFile, kind, int(Database::QActiveLogDatabase::CATEGORY_DEVICE));
    }

    QTemporaryDir m_dir;
    QScopedPointer<CSdkHub> m_hub;
    QString m_logFile;
};

QTEST_MAIN(tst_SdkLiveSession)
#include "tst_sdklivesession.moc"
