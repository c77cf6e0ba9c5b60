// The status tab over sessions of the real SDK-device plug-in and the protocol device
// tests/peers/doroze_device.py, kept by the real status poller and reconnection manager as the
// shell sets them up at a login: a recorder that records, one that refuses the login and one that
// nobody answers land in "Connecting", "Logout" and "Disconnect", and the recording one's Record
// column and its channels' say "Yes"; lost, it records nothing the tab knows of until it is back.
#include "DevicePeer.h"
#include "RecordedHub.h"
#include "SdkHub.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "ListPanels/StatusPanel.h"
#include "Lists/DeviceTreeItemDelegate.h"
#include "Lists/DeviceTreeListModel.h"
#include "Lists/DeviceTreeView.h"
#include "MainFrame/MainFrameCallback.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Shell/DeviceStatusManager.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

using REZEZIVED2::StatusPanel;

namespace {

class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool) override { }
    QWidget *getSidePanelWidget() override { return nullptr; }
};

} // namespace

class tst_StatusDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachStateHasItsCounterAndRecordingItsColumn();

private:
    // A recorder with two channels on the given ports, stored in the hub with status records.
    TySpDeviceInfo addRecorder(const QString &name, int port, int webPort, qint64 index);

    QTemporaryDir m_folder;
    std::unique_ptr<CSdkHub> m_hub;
    TestContainer m_container;
    CallbackProbe m_callback;
    DevicePeer m_recording;
    DevicePeer m_refusing;
};

void tst_StatusDevices::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("catalogue")));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(m_recording.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("2"),
                                QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(now - 3600).arg(now + 3600)},
                               &error),
             qPrintable(error));
    QVERIFY2(m_refusing.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("2"),
                               QStringLiteral("--login-password"), QStringLiteral("another"),
                               QStringLiteral("--refuse-wrong-login")},
                              &error),
             qPrintable(error));
    m_hub.reset(new CSdkHub(m_folder.filePath(QStringLiteral("catalogue"))));
    QSharedPointer<_PX_USER_INFO> admin(new _PX_USER_INFO);
    admin->id = QStringLiteral("admin");
    admin->password = QStringLiteral("pw");
    admin->authority = 8191;
    admin->all_devices = true;
    QVERIFY(m_hub->CreateUser(admin, false));
    m_hub->Set_LoginUser(QStringLiteral("admin"), false);
}

void tst_StatusDevices::cleanupTestCase()
{
    QReconnectManager::GetInstance()->ClearDevices();
    QReconnectManager::GetInstance()->SetSessions(nullptr);
    m_recording.stop();
    m_refusing.stop();
}

TySpDeviceInfo tst_StatusDevices::addRecorder(const QString &name, int port, int webPort, qint64 index)
{
    TySpDeviceInfo recorder = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR, kSdkModel, name, 0, webPort, port);
    recorder->SetDeviceMaxChannel(2);
    recorder->SetDeviceIndex(index);
    if (!m_hub->CreateDevice(recorder, false, false))
        return {};
    QDeviceEventManager::GetInstance()->AddDeviceStatus(recorder);
    for (int channel = 0; channel < 2; ++channel) {
        TySpDeviceInfo camera
            = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR_CAM, kSdkModel, QStringLiteral("%1 %2").arg(name).arg(channel + 1),
                             channel, webPort, port);
        camera->SetDeviceIndex(index * 10 + channel);
        camera->SetParentDeviceIndex(index);
        camera->SetParentGuid(recorder->GetGuid());
        if (!m_hub->CreateDevice(camera, false, false))
            return {};
        QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);
        recorder->childDevices << camera;
    }
    return recorder;
}

