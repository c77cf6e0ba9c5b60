// The live wall end to end under Xvfb and openbox: a harness window with a device tree and a live
// panel, a camera stored in a real configuration database whose model leads to the camera
// plug-in, probed on lighttpd and streaming from the tests' RTSP server, and a user logged in.
// xdotool drags the camera from the tree onto a tile; the test reads the screen from the X server.
#include "LivePanel.h"

#include "LighttpdPeer.h"
#include "RtspPeer.h"
#include "SessionRegistry.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "TestUsers.h"
#include "WallHarness.h"
#include "XDrag.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QIODevice>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

#include <functional>
#include <memory>

using REZEZIVED2::LivePanel;

namespace {

// The model given to both the stored device and the session; IsReady() in initTestCase checks that
// it led to an adapter.
constexpr int kCameraModel = 6; // the catalogue's maker camera, served by the camera plug-in
// Upper limit for the waits on a picture, 30 seconds.
constexpr int kPictureMs = 30000;
// Set on the device and compared with the captions of tiles 0 and 1.
const QString kCameraName = QStringLiteral("gate camera");

using HarnessWindow = WallHarness<LivePanel>;

// Press at `from`, move to `to` in steps, release; xdotool runs while the test's loop turns.
QProcess *drag(QPoint from, QPoint to)
{
    // The caller waits only for the start of the process. The tree and the panel take their mouse
    // events from this process's event loop, so blocking until xdotool ends would stall the drag.
    return XDrag::start(XDrag::dragArgs(from, to));
}

} // namespace

// The slots run in the order they are declared and share one wall. The first puts the camera in
// tile 0, and the next two need it there. The second empties tile 1 again and the third returns to
// two by two, which is the state the last one counts on: one display of the stream and a free tile
// 2. A slot run by itself or moved up therefore fails.
class tst_LiveWall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dragFromTheTreeShowsTheCamera();
    void connectRequestSharesTheStream();
    void layoutChoosesTheStream();
    void dropFromAnotherProgramIsRefused();

private:
    void requirePeers();
    // Part of the screen as the X server has it.
    QImage screenshot(const QRect &globalRect, const QString &name);
    // The part of a tile that shows only picture, in screen coordinates; an empty rectangle if the
    // display has no such tile.
    QRect tileOnScreen(int tile);
    // Tells from two screenshots whether the picture in the tile changes.
    bool tileMoves(int tile, const QString &name);

    // Holds the configuration data of the run and the screenshots, and is removed with the test
    // object.
    QTemporaryDir m_root;
    QTemporaryDir m_web;
    RtspPeer m_rtsp;
    LighttpdPeer m_lighttpd;
    // Empty when both servers run; otherwise the error of the first one that failed to start.
    QString m_peerError;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    TySpDeviceInfo m_camera;
    // Created by the manager's Add() and not deleted here; null until then.
    CXDIManage *m_session = nullptr;
    std::unique_ptr<HarnessWindow> m_window;
    // Taken once the RTSP server runs and before the session connects, so that a search from here
    // also covers the requests made by earlier slots.
    int m_rtspMark = 0;
};

// Belongs at the head of each test slot: when a server did not start, initTestCase returned early
// and m_window and m_session are still null.
#define REQUIRE_PEERS() RURIDURE_REQUIRE(m_peerError.isEmpty(), m_peerError)

