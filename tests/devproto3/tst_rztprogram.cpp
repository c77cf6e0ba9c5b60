// The operator's path with an RZT recorder (tests/peers/rzt_recorder.py as a recorder of sixteen
// channels, four tinted clips among them) through the real program's windows only, under Xvfb and
// openbox with xdotool, from a fresh home with no device stored: Setup, Add Device, "Recorder",
// the recorder's web and video ports and its account, OK, Save, Close; the recorder dropped on a
// 2 x 2 layout shows channels 1-4 in their tints and moving; the recorder saw the scrambled
// logins of its two live connections and its event connection, the main stream's mask and the
// event subscription;
// 3 x 3 moves the four channels to the second stream and 2 x 2 back; stopped, the program logs
// the loss; started again, the pictures come back.
// Events, VCA, PTZ and loss (the recorder stored in its RZT form, sixteen channels with events on): motion and video
// loss on channel 3 become the event list's rows for its camera; VCA blocks give the "Line Detect" row and the tile's
// rule overlay; PTZ Control on tile 3 and a drag to the right pan it on the wire, the release stops; the recorder
// stopped, every tile says "Disconnect". Played back: the recorder loaded with its sixteen channels (a recording from
// 45 minutes before now, its clock 9 h ahead) dropped on Playback1 fills 4 x 4; its search connection logs in, asks the
// recorder's information, the second-user check, the recorded range, the one-minute table of the view and streams every
// channel; Play asks a playback from the play time and the sixteen tiles move in their channels' tints; the time line's
// channel rows show continuous recording over the recorded span only; the export dialog with channels 1 and 2 asks the
// size on a side connection and shows "2.5GB". The calendar asks the month's days and shows the recorded ones blue, and
// a time typed there while paused gives one preview there and Play from there, while playing a playback from there;
// fast forward twice asks the forward speed 4, pause the recorder's own pause with its sequence. A recorder that
// demands a second user gets the "DXAU Login" dialog, again after a wrong password. A recorder gone silent, its logins
// too, stays lost on the Status tab with one loss in the Device log until it answers again. A paused playback tab
// restored at the next start behind another tab shows its pictures when made current, without Play.
#include "ManualRegisterDriver.h"
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"
#include "RztRecords.h"
#include "WaitFor.h"
#include "WidgetLayout.h"

#include "Database/ActiveLogStruct.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace RztRecords;

namespace {

constexpr const char *kName = "Vault";
// The recording in the recorder's wall clock, seconds from its now; the recorder 9 h ahead.
constexpr qint64 kSpanFrom = -35100;
constexpr qint64 kSpanTo = 600;
constexpr qint64 kRecorderAhead = 9 * 3600;
// The second user the recorder demands on its recorded side.
constexpr const char *kSecondUser = "auditor";
constexpr const char *kSecondPassword = "Quorum-7731";

// The date and time of a request's byte time (offset 24: years since 2000, month, day, hour,
// minute, second), as UTC.
QDateTime byteTime(const QJsonObject &request)
{
    const QByteArray raw = QByteArray::fromHex(request.value(QStringLiteral("raw")).toString().toLatin1());
    if (raw.size() < 30)
        return QDateTime();
    return QDateTime(QDate(2000 + raw.at(24), raw.at(25), raw.at(26)), QTime(raw.at(27), raw.at(28), raw.at(29)),
                     Qt::UTC);
}

} // namespace

class TestRztProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registerAndWatchLive();
    void eventsVcaPtzAndLoss();
    void registerAndPlayBack();
    void secondUserLogsInForPlayback();
    void pausedPlaybackRestoredWithItsPictures();
    void registerAndExport();
    void upgradeFirmwareFromSetup();
    void silentRecorderStaysLostUntilItAnswers();

private:
    bool startRecorder(QString *error, int port = 0, int webPort = 0, const QStringList &extra = {});
    // Registers the recorder as a "Recorder" with the window's own four channels; with a probe
    // (made before the program started) Load reads its channel count and ports first, and the
    // probe checks that the form took them.
    bool addRecorderInSetup(QString *failure, WidgetProbe *loading = nullptr);
    // How the recorder gets into the program: through Setup's windows, or stored beforehand in its
    // RZT form (for functions about what follows the registration).
    // Logs in, registers the recorder and drops it on 2 x 2; the four tiles, empty on a failure
    // (told in `failure`).
    enum class Registration { ThroughSetup, Stored };
    QList<QRect> registerAndDrop(QString *failure, Registration registration = Registration::ThroughSetup);
    // Each tile shows its channel's tint (tile i channel i).
    bool tilesShowTheirChannels(const QList<QRect> &tiles, const QString &shotName);
    // The function bar's Export button (image 47): the lowest place of that picture.
    QRect exportButtonIn(const WindowGeometry &main);
    // A shown widget of the program by its object name, on the screen, waited for; empty when
    // none came.
    QRect namedWidget(WidgetProbe &probe, const QString &name, int timeoutMs = 20000);
    // Answers the second-user dialog, a window of the program not among `before`, with `id` and
    // `password` and Return; the dialog's window, empty when none came. `answered` receives the
    // program's windows just before Return.
    // Makes Playback1 the current tab.
    bool openPlaybackTab(const WindowGeometry &main);
    QString answerSecondUser(const QStringList &before, const QString &id, const QString &password,
                             QStringList *answered = nullptr);
    // The calendar, opened by a click on the play time at `playTime`; empty when it did not show.
    QJsonObject openCalendar(WidgetProbe &probe, const QRect &playTime);
    // Whether the calendar's day grid in `shot` shows exactly the days of `recorded` (within the
    // month of `shown`) in the recorded days' blue.
    static bool recordedDaysShown(const QImage &shot, const QRect &grid, const QDate &shown,
                                  const QSet<QDate> &recorded, QString *seen);
    // The search requests of `code` logged so far.
    int searchRequests(int code) { return m_recorder.select(control("search", code)).size(); }
    // The export dialog opened from the function bar with channels 1 and 2 checked; width 0 and
    // `failure` when it did not open.
    WindowGeometry openExportOfChannels12(const WindowGeometry &main, QString *failure);
    // Playback1 made the current tab and the recorder dropped on its tiles.
    bool dropOnPlayback1(const WindowGeometry &main, const QPoint &devices, QString *failure);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_rztprogram")};
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};
    bool m_demandsSecondUser = false;
};

void TestRztProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRztProgram::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    m_demandsSecondUser = qstrcmp(QTest::currentTestFunction(), "secondUserLogsInForPlayback") == 0;
    m_fixture.driver().setLoggingRules(QStringLiteral(
        "ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true;ruridure.devproto3.*.debug=true;"
        "ruridure.lists.events.debug=true;ruridure.lists.status.debug=true;ruridure.playback.debug=true"));
    QVERIFY2(startRecorder(&error), qPrintable(error));
}

void TestRztProgram::cleanup()
{
    if (QTest::currentTestFailed()) {
        for (const QJsonObject &record : m_recorder.records())
            qInfo().noquote() << QJsonDocument(record).toJson(QJsonDocument::Compact);
    }
    m_fixture.cleanup();
    m_recorder.stop();
}

bool TestRztProgram::startRecorder(QString *error, int port, int webPort, const QStringList &extra)
{
    // The recording: from 45 minutes before now (UTC, the program's zone, read as the recorder's
    // wall clock) to ten minutes after the recorder's now, its clock 9 h ahead. A drop shows the
    // hour up to now and plays from its middle: the recording starts inside that view.
    QStringList options {QStringLiteral("--channel-clips"),
                         m_fixture.recorder().clips().join(QLatin1Char(',')),
                         QStringLiteral("--width"),
                         QStringLiteral("640"),
                         QStringLiteral("--height"),
                         QStringLiteral("360"),
                         QStringLiteral("--record-span=%1/+%2").arg(kSpanFrom).arg(kSpanTo)};
    if (m_demandsSecondUser)
        options << QStringLiteral("--dxau-id") << QLatin1String(kSecondUser) << QStringLiteral("--dxau-password")
                << QLatin1String(kSecondPassword);
    if (webPort)
        options << QStringLiteral("--web-port") << QString::number(webPort);
    options << extra;
    return m_recorder.start(options, error, port);
}

