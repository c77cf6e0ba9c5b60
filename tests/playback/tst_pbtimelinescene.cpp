// The time line offscreen with the real skin over synthetic recordings: the painted scale and
// recording bar, the play handle, seeking, panning and the animated zoom, the thumbnail ring,
// bookmark flags against a real SQLite file, the export range handles and the small items.
#include "BookMarkRegisterWidget.h"
#include "BookmarkItem.h"
#include "PBManage.h"
#include "PlayBackCtrlManager.h"
#include "SkinValues.h"
#include "ThumbnailItem.h"
#include "TimeLineBKGraphicsItem.h"
#include "TimeLineExportRangeItem.h"
#include "TimeLineGraphicsView.h"
#include "TimeLineItems.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"
#include "SkinLoader.h"
#include "Sqlite3Query.h"
#include "Widgets/OrviaLineEdit.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using ull = unsigned long long;

namespace {

// The times are built in UTC so that positions, day limits and label texts come out the same
// whatever time zone the machine runs in.
QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Unsigned like the manager's times, so a moment before 1970 would wrap to a huge number; the
// dates used with it here all lie in 2026.
ull Secs(const QDateTime &t)
{
    return ull(t.toSecsSinceEpoch());
}

// Midnight at the start of the recording that TimeLine announces, which ends at kDayStart + 86400.
// Offsets added to it therefore read as clock times: kDayStart + 10 * 3600 is 10:00.
const ull kDayStart = Secs(Utc(2026, 3, 2));

// Delivers the event straight to the scene and returns once it is handled, so a test can check the
// manager on the next line. Just the scene position is filled in; a test that drags an item by its
// own move handling also needs the button-down position and has to build its events itself.
void SendMouse(QGraphicsScene *scene, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    // Follows Qt's convention: a move has no button that caused it but reports the held one, and a
    // release names its button but no longer holds it.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    QApplication::sendEvent(scene, &event);
}

// One wheel notch is a delta of 120. In the tests below a negative delta widens the view and a
// positive one narrows it.
void SendWheel(QGraphicsScene *scene, QPointF at, int delta)
{
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setScenePos(at);
    event.setDelta(delta);
    event.setOrientation(Qt::Vertical);
    QApplication::sendEvent(scene, &event);
}

// Runs `act` once `ready` holds, from the event loop of whatever modal run is going on then; the
// check goes with `context` (the dialog or menu it waits for).
void WhenReady(QObject *context, std::function<bool()> ready, std::function<void()> act)
{
    // As a child of the context the timer dies with it, so the captured pointers are not used
    // after the dialog or menu is gone. Polling works inside a modal run because that run's own
    // event loop delivers the timeouts.
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready())
            return;
        // Stopped before acting, because deleteLater takes effect only back in the event loop and
        // the action may itself let events through; otherwise it could run twice.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

// Columns [0, width) whose pixel at y has exactly this colour.
QList<int> Columns(const QImage &image, int y, QRgb colour)
{
    // The comparison is exact, so a pixel blended with its neighbour does not count. This suits
    // lines painted in one solid colour.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour)
            columns << x;
    return columns;
}

// Runs [first, last) of columns at y that differ from the colour.
QList<QPair<int, int>> RunsNot(const QImage &image, int y, QRgb colour)
{
    QList<QPair<int, int>> runs;
    int start = -1;
    // Runs one step past the last column so that a run touching the right edge is closed too: in
    // an image 601 wide, a run up to the end is ended at x 601. The width test comes first in the
    // condition, so no pixel outside the image is read.
    for (int x = 0; x <= image.width(); ++x) {
        const bool on = x < image.width() && image.pixel(x, y) != colour;
        if (on && start < 0)
            start = x;
        if (!on && start >= 0) {
            runs << qMakePair(start, x);
            start = -1;
        }
    }
    return runs;
}

} // namespace

// One time line over a manager bound to a session (without a plug-in: it never connects) of a
// recorder whose recording runs over one day.
class TimeLine
{
public:
    // Sets up the manager first and the view last, so the view is built on a manager that already
    // has its database, thumbnail setting and device. The recording's limits may arrive later
    // through the event loop, so a test has to wait for ready() before it uses the line.
    TimeLine(GUI_SKIN::CSkinEntry *skin, Database::QConfigDatabase *db, int width, int height = 83,
             bool thumbnails = false)
        : session(new CXDIManage(0, PX_DEVICE_DOROZE_NVR, QString(), 0, nullptr, false))
    {
        manager.setConfigDatabase(db);
        manager.setShowThumbnail(thumbnails);
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetDeviceIndex(7);
        manager.changeDevice(session, device, 0);
        manager.OnRecStartEndInfoCallback(nullptr, Utc(2026, 3, 2), Utc(2026, 3, 3), QDateTime(), QDateTime());
        view.reset(new TimeLineGraphicsView(&manager, skin, nullptr));
        view->setFixedHeight(height); // as the control area does while thumbnails are shown
        // The time scale is one pixel narrower than the view, so the view gets one more. With
        // width 1200 an hour then maps at exactly 3 s per pixel, and the tick at the end of the
        // view still has its own column at x 1200.
        view->resize(width + 1, height);
        view->show();
    }
    // The view holds a pointer to the manager and so has to go first.
    ~TimeLine() { view.reset(); }

    // Waiting for exposure runs the event loop, which also lets the recording's limits reach the
    // manager. Call it through QTRY_VERIFY, so that a first false is tried again.
    bool ready() { return QTest::qWaitForWindowExposed(view.data()) && manager.recEnd() == kDayStart + 86400; }
    TimeLineGraphicsScene *scene() const { return view->timeLineScene(); }
    // The scene painted without the handle and the line.
    QImage picture()
    {
        // The handle and the line stay hidden afterwards. A test that checks their visibility
        // should not take a picture first.
        scene()->playHandle()->hide();
        scene()->playLine()->hide();
        return view->grab().toImage();
    }
    void setView(ull start, ull end) { manager.setViewTime(start, end, false); }

    // Declared first and so destroyed last, after the session and the view that work with it.
    ZUDPlayBackCtrlManager manager;
    QSharedPointer<CXDIManage> session;
    QScopedPointer<TimeLineGraphicsView> view;
};

// The slots run in the order declared and share the skin and one database file, while each test
// that needs a time line builds its own. The bookmark tests therefore take out the rows they
// stored and switch writing on again, so that a later test starts from the same state.
class tst_PBTimeLineScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Background
    void oneHourTicksEveryMinute();
    void minorLabelsNeedRoom_data();
    void minorLabelsNeedRoom();
    void labelTexts_data();
    void labelTexts();
    void dateIsInTheProgramsLanguage();
    void longViewsTickOnLabelDays();
    void leadingCaptionGivesWayToANearDay();
    void oneDayReadsMinutesAndTheDstMark();
    void runsReachTheEdges();
    void zeroWidthMapsToTheStart();
    // Handle and seeking
    void handleFollowsThePlayTime();
    void pressOnTheHandleDragsIt();
    void seekBandSeeksAndDrags();
    // Pan and zoom
    void panMovesTheViewInsideTheRecording();
    void wheelBurstMakesOneStep();
    void wheelKeepsThePointerTimeAndTheRecording();
    void widenStopsAtTheEnds();
    void rangeControlAtTheAimedIndexDoesNothing();
    void zoomNear1970StaysInRange();
    // Thumbnails
    void thumbnailSlotLength_data();
    void thumbnailSlotLength();
    void thumbnailPicturesFindTheirSlots();
    // Bookmarks
    void bookmarkSavedAndDeleted();
    void rejectedBookmarkLeavesNothing();
    void readOnlyDatabaseLeavesNoFlag();
    void overlappingFlagsDeleteOnlyTheMenusOne();
    void refusedDeleteKeepsTheFlag();
    // Export range
    void exportFraming_data();
    void exportFraming();
    void exportHandlesKeepFiveSeconds();
    void exportHandlesStayInTheScene();
    void exportRangeIsCutToTheRecording();
    // Small objects
    void resizedLineItemPaintsItsNewSize();

