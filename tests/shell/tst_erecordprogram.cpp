// Emergency recording in the program itself, on an X server of its own with openbox: a stored
// camera (1080p H.264 with AAC from the tests' RTSP server) dragged onto tile 1, its recording
// started and stopped from the tile menu by xdotool, the tile's recording mark seen in
// screenshots, the clip read back with ffprobe and decoded with ffmpeg, the activity log read with
// sqlite3.
#include "Config/PreferenceFile.h"
#include "Shell/AppCommon.h"
#include "skin/SkinEntry.h"

#include "ProgramCamera.h"
#include "ProgramScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>

#include <unistd.h>

namespace {

// The tile's recording mark: a red box with "REC" at its bottom left.
const QRgb kRecordMark = qRgb(230, 30, 30);
// The tile menu's rows and separators (QPxMenu's sizes).
constexpr int kMenuRow = 28;
constexpr int kMenuSeparator = 8;
// The entries below Emergency Record: aspect ratio, web page, disconnect (two separators).
constexpr int kRowsBelowRecord = 3;
constexpr int kSeparatorsBelowRecord = 2;

const QRegularExpression kClipName(QStringLiteral("^\\d{8}_\\d{6}To\\d{8}_\\d{6}_gate camera\\.mp4$"));

struct Probe
{
    QString video, audio, subtitle;
    int audioRate = 0, audioChannels = 0;
    double duration = 0.0;
};

} // namespace

class TestERecordProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordingRunsItsPeriod();
    void stoppedRecordingKeepsItsLength();
    void readOnlyFolderRefusesTheFile();

private:
    // Preferences (record path, a one-minute period, the main stream, no audio entries in the
    // tile menu), the camera stored, the program started and logged in, the camera dragged onto
    // tile 1 and playing.
    void startWithCameraOnTileOne();
    // Opens tile 1's menu and picks Emergency Record.
    void pickEmergencyRecord();
    // The box the program opened since `before` (the live panel's boxes have no title).
    QString waitForBox(const QStringList &before, int timeoutMs);
    // Clicks the box's button at `xFraction` of its width until the box goes; whether it went.
    bool answerBox(const QString &box, double xFraction);
    // Whether tile 1 shows the recording mark in a new screenshot.
    bool showsRecordMark(const QString &shotName);
    bool waitForRecordMark(bool shown, int timeoutMs, const QString &shotName);
    QString recordFolder() const { return m_driver->homePath(QStringLiteral("records/EmergencyRecording")); }
    QStringList clips() const { return QDir(recordFolder()).entryList(QDir::Files, QDir::Name); }
    Probe probe(const QString &file) const;
    // ffmpeg's errors of a full decode; empty when it passes.
    QString decodeErrors(const QString &file) const;
    // The activity log's emergency-recording rows: "kind|text", oldest first.
    QStringList recordLogRows() const;

    std::unique_ptr<ProgramDriver> m_driver;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    std::unique_ptr<ProgramScreen> m_screen;
    ProgramCamera m_camera {"/h264"};
    QString m_cameraProblem;
    QProcess m_program;
    WindowGeometry m_main;
    QRect m_tile; // tile 1 on the screen
    QString m_menu; // the tile menu pickEmergencyRecord last opened
    bool m_immutable = false; // the record folder was made immutable (a root test run)
};

void TestERecordProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xmllint"), QStringLiteral("ffprobe"), QStringLiteral("ffmpeg"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    m_skin = GetSkinLibrary(QStringLiteral(TEST_BIN_DIR "/libRezeziveD2.so"), GUI_SKIN::CSkinEntry::THEME_COLOR_0,
                            GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(m_skin);
    if (!m_camera.startPeers(&m_cameraProblem) && TestRequire::underCi())
        QFAIL(qPrintable(m_cameraProblem));
}

