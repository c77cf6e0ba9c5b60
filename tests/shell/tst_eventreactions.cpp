/*
 * Feeds device events and popup requests into the one main window and checks what comes out: boxes
 * on screen, calls the skeleton plug-in logs, and rows in the event table. The popup tests call
 * the window's slots directly, while the PTZ, relay and event-row tests start at the event manager
 * or a session and let the worker thread and queued connections do the rest. The set-up installs
 * the test's own clock, policy hub and device context into program-wide singletons, so the tests
 * share that state and the clean-up has to take it out again. Two hubs are in play: the one held
 * here serves the sessions, and the program's global one holds users and the devices they may use.
 */
#include "../session/SessionTestSupport.h"

#include "Events/DeviceEventManager.h"
#include "Shell/AppCommon.h"
#include "Shell/EventPostProcessor.h"
#include "Shell/PTZToKRSApi.h"
#include "Shell/Ruridure.h"
#include "Shell/ShellClock.h"

#include "Lists/EventTableItemModel.h"
#include "Live/QuickViewDlg.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaToggleBox.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTime>
#include <QWriteLocker>

// The main window's reactions to event-policy actions: the notification boxes with their
// ten-minute silence (the clock is the test's), the quick view and its busy rule, and PTZ presets
// and relays that reach the skeleton plug-in once per recorder channel, from an event queued on
// the real event manager through its worker and the window's connections; and events the skeleton
// reads from its events file reaching the shared live event list through the whole chain.
namespace {

// Time stands still unless a test assigns now, so the silence period can be checked to the second
// without waiting.
class FixedClock : public IShellClock
{
public:
    // Not reset between tests: after tickedBoxSilencesForTenMinutes() it stays ten minutes later
    // than before. That does no harm to the other tests, since each works with a device of its own
    // and none of them compares against 10:00.
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    QDateTime currentDateTime() override { return now; }
};

// The worker's view of the hub: logged in, and the test's devices.
class TestContext : public IDeviceEventContext
{
public:
    // Filled by the tests before they raise an event. An event arrives at the worker with a GUID
    // only, and this map turns it back into a device.
    QMap<QString, TySpDeviceInfo> devices;
    bool IsLogined() override { return true; }
    // An unknown GUID gives a default-constructed pointer, so a device has to be inserted here
    // before its first event is queued.
    TySpDeviceInfo GetDevice(QString const &guid) override { return devices.value(guid); }
};

// Stands between the post-processor and the real policy store: it hands out the policies a test
// has listed and swallows the received-event notice.
class TestHub : public IEventPolicyHub
{
public:
    QList<TySpEventPolicy> policies;
    // The device and the channel are ignored; the kind of event alone selects. With a PTZ and a
    // relay policy both set on EVENTIN_MOTION, one motion event returns the two of them in the
    // order they were listed.
    QList<TySpEventPolicy> GetApplyEventPolicy(TySpDeviceInfo, eEventInType kind, int) override
    {
        QList<TySpEventPolicy> matching;
        for (const TySpEventPolicy &policy : policies) {
            if (policy->eventin_type == kind)
                matching << policy;
        }
        return matching;
    }
    // Policy actions are directed at the real main window, which is what lets a queued event reach
    // the window's own slots.
    VxContainer *GetVxContainer() override { return Ruridure::GetInstance(); }
    void ReceivedDeviceEvent(_PXDEVICE_EVENT_INFO_T) override { }
};

// Looks through the window's whole child tree but counts visible boxes only, because a closed box
// can remain a child until its deferred deletion has run.
QList<QColorEventNotiMessageBox *> OpenBoxes()
{
    QList<QColorEventNotiMessageBox *> boxes;
    for (QColorEventNotiMessageBox *box : Ruridure::GetInstance()->findChildren<QColorEventNotiMessageBox *>()) {
        if (box->isVisible())
            boxes << box;
    }
    return boxes;
}

} // namespace