bool TestRztProgram::addRecorderInSetup(QString *failure, WidgetProbe *loading)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    const QRect frame = m_fixture.openSetup(failure);
    if (frame.isEmpty())
        return false;
    ManualRegisterDriver add(driver, pid, frame);
    if (!add.open()) {
        *failure = QStringLiteral("no manual registration window");
        return false;
    }
    // "Recorder" is the list's first type and the window's own: four channels by default.
    add.fill(ManualRegisterDriver::Name, QLatin1String(kName));
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::HttpPort, QString::number(m_recorder.webPort()));
    add.fill(ManualRegisterDriver::VideoPort, QString::number(m_recorder.port()));
    add.fill(ManualRegisterDriver::LoginId, QStringLiteral("admin"));
    add.fill(ManualRegisterDriver::Password, QStringLiteral("secret"));
    if (loading) {
        // The recorder's configuration text gives its sixteen channels and the ports typed (its
        // HTTPS port 443, the window's own): read without a question, the form stays a Recorder.
        add.press(ManualRegisterDriver::Load);
        const QString box = add.waitForLoadBox();
        driver.shot(QStringLiteral("loaded"));
        const QString said
            = box.isEmpty() ? QStringLiteral("nothing") : driver.xdotool({QStringLiteral("getwindowname"), box});
        if (said != QLatin1String("Successfully Loaded") || !add.answerDone(box)) {
            *failure = QStringLiteral("Load of the recorder said %1").arg(said);
            return false;
        }
        const QJsonObject window = loading->windowOfClass(QStringLiteral("QManualRegisterDlg"));
        const auto fieldText = [&](ManualRegisterDriver::Field field) {
            const QPoint place = add.fieldArea(field).center() - add.frame().topLeft();
            for (const QJsonValue &value : window.value(QStringLiteral("widgets")).toArray()) {
                const QJsonObject widget = value.toObject();
                if (widget.value(QStringLiteral("qt")).toString() == QLatin1String("QLineEdit")
                    && jsonRect(widget.value(QStringLiteral("rect"))).contains(place))
                    return widget.value(QStringLiteral("text")).toString(QStringLiteral(""));
            }
            return QString();
        };
        const QString ports
            = QStringList {fieldText(ManualRegisterDriver::HttpPort), fieldText(ManualRegisterDriver::HttpsPort),
                           fieldText(ManualRegisterDriver::VideoPort)}
                  .join(QLatin1Char('/'));
        const QString expected = QStringLiteral("%1/443/%2").arg(m_recorder.webPort()).arg(m_recorder.port());
        if (ports != expected) {
            *failure = QStringLiteral("after Load the form's ports read %1, not %2").arg(ports, expected);
            return false;
        }
        // Load put the recorder's own name in the field.
        add.fill(ManualRegisterDriver::Name, QLatin1String(kName));
    }
    driver.shot(QStringLiteral("filled"));
    add.press(ManualRegisterDriver::Ok);
    if (!add.waitClosed(60000)) {
        driver.shot(QStringLiteral("ok-left-open"));
        *failure = QStringLiteral("OK left the manual window open");
        return false;
    }
    if (!m_fixture.saveAndCloseSetup(frame, failure))
        return false;
    if (loading) {
        // Stored as the recorder it is, with its channels, not as a camera on its ports.
        const QString stored = driver.sql(
            Database::QConfigDatabase::kFileName,
            QStringLiteral(
                "SELECT device_type, http_port, stream_port, (SELECT count(*) FROM tbl_devices c WHERE "
                "c.parent_device_index = p.device_index) FROM tbl_devices p WHERE parent_device_index = 0;"));
        const QString expected = QStringLiteral("NVR|%1|%2|16").arg(m_recorder.webPort()).arg(m_recorder.port());
        if (stored != expected) {
            *failure = QStringLiteral("the loaded recorder was stored as %1, not %2").arg(stored, expected);
            return false;
        }
    }
    return true;
}

bool TestRztProgram::tilesShowTheirChannels(const QList<QRect> &tiles, const QString &shotName)
{
    const QImage shot = m_fixture.driver().shot(shotName).convertToFormat(QImage::Format_RGB32);
    for (int channel = 0; channel < tiles.size(); ++channel) {
        if (ProgramRecorder::tintIn(shot, tiles.at(channel)) != channel % ProgramRecorder::kChannels)
            return false;
    }
    return true;
}

bool TestRztProgram::dropOnPlayback1(const WindowGeometry &main, const QPoint &devices, QString *failure)
{
    // Playback1, right of Live 1.
    ProgramDriver &driver = m_fixture.driver();
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    if (!header || !header->colors) {
        *failure = QStringLiteral("no tab colours in the skin");
        return false;
    }
    const QRgb current = header->colors->selected.rgb() | 0xff000000u;
    const QRect live = currentTabIn(driver.shot(QStringLiteral("live-tab")), main.rect(), current);
    if (live.isNull()) {
        *failure = QStringLiteral("no tab in the main window");
        return false;
    }
    driver.click(live.right() + live.width() / 2, live.center().y());
    QRect now;
    QDeadlineTimer switching(10000);
    do {
        now = currentTabIn(driver.shot(QStringLiteral("playback-tab")), main.rect(), current);
        if (!now.isNull() && now.left() > live.right())
            break;
        QTest::qWait(300);
    } while (!switching.hasExpired());
    if (now.isNull() || now.left() <= live.right()) {
        *failure = QStringLiteral("Playback1 did not become the current tab");
        return false;
    }
    const QRect area(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
    driver.drag(m_fixture.rowCentre(devices, 0),
                QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));
    return true;
}

WindowGeometry TestRztProgram::openExportOfChannels12(const WindowGeometry &main, QString *failure)
{
    // The Export button, once the function bar is drawn.
    ProgramDriver &driver = m_fixture.driver();
    QRect exportArea;
    QDeadlineTimer drawing(30000);
    while ((exportArea = exportButtonIn(main)).isNull() && !drawing.hasExpired())
        QTest::qWait(300);
    if (exportArea.isNull()) {
        *failure = QStringLiteral("no Export button (image 47) in the playback controls");
        return WindowGeometry();
    }
    const qint64 pid = m_fixture.program().processId();
    const QStringList windows = driver.windowsOf(pid);
    driver.click(exportArea.center().x(), exportArea.center().y());
    const QString setup = driver.waitForNewWindowOf(pid, windows);
    if (setup.isEmpty()) {
        *failure = QStringLiteral("Export opened no setup dialog");
        return WindowGeometry();
    }
    // Placed once its geometry reads the same twice; its channel table has the recorder's row,
    // then one row of 34 px per tile.
    WindowGeometry dialog = driver.geometry(setup);
    QDeadlineTimer placing(10000);
    for (;;) {
        QTest::qWait(200);
        const WindowGeometry placed = driver.geometry(setup);
        const bool same = placed.rect() == dialog.rect() && placed.width > 0;
        dialog = placed;
        if (same)
            break;
        if (placing.hasExpired()) {
            *failure = QStringLiteral("the export dialog did not settle");
            return WindowGeometry();
        }
    }
    for (int row = 1; row <= 2; ++row)
        driver.click(dialog.x + 41 + 17 + 12, dialog.y + 261 + 34 * row + 17);
    driver.shot(QStringLiteral("export-checked"));
    return dialog;
}

QRect TestRztProgram::exportButtonIn(const WindowGeometry &main)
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

QList<QRect> TestRztProgram::registerAndDrop(QString *failure, Registration registration)
{
    if (registration == Registration::Stored
        && !ProgramRecorder::storeRzt(m_fixture.driver(),
                                      {QLatin1String(kName), m_recorder.port(), m_recorder.webPort(), 16, 0}, failure))
        return {};
    const WindowGeometry main = m_fixture.startAndLogIn(failure);
    if (main.width <= 0 || (registration == Registration::ThroughSetup && !addRecorderInSetup(failure)))
        return {};
    // The side panel lists the recorder once the program has connected to it.
    if (!m_recorder.waitFor(isEvent("login"), 3, 60000)) {
        *failure = QStringLiteral("the program did not log in to the recorder");
        return {};
    }
    const QPoint devices = m_fixture.unfoldDevices();
    if (devices.isNull()) {
        *failure = QStringLiteral("no Devices section in the side panel");
        return {};
    }
    if (m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")) != 4) {
        *failure = QStringLiteral("2x2 did not give four tiles");
        return {};
    }
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("live"));
    if (tiles.size() != 4) {
        *failure = QStringLiteral("%1 tiles on 2x2").arg(tiles.size());
        return {};
    }
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0), tiles.first().center());
    return tiles;
}

QRect TestRztProgram::namedWidget(WidgetProbe &probe, const QString &name, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        for (const QJsonValue &w : probe.windows()) {
            for (const QJsonValue &value : w.toObject().value(QStringLiteral("widgets")).toArray()) {
                if (value.toObject().value(QStringLiteral("name")).toString() == name)
                    return WidgetProbe::globalRect(w.toObject(), value.toObject());
            }
        }
        QTest::qWait(300);
    } while (!deadline.hasExpired());
    QStringList seen;
    for (const QJsonValue &w : probe.windows(5000))
        seen << w.toObject().value(QStringLiteral("class")).toString() + QLatin1Char('/')
                + QString::number(w.toObject().value(QStringLiteral("widgets")).toArray().size());
    qInfo().noquote() << "no widget" << name << "among" << seen.join(QLatin1Char(' '));
    return QRect();
}

QString TestRztProgram::answerSecondUser(const QStringList &before, const QString &id, const QString &password,
                                         QStringList *answered)
{
    // The dialog is the program's new window of its size.
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    QString dialog;
    WindowGeometry at;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QStringList now = driver.windowsOf(pid);
        for (const QString &window : now) {
            if (before.contains(window))
                continue;
            at = driver.geometry(window);
            // The dialog's own size, not a tool tip or a menu.
            if (at.width > 250 && at.width < 500 && at.height > 150 && at.height < 300)
                dialog = window;
        }
        if (!dialog.isEmpty())
            break;
        QThread::msleep(200);
    }
    if (dialog.isEmpty()) {
        driver.shot(QStringLiteral("no-second-user-dialog"));
        return QString();
    }
    // The ID field, 70 pixels down, then the password field below it by Tab; Return is OK.
    driver.click(at.x + at.width * 3 / 5, at.y + 70);
    driver.clearField();
    driver.typeText(id);
    driver.key(QStringLiteral("Tab"));
    driver.clearField();
    driver.typeText(password);
    driver.shot(QStringLiteral("second-user-typed"));
    if (answered)
        *answered = driver.windowsOf(pid);
    driver.key(QStringLiteral("Return"));
    return dialog;
}

