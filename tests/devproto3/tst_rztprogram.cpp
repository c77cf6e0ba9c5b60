// The operator's path with an RZT recorder (tests/peers/rzt_recorder.py as a recorder of sixteen
// channels, four tinted clips among them) through the real program's windows only, under Xvfb and
// openbox with xdotool, from a fresh home with no device stored: Setup, Add Device, "Recorder",
// the recorder's web and video ports and its account, OK, Save, Close; the recorder dropped on a
// 2 x 2 layout shows channels 1-4 in their tints and moving; the recorder saw the scrambled
// logins of its two live connections and its event connection, the main stream's mask and the
// event subscription;
// 3 x 3 moves the four channels to the second stream and 2 x 2 back; stopped, the program logs
// the loss; started again, the pictures come back.
// Played back: the recorder registered with sixteen channels (a recording from 45 minutes before
// now, its clock 9 h ahead) dropped on Playback1 fills 4 x 4; its search connection logs in, asks
// the recorder's information, the second-user check, the recorded range, the one-minute table of
// the view and streams every channel; Play asks a playback from the play time and the sixteen tiles
// move in their channels' tints; the time line's channel rows show continuous recording over the
// recorded span only; the export dialog with channels 1 and 2 asks the size on a side connection
// and shows "2.5GB".
#include "ManualRegisterDriver.h"
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"
#include "RztRecords.h"
#include "WidgetLayout.h"

#include "Database/ActiveLogStruct.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTest>

#include <cmath>

using namespace RztRecords;

namespace {

constexpr const char *kName = "Vault";

} // namespace

class TestRztProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registerAndWatchLive();
    void registerAndPlayBack();
    void registerAndExport();
    void upgradeFirmwareFromSetup();

private:
    bool startRecorder(QString *error, int port = 0, int webPort = 0, const QStringList &extra = {});
    // `channels` picks the Channel list's entry (1, 4, 8, 16, 32); 4, the type's own, when 0.
    bool addRecorderInSetup(QString *failure, int channels = 0);
    // Each tile shows its channel's tint (tile i channel i).
    bool tilesShowTheirChannels(const QList<QRect> &tiles, const QString &shotName);
    // The function bar's Export button (image 47): the lowest place of that picture.
    QRect exportButtonIn(const WindowGeometry &main);
    // The export dialog opened from the function bar with channels 1 and 2 checked; width 0 and
    // `failure` when it did not open.
    WindowGeometry openExportOfChannels12(const WindowGeometry &main, QString *failure);
    // Playback1 made the current tab and the recorder dropped on its tiles.
    bool dropOnPlayback1(const WindowGeometry &main, const QPoint &devices, QString *failure);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_rztprogram")};
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};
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
    m_fixture.driver().setLoggingRules(QStringLiteral(
        "ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true;ruridure.devproto3.*.debug=true"));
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
                         QStringLiteral("--record-span=-35100/+600")};
    if (webPort)
        options << QStringLiteral("--web-port") << QString::number(webPort);
    options << extra;
    return m_recorder.start(options, error, port);
}

bool TestRztProgram::addRecorderInSetup(QString *failure, int channels)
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
    if (channels) {
        // The Channel list of the recorder group, 128 pixels above the login ID's row, 66 left.
        const int row = QList<int> {1, 4, 8, 16, 32}.indexOf(channels);
        const QRect login = add.fieldArea(ManualRegisterDriver::LoginId);
        const QPoint box(login.left() + 50 - 66, login.top() + 12 - 128);
        const QImage before = driver.shot(QStringLiteral("channels-before")).copy(box.x() - 50, box.y() - 10, 90, 20);
        bool picked = false;
        for (int attempt = 0; attempt < 3 && !picked; ++attempt) {
            const QStringList windows = driver.windowsOf(pid);
            driver.click(box.x(), box.y());
            const QString list = driver.waitForNewWindowOf(pid, windows, 15000);
            if (list.isEmpty())
                continue;
            QThread::msleep(300);
            const WindowGeometry rows = driver.geometry(list);
            driver.click(rows.x + rows.width / 2, rows.y + 22 * row + 11);
            QDeadlineTimer gone(15000);
            while (driver.windowsOf(pid).contains(list) && !gone.hasExpired())
                QThread::msleep(200);
            QThread::msleep(300);
            picked = driver.shot(QStringLiteral("channels-picked")).copy(box.x() - 50, box.y() - 10, 90, 20) != before;
        }
        if (!picked) {
            *failure = QStringLiteral("the Channel list did not take %1").arg(channels);
            return false;
        }
    }
    driver.shot(QStringLiteral("filled"));
    add.press(ManualRegisterDriver::Ok);
    if (!add.waitClosed(60000)) {
        driver.shot(QStringLiteral("ok-left-open"));
        *failure = QStringLiteral("OK left the manual window open");
        return false;
    }
    return m_fixture.saveAndCloseSetup(frame, failure);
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

