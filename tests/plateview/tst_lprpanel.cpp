// The plate-recognition panel offscreen on recorded cameras: the recorded test plug-in, lighttpd's
// search CGI and the RTSP server's replay mount (recorded 2016-05-02 12:19 to 12:29). Its layout
// beside the playback panel's, and what a double-clicked passage plays.
#include "PlateView/LPRPanel.h"

#include "Lists/LPRTblView.h"
#include "PlateView/LPRSidePanel.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackControls/PlayBackCtrlWidget.h"
#include "PlaybackControls/ZUDPlayBackFuncWidget.h"
#include "Session/AppServices.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/PsButton.h"

#include "BoxAnswerer.h"
#include "MainFrameProbe.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "TestUsers.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

using REZEZIVED2::LPRPanel;

namespace {

constexpr int kModel = 300;
const RecordedModel kRecorded {kModel, QStringLiteral("recorded"), 60, 1, QStringLiteral("model-param")};
// A passage names its recorder by MAC address, so these three choose the case under test: a
// recorder already playing, a second one the user may also use, and one that is registered but not
// granted to the user.
const QString kGateMac = QStringLiteral("00:1A:2B:3C:4D:5E");
const QString kOtherMac = QStringLiteral("00:1A:2B:3C:4D:5F");
const QString kForbiddenMac = QStringLiteral("00:1A:2B:3C:4D:60");

// A time on the recorded day, fixed to UTC so that its epoch seconds can be compared with the
// manager's times whatever zone the machine is in.
QDateTime Utc(int h, int mi, int s = 0)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

// Builds a passage as the gate database would deliver it. The clock fields are relabelled, not
// converted: 12:20 UTC becomes 12:20 local time, which on a machine at UTC+9 is another instant.
// The expected play times therefore hold only if the panel reads the fields and ignores the zone.
_VortaExEnInfo Passage(const QString &mac, const QDateTime &at)
{
    _VortaExEnInfo passage;
    passage.CarNo = QStringLiteral("O'12AB");
    // The gate database's time arrives as local time; only its fields count.
    passage.EnExDT = QDateTime(at.date(), at.time(), Qt::LocalTime);
    passage.EnExType = _VortaEnExType {QStringLiteral("Entry"), 1};
    passage.EqInfo.EqNo = QStringLiteral("1");
    passage.EqInfo.strNvrKey = mac;
    return passage;
}

} // namespace

// The hub, the servers and the logged-in user are set up once and shared, while a test that needs
// a panel builds its own, so no playback state passes from one to the next. Members are destroyed
// in reverse order: the panel goes before the container, the callback and the hub it was given,
// and the temporary folder goes last.
class tst_LPRPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void sidePanelStandsAtTheRightAndKeepsItsWidth();
    void unlinkedOrForbiddenRecorderIsNotPlayed();
    void passageOfThePlayingRecorderSeeksWithinItsRange();
    void passageOfAnotherRecorderConnectsIt();

private:
    LPRPanel *newPanel();
    void connectGate(LPRPanel *panel, const TySpDeviceInfo &camera);

    QTemporaryDir m_dir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    TySpDeviceInfo m_gate;
    TySpDeviceInfo m_other;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    std::unique_ptr<LPRPanel> m_panel;
};

void tst_LPRPanel::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QVERIFY(m_dir.isValid());
    // Set before the configuration is first asked for here, so that data paths resolved from this
    // variable fall inside the temporary folder.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("ffmpeg"));
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    // The search CGI's answers for the first and last recording. They set the range the tests rely
    // on, 12:19:00 to 12:29:00, and the 600 given to makeRecording below matches those ten
    // minutes.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=29&time_index=1"));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorded));
    QGlobalConfig::GetInstance()->SetVxContainer(&m_container);
    // Hub and manager are linked both ways, so cleanupTestCase() has to undo the hub's side before
    // either goes away.
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    m_hub->SetXDIManager(GetXDIManager()->GetHubInterface());

    const QString clip = m_dir.filePath(QStringLiteral("recording.mp4"));
    QString errors;
    QVERIFY2(RecordedPeers::makeRecording(clip, 600, &errors), qPrintable(errors));
    m_peers.startWithClip(clip);
    QSharedPointer<_PX_USER_INFO> user = NewTestUser(QStringLiteral("viewer"), QStringLiteral("pw"), 32 | 16 | 64);
    // Without both servers no camera is added and m_gate and m_other stay null. The tests that
    // play passages therefore check the same two flags first; the layout test needs no camera and
    // does not.
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        // Registers a camera with the hub, then with the manager under the same GUID, and writes
        // the manager's ID back into the shared device object to tie the two entries together.
        const auto add = [this](const QString &name, const QString &mac) {
            TySpDeviceInfo camera
                = RecordedDevice(PX_DEVICE_ONVIF_CAMERA, kModel, name, 0, m_peers.cgi.port(), m_peers.rtsp.port());
            camera->SetMACAddress(mac);
            m_hub->CreateDevice(camera, false, false);
            CXDIManage *listed = GetXDIManager()->Add(PX_DEVICE_ONVIF_CAMERA, camera->GetGuid(), kModel, false);
            camera->SetManagerID(unsigned(listed->GetManagerID()));
            return camera;
        };
        m_gate = add(QStringLiteral("Gate"), kGateMac);
        m_other = add(QStringLiteral("Exit"), kOtherMac);
        // Known to the hub but left out of the user's device map, so a refusal of this MAC address
        // comes from the missing grant and not from an unknown recorder.
        add(QStringLiteral("Vault"), kForbiddenMac);
        // The user may use the two gate cameras, not the vault's.
        user->device_map.insert(m_gate->GetGuid(), m_gate);
        user->device_map.insert(m_other->GetGuid(), m_other);
    }
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