QJsonObject TestRztProgram::openCalendar(WidgetProbe &probe, const QRect &playTime)
{
    m_fixture.driver().click(playTime.center().x(), playTime.center().y());
    const QJsonObject calendar = probe.waitFor([](const QJsonObject &w) {
        return w.value(QStringLiteral("class")).toString().endsWith(QLatin1String("SearchCalendar"));
    });
    if (calendar.isEmpty())
        m_fixture.driver().shot(QStringLiteral("no-calendar"));
    return calendar;
}

bool TestRztProgram::recordedDaysShown(const QImage &shot, const QRect &grid, const QDate &shown,
                                       const QSet<QDate> &recorded, QString *seen)
{
    // The rows of day numbers between the first and last text pixel; seven equal columns.
    const QRgb ground = shot.pixel(grid.left() + 2, grid.top() + 2) & 0xffffff;
    int top = -1, bottom = -1;
    for (int y = grid.top(); y <= grid.bottom(); ++y) {
        for (int x = grid.left(); x <= grid.right(); ++x) {
            if ((shot.pixel(x, y) & 0xffffff) != ground) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    if (top < 0)
        return false;
    const QDate first(shown.year(), shown.month(), 1);
    const QDate gridStart = first.addDays(1 - first.dayOfWeek());
    const auto isBlue
        = [](QRgb p) { return qAbs(qRed(p) - 24) < 30 && qAbs(qGreen(p) - 114) < 30 && qAbs(qBlue(p) - 188) < 30; };
    QSet<QDate> blue;
    for (int y = top; y <= bottom; ++y) {
        for (int x = grid.left(); x <= grid.right(); ++x) {
            if (!isBlue(shot.pixel(x, y)))
                continue;
            const int row = (y - top) * 6 / (bottom - top + 1);
            const int column = (x - grid.left()) * 7 / grid.width();
            blue << gridStart.addDays(row * 7 + column);
        }
    }
    QSet<QDate> wanted;
    for (const QDate &day : recorded)
        if (day.month() == shown.month() && day.year() == shown.year())
            wanted << day;
    QStringList days;
    for (const QDate &day : blue)
        days << day.toString(Qt::ISODate);
    *seen = days.join(QLatin1Char(' '));
    return !wanted.isEmpty() && blue == wanted;
}

bool TestRztProgram::openPlaybackTab(const WindowGeometry &main)
{
    // Playback1, right of Live 1.
    ProgramDriver &driver = m_fixture.driver();
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    if (!header || !header->colors)
        return false;
    const QRgb current = header->colors->selected.rgb() | 0xff000000u;
    const QRect live = currentTabIn(driver.shot(QStringLiteral("live-tab")), main.rect(), current);
    if (live.isNull())
        return false;
    driver.click(live.right() + live.width() / 2, live.center().y());
    QDeadlineTimer switching(10000);
    do {
        const QRect now = currentTabIn(driver.shot(QStringLiteral("playback-tab")), main.rect(), current);
        if (!now.isNull() && now.left() > live.right())
            return true;
        QTest::qWait(300);
    } while (!switching.hasExpired());
    return false;
}

void TestRztProgram::registerAndWatchLive()
{
    QString failure;
    const QList<QRect> tiles = registerAndDrop(&failure);
    QVERIFY2(!tiles.isEmpty(), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    QCOMPARE(
        driver.sql(Database::QConfigDatabase::kFileName,
                   QStringLiteral("SELECT device_type, device_name FROM tbl_devices WHERE parent_device_index = 0")),
        QStringLiteral("NVR|%1").arg(QLatin1String(kName)));

    // The three logins: scrambled, the user unmasked by the recorder, main 100, second 127, event
    // 127 with 0 at 44; the version asked on each live one.
    QVERIFY(m_recorder.waitFor(isEvent("login"), 3, 60000));
    for (const QJsonObject &login : m_recorder.select(isEvent("login"))) {
        QCOMPARE(login.value(QStringLiteral("form")).toInt(), 11);
        QCOMPARE(login.value(QStringLiteral("user")).toString(), QStringLiteral("admin"));
        const QString kind = login.value(QStringLiteral("kind")).toString();
        QCOMPARE(login.value(QStringLiteral("purpose")).toInt(), kind == QLatin1String("stream1") ? 100 : 127);
        QCOMPARE(login.value(QStringLiteral("word44")).toInt(), kind == QLatin1String("event") ? 0 : 1);
    }
    QVERIFY(m_recorder.waitFor(control("stream1", 72), 1, 30000));
    QVERIFY(m_recorder.waitFor(control("stream2", 72), 1, 30000));

    // The recorder dropped on 2 x 2: its channels 1-4 fill the tiles.
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("tints")), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream1"), 0x000Fll, 30000);
    // Moving pictures: a later shot differs from the first one in every tile.
    const QImage first = driver.shot(QStringLiteral("moving-1"));
    const auto allMoved = [&]() {
        const QImage later = driver.shot(QStringLiteral("moving-2"));
        for (const QRect &tile : tiles)
            if (first.copy(tile) == later.copy(tile))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allMoved(), 30000);

    // The event connection subscribes channels with 2 at 20, then the VCA stream with -1.
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return control("event", 35)(r) && param(r, 0) != 0 && param(r, 1) == 2; }, 1,
        30000));
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return control("event", 81)(r) && param(r, 0) == 0xFFFFFFFFu; }, 1, 30000));

    // 2 x 2 to 3 x 3: the four channels move to the second stream; back on 2 x 2, the reverse.
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker3x3X, QStringLiteral("3x3")), 9);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream2"), 0x000Fll, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream1"), 0ll, 30000);
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2-again")), 4);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream1"), 0x000Fll, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream2"), 0ll, 30000);

    // The recorder stops: the program logs the loss; back on its ports, the pictures return.
    const int port = m_recorder.port();
    const int webPort = m_recorder.webPort();
    m_recorder.stop();
    const QString losses
        = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = 2 AND device_name = '%1'").arg(QLatin1String(kName));
    QTRY_VERIFY_WITH_TIMEOUT(driver.sql(QStringLiteral("activeLogDatabase.db3"), losses).toInt() >= 1, 90000);
    QString error;
    QVERIFY2(startRecorder(&error, port, webPort), qPrintable(error));
    QVERIFY(m_recorder.waitFor(isEvent("login"), 3, 120000));
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("back")), 120000);
}

