// A recorder of the tests' peers (tests/peers/rzt_recorder.py, eight channels) stored in a real
// configuration database and connected through the session registry and the recorder plug-in, a
// live wall of 2 x 2 over two pages on its session, and the event pop-ups the main window opens
// for it (Ruridure::slotShowEventPopupWindow, reused after its dwell as the shell reuses it). The
// recorder's last channel masks on its main and its second live connection say which channels it
// sends and on which stream; the pop-up's tile counts the pictures it draws.
#include "DevicePeer.h"
#include "RztRecords.h"
#include "TestRequire.h"

#include "Config/GlobalConfig.h"
#include "Live/LivePanel.h"
#include "Live/QuickViewDlg.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Shell/AppCommon.h"
#include "Shell/Ruridure.h"
#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kRztModel = 7;
constexpr int kRztProtocol = 2;
constexpr int kChannels = 8;
constexpr int kGrid2x2 = 10001;
// The main stream's mask, then the second stream's.
using Masks = QPair<qint64, qint64>;

// The last live channel mask the recorder was sent on a live connection ("stream1" the main
// stream, "stream2" the second); none (0) before the first.
qint64 lastMask(DevicePeer &recorder, const char *stream)
{
    return qMax<qint64>(0, RztRecords::lastMask(recorder, stream));
}

} // namespace

class tst_RecorderPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void popupsBesideThePagedWall();
    void aPopUpOfARemovedChannelCloses();

private:
    Masks masks() { return {lastMask(m_recorder, "stream1"), lastMask(m_recorder, "stream2")}; }
    // The pop-up's tile drew `more` pictures from now on.
    bool popupDraws(QuickViewDlg *view, int more);

    QTemporaryDir m_root;
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};
    QString m_peerError;
    TySpDeviceInfo m_device;
    CXDIManage *m_session = nullptr;
};

void tst_RecorderPopups::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    // One moving H.264 clip for every channel, with delimiters, no B-frames.
    const QString clip = m_root.filePath(QStringLiteral("channel.h264"));
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("testsrc=size=320x180:rate=25"),
                  QStringLiteral("-t"),
                  QStringLiteral("4"),
                  QStringLiteral("-pix_fmt"),
                  QStringLiteral("yuv420p"),
                  QStringLiteral("-c:v"),
                  QStringLiteral("libx264"),
                  QStringLiteral("-g"),
                  QStringLiteral("25"),
                  QStringLiteral("-bf"),
                  QStringLiteral("0"),
                  QStringLiteral("-bsf:v"),
                  QStringLiteral("h264_metadata=aud=insert"),
                  QStringLiteral("-f"),
                  QStringLiteral("h264"),
                  clip});
    QVERIFY2(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0 && QFileInfo(clip).size() > 0,
             ffmpeg.readAll().constData());
    QString error;
    if (!m_recorder.start({QStringLiteral("--cameras"), QString::number(kChannels), QStringLiteral("--channel-clips"),
                           clip, QStringLiteral("--fps"), QStringLiteral("25")},
                          &error)) {
        m_peerError = error;
        return;
    }

    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QVERIFY(hub->init());
    GetXDIManager()->SetGlobalConfig(hub);
    hub->SetXDIManager(GetXDIManager()->GetHubInterface());
    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    hub->SetSkinLibrary(skin);
    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    hub->SetVxContainer(window);
    CAppServices::GetInstance()->GetMMTimer()->Start();
    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(hub->IsLogined());

    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_NVR);
    recorder->SetXDIModelID(kRztModel);
    recorder->SetXDIProtocolID(kRztProtocol);
    recorder->SetDeviceName(QStringLiteral("Vault"));
    recorder->SetAddress(QStringLiteral("127.0.0.1"));
    recorder->SetHTTPPort(unsigned(m_recorder.webPort()));
    recorder->SetStreamPort(unsigned(m_recorder.port()));
    recorder->SetSearchPort(unsigned(m_recorder.port()));
    recorder->SetSetupPort(unsigned(m_recorder.port()));
    recorder->SetEnableSSL(false);
    recorder->SetLoginID(QStringLiteral("admin"));
    recorder->SetLoginPassword(QStringLiteral("secret"));
    recorder->SetDeviceMaxChannel(unsigned(kChannels));
    recorder->SetConfigTxt(QStringLiteral("name=Vault\nauth_api=2\n"));
    for (int channel = 0; channel < kChannels; ++channel) {
        TySpDeviceInfo camera(new DEVICE_INFO);
        camera->SetDeviceType(PX_DEVICE_CHILD_CAMERA);
        camera->SetXDIModelID(kRztModel);
        camera->SetXDIProtocolID(kRztProtocol);
        camera->SetDeviceName(QStringLiteral("Cam %1").arg(channel + 1, 2, 10, QLatin1Char('0')));
        camera->SetAddress(recorder->GetAddress());
        camera->SetDeviceChannel(unsigned(channel));
        recorder->childDevices << camera;
    }
    // As the hub's load at start-up derives them: without, the record compares unequal with its
    // own copy, and a Setup apply would count the recorder changed.
    DEVICE_INFO::setDevicePtzInfo(*recorder);
    QVERIFY(hub->CreateDevice(recorder, true, true));
    m_device = recorder;
    m_session = GetXDIManager()->Get(int(recorder->GetManagerID()));
    QVERIFY2(m_session, "the hub made no session for the recorder");
    QVERIFY2(m_session->GetLiveAdapter()->IsReady(), "the catalogue did not lead to the recorder plug-in");
    QVERIFY(m_session->Connect(recorder->GetAddress(), m_recorder.port(), m_recorder.webPort(), recorder->GetLoginID(),
                               recorder->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->IsLoggedIn(), 30000);
}

