// The real program's start under Xvfb and openbox with cameras stored in its configuration
// database beforehand (written with the database library, some rows then changed with sqlite3 as an
// earlier release or a lost plug-in left them), on the tests' RTSP and web servers.
//  - A first camera whose catalogue model names no plug-in leaves the cameras after it connecting:
//    each that can connect does, the one that cannot is logged by name with its reason and counted
//    as not connected in the Status tab.
//  - A camera row whose catalogue ids an earlier release zeroed is given them back at load, stored,
//    and connects; a zeroed row whose model type names no camera is logged by name and kept.
#include "ProgramCamera.h"
#include "ProgramDriver.h"
#include "WaitFor.h"

#include "Basis/Common/PasswordVerifier.h"
#include "Database/ActiveLogDatabase.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");

} // namespace

class TestStartDevicesProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void camerasAfterOneWithoutPluginConnect();
    void zeroedCameraRowIsRepairedAtLoad();

private:
    // A fresh home with the administrator's row and the cameras `names` stored in that order.
    void prepare(const QStringList &names);
    QString sql(const QString &query) const { return m_home->sql(Database::QConfigDatabase::kFileName, query); }
    // The names of the devices the program logged as connected, sorted.
    QStringList connectedNames() const;
    // Starts the program with the hub's and the status tab's lines in its log and logs in.
    void startProgram();
    int logged(const QString &line) const { return m_home->programLog().count(line); }

    // A home of its own for each case.
    std::unique_ptr<ProgramDriver> m_home;
    QProcess m_program;
    ProgramCamera m_camera;
};

void TestStartDevicesProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    if (!m_camera.startPeers(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestStartDevicesProgram::cleanup()
{
    if (!m_home)
        return;
    m_home->keepShotsIfFailed();
    m_home->stop(m_program);
    m_home.reset();
}

void TestStartDevicesProgram::prepare(const QStringList &names)
{
    m_home = std::make_unique<ProgramDriver>(QStringLiteral("tst_startdevicesprogram"));
    QVERIFY(m_home->prepareHome(kId, kPassword));
    QString error;
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(m_camera.storeRow(*m_home, names.at(i), QLatin1String(ProgramCamera::kPassword), i, &error),
                 qPrintable(error));
    }
    QCOMPARE(sql(QStringLiteral("INSERT INTO tbl_users (user_index, id, password, user_name, user_group_index, "
                                "permission_level, authority, allow_device, allow_favorite, allow_device_group, "
                                "unique_key) VALUES (1, '%1', '%2', '%1', 0, 0, 8191, '', '', '', '');")
                     .arg(kId, PasswordVerifier::Make(kPassword))),
             QString());
}

QStringList TestStartDevicesProgram::connectedNames() const
{
    QString names = m_home->sql(Database::QActiveLogDatabase::kFileName,
                                QStringLiteral("SELECT DISTINCT device_name FROM tlb_log WHERE category = '%1' AND "
                                               "log = 0 ORDER BY device_name;")
                                    .arg(int(Database::QActiveLogDatabase::CATEGORY_DEVICE)));
    return names.isEmpty() ? QStringList() : names.split(QLatin1Char('\n'));
}

void TestStartDevicesProgram::startProgram()
{
    m_home->setLoggingRules(QStringLiteral("ruridure.lists.status.debug=true"));
    QString error;
    const WindowGeometry main = m_home->startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(main.width > 0, qPrintable(error));
}

void TestStartDevicesProgram::camerasAfterOneWithoutPluginConnect()
{
    prepare({QStringLiteral("lost"), QStringLiteral("north"), QStringLiteral("south")});
    if (QTest::currentTestFailed())
        return;
    // The first row's catalogue model is one no catalogue of the program holds.
    sql(QStringLiteral("UPDATE tbl_devices SET xdi_model_id = 99 WHERE device_name = 'lost';"));
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(device_name || ':' || xdi_model_id) FROM (SELECT * FROM "
                                "tbl_devices ORDER BY device_index);")),
             QStringLiteral("lost:99,north:6,south:6"));
    startProgram();
    if (QTest::currentTestFailed())
        return;

    const QStringList both {QStringLiteral("north"), QStringLiteral("south")};
    QVERIFY2(
        WaitFor([&] { return connectedNames() == both; }, 90000),
        qPrintable(connectedNames().join(QLatin1Char(',')) + QLatin1Char('\n') + m_home->programLog().right(2000)));
    QVERIFY2(
        WaitFor([&] { return logged(QStringLiteral("device \"lost\" is not connected: catalogue model 99")) == 1; },
                20000),
        qPrintable(m_home->programLog().right(2000)));
    // The Status tab, which the first login opens, counts the two and the one without a plug-in.
    QVERIFY2(
        WaitFor([&] { return logged(QStringLiteral("status counters all 3 disconnect 1 connecting 2 logout 0")) > 0; },
                90000),
        qPrintable(m_home->programLog().right(2000)));
    QVERIFY(!connectedNames().contains(QStringLiteral("lost")));
    QCOMPARE(m_program.state(), QProcess::Running);
}

