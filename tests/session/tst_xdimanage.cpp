/*
 * Exercises CXDIManage against a plug-in that logs the calls it gets. A test puts a device into
 * the shared hub, builds a session from that device's GUID, drives the session, and then compares
 * either what the session and the device records now say or the call lines taken from the log.
 * Hub, temporary folder, media file and log are shared by the whole run. Taking the log also
 * empties it, and init() does so before each data row, so a test can compare a complete call list.
 * Status answers are fed in directly through OnUpdateStatus(), without a connection.
 */
#include "SessionTestSupport.h"

#include "PBManage.h"
#include "XDIManage.h"
#include "XDISearchItems.h"

#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTime>

// The device session against the real skeleton plug-in, bound by name through a catalogue of
// the test's own: what the session binds, what it asks the plug-in, and what channel-status
// answers do to the device records and status records.
class tst_XDIManage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name and does not count them as tests: the first two run once
    // around the whole run, init() runs before each test function and, where a _data slot exists,
    // before each of its rows.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void bindsTheCataloguePluginPerFamily_data();
    void bindsTheCataloguePluginPerFamily();
    void takesTheConnectionDataOfItsRecord();

    void parseRtspUri_data();
    void parseRtspUri();
    void connectHandsTheCameraSettingsToThePlugin_data();
    void connectHandsTheCameraSettingsToThePlugin();
    void reconnectUsesTheConnectInfo();
    void connectWithoutRecordFailsBeforeThePlugin();

    void singleCameraStatusUpdatesRecordAndStatus();
    void recorderStatusUpdatesChildrenAndTheRecorder();
    void recorderStatusOutsideItsChannelsChangesNothing_data();
    void recorderStatusOutsideItsChannelsChangesNothing();
    void fisheyeLensCode_data();
    void fisheyeLensCode();
    void updateStatusAsksForEveryStatusOfTheModelsChannels();
    void channelLookUp();

    void ptzCommandsReachThePlugin_data();
    void ptzCommandsReachThePlugin();
    void ptzTextThatIsNotXmlFails();
    void manualTriggerNeedsAConnectedPlugin();
    void eventChannelMask_data();
    void eventChannelMask();
    void decoderCommandsReachOnlyDecoders();

    void textInPagesComeFromTheSkeleton_data();
    void textInPagesComeFromTheSkeleton();

private:
    // These stay out of the private slots section, because Qt Test looks there for functions to
    // run.
    TySpDeviceInfo add(TySpDeviceInfo device);
    TySpDeviceInfo addRecorder(int children);
    QSharedPointer<_DEVSTATUS> statusOf(TySpDeviceInfo &device);

    // Declared before the hub that works in it: members are destroyed in reverse order, so the hub
    // is gone before the folder is removed.
    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
    // Stays open for the whole run. A QTemporaryFile has a name only once it has been opened, and
    // it deletes its file when it is destroyed, so the path can serve as the address of a device
    // that answers.
    QTemporaryFile m_media;
};

namespace {

// Builds one channel-status answer. The type is one bit per kind of status, given unsigned and
// converted to the int the structure holds. The value is text even for numbers and flags, so
// parsing it is part of what the session is tested for.
CXDIChannelStatus Item(int channel, quint32 type, const QString &value)
{
    CXDIChannelStatus item;
    item.Channel = channel;
    item.StatusType = int(type);
    item.Value = value;
    return item;
}

} // namespace

void tst_XDIManage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The log is named before any session exists, so the calls of the first test are recorded too.
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    // The skeleton's "device" connects when its address is an existing file.
    QVERIFY(m_media.open());
}

void tst_XDIManage::cleanupTestCase()
{
    // The status manager is a singleton that the tests fill through statusOf(). It is destroyed
    // here while the hub and the temporary folder still exist, as both go only with the test
    // object.
    QDeviceEventManager::DestroyInstance();
}

void tst_XDIManage::init()
{
    // The result is dropped on purpose. A row that connected or asked for something without
    // reading the log leaves lines behind, and tests such as ptzCommandsReachThePlugin() compare
    // the whole list and would take them for their own.
    TakeSkeletonCalls();
}

// Returns the pointer it was given, so a test can go on changing the record after the hub has it,
// or a null pointer if the hub refuses the device.
TySpDeviceInfo tst_XDIManage::add(TySpDeviceInfo device)
{
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

// Puts a recorder of model 100 into the hub and hangs the given number of cameras below it,
// channel i at index i. Only the recorder goes through CreateDevice(). The children are appended
// afterwards, and a session sees them because it finds the same record by the recorder's GUID.
TySpDeviceInfo tst_XDIManage::addRecorder(int children)
{
    TySpDeviceInfo recorder = add(MakeDevice(PX_DEVICE_DOROZE_NVR, 100));
    for (int i = 0; i < children; ++i) {
        TySpDeviceInfo child = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100);
        child->SetDeviceChannel(i);
        // The children skip CreateDevice(), so each gets its own GUID here; statusOf() is later
        // asked for separate records of several children of one recorder.
        child->SetGuid(QGlobalConfig::CreateGUID());
        recorder->childDevices << child;
    }
    return recorder;
}

