/*
 * Sends live-panel actions through a real device session and compares the lines the skeleton
 * plug-in logs with the expected text. The camera, its session, the hub and the shell link are set
 * up once and shared by the tests, while each test makes its own steering object, so no last
 * action or speed carries over from one to the next. A successful send leaves two traces that are
 * checked here: the logged call and the action remembered by the steering object.
 */
#include "LivePtzSender.h"
#include "LiveTestShellLink.h"
#include "SessionTestSupport.h"
#include "XDIManage.h"
#include "XDIManager.h"

#include "Events/DeviceEventManager.h"

#include <QRectF>
#include <QTemporaryDir>
#include <QTest>

using namespace REZEZIVED2;

// The live panel's PTZ actions on their way to the device: mapped to a request, parsed by the
// device's real session and handed to the skeleton plug-in, which logs what it was asked.
class TestLivePtzSender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void actionsReachThePlugin_data();
    void actionsReachThePlugin();
    void aDragSendsItsDirectionSpeedsAndAStopOnRelease();
    void aRepeatedStopIsNotSent();
    void nothingWithoutSessionOrLink();

private:
    TySpDeviceInfo m_device;
    // Declared before the hub: members are destroyed in reverse order, so the hub is gone before
    // its directory is removed.
    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
    CLiveTestShellLink m_link;
};

void TestLivePtzSender::initTestCase()
{
    QVERIFY(m_dir.isValid());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    m_device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
    // A non-zero channel, so that ch=3 in the expected lines shows the device's own setting
    // arriving at the plug-in.
    m_device->SetDeviceChannel(3);
    QVERIFY(m_hub->CreateDevice(m_device, false, false));
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_ONVIF_CAMERA, m_device->GetGuid(), 100, false);
    QVERIFY(session);
    // Ties the device to its session. A device whose GUID and manager id belong to no session gets
    // nothing sent, as the last test shows.
    m_device->SetManagerID(session->GetManagerID());
    SetLiveShellLink(&m_link);
}

void TestLivePtzSender::cleanupTestCase()
{
    // The link is a member of this object, so the global pointer to it is cleared before it is
    // destroyed. The sessions go next, while the hub handed to the manager still exists.
    SetLiveShellLink(nullptr);
    GetXDIManager()->DeleteAll();
    QDeviceEventManager::DestroyInstance();
}

void TestLivePtzSender::init()
{
    // Qt runs this before each test and each data row. Taking the calls also empties the log,
    // which the comparisons with exact lists depend on.
    TakeSkeletonCalls();
    m_link.requests.clear();
}

void TestLivePtzSender::actionsReachThePlugin_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("call");
    QTest::newRow("zoom in") << int(kPtzZoomIn) << 0
                             << "DoPTZAction ch=3 pantilt dir=0 zoom=2 focus=0 iris=0 pan=0 tilt=0";
    QTest::newRow("focus far") << int(kPtzFocusFar) << 0
                               << "DoPTZAction ch=3 pantilt dir=0 zoom=0 focus=3 iris=0 pan=0 tilt=0";
    QTest::newRow("iris open") << int(kPtzIrisOpen) << 0
                               << "DoPTZAction ch=3 pantilt dir=0 zoom=0 focus=0 iris=3 pan=0 tilt=0";
    // The third "Go Preset" entry: device preset 2.
    QTest::newRow("go preset 3") << int(kPtzGoPreset) << 3 << "DoPTZAction ch=3 preset action=1 preset=2";
    QTest::newRow("wiper") << int(kPtzGoPreset) << kPtzWiperPreset << "DoPTZAction ch=3 preset action=1 preset=70";
    QTest::newRow("washer") << int(kPtzGoPreset) << kPtzWasherPreset << "DoPTZAction ch=3 preset action=1 preset=86";
    // Values count from one, the plug-in from zero: 5 becomes preset=4. Saving arrives as
    // SetPTZAction, where going to a preset arrives as DoPTZAction.
    QTest::newRow("save preset 5") << int(kPtzSavePreset) << 5 << "SetPTZAction ch=3 preset action=2 preset=4";
    QTest::newRow("tour 2") << int(kPtzGoTour) << 2 << "DoPTZAction ch=3 tour type=1 tour=1 on=1";
}

