/*
 * Runs four tests against one shared set-up: initTestCase starts the servers, the main window and
 * the camera's session, and cleanupTestCase takes them down again. Each test stores its own
 * policies through addPolicy, sets off an event, checks what the hub, the sound output or the
 * window makes of it, and ends with dropPolicies so that the next test's events match only its
 * own. Real events travel from the ONVIF device through the session to the hub's signals; the last
 * test also feeds the event manager directly. The tests share the clock as well, so one that fixes
 * it must release it.
 */
#include "PulseAudioPeer.h"
#include "RtspPeer.h"
#include "WaitFor.h"
#include "WaveFiles.h"

#include "../onvif/OnvifTestDevice.h"

#include "Config/GlobalConfig.h"
#include "Live/QuickViewDlg.h"
#include "MainFrame/DispPanel.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Shell/AppCommon.h"
#include "Session/AppServices.h"
#include "Events/DeviceEventManager.h"
#include "Shell/EventPostProcessor.h"
#include "Shell/Ruridure.h"
#include "Shell/ShellClock.h"
#include "TestRequire.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaToggleBox.h"
#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

#include <functional>

// Event policies end to end, logged in, on a camera made of GStreamer's RTSP server and the tests'
// own ONVIF device, stored in a real configuration database and connected through the session
// registry and the camera plug-in: a motion event runs a "Sound" policy into PulseAudio's null sink
// and is published with the policy's GUID; off its schedule hour nothing runs; the server going
// away gives one "Message Popup" box with its ten-minute silence (the clock is the test's); a
// "Popup" policy shows the camera's pictures in the quick view.
namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("secret");
constexpr int kOnvifCameraModel = 9;
constexpr int kVerdictMs = 40000;

// Gives the real time until `fixed` is set, then the value of `now`. Set `now` before `fixed`, or
// a caller in between would get the earlier value.
class TestClock : public IShellClock
{
public:
    QDateTime now;
    bool fixed = false;
    QDateTime currentDateTime() override { return fixed ? now : QDateTime::currentDateTime(); }
};

