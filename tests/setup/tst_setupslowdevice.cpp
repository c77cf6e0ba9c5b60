// The real program under Xvfb and openbox with an RZT recorder (tests/peers/rzt_recorder.py) whose
// web server answers slowly: a loopback proxy of the test's own holds the answers to the Setup
// page's login check. Setup open, a change made, Save; while "Save Complete" is up the page's
// status poll checks the recorder, and that check waits; Done, then Close: the Setup window goes,
// the program runs on and ends cleanly at its exit. Once with a device group added, once with a
// new user group and a user in it, where the close brings the login again. The check used to wait
// in an event loop on the GUI thread, under the box the window held on its stack, and the close
// taken there deleted the window with the box: the program ended ("double free or corruption").
#include "ListenerThread.h"
#include "ManualRegisterDriver.h"
#include "RecorderProgramFixture.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

constexpr const char *kName = "Vault";
const QString kGroup = QStringLiteral("Guards");
const QString kUser = QStringLiteral("guard1");
const QString kUserPassword = QStringLiteral("Guard-Post-4");

// A loopback proxy in front of a web server, on its own thread. It passes every request on at once;
// while it holds a method, the answers on a connection whose first request has it ("POST " for the
// login check, "GET " for the configuration text) wait until the connection ends. It counts such
// held connections, and those that ended.
class HoldingWebProxy : public ListenerThread
{
public:
    explicit HoldingWebProxy(quint16 target)
        : m_target(target)
    { }
    ~HoldingWebProxy() override
    {
        // Its connections' handlers use this object: ended before it goes.
        quit();
        wait();
    }
    void setHolding(const QByteArray &method)
    {
        QMutexLocker lock(&m_lock);
        m_holding = method;
    }
    int held() const { return m_held; }
    int heldEnded() const { return m_heldEnded; }

protected:
    void serve(QTcpSocket *client) override
    {
        auto *upstream = new QTcpSocket(client);
        // Undecided until the first request's method is seen.
        auto holds = std::make_shared<int>(-1);
        QObject::connect(client, &QTcpSocket::readyRead, upstream, [this, client, upstream, holds] {
            if (*holds < 0 && client->bytesAvailable() >= 5) {
                const QByteArray held = holding();
                *holds = !held.isEmpty() && client->peek(5).startsWith(held) ? 1 : 0;
                m_held += *holds;
            }
            if (upstream->state() == QAbstractSocket::ConnectedState && *holds >= 0)
                upstream->write(client->readAll());
        });
        QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, holds] {
            if (*holds >= 0)
                upstream->write(client->readAll());
        });
        QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream, holds] {
            if (*holds != 1)
                client->write(upstream->readAll());
        });
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [client, holds] {
            if (*holds != 1)
                client->disconnectFromHost();
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, [this, client, upstream, holds] {
            m_heldEnded += *holds == 1 ? 1 : 0;
            upstream->abort();
            client->deleteLater();
        });
        upstream->connectToHost(QHostAddress::LocalHost, m_target);
    }

private:
    const quint16 m_target;
    QByteArray holding() const
    {
        QMutexLocker lock(&m_lock);
        return m_holding;
    }

    mutable QMutex m_lock; // guards m_holding
    QByteArray m_holding; // empty: nothing held
    std::atomic<int> m_held {0};
    std::atomic<int> m_heldEnded {0};
};

} // namespace

class TestSetupSlowDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closeWhileTheCheckOfASlowRecorderWaits_data();
    void closeWhileTheCheckOfASlowRecorderWaits();
    void escapeWhileAddDeviceAsksASlowRecorder_data();
    void escapeWhileAddDeviceAsksASlowRecorder();

private:
    // On the User tab of the Setup window of frame `frame`: a group kGroup of level User, then the
    // user kUser in it.
    bool addUserGroupAndUser(const QRect &frame, QString *failure);
    // Whether the program still runs: its end reaches its QProcess through this process's events.
    bool programRuns()
    {
        QCoreApplication::processEvents();
        return m_fixture.program().state() == QProcess::Running;
    }

    RecorderProgramFixture m_fixture {QStringLiteral("tst_setupslowdevice")};
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};
    std::unique_ptr<HoldingWebProxy> m_proxy;
    quint16 m_webPort = 0; // the recorder's web port as the program knows it: the proxy's
};