// Hands out the status record that the manager keeps for the device. Tests call it before
// OnUpdateStatus() and hold on to the pointer, so the values they read afterwards are those the
// session wrote into that same record.
QSharedPointer<_DEVSTATUS> tst_XDIManage::statusOf(TySpDeviceInfo &device)
{
    return QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
}

void tst_XDIManage::bindsTheCataloguePluginPerFamily_data()
{
    // The column "live" stands for the live, search and setup adapters together, since they bind
    // alike in these rows. Only the export adapter has a column of its own: model 101 binds the
    // other three but no export.
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("exporter");
    QTest::newRow("model with search") << 100 << true << true;
    QTest::newRow("model without search has no export object") << 101 << true << false;
    QTest::newRow("protocol the catalogue lacks") << 102 << false << false;
    QTest::newRow("model the catalogue lacks") << 999 << false << false;
}

void tst_XDIManage::bindsTheCataloguePluginPerFamily()
{
    QFETCH(int, model);
    QFETCH(bool, live);
    QFETCH(bool, exporter);
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, model));
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), model, m_hub.data(), false);

    QCOMPARE(session.GetLiveAdapter()->IsReady(), live);
    QCOMPARE(session.GetSearchAdapter()->IsReady(), live);
    QCOMPARE(session.GetSetupAdapter()->IsReady(), live);
    QCOMPARE(session.GetExportAdapter()->IsReady(), exporter);
    // A file name is expected only where a plug-in was bound.
    if (live)
        QCOMPARE(session.GetLiveAdapter()->FileName(), QStringLiteral("libDevProtoSkeleton.so"));
    // Calls through an unbound family fail harmlessly.
    QCOMPARE(session.IsConnected(), false);
    // The protocol comes from the catalogue's model entry and not from a loaded plug-in: model 102
    // reports 77 although no adapter is ready. Only a model missing from the catalogue, 999, gives
    // 0.
    QCOMPARE(session.GetProtocolID(), model == 100 || model == 101 ? 50 : model == 102 ? 77 : 0);
}

void tst_XDIManage::takesTheConnectionDataOfItsRecord()
{
    // Model 11 sets up through the control-protocol plug-in, whatever its protocol says.
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 11, QStringLiteral("10.1.2.3")));
    // Set before the session is built, which is when the session takes address, port and login
    // from the record.
    device->SetStreamPort(8554);
    CXDIManage session(3, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 11, m_hub.data(), false);
    QCOMPARE(session.GetAddress(), QStringLiteral("10.1.2.3"));
    QCOMPARE(session.GetStreamPort(), 8554);
    QCOMPARE(session.GetLoginID(), QStringLiteral("admin"));
    QCOMPARE(session.GetManagerID(), 3);
    QVERIFY(session.GetLiveAdapter()->IsReady());
    // Passes in two cases: the setup plug-in could not be loaded in this environment, or it was
    // loaded and is the expected library. What must not happen is a setup adapter that is ready
    // with some other file, such as the skeleton that serves model 100.
    QVERIFY(!session.GetSetupAdapter()->IsReady()
            || session.GetSetupAdapter()->FileName() == QStringLiteral("libDevProto3.so"));

    // A GUID the hub does not know still gives a usable session object: text is empty, ports are 0
    // and the device pointer is null. Callers have to test getDeviceInfo() before they use it.
    CXDIManage orphan(4, PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{no-such-device}"), 100, m_hub.data(), false);
    QCOMPARE(orphan.GetAddress(), QString());
    QCOMPARE(orphan.GetStreamPort(), 0);
    QCOMPARE(orphan.GetWebPort(), 0);
    QVERIFY(!orphan.getDeviceInfo());
}

void tst_XDIManage::parseRtspUri_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no scheme") << "/h264"
                               << "/h264";
    QTest::newRow("host only") << "rtsp://host" << QString();
    QTest::newRow("host and port only") << "rtsp://host:554" << QString();
    QTest::newRow("host and path") << "rtsp://host/profile1"
                                   << "/profile1";
    QTest::newRow("port, path and query") << "rtsp://h:554/a/b?x=1"
                                          << "/a/b?x=1";
    QTest::newRow("trailing slash") << "rtsp://h/"
                                    << "/";
}

void tst_XDIManage::parseRtspUri()
{
    QFETCH(QString, uri);
    QFETCH(QString, path);
    QCOMPARE(Parse_Rtsp_Uri(uri), path);
}

void tst_XDIManage::connectHandsTheCameraSettingsToThePlugin_data()
{
    // Qt Test checks that the type of each streamed value matches its column, hence 1u and not 1
    // for the unsigned transport.
    QTest::addColumn<unsigned int>("protocolType");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("eventOption");
    QTest::newRow("UDP, events on") << 1u << "UDP" << true;
    QTest::newRow("HTTP, events off") << 3u << "HTTP" << false;
    QTest::newRow("unknown transport is left empty") << 0u << QString() << false;
}

