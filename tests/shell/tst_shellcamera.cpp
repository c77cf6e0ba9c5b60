// The shell's recording and status services against a real camera: the camera plug-in, lighttpd
// behind Digest as its web server and GStreamer's RTSP server behind Digest as its streams.
// Emergency recording opens a second RTSP session whose stall is found by the clock seam; the
// status poller follows the server going away and coming back and a refused login; deleting the
// sessions, as the shutdown does, closes the camera's connection.
#include "Playback/XDIRecManage.h"
#include "Playback/XDIRecordStream.h"
#include "Session/AppServices.h"
#include "Events/DeviceEventManager.h"
#include "Shell/DeviceStatusManager.h"
#include "Shell/ERecordControl.h"
#include "Shell/ERecordManager.h"
#include "Events/ReconnectManager.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/TreeCameraStatus.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

#include "LighttpdPeer.h"
#include "RtspPeer.h"
#include "TestRequire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDateTime>
#include <QIODevice>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// The camera plug-in's checker looks every 5 s and may need two looks for a verdict.
constexpr int kVerdictMs = 30000;
constexpr int kCameraModel = 6;

std::atomic<qint64> g_offsetMs {0};
qint64 ShiftedNow()
{
    return QDateTime::currentMSecsSinceEpoch() + g_offsetMs.load();
}

class CSink : public IERecordErrorSink
{
public:
    void ERecordError(int code, const QString &, const QString &) override { codes << code; }
    QList<int> codes;
};

} // namespace

class tst_ShellCamera : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void emergencyRecordOpensASecondSession();
    void recordingWithoutFramesIsFoundStalled();
    void removingTheRecordingEndsItsSession();
    void pollerFollowsTheServerAwayAndBack();
    void refusedLoginGivesThree();
    void deletingTheSessionsClosesTheCamera();

private:
    TySpDeviceInfo camera(const QString &name, const QString &password);

    QTemporaryDir m_root;
    QTemporaryDir m_web;
    std::unique_ptr<QGlobalConfig> m_hub;
    std::unique_ptr<QDeviceStatusManager> m_poller;
    RtspPeer m_rtsp;
    LighttpdPeer m_lighttpd;
    CSink m_sink;
    TySpDeviceInfo m_camera;
    CXDIManage *m_live = nullptr;
    QString m_peerError;
};

#define REQUIRE_PEERS() \
    do { \
        if (!m_peerError.isEmpty()) \
            RURIDURE_SKIP_OR_FAIL(m_peerError); \
    } while (0)

TySpDeviceInfo tst_ShellCamera::camera(const QString &name, const QString &password)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    record->SetXDIModelID(kCameraModel);
    record->SetDeviceName(name);
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetHTTPPort(unsigned(m_lighttpd.port()));
    record->SetStreamPort(unsigned(m_rtsp.port()));
    record->SetEnableSSL(false);
    record->SetLoginID(QStringLiteral("admin"));
    record->SetLoginPassword(password);
    record->SetProtocolType(2);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port());
    _DEVICE_STREAM_INFO low;
    // H.264 on both: the emergency recording's clip takes no JPEG frames, and would end at once.
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(m_rtsp.port());
    record->streamProfiles.insert(0, high);
    record->streamProfiles.insert(1, low);
    record->SetHighStream(0);
    record->SetLowStream(1);
    if (!m_hub->CreateDevice(record, true, false))
        return {};
    QDeviceEventManager::GetInstance()->AddDeviceStatus(record);
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_CAMERA, record->GetGuid(), kCameraModel, false);
    record->SetManagerID(quint32(session->GetManagerID()));
    return record;
}

