// The easy-install engine's timed run in the tests' own network namespaces (its searches send
// broadcasts and multicast, which must not reach the host's network): one finish signal however
// many of its 64 workers see the time over, the start and stop signals, and nothing after a stop.
#include "Install/EasyInstall/EasyInstallEx.h"

#include "TestRequire.h"

#include <QSignalSpy>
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
};

void tst_EasyInstallEngine::initTestCase()
{
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    if (qEnvironmentVariable("NETNS_CLIENT").isEmpty()) {
        if (TestRequire::underCi())
            QFAIL("not in the tests' network namespace");
        QSKIP("not in the tests' network namespace");
    }
}

void tst_EasyInstallEngine::cleanupTestCase()
{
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

QTEST_GUILESS_MAIN(tst_EasyInstallEngine)
#include "tst_easyinstallengine.moc"
