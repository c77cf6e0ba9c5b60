// "Load" of a "Recorder Type B" in Setup's Add Device window of the real program (X server of its
// own, openbox, xdotool), filled as a newcomer fills it: the recorder's device port typed as its
// HTTP port and as its video port, while the recorder (tests/peers/doroze_device.py) serves its web
// pages and HTTPS on ports of their own. Load asks about the two ports that differ, naming the
// recorder's numbers for them, and after Yes the fields, read through the widget probe in the
// program, hold those numbers. The same when another type of the window, "Recorder" or "Onvif
// Camera", was tried with Load before (the Recorder's try left its kind on the record, and Type B's
// Load asked the wrong searcher), in the operator's order: the first type filled and loaded, Type B
// picked, and only the two ports it set back to 9350 typed again.
#include "ManualRegisterDriver.h"
#include "RecorderProgramFixture.h"
#include "WidgetLayout.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

class TestRecorderLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void questionNamesThePortsYesSets_data();
    void questionNamesThePortsYesSets();

private:
    // The text of the manual window's line edit under `place` (window coordinates), as the program
    // shows it now; a null string when there is none.
    QString fieldText(const QPoint &place);
    void fillConnection(ManualRegisterDriver &add, const QString &port);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_recorderload")};
    std::unique_ptr<WidgetProbe> m_probe;
};

void TestRecorderLoad::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/probe/generic/libwidgetprobe.so")));
}

void TestRecorderLoad::cleanup()
{
    m_fixture.cleanup();
}

QString TestRecorderLoad::fieldText(const QPoint &place)
{
    const QJsonObject window = m_probe->windowOfClass(QStringLiteral("QManualRegisterDlg"));
    for (const QJsonValue &value : window.value(QStringLiteral("widgets")).toArray()) {
        const QJsonObject widget = value.toObject();
        if (widget.value(QStringLiteral("qt")).toString() == QLatin1String("QLineEdit")
            && jsonRect(widget.value(QStringLiteral("rect"))).contains(place))
            return widget.value(QStringLiteral("text")).toString(QStringLiteral(""));
    }
    return QString();
}

void TestRecorderLoad::fillConnection(ManualRegisterDriver &add, const QString &port)
{
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::HttpPort, port);
    add.fill(ManualRegisterDriver::VideoPort, port);
    add.fill(ManualRegisterDriver::LoginId, QLatin1String(ProgramRecorder::kLoginId));
    add.fill(ManualRegisterDriver::Password, QLatin1String(ProgramRecorder::kPassword));
}

void TestRecorderLoad::questionNamesThePortsYesSets_data()
{
    // The type tried with Load before Type B, -1 for none.
    QTest::addColumn<int>("firstType");
    QTest::newRow("Recorder Type B picked first") << -1;
    QTest::newRow("Recorder tried with Load first") << int(ManualRegisterDriver::Recorder);
    QTest::newRow("Onvif Camera tried with Load first") << int(ManualRegisterDriver::OnvifCamera);
}

void TestRecorderLoad::questionNamesThePortsYesSets()
{
    QFETCH(int, firstType);
    // An HTTPS port nothing listens on, other than the window's 443.
    QTcpServer spare;
    QVERIFY(spare.listen(QHostAddress::LocalHost));
    const QString httpsPort = QString::number(spare.serverPort());
    spare.close();
    QString error;
    QVERIFY2(m_fixture.prepare(&error, false,
                               {QStringLiteral("--https-port"), httpsPort, QStringLiteral("--queued-output")}),
             qPrintable(error));
    m_probe = std::make_unique<WidgetProbe>(m_fixture.driver());
    const QString devicePort = QString::number(m_fixture.recorder().port());
    const QString webPort = QString::number(m_fixture.recorder().device().webPort());
    QVERIFY(webPort != devicePort);

    QString failure;
    QVERIFY2(m_fixture.startAndLogIn(&failure).width > 0, qPrintable(failure));
    const QRect frame = m_fixture.openSetup(&failure);
    QVERIFY2(!frame.isEmpty(), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    ManualRegisterDriver add(driver, pid, frame);
    QVERIFY2(add.open(), "no Add Device window");
    if (firstType >= 0) {
        // The recorder answers neither as a "Recorder" nor as an ONVIF camera: Load says so in a
        // box of its own.
        QVERIFY2(add.chooseType(ManualRegisterDriver::Type(firstType)), "the first type was not picked");
        add.fill(ManualRegisterDriver::Name, QStringLiteral("Depot"));
        fillConnection(add, devicePort);
        add.press(ManualRegisterDriver::Load);
        const QString refused = add.waitForBox(QStringLiteral("Connect Failed."), 60000);
        driver.shot(QStringLiteral("first-type"));
        QVERIFY2(!refused.isEmpty(), "Load as the first type told nothing");
        QVERIFY2(add.answerDone(refused), "the box of the first type's Load stayed");
    }
    QVERIFY2(add.chooseType(ManualRegisterDriver::RecorderTypeB), "the Recorder Type B type was not picked");
    const auto inWindow
        = [&add](ManualRegisterDriver::Field field) { return add.fieldArea(field).center() - add.frame().topLeft(); };
    if (firstType >= 0) {
        // The type's own defaults replace the two ports typed before, and the operator types them
        // again; the address and the login stay from the first try.
        QCOMPARE(fieldText(inWindow(ManualRegisterDriver::HttpPort)), QStringLiteral("9350"));
        QCOMPARE(fieldText(inWindow(ManualRegisterDriver::VideoPort)), QStringLiteral("9350"));
        add.fill(ManualRegisterDriver::HttpPort, devicePort);
        add.fill(ManualRegisterDriver::VideoPort, devicePort);
    } else {
        fillConnection(add, devicePort);
    }
    driver.shot(QStringLiteral("filled"));
    QCOMPARE(fieldText(inWindow(ManualRegisterDriver::HttpPort)), devicePort);
    QCOMPARE(fieldText(inWindow(ManualRegisterDriver::VideoPort)), devicePort);
    QVERIFY(fieldText(inWindow(ManualRegisterDriver::HttpsPort)) != httpsPort);

    add.press(ManualRegisterDriver::Load);
    const QString question = QStringLiteral("Different input port and the device port. Do you want to change?"
                                            "(Http Port %1, Https Port %2)")
                                 .arg(webPort, httpsPort);
    // The question, or the box of a Load that failed.
    const QString box = add.waitForLoadBox();
    driver.shot(QStringLiteral("question"));
    QVERIFY2(!box.isEmpty(), "Load told nothing");
    QCOMPARE(driver.xdotool({QStringLiteral("getwindowname"), box}), question);
    QVERIFY2(add.answerYes(box), "the port question stayed");
    const QString loaded = add.waitForBox(QStringLiteral("Successfully Loaded"));
    driver.shot(QStringLiteral("loaded"));
    QVERIFY2(!loaded.isEmpty(), "no Successfully Loaded");
    QVERIFY2(add.answerDone(loaded), "Successfully Loaded stayed");
    QCOMPARE(fieldText(inWindow(ManualRegisterDriver::HttpPort)), webPort);
    QCOMPARE(fieldText(inWindow(ManualRegisterDriver::HttpsPort)), httpsPort);
    QCOMPARE(fieldText(inWindow(ManualRegisterDriver::VideoPort)), devicePort);
}

QTEST_MAIN(TestRecorderLoad)
#include "tst_recorderload.moc"