// Whether the first tile shows a picture: an empty tile is one background colour in its frame.
bool ShowsPicture(REZEZIVED2::DispPanel *panel)
{
    QRect rect;
    if (!panel->m_pDisplay->GetRect(0, rect))
        return false;
    const QImage image = panel->m_pDisplay->GetSurface()->grab().toImage();
    // Three pixels off each side leave out the tile's frame, whose colour would count as a second
    // one. The cut with the image's own rectangle keeps pixel() in range when the tile reaches
    // past the grabbed surface.
    const QRect inner = rect.adjusted(3, 3, -3, -3) & image.rect();
    QSet<QRgb> colours;
    // Every fourth pixel of every fourth row is enough to tell a picture from a plain area, at a
    // sixteenth of the reads.
    for (int y = inner.top(); y <= inner.bottom(); y += 4) {
        for (int x = inner.left(); x <= inner.right(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    // An empty tile yields one colour, so the threshold of 8 leaves room for a few stray ones.
    return colours.size() > 8;
}

// Searches the main window's children at any depth. Boxes that are hidden but not yet deleted are
// left out, so the size of the list is the number the user sees.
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

class tst_EventActionsLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void motionPlaysTheSoundAndIsPublished();
    void offItsHourNothingRuns();
    void popupShowsThePictures();
    void lostServerGivesOneBoxThenTheSilence();

private:
    TySpEventPolicy addPolicy(int in, int out, const QMap<QString, QString> &values);
    void dropPolicies();
    bool motion();
    int soundPeak(const std::function<void()> &during, int ms);

    QTemporaryDir m_root;
    PulseAudioPeer m_pulse;
    RtspPeer m_rtsp;
    COnvifTestDevice m_onvif;
    // ShellClock is given this object's address, so cleanupTestCase has to take it back before the
    // test object goes.
    TestClock m_clock;
    // The first problem met while starting the servers. When it is set, initTestCase has returned
    // early and there is no session, camera or window set up, so each test checks it before
    // anything else.
    QString m_peerError;
    QString m_sound;
    TySpDeviceInfo m_camera;
    CXDIManage *m_session = nullptr;
    QList<TySpEventPolicy> m_policies;
};

// The do-while makes the macro a single statement that takes its own semicolon, also inside an
// unbraced if.
#define REQUIRE_PEERS() \
    do { \
        if (!m_peerError.isEmpty()) \
            RURIDURE_SKIP_OR_FAIL(m_peerError); \
    } while (0)

void tst_EventActionsLive::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Must come before the hub is initialised, so that the user data folder resolves into the
    // temporary directory and not into the real user's.
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    // Lets the structure travel in a QVariant, which is how the signal spies below hand back their
    // arguments.
    qRegisterMetaType<PXDEVICE_EVENT_INFO_T>("PXDEVICE_EVENT_INFO_T");
    // The sound server first: the main window takes the default output device when it is made.
    QString error;
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("pulse"))));
    // The chain stops at the first failure: without a sound server, for instance, neither parec is
    // looked for nor the RTSP server started, and `m_peerError` keeps that one reason.
    if (!m_pulse.start(m_root.filePath(QStringLiteral("pulse")), &error))
        m_peerError = error;
    else if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        m_peerError = QStringLiteral("parec is not installed");
    else if (!m_rtsp.start({}, &error))
        m_peerError = error;
    if (!m_peerError.isEmpty())
        return;
    m_onvif.setCredentials(kUser, kPassword);
    QVERIFY(m_onvif.start());

    m_sound = m_root.filePath(QStringLiteral("alarm.wav"));
    // PCM, stereo, 48000 Hz, 16 bits: the same format soundPeak records in, so the recorded peak
    // can be compared directly with the 20000 written here.
    QVERIFY(WaveFiles::write(m_sound, WaveFiles::riff(WaveFiles::chunk("fmt ", WaveFiles::fmtBody(1, 2, 48000, 16))
                                                      + WaveFiles::chunk("data", WaveFiles::sine16(48000, 2, 1.0, 20000)))));

    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QVERIFY(hub->init());
    // The hub and the session manager are made known to each other before CreateDevice, which
    // needs both to end up with a session for the camera.
    GetXDIManager()->SetGlobalConfig(hub);
    hub->SetXDIManager(GetXDIManager()->GetHubInterface());
    ShellClock::SetClock(&m_clock);

    GUI_SKIN::CSkinEntry *skin = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    hub->SetSkinLibrary(skin);
    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    hub->SetVxContainer(window);
    window->connectDeviceEvents();
    CAppServices::GetInstance()->GetMMTimer()->Start();

    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    camera->SetXDIModelID(kOnvifCameraModel);
    camera->SetDeviceName(QStringLiteral("lobby"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    // Two local servers make up the one camera: the HTTP port leads to the ONVIF device, the
    // stream port to the RTSP server. A loss of the camera therefore means suspending both.
    camera->SetHTTPPort(unsigned(m_onvif.port()));
    camera->SetStreamPort(unsigned(m_rtsp.port()));
    camera->SetEnableSSL(false);
    camera->SetProtocolType(2);
    camera->eventInfos[0].SetEnable(true); // motion
    camera->SetLoginID(kUser);
    camera->SetLoginPassword(kPassword);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port());
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/jpeg").arg(m_rtsp.port());
    // The profiles are stored under 0 and 1, the numbers SetHighStream and SetLowStream name
    // below: H.264 is the high stream, JPEG the low one.
    camera->streamProfiles.insert(0, high);
    camera->streamProfiles.insert(1, low);
    camera->SetHighStream(0);
    camera->SetLowStream(1);
    QVERIFY(hub->CreateDevice(camera, true, true));
    m_camera = camera;
    QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);
    // The manager ID is read only after CreateDevice, as nothing above assigns one.
    m_session = GetXDIManager()->Get(int(camera->GetManagerID()));
    QVERIFY2(m_session, "the hub made no session for the camera");
    QVERIFY2(m_session->GetLiveAdapter()->IsReady(), "the catalogue did not lead to the camera plug-in");

    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(hub->IsLogined());
    QVERIFY(m_session->Connect(camera->GetAddress(), m_rtsp.port(), m_onvif.port(), kUser, kPassword,
                               LIVE_PROTOCOL_DEFAULT, false));
    // Events come with an open stream.
    QVERIFY(m_session->ConnectRelayStream(camera->GetGuid(), 7, nullptr, nullptr));
    // Success from the two calls above does not yet mean a connection, so the state is polled for
    // up to 40 s.
    QVERIFY2(WaitFor([this] { return m_session->IsConnected(); }, kVerdictMs), "the camera did not connect");
}