private:
    void pause(TimeLine &line);
    // Loaded once in initTestCase and shared by all views; this class does not delete it.
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // Removes the folder with the database file when the test object is destroyed. It is declared
    // before m_db, so the database object goes first in any case.
    QTemporaryDir m_dir;
    QString m_dbFile;
    std::unique_ptr<Database::QConfigDatabase> m_db;
};

// A failed check here makes Qt Test skip all the test functions, so they can rely on the skin and
// the database being there.
void tst_PBTimeLineScene::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    // Has to come before the first view is built, as the global configuration is handed the same
    // skin that the views get directly.
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    QVERIFY(m_dir.isValid());
    m_dbFile = m_dir.filePath(Database::QConfigDatabase::kFileName);
    m_db = std::make_unique<Database::QConfigDatabase>();
    QVERIFY(m_db->initLedgerix(m_dbFile, QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    // Creates the tables in the new, empty file; the bookmark tests count rows in tbl_bookmarks.
    m_db->createTable();
}

void tst_PBTimeLineScene::cleanupTestCase()
{
    // Lets go of the database file while its folder still exists.
    m_db.reset();
}

// Puts the manager in forward play, but paused, without an engine running. The tests that call
// addBookMark or prepareExport do this first. A failed QVERIFY in here is recorded but leaves only
// this helper, and the calling test goes on.
void tst_PBTimeLineScene::pause(TimeLine &line)
{
    line.manager.getPBManagePtr()->SetPBState(CPBManage::kStateForward | CPBManage::kPaused);
    QVERIFY(!line.manager.IsStop());
}

// --- Background ------------------------------------------------------------------------------

// 1000 px over one hour: 28 s per eight pixels, so the 60 entry: a tick every minute, from y 33
// on ten-minute multiples, from 42 on the other five-minute ones, from 50 elsewhere.
void tst_PBTimeLineScene::oneHourTicksEveryMinute()
{
    // The view runs from 10:00 to 11:00, so one minute is 1000 / 60 = 16.67 px wide.
    TimeLine line(m_skin, m_db.get(), 1000);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    const QImage image = line.picture();
    const QRgb tick = PlaybackSkin::Define(m_skin, 9).rgb();
    // Row 55 lies below the top of even the shortest ticks and so crosses all of them. There are
    // 61 rather than 60 because both ends of the hour have a tick, the last one at x 1000.
    const QList<int> all = Columns(image, 55, tick);
    QCOMPARE(all.size(), 61);
    for (int i = 0; i < all.size(); ++i)
        QVERIFY2(qAbs(all[i] - i * 1000.0 / 60) <= 1, qPrintable(QString::number(all[i])));
    // At row 45 the one-minute ticks have not begun yet, which leaves the multiples of five
    // minutes: 60 / 5 + 1 = 13, the ten-minute ones among them.
    const QList<int> fives = Columns(image, 45, tick);
    QCOMPARE(fives.size(), 13);
    // Row 34 is reached by the ten-minute ticks alone: 60 / 10 + 1 = 7, about 166.7 px apart.
    const QList<int> majors = Columns(image, 34, tick);
    QCOMPARE(majors.size(), 7);
    for (int i = 0; i < majors.size(); ++i)
        QVERIFY(qAbs(majors[i] - i * 1000.0 / 6) <= 1);
    // One row above the longest ticks nothing is left in their colour, which pins their upper end
    // at y 33.
    QCOMPARE(Columns(image, 32, tick).size(), 0);
}

void tst_PBTimeLineScene::minorLabelsNeedRoom_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("labels");
    // Five days are 55 px over 90 days at 1000 px, 14 px over a year.
    QTest::newRow("90 days") << 90 << true;
    QTest::newRow("a year") << 365 << false;
}

void tst_PBTimeLineScene::minorLabelsNeedRoom()
{
    QFETCH(int, days);
    QFETCH(bool, labels);
    TimeLine line(m_skin, m_db.get(), 1000);
    QTRY_VERIFY(line.ready());
    // The manager keeps views inside the recording; the background alone takes any range.
    const ull start = Secs(Utc(2026, 1, 1));
    line.scene()->background()->updateTimeRange(start, start + ull(days) * 86400);
    const QImage image = line.picture();
    const QRgb background = line.scene()->backgroundBrush().color().rgb();
    // The minor labels' band (between the major labels and their own baseline) has pixels only
    // when minor labels are drawn; ticks in it are from y 33 and 42 on: look left of those.
    bool text = false;
    const QRgb tick = PlaybackSkin::Define(m_skin, 9).rgb();
    // Stops at the first pixel that is neither background nor tick, as one is enough to prove
    // text. Tick pixels have to be left out because the longest ticks begin at y 33, inside the
    // rows searched.
    for (int y = 29; y <= 37 && !text; ++y)
        for (int x = 0; x < image.width() && !text; ++x)
            text = image.pixel(x, y) != background && image.pixel(x, y) != tick;
    QCOMPARE(text, labels);
}

// The text depends on both values: 09:00 gives the hour with 60, five minutes later gives the
// minute, and midnight gives the day of the month with 300, 600, 21600 and 86400.
void tst_PBTimeLineScene::labelTexts_data()
{
    QTest::addColumn<ull>("t");
    QTest::addColumn<ull>("T");
    QTest::addColumn<QString>("text");
    const ull midnight = Secs(Utc(2026, 3, 7));
    QTest::newRow("60 full hour") << midnight + 9 * 3600 << 60ull << "09h";
    // The additions bind more tightly than the streaming operator, so the whole sum goes into the
    // column as one value.
    QTest::newRow("60 minute") << midnight + 9 * 3600 + 300 << 60ull << "05m";
    QTest::newRow("300 midnight") << midnight << 300ull << "07";
    QTest::newRow("300 hour") << midnight + 3600 << 300ull << "01h";
    QTest::newRow("300 minute") << midnight + 1800 << 300ull << "30m";
    QTest::newRow("600 midnight") << midnight << 600ull << "07";
    QTest::newRow("1800 hour") << midnight + 2 * 3600 << 1800ull << "02h";
    QTest::newRow("21600 midnight") << midnight << 21600ull << "07";
    QTest::newRow("21600 noon") << midnight + 12 * 3600 << 21600ull << "12h";
    // Noon has a text with 21600 but none with 43200, so an empty string is an expected result
    // here and not a failure.
    QTest::newRow("43200 noon") << midnight + 12 * 3600 << 43200ull << "";
    QTest::newRow("86400 midnight") << midnight << 86400ull << "07";
    // An interval without a form of its own gives an empty text, even at midnight.
    QTest::newRow("other") << midnight << 120ull << "";
}