class tst_EventReactions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void secondLossRaisesTheOpenBox();
    void tickedBoxSilencesForTenMinutes();
    void untickedBoxReopensAtOnce();
    void kindsHaveTheirOwnBoxes();
    void ptzAndRelayReachEveryRecorderChannel_data();
    void ptzAndRelayReachEveryRecorderChannel();
    void ptzRequestsAsTheSessionReadsThem_data();
    void ptzRequestsAsTheSessionReadsThem();
    void quickViewDropsRequestsWhileBusy();
    void skeletonEventsBecomeListRows();

private:
    TySpDeviceInfo camera(const QString &name);
    void closeBox(QColorEventNotiMessageBox *box, bool ticked);

    // Holds the skeleton's call log, the catalogue hub's data and the skeleton's events file, and
    // is removed with the test object.
    QTemporaryDir m_dir;
    QTemporaryFile m_media;
    // The session manager receives this as a raw pointer, so the sessions must be gone before the
    // hub is destroyed.
    QScopedPointer<CCatalogueHub> m_hub;
    FixedClock m_clock;
    TestContext m_context;
    TestHub m_policies;
};

// Runs once. The singletons set up here keep plain pointers to members of this object, and
// cleanupTestCase() undoes the connections and the clock while those members are still alive.
void tst_EventReactions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Opening creates the file and gives it its name; before that fileName() would be empty. The
    // sessions below are connected to this name as if it were a device address.
    QVERIFY(m_media.open());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    GetXDIManager()->SetGlobalConfig(m_hub.data());

    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    Ruridure *window = Ruridure::GetInstance();
    // Set directly on the window before any box or quick view is made, so that those widgets find
    // a skin to draw with.
    window->m_pSkinEntry = skin;
    // Without these connections an event would pass through the worker and never come to the
    // window's slots.
    window->connectDeviceEvents();
    window->GetEventPostProcessor()->SetHub(&m_policies);
    QDeviceEventManager::GetInstance()->SetContext(&m_context);
    ShellClock::SetClock(&m_clock);
}

// Cuts the event path first, then destroys the event manager, so that nothing is delivered to the
// window while the rest is taken down. The sessions go last, but still before the destructor frees
// m_hub.
void tst_EventReactions::cleanupTestCase()
{
    Ruridure::GetInstance()->disconnectDeviceEvents();
    QDeviceEventManager::DestroyInstance();
    ShellClock::SetClock(nullptr);
    GetXDIManager()->DeleteAll();
}

// Runs before every test and every data row. Taking the log drops calls left by the row before,
// and clearing the policies stops an earlier PTZ or relay policy from firing on a later motion
// event.
void tst_EventReactions::init()
{
    TakeSkeletonCalls();
    m_policies.policies.clear();
}

// A device known to no hub and no context until a test puts it there. The new GUID on each call
// matters because boxes and their silence are looked up by GUID: a box ticked for one camera must
// not mute the camera of another test.
TySpDeviceInfo tst_EventReactions::camera(const QString &name)
{
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
    device->SetDeviceName(name);
    device->SetGuid(QGlobalConfig::CreateGUID());
    return device;
}

// Ends a box the way a user would: sets the tick, presses button 0, then waits for the object to
// go. A failing QVERIFY here returns from this helper only, and the calling test carries on.
void tst_EventReactions::closeBox(QColorEventNotiMessageBox *box, bool ticked)
{
    QVERIFY(box && box->checkBox());
    box->checkBox()->SetSelect(ticked);
    box->slotClickedMenuButton(0);
    // The window's end of the box is queued; the box is deleted later.
    QPointer<QColorEventNotiMessageBox> gone(box);
    // The wait serves the event loop, which both the window's queued handling and the deferred
    // deletion need. Only after it may a test rely on the silence having been recorded.
    QTRY_VERIFY(gone.isNull());
}

void tst_EventReactions::secondLossRaisesTheOpenBox()
{
    Ruridure *window = Ruridure::GetInstance();
    const TySpDeviceInfo device = camera(QStringLiteral("door"));
    window->slotShowEventPopupDisconnectMessage(device);
    QColorEventNotiMessageBox *box = window->GetEventNotiBox(Ruridure::NotiNetworkLoss, device->GetGuid());
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->messageLabel()->text(), QStringLiteral("Networkloss - Device : door(127.0.0.1)"));
    QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
    window->slotShowEventPopupDisconnectMessage(device);
    // The same pointer, not merely an equal text: the second loss has to find the box under its
    // kind and GUID instead of building another.
    QCOMPARE(window->GetEventNotiBox(Ruridure::NotiNetworkLoss, device->GetGuid()), box);
    QCOMPARE(OpenBoxes().size(), 1);
    closeBox(box, false);
}

