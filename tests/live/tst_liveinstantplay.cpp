/*
 * Starts instant playback in tiles of a LivePanel and plays the device's part by calling the
 * panel's report callbacks directly, some from a second thread. A start gives the tile an engine
 * (CPBManage) with its own session; a report names that session, and the panel uses it to find the
 * tile, store the result and queue the display's share for the GUI thread. Tests therefore process
 * events before they look at the time bar or the signals. The configuration and session manager
 * are shared by the whole run, while init and cleanup give each test a new panel and take its
 * cameras and sessions away.
 */
#include "LivePanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"
#include "MainFrameProbe.h"
#include "Playback/PBManage.h"
#include "QPXTDateTimePickWidget.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "TimeJumpDialog.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include "Framework/XDISearchRecords.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <thread>
#include <vector>

// Instant playback in a live tile without a device behind it: the engines by tile and their
// timers, where a session's range report puts the time bar and the playback, the minute marks,
// which live pictures a tile in instant playback keeps out, and the second-user login's guard.

using REZEZIVED2::LivePanel;

namespace {

// The panel with its instant-playback state in reach.
class InstantPanel : public LivePanel
{
public:
    using LivePanel::GetPBManage;
    using LivePanel::GetRecInfo;
    using LivePanel::LivePanel;
    using LivePanel::m_nInstPlayLength;
    using LivePanel::m_pInstPlayTileMenu;
    using LivePanel::m_recInfoTimer;
    using LivePanel::m_timeBarTimer;
    // Null when the tile has no playback. The pointer is borrowed from the engine, which lets its
    // session go when the playback is closed or started anew, so it has to be fetched again after
    // each start.
    CXDIManage *sessionOf(int tile)
    {
        const QSharedPointer<CPBManage> engine = GetPBManage(tile);
        return engine ? engine->GetMainSession() : nullptr;
    }
};

QDateTime at(int h, int m, int s, int ms = 0)
{
    // UTC keeps the expected values independent of the machine's time zone and of clock changes;
    // the tests shift these times by whole minutes and use their epoch seconds as map keys.
    return QDateTime(QDate(2026, 3, 4), QTime(h, m, s, ms), Qt::UTC);
}

// Runs a report on a thread of its own, as the plug-in's network thread would.
template<typename F>
void onOtherThread(F f)
{
    std::thread worker(f);
    // Joining here keeps what f captured by reference alive for the whole call. The GUI thread is
    // blocked meanwhile, so work the panel queues for it runs when the test next processes events,
    // hence the QTRY or qWait after a range report.
    worker.join();
}

} // namespace

class tst_LiveInstantPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lengthMenuStartsOnTheSelectedTile();
    void rangeReportPlacesBarAndPlayback_data();
    void rangeReportPlacesBarAndPlayback();
    void emptyReportBeforeTheDevicesAnswerIsIgnored();
    void reportOfAnotherSessionChangesNothing();
    void reportForATileClosedMeanwhileChangesNothing();
    void livePicturesStayOutOfThePlayingTileOnly();
    void minuteMapGivesOneEntryPerMinute();
    void timersRunWhileATilePlaysBack();
    void aNewStartReplacesTheEngine();
    void itsReportsAreNotTheDevices();
    void loginRequestOfAClosedTileShowsNothing();
    void loginDialogRefusesEmptyFields();
    void moveTimeButtonAsksWhereToJump_data();
    void moveTimeButtonAsksWhereToJump();
    void instantPlaybackButtonTakesTheTileBackToLive();
    void moveTimeBeforeTheBarIsPlacedStartsAtThePlayback();
    void layoutChangeChoosesThePlayingTilesStream();
    void instantPlayMenuOffersTheFisheyeViews_data();
    void instantPlayMenuOffersTheFisheyeViews();

private:
    TySpDeviceInfo addCamera(int channel = 0);

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    // Declared after the container and the callback whose addresses it receives, so even without
    // cleanup it would be destroyed before them.
    std::unique_ptr<InstantPanel> m_panel;
    // The cameras addCamera put into the shared configuration during the running test; cleanup
    // deletes them from there.
    QList<TySpDeviceInfo> m_devices;
};

void tst_LiveInstantPlay::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Set ahead of the first GetInstance, so that a data path Qt derives from this variable lies
    // in the temporary directory and not in the home of whoever runs the test.
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    // Skin and configuration are handed round before init builds the first panel, which is
    // constructed from both m_hub and the container.
    GetXDIManager()->SetGlobalConfig(m_hub);
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->password = QStringLiteral("pw");
    user->authority = 8191;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

