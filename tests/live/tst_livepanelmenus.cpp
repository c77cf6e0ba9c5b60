/*
 * Drives a LivePanel through its slots and compares the results: menu entries, the plug-in's call
 * log, the calls the shell link recorded, the stored device row and the snapshot files. One hub,
 * skin, shell link and temporary root serve the whole run, while each test makes its own panel. A
 * test logs a user in before it builds the panel, then usually adds a camera and puts it on tile
 * 0, because many of the slots name no tile and work on the selected one. What a test leaves in
 * the hub, the shell link or the save-name asker is seen by the next, so these are put back
 * between tests.
 */
#include "LivePanel.h"
#include "LiveSnapshot.h"
#include "LiveTestShellLink.h"
#include "PtzPresetDialog.h"

#include "SessionTestSupport.h"
#include "SkinLoader.h"
#include "Sqlite3Query.h"
#include "TestContainer.h"

#include "Database/ActiveLogDatabase.h"
#include "Events/DeviceEventManager.h"
#include "MainFrameProbe.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PxMenu.h"
#include "vistaro/DecoderInterface.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointF>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The live panel's tile menus, PTZ menu and tile actions offscreen, on a configuration database
// of the test's own and devices whose sessions bind the skeleton plug-in (which logs every PTZ
// request it is given).

using REZEZIVED2::LivePanel;

namespace {

// Tested for in logIn before the value is cast: as a quint64, -1 has all 64 bits set and would
// read as a user with every right.
constexpr qint64 kNoRecord = -1;

// A decoder holding one 1920 x 1080 picture, as a tile's stream decoder would.
class CFullHdDecoder : public CDecoderInterface
{
public:
    // 1920 x 1080 at 4 bytes a pixel is 8,294,400 bytes, far from the 64 x 48 frame that
    // showOnTile renders, so the size of a snapshot tells which of the two it was taken from.
    CFullHdDecoder()
        : m_picture(1920, 1080, QImage::Format_RGB32)
    {
        m_picture.fill(QColor(40, 120, 70));
    }
    // The picture does not change after construction, so there is nothing to lock.
    void LockPicture() override { }
    void UnlockPicture() override { }
    // Offers no picture here and leaves the arguments untouched; GetImage is the way to the
    // pixels.
    bool GetPicture(unsigned char **, int *, _DISP_VIDEO_OUTPUT *) override { return false; }
    int Width() override { return m_picture.width(); }
    int Height() override { return m_picture.height(); }
    void EnableHW(bool) override { }
    bool IsEnabledHW() override { return false; }
    // Hands out a pointer into m_picture, not a copy, so the data is valid only while the decoder
    // lives.
    bool GetImage(int &format, unsigned char **data, int *size, bool, QSize *imageSize) override
    {
        format = DISP_VIDEO_OUTPUT_RGB32;
        *data = m_picture.bits();
        *size = int(m_picture.sizeInBytes());
        *imageSize = m_picture.size();
        return true;
    }

private:
    // Owns the bytes that GetImage points into.
    QImage m_picture;
};

// The entries of a menu as texts, "-" for a separator.
QStringList Entries(QMenu *menu)
{
    // Keeps the order of the menu, so a comparison also checks where the separators stand. Whether
    // an entry is checked or disabled does not show in the result.
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The event is passed straight to the panel's slots, so no event loop has to deliver it. Both the
// button and the button state say right, as in a real press.
QMouseEvent RightClick()
{
    return QMouseEvent(QEvent::MouseButtonPress, QPointF(20, 20), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
}

} // namespace

// Qt Test runs each private slot as a test, once per row where rows exist. The members below live
// through the whole run; panels and devices are locals of the tests.
class tst_LivePanelMenus : public QObject
{
    Q_OBJECT

private slots:
    // The first two run once around the whole run, init() and cleanup() around every single row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test finds the rows of a test by its name with "_data" added, so the two must be renamed
    // together.
    void tileMenuFollowsTheAuthority_data();
    void tileMenuFollowsTheAuthority();
    void emptyTileInFullScreenOffersOnlyClosing();
    void ptzMenuNeedsThePtzRight_data();
    void ptzMenuNeedsThePtzRight();
    void wiperAndWasherNeedThePtzRight_data();
    void wiperAndWasherNeedThePtzRight();
    void connectedTileShowsOnlyButtonsThatAct_data();
    void connectedTileShowsOnlyButtonsThatAct();
    void goPresetEntrySendsItsNumber();
    void lensButtonThenReleaseSendsItsStop_data();
    void lensButtonThenReleaseSendsItsStop();
    void microphoneStaysOffWhenNoCaptureStarts();
    void webPageNeedsAHost();
    void leavingRotationStoresTheAngleInTheDeviceRow();
    void emergencyRecordStartsThroughTheShell();
    void stoppingARecordingAsksFirst_data();
    void stoppingARecordingAsksFirst();
    void tileSnapshotWritesTheChosenFormat_data();
    void tileSnapshotWritesTheChosenFormat();
    void tileSnapshotOfTheTypeChosenAsksBeforeReplacing_data();
    void tileSnapshotOfTheTypeChosenAsksBeforeReplacing();
    void tileSnapshotProposesAFileInsideTheFolder();

private:
    void logIn(qint64 authority);
    std::unique_ptr<LivePanel> makePanel();
    TySpDeviceInfo addCamera(bool ptz, bool store);
    // Puts the device on tile 0 with a picture, and selects the tile.
    void showOnTile(LivePanel &panel, const TySpDeviceInfo &device, bool video);

    // Declared before the hub and therefore destroyed after it: the folder with the hub's files
    // goes only when the hub is gone.
    QTemporaryDir m_root;
    QScopedPointer<CCatalogueHub> m_hub;
    // Shared by the global configuration, the hub and the container, and not deleted by this
    // class.
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // The panels get the address of this and of m_callback. As members both outlive every panel,
    // which ends with its test.
    TestContainer m_container;
    CallbackProbe m_callback;
    // Registered by address for the whole run. Its calls and requests are emptied before each row;
    // acceptRecording and recording are left to the tests that use them.
    CLiveTestShellLink m_link;
    // Counts the users created, so that each gets an id of its own.
    int m_users = 0;
    // The pixels showOnTile renders. A member, so that the plane pointer given to the display
    // still points at live memory after that helper returns.
    QImage m_picture;
};

void tst_LivePanelMenus::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Needed to read the stored device row back. A failure here, in initTestCase, keeps all the
    // tests from running instead of failing one of them late.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    // On Linux QStandardPaths takes the user's data folder from this variable. It is set before
    // the skin and the hub are made, so that what they look up already points into the temporary
    // root.
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    RecordSkeletonCalls(m_root.filePath(QStringLiteral("skeleton-calls.log")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    // The folder is made first, because the hub is given it as its place to work in.
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("catalogue"))));
    m_hub.reset(new CCatalogueHub(m_root.filePath(QStringLiteral("catalogue"))));
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    // The session manager holds on to the hub from here, so the sessions have to be deleted before
    // the hub is destroyed.
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    REZEZIVED2::SetLiveShellLink(&m_link);
    m_picture = QImage(64, 48, QImage::Format_RGB32);
    m_picture.fill(QColor(20, 90, 200));
}