// Takes things down from the consumer to the source: the window stops listening before the event
// manager is destroyed, and the sessions go before the servers they talk to, so that stopping a
// server is not seen as a lost camera. The HasInstance check avoids making a window just to
// disconnect it when initTestCase returned early.
void tst_EventActionsLive::cleanupTestCase()
{
    if (Ruridure::HasInstance())
        Ruridure::GetInstance()->disconnectDeviceEvents();
    QDeviceEventManager::DestroyInstance();
    GetXDIManager()->DeleteAll();
    QGlobalConfig::GetInstance()->SetXDIManager(nullptr);
    CAppServices::ReleaseInstance();
    ShellClock::SetClock(nullptr);
    m_onvif.stop();
    m_rtsp.stop();
    m_pulse.stop();
}

// The camera is both the source of the event and the target of the action. Returns a null pointer
// when the hub refuses the policy, which callers check with QVERIFY; an accepted one is remembered
// for dropPolicies.
TySpEventPolicy tst_EventActionsLive::addPolicy(int in, int out, const QMap<QString, QString> &values)
{
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = eEventInType(in);
    policy->eventout_type = eEventOutType(out);
    policy->eventout_values = values;
    policy->eventin_devices << m_camera;
    policy->eventout_devices << m_camera;
    if (!QGlobalConfig::GetInstance()->CreateEventPolicy(policy, false))
        return {};
    m_policies << policy;
    return policy;
}

void tst_EventActionsLive::dropPolicies()
{
    for (const TySpEventPolicy &policy : qAsConst(m_policies))
        QGlobalConfig::GetInstance()->DeleteEventPolicy(policy->guid, false);
    m_policies.clear();
}

// Queues two events with the same time, first one with State false, then the device's standard
// motion event. The result says nothing about delivery: callers wait for the published signal or
// for the window it opens.
bool tst_EventActionsLive::motion()
{
    // Delivered on the plug-in's next pull; the camera reports a change of state, so the alarm
    // ends first.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    COnvifTestDevice::Event idle = COnvifTestDevice::MotionEvent();
    idle.data = {{QStringLiteral("State"), QStringLiteral("false")}};
    idle.utcTime = now;
    COnvifTestDevice::Event alarm = COnvifTestDevice::MotionEvent();
    alarm.utcTime = now;
    m_onvif.queueEvent(idle);
    m_onvif.queueEvent(alarm);
    return true;
}

// Records the null sink's monitor while `during` runs and for `ms` after it, and returns the
// largest absolute sample of both channels: 0 for silence or an empty recording, -1 when parec
// does not start. A QVERIFY failing inside `during` leaves only that callback; the recording still
// runs to its end.
int tst_EventActionsLive::soundPeak(const std::function<void()> &during, int ms)
{
    QProcess parec;
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
                 QStringLiteral("--rate=48000"), QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                 QStringLiteral("null.monitor")});
    if (!parec.waitForStarted(5000))
        return -1;
    // Gives parec time to attach to the monitor, as sound played before that would be missed.
    QTest::qWait(300);
    during();
    QByteArray recorded;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QTest::qWait(50);
        recorded += parec.readAllStandardOutput();
    }
    parec.terminate();
    parec.waitForFinished(5000);
    // Fetches what parec wrote between the last read and its end.
    recorded += parec.readAllStandardOutput();
    int peak = 0;
    // Each step is one little-endian 16-bit sample, and the bound drops an odd last byte. Widening
    // to int before qAbs matters for -32768, whose absolute value does not fit in 16 bits.
    for (int i = 0; i + 1 < recorded.size(); i += 2)
        peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(reinterpret_cast<const uchar *>(recorded.constData() + i)))));
    return peak;
}

void tst_EventActionsLive::motionPlaysTheSoundAndIsPublished()
{
    REQUIRE_PEERS();
    const TySpEventPolicy sound = addPolicy(EVENTIN_MOTION, EVENTOUT_SOUND, {{"SOUND_PATH", m_sound}});
    QVERIFY(sound);
    QSignalSpy published(QGlobalConfig::GetInstance(), &QGlobalConfig::SignalDeviceEvent);
    QSignalSpy occurred(m_camera.data(), &DEVICE_INFO::sigEventOccur);
    // The spy records every device event, not just motion, so the wait looks for the type instead
    // of counting calls.
    auto motionPublished = [&] {
        for (const QList<QVariant> &call : qAsConst(published)) {
            if (call.first().value<PXDEVICE_EVENT_INFO_T>().nType == XDI_EVENT_MOTION)
                return true;
        }
        return false;
    };
    // The recording goes on for 2.5 s after the event is published, since the sound may start only
    // then. Peaks from 3600 to 4400 pass.
    const int peak = soundPeak([&] { QVERIFY(motion()); QVERIFY(WaitFor(motionPublished, 20000)); }, 2500);
    QVERIFY2(qAbs(peak - 4000) <= 400, qPrintable(QStringLiteral("peak %1, not a fifth of 20000").arg(peak)));

    PXDEVICE_EVENT_INFO_T event;
    // Without a break the loop ends with the latest motion event, should several have been
    // published.
    for (const QList<QVariant> &call : qAsConst(published)) {
        if (call.first().value<PXDEVICE_EVENT_INFO_T>().nType == XDI_EVENT_MOTION)
            event = call.first().value<PXDEVICE_EVENT_INFO_T>();
    }
    // The list must hold this GUID and nothing else, so a policy left over from another test would
    // show up here.
    QCOMPARE(event.lstPolicyGuids, QStringList {sound->guid});
    QCOMPARE(event.strUniqueKey, m_camera->GetUniqueKey());
    // The camera object's own signal is waited for separately, as it need not have arrived
    // together with the hub's.
    QVERIFY(WaitFor([&] { return !occurred.isEmpty(); }, 5000));
    QCOMPARE(occurred.last().first().value<PXDEVICE_EVENT_INFO_T>().lstPolicyGuids, QStringList {sound->guid});
    dropPolicies();
}