void tst_XDIManage::connectHandsTheCameraSettingsToThePlugin()
{
    QFETCH(unsigned int, protocolType);
    QFETCH(QString, protocol);
    QFETCH(bool, eventOption);
    // The record's address is the media file as well, so the connection can come up whichever of
    // the two addresses is used; which of them wins is tested in reconnectUsesTheConnectInfo().
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName()));
    device->SetOptPTZ(true);
    device->SetOptSmartFocus(true);
    device->SetProtocolType(protocolType);
    device->SetStreamPort(8554);
    _DEVICE_STREAM_INFO high, low;
    high.strUrl = QStringLiteral("rtsp://cam:554/high?x=1");
    low.strUrl = QStringLiteral("rtsp://cam/low");
    device->streamProfiles.insert(0, high);
    device->streamProfiles.insert(1, low);
    device->SetHighStream(0);
    // With two profiles the valid indexes are 0 and 1, so index 5 falls back to index 1 and
    // StreamUri2 has to be "/low".
    device->SetLowStream(5); // beyond the profiles: the last one serves
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), eventOption);

    // The ports 1 and 2 are deliberately unlike the record's 8554: the check of "Port" below shows
    // that the stream port comes from the record, while user and password come from this call.
    QVERIFY(session.Connect(m_media.fileName(), 1, 2, QStringLiteral("user"), QStringLiteral("pw"),
                            LIVE_PROTOCOL_DEFAULT, false));
    QVERIFY(session.IsConnected());
    const QStringList calls = TakeSkeletonCalls();
    QCOMPARE(CallsOf(calls, QStringLiteral("SetEventChannel")),
             QStringList {QStringLiteral("SetEventChannel %1").arg(eventOption ? 1 : 0)});
    const QStringList connects = CallsOf(calls, QStringLiteral("Connect "));
    // A failed QCOMPARE returns from the test function, so first() is not reached with an empty
    // list.
    QCOMPARE(connects.size(), 1);
    const QString &call = connects.first();
    QCOMPARE(RecordValue(call, QStringLiteral("Address")), m_media.fileName());
    QCOMPARE(RecordValue(call, QStringLiteral("Port")), QStringLiteral("8554"));
    QCOMPARE(RecordValue(call, QStringLiteral("User")), QStringLiteral("user"));
    QCOMPARE(RecordValue(call, QStringLiteral("Password")), QStringLiteral("pw"));
    QCOMPARE(RecordValue(call, QStringLiteral("PtzType")), QStringLiteral("PTZ SMART_FOCUS"));
    QCOMPARE(RecordValue(call, QStringLiteral("StreamUri1")), QStringLiteral("/high?x=1"));
    QCOMPARE(RecordValue(call, QStringLiteral("StreamUri2")), QStringLiteral("/low"));
    QCOMPARE(RecordValue(call, QStringLiteral("Protocol")), protocol);
    QCOMPARE(RecordValue(call, QStringLiteral("IsAsync")), QStringLiteral("true"));

    session.Disconnect();
    QVERIFY(!session.IsConnected());
}

void tst_XDIManage::reconnectUsesTheConnectInfo()
{
    // The record's address names no existing file, so the skeleton would refuse it. Reconnect()
    // can succeed only with the address given to SetConnectInfo().
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, QStringLiteral("192.0.2.1")));
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    session.SetConnectInfo(m_media.fileName(), 1554, 8080, QStringLiteral("operator"), QStringLiteral("new-pw"));
    QVERIFY(session.Reconnect());
    const QStringList connects = CallsOf(TakeSkeletonCalls(), QStringLiteral("Connect "));
    QCOMPARE(connects.size(), 1);
    QCOMPARE(RecordValue(connects.first(), QStringLiteral("Address")), m_media.fileName());
    QCOMPARE(RecordValue(connects.first(), QStringLiteral("User")), QStringLiteral("operator"));
    QCOMPARE(RecordValue(connects.first(), QStringLiteral("Password")), QStringLiteral("new-pw"));
    // The connect took the record's connection data for the next time.
    QCOMPARE(session.GetAddress(), QStringLiteral("192.0.2.1"));
}

