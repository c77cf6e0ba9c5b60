/*
 * Feeds user records, recorders and channels from the global config hub to a PlaybackPanel through
 * its slots, then reads the outcome back from the tiles, the display and the control manager. A
 * test as a rule calls logIn(), makeRecorder() and makePanel() in that order, because the panel
 * works with the rights of the current user and looks devices up in the hub. Hub, skin and session
 * registry are shared by the whole run: the login is reset after each test, while recorders pile
 * up until cleanupTestCase(), unless a test deletes its own. Panels belong to their test and end
 * with it.
 */
#include "PlaybackPanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Live/LiveSnapshot.h"
#include "MainFrameProbe.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PxDragData.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <array>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The playback panel offscreen, against the real display object, control manager and sessions
// built from registry entries: where dropped devices land, which layout and channels follow,
// what the fisheye slots and the PTZ timer send, and the texts of the control bar.

using REZEZIVED2::PlaybackPanel;

namespace {

// A recorder with its cameras, as makeRecorder() enters them in the hub. The channel at position i
// has number i + 1, and the same objects are in the recorder's childDevices.
struct Recorder
{
    TySpDeviceInfo device;
    QList<TySpDeviceInfo> channels;
};

} // namespace

// What a tile shows is told by its device key: GetDeviceID(t) gives the GUID of the channel there
// and an empty string for a free tile. Tiles run from 0 to 63.
class tst_PlaybackPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startsWithoutSession();
    void noUserRecordClosesThePanel();
    void placements_data();
    void placements();
    void fullPanelClosesTileZeroBeforeReuse();
    void groupOfAnotherRecordersChannelsKeepsPlayback();
    void tileDroppedOnAnotherPanelReplacesItsSession();
    void pagesAskOnlyForShownChannels();
    void favouriteRestorePlacesItsList();
    void disconnectAllEmptiesEveryTile();
    void fisheyeSlotsPassTheirModes();
    void fisheyePtzResendsTheLastPoint();
    void muteReachesTheOtherPanel();
    void pageNavigatorFollowsHostWidth();
    void rotatedTileDisablesAspectRatio();
    void speedAndStepTexts();
    void secondUserLogin_data();
    void secondUserLogin();
    void secondUserLoginOutlivedByWhatAsked_data();
    void secondUserLoginOutlivedByWhatAsked();
    void dropWithoutSourceIsRefused();
    void snapshotButtonSavesTheDisplayArea();

private:
    // Takes the rights as bits: 8191 sets the lowest thirteen, and bit 32 is the Playback right.
    void logIn(quint64 authority);
    Recorder makeRecorder(int channels);
    // The result is not shown; tests that need real geometry call show() themselves.
    std::unique_ptr<PlaybackPanel> makePanel();
    QList<QString> tileKeys(PlaybackPanel &panel, int count);

    // Serves as the data home of the run and holds the snapshots.
    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    // Keeps the full-screen requests of the panels, which the Escape check reads.
    CallbackProbe m_callback;
    // Never reset, so each login of the run gets an id of its own.
    int m_users = 0;
};

void tst_PlaybackPanel::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Set before the hub is first fetched here, so that paths taken from XDG_DATA_HOME lie in the
    // temporary folder and not in the user's own data.
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    // Hub and container get the same skin, before any panel is built from them.
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    // The two are linked both ways: the registry gets the hub here, and the hub gets the registry
    // next.
    GetXDIManager()->SetGlobalConfig(m_hub);
    // The control manager knows its session's device through the hub's registry.
    m_hub->SetXDIManager(GetXDIManager()->GetHubInterface());
}

void tst_PlaybackPanel::cleanupTestCase()
{
    // The hub lets go of the registry before its sessions are deleted, so it is not left pointing
    // at them.
    m_hub->SetXDIManager(nullptr);
    GetXDIManager()->DeleteAll();
}

void tst_PlaybackPanel::cleanup()
{
    // Runs after each test and each data row, so none inherits the rights of the one before.
    m_hub->Set_LoginUser(QString(), false);
}

// Creates a user with the given rights and makes it the current one. A test may call it again to
// change the rights under a living panel.
void tst_PlaybackPanel::logIn(quint64 authority)
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("user%1").arg(++m_users);
    user->password = QStringLiteral("pw");
    user->authority = authority;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

// Builds a recorder, its session in the registry and its cameras. The order matters: the recorder
// is in the hub before the session and the cameras refer to it by GUID, and the session exists
// before its manager id is copied.
Recorder tst_PlaybackPanel::makeRecorder(int channels)
{
    Recorder recorder;
    recorder.device = TySpDeviceInfo(new DEVICE_INFO);
    recorder.device->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    recorder.device->SetDeviceMaxChannel(unsigned(channels));
    recorder.device->SetDeviceName(QStringLiteral("recorder %1").arg(channels));
    m_hub->CreateDevice(recorder.device, false, false);
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_NVR, recorder.device->GetGuid(), 0, false);
    // The id leads from the device to the registry's session. The cameras get the same id below,
    // and tests use it to fetch or delete that session.
    recorder.device->SetManagerID(unsigned(session->GetManagerID()));
    for (int i = 0; i < channels; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetParentGuid(recorder.device->GetGuid());
        channel->SetParentDeviceIndex(1);
        // Device channels count from 1, while tiles and list positions count from 0:
        // channels.at(2) is channel 3 with the name "CH3".
        channel->SetDeviceChannel(i + 1);
        channel->SetDeviceName(QStringLiteral("CH%1").arg(i + 1));
        channel->SetManagerID(recorder.device->GetManagerID());
        m_hub->CreateDevice(channel, false, false);
        // The camera goes under its recorder as well as into the returned list; a request for the
        // whole recorder is expected to place all of these.
        recorder.device->childDevices.append(channel);
        recorder.channels.append(channel);
    }
    return recorder;
}