// The caption's date follows the language the program sets (its default locale), not the machine's:
// German stayed in the machine's English form.
void tst_PBTimeLineScene::dateIsInTheProgramsLanguage()
{
    // A copy of the default locale, which is state of the whole process: the tests that run later
    // should find it as it was.
    const QLocale before;
    const QDate day(2026, 12, 29);
    const ull t = ull(QDateTime(day, QTime(12, 0), Qt::UTC).toSecsSinceEpoch());
    // The default is set before each call because dateText takes no language and has to read the
    // current one. With two languages, a text fixed in either form would fail in one of the
    // rounds.
    for (const QLocale &language : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Korean)}) {
        QLocale::setDefault(language);
        QCOMPARE(TimeLineBKGraphicsItem::dateText(t), language.toString(day, QLocale::ShortFormat));
    }
    QLocale::setDefault(before);
}

void tst_PBTimeLineScene::labelTexts()
{
    QFETCH(ull, t);
    QFETCH(ull, T);
    QFETCH(QString, text);
    QCOMPARE(TimeLineBKGraphicsItem::displayFormText(t, T), text);
}

// Views too long for the table tick on days 1, 5, 10, 15, 20 and 25 only.
void tst_PBTimeLineScene::longViewsTickOnLabelDays()
{
    TimeLine line(m_skin, m_db.get(), 1000);
    QTRY_VERIFY(line.ready());
    const ull start = Secs(Utc(2026, 1, 3));
    const ull end = start + 90 * 86400;
    TimeLineBKGraphicsItem *background = line.scene()->background();
    // Goes to the background directly, as 90 days are far more than the one-day recording to which
    // the manager would limit the view.
    background->updateTimeRange(start, end);
    const QImage image = line.picture();
    QList<int> expected;
    // Walks the days from 3 January to 3 April, both ends included, and keeps the listed ones:
    // five in January, six each in February and March, and 1 April, 18 ticks in all. At about 11
    // px a day the closest two are still some 44 px apart, so none merge.
    for (QDate day = QDate(2026, 1, 3); Secs(QDateTime(day, QTime(0, 0), Qt::UTC)) <= end; day = day.addDays(1))
        if (QList<int> {1, 5, 10, 15, 20, 25}.contains(day.day()))
            expected << int(background->timeToPos(Secs(QDateTime(day, QTime(0, 0), Qt::UTC))));
    // Row 55 is crossed by ticks of every length, so the count covers labelled and plain ones
    // alike.
    const QList<int> ticks = Columns(image, 55, PlaybackSkin::Define(m_skin, 9).rgb());
    QCOMPARE(ticks.size(), expected.size());
    for (int i = 0; i < ticks.size(); ++i)
        QVERIFY(qAbs(ticks[i] - expected[i]) <= 1);
}

// The next day begins 20 px from the left edge: the leading caption would run into the day's
// own caption and is left out.
void tst_PBTimeLineScene::leadingCaptionGivesWayToANearDay()
{
    TimeLine line(m_skin, m_db.get(), 1000);
    QTRY_VERIFY(line.ready());
    const ull midnight = kDayStart + 86400;
    TimeLineBKGraphicsItem *background = line.scene()->background();
    // Counts painted pixels in the top left corner, where the leading caption stands. The area
    // ends at x 14, short of the new day at x 20, so that day's own caption is not counted.
    auto captionPixels = [&](ull start) {
        background->updateTimeRange(start, start + 3600);
        const QImage image = line.picture();
        const QRgb colour = line.scene()->backgroundBrush().color().rgb();
        int count = 0;
        for (int y = 0; y <= 10; ++y)
            for (int x = 0; x < 15; ++x)
                count += image.pixel(x, y) != colour;
        return count;
    };
    // No midnight falls between 10:00 and 11:00, so the leading caption has room and must be
    // there. Without this check an empty corner in the next line would prove nothing.
    QVERIFY(captionPixels(kDayStart + 10 * 3600) > 0);
    // 72 s before midnight at 1000 px an hour is the 20 px: 72 * 1000 / 3600 = 20.
    QCOMPARE(captionPixels(midnight - 72), 0);
}

// A view of exactly one day reads per minute and raises the DST-control flag from a marked
// minute; one second more reads half hours and clears it.
void tst_PBTimeLineScene::oneDayReadsMinutesAndTheDstMark()
{
    TimeLine line(m_skin, m_db.get(), 1000);
    QTRY_VERIFY(line.ready());
    // One entry per minute of the day, 24 * 60 = 1440, all recorded, so the one thing that stands
    // out is the mark.
    std::vector<int> minutes(24 * 60, 1);
    std::vector<int> marks(24 * 60, 0);
    // Minute 120 is 02:00, well inside the view, so the flag cannot depend on how the edges are
    // treated.
    marks[120] = 1;
    line.manager.storeRecInfo(ZUDPlayBackCtrlManager::kMinuteGrain, kDayStart, 24, {minutes}, {marks});
    TimeLineBKGraphicsItem *background = line.scene()->background();
    background->updateTimeRange(kDayStart, kDayStart + 86400);
    // The picture itself is not looked at. It is taken to make the background paint over the new
    // range before the flag is read.
    line.picture();
    QVERIFY(line.manager.m_dstOverlapVisible);
    // 86401 s is the shortest span beyond one day, so this pins the limit: exactly one day still
    // counts as the finer view.
    background->updateTimeRange(kDayStart, kDayStart + 86401);
    line.picture();
    QVERIFY(!line.manager.m_dstOverlapVisible);
}

// A recording from before the view is drawn from x 0; one still open at the view's end to W.
void tst_PBTimeLineScene::runsReachTheEdges()
{
    TimeLine line(m_skin, m_db.get(), 600);
    QTRY_VERIFY(line.ready());
    std::vector<int> minutes(24 * 60, 0);
    // Recorded from 09:00 to 10:20, so the first run begins an hour before the view.
    for (int m = 9 * 60; m < 10 * 60 + 20; ++m)
        minutes[size_t(m)] = 1;
    // Recorded again from 10:40 to midnight, so the second run is still open where the view ends.
    for (int m = 10 * 60 + 40; m < 24 * 60; ++m)
        minutes[size_t(m)] = 1;
    line.manager.storeRecInfo(ZUDPlayBackCtrlManager::kMinuteGrain, kDayStart, 24, {minutes});
    // One hour over 600 px is 10 px a minute: 10:20 falls at x 200 and 10:40 at x 400.
    line.setView(kDayStart + 10 * 3600, kDayStart + 11 * 3600);
    const QImage image = line.picture();
    // Row 70 goes through the recording bar, so what differs from the background there is
    // recording.
    const QList<QPair<int, int>> runs = RunsNot(image, 70, line.scene()->backgroundBrush().color().rgb());
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs[0].first, 0);
    QVERIFY(qAbs(runs[0].second - 200) <= 1);
    QVERIFY(qAbs(runs[1].first - 400) <= 1);
    // The end of a run is exclusive, so the bar's last column is 599 and the extra column of the
    // view stays background.
    QCOMPARE(runs[1].second, 600);
}

