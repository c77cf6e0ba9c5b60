// The operator's talk-back over one recorder channel shown twice, on a live wall's tile and in an
// event pop-up, both on the recorder's logged-in session: every tile bound to the stream while it
// captures says so, whenever it was bound, and the voice goes on only while such a tile stays. The
// microphone is the null source of a PulseAudio server the test starts; the skeleton plug-in is the
// recorder, and takes the encoded audio while its two-way audio is on.
#include "LivePanel.h"
#include "LiveTestShellLink.h"
#include "QuickViewDisplyaWidget.h"
#include "QuickViewDlg.h"

#include "PulseAudioPeer.h"
#include "SessionTestSupport.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Database/ActiveLogDatabase.h"
#include "Events/DeviceEventManager.h"
#include "Session/XDILiveStream.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using REZEZIVED2::LivePanel;
using REZEZIVED2::QuickViewDisplyaWidget;

class tst_LiveTalkBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theVoiceGoesOnOnlyWhileATileSaysSo_data();
    void theVoiceGoesOnOnlyWhileATileSaysSo();

private:
    QTemporaryDir m_root;
    PulseAudioPeer m_server;
    bool m_haveServer = false;
    QString m_serverError;
    QScopedPointer<CCatalogueHub> m_hub;
    TestContainer m_container;
    CLiveTestShellLink m_link;
    QString m_recording;
};

void tst_LiveTalkBack::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Before the first audio call: Qt's audio backend connects to the server once.
    m_haveServer = m_server.start(m_root.path(), &m_serverError);
    if (!m_haveServer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_serverError));
    // The skeleton sends a file's pictures at a camera's pace and closes the channel's stream when
    // the file ends (which would end the talk-back too): two minutes of pictures outlast each case.
    qputenv("SKELETON_FRAME_MS", "40");
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    m_recording = m_root.filePath(QStringLiteral("recorder.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=160x120:rate=25"),
                  QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                  QStringLiteral("-preset"), QStringLiteral("ultrafast"), m_recording});
    QVERIFY2(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());

    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("catalogue"))));
    m_hub.reset(new CCatalogueHub(m_root.filePath(QStringLiteral("catalogue"))));
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->SetSkinLibrary(skin);
    m_hub->m_PreferenceData.osd_enable_mic = true;
    m_container.m_pSkinEntry = skin;
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    REZEZIVED2::SetLiveShellLink(&m_link);

    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->password = QStringLiteral("pw");
    user->authority = _PX_USER_INFO::kAllRights;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

void tst_LiveTalkBack::cleanupTestCase()
{
    REZEZIVED2::SetLiveShellLink(nullptr);
    if (m_hub)
        m_hub->Set_LoginUser(QString(), false);
    GetXDIManager()->DeleteAll();
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    QDeviceEventManager::DestroyInstance();
    m_server.stop();
}

// The two orders with one key bound twice. The rule: a tile that goes ends the talk-back unless
// another tile of the stream stays, and that one says it talks; so the talk-back ends only with
// the last tile that carries its mark.
void tst_LiveTalkBack::theVoiceGoesOnOnlyWhileATileSaysSo_data()
{
    QTest::addColumn<bool>("talkOnPopUp");
    QTest::newRow("talk on the wall tile, then a pop-up of the channel") << false;
    QTest::newRow("talk on the pop-up, whose dwell then ends") << true;
}

