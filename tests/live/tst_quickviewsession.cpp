// The quick view's tile against the skeleton plug-in: the tile menu's actions and PTZ reach the
// device through the session the tile's stream goes through (the widget's own one when the
// registry's is not logged in, the registry's otherwise), its tile buttons follow that session,
// and a preference change leaves them as they are. The recorder's channels follow every tile of a
// live wall and of the pop-ups on its session.
#include "LiveTestShellLink.h"
#include "QuickViewDisplyaWidget.h"
#include "QuickViewDlg.h"

#include "SessionTestSupport.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Database/ActiveLogDatabase.h"
#include "Events/DeviceEventManager.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using REZEZIVED2::QuickViewDisplyaWidget;

class tst_QuickViewSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tileActionsGoThroughItsOwnSession();
    void preferenceChangeLeavesItsButtons();
    void itsSessionLastsAsLongAsTheTile();
    void aLoggedInDeviceSessionCarriesTheStream();
    void aReplacedDeviceSessionOpensTheTileAgain();
    void aSessionRemovedWhileAnotherThreadHoldsItIsLeftAlone();
    void theRecordersChannelsFollowEveryTile();
    void aPopUpWithoutPicturesSaysDisconnect_data();
    void aPopUpWithoutPicturesSaysDisconnect();

private:
    std::unique_ptr<QuickViewDisplyaWidget> makeWidget(TySpDeviceInfo device = {});

    QTemporaryDir m_root;
    QScopedPointer<CCatalogueHub> m_hub;
    TestContainer m_container;
    CLiveTestShellLink m_link;
    TySpDeviceInfo m_camera;
};

void tst_QuickViewSession::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The skeleton sends a file's pictures at a camera's pace, not as fast as it reads them: a
    // stream stays open as long as its file lasts in real time.
    qputenv("SKELETON_FRAME_MS", "40");
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    RecordSkeletonCalls(m_root.filePath(QStringLiteral("skeleton-calls.log")));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("catalogue"))));
    m_hub.reset(new CCatalogueHub(m_root.filePath(QStringLiteral("catalogue"))));
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    REZEZIVED2::SetLiveShellLink(&m_link);

    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->password = QStringLiteral("pw");
    user->authority = _PX_USER_INFO::kAllRights;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);

    // A PTZ camera with a wiper that no display panel shows: the registry has no session for it.
    // The skeleton connects to a device whose address names an existing file.
    const QString address = m_root.filePath(QStringLiteral("camera"));
    QFile file(address);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, address);
    m_camera->SetOptPTZ(true);
    m_camera->SetSupportWiper(true);
    m_camera->SetDeviceChannel(0);
    QVERIFY(m_hub->CreateDevice(m_camera, false, false));
    m_camera->SetManagerID(9999);
    QVERIFY(!GetXDIManager()->Get(9999));
}

void tst_QuickViewSession::cleanupTestCase()
{
    REZEZIVED2::SetLiveShellLink(nullptr);
    m_hub->Set_LoginUser(QString(), false);
    GetXDIManager()->DeleteAll();
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    QDeviceEventManager::DestroyInstance();
}

void tst_QuickViewSession::init()
{
    m_hub->m_PreferenceData.osd_enable_mic = true;
    m_hub->m_PreferenceData.osd_enable_audio = true;
    TakeSkeletonCalls();
}

std::unique_ptr<QuickViewDisplyaWidget> tst_QuickViewSession::makeWidget(TySpDeviceInfo device)
{
    std::unique_ptr<QuickViewDisplyaWidget> widget(new QuickViewDisplyaWidget(
        m_hub.data(), device ? device : m_camera, &m_container, GetXDIManager(), 0, QDateTime(), nullptr));
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    widget->resize(480, 360);
    return widget;
}