void tst_LivePanelMenus::cleanupTestCase()
{
    // The order matters: the link is taken out while m_link still exists, the sessions go while
    // the hub they were given is alive, and pending log writes get up to 5 seconds before the
    // event manager is destroyed. The hub and the folder follow with the members.
    REZEZIVED2::SetLiveShellLink(nullptr);
    GetXDIManager()->DeleteAll();
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    QDeviceEventManager::DestroyInstance();
}

void tst_LivePanelMenus::init()
{
    // The hub outlives the single test, so a preference changed by one would still be set in the
    // next.
    m_hub->m_PreferenceData.osd_enable_mic = true;
    m_hub->m_PreferenceData.osd_enable_audio = true;
    // Taking the calls also empties the log. The result is dropped, so that a test sees only what
    // it caused itself.
    TakeSkeletonCalls();
    m_link.calls.clear();
    m_link.requests.clear();
}

void tst_LivePanelMenus::cleanup()
{
    m_hub->m_PreferenceData.osd_enable_mic = true;
    m_hub->m_PreferenceData.osd_enable_audio = true;
    // Replaces the login, so that no test starts out as the user of the one before.
    m_hub->Set_LoginUser(QString(), false);
}

// Creates a fresh user with the given rights and makes it the current one. Tests call it twice to
// change rights under an existing panel: the second call adds another record and leaves the first
// as it was.
void tst_LivePanelMenus::logIn(qint64 authority)
{
    if (authority == kNoRecord) {
        // Someone is logged in whose record is gone.
        m_hub->Set_LoginUser(QStringLiteral("ghost"), false);
        return;
    }
    TySpUserInfo user(new _PX_USER_INFO);
    // Counts up before use: the first user is "menu-user1", the next "menu-user2". Ids never
    // repeat within a run, so CreateUser does not meet a duplicate.
    user->id = QStringLiteral("menu-user%1").arg(++m_users);
    user->password = QStringLiteral("pw");
    user->authority = quint64(authority);
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

// The caller owns the panel, which is destroyed at the end of its test. Every test logs in before
// calling this. The size is fixed, so that the tiles have the same geometry in each test.
std::unique_ptr<LivePanel> tst_LivePanelMenus::makePanel()
{
    std::unique_ptr<LivePanel> panel(new LivePanel(m_hub.data(), nullptr, &m_container, &m_callback, 0));
    panel->resize(800, 600);
    return panel;
}

// Makes a camera known to the hub and gives it a session that is added but not connected. Returns
// a null device when the hub refuses it. Only the rotation test passes true for store, as it reads
// the device's database row afterwards.
TySpDeviceInfo tst_LivePanelMenus::addCamera(bool ptz, bool store)
{
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, QStringLiteral("10.1.2.3"));
    device->SetSetupPort(8080);
    device->SetOptPTZ(ptz);
    // The "ch=0" in the expected plug-in calls.
    device->SetDeviceChannel(0);
    if (!m_hub->CreateDevice(device, store, false))
        return {};
    // The session is filed under the device's GUID, and its manager id is written back to the
    // device. That id ties the two together, so that a PTZ request for the device ends in the
    // plug-in's log.
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, false);
    if (session)
        device->SetManagerID(session->GetManagerID());
    return device;
}