// The panel goes first, while the hub and the manager it works with still exist. The application
// services are released last, after the devices are deleted and the servers stopped.
void tst_LPRPanel::cleanupTestCase()
{
    m_panel.reset();
    m_hub->SetXDIManager(nullptr);
    GetXDIManager()->DeleteAll();
    m_peers.stop();
    CAppServices::ReleaseInstance();
}

// Runs after every test, also after one that failed halfway, so sessions are closed before their
// panel is deleted. The panel is null when a test stopped before creating one.
void tst_LPRPanel::cleanup()
{
    if (m_panel)
        m_panel->disconnectAll();
    m_panel.reset();
}

// The panel stays owned by m_panel: the returned pointer is valid until cleanup() or the next
// call. It is sized and shown because the splitter widths are checked on a real layout.
LPRPanel *tst_LPRPanel::newPanel()
{
    m_panel.reset(new LPRPanel(m_hub.data(), nullptr, &m_container, &m_callback, 0));
    m_panel->resize(1400, 800);
    m_panel->show();
    return m_panel.get();
}

// Connects a camera and waits until the end of its recorded range has arrived. Before that there
// is no range against which a passage could be judged.
void tst_LPRPanel::connectGate(LPRPanel *panel, const TySpDeviceInfo &camera)
{
    panel->GetCtrlManager()->setTimerIntervals(500, 300);
    panel->slotNeedConnectDevice({}, {camera}, -1);
    QTRY_COMPARE_WITH_TIMEOUT(panel->GetCtrlManager()->recEnd(), qulonglong(Utc(12, 29).toSecsSinceEpoch()), 20000);
}

void tst_LPRPanel::sidePanelStandsAtTheRightAndKeepsItsWidth()
{
    LPRPanel *panel = newPanel();
    QSplitter *split = panel->GetLPRSplitter();
    QVERIFY(split);
    QCOMPARE(split->count(), 3);
    QCOMPARE(split->widget(0), panel->GetDisplayHost());
    QCOMPARE(split->widget(2), static_cast<QWidget *>(panel->GetLPRSidePanel()));
    QTRY_COMPARE(panel->GetLPRSidePanel()->width(), 268);
    // At the right edge, less the panel's 1-px inset and the splitter's rounding.
    QVERIFY(panel->GetLPRSidePanel()->mapTo(panel, QPoint(268, 0)).x() >= panel->width() - 4);

    // A dragged handle snaps back.
    split->setSizes({300, 1, 1000});
    // QSplitter::setSizes() does not emit splitterMoved, so the signal a real drag would send is
    // emitted by hand.
    emit split->splitterMoved(300, 1);
    QTRY_COMPARE(panel->GetLPRSidePanel()->width(), 268);

    // No top margin on the control bar row, no event search on the function bar.
    QCOMPARE(panel->GetToolBarLayout()->contentsMargins().top(), 0);
    QVERIFY(!panel->GetCtrlWidget()->getPBFuncWidget()->eventSearchButton()->isVisibleTo(panel));
}