void TestERecordProgram::init()
{
    if (!m_cameraProblem.isEmpty())
        QSKIP(qPrintable(m_cameraProblem));
    m_screen.reset();
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_erecordprogram"));
    m_screen = std::make_unique<ProgramScreen>(*m_driver, m_skin);
    QVERIFY(m_driver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestERecordProgram::cleanup()
{
    if (!m_driver)
        return;
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
    if (m_immutable) {
        m_driver->tool(QStringLiteral("chattr"), {QStringLiteral("-i"), recordFolder()});
        m_immutable = false;
    }
    QFile::setPermissions(recordFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestERecordProgram::startWithCameraOnTileOne()
{
    QString failure;
    QVERIFY2(m_camera.store(*m_driver, &failure), qPrintable(failure));
    _PREFERENCE_DATA preferences = CPreferenceFile::Defaults();
    preferences.snapshot_path = preferences.video_path = m_driver->homePath(QStringLiteral("home"));
    preferences.record_path = m_driver->homePath(QStringLiteral("records"));
    preferences.record_period = 1;
    preferences.record_stream = 1;
    preferences.osd_enable = true;
    preferences.osd_record_status = true;
    preferences.osd_enable_audio = false;
    preferences.osd_enable_mic = false;
    QVERIFY(CPreferenceFile::Write(m_driver->dataDir(), preferences));

    m_main = m_driver->startAndLogIn(m_program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    m_screen->parkPointer(m_main);
    // The device section's header is the topmost of the trees' section icons.
    const QImage shot = m_driver->shot(QStringLiteral("start")).convertToFormat(QImage::Format_RGB32);
    GUI_SKIN::ButtonImages *images = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(26));
    QPoint header;
    for (QPixmap *pixmap : {images ? images->normal : nullptr, images ? images->selected : nullptr}) {
        if (!pixmap)
            continue;
        for (const QPoint &place :
             findImage(shot, pixmap->toImage().convertToFormat(QImage::Format_ARGB32), shot.rect())) {
            if (header.isNull() || place.y() < header.y())
                header = place;
        }
    }
    QVERIFY2(!header.isNull(), "no device section");
    const int headerHeight = int(m_skin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(12)));
    m_driver->click(header.x() + 60, header.y() + headerHeight / 2);
    const ProgramScreen::GridLines lines = m_screen->gridLines(m_main, QStringLiteral("grid"));
    QVERIFY2(lines.vertical.size() >= 2 && lines.horizontal.size() >= 2, "no 4x4 tiles");
    // The display area is clear of the side panel and may cut into tile 1: the tile ends at the
    // first grid lines and is as large as the next tile.
    const QRect display = m_screen->displayArea(m_main);
    const int width = lines.vertical.at(1) - lines.vertical.at(0);
    const int height = lines.horizontal.at(1) - lines.horizontal.at(0);
    m_tile = QRect(display.left() + lines.vertical.first() - width, display.top() + lines.horizontal.first() - height,
                   width, height);
    const int mark = m_camera.rtsp().mark();
    m_driver->drag(QPoint(header.x() + 40, header.y() + headerHeight / 2 + 22), m_tile.center());
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), m_camera.mainPath(), 30000),
             "the dropped camera's main stream was not played");
    QVERIFY2(m_driver->videoMoves(m_tile.adjusted(10, 20, -10, -30), QStringLiteral("playing")),
             "no moving video on tile 1");
}

void TestERecordProgram::pickEmergencyRecord()
{
    QStringList before = m_driver->windowsOf(m_program.processId());
    QString menu;
    for (int attempt = 0; attempt < 3 && menu.isEmpty(); ++attempt) {
        m_driver->click(m_tile.center().x(), m_tile.center().y());
        m_driver->xdotool({QStringLiteral("click"), QStringLiteral("3")});
        menu = m_driver->waitForNewWindowOf(m_program.processId(), before, 8000);
    }
    QVERIFY2(!menu.isEmpty(), "no tile menu");
    m_menu = menu;
    // Placed and painted before its row is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->geometry(menu).height > 0, 20000);
    m_driver->stillShot(m_driver->geometry(menu).rect(), QStringLiteral("tile-menu"));
    const WindowGeometry at = m_driver->geometry(menu);
    // The entries above Emergency Record vary with the camera (PTZ) and the preferences; those
    // below it do not. The menu's frame takes what the rows and separators leave.
    const int rows = (at.height - kSeparatorsBelowRecord * kMenuSeparator) / kMenuRow;
    const int frame = (at.height - kSeparatorsBelowRecord * kMenuSeparator - rows * kMenuRow) / 2;
    const int index = rows - kRowsBelowRecord - 1;
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("a tile menu of %1 px").arg(at.height)));
    m_driver->click(at.x + at.width / 2, at.y + frame + index * kMenuRow + kMenuRow / 2);
}

QString TestERecordProgram::waitForBox(const QStringList &before, int timeoutMs)
{
    // The tile menu closes with its click; what opens after it is the box.
    return m_driver->waitForNewWindowOf(m_program.processId(), QStringList(before) << m_menu, timeoutMs);
}

bool TestERecordProgram::answerBox(const QString &box, double xFraction)
{
    const WindowGeometry at = m_driver->geometry(box);
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_driver->click(at.x + int(at.width * xFraction), at.y + at.height - 25);
        QDeadlineTimer deadline(8000);
        do {
            if (!m_driver->windowsOf(m_program.processId()).contains(box))
                return true;
            QThread::msleep(200);
        } while (!deadline.hasExpired());
    }
    return false;
}