void tst_EventReactions::tickedBoxSilencesForTenMinutes()
{
    Ruridure *window = Ruridure::GetInstance();
    const TySpDeviceInfo device = camera(QStringLiteral("yard"));
    window->slotShowEventPopupDisconnectMessage(device);
    closeBox(window->GetEventNotiBox(Ruridure::NotiNetworkLoss, device->GetGuid()), true);
    // The clock has not moved since the box was closed, so this is the exact moment the silence
    // began.
    const QDateTime closed = m_clock.now;

    // The silence covers less than 600 seconds. Closed at 10:00:00, a loss at 10:09:59 is still
    // swallowed, and one at 10:10:00 shows a box again.
    m_clock.now = closed.addSecs(599);
    window->slotShowEventPopupDisconnectMessage(device);
    QVERIFY(!window->GetEventNotiBox(Ruridure::NotiNetworkLoss, device->GetGuid()));
    QCOMPARE(OpenBoxes().size(), 0);

    m_clock.now = closed.addSecs(600);
    window->slotShowEventPopupDisconnectMessage(device);
    QVERIFY(window->GetEventNotiBox(Ruridure::NotiNetworkLoss, device->GetGuid()));
    QCOMPARE(OpenBoxes().size(), 1);
    // Closed without the tick so that no visible box is left over; later tests count the open
    // boxes exactly.
    closeBox(window->GetEventNotiBox(Ruridure::NotiNetworkLoss, device->GetGuid()), false);
}

// The clock is not touched between closing and the second request, so a box that appears proves
// that no silence at all was recorded.
void tst_EventReactions::untickedBoxReopensAtOnce()
{
    Ruridure *window = Ruridure::GetInstance();
    const TySpDeviceInfo device = camera(QStringLiteral("gate"));
    window->slotShowEventPopupVideolossMessage(device);
    closeBox(window->GetEventNotiBox(Ruridure::NotiVideoLoss, device->GetGuid()), false);
    window->slotShowEventPopupVideolossMessage(device);
    QVERIFY(window->GetEventNotiBox(Ruridure::NotiVideoLoss, device->GetGuid()));
    closeBox(window->GetEventNotiBox(Ruridure::NotiVideoLoss, device->GetGuid()), false);
}

// Box and silence are both kept per kind and device: one camera with five troubles shows five
// boxes side by side.
void tst_EventReactions::kindsHaveTheirOwnBoxes()
{
    Ruridure *window = Ruridure::GetInstance();
    const TySpDeviceInfo device = camera(QStringLiteral("hall"));
    window->slotShowEventPopupDisconnectMessage(device);
    window->slotShowEventPopupVideolossMessage(device);
    window->slotShowEventPopupHddErrorMessage(device);
    window->slotShowEventPopupTamperErrorMessage(device);
    window->slotShowEventPopupFlameDetectMessage(device);
    QCOMPARE(OpenBoxes().size(), 5);
    QCOMPARE(window->GetEventNotiBox(Ruridure::NotiFlameDetect, device->GetGuid())->messageLabel()->text(),
             QStringLiteral("Flame Detection - Device : hall(127.0.0.1)"));
    // Silencing one kind leaves the others alone.
    closeBox(window->GetEventNotiBox(Ruridure::NotiNetworkLoss, device->GetGuid()), true);
    // Walks the kinds by number, so it depends on the enumerators from NotiVideoLoss to
    // NotiFlameDetect being consecutive and on NotiNetworkLoss lying outside that range.
    for (int kind = Ruridure::NotiVideoLoss; kind <= Ruridure::NotiFlameDetect; ++kind)
        QVERIFY(window->GetEventNotiBox(kind, device->GetGuid()));
    for (int kind = Ruridure::NotiVideoLoss; kind <= Ruridure::NotiFlameDetect; ++kind)
        closeBox(window->GetEventNotiBox(kind, device->GetGuid()), false);
}