void tst_XDIManage::connectWithoutRecordFailsBeforeThePlugin()
{
    // Everything but the record is in order here: model 100 binds a plug-in and the address is an
    // existing file. The failure can thus come only from the missing record, and not even the
    // SetEventChannel call that goes with a connect may reach the plug-in.
    CXDIManage session(0, PX_DEVICE_DOROZE_CAMERA, QStringLiteral("{gone}"), 100, m_hub.data(), true);
    QVERIFY(!session.Connect(m_media.fileName(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, false));
    QCOMPARE(TakeSkeletonCalls(), QStringList());
}

void tst_XDIManage::singleCameraStatusUpdatesRecordAndStatus()
{
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100));
    // Fetched before the update, so that the checks below read the record the session writes to.
    const QSharedPointer<_DEVSTATUS> status = statusOf(device);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);

    // Connection value 1 while the session is not connected: the tree shows it down, the
    // status record says connected.
    std::list<CXDIChannelStatus> items {Item(0, 0x1, QStringLiteral("1")),
                                        Item(0, 0x10000, QStringLiteral("1")),
                                        Item(0, 0x20000, QStringLiteral("0")),
                                        Item(0, 0x40000, QStringLiteral("0")),
                                        Item(0, 0x80000, QStringLiteral("12")),
                                        Item(0, 0x100000, QStringLiteral("3000")),
                                        Item(0, 0x200000, QStringLiteral("25")),
                                        Item(0, 0x400000, QStringLiteral("x")),
                                        Item(0, 0x800000, QStringLiteral("H264")),
                                        Item(0, 0x1000000, QStringLiteral("1920x1080")),
                                        Item(0, 0x2000000, QStringLiteral("G711")),
                                        Item(0, 0x8000000, QStringLiteral("2.1.0")),
                                        Item(-1, 0x8000000, QStringLiteral("negative channel"))};
    // The item with channel -1 comes last and carries a firmware text of its own; the version must
    // remain "2.1.0" from the item before it. The value "x" cannot be read as a number and counts
    // as 0.
    session.OnUpdateStatus(XDI_CHANNEL_TYPE(1), &items);
    QVERIFY(status->IsConnected());
    QCOMPARE(device->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED); // audio 0 after video 1, not connected
    QVERIFY(status->IsRecordingVideo());
    QVERIFY(!status->IsRecordingAudio());
    QVERIFY(!status->IsAvailablePTZ());
    QCOMPARE(status->GetFPSRec(), 12);
    QCOMPARE(status->GetBPSRec(), 3000);
    QCOMPARE(status->GetFPSMon(), 25);
    QCOMPARE(status->GetBPSMon(), 0); // not a number
    QCOMPARE(status->GetVideoCodec(), QStringLiteral("H264"));
    QCOMPARE(status->GetResolutionStr(), QStringLiteral("1920x1080"));
    QCOMPARE(status->GetAudioCodec(), QStringLiteral("G711"));
    QCOMPARE(device->GetFirmwareVersion(), QStringLiteral("2.1.0"));
    QVERIFY(device->isStatusSignal());

    // Sends video recording alone. In the first update the audio value 0 came after the video
    // value 1 and decided the tree status; without it the same video value leaves the camera shown
    // as recording.
    std::list<CXDIChannelStatus> recording {Item(0, 0x10000, QStringLiteral("1"))};
    session.OnUpdateStatus(XDI_CHANNEL_TYPE(1), &recording);
    QCOMPARE(device->GetDeviceStatus(), TREE_CAMERA_RECORDING);

    // Another channel type is not read.
    std::list<CXDIChannelStatus> other {Item(0, 0x8000000, QStringLiteral("9.9"))};
    session.OnUpdateStatus(XDI_CHANNEL_TYPE(2), &other);
    QCOMPARE(device->GetFirmwareVersion(), QStringLiteral("2.1.0"));
}

void tst_XDIManage::recorderStatusUpdatesChildrenAndTheRecorder()
{
    TySpDeviceInfo recorder = addRecorder(3);
    const QSharedPointer<_DEVSTATUS> own = statusOf(recorder);
    const QSharedPointer<_DEVSTATUS> first = statusOf(recorder->childDevices[0]);
    const QSharedPointer<_DEVSTATUS> second = statusOf(recorder->childDevices[1]);
    // This child gets no item in the first update. Whatever this call sets, isStatusSignal() has
    // to be false for it afterwards, while it is true for the two children that reported
    // something.
    recorder->childDevices[2]->setDiveceSignal(true);
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);

    // Items of different channels travel in one list, and each is applied to the child at the
    // index of its channel. The last one names channel 5, which three children do not have. Coming
    // last, it must not undo what the items before it did.
    std::list<CXDIChannelStatus> items {
        Item(0, 0x1, QStringLiteral("1")),         Item(0, 0x10000, QStringLiteral("1")),
        Item(0, 0x20000, QStringLiteral("0")),     Item(0, 0x400000, QStringLiteral("2000")),
        Item(0, 0x200000, QStringLiteral("30")),   Item(0, 0x40000, QStringLiteral("1")),
        Item(1, 0x1, QStringLiteral("2")),         Item(1, 0x400000, QStringLiteral("500")),
        Item(1, 0x8000000, QStringLiteral("4.0")), Item(1, 0x40000000, QStringLiteral("1")),
        Item(5, 0x1, QStringLiteral("1"))};
    session.OnUpdateStatus(XDI_CHANNEL_TYPE(1), &items);

    const TySpDeviceInfo &child0 = recorder->childDevices[0];
    const TySpDeviceInfo &child1 = recorder->childDevices[1];
    // Video recording 1 and audio 0: the tree shows recording, the record does not (it needs both).
    QCOMPARE(child0->GetDeviceStatus(), TREE_CAMERA_RECORDING);
    QVERIFY(first->IsConnected());
    QVERIFY(first->IsRecordingVideo());
    QVERIFY(!first->IsRecordingAudio());
    QVERIFY(child0->GetOptBuiltinPTZ());
    QCOMPARE(first->GetBPSMon(), 2000);
    // Connection value 2 shows the channel as disconnected. Values are not simple flags: 1 is
    // connected, and the 3 sent at the end of this test means unknown.
    QCOMPARE(child1->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    QVERIFY(!second->IsConnected());
    QCOMPARE(second->GetBPSMon(), 500);
    QVERIFY(child1->IsSupportWiper());
    // The firmware of a channel is the recorder's own.
    QCOMPARE(recorder->GetFirmwareVersion(), QStringLiteral("4.0"));
    QVERIFY(child1->GetFirmwareVersion().isEmpty());
    QVERIFY(child0->isStatusSignal());
    QVERIFY(child1->isStatusSignal());
    QVERIFY(!recorder->childDevices[2]->isStatusSignal());
    // The recorder's record adds up what its channels reported in this update.
    QCOMPARE(own->GetBPSMon(), 2500);
    QCOMPARE(own->GetFPSMon(), 30);
    QVERIFY(own->IsRecordingVideo());
    QVERIFY(!own->IsRecordingAudio());

    std::list<CXDIChannelStatus> unknown {Item(2, 0x1, QStringLiteral("3"))};
    session.OnUpdateStatus(XDI_CHANNEL_TYPE(1), &unknown);
    QCOMPARE(recorder->childDevices[2]->GetDeviceStatus(), TREE_CAMERA_CHANNEL_UNKNOWN);
}

