// "Quick View" of the Devices page: the camera of the current row plays in a pop-up of its own
// through the configuration copy's own session registry, as in the Setup window, while the live
// hub does not even know the camera. The camera is the maker's (catalogue model 6), probed on
// lighttpd and streamed by the real RTSP server. A kind without a quick view, or a copy without a
// registry of its own, opens nothing.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "LighttpdPeer.h"
#include "Live/QuickViewDisplyaWidget.h"
#include "Live/QuickViewDlg.h"
#include "RtspPeer.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/Device/PollingCameraStatus.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "vistaro/Vistaro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each test builds a fresh configuration copy with its own session registry, puts one device in
// it, shows the Devices page over that copy and asks for the quick view. What is checked is the
// set of pop-ups parented to the page and, for the playing case, the RTSP peer's log and the
// display's picture counter. The live hub, the skin and both network peers are set up once and
// shared by the tests, whereas the copy and its registry are replaced around each one.
constexpr int kCameraModel = 6; // the catalogue's maker camera, served by the camera plug-in
// Upper bound in milliseconds for each single wait on the stream, not for the whole test: PLAY,
// first video, further pictures and CLOSED each get their own 30 seconds.
constexpr int kPictureMs = 30000;

// Stands in for the Setup window's callback and ignores enable requests. The same object has to be
// given to SetWindow and ClearWindow.
class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

} // namespace

class TestSetupQuickView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void currentCameraPlaysThroughTheCopy();
    void recorderOpensNothing();
    void copyWithoutItsOwnRegistryOpensNothing();

private:
    TySpDeviceInfo camera();
    std::unique_ptr<QDeviceRegisterGroupDlg> pageShowing(const TySpDeviceInfo &device);

    QTemporaryDir m_home;
    QTemporaryDir m_web;
    TestContainer m_container;
    NoWindow m_window;
    RtspPeer m_rtsp;
    LighttpdPeer m_lighttpd;
    // Holds a peer's start error instead of failing initTestCase, which would make Qt Test skip
    // every test. Only the playing test checks it, so the two refusal tests run without the peers.
    QString m_peerError;
    // The registry is given a raw pointer to the copy and the copy the registry's hub interface,
    // so neither may be used once the other is gone.
    std::unique_ptr<QGlobalConfig> m_copy;
    std::unique_ptr<CXDIManager> m_registry;
};

void TestSetupQuickView::initTestCase()
{
    QVERIFY(m_home.isValid() && m_web.isValid());
    // Has to be set before a hub opens its databases, otherwise they would land in the real user's
    // data folder.
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    QVERIFY(QDir().mkpath(m_web.filePath(QStringLiteral("docroot"))));
    QFile config(m_web.filePath(QStringLiteral("docroot/config.txt")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("model=gate\nhttps_mode=HTTP\n");
    config.close();
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    // The live hub as the program has it: its databases open, its own registry, no camera.
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    QVERIFY(live->init());
    live->SetSkinLibrary(skin);
    GetXDIManager()->SetGlobalConfig(live);
    live->SetXDIManager(GetXDIManager()->GetHubInterface());
    live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    CAppServices::GetInstance()->GetMMTimer()->Start();
    // The RTSP peer is started only if lighttpd came up, so m_peerError names the first failure.
    if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &error))
        m_peerError = error;
    else if (!m_rtsp.start({}, &error))
        m_peerError = error;
}

void TestSetupQuickView::cleanupTestCase()
{
    GetXDIManager()->DeleteAll();
    QGlobalConfig::GetInstance()->SetXDIManager(nullptr);
    CAppServices::ReleaseInstance();
    DevFindersingleton<DevFinder>::m_single.clear();
    m_rtsp.stop();
    m_lighttpd.stop();
}

void TestSetupQuickView::init()
{
    // The Setup window's copy: a hub of its own with a registry of its own.
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    // Renewed for each test, so a test may rewire its copy's registry without affecting the next
    // one.
    m_copy.reset(new QGlobalConfig);
    m_registry.reset(new CXDIManager);
    m_registry->SetGlobalConfig(m_copy.get());
    m_copy->SetXDIManager(m_registry->GetHubInterface());
    m_copy->Set_LoginUser(live->Get_LoginUser(), false);
    m_copy->SetSkinLibrary(live->GetSkinLibrary());
    QVERIFY(m_copy->init());
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_copy.get());
}

void TestSetupQuickView::cleanup()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    // Sessions are ended while the copy still exists, because the registry was given a plain
    // pointer to it.
    m_registry->DeleteAll();
    m_copy.reset();
    m_registry.reset();
}

TySpDeviceInfo TestSetupQuickView::camera()
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    record->SetXDIModelID(kCameraModel);
    record->SetDeviceIndex(1);
    record->SetDeviceName(QStringLiteral("gate camera"));
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetHTTPPort(unsigned(m_lighttpd.port()));
    record->SetStreamPort(unsigned(m_rtsp.port()));
    record->SetLoginID(QStringLiteral("admin"));
    record->SetLoginPassword(QStringLiteral("secret"));
    record->SetProtocolType(2);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(m_rtsp.port());
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port());
    // The map keys are what SetHighStream and SetLowStream refer to: 0 is the h264 path, 1 the
    // h264inband path.
    record->streamProfiles.insert(0, high);
    record->streamProfiles.insert(1, low);
    record->SetHighStream(0);
    record->SetLowStream(1);
    return record;
}