void TestSetupSlowDevice::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestSetupSlowDevice::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    QVERIFY2(m_recorder.start({}, &error), qPrintable(error));
    m_proxy = std::make_unique<HoldingWebProxy>(quint16(m_recorder.webPort()));
    m_webPort = m_proxy->start();
    QVERIFY(m_webPort != 0);
    // Stored as Setup registers a "Recorder": its login check is the form POST of its model family.
    ProgramDriver &driver = m_fixture.driver();
    QVERIFY2(ProgramRecorder::storeRzt(driver, {QLatin1String(kName), m_recorder.port(), m_webPort, 4, 0}, &error),
             qPrintable(error));
    driver.sql(Database::QConfigDatabase::kFileName,
               QStringLiteral("UPDATE tbl_devices SET model_type = 'KdModel2' WHERE parent_device_index = 0"));
}

void TestSetupSlowDevice::cleanup()
{
    m_fixture.cleanup();
    m_proxy.reset();
    m_recorder.stop();
}

bool TestSetupSlowDevice::addUserGroupAndUser(const QRect &frame, QString *failure)
{
    ProgramDriver &driver = m_fixture.driver();
    // "User", the second tab under the title; the group tree's first button adds a group.
    driver.click(frame.x() + 223, frame.y() + 81);
    driver.stillShot(frame, QStringLiteral("user-tab"));
    driver.click(frame.x() + 21 + 17, frame.y() + 125);
    const QString groupDialog = driver.waitForWindow(QStringLiteral("^Add User Group$"), 15000);
    if (groupDialog.isEmpty()) {
        *failure = QStringLiteral("no Add User Group window");
        return false;
    }
    const WindowGeometry group = driver.geometry(groupDialog);
    driver.click(group.x + 1 + 20 + 102 + 16 + 152, group.y + 1 + 40 + 10 + 40 + 15 + 17);
    driver.clearField();
    driver.typeText(kGroup);
    // The level below the name: "User", the second of its list.
    driver.key(QStringLiteral("Tab"));
    driver.key(QStringLiteral("Down"));
    driver.click(group.x + group.width - 1 - 20 - 134 - 8 - 67, group.y + group.height - 1 - 25);
    if (!driver.waitForNoWindow(QStringLiteral("^Add User Group$"), 15000)) {
        *failure = QStringLiteral("the Add User Group window stays");
        return false;
    }
    // "Add User", the first of the user table's three buttons, with the new group chosen; name,
    // login ID, password and its confirmation one under the other below the group.
    driver.click(frame.x() + frame.width() - 1 - (20 + 2 * (118 + 8) + 59), frame.y() + 125);
    const QString userDialog = driver.waitForWindow(QStringLiteral("^Add User$"), 15000);
    if (userDialog.isEmpty()) {
        *failure = QStringLiteral("no Add User window");
        return false;
    }
    const WindowGeometry user = driver.geometry(userDialog);
    const QStringList typed {QStringLiteral("Guard one"), kUser, kUserPassword, kUserPassword};
    for (int row = 0; row < typed.size(); ++row) {
        driver.click(user.x + 1 + 20 + 94 + 16 + 152, user.y + 1 + 40 + 10 + 40 + 15 + 17 + 46 * (row + 1));
        driver.clearField();
        driver.typeText(typed.at(row));
    }
    driver.click(user.x + user.width - 1 - 20 - 134 - 8 - 67, user.y + user.height - 1 - 25);
    if (!driver.waitForNoWindow(QStringLiteral("^Add User$"), 15000)) {
        *failure = QStringLiteral("the Add User window stays");
        return false;
    }
    return true;
}

void TestSetupSlowDevice::closeWhileTheCheckOfASlowRecorderWaits_data()
{
    QTest::addColumn<bool>("users");
    QTest::newRow("device group") << false;
    QTest::newRow("user group and user") << true;
}