// A failed check in here returns from this helper only; the test is marked as failed, but its
// remaining lines still run.
void tst_LivePanelMenus::showOnTile(LivePanel &panel, const TySpDeviceInfo &device, bool video)
{
    QVERIFY(panel.SetDeviceID(0, device->GetGuid()));
    CVistaro *display = panel.GetVistaro();
    if (video) {
        // The braces zero every field not set below. The picture is 64 x 48 at 4 bytes a pixel, so
        // the stride is 256 and the size 256 * 48 = 12,288 bytes. The format says the plane holds
        // RGB pixels, although the media type names a codec.
        _MEDIA_INFO_T media {};
        media.tile = 0;
        media.mediaType = AV_CODEC_H264;
        media.planes[0] = m_picture.bits();
        media.stride0 = m_picture.bytesPerLine();
        media.width = m_picture.width();
        media.height = m_picture.height();
        media.format = DISP_VIDEO_OUTPUT_RGB32;
        media.pictureSize = int(m_picture.sizeInBytes());
        QVERIFY(display->MediaRender(&media, false));
    }
    // The menu and action slots are not told a tile, so the tile under test has to be the selected
    // one.
    display->SetSelect(0);
    // Confirms the starting point: a tile counts as having video only once a frame has been
    // rendered, and the menus depend on that.
    QCOMPARE(display->IsVideoOn(0), video);
}

void tst_LivePanelMenus::tileMenuFollowsTheAuthority_data()
{
    // A sum of right bits. 5 = 1 + 4 is live and audio, 3 = 1 + 2 live and PTZ, 1 | 64 live and
    // backup; 8191 = 2^13 - 1 sets all bits from 0 to 12.
    QTest::addColumn<qint64>("authority");
    QTest::addColumn<bool>("ptz");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QStringList>("entries");
    // Each row with a picture has these five after its own entries, whatever the rights. Adding
    // lists makes a new one, so tail stays the same from row to row.
    const QStringList tail {"-", "Aspect Ratio", "Open device web page", "-", "Disconnect"};
    QTest::newRow("live and audio") << qint64(5) << false << true << false
                                    << QStringList {"Microphone", "Audio", "Image Rotation", "Digital Zoom"} + tail;
    // The right to play back adds "Instant Playback" after "Snapshot".
    QTest::newRow("every right on a PTZ camera")
        << qint64(8191) << true << true << false
        << QStringList {"Microphone",  "Audio",          "Snapshot",     "Instant Playback",
                        "PTZ Control", "Image Rotation", "Digital Zoom", "Emergency Record"}
            + tail;
    // The right and the camera's ability are both needed: 3 contains the PTZ bit, yet "PTZ
    // Control" is absent because the camera has no PTZ.
    QTest::newRow("PTZ right on a camera without PTZ")
        << qint64(3) << false << true << false << QStringList {"Image Rotation", "Digital Zoom"} + tail;
    // 1 | 8 = 9 gives the same menu as the live right alone; it is bit 64, in the next row, that
    // adds "Emergency Record".
    QTest::newRow("bit 8 is not the backup right")
        << qint64(1 | 8) << false << true << false << QStringList {"Image Rotation", "Digital Zoom"} + tail;
    QTest::newRow("backup right") << qint64(1 | 64) << false << true << false
                                  << QStringList {"Image Rotation", "Digital Zoom", "Emergency Record"} + tail;
    // A user without a record gets none of the entries that hang on a right, even on a PTZ camera
    // with a picture.
    QTest::newRow("missing user record") << kNoRecord << true << true << false
                                         << QStringList {"Image Rotation", "Digital Zoom"} + tail;
    // Without a picture even every right leaves only "Disconnect"; the web page entry goes as
    // well.
    QTest::newRow("no video") << qint64(8191) << true << false << false << QStringList {"Disconnect"};
    QTest::newRow("no video, full screen")
        << qint64(8191) << true << false << true << QStringList {"Disconnect", "-", "Close Fullscreen"};
    // Full screen changes nothing above and appends a separator and the way out.
    QTest::newRow("full screen") << qint64(1) << false << true << true
                                 << QStringList {"Image Rotation", "Digital Zoom"} + tail
            + QStringList {"-", "Close Fullscreen"};
}

void tst_LivePanelMenus::tileMenuFollowsTheAuthority()
{
    QFETCH(qint64, authority);
    QFETCH(bool, ptz);
    QFETCH(bool, video);
    QFETCH(bool, fullScreen);
    QFETCH(QStringList, entries);
    // The panel is built under a user with every right, and the user under test logs in
    // afterwards. The entries can match only if the rights are looked up when the menu opens, not
    // when the panel is made.
    logIn(qint64(8191));
    std::unique_ptr<LivePanel> panel = makePanel();
    logIn(authority);
    const TySpDeviceInfo device = addCamera(ptz, false);
    QVERIFY(device);
    showOnTile(*panel, device, video);
    panel->setFullScreen(fullScreen);
    QMouseEvent click = RightClick();
    panel->slotContextMenu(&click);
    QCOMPARE(Entries(panel->GetContextMenu()), entries);
    // The slot returns with the menu filled and still open; hiding it keeps a popup from reaching
    // into the next row.
    panel->GetContextMenu()->hide();
}