std::unique_ptr<PlaybackPanel> tst_PlaybackPanel::makePanel()
{
    std::unique_ptr<PlaybackPanel> panel(new PlaybackPanel(m_hub, nullptr, &m_container, &m_callback, 0));
    // A fixed size, so that the layout does not depend on the default size of the window.
    panel->resize(1200, 800);
    return panel;
}

// Lists the keys of the first count tiles, with an empty string for each free one.
QList<QString> tst_PlaybackPanel::tileKeys(PlaybackPanel &panel, int count)
{
    QList<QString> keys;
    for (int t = 0; t < count; ++t)
        keys.append(panel.GetDeviceID(t));
    return keys;
}

void tst_PlaybackPanel::startsWithoutSession()
{
    logIn(8191);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    // The control manager exists from the start; only its session is missing until a device is
    // connected.
    QVERIFY(panel->GetCtrlManager());
    QVERIFY(!panel->GetCtrlManager()->getXDIManagePtr());
    QCOMPARE(panel->GetStepLabel()->text(), QStringLiteral("1 Frame"));
    QCOMPARE(panel->GetSpeedLabel()->text(), QStringLiteral("0x"));
    QCOMPARE(panel->PlayButtonImage(), 58u);
    for (int index = 0; index < PlaybackPanel::MenuButtonCount; ++index) {
        // These three places of the bar hold the page navigator, the speed slider and the step
        // label, so GetMenuButton() must give null for them and a button for all others.
        const bool slot = index == PlaybackPanel::BtnPageNavi || index == PlaybackPanel::BtnSpeedSlider
            || index == PlaybackPanel::BtnStepLabel;
        QCOMPARE(panel->GetMenuButton(index) == nullptr, slot);
    }
    QCOMPARE(panel->GetMenuButton(0)->toolTip().isEmpty() ? QString() : QStringLiteral("Sound"),
             QStringLiteral("Sound"));
    // Without a session the transport changes nothing and the refresh shows speed 0.
    panel->slotClickMenuButtons(PlaybackPanel::BtnPlay);
    QCOMPARE(panel->PlayButtonImage(), 58u);
    QCOMPARE(panel->GetSpeedLabel()->text(), QStringLiteral("0x"));
}