void TestRztProgram::eventsVcaPtzAndLoss()
{
    WidgetProbe probe(m_fixture.driver());
    QString failure;
    const QList<QRect> tiles = registerAndDrop(&failure, Registration::Stored);
    QVERIFY2(!tiles.isEmpty(), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("tints")), 60000);
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return control("event", 35)(r) && param(r, 0) != 0 && param(r, 1) == 2; }, 1,
        30000));

    // A start state, then motion and video loss on bit 2: the rows "Motion" and "Video Loss" of
    // channel 3's camera, as the event list's model places them.
    const QString camera = driver.sql(Database::QConfigDatabase::kFileName,
                                      QStringLiteral("SELECT device_name FROM tbl_devices WHERE "
                                                     "parent_device_index != 0 AND device_channel = 2"));
    QVERIFY(!camera.isEmpty());
    // The list names a recorder's camera with its recorder.
    const QString shownName = QStringLiteral("%1 (%2)").arg(camera, QLatin1String(kName));
    const auto placed = [&](const QString &event) {
        static const QRegularExpression line(QStringLiteral("event row \\d+ device \"([^\"]*)\" event \"([^\"]*)\""));
        int count = 0;
        QRegularExpressionMatchIterator it = line.globalMatch(driver.programLog());
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            count += match.captured(1) == shownName && match.captured(2) == event ? 1 : 0;
        }
        return count;
    };
    // A subscription renewed meanwhile makes the next record a start state again: the pair is
    // sent again then.
    bool arrived = false;
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
        QVERIFY(m_recorder.command(QStringLiteral("EVENT 4 0 0")));
        QVERIFY(m_recorder.command(QStringLiteral("EVENT 4 0 4")));
        arrived = QTest::qWaitFor(
            [&] { return placed(QStringLiteral("Motion")) >= 1 && placed(QStringLiteral("Video Loss")) >= 1; }, 20000);
    }
    QVERIFY2(arrived, qPrintable(driver.programLog().right(3000)));

    // VCA on channel 3: a rule-and-object block in two code-82 packets, then a line event: the
    // list's "Line Detect" row (the block came first on the same connection, so the camera has
    // analytics by then); its tile's "VCA Overlay", "Rule" draws the rule's line, in the rule
    // colour, over the blue picture.
    const QByteArray rules
        = "vca_rule=1\r\nINPUT_SIZE=640x480\r\nrule_total_count=1\r\nrule_type_1=1\r\n"
          "rule_name_1=Gate\r\nrule_point_size_1=2\r\nrule_point_1_1=20,20\r\n"
          "rule_point_2_1=620,460\r\nvca_object=1\r\nobject_total_count=1\r\n"
          "object_id_1=7\r\nobject_point_size_1=1\r\nobject_point_1_1=5,5\r\nobject_classify_1=1\r\n\r\n";
    const QByteArray lineEvent = "vca=1\r\nevent_time=1\r\nevent_total_count=1\r\nevent_rule_type_1=1\r\n"
                                 "event_rule_index_1=1\r\nevent_line_counter_1=3,0\r\n\r\n";
    const auto vca = [this](const QByteArray &text) {
        return m_recorder.command(QStringLiteral("VCA 2 ") + QString::fromLatin1(text.toHex()));
    };
    QVERIFY(vca(rules.left(50)) && vca(rules.mid(50)) && vca(lineEvent));
    QVERIFY2(QTest::qWaitFor([&] { return placed(QStringLiteral("Line Detect")) >= 1; }, 20000),
             qPrintable(driver.programLog().right(3000)));
    const qint64 pid = m_fixture.program().processId();
    const QRect tile = tiles.at(2);
    const QRect picture = tile.adjusted(0, 30, 0, 0);
    const QPoint centre = picture.center();
    // The tile's menu, walked by keys to the entry `entry` (counted among the menu's enabled
    // entries, as the probe reports them), then `keys` (a sub-menu's). The entries follow what the
    // recorder has told of the channel, and its status is read one poll after it was asked: a menu
    // without `entry` is closed and opened again after the program's next status ask.
    const auto pickInTileMenu = [&](const QString &entry, const QStringList &keys, const QString &shotName) {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            const int asked = m_recorder.select(control("stream1", 102)).size();
            driver.click(centre.x(), centre.y());
            const QStringList before = driver.windowsOf(pid);
            driver.xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                            QStringLiteral("click"), QStringLiteral("3")});
            if (driver.waitForNewWindowOf(pid, before, 10000).isEmpty())
                return false;
            const QJsonObject menu = probe.waitFor(
                [](const QJsonObject &w) { return !w.value(QStringLiteral("actions")).toArray().isEmpty(); }, 10000);
            driver.shot(shotName);
            int downs = 0;
            bool found = false;
            for (const QJsonValue &value : menu.value(QStringLiteral("actions")).toArray()) {
                const QJsonObject action = value.toObject();
                if (!action.value(QStringLiteral("enabled")).toBool())
                    continue;
                ++downs;
                if (action.value(QStringLiteral("text")).toString() == entry) {
                    found = true;
                    break;
                }
            }
            QStringList walk {QStringLiteral("key")};
            if (found) {
                for (int i = 0; i < downs; ++i)
                    walk << QStringLiteral("Down");
                walk += keys;
            } else {
                walk << QStringLiteral("Escape");
            }
            driver.xdotool(walk);
            if (!QTest::qWaitFor([&] { return driver.windowsOf(pid) == before; }, 10000))
                return false;
            if (found)
                return true;
            m_recorder.waitFor(control("stream1", 102), asked + 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
        }
        return false;
    };
    const auto ruleColoured = [&] {
        const QImage shot = driver.shot(QStringLiteral("rule")).convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                count += qRed(pixel) > 200 && qGreen(pixel) > 170 && qBlue(pixel) < 80 ? 1 : 0;
            }
        return count;
    };
    // Not drawn before the operator asks for it.
    QVERIFY(ruleColoured() < picture.width() / 8);
    // VCA Overlay's first entry is Rule.
    QVERIFY2(pickInTileMenu(QStringLiteral("VCA Overlay"), {QStringLiteral("Right"), QStringLiteral("Return")},
                            QStringLiteral("vca-menu")),
             "the tile menu did not take VCA Overlay, Rule");
    // A line across the picture: at least its width in pixels.
    QTRY_VERIFY_WITH_TIMEOUT(ruleColoured() > picture.width() / 2, 20000);

    // PTZ Control on tile 3 (channel 3 has PTZ in its status), then a drag to the right past the
    // tile's edge: pan requests on channel 2 with 2 at 20, one pan command of the table with a
    // speed; the release stops with 15 and speed 0.
    QVERIFY2(pickInTileMenu(QStringLiteral("PTZ Control"), {QStringLiteral("Return")}, QStringLiteral("ptz-menu")),
             "the tile menu did not take PTZ Control");
    driver.drag(centre, QPoint(tile.right() + 60, centre.y()));
    const auto isPtz
        = [](const QJsonObject &r) { return isEvent("ptz")(r) && r.value(QStringLiteral("channel")).toInt() == 2; };
    QVERIFY2(m_recorder.waitFor(
                 [&](const QJsonObject &r) { return isPtz(r) && r.value(QStringLiteral("command")).toInt() == 15; }, 1,
                 20000),
             "no stop after the release");
    QList<QJsonObject> moves;
    QJsonObject stop;
    for (const QJsonObject &r : m_recorder.select(isPtz)) {
        if (r.value(QStringLiteral("command")).toInt() == 15)
            stop = r;
        else
            moves << r;
    }
    QVERIFY2(!moves.isEmpty(), "no pan request");
    for (const QJsonObject &move : moves) {
        const int command = move.value(QStringLiteral("command")).toInt();
        QVERIFY2(command == 4 || command == 5, qPrintable(QString::number(command)));
        QCOMPARE(command, moves.first().value(QStringLiteral("command")).toInt());
        const int speed = move.value(QStringLiteral("speed")).toInt();
        QVERIFY2(speed >= 1 && speed <= 8, qPrintable(QString::number(speed)));
    }
    QCOMPARE(stop.value(QStringLiteral("speed")).toInt(), 0);
    QCOMPARE(stop.value(QStringLiteral("number")).toInt(), 0);

    // The recorder stops: every tile says "Disconnect" (the display's text, white in its middle).
    m_recorder.stop();
    const auto marked = [&] {
        m_fixture.screen().parkPointer(m_fixture.mainWindow());
        const QImage shot = driver.shot(QStringLiteral("lost")).convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (const QRect &t : tiles) {
            const QRect middle(t.center() - QPoint(t.width() / 4, 15), QSize(t.width() / 2, 30));
            count += whitePixels(shot, middle) > 20 ? 1 : 0;
        }
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(marked(), 4, 90000);
}