// Before the first resize the width is 0 (and a span can be 0): positions fall on the left edge
// and times on the view start instead of dividing by zero.
void tst_PBTimeLineScene::zeroWidthMapsToTheStart()
{
    ZUDPlayBackCtrlManager manager;
    // Start and end are equal and the item has no width yet, so both possible divisors are zero in
    // the first two checks.
    TimeLineBKGraphicsItem background(&manager, m_skin, 1000, 1000);
    QCOMPARE(background.timeToPos(1500), 0.0);
    QCOMPARE(background.posToTime(50), 1000ull);
    // Now the span is 3600 s, which leaves the width as the one divisor that is still zero.
    background.updateTimeRange(1000, 4600);
    QCOMPARE(background.timeToPos(1500), 0.0);
    // Painting at width 0 has to come through without a division by zero; the pixels are not
    // checked. The painter is declared after the image and so is destroyed before it, as Qt
    // requires.
    QImage image(100, 83, QImage::Format_ARGB32);
    QPainter painter(&image);
    background.paint(&painter, nullptr, nullptr);
    // Neither resized nor shown, so its scene is in the state it has before the first layout. The
    // checks go through the scene's own mapping as well as the item's.
    TimeLineGraphicsView view(&manager, m_skin, nullptr);
    QCOMPARE(view.timeLineScene()->timeToPos(manager.playTime()), 0.0);
    QCOMPARE(view.timeLineScene()->posToTime(40), manager.viewStart());
    QCOMPARE(view.timeLineScene()->getThumbnailTimeoffset(), 0ull);
}

// --- Handle and seeking ----------------------------------------------------------------------

void tst_PBTimeLineScene::handleFollowsThePlayTime()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    line.manager.m_playHandleDrag = true; // no jump asked of the engine
    // Half of the hour at 1200 px, which puts the play time at x 600.
    line.manager.setCurrPlayTime(start + 1800);
    const int x = 600;
    // The handle's position is its top left corner: it stands 7 px left of the play time, on row
    // 27.
    QCOMPARE(scene->playHandle()->pos(), QPointF(x - 7, 27));
    // The line stands on the play time itself and begins where the handle ends, so the two read as
    // one mark.
    QCOMPARE(scene->playLine()->pos(), QPointF(x, 27 + int(scene->playHandle()->boundingRect().height())));
    QVERIFY(scene->playHandle()->isVisible() && scene->playLine()->isVisible());
    QVERIFY(line.manager.m_handleVisible);
    // One second past the view's end is enough to hide both; the manager's flag has to follow, as
    // it tells the rest of the program whether the handle is in view.
    line.manager.setCurrPlayTime(start + 3601);
    QVERIFY(!scene->playHandle()->isVisible() && !scene->playLine()->isVisible());
    QVERIFY(!line.manager.m_handleVisible);
    // The view moving over the play time brings the handle back.
    line.setView(start + 1800, start + 5400);
    // The play time has not changed since it left the view. 3601 s lies between 1800 and 5400 now,
    // so moving the view alone must place the handle again.
    QVERIFY(scene->playHandle()->isVisible());
    QVERIFY(line.manager.m_handleVisible);
    line.manager.m_playHandleDrag = false;
}

// A press on the handle in the scale band drags the handle, not the view.
void tst_PBTimeLineScene::pressOnTheHandleDragsIt()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    // The drag flag is raised while the play time is set and lowered again, so that the handle is
    // in place but the press below starts with no drag going on.
    line.manager.m_playHandleDrag = true;
    line.manager.setCurrPlayTime(start + 1800);
    line.manager.m_playHandleDrag = false;
    const QRectF handle = scene->playHandle()->sceneBoundingRect();
    // Row 40 belongs to the scale band, where a press beside the handle would start a pan, so the
    // handle has to win here.
    SendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(handle.center().x(), 40));
    QVERIFY(line.manager.m_playHandleDrag);
    QVERIFY(!line.manager.m_viewDrag);
    SendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(900, 40));
    // The play time follows the pointer: 900 px at 3 s per pixel is 2700 s. The view start checked
    // next shows that the view has not moved along.
    QCOMPARE(line.manager.playTime(), start + 2700);
    QCOMPARE(line.manager.viewStart(), start);
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(900, 40));
    QVERIFY(!line.manager.m_playHandleDrag);
    QCOMPARE(line.manager.playTime(), start + 2700);
}

void tst_PBTimeLineScene::seekBandSeeksAndDrags()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    // Watches the play time changes the manager announces; the press, the move and the release
    // below each have to give one.
    QSignalSpy played(&line.manager, &ZUDPlayBackCtrlManager::changePlayTime);
    SendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(300, 70));
    QVERIFY(line.manager.m_playHandleDrag);
    // The press seeks at once, without waiting for a move: 300 px at 3 s per pixel is 900 s.
    QCOMPARE(line.manager.playTime(), start + 900);
    SendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(400, 70));
    QVERIFY(line.manager.m_playHandleDrag);
    QCOMPARE(line.manager.playTime(), start + 1200);
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(500, 70));
    QVERIFY(!line.manager.m_playHandleDrag);
    // The release seeks to its own position, x 500 or 1500 s, and not to that of the last move at
    // x 400.
    QCOMPARE(line.manager.playTime(), start + 1500);
    QCOMPARE(played.count(), 3);
    // Between the bands a press reaches only the items.
    SendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(700, 60.5));
    // Row 60.5 belongs neither to the scale band above nor to the seek band below, so no drag
    // starts and the release leaves the play time alone.
    QVERIFY(!line.manager.m_playHandleDrag && !line.manager.m_viewDrag);
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(700, 60.5));
    QCOMPARE(line.manager.playTime(), start + 1500);
}

// --- Pan and zoom ----------------------------------------------------------------------------

void tst_PBTimeLineScene::panMovesTheViewInsideTheRecording()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    line.manager.m_playHandleDrag = true;
    line.manager.setCurrPlayTime(start + 3600); // the handle at the right edge, out of the way
    line.manager.m_playHandleDrag = false;
    SendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(300, 20));
    QVERIFY(line.manager.m_viewDrag);
    QVERIFY(!line.manager.m_playHandleDrag);
    // 200 px to the right: ten minutes earlier.
    SendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(500, 20));
    // 200 px * 3 s = 600 s. The span stays 3600 s, so both ends move by the same amount.
    QCOMPARE(line.manager.viewStart(), start - 600);
    QCOMPARE(line.manager.viewEnd(), start + 3000);
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(500, 20));
    QVERIFY(!line.manager.m_viewDrag);
    // A shift that would leave the recording does nothing.
    line.setView(kDayStart + 60, kDayStart + 3660);
    SendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(300, 20));
    SendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(500, 20));
    QCOMPARE(line.manager.viewStart(), kDayStart + 60);
    // The drag goes on from where the pointer is: ten pixels back left are thirty seconds later.
    SendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(490, 20));
    // Measured from the last pointer position, x 500, and not from the press at x 300: 10 px * 3 s
    // = 30 s later, so 60 becomes 90. If the refused move did not update that position, this would
    // be a shift earlier and be refused as well.
    QCOMPARE(line.manager.viewStart(), kDayStart + 90);
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(490, 20));
}

// Three wheel steps in a row widen one step: the second and third fall in the first 500 ms.
void tst_PBTimeLineScene::wheelBurstMakesOneStep()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    // No event loop runs between the three steps, so they arrive well within the 500 ms and before
    // the animation has moved.
    for (int i = 0; i < 3; ++i)
        SendWheel(scene, QPointF(600, 20), -120);
    // Index 0 is a span of 3600 s and index 1 one of 14400 s. Three counted steps would give index
    // 3.
    QCOMPARE(scene->zoomIndex(), 1);
    QCOMPARE(scene->zoomTargetSpan(), 14400ull);
    QCOMPARE(line.manager.rangeIndex(), 1u);
    // The animation advances in the event loop that this wait runs; the manager's view has its
    // final span only after it stops.
    QTRY_VERIFY_WITH_TIMEOUT(scene->zoomAnimation()->state() == QTimeLine::NotRunning, 5000);
    QCOMPARE(line.manager.viewEnd() - line.manager.viewStart(), 14400ull);
    // Narrowing back.
    SendWheel(scene, QPointF(600, 20), 120);
    // With the first animation over, a single step the other way is taken again and leads back to
    // index 0.
    QTRY_VERIFY_WITH_TIMEOUT(scene->zoomAnimation()->state() == QTimeLine::NotRunning, 5000);
    QCOMPARE(line.manager.viewEnd() - line.manager.viewStart(), 3600ull);
    QCOMPARE(line.manager.rangeIndex(), 0u);
}

