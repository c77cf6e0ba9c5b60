/*
 * Runs a PlaybackPanel against one camera whose search replies and recording are prepared
 * fixtures, and checks the speed, position, snapshots and tile clock that result. The hub, user,
 * camera, skin and peers are built once and shared, while each test gets a new panel, so speed and
 * position do not carry over. Commands go in through button signals, the slider or the engine
 * itself. They take effect later, so a test polls the control manager or the engine with a timeout
 * before it acts again or reads the widgets.
 */
#include "PlaybackPanel.h"

#include "Live/LiveSnapshot.h"
#include "Playback/PBManage.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/ZUDCustomSlider.h"
#include "Session/AppServices.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include "ClipTestSupport.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "TestUsers.h"

#include "MainFrameProbe.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// The playback panel on a recorded camera: the recorded test plug-in, lighttpd's search CGI and
// the RTSP server's replay mount. The bar's transport, speed slider, steps and the pause on
// minimising act on the real engine.

using REZEZIVED2::PlaybackPanel;

namespace {

constexpr int kModel = 300;
const RecordedModel kRecorded {kModel, QStringLiteral("recorded"), 60, 1, QStringLiteral("model-param")};

// The explicit UTC keeps the epoch value independent of the machine's time zone: Utc(2016, 5, 2,
// 12, 29) is 1462192140 everywhere.
QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

class tst_PlaybackPanelDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void playFastForwardAndPause();
    void sliderHeldBackwardThenReleased();
    void stepForwardMovesTheStepSize();
    void tileSnapshotWritesTheChosenFormat();
    void tileClockIsThePlayTime();

private:
    // Members are destroyed in reverse order, so a remaining panel goes before the callback,
    // container and hub whose pointers it was given, and the directory with their files goes last.
    QTemporaryDir m_dir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    TySpDeviceInfo m_camera;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    std::unique_ptr<PlaybackPanel> m_panel;
};

void tst_PlaybackPanelDevice::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("ffmpeg"));
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    // The two replies bound the recorded range, 12:19 to 12:29 on 2 May 2016. init() waits for
    // exactly the second one, so a change here must be made there too.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=29&time_index=1"));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorded));
    QSharedPointer<_PX_USER_INFO> user = NewTestUser(QStringLiteral("viewer"), QStringLiteral("pw"), 32 | 16 | 64);
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
    // The hub and the manager are linked in both directions; cleanupTestCase() clears the hub's
    // side before it empties the manager.
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    m_hub->SetXDIManager(GetXDIManager()->GetHubInterface());

    const QString clip = m_dir.filePath(QStringLiteral("recording.mp4"));
    QString errors;
    // The 600 matches the ten minutes (600 seconds) between the first and last fixture times.
    QVERIFY2(RecordedPeers::makeRecording(clip, 600, &errors), qPrintable(errors));
    m_peers.startWithClip(clip);
    // Without both peers m_camera stays unset and setup still passes; init() checks the same two
    // flags before it uses the camera.
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        m_camera = RecordedDevice(PX_DEVICE_ONVIF_CAMERA, kModel, QStringLiteral("Lobby"), 0, m_peers.cgi.port(),
                                  m_peers.rtsp.port());
        QVERIFY(m_hub->CreateDevice(m_camera, false, false));
        // The manager ID exists only once the entry has been added under the camera's GUID, so it
        // is written back to the camera afterwards.
        CXDIManage *listed = GetXDIManager()->Add(PX_DEVICE_ONVIF_CAMERA, m_camera->GetGuid(), kModel, false);
        m_camera->SetManagerID(unsigned(listed->GetManagerID()));
    }
}

void tst_PlaybackPanelDevice::cleanupTestCase()
{
    // The panel holds a plain pointer to the hub, so it goes first, before the hub is unlinked and
    // the device entries are deleted.
    m_panel.reset();
    m_hub->SetXDIManager(nullptr);
    GetXDIManager()->DeleteAll();
    m_peers.stop();
    CAppServices::ReleaseInstance();
}

