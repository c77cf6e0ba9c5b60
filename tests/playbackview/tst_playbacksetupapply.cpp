// Playback tiles after a Setup apply, offscreen in the real main window: the embedded main panel's
// Playback1 plays a four-channel recorder, a detached window's Playback2 a camera, both stored in
// the live hub's database with sessions in the registry. A device changed or removed in the copy
// loses every playback tile it had, and a panel left without tiles lets its playback session go;
// a renamed channel keeps its tile under the new caption; other devices' tiles stay as they were.
#include "MainWindowTest.h"
#include "TestUsers.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackPanel.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Shell/Ruridure.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QTest>

#include <memory>

using REZEZIVED2::MainPanel;
using REZEZIVED2::PlaybackPanel;
using REZEZIVED2::TabWidget;

namespace {

// Six empty entries because keys() reports exactly six tiles, and QCOMPARE on string lists checks
// the length as well as the entries.
const QStringList kEmptyTiles {QString(), QString(), QString(), QString(), QString(), QString()};

// Returns the first device of that name, or a null pointer, so callers check the result before
// using it. The test also finds a channel this way, so it relies on GetAllDevice(true) listing
// channels beside the recorders and cameras.
TySpDeviceInfo ByName(QGlobalConfig *config, const QString &name)
{
    for (const TySpDeviceInfo &device : config->GetAllDevice(true)) {
        if (device && device->GetDeviceName() == name)
            return device;
    }
    return {};
}

} // namespace

class tst_PlaybackSetupApply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playbackTilesFollowTheApply_data();
    void playbackTilesFollowTheApply();

private:
    void clearScreen();
    // Panel 0 is the one main panel clearScreen() keeps; it is looked up again at each call.
    MainPanel *embedded() const { return Ruridure::GetInstance()->GetMainPanel(0); }
    QStringList keys(PlaybackPanel *panel) const;

    QGlobalConfig *m_hub = nullptr;
    // Goes up with each init() and numbers the names: the first run has Rec1, Cam1 and the
    // channels Rec1-ch1 to Rec1-ch4. ByName() therefore cannot pick up a record of an earlier row.
    int m_run = 0;
    QString m_recorderName;
    QString m_cameraName;
    // The records given to the live hub, kept so that cleanup() can delete them there. The test
    // edits their counterparts in m_copy instead.
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_camera;
    // The panels are deleted through the window's tabs and main panels, not by this class.
    // QPointer turns null when that happens, so no stale address is carried into the next row.
    QPointer<PlaybackPanel> m_first;
    QPointer<PlaybackPanel> m_second;
    // The second configuration, standing for what the Setup dialog edits. It is rebuilt for each
    // row, so one row's edits never reach the next.
    std::unique_ptr<QGlobalConfig> m_copy;
};

