// The log tab of the real program under Xvfb and openbox. sqlite3 seeds the activity log before
// the start: system entries of every code within the last day, and older ones. The administrator's
// first login opens the tab, whose first search lists the day's offered codes newest first (its
// debug lines say which); its CSV button, found by the skin's picture, saves the rows through
// Qt's own save dialog, driven by xdotool.
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "ProgramTabs.h"
#include "SkinLoader.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");

} // namespace

class TestLogProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstSearchAndCsvThroughTheDialog();

private:
    QStringList listedRows() const;

    ProgramDriver m_driver {QStringLiteral("tst_logprogram")};
    QProcess m_program;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestLogProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
}

void TestLogProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    m_driver.stop(m_program);
}

QStringList TestLogProgram::listedRows() const
{
    // "log row <n> <log text> <about>" per row of the last search.
    QStringList rows;
    static const QRegularExpression line(QStringLiteral("log row (\\d+) (.*)$"), QRegularExpression::MultilineOption);
    auto it = line.globalMatch(m_driver.programLog());
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) == QLatin1String("0"))
            rows.clear();
        rows << match.captured(2);
    }
    return rows;
}

void TestLogProgram::firstSearchAndCsvThroughTheDialog()
{
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    QVERIFY(QDir().mkpath(m_driver.dataDir()));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString seed = QStringLiteral(
        "CREATE TABLE tlb_log ( seq INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, dt INT, category TEXT, user TEXT, "
        "device_idx INT, device_name TEXT,log INT, etc TEXT);");
    // Codes 0 to 9, an hour apart within the day (code 0 the oldest); the same codes two days ago.
    for (int code = 0; code < 10; ++code) {
        seed += QStringLiteral("INSERT INTO tlb_log (dt, category, user, device_idx, device_name, log, etc) VALUES "
                               "(%1, 0, '', -1, '', %2, 'day %2');")
                    .arg(now - 3600 * (11 - code))
                    .arg(code);
        seed += QStringLiteral("INSERT INTO tlb_log (dt, category, user, device_idx, device_name, log, etc) VALUES "
                               "(%1, 0, '', -1, '', %2, 'old %2');")
                    .arg(now - 86400 * 2)
                    .arg(code);
    }
    m_driver.sql(QStringLiteral("activeLogDatabase.db3"), seed);
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"), QStringLiteral("SELECT count(*) FROM tlb_log;")),
             QStringLiteral("20"));
    m_driver.setLoggingRules(QStringLiteral("ruridure.lists.log.debug=true"));
    QString error;
    const WindowGeometry main = m_driver.startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(main.width > 0, qPrintable(error));

    // The first search: the day's entries of the offered codes (not 2 or 3), newest first; the
    // program's own entries of this start come first.
    QStringList rows;
    QDeadlineTimer deadline(20000);
    do {
        rows = listedRows().filter(QStringLiteral(" day "));
        if (rows.size() == 8)
            break;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    QCOMPARE(
        rows,
        QStringList({"SYSTEM LOCK FAILED day 9", "SYSTEM UNLOCK day 8", "SYSTEM LOCK day 7", "SYSTEM LOGOUT day 6",
                     "SYSTEM LOGIN FAILED day 5", "SYSTEM LOGIN day 4", "SYSTEM CLOSE day 1", "SYSTEM START day 0"}));
    QVERIFY(listedRows().filter(QStringLiteral(" old ")).isEmpty());

    // The tabs of the first login: Live 1 (current), Playback1, Event, Map1, Status, Log, equally wide.
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRect live = currentTabIn(m_driver.shot(QStringLiteral("tabs")), main.rect(), header->colors->selected.rgb());
    QVERIFY2(live.width() >= 40, "no current tab");
    m_driver.click(live.left() + live.width() * 5 + live.width() / 2, live.center().y());

    // The CSV button at the left of the bottom bar, right of the side panel.
    GUI_SKIN::ButtonImages *csv = m_skin->get_button_image(127);
    QVERIFY(csv && csv->normal);
    const QImage needle = csv->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QPoint> places;
    deadline = QDeadlineTimer(10000);
    do {
        const QImage shot = m_driver.shot(QStringLiteral("log tab"));
        places = findImage(shot, needle,
                           QRect(main.x, main.y + main.height - 80, main.width / 2, 80).intersected(shot.rect()));
    } while (places.isEmpty() && !deadline.hasExpired());
    QVERIFY2(!places.isEmpty(), "no CSV button on the log tab");
    const QString path = m_driver.homePath(QStringLiteral("home/system.csv"));
    m_driver.click(places.first().x() + needle.width() / 2, places.first().y() + needle.height() / 2);
    const QString dialog = m_driver.waitForWindow(QStringLiteral("^Save As$"), 20000);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    QThread::msleep(500);
    m_driver.clearField();
    m_driver.typeText(path);
    m_driver.key(QStringLiteral("Return"));
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Save As$"), 20000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 10000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF\nDATE TIME,LOG,ABOUT,\n"), bytes.left(60).constData());
    QVERIFY(bytes.contains(",SYSTEM LOCK FAILED,day 9,\n"));
    QVERIFY(!bytes.contains("day 2") && !bytes.contains("old "));
}

QTEST_MAIN(TestLogProgram)
#include "tst_logprogram.moc"