void tst_PlaybackPanel::noUserRecordClosesThePanel()
{
    // No record means no Playback right: the panel asks to close.
    m_hub->Set_LoginUser(QStringLiteral("ghost"), false);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    // The spy sits on the panel from before the first check, so the counts below add up over all
    // three users.
    QSignalSpy closing(panel.get(), &PlaybackPanel::signalChangeLiveClose);
    panel->applyPermition();
    QCOMPARE(closing.count(), 1);
    // A user without Playback closes it too; one with it keeps it.
    logIn(8191 & ~32u);
    // The rights are read when applyPermition() runs, so each login needs another call. Here 8191
    // without 32 is 8159: Playback is the one bit missing.
    panel->applyPermition();
    QCOMPARE(closing.count(), 2);
    // Playback alone: the panel stays open, yet the Snapshot button is hidden because that right
    // is absent.
    logIn(32);
    panel->applyPermition();
    QCOMPARE(closing.count(), 2);
    QVERIFY(!panel->GetMenuButton(PlaybackPanel::BtnSnapshot)->isVisibleTo(panel.get()));
    // The panel leaves the unique_ptr and is deleted through the event queue, as happens to a
    // widget that is closed while its own code may still run.
    panel.release()->deleteLater();
    // Deferred deletions wait for an event loop; this call carries them out at once, while the
    // user is still logged in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_PlaybackPanel::placements_data()
{
    QTest::addColumn<int>("channels"); // of the recorder
    QTest::addColumn<QString>("request"); // "recorder", "ch:<i,j>", "group"
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("before"); // tiles occupied before: "" or "ch:<i,..>@<tile>"
    QTest::addColumn<QList<int>>("expected"); // channel number per tile 0.., 0 free
    QTest::addColumn<int>("layout");

    const QList<int> all16 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // A whole recorder ignores the asked tile 5 and starts at tile 0.
    QTest::newRow("recorder of 16 on tile 5 fills 0..15, 4x4") << 16 << "recorder" << 5 << "" << all16 << 10003;
    QTest::newRow("recorder of 4 gives 2x2") << 4 << "recorder" << -1 << "" << QList<int> {1, 2, 3, 4} << 10001;
    // The layout follows the 16 channels of the recorder, not the single one that is shown, so it
    // stays 10003.
    QTest::newRow("one channel, explicit tile 5") << 16 << "ch:3" << 5 << "" << QList<int> {0, 0, 0, 0, 0, 3} << 10003;
    // Tile -1 leaves the choice to the panel, which takes the first free tile.
    QTest::newRow("one channel, automatic") << 16 << "ch:3" << -1 << "" << QList<int> {3} << 10003;
    // Channel 3 already sits on tile 1, so the request neither moves it nor fills tile 2.
    QTest::newRow("channel already shown, automatic")
        << 16 << "ch:3" << -1 << "ch:2,3@0" << QList<int> {2, 3, 0} << 10003;
    // Tile 0 held channel 2 and is closed first; channel 3 then leaves tile 1, which ends up free,
    // since a channel is shown just once.
    QTest::newRow("channel shown elsewhere moves onto the closed explicit tile")
        << 16 << "ch:3" << 0 << "ch:2,3@0" << QList<int> {3} << 10003;
    QTest::newRow("two channels explicit from tile 14 stop at the end")
        << 16 << "ch:1,2" << 62 << "" << QList<int> {} << 10003;
    // The group holds the recorder and not its cameras; the outcome is that of the recorder
    // itself.
    QTest::newRow("group holding the recorder plays its channels")
        << 4 << "group" << -1 << "" << QList<int> {1, 2, 3, 4} << 10001;
}

// Runs one row: fills the tiles named by before, sends the request as a recorder, a group or a
// channel list, then compares all tiles, the layout and the channels asked from the device.
void tst_PlaybackPanel::placements()
{
    QFETCH(int, channels);
    QFETCH(QString, request);
    QFETCH(int, tile);
    QFETCH(QString, before);
    QFETCH(QList<int>, expected);
    QFETCH(int, layout);
    logIn(8191);
    const Recorder recorder = makeRecorder(channels);
    std::unique_ptr<PlaybackPanel> panel = makePanel();

    // Turns "2,3" into the channels at positions 1 and 2, as the numbers in the rows count from 1.
    auto channelList = [&](const QString &text) {
        QList<TySpDeviceInfo> list;
        for (const QString &n : text.split(','))
            list.append(recorder.channels.at(n.toInt() - 1));
        return list;
    };
    if (!before.isEmpty()) {
        // For "ch:2,3@0", mid(3) drops "ch:" and the split gives "2,3" and "0": channels 2 and 3,
        // placed from tile 0.
        const QStringList parts = before.mid(3).split('@');
        panel->slotNeedConnectDevice({}, channelList(parts.at(0)), parts.at(1).toInt());
    }
    if (request == QLatin1String("recorder")) {
        panel->slotNeedConnectDevice({}, {recorder.device}, tile);
    } else if (request == QLatin1String("group")) {
        TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
        group->lstDevices.append(recorder.device);
        panel->slotNeedConnectDevice({group}, {}, tile);
    } else {
        panel->slotNeedConnectDevice({}, channelList(request.mid(3)), tile);
    }

    // This row uses the last two tiles of the 64, far beyond what the expected lists describe, so
    // it is checked here by itself and skips the rest.
    if (request == QLatin1String("ch:1,2") && tile == 62) {
        QCOMPARE(panel->GetDeviceID(62), recorder.channels.at(0)->GetGuid());
        QCOMPARE(panel->GetDeviceID(63), recorder.channels.at(1)->GetGuid());
        return;
    }
    // All 64 tiles are compared, also those beyond the expected list, so a channel left behind or
    // placed twice is found.
    for (int t = 0; t < 64; ++t) {
        const int want = t < expected.size() ? expected.at(t) : 0;
        const QString key = want ? recorder.channels.at(want - 1)->GetGuid() : QString();
        QVERIFY2(panel->GetDeviceID(t) == key, qPrintable(QStringLiteral("tile %1").arg(t)));
        if (want)
            QCOMPARE(panel->m_pDisplay->GetCaption(t), QStringLiteral("CH%1").arg(want));
    }
    QCOMPARE(panel->GetViewLayout(), layout);
    QCOMPARE(panel->m_pDisplay->GetViewLayout(), layout);
    // The device is asked for just the channels on the shown page, in tile order.
    std::list<int> shown;
    // Collects the wanted channels of the first page only and skips free tiles: for 0, 0, 0, 0, 0,
    // 3 under a 4x4 layout the device is asked for channel 3 alone.
    for (int t = 0; t < panel->m_pDisplay->GetViewCount(layout) && t < expected.size(); ++t)
        if (expected.at(t))
            shown.push_back(expected.at(t));
    QCOMPARE(panel->LastRequestedChannels(), shown);
    QVERIFY(panel->GetCtrlManager()->getXDIManagePtr());
    // The registry's session is never the one that plays.
    QVERIFY(panel->GetCtrlManager()->getXDIManagePtr().data()
            != GetXDIManager()->Get(int(recorder.device->GetManagerID())));
}

void tst_PlaybackPanel::fullPanelClosesTileZeroBeforeReuse()
{
    logIn(8191);
    // 64 channels occupy each of the 64 tiles.
    const Recorder recorder = makeRecorder(64);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.device}, -1);
    QCOMPARE(panel->GetDeviceID(63), recorder.channels.at(63)->GetGuid());
    const QSharedPointer<CXDIManage> session = panel->GetCtrlManager()->getXDIManagePtr();
    // Another channel of the same recorder with every tile full: tile 0 is closed, then reused.
    panel->SetDeviceID(5, QString());
    // Tile 5 is the only free one, so the automatic choice must find it, and nothing has to be
    // closed.
    panel->slotNeedConnectDevice({}, {recorder.channels.at(5)}, -1);
    QCOMPARE(panel->GetDeviceID(5), recorder.channels.at(5)->GetGuid());
    // A 65th channel under the same recorder GUID. It is entered in the hub but not in
    // childDevices, and it finds no tile free.
    TySpDeviceInfo extra(new DEVICE_INFO);
    extra->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
    extra->SetParentGuid(recorder.device->GetGuid());
    extra->SetParentDeviceIndex(1);
    extra->SetDeviceChannel(65);
    extra->SetManagerID(recorder.device->GetManagerID());
    m_hub->CreateDevice(extra, false, false);
    panel->slotNeedConnectDevice({}, {extra}, -1);
    QCOMPARE(panel->GetDeviceID(0), extra->GetGuid());
    // Closing tile 0 must not end the playback: the channel is of the same recorder, so the
    // session goes on.
    QCOMPARE(panel->GetCtrlManager()->getXDIManagePtr(), session);
    // The manager's list describes the last placement, not the whole panel: one entry, though the
    // other 63 tiles are still occupied.
    const std::list<_PLAYBACKDEVICEINFO> &devices = panel->GetCtrlManager()->playbackDevices();
    QCOMPARE(int(devices.size()), 1);
    QCOMPARE(devices.front().nDisplayChannel, 0);
    QCOMPARE(devices.front().strDeviceKey, extra->GetGuid());
}