void tst_XDIManage::recorderStatusOutsideItsChannelsChangesNothing_data()
{
    // With two children the valid channels are 0 and 1, so 2 is the first index past the end.
    QTest::addColumn<int>("channel");
    QTest::newRow("negative") << -1;
    QTest::newRow("beyond the children") << 2;
}

void tst_XDIManage::recorderStatusOutsideItsChannelsChangesNothing()
{
    QFETCH(int, channel);
    TySpDeviceInfo recorder = addRecorder(2);
    const QSharedPointer<_DEVSTATUS> own = statusOf(recorder);
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    // The item with the bad channel stands first, in front of two valid ones. Reading stops at it,
    // so neither the firmware nor the connection state of channel 0 is applied. Compare
    // recorderStatusUpdatesChildrenAndTheRecorder(), where the bad item is last and the earlier
    // ones hold.
    std::list<CXDIChannelStatus> items {Item(channel, 0x400000, QStringLiteral("100")),
                                        Item(0, 0x8000000, QStringLiteral("1.0")), Item(0, 0x1, QStringLiteral("1"))};
    session.OnUpdateStatus(XDI_CHANNEL_TYPE(1), &items);
    QVERIFY(recorder->GetFirmwareVersion().isEmpty());
    QCOMPARE(recorder->childDevices[0]->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    QVERIFY(!recorder->childDevices[0]->isStatusSignal());
    QCOMPARE(own->GetBPSMon(), 0);
}

void tst_XDIManage::fisheyeLensCode_data()
{
    // The first three columns are what the channel reports, the last two what the child's record
    // must hold afterwards. Code 0 together with the fisheye flag turns into code 1, and each code
    // fills in its own lens name when none was reported.
    QTest::addColumn<bool>("fisheye");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("finalCode");
    QTest::addColumn<QString>("finalModel");
    QTest::newRow("fisheye without a code gets the default lens") << true << "0" << QString() << 1 << "IMV1-1/3";
    QTest::newRow("code 2 without a model") << false << "2" << QString() << 2 << "L1028KDRW";
    QTest::newRow("code 1 without a model") << false << "1" << QString() << 1 << "IMV1-1/3";
    QTest::newRow("a reported model stays") << false << "2"
                                            << "LENS-X" << 2 << "LENS-X";
}

void tst_XDIManage::fisheyeLensCode()
{
    QFETCH(bool, fisheye);
    QFETCH(QString, code);
    QFETCH(QString, model);
    QFETCH(int, finalCode);
    QFETCH(QString, finalModel);
    TySpDeviceInfo recorder = addRecorder(1);
    // Called only for its effect, which is that the manager has a status record for the child
    // before the update arrives.
    statusOf(recorder->childDevices[0]);
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    // Status 16 is the fisheye flag, 32 the lens code and 64 the lens name. The name goes in ahead
    // of the code, so the last row shows that handling the code leaves a name alone that is
    // already there: code 2 keeps "LENS-X".
    std::list<CXDIChannelStatus> items {Item(0, 16, fisheye ? QStringLiteral("1") : QStringLiteral("0"))};
    if (!model.isEmpty())
        items.push_back(Item(0, 64, model));
    items.push_back(Item(0, 32, code));
    session.OnUpdateStatus(XDI_CHANNEL_TYPE(1), &items);
    const TySpDeviceInfo &child = recorder->childDevices[0];
    QCOMPARE(child->IsSupportFishEyeLens(), fisheye);
    QCOMPARE(child->GetFishEyeLensModelCode(), finalCode);
    QCOMPARE(child->GetFishEyeLensModel(), finalModel);
}

void tst_XDIManage::updateStatusAsksForEveryStatusOfTheModelsChannels()
{
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100));
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    session.UpdateStatus();
    const QStringList asks = CallsOf(TakeSkeletonCalls(), QStringLiteral("GetChannelStatus"));
    // One question covers the model's channels at once. StatusType -1 has all bits set and so
    // selects each status bit that Item() can carry.
    QCOMPARE(asks.size(), 1);
    QCOMPARE(RecordValue(asks.first(), QStringLiteral("ChannelType")), QStringLiteral("1"));
    QCOMPARE(RecordValue(asks.first(), QStringLiteral("MaxChannel")), QStringLiteral("4"));
    QCOMPARE(RecordValue(asks.first(), QStringLiteral("StatusType")), QStringLiteral("-1"));

    // A record whose model the catalogue lacks is not asked for.
    device->SetXDIModelID(999);
    session.UpdateStatus();
    QCOMPARE(TakeSkeletonCalls(), QStringList());
}