void tst_LPRPanel::unlinkedOrForbiddenRecorderIsNotPlayed()
{
    RURIDURE_REQUIRE(m_peers.haveCgi && m_peers.haveRtsp, m_peers.cgiError + m_peers.rtspError);
    LPRPanel *panel = newPanel();
    BoxAnswerer boxes;
    // The first passage goes through the table's signal and the second straight to the slot. Two
    // messages in the list thus also prove that the table is wired to the panel.
    emit panel->GetLPRSidePanel()->GetTable()->sigLPRPlayStart(Passage(QString(), Utc(12, 20)));
    panel->slotLPRPlayStart(Passage(kForbiddenMac, Utc(12, 20)));
    QCOMPARE(boxes.texts,
             (QStringList {QStringLiteral("No connected device."), QStringLiteral("No connected device.")}));
    // A refused passage must leave neither a device nor a pending time behind, or a later
    // connection could jump to it.
    QVERIFY(panel->GetDeviceID(0).isEmpty());
    QVERIFY(!panel->GetCtrlManager()->pendingTime().isValid());
}

void tst_LPRPanel::passageOfThePlayingRecorderSeeksWithinItsRange()
{
    RURIDURE_REQUIRE(m_peers.haveCgi && m_peers.haveRtsp, m_peers.cgiError + m_peers.rtspError);
    LPRPanel *panel = newPanel();
    connectGate(panel, m_gate);
    ZUDPlayBackCtrlManager *manager = panel->GetCtrlManager();
    BoxAnswerer boxes;
    // Both ends of the recorded range belong to it.
    for (const QDateTime &at : {Utc(12, 19), Utc(12, 29)}) {
        panel->slotLPRPlayStart(Passage(kGateMac, at));
        QCOMPARE(manager->playTime(), qulonglong(at.toSecsSinceEpoch()));
    }
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(panel->LastPlateTime(), Utc(12, 29));
    // One second past the end is already outside. The message names the passage's time, and
    // playback stays where the last accepted passage put it.
    panel->slotLPRPlayStart(Passage(kGateMac, Utc(12, 29, 1)));
    QCOMPARE(boxes.texts, QStringList {QStringLiteral("The data does not exist (2016-05-02 12:29:01)")});
    QCOMPARE(manager->playTime(), qulonglong(Utc(12, 29).toSecsSinceEpoch()));

    // Outside a narrow view: the view is centred on the passage, then playback jumps there.
    const qulonglong rs = qulonglong(Utc(12, 19).toSecsSinceEpoch());
    // The view covers 12:19:00 to 12:20:00, so 12:24 lies outside it. Its width of 60 seconds is
    // kept, which gives 12:23:30 to 12:24:30 around the passage.
    manager->setViewTime(rs, rs + 60, false);
    const qulonglong t = qulonglong(Utc(12, 24).toSecsSinceEpoch());
    panel->slotLPRPlayStart(Passage(kGateMac, Utc(12, 24)));
    QCOMPARE(manager->viewStart(), t - 30);
    QCOMPARE(manager->viewEnd(), t + 30);
    QCOMPARE(manager->playTime(), t);
    // Near the end the centred view would leave the range: the view stays, playback still jumps.
    manager->setViewTime(rs, rs + 120, false);
    const qulonglong late = qulonglong(Utc(12, 28, 30).toSecsSinceEpoch());
    panel->slotLPRPlayStart(Passage(kGateMac, Utc(12, 28, 30)));
    QCOMPARE(manager->viewStart(), rs);
    QCOMPARE(manager->playTime(), late);
    // Still only the message for 12:29:01; neither jump outside the view raised another.
    QCOMPARE(boxes.texts.size(), 1);
}

void tst_LPRPanel::passageOfAnotherRecorderConnectsIt()
{
    RURIDURE_REQUIRE(m_peers.haveCgi && m_peers.haveRtsp, m_peers.cgiError + m_peers.rtspError);
    LPRPanel *panel = newPanel();
    connectGate(panel, m_gate);
    ZUDPlayBackCtrlManager *manager = panel->GetCtrlManager();
    BoxAnswerer boxes;
    panel->slotLPRPlayStart(Passage(kOtherMac, Utc(12, 25)));
    // The device is assigned before the slot returns, while the session and its range arrive later
    // and have to be waited for.
    QCOMPARE(panel->GetDeviceID(0), m_other->GetGuid());
    QTRY_VERIFY_WITH_TIMEOUT(manager->isCurrentSession(m_other), 20000);
    // Once the second recorder's range is in, playback stands at the passage.
    QTRY_COMPARE_WITH_TIMEOUT(manager->playTime(), qulonglong(Utc(12, 25).toSecsSinceEpoch()), 20000);
    // The pending time is used up by the jump, so it cannot move playback a second time.
    QVERIFY(!manager->pendingTime().isValid());

    // A pending time the manager finds outside the range is told with the passage time.
    panel->slotExpiredPlayTime(QDateTime());
    QCOMPARE(boxes.texts, QStringList {QStringLiteral("The data does not exist (2016-05-02 12:25:00)")});
}

QTEST_MAIN(tst_LPRPanel)
#include "tst_lprpanel.moc"