void tst_LiveInstantPlay::init()
{
    m_panel.reset(new InstantPanel(m_hub, nullptr, &m_container, &m_callback, 0));
    m_panel->resize(800, 600);
}

void tst_LiveInstantPlay::cleanup()
{
    // The panel goes first, while the devices and sessions its tiles refer to still exist. The
    // devices follow, and the sessions addCamera registered are deleted last.
    m_panel.reset();
    for (TySpDeviceInfo &device : m_devices)
        m_hub->DeleteDevice(device, false);
    m_devices.clear();
    GetXDIManager()->DeleteAll();
}

// Creates a camera in the configuration and a live session for it in the session manager. The
// caller gets null if the configuration refuses the camera; no session is made then and cleanup
// has nothing to undo.
TySpDeviceInfo tst_LiveInstantPlay::addCamera(int channel)
{
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetDeviceChannel(channel);
    if (!m_hub->CreateDevice(camera, false, false))
        return {};
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_CAMERA, camera->GetGuid(), 0, false);
    // Ties the camera to its live session. Tests find that session again with Get(GetManagerID()),
    // to tell it from the one a playback opens.
    camera->SetManagerID(unsigned(session->GetManagerID()));
    m_devices << camera;
    return camera;
}

void tst_LiveInstantPlay::lengthMenuStartsOnTheSelectedTile()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(camera);
    QVERIFY(m_panel->SetDeviceID(2, camera->GetGuid()));

    // A free tile: nothing starts, the length stays.
    m_panel->m_pDisplay->SetSelect(1);
    // The menu slots act on the selected tile. Tile 1 has no camera, so the call must leave even
    // the length alone: it stays at 3600000 ms, one hour, which is what a new panel starts with.
    m_panel->slotActInstPlay5Min();
    QVERIFY(!m_panel->GetPBManage(1));
    QCOMPARE(m_panel->m_nInstPlayLength, 3600000);

    m_panel->m_pDisplay->SetSelect(2);
    m_panel->slotActInstPlay5Min();
    // Five minutes in milliseconds: 5 * 60 * 1000. The length is kept by the panel, not by the
    // tile.
    QCOMPARE(m_panel->m_nInstPlayLength, 300000);
    CXDIManage *session = m_panel->sessionOf(2);
    QVERIFY(session);
    // The playback has a session of its own, of the same device, that takes no events.
    CXDIManage *live = GetXDIManager()->Get(int(camera->GetManagerID()));
    // Same device key, different object: stopping or moving the playback must not act on the
    // session that carries the live picture.
    QVERIFY(session != live);
    QCOMPARE(session->GetDeviceKey(), camera->GetGuid());
    QVERIFY(m_panel->m_pDisplay->IsEnableInstPlay(2));

    m_panel->m_pDisplay->SetSelect(2);
    m_panel->slotActInstPlayExit();
    QVERIFY(!m_panel->GetPBManage(2));
    QVERIFY(!m_panel->m_pDisplay->IsEnableInstPlay(2));
}

void tst_LiveInstantPlay::rangeReportPlacesBarAndPlayback_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("barStart");
    QTest::addColumn<QDateTime>("position");
    // Both times count back from the end with its seconds cut off. 14:37:25.400 becomes 14:37:00;
    // the bar starts an hour earlier at 13:37:00 and the playback five minutes earlier at
    // 14:32:00.
    QTest::newRow("5 minutes") << 300000 << at(14, 37, 25, 400) << at(13, 37, 0) << at(14, 32, 0);
    // With a length of 60 minutes the two meet: 12:29:54 is cut to 12:29:00, and an hour back is
    // 11:29:00 for the bar and the playback alike.
    QTest::newRow("60 minutes") << 3600000 << at(12, 29, 54) << at(11, 29, 0) << at(11, 29, 0);
    // An end already on the minute isn't moved back by another one: 10:00:00 gives a bar from
    // 09:00:00 and a playback from 09:59:00.
    QTest::newRow("1 minute, on the minute") << 60000 << at(10, 0, 0) << at(9, 0, 0) << at(9, 59, 0);
}