void tst_XDIManage::channelLookUp()
{
    TySpDeviceInfo recorder = addRecorder(3);
    CXDIManage forRecorder(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    // For a recorder the number of children counts, and GetChildDevice() returns null from that
    // number on. A single camera takes the count from its own record and returns itself for
    // whatever channel is asked, here 7 of 2.
    QCOMPARE(forRecorder.GetMaxChannel(), 3);
    QCOMPARE(forRecorder.GetChildDevice(2), recorder->childDevices[2]);
    QVERIFY(!forRecorder.GetChildDevice(3));

    TySpDeviceInfo camera = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100));
    camera->SetDeviceMaxChannel(2);
    CXDIManage forCamera(1, PX_DEVICE_ONVIF_CAMERA, camera->GetGuid(), 100, m_hub.data(), false);
    QCOMPARE(forCamera.GetMaxChannel(), 2);
    QCOMPARE(forCamera.GetChildDevice(7), camera);

    CXDIManage orphan(2, PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{gone}"), 100, m_hub.data(), false);
    // Without a record the count is still 1, so code that loops over the channels gets null from
    // GetChildDevice() and must check for it.
    QCOMPARE(orphan.GetMaxChannel(), 1);
    QVERIFY(!orphan.GetChildDevice(0));
}

void tst_XDIManage::ptzCommandsReachThePlugin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    // Each arg() call fills the lowest numbered marker left, so the order is command, parameter,
    // channel and then the speed element. An empty string in the last place gives a request
    // without speed, which has to arrive as pan=0 tilt=0.
    const QString form = QStringLiteral("<PTZActionReq req_id=\"7\"><Command>%1</Command><Param>%2</Param>"
                                        "<Channel>%3</Channel><StreamID>1</StreamID>%4</PTZActionReq>");
    const QString speed = QStringLiteral("<Speed pan=\"5\" tilt=\"6\"/>");
    QTest::newRow("up") << form.arg(0).arg(1).arg(2).arg(speed)
                        << QStringList {"DoPTZAction ch=2 pantilt dir=1 zoom=0 focus=0 iris=0 pan=5 tilt=6"};
    // The command numbers are not the plug-in's direction numbers: 27 becomes direction 7, and 3
    // becomes 4. Focus, zoom and iris commands leave the direction at 0 and drop the speed,
    // although the request carries one.
    QTest::newRow("down right") << form.arg(27).arg(1).arg(0).arg(speed)
                                << QStringList {"DoPTZAction ch=0 pantilt dir=7 zoom=0 focus=0 iris=0 pan=5 tilt=6"};
    QTest::newRow("movement without speed") << form.arg(3).arg(1).arg(1).arg(QString())
                                            << QStringList {"DoPTZAction ch=1 pantilt dir=4 zoom=0 focus=0 iris=0 "
                                                            "pan=0 tilt=0"};
    QTest::newRow("focus far") << form.arg(44).arg(1).arg(0).arg(speed)
                               << QStringList {"DoPTZAction ch=0 pantilt dir=0 zoom=0 focus=6 iris=0 pan=0 tilt=0"};
    QTest::newRow("zoom in") << form.arg(31).arg(1).arg(0).arg(speed)
                             << QStringList {"DoPTZAction ch=0 pantilt dir=0 zoom=1 focus=0 iris=0 pan=0 tilt=0"};
    QTest::newRow("iris open") << form.arg(9).arg(1).arg(0).arg(speed)
                               << QStringList {"DoPTZAction ch=0 pantilt dir=0 zoom=0 focus=0 iris=3 pan=0 tilt=0"};
    // Presets and tours count from 1 in the request and from 0 in the plug-in, so preset 1 arrives
    // as 0 and preset 4 as 3. A request without Param counts as 0 and arrives as -1. Storing goes
    // through SetPTZAction, going to a preset through DoPTZAction.
    QTest::newRow("go to preset 1") << form.arg(11).arg(1).arg(3).arg(QString())
                                    << QStringList {"DoPTZAction ch=3 preset action=1 preset=0"};
    QTest::newRow("preset without Param")
        << QStringLiteral("<PTZActionReq><Command>11</Command><Channel>1</Channel></PTZActionReq>")
        << QStringList {"DoPTZAction ch=1 preset action=1 preset=-1"};
    QTest::newRow("store preset 4") << form.arg(12).arg(4).arg(0).arg(QString())
                                    << QStringList {"SetPTZAction ch=0 preset action=2 preset=3"};
    QTest::newRow("tour 13") << form.arg(13).arg(2).arg(0).arg(QString())
                             << QStringList {"DoPTZAction ch=0 tour type=3 tour=1 on=1"};
    QTest::newRow("tour 15") << form.arg(15).arg(1).arg(1).arg(QString())
                             << QStringList {"DoPTZAction ch=1 tour type=2 tour=0 on=1"};
    QTest::newRow("unknown command does nothing") << form.arg(16).arg(1).arg(0).arg(speed) << QStringList();
}

void tst_XDIManage::ptzCommandsReachThePlugin()
{
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100));
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // No Connect() comes first: PTZ requests go to the bound plug-in whether or not the session is
    // connected, unlike manual triggers. The row with unknown command 16 also expects true, since
    // a readable request that asks for nothing is no failure.
    QVERIFY(session.DoPTZ(text.toUtf8().constData()));
    QCOMPARE(TakeSkeletonCalls(), calls);
}