void tst_LivePanelMenus::emptyTileInFullScreenOffersOnlyClosing()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    // Nothing was put on tile 5, so no entry can come from a device.
    panel->GetVistaro()->SetSelect(5);
    QMouseEvent click = RightClick();
    panel->slotContextMenu(&click);
    QVERIFY(Entries(panel->GetContextMenu()).isEmpty());
    panel->setFullScreen(true);
    panel->slotContextMenu(&click);
    QCOMPARE(Entries(panel->GetContextMenu()), QStringList {"Close Fullscreen"});
    panel->GetContextMenu()->hide();
    // With the program locked even "Close Fullscreen" disappears. The lock is lifted before the
    // check, since a failing QVERIFY leaves the function at once and the shared hub would stay
    // locked.
    m_hub->SetProgramLock(true);
    panel->slotContextMenu(&click);
    m_hub->SetProgramLock(false);
    QVERIFY(Entries(panel->GetContextMenu()).isEmpty());
}

void tst_LivePanelMenus::ptzMenuNeedsThePtzRight_data()
{
    QTest::addColumn<qint64>("authority");
    QTest::addColumn<QStringList>("entries");
    const QStringList full {"Save Preset", "Go Preset", "Go Tour", "-", "Close PTZ Control"};
    QTest::newRow("live and PTZ") << qint64(3) << full;
    QTest::newRow("every right") << qint64(8191) << full;
    // 8191 & ~2 = 8189: every right except PTZ, so the empty menu can be put down to that one bit.
    QTest::newRow("without PTZ") << qint64(8191 & ~2) << QStringList();
    QTest::newRow("missing user record") << kNoRecord << QStringList();
}

void tst_LivePanelMenus::ptzMenuNeedsThePtzRight()
{
    QFETCH(qint64, authority);
    QFETCH(QStringList, entries);
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(true, false);
    // The tile has no picture here, and the full PTZ menu is expected all the same: unlike most
    // tile entries it does not need video.
    showOnTile(*panel, device, false);
    // A first menu for a user with every right fills the sub-menus; the next one empties them.
    QMouseEvent click = RightClick();
    panel->slotPtzContextMenu(&click);
    panel->GetPtzMenu()->hide();
    // From here the same panel and the same menu objects serve another user, so entries left from
    // the first opening would show up in the comparison.
    logIn(authority);
    panel->slotPtzContextMenu(&click);
    QCOMPARE(Entries(panel->GetPtzMenu()), entries);
    for (QMenu *menu : panel->findChildren<QMenu *>()) {
        // The sub-menus are looked at by themselves, because an empty PTZ menu says nothing about
        // what they still hold. Filled, each has 11 entries; in "Go Preset" these are ten numbers
        // and "...".
        if (menu->title() == QStringLiteral("Go Preset") || menu->title() == QStringLiteral("Go Tour"))
            QCOMPARE(menu->actions().size(), entries.isEmpty() ? 0 : 11);
    }
    panel->GetPtzMenu()->hide();
}

void tst_LivePanelMenus::wiperAndWasherNeedThePtzRight_data()
{
    QTest::addColumn<qint64>("authority");
    QTest::addColumn<QStringList>("calls");
    // Wiper and washer go out as calls of presets 70 and 86, in the order in which the test
    // triggers them. The other rows expect an empty list: the request must not reach the plug-in
    // at all.
    QTest::newRow("PTZ right") << qint64(
        3) << QStringList {"DoPTZAction ch=0 preset action=1 preset=70", "DoPTZAction ch=0 preset action=1 preset=86"};
    QTest::newRow("live only") << qint64(1) << QStringList();
    QTest::newRow("missing user record") << kNoRecord << QStringList();
}

void tst_LivePanelMenus::wiperAndWasherNeedThePtzRight()
{
    QFETCH(qint64, authority);
    QFETCH(QStringList, calls);
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(true, false);
    showOnTile(*panel, device, true);
    logIn(authority);
    // Drops whatever the set-up logged, so that the comparison holds the two actions alone.
    TakeSkeletonCalls();
    panel->slotActWiper();
    panel->slotActWasher();
    QCOMPARE(TakeSkeletonCalls(), calls);
}

void tst_LivePanelMenus::connectedTileShowsOnlyButtonsThatAct_data()
{
    QTest::addColumn<qint64>("authority");
    QTest::addColumn<bool>("wiper"); // the wiper and washer buttons
    QTest::addColumn<bool>("instantPlayback");
    QTest::newRow("every right") << qint64(8191) << true << true;
    QTest::newRow("live and PTZ") << qint64(3) << true << false;
    // The rows vary the two rights separately: 8189 lacks only PTZ and keeps instant playback, 3
    // has PTZ and no playback. So neither button can hang on the other's right.
    QTest::newRow("every right but PTZ") << qint64(8191 & ~2) << false << true;
    QTest::newRow("live only") << qint64(1) << false << false;
    QTest::newRow("live and playback") << qint64(1 | 32) << false << true;
}