void tst_EventReactions::ptzAndRelayReachEveryRecorderChannel_data()
{
    QTest::addColumn<QString>("preset"); // the policy's "PTZ_PRESET"; "none": no such key
    QTest::addColumn<int>("reached"); // the preset number the session hands the plug-in
    // Preset 4 counted from 0 is Param 5; the session takes it back as 4.
    QTest::newRow("preset 4") << "4" << 4;
    // Without the key, or with one that is not a number, the camera goes to the first preset.
    QTest::newRow("a policy without PTZ_PRESET") << "none" << 0;
    QTest::newRow("a PTZ_PRESET that is not a number") << "door" << 0;
}

// Follows one motion event from the queue to the plug-in. The policies name the recorder once, and
// the three calls per action come from the fan-out over its child channels.
void tst_EventReactions::ptzAndRelayReachEveryRecorderChannel()
{
    QFETCH(QString, preset);
    QFETCH(int, reached);
    // A recorder on the skeleton with three channels, connected (the skeleton's device is a file).
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, 100, m_media.fileName());
    // Known already: the session asks a maker's recorder for its configuration only once.
    recorder->SetConfigTxt(QStringLiteral("model=skeleton"));
    // The children are channels 0, 1 and 2 on the same file as the recorder. Each gets its own
    // GUID, since a device is looked up by it.
    for (int i = 0; i < 3; ++i) {
        TySpDeviceInfo child = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, m_media.fileName());
        child->SetGuid(QGlobalConfig::CreateGUID());
        child->SetDeviceChannel(i);
        recorder->childDevices << child;
    }
    QVERIFY(m_hub->CreateDevice(recorder, false, false));
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, false);
    QVERIFY(session);
    // The window gets from a device to its session through this ID.
    recorder->SetManagerID(unsigned(session->GetManagerID()));
    // One session serves the whole recorder, so the channels carry the recorder's ID and are told
    // apart by channel number alone.
    for (const TySpDeviceInfo &child : recorder->childDevices)
        child->SetManagerID(recorder->GetManagerID());
    QVERIFY(session->Connect(m_media.fileName(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, false));
    // The camera that sees the motion is not the one that moves: the worker resolves this GUID
    // through m_context, and the policies then act on the recorder.
    const TySpDeviceInfo source = camera(QStringLiteral("source"));
    m_context.devices.insert(source->GetGuid(), source);

    TySpEventPolicy ptz(new tagEventPolicyStruct);
    ptz->guid = QStringLiteral("{ptz}");
    ptz->eventin_type = EVENTIN_MOTION;
    ptz->eventout_type = EVENTOUT_PTZ;
    if (preset != QLatin1String("none"))
        ptz->eventout_values.insert(QStringLiteral("PTZ_PRESET"), preset);
    // The recorder itself is the target, not its children; spreading the action over the channels
    // is the window's task.
    ptz->eventout_devices << recorder;
    TySpEventPolicy relay(new tagEventPolicyStruct);
    relay->guid = QStringLiteral("{relay}");
    relay->eventin_type = EVENTIN_MOTION;
    relay->eventout_type = EVENTOUT_TRIGGER;
    relay->eventout_values.insert(QStringLiteral("TRIGGER"), QStringLiteral("1"));
    relay->eventout_devices << recorder;
    m_policies.policies << ptz << relay;
    // Connecting has already made calls into the plug-in. Dropping them leaves only what the event
    // causes.
    TakeSkeletonCalls();

    unsigned char payload[32] = {};
    // Returns before anything has happened, as the event is handled on the worker thread; hence
    // the polling below.
    QDeviceEventManager::GetInstance()->AddEvent(XDI_EVENT_MOTION, source->GetGuid(), CurrentTimeB64(), payload);
    QStringList calls;
    // The comma expression takes the log afresh on each poll. Taking empties it, so the pieces
    // have to be added up in calls: one poll may bring one relay call and the next the other two.
    QTRY_VERIFY_WITH_TIMEOUT(
        (calls << TakeSkeletonCalls(), CallsOf(calls, QStringLiteral("DoManualTrigger")).size() >= 3), 10000);
    // Three calls are enough to end the wait above. This pause lets a surplus fourth call arrive,
    // which the exact comparisons below would then report.
    QTest::qWait(300);
    calls << TakeSkeletonCalls();
    // One line per channel in channel order. For the first data row that is preset=4 on ch=0, ch=1
    // and ch=2.
    QStringList presets;
    for (int channel = 0; channel < 3; ++channel)
        presets << QStringLiteral("DoPTZAction ch=%1 preset action=1 preset=%2").arg(channel).arg(reached);
    QCOMPARE(CallsOf(calls, QStringLiteral("DoPTZAction")), presets);
    // Relay 1 is output 2.
    QCOMPARE(CallsOf(calls, QStringLiteral("DoManualTrigger")),
             (QStringList {"DoManualTrigger 2 0", "DoManualTrigger 2 1", "DoManualTrigger 2 2"}));
}