void TestSetupSlowDevice::closeWhileTheCheckOfASlowRecorderWaits()
{
    QFETCH(bool, users);
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    QProcess &program = m_fixture.program();
    const qint64 pid = program.processId();

    const QRect frame = m_fixture.openSetup(&failure);
    QVERIFY2(!frame.isEmpty(), qPrintable(failure));
    if (users)
        QVERIFY2(addUserGroupAndUser(frame, &failure), qPrintable(failure));
    else
        QVERIFY2(m_fixture.addDeviceGroup(frame, kGroup, &failure), qPrintable(failure));

    // Save; with "Save Complete" up, the next login check of the recorder is held.
    const QStringList before = driver.windowsOf(pid);
    driver.click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = driver.waitForNewWindowOf(pid, before, 30000);
    QVERIFY2(!box.isEmpty(), "no Save Complete");
    m_proxy->setHolding("POST ");
    // The poll's passes are ten seconds apart, each asks the configuration text first.
    QVERIFY2(QTest::qWaitFor([&] { return m_proxy->held() > 0; }, 40000),
             "the page did not check the recorder while Save Complete was up");
    driver.shot(QStringLiteral("check-waits"));
    // Done, then Close while the check still waits for its answer.
    QVERIFY2(driver.answerBoxOf(box, pid, 2.0 / 3), "Save Complete stays");
    driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    const bool closed = driver.waitForNoWindow(QStringLiteral("^Setup$"), 30000);
    driver.shot(QStringLiteral("closed"));
    QVERIFY2(programRuns(), qPrintable(driver.endOf(program, true)));
    QVERIFY2(closed, "the Setup window stayed");
    // The held check has ended (given up or cut off by the close), and the program still runs.
    QVERIFY2(QTest::qWaitFor([&] { return m_proxy->heldEnded() >= m_proxy->held(); }, 15000),
             "the held check never ended");
    m_proxy->setHolding(QByteArray());
    QVERIFY2(programRuns(), qPrintable(driver.endOf(program, true)));

    if (users) {
        // The change of users logs the administrator out; the new user logs in.
        const QString login = driver.waitForWindow(QStringLiteral("^Login$"), 30000);
        QVERIFY2(!login.isEmpty(), "no Login window after the change of users");
        QVERIFY(driver.waitForOpaque(login));
        driver.typeLogin(login, kUser, kUserPassword);
        QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the new user was not let in");
        driver.shot(QStringLiteral("guard-in"));
    } else {
        QCOMPARE(
            driver.sql(
                Database::QConfigDatabase::kFileName,
                QStringLiteral("SELECT count(*) FROM tbl_device_groups WHERE device_group_name = '%1'").arg(kGroup)),
            QStringLiteral("1"));
    }
    QVERIFY2(driver.exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

void TestSetupSlowDevice::escapeWhileAddDeviceAsksASlowRecorder_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("answer");
    // The login check is a form POST; Load reads the recorder's configuration text first.
    QTest::newRow("Test Connection") << int(ManualRegisterDriver::TestConnection) << QByteArray("POST ")
                                     << QStringLiteral("^The connection failed");
    QTest::newRow("Load") << int(ManualRegisterDriver::Load) << QByteArray("GET ")
                          << ManualRegisterDriver::LoadBoxNames();
}

// Escape pressed on the "Please wait." of Add Device while it asks the recorder, which answers
// nothing in time: the box closed and deleted itself under the action that still held it, and the
// program ended. The box stays until the action ends; the action tells its failure, the window
// stays for another try.
void TestSetupSlowDevice::escapeWhileAddDeviceAsksASlowRecorder()
{
    QFETCH(int, button);
    QFETCH(QByteArray, method);
    QFETCH(QString, answer);
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    QProcess &program = m_fixture.program();
    const QRect frame = m_fixture.openSetup(&failure);
    QVERIFY2(!frame.isEmpty(), qPrintable(failure));
    ManualRegisterDriver add(driver, program.processId(), frame);
    QVERIFY2(add.open(), "no Add Device window");
    add.fill(ManualRegisterDriver::Name, QStringLiteral("Slow"));
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::HttpPort, QString::number(m_webPort));
    add.fill(ManualRegisterDriver::VideoPort, QString::number(m_recorder.port()));
    add.fill(ManualRegisterDriver::LoginId, QLatin1String(ProgramRecorder::kLoginId));
    add.fill(ManualRegisterDriver::Password, QLatin1String(ProgramRecorder::kPassword));
    const int heldBefore = m_proxy->held();
    m_proxy->setHolding(method);
    add.press(ManualRegisterDriver::Button(button));
    QVERIFY2(QTest::qWaitFor([&] { return m_proxy->held() > heldBefore; }, 30000), "the recorder was not asked");
    driver.shot(QStringLiteral("please-wait"));
    driver.key(QStringLiteral("Escape"));
    // The action gives the recorder up at its time-out and tells it.
    const QString box = driver.waitForWindow(answer, 60000);
    driver.shot(QStringLiteral("told"));
    QVERIFY2(programRuns(), qPrintable(driver.endOf(program, true)));
    QVERIFY2(!box.isEmpty(), "the action told nothing");
    m_proxy->setHolding(QByteArray());
    QVERIFY(add.answerDone(box));
    QVERIFY2(add.isOpen(), "the Add Device window went");
    add.press(ManualRegisterDriver::Cancel);
    QVERIFY2(add.waitClosed(), "Cancel left the Add Device window open");
    driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Setup$"), 30000), "the Setup window stayed");
    QVERIFY2(driver.exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestSetupSlowDevice)
#include "tst_setupslowdevice.moc"
