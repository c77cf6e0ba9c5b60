// The real program under Xvfb and openbox with the recorder emulator: device events of the
// recorder run the program's event policies. Motion on the recorder's channel 2 (a PTZ policy
// with preset "4" on the recorder) moves each of its four channels to preset 5 on the wire; a
// video loss on that channel (a "Message Popup" policy) opens the program's message box.
#include "RecorderProgramFixture.h"

#include "Config/EventInType.h"
#include "Policy/EventOutType.h"
#include "Policy/EventPolicyStruct.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

using namespace RecorderLog;

namespace {

// The event-in kind the program's post-processor gives video losses.
constexpr int kVideoLossIn = 5;

} // namespace

class TestRecorderEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eventsRunThePolicies();

private:
    // The recorder's and its channel 2's device indexes; policies for them in the program's
    // database, events on for the channels (the program not running yet).
    bool storePolicies(QString *error);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_recorderevents")};
};

void TestRecorderEvents::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRecorderEvents::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    QVERIFY2(storePolicies(&error), qPrintable(error));
}

void TestRecorderEvents::cleanup()
{
    m_fixture.cleanup();
}

bool TestRecorderEvents::storePolicies(QString *error)
{
    ProgramDriver &driver = m_fixture.driver();
    const QString db = Database::QConfigDatabase::kFileName;
    driver.sql(db, QStringLiteral("UPDATE tbl_devices SET event_enable = 1"));
    const QString recorder = driver.sql(db, QStringLiteral("SELECT device_index FROM tbl_devices WHERE "
                                                           "parent_device_index = 0 OR parent_device_index IS NULL"));
    const QString channel2 = driver.sql(db, QStringLiteral("SELECT device_index FROM tbl_devices WHERE "
                                                           "parent_device_index != 0 AND device_channel = 1"));
    if (recorder.isEmpty() || channel2.isEmpty() || recorder.contains(QLatin1Char('\n'))) {
        *error = QStringLiteral("the recorder's rows are not found (%1, %2)").arg(recorder, channel2);
        return false;
    }
    const QString file = driver.dataDir() + QLatin1Char('/') + db;
    Database::QConfigDatabase config;
    if (!config.initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {})) {
        *error = QStringLiteral("cannot open %1: %2").arg(file, config.lastError());
        return false;
    }
    const auto policy = [&](int in, int out, const QMap<QString, QString> &values) {
        TySpEventPolicy p(new tagEventPolicyStruct);
        p->eventInType = in;
        p->eventOutType = out;
        p->eventOutValues = values;
        p->eventInDeviceList = channel2;
        p->eventOutDeviceList = recorder;
        return config.insertTblEventPolicy(p);
    };
    if (!policy(EVENT_IN_MOTION, EVENT_OUT_MESSAGE_POPUP, {})
        || !policy(EVENT_IN_MOTION, EVENT_OUT_PTZ, {{QStringLiteral("PTZ_PRESET"), QStringLiteral("4")}})
        || !policy(kVideoLossIn, EVENT_OUT_MESSAGE_POPUP, {})) {
        *error = QStringLiteral("the policies were not stored: ") + config.lastError();
        return false;
    }
    const QString rows = driver.sql(db, QStringLiteral("SELECT count(*) FROM tbl_eventpolicy"));
    if (rows != QStringLiteral("3")) {
        *error = QStringLiteral("tbl_eventpolicy holds %1 rows").arg(rows);
        return false;
    }
    return true;
}

void TestRecorderEvents::eventsRunThePolicies()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no device section");
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")), 4);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("2x2-grid"));
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0), tiles.first().center());
    DevicePeer &device = m_fixture.recorder().device();
    // Logged in with its live events asked for.
    QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }, 1, 60000));

    // Motion on channel 2 (channel 1 on the wire): preset 4 of the policy is preset 5 of the
    // device, for each of the recorder's channels.
    const QStringList before = m_fixture.driver().windowsOf(m_fixture.program().processId());
    QVERIFY(device.command(QStringLiteral("EVENT 1 0 0 1")));
    QVERIFY2(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x6000); }, 4, 30000),
             "no PTZ request for each channel");
    QList<int> channels;
    for (const QJsonObject &request : device.select([](const QJsonObject &r) { return isRequest(r, 0x6000); })) {
        const QByteArray payload = payloadOf(request);
        QCOMPARE(payload.size(), 88);
        channels << int(word(payload, 0));
        QCOMPARE(word(payload, 4), 15u);
        QCOMPARE(int(payload.at(8)), 5);
        QCOMPARE(payload.mid(9), QByteArray(79, '\0'));
    }
    std::sort(channels.begin(), channels.end());
    QCOMPARE(channels, QList<int>({0, 1, 2, 3}));

    // A video loss on channel 2: the program's message box opens (found by xwininfo among the
    // program's windows); the screenshot is kept.
    QVERIFY(device.command(QStringLiteral("EVENT 8 0 0 1")));
    const QString box = m_fixture.driver().waitForNewWindowOf(m_fixture.program().processId(), before, 30000);
    QVERIFY2(!box.isEmpty(), "no message box");
    QVERIFY(m_fixture.driver().xwininfo(box).width() > 0);
    const QString kept = QStringLiteral(TEST_BIN_DIR "/../tst_recorderevents-shots");
    QDir().mkpath(kept);
    QVERIFY(m_fixture.driver().shot(QStringLiteral("message-box")).save(kept + QStringLiteral("/message-box.png")));
}

QTEST_MAIN(TestRecorderEvents)
#include "tst_recorderevents.moc"
