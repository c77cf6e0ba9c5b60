// The event-search pop-up in the real program under Xvfb and openbox, over the emulated recorder of
// the SDK protocol (tests/peers/doroze_device.py) with 45 recorded events. Playback1 plays the
// recorder; the function bar's search button opens "EventSearch" (686 x 544, xwininfo), which
// Escape and Return leave open. Its event page counts the hits once and fetches them once: paging
// asks the recorder nothing more (the emulator's log). The export goes through Qt's save dialog and
// writes the header and the 45 hits, each once, without a byte-order mark. Ten bookmarks stored
// for the recorder and ten POS matches of "TOTAL" give two pages each (nine, then one), the second
// page of matches asking the recorder nothing; each channel of the POS requests carries "TOTAL".
// In the function bar's Export, the recorder's box ticks its three cameras too; one camera gives
// one clip, and "Open" on its completed status row hands the clip's folder to xdg-open (a stand-in
// first on the PATH). A camera whose search family is the camera plug-in's recorded-data client
// (the recorded test plug-in, named for the catalogue's ONVIF camera in a copy of the program)
// over lighttpd's search CGI and the RTSP server's replay mount: each page shown asks the CGI
// once, a picked hit plays from its time, and the export asks every page again and writes the 19
// hits under the name the save dialog proposes.
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecordedPeers.h"
#include "RecorderProgramFixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <functional>

using namespace RecorderLog;

