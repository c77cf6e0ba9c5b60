// The real program's time line under Xvfb and openbox over the emulated four-channel recorder of
// the SDK protocol, which records channels 0 and 1 over 2026-03-02 (UTC) but not 10:20-10:40.
// The recorder dropped on Playback1; the time line found in screenshots by its background
// colour. Wheel steps widen the view to the whole day (ticks five minutes apart after the first,
// one record-status request of six hours for it); three steps narrow it again about the gap, whose
// edges then give the scale. In that one-hour view: tick columns a minute apart, the majors every
// ten minutes reaching up to y 33, the bar missing over the gap only; a click in the gap seeks
// there once, with the handle's pixels from x - 7 at y 27; a click at 10:45 and a drag from
// 10:45 to 10:50 each give one seek, to where the button went up. Three quick wheel steps widen
// once; the scale dragged 200 px moves its ticks along and asks once at the release. A bookmark
// added while paused is stored under its proposed name at the play time with its flag at y 44,
// not twice, and its flag's "&Delete" removes both. "Export" frames the set-up dialog's default
// range, play time +-30 s, follows a start stepped in the dialog and goes at Cancel; "Thumbnail" opens the strip, asked
// for once, with the recorder's pictures over recordings and the default picture over the gap.
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"
#include "Settled.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QTest>

#include <functional>

using namespace RecorderLog;