// Each row gives the arguments of a PTZ request and the plug-in calls they must end in. Preset
// numbers are counted from 1 in the request and from 0 at the plug-in, so param 5 arrives as
// preset 4.
void tst_EventReactions::ptzRequestsAsTheSessionReadsThem_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("pan");
    QTest::addColumn<int>("tilt");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("calls"); // empty: nothing reaches the plug-in
    QTest::newRow("event preset 5 on channel 2")
        << 14 << 5 << 8 << 8 << 2 << QStringList {"DoPTZAction ch=2 preset action=1 preset=4"};
    // Saving goes through SetPTZAction instead of DoPTZAction, with the same step down by one:
    // param 3 becomes preset 2.
    QTest::newRow("save preset 3") << 15 << 3 << 8 << 8 << 1
                                   << QStringList {"SetPTZAction ch=1 preset action=2 preset=2"};
    QTest::newRow("down and right at 5, 6")
        << 3 << 0 << 5 << 6 << 0 << QStringList {"DoPTZAction ch=0 pantilt dir=7 zoom=0 focus=0 iris=0 pan=5 tilt=6"};
    // One negative speed cancels both: pan -1 with tilt 6 arrives as pan=0 tilt=0, while the
    // direction stays 7.
    QTest::newRow("negative pan speed sends no speed")
        << 3 << 0 << -1 << 6 << 0 << QStringList {"DoPTZAction ch=0 pantilt dir=7 zoom=0 focus=0 iris=0 pan=0 tilt=0"};
    QTest::newRow("command 33 is refused before the session") << 33 << 0 << 8 << 8 << 0 << QStringList();
    QTest::newRow("command 23 reaches a session that does not know it") << 23 << 0 << 8 << 8 << 0 << QStringList();
}