void tst_LiveInstantPlay::rangeReportPlacesBarAndPlayback()
{
    QFETCH(int, length);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, barStart);
    QFETCH(QDateTime, position);
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    // Must be set before the report arrives, since the position is worked out from this length.
    // Writing the member directly allows lengths for which the test would otherwise need the
    // matching menu slot.
    m_panel->m_nInstPlayLength = length;
    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);
    QVERIFY(session);

    // The spies have to exist before the report; a signal emitted earlier would not be counted.
    QSignalSpy jumps(m_panel.get(), &LivePanel::signalTimeJump);
    QSignalSpy marks(m_panel.get(), &LivePanel::signalUpdateRecInfo);
    onOtherThread([&]() { m_panel->OnRecStartEndInfoCallback(session, at(1, 0, 0), end, QDateTime(), QDateTime()); });
    // The display is told on the GUI thread, after the report returned.
    QTRY_COMPARE_WITH_TIMEOUT(jumps.count(), 1, 10000);
    QCOMPARE(jumps.at(0).at(0).toInt(), 0);
    QCOMPARE(jumps.at(0).at(1).toDateTime(), position);
    // One report asks for one jump and one redraw of the recording marks. A second jump would make
    // the engine seek twice.
    QCOMPARE(marks.count(), 1);
    QCOMPARE(m_panel->m_pDisplay->GetStartTimeBarTime(0), barStart);
    QCOMPARE(m_panel->m_pDisplay->GetCurTimeBar(0), position);
    // The engine moved there.
    QCOMPARE(m_panel->GetPBManage(0)->GetPlaybackTime(), position);
}

void tst_LiveInstantPlay::emptyReportBeforeTheDevicesAnswerIsIgnored()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->m_nInstPlayLength = 300000;
    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);
    QVERIFY(session);
    QSignalSpy jumps(m_panel.get(), &LivePanel::signalTimeJump);
    // What a recorder holds before its device information arrived: every time zero.
    const QDateTime zero = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    onOtherThread([&]() { m_panel->OnRecStartEndInfoCallback(session, zero, zero, QDateTime(), QDateTime()); });
    // Gives a wrongly queued placement the chance to run. Without processing events the count
    // would be 0 whatever the panel had done.
    QTest::qWait(50);
    QCOMPARE(jumps.count(), 0);
    // An invalid start means that the bar has not been placed. Taking the zero report at its word
    // would have put it around 1970.
    QVERIFY(!m_panel->m_pDisplay->GetStartTimeBarTime(0).isValid());
    // The answer's report, coming later, places the playback.
    onOtherThread([&]() { m_panel->OnRecStartEndInfoCallback(session, zero, at(11, 0, 0), QDateTime(), QDateTime()); });
    // The start of this range is still zero, so a valid end is enough to place the playback:
    // 11:00:00 less 300000 ms is 10:55:00.
    QTRY_COMPARE_WITH_TIMEOUT(jumps.count(), 1, 10000);
    QCOMPARE(jumps.at(0).at(1).toDateTime(), at(10, 55, 0));
}

void tst_LiveInstantPlay::reportOfAnotherSessionChangesNothing()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->slotInstantPlayback(0);
    CXDIManage *live = GetXDIManager()->Get(int(camera->GetManagerID()));
    QSignalSpy jumps(m_panel.get(), &LivePanel::signalTimeJump);
    // The live session belongs to the same device as the playback, so a match by device key would
    // wrongly accept this report. The session itself has to be the one the tile's engine holds,
    // and a null session matches no tile.
    m_panel->OnRecStartEndInfoCallback(live, QDateTime(), at(14, 0, 0), QDateTime(), QDateTime());
    m_panel->OnRecStartEndInfoCallback(nullptr, QDateTime(), at(14, 0, 0), QDateTime(), QDateTime());
    QTest::qWait(50); // lets anything queued run
    QCOMPARE(jumps.count(), 0);
    QVERIFY(!m_panel->m_pDisplay->GetStartTimeBarTime(0).isValid());
}

void tst_LiveInstantPlay::reportForATileClosedMeanwhileChangesNothing()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);
    QSignalSpy jumps(m_panel.get(), &LivePanel::signalTimeJump);
    // Reported, then closed before the GUI thread got to it.
    m_panel->OnRecStartEndInfoCallback(session, QDateTime(), at(14, 0, 0), QDateTime(), QDateTime());
    // Nothing processes events between the report and this call, so the queued part is certain to
    // find the tile closed. It has to check the tile again when it runs, not just when it is
    // queued.
    m_panel->slotCloseInstantPlayback(0);
    QTest::qWait(50);
    QCOMPARE(jumps.count(), 0);
    QVERIFY(!m_panel->m_pDisplay->GetStartTimeBarTime(0).isValid());
}

