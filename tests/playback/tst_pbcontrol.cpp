// The playback control manager without a device: its time model (initial range, first recorded
// range and the pending play time, calendar picks, the engine's tick), presence look-ups over
// channels of different lengths, session identity, bookmarks in a real SQLite configuration
// database read back with sqlite3, and thumbnails decoded from frames that ffmpeg makes.
#include "PBManage.h"
#include "PlayBackCtrlManager.h"
#include "XDIManage.h"

#include "Config/HubServices.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceType.h"

#include "FolderCatalogueHub.h"
#include "Sqlite3Query.h"
#include "TestRequire.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using ull = unsigned long long;

namespace {

// 2016-05-02 12:00:00 and the recorded range of the tests: that day 08:00 to 20:00.
constexpr ull kNoon = 1462190400;
// 08:00 to 20:00 is 43,200 s, which is one of the preset spans, so presetSpansShiftsAndMapping
// relies on this exact length.
constexpr ull kRecStart = kNoon - 4 * 3600;
constexpr ull kRecEnd = kNoon + 8 * 3600;

// UTC, so that a second converts to the same date and time on any machine.
QDateTime At(ull t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
}

// The registry as the hub sees it: which manager id serves which device GUID.
class CFakeRegistry : public IXDIManager
{
public:
    // Creating a device in the hub therefore opens no session; the sessions that exist are the
    // ones the test builds itself.
    quint32 Add(PX_DEVICE_TYPE, const QString &, int, bool) override { return kNoSession; }
    QList<Session> GetAllManage() const override { return sessions; }
    void Disconnect(quint32) override { }
    void DeleteAll() override { }

    // Pairs of manager id and device GUID, filled directly by initTestCase.
    QList<Session> sessions;
};

// Builds a device without adding it to the hub. The manager id ties it to a session through the
// registry, and the parent is set just for a channel of a recorder.
TySpDeviceInfo Device(PX_DEVICE_TYPE kind, const QString &guid, qint64 index, unsigned managerId,
                      const QString &parent = QString())
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(kind);
    device->SetGuid(guid);
    device->SetDeviceIndex(index);
    device->SetManagerID(managerId);
    device->SetDeviceMaxChannel(16);
    if (!parent.isEmpty()) {
        device->SetParentGuid(parent);
        device->SetParentDeviceIndex(1);
    }
    return device;
}

} // namespace

// Each test has a manager of its own, while the hub, the database and the two sessions are shared.
// A test that stores bookmarks or adds a device has to remove them again, or later tests would see
// them.
class tst_PBControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void initializeKeepsAtLeastAnHour_data();
    void initializeKeepsAtLeastAnHour();
    void firstRecordedRangePlacesThePlayTime_data();
    void firstRecordedRangePlacesThePlayTime();
    void calendarPickOfTheLastDay();
    void tickFollowsTheEngineUnlessDragged();
    void presetSpansShiftsAndMapping();
    void overlapChoiceFollowsTheMarkedMinutes();
    void lookUpsBoundEachChannelByItsOwnVectors();
    void oversizedPresenceRecordIsRefused();
    void requestsAboveTheGrainLimitSendNothing();
    void isCurrentSession_data();
    void isCurrentSession();
    void bookmarksAreStoredOncePerSecond();
    void bookmarksOfAReadOnlyDatabaseStayInMemoryOnly();
    void changeOfSessionLoadsItsDevicesBookmarks();
    void tilesOfARecordersChannelsPlayUnderTheRecorder();
    void thumbnailRequestOfAnotherChannelClearsFirst();
    void thumbnailsArriveWholeBackToBack();
    void callbacksFromTwoThreadsAtOnce();

private:
    // The session gets a plain pointer to m_hub and no share in its ownership.
    QSharedPointer<CXDIManage> session(const QString &guid);
    // A manager whose current session serves the recorder, with the recorded range of the tests.
    void takeRecorder(ZUDPlayBackCtrlManager &manager);

    // Declared first and so destroyed last, after the hub and the database that keep files in it.
    QTemporaryDir m_dir;
    std::unique_ptr<CFolderCatalogueHub> m_hub;
    std::unique_ptr<Database::QConfigDatabase> m_db;
    // Destroyed before m_hub, which still holds a pointer to it; cleanupTestCase therefore takes
    // the registry out of the hub first.
    CFakeRegistry m_registry;
    // Device index 1 under manager id 0, the device that most tests play.
    TySpDeviceInfo m_recorder;
    // Device index 2 under manager id 1, for the cases in which another session is asked about or
    // takes over.
    TySpDeviceInfo m_other;
    QSharedPointer<CXDIManage> m_recorderSession;
    QSharedPointer<CXDIManage> m_otherSession;
    // Kept because Sqlite3Query opens the same file by path, apart from m_db's own connection.
    QString m_dbFile;
};