void TestRztProgram::registerAndPlayBack()
{
    WidgetProbe probe(m_fixture.driver());
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure, &probe), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");

    QVERIFY2(openPlaybackTab(main), "Playback1 did not become the current tab");
    const QRect area(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
    const qint64 pid = m_fixture.program().processId();
    driver.drag(m_fixture.rowCentre(devices, 0),
                QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));

    // The search connection: the information request with 2 at 16, the second-user check, the
    // recorded range, the one-minute table of the one-hour view (three hours asked: the view and
    // an hour on either side).
    QVERIFY(m_recorder.waitFor([](const QJsonObject &r) { return control("search", 72)(r) && param(r, 0) == 2; }, 1,
                               60000));
    QVERIFY(m_recorder.waitFor(control("search", 107), 1, 30000));

    QVERIFY(m_recorder.waitFor(control("search", 89), 1, 30000));
    QVERIFY(m_recorder.waitFor([](const QJsonObject &r) { return control("search", 90)(r) && param(r, 6) == 3; }, 1,
                               30000));
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("playback-4x4"));
    QCOMPARE(tiles.size(), 16);

    // The calendar (opened by the play time) asks the days of this month (92: day 1, 32 days)
    // and shows the recorded ones blue; a time typed there is where Play starts.
    const QDateTime wallNow = QDateTime::currentDateTimeUtc().addSecs(kRecorderAhead);
    const QDateTime recordFrom = wallNow.addSecs(kSpanFrom), recordTo = wallNow.addSecs(kSpanTo);
    const QRect playTime = namedWidget(probe, QStringLiteral("playTime"));
    QVERIFY2(!playTime.isEmpty(), "no play time in the function bar");
    const QRect openerRect = namedWidget(probe, QStringLiteral("btnCamInfoOpen"));
    QVERIFY2(!openerRect.isEmpty(), "no REC Information button in the time line");
    QDateTime typed;
    {
        const int daysBefore = searchRequests(92);
        const QJsonObject calendar = openCalendar(probe, playTime);
        QVERIFY2(!calendar.isEmpty(), "the play time opened no calendar");
        QVERIFY(m_recorder.waitFor(control("search", 92), daysBefore + 1, 30000));
        const QJsonObject days = m_recorder.select(control("search", 92)).last();
        const QDate today = QDate::currentDate();
        QCOMPARE(param(days, 1), uint32_t(today.year()));
        QCOMPARE(param(days, 2), uint32_t(today.month()));
        QCOMPARE(param(days, 3), 1u);
        QCOMPARE(param(days, 4), 32u);
        QRect grid, field;
        for (const QJsonValue &value : calendar.value(QStringLiteral("widgets")).toArray()) {
            const QJsonObject w = value.toObject();
            if (w.value(QStringLiteral("name")).toString() == QLatin1String("dayGrid"))
                grid = WidgetProbe::globalRect(calendar, w);
            if (w.value(QStringLiteral("class")).toString() == QLatin1String("VxTimeEdit"))
                field = WidgetProbe::globalRect(calendar, w);
        }
        QVERIFY(!grid.isEmpty() && !field.isEmpty());
        QSet<QDate> recorded;
        for (QDate day = recordFrom.date(); day <= recordTo.date(); day = day.addDays(1))
            recorded << day;
        QString seen;
        QTRY_VERIFY2_WITH_TIMEOUT(
            recordedDaysShown(driver.shot(QStringLiteral("calendar")).convertToFormat(QImage::Format_RGB32), grid,
                              today, recorded, &seen),
            qPrintable(seen), 20000);
        // A time inside the recording, paused: one preview (69) there and no playback. The field
        // opens at 00:00:00; its hours, then (Tab) its minutes, are stepped up with the arrow key.
        const int previews = searchRequests(69);
        // Half an hour ago, at five minutes past the hour or later, so that the five minutes
        // stepped back below stay in its hour; of today, the day the field edits.
        QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-1800);
        if (at.time().minute() < 5)
            at = at.addSecs(-360);
        if (at.date() != QDateTime::currentDateTimeUtc().date())
            QSKIP("the first 36 minutes of a day leave no half hour of it before now to type");
        typed = QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()), Qt::UTC);
        QStringList keys {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
        for (int i = 0; i < typed.time().hour(); ++i)
            keys << QStringLiteral("Up");
        keys << QStringLiteral("Tab");
        for (int i = 0; i < typed.time().minute(); ++i)
            keys << QStringLiteral("Up");
        driver.click(field.left() + 6, field.center().y());
        driver.xdotool(keys);
        driver.shot(QStringLiteral("time-typed"));
        QVERIFY(m_recorder.waitFor(control("search", 69), previews + 1, 30000));
        QCOMPARE(byteTime(m_recorder.select(control("search", 69)).at(previews)), typed);
        driver.key(QStringLiteral("Escape"));
        // One preview: the calendar opened once more asks its days, and nothing else came.
        const int daysNow = searchRequests(92);
        QVERIFY(!openCalendar(probe, playTime).isEmpty());
        QVERIFY(m_recorder.waitFor(control("search", 92), daysNow + 1, 30000));
        driver.key(QStringLiteral("Escape"));
        QCOMPARE(searchRequests(69), previews + 1);
        QCOMPARE(searchRequests(14), 0);
    }

    // Play: every channel streamed (2 at 20), a playback from the play time (overlap -1, every
    // channel), and the sixteen channels move in their tints.
    const QRect controls(main.x + main.width / 5, main.y + main.height * 3 / 4, main.width * 4 / 5, main.height / 4);
    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(
        driver.shot(QStringLiteral("paused")).convertToFormat(QImage::Format_RGB32), m_fixture.skin(), controls);
    QVERIFY2(bar.isValid(), "no transport buttons in the control bar");
    driver.click(bar.play.x(), bar.play.y());
    QVERIFY(m_recorder.waitFor(control("search", 14), 1, 30000));
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return control("search", 0)(r) && param(r, 0) == 0xFFFF && param(r, 1) == 2; }, 1,
        30000));
    const QJsonObject play = m_recorder.select(control("search", 14)).last();
    QCOMPARE(param(play, 0), 0xFFFFFFFFu);
    QCOMPARE(param(play, 1), 0xFFFFu);
    // The engine's time as byte time: the typed time.
    QCOMPARE(byteTime(play), typed);
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("played")), 60000);
    const QImage first = driver.shot(QStringLiteral("playing-1"));
    const auto allMoved = [&]() {
        const QImage later = driver.shot(QStringLiteral("playing-2"));
        for (const QRect &tile : tiles)
            if (first.copy(tile) == later.copy(tile))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allMoved(), 30000);

    // Playing, a time five minutes earlier set in the calendar (its minutes stepped down from the
    // time set before): the next playback request starts there.
    {
        const int plays = searchRequests(14);
        const QJsonObject calendar = openCalendar(probe, playTime);
        QVERIFY2(!calendar.isEmpty(), "the play time opened no calendar while playing");
        QRect field;
        for (const QJsonValue &value : calendar.value(QStringLiteral("widgets")).toArray())
            if (value.toObject().value(QStringLiteral("class")).toString() == QLatin1String("VxTimeEdit"))
                field = WidgetProbe::globalRect(calendar, value.toObject());
        QVERIFY(!field.isEmpty());
        driver.click(field.left() + 6, field.center().y());
        driver.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Tab"),
                        QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                        QStringLiteral("Down")});
        QVERIFY(m_recorder.waitFor(control("search", 14), plays + 1, 30000));
        QCOMPARE(byteTime(m_recorder.select(control("search", 14)).at(plays)), typed.addSecs(-300));
        driver.key(QStringLiteral("Escape"));
    }

    // Fast forward twice (2x, then 3x): a playback request each time, the second one followed
    // by the forward speed 4 (94).
    {
        int plays = searchRequests(14);
        driver.click(bar.fastForward.x(), bar.fastForward.y());
        QVERIFY(m_recorder.waitFor(control("search", 14), plays + 1, 30000));
        const int before = m_recorder.records().size();
        plays = searchRequests(14);
        driver.click(bar.fastForward.x(), bar.fastForward.y());
        QVERIFY(m_recorder.waitFor([](const QJsonObject &r) { return control("search", 94)(r) && param(r, 2) == 4; }, 1,
                                   30000));
        const QList<QJsonObject> after = m_recorder.records().mid(before);
        int playAt = -1, forwardAt = -1;
        for (int i = 0; i < after.size(); ++i) {
            if (control("search", 14)(after.at(i)) && playAt < 0)
                playAt = i;
            if (control("search", 94)(after.at(i)) && param(after.at(i), 2) == 4 && forwardAt < 0)
                forwardAt = i;
        }
        // The panel reads the speed.
        QVERIFY2(
            !probe.waitFor([](const QJsonObject &w) { return !WidgetProbe::widget(w, QStringLiteral("3x")).isEmpty(); })
                 .isEmpty(),
            "no \"3x\" shown");
        QVERIFY2(playAt >= 0 && playAt < forwardAt,
                 qPrintable(QStringLiteral("14 at %1, 94 at %2").arg(playAt).arg(forwardAt)));
    }

    // Pause: the recorder's own pause (70) with the next sequence at 24.
    {
        const int pauses = searchRequests(70);
        driver.click(bar.play.x(), bar.play.y());
        QVERIFY(m_recorder.waitFor(control("search", 70), pauses + 1, 30000));
        QCOMPARE(param(m_recorder.select(control("search", 70)).last(), 2), uint32_t(pauses + 1));
    }

    // The time line: the device's row draws where anything is recorded; unfolded, every
    // channel's row shows continuous recording (the skin's bar 63) over that span only, and no
    // other kind.
    driver.click(openerRect.center().x(), openerRect.center().y());
    const auto colourOf = [this](unsigned id) {
        GUI_SKIN::PixmapImages *image = m_fixture.skin()->get_pixmap_image(id);
        return image && image->image ? image->image->toImage().pixel(0, 0) & 0xffffff : 0u;
    };
    const QRgb summary = colourOf(7), continuous = colourOf(63);
    const QList<QRgb> others {colourOf(61), colourOf(62), colourOf(64)};
    QVERIFY(summary && continuous);
    QList<QJsonObject> views;
    QDeadlineTimer unfolding(20000);
    do {
        views = WidgetProbe::widgetsOfClass(probe.window(QStringLiteral(".")), QStringLiteral("DeviceRecinfoView"));
    } while (views.isEmpty() && !unfolding.hasExpired());
    QVERIFY2(!views.isEmpty(), "the channel rows did not open");
    const QRect rows = WidgetProbe::globalRect(probe.window(QStringLiteral(".")), views.first());
    // The columns of `colour` on a row of the shot, as [first, last].
    const auto extent = [](const QImage &shot, int y, int left, int right, QRgb colour) {
        int a = -1, b = -1;
        for (int x = left; x < right; ++x)
            if ((shot.pixel(x, y) & 0xffffff) == colour) {
                if (a < 0)
                    a = x;
                b = x;
            }
        return qMakePair(a, b);
    };
    const int left = rows.left() + 186, right = rows.right() - 16;
    QImage shot;
    QPair<int, int> recorded;
    QDeadlineTimer drawing(20000);
    bool drawn = false;
    do {
        shot = driver.shot(QStringLiteral("channel-rows")).convertToFormat(QImage::Format_RGB32);
        // The device's bar lies in the time line above the rows.
        recorded = qMakePair(-1, -1);
        for (int y = rows.top() - 1; y > rows.top() - 80 && recorded.first < 0; --y)
            recorded = extent(shot, y, left, right, summary);
        drawn = recorded.first >= 0 && extent(shot, rows.top() + 11, left, right, continuous).first >= 0;
    } while (!drawn && !drawing.hasExpired());
    QVERIFY2(drawn, "no recording drawn on the time line's rows");
    // The recording starts inside the view: the rows are empty before it.
    QVERIFY2(recorded.first > left + 10, qPrintable(QString::number(recorded.first - left)));
    for (int channel = 0; channel * 22 + 22 <= rows.height() && channel < 16; ++channel) {
        const int y = rows.top() + 22 * channel + 11;
        const QPair<int, int> run = extent(shot, y, left, right, continuous);
        QVERIFY2(qAbs(run.first - recorded.first) <= 2 && qAbs(run.second - recorded.second) <= 2,
                 qPrintable(QStringLiteral("channel %1: %2-%3, recorded %4-%5")
                                .arg(channel)
                                .arg(run.first)
                                .arg(run.second)
                                .arg(recorded.first)
                                .arg(recorded.second)));
        for (const QRgb other : others)
            QCOMPARE(extent(shot, y, left, right, other).first, -1);
    }

    // The export dialog, channels 1 and 2 checked and the size asked again: the side
    // connection's size request names them, and the dialog shows 2 GiB and 512 MiB.
    const QRect exportArea = exportButtonIn(main);
    QVERIFY2(!exportArea.isNull(), "no Export button (image 47) in the playback controls");
    const QStringList windows = driver.windowsOf(pid);
    driver.click(exportArea.center().x(), exportArea.center().y());
    const QString setup = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!setup.isEmpty(), "Export opened no setup dialog");
    WindowGeometry dialog = driver.geometry(setup);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const WindowGeometry placed = driver.geometry(setup);
            const bool same = placed.rect() == dialog.rect() && placed.width > 0;
            dialog = placed;
            return same;
        }(),
        10000);
    for (int row = 1; row <= 2; ++row)
        driver.click(dialog.x + 41 + 17 + 12, dialog.y + 261 + 34 * row + 17);
    driver.shot(QStringLiteral("export-checked"));
    const auto sizeAsked = [&] {
        QList<QJsonObject> asked;
        for (const QJsonObject &r : m_recorder.records())
            if (r.value(QStringLiteral("event")).toString() == QLatin1String("control")
                && r.value(QStringLiteral("code")).toInt() == 62)
                asked << r;
        return asked;
    };
    const int sizesBefore = sizeAsked().size();
    // The refresh button right of the size line, 372 and 242 pixels into the dialog.
    driver.click(dialog.x + 372, dialog.y + 242);
    driver.shot(QStringLiteral("export-refreshed"));
    QTRY_VERIFY_WITH_TIMEOUT(sizeAsked().size() > sizesBefore, 30000);
    QCOMPARE(param(sizeAsked().last(), 1), 0x3u);
    QString shown;
    QDeadlineTimer answering(20000);
    do {
        for (const QJsonValue &w : probe.windows()) {
            const QJsonObject window = w.toObject();
            if (WidgetProbe::widget(window, QStringLiteral("Backup Export")).isEmpty())
                continue;
            for (const QJsonValue &value : window.value(QStringLiteral("widgets")).toArray())
                if (value.toObject().value(QStringLiteral("name")).toString() == QLatin1String("size"))
                    shown = value.toObject().value(QStringLiteral("text")).toString();
        }
    } while (!shown.contains(QLatin1String("2.5GB")) && !answering.hasExpired());
    QVERIFY2(shown.contains(QLatin1String("2.5GB")), qPrintable(shown));
}