// Each function connects the camera through the panel and waits for its recorded range.
void tst_PlaybackPanelDevice::init()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    // A replay server that ended during an earlier test is started again, so one test does not
    // depend on the previous one leaving it up.
    if (!m_peers.rtsp.running())
        m_peers.haveRtsp = m_peers.startReplay();
    m_panel.reset(new PlaybackPanel(m_hub.data(), nullptr, &m_container, &m_callback, 0));
    m_panel->resize(1200, 800);
    m_panel->show();
    m_panel->GetCtrlManager()->setTimerIntervals(500, 300);
    m_panel->slotNeedConnectDevice({}, {m_camera}, -1);
    // The camera must land in tile 0, the index that the snapshot and clock tests read.
    QCOMPARE(m_panel->GetDeviceID(0), m_camera->GetGuid());
    QCOMPARE(m_panel->GetViewLayout(), 10000);
    ZUDPlayBackCtrlManager *manager = m_panel->GetCtrlManager();
    QTRY_COMPARE_WITH_TIMEOUT(manager->recEnd(), qulonglong(Utc(2016, 5, 2, 12, 29).toSecsSinceEpoch()), 20000);
}

void tst_PlaybackPanelDevice::cleanup()
{
    // The pointer is null when init() returned before making a panel. Otherwise the devices are
    // disconnected while the panel still exists.
    if (m_panel)
        m_panel->disconnectAll();
    m_panel.reset();
}

void tst_PlaybackPanelDevice::playFastForwardAndPause()
{
    ZUDPlayBackCtrlManager *manager = m_panel->GetCtrlManager();
    CPBManage *engine = manager->getPBManagePtr();
    QVERIFY(engine->Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 1, 10000);
    // Called directly so that the button, slider and label reflect the speed just polled before
    // they are read. Image 59 goes with playing, 58 with a speed of 0.
    m_panel->playPauseBtnImgChange();
    QCOMPARE(m_panel->PlayButtonImage(), 59u);
    // Each press steps from the speed the engine has taken, so the second waits for the first.
    emit m_panel->clicked(PlaybackPanel::BtnFastForward);
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 2, 10000);
    emit m_panel->clicked(PlaybackPanel::BtnFastForward);
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 3, 10000);
    m_panel->playPauseBtnImgChange();
    QCOMPARE(m_panel->GetSpeedLabel()->text(), QStringLiteral("3x"));
    QCOMPARE(m_panel->GetSpeedSlider()->value(), 3);
    // Minimising pauses; showing again leaves it paused.
    m_panel->ExecuteHideAction();
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 0, 10000);
    m_panel->ExecuteShowAction();
    m_panel->playPauseBtnImgChange();
    QCOMPARE(manager->GetPlaySpeed(), 0);
    QCOMPARE(m_panel->PlayButtonImage(), 58u);
    QCOMPARE(m_panel->GetSpeedLabel()->text(), QStringLiteral("0x"));
}

void tst_PlaybackPanelDevice::sliderHeldBackwardThenReleased()
{
    ZUDPlayBackCtrlManager *manager = m_panel->GetCtrlManager();
    CPBManage *engine = manager->getPBManagePtr();
    QVERIFY(engine->Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 1, 10000);
    m_panel->playPauseBtnImgChange();
    // The slider's value is the signed speed itself: -4 plays backward at four times and the label
    // reads "-4x".
    m_panel->GetSpeedSlider()->setValue(-4);
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), -4, 10000);
    QCOMPARE(m_panel->GetSpeedLabel()->text(), QStringLiteral("-4x"));
    // Letting go of the thumb ends at 0, a pause, and not at the speed 1 that ran before the
    // slider moved.
    emit m_panel->GetSpeedSlider()->SliderThumbMouseRelease();
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 0, 10000);
    m_panel->playPauseBtnImgChange();
    QCOMPARE(m_panel->GetSpeedSlider()->value(), 0);
    QCOMPARE(m_panel->GetSpeedLabel()->text(), QStringLiteral("0x"));
    QCOMPARE(manager->GetPlaySpeed(), 0);
}

void tst_PlaybackPanelDevice::stepForwardMovesTheStepSize()
{
    ZUDPlayBackCtrlManager *manager = m_panel->GetCtrlManager();
    CPBManage *engine = manager->getPBManagePtr();
    QVERIFY(engine->Forward(1));
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetPlaybackTime().isValid(), 20000);
    // Play toggles: it pauses only once the engine plays.
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 1, 10000);
    emit m_panel->clicked(PlaybackPanel::BtnPlay); // pause
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetPlaybackTime().isValid(), 20000);
    // The entry is picked by position, so reordering the step menu changes the step this test
    // expects.
    m_panel->GetStepMenu()->actions().at(2)->trigger(); // "10 Second"
    // Read only after the pause has taken effect, because a running clock would break the exact
    // comparison. From 12:19:07, for example, the step must reach 12:19:17.
    const QDateTime before = engine->GetPlaybackTime();
    emit m_panel->clicked(PlaybackPanel::BtnStepForward);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetPlaybackTime().toSecsSinceEpoch(), before.toSecsSinceEpoch() + 10, 20000);
}

