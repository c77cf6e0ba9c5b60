#include "LivePanel.h"

#include "LiveShellLink.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"
#include "MainFrameProbe.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimerEvent>

#include <memory>

// The live panel's once-a-second passes offscreen: tile states from the device event manager's
// recent events and the emergency recordings, the connection marks of cameras and recorder
// channels, the recording watch's reports, and event notices the panel must drop.

using REZEZIVED2::LivePanel;

namespace {

// The shell's emergency recordings as the test sets them.
class RecordingsProbe : public REZEZIVED2::ILiveShellLink
{
public:
    bool IsEnableERecord(const QString &key) override { return recording.contains(key); }
    QString GetRecordFileName(const QString &key) override { return key + QStringLiteral(".rec"); }
    bool CheckOperationERecord(QString &key) override
    {
        if (stalled.isEmpty())
            return false;
        key = stalled.first();
        return true;
    }
    void ReportERecordError(int code, QString key, QString file) override
    {
        reports.append({QString::number(code), key, file});
        stalled.removeAll(key); // the main window ends the recording
    }
    QStringList recording;
    QStringList stalled;
    QList<QStringList> reports;
};

// Time the test moves by hand, and timers that only tick when told.
class ManualClock : public REZEZIVED2::IPanelClock
{
public:
    ManualClock() { now.time = 1800000000; }
    __timeb64 Now() override { return now; }
    int StartTimer(QObject *, int) override { return ++lastId; }
    void KillTimer(QObject *, int) override { }
    __timeb64 now;
    int lastId = 7000;
};

} // namespace

class tst_LiveEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tileStateFollowsRecentEvents_data();
    void tileStateFollowsRecentEvents();
    void connectionMarks_data();
    void connectionMarks();
    void liveTileWithoutPicturesSaysSo_data();
    void liveTileWithoutPicturesSaysSo();
    void recordingMarkFollowsTheKey();
    void stalledRecordingsAreReportedOneATick();
    void noticesThePanelDrops_data();
    void noticesThePanelDrops();
    void unknownDeviceCannotLaterStealABusySpot();

private:
    void tick(int tile);
    // Gives the tile a picture, as its stream's decoder does.
    void render(int tile);
    void notify(const QString &key, int hold);
    TySpDeviceInfo addDevice(PX_DEVICE_TYPE type, TREE_CAMERA_STATUS status, const QString &parent = QString());

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    RecordingsProbe m_recordings;
    ManualClock m_clock;
    std::unique_ptr<LivePanel> m_panel;
    QList<TySpDeviceInfo> m_devices;
};

void tst_LiveEvents::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    REZEZIVED2::SetLiveShellLink(&m_recordings);
}

void tst_LiveEvents::cleanupTestCase()
{
    REZEZIVED2::SetLiveShellLink(nullptr);
    QDeviceEventManager::DestroyInstance();
}

void tst_LiveEvents::init()
{
    m_panel.reset(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
    m_panel->SetClock(&m_clock);
    m_panel->resize(800, 600);
}

void tst_LiveEvents::cleanup()
{
    m_panel.reset();
    for (TySpDeviceInfo &device : m_devices)
        m_hub->DeleteDevice(device, false);
    m_devices.clear();
    m_recordings = RecordingsProbe();
    QDeviceEventManager::GetInstance()->ClearEventAll();
}

TySpDeviceInfo tst_LiveEvents::addDevice(PX_DEVICE_TYPE type, TREE_CAMERA_STATUS status, const QString &parent)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetDeviceStatus(status);
    device->SetParentGuid(parent);
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    m_devices.append(device);
    return device;
}

void tst_LiveEvents::tileStateFollowsRecentEvents_data()
{
    QTest::addColumn<QList<int>>("types"); // event types recorded for the device just now
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("state");
    QTest::newRow("nothing") << QList<int>() << false << 1;
    QTest::newRow("nothing, recording") << QList<int>() << true << 4;
    QTest::newRow("2") << QList<int>({2}) << false << 3;
    QTest::newRow("2, recording") << QList<int>({2}) << true << 3;
    QTest::newRow("2 and 4 make 6") << QList<int>({2, 4}) << true << 2;
    QTest::newRow("4 keeps the state") << QList<int>({4}) << false << -1;
    QTest::newRow("8 keeps the state") << QList<int>({8}) << false << -1;
}