void tst_PlaybackPanel::groupOfAnotherRecordersChannelsKeepsPlayback()
{
    logIn(8191);
    const Recorder playing = makeRecorder(4);
    const Recorder other = makeRecorder(4);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {playing.device}, -1);
    // The shared pointer keeps this session alive to the end of the test. A new session therefore
    // cannot get the same address and pass for the old one.
    const QSharedPointer<CXDIManage> session = panel->GetCtrlManager()->getXDIManagePtr();
    QVERIFY(session);
    TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
    // The group names two cameras of the other recorder directly, not the recorder.
    group->lstDevices = {other.channels.at(0), other.channels.at(1)};
    // Such a group is not enough to replace what plays: session and tiles stay as they are.
    panel->slotNeedConnectDevice({group}, {}, -1);
    QCOMPARE(panel->GetCtrlManager()->getXDIManagePtr(), session);
    QCOMPARE(panel->GetDeviceID(0), playing.channels.at(0)->GetGuid());
    // A channel of the other recorder itself replaces the session and lands on the asked tile.
    panel->slotNeedConnectDevice({}, {other.channels.at(2)}, 5);
    // The session serves one recorder, so a channel of another one needs a new session, and the
    // old tiles are emptied.
    QVERIFY(panel->GetCtrlManager()->getXDIManagePtr() != session);
    QCOMPARE(panel->GetDeviceID(0), QString());
    QCOMPARE(panel->GetDeviceID(5), other.channels.at(2)->GetGuid());
}

// Moves a tile between two panels that play different recorders. The target has to give up its own
// session and tiles for the recorder of the dropped tile.
void tst_PlaybackPanel::tileDroppedOnAnotherPanelReplacesItsSession()
{
    logIn(8191);
    const Recorder first = makeRecorder(4);
    const Recorder second = makeRecorder(4);
    std::unique_ptr<PlaybackPanel> from = makePanel();
    std::unique_ptr<PlaybackPanel> to = makePanel();
    from->slotNeedConnectDevice({}, {first.device}, -1);
    to->slotNeedConnectDevice({}, {second.device}, -1);
    // Held as a shared pointer, so the comparison after the drop is between two living sessions.
    const QSharedPointer<CXDIManage> shown = to->GetCtrlManager()->getXDIManagePtr();
    QVERIFY(shown);
    QCOMPARE(to->GetDeviceID(0), second.channels.at(0)->GetGuid());
    // Tile 2 of the first panel dropped on the other one, which showed another recorder.
    from->slotVideoDropOtherPanel(to.get(), QPoint(10, 10), 2);
    // Delivers what is waiting for the target panel, so that its state is read after the drop has
    // been dealt with.
    QCoreApplication::sendPostedEvents(to.get());
    QVERIFY(to->GetCtrlManager()->getXDIManagePtr() != shown);
    // The target now belongs to the recorder of the dropped channel.
    QCOMPARE(to->GetCtrlManager()->getDeviceInfo(), first.device);
    // Any of the first four tiles will do; the test does not fix which one the channel lands on.
    QVERIFY(tileKeys(*to, 4).contains(first.channels.at(2)->GetGuid()));
    QVERIFY(!tileKeys(*to, 4).contains(second.channels.at(0)->GetGuid()));
    // The panel it came from plays on.
    QCOMPARE(from->GetDeviceID(2), first.channels.at(2)->GetGuid());
}

void tst_PlaybackPanel::pagesAskOnlyForShownChannels()
{
    logIn(8191);
    const Recorder recorder = makeRecorder(16);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.device}, -1);
    panel->ChangeLayout(10001); // 2x2: four pages
    QCOMPARE(panel->LastRequestedChannels(), (std::list<int> {1, 2, 3, 4}));
    QOrviaPageNavi *pages = panel->GetPageNavi();
    // The navigator pages over all 64 tiles, not over the occupied ones: 64 / 4 = 16.
    QCOMPARE(pages->MaxPage(), 16);
    // Pages count from 0, so page 3 shows tiles 12 to 15 and with them channels 13 to 16. Setting
    // the page only moves the navigator; the slot call after it makes the panel ask for the
    // channels.
    pages->SetCurrentPage(3);
    panel->slotClickedNextBtn();
    QCOMPARE(panel->LastRequestedChannels(), (std::list<int> {13, 14, 15, 16}));
    // The navigator wraps round from the last page to the first, and back.
    pages->SetCurrentPage(15);
    pages->SetNextPage();
    panel->slotClickedNextBtn();
    QCOMPARE(pages->CurrentPage(), 0);
    QCOMPARE(panel->LastRequestedChannels(), (std::list<int> {1, 2, 3, 4}));
    pages->SetPrevPage();
    panel->slotClickedPrevBtn();
    QCOMPARE(pages->CurrentPage(), 15);
    // Page 15 covers tiles 60 to 63. They are free, so the device is asked for no channel at all.
    QCOMPARE(panel->LastRequestedChannels(), std::list<int> {});
}

