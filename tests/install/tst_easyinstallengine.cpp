// The easy-install engine's timed run in the tests' own network namespaces (its searches send
// broadcasts and multicast, which must not reach the host's network): one finish signal however
// many of its 64 workers see the time over, the start and stop signals, and nothing after a stop.
// At the responders of the device namespace: the maker's broadcast responder (127.0.1.11, whose
// device serves its pages from lighttpd there) and the ONVIF device (127.0.1.12): which searches
// an OEM code starts, and one login for a device that answers every request twice.
#include "EasyInstall/EasyInstallEx.h"

#include "BroadcastPeer.h"
#include "NamespaceWebDevice.h"
#include "TestRequire.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The warnings logged while it lives.
class WarningCatcher
{
public:
    WarningCatcher()
    {
        s_warnings.clear();
        m_previous = qInstallMessageHandler(&WarningCatcher::handle);
    }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    static QStringList warnings() { return s_warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            s_warnings << text;
    }
    static QStringList s_warnings;
    QtMessageHandler m_previous = nullptr;
};

QStringList WarningCatcher::s_warnings;

} // namespace

class tst_EasyInstallEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void finishOnce_data();
    void finishOnce();
    void stopEndsTheRun();
    void searchesByOemCode_data();
    void searchesByOemCode();
    void deviceReportedTwiceGetsOneLogin();

private:
    // Runs the engine for its search time until its finish and deletes it (waiting for its tasks).
    void runToTheEnd(quint32 oemCode, int *deviceInfos = nullptr);

    QTemporaryDir m_dir;
    BroadcastPeer m_broadcast;
    NamespaceWebDevice m_web;
    QProcess m_onvif;
    QString m_onvifOutput;
};

void tst_EasyInstallEngine::initTestCase()
{
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    if (qEnvironmentVariable("NETNS_CLIENT").isEmpty()) {
        if (TestRequire::underCi())
            QFAIL("not in the tests' network namespace");
        QSKIP("not in the tests' network namespace");
    }
    QVERIFY(m_dir.isValid());
    QString error;
    // Answered by broadcast and unicast alike: the engine hears each answer twice.
    const QJsonArray answers {QJsonObject {{QStringLiteral("source"), QStringLiteral("127.0.1.11")},
                                           {QStringLiteral("mac"), QStringLiteral("00:11:22:33:44:01")},
                                           {QStringLiteral("address"), QStringLiteral("127.0.1.11")},
                                           {QStringLiteral("name"), QStringLiteral("A")},
                                           {QStringLiteral("model"), QStringLiteral("CAM-A")},
                                           {QStringLiteral("http_port"), QStringLiteral("8080")},
                                           {QStringLiteral("rtsp_port"), QStringLiteral("554")},
                                           {QStringLiteral("send"), QStringLiteral("both")}}};
    RURIDURE_REQUIRE(m_web.start(m_dir.filePath(QStringLiteral("a")), QStringLiteral("127.0.1.11"), 8080,
                                 "model=CAM-A\ntotal_ch=1\nipv4=127.0.1.11\nmac=001122334401\nhttp_port=8080\n",
                                 {QStringLiteral("system/network.php")}, {}, &error),
                     error);
    RURIDURE_REQUIRE(m_broadcast.start(answers, m_dir.path(), &error), error);
    m_onvif.setProcessChannelMode(QProcess::SeparateChannels);
    m_onvif.start(QStringLiteral("ip"),
                  {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                   QStringLiteral(TEST_BIN_DIR "/onvif_device_runner"), QStringLiteral("--address"),
                   QStringLiteral("127.0.1.12"), QStringLiteral("--port"), QStringLiteral("8080"),
                   QStringLiteral("--mac"), QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("--mac-scope"),
                   QStringLiteral("001a2b3c4d5e"), QStringLiteral("--stream-uri"),
                   QStringLiteral("rtsp://127.0.1.12:8554/")});
    QDeadlineTimer deadline(10000);
    while (!m_onvifOutput.contains(QStringLiteral("LISTENING")) && !deadline.hasExpired()
           && m_onvif.state() != QProcess::NotRunning) {
        m_onvif.waitForReadyRead(50);
        m_onvifOutput += QString::fromUtf8(m_onvif.readAllStandardOutput());
    }
    RURIDURE_REQUIRE(m_onvifOutput.contains(QStringLiteral("LISTENING")),
                     QStringLiteral("onvif_device_runner did not start"));
}

void tst_EasyInstallEngine::cleanupTestCase()
{
    stopPeer(m_onvif);
    DevFindersingleton<DevFinder>::m_single.reset();
}

void tst_EasyInstallEngine::finishOnce_data()
{
    QTest::addColumn<quint32>("oemCode");
    QTest::newRow("no branding") << 0u;
    QTest::newRow("major code 0x0D") << 0x0D000000u;
    QTest::newRow("major code 0x0C") << 0x0C000000u;
}