void tst_PBControl::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The names, format and path of the settings have to be set before any code under test opens
    // them, so that they land in the temporary folder and not in the user's own configuration.
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_pbcontrol"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub = std::make_unique<CFolderCatalogueHub>(m_dir.filePath(QStringLiteral("catalogue")),
                                                  QStringLiteral("<DeviceModels/>"), QStringLiteral("<Protocols/>"));
    m_hub->SetXDIManager(&m_registry);
    m_dbFile = m_dir.filePath(Database::QConfigDatabase::kFileName);
    m_db = std::make_unique<Database::QConfigDatabase>();
    QVERIFY(m_db->initLedgerix(m_dbFile, QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    // The tables can be created once the connection above is open.
    m_db->createTable();

    m_recorder = Device(PX_DEVICE_DOROZE_NVR, QStringLiteral("{recorder}"), 1, 0);
    m_other = Device(PX_DEVICE_DOROZE_NVR, QStringLiteral("{other}"), 2, 1);
    QVERIFY(m_hub->CreateDevice(m_recorder, false, false));
    QVERIFY(m_hub->CreateDevice(m_other, false, false));
    // The ids repeat those given to the two devices above. If they differed, isCurrentSession
    // would match devices to the wrong session.
    m_registry.sessions = {{0, m_recorder->GetGuid()}, {1, m_other->GetGuid()}};
    m_recorderSession = session(m_recorder->GetGuid());
    m_otherSession = session(m_other->GetGuid());
}

void tst_PBControl::cleanupTestCase()
{
    m_recorderSession.clear();
    m_otherSession.clear();
    // The hub is missing if initTestCase stopped early, and this method runs even then.
    if (m_hub)
        m_hub->SetXDIManager(nullptr);
}

QSharedPointer<CXDIManage> tst_PBControl::session(const QString &guid)
{
    // No plug-in serves the catalogue's models: the session exists but never connects.
    return QSharedPointer<CXDIManage>(new CXDIManage(0, PX_DEVICE_DOROZE_NVR, guid, 0, m_hub.get(), false));
}

void tst_PBControl::takeRecorder(ZUDPlayBackCtrlManager &manager)
{
    // The hub and the database come before changeDevice, which looks up the device and loads its
    // bookmarks.
    manager.setGlobalConfig(m_hub.get());
    manager.setConfigDatabase(m_db.get());
    // A failing check here returns from this helper, not from the test that called it.
    QVERIFY(manager.changeDevice(m_recorderSession, m_recorder, 0));
    manager.OnRecStartEndInfoCallback(nullptr, At(kRecStart), At(kRecEnd), QDateTime(), QDateTime());
    // The callback queues its change for the GUI thread, and this wait runs the event loop until
    // it is applied. Afterwards the view is the last recorded hour and the play time its middle.
    QTRY_COMPARE(manager.recEnd(), kRecEnd);
}

void tst_PBControl::initializeKeepsAtLeastAnHour_data()
{
    QTest::addColumn<ull>("start");
    QTest::addColumn<ull>("end");
    QTest::addColumn<ull>("recStart");
    QTest::addColumn<ull>("recEnd");
    // 1,000 s are widened backwards from the end: 101000 - 3600 = 97400.
    QTest::newRow("under an hour") << ull(100000) << ull(101000) << ull(97400) << ull(101000);
    // An hour back from 2000 would fall below zero, which the unsigned times cannot hold, so the
    // range becomes the first hour, 0 to 3600.
    QTest::newRow("end before the first hour") << ull(1000) << ull(2000) << ull(0) << ull(3600);
    QTest::newRow("a day") << ull(100000) << ull(186400) << ull(100000) << ull(186400);
}

void tst_PBControl::initializeKeepsAtLeastAnHour()
{
    QFETCH(ull, start);
    QFETCH(ull, end);
    QFETCH(ull, recStart);
    QFETCH(ull, recEnd);
    ZUDPlayBackCtrlManager manager;
    QSignalSpy views(&manager, &ZUDPlayBackCtrlManager::changeViewRange);
    manager.initialize(start, end);
    QCOMPARE(manager.recStart(), recStart);
    QCOMPARE(manager.recEnd(), recEnd);
    QCOMPARE(manager.viewEnd(), recEnd);
    // The view is the last hour even when the range is a whole day. The subtraction cannot wrap,
    // as the end is at least 3600 in every row.
    QCOMPARE(manager.viewStart(), recEnd - 3600);
    QCOMPARE(manager.playTime(), recEnd);
    // One announcement for the whole set-up, although both the range and the view have changed.
    QCOMPARE(views.size(), 1);
}

void tst_PBControl::firstRecordedRangePlacesThePlayTime_data()
{
    // Without a pending time the next column is ignored.
    QTest::addColumn<bool>("pending");
    QTest::addColumn<ull>("pendingTime");
    QTest::addColumn<ull>("playTime");
    QTest::addColumn<ull>("viewStart");
    QTest::addColumn<bool>("expired");
    // No pending time: the middle of the view, which the default adjustment put at the range's end.
    QTest::newRow("middle of the view") << false << ull(0) << kRecEnd - 1800 << kRecEnd - 3600 << false;
    // The view is centred on the pending time, half an hour to either side.
    QTest::newRow("pending inside") << true << kNoon << kNoon << kNoon - 1800 << false;
    // The pending time is no longer recorded: the play time stays within the range.
    QTest::newRow("pending before") << true << kRecStart - 600 << kRecStart << kRecEnd - 3600 << true;
    // Clamped to the nearest end of the range, while the view keeps to the last recorded hour.
    QTest::newRow("pending after") << true << kRecEnd + 600 << kRecEnd << kRecEnd - 3600 << true;
}

void tst_PBControl::firstRecordedRangePlacesThePlayTime()
{
    QFETCH(bool, pending);
    QFETCH(ull, pendingTime);
    QFETCH(ull, playTime);
    QFETCH(ull, viewStart);
    QFETCH(bool, expired);
    ZUDPlayBackCtrlManager manager;
    manager.setGlobalConfig(m_hub.get());
    manager.setConfigDatabase(m_db.get());
    // A current session has to exist first; the pending time set next then waits for that
    // session's first range.
    QVERIFY(manager.changeDevice(m_recorderSession, m_recorder, 0));
    if (pending)
        manager.setEnableTimeSelect(At(pendingTime));
    // Both spies have to watch before the range arrives, since the signals come while it is
    // applied.
    QSignalSpy asks(&manager, &ZUDPlayBackCtrlManager::requestRecInfo);
    QSignalSpy expiries(&manager, &ZUDPlayBackCtrlManager::sigExpiredPlayTime);
    // From the plug-in's thread, as the session calls it.
    std::thread device(
        [&] { manager.OnRecStartEndInfoCallback(nullptr, At(kRecStart), At(kRecEnd), QDateTime(), QDateTime()); });
    // After the join the callback has returned, but its effect still waits in this thread's event
    // queue.
    device.join();
    QVERIFY(manager.recEnd() != kRecEnd); // applied only when the GUI thread runs
    QTRY_COMPARE(asks.size(), 1);
    QCOMPARE(manager.recStart(), kRecStart);
    QCOMPARE(manager.playTime(), playTime);
    QCOMPARE(manager.viewStart(), viewStart);
    QCOMPARE(manager.viewEnd(), viewStart + 3600);
    // The request covers exactly the visible hour, given as a start and a length, not as a start
    // and an end.
    QCOMPARE(asks.at(0).at(0).toULongLong(), viewStart);
    QCOMPARE(asks.at(0).at(1).toULongLong(), ull(3600));
    QCOMPARE(expiries.size(), expired ? 1 : 0);
    // The signal carries the time that was asked for, not the clamped one that is now played.
    if (expired)
        QCOMPARE(expiries.at(0).at(0).toDateTime(), At(pendingTime));
    // A later range only adjusts the view: no second request.
    manager.OnRecStartEndInfoCallback(nullptr, At(kRecStart), At(kRecEnd + 60), QDateTime(), QDateTime());
    QTRY_COMPARE(manager.recEnd(), kRecEnd + 60);
    // Gives a second request the chance to arrive before the signals are counted; without it the
    // count could pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(asks.size(), 1);
    // A range of time 0 is not a range.
    manager.OnRecStartEndInfoCallback(nullptr, At(0), At(kRecEnd), QDateTime(), QDateTime());
    QCoreApplication::processEvents();
    // The refused range had an earlier end, so a changed value would show that it was applied.
    QCOMPARE(manager.recEnd(), kRecEnd + 60);
}

void tst_PBControl::calendarPickOfTheLastDay()
{
    ZUDPlayBackCtrlManager manager;
    takeRecorder(manager);
    QSignalSpy indexes(&manager, &ZUDPlayBackCtrlManager::changeRangeIndex);
    // The pick starts where the recording ends, so there is nothing to show after it. The view
    // becomes the 24 hours before the end, although just twelve of them are recorded.
    manager.setViewTime(kRecEnd, kRecEnd + 5, true);
    QCOMPARE(manager.viewStart(), kRecEnd - 86400);
    QCOMPARE(manager.viewEnd(), kRecEnd);
    // The presets are 3,600, 14,400, 43,200 and 86,400 s, so index 3 is the day.
    QCOMPARE(manager.rangeIndex(), 3u);
    QCOMPARE(manager.playTime(), kRecEnd - 86400);
    // The index jumps from 0 to 3 with a single signal.
    QCOMPARE(indexes.size(), 1);
    // Without a session the view stays.
    ZUDPlayBackCtrlManager idle;
    const ull before = idle.viewStart();
    idle.setViewTime(kRecEnd, kRecEnd + 5, true);
    QCOMPARE(idle.viewStart(), before);
}

// The fast tick follows the engine's play time and slides the view when it reaches the view's end;
// while the play handle is dragged, neither the view nor the announced play time moves.
void tst_PBControl::tickFollowsTheEngineUnlessDragged()
{
    ZUDPlayBackCtrlManager manager;
    takeRecorder(manager);
    // Puts the view's end at noon, so that an engine time just past it makes the view slide.
    manager.setViewTime(kNoon - 3600, kNoon, false);
    // The fast tick comes every 20 ms; the other interval is set to a minute and does not elapse
    // during the test.
    manager.setTimerIntervals(20, 60000);
    QSignalSpy plays(&manager, &ZUDPlayBackCtrlManager::changePlayTime);

    manager.m_playHandleDrag = true;
    // Moves the engine's own clock; the manager learns of it at its next tick.
    manager.getPBManagePtr()->SetPlaybackTimeCore(At(kNoon + 10), true);
    // The manager's play time follows the engine even during a drag. What is held back is the
    // signal and the view.
    QTRY_COMPARE(manager.playTime(), kNoon + 10);
    // About five more ticks, enough for a wrongly sent signal to show.
    QTest::qWait(100);
    QCOMPARE(plays.size(), 0);
    QCOMPARE(manager.viewEnd(), kNoon);

    manager.m_playHandleDrag = false;
    manager.getPBManagePtr()->SetPlaybackTimeCore(At(kNoon + 20), true);
    QTRY_VERIFY(!plays.isEmpty());
    QCOMPARE(plays.last().at(0).toULongLong(), kNoon + 20);
    // The view's end is placed one second past the play time, so at 20 s past noon it lies at 21.
    QCOMPARE(manager.viewEnd(), kNoon + 21);
    // The slide moves both ends, so the span stays an hour.
    QCOMPARE(manager.viewStart(), kNoon + 21 - 3600);
}

void tst_PBControl::presetSpansShiftsAndMapping()
{
    ZUDPlayBackCtrlManager manager;
    takeRecorder(manager);
    QSignalSpy indexes(&manager, &ZUDPlayBackCtrlManager::changeRangeIndex);
    // Twelve recorded hours: each preset up to a day is shorter, so every step grows the index.
    QCOMPARE(manager.nextViewRange(), ull(14400));
    QCOMPARE(manager.nextViewRange(), ull(43200));
    // 43,200 s is not shorter than the twelve hours: the index stays, the signal still comes.
    QCOMPARE(manager.nextViewRange(), ull(43200));
    // Three calls gave three signals, including the one that left the index where it was.
    QCOMPARE(indexes.size(), 3);
    QCOMPARE(manager.preViewRange(), ull(14400));
    // An index out of range is taken as the nearest preset: -4 as the first and 9 as the last.
    QCOMPARE(manager.viewRange(-4), ull(3600));
    QCOMPARE(manager.viewRange(9), ull(86400));
    // The fourth signal came from preViewRange; the two viewRange calls sent none.
    QCOMPARE(indexes.size(), 4);
    // viewRange(9) has moved the index to the day without a signal. From index 1 this step would
    // have given 43,200; at the last preset it stays, again without a signal.
    QCOMPARE(manager.nextViewRange(), ull(86400));
    QCOMPARE(indexes.size(), 4);

    // Shifts stay inside the recorded range; a negative shift is its two's complement.
    manager.setViewTime(kNoon, kNoon + 3600, false);
    manager.shiftView(ull(600));
    QCOMPARE(manager.viewStart(), kNoon + 600);
    // The difference wraps around in 64 bits, and adding it wraps back: noon + 600 - 1200 is noon
    // - 600.
    manager.shiftView(ull(0) - ull(1200));
    QCOMPARE(manager.viewStart(), kNoon - 600);
    // Eight hours on, the view would end at noon + 31,800, past the recorded end at noon + 28,800.
    // The whole shift is refused, not cut to fit.
    manager.shiftView(ull(8 * 3600));
    QCOMPARE(manager.viewStart(), kNoon - 600);

    // 360 pixels for the hour in view make one pixel 10 s.
    const QRectF band(0, 0, 360, 10);
    QCOMPARE(manager.timeToPos(band, kNoon - 600 + 1800), 180.0);
    // The view ends at noon + 3000, and a time outside it gives -1 instead of a position.
    QCOMPARE(manager.timeToPos(band, kNoon + 3600), -1.0);
    // Fractions of a pixel count: 90.5 pixels are 905 s.
    QCOMPARE(manager.posToTime(band, 90.5), kNoon - 600 + 905);
    // A position past the band is taken as the view's end, unlike the -1 of the other direction.
    QCOMPARE(manager.posToTime(band, 999), kNoon + 3000);

    // A new time of day keeps the play time's date.
    manager.setGotoTime(QTime(9, 15, 30));
    // 09:15:30 is three hours before noon plus 15 minutes and 30 seconds, on the day that was
    // already being played.
    QCOMPARE(manager.playTime(), kNoon - 3 * 3600 + 15 * 60 + 30);

    QSignalSpy exports(&manager, &ZUDPlayBackCtrlManager::changeExportRange);
    manager.setExportRange(kNoon, kNoon + 60);
    manager.setExportRange(kNoon, kNoon + 60);
    // Setting the same range again announces nothing.
    QCOMPARE(exports.size(), 1);
    QCOMPARE(manager.getExportEndTime(), kNoon + 60);
}

// The operator's daylight-saving choice plays the second instance of a repeated hour only at a
// minute the device marked as overlapped; the engine hears of each change once.
void tst_PBControl::overlapChoiceFollowsTheMarkedMinutes()
{
    ZUDPlayBackCtrlManager manager;
    takeRecorder(manager);
    manager.setViewTime(kNoon, kNoon + 3600, false);
    // One slot a minute for two hours from noon; minutes 30 to 39 are the marked ones.
    std::vector<int> marked(120, 0);
    for (int m = 30; m < 40; ++m)
        marked[size_t(m)] = 1;
    // The arguments are the grain in seconds, the start, the length in hours, then one presence
    // vector and one overlap vector per channel.
    manager.storeRecInfo(60, kNoon, 2, {std::vector<int>(120, 1)}, {marked});
    CPBManage *engine = manager.getPBManagePtr();
    manager.setCurrPlayTime(kNoon + 35 * 60);
    // Minute 35 is marked, but the operator has not made the choice yet. -1 stands for no
    // particular instance.
    QCOMPARE(engine->m_nOverlapID, -1);
    manager.setUseDst(true);
    // The choice takes effect at the current play time at once, without waiting for the next
    // change of time.
    QCOMPARE(engine->m_nOverlapID, 1);
    manager.setCurrPlayTime(kNoon + 45 * 60);
    QCOMPARE(engine->m_nOverlapID, -1);
    // A marked minute past the end of a shorter flag vector reads as not marked.
    manager.storeRecInfo(60, kNoon, 2, {std::vector<int>(120, 1)}, {std::vector<int>(20, 1)});
    // Slot 35 lies past the 20 flags now stored, although the presence vector still reaches it.
    manager.setCurrPlayTime(kNoon + 35 * 60);
    QCOMPARE(engine->m_nOverlapID, -1);
    // Slot 10 is inside the shorter vector, so the mark counts again.
    manager.setCurrPlayTime(kNoon + 10 * 60);
    QCOMPARE(engine->m_nOverlapID, 1);
}

// Channel 1 sent a shorter vector than channel 0 and no overlap flags past its third slot: slots
// beyond a channel's own vectors read as nothing recorded.
void tst_PBControl::lookUpsBoundEachChannelByItsOwnVectors()
{
    ZUDPlayBackCtrlManager manager;
    const ull hour = kNoon;
    // The values differ between the channels in every slot used below, so that an answer shows
    // which vector it came from.
    std::vector<int> first(120, 0);
    first[10] = 20;
    first[100] = 19;
    std::vector<int> second(50, 0);
    second[10] = 23;
    second[40] = 21;
    manager.storeRecInfo(60, hour, 2, {first, second}, {std::vector<int>(120, 0), {0, 0, 0}});
    // Half a minute into the slot, so the look-up has to round down: 100 * 60 + 30 seconds fall in
    // slot 100.
    const auto at = [hour](int minute) { return hour + ull(minute) * 60 + 30; };
    int flags = 0;
    QCOMPARE(manager.getDevice1MinRecInfo(0, at(100), &flags), 19);
    // Slot 100 is past channel 1's 50 entries and must not be read, even though the record as a
    // whole covers it.
    QCOMPARE(manager.getDevice1MinRecInfo(1, at(100), &flags), 0);
    QCOMPARE(manager.getDevice1MinRecInfo(1, at(40), &flags), 21);
    QCOMPARE(flags, 0);
    // Channel -1 asks over all channels. In slot 10 it gives channel 0's 20 rather than channel
    // 1's larger 23; in slot 40 channel 0 has nothing, so channel 1 answers.
    QCOMPARE(manager.getDevice1MinRecInfo(-1, at(10), &flags), 20);
    QCOMPARE(manager.getDevice1MinRecInfo(-1, at(40), &flags), 21);
    // A value no look-up would give, to show that the flags are left untouched when nothing is
    // recorded.
    flags = 7;
    QCOMPARE(manager.getDevice1MinRecInfo(-1, at(41), &flags), 0);
    QCOMPARE(flags, 7);
    // The record holds channels 0 and 1, so number 2 is out of range and reads as nothing
    // recorded.
    QCOMPARE(manager.getDevice1MinRecInfo(2, at(10), &flags), 0);
    // Before the start the unsigned difference would wrap to a huge slot number, so this case
    // needs a check of its own.
    QCOMPARE(manager.getDevice1MinRecInfo(0, hour - 60, &flags), 0);
    QCOMPARE(manager.getDevice1MinRecInfo(0, hour + 3 * 3600, &flags), 0);

    // The other grains, with a day vector of channel 1 shorter than channel 0's.
    manager.storeRecInfo(86400, kNoon - 12 * 3600, 3, {{1, 0, 5}, {0}});
    // The record starts at midnight, so noon two days later falls in slot 2, which holds 5.
    QCOMPARE(manager.getDevice1DayRecInfo(0, kNoon + 2 * 86400), 5);
    // Channel 1 sent one day only, so slot 2 is past its vector.
    QCOMPARE(manager.getDevice1DayRecInfo(1, kNoon + 2 * 86400), 0);
    QCOMPARE(manager.getDevice1DayRecInfo(-1, kNoon), 1);
    // Two half-hour slots from noon: nothing in the first, a recording from 12:30.
    manager.storeRecInfo(1800, kNoon, 1, {{0, 1}});
    QVERIFY(manager.getDevice30MinRecInfo(0, kNoon + 1800));
    QVERIFY(!manager.getDevice30MinRecInfo(0, kNoon));
}

void tst_PBControl::oversizedPresenceRecordIsRefused()
{
    ZUDPlayBackCtrlManager manager;
    QSignalSpy updates(&manager, &ZUDPlayBackCtrlManager::updateRecInfo);
    // The expected warning has to be announced before the call; the test also fails if the warning
    // does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("presence record of grain 60 with length 49 refused"));
    manager.storeRecInfo(60, kNoon, 49, {std::vector<int>(10, 1)});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("presence record of grain 86400 with length -1 refused"));
    // A negative length is refused like one that is too long, before it can be turned into a size.
    manager.storeRecInfo(86400, kNoon, -1, {std::vector<int>(10, 1)});
    QCOMPARE(updates.size(), 0);
    int flags = 0;
    // A refused record leaves nothing behind that a look-up could find.
    QCOMPARE(manager.getDevice1MinRecInfo(0, kNoon, &flags), 0);
    // Ten slots for two hours are accepted: a short vector is no reason to refuse, since the
    // look-ups bound themselves.
    manager.storeRecInfo(60, kNoon, 2, {std::vector<int>(10, 1)});
    QCOMPARE(updates.size(), 1);
    // The announced end follows from the length, 2 * 3600 s, and not from the ten slots that were
    // sent.
    QCOMPARE(updates.at(0).at(1).toULongLong(), kNoon + 7200);
}