bool TestERecordProgram::showsRecordMark(const QString &shotName)
{
    const QImage shot = m_driver->shot(shotName).convertToFormat(QImage::Format_RGB32);
    // The lower left quarter of the tile.
    const QRect area
        = QRect(m_tile.left(), m_tile.center().y(), m_tile.width() / 2, m_tile.height() / 2).intersected(shot.rect());
    int marked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            marked += shot.pixel(x, y) == kRecordMark ? 1 : 0;
    }
    return marked >= 100;
}

bool TestERecordProgram::waitForRecordMark(bool shown, int timeoutMs, const QString &shotName)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (showsRecordMark(shotName) == shown)
            return true;
        QThread::msleep(500);
    } while (!deadline.hasExpired());
    return false;
}

Probe TestERecordProgram::probe(const QString &file) const
{
    Probe result;
    const QString text = m_driver->tool(QStringLiteral("ffprobe"),
                                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                         QStringLiteral("stream=codec_type,codec_name,sample_rate,channels,duration"),
                                         QStringLiteral("-of"), QStringLiteral("compact=p=0"), file},
                                        60000);
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QMap<QString, QString> fields;
        for (const QString &pair : line.split(QLatin1Char('|'))) {
            const int equals = pair.indexOf(QLatin1Char('='));
            if (equals > 0)
                fields.insert(pair.left(equals), pair.mid(equals + 1));
        }
        const QString type = fields.value(QStringLiteral("codec_type"));
        const QString codec = fields.value(QStringLiteral("codec_name"));
        if (type == QLatin1String("video")) {
            result.video = codec;
            result.duration = fields.value(QStringLiteral("duration")).toDouble();
        } else if (type == QLatin1String("audio")) {
            result.audio = codec;
            result.audioRate = fields.value(QStringLiteral("sample_rate")).toInt();
            result.audioChannels = fields.value(QStringLiteral("channels")).toInt();
        } else if (type == QLatin1String("subtitle")) {
            result.subtitle = codec;
        }
    }
    return result;
}

QString TestERecordProgram::decodeErrors(const QString &file) const
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // Every packet is decoded. The frames keep their arrival times (a few ms off the 40 ms step),
    // so the output takes them as variable frame rate instead of forcing them onto 1/25 s ticks.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                  QStringLiteral("-fps_mode"), QStringLiteral("vfr"), QStringLiteral("-f"), QStringLiteral("null"),
                  QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(120000)) {
        ffmpeg.kill();
        ffmpeg.waitForFinished(5000);
        return QStringLiteral("ffmpeg did not end");
    }
    const QString out = QString::fromUtf8(ffmpeg.readAll()).trimmed();
    return ffmpeg.exitCode() != 0 && out.isEmpty() ? QStringLiteral("ffmpeg failed") : out;
}

QStringList TestERecordProgram::recordLogRows() const
{
    return m_driver
        ->sql(QStringLiteral("activeLogDatabase.db3"),
              QStringLiteral("SELECT log || '|' || etc FROM tlb_log WHERE category = '2' AND log IN (8, 9) "
                             "ORDER BY rowid;"))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A one-minute recording ends by itself: its clip is named for its minute and the camera, holds
// the video, the audio as mono AAC at 8000 Hz and the time stamps as text, lasts its minute to
// within one GOP (a second) and decodes whole; the log has its start and its period end.
void TestERecordProgram::recordingRunsItsPeriod()
{
    startWithCameraOnTileOne();
    if (QTest::currentTestFailed())
        return;
    pickEmergencyRecord();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitForRecordMark(true, 10000, QStringLiteral("marked")), "no recording mark on tile 1");

    // The period's minute, then the rename.
    QStringList done;
    QDeadlineTimer deadline(120000);
    do {
        QThread::msleep(2000);
        done = clips().filter(kClipName);
    } while (done.isEmpty() && !deadline.hasExpired());
    QVERIFY2(done.size() == 1, qPrintable(clips().join(QLatin1Char(' '))));
    QVERIFY2(clips().filter(QStringLiteral(".part")).isEmpty(), qPrintable(clips().join(QLatin1Char(' '))));
    const QString file = recordFolder() + QLatin1Char('/') + done.first();
    const Probe read = probe(file);
    QCOMPARE(read.video, QStringLiteral("h264"));
    QCOMPARE(read.audio, QStringLiteral("aac"));
    QCOMPARE(read.audioChannels, 1);
    QCOMPARE(read.audioRate, 8000);
    QCOMPARE(read.subtitle, QStringLiteral("mov_text"));
    QVERIFY2(std::fabs(read.duration - 60.0) <= 1.0, qPrintable(QString::number(read.duration)));
    const QString errors = decodeErrors(file);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));

    const QString name = done.first().chopped(4);
    QStringList rows;
    QDeadlineTimer logged(20000);
    do {
        rows = recordLogRows();
        if (rows.size() >= 2)
            break;
        QThread::msleep(500);
    } while (!logged.hasExpired());
    QVERIFY2(rows.contains(QStringLiteral("8|") + name), qPrintable(rows.join(QLatin1Char(' '))));
    QVERIFY2(rows.contains(QStringLiteral("9|") + name), qPrintable(rows.join(QLatin1Char(' '))));
}