// A camera with a wiper and a washer connected onto a tile through its session: the two buttons
// move the camera, so they show only for the PTZ right their actions ask for; instant playback
// only for the playback right.
void tst_LivePanelMenus::connectedTileShowsOnlyButtonsThatAct()
{
    // Unlike in the menu tests, the user under test is logged in before the panel is built and
    // stays, because the buttons are read right after the stream is connected.
    QFETCH(qint64, authority);
    QFETCH(bool, wiper);
    QFETCH(bool, instantPlayback);
    logIn(authority);
    std::unique_ptr<LivePanel> panel = makePanel();
    // An empty file, made so that the path used as the camera's address and given to Connect
    // exists.
    QFile media(m_root.filePath(QStringLiteral("wiper-camera")));
    QVERIFY(media.open(QIODevice::WriteOnly));
    media.close();
    // Built by hand and not by addCamera, since the wiper and washer support and the address have
    // to be set before the hub gets the device.
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, media.fileName());
    device->SetSupportWiper(true);
    device->SetSupportWasher(true);
    device->SetDeviceChannel(0);
    QVERIFY(m_hub->CreateDevice(device, false, false));
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, false);
    QVERIFY(session);
    device->SetManagerID(session->GetManagerID());
    // The session is connected first; the panel then attaches the tile to the stream of a running
    // session.
    QVERIFY(session->Connect(media.fileName(), 1, 2, QStringLiteral("admin"), QStringLiteral("secret"),
                             LIVE_PROTOCOL_DEFAULT, false));
    int tile = 4;
    QVERIFY(panel->DeviceConnectStream(tile, device, false));
    // The tile number is passed by reference and moved on: the camera lands on tile 4 and the
    // variable comes back as 5. The checks below therefore use 4 and not the variable.
    QCOMPARE(tile, 5);
    QCOMPARE(panel->GetDeviceID(4), device->GetGuid());
    CVistaro *display = panel->GetVistaro();
    QCOMPARE(display->IsShowControlBtn(4, DISP_BTN_WIPER), wiper);
    QCOMPARE(display->IsShowControlBtn(4, DISP_BTN_WASHER), wiper);
    QCOMPARE(display->IsShowControlBtn(4, DISP_BTN_INSTANT_PLAYBACK), instantPlayback);
    // Closing the stream also takes the device off the tile.
    panel->CloseStream(4);
    QCOMPARE(panel->GetDeviceID(4), QString());
}

void tst_LivePanelMenus::goPresetEntrySendsItsNumber()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(true, false);
    showOnTile(*panel, device, true);
    QMouseEvent click = RightClick();
    panel->slotPtzContextMenu(&click);
    panel->GetPtzMenu()->hide();
    QMenu *goPreset = nullptr;
    // The sub-menu is found by its title among all menus below the panel. It has to be opened once
    // before, as that fills it.
    for (QMenu *menu : panel->findChildren<QMenu *>()) {
        if (menu->title() == QStringLiteral("Go Preset"))
            goPreset = menu;
    }
    QVERIFY(goPreset);
    // Labels count from 1, presets on the wire from 0: the entry at index 2 reads "3 Preset" and
    // sends preset=2. Ten numbered entries take indices 0 to 9, which puts "..." at 10.
    QCOMPARE(goPreset->actions().at(2)->text(), QStringLiteral("3 Preset"));
    QCOMPARE(goPreset->actions().at(10)->text(), QStringLiteral("..."));
    TakeSkeletonCalls();
    goPreset->actions().at(2)->trigger();
    QCOMPARE(TakeSkeletonCalls(), QStringList {"DoPTZAction ch=0 preset action=1 preset=2"});
    // "..." asks for the number; a cancelled dialog sends nothing.
    QTimer::singleShot(0, this, [] {
        // The timer is armed before the entry is triggered, because the trigger does not return
        // while the dialog is open. The dialog's own event loop fires it, and it presses Cancel.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<UI::QGoPresetDialog *>(widget))
                QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        }
    });
    goPreset->actions().at(10)->trigger();
    QCOMPARE(TakeSkeletonCalls(), QStringList());
}

void tst_LivePanelMenus::lensButtonThenReleaseSendsItsStop_data()
{
    QTest::addColumn<int>("button"); // 0 zoom in, 1 focus far, 2 iris open, 3 smart focus
    QTest::addColumn<QStringList>("calls");
    // The session drives the lens without speeds; a pan/tilt stop carries the request's (1 for 0).
    const QString lens = QStringLiteral("DoPTZAction ch=0 pantilt dir=0 zoom=%1 focus=%2 iris=%3 pan=0 tilt=0");
    // Has dir=1 where the lens calls have dir=0, and is the only expected call with a pan and tilt
    // of 1.
    const QString stop = QStringLiteral("DoPTZAction ch=0 pantilt dir=1 zoom=0 focus=0 iris=0 pan=1 tilt=1");
    // The arguments fill zoom, focus and iris in that order. Zoom in is zoom=2 on pressing and
    // zoom=1 on release, so a 1 on the axis that was moved is its stop. Focus and iris go the same
    // way, from 3 to 1.
    QTest::newRow("zoom in, zoom stop") << 0 << QStringList {lens.arg(2).arg(0).arg(0), lens.arg(1).arg(0).arg(0)};
    QTest::newRow("focus far, focus stop") << 1 << QStringList {lens.arg(0).arg(3).arg(0), lens.arg(0).arg(1).arg(0)};
    QTest::newRow("iris open, iris stop") << 2 << QStringList {lens.arg(0).arg(0).arg(3), lens.arg(0).arg(0).arg(1)};
    // Pressing sends focus=4, but the release is not a focus stop: it ends in the general pan/tilt
    // stop.
    QTest::newRow("smart focus, pan/tilt stop") << 3 << QStringList {lens.arg(0).arg(4).arg(0), stop};
}