void tst_XDIManage::ptzTextThatIsNotXmlFails()
{
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100));
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // The root element is never closed, so the parser rejects the text. This and the null pointer
    // return false, where a well-formed request with an unknown command returns true.
    QVERIFY(!session.DoPTZ("<PTZActionReq><Command>0</Command>"));
    QVERIFY(!session.DoPTZ(static_cast<const char *>(nullptr)));
    QCOMPARE(TakeSkeletonCalls(), QStringList());
}

void tst_XDIManage::manualTriggerNeedsAConnectedPlugin()
{
    TySpDeviceInfo device = add(MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName()));
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    // Before Connect() the call has to fail in the session itself, without a line in the log. The
    // log is filtered by name, as connecting writes lines of its own.
    QVERIFY(!session.DoManualTrigger(3, 1));
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("DoManualTrigger")), QStringList());

    QVERIFY(session.Connect(m_media.fileName(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, false));
    QVERIFY(session.DoManualTrigger(3, 1));
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("DoManualTrigger")), QStringList {"DoManualTrigger 3 1"});
}

void tst_XDIManage::eventChannelMask_data()
{
    // For a single camera the expected number is the event option as 0 or 1. For a recorder it is
    // a bit mask of children: child 2 gives 1 << 2 = 4, and child 33 gives bit 33 - 32 = 1, so 2.
    // Entries 1 and 4 of a child's event list count, entry 2 does not. A child of -1 means that no
    // entry is switched on.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("call");
    QTest::newRow("camera, option off") << int(PX_DEVICE_ONVIF_CAMERA) << false << 0 << -1 << 0 << "SetEventChannel 0";
    QTest::newRow("camera, option on") << int(PX_DEVICE_ONVIF_CAMERA) << true << 0 << -1 << 0 << "SetEventChannel 1";
    // No event service behind an RTSP camera: its session takes none, whatever the option.
    QTest::newRow("RTSP camera, option on")
        << int(PX_DEVICE_RTSP_CAMERA) << true << 0 << -1 << 0 << "SetEventChannel 0";
    QTest::newRow("child 33 of 40, entry 4")
        << int(PX_DEVICE_DOROZE_NVR) << false << 40 << 33 << 4 << "SetEventChannel 2";
    QTest::newRow("child 2, entry 1") << int(PX_DEVICE_DOROZE_NVR) << false << 4 << 2 << 1 << "SetEventChannel 4";
    QTest::newRow("entry 2 does not count") << int(PX_DEVICE_DOROZE_NVR) << false << 4 << 2 << 2 << "SetEventChannel 0";
}

void tst_XDIManage::eventChannelMask()
{
    QFETCH(int, kind);
    QFETCH(bool, option);
    QFETCH(int, children);
    QFETCH(int, child);
    QFETCH(int, entry);
    QFETCH(QString, call);
    // Rows with children use addRecorder(), which makes a DOROZE_NVR, the same kind as in their
    // "kind" column. The 40 children exist so that index 33 does.
    TySpDeviceInfo device = children ? addRecorder(children) : add(MakeDevice(PX_DEVICE_TYPE(kind), 100));
    if (child >= 0)
        device->childDevices[child]->eventInfos[entry].SetEnable(true);
    CXDIManage session(0, PX_DEVICE_TYPE(kind), device->GetGuid(), 100, m_hub.data(), option);
    session.SetEventChannel(device);
    // A null device must add no call: the list compared below holds exactly the one line from the
    // call before.
    session.SetEventChannel(TySpDeviceInfo());
    QCOMPARE(TakeSkeletonCalls(), QStringList {call});
}