void tst_PlaybackSetupApply::initTestCase()
{
    QString error;
    QVERIFY2(MainWindowTest::setUpHub(&error), qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    QVERIFY(MainWindowTest::showWithEmbeddedPanel());
    // The hub needs the session manager before init() creates devices, since init() expects
    // CreateDevice() to give each of them a session ID.
    m_hub->SetXDIManager(GetXDIManager()->GetHubInterface());
    TySpUserInfo user = NewTestUser(QStringLiteral("operator"), QStringLiteral("pw"));
    user->full_access = true;
    QVERIFY(m_hub->CreateUser(user, true));
    m_hub->Set_LoginUser(user->id, false);
}

void tst_PlaybackSetupApply::clearScreen()
{
    Ruridure *window = Ruridure::GetInstance();
    for (MainPanel *panel : window->GetMainPanel()) {
        if (panel->GetID() != 0)
            window->DeleteMainPanel(panel->GetID());
    }
    embedded()->GetTabWidget()->DeleteAllDispPanel();
    // deleteLater() only posts an event, and control has not returned to an event loop here.
    // Sending the DeferredDelete events now destroys the closed panels before the next step looks
    // at the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window->GetMainPanel().size(), 1);
}

// The device IDs by tile, in tile order. Comparing two such lists shows a tile that closed as well
// as one that moved: a four-channel recorder gives four IDs and two empty entries.
QStringList tst_PlaybackSetupApply::keys(PlaybackPanel *panel) const
{
    QStringList shown;
    for (int tile = 0; tile < 6; ++tile)
        shown << panel->GetDeviceID(tile);
    return shown;
}

// Fresh devices each time (a row may remove them), stored with their sessions, on two panels.
void tst_PlaybackSetupApply::init()
{
    // Away from every tab bar: a panel handed to the main window would otherwise dock there.
    QCursor::setPos(5000, 5000);
    clearScreen();
    ++m_run;
    m_recorderName = QStringLiteral("Rec%1").arg(m_run);
    m_cameraName = QStringLiteral("Cam%1").arg(m_run);

    m_recorder = TySpDeviceInfo(new DEVICE_INFO);
    m_recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    m_recorder->SetDeviceName(m_recorderName);
    m_recorder->SetAddress(QStringLiteral("127.0.0.2"));
    m_recorder->SetDeviceMaxChannel(4);
    // Starts without a session, so the check after CreateDevice() proves that the hub assigned
    // one.
    m_recorder->SetManagerID(IXDIManager::kNoSession);
    for (int i = 0; i < 4; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetDeviceName(QStringLiteral("%1-ch%2").arg(m_recorderName).arg(i + 1));
        // Channel numbers count from 0 but the names from 1: the channel named "-ch2" has number 1
        // and is expected in tile 1.
        channel->SetDeviceChannel(i);
        m_recorder->childDevices << channel;
    }
    // As the hub's load at start-up derives them: a record made in this run without it compares
    // unequal with its own copy (its PTZ flags), so any apply would count the recorder changed.
    DEVICE_INFO::setDevicePtzInfo(*m_recorder);
    QVERIFY(m_hub->CreateDevice(m_recorder, true, true));
    QVERIFY(m_recorder->GetManagerID() != IXDIManager::kNoSession);
    m_camera = TySpDeviceInfo(new DEVICE_INFO);
    m_camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    m_camera->SetDeviceName(m_cameraName);
    m_camera->SetAddress(QStringLiteral("127.0.0.1"));
    m_camera->SetHTTPPort(9);
    m_camera->SetManagerID(IXDIManager::kNoSession);
    QVERIFY(m_hub->CreateDevice(m_camera, true, true));
    QVERIFY(m_camera->GetManagerID() != IXDIManager::kNoSession);

    TabWidget *tabs = embedded()->GetTabWidget();
    m_first = qobject_cast<PlaybackPanel *>(tabs->addDisplay(ePrimaryPlayback1));
    QVERIFY(m_first);
    m_first->slotNeedConnectDevice({}, {m_recorder}, -1);
    // Checked before any apply: if the tiles were empty from the start, the rows that expect them
    // to close would pass without testing anything. The same holds for the session checks.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_first->GetDeviceID(i), m_recorder->childDevices.at(i)->GetGuid());
    QVERIFY(m_first->GetCtrlManager()->getXDIManagePtr());

    m_second = qobject_cast<PlaybackPanel *>(tabs->CreatePanel(ePrimaryPlayback2));
    // Created by the embedded panel's tab widget, then handed to AddMainPanel(), which must put it
    // in a main panel of its own. The apply is called on the embedded panel and has to reach this
    // one too.
    QVERIFY(m_second);
    MainPanel *detached = Ruridure::GetInstance()->AddMainPanel(m_second);
    QVERIFY(detached && detached != embedded());
    m_second->slotNeedConnectDevice({}, {m_camera}, -1);
    QCOMPARE(m_second->GetDeviceID(0), m_camera->GetGuid());
    QVERIFY(m_second->GetCtrlManager()->getXDIManagePtr());

    // Built only after both devices are stored, because the test looks them up by name in this
    // copy once init() has loaded it.
    m_copy.reset(new QGlobalConfig);
    m_copy->Set_LoginUser(m_hub->Get_LoginUser(), false);
    m_copy->SetSkinLibrary(m_hub->GetSkinLibrary());
    QVERIFY(m_copy->init());
}

void tst_PlaybackSetupApply::cleanup()
{
    // The panels go first, while the devices and sessions they play still exist; the copy and the
    // hub's records follow.
    clearScreen();
    m_copy.reset();
    for (TySpDeviceInfo device : {m_recorder, m_camera}) {
        // The hub is asked first because the "removed" rows have already taken the device out of
        // it. The null check covers an init() that stopped before creating one.
        if (device && m_hub->GetDevice(device->GetGuid()))
            m_hub->DeleteDevice(device, true);
    }
    m_recorder.clear();
    m_camera.clear();
}

// The text picks the edit: its beginning chooses the camera or the recorder, its ending the
// change. No row closes both panels' tiles, so each row also checks that the other device is left
// alone; the last shows that an apply without edits closes nothing.
void tst_PlaybackSetupApply::playbackTilesFollowTheApply_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("recorderTilesClose");
    QTest::addColumn<bool>("cameraTileCloses");

    QTest::newRow("recorder's address changed") << "recorder address" << true << false;
    QTest::newRow("recorder removed") << "recorder removed" << true << false;
    QTest::newRow("camera's address changed") << "camera address" << false << true;
    QTest::newRow("camera removed") << "camera removed" << false << true;
    QTest::newRow("channel renamed") << "channel renamed" << false << false;
    QTest::newRow("nothing changed") << "nothing" << false << false;
}