// The fault: the inherited tile actions looked the device's session up in the registry, the
// display panels' one, so the quick view's PTZ and wiper went nowhere (or to the live wall's
// session), and its PTZ, microphone and wiper buttons were hidden for that reason.
void tst_QuickViewSession::tileActionsGoThroughItsOwnSession()
{
    std::unique_ptr<QuickViewDisplyaWidget> widget = makeWidget();
    QVERIFY(widget->ownSession());
    QCOMPARE(widget->GetDeviceID(0), m_camera->GetGuid());
    CVistaro *display = widget->GetVistaro();
    QVERIFY(display->IsShowControlBtn(0, DISP_BTN_PTZ_MODE));
    QVERIFY(display->IsShowControlBtn(0, DISP_BTN_MIC));
    QVERIFY(display->IsShowControlBtn(0, DISP_BTN_AUDIO));
    QVERIFY(display->IsShowControlBtn(0, DISP_BTN_WIPER));
    QVERIFY(!display->IsShowControlBtn(0, DISP_BTN_EMERGENCY_RECORD));

    display->SetSelect(0);
    TakeSkeletonCalls();
    widget->slotActWiper();
    QCOMPARE(TakeSkeletonCalls(), QStringList {"DoPTZAction ch=0 preset action=1 preset=70"});

    // A microphone that is on ends with the tile that sent the voice.
    display->SetEnableMic(0, true);
    widget->CloseStreamAll();
    QVERIFY(!display->IsEnableMic(0));
    QCOMPARE(widget->GetDeviceID(0), QString());
}

// The fault: a Preferences OK reached the widget as it reaches a display panel and showed the
// microphone and audio buttons the widget had hidden.
void tst_QuickViewSession::preferenceChangeLeavesItsButtons()
{
    m_hub->m_PreferenceData.osd_enable_mic = false;
    m_hub->m_PreferenceData.osd_enable_audio = false;
    std::unique_ptr<QuickViewDisplyaWidget> widget = makeWidget();
    QCOMPARE(widget->GetDeviceID(0), m_camera->GetGuid());
    CVistaro *display = widget->GetVistaro();
    QVERIFY(!display->IsShowControlBtn(0, DISP_BTN_MIC));
    QVERIFY(!display->IsShowControlBtn(0, DISP_BTN_AUDIO));

    m_hub->m_PreferenceData.osd_enable_mic = true;
    m_hub->m_PreferenceData.osd_enable_audio = true;
    emit m_hub->signalPreferenceChange();
    // The display panels take the signal queued: let every posted call run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QVERIFY(!display->IsShowControlBtn(0, DISP_BTN_MIC));
    QVERIFY(!display->IsShowControlBtn(0, DISP_BTN_AUDIO));
}

// The fault: closing the tile, as the pop-up does when it closes, stopped only its stream; the own
// session stayed logged in to the device, sent the device's events, until the next pop-up made
// another or the program ended.
void tst_QuickViewSession::itsSessionLastsAsLongAsTheTile()
{
    std::unique_ptr<QuickViewDisplyaWidget> widget = makeWidget();
    QVERIFY(widget->ownSession());
    QVERIFY(!widget->ownSession()->IsDeviceConnection());
    QTRY_VERIFY_WITH_TIMEOUT(widget->ownSession()->IsConnected(), 10000);
    widget->slotDisconnect(0);
    QCOMPARE(widget->GetDeviceID(0), QString());
    QVERIFY(!widget->ownSession());

    // The next pop-up of the device connects one session again, and its close ends that one too.
    widget->slotNeedConnectDevices({}, {m_camera}, 0);
    QVERIFY(widget->ownSession());
    QCOMPARE(widget->GetDeviceID(0), m_camera->GetGuid());
    widget->CloseStreamAll();
    QVERIFY(!widget->ownSession());
}