// The recorder demands a second user (107 answers 99, 1): the "DXAU Login" dialog asks; a wrong
// password is refused and the dialog asks again; each OK sends one 108, the ID at 16 and 48 and
// the password at 24; then the pictures come; neither text reaches a log.
void TestRztProgram::secondUserLogsInForPlayback()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    QVERIFY2(openPlaybackTab(main), "Playback1 did not become the current tab");
    const QRect area(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
    const QStringList beforeDrop = driver.windowsOf(m_fixture.program().processId());
    driver.drag(m_fixture.rowCentre(devices, 0),
                QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));
    QVERIFY(m_recorder.waitFor(control("search", 107), 1, 60000));
    // The recorder demands a second user (107 answers 99, 1): the "DXAU Login" dialog asks; a
    // wrong password is refused and the dialog asks again; each OK sends one 108, the ID at 16
    // and 48, the password at 24.
    QStringList afterRefused;
    const QString refused
        = answerSecondUser(beforeDrop, QLatin1String(kSecondUser), QStringLiteral("Wrong-1"), &afterRefused);
    QVERIFY2(!refused.isEmpty(), "no second-user dialog");
    QVERIFY(m_recorder.waitFor(control("search", 108), 1, 30000));
    QVERIFY(!m_recorder.select(control("search", 108)).last().value(QStringLiteral("accepted")).toBool());
    QVERIFY2(!answerSecondUser(afterRefused, QLatin1String(kSecondUser), QLatin1String(kSecondPassword)).isEmpty(),
             "the refused second user was not asked again");
    QVERIFY(m_recorder.waitFor(control("search", 108), 2, 30000));
    {
        const QList<QJsonObject> logins = m_recorder.select(control("search", 108));
        QCOMPARE(logins.size(), 2);
        const QJsonObject login = logins.last();
        QCOMPARE(login.value(QStringLiteral("short_id")).toString(), QLatin1String(kSecondUser));
        QCOMPARE(login.value(QStringLiteral("long_id")).toString(), QLatin1String(kSecondUser));
        QVERIFY(login.value(QStringLiteral("password_ok")).toBool());
        QVERIFY(login.value(QStringLiteral("accepted")).toBool());
    }
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("playback-2x2"));
    QCOMPARE(tiles.size(), 4);
    const QRect controls(main.x + main.width / 5, main.y + main.height * 3 / 4, main.width * 4 / 5, main.height / 4);
    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(
        driver.shot(QStringLiteral("paused")).convertToFormat(QImage::Format_RGB32), m_fixture.skin(), controls);
    QVERIFY2(bar.isValid(), "no transport buttons in the control bar");
    driver.click(bar.play.x(), bar.play.y());
    QVERIFY(m_recorder.waitFor(control("search", 14), 1, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("played")), 60000);
    // Neither second-user text reached the program's log or its activity log.
    {
        const QString log = driver.programLog()
            + driver.sql(QStringLiteral("activeLogDatabase.db3"), QStringLiteral("SELECT * FROM tlb_log"));
        QVERIFY(!log.contains(QLatin1String(kSecondUser)));
        QVERIFY(!log.contains(QLatin1String(kSecondPassword)));
    }
}