void tst_LiveEvents::tileStateFollowsRecentEvents()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, recording);
    QFETCH(int, state);
    const TySpDeviceInfo camera = addDevice(PX_DEVICE_DOROZE_CAMERA, TREE_CAMERA_CONNECTED);
    QVERIFY(camera);
    const QString key = camera->GetGuid();
    m_panel->SetDeviceID(3, key);
    m_panel->SetDeviceID(9, key);
    m_panel->m_pDisplay->SetEventState(3, 4);
    m_panel->m_pDisplay->SetEventState(9, 4);
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    for (int type : types)
        events->UpdateEventInfo(key, XDI_EVENT_TYPE(type), &m_clock.now, 0, 0);
    if (recording)
        m_recordings.recording.append(key);
    m_panel->slotEventTimer();
    const int expected = state == -1 ? 4 : state;
    QCOMPARE(m_panel->m_pDisplay->GetEventState(3), expected);
    QCOMPARE(m_panel->m_pDisplay->GetEventState(9), expected);
    QCOMPARE(m_panel->m_pDisplay->IsEnableERecord(3), recording);
    QCOMPARE(m_panel->m_pDisplay->IsEnableERecord(9), recording);
    QCOMPARE(m_panel->m_pDisplay->GetEventState(4), 1); // a free tile is left alone

    // Once the dwell time has passed the events no longer count.
    m_clock.now.time += 4;
    m_panel->slotEventTimer();
    QCOMPARE(m_panel->m_pDisplay->GetEventState(3), recording ? 4 : 1);
}

void tst_LiveEvents::connectionMarks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("recorderStatus"); // -1: no recorder; -2: a recorder the hub lacks
    QTest::addColumn<bool>("pictures"); // the tile is given a picture before the pass
    QTest::addColumn<bool>("disconnected");
    QTest::addColumn<bool>("videoLoss");
    QTest::addColumn<bool>("lossTouched"); // false: the pass leaves the video-loss mark alone
    QTest::addColumn<bool>("untouched"); // the pass changes no mark of the tile
    const int camera = int(PX_DEVICE_DOROZE_CAMERA);
    const int channel = int(PX_DEVICE_DOROZE_NVR_CAM);
    QTest::newRow("camera online") << camera << 1 << -1 << false << false << false << false << false;
    QTest::newRow("camera offline") << camera << 0 << -1 << false << true << false << false << false;
    QTest::newRow("channel of an online recorder, no video")
        << channel << 0 << 1 << false << false << true << true << false;
    QTest::newRow("channel of an online recorder, video")
        << channel << 1 << 1 << false << false << false << true << false;
    QTest::newRow("channel of an offline recorder, whatever its own status")
        << channel << 1 << 0 << false << true << true << false << false;
    QTest::newRow("channel whose recorder is gone") << channel << 0 << -2 << false << true << true << false << true;
    // Right after a drop the stream draws before the device's status is checked again: while
    // pictures arrive the tile is not marked disconnected; once they stop, the status counts.
    QTest::newRow("camera not checked yet, pictures arriving")
        << camera << 0 << -1 << true << false << false << false << false;
    QTest::newRow("channel of a recorder not checked yet, pictures arriving")
        << channel << 0 << 0 << true << false << false << true << false;
}

void tst_LiveEvents::connectionMarks()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(int, recorderStatus);
    QFETCH(bool, pictures);
    QFETCH(bool, disconnected);
    QFETCH(bool, videoLoss);
    QFETCH(bool, lossTouched);
    QFETCH(bool, untouched);
    QString parent;
    if (recorderStatus >= 0) {
        const TySpDeviceInfo recorder = addDevice(PX_DEVICE_TYPE(4), TREE_CAMERA_STATUS(recorderStatus));
        QVERIFY(recorder);
        parent = recorder->GetGuid();
    } else if (recorderStatus == -2) {
        parent = QGlobalConfig::CreateGUID();
    }
    const TySpDeviceInfo camera = addDevice(PX_DEVICE_TYPE(type), TREE_CAMERA_STATUS(status), parent);
    QVERIFY(camera);
    camera->setDiveceSignal(true);
    m_panel->SetDeviceID(0, camera->GetGuid());
    CVistaro *display = m_panel->m_pDisplay;
    // A pass before anything arrives, as the tile's first second after the drop.
    m_panel->slotEventTimer();
    // Marks as an earlier pass might have left them: opposite to what this pass should set.
    display->SetDrawDisconnect(0, untouched ? disconnected : !disconnected);
    display->SetDrawVideoLoss(0, lossTouched ? !videoLoss : videoLoss);
    display->SetStatusSignal(0, false);
    if (pictures)
        render(0);
    m_panel->slotEventTimer();
    QCOMPARE(display->IsDrawDisconnect(0), disconnected);
    QCOMPARE(display->IsDrawVideoLoss(0), videoLoss);
    // The signal mark follows what the tile says: none over "Disconnect" or "Video Loss".
    QCOMPARE(display->IsStatusSignal(0), !untouched && !disconnected && !videoLoss);
    if (pictures) {
        // No picture since the last pass: the status is believed again.
        m_panel->slotEventTimer();
        QVERIFY(display->IsDrawDisconnect(0));
    }
}