// Stopped by hand after 20 s, the recording's clip lasts those 20 s.
void TestERecordProgram::stoppedRecordingKeepsItsLength()
{
    startWithCameraOnTileOne();
    if (QTest::currentTestFailed())
        return;
    pickEmergencyRecord();
    if (QTest::currentTestFailed())
        return;
    QElapsedTimer recording;
    recording.start();
    QVERIFY2(waitForRecordMark(true, 10000, QStringLiteral("marked")), "no recording mark on tile 1");
    QThread::msleep(qMax<qint64>(0, 20000 - recording.elapsed()));
    const QStringList before = m_driver->windowsOf(m_program.processId());
    pickEmergencyRecord();
    if (QTest::currentTestFailed())
        return;
    const QString box = waitForBox(before, 10000);
    QVERIFY2(!box.isEmpty(), "no stop question");
    m_driver->shot(QStringLiteral("stop-question"));
    const qint64 stoppedAt = recording.elapsed();
    QVERIFY2(answerBox(box, 0.25), "the stop question stays");
    QVERIFY2(waitForRecordMark(false, 10000, QStringLiteral("unmarked")), "the recording mark stays");

    QStringList done;
    QDeadlineTimer deadline(20000);
    do {
        done = clips().filter(kClipName);
        if (!done.isEmpty())
            break;
        QThread::msleep(500);
    } while (!deadline.hasExpired());
    QVERIFY2(done.size() == 1, qPrintable(clips().join(QLatin1Char(' '))));
    const Probe read = probe(recordFolder() + QLatin1Char('/') + done.first());
    QCOMPARE(read.video, QStringLiteral("h264"));
    // From the first key frame after the pick to the answer, to within the GOP and the clicks.
    QVERIFY2(read.duration >= 18.0 && read.duration <= stoppedAt / 1000.0 + 2.0,
             qPrintable(QStringLiteral("%1 s of %2 ms").arg(read.duration).arg(stoppedAt)));
}

// A folder the program cannot write: the box names the failure, the tile loses its mark (the
// registry holds no recording) and no file is left.
void TestERecordProgram::readOnlyFolderRefusesTheFile()
{
    QVERIFY(QDir().mkpath(recordFolder()));
    QVERIFY(QFile::setPermissions(recordFolder(), QFile::ReadOwner | QFile::ExeOwner));
    if (::geteuid() == 0) {
        // Permissions do not hold back root; the immutable attribute does.
        m_driver->tool(QStringLiteral("chattr"), {QStringLiteral("+i"), recordFolder()});
        m_immutable = true;
    }
    QFile probeFile(recordFolder() + QStringLiteral("/probe"));
    if (probeFile.open(QIODevice::WriteOnly)) {
        probeFile.close();
        probeFile.remove();
        QSKIP("the record folder cannot be made read-only here");
    }
    startWithCameraOnTileOne();
    if (QTest::currentTestFailed())
        return;
    const QStringList before = m_driver->windowsOf(m_program.processId());
    pickEmergencyRecord();
    if (QTest::currentTestFailed())
        return;
    const QString box = waitForBox(before, 30000);
    QVERIFY2(!box.isEmpty(), "no failure box");
    m_driver->shot(QStringLiteral("failure-box"));
    // Its one button, "Done", sits at the right.
    QVERIFY2(answerBox(box, 0.84), "the failure box stays");
    QVERIFY2(waitForRecordMark(false, 10000, QStringLiteral("unmarked")), "the recording mark stays");
    QVERIFY2(clips().isEmpty(), qPrintable(clips().join(QLatin1Char(' '))));
}

QTEST_MAIN(TestERecordProgram)
#include "tst_erecordprogram.moc"