void tst_LiveInstantPlay::livePicturesStayOutOfThePlayingTileOnly()
{
    TySpDeviceInfo camera = addCamera();
    TySpDeviceInfo other = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    QVERIFY(m_panel->SetDeviceID(1, camera->GetGuid()));
    QVERIFY(m_panel->SetDeviceID(2, other->GetGuid()));
    m_panel->slotInstantPlayback(0);
    // The answer is true only for the pair of a tile in playback and that tile's own camera. Tile
    // 1 shows the same camera live and must keep its pictures, and another camera is not held back
    // by tile 0's playback.
    QVERIFY(m_panel->CheckInstPlayChannel(0, camera));
    QVERIFY(!m_panel->CheckInstPlayChannel(1, camera));
    QVERIFY(!m_panel->CheckInstPlayChannel(0, other));
    QVERIFY(!m_panel->CheckInstPlayChannel(2, other));
    TySpDeviceInfo none;
    // A null device is a legal question and gets false.
    QVERIFY(!m_panel->CheckInstPlayChannel(0, none));
    // Through the streams' interface, from a worker thread, while the GUI thread rewrites the
    // tile table.
    IRenderTarget *target = m_panel.get();
    // Counts the worker's positive answers. Tile 0 is in playback throughout, so all 20000 must be
    // true; a single miss would mean that a live picture could slip into the playback while the
    // table was being written.
    std::atomic<int> kept {0};
    std::thread worker([&]() {
        for (int i = 0; i < 20000; ++i)
            kept += target->CheckInstPlayChannel(0, camera->GetGuid()) ? 1 : 0;
    });
    // Writes to tile 5, which the worker never asks about, switching between the two cameras so
    // that each write changes the entry. Reading tile 0 must neither crash nor waver because of
    // it.
    for (int i = 0; i < 2000; ++i)
        m_panel->SetDeviceID(5, i % 2 ? camera->GetGuid() : other->GetGuid());
    worker.join();
    QCOMPARE(kept.load(), 20000);
    m_panel->slotCloseInstantPlayback(0);
    QVERIFY(!m_panel->CheckInstPlayChannel(0, camera));
}

void tst_LiveInstantPlay::minuteMapGivesOneEntryPerMinute()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    std::map<unsigned long long, bool> out;
    // False means that no record is held for the tile, which is not the same as a record without
    // minutes, checked further down.
    QVERIFY(!m_panel->GetRecInfo(0, out)); // no record before a start
    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);

    // One slot for each minute of a day, 24 * 60 = 1440. Slots 600 to 659 are set, which is 10:00
    // up to and including 10:59.
    std::vector<int32_t> minutes(1440, 0);
    for (int i = 600; i < 660; ++i)
        minutes[size_t(i)] = 1;
    const unsigned long long start = at(0, 0, 0).toSecsSinceEpoch();
    COMMONDEFINE::REC_RANGE_CHANNEL_EX channel;
    channel.status = minutes.data();
    channel.items = int64_t(minutes.size());
    COMMONDEFINE::REC_RANGE_1MIN_INFO_EX record;
    record.channels = &channel;
    record.channel_count = 1;
    record.start_time = start;
    // Counted in hours: 24 of them cover the 1440 slots, and a count of 0 below covers none.
    record.count = 24;
    onOtherThread([&]() { m_panel->OnDeviceRec1MinInfo(session, &record); });
    // The report only lends its buffer. Overwriting it with 7 shows that the panel made a copy;
    // had it kept the pointer, the lookup below would read these values and not the sixty marked
    // minutes.
    minutes.assign(minutes.size(), 7); // the sender's slots are gone after the call

    QVERIFY(m_panel->GetRecInfo(0, out));
    QCOMPARE(int(out.size()), 1440);
    QCOMPARE(out.begin()->first, start);
    // Keys are epoch seconds at the start of each minute, so the last of 1440 entries lies 1439
    // minutes after the first, at 23:59:00.
    QCOMPARE(out.rbegin()->first, start + 1439 * 60);
    int recorded = 0;
    for (const auto &minute : out) {
        QCOMPARE((minute.first - start) % 60, 0ull);
        recorded += minute.second ? 1 : 0;
    }
    QCOMPARE(recorded, 60);
    // Checks both edges of the recorded hour: 10:00 is in, while 09:59 and 11:00 are out. A map
    // shifted by one minute would still count 60 and would be caught only here.
    QVERIFY(out.at(start + 600 * 60) && !out.at(start + 599 * 60) && !out.at(start + 660 * 60));

    // An empty range: true, nothing added.
    record.count = 0;
    m_panel->OnDeviceRec1MinInfo(session, &record);
    std::map<unsigned long long, bool> empty;
    QVERIFY(m_panel->GetRecInfo(0, empty));
    // The new report replaces the old one. If the panel merged them, the 1440 entries of the first
    // report would come back here.
    QVERIFY(empty.empty());
    // After closing the record is gone.
    m_panel->slotCloseInstantPlayback(0);
    // Here false is the answer again, as before the first start, so a later playback in this tile
    // can't show the marks of the previous one.
    QVERIFY(!m_panel->GetRecInfo(0, empty));
}