void tst_LiveWall::initTestCase()
{
    // xdotool and import work on an X server, so on another platform neither the drags nor the
    // screenshots would reach these windows.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    for (const char *tool : {"xdotool", "import", "sqlite3"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    QVERIFY(m_root.isValid());
    QVERIFY(m_web.isValid());
    // Has to be set before m_hub->init(), so that data paths looked up from then on lie in the
    // temporary directory and not in the user's own.
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());

    QVERIFY(QDir().mkpath(m_web.filePath(QStringLiteral("docroot"))));
    QFile config(m_web.filePath(QStringLiteral("docroot/config.txt")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("model=gate\nhttps_mode=HTTP\n");
    // Closed before lighttpd starts, so that the buffered text is on disk when the server reads
    // it.
    config.close();
    QString error;
    // The second server is tried only if the first one started, so m_peerError keeps the first
    // cause. The stream is asked to move because tileMoves() needs a changing picture.
    if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &error))
        m_peerError = error;
    else if (!m_rtsp.start({QStringLiteral("--moving")}, &error))
        m_peerError = error;
    // Returning here does not fail the setup; each slot reports the error itself through
    // REQUIRE_PEERS.
    if (!m_peerError.isEmpty())
        return;
    m_rtspMark = m_rtsp.mark();

    QString skinError;
    m_skin = loadSkin(0, &skinError);
    QVERIFY2(m_skin, qPrintable(skinError));
    m_hub = QGlobalConfig::GetInstance();
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;

    // The camera's high profile is the 1080p mount, its low one the 640x360 mount.
    m_camera = TySpDeviceInfo(new DEVICE_INFO);
    m_camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    m_camera->SetXDIModelID(kCameraModel);
    m_camera->SetDeviceName(kCameraName);
    m_camera->SetAddress(QStringLiteral("127.0.0.1"));
    // Both ports are read from the running servers, so the device can only be filled in after they
    // have started.
    m_camera->SetHTTPPort(unsigned(m_lighttpd.port()));
    m_camera->SetStreamPort(unsigned(m_rtsp.port()));
    m_camera->SetEnableSSL(false);
    m_camera->SetLoginID(QStringLiteral("admin"));
    m_camera->SetLoginPassword(QStringLiteral("secret"));
    m_camera->SetProtocolType(2);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(m_rtsp.port());
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port());
    m_camera->streamProfiles.insert(0, high);
    m_camera->streamProfiles.insert(1, low);
    // These numbers are the keys used in streamProfiles above: 0 leads to /h264 and 1 to
    // /h264inband.
    m_camera->SetHighStream(0);
    m_camera->SetLowStream(1);
    QVERIFY(m_hub->CreateDevice(m_camera, true, false));

    JoinSessionRegistry(m_hub);
    QDeviceEventManager::GetInstance()->AddDeviceStatus(m_camera);
    m_session = GetXDIManager()->Add(PX_DEVICE_DOROZE_CAMERA, m_camera->GetGuid(), kCameraModel, false);
    QVERIFY(m_session);
    // The device carries the ID of its session; it is known only after Add().
    m_camera->SetManagerID(unsigned(m_session->GetManagerID()));
    QVERIFY2(m_session->GetLiveAdapter()->IsReady(), "the catalogue did not lead to the camera plug-in");
    // The RTSP port comes before the HTTP port. Both are plain numbers, so the compiler would not
    // notice a swap.
    QVERIFY(m_session->Connect(m_camera->GetAddress(), m_rtsp.port(), m_lighttpd.port(), m_camera->GetLoginID(),
                               m_camera->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    CAppServices::GetInstance()->GetMMTimer()->Start();

    // An operator with every right is logged in.
    TySpUserInfo user = NewTestUser(QStringLiteral("operator"), QStringLiteral("operator-pw"));
    QVERIFY(m_hub->CreateUser(user, true));
    m_hub->Set_LoginUser(user->id, false);

    // The harness: a device tree that writes the trees' drag format, beside a live panel.
    m_window.reset(
        new HarnessWindow(QStringLiteral("live wall harness"), [this](QWidget *parent, MainFrame_callback *callback) {
            return new LivePanel(m_hub, parent, &m_container, callback, 0);
        }));
    m_window->addRow(m_camera, 1);
    QVERIFY(m_window->showPlaced());
    // Two by two: the device is large on screen and asks for its main stream.
    m_window->panel->ChangeLayout(10001);
    // The slots use tiles 0, 1 and 2, so the page must have its four tiles before any of them
    // runs.
    QCOMPARE(m_window->panel->m_pDisplay->GetViewCount(10001), 4);
    QVERIFY(m_window->panel->IsOnScreen());
}

void tst_LiveWall::cleanupTestCase()
{
    // The window goes first, while the hub, the session and the servers that its panel works with
    // are still there.
    m_window.reset();
    LeaveSessionRegistry(m_hub);
    m_rtsp.stop();
    m_lighttpd.stop();
}

QImage tst_LiveWall::screenshot(const QRect &rect, const QString &name)
{
    // The file stays in m_root under this name, where tileMoves() finds it again if the comparison
    // fails.
    return ScreenPart(rect, m_root.filePath(name + QStringLiteral(".png")));
}

QRect tst_LiveWall::tileOnScreen(int tile)
{
    QRect rect;
    if (!m_window->panel->m_pDisplay->GetRect(tile, rect))
        return QRect();
    QWidget *surface = m_window->panel->m_pDisplay->GetSurface();
    // Inside the tile, clear of its frame and caption bar.
    const QRect inner = rect.adjusted(8, 30, -8, -8);
    // GetRect() answers in the surface's coordinates, hence the mapping. A tile of 400 x 300 at
    // (0, 0) gives an area of 384 x 262 that starts at (8, 30) on the surface.
    return QRect(surface->mapToGlobal(inner.topLeft()), inner.size());
}

// Compares two shots taken a second apart at every second pixel in both directions, which is a
// quarter of the area. The limit of a fortieth of the area is thus a tenth of the samples: 384 x
// 262 has 25152 samples, and more than 2515 of them must differ.
bool tst_LiveWall::tileMoves(int tile, const QString &name)
{
    const QRect area = tileOnScreen(tile);
    const QImage first = screenshot(area, name + QStringLiteral("-a"));
    // Turns the event loop while waiting, so that the panel can go on drawing; a plain sleep would
    // freeze the picture.
    QTest::qWait(1000);
    const QImage second = screenshot(area, name + QStringLiteral("-b"));
    // pixel() needs valid images of one size, so a missing or odd screenshot counts as no
    // movement.
    if (first.isNull() || first.size() != second.size())
        return false;
    int differing = 0;
    for (int y = 0; y < first.height(); y += 2)
        for (int x = 0; x < first.width(); x += 2)
            if (first.pixel(x, y) != second.pixel(x, y))
                ++differing;
    const bool moved = differing > (first.width() * first.height()) / 40;
    // The shots in m_root vanish with the test object, so a failed pair is copied to the build
    // directory.
    if (!moved) {
        // Kept for whoever reads the failure.
        QFile::copy(m_root.filePath(name + QStringLiteral("-a.png")),
                    QStringLiteral(TEST_BIN_DIR "/") + name + QStringLiteral("-a.png"));
        QFile::copy(m_root.filePath(name + QStringLiteral("-b.png")),
                    QStringLiteral(TEST_BIN_DIR "/") + name + QStringLiteral("-b.png"));
    }
    return moved;
}

void tst_LiveWall::dragFromTheTreeShowsTheCamera()
{
    REQUIRE_PEERS();
    LivePanel *panel = m_window->panel;
    const QModelIndex row = m_window->model->index(0, 0);
    // visualRect() is relative to the viewport, not to the tree widget, so the mapping has to
    // start from the viewport.
    const QPoint from = m_window->tree->viewport()->mapToGlobal(m_window->tree->visualRect(row).center());
    QRect tile0;
    QVERIFY(panel->m_pDisplay->GetRect(0, tile0));
    const QPoint to = panel->m_pDisplay->GetSurface()->mapToGlobal(tile0.center());
    QProcess *xdotool = drag(from, to);
    QVERIFY2(xdotool->waitForStarted(5000), "xdotool did not start");

    QVERIFY2(WaitWithEvents([&] { return panel->GetDeviceID(0) == m_camera->GetGuid(); }, 20000),
             "the drop did not put the camera in the tile");
    QCOMPARE(m_session->GetStreamCount(), 1);
    QCOMPARE(m_session->GetStreamDisplayCount(m_camera->GetGuid()), 1);
    // The flag only says what the display believes; tileMoves() then confirms it with pixels read
    // from the X server.
    QVERIFY2(WaitWithEvents([&] { return panel->m_pDisplay->IsVideoOn(0); }, kPictureMs), "no picture in the tile");
    QVERIFY(tileMoves(0, QStringLiteral("dragged")));
    QCOMPARE(panel->m_pDisplay->GetCaption(0), kCameraName);
    QVERIFY(panel->m_pDisplay->IsEnableControl(0));
    // The operator's rights and the camera's abilities decide the tile's buttons.
    QVERIFY(panel->m_pDisplay->IsShowControlBtn(0, DISP_BTN_SNAPSHOT));
    QVERIFY(panel->m_pDisplay->IsShowControlBtn(0, DISP_BTN_INSTANT_PLAYBACK));
    QVERIFY(panel->m_pDisplay->IsShowControlBtn(0, DISP_BTN_EMERGENCY_RECORD));
    // The operator has every right, so it is the camera's abilities that keep these two buttons
    // away.
    QVERIFY(!panel->m_pDisplay->IsShowControlBtn(0, DISP_BTN_PTZ_MODE));
    QVERIFY(!panel->m_pDisplay->IsShowControlBtn(0, DISP_BTN_WIPER));
}

void tst_LiveWall::connectRequestSharesTheStream()
{
    REQUIRE_PEERS();
    LivePanel *panel = m_window->panel;
    // Tile 0 is still filled by the drag of the slot before, which makes tile 1 the first free
    // one.
    QVERIFY(panel->GetDeviceID(0) == m_camera->GetGuid());
    // The result is compared right after the emit, without a turn of the event loop, so the
    // request has to be handled within the emit itself.
    emit panel->signalNeedConnectDevices({}, {m_camera}, -1);
    // The first free tile of the page; the camera's one stream now draws into both tiles.
    QCOMPARE(panel->GetDeviceID(1), m_camera->GetGuid());
    QCOMPARE(m_session->GetStreamCount(), 1);
    QCOMPARE(m_session->GetStreamDisplayCount(m_camera->GetGuid()), 2);
    QVERIFY2(WaitWithEvents([&] { return panel->m_pDisplay->IsVideoOn(1); }, kPictureMs), "no picture in tile 1");
    QVERIFY(tileMoves(1, QStringLiteral("requested")));
    QCOMPARE(panel->m_pDisplay->GetCaption(1), kCameraName);
    // Closing one of them keeps the stream for the other.
    panel->CloseStream(1);
    QCOMPARE(panel->GetDeviceID(1), QString());
    QCOMPARE(m_session->GetStreamCount(), 1);
    // Back to one display, as the count at the end of dropFromAnotherProgramIsRefused() expects.
    QCOMPARE(m_session->GetStreamDisplayCount(m_camera->GetGuid()), 1);
}

void tst_LiveWall::layoutChoosesTheStream()
{
    REQUIRE_PEERS();
    LivePanel *panel = m_window->panel;
    // Clears the tile first, so that the size comes from a frame that arrives after the call and
    // not from the picture of the layout before. Without a picture in time it gives an invalid
    // size, which equals neither of the expected ones.
    auto pictureSize = [&] {
        QImage image;
        QString name;
        panel->m_pDisplay->ClearVideo(0);
        if (!WaitWithEvents([&] { return panel->m_pDisplay->GetImage(0, image, name); }, kPictureMs))
            return QSize();
        return image.size();
    };
    QCOMPARE(pictureSize(), QSize(1920, 1080));
    // The URL in the request may end at the mount or go on with a track path. The space or slash
    // after the name keeps /h264inband from matching. The second search is short because the first
    // has already given the request its time.
    QVERIFY(m_rtsp.waitForLine(m_rtspMark, QStringLiteral("REQUEST "), QStringLiteral("/h264 "), 20000)
            || m_rtsp.waitForLine(m_rtspMark, QStringLiteral("REQUEST "), QStringLiteral("/h264/"), 1000));

    panel->ChangeLayout(10002);
    QVERIFY(m_rtsp.waitForLine(m_rtspMark, QStringLiteral("REQUEST "), QStringLiteral("/h264inband"), 20000));
    // A late frame of the main stream may still arrive after the change of layout, so the size is
    // read again until the second stream shows. A single reading can itself wait up to kPictureMs,
    // so the whole may take longer than that limit.
    QVERIFY2(WaitWithEvents([&] { return pictureSize() == QSize(640, 360); }, kPictureMs),
             "three by three did not bring the second stream");

    // Also restores the two by two page for the slot that follows.
    panel->ChangeLayout(10001);
    QVERIFY2(WaitWithEvents([&] { return pictureSize() == QSize(1920, 1080); }, kPictureMs),
             "two by two did not bring the main stream back");
}

void tst_LiveWall::dropFromAnotherProgramIsRefused()
{
    REQUIRE_PEERS();
    LivePanel *panel = m_window->panel;
    // Two spies tell a refused drop from one that never arrived: drops must count one while asks
    // stays at zero.
    QSignalSpy asks(panel, &LivePanel::signalNeedConnectDevices);
    auto *surface = qobject_cast<CVistaroSurface *>(panel->m_pDisplay->GetSurface());
    QVERIFY(surface);
    QSignalSpy drops(surface, &CVistaroSurface::signalDropEvent);
    ForeignDragSource source;
    QPoint from;
    QString failure;
    // Fills in the point where the drag has to begin, or the reason why the other program did not
    // start.
    QVERIFY2(source.start(300, 760, &from, &failure), qPrintable(failure));
    QRect tile2;
    QVERIFY(panel->m_pDisplay->GetRect(2, tile2));
    QProcess *xdotool = drag(from, panel->m_pDisplay->GetSurface()->mapToGlobal(tile2.center()));
    QVERIFY2(xdotool->waitForStarted(5000), "xdotool did not start");
    QVERIFY2(source.waitForDragEnd(15000), "the other program's drag did not end");
    // Gives a late connect request time to show up before the count of zero is checked.
    QTest::qWait(500);
    // The drop reached the tile, carrying the trees' format with another process's addresses.
    QCOMPARE(drops.count(), 1);
    QCOMPARE(asks.count(), 0);
    QCOMPARE(panel->GetDeviceID(2), QString());
    // Only tile 0 still draws the stream.
    QCOMPARE(m_session->GetStreamDisplayCount(m_camera->GetGuid()), 1);
}

QTEST_MAIN(tst_LiveWall)
#include "tst_livewall.moc"