// The fault: only the tiles bound when the capture started were marked. A pop-up of a talking
// wall tile's channel opened unmarked; the wall tile given another camera left the capture running
// for the pop-up, whose tile (and so its menu, which reads the tile's mark) did not say so.
void tst_LiveTalkBack::theVoiceGoesOnOnlyWhileATileSaysSo()
{
    if (!m_haveServer)
        QSKIP(qPrintable(m_serverError));
    QFETCH(bool, talkOnPopUp);

    // The skeleton logs in a camera's kind only: the holder of the channels stands in for a recorder.
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_recording);
    QVERIFY(m_hub->CreateDevice(recorder, false, false));
    // Each case opens channels of its own: a late stream-closed message of the last case's streams
    // must not meet this one's.
    const unsigned first = talkOnPopUp ? 7 : 5;
    TySpDeviceInfo channel = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, m_recording);
    channel->SetParentGuid(recorder->GetGuid());
    channel->SetDeviceChannel(first);
    QVERIFY(m_hub->CreateDevice(channel, false, false));
    TySpDeviceInfo other = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100, m_recording);
    other->SetParentGuid(recorder->GetGuid());
    other->SetDeviceChannel(first + 1);
    QVERIFY(m_hub->CreateDevice(other, false, false));
    CXDIManage *registered = GetXDIManager()->Add(recorder->GetDeviceType(), recorder->GetGuid(), 100, false);
    QVERIFY(registered);
    const int id = registered->GetManagerID();
    const auto restore = qScopeGuard([this, id, recorder, channel, other]() mutable {
        if (CXDIManage *session = GetXDIManager()->Get(id))
            session->Disconnect();
        GetXDIManager()->Delete(id);
        m_hub->DeleteDevice(other, false);
        m_hub->DeleteDevice(channel, false);
        m_hub->DeleteDevice(recorder, false);
    });
    for (const TySpDeviceInfo &device : {recorder, channel, other})
        device->SetManagerID(unsigned(id));
    registered->Connect(recorder->GetAddress(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, true);
    QTRY_VERIFY_WITH_TIMEOUT(registered->IsLoggedIn(), 10000);
    const QString key = channel->GetGuid();

    LivePanel wall(m_hub.data(), nullptr, &m_container, nullptr, 0);
    wall.resize(800, 600);
    wall.ChangeLayout(10001);
    int tile = 0;
    QVERIFY(wall.DeviceConnectStream(tile, channel, false));
    QCOMPARE(wall.GetDeviceID(0), key);
    QSharedPointer<CXDILiveStream> stream;
    QVERIFY(registered->ConnectRelayStream(key, 7, &stream, nullptr));
    QVERIFY(stream);
    // The voice goes out: the stream captures and the recorder takes audio.
    char block[160] = {};
    const auto talking = [&] { return stream->IsCapturing() && registered->SetMicData(block, int(sizeof(block))); };
    const auto talkOn = [](LivePanel &panel) {
        panel.GetVistaro()->SetSelect(0);
        panel.slotActMicrophone();
    };

    if (!talkOnPopUp) {
        talkOn(wall);
        QVERIFY(talking());
        QVERIFY(wall.GetVistaro()->IsEnableMic(0));
    }
    // The event pop-up of the same channel, as the shell opens one: its tile is bound after the
    // wall's, to the same stream.
    QuickViewDlg dialog(channel, &m_container, true, QDateTime(), GetXDIManager(), nullptr, Qt::WindowFlags());
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    // Nobody looks at it: its dwell ends as it would on an operator's screen left alone.
    dialog.setFocusPolicy(Qt::NoFocus);
    auto *popup = static_cast<QuickViewDisplyaWidget *>(dialog.GetDisplayPanel());
    QCOMPARE(popup->liveSession(), registered);
    QCOMPARE(popup->GetDeviceID(0), key);
    QCOMPARE(registered->GetStreamDisplayCount(key), 2);
    if (talkOnPopUp)
        talkOn(*popup);
    // One talk-back, and both tiles say so.
    QVERIFY(talking());
    QVERIFY(wall.GetVistaro()->IsEnableMic(0));
    QVERIFY(popup->GetVistaro()->IsEnableMic(0));

    if (!talkOnPopUp) {
        // The tile the talk-back started on is given another camera: the pop-up still shows the
        // stream and carries the talk-back on, saying so.
        tile = 0;
        QVERIFY(wall.DeviceConnectStream(tile, other, false));
        QCOMPARE(wall.GetDeviceID(0), other->GetGuid());
        QVERIFY(!wall.GetVistaro()->IsEnableMic(0));
        QVERIFY(talking());
        QVERIFY(popup->GetVistaro()->IsEnableMic(0));
    }

    // The pop-up's dwell ends: it lets its channel go and hides.
    dialog.ShowAutoHide(0);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 15000);
    QCOMPARE(popup->GetDeviceID(0), QString());
    QVERIFY(!popup->GetVistaro()->IsEnableMic(0));

    if (talkOnPopUp) {
        // The wall's tile stays, saying it talks: the voice goes on with it.
        QCOMPARE(registered->GetStreamDisplayCount(key), 1);
        QVERIFY(talking());
        QVERIFY(wall.GetVistaro()->IsEnableMic(0));
        // Given another camera, the last tile that said so goes, and the talk-back with it.
        tile = 0;
        QVERIFY(wall.DeviceConnectStream(tile, other, false));
        QCOMPARE(wall.GetDeviceID(0), other->GetGuid());
    }
    QVERIFY(!stream->IsCapturing());
    QVERIFY(!registered->SetMicData(block, int(sizeof(block))));
    QVERIFY(!wall.GetVistaro()->IsEnableMic(0));
    wall.CloseStreamAll();
    QCOMPARE(registered->GetStreamCount(), 0);
}

QTEST_MAIN(tst_LiveTalkBack)
#include "tst_livetalkback.moc"