void tst_LiveInstantPlay::timersRunWhileATilePlaysBack()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    QVERIFY(m_panel->SetDeviceID(1, camera->GetGuid()));
    QVERIFY(!m_panel->m_timeBarTimer.isActive());
    m_panel->slotInstantPlayback(0);
    QVERIFY(m_panel->m_timeBarTimer.isActive());
    // Intervals are in milliseconds: the time bar is refreshed twice a second, the recording marks
    // every 30 seconds.
    QCOMPARE(m_panel->m_timeBarTimer.interval(), 500);
    QVERIFY(m_panel->m_recInfoTimer.isActive());
    QCOMPARE(m_panel->m_recInfoTimer.interval(), 30000);
    m_panel->slotInstantPlayback(1);
    m_panel->slotCloseInstantPlayback(0);
    // Both timers serve the whole panel. Closing tile 0 must not stop them while tile 1 plays;
    // they stop with the last playback.
    QVERIFY(m_panel->m_timeBarTimer.isActive());
    QVERIFY(m_panel->m_recInfoTimer.isActive());
    // Closing the tile's stream closes its instant playback too.
    m_panel->CloseStream(1);
    QVERIFY(!m_panel->GetPBManage(1));
    QVERIFY(!m_panel->m_timeBarTimer.isActive());
    QVERIFY(!m_panel->m_recInfoTimer.isActive());
}

void tst_LiveInstantPlay::aNewStartReplacesTheEngine()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->slotInstantPlayback(0);
    // This reference keeps the first engine alive after the panel has dropped it. Its state can
    // then still be examined, and its address can't be reused for the second engine, which would
    // make the comparison below meaningless.
    const QSharedPointer<CPBManage> first = m_panel->GetPBManage(0);
    CXDIManage *firstSession = first->GetMainSession();
    m_panel->slotInstantPlayback(0);
    const QSharedPointer<CPBManage> second = m_panel->GetPBManage(0);
    QVERIFY(second && second != first);
    QVERIFY(!first->GetMainSession()); // the old engine let its session go
    QVERIFY(second->GetMainSession());
    Q_UNUSED(firstSession)
    QVERIFY(m_panel->m_timeBarTimer.isActive());
}

// The fault: the instant playback's session carried the live session's registry id, so what it
// reported (a refused login, its connection's end) was written as the device's while the live
// session played: the Status tab and the tree showed the device refused or lost.
void tst_LiveInstantPlay::itsReportsAreNotTheDevices()
{
    TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    const QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);
    QVERIFY(status);
    // Runs on every way out, including the early return of a failed QVERIFY. The event manager is
    // a singleton, so a status left there would reach the tests that follow.
    const auto removeStatus
        = qScopeGuard([camera] { QDeviceEventManager::GetInstance()->RemoveDeviceStatus(camera->GetGuid()); });
    // What the live session wrote while it plays.
    status->SetConnected(true);
    status->bLoginAccepted = true;
    camera->SetDeviceStatus(TREE_CAMERA_CONNECTED);

    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);
    QVERIFY(session);
    // The playback's session is marked as not speaking for the device, so its messages must leave
    // the device's status alone.
    QVERIFY(!session->IsDeviceConnection());
    // Sends a refused login, a connection and a disconnection through the session's own message
    // handler. The first would clear bLoginAccepted and the last the connected state if they were
    // taken for the device's.
    for (const XDI_MESSAGE_TYPE type : {XDI_MSG_LOGIN_FAILED, XDI_MSG_CONNECTED, XDI_MSG_DISCONNECTED}) {
        _XDINOTIFYMSG message;
        message.type = type;
        session->OnXDILiveMessageCore(session->GetLiveAdapter()->GetHandle(), &message);
    }
    QVERIFY(status->bLoginAccepted);
    QVERIFY(status->IsConnected());
    QCOMPARE(camera->GetDeviceStatus(), TREE_CAMERA_CONNECTED);
    m_panel->slotCloseInstantPlayback(0);
}