void tst_LivePanelMenus::lensButtonThenReleaseSendsItsStop()
{
    QFETCH(int, button);
    QFETCH(QStringList, calls);
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(true, false);
    showOnTile(*panel, device, true);
    TakeSkeletonCalls();
    switch (button) {
    case 0:
        panel->slotPtzZoomIn(0);
        break;
    case 1:
        panel->slotPtzFocusFar(0);
        break;
    case 2:
        panel->slotPtzIrisOpen(0);
        break;
    default:
        panel->slotSmartFocus(0);
        break;
    }
    // One slot serves the release of every button and is not told which it was. The panel has to
    // remember the last movement to send the matching stop.
    panel->slotPtzMouseLButtonUp();
    QCOMPARE(TakeSkeletonCalls(), calls);
}

void tst_LivePanelMenus::microphoneStaysOffWhenNoCaptureStarts()
{
    // The device's session has no stream, so there is no back channel to capture into: the tile
    // used to be marked as talking anyway.
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(false, false);
    showOnTile(*panel, device, true);
    panel->slotActMicrophone();
    QVERIFY(!panel->GetVistaro()->IsEnableMic(0));
    QMouseEvent click = RightClick();
    panel->slotContextMenu(&click);
    QAction *microphone = nullptr;
    // The mark on the entry is checked as well as the state of the tile, since the user sees only
    // the mark.
    for (QAction *action : panel->GetContextMenu()->actions()) {
        if (action->text() == QStringLiteral("Microphone"))
            microphone = action;
    }
    QVERIFY(microphone);
    QVERIFY(!microphone->isChecked());
    panel->GetContextMenu()->hide();
    // A microphone that is on is switched off whatever the session says.
    panel->GetVistaro()->SetEnableMic(0, true);
    // The state was set by hand, because no capture can start here. The slot then has to act as a
    // switch and turn it off.
    panel->slotActMicrophone();
    QVERIFY(!panel->GetVistaro()->IsEnableMic(0));
}

void tst_LivePanelMenus::webPageNeedsAHost()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    TySpDeviceInfo device = addCamera(false, false);
    // Host and port come from addCamera: the address and the setup port.
    QCOMPARE(panel->DeviceWebPage(device).toString(), QStringLiteral("http://10.1.2.3:8080"));
    // Reached through the name service, whose look-up fails here (no service is set): the page
    // used to open as "http://:8080".
    device->SetEnableZovero(true);
    QVERIFY(!panel->DeviceWebPage(device).isValid());
    // Turned off again, so that the next check fails on the address alone and not on the look-up.
    device->SetEnableZovero(false);
    device->SetAddress(QStringLiteral("10.1.2.3/../admin?x="));
    QVERIFY(!panel->DeviceWebPage(device).isValid());
}

void tst_LivePanelMenus::leavingRotationStoresTheAngleInTheDeviceRow()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    // Stored this time, as the last check reads the database row.
    const TySpDeviceInfo device = addCamera(false, true);
    QVERIFY(device);
    // The key selects the row in the query below; without one there would be nothing to look for.
    QVERIFY(!device->GetUniqueKey().isEmpty());
    showOnTile(*panel, device, true);
    // Rotation mode comes first; the turn and the exit below belong to it. Counter-clockwise
    // counts negative, so one step from 0 gives -90.
    panel->slotActRotation();
    QVERIFY(panel->GetVistaro()->IsEnableRotation(0));
    panel->slotActRotCounterClock90();
    QCOMPARE(panel->GetVistaro()->GetRotationAngle(0), -90.0f);
    panel->slotActRotExit();
    QVERIFY(!panel->GetVistaro()->IsEnableRotation(0));
    // First the hub's device in memory, then the row in the database file: a change that stayed in
    // memory would pass here and fail below.
    QCOMPARE(m_hub->GetDevice(device->GetGuid())->GetAngle(), -90.0f);
    const QString database = m_hub->GetWorkDir() + QStringLiteral("/configDatabase.db3");
    const QString stored = Sqlite3Query(
        database,
        QStringLiteral("SELECT info_xml FROM tbl_devices WHERE unique_key = '%1';").arg(device->GetUniqueKey()));
    // The angle is stored without decimals, as "-90".
    QVERIFY2(stored.contains(QStringLiteral("<Rotation angle=\"-90\"/>")), qPrintable(stored));
}

void tst_LivePanelMenus::emergencyRecordStartsThroughTheShell()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(false, false);
    showOnTile(*panel, device, true);
    // The shell refuses the first request, so the tile must not be marked as recording although
    // the shell was asked.
    m_link.acceptRecording = false;
    panel->slotActEmergencyRecord();
    QVERIFY(!panel->GetVistaro()->IsEnableERecord(0));
    m_link.acceptRecording = true;
    panel->slotActEmergencyRecord();
    QVERIFY(panel->GetVistaro()->IsEnableERecord(0));
    // Two equal calls: the refused request and the accepted one both went through the link, and
    // the refusal did not keep the panel from asking again.
    QCOMPARE(m_link.calls,
             (QStringList {QStringLiteral("add %1 1").arg(device->GetGuid()),
                           QStringLiteral("add %1 1").arg(device->GetGuid())}));
    // The link is shared and init() does not empty this list, so the running recording is removed
    // here.
    m_link.recording.clear();
}

