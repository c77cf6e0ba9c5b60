// A device session's setup side against the skeleton plug-in: what the connect hands the
// plug-in, the firmware images refused before the plug-in is asked, and the plug-in's firmware
// progress and status arriving as the device record's signals on the GUI thread.
#include "SessionTestSupport.h"
#include "XDIManage.h"

#include "Shell/AppServices.h"

#include <QtTest>

#include <unistd.h>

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
    void firmwareMessagesBecomeQueuedSignals();
    void playbackStreamTypeStartsAtTwo();

private:
    TySpDeviceInfo addCamera();
    QString image(const QString &name, const QByteArray &content);

    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
};

void tst_XDIManageSetup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
}

void tst_XDIManageSetup::cleanupTestCase()
{
    CAppServices::ReleaseInstance();
}

void tst_XDIManageSetup::init()
{
    TakeSkeletonCalls();
}

TySpDeviceInfo tst_XDIManageSetup::addCamera()
{
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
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
    QTest::newRow("default wait") << 0 << "10000";
    QTest::newRow("own wait") << 5000 << "5000";
}

void tst_XDIManageSetup::connectSendsNoModelParameter()
{
    QFETCH(int, waitTime);
    QFETCH(QString, sentWait);
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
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
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("unreadable")) {
        if (geteuid() == 0)
            QSKIP("every file is readable to the super-user");
        path = image(QStringLiteral("locked.bin"), QByteArray(64, 'x'));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    QVERIFY(session.ConnectSetupSession(QStringLiteral("127.0.0.1"), 80, 80, QStringLiteral("admin"),
                                        QStringLiteral("secret"), QString(), true, 0));
    QVERIFY(!session.UpgradeFirmware(nullptr, 0, path));
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("UpgradeFirmware")), QStringList());
}

void tst_XDIManageSetup::refusedUpgradeAnswersFalse()
{
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // Not connected: the skeleton refuses the upgrade.
    const QString path = image(QStringLiteral("refused.bin"), QByteArray(64, 'f'));
    QVERIFY(!session.UpgradeFirmware(nullptr, 0, path));
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("UpgradeFirmware")),
             QStringList {QStringLiteral("UpgradeFirmware ") + path});
}

void tst_XDIManageSetup::firmwareMessagesBecomeQueuedSignals()
{
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    QObject receiver;
    QList<QPair<QString, uint>> progress;
    QList<QPair<QString, int>> status;
    QList<QThread *> threads;
    connect(
        device.data(), &DEVICE_INFO::signalFWUpdateProgress, &receiver,
        [&](QString guid, uint value) {
            progress << qMakePair(guid, value);
            threads << QThread::currentThread();
        },
        Qt::QueuedConnection);
    connect(
        device.data(), &DEVICE_INFO::signalFWUpdateStatus, &receiver,
        [&](QString guid, XDI_FWUPGRADE_REASON_TYPE reason) {
            status << qMakePair(guid, int(reason));
            threads << QThread::currentThread();
        },
        Qt::QueuedConnection);

    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    QVERIFY(session.ConnectSetupSession(QStringLiteral("127.0.0.1"), 80, 80, QStringLiteral("admin"),
                                        QStringLiteral("secret"), QString(), true, 0));
    const QString path = image(QStringLiteral("firmware.bin"), QByteArray(1024, 'F'));
    QVERIFY(session.UpgradeFirmware(nullptr, 0, path));
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 1, 10000);
    QCOMPARE(progress, (QList<QPair<QString, uint>> {{device->GetGuid(), 57u}}));
    QCOMPARE(status, (QList<QPair<QString, int>> {{device->GetGuid(), 4}}));
    for (QThread *thread : qAsConst(threads))
        QCOMPARE(thread, qApp->thread());

    // A message of another handle, and another message type, emit nothing.
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_FWUPGRADE_PROGRESS;
    message.param1 = 12;
    session.OnXDISetupMessageCore(session.GetSetupAdapter()->GetHandle() + 1, &message);
    message.type = 82;
    session.OnXDISetupMessageCore(session.GetSetupAdapter()->GetHandle(), &message);
    QCoreApplication::processEvents();
    QCOMPARE(progress.size(), 1);
    session.DisconnectSetupSession();
}

void tst_XDIManageSetup::playbackStreamTypeStartsAtTwo()
{
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, QString(), 100, m_hub.data(), false);
    QCOMPARE(int(session.GetPlaybackStreamType()), 2);
}

QTEST_GUILESS_MAIN(tst_XDIManageSetup)
#include "tst_xdimanagesetup.moc"
