// The decoder panel offscreen against a decoder played by the skeleton plug-in: rights, monitors
// on tiles and paging, which stream a monitor asks for, closing shared tiles, channel assignment
// through the real question and dialog with the records the decoder receives, the decoder
// commands of the tile menu against a satellite-state fixture, favourites, a layout sequence on
// a test clock, hiding and showing, and drops decoded from the trees' drag data.
#include "DecoderChannelAssignDlg.h"
#include "DecoderFixture.h"
#include "DecoderPanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "Basis/Common/AudioCapture.h"
#include "BoxAnswerer.h"
#include "Container/NotifyDeviceEvent.h"
#include "Events/DeviceEventManager.h"
#include "Live/LiveSnapshot.h"
#include "MainFrameProbe.h"
#include "SentChunks.h"
#include "Session/AppServices.h"
#include "Trees/DecoderFileDialog.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxDragData.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"
#include "Widgets/PxTreeView.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QIODevice>
#include <QLabel>
#include <QMimeData>
#include <QModelIndexList>
#include <QPointF>
#include <QPointer>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstring>
#include <memory>

using REZEZIVED2::DecoderPanel;

namespace {

// A clock the test moves; the timers it starts are never delivered by themselves.
class TestClock : public REZEZIVED2::IPanelClock
{
public:
    // Gives whole seconds only. Time stands still until a test adds to "seconds", which makes each
    // dwell step exact.
    __timeb64 Now() override
    {
        __timeb64 stamp;
        stamp.time = seconds;
        return stamp;
    }
    // Hands out a new id from 1 upwards, so no two timers share one. Since none ever fires, a test
    // has to call the timer slot itself.
    int StartTimer(QObject *, int) override { return ++lastId; }
    void KillTimer(QObject *, int) override { }
    qint64 seconds = 1700000000;
    int lastId = 0;
};

// Answers the "Load File" question without a dialog: a set path counts as chosen, an empty one as
// cancelled. The device asked about is kept for the test to compare.
class FileChooserProbe : public REZEZIVED2::IDecoderFileChooser
{
public:
    bool ChooseRemoteFile(const QSharedPointer<DEVICE_INFO> &device, QWidget *, QString &chosen) override
    {
        asked = device;
        chosen = path;
        return !path.isEmpty();
    }
    QString path;
    TySpDeviceInfo asked;
};

// Told apart from real rights by being negative; logIn() turns it into a logout.
constexpr qint64 kNobody = -1;

// Taking the calls also removes them from the record, so two calls of this function in a row each
// return only what was sent since the one before.
QStringList divisionCalls()
{
    return CallsOf(TakeSkeletonCalls(), QStringLiteral("SetDivisionControl"));
}

} // namespace

// The hub, the devices and the decoder session are shared by all functions and data rows. A test
// that opens streams must close them before it returns, because others compare the session's
// stream count with absolute numbers.
class tst_DecoderPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rights_data();
    void rights();
    void fullScreenHidesTheBar();
    void micMuteAndVolumeReachTheSamplesSent();
    void decoderFillsConsecutiveTiles_data();
    void decoderFillsConsecutiveTiles();
    void firstFreeTileTurnsThePage();
    void everyTileInUseShowsNothing();
    void secondStream_data();
    void secondStream();
    void closingOneOfTwoTilesKeepsTheStream();
    void closingAnUnboundTileKeepsAnotherPanelsStream();
    void channelAssignmentSendsOneRecordPerCamera();
    void cancellingEitherQuestionSendsNothing_data();
    void cancellingEitherQuestionSendsNothing();
    void refusedAnswerAndUnusableCameraAreShown();
    void assignDialog();
    void layoutSettingSendsTheChannelList();
    void audioAndAlarmOutputFollowTheSatelliteState_data();
    void audioAndAlarmOutputFollowTheSatelliteState();
    void loadFileSendsThePath();
    void loadFileDialogListsFolderByFolder();
    void loadFileDialogRefusesAFolderAndCancelSendsNothing();
    void loadFileDialogSwitchingMediaListsTheRootAgain();
    void eventSpotWithoutHoldCountsAnHour();
    void favouriteChannels_data();
    void favouriteChannels();
    void sequenceOnATestClock();
    void hidingAndShowingReopensTheStreams();
    void hidingDuringASequencePausesIt();
    void logoutClosesEveryStream();
    void drops_data();
    void drops();
    void webPageAddress_data();
    void webPageAddress();
    void snapshotCommandChecksTheRight_data();
    void snapshotCommandChecksTheRight();

private:
    // With allDevices false the user is created without access to the devices, which the "not
    // allowed" favourite row needs.
    void logIn(qint64 authority, bool allDevices = true);
    // A panel with the decoder on its tiles, tile 1 selected, and the decoder's storage laid out.
    std::unique_ptr<DecoderPanel> makeLoadFilePanel();
    std::unique_ptr<DecoderPanel> makePanel();
    void writeState(qint16 audioChannel, bool alarmOn, int alarmOutputs);

    QTemporaryDir m_dir;
    // Owned here, while the XDI manager and the panels receive the raw pointer, so it has to
    // outlive them.
    std::unique_ptr<CCatalogueHub> m_hub;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    DecoderDevices m_d;
    // Numbers the users, so that each login creates a user under an id the hub has not seen.
    int m_users = 0;
};

// Sets up what all functions share. The environment comes first, then the clip, the skin and the
// hub, and last the devices whose session must be connected before a test may open a stream.
void tst_DecoderPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Redirects the user's data folder into the temporary directory, so the run leaves the real
    // one alone.
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    // The decoder's "device" streams its monitors from a clip that outlasts every test function
    // (600 frames, one every 200 ms). A stream that ends closes itself on the skeleton's thread
    // and the session drops its tiles, before or after the panel binds one as the threads run: an
    // empty file made the display counts a race that a loaded machine lost.
    qputenv("SKELETON_FRAME_MS", "200");
    // At 200 ms a frame, 600 frames last 120 seconds. The "-g 5" option puts a key frame at least
    // every five frames, which is once a second at this pace.
    const QString media = m_dir.filePath(QStringLiteral("monitor.h264"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=5", "-frames:v", "600", "-c:v",
                  "libx264", "-g", "5", "-pix_fmt", "yuv420p", "-f", "h264", media});
    // This also fails when ffmpeg cannot be started, so the program has to be installed where the
    // tests run.
    QVERIFY2(ffmpeg.waitForFinished(120000), qPrintable(QStringLiteral("ffmpeg: ") + ffmpeg.errorString()));
    QCOMPARE(ffmpeg.exitCode(), 0);
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    m_hub->SetSkinLibrary(m_skin);
    // The widget set takes its skin from the process's hub.
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    GetXDIManager()->SetGlobalConfig(m_hub.get());
    QVERIFY(makeDecoderDevices(m_hub.get(), media, m_d));
    // The connection is made in the background. Without the wait the first tests could ask for
    // streams on a session that is not connected yet.
    QTRY_VERIFY_WITH_TIMEOUT(m_d.session->IsConnected(), 10000);
}

// Releases the process-wide objects while m_hub still exists: it is a member and goes only with
// the test object, and the manager was given its pointer.
void tst_DecoderPanel::cleanupTestCase()
{
    GetXDIManager()->DeleteAll();
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
}

// Runs before each function and each data row. 8191 is 2^13 - 1, so the user has all thirteen low
// bits of the rights set; a test that needs fewer logs in again.
void tst_DecoderPanel::init()
{
    logIn(8191);
    // Drops what earlier functions and the setup sent, so a test sees its own calls only.
    TakeSkeletonCalls();
}

// Also runs after a failed check, where the test function has returned early. The fixture
// variables are therefore unset here and cannot leak into the next row.
void tst_DecoderPanel::cleanup()
{
    m_hub->Set_LoginUser(QString(), false);
    qunsetenv("SKELETON_SATELLITE_STATE");
    qunsetenv("SKELETON_ALARM_COUNT");
    qunsetenv("SKELETON_CHANNEL_CONFIG_ANSWER");
    // Warnings the panel left open.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("decoder warning"))
            delete widget;
}