void tst_EasyInstallEngine::finishOnce()
{
    QFETCH(quint32, oemCode);
    auto *engine = new QEasyInstallEx(nullptr);
    engine->setOemCode(oemCode);
    engine->setSearchTime(3000);
    engine->setAccount(QStringLiteral("admin"), QStringLiteral("secret"));
    QSignalSpy started(engine, &QEasyInstall::signalEasyInstallStart);
    QSignalSpy finished(engine, &QEasyInstall::signalFinishDiscovery);
    engine->start(false);
    QCOMPARE(started.count(), 1);
    QVERIFY(engine->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QVERIFY(engine->isTimeOver());
    // The run still counts as started until stop().
    QVERIFY(engine->isRunning());
    QSignalSpy stopped(engine, &QEasyInstall::signalEasyInstallStop);
    {
        // The time over ended the timer already: the stop has none to end and says nothing.
        WarningCatcher catcher;
        engine->stop();
        QCOMPARE(WarningCatcher::warnings(), QStringList());
    }
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!engine->isRunning());
    // Deleting the engine waits for every worker: whatever was still to come has come.
    delete engine;
    QCOMPARE(finished.count(), 1);
}

void tst_EasyInstallEngine::stopEndsTheRun()
{
    auto *engine = new QEasyInstallEx(nullptr);
    engine->setSearchTime(3000);
    QSignalSpy finished(engine, &QEasyInstall::signalFinishDiscovery);
    QSignalSpy stopped(engine, &QEasyInstall::signalEasyInstallStop);
    engine->start(false);
    engine->stop();
    QCOMPARE(stopped.count(), 1);
    // A second stop does nothing.
    engine->stop();
    QCOMPARE(stopped.count(), 1);
    // The timer is gone: the run never reaches its time over; deletion waits for the workers.
    delete engine;
    QCOMPARE(finished.count(), 0);
}

void tst_EasyInstallEngine::runToTheEnd(quint32 oemCode, int *deviceInfos)
{
    auto *engine = new QEasyInstallEx(nullptr);
    engine->setOemCode(oemCode);
    engine->setSearchTime(3000);
    engine->setAccount(QStringLiteral("admin"), QStringLiteral("secret"));
    QSignalSpy finished(engine, &QEasyInstall::signalFinishDiscovery);
    QSignalSpy infos(engine, &QEasyInstall::signalGetDeviceInfo);
    engine->start(false);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    // The logins still at work when the run ends come in before the engine goes.
    if (deviceInfos)
        QTRY_VERIFY_WITH_TIMEOUT(infos.count() >= 1, 30000);
    engine->stop();
    delete engine;
    if (deviceInfos)
        *deviceInfos = infos.count();
}

void tst_EasyInstallEngine::searchesByOemCode_data()
{
    QTest::addColumn<quint32>("oemCode");
    QTest::addColumn<bool>("onvifProbe");
    QTest::newRow("major code 0x0D: broadcast and ONVIF") << 0x0D000000u << true;
    QTest::newRow("major code 0x0C: broadcast and the device SDK") << 0x0C000000u << false;
}

void tst_EasyInstallEngine::searchesByOemCode()
{
    QFETCH(quint32, oemCode);
    QFETCH(bool, onvifProbe);
    m_broadcast.dropOutput();
    m_onvifOutput += QString::fromUtf8(m_onvif.readAllStandardOutput());
    const int onvifFrom = m_onvifOutput.size();
    runToTheEnd(oemCode);
    // The maker's discovery request (code 1000) reached the broadcast responder.
    QVERIFY(m_broadcast.waitLine(
        [](const QString &line) { return line.startsWith(QLatin1String("DATAGRAM ")) && line.contains(" e8030000"); },
        5000));
    // Every search has ended with the engine: whatever probe came, it has been logged by now.
    m_onvif.waitForReadyRead(500);
    m_onvifOutput += QString::fromUtf8(m_onvif.readAllStandardOutput());
    const int probes = m_onvifOutput.mid(onvifFrom).count(QStringLiteral("PROBE "));
    if (onvifProbe)
        QVERIFY2(probes >= 1, "no ONVIF probe reached the ONVIF device");
    else
        QCOMPARE(probes, 0);
}

void tst_EasyInstallEngine::deviceReportedTwiceGetsOneLogin()
{
    // The earlier tests' logins reach the access log up to a second or more after they end: this
    // run counts only what is logged after a mark that follows them.
    QVERIFY(m_web.mark("before-run"));
    m_broadcast.dropOutput();
    int infos = 0;
    runToTheEnd(0, &infos);
    QCOMPARE(infos, 1);
    // The device answered at least one request by broadcast and by unicast: reported twice or more.
    QVERIFY(m_broadcast.waitLine([](const QString &line) { return line == QLatin1String("ANSWERED 0 both"); }, 5000));
    // Every login has ended with the engine: a mark made now follows them all in the log.
    QVERIFY(m_web.mark("after-run"));
    QCOMPARE(m_web.requestsBetween("before-run", "after-run", "POST", "/system/network.php", 200), 1);
}

QTEST_GUILESS_MAIN(tst_EasyInstallEngine)
#include "tst_easyinstallengine.moc"