void tst_StatusDevices::eachStateHasItsCounterAndRecordingItsColumn()
{
    const TySpDeviceInfo recording
        = addRecorder(QStringLiteral("recording"), m_recording.port(), m_recording.webPort(), 1);
    const TySpDeviceInfo refusing = addRecorder(QStringLiteral("refusing"), m_refusing.port(), m_refusing.webPort(), 2);
    const int nobody = freePort();
    const TySpDeviceInfo unreachable = addRecorder(QStringLiteral("unreachable"), nobody, nobody, 3);
    QVERIFY(recording && refusing && unreachable);

    // What the shell makes at a login: a session per device, given its connection data and queued
    // for connection, and the poller and the reconnection manager over them.
    CXDIManager registry;
    registry.SetGlobalConfig(m_hub.get());
    QReconnectManager::GetInstance()->SetSessions(registry.GetReconnectInterface());
    for (const TySpDeviceInfo &device : {recording, refusing, unreachable}) {
        CXDIManage *session = registry.Add(device->GetDeviceType(), device->GetGuid(), kSdkModel, false);
        device->SetManagerID(unsigned(session->GetManagerID()));
        session->SetConnectInfo(device->GetAddress(), int(device->GetStreamPort()), int(device->GetWebPort()),
                                device->GetLoginID(), device->GetLoginPassword());
        QReconnectManager::GetInstance()->AddDevice(std::make_pair(session, QDateTime::currentDateTime()));
    }
    QDeviceStatusManager poller(nullptr, false);
    poller.SetGlobalConfig(m_hub.get());
    poller.SetSessionRegistry(&registry);
    poller.SetStatusCheckTime(0);

    StatusPanel panel(m_hub.get(), nullptr, &m_container, &m_callback, 0);
    panel.resize(1300, 700);
    panel.show();
    connect(&poller, &QDeviceStatusManager::signalNeedStatusUpdate, &panel, &StatusPanel::ChangeDeviceInfo,
            Qt::QueuedConnection);

    // Poller cycles on a clock of their own, each a pass and a reconnection step, until the
    // counters settle where they belong.
    const QStringList wanted {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("1")};
    const auto counters = [&panel] {
        QStringList texts;
        for (StatusPanel::Counter counter : {StatusPanel::AllDevices, StatusPanel::Disconnected, StatusPanel::Connected,
                                             StatusPanel::LoggedOut, StatusPanel::Recording})
            texts << panel.counterText(counter);
        return texts;
    };
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    const auto childRecords = [events, &recording] {
        for (const TySpDeviceInfo &child : qAsConst(recording->childDevices)) {
            QSharedPointer<_DEVSTATUS> status;
            if (!events->GetDeviceStatus(child->GetGuid(), status) || !status || !status->IsRecording())
                return false;
        }
        return true;
    };
    unsigned long long cycle = 1700000000000ULL;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && (counters() != wanted || !childRecords())) {
        cycle += 6000;
        poller.CheckStatusDevice(cycle, false);
        poller.CheckReconnectStream(cycle);
        QTest::qWait(300);
    }
    QVERIFY2(counters() == wanted, qPrintable(counters().join(QLatin1Char(' '))));

    // The rows: the recording recorder and its channels record; the others do not.
    panel.ChangeDeviceInfo(false);
    QDeviceTreeListModel *model = panel.statusList()->GetSelectModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("recording"));
    QCOMPARE(model->item(0, 8)->text(), QStringLiteral("Yes"));
    QCOMPARE(model->item(0, 0)->data(DeviceTreeRole::ImageState).toInt(), 4);
    QCOMPARE(model->item(0, 0)->rowCount(), 2);
    for (int channel = 0; channel < 2; ++channel)
        QCOMPARE(model->item(0, 0)->child(channel, 8)->text(), QStringLiteral("Yes"));
    QCOMPARE(model->item(1, 1)->text(), QStringLiteral("refusing"));
    QCOMPARE(model->item(1, 8)->text(), QStringLiteral("No"));
    QCOMPARE(model->item(1, 0)->data(DeviceTreeRole::ImageState).toInt(), 2);
    QCOMPARE(model->item(2, 1)->text(), QStringLiteral("unreachable"));
    QCOMPARE(model->item(2, 8)->text(), QStringLiteral("No"));
    QCOMPARE(model->item(2, 0)->data(DeviceTreeRole::ImageState).toInt(), 0);

    // The recording recorder goes down: nobody can know it records, so its row and its channels'
    // say "No" and the Recording count drops it; its first status after the return says "Yes" again.
    const int port = m_recording.port();
    const int webPort = m_recording.webPort();
    m_recording.stop();
    const QStringList lost {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"),
                            QStringLiteral("0")};
    deadline = QDeadlineTimer(60000);
    while (!deadline.hasExpired() && counters() != lost) {
        cycle += 6000;
        poller.CheckStatusDevice(cycle, false);
        QTest::qWait(300);
    }
    QVERIFY2(counters() == lost, qPrintable(counters().join(QLatin1Char(' '))));
    panel.ChangeDeviceInfo(false);
    model = panel.statusList()->GetSelectModel();
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("recording"));
    QCOMPARE(model->item(0, 0)->data(DeviceTreeRole::ImageState).toInt(), 0);
    QCOMPARE(model->item(0, 8)->text(), QStringLiteral("No"));
    for (int channel = 0; channel < 2; ++channel)
        QCOMPARE(model->item(0, 0)->child(channel, 8)->text(), QStringLiteral("No"));

    QString error;
    QVERIFY2(m_recording.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("2"),
                                QStringLiteral("--web-port"), QString::number(webPort), QStringLiteral("--recording"),
                                QStringLiteral("%1,%2")
                                    .arg(QDateTime::currentSecsSinceEpoch() - 3600)
                                    .arg(QDateTime::currentSecsSinceEpoch() + 3600)},
                               &error, port),
             qPrintable(error));
    deadline = QDeadlineTimer(60000);
    while (!deadline.hasExpired() && (counters() != wanted || !childRecords())) {
        cycle += 6000;
        poller.CheckStatusDevice(cycle, false);
        poller.CheckReconnectStream(cycle);
        QTest::qWait(300);
    }
    QVERIFY2(counters() == wanted, qPrintable(counters().join(QLatin1Char(' '))));
    panel.ChangeDeviceInfo(false);
    model = panel.statusList()->GetSelectModel();
    QCOMPARE(model->item(0, 8)->text(), QStringLiteral("Yes"));

    QReconnectManager::GetInstance()->ClearDevices();
    registry.DeleteAll();
}

QTEST_MAIN(tst_StatusDevices)
#include "tst_statusdevices.moc"