// The time under the pointer stays where it was; near the recording's start the view is pushed
// inside it.
void tst_PBTimeLineScene::wheelKeepsThePointerTimeAndTheRecording()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    SendWheel(scene, QPointF(300, 20), -120); // 10:15 under the pointer
    QTRY_VERIFY_WITH_TIMEOUT(scene->zoomAnimation()->state() == QTimeLine::NotRunning, 5000);
    // The pointer is a quarter of the way along the view, so a quarter of the new 14400 s, 3600 s,
    // has to lie before it: the view starts at 09:15 and ends at 13:15.
    QCOMPARE(line.manager.viewStart(), start + 900 - 3600);
    QCOMPARE(line.manager.viewEnd(), start + 900 - 3600 + 14400);
    QCOMPARE(scene->posToTime(300), start + 900);

    // The view is an hour long again, but the scene still aims at index 1 from the step before, so
    // the next step widens to 43200 s.
    line.setView(kDayStart + 600, kDayStart + 4200);
    SendWheel(scene, QPointF(600, 20), -120);
    QTRY_VERIFY_WITH_TIMEOUT(scene->zoomAnimation()->state() == QTimeLine::NotRunning, 5000);
    // About the pointer at 00:40 the view would begin 21600 s earlier, before the recording. It is
    // moved to begin at the recording's start and keeps its full 43200 s.
    QCOMPARE(line.manager.viewStart(), kDayStart);
    QCOMPARE(line.manager.viewEnd(), kDayStart + 43200);
    // From index 2 the next step covers the whole recording, so the view ends on both its limits
    // although the pointer is near the right edge.
    line.setView(kDayStart + 86400 - 43200, kDayStart + 86400 - 600);
    SendWheel(scene, QPointF(1100, 20), -120);
    QTRY_VERIFY_WITH_TIMEOUT(scene->zoomAnimation()->state() == QTimeLine::NotRunning, 5000);
    QCOMPARE(line.manager.viewStart(), kDayStart);
    QCOMPARE(line.manager.viewEnd(), kDayStart + 86400);
}

// No widening past the last span, nor with the whole recording in view.
void tst_PBTimeLineScene::widenStopsAtTheEnds()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    TimeLineGraphicsScene *scene = line.scene();
    // The whole recording is in view although the scene still aims at index 0, so it is the view
    // that stops the widening and not the index.
    line.setView(kDayStart, kDayStart + 86400);
    SendWheel(scene, QPointF(600, 20), -120);
    QCOMPARE(scene->zoomAnimation()->state(), QTimeLine::NotRunning);
    // A refused step must not move the index, or the next one would start from a span that was
    // never shown.
    QCOMPARE(scene->zoomIndex(), 0);
    // Narrowing at the first span's target is refused as well.
    SendWheel(scene, QPointF(600, 20), 120);
    QCOMPARE(scene->zoomAnimation()->state(), QTimeLine::NotRunning);
    QCOMPARE(scene->zoomTargetSpan(), 3600ull);
}

void tst_PBTimeLineScene::rangeControlAtTheAimedIndexDoesNothing()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    // Invoked by name as a slot. Scene and test live in the same thread, so it runs before the
    // call returns and the state can be checked straight after.
    QMetaObject::invokeMethod(scene, "updateViewRange", Q_ARG(int, 0));
    QCOMPARE(scene->zoomAnimation()->state(), QTimeLine::NotRunning);
    QMetaObject::invokeMethod(scene, "updateViewRange", Q_ARG(int, 2));
    QCOMPARE(scene->zoomIndex(), 2);
    // Checked before any event loop runs, so the animation has just started and cannot have ended
    // yet.
    QCOMPARE(scene->zoomAnimation()->state(), QTimeLine::Running);
    QTRY_VERIFY_WITH_TIMEOUT(scene->zoomAnimation()->state() == QTimeLine::NotRunning, 5000);
    // About the middle.
    QCOMPARE(line.manager.viewStart(), start + 1800 - 21600);
    // Without a pointer the middle of the view, 10:30, stays in place: half of 43200 s to each
    // side gives 04:30 to 16:30, which lies inside the recording.
    QCOMPARE(line.manager.viewEnd(), start + 1800 + 21600);
}

// A device clock never set records near 1970: the zoom frame's start goes below 0, and the view
// is pushed inside the recording from there instead of from a huge unsigned number.
void tst_PBTimeLineScene::zoomNear1970StaysInRange()
{
    // Built by hand instead of with TimeLine, because the recording here has to run from second
    // 1000 to second 200000.
    ZUDPlayBackCtrlManager manager;
    QSharedPointer<CXDIManage> session(new CXDIManage(0, PX_DEVICE_DOROZE_NVR, QString(), 0, nullptr, false));
    manager.changeDevice(session, TySpDeviceInfo(new DEVICE_INFO), 0);
    manager.OnRecStartEndInfoCallback(nullptr, QDateTime::fromSecsSinceEpoch(1000, Qt::UTC),
                                      QDateTime::fromSecsSinceEpoch(200000, Qt::UTC), QDateTime(), QDateTime());
    // The limits reach the manager through the event loop; setting a view before that would work
    // against the wrong recording.
    QTRY_COMPARE(manager.recEnd(), 200000ull);
    TimeLineGraphicsView view(&manager, m_skin, nullptr);
    view.resize(1201, 83);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Widening about the right edge: the frames' starts run down to 5200 - 14400.
    manager.setViewTime(1600, 5200, false);
    SendWheel(view.timeLineScene(), QPointF(1200, 20), -120);
    QTRY_VERIFY_WITH_TIMEOUT(view.timeLineScene()->zoomAnimation()->state() == QTimeLine::NotRunning, 5000);
    QCOMPARE(manager.viewStart(), 1000ull);
    // The pushed view keeps the span it was aimed at: 1000 + 14400 = 15400.
    QCOMPARE(manager.viewEnd(), 15400ull);
}

// --- Thumbnails ------------------------------------------------------------------------------

void tst_PBTimeLineScene::thumbnailSlotLength_data()
{
    // A slot is 126 px wide by these numbers: over one hour at 1260 px that is 126 * 3600 / 1260 =
    // 360 s, and at 1000 px 453.6 s, of which the whole seconds count.
    QTest::addColumn<int>("width");
    QTest::addColumn<ull>("slot");
    QTest::newRow("1260 px") << 1260 << 360ull;
    QTest::newRow("1000 px, 453.6 truncated") << 1000 << 453ull;
}

void tst_PBTimeLineScene::thumbnailSlotLength()
{
    QFETCH(int, width);
    QFETCH(ull, slot);
    TimeLine line(m_skin, m_db.get(), width);
    QTRY_VERIFY(line.ready());
    line.setView(kDayStart + 36000, kDayStart + 39600);
    QCOMPARE(line.scene()->getThumbnailTimeoffset(), slot);
    // Emits a signal that has a return value. The value comes back from the connected slot, so
    // this also shows that the scene answers the manager's question.
    QCOMPARE(emit line.manager.getThumbnailTimeoffset(), slot);
}