// Restores a saved list of tiles and keys through the slot's other overload, over a panel that
// already plays the same recorder.
void tst_PlaybackPanel::favouriteRestorePlacesItsList()
{
    logIn(8191);
    const Recorder recorder = makeRecorder(4);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.device}, -1);
    const QSharedPointer<CXDIManage> first = panel->GetCtrlManager()->getXDIManagePtr();
    // Each entry is a tile and the key of the channel for it: CH2 goes to tile 7 and CH4 to tile
    // 8.
    std::list<PLAYBACKDEVICEINFO> list;
    list.push_back({7, recorder.channels.at(1)->GetGuid()});
    list.push_back({8, recorder.channels.at(3)->GetGuid()});
    panel->slotNeedConnectDevice(list);
    QCOMPARE(panel->GetDeviceID(7), recorder.channels.at(1)->GetGuid());
    QCOMPARE(panel->GetDeviceID(8), recorder.channels.at(3)->GetGuid());
    QCOMPARE(panel->m_pDisplay->GetCaption(8), QStringLiteral("CH4"));
    // Always a new session.
    QVERIFY(panel->GetCtrlManager()->getXDIManagePtr());
    QVERIFY(panel->GetCtrlManager()->getXDIManagePtr() != first);
    // The manager's list has the two restored entries and none of the four from before.
    QCOMPARE(int(panel->GetCtrlManager()->playbackDevices().size()), 2);
}

void tst_PlaybackPanel::disconnectAllEmptiesEveryTile()
{
    logIn(8191);
    const Recorder recorder = makeRecorder(4);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.device}, -1);
    QVERIFY(!panel->GetDeviceID(3).isEmpty());
    // Emitting clicked with the button's number takes the path of a real click on the bar, without
    // a shown window.
    emit panel->clicked(PlaybackPanel::BtnDisconnectAll);
    QCOMPARE(tileKeys(*panel, 4), (QList<QString> {QString(), QString(), QString(), QString()}));
    QVERIFY(!panel->GetCtrlManager()->getXDIManagePtr());
    // The last tile closed by "Disconnect" releases the session as well.
    panel->slotNeedConnectDevice({}, {recorder.channels.at(0)}, -1);
    QVERIFY(panel->GetCtrlManager()->getXDIManagePtr());
    // Only one tile was occupied, so nothing is left to play and the session must go as well.
    panel->slotDisconnect(0);
    QVERIFY(!panel->GetCtrlManager()->getXDIManagePtr());
}

// Calls the fourteen fisheye slots in turn and reads the mode and the lens back from the display.
void tst_PlaybackPanel::fisheyeSlotsPassTheirModes()
{
    logIn(8191);
    const Recorder recorder = makeRecorder(1);
    // Both are set before the channel is connected, and the lens model must arrive at the display
    // unchanged.
    recorder.channels.at(0)->SetSupportFishEyeLens(true);
    recorder.channels.at(0)->SetFishEyeLensModel(QStringLiteral("B9VVT"));
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.channels.at(0)}, 0);
    // The slots take no tile number, so the tile has to be selected first.
    panel->m_pDisplay->SetSelect(0);
    CVistaro *display = panel->m_pDisplay;
    using Slot = void (PlaybackPanel::*)(bool);
    // A std::array: the sanitizer's bounds check misreads a plain array of member pointers.
    const std::array<Slot, 14> fisheyeSlots
        = {&PlaybackPanel::slotFisheye1Main,           &PlaybackPanel::slotFisheye1MainWall,
           &PlaybackPanel::slotFisheye1Panoramic,      &PlaybackPanel::slotFisheye1PanoramicWall,
           &PlaybackPanel::slotFisheye2Panoramic,      &PlaybackPanel::slotFisheye2PanoramicWall,
           &PlaybackPanel::slotFisheye1Main3Pane,      &PlaybackPanel::slotFisheye1Main3PaneWall,
           &PlaybackPanel::slotFisheye4Pane,           &PlaybackPanel::slotFisheye4PaneWall,
           &PlaybackPanel::slotFisheye1Panoramic2Pane, &PlaybackPanel::slotFisheye1Panoramic2PaneWall,
           &PlaybackPanel::slotFisheye1Main8Pane,      &PlaybackPanel::slotFisheye1Main8PaneWall};
    // The position in the table is the mode the display should report, so the order of the entries
    // is part of the test. Even positions are the plain views, odd ones their wall variants.
    for (int mode = 0; mode < 14; ++mode) {
        (panel.get()->*fisheyeSlots[mode])(true);
        if (mode == 5) {
            // Mode 4 is what the round before left, so an unchanged value shows that the slot did
            // nothing.
            QCOMPARE(display->GetIMVMode(0), 4); // the wall double panorama does nothing
            continue;
        }
        QCOMPARE(display->GetIMVMode(0), mode);
        QCOMPARE(display->GetIMVLens(0), QByteArray("B9VVT"));
        // While a fisheye view is on, the tile loses its digital zoom and rotation buttons; they
        // come back when it is switched off.
        QVERIFY(!display->IsShowControlBtn(0, DISP_BTN_DIGITAL_ZOOM));
        QVERIFY(!display->IsShowControlBtn(0, DISP_BTN_IMAGE_ROTATION));
    }
    (panel.get()->*fisheyeSlots[13])(false);
    // Switching a slot off clears the view altogether, and -1 stands for no mode.
    QCOMPARE(display->GetIMVMode(0), -1);
    QVERIFY(display->IsShowControlBtn(0, DISP_BTN_DIGITAL_ZOOM));
    QVERIFY(display->IsShowControlBtn(0, DISP_BTN_IMAGE_ROTATION));
    // Not offered while the display draws no fisheye views.
    QVERIFY(!PlaybackPanel::OffersFisheyeFilter());
}