void tst_PBControl::requestsAboveTheGrainLimitSendNothing()
{
    ZUDPlayBackCtrlManager manager;
    // Each span is one second above its limit: 180 days for the day grain, one day for the minutes
    // and 30 days for the half hours.
    QVERIFY(!manager.requestDeviceRecInfo(kNoon, 15552001));
    QVERIFY(!manager.requestDevice1MinRecInfo(kNoon, 86401));
    QVERIFY(!manager.requestDevice30MinRecInfo(kNoon, 2592001));
    QVERIFY(!manager.requestDevice1DayRecInfo(kNoon, 15552001));
    // Without a session the engine refuses the others too.
    QVERIFY(!manager.requestDeviceRecInfo(kNoon, 86400));
}

void tst_PBControl::isCurrentSession_data()
{
    // The enumeration travels as an int and is cast back in the test, which spares it a
    // registration with Qt's meta types.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("parent");
    // Looked up in the fake registry: 0 leads to {recorder}, which is the current session, and 1
    // to {other}.
    QTest::addColumn<unsigned>("managerId");
    QTest::addColumn<bool>("current");
    QTest::newRow("the recorder") << int(PX_DEVICE_DOROZE_NVR) << QString() << 0u << true;
    QTest::newRow("another recorder") << int(PX_DEVICE_DOROZE_NVR) << QString() << 1u << false;
    // A recorder's channel belongs to the session through its parent.
    QTest::newRow("a camera of the recorder")
        << int(PX_DEVICE_DOROZE_NVR_CAM) << QStringLiteral("{recorder}") << 0u << true;
    QTest::newRow("a camera of another recorder")
        << int(PX_DEVICE_DOROZE_NVR_CAM) << QStringLiteral("{other}") << 1u << false;
    // Mended: a camera whose recorder is gone is not ours.
    QTest::newRow("a camera without its recorder")
        << int(PX_DEVICE_DOROZE_NVR_CAM) << QStringLiteral("{gone}") << 0u << false;
    // This kind has no recorder above it, so its own manager id decides.
    QTest::newRow("a camera of its own session") << int(PX_DEVICE_DOROZE_CAMERA) << QString() << 0u << true;
    QTest::newRow("a camera of another session") << int(PX_DEVICE_DOROZE_CAMERA) << QString() << 1u << false;
    // Mended: a kind that is neither camera nor holder is ours only through its own session.
    QTest::newRow("a storage box of another session") << int(PX_DEVICE_DOROZE_SDK_NAS) << QString() << 1u << false;
    QTest::newRow("a storage box of our session") << int(PX_DEVICE_DOROZE_SDK_NAS) << QString() << 0u << true;
    // An id that the registry does not list, so no session can be found for it.
    QTest::newRow("a device without a session") << int(PX_DEVICE_DOROZE_CAMERA) << QString() << 0xFFFFFFFFu << false;
}

