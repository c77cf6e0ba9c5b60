// The event-search pop-up in the real program under Xvfb and openbox, over the emulated recorder of
// the SDK protocol (tests/peers/doroze_device.py) with 45 recorded events. Playback1 plays the
// recorder; the function bar's search button opens "EventSearch" (686 x 544, xwininfo), which
// Escape and Return leave open. Its event page counts the hits once and fetches them once: paging
// asks the recorder nothing more (the emulator's log). The export goes through Qt's save dialog and
// writes the header and the 45 hits, each once, without a byte-order mark. Ten bookmarks stored
// for the recorder and ten POS matches of "TOTAL" give two pages each (nine, then one), the second
// page of matches asking the recorder nothing. The function bar's Export of one camera gives one
// clip, and "Open" on its completed status row hands the clip's folder to xdg-open (a stand-in
// first on the PATH).
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QUrl>

using namespace RecorderLog;

namespace {
constexpr int kEvents = 45;
constexpr int kSearchButtonImage = 46;
constexpr int kExportButtonImage = 47;
} // namespace

class TestEventSearchProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eventPageOfARecorderPagesFromItsCacheAndExports();
    void bookmarkAndPosPages();
    void oneCameraExportsOneClipAndOpensItsFolder();

private:
    // The program started, logged in, the recorder dropped on Playback1 and playing; its window.
    bool playRecorder(WindowGeometry *main);
    // The centre of the function bar's button of skin image `image` in a new screenshot, or a null
    // point.
    QPoint barButton(const WindowGeometry &main, int image);
    // The pop-up opened by that button; its frame, or a null one.
    QRect openPopup(const WindowGeometry &main)
    {
        const QPoint button = barButton(main, kSearchButtonImage);
        if (button.isNull())
            return QRect();
        m_fixture.driver().click(button.x(), button.y());
        const QString popup = m_fixture.driver().waitForWindow(QStringLiteral("^EventSearch$"), 15000);
        return popup.isEmpty() ? QRect() : m_fixture.driver().xwininfo(popup);
    }
    // The pages the event page showed (its debug lines), without their first times.
    QStringList shownPages()
    {
        static const QRegularExpression line(QStringLiteral("(page \\d+ of \\d+, \\d+ rows) from \"([^\"]*)\""));
        QStringList pages;
        QRegularExpressionMatchIterator it = line.globalMatch(m_fixture.driver().programLog());
        while (it.hasNext())
            pages << it.next().captured(1);
        return pages;
    }
    // Waits for a new debug line of page `page` of `pages` with `rows` rows.
    bool waitForPage(int page, int rows, int pages = 5)
    {
        const QString wanted = QStringLiteral("page %1 of %2, %3 rows").arg(page).arg(pages).arg(rows);
        const int before = m_seenPages;
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            const QStringList pages = shownPages();
            if (pages.size() > before && pages.last() == wanted) {
                m_seenPages = pages.size();
                return true;
            }
            QThread::msleep(200);
        }
        return false;
    }
    int requests(uint32_t code)
    {
        m_fixture.recorder().refresh();
        int count = 0;
        for (const QJsonObject &record : m_fixture.recorder().device().records())
            count += isRequest(record, code) ? 1 : 0;
        return count;
    }

    RecorderProgramFixture m_fixture {QStringLiteral("tst_eventsearchprogram")};
    QRgb m_current = 0;
    int m_seenPages = 0;
};

void TestEventSearchProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    m_current = header->colors->selected.rgb() | 0xff000000u;
}

void TestEventSearchProgram::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    m_fixture.driver().setLoggingRules(
        QStringLiteral("ruridure.playbackview.commands.debug=true;ruridure.lists.searchpage.debug=true"));
    // Recorded from half an hour ago until ten minutes from now: the events (from 20 minutes after
    // the start, 10 s apart) lie in the page's default hour before the end.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(m_fixture.recorder().restartEmulator({QStringLiteral("--recording"),
                                                   QStringLiteral("%1,%2").arg(now - 1800).arg(now + 600),
                                                   QStringLiteral("--events"), QString::number(kEvents)},
                                                  &error),
             qPrintable(error));
}

void TestEventSearchProgram::cleanup()
{
    m_fixture.cleanup();
}

