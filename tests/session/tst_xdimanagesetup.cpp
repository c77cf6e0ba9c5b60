// A device session's setup side against the skeleton plug-in: what the connect hands the
// plug-in, the firmware images refused before the plug-in is asked, and the plug-in's firmware
// progress and status republished as the device record's signals.
#include "SessionTestSupport.h"
#include "XDIManage.h"

#include "Session/AppServices.h"

#include <QMutex>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

// Sessions are built directly here, outside any registry, and the plug-in's side is read back from
// the calls the skeleton logs. That log tells a refusal by the session, which leaves no call, from
// a refusal by the plug-in, which does.
class tst_XDIManageSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void connectSendsNoModelParameter_data();
    void connectSendsNoModelParameter();
    void unusableImagesAreRefusedBeforeThePlugin_data();
    void unusableImagesAreRefusedBeforeThePlugin();
    void refusedUpgradeAnswersFalse();
    void firmwareMessagesBecomeTheDeviceRecordsSignals();
    void firmwareMessagesOfADeviceGoneEmitNothing();
    void playbackStreamTypeStartsAtTwo();

private:
    TySpDeviceInfo addCamera();
    // Writes a file of that name into the temporary directory, replacing earlier content, and
    // returns its full path.
    QString image(const QString &name, const QByteArray &content);

    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
};

void tst_XDIManageSetup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Recording is set up before any session exists, so the first plug-in call a test causes
    // already goes to the log.
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
}

void tst_XDIManageSetup::cleanupTestCase()
{
    CAppServices::ReleaseInstance();
}

void tst_XDIManageSetup::init()
{
    // Qt Test runs init() before every test function and every data row. Taking the calls here
    // discards what the previous run left, so the tests can expect exact counts.
    TakeSkeletonCalls();
}

TySpDeviceInfo tst_XDIManageSetup::addCamera()
{
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
    // An empty pointer reports the refusal; the callers check it before they use the guid.
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

QString tst_XDIManageSetup::image(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

void tst_XDIManageSetup::connectSendsNoModelParameter_data()
{
    QTest::addColumn<int>("waitTime");
    QTest::addColumn<QString>("sentWait");
    // A wait of 0 asks for the default, which reaches the plug-in as 10000; any other value in the
    // table goes through unchanged. The expected value is text because it is compared with text
    // from the call log.
    QTest::newRow("default wait") << 0 << "10000";
    QTest::newRow("own wait") << 5000 << "5000";
}

void tst_XDIManageSetup::connectSendsNoModelParameter()
{
    QFETCH(int, waitTime);
    QFETCH(QString, sentWait);
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    // The id -1 marks a session that no registry has numbered; the hub and the device guid are all
    // it needs here.
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // The two ports differ so that the record shows which one is sent as Port: the first, 8080.
    // The text in the model parameter's place must not appear in the record at all.
    QVERIFY(session.ConnectSetupSession(QStringLiteral("127.0.0.1"), 8080, 9090, QStringLiteral("admin"),
                                        QStringLiteral("secret"), QStringLiteral("not a model parameter"), true,
                                        waitTime));
    const QStringList connects = CallsOf(TakeSkeletonCalls(), QStringLiteral("SetupConnect "));
    QCOMPARE(connects.size(), 1);
    QCOMPARE(RecordValue(connects.at(0), QStringLiteral("ModelParam")), QString());
    QCOMPARE(RecordValue(connects.at(0), QStringLiteral("Port")), QStringLiteral("8080"));
    QCOMPARE(RecordValue(connects.at(0), QStringLiteral("AsyncWaitTime")), sentWait);
    QVERIFY(session.IsConnectSetupSession());
    session.DisconnectSetupSession();
    QVERIFY(!session.IsConnectSetupSession());
}

void tst_XDIManageSetup::unusableImagesAreRefusedBeforeThePlugin_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("directory") << "directory";
    QTest::newRow("unreadable") << "unreadable";
    // No branch below handles this kind, so the path stays empty and the upgrade is asked for
    // without a file name.
    QTest::newRow("no path") << "none";
}

void tst_XDIManageSetup::unusableImagesAreRefusedBeforeThePlugin()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == QLatin1String("missing")) {
        path = m_dir.filePath(QStringLiteral("no such image.bin"));
    } else if (kind == QLatin1String("empty")) {
        path = image(QStringLiteral("empty.bin"), QByteArray());
    } else if (kind == QLatin1String("directory")) {
        path = m_dir.filePath(QStringLiteral("image folder"));
        // A directory exists and has a valid path, so a test for existence alone would let it
        // through.
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("unreadable")) {
        // Permission bits do not stop the super-user from reading, so the case cannot be set up
        // under that account.
        if (geteuid() == 0)
            QSKIP("every file is readable to the super-user");
        path = image(QStringLiteral("locked.bin"), QByteArray(64, 'x'));
        // The file has 64 bytes and keeps only the owner's write permission, so the missing read
        // permission is the sole reason left for refusing it.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // The session is connected first, so a missing connection cannot be what makes the upgrade
    // fail.
    QVERIFY(session.ConnectSetupSession(QStringLiteral("127.0.0.1"), 80, 80, QStringLiteral("admin"),
                                        QStringLiteral("secret"), QString(), true, 0));
    QVERIFY(!session.UpgradeFirmware(nullptr, 0, path));
    // An empty list shows that the session refused the image itself; a false from UpgradeFirmware
    // alone could also have come from the plug-in.
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("UpgradeFirmware")), QStringList());
}