namespace {
constexpr int kEvents = 45;
constexpr int kSearchButtonImage = 46;
constexpr int kExportButtonImage = 47;
constexpr int kBookmarkButtonImage = 49;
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
    void addedBookmarkIsFoundByItsText_data();
    void addedBookmarkIsFoundByItsText();
    void oneCameraExportsOneClipAndOpensItsFolder();
    void cameraPagesAskThePageShownPlayAndExport();

private:
    // The program started, logged in, the recorder dropped on Playback1 and playing; its window.
    bool playRecorder(WindowGeometry *main)
    {
        return playFirstDevice(main, QStringLiteral(TEST_BIN_DIR "/ruridure"), true);
    }
    // The program `program` started and logged in, the first device of the tree dropped on
    // Playback1 and playing (`recorder`: after the recorder answered the program's logins).
    bool playFirstDevice(WindowGeometry *main, const QString &program, bool recorder);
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
    // Picks entry `entryY` (its offset in the pop-up) of the page combo: waits for the drop list to
    // be up before the click and gone after it, as a loaded machine may take its time with either.
    bool choosePage(const QRect &frame, int entryY)
    {
        ProgramDriver &driver = m_fixture.driver();
        const qint64 pid = m_fixture.program().processId();
        const QStringList before = driver.windowsOf(pid);
        driver.click(frame.x() + 79, frame.y() + 73);
        const QString list = driver.waitForNewWindowOf(pid, before, 15000);
        if (list.isEmpty())
            return false;
        driver.click(frame.x() + 59, frame.y() + entryY);
        return driver.waitForWindowGone(pid, list, 15000);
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
    PlaybackBar m_bar; // the transport buttons of the last playFirstDevice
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
    // The backup export's recorder shows three cameras; with three, the POS requests are short
    // enough for the emulator to log their bytes.
    const QLatin1String function(QTest::currentTestFunction());
    m_fixture.recorder().setCameras(function == QLatin1String("oneCameraExportsOneClipAndOpensItsFolder")
                                            || function == QLatin1String("bookmarkAndPosPages")
                                            || function == QLatin1String("addedBookmarkIsFoundByItsText")
                                        ? 3
                                        : ProgramRecorder::kChannels);
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    m_fixture.driver().setLoggingRules(
        QStringLiteral("ruridure.playbackview.commands.debug=true;ruridure.lists.searchpage.debug=true;"
                       "ruridure.tests.recorded.debug=true"));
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

bool TestEventSearchProgram::playFirstDevice(WindowGeometry *main, const QString &program, bool recorder)
{
    QString failure;
    *main = m_fixture.startAndLogIn(&failure, program);
    if (main->width <= 0) {
        qWarning("%s", qPrintable(failure));
        return false;
    }
    const QPoint devices = m_fixture.unfoldDevices();
    if (devices.isNull() || (recorder && !m_fixture.recorder().waitForLoginAnswers(3, 30000))) {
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
    m_bar = bar;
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
    // The page combo, first on the page: "Book Mark", the third entry.
    QVERIFY2(choosePage(frame, 141), "the page combo's drop list did not come and go");
    driver.shot(QStringLiteral("bookmark-page"));
    // An empty name finds them all: its search button, right in the name box; then next.
    m_seenPages = shownPages().size();
    driver.click(frame.x() + 645, frame.y() + 71);
    QVERIFY2(waitForPage(1, 9, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.click(frame.x() + 147, frame.y() + 518);
    QVERIFY2(waitForPage(2, 1, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.shot(QStringLiteral("bookmarks"));

    // "POS Event", the fourth entry; "TOTAL" typed into its keyword box and searched.
    QVERIFY2(choosePage(frame, 164), "the page combo's drop list did not come and go");
    driver.click(frame.x() + 300, frame.y() + 71);
    driver.typeText(QStringLiteral("TOTAL"));
    driver.shot(QStringLiteral("pos-page"));
    const int before = requests(0x2300);
    driver.click(frame.x() + 645, frame.y() + 71);
    QVERIFY2(waitForPage(1, 9, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    // The recorder was asked (the count and the matches), each channel's entry carrying the
    // keyword as typed; the second page comes from what it answered.
    const int asked = requests(0x2300);
    QVERIFY2(asked > before, "no POS request");
    for (const QJsonObject &record : m_fixture.recorder().device().records()) {
        if (!isRequest(record, 0x2300))
            continue;
        const QByteArray payload = payloadOf(record);
        QVERIFY2(payload.size() >= 60 + 1080 && word(payload, 56) >= 1, payload.left(64).toHex().constData());
        for (uint32_t entry = 0; entry < word(payload, 56) && 60 + 1080 * int(entry + 1) <= payload.size(); ++entry) {
            const int at = 60 + 1080 * int(entry);
            QCOMPARE(word(payload, at + 52), 5u);
            QCOMPARE(payload.mid(at + 56, 6), QByteArray("TOTAL\0", 6));
        }
    }
    driver.click(frame.x() + 147, frame.y() + 518);
    QVERIFY2(waitForPage(2, 1, 2), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.shot(QStringLiteral("pos-matches"));
    QCOMPARE(requests(0x2300), asked);

    QString failure;
    driver.click(frame.x() + 565, frame.y() + 518); // Cancel
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^EventSearch$"), 10000), "the pop-up stays after Cancel");
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
}

void TestEventSearchProgram::addedBookmarkIsFoundByItsText_data()
{
    // How long before now the recording starts; it ends ten minutes from now.
    QTest::addColumn<int>("recordedSeconds");
    QTest::newRow("half an hour recorded") << 1800;
    // The bookmark set at the recording's start, more than the pickers' default hour before its end.
    QTest::newRow("three hours recorded") << 10800;
}

// "Add Bookmark" on the time line stores the bookmark of the device played at the play time, and the
// "Book Mark" page finds it by a part of its name, and with no text at all, with its Start and End
// unticked as the page opens.
void TestEventSearchProgram::addedBookmarkIsFoundByItsText()
{
    QFETCH(int, recordedSeconds);
    ProgramDriver &driver = m_fixture.driver();
    if (recordedSeconds != 1800) {
        QString error;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QVERIFY2(m_fixture.recorder().restartEmulator(
                     {QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(now - recordedSeconds).arg(now + 600),
                      QStringLiteral("--events"), QString::number(kEvents)},
                     &error),
                 qPrintable(error));
    }
    WindowGeometry main;
    QVERIFY(playRecorder(&main));
    const qint64 pid = m_fixture.program().processId();
    if (recordedSeconds != 1800) {
        // Back to the recording's start: the bookmark lies hours before the recording's end.
        driver.click(m_bar.moveFirst.x(), m_bar.moveFirst.y());
        QTRY_VERIFY_WITH_TIMEOUT(driver.programLog().contains(QStringLiteral("PLAYBACK_EM_MOVE_FIRST")), 15000);
    }
    const QPoint button = barButton(main, kBookmarkButtonImage);
    QVERIFY2(!button.isNull(), "no Bookmark button in the function bar");
    const QStringList windows = driver.windowsOf(pid);
    driver.click(button.x(), button.y());
    const QString dialog = driver.waitForNewWindowOf(pid, windows, 15000);
    QVERIFY2(!dialog.isEmpty(), "Bookmark opened no dialog");
    QTRY_VERIFY_WITH_TIMEOUT(driver.geometry(dialog).width > 0, 20000);
    const WindowGeometry box = driver.geometry(dialog);
    driver.stillShot(box.rect(), QStringLiteral("add-bookmark"));
    // The name field, then Save (516 x 151: the field right of its label, Save left of Cancel).
    driver.click(box.x + 288, box.y + box.height * 59 / 151);
    driver.clearField();
    driver.typeText(QStringLiteral("Gate check"));
    driver.click(box.x + 267, box.y + box.height * 115 / 151);
    QVERIFY2(driver.waitForWindowGone(pid, dialog, 15000), "the bookmark dialog stays after Save");
    QString stored;
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        stored = driver.sql(Database::QConfigDatabase::kFileName,
                            QStringLiteral("SELECT bookmark_name FROM tbl_bookmarks;"));
        if (!stored.isEmpty())
            break;
        QThread::msleep(200);
    }
    QCOMPARE(stored, QStringLiteral("Gate check"));
    const qint64 markedAt
        = driver.sql(Database::QConfigDatabase::kFileName, QStringLiteral("SELECT datetime FROM tbl_bookmarks;"))
              .toLongLong();
    // The pickers' default hour ends at the recording's end, ten minutes from now.
    const bool beforeDefaultHour = markedAt < QDateTime::currentSecsSinceEpoch() + 600 - 3600;
    QCOMPARE(beforeDefaultHour, recordedSeconds != 1800);

    const QRect frame = openPopup(main);
    QVERIFY2(!frame.isNull(), "no EventSearch pop-up");
    QVERIFY2(choosePage(frame, 141), "the page combo's drop list did not come and go");
    driver.shot(QStringLiteral("bookmark-page"));
    for (const QString &text : {QStringLiteral("gate"), QString()}) {
        driver.click(frame.x() + 300, frame.y() + 71);
        driver.clearField();
        if (!text.isEmpty())
            driver.typeText(text);
        m_seenPages = shownPages().size();
        driver.click(frame.x() + 645, frame.y() + 71);
        QVERIFY2(waitForPage(1, 1, 1), qPrintable(text + QLatin1Char('\n') + shownPages().join(QLatin1Char('\n'))));
    }
    driver.shot(QStringLiteral("found"));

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
    // The ticked boxes of the dialog's channel table (the skin's ticked box, plain or under the
    // pointer).
    GUI_SKIN::ButtonImages *tick = m_fixture.skin()->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(80));
    QVERIFY(tick && tick->normal && tick->pressed);
    const auto ticked = [&](const QString &name) {
        const QImage shot = driver.shot(name).convertToFormat(QImage::Format_RGB32);
        QSet<QPair<int, int>> boxes;
        for (QPixmap *look : {tick->normal, tick->pressed})
            for (const QPoint &at :
                 findImage(shot, look->toImage().convertToFormat(QImage::Format_ARGB32), dialog.rect()))
                boxes.insert({at.x(), at.y()});
        return int(boxes.size());
    };
    // The channel table, 41 px in and 261 px down: the recorder's row, then a row of 34 px per
    // tile. The recorder's box ticks its three cameras too; a second click unticks all four.
    const int tickX = dialog.x + 41 + 17 + 12;
    driver.click(tickX, dialog.y + 261 + 17);
    QTRY_COMPARE_WITH_TIMEOUT(ticked(QStringLiteral("recorder-ticked")), 4, 10000);
    driver.click(tickX, dialog.y + 261 + 17);
    QTRY_COMPARE_WITH_TIMEOUT(ticked(QStringLiteral("recorder-unticked")), 0, 10000);
    // The second camera's box.
    driver.click(tickX, dialog.y + 261 + 34 * 2 + 17);
    QTRY_COMPARE_WITH_TIMEOUT(ticked(QStringLiteral("checked")), 1, 10000);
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

namespace {

// A copy of the program whose catalogue serves the ONVIF camera model with the recorded test
// plug-in and offers its search: the program copied (its folder is where it reads its catalogue
// and finds its plug-ins), everything else of its folder linked. The program's path, or an empty
// text with the reason in `error`.
QString recordedCameraEdition(const QString &folder, QString *error)
{
    const QDir bin(QStringLiteral(TEST_BIN_DIR));
    const QDir edition(folder);
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make ") + folder;
        return QString();
    }
    const QStringList replaced {QStringLiteral("ruridure"), QStringLiteral("DeviceModels.xml"),
                                QStringLiteral("Protocols.xml")};
    for (const QString &entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!replaced.contains(entry) && !QFile::link(bin.filePath(entry), edition.filePath(entry))) {
            *error = QStringLiteral("cannot link ") + entry;
            return QString();
        }
    }
    if (!QFile::copy(bin.filePath(QStringLiteral("ruridure")), edition.filePath(QStringLiteral("ruridure")))) {
        *error = QStringLiteral("cannot copy the program");
        return QString();
    }
    const auto rewrite = [&](const QString &name, const std::function<bool(QByteArray &)> &change) {
        QFile in(bin.filePath(name));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QByteArray text = in.readAll();
        if (!change(text))
            return false;
        QFile out(edition.filePath(name));
        return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
    };
    const bool models = rewrite(QStringLiteral("DeviceModels.xml"), [](QByteArray &text) {
        const int model = text.indexOf("<DeviceModelID>9</DeviceModelID>");
        const int search = model < 0 ? -1 : text.indexOf("<UseSearch>false</UseSearch>", model);
        if (search < 0)
            return false;
        text.replace(search, int(qstrlen("<UseSearch>false</UseSearch>")), "<UseSearch>true</UseSearch>");
        return true;
    });
    const bool protocols = rewrite(QStringLiteral("Protocols.xml"), [](QByteArray &text) {
        const int protocol = text.indexOf("<ProtocolID>4</ProtocolID>");
        const int file = protocol < 0 ? -1 : text.indexOf("<FileName>DevProto4</FileName>", protocol);
        if (file < 0)
            return false;
        text.replace(file, int(qstrlen("<FileName>DevProto4</FileName>")), "<FileName>DevProtoRecorded</FileName>");
        return true;
    });
    if (!models || !protocols) {
        *error = QStringLiteral("the catalogue's ONVIF camera is not where the edition expects it");
        return QString();
    }
    return edition.filePath(QStringLiteral("ruridure"));
}

// The recorded day of the camera's CGI fixtures and the replay mount (12:19:54 for ten minutes).
QDateTime recorded(int h, int mi, int s = 0)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

} // namespace

// The camera of the recorded test plug-in in a copy of the program: the search counts the CGI's
// 19 events (one "get_event" query) and shows the first page (one more); each page that next
// shows asks once more, 10-18, 19, then the first again. A double-clicked hit plays from its
// time (the replay mount's PLAY). Export: a cancelled dialog asks nothing; the proposed name,
// taken as it stands, writes the header and the 19 hits in page order, one query a page.
void TestEventSearchProgram::cameraPagesAskThePageShownPlayAndExport()
{
    constexpr int kCameraEvents = 19;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordedPeers peers;
    QVERIFY(peers.prepare(dir.path()));
    // Recorded from 10:00 to 14:00.
    QVERIFY(peers.write(QStringLiteral("fixtures/gotofirst"),
                        "res=0&year=2016&month=5&day=2&hour=10&minute=0&time_index=0"));
    QVERIFY(peers.write(QStringLiteral("fixtures/gotolast"),
                        "res=0&year=2016&month=5&day=2&hour=14&minute=0&time_index=1"));
    QByteArray days = "res=0&year=2016&month=5&day_list=";
    for (int day = 1; day <= 31; ++day)
        days += QByteArray(day > 1 ? "," : "") + (day == 2 ? "1" : "0");
    QVERIFY(peers.write(QStringLiteral("fixtures/get_month"), days));
    QByteArray minutes = "res=0&year=2016&month=5&day=2&hour=12&minute=0&minute_list=";
    for (int minute = 0; minute < 60; ++minute)
        minutes += QByteArray(minute ? "," : "") + "1";
    QVERIFY(peers.write(QStringLiteral("fixtures/get_hour"), minutes));
    // Motion (the camera's code 4) from 12:20:00, ten seconds apart: before the time line's hour,
    // the last one recorded.
    QByteArray events = "res=0&event_list=";
    for (int i = 0; i < kCameraEvents; ++i)
        events += QByteArray(i ? "," : "") + "4|2016-05-02|"
            + recorded(12, 20).addSecs(10 * i).toString(QStringLiteral("hh:mm:ss")).toLatin1();
    QVERIFY(peers.write(QStringLiteral("fixtures/get_event"), events));
    const QString clip = dir.filePath(QStringLiteral("recording.mp4"));
    QString error;
    QVERIFY2(RecordedPeers::makeRecording(clip, 600, &error), qPrintable(error));
    peers.startWithClip(clip);
    RURIDURE_REQUIRE(peers.haveCgi, peers.cgiError);
    RURIDURE_REQUIRE(peers.haveRtsp, peers.rtspError);
    const QString program = recordedCameraEdition(dir.filePath(QStringLiteral("edition")), &error);
    QVERIFY2(!program.isEmpty(), qPrintable(error));
    const auto queries = [&] {
        QFile log(dir.filePath(QStringLiteral("queries.log")));
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("method=get_event")) : -1;
    };

    // The camera alone in the tree, named with a "/" that the proposed file name must not keep.
    ProgramDriver &driver = m_fixture.driver();
    driver.sql(Database::QConfigDatabase::kFileName, QStringLiteral("DELETE FROM tbl_devices;"));
    {
        QVERIFY2(useProgramPasswordKey(driver, &error), qPrintable(error));
        Database::QConfigDatabase db;
        QVERIFY2(openProgramConfig(driver, db, &error), qPrintable(error));
        TySpDeviceInfo camera(new DEVICE_INFO);
        camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
        camera->SetXDIModelID(9);
        camera->SetDeviceName(QStringLiteral("Gate/North"));
        camera->SetAddress(QStringLiteral("127.0.0.1"));
        camera->SetHTTPPort(unsigned(peers.cgi.port()));
        camera->SetStreamPort(unsigned(peers.rtsp.port()));
        camera->SetLoginID(QStringLiteral("admin"));
        camera->SetLoginPassword(QStringLiteral("secret"));
        camera->SetProtocolType(2);
        camera->SetSequence(0);
        QVERIFY2(db.insertTblDevices(camera), qPrintable(db.lastError()));
    }
    driver.setEnvironment(QStringLiteral("TZ"), QStringLiteral("UTC"));

    WindowGeometry main;
    QVERIFY(playFirstDevice(&main, program, false));
    const QRect frame = openPopup(main);
    QVERIFY2(!frame.isNull(), "no EventSearch pop-up");
    QCOMPARE(frame.size(), QSize(686, 544));

    // "Start" ticked: the search runs from the recording's start.
    driver.click(frame.x() + 33, frame.y() + 107);
    const int before = queries();
    m_seenPages = shownPages().size();
    driver.click(frame.x() + 550, frame.y() + 73);
    QVERIFY2(waitForPage(1, 9, 3), qPrintable(shownPages().join(QLatin1Char('\n'))));
    driver.shot(QStringLiteral("camera-searched"));
    QCOMPARE(queries(), before + 2);
    // Next shows hits 10-18, then 19, then the first page again: each asks the CGI once.
    const struct
    {
        int page, rows;
    } next[] = {{2, 9}, {3, 1}, {1, 9}};
    for (int i = 0; i < 3; ++i) {
        driver.click(frame.x() + 147, frame.y() + 518);
        QVERIFY2(waitForPage(next[i].page, next[i].rows, 3), qPrintable(shownPages().join(QLatin1Char('\n'))));
        QCOMPARE(queries(), before + 3 + i);
    }
    QVERIFY2(m_fixture.driver().programLog().contains(QStringLiteral("page 2 of 3, 9 rows from \"")), "no second page");

    // The first hit, outside the time line's hour: the view moves to centre it and the record
    // status of the new view is asked once; playback goes to the hit (the replay's PLAY).
    // The last of the page, inside the new view: only the play time moves.
    const struct
    {
        int row;
        QDateTime time;
        bool outside;
    } picks[] = {{0, recorded(12, 20), true}, {8, recorded(12, 21, 20), false}};
    for (const auto &pick : picks) {
        const int mark = peers.rtsp.mark();
        const int asked = int(driver.programLog().count(QStringLiteral("record status unit")));
        const int played = int(driver.programLog().count(QStringLiteral("play a hit at")));
        const QPoint row(frame.x() + 343, frame.y() + 199 + 33 * pick.row);
        driver.xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                        QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT(driver.programLog().count(QStringLiteral("play a hit at")) > played, 15000);
        const qint64 at = pick.time.toSecsSinceEpoch();
        static const QRegularExpression line(
            QStringLiteral("play a hit at (\\d+), view (\\d+)-(\\d+) then (\\d+)-(\\d+)"));
        QRegularExpressionMatch last;
        for (QRegularExpressionMatchIterator it = line.globalMatch(driver.programLog()); it.hasNext();)
            last = it.next();
        QCOMPARE(last.captured(1).toLongLong(), at);
        const qint64 a = last.captured(2).toLongLong(), b = last.captured(3).toLongLong();
        const qint64 c = last.captured(4).toLongLong(), d = last.captured(5).toLongLong();
        QCOMPARE(at < a || at > b, pick.outside);
        if (pick.outside) {
            QCOMPARE(d - c, b - a);
            QVERIFY2(qAbs((c + d) / 2 - at) <= 1, qPrintable(last.captured(0)));
        } else {
            QVERIFY2(c == a && d == b, qPrintable(last.captured(0)));
        }
        const QString time = pick.time.toString(QStringLiteral("yyyyMMdd'T'hhmmss"));
        QVERIFY2(peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"), time, 20000),
                 qPrintable(peers.rtsp.linesSince(mark, QStringLiteral("HEADERS")).join(QLatin1Char('\n'))));
        QCOMPARE(int(driver.programLog().count(QStringLiteral("record status unit"))) - asked, pick.outside ? 1 : 0);
    }
    driver.shot(QStringLiteral("camera-hits-played"));

    // Export cancelled: nothing asked.
    const qint64 pid = m_fixture.program().processId();
    const int searched = queries();
    QStringList windows = driver.windowsOf(pid);
    driver.click(frame.x() + 451, frame.y() + 518);
    QString dialog = driver.waitForNewWindowOf(pid, windows, 15000);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    driver.key(QStringLiteral("Escape"));
    QVERIFY(driver.waitForNoWindow(QStringLiteral("^CSV Export$"), 10000));
    QCOMPARE(queries(), searched);

    // Export under the proposed name: in the home folder (it has no desktop folder), without the
    // device name's "/".
    windows = driver.windowsOf(pid);
    driver.click(frame.x() + 451, frame.y() + 518);
    dialog = driver.waitForNewWindowOf(pid, windows, 15000);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    driver.shot(QStringLiteral("camera-save-dialog"));
    driver.key(QStringLiteral("Return"));
    QVERIFY(driver.waitForNoWindow(QStringLiteral("^CSV Export$"), 10000));
    const QDir home(driver.homePath(QStringLiteral("home")));
    QStringList written;
    QDeadlineTimer writing(20000);
    while (written.isEmpty() && !writing.hasExpired()) {
        written = home.entryList({QStringLiteral("*.csv")}, QDir::Files);
        if (written.isEmpty())
            QThread::msleep(200);
    }
    QCOMPARE(written.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^GateNorthEvent__20160502100000~20160502140000\\.csv$"))
                 .match(written.first())
                 .hasMatch(),
             qPrintable(written.first()));
    QCOMPARE(queries(), searched + 3);
    QFile csv(home.filePath(written.first()));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "a byte-order mark");
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.first(), QByteArray("Time,Device,Event"));
    QCOMPARE(lines.size(), 1 + kCameraEvents + 1);
    for (int i = 0; i < kCameraEvents; ++i) {
        const QByteArray time = recorded(12, 20).addSecs(10 * i).toString(QStringLiteral("hh:mm:ss")).toLatin1();
        QVERIFY2(lines.at(1 + i).contains(time) && lines.at(1 + i).contains(",Gate/North,"),
                 lines.at(1 + i).constData());
    }

    QString failure;
    driver.click(frame.x() + 565, frame.y() + 518); // Cancel
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^EventSearch$"), 10000), "the pop-up stays after Cancel");
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
    peers.stop();
}

QTEST_MAIN(TestEventSearchProgram)
#include "tst_eventsearchprogram.moc"