// A paused playback tab filled behind another tab, as Automatic Restore fills a restored screen
// at the next start (Yes to its question), shows each channel's picture at the time it opened on
// once it is made current, without Play: the pictures its paused seek brought while it was not on
// screen were dropped, and every tile showed the logo until Play.
void TestRztProgram::pausedPlaybackRestoredWithItsPictures()
{
    QString failure;
    QVERIFY2(ProgramRecorder::storeRzt(m_fixture.driver(),
                                       {QLatin1String(kName), m_recorder.port(), m_recorder.webPort(), 4, 0}, &failure),
             qPrintable(failure));
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(m_recorder.waitFor(isEvent("login"), 3, 60000), "the program did not log in to the recorder");
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    QVERIFY2(dropOnPlayback1(main, devices, &failure), qPrintable(failure));
    QVERIFY(m_recorder.waitFor(control("search", 69), 1, 60000));
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("playback-2x2"));
    QCOMPARE(tiles.size(), 4);
    m_fixture.screen().parkPointer(main);
    QVERIFY2(WaitFor([&] { return tilesShowTheirChannels(tiles, QStringLiteral("paused")); }, 60000),
             "the paused tab shows no pictures");

    // Live 1 current at the exit: the restore fills Playback1 behind it.
    ProgramDriver &driver = m_fixture.driver();
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRgb current = header->colors->selected.rgb() | 0xff000000u;
    const auto currentTab = [&](const char *shotName) {
        return currentTabIn(driver.shot(QLatin1String(shotName)), main.rect(), current);
    };
    const QRect playbackTab = currentTab("playback-tab");
    QVERIFY(!playbackTab.isNull());
    driver.click(playbackTab.left() - playbackTab.width() / 2, playbackTab.center().y());
    QVERIFY(WaitFor([&] { return currentTab("live-tab").right() < playbackTab.left(); }, 10000));
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));

    const QString preferences = driver.dataDir() + QStringLiteral("/Preference.xml");
    QFile file(preferences);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(preferences));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QRegularExpression restore(QStringLiteral("<auto_restore_enable>\\d*</auto_restore_enable>"));
    QVERIFY2(text.contains(restore), qPrintable(text));
    text.replace(restore, QStringLiteral("<auto_restore_enable>1</auto_restore_enable>"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    const int previews = searchRequests(69);
    const int plays = searchRequests(14);
    const int restartedAt = driver.programLog().size();
    QVERIFY(driver.start(m_fixture.program()));
    const QString login = driver.waitForWindow(QStringLiteral("^Login$"), ProgramDriver::kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000), "the splash stays");
    driver.typeLogin(login, QLatin1String(RecorderProgramFixture::kUser),
                     QLatin1String(RecorderProgramFixture::kUserPassword));
    const QString question = QStringLiteral("^Do you want to restore the last session\\?$");
    const QString box = driver.waitForWindow(question, 30000);
    QVERIFY2(!box.isEmpty(), "no restore question");
    QVERIFY2(driver.answerBox(box, question, true), "the restore question stays");
    // The restored tab's paused seek: its pictures come while Live 1 is current, and the tab is
    // shown once the hidden panel has dropped one of each tile (shown before, nothing is lost).
    QVERIFY(m_recorder.waitFor(control("search", 69), previews + 1, 60000));
    const QDateTime restoredAt = byteTime(m_recorder.select(control("search", 69)).at(previews));
    const auto droppedTiles = [&] {
        QSet<QString> dropped;
        static const QRegularExpression line(QStringLiteral("frame dropped off screen, tile (\\d+)"));
        for (auto it = line.globalMatch(driver.programLog().mid(restartedAt)); it.hasNext();)
            dropped.insert(it.next().captured(1));
        return dropped.size();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(droppedTiles() >= tiles.size(), "the hidden tab got no pictures of its seek", 60000);
    driver.click(playbackTab.center().x(), playbackTab.center().y());
    m_fixture.screen().parkPointer(main);
    QVERIFY2(WaitFor([&] { return tilesShowTheirChannels(tiles, QStringLiteral("restored")); }, 60000),
             "the restored paused tab shows no pictures");
    // Paused at the time it was restored to: previews there only, no playback.
    for (const QJsonObject &preview : m_recorder.select(control("search", 69)).mid(previews))
        QCOMPARE(byteTime(preview), restoredAt);
    QCOMPARE(searchRequests(14), plays);
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
}

namespace {

// The frequency of a clip's audio from its zero crossings, decoded to 8 kHz mono by ffmpeg.
double toneOf(const QString &clip)
{
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip, QStringLiteral("-map"),
                  QStringLiteral("0:a"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                  QStringLiteral("8000"), QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
    if (!decode.waitForFinished(60000))
        return 0;
    const QByteArray pcm = decode.readAllStandardOutput();
    const auto *samples = reinterpret_cast<const int16_t *>(pcm.constData());
    const int count = pcm.size() / 2;
    int crossings = 0;
    for (int i = 1; i < count; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return count ? crossings / 2.0 / (count / 8000.0) : 0;
}

} // namespace

void TestRztProgram::registerAndExport()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    QVERIFY2(dropOnPlayback1(main, devices, &failure), qPrintable(failure));
    QVERIFY(m_recorder.waitFor(control("search", 90), 1, 60000));

    // "Backup Export" of channels 1 and 2 over the dialog's default minute, as MP4.
    const WindowGeometry dialog = openExportOfChannels12(main, &failure);
    QVERIFY2(dialog.width > 0, qPrintable(failure));
    const qint64 pid = m_fixture.program().processId();
    QStringList windows = driver.windowsOf(pid);
    driver.click(dialog.x + dialog.width / 2 - 4 - 67, dialog.y + dialog.height - 8 - 17);
    const QString status = driver.waitForNewWindowOf(pid, windows, 20000);
    QVERIFY2(!status.isEmpty(), "no export status dialog");

    // The export connection: its login, the version, the second-user check, the overlapped
    // sections, the size, the export and the channel change, each with the two channels' mask.
    QVERIFY(m_recorder.waitFor(control("export", 0), 1, 60000));
    const QList<QJsonObject> logins = m_recorder.select(isEvent("login"));
    const QJsonObject exportConnection = m_recorder.select(control("export", 63)).value(0);
    for (const QJsonObject &login : logins) {
        // The main stream's purpose when the export asks it ("Stream1"), else the second's.
        const int purpose = login.value(QStringLiteral("purpose")).toInt();
        if (login.value(QStringLiteral("conn")) == exportConnection.value(QStringLiteral("conn")))
            QVERIFY2(purpose == 100 || purpose == 127, qPrintable(QString::number(purpose)));
    }
    QVERIFY(!m_recorder.select(control("export", 107)).isEmpty());
    // The dialog estimated the size when the channels were ticked, so the executer starts with that
    // size and need not ask it again: the export's own window request is what follows.
    QVERIFY(m_recorder.waitFor(control("export", 62), 1, 60000));
    QCOMPARE(param(m_recorder.select(control("export", 62)).value(0), 1), 0x3u);
    QCOMPARE(param(exportConnection, 1), 0x3u);
    const QJsonObject channels = m_recorder.select(control("export", 0)).value(0);
    QCOMPARE(param(channels, 0), 0x3u);
    QCOMPARE(param(channels, 1), 2u);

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
    } while (rows < 1 && !exporting.hasExpired());
    // One row for the export, whose file name stands for each channel's clip.
    QVERIFY2(rows >= 1, "the export's status row did not reach \"Completed\"");
    driver.shot(QStringLiteral("completed"));
    driver.closeFromDesktop(status);

    // One clip a channel: H.264 and AAC, a minute within a GOP, 1800 frames, clean to decode,
    // the tone at 440 Hz; nothing left half-written.
    QStringList clips, parts;
    QDirIterator it(driver.homePath(QStringLiteral("home")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".mp4")))
            clips << path;
        if (path.endsWith(QLatin1String(".part")))
            parts << path;
    }
    QCOMPARE(clips.size(), 2);
    QVERIFY2(parts.isEmpty(), qPrintable(parts.join(QLatin1Char(' '))));
    for (const QString &clip : qAsConst(clips)) {
        const QString codecs = driver.tool(QStringLiteral("ffprobe"),
                                           {QStringLiteral("-v"), QStringLiteral("error"),
                                            QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name"),
                                            QStringLiteral("-of"), QStringLiteral("csv=p=0"), clip});
        const QStringList streams = codecs.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(streams.count(QStringLiteral("h264")) == 1 && streams.count(QStringLiteral("aac")) == 1,
                 qPrintable(codecs));
        const QStringList video
            = driver
                  .tool(QStringLiteral("ffprobe"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                         QStringLiteral("v"), QStringLiteral("-count_packets"), QStringLiteral("-show_entries"),
                         QStringLiteral("stream=duration,nb_read_packets"), QStringLiteral("-of"),
                         QStringLiteral("csv=p=0"), clip})
                  .trimmed()
                  .split(QLatin1Char(','));
        QVERIFY2(video.size() == 2, qPrintable(video.join(QLatin1Char(','))));
        QVERIFY2(qAbs(video.at(0).toDouble() - 60.0) <= 1.0, qPrintable(video.join(QLatin1Char(','))));
        QVERIFY2(qAbs(video.at(1).toInt() - 1800) <= 30, qPrintable(video.join(QLatin1Char(','))));
        QProcess decode;
        decode.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip, QStringLiteral("-f"),
                      QStringLiteral("null"), QStringLiteral("-")});
        QVERIFY(decode.waitForFinished(60000));
        QCOMPARE(decode.readAllStandardError(), QByteArray());
        const double tone = toneOf(clip);
        QVERIFY2(qAbs(tone - 440.0) <= 5.0, qPrintable(QString::number(tone)));
    }
    const QString successes = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = %1 AND device_name = '%2'")
                                  .arg(int(DEVICE_LOG_EXPORT_SUCCESS))
                                  .arg(QLatin1String(kName));
    QTRY_VERIFY_WITH_TIMEOUT(driver.sql(QStringLiteral("activeLogDatabase.db3"), successes).toInt() >= 1, 30000);

    // The recorder closing 20 s into the next export: it failed (a failure row), no clip of it,
    // nothing half-written.
    const int port = m_recorder.port();
    const int webPort = m_recorder.webPort();
    m_recorder.stop();
    QString error;
    QVERIFY2(startRecorder(&error, port, webPort, {QStringLiteral("--export-close-after"), QStringLiteral("20")}),
             qPrintable(error));
    const WindowGeometry again = openExportOfChannels12(main, &failure);
    QVERIFY2(again.width > 0, qPrintable(failure));
    windows = driver.windowsOf(pid);
    driver.click(again.x + again.width / 2 - 4 - 67, again.y + again.height - 8 - 17);
    const QString failedStatus = driver.waitForNewWindowOf(pid, windows, 20000);
    QVERIFY2(!failedStatus.isEmpty(), "no export status dialog for the second export");
    QVERIFY(m_recorder.waitFor(isEvent("export_end"), 1, 60000));
    QVERIFY(m_recorder.select(isEvent("export_end")).value(0).value(QStringLiteral("early")).toBool());
    const QString failures = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = %1 AND device_name = '%2'")
                                 .arg(int(DEVICE_LOG_EXPORT_FAILED))
                                 .arg(QLatin1String(kName));
    QTRY_VERIFY_WITH_TIMEOUT(driver.sql(QStringLiteral("activeLogDatabase.db3"), failures).toInt() >= 1, 60000);
    driver.shot(QStringLiteral("failed"));
    QStringList after;
    QDirIterator listing(driver.homePath(QStringLiteral("home")), QDir::Files, QDirIterator::Subdirectories);
    while (listing.hasNext()) {
        const QString path = listing.next();
        if (path.endsWith(QLatin1String(".mp4")) || path.endsWith(QLatin1String(".part")))
            after << path;
    }
    after.sort();
    clips.sort();
    QCOMPARE(after, clips);
}