void tst_LiveInstantPlay::loginRequestOfAClosedTileShowsNothing()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);
    bool shown = false;
    // If the dialog did open, this would note it and reject it, so the test would fail instead of
    // waiting for someone to close the dialog.
    QTimer::singleShot(0, this, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<UI::DXAULogInDlg *>(w)) {
                shown = true;
                dialog->reject();
            }
        }
    });
    // The request waits in the queue while the tile closes.
    m_panel->On4EyeLogin(session);
    m_panel->slotCloseInstantPlayback(0);
    QTest::qWait(100);
    QVERIFY(!shown);

    // While the dialog is open the tile closes: accepting passes nothing (and touches no freed
    // session).
    m_panel->slotInstantPlayback(0);
    session = m_panel->sessionOf(0);
    bool accepted = false;
    // slotDXAULogin doesn't return until its dialog is closed, so the steps to take while it is
    // open have to be scheduled beforehand. They run from the dialog's own event loop.
    QTimer::singleShot(50, this, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<UI::DXAULogInDlg *>(w)) {
                // The close comes before OK is clicked, so by the time the dialog is accepted the
                // session it was opened for has gone. The panel has to look the tile up again and
                // not use the pointer it was called with.
                m_panel->slotCloseInstantPlayback(0);
                dialog->idEdit()->setText(QStringLiteral("second"));
                dialog->passwordEdit()->setText(QStringLiteral("pw2"));
                QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                accepted = true;
            }
        }
    });
    m_panel->slotDXAULogin(session);
    // Shows that the timer found a dialog and clicked OK. Without this check the test would also
    // pass if no dialog had appeared.
    QVERIFY(accepted);
    QVERIFY(!m_panel->GetPBManage(0));
}

void tst_LiveInstantPlay::loginDialogRefusesEmptyFields()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);
    bool stayedOpen = false;
    QString title;
    QTimer::singleShot(50, this, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<UI::DXAULogInDlg *>(w)) {
                title = dialog->windowTitle();
                // Only the id is filled in; the password stays empty, which is enough for OK to be
                // refused.
                dialog->idEdit()->setText(QStringLiteral("second"));
                QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                // Read before Cancel is clicked, since after that the dialog is closed in either
                // case. Cancel also lets slotDXAULogin return.
                stayedOpen = dialog->isVisible() && !dialog->errorLabel()->text().isEmpty();
                QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            }
        }
    });
    m_panel->slotDXAULogin(session);
    QVERIFY(stayedOpen);
    // Cancelling the login ends the dialog, not the playback: the tile keeps its engine.
    QVERIFY(m_panel->GetPBManage(0));
}

void tst_LiveInstantPlay::moveTimeButtonAsksWhereToJump_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("Apply") << true;
    QTest::newRow("Cancel") << false;
}

// The face's Move Time button opens the dialog at the bar's time, as the menu's entry does: Apply
// moves the bar and asks for the jump, Cancel changes nothing.
void tst_LiveInstantPlay::moveTimeButtonAsksWhereToJump()
{
    QFETCH(bool, apply);
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(camera);
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    CVistaro *display = m_panel->m_pDisplay;
    display->EnableControl(0, true);
    m_panel->applyPermition();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    auto *surface = qobject_cast<CVistaroSurface *>(display->GetSurface());
    QVERIFY(surface);
    // A live tile shows no face and so no button.
    QVERIFY(!surface->ButtonRect(0, DISP_BTN_BAR_MOVE_TIME).isValid());

    // The button belongs to the playing tile's face, so the playback is started first and the
    // rectangle asked for afterwards.
    display->SetSelect(0);
    m_panel->slotInstantPlayback(0);
    QVERIFY(m_panel->GetPBManage(0));
    const QDateTime start = at(11, 30, 0), current = at(12, 5, 17);
    // Start and current time differ on purpose: the dialog must offer the current one, 12:05:17,
    // and Cancel must leave each as it was.
    display->SetStartTimeBarTime(0, start);
    display->SetCurTimeBar(0, current);
    const QRect place = surface->ButtonRect(0, DISP_BTN_BAR_MOVE_TIME);
    QVERIFY(place.isValid());

    QSignalSpy jumps(m_panel.get(), &LivePanel::signalTimeJump);
    QDateTime offered;
    QString title;
    QTimer poll;
    // The click on the button returns only when the modal dialog has closed, so this timer does
    // the user's part from inside the dialog's event loop. It keeps polling until the dialog is
    // the active modal widget, as the time it takes to open isn't fixed.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<UI::QTimeJumpDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the button is triggered, so no further tick can handle the same dialog
        // twice.
        poll.stop();
        offered = dialog->picker()->dateTime();
        title = dialog->titleText();
        // One minute is added in both rows. With Cancel this makes sure that an edited value is
        // dropped, not merely that an unchanged one has no effect.
        dialog->picker()->setDateTime(offered.addSecs(60));
        emit(apply ? dialog->okButton() : dialog->cancelButton())->clicked();
    });
    poll.start(20);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, place.center());
    poll.stop();

    QCOMPARE(title, QStringLiteral("Move Time"));
    QCOMPARE(offered, current);
    if (apply) {
        QCOMPARE(jumps.count(), 1);
        QCOMPARE(jumps.at(0).at(0).toInt(), 0);
        QCOMPARE(jumps.at(0).at(1).toDateTime(), current.addSecs(60));
        // Apply moves the start of the bar as well as the current time: both become 12:06:17, the
        // time that the jump asks for.
        QCOMPARE(display->GetStartTimeBarTime(0), current.addSecs(60));
        QCOMPARE(display->GetCurTimeBar(0), current.addSecs(60));
    } else {
        QCOMPARE(jumps.count(), 0);
        QCOMPARE(display->GetStartTimeBarTime(0), start);
        QCOMPARE(display->GetCurTimeBar(0), current);
    }
    QVERIFY(!QApplication::activeModalWidget());
}