void tst_EventActionsLive::offItsHourNothingRuns()
{
    REQUIRE_PEERS();
    const TySpEventPolicy sound = addPolicy(EVENTIN_MOTION, EVENTOUT_SOUND, {{"SOUND_PATH", m_sound}});
    QVERIFY(sound);
    // Scheduled only at 3:00 on Sundays; the clock says Wednesday 14:00.
    for (int day = 1; day <= 7; ++day)
        sound->event_schedule.day_hours[day] = QVector<bool>(24, false).toList();
    // Days are numbered as in Qt's dayOfWeek, 1 for Monday to 7 for Sunday. The clock's Wednesday
    // at 14:00 looks up day 3, hour 14, which is false.
    sound->event_schedule.day_hours[7][3] = true;
    m_clock.now = QDateTime(QDate(2026, 12, 16), QTime(14, 0));
    m_clock.fixed = true;
    QSignalSpy published(QGlobalConfig::GetInstance(), &QGlobalConfig::SignalDeviceEvent);
    const int peak = soundPeak(
        [&] {
            QVERIFY(motion());
            QVERIFY(WaitFor([&] { return !published.isEmpty(); }, 20000));
        },
        1500);
    // The clock is released before the checks, because a failing QVERIFY returns at once and would
    // leave it fixed for the next test.
    m_clock.fixed = false;
    // A played sound peaks near 4000, so 50 still counts as silence.
    QVERIFY2(peak < 50, qPrintable(QStringLiteral("a sound played: peak %1").arg(peak)));
    QVERIFY(!published.isEmpty());
    // The schedule holds back the action, not the event: it is still published, but with no policy
    // GUID.
    QVERIFY(published.last().first().value<PXDEVICE_EVENT_INFO_T>().lstPolicyGuids.isEmpty());
    dropPolicies();
}

void tst_EventActionsLive::popupShowsThePictures()
{
    REQUIRE_PEERS();
    Ruridure *window = Ruridure::GetInstance();
    QVERIFY(addPolicy(EVENTIN_MOTION, EVENTOUT_POPUP, {{"MONITOR", "0"}, {"DWELL_TIME", "29"}}));
    auto shown = [window] { return window->GetQuickView() && window->GetQuickView()->isVisible(); };
    // Up to three motion events, each given 10 s to open the view. WaitFor's result can be
    // ignored, since the loop condition and the check after it ask again.
    for (int attempt = 0; attempt < 3 && !shown(); ++attempt) {
        QVERIFY(motion());
        WaitFor(shown, 10000);
    }
    QVERIFY2(shown(), "no quick view");
    QuickViewDlg *view = window->GetQuickView();
    QVERIFY(window->IsQuickViewBusy());
    // No parent, but the window manager keeps it above the main window, also one filling the screen.
    QVERIFY(!view->parentWidget());
    QVERIFY(view->windowHandle() && view->windowHandle()->transientParent() == window->windowHandle());
    QVERIFY2(WaitFor([view] { return ShowsPicture(view->GetDisplayPanel()); }, 30000), "no picture in the quick view");

    // A request while it shows is dropped: the view keeps its device.
    TySpDeviceInfo other(new DEVICE_INFO);
    other->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    // The second device shares the camera's session but has a GUID of its own, so only the device
    // the view holds can tell whether the request was taken up.
    other->SetManagerID(m_camera->GetManagerID());
    other->SetGuid(QGlobalConfig::CreateGUID());
    window->slotShowEventPopupWindow(other, 0, 5);
    QCOMPARE(view->getDeviceInfo(), m_camera);

    view->close();
    // Checked without waiting: close() has to clear the busy state itself, before control returns
    // to the event loop.
    QVERIFY(!window->IsQuickViewBusy());
    QVERIFY(!view->isVisible());
    dropPolicies();
    // The view let go of the stream it alone showed; the camera's events come with an open one.
    QVERIFY(m_session->ConnectRelayStream(m_camera->GetGuid(), 7, nullptr, nullptr));
}