void tst_PBControl::isCurrentSession()
{
    QFETCH(int, kind);
    QFETCH(QString, parent);
    QFETCH(unsigned, managerId);
    QFETCH(bool, current);
    // The storage box rows are meant for a kind that is none of these. If the classification
    // changed, they would test another path, so the test stops here.
    QVERIFY(!IsCameraDevice(PX_DEVICE_DOROZE_SDK_NAS) && !HasChildDevice(PX_DEVICE_DOROZE_SDK_NAS)
            && !IsNvrCamera(PX_DEVICE_DOROZE_SDK_NAS));
    ZUDPlayBackCtrlManager manager;
    manager.setGlobalConfig(m_hub.get());
    manager.setConfigDatabase(m_db.get());
    TySpDeviceInfo device = Device(PX_DEVICE_TYPE(kind), QStringLiteral("{asked}"), 9, managerId, parent);
    // Before a device has been chosen there is no current session, so no device can belong to it.
    QVERIFY(!manager.isCurrentSession(device));
    QVERIFY(manager.changeDevice(m_recorderSession, m_recorder, 0));
    QCOMPARE(manager.isCurrentSession(device), current);
}

void tst_PBControl::bookmarksAreStoredOncePerSecond()
{
    ZUDPlayBackCtrlManager manager;
    takeRecorder(manager);
    const QString count = QStringLiteral("SELECT count(*) FROM tbl_bookmarks WHERE datetime = %1;").arg(kNoon);
    auto *item = new stBookMarkItem;
    item->name = QStringLiteral("front door");
    QVERIFY(manager.insertBookMark(kNoon, item));
    QVERIFY(manager.findBookMark(kNoon));
    // Reads the row through a separate connection, which sees committed data only. The columns
    // come back joined by bars: device index 1, no parent, and -1 as the channel.
    QCOMPARE(Sqlite3Query(m_dbFile,
                          QStringLiteral("SELECT bookmark_name, device_index, parent_device_index, "
                                         "device_channel, datetime FROM tbl_bookmarks WHERE datetime = %1;")
                              .arg(kNoon)),
             QStringLiteral("front door|1|0|-1|%1").arg(kNoon));
    // A refused item stays with the caller, so a smart pointer holds it here; the accepted one
    // above is left to the manager.
    auto second = std::make_unique<stBookMarkItem>();
    second->name = QStringLiteral("again");
    QVERIFY(!manager.insertBookMark(kNoon, second.get()));
    // The second bookmark of the same second must not reach the table either.
    QCOMPARE(Sqlite3Query(m_dbFile, count), QStringLiteral("1"));

    // The item's index, which names the row to delete, is read from the object that was inserted.
    QVERIFY(manager.deleteBookMark(kNoon, item->index));
    QVERIFY(!manager.findBookMark(kNoon));
    QCOMPARE(Sqlite3Query(m_dbFile, count), QStringLiteral("0"));
}