bool TestEventSearchProgram::playRecorder(WindowGeometry *main)
{
    QString failure;
    *main = m_fixture.startAndLogIn(&failure);
    if (main->width <= 0) {
        qWarning("%s", qPrintable(failure));
        return false;
    }
    const QPoint devices = m_fixture.unfoldDevices();
    if (devices.isNull() || !m_fixture.recorder().waitForLoginAnswers(3, 30000)) {
        qWarning("no device section, or the program's logins were not answered");
        return false;
    }
    ProgramDriver &driver = m_fixture.driver();
    const QRect live = currentTabIn(driver.shot(QStringLiteral("start")), main->rect(), m_current);
    if (live.isNull())
        return false;
    // Playback1, right of Live 1.
    driver.click(live.right() + live.width() / 2, live.center().y());
    QDeadlineTimer switching(10000);
    QRect tab;
    do {
        tab = currentTabIn(driver.shot(QStringLiteral("playback-tab")), main->rect(), m_current);
        if (!tab.isNull() && tab.left() > live.right())
            break;
        QThread::msleep(300);
    } while (!switching.hasExpired());
    if (tab.isNull() || tab.left() <= live.right()) {
        qWarning("Playback1 did not become the current tab");
        return false;
    }
    const QRect area(main->x + main->width / 5, main->y + 100, main->width * 4 / 5 - 16, main->height * 3 / 4 - 100);
    driver.drag(m_fixture.rowCentre(devices, 0),
                QPoint(area.left() + area.width() / 4, area.top() + area.height() / 4));

    // Play, once the bar shows its transport buttons.
    const QRect barArea(main->x + main->width / 5, main->y + main->height * 3 / 4, main->width * 4 / 5,
                        main->height / 4);
    PlaybackBar bar;
    QDeadlineTimer showing(30000);
    while (!bar.isValid() && !showing.hasExpired()) {
        m_fixture.screen().parkPointer(*main);
        bar = PlaybackBar::find(driver.shot(QStringLiteral("bar")).convertToFormat(QImage::Format_RGB32),
                                m_fixture.skin(), barArea);
        if (!bar.isValid())
            QThread::msleep(500);
    }
    if (!bar.isValid()) {
        qWarning("no transport buttons in the control bar");
        return false;
    }
    QDeadlineTimer starting(30000);
    while (!starting.hasExpired()) {
        if (!driver.programLog().contains(QStringLiteral("PLAYBACK_EM_PLAY")))
            driver.click(bar.play.x(), bar.play.y());
        QThread::msleep(1000);
        if (driver.programLog().contains(QStringLiteral("PLAYBACK_EM_PLAY")))
            return true;
    }
    qWarning("the panel did not start playing");
    return false;
}

QPoint TestEventSearchProgram::barButton(const WindowGeometry &main, int image)
{
    m_fixture.screen().parkPointer(main);
    GUI_SKIN::ButtonImages *images = m_fixture.skin()->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(image));
    if (!images || !images->normal)
        return QPoint();
    const QImage needle = images->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shot = m_fixture.driver().shot(QStringLiteral("function-bar")).convertToFormat(QImage::Format_RGB32);
    const QRect lower(main.x, main.y + main.height * 3 / 4, main.width, main.height / 4);
    const QList<QPoint> found = findImage(shot, needle, lower);
    return found.size() == 1 ? found.first() + QPoint(needle.width() / 2, needle.height() / 2) : QPoint();
}