void tst_PBTimeLineScene::thumbnailPicturesFindTheirSlots()
{
    TimeLine line(m_skin, m_db.get(), 1260, 164, true);
    QTRY_VERIFY(line.ready());
    const ull vs = kDayStart + 36000;
    const ull ve = vs + 3600;
    line.setView(vs, ve);
    TimeLineGraphicsScene *scene = line.scene();
    const auto items = scene->thumbnails();
    // All the items are shown from the start, before a picture has arrived.
    for (ThumbnailItem *item : items)
        QVERIFY(item->isVisible());
    // The slot length at 1260 px over one hour, the same as in the data above.
    const ull g = 360;
    std::vector<uchar> picture(39000, 0x80);
    // Two slots into the view, so the item found is clear of the view's edges.
    const ull t = vs + 2 * g;
    ThumbnailItem *slot = nullptr;
    // An item is found by the time it covers and not by its place in the list, so the test does
    // not depend on how the ring is turned.
    for (ThumbnailItem *item : items)
        if (item->isContainTime(t))
            slot = item;
    QVERIFY(slot);
    QMetaObject::invokeMethod(scene, "receviceThumbnailData", Q_ARG(qulonglong, t), Q_ARG(uchar *, picture.data()),
                              Q_ARG(int, 39000));
    // The slot that covers the time takes the picture and remembers the time it was taken for.
    QCOMPARE(slot->m_pictureTime, t);
    // Too far out of the view, and of the wrong size: nothing changes.
    const int pictured
        = int(std::count_if(items.begin(), items.end(), [](ThumbnailItem *i) { return i->m_pictureTime; }));
    // One second more than a slot length past the view's end. The picture has to be dropped
    // without reaching any item, so the number of items with a picture stays the same.
    QMetaObject::invokeMethod(scene, "receviceThumbnailData", Q_ARG(qulonglong, ve + g + 1),
                              Q_ARG(uchar *, picture.data()), Q_ARG(int, 39000));
    QCOMPARE(int(std::count_if(items.begin(), items.end(), [](ThumbnailItem *i) { return i->m_pictureTime; })),
             pictured);
    const QImage before = slot->pixmap().toImage();
    // One byte more than the size accepted above, and of another value, so that a picture taken by
    // mistake would look different.
    std::vector<uchar> wrong(39001, 0x20);
    slot->setPixmapData(wrong.data(), 39001);
    QCOMPARE(slot->pixmap().toImage(), before);
    // The same 32 items serve after a pan.
    const int count = scene->items().size();
    // A pan of 600 s is no whole number of 360 s slots. The items are given new ranges in place:
    // the list keeps the same pointers and the scene gains none.
    line.setView(vs + 600, ve + 600);
    QCOMPARE(scene->thumbnails(), items);
    QCOMPARE(scene->items().size(), count);
    int ranged = 0;
    // The comparison adds 1 for an item with a range that is not empty, so 32 means that none is
    // left over without one.
    for (ThumbnailItem *item : items)
        ranged += item->rangeEnd() > item->rangeStart();
    QCOMPARE(ranged, 32);
}

// --- Bookmarks -------------------------------------------------------------------------------

void tst_PBTimeLineScene::bookmarkSavedAndDeleted()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    pause(line);
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    line.manager.m_playHandleDrag = true;
    // Half of the hour, so the flag is expected about x 600.
    line.manager.setCurrPlayTime(start + 1800);
    line.manager.m_playHandleDrag = false;
    TimeLineGraphicsScene *scene = line.scene();
    BookMarkRegisterWidget *dialog = scene->bookmarkDialog();
    QString proposed;
    // Has to be armed before addBookMark, because that call does not return until the dialog is
    // closed. The name is read before saving, while the dialog still shows its proposal.
    WhenReady(
        dialog, [dialog] { return dialog->isVisible(); },
        [dialog, &proposed] {
            proposed = dialog->nameEdit()->text();
            dialog->save();
        });
    QMetaObject::invokeMethod(scene, "addBookMark");
    QCOMPARE(proposed, QStringLiteral("Bookmark #1"));
    const QString rows = QStringLiteral("SELECT count(*) FROM tbl_bookmarks WHERE datetime = %1;").arg(start + 1800);
    // Reads the file by a query of its own, so this proves that the row was stored and not just
    // that the manager lists it.
    QCOMPARE(Sqlite3Query(m_dbFile, rows), QStringLiteral("1"));
    QVERIFY(line.manager.m_bookmarks.contains(start + 1800));
    BookmarkGraphicsItem *flag = line.manager.m_bookmarks.value(start + 1800)->item;
    QCOMPARE(flag->scene(), scene);
    // The flag is centred on its time, so its left edge lies half its width before x 600.
    QCOMPARE(flag->pos(), QPointF(600 - flag->boundingRect().width() / 2, 44));
    // At the same paused time again: no pop-up.
    bool shown = false;
    // Here the dialog should not appear. If it did, this would close it again, so that the test
    // fails on the check below and does not hang in the modal run.
    WhenReady(
        dialog, [dialog] { return dialog->isVisible(); },
        [dialog, &shown] {
            shown = true;
            dialog->closeWidget();
        });
    QMetaObject::invokeMethod(scene, "addBookMark");
    // Long enough for several of the 10 ms polls, so a dialog that opened late would be noticed.
    QTest::qWait(50);
    QVERIFY(!shown);
    QCOMPARE(line.manager.m_bookmarks.size(), 1);

    // "&Delete" from the flag's menu.
    QMenu *menu = scene->bookmarkMenu();
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&Delete"));
    // Triggering the action from code does not close the menu, so it is hidden explicitly;
    // otherwise its event loop would go on and the test would not return.
    WhenReady(
        menu, [menu] { return menu->isVisible(); },
        [menu] {
            menu->actions().first()->trigger();
            menu->hide();
        });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScreenPos(QPoint(100, 100));
    // Sent to the flag itself, so the scene does not search for an item at a position; the screen
    // position only says where the menu opens.
    scene->sendEvent(flag, &event);
    // The deletion may be carried out after the menu has returned, so it is waited for.
    QTRY_VERIFY(line.manager.m_bookmarks.isEmpty());
    QCOMPARE(Sqlite3Query(m_dbFile, rows), QStringLiteral("0"));
}

void tst_PBTimeLineScene::rejectedBookmarkLeavesNothing()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    pause(line);
    TimeLineGraphicsScene *scene = line.scene();
    const int items = scene->items().size();
    BookMarkRegisterWidget *dialog = scene->bookmarkDialog();
    // Filled while the dialog is open. A value of items + 1 shows that the new flag is already in
    // the scene by then, so closing without saving has to take it out again.
    int during = 0;
    WhenReady(
        dialog, [dialog] { return dialog->isVisible(); },
        [dialog, scene, &during] {
            during = scene->items().size();
            dialog->closeWidget();
        });
    QMetaObject::invokeMethod(scene, "addBookMark");
    QCOMPARE(during, items + 1);
    QCOMPARE(scene->items().size(), items);
    QVERIFY(line.manager.m_bookmarks.isEmpty());
}