void tst_PBControl::bookmarksOfAReadOnlyDatabaseStayInMemoryOnly()
{
    ZUDPlayBackCtrlManager manager;
    takeRecorder(manager);
    auto *kept = new stBookMarkItem;
    QVERIFY(manager.insertBookMark(kNoon + 100, kept));
    // SQLite then refuses writes on this connection while reads go on, which stands in for a
    // database that cannot be written.
    QVERIFY(m_db->excutePrepareSQL(QStringLiteral("PRAGMA query_only = ON;")));
    auto refused = std::make_unique<stBookMarkItem>();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was not stored"));
    // Both results are kept until writing is allowed again. A QVERIFY that failed in between would
    // return and leave the shared database read-only for the tests that follow.
    const bool inserted = manager.insertBookMark(kNoon + 200, refused.get());
    const bool deleted = manager.deleteBookMark(kNoon + 100, kept->index);
    QVERIFY(m_db->excutePrepareSQL(QStringLiteral("PRAGMA query_only = OFF;")));
    QVERIFY(!inserted);
    QVERIFY(!deleted);
    QVERIFY(!manager.findBookMark(kNoon + 200));
    // The row could not be deleted, so the bookmark stays in memory as well, and the two keep
    // agreeing.
    QVERIFY(manager.findBookMark(kNoon + 100));
    QCOMPARE(manager.m_bookmarks.size(), 1);
    // Works now that writing is allowed, and empties the shared table for the next test.
    QVERIFY(manager.deleteBookMark(kNoon + 100, kept->index));
}