void tst_LivePanelMenus::stoppingARecordingAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_LivePanelMenus::stoppingARecordingAsksFirst()
{
    QFETCH(bool, yes);
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(false, false);
    showOnTile(*panel, device, true);
    // The shell's list and the tile's mark together make a running recording. The mark turns the
    // same slot from starting into stopping, and the file name comes back in the expected call.
    m_link.recording.insert(device->GetGuid(), QStringLiteral("20240307_093005.rec"));
    panel->GetVistaro()->SetEnableERecord(0, true);
    QString question;
    // Armed before the slot is called, which waits in the message box until a button is pressed.
    // The locals captured by reference are still alive then, as the slot returns only after the
    // box is closed.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QColorMessageBox *>(widget)) {
                // Top-level widgets can include boxes that are not on screen; only the visible one
                // is answered.
                if (!box->isVisible())
                    continue;
                question = box->messageLabel()->text();
                QTest::mouseClick(yes ? box->firstButton() : box->secondButton(), Qt::LeftButton);
            }
        }
    });
    panel->slotActEmergencyRecord();
    QCOMPARE(question, QStringLiteral("Are you sure you want to stop recording?"));
    // "No" leaves the tile marked and the link uncalled; "yes" clears the mark and makes exactly
    // one call with the recording's file name.
    QCOMPARE(panel->GetVistaro()->IsEnableERecord(0), !yes);
    QCOMPARE(m_link.calls,
             yes ? QStringList {QStringLiteral("error 6 %1 20240307_093005.rec").arg(device->GetGuid())}
                 : QStringList());
    m_link.recording.clear();
}

void tst_LivePanelMenus::tileSnapshotWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("selected"); // the filter the dialog says was selected; empty: it does not say
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("codec"); // as ffprobe names it
    // ffprobe reports a JPEG file as "mjpeg", so that is the name expected for .jpg.
    QTest::newRow("jpg") << "shot.jpg" << QString() << "shot.jpg"
                         << "mjpeg";
    QTest::newRow("bmp") << "shot.bmp" << QString() << "shot.bmp"
                         << "bmp";
    // Saved in the first format the dialog offers.
    QTest::newRow("no extension: the first filter's") << "shot" << QString() << "shot.bmp"
                                                      << "bmp";
    // "JPG Files" chosen and "shot" typed: a JPEG, as chosen.
    QTest::newRow("no extension, JPG Files selected") << "shot"
                                                      << "JPG Files (*.jpg)"
                                                      << "shot.jpg"
                                                      << "mjpeg";
}

void tst_LivePanelMenus::tileSnapshotWritesTheChosenFormat()
{
    QFETCH(QString, file);
    QFETCH(QString, selected);
    QFETCH(QString, written);
    QFETCH(QString, codec);
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(false, false);
    showOnTile(*panel, device, true);
    // Declared after the panel and so destroyed before it. It must be taken off the tile before
    // the test ends, or the panel would be left with a dangling pointer.
    CFullHdDecoder decoder;
    panel->GetVistaro()->SetDecoder(0, &decoder);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    bool openWhileAsked = false;
    // Takes the place of the save dialog. The panel has to report an open dialog while the name is
    // being asked for and none once the slot has returned.
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker([&](QWidget *, const QString &, const QString &, const QString &) {
        openWhileAsked = panel->IsDialogOpen();
        return UI::SaveChoice(path, selected);
    });
    panel->slotActSnapShot();
    // The asker is global and captures locals by reference, so it is removed before they go out of
    // scope.
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker(nullptr);
    panel->GetVistaro()->SetDecoder(0, nullptr);
    QVERIFY(openWhileAsked);
    QVERIFY(!panel->IsDialogOpen());
    // Exactly one file: with "shot" typed, only the name with the suffix may exist and no bare
    // "shot" beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {written});
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    QVERIFY2(!ffprobe.isEmpty(), "ffprobe is not installed");
    QProcess probe;
    // The content is judged by a separate program, so a BMP saved under a .jpg name would be
    // noticed. It prints codec, width and height of the streams as JSON, of which the first is
    // read.
    probe.start(ffprobe,
                {"-v", "error", "-print_format", "json", "-show_entries", "stream=codec_name,width,height",
                 folder.filePath(written)});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitCode(), 0);
    const QJsonObject stream
        = QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("streams").toArray().at(0).toObject();
    QCOMPARE(stream.value("codec_name").toString(), codec);
    // The decoder's full size, not the 64 x 48 of the rendered frame: the snapshot has to be taken
    // from the decoder.
    QCOMPARE(stream.value("width").toInt(), 1920);
    QCOMPARE(stream.value("height").toInt(), 1080);
}

void tst_LivePanelMenus::tileSnapshotOfTheTypeChosenAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("chosen"); // the name handed back, in the snapshot folder
    QTest::addColumn<QString>("selected"); // the filter the dialog says was selected; empty: it does not say
    QTest::addColumn<QString>("asked"); // the file the question names
    QTest::newRow("bare, no filter said: the first's") << "shot" << QString() << "shot.bmp";
    QTest::newRow("bare, BMP Files selected") << "shot"
                                              << "BMP Files (*.bmp)"
                                              << "shot.bmp";
    QTest::newRow("bare, JPG Files selected") << "shot"
                                              << "JPG Files (*.jpg)"
                                              << "shot.jpg";
    // GTK's dialog leaves the proposed "shot.bmp" as it is when "JPG Files" is picked.
    QTest::newRow("the proposal untouched, JPG Files selected") << "shot.bmp"
                                                                << "JPG Files (*.jpg)"
                                                                << "shot.jpg";
}

