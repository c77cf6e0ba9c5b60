// The plate-recognition edition of the real program (a copy of it whose branding file names the
// edition) under Xvfb and openbox, over the emulated recorder and a MariaDB of the test's own. At
// the first log-in the edition opens its LPR tab; there a search typed into the side panel lists
// the two passages of gate 1 the number matches, read with a bound statement; a double click on
// the first plays the recorder the gate is linked to from the passage's time.
#include "PlateView/VortaSettingsFile.h"
#include "RecorderProgramFixture.h"

#include "MariaDbPeer.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace RecorderLog;

namespace {

const qint64 kDay = QDateTime(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
// The first hit's passage: 2026-03-02 10:20:00, played as that wall-clock time in UTC.
const qint64 kPassage = kDay + 10 * 3600 + 20 * 60;
const QString kMac = QStringLiteral("00:1A:2B:3C:4D:5E");
const QString kServerPassword = QStringLiteral("gate-pass");

// The last rectangle the program's log gives after `label` ("label QRect(x,y w x h)").
QRect loggedRect(const QString &log, const QString &label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label)
                                     + QStringLiteral(" QRect\\((-?\\d+),(-?\\d+) (\\d+)x(\\d+)\\)"));
    QRect rect;
    auto it = pattern.globalMatch(log);
    while (it.hasNext()) {
        const auto match = it.next();
        rect = QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                     match.captured(4).toInt());
    }
    return rect;
}

// The general log's lines of `kind` ("Prepare", "Execute") that read the passages.
QList<QByteArray> passageStatements(const QByteArray &log, const QByteArray &kind)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : log.split('\n'))
        if (line.contains(kind) && line.contains("FROM enexinfo"))
            lines << line;
    return lines;
}

} // namespace

class TestLPRProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void searchAndPlayAPassage();

private:
    // The rectangle the log gives after `label`, waited for; null when none came.
    QRect waitForRect(const QString &label, int timeoutMs = 20000);
    // Seeks (playback requests that set a time) the emulator logged.
    QList<qint64> seeks();
    // Types `text` over the whole of the edit at `rect`.
    void typeInto(const QRect &rect, const QString &text);
    void typeDate(const QRect &rect, const QString &digits);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_lprprogram")};
    QTemporaryDir m_dir;
    MariaDbPeer m_server;
    QString m_program;
};

void TestLPRProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    QVERIFY(m_dir.isValid());
    const bool started = m_server.start(
        m_dir.path(), QStringLiteral(TEST_SOURCE_DIR "/../database/fixtures/vorta_pms.sql"), kServerPassword, &error);
    RURIDURE_REQUIRE(started, error);

    // The edition: the program copied (its folder is where it reads its branding), everything
    // else of its folder linked, the branding file's major code that of plate recognition.
    const QDir bin(QStringLiteral(TEST_BIN_DIR));
    const QDir edition(m_dir.filePath(QStringLiteral("edition")));
    QVERIFY(QDir().mkpath(edition.filePath(QStringLiteral("logo"))));
    for (const QString &entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry == QLatin1String("ruridure") || entry == QLatin1String("logo"))
            continue;
        QVERIFY(QFile::link(bin.filePath(entry), edition.filePath(entry)));
    }
    QVERIFY(QFile::copy(bin.filePath(QStringLiteral("ruridure")), edition.filePath(QStringLiteral("ruridure"))));
    const QDir logo(bin.filePath(QStringLiteral("logo")));
    for (const QString &entry : logo.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != QLatin1String("info.xml"))
            QVERIFY(QFile::link(logo.filePath(entry), edition.filePath(QStringLiteral("logo/") + entry)));
    }
    QFile branding(logo.filePath(QStringLiteral("info.xml")));
    QVERIFY(branding.open(QIODevice::ReadOnly));
    QByteArray text = branding.readAll();
    QVERIFY(text.contains("<MajorCode>0</MajorCode>"));
    text.replace("<MajorCode>0</MajorCode>", "<MajorCode>17</MajorCode>");
    text.replace("<MinorCode>0</MinorCode>", "<MinorCode>1</MinorCode>");
    QFile lpr(edition.filePath(QStringLiteral("logo/info.xml")));
    QVERIFY(lpr.open(QIODevice::WriteOnly));
    QVERIFY(lpr.write(text) == text.size());
    m_program = edition.filePath(QStringLiteral("ruridure"));
}

void TestLPRProgram::init()
{
    QString error;
    m_fixture.recorder().setCameras(4);
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    QVERIFY2(m_fixture.recorder().restartEmulator(
                 {QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(kDay).arg(kDay + 86400)}, &error),
             qPrintable(error));
    ProgramDriver &driver = m_fixture.driver();
    driver.sql(Database::QConfigDatabase::kFileName,
               QStringLiteral("UPDATE tbl_devices SET mac_address = '%1' WHERE parent_device_index = 0").arg(kMac));
    driver.setLoggingRules(QStringLiteral("ruridure.plateview.*.debug=true"));
    driver.setEnvironment(QStringLiteral("TZ"), QStringLiteral("UTC"));

    // The link in use, gate 1 on the recorder (the password enciphered under the program's key,
    // which the fixture's storing made this process's).
    CVortaSettings settings;
    settings.bUsed = true;
    settings.strIp = QStringLiteral("127.0.0.1");
    settings.strPort = QString::number(m_server.port());
    settings.strId = QStringLiteral("vorta");
    settings.strPassword = kServerPassword;
    _VortaEqInfo gate;
    gate.EqNo = QStringLiteral("1");
    gate.Name = QStringLiteral("North Gate");
    gate.strNvrKey = kMac;
    gate.strNvrName = QStringLiteral("127.0.0.1");
    gate.SEqTypeID = 5;
    gate.Used = 1;
    settings.listEqInfo << gate;
    _VortaEnExType entry;
    entry.ID = 1;
    entry.Name = QStringLiteral("Entry");
    settings.listEnExType << entry;
    _VortaEnExType exit;
    exit.ID = 2;
    exit.Name = QStringLiteral("Exit");
    settings.listEnExType << exit;
    QVERIFY2(CVortaSettingsFile::Save(driver.dataDir() + QStringLiteral("/vortaInfo.xml"), settings, &error),
             qPrintable(error));
}