// Another session brings its own device's bookmarks and a fresh first range; the same session
// (another tile) keeps both.
void tst_PBControl::changeOfSessionLoadsItsDevicesBookmarks()
{
    ZUDPlayBackCtrlManager manager;
    takeRecorder(manager);
    auto *mine = new stBookMarkItem;
    QVERIFY(manager.insertBookMark(kNoon + 300, mine));
    // The new session loads the bookmarks of its own device, so those of the recorder are gone
    // from memory but stay in the database.
    QVERIFY(manager.changeDevice(m_otherSession, m_other, 0));
    auto *theirs = new stBookMarkItem;
    QVERIFY(manager.insertBookMark(kNoon + 400, theirs));
    QVERIFY(!manager.findBookMark(kNoon + 300));

    QVERIFY(manager.changeDevice(m_recorderSession, m_recorder, 0));
    // Loaded from the database again, since the change to the other device had replaced the list.
    QVERIFY(manager.findBookMark(kNoon + 300));
    QVERIFY(!manager.findBookMark(kNoon + 400));
    manager.OnRecStartEndInfoCallback(nullptr, At(kRecStart), At(kRecEnd), QDateTime(), QDateTime());
    // The middle of the last hour, as for a first range: coming back to a session starts it
    // afresh.
    QTRY_COMPARE(manager.playTime(), kRecEnd - 1800);

    QSignalSpy asks(&manager, &ZUDPlayBackCtrlManager::requestRecInfo);
    // changeDevice names methods as well as a signal; the overload picks the signal that carries a
    // device.
    QSignalSpy devices(&manager, qOverload<TySpDeviceInfo>(&ZUDPlayBackCtrlManager::changeDevice));
    // The same session with channel 3: the device is announced again, but the list and the range
    // are kept.
    QVERIFY(manager.changeDevice(m_recorderSession, m_recorder, 3));
    QCOMPARE(devices.size(), 1);
    QVERIFY(manager.findBookMark(kNoon + 300));
    manager.OnRecStartEndInfoCallback(nullptr, At(kRecStart), At(kRecEnd), QDateTime(), QDateTime());
    QCoreApplication::processEvents();
    // A request would mean that this range had been taken for a first one.
    QCOMPARE(asks.size(), 0);

    // Late answers of the device played before: its range and its presence are not this one's.
    QVERIFY(manager.changeDevice(m_otherSession, m_other, 0));
    const ull otherEnd = kRecEnd + 7200;
    // The sender is the current session, so the range is applied. The longer end tells it apart
    // from the recorder's range.
    manager.OnRecStartEndInfoCallback(m_otherSession.data(), At(kRecStart), At(otherEnd), QDateTime(), QDateTime());
    QTRY_COMPARE(manager.recEnd(), otherEnd);
    QVERIFY(manager.changeDevice(m_recorderSession, m_recorder, 0));
    // Whatever the end is after the change, the late answers below must leave it alone.
    const ull resetEnd = manager.recEnd();
    std::vector<int32_t> presence(60, 1);
    COMMONDEFINE::REC_RANGE_CHANNEL_EX channel;
    // The record points into `presence` and `channel`, so both have to live until the callbacks
    // below have returned.
    channel.status = presence.data();
    channel.items = int64_t(presence.size());
    COMMONDEFINE::REC_RANGE_1MIN_INFO_EX minutes;
    minutes.channels = &channel;
    minutes.channel_count = 1;
    minutes.start_time = kNoon;
    // One hour, which matches the 60 minute slots.
    minutes.count = 1;
    // The sender is the session that was left, so this record and the range after it have to be
    // dropped.
    manager.OnDeviceRec1MinInfo(m_otherSession.data(), &minutes);
    manager.OnRecStartEndInfoCallback(m_otherSession.data(), At(kRecStart), At(otherEnd), QDateTime(), QDateTime());
    // Delivers whatever the callbacks queued; without it the checks would pass before a wrong
    // change could arrive.
    QCoreApplication::processEvents();
    QCOMPARE(manager.recEnd(), resetEnd);
    QCOMPARE(manager.getDevice1MinRecInfo(-1, kNoon, nullptr), 0);
    // The session's own answer still arrives.
    manager.OnDeviceRec1MinInfo(m_recorderSession.data(), &minutes);
    // The same record is taken when the current session sends it. A null pointer for the flags is
    // allowed.
    QTRY_VERIFY(manager.getDevice1MinRecInfo(-1, kNoon, nullptr) != 0);

    // The list form refuses an empty list.
    QVERIFY(!manager.changeDevice(m_otherSession, std::list<_PLAYBACKDEVICEINFO>()));
    // The refused call leaves the current session in place.
    QCOMPARE(manager.getXDIManagePtr(), m_recorderSession);
    QVERIFY(manager.deleteBookMark(kNoon + 300, mine->index));
    QVERIFY(manager.changeDevice(m_otherSession, m_other, 0));
    QVERIFY(manager.deleteBookMark(kNoon + 400, theirs->index));
}

