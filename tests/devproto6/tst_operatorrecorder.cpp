// The operator's path with a recorder of the SDK protocol (tests/peers/doroze_device.py as a
// recorder of four named channels, recording the last two hours) through the real program's
// windows only, under Xvfb and openbox with xdotool, from a fresh home with no device stored:
// Setup, Add Device, "Recorder Type B" and Load against the recorder, OK, Save, Close; the
// recorder's four channels under their names, each playing on a tile of Live 1; a playback tab
// with the recorder, played, paused and moved by a click on the time line; a "Backup Export" of
// 60 s of channel 1 into a folder that completes with a clip ffprobe reads as 60 s of H.264 and
// that decodes whole; after an exit and a new start the recorder and its channels are still there.
#include "ManualRegisterDriver.h"
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <functional>

using namespace RecorderLog;

class TestOperatorRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registerWatchPlayBackAndExport();

private:
    // Setup's Add Device window filled for the recorder and loaded from it; false with the reason.
    bool addRecorderInSetup(QString *failure);
    // The device type list of the manual window `dialog` opened and its row `row` picked.
    bool pickType(const QString &dialog, int row, QString *failure);
    QRect currentTab(const QString &shotName);
    QString channelNames();
    // From below the tab bar to well above the playback control bar and time line.
    QRect displayArea() const;
    QRect controlBar() const;
    // The display's tiling once it is `rows` x `columns`, or as it is after 30 s.
    ProgramScreen::Tiling waitForTiling(int rows, int columns);
    // The function bar's Export button (image 47): the lowest place of that picture.
    QRect exportButtonIn(const WindowGeometry &main);
    // Waits (bounded) until a record of the emulator from `from` on matches.
    bool waitForRecord(int from, const std::function<bool(const QJsonObject &)> &match, int timeoutMs = 20000);
    int recordCount();

    RecorderProgramFixture m_fixture {QStringLiteral("tst_operatorrecorder")};
    QRgb m_current = 0;
};

void TestOperatorRecorder::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    m_current = header->colors->selected.rgb() | 0xff000000u;
}