void tst_LiveEvents::liveTileWithoutPicturesSaysSo_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("instantPlayback"); // the tile replays: its pictures come when they come
    QTest::newRow("camera") << int(PX_DEVICE_DOROZE_CAMERA) << false;
    QTest::newRow("channel of an online recorder") << int(PX_DEVICE_DOROZE_NVR_CAM) << false;
    QTest::newRow("camera in instant playback") << int(PX_DEVICE_DOROZE_CAMERA) << true;
}

// A device that answers its checks while its stream never gives a picture: once the tile has
// waited the while a stream takes to start, it says "Disconnect" and drops its signal mark; the
// first picture takes both back.
void tst_LiveEvents::liveTileWithoutPicturesSaysSo()
{
    QFETCH(int, type);
    QFETCH(bool, instantPlayback);
    QString parent;
    if (type == int(PX_DEVICE_DOROZE_NVR_CAM)) {
        const TySpDeviceInfo recorder = addDevice(PX_DEVICE_TYPE(4), TREE_CAMERA_CONNECTED);
        QVERIFY(recorder);
        parent = recorder->GetGuid();
    }
    const TySpDeviceInfo camera = addDevice(PX_DEVICE_TYPE(type), TREE_CAMERA_CONNECTED, parent);
    QVERIFY(camera);
    camera->setDiveceSignal(true);
    m_panel->SetDeviceID(0, camera->GetGuid());
    CVistaro *display = m_panel->m_pDisplay;
    display->SetEnableInstPlay(0, instantPlayback);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTRY_VERIFY(m_panel->IsOnScreen());
    m_panel->slotEventTimer();
    QVERIFY(!display->IsDrawDisconnect(0));
    QVERIFY(display->IsStatusSignal(0));
    m_clock.now.time += LivePanel::kNoPictureMs / 1000 - 1;
    m_panel->slotEventTimer();
    QVERIFY(!display->IsDrawDisconnect(0));
    m_clock.now.time += 1;
    m_panel->slotEventTimer();
    QCOMPARE(display->IsDrawDisconnect(0), !instantPlayback);
    QCOMPARE(display->IsStatusSignal(0), instantPlayback);
    QVERIFY(!display->IsDrawVideoLoss(0));

    render(0);
    m_clock.now.time += 1;
    m_panel->slotEventTimer();
    QVERIFY(!display->IsDrawDisconnect(0));
    QVERIFY(display->IsStatusSignal(0));
}

void tst_LiveEvents::recordingMarkFollowsTheKey()
{
    QString key = QStringLiteral("{recorded}");
    m_panel->SetDeviceID(2, key);
    m_panel->SetDeviceID(40, key);
    m_panel->SetDeviceID(3, QStringLiteral("{other}"));
    m_panel->SetEnableERecord(key, true);
    QVERIFY(m_panel->m_pDisplay->IsEnableERecord(2));
    QVERIFY(m_panel->m_pDisplay->IsEnableERecord(40));
    QVERIFY(!m_panel->m_pDisplay->IsEnableERecord(3));
    m_panel->SetEnableERecord(key, false);
    QVERIFY(!m_panel->m_pDisplay->IsEnableERecord(2));
}

void tst_LiveEvents::stalledRecordingsAreReportedOneATick()
{
    m_recordings.stalled = QStringList({QStringLiteral("a"), QStringLiteral("b")});
    m_panel->slotERecordTimer();
    QCOMPARE(m_recordings.reports.size(), 1);
    QCOMPARE(m_recordings.reports.at(0),
             QStringList({QStringLiteral("5"), QStringLiteral("a"), QStringLiteral("a.rec")}));
    m_panel->slotERecordTimer();
    QCOMPARE(m_recordings.reports.size(), 2);
    QCOMPARE(m_recordings.reports.at(1).at(1), QStringLiteral("b"));
    m_panel->slotERecordTimer();
    QCOMPARE(m_recordings.reports.size(), 2);
}