namespace {

const qint64 kDay = QDateTime(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
const qint64 kGapStart = kDay + 10 * 3600 + 20 * 60;
const qint64 kGapEnd = kDay + 10 * 3600 + 40 * 60;

// Runs [first, last) of columns in [left, right) at y whose pixel is (or, with `equal` false,
// is not) the colour.
QList<QPair<int, int>> Runs(const QImage &shot, int y, int left, int right, QRgb colour, bool equal, int least = 1)
{
    QList<QPair<int, int>> runs;
    int start = -1;
    for (int x = left; x <= right; ++x) {
        const bool on = x < right && ((shot.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) == equal;
        if (on && start < 0)
            start = x;
        if (!on && start >= 0) {
            if (x - start >= least)
                runs << qMakePair(start, x);
            start = -1;
        }
    }
    return runs;
}

// The gaps of the recording bar: background runs wider than the view's last column, which lies
// outside the scene.
QList<QPair<int, int>> Gaps(const QImage &shot, int y, int left, int right, QRgb background)
{
    return Runs(shot, y, left, right, background, true, 3);
}

// Columns in [left, right) at y of the colour.
QList<int> Columns(const QImage &shot, int y, int left, int right, QRgb colour)
{
    QList<int> columns;
    for (int x = left; x < right; ++x)
        if ((shot.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
            columns << x;
    return columns;
}

// The play line's colour.
const QRgb kPlayLine = QColor(59, 135, 192).rgb();

} // namespace

class TestTimeLineProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void scaleSeekAndZoom();

private:
    // The time line in a new screenshot: its left and right ends and its top row; a null
    // rectangle when none is seen.
    QRect findTimeLine(const QImage &shot) const;
    QImage shot(const QString &name);
    // A screenshot once the time line (before it is found, the whole screen) is alike in two in a
    // row: a zoom's animation or a repaint has ended.
    QImage settledShot(const QString &name);
    // The settled screenshot after `turn` (wheel steps) has changed the ticks of `line`.
    QImage afterZoom(const std::function<void()> &turn, const QRect &line, const QString &name);
    int thumbnailAsks();
    void wheel(QPoint at, int button);
    // Seeks (playback requests that set a time) the emulator logged after the first `skip`.
    QList<qint64> seeks();
    // Starts of the per-minute record-status requests the emulator logged.
    QList<qint64> recordStatusRequests();

    RecorderProgramFixture m_fixture {QStringLiteral("tst_timelineprogram")};
    QRgb m_background = 0;
    QRgb m_tick = 0;
    WindowGeometry m_main;
    QRect m_band; // the time line, once found
};

void TestTimeLineProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    m_background = m_fixture.skin()->get_define_color(11)->rgb();
    m_tick = m_fixture.skin()->get_define_color(9)->rgb();
}

void TestTimeLineProgram::init()
{
    QString error;
    m_fixture.recorder().setCameras(4);
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    QVERIFY2(m_fixture.recorder().restartEmulator(
                 {QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(kDay).arg(kDay + 86400),
                  QStringLiteral("--recorded-channels"), QStringLiteral("0,1"), QStringLiteral("--gaps"),
                  QStringLiteral("%1-%2").arg(kGapStart).arg(kGapEnd), QStringLiteral("--paused-seeks"),
                  QStringLiteral("hold"), QStringLiteral("--search-states"), QStringLiteral("1,1,4")},
                 &error),
             qPrintable(error));
}

void TestTimeLineProgram::cleanup()
{
    m_fixture.cleanup();
}

QImage TestTimeLineProgram::shot(const QString &name)
{
    // The pointer parked off the time line, so that it hides nothing there.
    m_fixture.driver().xdotool({QStringLiteral("mousemove"), QString::number(m_main.x + m_main.width / 2),
                                QString::number(m_main.y + m_main.height / 3)});
    return m_fixture.driver().shot(name).convertToFormat(QImage::Format_RGB32);
}

QImage TestTimeLineProgram::settledShot(const QString &name)
{
    QImage last = shot(name);
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        const QImage next = shot(name);
        const QRect band = m_band.isNull() ? next.rect() : m_band;
        if (next.copy(band) == last.copy(band))
            return next;
        last = next;
    }
    return last;
}

QImage TestTimeLineProgram::afterZoom(const std::function<void()> &turn, const QRect &line, const QString &name)
{
    const auto ticksOf = [&](const QImage &picture) {
        return Columns(picture, line.top() + 55, line.left(), line.right() + 1, m_tick)
            + Columns(picture, line.top() + 33, line.left(), line.right() + 1, m_tick);
    };
    const QList<int> before = ticksOf(settledShot(name));
    turn();
    QImage picture;
    QDeadlineTimer zooming(30000);
    do
        picture = settledShot(name);
    while (ticksOf(picture) == before && !zooming.hasExpired());
    return picture;
}

int TestTimeLineProgram::thumbnailAsks()
{
    m_fixture.recorder().refresh();
    int n = 0;
    for (const QJsonObject &record : m_fixture.recorder().device().records())
        n += isRequest(record, 0x2200);
    return n;
}

QRect TestTimeLineProgram::findTimeLine(const QImage &shot) const
{
    const int left = m_main.x + m_main.width / 5;
    const int right = std::min(shot.width(), m_main.x + m_main.width);
    for (int y = m_main.y + m_main.height / 2; y < std::min(shot.height(), m_main.y + m_main.height); ++y) {
        for (const auto &run : Runs(shot, y, left, right, m_background, true))
            if (run.second - run.first >= 600) {
                // Row 0 carries the leading date caption at its left end: the end comes from a
                // row between the caption and the labels.
                const auto below = Runs(shot, y + 12, left, right, m_background, true);
                int start = run.first;
                for (const auto &other : below)
                    if (other.second == run.second)
                        start = other.first;
                return QRect(QPoint(start, y), QPoint(run.second - 1, y + 82));
            }
    }
    return QRect();
}

void TestTimeLineProgram::wheel(QPoint at, int button)
{
    m_fixture.driver().xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                QStringLiteral("click"), QString::number(button)});
}

QList<qint64> TestTimeLineProgram::seeks()
{
    return m_fixture.recorder().seeks();
}