void tst_XDIManage::decoderCommandsReachOnlyDecoders()
{
    TySpDeviceInfo recorder = addRecorder(1);
    CXDIManage forRecorder(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    // Started at -1, so that the 0 read after the decoder's answer can only have been written by
    // GetAlarmCount().
    int inputs = -1, outputs = -1;
    // For a device that is no decoder both commands report success without asking the plug-in, so
    // callers need not sort their devices first.
    QVERIFY(forRecorder.SetDivisionControl(XDI_CMD_DIVISON_CTRL(1), 1, 2, 3, 4, 5, {7u}));
    QVERIFY(forRecorder.GetAlarmCount(inputs, outputs));
    QCOMPARE(TakeSkeletonCalls(), QStringList());

    TySpDeviceInfo decoder = add(MakeDevice(PX_DEVICE_DOROZE_SDK_DECODER, 100));
    CXDIManage forDecoder(1, PX_DEVICE_DOROZE_SDK_DECODER, decoder->GetGuid(), 100, m_hub.data(), false);
    // The skeleton refuses division control and answers alarm counts of 0.
    QVERIFY(!forDecoder.SetDivisionControl(XDI_CMD_DIVISON_CTRL(1), 1, 2, 3, 4, 5, {7u, 8u}));
    QVERIFY(forDecoder.GetAlarmCount(inputs, outputs));
    QCOMPARE(inputs, 0);
    QCOMPARE(TakeSkeletonCalls(), (QStringList {"SetDivisionControl 1 1 2 3 4 5 values=7,8", "GetAlarmCount"}));
}

void tst_XDIManage::textInPagesComeFromTheSkeleton_data()
{
    // The expected texts stand in the order of the records file. For "coffee" in any case these
    // are three of its six lines, as one match lies on channel 2 and one on the next day.
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QStringList>("texts");
    const QStringList coffee {"SALE 1 coffee", "SALE 2 Coffee beans", "REFUND coffee"};
    QTest::newRow("any case, whole word") << "coffee" << false << true << coffee;
    QTest::newRow("case as typed") << "Coffee" << true << false << QStringList {"SALE 2 Coffee beans"};
    QTest::newRow("part of a word") << "coff" << false << false << coffee;
    QTest::newRow("part is no whole word") << "coff" << false << true << QStringList();
    QTest::newRow("no keyword") << "" << false << false
                                << QStringList {"SALE 1 coffee", "SALE 2 Coffee beans", "REFUND coffee", "VOID"};
}

void tst_XDIManage::textInPagesComeFromTheSkeleton()
{
    QFETCH(QString, keyword);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, texts);
    // The recorder's text-in records: two of its channels are searched; one record lies on
    // another channel and one after the searched day.
    const QString base = m_dir.filePath(QStringLiteral("pos"));
    QFile records(base + QStringLiteral(".textin"));
    QVERIFY(records.open(QIODevice::WriteOnly | QIODevice::Truncate));
    records.write("0;SALE 1 coffee;2024-03-05 10:20:30\n1;SALE 2 Coffee beans;2024-03-05 10:21:00\n"
                  "2;SALE 4 coffee;2024-03-05 10:21:30\n0;REFUND coffee;2024-03-05 10:22:00\n"
                  "1;VOID;2024-03-05 10:23:00\n0;SALE 3 coffee;2024-03-06 09:00:00\n");
    records.close();
    TySpDeviceInfo recorder = add(MakeDevice(PX_DEVICE_DOROZE_NVR, 100, base));
    QList<TySpDeviceInfo> cameras;
    for (int channel = 0; channel < 2; ++channel) {
        // These cameras go into the hub one by one, not as children as in addRecorder(), because
        // the playback list below names them by GUID.
        TySpDeviceInfo camera = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, base);
        camera->SetDeviceChannel(channel);
        camera->SetDeviceName(QStringLiteral("till %1").arg(channel));
        cameras << add(camera);
        QVERIFY(cameras.last());
    }
    // Declared ahead of the session and so destroyed after it. The engine holds a pointer to the
    // session, so Disconnect() at the end runs while both still exist.
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    engine.SetMainSession(&session);
    std::list<_PLAYBACKDEVICEINFO> devices {{0, cameras.at(0)->GetGuid()}, {1, cameras.at(1)->GetGuid()}};
    session.PresetPlaybackDevice(&engine, nullptr, &devices);
    QVERIFY(session.IsPlaybackInitialized());

    // Each filter item carries one setting: the first the keyword, the second the case option, the
    // third the whole-word option. The session must merge all three into the one filter text
    // checked at the end.
    std::vector<_TEXTIN_FILTER_ITEM> filters(3);
    filters[0].keyword = keyword;
    filters[1].caseSensitive = caseSensitive;
    filters[2].wholeWord = wholeWord;
    const QDateTime from(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC);
    // Drops what preparing the playback devices may have logged, so that only the queries below
    // are counted.
    TakeSkeletonCalls();
    QCOMPARE(session.GetTextInCount(nullptr, from, to, false, false, &filters, 30), texts.size());
    // Pages of two, as the records come.
    QStringList shown;
    // Four texts, the largest expected result, fill pages 0 and 1. Page 2 is then asked past the
    // end and has to succeed with no items. Numbers run on across the pages: the first item of
    // page 1 is 1 * 2 + 0 + 1 = 3.
    for (int page = 0; page < 3; ++page) {
        std::vector<_EventItem> items;
        QVERIFY(session.GetTextInDatas(nullptr, page, from, to, false, false, &filters, &items, 2));
        QVERIFY(items.size() <= 2);
        for (size_t i = 0; i < items.size(); ++i) {
            QCOMPARE(items.at(i).number, page * 2 + int(i) + 1);
            const QString &text = items.at(i).text;
            // In the records file "SALE 2" and "VOID" belong to channel 1, the other texts that
            // can be found to channel 0.
            const int channel = text.startsWith(QLatin1String("SALE 2")) || text == QLatin1String("VOID") ? 1 : 0;
            QCOMPARE(items.at(i).guid, cameras.at(channel)->GetGuid());
            QCOMPARE(items.at(i).deviceName, QStringLiteral("till %1").arg(channel));
            shown << items.at(i).text;
        }
    }
    QCOMPARE(shown, texts);
    const QString filter = QStringLiteral("Keyword=%1,CaseSensitive=%2,WholeWord=%3")
                               .arg(keyword)
                               .arg(caseSensitive ? 1 : 0)
                               .arg(wholeWord ? 1 : 0);
    const QStringList calls = TakeSkeletonCalls();
    // One query for the count and one for each of the three pages, including the empty one.
    QCOMPARE(CallsOf(calls, QStringLiteral("GetPos")).size(), 4);
    for (const QString &call : CallsOf(calls, QStringLiteral("GetPos")))
        QVERIFY2(call.contains(QStringLiteral("<Filter>%1</Filter>").arg(filter)), qPrintable(call));
    engine.Disconnect();
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_XDIManage)
#include "tst_xdimanage.moc"