// The list form with a recorder's channels (a drop of the recorder) plays under the recorder, as
// the one-tile form does: the export table and the channel count are the recorder's.
void tst_PBControl::tilesOfARecordersChannelsPlayUnderTheRecorder()
{
    ZUDPlayBackCtrlManager manager;
    manager.setGlobalConfig(m_hub.get());
    manager.setConfigDatabase(m_db.get());
    TySpDeviceInfo channel = Device(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("{channel}"), 3, 0, m_recorder->GetGuid());
    // The list form names its devices by GUID, so the channel has to be in the hub to be found.
    QVERIFY(m_hub->CreateDevice(channel, false, false));
    QVERIFY(manager.changeDevice(m_recorderSession, {_PLAYBACKDEVICEINFO {0, channel->GetGuid()}}));
    const TySpDeviceInfo owner = manager.getDeviceInfo();
    // Removed before the checks, so that a failing one does not leave the channel in the shared
    // hub.
    QVERIFY(m_hub->DeleteDevice(channel, false));
    // Checked first, because the next line dereferences it.
    QVERIFY(owner);
    QCOMPARE(owner->GetGuid(), m_recorder->GetGuid());
}

void tst_PBControl::thumbnailRequestOfAnotherChannelClearsFirst()
{
    ZUDPlayBackCtrlManager manager;
    QSignalSpy clears(&manager, &ZUDPlayBackCtrlManager::clearThumbnail);
    int asked = 0;
    // Without a time line answering, no step: nothing is asked.
    manager.requestThumbnail(kNoon, kNoon + 3600, 0);
    // The signal has a return value: with a direct connection the emitting code gets the slot's
    // 120 back as the step in seconds. With nothing connected it gets 0.
    connect(&manager, &ZUDPlayBackCtrlManager::getThumbnailTimeoffset, this, [&asked] {
        ++asked;
        return qulonglong(120);
    });
    manager.requestThumbnail(kNoon, kNoon + 3600, 0);
    manager.requestThumbnail(kNoon, kNoon + 3600, 0);
    // Both requests asked for the step, while the channel stayed the same and nothing was cleared.
    QCOMPARE(asked, 2);
    QCOMPARE(clears.size(), 0);
    // Choosing the channel sends nothing yet; the clearing comes with the next request.
    manager.setThumbnailChannel(2);
    manager.requestThumbnail(kNoon, kNoon + 3600, 0);
    QCOMPARE(clears.size(), 1);
    manager.requestThumbnail(kNoon, kNoon + 3600, 0);
    // The new channel is remembered after the first request, so the second one keeps its pictures.
    QCOMPARE(clears.size(), 1);
}

// Forty key frames sent from the plug-in's thread back to back: each arrives on the GUI thread as
// its own 125 x 78 picture, intact, and a frame that does not decode sends nothing.
void tst_PBControl::thumbnailsArriveWholeBackToBack()
{
    const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg")});
    if (!missing.isEmpty())
        RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is not installed"));
    QByteArray frames[2];
    QByteArray references[2];
    // Starts the source at frame 0 and at frame 40, which gives two different pictures.
    for (int i = 0; i < 2; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("key%1.h264").arg(i));
        const QString source = QStringLiteral("testsrc2=size=1280x720:rate=25");
        QProcess encode;
        encode.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", source, "-vf",
                      QStringLiteral("trim=start_frame=%1").arg(i * 40), "-frames:v", "1", "-c:v", "libx264",
                      "-pix_fmt", "yuv420p", "-f", "h264", path});
        QVERIFY(encode.waitForFinished(60000) && encode.exitCode() == 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        frames[i] = file.readAll();
        // ffmpeg scales the same frame to the thumbnail's size and format, as the reference for
        // the comparison at the end.
        QProcess scale;
        scale.start(QStringLiteral("ffmpeg"),
                    {"-v", "error", "-f", "h264", "-i", path, "-vf", "scale=125:78:flags=fast_bilinear", "-pix_fmt",
                     "bgra", "-f", "rawvideo", "-"});
        QVERIFY(scale.waitForFinished(60000) && scale.exitCode() == 0);
        references[i] = scale.readAllStandardOutput();
        // 125 * 78 pixels of four bytes.
        QCOMPARE(references[i].size(), 39000);
    }
    // With equal pictures, a thumbnail delivered in place of its neighbour would go unnoticed.
    QVERIFY(references[0] != references[1]);

    ZUDPlayBackCtrlManager manager;
    QList<QPair<qulonglong, QByteArray>> arrived;
    connect(&manager, &ZUDPlayBackCtrlManager::receviceThumbnailData, this,
            [&arrived](qulonglong time, uchar *image, int size) {
                // Copies the bytes inside the slot, so the list does not depend on how long
                // `image` stays valid.
                arrived.append({time, QByteArray(reinterpret_cast<const char *>(image), size)});
            });
    std::thread device([&] {
        // Half a frame with time 1, sent first. If it produced a picture, the count would be 41
        // and the first time would not be 100.
        QByteArray cut = frames[0].left(frames[0].size() / 2);
        manager.OnXDIThumbnailDataCallback(nullptr, 1, reinterpret_cast<uchar *>(cut.data()), cut.size(),
                                           AV_CODEC_ID_H264);
        for (int i = 0; i < 40; ++i) {
            // A fresh copy that is gone after this turn, so the callback has to take what it needs
            // before it returns.
            QByteArray frame = frames[i % 2];
            manager.OnXDIThumbnailDataCallback(nullptr, ull(100 + i), reinterpret_cast<uchar *>(frame.data()),
                                               frame.size(), AV_CODEC_ID_H264);
        }
    });
    device.join();
    // The slot runs in this thread while the wait processes events, so `arrived` needs no lock.
    QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 40, 20000);
    for (int i = 0; i < 40; ++i) {
        // The times must come in the order sent, 100 to 139.
        QCOMPARE(arrived[i].first, qulonglong(100 + i));
        QCOMPARE(arrived[i].second.size(), 39000);
        // Decoded by the same decoder and scaler as ffmpeg's: equal to within rounding.
        const QByteArray &reference = references[i % 2];
        // Counts the bytes that differ by more than 8 of 255 steps.
        int far = 0;
        for (int b = 0; b < reference.size(); ++b)
            far += qAbs(int(uchar(reference[b])) - int(uchar(arrived[i].second[b]))) > 8;
        // Fewer than 390 of 39,000 bytes, which is below 1 %. The message gives the count.
        QVERIFY2(far < 390, qPrintable(QString::number(far)));
    }
}