void tst_RecorderPopups::cleanupTestCase()
{
    if (Ruridure::HasInstance())
        Ruridure::GetInstance()->slotCloseQuickView();
    GetXDIManager()->DeleteAll();
    QGlobalConfig::GetInstance()->SetXDIManager(nullptr);
    CAppServices::ReleaseInstance();
    m_recorder.stop();
}

bool tst_RecorderPopups::popupDraws(QuickViewDlg *view, int more)
{
    CVistaro *display = view && view->GetDisplayPanel() ? view->GetDisplayPanel()->m_pDisplay : nullptr;
    if (!display)
        return false;
    const quint64 start = display->GetPictureCount(0);
    QDeadlineTimer deadline(30000);
    while (display->GetPictureCount(0) < start + quint64(more)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// The faults: the wall chose the recorder's channels alone, as if a pop-up had a connection of its
// own, and a pop-up chose them for the wall. A pop-up of a channel the wall holds on its page not
// shown sent no mask and drew nothing; the event pop-up, reused, moved the wall's channel to the
// second stream for good; a page turn of the wall froze a pop-up of a channel it had shown.
void tst_RecorderPopups::popupsBesideThePagedWall()
{
    if (!m_peerError.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerError);
    Ruridure *window = Ruridure::GetInstance();
    QList<TySpDeviceInfo> cameras = m_device->childDevices;
    QCOMPARE(cameras.size(), kChannels);

    // CAM01-04 on the first page, CAM05-08 on the second; the first shown, on the main stream.
    REZEZIVED2::LivePanel wall(QGlobalConfig::GetInstance(), nullptr, window, nullptr, 0);
    wall.resize(800, 600);
    wall.ChangeLayout(kGrid2x2);
    QCOMPARE(wall.m_pDisplay->GetViewCount(wall.GetViewLayout()), 4);
    wall.m_pDisplay->SetCurPage(1);
    for (int tile = 0; tile < kChannels; ++tile) {
        int next = tile;
        QVERIFY(wall.DeviceConnectStream(next, cameras[tile], false));
        QCOMPARE(wall.GetDeviceID(tile), cameras.at(tile)->GetGuid());
    }
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0x0F, 0x00), 20000);
    const auto turnTo = [&wall](int page) {
        wall.m_pDisplay->SetCurPage(page);
        wall.RelayViewLayout(4);
    };

    // A motion of CAM05: its pop-up plays, on the second stream.
    window->slotShowEventPopupWindow(cameras.at(4), 0, 600);
    QuickViewDlg *view = window->GetQuickView();
    QVERIFY(view && view->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0x0F, 0x10), 20000);
    QVERIFY2(popupDraws(view, 25), "the pop-up of a channel off the wall's page draws nothing");

    // Its dwell over, the next motion, CAM01's, reuses it: the wall's CAM01 stays on the main
    // stream; the pop-up draws CAM01 from it.
    window->slotCloseQuickView();
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0x0F, 0x00), 20000);
    window->slotShowEventPopupWindow(cameras.at(0), 0, 600);
    QCOMPARE(window->GetQuickView(), view);
    QVERIFY(view->isVisible());
    QVERIFY2(popupDraws(view, 25), "the reused pop-up draws nothing");
    QVERIFY(m_recorder.command(QStringLiteral("SYNC")));
    QCOMPARE(masks(), Masks(0x0F, 0x00));

    // The wall turns to its second page: CAM01 goes on for the pop-up, on the second stream.
    turnTo(2);
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0xF0, 0x01), 20000);
    QVERIFY2(popupDraws(view, 25), "the pop-up froze when the wall turned its page");
    turnTo(1);
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0x0F, 0x00), 20000);

    // Closed, it leaves the wall's channels as the wall wants them.
    window->slotCloseQuickView();
    QVERIFY(!view->isVisible());
    QVERIFY(m_recorder.command(QStringLiteral("SYNC")));
    QCOMPARE(masks(), Masks(0x0F, 0x00));
    wall.CloseStreamAll();
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0x00, 0x00), 20000);
}

