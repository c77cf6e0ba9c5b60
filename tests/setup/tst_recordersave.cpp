// The real program under Xvfb and openbox with a recorder of the SDK protocol
// (tests/peers/doroze_device.py) stored as a registration by hand stores it: without a
// configuration text, so each connection reads "/config.txt" from the recorder and the live record
// holds what no row does. Setup opened over the connected recorder, a group added with the device
// page's "Add Group", Save, Close: no device row changes (the recorder's catalogue ids above all,
// by which its plug-in is found), the recorder is not logged in again, and after an exit and a new
// start the program connects to it again. Such a Save once stored the recorder's row with model
// and protocol 0 and the recorder never connected again.
#include "RecorderProgramFixture.h"

#include <QSet>
#include <QTest>

class TestRecorderSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unrelatedSaveKeepsTheRecorder();

private:
    QString rows();

    RecorderProgramFixture m_fixture {QStringLiteral("tst_recordersave")};
};

void TestRecorderSave::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRecorderSave::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    // As Add Device and Load store it: its web server's port, no configuration text of its own,
    // and its channels under the names the recorder gave them.
    ProgramDriver &driver = m_fixture.driver();
    driver.sql(Database::QConfigDatabase::kFileName,
               QStringLiteral("UPDATE tbl_devices SET config_txt = '', http_port = %1 WHERE parent_device_index = 0")
                   .arg(m_fixture.recorder().device().webPort()));
    const QStringList names = ProgramRecorder::channelNames();
    for (int channel = 0; channel < names.size(); ++channel)
        driver.sql(Database::QConfigDatabase::kFileName,
                   QStringLiteral("UPDATE tbl_devices SET device_name = '%1' WHERE parent_device_index != 0 AND "
                                  "device_channel = %2")
                       .arg(names.at(channel))
                       .arg(channel));
    QCOMPARE(driver.sql(Database::QConfigDatabase::kFileName,
                        QStringLiteral("SELECT count(*) FROM tbl_devices WHERE parent_device_index = 0 AND "
                                       "config_txt = '' UNION ALL SELECT count(*) FROM tbl_devices WHERE "
                                       "device_name = ''")),
             QStringLiteral("1\n0"));
}

void TestRecorderSave::cleanup()
{
    m_fixture.cleanup();
}

QString TestRecorderSave::rows()
{
    return m_fixture.driver().sql(Database::QConfigDatabase::kFileName,
                                  QStringLiteral("SELECT * FROM tbl_devices ORDER BY device_index"));
}

void TestRecorderSave::unrelatedSaveKeepsTheRecorder()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    ProgramRecorder &recorder = m_fixture.recorder();
    QVERIFY2(recorder.waitForLoginAnswers(1, 60000), "the program never logged in to the recorder");
    // The connection read the recorder's configuration text.
    QVERIFY2(recorder.device().waitFor(
                 [](const QJsonObject &r) {
                     return r.value(QStringLiteral("event")).toString() == QLatin1String("http")
                         && r.value(QStringLiteral("path")).toString() == QLatin1String("/config.txt");
                 },
                 1, 30000),
             "the recorder was not asked for its configuration text");
    // The status poller has asked for the channels' titles (the names they have already).
    QVERIFY2(recorder.device().waitFor(
                 [](const QJsonObject &r) {
                     return r.value(QStringLiteral("path")).toString() == QLatin1String("/cgi-bin/av_camera_name.cgi");
                 },
                 1, 60000),
             "the recorder was not asked for its channels' titles");
    const QString stored = rows();
    // The live session's connections: the Setup window's own status check logs in beside them.
    QSet<int> live;
    for (const QJsonObject &login : recorder.logins())
        live.insert(RecorderLog::connOf(login));
    const auto closedLive = [&] {
        QList<int> closed;
        for (const QJsonObject &record : recorder.device().records()) {
            if (record.value(QStringLiteral("event")).toString() == QLatin1String("close")
                && live.contains(RecorderLog::connOf(record)))
                closed << RecorderLog::connOf(record);
        }
        return closed;
    };

    const QRect frame = m_fixture.openSetup(&failure);
    QVERIFY2(!frame.isEmpty(), qPrintable(failure));
    QVERIFY2(m_fixture.addDeviceGroup(frame, QStringLiteral("depot group"), &failure), qPrintable(failure));
    QVERIFY2(m_fixture.saveAndCloseSetup(frame, &failure), qPrintable(failure));
    QCOMPARE(driver.sql(Database::QConfigDatabase::kFileName,
                        QStringLiteral("SELECT count(*) FROM tbl_device_groups WHERE device_group_name = 'depot "
                                       "group'")),
             QStringLiteral("1"));
    QCOMPARE(driver.sql(Database::QConfigDatabase::kFileName,
                        QStringLiteral("SELECT xdi_protocol_id || '|' || xdi_model_id FROM tbl_devices WHERE "
                                       "parent_device_index = 0")),
             QStringLiteral("%1|%2").arg(ProgramRecorder::kProtocol).arg(ProgramRecorder::kModel));
    QCOMPARE(rows(), stored);
    // A session made anew closes the live connections at once; none closes.
    (void)QTest::qWaitFor([&] { return !closedLive().isEmpty(); }, 10000);
    QCOMPARE(closedLive(), QList<int>());

    const int logins = recorder.logins().size();
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
    QVERIFY2(m_fixture.startAndLogIn(&failure).width > 0, qPrintable(failure));
    QVERIFY2(recorder.waitForLoginAnswers(logins + 1, 60000), "after a new start the recorder is not connected");
}

QTEST_MAIN(TestRecorderSave)
#include "tst_recordersave.moc"