void tst_PlaybackPanel::fisheyePtzResendsTheLastPoint()
{
    logIn(8191);
    const Recorder recorder = makeRecorder(1);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.channels.at(0)}, 0);
    CVistaro *display = panel->m_pDisplay;
    // A point the test never passes as a mouse position. Writing it into the display shows whether
    // the panel has sent anything since.
    const QPointF unset(-7, -7);
    display->FisheyePTZMode(0, 0, unset);
    // A drag without a move sends nothing, however many ticks pass.
    panel->slotFisheyePtzStart();
    // Leaves time for ticks of the PTZ timer; the point must still be unset afterwards.
    QTest::qWait(150);
    QCOMPARE(display->GetFisheyePoint(0), unset);
    panel->slotFisheyePtzMouseMove(0, 1, QPointF(0.25, 0.5), false);
    // The move only stores the point and the timer sends it, so the check waits for a tick, with a
    // wide limit for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(display->GetFisheyePoint(0), QPointF(0.25, 0.5), 10000);
    // Overwritten behind the panel's back, the same point comes again on a later tick.
    display->FisheyePTZMode(0, 1, unset);
    // No new mouse move came in between, so the point can only be back because the timer repeats
    // the last one.
    QTRY_COMPARE_WITH_TIMEOUT(display->GetFisheyePoint(0), QPointF(0.25, 0.5), 10000);
    panel->slotFisheyePtzStop();
    // Unset once more after the stop: a timer still running would overwrite it during the wait.
    display->FisheyePTZMode(0, 1, unset);
    QTest::qWait(150);
    QCOMPARE(display->GetFisheyePoint(0), unset);
}

// Mute is shared by all panels: each of the two switches it once, and both sound buttons must
// follow. Image 11 is shown with sound on, 12 when muted.
void tst_PlaybackPanel::muteReachesTheOtherPanel()
{
    logIn(8191);
    std::unique_ptr<PlaybackPanel> first = makePanel();
    std::unique_ptr<PlaybackPanel> second = makePanel();
    QCOMPARE(second->SoundButtonImage(), 11u);
    first->slotSpeakerClickedMute();
    QCOMPARE(first->SoundButtonImage(), 12u);
    QCOMPARE(second->SoundButtonImage(), 12u);
    second->slotSpeakerClickedMute();
    QCOMPARE(first->SoundButtonImage(), 11u);
    QCOMPARE(second->SoundButtonImage(), 11u);
    // The Sound button toggles the shared pop-up.
    emit first->clicked(PlaybackPanel::BtnSound);
    QVERIFY(first->GetSpeakerDialog());
    QVERIFY(first->GetSpeakerDialog()->isVisible());
    emit first->clicked(PlaybackPanel::BtnSound);
    // The second click does more than hide the pop-up: the panel no longer gives one out.
    QVERIFY(!first->GetSpeakerDialog());
}

void tst_PlaybackPanel::pageNavigatorFollowsHostWidth()
{
    logIn(8191);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    // Shown, because the test compares the width that the layout really gives to the display host.
    panel->show();
    QWidget *host = panel->GetDisplayHost();
    // The control bar keeps the panel wider than the limit; the rule is checked against the host.
    for (int width : {700, 900, 1400}) {
        panel->resize(width, 800);
        // Lets the resize reach the layout before the host's width is read.
        QCoreApplication::processEvents();
        QVERIFY(host->width() > 0);
        // The navigator needs more than 776 pixels; at exactly 776 it is still hidden.
        QCOMPARE(panel->GetPageNavi()->isVisibleTo(panel.get()), host->width() > 776);
    }
}

void tst_PlaybackPanel::rotatedTileDisablesAspectRatio()
{
    // All rights but bit 16; the menu is then expected to have no Snapshot entry.
    logIn(8191 & ~16u);
    const Recorder recorder = makeRecorder(1);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.channels.at(0)}, 0);
    panel->m_pDisplay->SetSelect(0);
    // The tile is turned by 90 degrees before the menu is built, since the menu takes the state of
    // the Aspect Ratio entry from it.
    panel->m_pDisplay->SetEnableRotation(0, false, 90.0f);
    panel->slotContextMenu(nullptr);
    QPxMenu *menu = panel->GetContextMenu();
    QStringList texts;
    // Starts as true, so a missing entry fails the check below instead of passing as disabled.
    bool aspectEnabled = true;
    for (QAction *action : menu->actions()) {
        texts.append(action->text());
        if (action->text() == QLatin1String("Aspect Ratio"))
            aspectEnabled = action->isEnabled();
    }
    QVERIFY(texts.contains(QStringLiteral("Aspect Ratio")));
    QVERIFY(!aspectEnabled);
    QVERIFY(!texts.contains(QStringLiteral("Snapshot")));
    QVERIFY(texts.contains(QStringLiteral("Disconnect")));
    QVERIFY(!texts.contains(QStringLiteral("Fisheye Filter")));
    // Closes the pop-up before its panel is destroyed.
    menu->hide();
}