// Two plug-in threads report at once: thumbnails in two codecs and presence records, while the
// GUI thread reads the model. Each picture arrives whole and each record is applied whole.
void tst_PBControl::callbacksFromTwoThreadsAtOnce()
{
    const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg")});
    if (!missing.isEmpty())
        RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is not installed"));
    const QString jpeg = m_dir.filePath(QStringLiteral("key.mjpeg"));
    const QString h264 = m_dir.filePath(QStringLiteral("key2.h264"));
    for (const QStringList &arguments : {QStringList {"-c:v", "mjpeg", "-f", "mjpeg", jpeg},
                                         QStringList {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "h264", h264}}) {
        QProcess encode;
        encode.start(
            QStringLiteral("ffmpeg"),
            QStringList {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=1", "-frames:v", "1"}
                + arguments);
        QVERIFY(encode.waitForFinished(60000) && encode.exitCode() == 0);
    }
    QFile jpegFile(jpeg);
    QFile h264File(h264);
    QVERIFY(jpegFile.open(QIODevice::ReadOnly) && h264File.open(QIODevice::ReadOnly));
    // The order matches `codecs`; a thread uses one index for both.
    const QByteArray frames[2] = {jpegFile.readAll(), h264File.readAll()};
    const int codecs[2] = {AV_CODEC_ID_MJPEG, AV_CODEC_ID_H264};

    ZUDPlayBackCtrlManager manager;
    int pictures = 0;
    int wrong = 0;
    // Both sources are 320 x 240, and still each thumbnail has the fixed size. The counters are
    // plain integers, as the slots run in the GUI thread.
    connect(&manager, &ZUDPlayBackCtrlManager::receviceThumbnailData, this,
            [&](qulonglong, uchar *, int size) { size == 39000 ? ++pictures : ++wrong; });
    int records = 0;
    connect(&manager, &ZUDPlayBackCtrlManager::updateRecInfo, this, [&](qulonglong start, qulonglong end) {
        // Read inside the signal's slot, so it is the record that was just announced, while the
        // other thread may already be reporting the next.
        const ZUDRecInfo &info = manager.getRecInfo(60);
        // A record is never seen half replaced: its vector matches its own start and length.
        if (info.start == start && end == start + ull(info.length) * 3600 && !info.values.empty()
            && info.values[0].size() == size_t(info.length) * 60 && info.values[0].front() == int(info.length))
            ++records;
    });
    // Atomic, because both threads add to it while the GUI thread polls it.
    std::atomic<int> finished {0};
    auto work = [&](int which) {
        QByteArray frame = frames[which];
        // Thread 0 sends 60 slots of value 1 for one hour, thread 1 sends 120 slots of value 2 for
        // two. A mixture of the two fails at least one check in the slot above.
        std::vector<int32_t> presence(size_t(which + 1) * 60, which + 1);
        for (int i = 0; i < 20; ++i) {
            manager.OnXDIThumbnailDataCallback(nullptr, ull(i), reinterpret_cast<uchar *>(frame.data()), frame.size(),
                                               codecs[which]);
            // Both structures live for one turn and point to each other and to `presence`, so the
            // callback must have copied the data by the time it returns.
            COMMONDEFINE::REC_RANGE_1MIN_INFO_EX info;
            COMMONDEFINE::REC_RANGE_CHANNEL_EX channel;
            channel.status = presence.data();
            channel.items = int64_t(presence.size());
            info.channels = &channel;
            info.channel_count = 1;
            // The threads report different days, so the start also tells their records apart.
            info.start_time = kNoon + ull(which) * 86400;
            info.count = which + 1;
            manager.OnDeviceRec1MinInfo(nullptr, &info);
        }
        // Counted after the last callback, so the GUI loop below goes on while either thread still
        // reports.
        ++finished;
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    // The GUI thread applies what has arrived while the threads still report.
    while (finished.load() < 2)
        QCoreApplication::processEvents();
    first.join();
    second.join();
    // Two threads with 20 turns each. What was still queued when the threads ended is delivered
    // during this wait.
    QTRY_COMPARE_WITH_TIMEOUT(pictures, 40, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(records, 40, 20000);
    // Checked last, after all pictures have arrived.
    QCOMPARE(wrong, 0);
}

// Creates the application object whose event loop delivers the queued changes that most of these
// tests wait for.
QTEST_MAIN(tst_PBControl)
#include "tst_pbcontrol.moc"