// Returns null when the copy does not take the device. QVERIFY cannot be used here, since it
// returns without a value, so each caller checks the result itself.
std::unique_ptr<QDeviceRegisterGroupDlg> TestSetupQuickView::pageShowing(const TySpDeviceInfo &device)
{
    TySpDeviceInfo stored = device;
    if (!m_copy->CreateDevice(stored, false, false))
        return {};
    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    // The unique_ptr owns the page; deletion on close as well would free it twice.
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    page->resize(1400, 700);
    page->poller()->StopAndWait(4000);
    page->LoadToDlgItems(m_copy.get());
    page->show();
    QSetupDeviceTreeView *tree = page->deviceTree();
    // Relies on row 0 being the device created above. ClearAndSelect with Rows leaves that whole
    // row as the only selection.
    tree->selectionModel()->select(tree->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return page;
}

void TestSetupQuickView::currentCameraPlaysThroughTheCopy()
{
    RURIDURE_REQUIRE(m_peerError.isEmpty(), m_peerError);
    const TySpDeviceInfo gate = camera();
    std::unique_ptr<QDeviceRegisterGroupDlg> page = pageShowing(gate);
    QVERIFY(page);
    QVERIFY(!QGlobalConfig::GetInstance()->GetDevice(gate->GetGuid()));
    // Taken before the launch, so that only a PLAY logged from here on counts.
    const int mark = m_rtsp.mark();
    page->slotPopupMenu(7);

    // Finding the pop-up among the page's children also proves its parentage, on which the
    // teardown below depends. It is still a top-level window, as isWindow() confirms.
    QList<QuickViewDlg *> views = page->findChildren<QuickViewDlg *>();
    QCOMPARE(views.size(), 1);
    QuickViewDlg *view = views.first();
    QPointer<QuickViewDlg> alive(view);
    QVERIFY(view->isWindow());
    QVERIFY(view->isVisible());
    QVERIFY(view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(view->getDeviceInfo(), gate);
    QCOMPARE(view->titleText(), QStringLiteral("gate camera - 127.0.0.1"));
    REZEZIVED2::QuickViewDisplyaWidget *widget = view->displayWidget();
    QVERIFY(widget && widget->ownSession());
    QVERIFY2(m_rtsp.waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), kPictureMs),
             qPrintable(m_rtsp.linesSince(mark, QString()).join(QLatin1Char('\n')).right(800)));
    QTRY_VERIFY_WITH_TIMEOUT(widget->m_pDisplay->IsVideoOn(0), kPictureMs);
    const quint64 before = widget->m_pDisplay->GetPictureCount(0);
    // One decoded picture is not enough: with 3 counted so far, the count must reach 14, which
    // shows that the stream keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(widget->m_pDisplay->GetPictureCount(0) > before + 10, kPictureMs);
    // Nothing went through the live hub's registry.
    QCOMPARE(GetXDIManager()->GetCount(), 0);

    // The pop-up goes with the page, and its stream with it.
    const int closing = m_rtsp.mark();
    // Destroying the page deletes its child pop-up synchronously, so the QPointer is null at once.
    // The peer notices the closed connection later, hence the wait for its log line.
    page.reset();
    QVERIFY(!alive);
    QVERIFY2(m_rtsp.waitForLine(closing, QStringLiteral("CLOSED"), QString(), kPictureMs),
             qPrintable(m_rtsp.linesSince(closing, QString()).join(QLatin1Char('\n')).right(800)));
}

void TestSetupQuickView::recorderOpensNothing()
{
    TySpDeviceInfo recorder = camera();
    // Only the type differs from the camera that plays, so nothing else can account for the
    // missing pop-up.
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    std::unique_ptr<QDeviceRegisterGroupDlg> page = pageShowing(recorder);
    QVERIFY(page);
    page->LaunchQuickView();
    QVERIFY(page->findChildren<QuickViewDlg *>().isEmpty());
}

void TestSetupQuickView::copyWithoutItsOwnRegistryOpensNothing()
{
    // A copy handed the live registry would play through the live hub: refused.
    m_copy->SetXDIManager(GetXDIManager()->GetHubInterface());
    std::unique_ptr<QDeviceRegisterGroupDlg> page = pageShowing(camera());
    QVERIFY(page);
    page->LaunchQuickView();
    QVERIFY(page->findChildren<QuickViewDlg *>().isEmpty());
    // Second case on the same page: no registry at all, after the live one. cleanup() still ends
    // sessions through m_registry, which this does not touch.
    m_copy->SetXDIManager(nullptr);
    page->LaunchQuickView();
    QVERIFY(page->findChildren<QuickViewDlg *>().isEmpty());
}

QTEST_MAIN(TestSetupQuickView)
#include "tst_setupquickview.moc"