void TestLivePtzSender::actionsReachThePlugin()
{
    QFETCH(int, action);
    QFETCH(int, value);
    QFETCH(QString, call);
    CLivePtzSteering steering;
    QVERIFY(SendLivePtzAction(steering, m_device, action, value));
    QCOMPARE(steering.LastSentAction(), action);
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QString()), QStringList {call});
}

void TestLivePtzSender::aDragSendsItsDirectionSpeedsAndAStopOnRelease()
{
    CLivePtzSteering steering;
    // Half the width is 400, so a pan step is 50 pixels: 260 covers 5 whole steps, plus 1 makes
    // pan=6. Half the height is 300 with a step of 37: 60 gives 1 + 1, tilt=2.
    const QRectF tile(0, 0, 800, 600);
    // Up and to the right, fast to the right, slowly up.
    QVERIFY(steering.Move(tile, 260, -60));
    QVERIFY(SendLivePtzAction(steering, m_device, steering.CurrentAction(), 0));
    // Then down and left.
    QVERIFY(steering.Move(tile, -120, 200));
    // Whole steps again: 120 / 50 + 1 = 3 for pan and 200 / 37 + 1 = 6 for tilt.
    QVERIFY(SendLivePtzAction(steering, m_device, steering.CurrentAction(), 0));
    QVERIFY(SendLivePtzAction(steering, m_device, steering.Release(), 0));
    QCOMPARE(TakeSkeletonCalls(),
             (QStringList {"DoPTZAction ch=3 pantilt dir=9 zoom=0 focus=0 iris=0 pan=6 tilt=2",
                           "DoPTZAction ch=3 pantilt dir=5 zoom=0 focus=0 iris=0 pan=3 tilt=6",
                           "DoPTZAction ch=3 pantilt dir=1 zoom=0 focus=0 iris=0 pan=3 tilt=6"}));
    // The stop carried the speeds of the drag; they are cleared after it.
    QCOMPARE(steering.PanSpeed(), 0);
    QCOMPARE(steering.TiltSpeed(), 0);
}

void TestLivePtzSender::aRepeatedStopIsNotSent()
{
    CLivePtzSteering steering;
    steering.Move(QRectF(0, 0, 320, 240), -100, 0);
    QVERIFY(SendLivePtzAction(steering, m_device, steering.CurrentAction(), 0));
    QVERIFY(SendLivePtzAction(steering, m_device, steering.Release(), 0));
    // The stop just sent is now the last action, so a second one is refused and the log holds only
    // the move and one stop.
    QVERIFY(!SendLivePtzAction(steering, m_device, steering.Release(), 0));
    QCOMPARE(TakeSkeletonCalls().size(), 2);
}

void TestLivePtzSender::nothingWithoutSessionOrLink()
{
    CLivePtzSteering steering;
    TySpDeviceInfo orphan = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
    orphan->SetGuid(QStringLiteral("{no-session}"));
    orphan->SetManagerID(77);
    QVERIFY(!SendLivePtzAction(steering, orphan, kPtzZoomIn, 0));
    QVERIFY(!SendLivePtzAction(steering, TySpDeviceInfo(), kPtzZoomIn, 0));
    SetLiveShellLink(nullptr);
    QVERIFY(!SendLivePtzAction(steering, m_device, kPtzZoomIn, 0));
    // Restored before the next check, so that the refusal there comes from the unknown code and
    // not from the absent link.
    SetLiveShellLink(&m_link);
    // A code the mapping does not know is not sent and not remembered.
    QVERIFY(!SendLivePtzAction(steering, m_device, 99, 0));
    QCOMPARE(steering.LastSentAction(), int(kPtzStop));
    QCOMPARE(TakeSkeletonCalls(), QStringList());
}

QTEST_GUILESS_MAIN(TestLivePtzSender)
#include "tst_liveptzsender.moc"