// Joins the two halves of the PTZ path without the window: the mapper writes the request text, and
// a session built on the stack parses it. The session is not connected, and the calls are logged
// all the same.
void tst_EventReactions::ptzRequestsAsTheSessionReadsThem()
{
    QFETCH(int, command);
    QFETCH(int, param);
    QFETCH(int, pan);
    QFETCH(int, tilt);
    QFETCH(int, channel);
    QFETCH(QStringList, calls);
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
    QVERIFY(m_hub->CreateDevice(device, false, false));
    CXDIManage session(90, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    KRS::CPTZToKRSApi mapper;
    std::string request;
    const bool built
        = mapper.GetPtzActionReq(device->GetGuid(), command, param, request, false, pan, tilt, unsigned(channel));
    // Building the session may have logged calls of its own; they are not part of the row.
    TakeSkeletonCalls();
    // A refused command leaves no request to send, so the session is not called and the row
    // expects an empty list.
    if (built)
        session.DoPTZ(request.c_str());
    const QStringList made = TakeSkeletonCalls();
    // The prefixes pick up DoPTZAction and SetPTZAction. Joining the two lists loses their
    // relative order, which is harmless as no row expects more than one call.
    QCOMPARE(CallsOf(made, QStringLiteral("DoPTZ")) + CallsOf(made, QStringLiteral("SetPTZ")), calls);
}

// Takes the quick view through its refusals, its busy state and both ways out of it, by close()
// and by running out of time. Each refused request is followed by a check of the busy flag or of
// the device shown.
void tst_EventReactions::quickViewDropsRequestsWhileBusy()
{
    Ruridure *window = Ruridure::GetInstance();
    TySpDeviceInfo first = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName());
    QVERIFY(m_hub->CreateDevice(first, false, false));
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_ONVIF_CAMERA, first->GetGuid(), 100, false);
    QVERIFY(session);
    first->SetManagerID(unsigned(session->GetManagerID()));
    QVERIFY(session->Connect(m_media.fileName(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, false));
    // The window shows nothing for a session that is not connected, so the later requests would be
    // refused for the wrong reason without this wait.
    QTRY_VERIFY(session->IsConnected());

    // A device the logged-in user may not use pops nothing up.
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // This user keeps all_devices unset and is given no device, while the viewer below may use
    // them all. The same request is then refused for one and accepted for the other.
    QSharedPointer<_PX_USER_INFO> stranger(new _PX_USER_INFO);
    stranger->id = QStringLiteral("popup-stranger");
    QSharedPointer<_PX_USER_INFO> viewer(new _PX_USER_INFO);
    viewer->id = QStringLiteral("popup-viewer");
    viewer->all_devices = true;
    QVERIFY(hub->CreateUser(stranger, false) && hub->CreateUser(viewer, false));
    hub->Set_LoginUser(stranger->id, false);
    window->slotShowEventPopupWindow(first, 0, 30);
    QVERIFY(!window->IsQuickViewBusy());
    hub->Set_LoginUser(viewer->id, false);

    // Without a connected session nothing shows.
    TySpDeviceInfo loose = camera(QStringLiteral("no session"));
    window->slotShowEventPopupWindow(loose, 0, 30);
    QVERIFY(!window->IsQuickViewBusy());

    // The 30 is the dwell time in seconds, long enough for the view to stay open through the
    // checks that follow.
    window->slotShowEventPopupWindow(first, 0, 30);
    QVERIFY(window->IsQuickViewBusy());
    QuickViewDlg *view = window->GetQuickView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(view->windowFlags() & Qt::Tool);
    QVERIFY(view->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(view->getDeviceInfo(), first);

    // A second request meanwhile is dropped.
    TySpDeviceInfo second = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName());
    second->SetGuid(QGlobalConfig::CreateGUID());
    // The second device borrows the first one's connected session, so a refusal can only come from
    // the view being busy.
    second->SetManagerID(first->GetManagerID());
    window->slotShowEventPopupWindow(second, 0, 30);
    QCOMPARE(view->getDeviceInfo(), first);

    // Closing (here by its dwell time) frees it for the next request.
    window->slotShowEventPopupWindow(second, 0, 1);
    // Still the first device: a request with a shorter dwell time is dropped like the other and
    // does not shorten the running one.
    QCOMPARE(view->getDeviceInfo(), first);
    view->close();
    QVERIFY(!window->IsQuickViewBusy());
    QVERIFY(!view->isVisible());
    window->slotShowEventPopupWindow(second, 0, 1);
    QVERIFY(window->IsQuickViewBusy());
    // The view pointer from the first request is used again: closing hides the dialog and keeps
    // the object for the next request.
    QCOMPARE(view->getDeviceInfo(), second);
    // A dwell time of 1 has to run out well inside these five seconds; the 30 of the dropped and
    // earlier requests would not.
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsQuickViewBusy(), 5000);
    QVERIFY(!view->isVisible());
    // The login belongs to the program's global hub and would otherwise carry over into the next
    // test.
    hub->Set_LoginUser(QString(), false);
}