// The fault: every pop-up made a session of its own and logged in to the device once more, though
// the registry's session of the device was logged in; a recorder's motion pop-ups made one login
// each.
// A recorder's channel plays on the recorder's logged-in session (a session of its own would be a
// whole login to the recorder); a stream camera keeps a session of its own even beside a logged-in
// one of the registry's.
void tst_QuickViewSession::aLoggedInDeviceSessionCarriesTheStream()
{
    const QString address = m_root.filePath(QStringLiteral("camera"));
    // The skeleton logs in a camera's kind only: the holder of the channel stands in for a recorder.
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, address);
    QVERIFY(m_hub->CreateDevice(recorder, false, false));
    TySpDeviceInfo channel = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, address);
    channel->SetParentGuid(recorder->GetGuid());
    channel->SetOptPTZ(true);
    channel->SetSupportWiper(true);
    channel->SetDeviceChannel(0);
    QVERIFY(m_hub->CreateDevice(channel, false, false));
    CXDIManage *registered = GetXDIManager()->Add(recorder->GetDeviceType(), recorder->GetGuid(), 100, false);
    QVERIFY(registered);
    const int id = registered->GetManagerID();
    const auto restore = qScopeGuard([this, id, recorder, channel]() mutable {
        if (CXDIManage *session = GetXDIManager()->Get(id))
            session->Disconnect();
        GetXDIManager()->Delete(id);
        m_hub->DeleteDevice(channel, false);
        m_hub->DeleteDevice(recorder, false);
    });
    recorder->SetManagerID(unsigned(id));
    channel->SetManagerID(unsigned(id));
    registered->Connect(recorder->GetAddress(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, true);
    QTRY_VERIFY_WITH_TIMEOUT(registered->IsLoggedIn(), 10000);
    const QString key = channel->GetGuid();
    TakeSkeletonCalls();
    {
        std::unique_ptr<QuickViewDisplyaWidget> widget = makeWidget(channel);
        QVERIFY(!widget->ownSession());
        QCOMPARE(widget->liveSession(), registered);
        QCOMPARE(widget->GetDeviceID(0), key);
        QCOMPARE(registered->GetStreamDisplayCount(key), 1);
        // The tile's wiper goes through the session its stream is on.
        widget->GetVistaro()->SetSelect(0);
        widget->slotActWiper();
        const QStringList calls = TakeSkeletonCalls();
        QVERIFY2(calls.filter(QRegularExpression(QStringLiteral("^Connect "))).isEmpty(), qPrintable(calls.join('\n')));
        QVERIFY2(calls.contains(QStringLiteral("DoPTZAction ch=0 preset action=1 preset=70")),
                 qPrintable(calls.join('\n')));

        // The tile's close ends its stream, not the recorder's session.
        widget->CloseStreamAll();
        QCOMPARE(registered->GetStreamDisplayCount(key), 0);
        QVERIFY(!widget->liveSession());
    }
    QCOMPARE(GetXDIManager()->Get(id), registered);
    QVERIFY(registered->IsLoggedIn());

    // A widget gone with its tile still showing (a pop-up no one closed) lets go of the stream: the
    // recorder's session outlives it.
    std::unique_ptr<QuickViewDisplyaWidget> left = makeWidget(channel);
    QCOMPARE(registered->GetStreamDisplayCount(key), 1);
    left.reset();
    QCOMPARE(registered->GetStreamDisplayCount(key), 0);
    QVERIFY(registered->IsLoggedIn());

    // A recorder whose session is not logged in: the widget's own one, as before.
    registered->Disconnect();
    {
        std::unique_ptr<QuickViewDisplyaWidget> widget = makeWidget(channel);
        QVERIFY(widget->ownSession());
        QCOMPARE(widget->liveSession(), widget->ownSession());
        QCOMPARE(widget->GetDeviceID(0), key);
        widget->CloseStreamAll();
        QVERIFY(!widget->ownSession());
    }

    // A stream camera beside a logged-in session of the registry's: a session of its own.
    CXDIManage *camera = GetXDIManager()->Add(m_camera->GetDeviceType(), m_camera->GetGuid(), 100, false);
    QVERIFY(camera);
    const int cameraId = camera->GetManagerID();
    const auto restoreCamera = qScopeGuard([this, cameraId] {
        if (CXDIManage *session = GetXDIManager()->Get(cameraId))
            session->Disconnect();
        GetXDIManager()->Delete(cameraId);
        m_camera->SetManagerID(9999);
    });
    m_camera->SetManagerID(unsigned(cameraId));
    camera->Connect(m_camera->GetAddress(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, true);
    QTRY_VERIFY_WITH_TIMEOUT(camera->IsLoggedIn(), 10000);
    std::unique_ptr<QuickViewDisplyaWidget> widget = makeWidget();
    QVERIFY(widget->ownSession());
    QCOMPARE(camera->GetStreamDisplayCount(m_camera->GetGuid()), 0);
    widget->CloseStreamAll();
    QVERIFY(!widget->ownSession());
    QVERIFY(camera->IsLoggedIn());
}

// The fault: the tile found the recorder's session again by the record's id and the pointer it had
// borrowed. A Setup apply that replaced the session (a Modify and Save of the recorder) left the
// pop-up dead for good when the new session came at another address (a frozen picture, PTZ and
// wiper doing nothing); at the same address the tile took the new session for its own, and its
// close ended the new session's stream under a live tile that showed the channel again. A device
// removed left the tile as it was.
void tst_QuickViewSession::aReplacedDeviceSessionOpensTheTileAgain()
{
    const QString address = m_root.filePath(QStringLiteral("camera"));
    // The skeleton logs in a camera's kind only: the holder of the channel stands in for a recorder.
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, address);
    QVERIFY(m_hub->CreateDevice(recorder, false, false));
    TySpDeviceInfo channel = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, address);
    channel->SetParentGuid(recorder->GetGuid());
    channel->SetDeviceChannel(0);
    QVERIFY(m_hub->CreateDevice(channel, false, false));
    bool channelStored = true;
    const auto restore = qScopeGuard([this, recorder, channel, &channelStored]() mutable {
        if (CXDIManage *session = GetXDIManager()->Get(int(recorder->GetManagerID())))
            session->Disconnect();
        GetXDIManager()->Delete(int(recorder->GetManagerID()));
        if (channelStored)
            m_hub->DeleteDevice(channel, false);
        m_hub->DeleteDevice(recorder, false);
    });
    // The registry's session of the recorder, logged in (the skeleton logs in at once).
    const auto registerRecorder = [&]() -> CXDIManage * {
        CXDIManage *session = GetXDIManager()->Add(recorder->GetDeviceType(), recorder->GetGuid(), 100, false);
        recorder->SetManagerID(unsigned(session->GetManagerID()));
        channel->SetManagerID(unsigned(session->GetManagerID()));
        session->Connect(recorder->GetAddress(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, true);
        return session;
    };
    CXDIManage *first = registerRecorder();
    QTRY_VERIFY_WITH_TIMEOUT(first->IsLoggedIn(), 10000);
    const QString key = channel->GetGuid();
    std::unique_ptr<QuickViewDisplyaWidget> widget = makeWidget(channel);
    QCOMPARE(widget->liveSession(), first);

    // What the Setup apply does with a modified recorder, in one go: its session disconnected and
    // deleted, a new one made and connected. The new one may sit where the old one was; it never
    // carried the tile's stream.
    first->Disconnect();
    GetXDIManager()->Delete(int(recorder->GetManagerID()));
    CXDIManage *second = registerRecorder();
    QVERIFY(!widget->liveSession());
    QTRY_VERIFY_WITH_TIMEOUT(second->IsLoggedIn(), 10000);
    // Then the tile plays again, on the recorder as it now reads.
    QTRY_COMPARE_WITH_TIMEOUT(widget->liveSession(), second, 10000);
    QCOMPARE(widget->GetDeviceID(0), key);
    QCOMPARE(second->GetStreamCount(), 1);
    QVERIFY(!widget->ownSession());

    // The recorder removed in Setup: the tile lets go of the channel and shows nothing more.
    m_hub->DeleteDevice(channel, false);
    channelStored = false;
    second->Disconnect();
    GetXDIManager()->Delete(int(recorder->GetManagerID()));
    QTRY_COMPARE_WITH_TIMEOUT(widget->GetDeviceID(0), QString(), 10000);
    QVERIFY(!widget->liveSession());
    QVERIFY(!widget->ownSession());
}