// The tile's instant-playback button starts the playback, then shows it on with a tooltip that
// says what a second press does, and the second press brings the tile back to live.
void tst_LiveInstantPlay::instantPlaybackButtonTakesTheTileBackToLive()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(camera);
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    CVistaro *display = m_panel->m_pDisplay;
    display->EnableControl(0, true);
    m_panel->applyPermition();
    display->ShowControlBtn(0, DISP_BTN_INSTANT_PLAYBACK, true);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    auto *surface = qobject_cast<CVistaroSurface *>(display->GetSurface());
    QVERIFY(surface);
    const QRect button = surface->ButtonRect(0, DISP_BTN_INSTANT_PLAYBACK);
    QVERIFY(button.isValid());
    const QString startTip = display->GetTooltip(0, DISP_BTN_INSTANT_PLAYBACK);
    QCOMPARE(startTip, QStringLiteral("Instant Playback"));

    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, button.center());
    QVERIFY(m_panel->GetPBManage(0));
    QVERIFY(display->IsEnableInstPlay(0));
    // The button must not move when the playback starts. The second click and both grabs reuse the
    // rectangle taken while the tile was live.
    QCOMPARE(surface->ButtonRect(0, DISP_BTN_INSTANT_PLAYBACK), button);
    QCOMPARE(display->GetTooltip(0, DISP_BTN_INSTANT_PLAYBACK), QStringLiteral("Close Instant Playback"));
    const QImage on = surface->grab(button).toImage();

    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, button.center());
    // The wait allows the close to happen after the click has returned.
    QTRY_VERIFY(!m_panel->GetPBManage(0));
    QVERIFY(!display->IsEnableInstPlay(0));
    QCOMPARE(display->GetTooltip(0, DISP_BTN_INSTANT_PLAYBACK), startTip);
    // The button's on face is not its live one.
    QVERIFY(surface->grab(button).toImage() != on);
}

// "Move Time" before the device has placed the bar offers the time the playback starts from, the
// instant-playback length before now, not the picker's blank date.
void tst_LiveInstantPlay::moveTimeBeforeTheBarIsPlacedStartsAtThePlayback()
{
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(camera);
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    CVistaro *display = m_panel->m_pDisplay;
    display->SetSelect(0);
    m_panel->slotActInstPlay5Min();
    QVERIFY(m_panel->GetPBManage(0));
    // No device reports a range here, so the bar has no time yet and the dialog has to get its
    // offer from somewhere else.
    QVERIFY(!display->GetCurTimeBar(0).isValid());

    QDateTime offered;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<UI::QTimeJumpDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        offered = dialog->picker()->dateTime();
        emit dialog->cancelButton()->clicked();
    });
    poll.start(20);
    // Taken just before the dialog opens, so the expected time is measured from the moment of the
    // request and not from the start of the playback.
    const QDateTime asked = QDateTime::currentDateTime();
    m_panel->slotActInstPlayTimeJump();
    poll.stop();
    QVERIFY(offered.isValid());
    // Both as wall-clock fields, as the devices' times are.
    const qint64 off = QDateTime(offered.date(), offered.time(), Qt::UTC)
                           .secsTo(QDateTime(asked.date(), asked.time(), Qt::UTC).addSecs(-300));
    // Positive when the offer is earlier than five minutes before the request. Asked at 10:05:30,
    // the expected time is 10:00:30; an offer cut to 10:00:00 gives 30. The margin leaves room for
    // cut-off seconds and slow runs.
    QVERIFY2(off >= -60 && off <= 120, qPrintable(offered.toString(Qt::ISODate)));
    QVERIFY(!display->GetCurTimeBar(0).isValid()); // cancelled: nothing moved
}