void TestLPRProgram::cleanup()
{
    m_fixture.cleanup();
}

QRect TestLPRProgram::waitForRect(const QString &label, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        const QRect rect = loggedRect(m_fixture.driver().programLog(), label);
        if (!rect.isNull())
            return rect;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return QRect();
}

QList<qint64> TestLPRProgram::seeks()
{
    return m_fixture.recorder().seeks();
}

void TestLPRProgram::typeInto(const QRect &rect, const QString &text)
{
    ProgramDriver &driver = m_fixture.driver();
    driver.click(rect.left() + 8, rect.center().y());
    QThread::msleep(300);
    driver.key(QStringLiteral("ctrl+a"));
    driver.typeText(text, 60);
    QThread::msleep(300);
}

// A date typed into a date field: its year selected, then the year's, the month's and the day's
// digits, each section going on to the next once full. (Selected whole with ctrl+a, the field takes
// the month and day typed but keeps its year.)
void TestLPRProgram::typeDate(const QRect &rect, const QString &digits)
{
    ProgramDriver &driver = m_fixture.driver();
    driver.click(rect.left() + 8, rect.center().y());
    QThread::msleep(300);
    driver.xdotool({QStringLiteral("key"), QStringLiteral("Home"), QStringLiteral("shift+Right"),
                    QStringLiteral("shift+Right"), QStringLiteral("shift+Right"), QStringLiteral("shift+Right")});
    driver.typeText(digits, 60);
    QThread::msleep(300);
}

void TestLPRProgram::searchAndPlayAPassage()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure, m_program);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();

    // The edition opened its tab at the log-in; chosen, it shows the side panel.
    const QRect tab = waitForRect(QStringLiteral("tab"));
    QVERIFY2(!tab.isNull(), "the LPR tab did not open");
    QVERIFY(main.rect().contains(tab.center()));
    driver.click(tab.center().x(), tab.center().y());
    const QRect start = waitForRect(QStringLiteral("start date"));
    driver.shot(QStringLiteral("lpr-tab"));
    QVERIFY2(!start.isNull(), "the side panel was not shown");
    const QRect end = loggedRect(driver.programLog(), QStringLiteral("end date"));
    const QRect number = loggedRect(driver.programLog(), QStringLiteral("number"));
    const QRect search = loggedRect(driver.programLog(), QStringLiteral("search"));
    QVERIFY(main.rect().contains(search.center()));

    // 2026/03/01 to 2026/03/03 whatever the times, the number as typed, then "Search".
    typeDate(start, QStringLiteral("20260301"));
    typeDate(end, QStringLiteral("20260303"));
    typeInto(number, QStringLiteral("O'12"));
    const int before = passageStatements(m_server.generalLog(), "Execute").size();
    driver.click(search.center().x(), search.center().y());
    const QRect row = waitForRect(QStringLiteral("first row"));
    driver.shot(QStringLiteral("hits"));
    QVERIFY2(!row.isNull(), qPrintable(QStringLiteral("no hits; the program said:\n") + driver.programLog()));
    QVERIFY2(driver.programLog().contains(QStringLiteral("hits 2 first row")), qPrintable(driver.programLog()));
    QVERIFY(!driver.programLog().contains(QStringLiteral("message:")));
    // One statement, prepared with the number as a parameter, executed with it bound, quote and all.
    const QByteArray general = m_server.generalLog();
    const QList<QByteArray> executed = passageStatements(general, "Execute");
    QCOMPARE(executed.size(), before + 1);
    QVERIFY2(executed.last().contains("'%O\\'12%'") || executed.last().contains("'%O''12%'"),
             executed.last().constData());
    const QList<QByteArray> prepared = passageStatements(general, "Prepare");
    QVERIFY(!prepared.isEmpty());
    QVERIFY2(prepared.last().contains("LIKE ?") && !prepared.last().contains("O'12"), prepared.last().constData());
    QVERIFY(!driver.programLog().contains(kServerPassword));

    // A double click on the first hit plays the gate's recorder from the passage.
    driver.xdotool({QStringLiteral("mousemove"), QString::number(row.center().x()), QString::number(row.center().y()),
                    QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("--repeat"),
                    QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    QDeadlineTimer deadline(30000);
    while (!seeks().contains(kPassage) && !deadline.hasExpired())
        QThread::msleep(300);
    QVERIFY2(seeks().contains(kPassage),
             qPrintable(QStringLiteral("seeks: %1\n%2").arg(QString::number(seeks().size()), driver.programLog())));
    QVERIFY(driver.programLog().contains(QStringLiteral("LPR PLAY REQUEST CARNO : O'12AB")));
    QVERIFY(!driver.programLog().contains(QStringLiteral("message:")));
}

QTEST_MAIN(TestLPRProgram)
#include "tst_lprprogram.moc"