// The fault: the tile followed the recorder's session by a weak reference and called the pointer
// behind it. A Setup apply deleted the session while the status poller's pass held it on its own
// thread: the tile went on calling the removed session (its picture check each second, the stream
// selector, PTZ), and when the pass let go the session was destroyed on that thread during those
// calls. Rounds of the pass letting go in the midst of the tile's calls, for AddressSanitizer.
void tst_QuickViewSession::aSessionRemovedWhileAnotherThreadHoldsItIsLeftAlone()
{
    const QString address = m_root.filePath(QStringLiteral("camera"));
    // The skeleton logs in a camera's kind only: the holder of the channel stands in for a recorder.
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, address);
    QVERIFY(m_hub->CreateDevice(recorder, false, false));
    TySpDeviceInfo channel = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, address);
    channel->SetParentGuid(recorder->GetGuid());
    channel->SetOptPTZ(true);
    channel->SetSupportWiper(true);
    channel->SetDeviceChannel(0);
    QVERIFY(m_hub->CreateDevice(channel, false, false));
    std::unique_ptr<QuickViewDisplyaWidget> widget;
    const auto restore = qScopeGuard([this, &widget, recorder, channel]() mutable {
        widget.reset();
        if (CXDIManage *session = GetXDIManager()->Get(int(recorder->GetManagerID())))
            session->Disconnect();
        GetXDIManager()->Delete(int(recorder->GetManagerID()));
        m_hub->DeleteDevice(channel, false);
        m_hub->DeleteDevice(recorder, false);
    });
    // The rounds in which the tile called the removed session; all run first, for the sanitizer.
    QStringList calledRemoved;
    for (int round = 0; round < 8; ++round) {
        CXDIManage *session = GetXDIManager()->Add(recorder->GetDeviceType(), recorder->GetGuid(), 100, false);
        const int id = session->GetManagerID();
        recorder->SetManagerID(unsigned(id));
        channel->SetManagerID(unsigned(id));
        session->Connect(recorder->GetAddress(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, true);
        QTRY_VERIFY_WITH_TIMEOUT(session->IsLoggedIn(), 10000);
        if (!widget)
            widget = makeWidget(channel);
        else
            widget->changeDevice(channel);
        QCOMPARE(widget->liveSession(), session);

        // The poller's pass holds the session on its thread until it is told to let go.
        std::atomic<bool> holding {false};
        std::atomic<bool> letGo {false};
        std::thread pass([id, &holding, &letGo] {
            QSharedPointer<CXDIManage> held = GetXDIManager()->GetSharedPtr(id);
            holding = true;
            while (!letGo)
                std::this_thread::yield();
            held.reset();
        });
        const auto joinPass = qScopeGuard([&] {
            letGo = true;
            pass.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(holding, 10000);
        // What the Setup apply does with a recorder it restarts or removes.
        session->Disconnect();
        GetXDIManager()->Delete(id);
        bool called = false;
        for (int call = 0; call < 400; ++call) {
            if (call == 100)
                letGo = true;
            called = called || widget->liveSession();
            widget->slotEventTimer();
            widget->setMainStreamWanted(call % 2 == 0);
            widget->GetVistaro()->SetSelect(0);
            widget->slotActWiper();
        }
        if (called)
            calledRemoved << QString::number(round);
        // The registry's notice: the tile opens again on a session of its own, the recorder's next
        // one not yet made.
        QTRY_VERIFY_WITH_TIMEOUT(widget->ownSession(), 10000);
        QCOMPARE(widget->GetDeviceID(0), channel->GetGuid());
    }
    QCOMPARE(calledRemoved, QStringList());
}

// The fault: the live wall chose the recorder's channels alone, as if a pop-up had a connection of
// its own, and a pop-up chose them for the wall: a reused event pop-up's stream selector moved the
// wall's tile to the second stream for good, a page turn of the wall froze a pop-up of a channel it
// had shown, and a pop-up of a channel the wall holds off its page sent nothing and showed no
// picture. The wall here is a 2 x 2 grid with the recorder's channel on its first tile.
void tst_QuickViewSession::theRecordersChannelsFollowEveryTile()
{
    // The skeleton plays its device's file on the channel it opens, and closes the channel's stream
    // when the file ends: two minutes of pictures keep the stream open through the test.
    const QString address = m_root.filePath(QStringLiteral("recorder.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=160x120:rate=25"),
                  QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                  QStringLiteral("-preset"), QStringLiteral("ultrafast"), address});
    QVERIFY2(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, address);
    QVERIFY(m_hub->CreateDevice(recorder, false, false));
    TySpDeviceInfo channel = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, address);
    channel->SetParentGuid(recorder->GetGuid());
    // Channel 5: a late stream-closed message of the earlier cases' skeleton streams (channel 0)
    // must not meet this one.
    channel->SetDeviceChannel(5);
    QVERIFY(m_hub->CreateDevice(channel, false, false));
    CXDIManage *registered = GetXDIManager()->Add(recorder->GetDeviceType(), recorder->GetGuid(), 100, false);
    QVERIFY(registered);
    const int id = registered->GetManagerID();
    const auto restore = qScopeGuard([this, id, recorder, channel]() mutable {
        if (CXDIManage *session = GetXDIManager()->Get(id))
            session->Disconnect();
        GetXDIManager()->Delete(id);
        m_hub->DeleteDevice(channel, false);
        m_hub->DeleteDevice(recorder, false);
    });
    recorder->SetManagerID(unsigned(id));
    channel->SetManagerID(unsigned(id));
    registered->Connect(recorder->GetAddress(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, true);
    QTRY_VERIFY_WITH_TIMEOUT(registered->IsLoggedIn(), 10000);
    const QString key = channel->GetGuid();

    // What the plug-in was told last of the channel.
    QStringList calls;
    const auto last = [&calls] {
        calls << TakeSkeletonCalls();
        const QStringList told = calls.filter(QStringLiteral("SetChannel ch=5 "));
        return told.isEmpty() ? QString() : told.last().mid(QStringLiteral("SetChannel ch=5 ").size());
    };
    const QString mainStream = QStringLiteral("shown=1 second=0");
    const QString secondStream = QStringLiteral("shown=1 second=1");
    const QString notSent = QStringLiteral("shown=0 second=1");
    const auto turnTo = [](REZEZIVED2::LivePanel &wall, int page) {
        wall.m_pDisplay->SetCurPage(page);
        wall.RelayViewLayout(4);
    };

    REZEZIVED2::LivePanel wall(m_hub.data(), nullptr, &m_container, nullptr, 0);
    wall.resize(800, 600);
    wall.ChangeLayout(10001);
    QCOMPARE(wall.m_pDisplay->GetViewCount(wall.GetViewLayout()), 4);
    wall.m_pDisplay->SetCurPage(1);
    int tile = 0;
    QVERIFY(wall.DeviceConnectStream(tile, channel, false));
    QCOMPARE(wall.GetDeviceID(0), key);
    QCOMPARE(last(), mainStream);

    {
        // The event pop-up, reused as the shell reuses it: the device set, the connect and the
        // selector's choice again. The wall's tile keeps the main stream.
        QuickViewDlg dialog(channel, &m_container, true, QDateTime(), GetXDIManager(), nullptr, Qt::WindowFlags());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(last(), mainStream);
        dialog.clearDeviceInfo();
        dialog.setDeviceInfo(channel);
        dialog.connectDevice();
        dialog.slotStreamChanged();
        QCOMPARE(registered->GetStreamDisplayCount(key), 2);
        QCOMPARE(last(), mainStream);

        // The wall turns to its second page: the pop-up goes on playing the channel.
        turnTo(wall, 2);
        QCOMPARE(last(), secondStream);
        turnTo(wall, 1);
        QCOMPARE(last(), mainStream);
        turnTo(wall, 2);
        dialog.closeWindow();
        QCOMPARE(registered->GetStreamDisplayCount(key), 1);
        QCOMPARE(last(), notSent);
    }

    // A pop-up of the channel the wall holds off its page plays, on the second stream its
    // selector starts on; its close gives the channel back to the wall.
    {
        std::unique_ptr<QuickViewDisplyaWidget> popup = makeWidget(channel);
        QCOMPARE(popup->liveSession(), registered);
        QCOMPARE(last(), secondStream);
        popup->setMainStreamWanted(true);
        QCOMPARE(last(), mainStream);
        popup->CloseStreamAll();
        QCOMPARE(registered->GetStreamDisplayCount(key), 1);
        QCOMPARE(last(), notSent);
    }
    turnTo(wall, 1);
    QCOMPARE(last(), mainStream);
    wall.CloseStreamAll();
    QCOMPARE(registered->GetStreamCount(), 0);
}

// The fault: the pop-up never judged its tile, so one whose stream brought no picture showed its
// logo or a frozen picture as if it played. Its tile says "Disconnect" as a live tile does: at once
// for a device known lost, and for one that answers but sends nothing once no picture came for ten
// seconds. The camera here is a file the skeleton cannot play.
void tst_QuickViewSession::aPopUpWithoutPicturesSaysDisconnect_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("device lost") << false;
    QTest::newRow("device answers, no picture") << true;
}

void tst_QuickViewSession::aPopUpWithoutPicturesSaysDisconnect()
{
    QFETCH(bool, answers);
    m_camera->SetDeviceStatus(answers ? TREE_CAMERA_CONNECTED : TREE_CAMERA_DISCONNECTED);
    const auto restore = qScopeGuard([this] { m_camera->SetDeviceStatus(TREE_CAMERA_DISCONNECTED); });
    std::unique_ptr<QuickViewDisplyaWidget> popup = makeWidget();
    QCOMPARE(popup->GetDeviceID(0), m_camera->GetGuid());
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
    CVistaro *display = popup->GetVistaro();
    QVERIFY(!display->IsDrawDisconnect(0));
    QTRY_VERIFY_WITH_TIMEOUT(display->IsDrawDisconnect(0), 30000);
    popup->CloseStreamAll();
}

QTEST_MAIN(tst_QuickViewSession)
#include "tst_quickviewsession.moc"