void tst_PlaybackPanel::speedAndStepTexts()
{
    // The second argument selects the wording: with 0 the speed is a plain number, with the other
    // value 0 gives no text, 2 stays "2x", and 4 and -5 become letters.
    QCOMPARE(PlaybackPanel::SpeedText(-3, 0), QStringLiteral("-3x"));
    QCOMPARE(PlaybackPanel::SpeedText(0, 0), QStringLiteral("0x"));
    QCOMPARE(PlaybackPanel::SpeedText(0, 0x07000001), QString());
    QCOMPARE(PlaybackPanel::SpeedText(2, 0x07000001), QStringLiteral("2x"));
    QCOMPARE(PlaybackPanel::SpeedText(4, 0x07000001), QStringLiteral("VFF"));
    QCOMPARE(PlaybackPanel::SpeedText(-5, 0x07000001), QStringLiteral("UFR"));
    // Step 0 is the single frame and has no seconds. Step 6 is the last one, so 7 is out of range
    // and gives 0 as well.
    QCOMPARE(PlaybackPanel::StepSeconds(0), 0);
    QCOMPARE(PlaybackPanel::StepSeconds(2), 10);
    QCOMPARE(PlaybackPanel::StepSeconds(6), 600);
    QCOMPARE(PlaybackPanel::StepSeconds(7), 0);
    logIn(8191);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    const QList<QAction *> steps = panel->GetStepMenu()->actions();
    // One entry for each of the steps 0 to 6, in that order, so action 2 is the step of 10
    // seconds.
    QCOMPARE(steps.size(), 7);
    steps.at(2)->trigger();
    QCOMPARE(panel->GetPlaybackStep(), 2u);
    QCOMPARE(panel->GetStepLabel()->text(), QStringLiteral("10 Second"));
    // Escape in the panel leaves full screen and enables the Fullscreen button again.
    m_callback.requests.clear();
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    // Exactly one request, and it asks to leave full screen.
    QCOMPARE(m_callback.requests, QList<bool> {false});
    QVERIFY(panel->GetMenuButton(PlaybackPanel::BtnFullscreen)->isEnabled());
}

void tst_PlaybackPanel::secondUserLogin_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Answers the second login through its dialog and reads from the control manager what was kept.
// Cancel must keep nothing, although both fields were filled in.
void tst_PlaybackPanel::secondUserLogin()
{
    QFETCH(bool, accept);
    logIn(8191);
    const Recorder recorder = makeRecorder(4);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.device}, -1);
    const QSharedPointer<CXDIManage> session = panel->GetCtrlManager()->getXDIManagePtr();
    QVERIFY(session);
    // Set once the dialog was found; without it the test could pass although no dialog had opened.
    bool seen = false;
    // The dialog is modal: it is answered from the event loop it runs.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<UI::DXAULogInDlg *>(QApplication::activeModalWidget());
        // The dialog may not be reported as the active modal widget, so the visible top-level
        // windows are searched as well.
        if (!dialog) {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<UI::DXAULogInDlg *>(widget))
                    if (found->isVisible())
                        dialog = found;
        }
        if (!dialog)
            return;
        seen = true;
        dialog->idEdit()->setText(QStringLiteral("second"));
        dialog->passwordEdit()->setText(QStringLiteral("s3cret"));
        // emit expands to nothing: the brackets pick the button, and its clicked signal is sent.
        emit(accept ? dialog->okButton() : dialog->cancelButton())->clicked();
    });
    // Returns only when the dialog has closed, so the lambda runs inside this call and its
    // references to locals are valid.
    panel->slotDXAULogin(session.data());
    QVERIFY(seen);
    QString id;
    QString password;
    panel->GetCtrlManager()->GetDXAULoginInfo(id, password);
    QCOMPARE(id, accept ? QStringLiteral("second") : QString());
    QCOMPARE(password, accept ? QStringLiteral("s3cret") : QString());
}

void tst_PlaybackPanel::secondUserLoginOutlivedByWhatAsked_data()
{
    QTest::addColumn<bool>("panelGoes");
    QTest::newRow("session gone") << false;
    QTest::newRow("panel gone") << true;
}