// Creates a QApplication, which the boxes and the quick view need as widgets. The macro only
// defines main(), so a member function may still be defined after it; the moc include has to come
// after the class.
QTEST_MAIN(tst_EventReactions)
void tst_EventReactions::skeletonEventsBecomeListRows()
{
    // Three motions with their times, a line that is no event, and a video loss the camera's
    // settings leave off.
    const QString eventsFile = m_dir.filePath(QStringLiteral("skeleton-events.txt"));
    // The lines are meant to differ in what becomes of them: the three starting with 2 turn into
    // motion rows, the word motion does not parse, and the line starting with 3 is filtered out
    // later.
    QFile events(eventsFile);
    QVERIFY(events.open(QIODevice::WriteOnly));
    // Taken in UTC so that the expected seconds do not shift with the time zone of the machine.
    const qint64 first = QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC).toSecsSinceEpoch();
    QVERIFY(events.write(QStringLiteral("2;0;3000;-1;%1\n2;0;3000;-1;%2\nmotion;0;1;1\n2;0;3000;-1;%3\n3;0;1;0\n")
                             .arg(first)
                             .arg(first + 1)
                             .arg(first + 2)
                             .toUtf8())
            > 0);
    // Closing flushes the text to disk before the plug-in opens the file.
    events.close();
    // Has to be set before Connect(), and is unset right after it so that no later session picks
    // up the same events.
    qputenv("SKELETON_EVENTS", QFile::encodeName(eventsFile));

    TySpDeviceInfo device = MakeDevice(PX_DEVICE_DOROZE_CAMERA, 100, m_media.fileName());
    device->SetDeviceName(QStringLiteral("skeleton gate"));
    // Known already: the session asks a maker's camera for its configuration only once.
    device->SetConfigTxt(QStringLiteral("model=skeleton"));
    device->SetGuid(QGlobalConfig::CreateGUID());
    // Motion alone is switched on. The video loss in the file therefore reaches the program and is
    // dropped by the device's own settings.
    device->eventInfos[0].SetEnable(true); // motion
    QVERIFY(m_hub->CreateDevice(device, false, false));
    m_context.devices.insert(device->GetGuid(), device);
    // The list reads the program's hub: the device and a user who may use it, logged in.
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // The same device object goes into both hubs: m_hub is where the session finds it, the global
    // hub is where the list checks the logged-in user's right to it.
    QVERIFY(hub->CreateDevice(device, false, false));
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->id = QStringLiteral("watcher");
    user->all_devices = true;
    QVERIFY(hub->CreateUser(user, false));
    hub->Set_LoginUser(user->id, false);

    UI::PxEventTableItemModel model(nullptr);
    Ruridure *window = Ruridure::GetInstance();
    {
        // The model joins the window's shared event list under the window's write lock, so the
        // list cannot change while it is being joined. This happens before the session connects,
        // so the first event is not missed.
        QWriteLocker locker(&window->m_lock);
        model.ShareIn(window);
    }
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_CAMERA, device->GetGuid(), 100, false);
    QVERIFY(session);
    device->SetManagerID(unsigned(session->GetManagerID()));
    QVERIFY(session->Connect(m_media.fileName(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, false));
    qunsetenv("SKELETON_EVENTS");

    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);
    // Row 0 holds the event at first + 2, row 1 the one at first + 1 and row 2 the one at first,
    // the reverse of the order in the file.
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.index(row, UI::PxEventTableItemModel::ColDevice).data().toString(),
                 QStringLiteral("skeleton gate"));
        QCOMPARE(model.index(row, UI::PxEventTableItemModel::ColEvent).data().toString(), QStringLiteral("Motion"));
        // Newest first.
        QCOMPARE(model.index(row, UI::PxEventTableItemModel::ColTime)
                     .data(UI::PxEventTableItemModel::RecordRole)
                     .toDateTime()
                     .toSecsSinceEpoch(),
                 first + 2 - row);
    }
    // Nothing else comes: the video loss stays off.
    QTest::qWait(1500);
    // Three rows were reached above already; a fourth appearing during the pause would be the
    // video loss or the line that is no event.
    QCOMPARE(model.rowCount(), 3);
    // Stops the session while the model is still alive; both the model and the login go away with
    // this test.
    session->Disconnect();
    hub->Set_LoginUser(QString(), false);
}

#include "tst_eventreactions.moc"