void TestOperatorRecorder::init()
{
    QString error;
    // No device in the home: the recorder is registered through Setup.
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    m_fixture.driver().setLoggingRules(
        QStringLiteral("ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true;ruridure.devfinder.debug="
                       "true;ruridure.devproto6.debug=true"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(m_fixture.recorder().restartEmulator(
                 {QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(now - 7200).arg(now + 600),
                  QStringLiteral("--search-states"), QStringLiteral("1,1,4"),
                  // A paused playback's jump shows the picture there and holds it, as a recorder does.
                  QStringLiteral("--paused-seeks"), QStringLiteral("hold"),
                  // The test reads the recorder's output only now and then: the recorder must not wait for it.
                  QStringLiteral("--queued-output"), QStringLiteral("--name"), QStringLiteral("Depot")},
                 &error),
             qPrintable(error));
}

void TestOperatorRecorder::cleanup()
{
    m_fixture.cleanup();
}

QRect TestOperatorRecorder::currentTab(const QString &shotName)
{
    return currentTabIn(m_fixture.driver().shot(shotName), m_fixture.mainWindow().rect(), m_current);
}

QString TestOperatorRecorder::channelNames()
{
    return m_fixture.driver().sql(
        Database::QConfigDatabase::kFileName,
        QStringLiteral("SELECT group_concat(device_name, ',') FROM (SELECT device_name FROM tbl_devices "
                       "WHERE parent_device_index != 0 ORDER BY device_channel)"));
}

QRect TestOperatorRecorder::displayArea() const
{
    const WindowGeometry &main = m_fixture.mainWindow();
    return QRect(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
}

QRect TestOperatorRecorder::controlBar() const
{
    const WindowGeometry &main = m_fixture.mainWindow();
    return QRect(main.x + main.width / 5, main.y + main.height * 3 / 4, main.width * 4 / 5, main.height / 4);
}

ProgramScreen::Tiling TestOperatorRecorder::waitForTiling(int rows, int columns)
{
    ProgramScreen::Tiling tiling;
    QDeadlineTimer dropping(30000);
    do {
        m_fixture.screen().parkPointer(m_fixture.mainWindow());
        tiling = m_fixture.screen().tiling(displayArea(), QStringLiteral("playback-dropped"));
        if (tiling.rows() == rows && tiling.columns() == columns)
            break;
        QThread::msleep(500);
    } while (!dropping.hasExpired());
    return tiling;
}

QRect TestOperatorRecorder::exportButtonIn(const WindowGeometry &main)
{
    m_fixture.screen().parkPointer(main);
    const QRect lower(main.x, main.y + main.height * 3 / 4, main.width, main.height / 4);
    GUI_SKIN::ButtonImages *images = m_fixture.skin()->get_button_image(47);
    if (!images || !images->normal)
        return QRect();
    const QImage image = images->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    const QList<QPoint> places = findImage(
        m_fixture.driver().shot(QStringLiteral("function-bar")).convertToFormat(QImage::Format_RGB32), image, lower);
    return places.isEmpty() ? QRect() : QRect(places.last(), image.size());
}

int TestOperatorRecorder::recordCount()
{
    m_fixture.recorder().refresh();
    return m_fixture.recorder().device().records().size();
}

bool TestOperatorRecorder::waitForRecord(int from, const std::function<bool(const QJsonObject &)> &match, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        m_fixture.recorder().refresh();
        const QList<QJsonObject> all = m_fixture.recorder().device().records();
        for (int i = from; i < all.size(); ++i) {
            if (match(all.at(i)))
                return true;
        }
        QThread::msleep(300);
    } while (!deadline.hasExpired());
    return false;
}

bool TestOperatorRecorder::pickType(const QString &dialog, int row, QString *failure)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    // On a loaded machine a pick can be lost: the face's text tells whether it changed.
    const WindowGeometry at = driver.geometry(dialog);
    const QRect face(at.x + 140, at.y + 55, 280, 20);
    QImage first;
    for (int i = 0; i < 10; ++i) {
        const QImage next = driver.shot(QStringLiteral("manual-window")).copy(face);
        if (!first.isNull() && next == first)
            break;
        first = next;
        QThread::msleep(300);
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QStringList before = driver.windowsOf(pid);
        driver.click(at.x + 326, at.y + 65);
        const QString list = driver.waitForNewWindowOf(pid, before, 15000);
        if (list.isEmpty())
            continue;
        QThread::msleep(300);
        const WindowGeometry rows = driver.geometry(list);
        driver.click(rows.x + rows.width / 2, rows.y + 22 * row + 11);
        QDeadlineTimer closing(15000);
        while (driver.windowsOf(pid).contains(list) && !closing.hasExpired())
            QThread::msleep(200);
        QThread::msleep(500);
        if (driver.shot(QStringLiteral("manual-pick")).copy(face) != first)
            return true;
    }
    *failure = QStringLiteral("the device type stayed at its first entry");
    return false;
}

bool TestOperatorRecorder::addRecorderInSetup(QString *failure)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    const QRect frame = m_fixture.openSetup(failure);
    if (frame.isEmpty())
        return false;
    QStringList before = driver.windowsOf(pid);
    // "Add Device": the second of the four device buttons at the right end of the button strip.
    driver.click(frame.x() + 927, frame.y() + 127);
    const QString dialog = driver.waitForNewWindowOf(pid, before, 15000);
    if (dialog.isEmpty()) {
        *failure = QStringLiteral("no manual registration window");
        return false;
    }
    // "Recorder Type B": the fifth row of the list (Recorder, IP Camera, Onvif Camera, RTSP, ...).
    if (!pickType(dialog, 4, failure))
        return false;
    driver.shot(QStringLiteral("type-b"));
    const WindowGeometry at = driver.geometry(dialog);
    // Recorder Type B's rows: name, address (Load right of it), HTTP and video port, and below the
    // channel and connection type block the login.
    const struct
    {
        QPoint at;
        QString text;
    } fields[] = {{{264, 149}, QStringLiteral("127.0.0.1")},
                  {{456, 191}, QString::number(m_fixture.recorder().port())},
                  {{326, 410}, QLatin1String(ProgramRecorder::kLoginId)},
                  {{326, 452}, QLatin1String(ProgramRecorder::kPassword)}};
    for (const auto &field : fields) {
        driver.click(at.x + field.at.x(), at.y + field.at.y());
        driver.clearField();
        driver.typeText(field.text);
    }
    driver.shot(QStringLiteral("filled"));
    // Load: the device's web port differs from the HTTP port typed, and the window asks whether
    // to take the device's; Yes (left of No, centred), then "Successfully Loaded" with its Done.
    // Its boxes by name: the nameless "Please wait." window comes first, and stays for the whole read
    // on a loaded machine.
    driver.click(at.x + 456, at.y + 149);
    const QString ports = driver.waitForWindow(ManualRegisterDriver::LoadBoxNames(), 60000);
    driver.shot(QStringLiteral("ports"));
    if (ports.isEmpty() || driver.findWindows(QStringLiteral("^Different input port")).isEmpty()) {
        *failure = QStringLiteral("Load did not ask for the device's ports");
        return false;
    }
    driver.answerBoxOf(ports, pid, 0.36);
    const QString loaded = driver.waitForWindow(QStringLiteral("^Successfully Loaded"), 30000);
    driver.shot(QStringLiteral("loaded"));
    if (loaded.isEmpty()) {
        *failure = QStringLiteral("Load showed nothing after the port question");
        return false;
    }
    driver.answerBoxOf(loaded, pid, 0.5);
    driver.shot(QStringLiteral("loaded-dialog"));
    driver.click(at.x + 307, at.y + at.height - 27);
    if (!driver.waitForWindowGone(pid, dialog, 30000)) {
        *failure = QStringLiteral("OK left the manual window open");
        return false;
    }

    return m_fixture.saveAndCloseSetup(frame, failure);
}