void TestRztProgram::registerAndWatchLive()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure), qPrintable(failure));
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
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")), 4);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("live"));
    QCOMPARE(tiles.size(), 4);
    driver.drag(m_fixture.rowCentre(devices, 0), tiles.first().center());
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

void TestRztProgram::registerAndPlayBack()
{
    WidgetProbe probe(m_fixture.driver());
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure, 16), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");

    QVERIFY2(dropOnPlayback1(main, devices, &failure), qPrintable(failure));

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

    // Play: every channel streamed (2 at 20), a playback from the play time (overlap -1, every
    // channel), and the sixteen channels move in their tints.
    const QRect controls(main.x + main.width / 5, main.y + main.height * 3 / 4, main.width * 4 / 5, main.height / 4);
    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(
        driver.shot(QStringLiteral("paused")).convertToFormat(QImage::Format_RGB32), m_fixture.skin(), controls);
    QVERIFY2(bar.isValid(), "no transport buttons in the control bar");
    const QDateTime clicked = QDateTime::currentDateTimeUtc();
    driver.click(bar.play.x(), bar.play.y());
    QVERIFY(m_recorder.waitFor(control("search", 14), 1, 30000));
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return control("search", 0)(r) && param(r, 0) == 0xFFFF && param(r, 1) == 2; }, 1,
        30000));
    const QJsonObject play = m_recorder.select(control("search", 14)).last();
    QCOMPARE(param(play, 0), 0xFFFFFFFFu);
    QCOMPARE(param(play, 1), 0xFFFFu);
    {
        // The engine's time as byte time: the middle of the hour up to the drop, where it paused.
        const QByteArray raw = QByteArray::fromHex(play.value(QStringLiteral("raw")).toString().toLatin1());
        QVERIFY(raw.size() >= 32);
        const QDateTime asked(QDate(2000 + raw.at(24), raw.at(25), raw.at(26)),
                              QTime(raw.at(27), raw.at(28), raw.at(29)), Qt::UTC);
        QVERIFY2(qAbs(asked.secsTo(clicked) - 1800) < 300, qPrintable(asked.toString(Qt::ISODate)));
    }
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

    // The time line: the device's row draws where anything is recorded; unfolded, every
    // channel's row shows continuous recording (the skin's bar 63) over that span only, and no
    // other kind.
    // A widget of the program by its object name, on the screen; empty when none is shown.
    const auto named = [&probe](const QString &name) {
        for (const QJsonValue &w : probe.windows()) {
            for (const QJsonValue &value : w.toObject().value(QStringLiteral("widgets")).toArray()) {
                if (value.toObject().value(QStringLiteral("name")).toString() == name)
                    return WidgetProbe::globalRect(w.toObject(), value.toObject());
            }
        }
        return QRect();
    };
    const QRect openerRect = named(QStringLiteral("btnCamInfoOpen"));
    QVERIFY2(!openerRect.isEmpty(), "no REC Information button in the time line");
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
    const WindowGeometry dialog = openExportOfChannels12(main, &failure);
    QVERIFY2(dialog.width > 0, qPrintable(failure));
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

namespace {

// The frequency of a clip's audio from its zero crossings, decoded to 8 kHz mono by ffmpeg.
double toneOf(const QString &clip)
{
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip,
                                            QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-ac"),
                                            QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("8000"),
                                            QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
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
    QVERIFY(!m_recorder.select(control("export", 48)).isEmpty());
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
                                           {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                            QStringLiteral("stream=codec_name"), QStringLiteral("-of"),
                                            QStringLiteral("csv=p=0"), clip});
        const QStringList streams = codecs.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(streams.count(QStringLiteral("h264")) == 1 && streams.count(QStringLiteral("aac")) == 1,
                 qPrintable(codecs));
        const QStringList video = driver.tool(QStringLiteral("ffprobe"),
                                              {QStringLiteral("-v"), QStringLiteral("error"),
                                               QStringLiteral("-select_streams"), QStringLiteral("v"),
                                               QStringLiteral("-count_packets"), QStringLiteral("-show_entries"),
                                               QStringLiteral("stream=duration,nb_read_packets"), QStringLiteral("-of"),
                                               QStringLiteral("csv=p=0"), clip})
                                      .trimmed()
                                      .split(QLatin1Char(','));
        QVERIFY2(video.size() == 2, qPrintable(video.join(QLatin1Char(','))));
        QVERIFY2(qAbs(video.at(0).toDouble() - 60.0) <= 1.0, qPrintable(video.join(QLatin1Char(','))));
        QVERIFY2(qAbs(video.at(1).toInt() - 1800) <= 30, qPrintable(video.join(QLatin1Char(','))));
        QProcess decode;
        decode.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                                                clip, QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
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
    QVERIFY(m_recorder.waitFor([](const QJsonObject &r) { return isEvent("upgrade")(r) && r.value(QStringLiteral("code")).toInt() == 262; }, 1, 60000));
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

QTEST_MAIN(TestRztProgram)
#include "tst_rztprogram.moc"