void tst_LiveInstantPlay::layoutChangeChoosesThePlayingTilesStream()
{
    // With the automatic stream choice a playing tile took the stream of the layout it started
    // in and kept it through every layout change.
    _PREFERENCE_DATA preference = m_hub->GetPreferenceData();
    preference.live_stream = LIVE_STREAM_AUTO;
    // The panel reads the choice from the stored preference, so it has to be stored before the
    // playback starts.
    m_hub->StorePreferenceData(preference);
    const TySpDeviceInfo camera = addCamera();
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->ChangeLayout(10001); // four tiles
    m_panel->slotInstantPlayback(0);
    CXDIManage *session = m_panel->sessionOf(0);
    QVERIFY(session);
    QCOMPARE(session->GetPlaybackStreamType(), XDI_PLAYBACK_STREAM_FIRST);
    m_panel->ChangeLayout(10002); // nine
    // The session fetched before the change is checked, so the running playback itself switches
    // streams; it isn't closed and started again with another one.
    QCOMPARE(session->GetPlaybackStreamType(), XDI_PLAYBACK_STREAM_SECOND);
    m_panel->ChangeLayout(10001);
    QCOMPARE(session->GetPlaybackStreamType(), XDI_PLAYBACK_STREAM_FIRST);
    // A fixed choice holds whatever the layout.
    preference.live_stream = LIVE_STREAM_SECOND;
    m_hub->StorePreferenceData(preference);
    // The four-tile layout is already set, and the automatic choice would give the first stream
    // here. Getting the second shows that the stored preference is read again and wins over the
    // layout.
    m_panel->ChangeLayout(10001);
    QCOMPARE(session->GetPlaybackStreamType(), XDI_PLAYBACK_STREAM_SECOND);
    preference.live_stream = LIVE_STREAM_AUTO;
    // The configuration outlives this test, so the fixed choice is replaced by the automatic one
    // for those that follow.
    m_hub->StorePreferenceData(preference);
}

void tst_LiveInstantPlay::instantPlayMenuOffersTheFisheyeViews_data()
{
    QTest::addColumn<bool>("fisheye");
    QTest::newRow("fisheye camera") << true;
    QTest::newRow("plain camera") << false;
}

void tst_LiveInstantPlay::instantPlayMenuOffersTheFisheyeViews()
{
    // The tile menu offered the fisheye views of a fisheye camera; the same tile in instant
    // playback did not, though the display dewarps the replayed pictures alike.
    QFETCH(bool, fisheye);
    const TySpDeviceInfo camera = addCamera();
    camera->SetSupportFishEyeLens(fisheye);
    // The lens model is set in both rows, so the menu has to go by the fisheye flag alone and not
    // by a model name being present.
    camera->SetFishEyeLensModel(QStringLiteral("IMV1-R360"));
    QVERIFY(m_panel->SetDeviceID(0, camera->GetGuid()));
    m_panel->slotInstantPlayback(0);
    m_panel->m_pDisplay->SetSelect(0);
    m_panel->slotInstPlayContextMenu(nullptr);
    // The slot returns with the menu still open, so its entries can be read here and the menu
    // hidden afterwards.
    QPxMenu *menu = m_panel->m_pInstPlayTileMenu;
    QVERIFY(menu);
    QStringList entries;
    QMenu *views = nullptr;
    for (QAction *action : menu->actions()) {
        entries << action->text();
        if (action->menu())
            views = action->menu();
    }
    menu->hide();
    QCOMPARE(entries.contains(QStringLiteral("Fisheye Filter")), fisheye);
    // The closing entry stays last in both rows, so the fisheye submenu has to be inserted above
    // it.
    QCOMPARE(entries.last(), QStringLiteral("Close Instant Playback"));
    if (!fisheye)
        return;
    QVERIFY(views);
    QCOMPARE(views->actions().size(), 2); // ceiling and wall arrangements
}

QTEST_MAIN(tst_LiveInstantPlay)
#include "tst_liveinstantplay.moc"