void TestTimeLineProgram::scaleSeekAndZoom()
{
    QString failure;
    m_main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no device section");
    QVERIFY2(m_fixture.recorder().waitForLoginAnswers(3, 30000), "the program's three logins were not answered");
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    const QRgb current = header->colors->selected.rgb() | 0xff000000u;
    const QRect live = currentTabIn(m_fixture.driver().shot(QStringLiteral("start")), m_main.rect(), current);
    QVERIFY2(!live.isNull(), "no tab in the main window");
    m_fixture.driver().click(live.right() + live.width() / 2, live.center().y());
    QTRY_VERIFY_WITH_TIMEOUT(
        currentTabIn(m_fixture.driver().shot(QStringLiteral("playback-tab")), m_main.rect(), current) != live, 20000);
    const QRect area(m_main.x + m_main.width / 5, m_main.y + 100, m_main.width * 4 / 5 - 16,
                     m_main.height * 3 / 4 - 100);
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0),
                            QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));

    // The last hour of the recording in view, the bar drawn over all of it.
    QRect line;
    QImage image;
    QDeadlineTimer appearing(30000);
    do {
        image = shot(QStringLiteral("time-line"));
        line = findTimeLine(image);
        if (!line.isNull() && Runs(image, line.top() + 70, line.left(), line.right(), m_background, false).size() == 1)
            break;
    } while (!appearing.hasExpired());
    QVERIFY2(!line.isNull(), "no time line in the screenshot");
    m_band = line;
    const int top = line.top();
    const int width = line.width() - 1; // the scene is one pixel narrower than its view
    QVERIFY2(width > 1000, qPrintable(QString::number(width)));
    const auto spacing = [&](const QList<int> &columns, double expected) {
        if (columns.size() < 2)
            return false;
        // One tick may hide under the play line.
        int hidden = 0;
        for (int i = 1; i < columns.size(); ++i) {
            const int step = columns[i] - columns[i - 1];
            if (qAbs(step - 2 * expected) <= 1.01 && hidden++ == 0)
                continue;
            if (qAbs(step - expected) > 1.01)
                return false;
        }
        return true;
    };
    QList<int> ticks = Columns(image, top + 55, line.left(), line.right() + 1, m_tick);
    QVERIFY2(spacing(ticks, width / 60.0), qPrintable(QString::number(ticks.size())));

    // One wheel step down widens to four hours (ticks five minutes apart) and asks the record
    // status of six hours for it.
    const int asked = [this] {
        m_fixture.recorder().refresh();
        int n = 0;
        for (const QJsonObject &record : m_fixture.recorder().device().records())
            n += isRequest(record, 0x2000);
        return n;
    }();
    const QPoint scale(line.left() + line.width() / 2, top + 20);
    wheel(scale, 5);
    QDeadlineTimer zooming(30000);
    bool wide = false;
    do {
        image = shot(QStringLiteral("four-hours"));
        ticks = Columns(image, top + 55, line.left(), line.right() + 1, m_tick);
        wide = spacing(ticks, width * 300.0 / 14400);
    } while (!wide && !zooming.hasExpired());
    QVERIFY2(wide, qPrintable(QString::number(ticks.size())));
    const auto spansAsked = [&] {
        m_fixture.recorder().refresh();
        QList<qint64> spans;
        int seen = 0;
        for (const QJsonObject &record : m_fixture.recorder().device().records())
            if (isRequest(record, 0x2000) && ++seen > asked) {
                const QByteArray payload = payloadOf(record);
                if (word(payload, 8) == 60)
                    spans << qint64(word(payload, 16)) - qint64(word(payload, 12));
            }
        return spans;
    };
    // While the play time is past the view's end the panel asks again at each half-second tick,
    // for the view as it is then: the count is not checked here, the drag below counts.
    QTRY_VERIFY_WITH_TIMEOUT(spansAsked().contains(6 * 3600), 20000);

    // Two more steps show the whole day; three up over the gap bring back one hour about it.
    for (int i = 0; i < 2; ++i)
        image = afterZoom([&] { wheel(scale, 5); }, line, QStringLiteral("one-day"));
    QList<QPair<int, int>> gaps = Gaps(image, top + 70, line.left(), line.right(), m_background);
    QVERIFY2(gaps.size() == 1, qPrintable(QString::number(gaps.size())));
    const QPoint over((gaps[0].first + gaps[0].second) / 2, top + 20);
    for (int i = 0; i < 3; ++i)
        image = afterZoom([&] { wheel(over, 4); }, line, QStringLiteral("one-hour"));
    gaps = Gaps(image, top + 70, line.left(), line.right(), m_background);
    QVERIFY2(gaps.size() == 1, qPrintable(QString::number(gaps.size())));
    // The bar on either side of the gap, and the gap's edges as the scale.
    QVERIFY(gaps[0].first > line.left() + 10 && gaps[0].second < line.right() - 10);
    const double p = double(gaps[0].second - gaps[0].first) / double(kGapEnd - kGapStart);
    QVERIFY2(qAbs(p - width / 3600.0) < 0.05, qPrintable(QString::number(p)));
    const auto x = [&](qint64 t) { return int(gaps[0].first + double(t - kGapStart) * p + 0.5); };
    ticks = Columns(image, top + 55, line.left(), line.right() + 1, m_tick);
    QVERIFY(spacing(ticks, 60 * p));
    const QList<int> majors = Columns(image, top + 33, line.left(), line.right() + 1, m_tick);
    QVERIFY(spacing(majors, 600 * p));
    QVERIFY(Columns(image, top + 31, line.left(), line.right() + 1, m_tick).isEmpty());
    QVERIFY(std::any_of(majors.begin(), majors.end(), [&](int column) { return qAbs(column - x(kGapStart)) <= 1; }));

    // A click in the gap seeks there once; the line hangs in the gap, the handle 7 px left of it.
    const double slack = 1 / p + 1;
    const int before = seeks().size();
    const qint64 half = kDay + 10 * 3600 + 30 * 60;
    m_fixture.driver().click(x(half), top + 70);
    QTRY_VERIFY_WITH_TIMEOUT(seeks().size() > before, 10000);
    QList<qint64> now = seeks().mid(before);
    QCOMPARE(now.size(), 1);
    QVERIFY2(qAbs(now.first() - half) <= slack, qPrintable(QString::number(now.first() - half)));
    image = shot(QStringLiteral("sought"));
    const QList<QPair<int, int>> marks = Runs(image, top + 70, gaps[0].first, gaps[0].second, m_background, false);
    QCOMPARE(marks.size(), 1);
    const int played = marks.first().first;
    QVERIFY2(qAbs(played - x(now.first())) <= 1, qPrintable(QString::number(played - x(now.first()))));
    QCOMPARE(image.pixel(played, top + 26) & 0xffffff, m_background & 0xffffff);
    int leftmost = played;
    for (int c = played - 12; c < played; ++c)
        if ((image.pixel(c, top + 28) & 0xffffff) != (m_background & 0xffffff)
            && (image.pixel(c, top + 28) & 0xffffff) != (m_tick & 0xffffff)) {
            leftmost = c;
            break;
        }
    QVERIFY2(qAbs(leftmost - (played - 7)) <= 1, qPrintable(QString::number(leftmost - played)));

    // A click at 10:45: one seek there. A press there dragged to 10:50: one seek, at the release.
    const qint64 quarter = half + 15 * 60;
    int count = seeks().size();
    m_fixture.driver().click(x(quarter), top + 70);
    QTRY_VERIFY_WITH_TIMEOUT(seeks().size() > count, 10000);
    settledValue([this] { return seeks().size(); });
    now = seeks().mid(count);
    QCOMPARE(now.size(), 1);
    QVERIFY(qAbs(now.first() - quarter) <= slack);
    count = seeks().size();
    m_fixture.driver().drag(QPoint(x(quarter), top + 70), QPoint(x(quarter + 300), top + 70));
    QTRY_VERIFY_WITH_TIMEOUT(seeks().size() > count, 10000);
    settledValue([this] { return seeks().size(); });
    now = seeks().mid(count);
    QCOMPARE(now.size(), 1);
    QVERIFY2(qAbs(now.first() - (quarter + 300)) <= slack, qPrintable(QString::number(now.first() - quarter)));

    // Three wheel steps within 300 ms widen one step only: to four hours, not twelve.
    image = afterZoom(
        [&] {
            m_fixture.driver().xdotool({QStringLiteral("mousemove"), QString::number(over.x()),
                                        QString::number(over.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                                        QStringLiteral("3"), QStringLiteral("--delay"), QStringLiteral("80"),
                                        QStringLiteral("5")});
        },
        line, QStringLiteral("burst"));
    ticks = Columns(image, top + 55, line.left(), line.right() + 1, m_tick);
    QVERIFY2(spacing(ticks, width * 300.0 / 14400), qPrintable(QString::number(ticks.size())));

    // The scale dragged 200 px to the right: the ticks follow, and the release asks the record
    // status of the new view once.
    const int requests = recordStatusRequests().size();
    m_fixture.driver().drag(QPoint(line.left() + 400, top + 20), QPoint(line.left() + 600, top + 20));
    QTRY_VERIFY_WITH_TIMEOUT(recordStatusRequests().size() > requests, 20000);
    image = settledShot(QStringLiteral("panned"));
    const QList<int> moved = Columns(image, top + 55, line.left(), line.right() + 1, m_tick);
    QVERIFY(!moved.isEmpty() && !ticks.isEmpty());
    const auto nearest = [&moved](int x) {
        int best = 1 << 20;
        for (int column : moved)
            best = std::min(best, qAbs(column - x));
        return best;
    };
    int followed = 0;
    for (int column : ticks)
        if (column + 200 < line.right() - 2)
            followed += nearest(column + 200) <= 1;
    QVERIFY2(followed >= 3, qPrintable(QString::number(followed)));
    QCOMPARE(settledValue([this] { return recordStatusRequests().size(); }), requests + 1);

    // "Bookmark" while paused: the pop-up proposes "Bookmark #1"; Save stores one row at the play
    // time and a flag at y 44 there. A second click at the same time opens nothing; the flag's
    // "&Delete" takes the row and the flag away.
    const qint64 pid = m_fixture.program().processId();
    ProgramDriver &driver = m_fixture.driver();
    const QRect functions(m_main.x, top, line.left() - m_main.x, 83);
    const QPoint bookmark = m_fixture.screen().findButton(49, functions, QStringLiteral("function-bar"));
    QVERIFY2(!bookmark.isNull(), "no bookmark button beside the time line");
    const QImage unmarked = shot(QStringLiteral("unmarked"));
    QStringList windows = driver.windowsOf(pid);
    driver.click(bookmark.x(), bookmark.y());
    const QString popup = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!popup.isEmpty(), "no bookmark pop-up");
    const WindowGeometry box = driver.geometry(popup);
    QCOMPARE(QSize(box.width, box.height), QSize(516, 151));
    driver.clickInWindow(popup, QPoint(267, 128)); // Save
    QTRY_VERIFY_WITH_TIMEOUT(!driver.windowsOf(pid).contains(popup), 10000);
    const QString rows = QStringLiteral("SELECT bookmark_name, datetime FROM tbl_bookmarks;");
    const qint64 marked = quarter + 300;
    QTRY_VERIFY_WITH_TIMEOUT(!driver.sql(QStringLiteral("configDatabase.db3"), rows).trimmed().isEmpty(), 10000);
    const QStringList stored = driver.sql(QStringLiteral("configDatabase.db3"), rows).trimmed().split(QLatin1Char('|'));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0), QStringLiteral("Bookmark #1"));
    QVERIFY2(qAbs(stored.at(1).toLongLong() - marked) <= slack, qPrintable(stored.at(1)));
    image = shot(QStringLiteral("marked"));
    const auto flagAt = [&](const QImage &picture) {
        int changed = 0;
        for (int y = top + 44; y < top + 56; ++y)
            for (int c = 0; c < line.width(); ++c)
                changed += picture.pixel(line.left() + c, y) != unmarked.pixel(line.left() + c, y);
        return changed;
    };
    QVERIFY(flagAt(image) > 10);
    // The flag's top row is y 44: nothing changed above it.
    int above = 0;
    for (int c = 0; c < line.width(); ++c)
        above += image.pixel(line.left() + c, top + 43) != unmarked.pixel(line.left() + c, top + 43);
    QCOMPARE(above, 0);

    windows = driver.windowsOf(pid);
    driver.click(bookmark.x(), bookmark.y());
    QVERIFY2(driver.waitForNewWindowOf(pid, windows, 1500).isEmpty(), "a second pop-up at the same time");

    int flagX = -1;
    for (int c = 0; c < line.width() && flagX < 0; ++c)
        if (image.pixel(line.left() + c, top + 50) != unmarked.pixel(line.left() + c, top + 50))
            flagX = line.left() + c;
    QVERIFY(flagX >= 0);
    driver.xdotool({QStringLiteral("mousemove"), QString::number(flagX + 2), QString::number(top + 50),
                    QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!menu.isEmpty(), "no menu on the bookmark flag");
    driver.clickInWindow(menu, QPoint(20, 12));
    QTRY_VERIFY_WITH_TIMEOUT(driver.sql(QStringLiteral("configDatabase.db3"), rows).trimmed().isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(flagAt(shot(QStringLiteral("unmarked-again"))), 0, 10000);

    // One hour about the play time again, the play line giving the scale from here on.
    const auto lineAt = [&](const QImage &picture) {
        for (int c = line.left(); c <= line.right(); ++c)
            if ((picture.pixel(c, top + 75) & 0xffffff) == (kPlayLine & 0xffffff))
                return c;
        return -1;
    };
    int playX = lineAt(shot(QStringLiteral("before-export")));
    QVERIFY(playX >= 0);
    playX = lineAt(afterZoom([&] { wheel(QPoint(playX, top + 20), 4); }, line, QStringLiteral("export-hour")));
    QVERIFY(playX >= 0);
    const qint64 play = now.first();
    const double q = width / 3600.0;
    const auto at = [&](qint64 t) { return playX + double(t - play) * q; };

    // "Export" opens the set-up dialog; under it the frame spans its default range, play time
    // +-30 s; Cancel hides it.
    const QPoint exporting = m_fixture.screen().findButton(47, functions, QStringLiteral("export-button"));
    QVERIFY2(!exporting.isNull(), "no export button beside the time line");
    windows = driver.windowsOf(pid);
    driver.click(exporting.x(), exporting.y());
    const QString setup = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!setup.isEmpty(), "no export set-up dialog");
    const QRgb orange = QColor(221, 142, 29).rgb();
    QList<int> frame;
    QTRY_VERIFY_WITH_TIMEOUT((image = settledShot(QStringLiteral("export-frame")),
                              frame = Columns(image, top + 60, line.left(), line.right() + 1, orange))
                                     .size()
                                 > 5,
                             20000);
    const int handle = m_fixture.skin()->get_pixmap_image(9)->image->width();
    QVERIFY2(frame.first() >= at(play - 30) - 1 && frame.first() <= at(play - 30) + handle + 2,
             qPrintable(QStringLiteral("%1 %2").arg(frame.first()).arg(at(play - 30))));
    QVERIFY2(frame.last() <= at(play + 30) + 1 && frame.last() >= at(play + 30) - handle - 3,
             qPrintable(QStringLiteral("%1 %2").arg(frame.last()).arg(at(play + 30))));
    // The start's minutes stepped down in the dialog: the frame's left end moves a minute left.
    driver.clickInWindow(setup, QPoint(294, 88));
    driver.key(QStringLiteral("Down"));
    QList<int> earlier;
    QTRY_VERIFY_WITH_TIMEOUT(
        (earlier = Columns(shot(QStringLiteral("export-earlier")), top + 60, line.left(), line.right() + 1, orange),
         !earlier.isEmpty() && earlier.first() < frame.first() - 30 * q),
        20000);
    QVERIFY2(qAbs(earlier.first() - (frame.first() - 60 * q)) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(earlier.first()).arg(frame.first())));
    QVERIFY(qAbs(earlier.last() - frame.last()) <= 1);
    // Cancel, right of Export below the dialog's separator (a 427 x 724 dialog).
    driver.clickInWindow(setup, QPoint(284, 698));
    QTRY_VERIFY_WITH_TIMEOUT(!driver.windowsOf(pid).contains(setup), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        Columns(shot(QStringLiteral("export-hidden")), top + 60, line.left(), line.right() + 1, orange).isEmpty(),
        10000);

    // "Thumbnail" on: the strip opens above the bar (now from y 141), the settled view is asked
    // for once, slots over recordings show the recorder's pictures and those over the gap keep
    // the default one.
    const QPoint thumbnails = m_fixture.screen().findButton(48, functions, QStringLiteral("thumbnail-button"));
    QVERIFY2(!thumbnails.isNull(), "no thumbnail button beside the time line");
    const int thumbnailRequests = thumbnailAsks();
    driver.click(thumbnails.x(), thumbnails.y());
    // The strip opened: the time line grows upwards over it.
    QRect strip;
    QTRY_VERIFY_WITH_TIMEOUT(
        (image = shot(QStringLiteral("thumbnails")), strip = findTimeLine(image), !strip.isNull() && strip.top() < top),
        20000);
    m_band = strip;
    image = settledShot(QStringLiteral("thumbnails"));
    strip = findTimeLine(image);
    QVERIFY(!strip.isNull());
    const int stripTop = strip.top();
    QVERIFY2(!Runs(image, stripTop + 150, line.left(), line.right(), m_background, false, 50).isEmpty(),
             "no recording bar under the thumbnails");
    QTRY_VERIFY_WITH_TIMEOUT(thumbnailAsks() > thumbnailRequests, 20000);
    QCOMPARE(settledValue([this] { return thumbnailAsks(); }), thumbnailRequests + 1);
    const auto slotTint
        = [&](qint64 t) { return ProgramRecorder::tintIn(image, QRect(int(at(t)) - 15, stripTop + 85, 30, 30)); };
    const qint64 recordedSlot = play + 5 * 60;
    QTRY_COMPARE_WITH_TIMEOUT((image = shot(QStringLiteral("thumbnail-pictures")), slotTint(recordedSlot)), 0, 15000);
    if (at(kGapStart + 600) > line.left() + 70)
        QVERIFY(slotTint(kGapStart + 600) != 0);

    // A zoom with the strip open asks once, when the view has settled, not at each of its steps.
    const int beforeZoom = thumbnailAsks();
    wheel(QPoint(int(at(play)), stripTop + 20), 5);
    QTRY_VERIFY_WITH_TIMEOUT(thumbnailAsks() > beforeZoom, 20000);
    QCOMPARE(settledValue([this] { return thumbnailAsks(); }), beforeZoom + 1);

    QString exitFailure;
    QVERIFY2(m_fixture.driver().exitFromTitleBar(m_fixture.program(), m_main, &exitFailure), qPrintable(exitFailure));
}

QList<qint64> TestTimeLineProgram::recordStatusRequests()
{
    ProgramRecorder &recorder = m_fixture.recorder();
    recorder.refresh();
    QList<qint64> starts;
    for (const QJsonObject &record : recorder.device().records())
        if (isRequest(record, 0x2000) && word(payloadOf(record), 8) == 60)
            starts << qint64(word(payloadOf(record), 12));
    return starts;
}

QTEST_MAIN(TestTimeLineProgram)
#include "tst_timelineprogram.moc"