void tst_PBTimeLineScene::readOnlyDatabaseLeavesNoFlag()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    pause(line);
    TimeLineGraphicsScene *scene = line.scene();
    const int items = scene->items().size();
    const QString all = QStringLiteral("SELECT count(*) FROM tbl_bookmarks;");
    const QString before = Sqlite3Query(m_dbFile, all);
    // Makes SQLite refuse writes over this connection while reads go on working, so saving fails
    // the way it would with a database that cannot be written.
    QVERIFY(m_db->excutePrepareSQL(QStringLiteral("PRAGMA query_only = ON;")));
    BookMarkRegisterWidget *dialog = scene->bookmarkDialog();
    WhenReady(
        dialog, [dialog] { return dialog->isVisible(); }, [dialog] { dialog->save(); });
    // Has to be registered before the call that gives the warning. Qt Test also fails the test if
    // the message does not come, so the warning itself is checked too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was not stored"));
    QMetaObject::invokeMethod(scene, "addBookMark");
    // Switched back before the results are compared, so a failed comparison does not leave the
    // shared database refusing the writes of the tests that follow.
    QVERIFY(m_db->excutePrepareSQL(QStringLiteral("PRAGMA query_only = OFF;")));
    QCOMPARE(Sqlite3Query(m_dbFile, all), before);
    QCOMPARE(scene->items().size(), items);
    QVERIFY(line.manager.m_bookmarks.isEmpty());
}

// Two flags one second apart overlap; only the one whose menu opened goes.
void tst_PBTimeLineScene::overlappingFlagsDeleteOnlyTheMenusOne()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    // Inserted without the dialog, so no paused state is needed. The test fills in neither the
    // item nor the index and does not delete the objects; it uses both fields after the insertion.
    auto *first = new stBookMarkItem;
    auto *second = new stBookMarkItem;
    QVERIFY(line.manager.insertBookMark(start + 100, first));
    QVERIFY(line.manager.insertBookMark(start + 101, second));
    line.setView(start, start + 3600); // the flags come into view
    TimeLineGraphicsScene *scene = line.scene();
    QCOMPARE(second->item->scene(), scene);
    // One second is a third of a pixel at this scale, so the two flags lie practically on top of
    // each other.
    QVERIFY(second->item->sceneBoundingRect().intersects(first->item->sceneBoundingRect()));
    QMenu *menu = scene->bookmarkMenu();
    WhenReady(
        menu, [menu] { return menu->isVisible(); },
        [menu] {
            menu->actions().first()->trigger();
            menu->hide();
        });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScreenPos(QPoint(100, 100));
    // Aimed at the second flag. A deletion that looked for flags by position would find both, so
    // it has to remember the one whose menu was opened.
    scene->sendEvent(second->item, &event);
    QTRY_COMPARE(line.manager.m_bookmarks.size(), 1);
    QVERIFY(line.manager.m_bookmarks.contains(start + 100));
    QCOMPARE(first->item->scene(), scene);
    // Removes the remaining row, so that the shared file is left as it was found.
    QVERIFY(line.manager.deleteBookMark(start + 100, first->index));
}

// The database refuses the deletion: the row stays, and so does its flag.
void tst_PBTimeLineScene::refusedDeleteKeepsTheFlag()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    const ull start = kDayStart + 10 * 3600;
    auto *bookmark = new stBookMarkItem;
    QVERIFY(line.manager.insertBookMark(start + 200, bookmark));
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    QCOMPARE(bookmark->item->scene(), scene);
    // Set after the insertion, so the row and the flag exist and just the deletion is refused.
    QVERIFY(m_db->excutePrepareSQL(QStringLiteral("PRAGMA query_only = ON;")));
    QMenu *menu = scene->bookmarkMenu();
    WhenReady(
        menu, [menu] { return menu->isVisible(); },
        [menu] {
            menu->actions().first()->trigger();
            menu->hide();
        });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScreenPos(QPoint(100, 100));
    scene->sendEvent(bookmark->item, &event);
    // Nothing is expected to change, so there is no condition to wait for. The fixed time gives a
    // late removal the chance to show.
    QTest::qWait(100);
    // Writing has to be on again for the clean-up at the end, and before the checks, any of which
    // may leave the test early.
    QVERIFY(m_db->excutePrepareSQL(QStringLiteral("PRAGMA query_only = OFF;")));
    QVERIFY(line.manager.m_bookmarks.contains(start + 200));
    QCOMPARE(bookmark->item->scene(), scene);
    QVERIFY(bookmark->item->isVisible());
    QVERIFY(line.manager.deleteBookMark(start + 200, bookmark->index));
}

// --- Export range ----------------------------------------------------------------------------

void tst_PBTimeLineScene::exportFraming_data()
{
    QTest::addColumn<qlonglong>("from"); // seconds from the view start
    QTest::addColumn<qlonglong>("to");
    QTest::addColumn<bool>("painted");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<bool>("leftShown");
    QTest::addColumn<bool>("rightShown");
    // At 3 s per pixel 900 s is x 300 and 1800 s is x 600; both edges are in view and so are both
    // handles.
    QTest::newRow("inside") << 900ll << 1800ll << true << 300.0 << 600.0 << true << true;
    // An edge outside the view is put one pixel beyond it, at -1 on the left or 1201 on the right.
    // The frame then runs to the border without a side line, and that edge's handle is hidden.
    QTest::newRow("from before the view") << -600ll << 1800ll << true << -1.0 << 600.0 << false << true;
    QTest::newRow("over the whole view") << -600ll << 4200ll << true << -1.0 << 1201.0 << false << false;
    // With nothing of the range in view no frame is painted, so the two positions are placeholders
    // that the test does not compare.
    QTest::newRow("wholly before") << -1200ll << -600ll << false << 0.0 << 0.0 << false << false;
    QTest::newRow("wholly after") << 4200ll << 4800ll << false << 0.0 << 0.0 << false << false;
}

void tst_PBTimeLineScene::exportFraming()
{
    QFETCH(qlonglong, from);
    QFETCH(qlonglong, to);
    QFETCH(bool, painted);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(bool, leftShown);
    QFETCH(bool, rightShown);
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    pause(line);
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    // The offset can be negative, so the sum is made with signed numbers and converted afterwards.
    QMetaObject::invokeMethod(scene, "prepareExport", Q_ARG(qulonglong, ull(qlonglong(start) + from)),
                              Q_ARG(qulonglong, ull(qlonglong(start) + to)));
    TimeLineExportRangeItem *range = scene->exportRange();
    // The item counts as visible even when the range lies wholly outside the view; whether a frame
    // is painted is told by frameEdges.
    QVERIFY(range->isVisible());
    QCOMPARE(range->pos(), QPointF(0, 60));
    double x1 = 0;
    double x2 = 0;
    QCOMPARE(range->frameEdges(&x1, &x2), painted);
    if (painted) {
        QCOMPARE(x1, left);
        QCOMPARE(x2, right);
    }
    QCOMPARE(range->leftHandle()->isVisible(), leftShown);
    QCOMPARE(range->rightHandle()->isVisible(), rightShown);
    if (painted) {
        // The frame's top edge in its colour, half-way between the edges.
        scene->playHandle()->hide();
        scene->playLine()->hide();
        const QImage image = line.view->grab().toImage();
        // Edges outside the view are cut to it before the middle is taken: -1 and 600 give column
        // 300, -1 and 1201 give column 600. The middle keeps clear of both handles.
        QCOMPARE(image.pixel(int((std::max(left, 0.0) + std::min(right, 1200.0)) / 2), 60), QColor(221, 142, 29).rgb());
    }
    QMetaObject::invokeMethod(scene, "prepareEndExport");
    QVERIFY(!range->isVisible());
}