// Creates a new user with the given rights and logs it in. A failed check inside returns from this
// helper only, and the calling test goes on.
void tst_DecoderPanel::logIn(qint64 authority, bool allDevices)
{
    // Must be handled before the conversion below: -1 as an unsigned 64-bit number has every bit
    // set and would read as every right.
    if (authority == kNobody) {
        m_hub->Set_LoginUser(QString(), false);
        return;
    }
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("user%1").arg(++m_users);
    user->password = QStringLiteral("pw");
    user->authority = quint64(authority);
    user->all_devices = allDevices;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

// Builds a panel that is sized but never shown. Ownership goes to the caller, so the panel is
// destroyed at the end of the test, before the shared hub.
std::unique_ptr<DecoderPanel> tst_DecoderPanel::makePanel()
{
    std::unique_ptr<DecoderPanel> panel(new DecoderPanel(m_hub.get(), nullptr, &m_container, &m_callback, 17));
    panel->resize(800, 600);
    return panel;
}

// Writes the two files the skeleton answers from and names them in the environment. A test calls
// it before it triggers a command that depends on the decoder's state.
void tst_DecoderPanel::writeState(qint16 audioChannel, bool alarmOn, int alarmOutputs)
{
    auto state = std::make_unique<_XDI_SATELLITE_STATE>();
    // Zeroed first, so every field other than the two set below reads as 0 and the file is the
    // same on each run.
    std::memset(state.get(), 0, sizeof(*state));
    state->audioOutputChannel = audioChannel;
    state->alarmOutputState = alarmOn ? 1 : 0;
    QFile file(m_dir.filePath(QStringLiteral("satellite.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char *>(state.get()), sizeof(*state));
    // Closed before the path is published, so the buffered bytes are written out when the skeleton
    // opens the file.
    file.close();
    qputenv("SKELETON_SATELLITE_STATE", QFile::encodeName(file.fileName()));
    QFile counts(m_dir.filePath(QStringLiteral("alarms.bin")));
    QVERIFY(counts.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Two little-endian 32-bit numbers, a fixed 4 and the number of alarm outputs the test asked
    // for.
    const qint32 values[2] = {qToLittleEndian<qint32>(4), qToLittleEndian<qint32>(alarmOutputs)};
    counts.write(reinterpret_cast<const char *>(values), sizeof(values));
    counts.close();
    qputenv("SKELETON_ALARM_COUNT", QFile::encodeName(counts.fileName()));
}

// ---- Rights -------------------------------------------------------------------------------------

void tst_DecoderPanel::rights_data()
{
    // Authority 1 is live view and 16 is the snapshot right. A user without live view loses the
    // panel whatever else is allowed, and the "snapshot" column is not read in that row because
    // the test returns first.
    QTest::addColumn<qint64>("authority");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("snapshot");
    QTest::newRow("every right") << qint64(8191) << false << true;
    QTest::newRow("snapshot only") << qint64(16) << true << false;
    QTest::newRow("live only") << qint64(1) << false << false;
    // Nobody logged in: the panel stays and the snapshot button keeps the state it was built with.
    QTest::newRow("nobody") << kNobody << false << true;
}

// A panel opened without the live right reports its closing and deletes itself, but only once the
// event loop runs. With the right it must stay, and its buttons follow the remaining rights.
void tst_DecoderPanel::rights()
{
    QFETCH(qint64, authority);
    QFETCH(bool, closed);
    QFETCH(bool, snapshot);
    logIn(authority);
    // A plain pointer on purpose: in the "closed" row the panel deletes itself, and a unique_ptr
    // would delete it a second time. The QPointer becomes null at that moment.
    auto *panel = new DecoderPanel(m_hub.get(), nullptr, &m_container, &m_callback, 17);
    QPointer<DecoderPanel> alive(panel);
    QSignalSpy closes(panel, &DecoderPanel::signalChangeLiveClose);
    // The tab widget connects the signal after construction: it must still arrive, once.
    if (closed) {
        // Runs the event loop until the panel is gone. The spy keeps its count after the sender
        // has been destroyed, so it can still be read.
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(closes.count(), 1);
        return;
    }
    // Gives a wrongly scheduled close time to arrive; without it the two checks below would pass
    // before any deferred event was delivered.
    QTest::qWait(50);
    QCOMPARE(closes.count(), 0);
    QVERIFY(!alive.isNull());
    // isHidden() tells whether a button was hidden by itself. isVisible() would be false for all
    // of them, because the panel is never shown.
    QVERIFY(panel->GetCommandButton(DecoderPanel::CmdMicVolume)->isHidden());
    QVERIFY(panel->GetCommandButton(DecoderPanel::CmdAudioVolume)->isHidden());
    QCOMPARE(!panel->GetCommandButton(DecoderPanel::CmdSnapshot)->isHidden(), snapshot);
    QVERIFY(!panel->m_pDisplay->IsShowControlBtn(0, DisplayButtonType(7)));
    QVERIFY(!panel->m_pDisplay->IsShowControlBtn(0, DisplayButtonType(8)));
    delete panel;
}

// The panel's microphone mute and volume reach the capture that sends the operator's voice, not
// only the display: the bytes a talking stream's capture hands its encoder, cut as it cuts them.
void tst_DecoderPanel::micMuteAndVolumeReachTheSamplesSent()
{
    // Captures through the same path as a talking stream: 256 is what one capture hands on while
    // the microphone is open, and 0 while it is muted.
    SentChunks chunks;
    auto panel = makePanel();
    panel->EnableMicBtn(false);
    QCOMPARE(chunks.capture(), 256);
    // Called by name through the meta-object system. If the slot is renamed, invokeMethod()
    // returns false and the check fails, while the code still compiles.
    QVERIFY(QMetaObject::invokeMethod(panel.get(), "slotMicClickedMute"));
    QVERIFY(CAudioCapture::IsMuted());
    QCOMPARE(chunks.capture(), 0);
    // The same slot switches both ways, so a second call must bring the samples back.
    QVERIFY(QMetaObject::invokeMethod(panel.get(), "slotMicClickedMute"));
    QVERIFY(!CAudioCapture::IsMuted());
    QCOMPARE(chunks.capture(), 256);
    // Closes the microphone by another way than the mute slot, and the capture must fall silent
    // just the same. The call with false opens it again.
    panel->EnableMicBtn(true);
    QCOMPARE(chunks.capture(), 0);
    panel->EnableMicBtn(false);
    QVERIFY(QMetaObject::invokeMethod(panel.get(), "slotChangeMicValue", Q_ARG(int, 30)));
    // Mute and volume are read through static functions of CAudioCapture, not from the panel,
    // which shows that the panel's value has reached the capture itself.
    QCOMPARE(CAudioCapture::GetVolume(), 30);
    QVERIFY(QMetaObject::invokeMethod(panel.get(), "slotChangeMicValue", Q_ARG(int, 70)));
    QCOMPARE(CAudioCapture::GetVolume(), 70);
}

// Checks that full screen hides both bars and that leaving it does not bring back a button the
// user has no right to.
void tst_DecoderPanel::fullScreenHidesTheBar()
{
    logIn(1); // live view without the snapshot right
    auto panel = makePanel();
    panel->setFullScreen(true);
    QVERIFY(panel->GetControlBar()->isHidden());
    QVERIFY(panel->GetPageNavi()->isHidden());
    panel->setFullScreen(false);
    QVERIFY(!panel->GetControlBar()->isHidden());
    // rights() finds this button hidden in a new panel; coming back from full screen shows it.
    QVERIFY(!panel->GetCommandButton(DecoderPanel::CmdMicVolume)->isHidden());
    QVERIFY(panel->GetCommandButton(DecoderPanel::CmdSnapshot)->isHidden());
    QVERIFY(!panel->GetCommandButton(DecoderPanel::CmdDisconnectAll)->isHidden());
    // Forgets the requests made so far, so the list compared below holds only what the Escape key
    // caused.
    m_callback.requests.clear();
    // Sent straight to the panel, which needs no focus for it. Escape must ask the container once
    // to leave full screen, recorded as a single false.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.get(), &escape);
    QCOMPARE(m_callback.requests, QList<bool> {false});
}

// ---- Monitors on tiles --------------------------------------------------------------------------

void tst_DecoderPanel::decoderFillsConsecutiveTiles_data()
{
    QTest::addColumn<int>("which"); // 0 the decoder, 1 its first monitor, 2 its second
    QTest::newRow("decoder") << 0;
    QTest::newRow("first monitor") << 1;
    QTest::newRow("second monitor") << 2;
}

// The decoder and either of its monitors stand for the same thing: dropping any of them puts all
// monitors of the decoder on consecutive tiles from the target on, in order, here tiles 5 and 6.
void tst_DecoderPanel::decoderFillsConsecutiveTiles()
{
    QFETCH(int, which);
    auto panel = makePanel();
    const TySpDeviceInfo dropped = QList<TySpDeviceInfo> {m_d.decoder, m_d.monitor1, m_d.monitor2}.at(which);
    // The panel's own signal is its entry point for a drop. The panel handles it before emit
    // returns, so the tiles can be checked right away.
    emit panel->signalNeedConnectDevices({}, {dropped}, 5);
    QCOMPARE(panel->GetDeviceID(5), m_d.monitor1->GetGuid());
    QCOMPARE(panel->GetDeviceID(6), m_d.monitor2->GetGuid());
    // The decoder has two monitors, so the third tile stays free.
    QCOMPARE(panel->GetDeviceID(7), QString());
    QCOMPARE(panel->m_pDisplay->GetCaption(5), QStringLiteral("Monitor 1"));
    QCOMPARE(panel->m_pDisplay->GetCaption(6), QStringLiteral("Monitor 2"));
    QCOMPARE(m_d.session->GetStreamDisplayCount(m_d.monitor1->GetGuid()), 1);
    // The same again on the same tile skips the monitor already there.
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 5);
    // Still 1: the repeated drop has not bound the tile a second time, and the line below shows
    // that it has not spilled over to the next tile.
    QCOMPARE(m_d.session->GetStreamDisplayCount(m_d.monitor1->GetGuid()), 1);
    QCOMPARE(panel->GetDeviceID(7), QString());
    // A camera is not a decoder kind: a connect request without a tile does nothing with it.
    emit panel->signalNeedConnectDevices({}, {m_d.camera}, -1);
    QCOMPARE(panel->GetDeviceID(0), QString());
    panel->CloseStreamAll();
    QCOMPARE(m_d.session->GetStreamCount(), 0);
}

// Without a target tile the search starts at the first tile of the current page and may run on to
// the next page, which then becomes the current one.
void tst_DecoderPanel::firstFreeTileTurnsThePage()
{
    auto panel = makePanel();
    QCOMPARE(panel->m_pDisplay->GetViewCount(panel->GetViewLayout()), 4); // "VIEW 2X2"
    // An id that belongs to no device is enough to occupy a tile; no stream is opened for it.
    // Tiles 0 to 3 are the whole first page of a 2x2 layout.
    for (int tile = 0; tile < 4; ++tile)
        panel->SetDeviceID(tile, QStringLiteral("busy"));
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, -1);
    QCOMPARE(panel->GetDeviceID(4), m_d.monitor1->GetGuid());
    QCOMPARE(panel->GetDeviceID(5), m_d.monitor2->GetGuid());
    // The display counts pages from 1 and the panel from 0, so the second page is 2 here and 1 on
    // the next line.
    QCOMPARE(panel->m_pDisplay->GetCurPage(), 2);
    QCOMPARE(panel->currentPage(), 1);
    QCOMPARE(panel->m_pDisplay->GetSelect(), 4);
    // From page 2 on: tiles of page 1 freed since are not used.
    panel->SetDeviceID(0, QString());
    // Frees the first tile of page 2, while tile 0 on page 1 is free as well.
    panel->CloseStream(4);
    emit panel->signalNeedConnectDevices({}, {m_d.monitor2}, -1);
    QCOMPARE(panel->GetDeviceID(0), QString());
    // Monitor 2 was asked for, but tile 4 gets monitor 1, because a monitor brings in its whole
    // decoder from the first one on.
    QCOMPARE(panel->GetDeviceID(4), m_d.monitor1->GetGuid());
    for (int tile = 1; tile < 4; ++tile)
        panel->SetDeviceID(tile, QString());
    panel->CloseStreamAll();
}

// With each tile of all pages taken, a request without a target is dropped: it replaces nothing
// and opens no stream.
void tst_DecoderPanel::everyTileInUseShowsNothing()
{
    auto panel = makePanel();
    for (int tile = 0; tile < panel->GetTileCount(); ++tile)
        panel->SetDeviceID(tile, QStringLiteral("busy"));
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, -1);
    QCOMPARE(m_d.session->GetStreamCount(), 0);
    for (int tile = 0; tile < panel->GetTileCount(); ++tile)
        panel->SetDeviceID(tile, QString());
}

// The second stream is asked for when the monitor is shown small or not at all. 2x2 tiles are
// large enough for the main stream and 3x3 tiles are not; in custom layouts the tile decides. A
// tile given as "excluded" is left out of the search.
void tst_DecoderPanel::secondStream_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<bool>("second");
    QTest::newRow("2x2") << 10001 << 0 << -1 << false;
    QTest::newRow("3x3") << 10002 << 0 << -1 << true;
    // The only tile showing the monitor is left out, so it counts as shown nowhere, and that means
    // the second stream.
    QTest::newRow("2x2, the tile excluded") << 10001 << 0 << 0 << true;
    QTest::newRow("2x2, on page 2") << 10001 << 4 << -1 << true; // not shown on page 1
    QTest::newRow("CUSTOM_1 tile 0") << 10008 << 0 << -1 << false;
    QTest::newRow("CUSTOM_1 tile 1") << 10008 << 1 << -1 << true;
    QTest::newRow("CUSTOM_9 tile 4") << 10016 << 4 << -1 << false;
    QTest::newRow("CUSTOM_9 tile 5") << 10016 << 5 << -1 << true;
}

void tst_DecoderPanel::secondStream()
{
    QFETCH(int, layout);
    QFETCH(int, tile);
    QFETCH(int, excluded);
    QFETCH(bool, second);
    auto panel = makePanel();
    // A monitor on no tile takes the second stream. This is the starting point the rows then
    // change.
    QVERIFY(panel->IsSecondStreamDevice(m_d.monitor1, -1)); // shown nowhere
    QVERIFY(!panel->IsShowDevice(m_d.monitor1));
    panel->ChangeLayout(layout);
    // DeviceConnectStream() takes the tile by reference and moves it on to the next one, so a copy
    // is passed and "tile" keeps the row's value.
    int at = tile;
    QVERIFY(panel->DeviceConnectStream(at, m_d.monitor1, true));
    QCOMPARE(at, tile + 1);
    // Only the current page counts as shown: in a 2x2 layout with four views, tile 4 holds the
    // monitor but does not show it.
    QCOMPARE(panel->IsShowDevice(m_d.monitor1), tile < panel->m_pDisplay->GetViewCount(layout));
    QCOMPARE(panel->IsSecondStreamDevice(m_d.monitor1, excluded), second);
    panel->CloseStreamAll();
}

// Two tiles with the same monitor share one stream with two displays. The stream ends with the
// last tile and not with the first one closed.
void tst_DecoderPanel::closingOneOfTwoTilesKeepsTheStream()
{
    auto panel = makePanel();
    const QString key = m_d.monitor1->GetGuid();
    int tile = 0;
    panel->DeviceConnectStream(tile, m_d.monitor1, true);
    // Has to be set again, because the call above moved it from 0 to 1.
    tile = 2;
    panel->DeviceConnectStream(tile, m_d.monitor1, true);
    QCOMPARE(m_d.session->GetStreamCount(), 1);
    QCOMPARE(m_d.session->GetStreamDisplayCount(key), 2);
    // Discards the calls made while opening, so the check for CloseStream sees only what closing
    // tile 2 sent.
    TakeSkeletonCalls();
    panel->CloseStream(2);
    QCOMPARE(panel->GetDeviceID(2), QString());
    QCOMPARE(m_d.session->GetStreamCount(), 1);
    QCOMPARE(m_d.session->GetStreamDisplayCount(key), 1);
    QVERIFY(CallsOf(TakeSkeletonCalls(), QStringLiteral("CloseStream")).isEmpty());
    // The last display goes, and the stream goes with it.
    panel->CloseStream(0);
    QCOMPARE(m_d.session->GetStreamCount(), 0);
}

// A tile whose tab is hidden holds its monitor without being bound to the stream; closing it
// used to disconnect the stream when the session counted fewer than two displays, the one left
// being another panel's tile.
void tst_DecoderPanel::closingAnUnboundTileKeepsAnotherPanelsStream()
{
    auto shown = makePanel();
    auto hidden = makePanel();
    const QString key = m_d.monitor1->GetGuid();
    int tile = 0;
    shown->DeviceConnectStream(tile, m_d.monitor1, true);
    tile = 0;
    hidden->DeviceConnectStream(tile, m_d.monitor1, true);
    QCOMPARE(m_d.session->GetStreamDisplayCount(key), 2);
    // Hiding takes this panel's display off the stream, so the count falls from 2 to 1, but the
    // tile keeps the monitor's id for when the tab is shown again.
    hidden->ExecuteHideAction();
    QCOMPARE(hidden->GetDeviceID(0), key);
    QCOMPARE(m_d.session->GetStreamDisplayCount(key), 1);
    // The one display left belongs to the other panel. Closing here must clear this tile and leave
    // both the stream and its count alone.
    hidden->CloseStream(0);
    QCOMPARE(m_d.session->GetStreamCount(), 1);
    QCOMPARE(m_d.session->GetStreamDisplayCount(key), 1);
    shown->CloseStreamAll();
    QCOMPARE(m_d.session->GetStreamCount(), 0);
}

// ---- Channel assignment -------------------------------------------------------------------------

void tst_DecoderPanel::channelAssignmentSendsOneRecordPerCamera()
{
    // Runs the whole path of a drop on a monitor: the question, the window dialog, one record per
    // camera, and a single call to the decoder that carries them all.
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    QCOMPARE(panel->GetDeviceID(1), m_d.monitor2->GetGuid());
    TakeSkeletonCalls();

    // Registered before the drop, because the emit below does not return until both dialogs are
    // closed. The handler for the second dialog is registered inside the first, before "Yes" opens
    // it.
    onNextModal<QColorMessageBox>([](QColorMessageBox *box) {
        QCOMPARE(box->messageLabel()->text(), QStringLiteral("Are you sure you want to channel assign?"));
        onNextModal<DecoderChannelAssignDlg>([](DecoderChannelAssignDlg *dialog) {
            dialog->channelBox()->selectIndex(2); // "Ch 3"
            QCOMPARE(dialog->channelBox()->currentData()->text, QStringLiteral("Ch 3"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        // Button 2 is "Yes"; cancellingEitherQuestionSendsNothing() uses 3 for "No".
        box->slotClickedMenuButton(2); // Yes
    });
    // The camera and the recorder (for its two channels) dropped on the second monitor's tile.
    emit panel->signalNeedConnectDevices({}, {m_d.camera, m_d.recorder}, 1);

    const QStringList calls = CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig"));
    QCOMPARE(calls.size(), 1);
    // The recorder was dropped as one device but counts as its two channels, so with the camera
    // that makes three records in one call.
    QVERIFY2(calls.first().startsWith(QStringLiteral("SetChannelConfig 1 1 0 0 records=3")), qPrintable(calls.first()));
    const QList<QByteArray> records = channelRecords(calls.first());
    QCOMPARE(records.size(), 3);
    for (const QByteArray &record : records)
        QCOMPARE(record.size(), 368);
    // Split windows 2, 3, then round to 0.
    QCOMPARE(recordU16(records.at(0), 4), quint16(2));
    // The chosen window plus the record's position, modulo the monitor's four windows: 2, 3, then
    // (2 + 2) % 4 = 0.
    QCOMPARE(recordU16(records.at(1), 4), quint16(3));
    QCOMPARE(recordU16(records.at(2), 4), quint16(0));
    // The camera of its own: kind 2, both RTSP addresses, no recorder channel.
    QCOMPARE(recordI32(records.at(0), 0), 2);
    QCOMPARE(records.at(0).mid(8, 4), QByteArray("\x7F\x00\x00\x01", 4));
    QCOMPARE(recordU16(records.at(0), 6), quint16(8554));
    QCOMPARE(recordU16(records.at(0), 24), quint16(8080));
    // Zero marks a camera that is reached directly; the recorder's channels below carry 1 and 2
    // here.
    QCOMPARE(recordU16(records.at(0), 26), quint16(0));
    QCOMPARE(recordText(records.at(0), 28, 32), QByteArray("viewer"));
    QCOMPARE(recordText(records.at(0), 60, 32), QByteArray("door-pw"));
    QCOMPARE(quint8(records.at(0).at(92)), quint8(1));
    QCOMPARE(recordText(records.at(0), 96, 128), QByteArray("rtsp://127.0.0.1:8554/high"));
    QCOMPARE(recordText(records.at(0), 224, 128), QByteArray("rtsp://127.0.0.1:8554/low"));
    // The recorder's channels: kind 1, their channel numbers, no addresses.
    QCOMPARE(recordI32(records.at(1), 0), 1);
    QCOMPARE(recordU16(records.at(1), 26), quint16(1));
    QCOMPARE(recordU16(records.at(2), 26), quint16(2));
    QCOMPARE(records.at(1).mid(8, 4), QByteArray("\x7F\x00\x00\x01", 4));
    // 256 bytes from offset 96 cover both 128-byte stream addresses.
    QCOMPARE(records.at(1).mid(96, 256), QByteArray(256, '\0'));
    // The tile still shows the monitor's own stream.
    QCOMPARE(panel->GetDeviceID(1), m_d.monitor2->GetGuid());
    panel->CloseStreamAll();
}

// In the "No" row the dialog never opens, so its button name stays empty.
void tst_DecoderPanel::cancellingEitherQuestionSendsNothing_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("dialogButton");
    QTest::newRow("No") << false << QString();
    QTest::newRow("Yes, then Cancel") << true << QStringLiteral("cancel");
    QTest::newRow("Yes, then the close button") << true << QStringLiteral("close");
}

// Whichever of the three ways out is taken, nothing may reach the decoder and the panel must no
// longer count a dialog as open.
void tst_DecoderPanel::cancellingEitherQuestionSendsNothing()
{
    QFETCH(bool, confirm);
    QFETCH(QString, dialogButton);
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    TakeSkeletonCalls();
    onNextModal<QColorMessageBox>([confirm, dialogButton](QColorMessageBox *box) {
        // The dialog is awaited only after a "Yes"; after a "No" none appears, and its handler
        // would be left waiting.
        if (confirm)
            onNextModal<DecoderChannelAssignDlg>([dialogButton](DecoderChannelAssignDlg *dialog) {
                QTest::mouseClick(dialogButton == QLatin1String("cancel") ? dialog->cancelButton()
                                                                          : dialog->closeButton(),
                                  Qt::LeftButton);
            });
        box->slotClickedMenuButton(confirm ? 2 : 3);
    });
    emit panel->signalNeedConnectDevices({}, {m_d.camera}, 0);
    QVERIFY(CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig")).isEmpty());
    // A flag left set would make the panel believe that a dialog is still open after the operator
    // has cancelled.
    QVERIFY(!panel->IsDialogOpen());
    panel->CloseStreamAll();
}

// Brings two separate troubles together in one drop: a camera that fits no record, and a decoder
// that refuses the record of the other one. Each must be told to the operator.
void tst_DecoderPanel::refusedAnswerAndUnusableCameraAreShown()
{
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    TakeSkeletonCalls();
    // A host name cannot be put into the record's four address bytes, so this camera gets no
    // record.
    TySpDeviceInfo named
        = makeRecord(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Named Cam"), 40, QStringLiteral("cam.example"));
    QVERIFY(m_hub->CreateDevice(named, false, false));
    // Makes the skeleton answer 0, which the panel must take as a refusal.
    qputenv("SKELETON_CHANNEL_CONFIG_ANSWER", "0");
    onNextModal<QColorMessageBox>([](QColorMessageBox *box) {
        onNextModal<DecoderChannelAssignDlg>(
            [](DecoderChannelAssignDlg *dialog) { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); });
        box->slotClickedMenuButton(2);
    });
    emit panel->signalNeedConnectDevices({}, {named, m_d.camera}, 0);
    const QStringList calls = CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig"));
    QCOMPARE(calls.size(), 1);
    // The camera with a host name is left out; the other one goes to the dialog's first window.
    const QList<QByteArray> records = channelRecords(calls.first());
    QCOMPARE(records.size(), 1);
    // The camera left out uses up no window: the second camera of the drop gets window 0, the
    // dialog's default.
    QCOMPARE(recordU16(records.at(0), 4), quint16(0));
    QStringList shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QColorMessageBox *>(widget))
            if (box->objectName() == QLatin1String("decoder warning") && box->isVisible())
                shown << box->messageLabel()->text();
    // One warning names the camera left out, the other reports the refused call. Both are still
    // open here and are deleted in cleanup().
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.join(QLatin1Char('|')).contains(QStringLiteral("Named Cam")), qPrintable(shown.join('|')));
    QVERIFY2(shown.join(QLatin1Char('|')).contains(QStringLiteral("did not accept")), qPrintable(shown.join('|')));
    panel->CloseStreamAll();
}

// Uses the dialog on its own, without running it. The first argument is the number of windows,
// which limits both the list of channels and the number of devices taken.
void tst_DecoderPanel::assignDialog()
{
    DecoderChannelAssignDlg four(4, nullptr);
    QCOMPARE(four.channelBox()->currentIndex(), 0);
    QCOMPARE(four.GetAssignChannel(), 0);
    four.channelBox()->selectIndex(2);
    QCOMPARE(four.GetAssignChannel(), 2);
    QVERIFY(four.windowFlags() & Qt::WindowStaysOnTopHint);
    QList<TySpDeviceInfo> six;
    for (int i = 0; i < 6; ++i)
        six << makeRecord(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("c%1").arg(i), 100 + i, QStringLiteral("10.0.0.1"));
    four.SetSrcDevice(six);
    // Six cameras on four windows: the first four are kept in order and the rest are dropped.
    QCOMPARE(four.GetAssignDevice(), six.mid(0, 4));
    // A recorder and one of its channels give the recorder's channels once each.
    four.SetSrcDevice({m_d.recorder, m_d.channel2});
    // The recorder is replaced by its channels, and channel 2, which was also given by itself,
    // does not appear twice.
    QCOMPARE(four.GetAssignDevice(), (QList<TySpDeviceInfo> {m_d.channel1, m_d.channel2}));

    // With no windows no device is accepted, and the channel reported is 1 although the list has
    // nothing to choose.
    DecoderChannelAssignDlg none(0, nullptr);
    none.SetSrcDevice(six);
    QVERIFY(none.GetAssignDevice().isEmpty());
    QCOMPARE(none.GetAssignChannel(), 1);
}

// ---- Decoder commands of the tile menu ----------------------------------------------------------

void tst_DecoderPanel::layoutSettingSendsTheChannelList()
{
    // Triggers entries of the layout menus and compares the one command each of them sends for the
    // monitor on the selected tile.
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    panel->m_pDisplay->SetSelect(0);
    // Monitor 1 has 4 windows: x = 3, "1X1" and "2X2" (no whole group of four).
    panel->makeLayoutContextMenu(3);
    // x = 3 stands for channels 0 to 3, so the "1X1" menu has an entry for "1", "2" and "3" and
    // none for the fourth. Menus are numbered in the order 1X1, 2X2, 3X3.
    QCOMPARE(panel->GetLayoutModeMenu(0)->actions().size(), 3);
    QCOMPARE(panel->GetLayoutModeMenu(1)->actions().size(), 0);
    TakeSkeletonCalls();
    // The third entry is labelled "3" and sends 2, because channels are counted from 0 on the
    // wire.
    panel->GetLayoutModeMenu(0)->actions().at(2)->trigger();
    QCOMPARE(divisionCalls(), QStringList {QStringLiteral("SetDivisionControl 1 0 0 -1 -1 0 values=2")});
    // Channels past the monitor's windows are sent as 0.
    panel->makeLayoutContextMenu(16);
    // The entry starts at channel 9, but the monitor has only channels 0 to 3, so all nine values
    // turn into 0. The menu may therefore list more than the monitor has.
    panel->GetLayoutModeMenu(2)->actions().at(1)->trigger(); // "3X3": "10 ~ 16"
    QCOMPARE(divisionCalls(),
             QStringList {QStringLiteral("SetDivisionControl 1 0 0 -1 -1 0 values=0,0,0,0,0,0,0,0,0")});
    panel->GetLayoutModeMenu(1)->actions().at(0)->trigger(); // "2X2": "1 ~ 4"
    QCOMPARE(divisionCalls(), QStringList {QStringLiteral("SetDivisionControl 1 0 0 -1 -1 0 values=0,1,2,3")});
    // A camera tile sends nothing.
    panel->CloseStreamAll();
    panel->GetLayoutModeMenu(1)->actions().at(0)->trigger();
    QVERIFY(divisionCalls().isEmpty());
}

// "current" is the channel the decoder reports for its audio output, and "entry" is the menu entry
// triggered. The 3 before "values" in the alarm commands matches the number of alarm outputs that
// the test passes to writeState().
void tst_DecoderPanel::audioAndAlarmOutputFollowTheSatelliteState_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("alarmOn");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("alarm");
    QTest::newRow("another channel, alarms off") << 1 << false << 2 << "SetDivisionControl 8 0 0 1 0 0 values=2"
                                                 << "SetDivisionControl 16 0 0 0 1 3 values=2";
    // Choosing the channel that already has the audio switches it off, and the command then
    // carries no channel. The alarm goes by the reported alarm state alone: it is on, so it is
    // switched off.
    QTest::newRow("the current channel, alarms on") << 2 << true << 2 << "SetDivisionControl 8 0 0 0 0 0 values="
                                                    << "SetDivisionControl 16 0 0 0 0 3 values=";
    // Entry 3 is the last of the four channels, and that sets the second number of both commands
    // to 1.
    QTest::newRow("the last channel") << 0 << false << 3 << "SetDivisionControl 8 1 0 1 0 0 values=3"
                                      << "SetDivisionControl 16 1 0 0 1 3 values=3";
}

// Both entries work as switches whose direction depends on what the decoder reports, so the same
// click can send "on" or "off".
void tst_DecoderPanel::audioAndAlarmOutputFollowTheSatelliteState()
{
    QFETCH(int, current);
    QFETCH(bool, alarmOn);
    QFETCH(int, entry);
    QFETCH(QString, audio);
    QFETCH(QString, alarm);
    // The state is in place before the panel exists, so whatever the panel asks of the decoder is
    // answered from the row's values.
    writeState(qint16(current), alarmOn, 3);
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    panel->m_pDisplay->SetSelect(0);
    TakeSkeletonCalls();
    panel->GetAudioOutputAction(entry)->trigger();
    QCOMPARE(divisionCalls(), QStringList {audio});
    panel->GetAlarmOutputAction(entry)->trigger();
    QCOMPARE(divisionCalls(), QStringList {alarm});
    panel->CloseStreamAll();
}

// Replaces the file dialog by a probe, to check the command by itself: nothing on cancel, one
// record with the path otherwise.
void tst_DecoderPanel::loadFileSendsThePath()
{
    auto panel = makePanel();
    FileChooserProbe chooser;
    panel->SetFileChooser(&chooser);
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    // Tile 1 holds monitor 2, and the chooser must be asked about that monitor's device.
    panel->m_pDisplay->SetSelect(1);
    TakeSkeletonCalls();
    panel->GetLoadFileAction(1)->trigger(); // cancelled: no path
    QVERIFY(CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig")).isEmpty());
    QCOMPARE(chooser.asked, m_d.monitor2);
    chooser.path = QStringLiteral("/disk1/20240131/clip.avi");
    panel->GetLoadFileAction(3)->trigger();
    const QStringList calls = CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig"));
    QCOMPARE(calls.size(), 1);
    // Channel 3 is the monitor's last: the flag after the records' count says so.
    QVERIFY2(calls.first().startsWith(QStringLiteral("SetChannelConfig 1 1 0 0 records=1")), qPrintable(calls.first()));
    const QByteArray record = channelRecords(calls.first()).value(0);
    QCOMPARE(record.size(), 368);
    QCOMPARE(recordI32(record, 0), 0);
    // The number of the menu action is the window the file is sent to, here 3.
    QCOMPARE(recordU16(record, 4), quint16(3));
    QCOMPARE(quint8(record.at(92)), quint8(1));
    QCOMPARE(recordText(record, 96, 128), QByteArray("/disk1/20240131/clip.avi"));
    panel->CloseStreamAll();
}

namespace {

// The decoder's storage as the skeleton lists it: an SD card with a file and a folder, a USB
// stick with a/b/c and names no command may carry.
void makeStorage(const QString &root)
{
    // Several tests build this tree in the same temporary directory. mkpath() accepts folders that
    // exist, and the files are simply opened again and left empty.
    QDir(root).mkpath(QStringLiteral("mmc/sub"));
    QDir(root).mkpath(QStringLiteral("usb/a/b"));
    QDir(root).mkpath(QStringLiteral("usb/a/..x;y"));
    for (const QString &file :
         {QStringLiteral("mmc/x.avi"), QStringLiteral("mmc/sub/in.avi"), QStringLiteral("usb/a/b/c"),
          QStringLiteral("usb/a/b/$(reboot)"), QStringLiteral("usb/a/b/q\"q")}) {
        QFile f(root + QLatin1Char('/') + file);
        f.open(QIODevice::WriteOnly);
    }
}

// Searches all levels and returns the first exact match, or null when the folder above has not
// been listed yet. Listing a folder again replaces its rows, so callers look an item up anew and
// do not keep the pointer.
QStandardItem *fileRow(UI::PxDECFileTreeView *tree, const QString &text)
{
    QStandardItemModel *model = tree->GetModel();
    const QModelIndexList found
        = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

QStringList childTexts(QStandardItem *parent)
{
    QStringList texts;
    // A null parent gives an empty list, so a row that was not found shows up as a failed
    // comparison and not as a crash.
    for (int row = 0; parent && row < parent->rowCount(); ++row)
        texts << parent->child(row)->text();
    return texts;
}

// Clicks like an operator, through the viewport. The item belongs to the source model and the view
// shows a proxy, so the index is mapped first, and the row is scrolled into view before its centre
// is taken.
void doubleClickRow(UI::PxDECFileTreeView *tree, QStandardItem *item)
{
    const QModelIndex index = tree->proxyModel()->mapFromSource(item->index());
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Leaves tile 1 with monitor 2 selected and an empty call record. It sets SKELETON_STORAGE, which
// cleanup() does not unset, so the callers do that at their end.
std::unique_ptr<DecoderPanel> tst_DecoderPanel::makeLoadFilePanel()
{
    const QString storage = m_dir.filePath(QStringLiteral("storage"));
    makeStorage(storage);
    qputenv("SKELETON_STORAGE", storage.toLocal8Bit());
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    panel->m_pDisplay->SetSelect(1);
    TakeSkeletonCalls();
    return panel;
}

// The real dialog from the tile's "Load File": the SD card's root at once, the USB folders one
// double click at a time (unsafe names left out, a folder opened twice replaced), the chosen
// file's path in the channel configuration.
void tst_DecoderPanel::loadFileDialogListsFolderByFolder()
{
    auto panel = makeLoadFilePanel();
    // The values are collected in the handler and compared after the dialog has closed. A check
    // that failed inside would return from the handler before OK is pressed and leave the modal
    // dialog open.
    QStringList listed;
    QSize size;
    bool sdSelected = false;
    QStringList usbA;
    QStringList usbAAgain;
    onNextModal<UI::QDECLoadFileDialog>([&](UI::QDECLoadFileDialog *dialog) {
        size = dialog->size();
        sdSelected = dialog->mediumLabel(0)->isSelected() && !dialog->mediumLabel(1)->isSelected();
        // The SD card's root is already listed when the dialog appears, without a click.
        listed << childTexts(dialog->page(0)->fileTree()->GetModel()->invisibleRootItem());
        emit dialog->mediumLabel(1)->clicked();
        UI::PxDECFileTreeView *tree = dialog->page(1)->fileTree();
        doubleClickRow(tree, fileRow(tree, QStringLiteral("a")));
        usbA = childTexts(fileRow(tree, QStringLiteral("a")));
        // Opened twice more: the rows must be replaced and not added, so "a" still has the single
        // child "b" afterwards.
        doubleClickRow(tree, fileRow(tree, QStringLiteral("a")));
        doubleClickRow(tree, fileRow(tree, QStringLiteral("a")));
        usbAAgain = childTexts(fileRow(tree, QStringLiteral("a")));
        doubleClickRow(tree, fileRow(tree, QStringLiteral("b")));
        QStandardItem *c = fileRow(tree, QStringLiteral("c"));
        if (c)
            tree->setCurrentIndex(tree->proxyModel()->mapFromSource(c->index()));
        dialog->slotClickedBtnOk();
    });
    panel->GetLoadFileAction(1)->trigger();
    QCOMPARE(size, QSize(586, 560));
    QVERIFY(sdSelected);
    QCOMPARE(listed, QStringList({"sub", "x.avi"}));
    // The folder also holds "..x;y" on disk, which is left out of the tree.
    QCOMPARE(usbA, QStringList({"b"}));
    QCOMPARE(usbAAgain, QStringList({"b"}));
    const QStringList calls = TakeSkeletonCalls();
    // Six listings in the order of the clicks: the SD card on opening, the USB root on its label,
    // "a" three times and "b" once. A folder opened again is asked for again, not taken from
    // memory.
    QCOMPARE(CallsOf(calls, QStringLiteral("GetPath")),
             QStringList({"GetPath ls\t/mmc/", "GetPath ls\t/usb/", "GetPath ls\t/usb/a/", "GetPath ls\t/usb/a/",
                          "GetPath ls\t/usb/a/", "GetPath ls\t/usb/a/b/"}));
    const QStringList configs = CallsOf(calls, QStringLiteral("SetChannelConfig"));
    QCOMPARE(configs.size(), 1);
    // The path is put together from the medium and the folders above the chosen row.
    QCOMPARE(recordText(channelRecords(configs.first()).value(0), 96, 128), QByteArray("/usb/a/b/c"));
    panel->CloseStreamAll();
    qunsetenv("SKELETON_STORAGE");
}

// Each click on a medium's label lists its root again (folders opened before are gone); a
// top-level file of the SD card is "/mmc/" and its name.
void tst_DecoderPanel::loadFileDialogSwitchingMediaListsTheRootAgain()
{
    // Opens a folder on the SD card, goes to USB and back, and clicks the SD label once more.
    auto panel = makeLoadFilePanel();
    int subRows = -1;
    int opened = -1;
    onNextModal<UI::QDECLoadFileDialog>([&](UI::QDECLoadFileDialog *dialog) {
        UI::PxDECFileTreeView *tree = dialog->page(0)->fileTree();
        doubleClickRow(tree, fileRow(tree, QStringLiteral("sub")));
        opened = fileRow(tree, QStringLiteral("sub"))->rowCount();
        emit dialog->mediumLabel(1)->clicked();
        emit dialog->mediumLabel(0)->clicked();
        // A click on the medium already selected also lists its root again, which accounts for the
        // second of the two last "/mmc/" calls expected below.
        emit dialog->mediumLabel(0)->clicked();
        // "sub" had one child after the double click and has none now, because the new listing
        // brought new rows. The file is then looked up again for the same reason.
        subRows = fileRow(tree, QStringLiteral("sub"))->rowCount();
        tree->setCurrentIndex(tree->proxyModel()->mapFromSource(fileRow(tree, QStringLiteral("x.avi"))->index()));
        dialog->slotClickedBtnOk();
    });
    panel->GetLoadFileAction(1)->trigger();
    QCOMPARE(opened, 1);
    QCOMPARE(subRows, 0);
    const QStringList calls = TakeSkeletonCalls();
    QCOMPARE(CallsOf(calls, QStringLiteral("GetPath")),
             QStringList({"GetPath ls\t/mmc/", "GetPath ls\t/mmc/sub/", "GetPath ls\t/usb/", "GetPath ls\t/mmc/",
                          "GetPath ls\t/mmc/"}));
    const QStringList configs = CallsOf(calls, QStringLiteral("SetChannelConfig"));
    QCOMPARE(configs.size(), 1);
    QCOMPARE(recordText(channelRecords(configs.first()).value(0), 96, 128), QByteArray("/mmc/x.avi"));
    panel->CloseStreamAll();
    qunsetenv("SKELETON_STORAGE");
}

// OK on a folder tells the operator and keeps the dialog open; Cancel then sends nothing.
void tst_DecoderPanel::loadFileDialogRefusesAFolderAndCancelSendsNothing()
{
    auto panel = makeLoadFilePanel();
    // Answers the message box that OK brings up on a folder and keeps its text; without an answer
    // the modal box would block the handler.
    BoxAnswerer boxes;
    bool stillOpen = false;
    int result = -1;
    // Starts with a text that cannot come from the dialog, so the empty path checked below must be
    // the dialog's own answer.
    QString path = QStringLiteral("unset");
    onNextModal<UI::QDECLoadFileDialog>([&](UI::QDECLoadFileDialog *dialog) {
        UI::PxDECFileTreeView *tree = dialog->page(0)->fileTree();
        tree->setCurrentIndex(tree->proxyModel()->mapFromSource(fileRow(tree, QStringLiteral("sub"))->index()));
        dialog->slotClickedBtnOk();
        stillOpen = dialog->isVisible();
        path = dialog->getSelectPath();
        dialog->slotClickedBtnCancel();
        // 0 is QDialog::Rejected, and with it the panel must send no record.
        result = dialog->result();
    });
    panel->GetLoadFileAction(1)->trigger();
    QVERIFY(stillOpen);
    QCOMPARE(path, QString());
    QCOMPARE(result, 0);
    QCOMPARE(boxes.texts, QStringList({"Please select a file."}));
    QVERIFY(CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig")).isEmpty());
    panel->CloseStreamAll();
    qunsetenv("SKELETON_STORAGE");
}

// An event without a hold time (nValue of -1) stays on its tile for 3600 seconds, and the monitor
// it names is opened there.
void tst_DecoderPanel::eventSpotWithoutHoldCountsAnHour()
{
    auto panel = makePanel();
    TestClock clock;
    panel->SetClock(&clock);
    QVERIFY(panel->SetEventChannel(3, true));
    _NOTIFY_DEVICE_EVENT notice;
    notice.strGuid = m_d.monitor2->GetGuid();
    notice.nValue = -1;
    panel->ViewEventChannel(&notice);
    const QSharedPointer<_CH_EVT_INFO> spot = panel->GetEventInfo(3);
    QCOMPARE(spot->nInitial, 3600);
    QCOMPARE(spot->nRemaining, 3600);
    QCOMPARE(panel->GetDeviceID(3), m_d.monitor2->GetGuid());
    panel->CloseStreamAll();
    // The clock is declared after the panel and so destroyed before it. Taking the pointer back
    // here keeps the panel from using a clock that is gone.
    panel->SetClock(nullptr);
}

// ---- Favourites, sequences, hiding --------------------------------------------------------------

void tst_DecoderPanel::favouriteChannels_data()
{
    // The key goes first, and the index counts only when the key is empty: an unknown key shows
    // nothing, although its row carries the index 10 that works in the row above it.
    QTest::addColumn<QString>("uniqueKey");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("by key") << QStringLiteral("key-Decoder") << qint64(0) << true << true;
    QTest::newRow("by index") << QString() << qint64(10) << true << true;
    QTest::newRow("key no device has") << QStringLiteral("key-none") << qint64(10) << true << false;
    QTest::newRow("not allowed") << QStringLiteral("key-Decoder") << qint64(0) << false << false;
}

void tst_DecoderPanel::favouriteChannels()
{
    QFETCH(QString, uniqueKey);
    QFETCH(qint64, index);
    QFETCH(bool, allowed);
    QFETCH(bool, shown);
    // Logs in again over the user from init(), this time with or without access to all devices.
    logIn(8191, allowed);
    auto panel = makePanel();
    tagFavoriteStruct::ViewLayout layout;
    layout.view_count = 4;
    layout.row_count = 2;
    layout.col_count = 2;
    // Four unit cells, row by row: view 0 at (0, 0), view 1 at (1, 0), view 2 at (0, 1) and view 3
    // at (1, 1).
    for (int i = 0; i < 4; ++i)
        layout.views.insert(i, QRectF(i % 2, i / 2, 1, 1));
    tagFavoriteVideo video;
    // The favourite names a decoder for tile 2 only. Its two monitors then take tiles 2 and 3, as
    // after a drop.
    video.channel = 2;
    video.device_index = index;
    video.device_unique_key = uniqueKey;
    layout.videos << video;
    panel->ExecuteFavoriteLayout(layout, true);
    // -1 is the layout number while a favourite's own views are shown, and the display gives the
    // count of those views under the same number.
    QCOMPARE(panel->GetViewLayout(), -1);
    QCOMPARE(panel->m_pDisplay->GetViewCount(-1), 4);
    QCOMPARE(panel->GetDeviceID(2), shown ? m_d.monitor1->GetGuid() : QString());
    QCOMPARE(panel->GetDeviceID(3), shown ? m_d.monitor2->GetGuid() : QString());
    panel->CloseStreamAll();
}

// Plays a sequence of three layouts by hand: the test moves the clock, calls the timer slot and
// reads which layout is shown from its number of views.
void tst_DecoderPanel::sequenceOnATestClock()
{
    auto panel = makePanel();
    TestClock clock;
    panel->SetClock(&clock);
    tagFavoriteStruct favourite;
    favourite.type = QStringLiteral("Live_Layout_Seq");
    favourite.favorite_name = QStringLiteral("tour");
    const int dwell[3] = {10, 5, 20};
    const int views[3] = {1, 4, 9};
    for (int i = 0; i < 3; ++i) {
        TySpFavoriteInfo step(new tagFavoriteStruct);
        step->type = QStringLiteral("Live_Layout_Seq_Child");
        step->layout.view_count = quint64(views[i]);
        // The sides 1, 2 and 3 give square grids of 1, 4 and 9 views, so the view count tells the
        // steps apart.
        const int side = i + 1;
        step->layout.row_count = side;
        step->layout.col_count = side;
        for (int v = 0; v < views[i]; ++v)
            step->layout.views.insert(v, QRectF(v % side, v / side, 1, 1));
        step->layout.dwell_time = dwell[i];
        favourite.steps.insert(i, step);
    }
    // Another kind changes nothing.
    tagFavoriteStruct other = favourite;
    other.type = QStringLiteral("Live_Layout");
    panel->ExecuteFavoriteLayoutSeq(other);
    QVERIFY(!panel->IsEnableSeqLayout());

    panel->ExecuteFavoriteLayoutSeq(favourite);
    QVERIFY(panel->IsEnableSeqLayout());
    // Gives 0 when no favourite layout is active, a number none of the steps has.
    auto shownViews = [&] { return panel->GetViewLayout() == -1 ? panel->m_pDisplay->GetViewCount(-1) : 0; };
    // The first tick shows the first step at once; its dwell time starts here.
    panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 1);
    const int seconds[] = {9, 1, 4, 1, 19, 1};
    // The dwell times are 10, 5 and 20 seconds. After 9 seconds step one stays and at 10 step two
    // comes; 4 seconds later it still stays and at 5 step three comes; that one stays at 19, and
    // at 20 the sequence starts over with one view.
    const int expected[] = {1, 4, 4, 9, 9, 1};
    for (int i = 0; i < 6; ++i) {
        clock.seconds += seconds[i];
        panel->slotSeqlayoutTimer();
        QCOMPARE(shownViews(), expected[i]);
    }
    // The ticks apply their steps without stopping the sequence.
    QVERIFY(panel->IsEnableSeqLayout());
    // Disconnecting all tiles must also end the sequence, or its next tick would bring a layout
    // back.
    panel->slotClickMenuButtons(DecoderPanel::CmdDisconnectAll);
    QVERIFY(!panel->IsEnableSeqLayout());
    panel->SetClock(nullptr);
}

// A hidden tab costs no stream: both are closed, while the tiles keep their ids and captions, and
// from these the streams are opened again on showing.
void tst_DecoderPanel::hidingAndShowingReopensTheStreams()
{
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    QCOMPARE(m_d.session->GetStreamCount(), 2);
    panel->ExecuteHideAction();
    QCOMPARE(m_d.session->GetStreamCount(), 0);
    QCOMPARE(panel->GetDeviceID(0), m_d.monitor1->GetGuid());
    QCOMPARE(panel->m_pDisplay->GetCaption(1), QStringLiteral("Monitor 2"));
    panel->ExecuteShowAction();
    QCOMPARE(m_d.session->GetStreamCount(), 2);
    // One display for each monitor: showing the tab has not bound the tiles twice.
    QCOMPARE(m_d.session->GetStreamDisplayCount(m_d.monitor1->GetGuid()), 1);
    QCOMPARE(m_d.session->GetStreamDisplayCount(m_d.monitor2->GetGuid()), 1);
    QCOMPARE(panel->m_pDisplay->GetCaption(1), QStringLiteral("Monitor 2"));
    panel->CloseStreamAll();
    QCOMPARE(m_d.session->GetStreamCount(), 0);
}

// With a sequence running, hiding only pauses it.
void tst_DecoderPanel::hidingDuringASequencePausesIt()
{
    auto panel = makePanel();
    emit panel->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    tagFavoriteStruct favourite;
    favourite.type = QStringLiteral("Live_Layout_Seq");
    favourite.steps.insert(0, TySpFavoriteInfo(new tagFavoriteStruct));
    panel->ExecuteFavoriteLayoutSeq(favourite);
    panel->ExecuteHideAction();
    QVERIFY(panel->IsPausedSeqLayout());
    // Unlike a plain hide, which brings the count to 0, the two streams stay open during the
    // pause.
    QCOMPARE(m_d.session->GetStreamCount(), 2);
    panel->ExecuteShowAction();
    QVERIFY(!panel->IsPausedSeqLayout());
    QVERIFY(panel->IsEnableSeqLayout());
    panel->StopSeqLayout();
    panel->CloseStreamAll();
}

// A logout, as the login dialog or the idle check does it through the hub, closes every tile of
// every decoder panel, shown or hidden: no stream of the previous user stays open or comes back
// when a hidden tab is shown again.
void tst_DecoderPanel::logoutClosesEveryStream()
{
    // One panel is shown and one hidden, because the hidden one holds an id without a bound stream
    // and could bring it back later.
    auto shown = makePanel();
    auto hidden = makePanel();
    emit shown->signalNeedConnectDevices({}, {m_d.decoder}, 0);
    int tile = 2;
    QVERIFY(hidden->DeviceConnectStream(tile, m_d.monitor1, true));
    hidden->ExecuteHideAction();
    QCOMPARE(m_d.session->GetStreamCount(), 2);
    // Monitor 1 is on a tile of both panels, but only the shown panel is bound to it.
    QCOMPARE(m_d.session->GetStreamDisplayCount(m_d.monitor1->GetGuid()), 1);
    TakeSkeletonCalls();

    m_hub->Set_LoginUser(QString(), true);
    // Checked straight after the logout, with no event loop in between, so the tiles must be
    // cleared before Set_LoginUser() returns.
    for (DecoderPanel *panel : {shown.get(), hidden.get()}) {
        for (int t = 0; t < panel->GetTileCount(); ++t)
            QCOMPARE(panel->GetDeviceID(t), QString());
    }
    QCOMPARE(m_d.session->GetStreamCount(), 0);
    QCOMPARE(m_d.session->GetStreamDisplayCount(m_d.monitor1->GetGuid()), 0);
    QCOMPARE(m_d.session->GetStreamDisplayCount(m_d.monitor2->GetGuid()), 0);
    // The decoder was asked to close both monitors' channels.
    QSet<int> closed;
    const QRegularExpression channel(QStringLiteral("<Channel>(\\d+)</Channel>"));
    for (const QString &call : CallsOf(TakeSkeletonCalls(), QStringLiteral("CloseStream")))
        closed.insert(channel.match(call).captured(1).toInt());
    // Compared as a set, since the order in which the two monitors are closed does not matter.
    // Channels 0 and 1 are the first and the second monitor.
    QCOMPARE(closed, (QSet<int> {0, 1}));

    logIn(8191);
    // A new user is logged in, so a missing right cannot be what keeps the count at 0: the hidden
    // tiles have lost their monitors.
    hidden->ExecuteShowAction();
    QCOMPARE(m_d.session->GetStreamCount(), 0);
}

// ---- Drops --------------------------------------------------------------------------------------

void tst_DecoderPanel::drops_data()
{
    // What is already covered by something else in the drag is left out: a channel by its recorder
    // and a member by its group. A table gives its first row only.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("rows"); // "kind:name"; a group is "0:group"
    QTest::addColumn<int>("groups");
    QTest::addColumn<QStringList>("devices");
    QTest::newRow("recorder and its channel")
        << UI::kPxTreeDragFormat << QStringList {"1:Recorder", "2:Gate"} << 0 << QStringList {"Recorder"};
    QTest::newRow("group and its member")
        << UI::kPxTreeDragFormat << QStringList {"0:group", "1:Door"} << 1 << QStringList {};
    QTest::newRow("channel alone") << UI::kPxTreeDragFormat << QStringList {"2:Yard"} << 0 << QStringList {"Yard"};
    QTest::newRow("table: the first row")
        << UI::kPxTableDragFormat << QStringList {"1:Door", "1:Recorder"} << 0 << QStringList {"Door"};
}

// Builds a small model with the roles of the real trees, writes drag data from it and compares the
// groups and devices the panel then asks to connect.
void tst_DecoderPanel::drops()
{
    QFETCH(QString, format);
    QFETCH(QStringList, rows);
    QFETCH(int, groups);
    QFETCH(QStringList, devices);
    // The membership is entered on both sides, in the group's list and in the camera.
    TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
    group->strGuid = QGlobalConfig::CreateGUID();
    group->lstDevices << m_d.camera;
    QVERIFY(m_hub->CreateDeviceGroup(group, false));
    m_d.camera->AddGroup(group);

    auto panel = makePanel();
    QStandardItemModel model;
    QTreeView view;
    view.setModel(&model);
    const QMap<QString, TySpDeviceInfo> byName {
        {"Recorder", m_d.recorder}, {"Gate", m_d.channel2}, {"Yard", m_d.channel1}, {"Door", m_d.camera}};
    QModelIndexList indexes;
    for (const QString &row : rows) {
        auto *item = new QStandardItem(row);
        const int kind = row.section(QLatin1Char(':'), 0, 0).toInt();
        const QString name = row.section(QLatin1Char(':'), 1);
        if (format == UI::kPxTableDragFormat) {
            // The two sources store their rows differently: a table has the device in the first
            // user role, a tree has the kind there and the group or device in the next role.
            item->setData(QVariant::fromValue(byName.value(name)), Qt::UserRole + 1);
        } else {
            item->setData(kind, Qt::UserRole + 1);
            item->setData(kind == 0 ? QVariant::fromValue(group) : QVariant::fromValue(byName.value(name)),
                          Qt::UserRole + 2);
        }
        model.appendRow(item);
        indexes << item->index();
    }
    auto *mime = new QMimeData;
    mime->setData(format, UI::writePxDragData(&model, indexes));
    QSignalSpy asks(panel.get(), &DecoderPanel::signalNeedConnectDevices);
    // The event does not own the mime data, so the same bytes can serve the second event below and
    // are deleted only after both.
    QDropEvent event(QPointF(1, 1), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(panel->SetDevice(&event, &view, -1));
    QCOMPARE(asks.count(), 1);
    // The signal's arguments are the groups, the devices and the tile, in this order.
    QCOMPARE(asks.first().at(0).value<QList<TySpDeviceGroupInfo>>().size(), groups);
    QStringList names;
    for (const TySpDeviceInfo &device : asks.first().at(1).value<QList<TySpDeviceInfo>>())
        names << device->GetDeviceName();
    QCOMPARE(names, devices);
    // The same bytes from a source that is no view of this process are never read.
    QDropEvent foreign(QPointF(1, 1), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!panel->SetDevice(&foreign, nullptr, -1));
    QCOMPARE(asks.count(), 1);
    delete mime;
}

// The address must be a plain host. Text with a path or a user part gives an empty URL and not one
// that leads to a different host, and an IPv6 address is put in brackets so its colons are not
// read as the port.
void tst_DecoderPanel::webPageAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url");
    QTest::newRow("IPv4") << "192.168.0.10" << 8000 << "http://192.168.0.10:8000";
    QTest::newRow("IPv6") << "fe80::1" << 80 << "http://[fe80::1]:80";
    QTest::newRow("a path is no host") << "10.0.0.1/admin?x" << 80 << "";
    QTest::newRow("a user part is no host") << "evil@10.0.0.1" << 80 << "";
    QTest::newRow("empty") << "" << 80 << "";
}

void tst_DecoderPanel::webPageAddress()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, url);
    auto panel = makePanel();
    TySpDeviceInfo device = makeRecord(PX_DEVICE_DOROZE_SDK_DECODER, QStringLiteral("web"), 50, address);
    // The port in the URL is the device's setup port, not its HTTP or stream port.
    device->SetSetupPort(unsigned(port));
    QCOMPARE(panel->DeviceWebPage(device).toString(), url);
}

void tst_DecoderPanel::snapshotCommandChecksTheRight_data()
{
    QTest::addColumn<qint64>("authority");
    QTest::addColumn<int>("asked");
    QTest::newRow("every right") << qint64(8191) << 1;
    QTest::newRow("live and snapshot") << qint64(1 | 16) << 1;
    QTest::newRow("live only") << qint64(1) << 0;
}

// Calls the command slot directly, past the button, so the right must be checked by the command
// itself and not only by hiding the button.
void tst_DecoderPanel::snapshotCommandChecksTheRight()
{
    QFETCH(qint64, authority);
    QFETCH(int, asked);
    logIn(authority);
    auto panel = makePanel();
    int asks = 0;
    QString proposed;
    // Takes the place of the file name question. The empty answer counts as cancelled, so no
    // picture is saved.
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker([&](QWidget *, const QString &, const QString &path, const QString &) {
        ++asks;
        proposed = path;
        return QString(); // cancelled
    });
    panel->slotClickMenuButtons(DecoderPanel::CmdSnapshot);
    // The function above refers to local variables, so it is removed before a check can fail and
    // leave this test early.
    REZEZIVED2::LiveSnapshot::SetSaveNameAsker(nullptr);
    QCOMPARE(asks, asked);
    if (asked)
        QVERIFY2(proposed.endsWith(QStringLiteral(".bmp")), qPrintable(proposed));
}

// Creates a full application object, which the widgets of the panel need.
QTEST_MAIN(tst_DecoderPanel)
#include "tst_decoderpanel.moc"