void tst_XDIManageSetup::refusedUpgradeAnswersFalse()
{
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // Not connected: the skeleton refuses the upgrade.
    const QString path = image(QStringLiteral("refused.bin"), QByteArray(64, 'f'));
    // The image is usable this time, so the session passes its path on, as the log confirms, and
    // the false it returns is the plug-in's own answer.
    QVERIFY(!session.UpgradeFirmware(nullptr, 0, path));
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("UpgradeFirmware")),
             QStringList {QStringLiteral("UpgradeFirmware ") + path});
}

namespace {

// What the device record emitted, in order, and on which thread.
struct FirmwareSignals
{
    // Guards both lists: add() runs on whichever thread emits, while the test polls lines() from
    // its own.
    QMutex mutex;
    QStringList seen; // "progress <guid> <value>" or "status <guid> <reason>"
    // Appended together with seen under one lock, so threads[i] is the thread that emitted
    // seen[i].
    QList<QThread *> threads;

    // The lambdas capture this object, so it has to stay alive and in place for as long as the
    // device can emit to it. The connections end with the context object or the device.
    void connectTo(const TySpDeviceInfo &device, QObject *context)
    {
        // Direct: the test sees the thread the session emits on, which is why the firmware
        // window connects queued.
        QObject::connect(
            device.data(), &DEVICE_INFO::signalFWUpdateProgress, context,
            [this](QString guid, uint value) { add(QStringLiteral("progress %1 %2").arg(guid).arg(value)); },
            Qt::DirectConnection);
        QObject::connect(
            device.data(), &DEVICE_INFO::signalFWUpdateStatus, context,
            [this](QString guid, XDI_FWUPGRADE_REASON_TYPE reason) {
                add(QStringLiteral("status %1 %2").arg(guid).arg(int(reason)));
            },
            Qt::DirectConnection);
    }
    void add(const QString &line)
    {
        QMutexLocker locker(&mutex);
        seen << line;
        threads << QThread::currentThread();
    }
    QStringList lines()
    {
        // Returns a copy made under the lock, so the caller can compare it while further signals
        // arrive.
        QMutexLocker locker(&mutex);
        return seen;
    }
};

} // namespace

void tst_XDIManageSetup::firmwareMessagesBecomeTheDeviceRecordsSignals()
{
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    QObject context;
    FirmwareSignals emitted;
    // Connected before the upgrade starts, because the plug-in reports from its own thread and an
    // early signal would otherwise be missed.
    emitted.connectTo(device, &context);
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    QVERIFY(session.ConnectSetupSession(QStringLiteral("127.0.0.1"), 80, 80, QStringLiteral("admin"),
                                        QStringLiteral("secret"), QString(), true, 0));
    const QString path = image(QStringLiteral("firmware.bin"), QByteArray(1024, 'F'));
    QVERIFY(session.UpgradeFirmware(nullptr, 0, path));
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("UpgradeFirmware")),
             QStringList {QStringLiteral("UpgradeFirmware ") + path});
    // The skeleton reports 57 % and then reason 4 from its own thread.
    QTRY_COMPARE_WITH_TIMEOUT(emitted.lines().size(), 2, 10000);
    const QString guid = device->GetGuid();
    QCOMPARE(emitted.lines(),
             QStringList({QStringLiteral("progress %1 57").arg(guid), QStringLiteral("status %1 4").arg(guid)}));
    QVERIFY(emitted.threads.at(0) != qApp->thread());

    // The low 32 bits of the first value are the value; another handle or another message type
    // emits nothing.
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_FWUPGRADE_PROGRESS;
    // The value is 4294967308; cut to its low 32 bits it gives 12, the progress expected below.
    message.param1 = (1ULL << 32) | 12;
    const unsigned long long handle = session.GetSetupAdapter()->GetHandle();
    session.OnXDISetupMessageCore(handle, &message);
    session.OnXDISetupMessageCore(handle + 1, &message);
    message.type = 82;
    session.OnXDISetupMessageCore(handle, &message);
    // Skips the two lines of the upgrade itself. Of the three messages only the first adds a line,
    // and no waiting is needed: the messages are handed in on this thread and the connections are
    // direct.
    QCOMPARE(emitted.lines().mid(2), QStringList {QStringLiteral("progress %1 12").arg(guid)});
    session.DisconnectSetupSession();
}

void tst_XDIManageSetup::firmwareMessagesOfADeviceGoneEmitNothing()
{
    TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    QObject context;
    FirmwareSignals emitted;
    emitted.connectTo(device, &context);
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // The test's own pointer keeps the record alive and connected after the hub has dropped it, so
    // silence cannot come from a destroyed sender; it shows that the session emits nothing for a
    // device the hub no longer has.
    QVERIFY(m_hub->DeleteDevice(device, false));
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_FWUPGRADE_STATUS;
    message.param1 = 1;
    // The handle is the adapter's own, so the message is not dropped for belonging to another
    // session.
    session.OnXDISetupMessageCore(session.GetSetupAdapter()->GetHandle(), &message);
    QCOMPARE(emitted.lines(), QStringList());
}

void tst_XDIManageSetup::playbackStreamTypeStartsAtTwo()
{
    // Neither a device record nor a connection is needed: the value is already there once the
    // session is constructed.
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, QString(), 100, m_hub.data(), false);
    QCOMPARE(int(session.GetPlaybackStreamType()), 2);
}

QTEST_GUILESS_MAIN(tst_XDIManageSetup)
#include "tst_xdimanagesetup.moc"