void TestOperatorRecorder::registerWatchPlayBackAndExport()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    // One recorder of the SDK protocol and its four channel rows, stored by Save.
    QCOMPARE(
        driver.sql(Database::QConfigDatabase::kFileName,
                   QStringLiteral("SELECT device_type, device_name FROM tbl_devices WHERE parent_device_index = 0")),
        QStringLiteral("PX_DEVICE_VAROD_SDK_NVR|Depot"));
    // The names the recorder reports, taken once the program is connected to it.
    QTRY_COMPARE_WITH_TIMEOUT(channelNames(), ProgramRecorder::channelNames().join(QLatin1Char(',')), 60000);
    QCOMPARE(driver.sql(Database::QConfigDatabase::kFileName,
                        QStringLiteral("SELECT count(*) FROM tbl_devices WHERE parent_device_index != 0")),
             QStringLiteral("4"));

    // Live 1 in 2 x 2: channel i of the tree (the rows under the recorder's) dropped on tile i plays.
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    // The recorder's row unfolded by its arrow (left of the row's icon): its channels below it.
    const QPoint recorderRow = m_fixture.rowCentre(devices, 0);
    driver.click(devices.x() + 18, recorderRow.y());
    QThread::msleep(800);
    driver.shot(QStringLiteral("channels"));
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")), 4);
    QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("live"));
    QCOMPARE(tiles.size(), 4);
    const QString disconnects = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = 2 AND device_name = '%1'")
                                    .arg(QStringLiteral("Depot"));
    for (int channel = 0; channel + 1 < ProgramRecorder::kChannels; ++channel)
        driver.drag(m_fixture.rowCentre(devices, 1 + channel), tiles.at(channel).center());
    // The last channel is dropped while the recorder is away: it plays once the recorder is back.
    m_fixture.recorder().stopEmulator();
    QTRY_COMPARE_WITH_TIMEOUT(driver.sql(QStringLiteral("activeLogDatabase.db3"), disconnects), QStringLiteral("1"),
                              60000);
    const int last = ProgramRecorder::kChannels - 1;
    // The tree redraws its rows as the loss reaches them: a drag begun under that redraw is lost,
    // and the operator drags again.
    for (int attempt = 0; attempt < 3 && !m_fixture.captions().contains(last); ++attempt) {
        driver.drag(m_fixture.rowCentre(devices, 1 + last), tiles.at(last).center());
        (void)QTest::qWaitFor([&] { return m_fixture.captions().contains(last); }, 10000);
    }
    driver.shot(QStringLiteral("dropped"));
    QVERIFY2(m_fixture.captions().contains(last), "the last channel did not reach its tile");
    {
        QString error;
        QVERIFY2(m_fixture.recorder().startEmulator(&error, true), qPrintable(error));
    }
    for (int channel = 0; channel < ProgramRecorder::kChannels; ++channel) {
        // A loaded machine may take a while to ask the recorder for the channel dropped last.
        bool moves = false;
        QDeadlineTimer playing(90000);
        do {
            moves
                = driver.videoMoves(tiles.at(channel).adjusted(0, 30, 0, 0), QStringLiteral("live%1").arg(channel + 1));
        } while (!moves && !playing.hasExpired());
        QVERIFY2(moves, qPrintable(QStringLiteral("channel %1 does not play on its tile").arg(channel + 1)));
    }

    // The recorder goes away until the program notes the loss, then comes back on its port: the
    // program logs in again and every channel plays again on its tile.
    {
        m_fixture.recorder().stopEmulator();
        QTRY_COMPARE_WITH_TIMEOUT(driver.sql(QStringLiteral("activeLogDatabase.db3"), disconnects), QStringLiteral("2"),
                                  60000);
        driver.shot(QStringLiteral("recorder-lost"));
        QString error;
        QVERIFY2(m_fixture.recorder().startEmulator(&error, true), qPrintable(error));
        for (int channel = 0; channel < ProgramRecorder::kChannels; ++channel) {
            bool moves = false;
            QDeadlineTimer playing(90000);
            do {
                moves = driver.videoMoves(tiles.at(channel).adjusted(0, 30, 0, 0),
                                          QStringLiteral("back%1").arg(channel + 1));
            } while (!moves && !playing.hasExpired());
            QVERIFY2(
                moves,
                qPrintable(
                    QStringLiteral("channel %1 does not play again after the recorder's return").arg(channel + 1)));
        }
    }

    // Playback1, right of Live 1: the recorder dropped on it fills 2 x 2 with its channels.
    const QRect live = currentTab(QStringLiteral("live-tab"));
    QVERIFY2(!live.isNull(), "no tab in the main window");
    driver.click(live.right() + live.width() / 2, live.center().y());
    QRect now;
    QDeadlineTimer switching(10000);
    do {
        now = currentTab(QStringLiteral("playback-tab"));
        if (!now.isNull() && now.left() > live.right())
            break;
        QThread::msleep(300);
    } while (!switching.hasExpired());
    QVERIFY2(!now.isNull() && now.left() > live.right(), "Playback1 did not become the current tab");
    const QRect area = displayArea();
    driver.drag(recorderRow, QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));
    const ProgramScreen::Tiling tiling = waitForTiling(2, 2);
    QCOMPARE(tiling.rows(), 2);
    QCOMPARE(tiling.columns(), 2);
    tiles = m_fixture.tileRects(QStringLiteral("playback-2x2"));
    QCOMPARE(tiles.size(), 4);

    // Play, then pause (the same button): the recorder is asked for both.
    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(
        driver.shot(QStringLiteral("paused")).convertToFormat(QImage::Format_RGB32), m_fixture.skin(), controlBar());
    QVERIFY2(bar.isValid(), "no transport buttons in the control bar");
    driver.click(bar.play.x(), bar.play.y());
    // The first pictures of a playback may take a while on a loaded machine.
    bool played = false;
    QDeadlineTimer playing(30000);
    do {
        played = driver.videoMoves(tiles.at(0).adjusted(0, 30, 0, 0), QStringLiteral("playing"));
    } while (!played && !playing.hasExpired());
    QVERIFY2(played, "the recording does not move after Play");
    const int beforePause = recordCount();
    m_fixture.screen().parkPointer(main);
    driver.click(bar.play.x(), bar.play.y());
    QVERIFY2(waitForRecord(beforePause,
                           [](const QJsonObject &r) { return isRequest(r, 0x3000) && word(payloadOf(r), 4) == 1; }),
             "the recorder was not asked to pause");
    // A click on the recorder's track of the time line, left of the play time, moves the playback
    // there: the recorder is asked for a playback from a time (action bit 4).
    m_fixture.screen().parkPointer(main);
    driver.shot(QStringLiteral("time-line"));
    const int beforeSeek = recordCount();
    driver.click(main.x + main.width * 2 / 5, main.y + main.height - 34);
    driver.shot(QStringLiteral("sought"));
    QVERIFY2(waitForRecord(beforeSeek,
                           [](const QJsonObject &r) { return isRequest(r, 0x3000) && (word(payloadOf(r), 4) & 4); }),
             "the click on the time line asked the recorder for no other time");

    // "Backup Export" of channel 1 (GATE): the setup dialog's default range is 60 s around the
    // play time; its channel table has the recorder's row, then one row of 34 px per tile.
    const QRect exportArea = exportButtonIn(main);
    QVERIFY2(!exportArea.isNull(), "no Export button (image 47) in the playback controls");
    const qint64 pid = m_fixture.program().processId();
    QStringList windows = driver.windowsOf(pid);
    driver.click(exportArea.center().x(), exportArea.center().y());
    const QString setup = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!setup.isEmpty(), "Export opened no setup dialog");
    // The dialog is placed once its geometry reads the same twice.
    WindowGeometry dialog = driver.geometry(setup);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const WindowGeometry now = driver.geometry(setup);
            const bool same = now.rect() == dialog.rect() && now.width > 0;
            dialog = now;
            return same;
        }(),
        10000);
    driver.click(dialog.x + 41 + 17 + 12, dialog.y + 261 + 34 * 1 + 17);
    driver.shot(QStringLiteral("export-setup"));
    const int beforeExport = recordCount();
    windows = driver.windowsOf(pid);
    driver.click(dialog.x + dialog.width / 2 - 4 - 67, dialog.y + dialog.height - 8 - 17);
    const QString status = driver.waitForNewWindowOf(pid, windows, 20000);
    QVERIFY2(!status.isEmpty(), "no export status dialog");
    // The export reached the recorder's export connection: a backup start (control 1).
    QVERIFY2(waitForRecord(
                 beforeExport, [](const QJsonObject &r) { return isRequest(r, 0x4001) && word(payloadOf(r), 12) == 1; },
                 60000),
             "the recorder saw no export");
    GUI_SKIN::PixmapImages *completed = m_fixture.skin()->get_pixmap_image(20);
    QVERIFY(completed && completed->image);
    const QImage done = completed->image->toImage().convertToFormat(QImage::Format_ARGB32);
    int rows = 0;
    QDeadlineTimer exporting(180000);
    do {
        const WindowGeometry box = driver.geometry(status);
        rows = findImage(driver.shot(QStringLiteral("status")).convertToFormat(QImage::Format_RGB32), done,
                         QRect(box.x, box.y, box.width, box.height))
                   .size();
        if (rows >= 1)
            break;
    } while (!exporting.hasExpired());
    QVERIFY2(rows >= 1, "the export's status row did not reach \"Completed\"");
    driver.closeFromDesktop(status);

    QStringList clips;
    QDirIterator it(driver.homePath(QStringLiteral("home")), {QStringLiteral("*.mp4")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        clips << it.next();
    QCOMPARE(clips.size(), 1);
    const QString probe = driver.tool(QStringLiteral("ffprobe"),
                                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                       QStringLiteral("v"), QStringLiteral("-show_entries"),
                                       QStringLiteral("format=duration:stream=codec_name"), QStringLiteral("-of"),
                                       QStringLiteral("csv=p=0"), clips.first()});
    const QStringList lines = probe.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 2 && lines.at(0) == QLatin1String("h264"), qPrintable(probe));
    QVERIFY2(qAbs(lines.at(1).toDouble() - 60.0) <= 1.0, qPrintable(probe));
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clips.first(),
                  QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    QVERIFY(decode.waitForFinished(60000));
    QCOMPARE(decode.exitCode(), 0);
    QCOMPARE(decode.readAllStandardError(), QByteArray());

    // Exit and start again: the recorder and its channels are still there, under their names.
    // The recorder's login answers since its last start (it was started again above).
    const auto loginAnswer
        = [](const QJsonObject &r) { return r.value(QStringLiteral("label")).toString() == QLatin1String("login"); };
    m_fixture.recorder().refresh();
    const int logins = m_fixture.recorder().device().select(loginAnswer).size();
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
    const WindowGeometry again = m_fixture.startAndLogIn(&failure);
    QVERIFY2(again.width > 0, qPrintable(failure));
    QCOMPARE(channelNames(), ProgramRecorder::channelNames().join(QLatin1Char(',')));
    QVERIFY2(m_fixture.recorder().device().waitFor(loginAnswer, logins + 1, 60000), "the program did not log in again");
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), again, &failure), qPrintable(failure));
}

QTEST_MAIN(TestOperatorRecorder)
#include "tst_operatorrecorder.moc"