void tst_EventActionsLive::lostServerGivesOneBoxThenTheSilence()
{
    REQUIRE_PEERS();
    Ruridure *window = Ruridure::GetInstance();
    QVERIFY(addPolicy(EVENTIN_DISCONNECT, EVENTOUT_MESSAGE_POPUP, {}));
    const QString guid = m_camera->GetGuid();

    // The camera goes away, keeping its ports.
    QVERIFY(m_rtsp.suspend());
    QVERIFY(m_onvif.suspend());
    // Boxes are looked up by kind and camera GUID, so there can be one network-loss box per
    // camera.
    QVERIFY2(WaitFor([&] { return window->GetEventNotiBox(Ruridure::NotiNetworkLoss, guid); }, kVerdictMs),
             "no network-loss box");
    QColorEventNotiMessageBox *box = window->GetEventNotiBox(Ruridure::NotiNetworkLoss, guid);
    QCOMPARE(OpenBoxes().size(), 1);

    // The camera comes back and goes away again: the same box is raised, no second one.
    QVERIFY(m_rtsp.resume());
    QVERIFY(m_onvif.resume());
    // Coming back gets twice the usual limit, 80 s.
    QVERIFY2(WaitFor([this] { return m_session->IsConnected(); }, 2 * kVerdictMs), "the camera did not come back");
    QVERIFY(m_rtsp.suspend());
    QVERIFY(m_onvif.suspend());
    QVERIFY2(WaitFor([this] { return !m_session->IsConnected(); }, kVerdictMs), "the second loss was not seen");
    // A missing second box can only be shown by leaving it time to appear.
    QTest::qWait(1000);
    // Compares pointers: it must be the very same box, not a new one that replaced it.
    QCOMPARE(window->GetEventNotiBox(Ruridure::NotiNetworkLoss, guid), box);
    QCOMPARE(OpenBoxes().size(), 1);
    // The servers run again from here on, so that the losses made below are not mixed with real
    // ones.
    QVERIFY(m_rtsp.resume());
    QVERIFY(m_onvif.resume());

    // Ticked and closed; later losses go through the same worker and window, on the test's clock.
    m_clock.now = QDateTime::currentDateTime();
    m_clock.fixed = true;
    // The box is ticked before its button is pressed, so that the choice is there to be read when
    // it closes.
    box->checkBox()->SetSelect(true);
    box->slotClickedMenuButton(0);
    // The pointer turns null once the box is deleted, which QTRY_VERIFY waits for while running
    // the event loop. `box` must not be used after that.
    QPointer<QColorEventNotiMessageBox> gone(box);
    QTRY_VERIFY(gone.isNull());
    // The clock has stood still since before the click, so this is exactly the time at which the
    // silence began.
    const QDateTime closed = m_clock.now;
    unsigned char payload[32] = {};
    // Hands a network loss straight to the event manager, with no server suspended, so its moment
    // is set by the test's clock alone.
    auto loss = [&] {
        QDeviceEventManager::GetInstance()->AddEvent(XDI_EVENT_NETWORK_LOSS, guid, CurrentTimeB64(), payload);
    };
    m_clock.now = closed.addSecs(599);
    loss();
    // Gives the worker and the window time to open a box, so that finding none means it was held
    // back.
    QTest::qWait(1500);
    QVERIFY(!window->GetEventNotiBox(Ruridure::NotiNetworkLoss, guid));
    QCOMPARE(OpenBoxes().size(), 0);
    // The limit is exact: 599 s after closing a loss is still silent, at 600 s a box opens again.
    m_clock.now = closed.addSecs(600);
    loss();
    QVERIFY(WaitFor([&] { return window->GetEventNotiBox(Ruridure::NotiNetworkLoss, guid); }, 10000));
    QCOMPARE(OpenBoxes().size(), 1);
    m_clock.fixed = false;
    dropPolicies();
}

QTEST_MAIN(tst_EventActionsLive)
#include "tst_eventactionslive.moc"