void TestRztProgram::upgradeFirmwareFromSetup()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const QString image = driver.homePath(QStringLiteral("fw.img"));
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes(10000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) >> 3);
        file.write(bytes);
    }

    // Setup, the recorder's row, its menu's "F/W Upgrade" (past the disabled "Quick View"), the
    // image typed into the file dialog.
    const QRect frame = m_fixture.openSetup(&failure);
    QVERIFY2(!frame.isEmpty(), qPrintable(failure));
    // The recorder's row, the first of the device list: its name 593 px right and 214 px below
    // the window's corner.
    driver.shot(QStringLiteral("setup-open"));
    const QPoint row(frame.left() + 593, frame.top() + 214);
    driver.click(row.x(), row.y());
    driver.shot(QStringLiteral("row-chosen"));
    QString files;
    for (int attempt = 0; attempt < 3 && files.isEmpty(); ++attempt) {
        driver.xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                        QStringLiteral("click"), QStringLiteral("3")});
        QTest::qWait(500);
        driver.shot(QStringLiteral("menu"));
        for (int i = 0; i < 6; ++i)
            driver.key(QStringLiteral("Down"));
        driver.key(QStringLiteral("Return"));
        files = driver.waitForWindow(QStringLiteral("Open File"), 10000);
        if (files.isEmpty())
            driver.key(QStringLiteral("Escape"));
    }
    QVERIFY2(!files.isEmpty(), "\"F/W Upgrade\" opened no file dialog");
    driver.activate(files);
    driver.typeText(image);
    driver.key(QStringLiteral("Return"));
    QVERIFY(driver.waitForNoWindow(QStringLiteral("Open File"), 10000));

    // The upgrade window's setup connection logs in on the stream port and uploads: the
    // information, the name, the size, five chunks in sequence, the end; the bytes arrive whole.
    QVERIFY(m_recorder.waitFor(isEvent("upgrade"), 1, 60000));
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return isEvent("upgrade")(r) && r.value(QStringLiteral("code")).toInt() == 262; }, 1,
        60000));
    const auto upgrades = [this](int code) {
        QList<QJsonObject> found;
        for (const QJsonObject &r : m_recorder.select(isEvent("upgrade")))
            if (r.value(QStringLiteral("code")).toInt() == code)
                found << r;
        return found;
    };
    QCOMPARE(upgrades(256).size(), 1);
    const QJsonObject name = upgrades(264).value(0);
    QCOMPARE(name.value(QStringLiteral("size")).toInt(), 204);
    QCOMPARE(name.value(QStringLiteral("name")).toString(), QStringLiteral("fw.img"));
    QVERIFY(name.value(QStringLiteral("padded")).toBool());
    QCOMPARE(upgrades(258).value(0).value(QStringLiteral("file_size")).toInt(), 10000);
    QList<int> lengths, sequences;
    for (const QJsonObject &chunk : upgrades(260)) {
        lengths << chunk.value(QStringLiteral("length")).toInt();
        sequences << chunk.value(QStringLiteral("sequence")).toInt();
    }
    QCOMPARE(lengths, (QList<int> {2048, 2048, 2048, 2048, 1808}));
    QCOMPARE(sequences, (QList<int> {1, 2, 3, 4, 5}));
    const QJsonObject end = upgrades(262).value(0);
    QCOMPARE(end.value(QStringLiteral("flag")).toInt(), 1);
    QFile sent(image);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    QCOMPARE(end.value(QStringLiteral("sha256")).toString().toLatin1(),
             QCryptographicHash::hash(sent.readAll(), QCryptographicHash::Sha256).toHex());

    // The row reaches "Completed" (the skin's picture 20 beside its text).
    GUI_SKIN::PixmapImages *completed = m_fixture.skin()->get_pixmap_image(20);
    QVERIFY(completed && completed->image);
    const QImage done = completed->image->toImage().convertToFormat(QImage::Format_ARGB32);
    bool shown = false;
    QDeadlineTimer upgrading(30000);
    do {
        shown = !findImage(driver.shot(QStringLiteral("upgrade")).convertToFormat(QImage::Format_RGB32), done,
                           main.rect())
                     .isEmpty();
    } while (!shown && !upgrading.hasExpired());
    QVERIFY2(shown, "the upgrade row did not reach \"Completed\"");
}

// A recorder that keeps its connections open and answers nothing, logins included (the recorder's
// SILENCE): the live session goes stale and ends, and each reconnection's logins go unanswered.
// The Device log has one loss and no connect row, and the Status tab's row of the recorder stays
// greyed without figures across two reconnections; answering again, one connect row, the row back
// and the event subscription asked again. The live and event connections waited for an unanswered
// login for good, so the recorder answering again was never logged in to.
void TestRztProgram::silentRecorderStaysLostUntilItAnswers()
{
    QString failure;
    QVERIFY2(!registerAndDrop(&failure, Registration::Stored).isEmpty(), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const auto logRows = [&](int kind) {
        return driver
            .sql(QStringLiteral("activeLogDatabase.db3"),
                 QStringLiteral("SELECT count(*) FROM tlb_log WHERE category = 2 AND log = %1 AND device_name = '%2'")
                     .arg(kind)
                     .arg(QLatin1String(kName)))
            .toInt();
    };
    // The recorder's rows of the Status tab's refreshes after `from` in the program's log, as
    // "state figures" (state 0 the greyed picture; Bps, Fps, Resolution, Codec).
    const QRegularExpression rowLine(QStringLiteral("status row \"%1\" state (\\d+) figures (\\S*)").arg(kName));
    const auto rowsSince = [&](int from) {
        QStringList rows;
        for (auto it = rowLine.globalMatch(driver.programLog(), from); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            rows << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        return rows;
    };
    const QString lost = QStringLiteral("0 -|-|-|-");

    // The Status tab (Live 1, Playback1, Event, Map1, Status: the fifth) in front.
    const WindowGeometry &main = m_fixture.mainWindow();
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRect live
        = currentTabIn(driver.shot(QStringLiteral("tabs")), main.rect(), header->colors->selected.rgb() | 0xff000000u);
    QVERIFY2(!live.isNull(), "no current tab in the main window");
    driver.click(live.center().x() + 4 * live.width(), live.center().y());
    const int shown = driver.programLog().size();
    QTRY_VERIFY_WITH_TIMEOUT(!rowsSince(shown).isEmpty() && !rowsSince(shown).last().startsWith(QLatin1Char('0')),
                             60000);
    QTRY_COMPARE_WITH_TIMEOUT(logRows(0), 1, 30000);
    QCOMPARE(logRows(2), 0);

    const auto stream1Logins = [&] {
        return m_recorder
            .select([](const QJsonObject &r) {
                return isEvent("login")(r) && r.value(QStringLiteral("kind")).toString() == QLatin1String("stream1");
            })
            .size();
    };
    QVERIFY(m_recorder.command(QStringLiteral("SILENCE")));
    const int loginsBefore = stream1Logins();
    // The stale end comes about a minute after the last status answer.
    QTRY_VERIFY2_WITH_TIMEOUT(logRows(2) == 1, qPrintable(rowsSince(shown).join(QLatin1Char(','))), 120000);
    QTRY_VERIFY2_WITH_TIMEOUT(!rowsSince(shown).isEmpty() && rowsSince(shown).last() == lost,
                              qPrintable(rowsSince(shown).join(QLatin1Char(','))), 30000);
    const int lostAt = driver.programLog().lastIndexOf(rowLine);
    driver.shot(QStringLiteral("silent-lost"));
    // Two reconnections' logins, each unanswered: nothing reads connected meanwhile.
    QDeadlineTimer reconnecting(150000);
    while (stream1Logins() < loginsBefore + 2 && !reconnecting.hasExpired()) {
        QCOMPARE(logRows(0), 1);
        QTest::qWait(500);
    }
    QVERIFY2(stream1Logins() >= loginsBefore + 2,
             qPrintable(QStringLiteral("%1 logins after the silence").arg(stream1Logins() - loginsBefore)));
    QCOMPARE(logRows(0), 1);
    QCOMPARE(logRows(2), 1);
    const QStringList silentRows = rowsSince(lostAt);
    QVERIFY2(std::all_of(silentRows.cbegin(), silentRows.cend(), [&](const QString &row) { return row == lost; }),
             qPrintable(silentRows.join(QLatin1Char(','))));

    // Answering again: the next reconnection logs in, once.
    const int eventAsks = m_recorder.select(control("event", 35)).size();
    QVERIFY(m_recorder.command(QStringLiteral("RESUME")));
    const int resumed = driver.programLog().size();
    QTRY_COMPARE_WITH_TIMEOUT(logRows(0), 2, 120000);
    // The event connection logs in again too: its subscription follows an answered login only.
    QVERIFY(m_recorder.waitFor(control("event", 35), eventAsks + 1, 60000));
    QTRY_VERIFY2_WITH_TIMEOUT(!rowsSince(resumed).isEmpty() && !rowsSince(resumed).last().startsWith(QLatin1Char('0')),
                              qPrintable(rowsSince(resumed).join(QLatin1Char(','))), 60000);
    driver.shot(QStringLiteral("resumed"));
    QCOMPARE(logRows(0), 2);
    QCOMPARE(logRows(2), 1);
}

QTEST_MAIN(TestRztProgram)
#include "tst_rztprogram.moc"