void tst_ShellCamera::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(m_web.isValid());
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QVERIFY(QDir().mkpath(m_web.filePath(QStringLiteral("docroot"))));
    QFile config(m_web.filePath(QStringLiteral("docroot/config.txt")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("model=gate\nhttps_mode=HTTP\n");
    config.close();
    QString error;
    if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &error))
        m_peerError = error.isEmpty() ? QStringLiteral("lighttpd did not start") : error;
    else if (!m_rtsp.start({QStringLiteral("--auth"), QStringLiteral("digest")}, &error))
        m_peerError = error;
    if (!m_peerError.isEmpty())
        return;

    m_hub.reset(new QGlobalConfig);
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    m_hub->m_PreferenceData.record_path = m_root.filePath(QStringLiteral("records"));
    m_hub->m_PreferenceData.record_stream = 2;
    GetXDIManager()->SetGlobalConfig(m_hub.get());
    m_hub->SetXDIManager(GetXDIManager()->GetHubInterface());
    QReconnectManager::GetInstance()->SetSessions(GetXDIManager()->GetReconnectInterface());
    CAppServices::GetInstance()->GetMMTimer()->Start();
    CXDIRecordStream::SetErrorSink(&m_sink);
    GetERecordManager()->Initialize();

    m_poller.reset(new QDeviceStatusManager(nullptr, false));
    m_poller->SetGlobalConfig(m_hub.get());

    m_camera = camera(QStringLiteral("gate camera"), QStringLiteral("secret"));
    QVERIFY(m_camera);
    m_live = GetXDIManager()->Get(int(m_camera->GetManagerID()));
    QVERIFY(m_live->Connect(m_camera->GetAddress(), m_rtsp.port(), m_lighttpd.port(), m_camera->GetLoginID(),
                            m_camera->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    QVERIFY(m_live->ConnectRelayStream(m_camera->GetGuid(), 7, nullptr, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(m_live->IsConnected(), kVerdictMs);
}

void tst_ShellCamera::cleanupTestCase()
{
    CXDIRecordStream::SetWallClock(nullptr);
    m_poller.reset();
    GetERecordManager()->Finalize();
    GetXDIManager()->DeleteAll();
    QReconnectManager::GetInstance()->SetSessions(nullptr);
    if (m_hub)
        m_hub->SetXDIManager(nullptr);
    QReconnectManager::DestroyInstance();
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
    CXDIRecordStream::SetErrorSink(nullptr);
    if (Database::QActiveLogDatabase::GetInstance())
        Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    m_hub.reset();
    Database::QActiveLogDatabase::ReleaseInstance();
    m_rtsp.stop();
    m_lighttpd.stop();
}

void tst_ShellCamera::emergencyRecordOpensASecondSession()
{
    REQUIRE_PEERS();
    const int from = m_rtsp.mark();
    QVERIFY(ERecordControl::AddERecord(m_camera, true, &m_sink, GetXDIManager()));
    QVERIFY(GetERecordManager()->IsEnableERecord(m_camera->GetGuid()));
    // The second stream (the record_stream preference), on a session of its own.
    const auto playsSecond = [&] {
        for (const QString &line : m_rtsp.linesSince(from, QStringLiteral("REQUEST PLAY"))) {
            if (line.contains(QLatin1String("/h264")) && !line.contains(QLatin1String("/h264inband")))
                return true;
        }
        return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(playsSecond(), qPrintable(m_rtsp.requestsSince(from).join(QLatin1Char('\n'))),
                              kVerdictMs);
    QCOMPARE(m_live->GetStreamCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!GetERecordManager()->GetRecordFileName(m_camera->GetGuid()).isEmpty(), kVerdictMs);
    QVERIFY(GetERecordManager()->GetRecordFileName(m_camera->GetGuid()).endsWith(QLatin1String("_gate camera")));
    QString stalled;
    QVERIFY(!GetERecordManager()->CheckOperationERecord(stalled));
    // No tile shows the recorded stream, and its frames keep coming all the same: once the clock
    // has jumped past the stall limit, the next frame makes the recording current again.
    CXDIRecordStream::SetWallClock(&ShiftedNow);
    g_offsetMs = CXDIRecordStream::kStallMs + 1000;
    QTRY_VERIFY_WITH_TIMEOUT(!GetERecordManager()->CheckOperationERecord(stalled), kVerdictMs);
    g_offsetMs = 0;
    CXDIRecordStream::SetWallClock(nullptr);
    QVERIFY2(m_sink.codes.isEmpty(), qPrintable(QStringLiteral("ended with code %1").arg(m_sink.codes.value(0))));
}

void tst_ShellCamera::recordingWithoutFramesIsFoundStalled()
{
    REQUIRE_PEERS();
    QVERIFY(GetERecordManager()->IsEnableERecord(m_camera->GetGuid()));
    QVERIFY(m_rtsp.stall(QStringLiteral("/h264")));
    QTest::qWait(1000); // what was under way has arrived
    CXDIRecordStream::SetWallClock(&ShiftedNow);
    g_offsetMs = CXDIRecordStream::kStallMs + 1000;
    QString stalled;
    QTRY_VERIFY_WITH_TIMEOUT(GetERecordManager()->CheckOperationERecord(stalled), 10000);
    QCOMPARE(stalled, m_camera->GetGuid());
    CXDIRecordStream::SetWallClock(nullptr);
    g_offsetMs = 0;
}

void tst_ShellCamera::removingTheRecordingEndsItsSession()
{
    REQUIRE_PEERS();
    const int from = m_rtsp.mark();
    GetERecordManager()->Remove(m_camera->GetGuid());
    QVERIFY(!GetERecordManager()->IsEnableERecord(m_camera->GetGuid()));
    // The camera plug-in closes the connection (it sends no TEARDOWN).
    QVERIFY(m_rtsp.waitForLine(from, QStringLiteral("CLOSED"), QString(), kVerdictMs));
    // The live session goes on.
    QCOMPARE(m_live->GetStreamCount(), 1);
    QVERIFY(m_live->IsConnected());
}

void tst_ShellCamera::pollerFollowsTheServerAwayAndBack()
{
    REQUIRE_PEERS();
    unsigned long long cycle = 1700000000000ULL;
    m_poller->CheckStatusDevice(cycle, false);
    QCOMPARE(m_camera->GetDeviceStatus(), TREE_CAMERA_CONNECTED);

    QVERIFY(m_rtsp.suspend());
    QTRY_VERIFY_WITH_TIMEOUT(!m_live->IsConnected(), kVerdictMs);
    cycle += 5001;
    m_poller->CheckStatusDevice(cycle, false);
    QCOMPARE(m_camera->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    bool queued = false;
    for (const auto &entry : QReconnectManager::GetInstance()->GetPendingDevices())
        queued = queued || entry.first == m_live;
    QVERIFY(queued);

    QVERIFY(m_rtsp.resume());
    QTest::qWait(1100); // the entry's time is in the past
    m_poller->CheckReconnectStream(cycle);
    QTRY_VERIFY_WITH_TIMEOUT(m_live->IsConnected(), kVerdictMs);
    cycle += 5001;
    m_poller->CheckStatusDevice(cycle, false);
    QCOMPARE(m_camera->GetDeviceStatus(), TREE_CAMERA_CONNECTED);
}

void tst_ShellCamera::refusedLoginGivesThree()
{
    REQUIRE_PEERS();
    TySpDeviceInfo refused = camera(QStringLiteral("refused camera"), QStringLiteral("wrong"));
    QVERIFY(refused);
    CXDIManage *session = GetXDIManager()->Get(int(refused->GetManagerID()));
    // lighttpd refuses the configuration probe's credentials: no connection, and the login is
    // refused, so the poller says 3.
    QVERIFY(!session->Connect(refused->GetAddress(), m_rtsp.port(), m_lighttpd.port(), refused->GetLoginID(),
                              refused->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    QVERIFY(session->IsAuthFailed());
    unsigned long long cycle = 1800000000000ULL;
    m_poller->CheckStatusDevice(cycle, false);
    QCOMPARE(refused->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED_LOGIN_REFUSED);

    // With its configuration known the plug-in itself logs in, and the RTSP server refuses it.
    // The camera plug-in reports that as a lost connection only; a login refusal (message 10)
    // comes from plug-ins that report one, given here as such a plug-in would.
    refused->SetConfigTxt(QStringLiteral("model=gate\nhttps_mode=HTTP\n"));
    const int from = m_rtsp.mark();
    session->Connect(refused->GetAddress(), m_rtsp.port(), m_lighttpd.port(), refused->GetLoginID(),
                     refused->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false);
    session->ConnectRelayStream(refused->GetGuid(), 7, nullptr, nullptr);
    // The plug-in answered the server's Digest challenge with the wrong password.
    QVERIFY(m_rtsp.waitForLine(from, QStringLiteral("REQUEST"), QStringLiteral("auth=Digest"), kVerdictMs));
    QVERIFY(!session->IsConnected());
    _XDINOTIFYMSG refusal;
    refusal.type = XDI_MSG_LOGIN_FAILED;
    session->OnXDILiveMessageCore(session->GetLiveAdapter()->GetHandle(), &refusal);
    QVERIFY(session->IsAuthFailed());
    cycle += 5001;
    m_poller->CheckStatusDevice(cycle, false);
    QCOMPARE(refused->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED_LOGIN_REFUSED);
    QSharedPointer<_DEVSTATUS> status;
    QVERIFY(QDeviceEventManager::GetInstance()->GetDeviceStatus(refused->GetGuid(), status));
    QVERIFY(!status->bLoginAccepted);
    session->Disconnect();
}

void tst_ShellCamera::deletingTheSessionsClosesTheCamera()
{
    REQUIRE_PEERS();
    QVERIFY(m_live->IsConnected());
    const int from = m_rtsp.mark();
    // The shutdown's order: the poller, then every session, then the recordings.
    m_poller->setFinishThread(true);
    GetXDIManager()->DeleteAll();
    m_live = nullptr;
    GetERecordManager()->Finalize();
    QVERIFY(m_rtsp.waitForLine(from, QStringLiteral("CLOSED"), QString(), kVerdictMs));
    QCOMPARE(GetXDIManager()->GetCount(), 0);
    QCOMPARE(GetERecordManager()->GetRecordCount(), 0);
}

QTEST_MAIN(tst_ShellCamera)
#include "tst_shellcamera.moc"