void tst_PlaybackSetupApply::playbackTilesFollowTheApply()
{
    QFETCH(QString, change);
    QFETCH(bool, recorderTilesClose);
    QFETCH(bool, cameraTileCloses);

    const QStringList recorderTiles = keys(m_first);
    const QStringList cameraTiles = keys(m_second);
    // Holding the pointers keeps both session objects alive through the apply. A new session
    // therefore cannot reuse the old address, and equal pointers afterwards mean the very same
    // session.
    const QSharedPointer<CXDIManage> recorderSession = m_first->GetCtrlManager()->getXDIManagePtr();
    const QSharedPointer<CXDIManage> cameraSession = m_second->GetCtrlManager()->getXDIManagePtr();

    QGlobalConfig *copy = m_copy.get();
    // "channel renamed" and "nothing" do not begin with "camera", so they take the recorder.
    TySpDeviceInfo edited = ByName(copy, change.startsWith(QLatin1String("camera")) ? m_cameraName : m_recorderName);
    QVERIFY(edited);
    if (change.endsWith(QLatin1String("address"))) {
        edited->SetAddress(QStringLiteral("127.0.0.3"));
    } else if (change.endsWith(QLatin1String("removed"))) {
        QVERIFY(copy->DeleteDevice(edited, false));
    } else if (change == QLatin1String("channel renamed")) {
        TySpDeviceInfo channel = ByName(copy, m_recorderName + QStringLiteral("-ch2"));
        QVERIFY(channel);
        channel->SetDeviceName(QStringLiteral("Gate"));
    }

    // Until this call the edits exist only in the copy. The returned list must be empty in every
    // row, also when tiles close.
    QCOMPARE(embedded()->ReloadDeviceConfigData(copy), QStringList());

    if (recorderTilesClose) {
        QCOMPARE(keys(m_first), kEmptyTiles);
        QVERIFY(!m_first->GetCtrlManager()->getXDIManagePtr());
    } else {
        QCOMPARE(keys(m_first), recorderTiles);
        QCOMPARE(m_first->GetCtrlManager()->getXDIManagePtr(), recorderSession);
    }
    if (cameraTileCloses) {
        QCOMPARE(keys(m_second), kEmptyTiles);
        QVERIFY(!m_second->GetCtrlManager()->getXDIManagePtr());
    } else {
        QCOMPARE(keys(m_second), cameraTiles);
        QCOMPARE(m_second->GetCtrlManager()->getXDIManagePtr(), cameraSession);
    }
    for (int i = 0; i < 4; ++i) {
        // The expected caption is read from the live hub's record, not the copy's, so the kept
        // record must itself have taken the new name.
        if (!recorderTilesClose)
            QCOMPARE(m_first->m_pDisplay->GetCaption(i), m_recorder->childDevices.at(i)->GetDeviceName(true));
    }
    // The literal is needed as well: if the apply had updated neither the record nor the caption,
    // both would still read "-ch2" and the loop above would pass.
    if (change == QLatin1String("channel renamed"))
        QCOMPARE(m_first->m_pDisplay->GetCaption(1), QStringLiteral("Gate"));
}

int main(int argc, char *argv[])
{
    // The main window's threads end with the process; its own end is tested elsewhere.
    return MainWindowTest::run<tst_PlaybackSetupApply>(argc, argv, "tst_playbacksetupapply",
                                                       MainWindowTest::ExitAtOnce);
}

#include "tst_playbacksetupapply.moc"