// A handle dragged across the other stops five seconds from it, and the held range is announced
// so that the dialog shows what the frame shows.
void tst_PBTimeLineScene::exportHandlesKeepFiveSeconds()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    pause(line);
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    QMetaObject::invokeMethod(scene, "prepareExport", Q_ARG(qulonglong, start + 900), Q_ARG(qulonglong, start + 1800));
    TimeLineExportRangeItem *range = scene->exportRange();
    QSignalSpy announced(range, &TimeLineExportRangeItem::changeExportTimeRange);
    // Emits the handle's own signal, as a drag would, without any mouse events. x 100 is 300 s,
    // before the left edge at 900 s, so the end is held at 900 + 5 = 905 s.
    emit range->rightHandle()->xChanged(100);
    QCOMPARE(range->exportEnd(), start + 905);
    // The handle is moved back to the held edge: 5 s are 5 / 3 px after x 300, and the right
    // handle stands with its right side on the edge, hence its width is taken off.
    QCOMPARE(range->rightHandle()->pos().x(), 300 + 5 * 1200.0 / 3600 - range->handleWidth());
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.last().at(1).toULongLong(), start + 905);
    QCOMPARE(line.manager.getExportEndTime(), start + 905);
    // With the width taken off, the handle's right side is at x 900, which is 2700 s.
    emit range->rightHandle()->xChanged(900 - range->handleWidth());
    QCOMPARE(range->exportEnd(), start + 2700);
    // The same limit from the other side: x 1100 would be 3300 s, so the start stops 5 s before
    // the end at 2695.
    emit range->leftHandle()->xChanged(1100);
    QCOMPARE(range->exportStart(), start + 2695);
    // One announcement for each of the three moves, the held ones included.
    QCOMPARE(announced.count(), 3);
    QCOMPARE(announced.last().at(0).toULongLong(), start + 2695);
    QCOMPARE(line.manager.getExportStartTime(), start + 2695);
    emit range->leftHandle()->xChanged(300);
    QCOMPARE(range->exportStart(), start + 900);
}

// A dragged handle stays inside the scene and on its row.
void tst_PBTimeLineScene::exportHandlesStayInTheScene()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    pause(line);
    const ull start = kDayStart + 10 * 3600;
    line.setView(start, start + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    QMetaObject::invokeMethod(scene, "prepareExport", Q_ARG(qulonglong, start + 900), Q_ARG(qulonglong, start + 1800));
    ExportHandle *right = scene->exportRange()->rightHandle();
    // A point a little inside the handle, so that the press is sure to hit it.
    const QPointF grab = right->scenePos() + QPointF(2, 5);
    // The scene's own press handler seeks in this band; the handle takes the press as well.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(grab);
    press.setButtonDownScenePos(Qt::LeftButton, grab);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    QApplication::sendEvent(scene, &press);
    // The handle has to hold the mouse now, or the moves below would not reach it.
    QCOMPARE(scene->mouseGrabberItem(), static_cast<QGraphicsItem *>(right));
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    // Far beyond the right edge and below the row, so both limits are tested with one move.
    move.setScenePos(grab + QPointF(5000, 40));
    move.setLastScenePos(grab);
    move.setButtonDownScenePos(Qt::LeftButton, grab);
    move.setButtons(Qt::LeftButton);
    QApplication::sendEvent(scene, &move);
    QCOMPARE(right->pos(), QPointF(1200 - right->boundingRect().width(), 0));
    // With its right side on the scene's edge at x 1200 the handle stands for the end of the view,
    // 3600 s.
    QCOMPARE(scene->exportRange()->exportEnd(), start + 3600);
    // The event is used again with a new position; the distance still counts from the press point.
    move.setScenePos(grab + QPointF(-5000, -40));
    QApplication::sendEvent(scene, &move);
    QCOMPARE(right->pos().y(), 0.0);
    QVERIFY(right->pos().x() >= 0);
    // Far to the left it is not the scene's edge that stops the range but the other handle: the
    // five seconds hold in a real drag too.
    QCOMPARE(scene->exportRange()->exportEnd(), scene->exportRange()->exportStart() + 5);
    // Ends the drag, so that the handle no longer holds the mouse when the scene is destroyed.
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, grab);
}

// A range from the manager beyond the recording is cut to it; the same range twice changes
// nothing.
void tst_PBTimeLineScene::exportRangeIsCutToTheRecording()
{
    TimeLine line(m_skin, m_db.get(), 1200);
    QTRY_VERIFY(line.ready());
    pause(line);
    line.setView(kDayStart, kDayStart + 3600);
    TimeLineGraphicsScene *scene = line.scene();
    // Starts 30 s before the recording. The start is cut to its first second, while the end, which
    // lies inside, stays as asked.
    QMetaObject::invokeMethod(scene, "prepareExport", Q_ARG(qulonglong, kDayStart - 30),
                              Q_ARG(qulonglong, kDayStart + 30));
    TimeLineExportRangeItem *range = scene->exportRange();
    QCOMPARE(range->exportStart(), kDayStart);
    QCOMPARE(range->exportEnd(), kDayStart + 30);
    // Comes through the manager this time, as a change from outside the scene would, with an end
    // 60 s past the recording.
    line.manager.setExportRange(kDayStart + 60, kDayStart + 86400 + 60);
    QCOMPARE(range->exportStart(), kDayStart + 60);
    QCOMPARE(range->exportEnd(), kDayStart + 86400);
    QVERIFY(range->leftHandle()->isVisible());
    // The cut end is at midnight, 23 hours after the view's end, so its handle is out of view,
    // while the start at 60 s is in it.
    QVERIFY(!range->rightHandle()->isVisible());
    const QPointF left = range->leftHandle()->pos();
    range->setExportRangeChange(kDayStart + 60, kDayStart + 86400);
    QCOMPARE(range->leftHandle()->pos(), left);
    // A start typed in the dialog moves the left edge.
    line.manager.setExportRange(kDayStart + 120, kDayStart + 86400);
    // 120 s at 3 s per pixel. The left handle stands with its left side on the edge, so no width
    // is taken off here.
    QCOMPARE(range->leftHandle()->pos().x(), 40.0);
}

// --- Small objects ---------------------------------------------------------------------------

void tst_PBTimeLineScene::resizedLineItemPaintsItsNewSize()
{
    QGraphicsScene scene(0, 0, 20, 40);
    scene.setBackgroundBrush(Qt::black);
    auto *line = new LineGraphicItem;
    // The scene takes ownership of the item and deletes it.
    scene.addItem(line);
    QCOMPARE(line->boundingRect(), QRectF(0, 0, 1, 20));
    // Paints the scene at its own size, one pixel to one unit, and counts the pixels in the line's
    // colour. The image is filled first because a new QImage holds undefined data.
    auto count = [&scene] {
        QImage image(20, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 20, 40), QRectF(0, 0, 20, 40));
        // The painter has to be finished before the image is read.
        painter.end();
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 20; ++x)
                n += image.pixel(x, y) == QColor(59, 135, 192).rgb();
        return n;
    };
    // 1 px wide and 20 high, as the bounding rectangle says.
    QCOMPARE(count(), 20);
    line->setRect(QRectF(0, 0, 3, 30));
    // 3 * 30 = 90. A size kept from before, in the painting or in the bounding rectangle, would
    // give fewer.
    QCOMPARE(count(), 90);
}

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header; without it the class's meta-object code would not be compiled in.
QTEST_MAIN(tst_PBTimeLineScene)
#include "tst_pbtimelinescene.moc"