// The fault: a Setup apply that removed a channel deleted no session (its recorder's stays), and a
// pop-up heard only of sessions that went: a pop-up of the channel stayed open and the recorder
// went on sending the channel for it. It closes as a pop-up of a removed recorder does.
void tst_RecorderPopups::aPopUpOfARemovedChannelCloses()
{
    if (!m_peerError.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerError);
    Ruridure *window = Ruridure::GetInstance();
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const TySpDeviceInfo camera = m_device->childDevices.last();
    QVERIFY(camera);
    // As the device tree's "Quick View" opens one: a window of its own, deleted when it closes.
    QPointer<QuickViewDlg> view = new QuickViewDlg(camera, window, true, QDateTime::currentDateTime(), GetXDIManager(),
                                                   nullptr, Qt::WindowFlags());
    view->show();
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0x00, 0x80), 20000);
    QVERIFY2(popupDraws(view, 25), "the pop-up of the channel draws nothing");

    // The Setup window's copy without the channel, applied as its Save applies it.
    QGlobalConfig copy;
    copy.Set_LoginUser(hub->Get_LoginUser(), false);
    copy.SetSkinLibrary(hub->GetSkinLibrary());
    QVERIFY(copy.init());
    TySpDeviceInfo removed = copy.GetDeviceByUniqueKey(camera->GetUniqueKey());
    QVERIFY(removed);
    QVERIFY(copy.DeleteDevice(removed, false));
    REZEZIVED2::MainPanel panel(0, nullptr, window, false);
    QCOMPARE(panel.ReloadDeviceConfigData(&copy), QStringList());
    QVERIFY(!hub->GetDevice(camera->GetGuid()));
    QCOMPARE(GetXDIManager()->Get(int(m_device->GetManagerID())), m_session);

    QTRY_VERIFY_WITH_TIMEOUT(!view, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(masks(), Masks(0x00, 0x00), 20000);
}

QTEST_MAIN(tst_RecorderPopups)
#include "tst_recorderpopups.moc"