void tst_LiveEvents::noticesThePanelDrops_data()
{
    QTest::addColumn<bool>("spot");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("emptyKey");
    QTest::newRow("no event spot") << false << true << false;
    QTest::newRow("device the configuration lacks") << true << false << false;
    QTest::newRow("no device key") << true << true << true;
}

void tst_LiveEvents::noticesThePanelDrops()
{
    QFETCH(bool, spot);
    QFETCH(bool, known);
    QFETCH(bool, emptyKey);
    const TySpDeviceInfo camera = addDevice(PX_DEVICE_DOROZE_CAMERA, TREE_CAMERA_CONNECTED);
    if (spot)
        QVERIFY(m_panel->SetEventChannel(4, true));
    _NOTIFY_DEVICE_EVENT notice;
    notice.strGuid = emptyKey ? QString() : known ? camera->GetGuid() : QGlobalConfig::CreateGUID();
    notice.nValue = 5;
    m_panel->ViewEventChannel(&notice);
    const QSharedPointer<_CH_EVT_INFO> record = m_panel->GetEventInfo(4);
    QVERIFY(record->strDeviceKey.isEmpty());
    QVERIFY(!record->bHoldRunning);
    QCOMPARE(record->nLastEventSec, qint64(0));
    QCOMPARE(m_panel->GetHoldTimerId(4), 0);
    // A device the configuration lacks leaves the spot for the next notice.
    QSharedPointer<_CH_EVT_INFO> found;
    QCOMPARE(m_panel->GetEventChannelInfo(QStringLiteral("{next}"), found), spot);
}

void tst_LiveEvents::tick(int tile)
{
    m_clock.now.time += 1;
    if (const int id = m_panel->GetHoldTimerId(tile)) {
        QTimerEvent event(id);
        QCoreApplication::sendEvent(m_panel.get(), &event);
    }
}

void tst_LiveEvents::render(int tile)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(20, 90, 200));
    _MEDIA_INFO_T media {};
    media.tile = tile;
    media.mediaType = AV_CODEC_H264;
    media.planes[0] = picture.bits();
    media.stride0 = picture.bytesPerLine();
    media.width = picture.width();
    media.height = picture.height();
    media.format = DISP_VIDEO_OUTPUT_RGB32;
    media.pictureSize = int(picture.sizeInBytes());
    QVERIFY(m_panel->m_pDisplay->MediaRender(&media, false));
}

void tst_LiveEvents::notify(const QString &key, int hold)
{
    _NOTIFY_DEVICE_EVENT notice;
    notice.strGuid = key;
    notice.nValue = hold;
    m_panel->ViewEventChannel(&notice);
}

// A notice for a device the configuration does not hold yet must leave no trace on the spots:
// were its key entered for a spot, its device's events would find that spot later, after another
// camera took it, and take it over in the middle of that camera's hold.
void tst_LiveEvents::unknownDeviceCannotLaterStealABusySpot()
{
    const TySpDeviceInfo first = addDevice(PX_DEVICE_DOROZE_CAMERA, TREE_CAMERA_CONNECTED);
    const TySpDeviceInfo second = addDevice(PX_DEVICE_DOROZE_CAMERA, TREE_CAMERA_CONNECTED);
    QVERIFY(first && second);
    QVERIFY(m_panel->SetEventChannel(2, true));
    const QSharedPointer<_CH_EVT_INFO> spot = m_panel->GetEventInfo(2);
    notify(first->GetGuid(), 2);
    QCOMPARE(spot->strDeviceKey, first->GetGuid());
    tick(2);
    tick(2); // the first camera's hold has run out; its spot may be taken over
    const QString later = QGlobalConfig::CreateGUID();
    notify(later, 5); // not in the configuration: dropped
    QCOMPARE(spot->strDeviceKey, first->GetGuid());
    notify(second->GetGuid(), 30);
    QCOMPARE(spot->strDeviceKey, second->GetGuid());
    QCOMPARE(spot->nRemaining, 30);
    tick(2);
    // The device is registered now; the second camera's hold is far from over.
    TySpDeviceInfo registered(new DEVICE_INFO);
    registered->SetGuid(later);
    registered->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    QVERIFY(m_hub->CreateDevice(registered, false, false));
    m_devices.append(registered);
    QCOMPARE(m_hub->GetDevice(later), registered);
    notify(later, 5);
    QCOMPARE(spot->strDeviceKey, second->GetGuid());
    QCOMPARE(spot->nRemaining, 29);
}

QTEST_MAIN(tst_LiveEvents)
#include "tst_liveevents.moc"