void TestStartDevicesProgram::zeroedCameraRowIsRepairedAtLoad()
{
    prepare({QStringLiteral("zeroed"), QStringLiteral("recorder type")});
    if (QTest::currentTestFailed())
        return;
    // As an earlier release's Save wrote them: no catalogue model, protocol or maker. The second
    // row's model type is a recorder's family, which names no camera model.
    sql(QStringLiteral("UPDATE tbl_devices SET xdi_model_id = 0, xdi_protocol_id = 0, manufacture_id = 0, "
                       "model_type = 'KaModel3';"));
    sql(QStringLiteral("UPDATE tbl_devices SET model_type = 'KdModel' WHERE device_name = 'recorder type';"));
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(device_name || ':' || model_type || ':' || xdi_model_id || ':' || "
                                "xdi_protocol_id) FROM (SELECT * FROM tbl_devices ORDER BY device_index);")),
             QStringLiteral("zeroed:KaModel3:0:0,recorder type:KdModel:0:0"));
    startProgram();
    if (QTest::currentTestFailed())
        return;

    // The repaired row is stored with the ids a discovered camera of its family gets.
    QCOMPARE(sql(QStringLiteral("SELECT xdi_model_id || ':' || xdi_protocol_id || ':' || manufacture_id FROM "
                                "tbl_devices WHERE device_name = 'zeroed';")),
             QStringLiteral("6:1:1"));
    QVERIFY2(
        WaitFor([&] { return connectedNames() == QStringList {QStringLiteral("zeroed")}; }, 90000),
        qPrintable(connectedNames().join(QLatin1Char(',')) + QLatin1Char('\n') + m_home->programLog().right(2000)));
    QVERIFY2(logged(QStringLiteral("device \"recorder type\" has no catalogue model or protocol")) == 1,
             qPrintable(m_home->programLog().right(2000)));
    QVERIFY2(WaitFor([&] { return logged(QStringLiteral("device \"recorder type\" is not connected")) == 1; }, 20000),
             qPrintable(m_home->programLog().right(2000)));
    QVERIFY2(
        WaitFor([&] { return logged(QStringLiteral("status counters all 2 disconnect 1 connecting 1 logout 0")) > 0; },
                90000),
        qPrintable(m_home->programLog().right(2000)));
    // Kept as it was, for a later release or the operator to mend.
    QCOMPARE(sql(QStringLiteral("SELECT model_type || ':' || xdi_model_id FROM tbl_devices WHERE device_name = "
                                "'recorder type';")),
             QStringLiteral("KdModel:0"));
}

QTEST_MAIN(TestStartDevicesProgram)
#include "tst_startdevicesprogram.moc"