void tst_PlaybackPanelDevice::tileSnapshotWritesTheChosenFormat()
{
    using REZEZIVED2::LiveSnapshot::SetSaveNameAsker;
    ZUDPlayBackCtrlManager *manager = m_panel->GetCtrlManager();
    QVERIFY(manager->getPBManagePtr()->Forward(1));
    QImage probe;
    QString name;
    // A snapshot needs a picture, so this waits until tile 0 can deliver one.
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->m_pDisplay->GetImage(0, probe, name), 20000);
    const QString shots = m_dir.filePath(QStringLiteral("shots"));
    QVERIFY(QDir().mkpath(shots));
    m_hub->m_PreferenceData.snapshot_path = shots;
    m_panel->m_pDisplay->SetSelect(0);
    QString proposed;
    QString answer;
    // Stands in for the file name prompt. It captures by reference: setting `answer` before each
    // snapshot chooses the file, and `proposed` keeps the path the panel suggested.
    SetSaveNameAsker([&](QWidget *, const QString &, const QString &path, const QString &) {
        proposed = path;
        return answer;
    });
    answer = QDir(shots).filePath(QStringLiteral("shot.jpg"));
    m_panel->slotActSnapShot();
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(shots).absoluteFilePath());
    QImageReader jpeg(answer);
    QCOMPARE(jpeg.format(), QByteArray("jpeg"));
    // The saved picture has a size of its own, not that of the 1200 by 800 panel.
    QCOMPARE(jpeg.size(), QSize(320, 240));
    // Without an extension, a BMP.
    answer = QDir(shots).filePath(QStringLiteral("shot"));
    m_panel->slotActSnapShot();
    // The extension is appended to the name, so nothing may exist under the bare one.
    QVERIFY(!QFileInfo::exists(answer));
    QCOMPARE(QImageReader(answer + QStringLiteral(".bmp")).format(), QByteArray("bmp"));
    // A caption with separators cannot lead the proposed file out of the folder.
    m_panel->m_pDisplay->SetCaption(0, QStringLiteral("../up/并"));
    // Only the suggested path is checked this time, so the prompt returns an empty name.
    answer.clear();
    m_panel->slotActSnapShot();
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(shots).absoluteFilePath());
    // The replacement refers to locals of this function, so it is removed before they go out of
    // scope.
    SetSaveNameAsker(nullptr);
    m_hub->m_PreferenceData.snapshot_path.clear();
}

// The tiles show a recording: their clock is the recorded time the date label shows (the clip's
// 2016 replay), not the time of day.
void tst_PlaybackPanelDevice::tileClockIsThePlayTime()
{
    ZUDPlayBackCtrlManager *manager = m_panel->GetCtrlManager();
    CVistaro *display = m_panel->m_pDisplay;
    QVERIFY(display->IsShowPictureTime());
    display->ShowDateTime(true);
    QVERIFY(manager->getPBManagePtr()->Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!display->GetClockText(0).isEmpty(), 20000);
    // Paused so that the tile's text and the manager's time stop moving and can agree.
    emit m_panel->clicked(PlaybackPanel::BtnPlay); // pause
    QTRY_COMPARE_WITH_TIMEOUT(manager->GetPlaySpeed(), 0, 10000);
    const QString format = display->GetDateTimeFormat();
    // Uses the display's own format and UTC so both sides are built alike; the comparison calls it
    // afresh at each poll.
    auto playTime
        = [&] { return QDateTime::fromSecsSinceEpoch(qint64(manager->playTime()), Qt::UTC).toString(format); };
    QTRY_COMPARE_WITH_TIMEOUT(display->GetClockText(0), playTime(), 20000);
    // Equal strings alone could both be wrong: a play time of 0 would give 1970 on each side. The
    // year ties them to the recording.
    QVERIFY2(display->GetClockText(0).contains(QStringLiteral("2016")), qPrintable(display->GetClockText(0)));
}

QTEST_MAIN(tst_PlaybackPanelDevice)
#include "tst_playbackpaneldevice.moc"