void TestEventSearchProgram::eventPageOfARecorderPagesFromItsCacheAndExports()
{
    WindowGeometry main;
    QVERIFY(playRecorder(&main));
    ProgramDriver &driver = m_fixture.driver();
    const QRect frame = openPopup(main);
    QVERIFY2(!frame.isNull(), "no EventSearch pop-up");
    QCOMPARE(frame.size(), QSize(686, 544));
    driver.shot(QStringLiteral("popup"));
    // Neither key closes it.
    for (const QString &key : {QStringLiteral("Escape"), QStringLiteral("Return")}) {
        driver.key(key);
        QThread::msleep(500);
        QVERIFY2(!driver.findWindows(QStringLiteral("^EventSearch$")).isEmpty(), qPrintable(key));
    }

    // The page's search button, right of its three combo boxes: the count, then every hit at once.
    const int counts = requests(0x2101), lists = requests(0x2100);
    driver.click(frame.x() + 550, frame.y() + 73);
    QVERIFY2(waitForPage(1, 9), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.shot(QStringLiteral("searched"));
    QCOMPARE(shownPages().last(), QStringLiteral("page 1 of 5, 9 rows"));
    QCOMPARE(requests(0x2101), counts + 1);
    QCOMPARE(requests(0x2100), lists + 1);

    // Next, four times: the pages come from the fetched hits, the last one with the ninth of them;
    // then the navigator wraps to the first.
    for (int page = 2; page <= 6; ++page) {
        driver.click(frame.x() + 147, frame.y() + 518);
        QVERIFY2(waitForPage(page > 5 ? 1 : page, 9), qPrintable(shownPages().join(QLatin1Char('\n'))));
    }
    driver.shot(QStringLiteral("paged"));
    QCOMPARE(requests(0x2101), counts + 1);
    QCOMPARE(requests(0x2100), lists + 1);

    // Export: Qt's save dialog, a path typed over the proposed name.
    const qint64 pid = m_fixture.program().processId();
    const QStringList before = driver.windowsOf(pid);
    driver.click(frame.x() + 451, frame.y() + 518);
    const QString dialog = driver.waitForNewWindowOf(pid, before, 15000);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    driver.shot(QStringLiteral("save-dialog"));
    const QString path = driver.homePath(QStringLiteral("home/events.csv"));
    driver.clearField();
    driver.typeText(path);
    driver.key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 20000);
    QVERIFY(driver.waitForNoWindow(QStringLiteral("^Save"), 10000));
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "a byte-order mark");
    QVERIFY(bytes.startsWith("Time,Device,Event\n"));
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 1 + kEvents + 1); // the header, the hits, the empty rest after the last line end
    QVERIFY(lines.last().isEmpty());
    const QSet<QByteArray> distinct(lines.begin() + 1, lines.end() - 1);
    QCOMPARE(distinct.size(), kEvents);
    // Still nothing asked: the export writes the fetched hits.
    QCOMPARE(requests(0x2100), lists + 1);
    driver.shot(QStringLiteral("exported"));
    QString failure;
    driver.click(frame.x() + 565, frame.y() + 518); // Cancel
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^EventSearch$"), 10000), "the pop-up stays after Cancel");
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
}