// The tile's picture "shot", proposed as "shot.bmp" beside yesterday's "shot.bmp" and "shot.jpg": a
// name handed back bare, or the proposal untouched with another type selected, gets the suffix of
// the type chosen; that names a file that is there, so the skin's box asks about that one; No
// keeps both files and asks for a name again.
void tst_LivePanelMenus::tileSnapshotOfTheTypeChosenAsksBeforeReplacing()
{
    QFETCH(QString, chosen);
    QFETCH(QString, selected);
    QFETCH(QString, asked);
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(false, false);
    showOnTile(*panel, device, true);
    // The caption is where the "shot" of the proposed name comes from.
    panel->GetVistaro()->SetCaption(0, QStringLiteral("shot"));
    CFullHdDecoder decoder;
    panel->GetVistaro()->SetDecoder(0, &decoder);
    QTemporaryDir folder;
    m_hub->m_PreferenceData.snapshot_path = folder.path();
    const QString bare = folder.filePath(QStringLiteral("shot"));
    const QByteArray yesterday("yesterday's picture");
    // Each file object ends with its turn of the loop, which closes the file and writes it out
    // before the snapshot is taken.
    for (const QString &suffix : {QStringLiteral(".bmp"), QStringLiteral(".jpg")}) {
        QFile old(bare + suffix);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(yesterday), qint64(yesterday.size()));
    }
    QStringList offered;
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker([&](QWidget *, const QString &, const QString &start, const QString &) {
        offered << start;
        // Only the first call gives a name. The second returns an empty choice, as a cancelled
        // dialog would; with a name each time, the question and the "No" would go round without
        // end.
        return offered.size() == 1 ? UI::SaveChoice(folder.filePath(chosen), selected) : UI::SaveChoice();
    });
    QStringList questions;
    QTimer answer;
    // Runs every 20 ms rather than once, because the box comes up only after the asker has
    // returned. Ticks without a visible box do nothing; the second button is "No".
    connect(&answer, &QTimer::timeout, this, [&questions] {
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->secondButton())
            return;
        questions << box->messageLabel()->text();
        box->secondButton()->click();
    });
    answer.start(20);
    panel->slotActSnapShot();
    answer.stop();
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker(nullptr);
    m_hub->m_PreferenceData.snapshot_path.clear();
    panel->GetVistaro()->SetDecoder(0, nullptr);
    // The whole list is compared, so the question must come exactly once and name the file with
    // the suffix of the chosen type.
    QCOMPARE(questions, QStringList {asked + QStringLiteral(" already exists.\nDo you want to replace it?")});
    QCOMPARE(offered.value(0), folder.filePath(QStringLiteral("shot.bmp")));
    QCOMPARE(offered.size(), 2);
    // The second dialog starts from the name as it was handed back, not from the one in the
    // question: in the first row "shot" is offered again, although "shot.bmp" was asked about.
    QCOMPARE(offered.last(), folder.filePath(chosen));
    for (const QString &suffix : {QStringLiteral(".bmp"), QStringLiteral(".jpg")}) {
        QFile old(bare + suffix);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), yesterday);
    }
    // QDir sorts by name, which puts .bmp before .jpg. No third file may have appeared, such as a
    // bare "shot".
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList {"shot.bmp", "shot.jpg"}));
}

void tst_LivePanelMenus::tileSnapshotProposesAFileInsideTheFolder()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    const TySpDeviceInfo device = addCamera(false, false);
    showOnTile(*panel, device, true);
    // The caption comes from the device and names the picture.
    panel->GetVistaro()->SetCaption(0, QStringLiteral("../../etc/Lobby"));
    CFullHdDecoder decoder;
    panel->GetVistaro()->SetDecoder(0, &decoder);
    QString proposed;
    QString filter;
    // Notes what the panel proposes and then gives no name, so nothing is written and only the
    // proposal is examined.
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker(
        [&](QWidget *, const QString &, const QString &offered, const QString &filters) {
            proposed = offered;
            filter = filters;
            return QString();
        });
    // With no snapshot folder set, the user's pictures folder is expected.
    m_hub->m_PreferenceData.snapshot_path.clear();
    panel->slotActSnapShot();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Joined as a path, the caption would climb out: from /a/b/c, "../../etc/Lobby" leads to
    // /a/etc/Lobby. The parent of the proposed file must still be the folder itself, with "Lobby"
    // kept at the end of the name.
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(pictures).absoluteFilePath());
    QVERIFY2(!QFileInfo(proposed).fileName().contains(QStringLiteral("..")), qPrintable(proposed));
    QVERIFY(QFileInfo(proposed).fileName().endsWith(QStringLiteral("Lobby.bmp")));
    // BMP stands first, which is why the proposal ends in .bmp and a name without a suffix becomes
    // one.
    QCOMPARE(filter, QStringLiteral("BMP Files (*.bmp);;JPG Files (*.jpg);;All Files (*)"));

    QTemporaryDir folder;
    // The same caption with a folder set: the second call overwrites the noted proposal, which
    // must now lie directly in that folder.
    m_hub->m_PreferenceData.snapshot_path = folder.path();
    panel->slotActSnapShot();
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    m_hub->m_PreferenceData.snapshot_path.clear();
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker(nullptr);
    panel->GetVistaro()->SetDecoder(0, nullptr);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file has to be included
// after the class, as Q_OBJECT is used in a .cpp file here.
QTEST_MAIN(tst_LivePanelMenus)
#include "tst_livepanelmenus.moc"