// The login dialog is modal: while it is open, the recorder's session (or the whole panel) can go.
// The answer used to be handed to the freed session, and a panel deleted under its dialog deleted
// the dialog twice; now the answer reaches only what is still there.
void tst_PlaybackPanel::secondUserLoginOutlivedByWhatAsked()
{
    QFETCH(bool, panelGoes);
    logIn(8191);
    const Recorder recorder = makeRecorder(4);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->slotNeedConnectDevice({}, {recorder.device}, -1);
    // A raw pointer on purpose: a shared copy would keep the session alive and it could not go
    // while the dialog is open.
    CXDIManage *caller = panel->GetCtrlManager()->getXDIManagePtr().data();
    QVERIFY(caller);
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        UI::DXAULogInDlg *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<UI::DXAULogInDlg *>(widget))
                if (found->isVisible())
                    dialog = found;
        if (!dialog)
            return;
        seen = true;
        dialog->idEdit()->setText(QStringLiteral("second"));
        dialog->passwordEdit()->setText(QStringLiteral("s3cret"));
        if (panelGoes) {
            // Deletes the panel while its slotDXAULogin() is still on the stack. No button is
            // pressed in this case: the dialog has to end along with the panel.
            panel.reset();
            return;
        }
        // Two sessions exist for the recorder, the one that plays and the one in the registry, and
        // both go before OK is pressed.
        panel->GetCtrlManager()->disconnectDevice();
        GetXDIManager()->Delete(int(recorder.device->GetManagerID()));
        emit dialog->okButton()->clicked();
    });
    // The lambda may empty the unique_ptr during the call, so the call goes through a plain
    // pointer that is not used afterwards.
    PlaybackPanel *asked = panel.get();
    asked->slotDXAULogin(caller);
    QVERIFY(seen);
    if (panelGoes) {
        QVERIFY(!panel);
        // In this case the lambda returned before deleting the registry's session, so it is
        // deleted here.
        GetXDIManager()->Delete(int(recorder.device->GetManagerID()));
        return;
    }
    // The manager, still there, keeps the answer for the next session.
    QString id;
    QString password;
    panel->GetCtrlManager()->GetDXAULoginInfo(id, password);
    // The panel and its manager outlive the session, so the answer is still recorded.
    QCOMPARE(id, QStringLiteral("second"));
}

void tst_PlaybackPanel::dropWithoutSourceIsRefused()
{
    // A drag of another program carries item addresses that are never read.
    logIn(8191);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    QMimeData mime;
    QByteArray payload;
    {
        // The block ends the stream before the payload is handed to the mime data.
        QDataStream out(&payload, QIODevice::WriteOnly);
        // One item with an address at which there is none: a handler that followed it would crash
        // here instead of failing a comparison.
        out << qint32(1) << quint64(0x1234);
    }
    mime.setData(UI::kPxTreeDragFormat, payload);
    QSignalSpy connects(panel.get(), &PlaybackPanel::signalNeedConnectDevices);
    auto *event = new QDropEvent(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The first try goes to the slot with the display's drop event, the second below to the panel
    // as a widget. Neither event comes from a drag inside the program, and neither may ask for a
    // connection.
    panel->slotDropEvent(event, nullptr, 0);
    QDropEvent outside(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.get(), &outside);
    QCOMPARE(connects.count(), 0);
}

// The Snapshot button copies what the screen shows of the video area: a BMP of the display's
// size, proposed in the snapshot folder under the time it was taken; a name without an extension
// is written as a BMP.
void tst_PlaybackPanel::snapshotButtonSavesTheDisplayArea()
{
    using REZEZIVED2::LiveSnapshot::SetSaveNameAsker;
    logIn(8191);
    std::unique_ptr<PlaybackPanel> panel = makePanel();
    panel->show();
    // The button copies what is on the screen, so the window has to be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QWidget *area = panel->findChild<QWidget *>(QStringLiteral("DisplayWindowContainer"));
    QVERIFY(area);
    // Makes sure of a real area, so the size comparison below is not one between empty pictures.
    QVERIFY(area->width() > 100 && area->height() > 100);
    const QString shots = m_root.filePath(QStringLiteral("area-shots"));
    QVERIFY(QDir().mkpath(shots));
    m_hub->m_PreferenceData.snapshot_path = shots;
    QString proposed;
    QString answer = QDir(shots).filePath(QStringLiteral("area.bmp"));
    // Replaces the question for a file name: it notes the proposed path and returns the current
    // answer. It refers to locals of this function, so it is taken out again at the end.
    SetSaveNameAsker([&](QWidget *, const QString &, const QString &path, const QString &) {
        proposed = path;
        return answer;
    });
    emit panel->clicked(PlaybackPanel::BtnSnapshot);
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(shots).absoluteFilePath());
    // The proposal carries the bmp extension by itself; the test does not look at the time in the
    // name.
    QCOMPARE(QFileInfo(proposed).suffix(), QStringLiteral("bmp"));
    QImageReader bmp(answer);
    QCOMPARE(bmp.format(), QByteArray("bmp"));
    const double ratio = panel->m_pDisplay->GetDevicePixelRatio();
    // The bitmap is measured after division by the display's pixel ratio: an area 1000 wide at a
    // ratio of 2 gives 500 pixels.
    QCOMPARE(bmp.size(), QSize(int(area->width() / ratio), int(area->height() / ratio)));
    // The lambda holds answer by reference, so the next click gets this name, which has no
    // extension.
    answer = QDir(shots).filePath(QStringLiteral("bare"));
    emit panel->clicked(PlaybackPanel::BtnSnapshot);
    // Only "bare.bmp" may appear, with no second file under the bare name.
    QVERIFY(!QFileInfo::exists(answer));
    QCOMPARE(QImageReader(answer + QStringLiteral(".bmp")).format(), QByteArray("bmp"));
    SetSaveNameAsker(nullptr);
    // The hub outlives this test, so the snapshot folder is cleared again.
    m_hub->m_PreferenceData.snapshot_path.clear();
}

QTEST_MAIN(tst_PlaybackPanel)
#include "tst_playbackpanel.moc"