// Ten stored bookmarks of the recorder and ten POS matches of "TOTAL": two pages each, nine and one.
void TestEventSearchProgram::bookmarkAndPosPages()
{
    QString error;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(m_fixture.recorder().restartEmulator({QStringLiteral("--recording"),
                                                   QStringLiteral("%1,%2").arg(now - 1800).arg(now + 600),
                                                   QStringLiteral("--events"), QStringLiteral("10")},
                                                  &error),
             qPrintable(error));
    ProgramDriver &driver = m_fixture.driver();
    const QString recorder = driver.sql(
        Database::QConfigDatabase::kFileName,
        QStringLiteral("SELECT device_index FROM tbl_devices WHERE device_name = '%1';").arg(ProgramRecorder::name()));
    QVERIFY(!recorder.isEmpty());
    QString rows;
    for (int i = 0; i < 10; ++i)
        rows += QStringLiteral("INSERT INTO tbl_bookmarks (bookmark_name, device_index, parent_device_index, "
                               "device_channel, datetime, detail, unique_key) VALUES ('mark %1', %2, 0, 0, %3, '', "
                               "'{mark-%1}');")
                    .arg(i)
                    .arg(recorder)
                    .arg(now - 1200 + 30 * i);
    driver.sql(Database::QConfigDatabase::kFileName, rows);
    QCOMPARE(driver.sql(Database::QConfigDatabase::kFileName, QStringLiteral("SELECT count(*) FROM tbl_bookmarks;")),
             QStringLiteral("10"));

    WindowGeometry main;
    QVERIFY(playRecorder(&main));
    const QRect frame = openPopup(main);
    QVERIFY2(!frame.isNull(), "no EventSearch pop-up");
    // The page combo, first on the page.
    driver.click(frame.x() + 79, frame.y() + 73);
    QThread::msleep(600);
    driver.shot(QStringLiteral("page-combo"));
    // "Book Mark", the third entry.
    driver.click(frame.x() + 59, frame.y() + 141);
    QThread::msleep(600);
    driver.shot(QStringLiteral("bookmark-page"));
    // An empty name finds them all: its search button, right in the name box; then next.
    m_seenPages = shownPages().size();
    driver.click(frame.x() + 645, frame.y() + 71);
    QVERIFY2(waitForPage(1, 9, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.click(frame.x() + 147, frame.y() + 518);
    QVERIFY2(waitForPage(2, 1, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.shot(QStringLiteral("bookmarks"));

    // "POS Event", the fourth entry; "TOTAL" typed into its keyword box and searched.
    driver.click(frame.x() + 79, frame.y() + 73);
    QThread::msleep(600);
    driver.click(frame.x() + 58, frame.y() + 164);
    QThread::msleep(600);
    driver.click(frame.x() + 300, frame.y() + 71);
    driver.typeText(QStringLiteral("TOTAL"));
    driver.shot(QStringLiteral("pos-page"));
    const int before = requests(0x2300);
    driver.click(frame.x() + 645, frame.y() + 71);
    QVERIFY2(waitForPage(1, 9, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    // The recorder was asked (the count and the matches; the filter's bytes are the session's
    // tests' concern); the second page comes from what it answered.
    const int asked = requests(0x2300);
    QVERIFY2(asked > before, "no POS request");
    driver.click(frame.x() + 147, frame.y() + 518);
    QVERIFY2(waitForPage(2, 1, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.shot(QStringLiteral("pos-matches"));
    QCOMPARE(requests(0x2300), asked);

    QString failure;
    driver.click(frame.x() + 565, frame.y() + 518); // Cancel
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^EventSearch$"), 10000), "the pop-up stays after Cancel");
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
}

// The function bar's Export with one camera ticked gives one clip; "Open" on its completed status
// row hands its folder to the desktop (a stand-in xdg-open first on the PATH logs what it gets).
void TestEventSearchProgram::oneCameraExportsOneClipAndOpensItsFolder()
{
    ProgramDriver &driver = m_fixture.driver();
    const QString bin = driver.homePath(QStringLiteral("bin"));
    const QString opened = driver.homePath(QStringLiteral("xdg-open.log"));
    QVERIFY(QDir().mkpath(bin));
    QFile fake(bin + QStringLiteral("/xdg-open"));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(opened).toLocal8Bit());
    fake.close();
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    driver.setEnvironment(QStringLiteral("PATH"), bin + QLatin1Char(':') + QString::fromLocal8Bit(qgetenv("PATH")));

    WindowGeometry main;
    QVERIFY(playRecorder(&main));
    const qint64 pid = m_fixture.program().processId();
    const QPoint button = barButton(main, kExportButtonImage);
    QVERIFY2(!button.isNull(), "no Export button in the function bar");
    QStringList windows = driver.windowsOf(pid);
    driver.click(button.x(), button.y());
    const QString setup = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!setup.isEmpty(), "Export opened no setup dialog");
    QTRY_VERIFY_WITH_TIMEOUT(driver.geometry(setup).width > 0, 20000);
    driver.stillShot(driver.geometry(setup).rect(), QStringLiteral("setup"));
    const WindowGeometry dialog = driver.geometry(setup);
    // The channel table, 41 px in and 261 px down: the recorder's row, then a row of 34 px per
    // tile; the second camera's box.
    driver.click(dialog.x + 41 + 17 + 12, dialog.y + 261 + 34 * 2 + 17);
    driver.shot(QStringLiteral("checked"));
    windows = driver.windowsOf(pid);
    driver.click(dialog.x + dialog.width / 2 - 4 - 67, dialog.y + dialog.height - 8 - 17);
    const QString status = driver.waitForNewWindowOf(pid, windows, 20000);
    QVERIFY2(!status.isEmpty(), "no export status dialog");
    GUI_SKIN::PixmapImages *completed = m_fixture.skin()->get_pixmap_image(20);
    QVERIFY(completed && completed->image);
    const QImage done = completed->image->toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QPoint> rows;
    QDeadlineTimer exporting(120000);
    do {
        const WindowGeometry box = driver.geometry(status);
        rows = findImage(driver.shot(QStringLiteral("status")).convertToFormat(QImage::Format_RGB32), done,
                         QRect(box.x, box.y, box.width, box.height));
        if (!rows.isEmpty())
            break;
        QThread::msleep(1000);
    } while (!exporting.hasExpired());
    QCOMPARE(rows.size(), 1);

    QStringList clips;
    QDirIterator it(driver.homePath(QStringLiteral("home")), {QStringLiteral("*.mp4")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        clips << it.next();
    QCOMPARE(clips.size(), 1);
    QVERIFY2(clips.first().endsWith(QLatin1String("_[2].mp4")), qPrintable(clips.first()));

    // "Open", in the VIEW column at the row's right end.
    const WindowGeometry box = driver.geometry(status);
    driver.click(box.x + 960, rows.first().y() + done.height() / 2);
    const auto handed = [&] {
        QFile log(opened);
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!handed().isEmpty(), 15000);
    QCOMPARE(handed(), QUrl::fromLocalFile(QFileInfo(clips.first()).path()).toString());

    driver.closeFromDesktop(status);
    QTRY_VERIFY_WITH_TIMEOUT(!driver.windowsOf(pid).contains(status), 10000);
    QString failure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestEventSearchProgram)
#include "tst_eventsearchprogram.moc"
