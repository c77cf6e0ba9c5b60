// Instant playback in a shown live tile end to end: a recorder's camera on a tile, the recorded
// test plug-in behind the playback session, lighttpd's search CGI and the RTSP server's replay
// mount playing a clip made with ffmpeg under the recording's times. "5 Minutes" must play from
// the end of the recording minus five minutes, the controls must reach the replay, and closing
// the tile must end the replay connection and the timers.
#include "LivePanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "MainFrameProbe.h"
#include "Playback/PBManage.h"
#include "QPXTDateTimePickWidget.h"
#include "Session/AppServices.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "TimeJumpDialog.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include "ClipTestSupport.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QTimer>

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using REZEZIVED2::LivePanel;

namespace {

constexpr int kModel = 302;
const RecordedModel kRecorder {kModel, QStringLiteral("recorder"), 70, 2, QString()};

QDateTime utc(int h, int mi, int s)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

class InstantPanel : public LivePanel
{
public:
    using LivePanel::GetPBManage;
    using LivePanel::LivePanel;
    using LivePanel::m_recInfoTimer;
    using LivePanel::m_timeBarTimer;
};

// The recorded plug-in's log lines, from whichever thread wrote them.
QMutex g_logLock;
QStringList g_log;
QtMessageHandler g_previous = nullptr;

void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && qstrcmp(context.category, "ruridure.tests.recorded") == 0) {
        QMutexLocker locker(&g_logLock);
        g_log << text;
    }
    if (g_previous)
        g_previous(type, context, text);
}

QStringList logLines(const QString &part)
{
    QMutexLocker locker(&g_logLock);
    return g_log.filter(part);
}

// Acts once on the second-user login dialog when it shows; it runs modally, so the test's own
// waiting cannot reach it.
void onLoginDialog(QObject *owner, std::function<void(UI::DXAULogInDlg *)> act)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, act]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<UI::DXAULogInDlg *>(w);
            if (dialog && dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(dialog);
                return;
            }
        }
    });
    poll->start(20);
}

} // namespace

class tst_LiveInstantPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fiveMinutesPlaysTheEndOfTheRecording();
    void secondUserLoginReachesThePluginOnce();

private:
    QImage tile(LivePanel &panel, int index);
    QString serverLog() { return m_peers.rtsp.linesSince(0, QString()).join(QLatin1Char('\n')).right(1500); }

    QTemporaryDir m_dir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    QString m_clipError;
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_camera;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
};

void tst_LiveInstantPlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorder));
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->password = QStringLiteral("pw");
    user->authority = 8191;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);

    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=26&time_index=1"));
    // Seven minutes of moving pictures, 25 a second, a key frame every second.
    const QString clip = m_dir.filePath(QStringLiteral("recording.mp4"));
    QVERIFY2(RecordedPeers::makeRecording(clip, 420, &m_clipError), qPrintable(m_clipError));
    m_peers.startWithClip(clip);
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        for (auto kind : {PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM}) {
            TySpDeviceInfo device = RecordedDevice(kind, kModel, kind == PX_DEVICE_DOROZE_NVR ? "recorder" : "camera 1",
                                                   0, m_peers.cgi.port(), m_peers.rtsp.port());
            device->SetDeviceMaxChannel(2);
            device->SetProtocolType(2);
            QVERIFY(m_hub->CreateDevice(device, false, false));
            (kind == PX_DEVICE_DOROZE_NVR ? m_recorder : m_camera) = device;
        }
        // The recorder's session is the one the tile's live view goes through.
        CXDIManage *live = GetXDIManager()->Add(PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, false);
        m_recorder->SetManagerID(unsigned(live->GetManagerID()));
        m_camera->SetManagerID(unsigned(live->GetManagerID()));
    }
}

void tst_LiveInstantPlayback::cleanupTestCase()
{
    GetXDIManager()->DeleteAll();
    m_peers.stop();
    CAppServices::ReleaseInstance();
}

QImage tst_LiveInstantPlayback::tile(LivePanel &panel, int index)
{
    QRect rect;
    if (!panel.m_pDisplay->GetRect(index, rect))
        return QImage();
    return panel.m_pDisplay->GetSurface()->grab(rect).toImage();
}

void tst_LiveInstantPlayback::fiveMinutesPlaysTheEndOfTheRecording()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);

    InstantPanel panel(m_hub.data(), nullptr, &m_container, &m_callback, 0);
    panel.resize(800, 600);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.SetDeviceID(0, m_camera->GetGuid()));
    QVERIFY(panel.SetDeviceID(1, m_camera->GetGuid()));
    CVistaro *display = panel.m_pDisplay;

    QSignalSpy jumps(&panel, &LivePanel::signalTimeJump);
    const int mark = m_peers.rtsp.mark();
    display->SetSelect(0);
    panel.slotActInstPlay5Min();
    const QSharedPointer<CPBManage> engine = panel.GetPBManage(0);
    QVERIFY(engine && engine->GetMainSession());

    // The range report places the bar an hour before the last recorded minute and jumps five
    // minutes before it.
    QTRY_VERIFY2_WITH_TIMEOUT(jumps.count() == 1, qPrintable(serverLog()), 30000);
    QCOMPARE(jumps.at(0).at(1).toDateTime(), utc(12, 21, 0));
    QCOMPARE(display->GetStartTimeBarTime(0), utc(11, 26, 0));
    QCOMPARE(display->GetCurTimeBar(0), utc(12, 21, 0));
    // The replay is asked for from there.
    QVERIFY2(
        m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"), QStringLiteral("clock=20160502T1221"), 30000),
        qPrintable(serverLog()));

    // Recorded pictures reach the tile; the tile of the same camera beside it is not the
    // playback's.
    QTRY_VERIFY2_WITH_TIMEOUT(display->GetPictureCount(0) > 0, qPrintable(serverLog()), 30000);
    // The jump starts the replay: the engine plays forward and the bar's time moves on with the
    // pictures (it stayed at the start while the replay played). The bar shows on a tile with its
    // controls, as a connected tile has them.
    display->EnableControl(0, true);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetPBState(), CPBManage::kStateForward, 10000);
    const QDateTime placed = display->GetCurTimeBar(0);
    const auto barAndEngine = [&] {
        return QStringLiteral("bar %1, engine %2, state %3")
            .arg(display->GetCurTimeBar(0).toString(Qt::ISODateWithMs),
                 engine->GetPlaybackTime().toString(Qt::ISODateWithMs))
            .arg(engine->GetPBState());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(display->GetCurTimeBar(0) != placed, qPrintable(barAndEngine()), 20000);
    const QDateTime moved = display->GetCurTimeBar(0);
    QTRY_VERIFY2_WITH_TIMEOUT(display->GetCurTimeBar(0) > moved, qPrintable(barAndEngine()), 20000);
    QVERIFY(engine->Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetPBState(), CPBManage::kStateForward, 10000);
    const quint64 shown = display->GetPictureCount(0);
    const QImage first = tile(panel, 0);
    QVERIFY(!first.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(display->GetPictureCount(0) > shown + 25 && tile(panel, 0) != first, 20000);
    QCOMPARE(display->GetPictureCount(1), quint64(0));

    // The face's Move Time: the dialog at the bar's time; Cancel asks nothing, Apply a minute on
    // asks the replay from there.
    display->EnableControl(0, true);
    panel.applyPermition();
    auto *surface = qobject_cast<CVistaroSurface *>(display->GetSurface());
    QVERIFY(surface);
    QTRY_VERIFY(surface->ButtonRect(0, DISP_BTN_BAR_MOVE_TIME).isValid());
    for (const bool apply : {false, true}) {
        const int jumped = jumps.count();
        const int beforeJump = m_peers.rtsp.mark();
        QDateTime offered, barTime;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<UI::QTimeJumpDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            offered = dialog->picker()->dateTime();
            barTime = display->GetCurTimeBar(0);
            dialog->picker()->setDateTime(offered.addSecs(60));
            emit(apply ? dialog->okButton() : dialog->cancelButton())->clicked();
        });
        poll.start(20);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                          surface->ButtonRect(0, DISP_BTN_BAR_MOVE_TIME).center());
        poll.stop();
        QVERIFY(offered.isValid());
        // The bar moves on with the replay; the dialog took it as it stood when asked.
        QVERIFY(qAbs(offered.secsTo(barTime)) <= 1);
        if (!apply) {
            QCOMPARE(jumps.count(), jumped);
            continue;
        }
        QCOMPARE(jumps.count(), jumped + 1);
        const QDateTime target = offered.addSecs(60);
        QCOMPARE(jumps.last().at(1).toDateTime(), target);
        QVERIFY2(m_peers.rtsp.waitForLine(
                     beforeJump, QStringLiteral("HEADERS PLAY"),
                     QStringLiteral("clock=") + target.toUTC().toString(QStringLiteral("yyyyMMddTHHmmss")), 30000),
                 qPrintable(m_peers.rtsp.linesSince(beforeJump, QString()).join(QLatin1Char('\n')).right(1500)));
    }

    // Fast forward six times from forward at step 1: 2, 3, 4, 5, 1, 2.
    const int beforeSpeeds = m_peers.rtsp.mark();
    QList<int> speeds;
    for (int i = 0; i < 6; ++i) {
        panel.slotFastForwardPlay(0);
        speeds << display->GetForwardSpeed(0);
    }
    QCOMPARE(speeds, (QList<int> {2, 3, 4, 5, 1, 2}));
    // Backward then starts at 1.
    panel.slotFastBackwardPlay(0);
    QCOMPARE(display->GetBackwardSpeed(0), 1);
    QVERIFY(!engine->GetDirection());
    // Pause, then play: forward at 1.
    panel.slotPlayPause(0, true);
    QVERIFY(engine->GetPBState() & CPBManage::kPaused);
    panel.slotPlayPause(0, true);
    QCOMPARE(display->GetForwardSpeed(0), 1);
    QVERIFY(engine->GetDirection());
    QCOMPARE(engine->m_nSpeed.load(), 1);
    // The replay server takes the commands one at a time, holding each rated play until its seek
    // settles, and sees a closed connection only after what it had read: the play after the pause
    // reaches it first, so that the close below is not timed behind the speed changes.
    const auto lastCommandTaken = [&] {
        const QStringList commands = m_peers.rtsp.linesSince(beforeSpeeds, QStringLiteral("HEADERS "));
        const int n = commands.size();
        return n >= 2 && commands.at(n - 2).startsWith(QLatin1String("HEADERS PAUSE "))
            && commands.at(n - 1).startsWith(QLatin1String("HEADERS PLAY "))
            && commands.at(n - 1).contains(QLatin1String(" Scale=1.0 "));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        lastCommandTaken(),
        qPrintable(
            m_peers.rtsp.linesSince(beforeSpeeds, QStringLiteral("HEADERS ")).join(QLatin1Char('\n')).right(900)),
        60000);

    // Closing the last tile in instant playback ends the replay and both timers.
    const int beforeClose = m_peers.rtsp.mark();
    panel.slotCloseInstantPlayback(0);
    QVERIFY(!panel.GetPBManage(0));
    QVERIFY(!panel.m_timeBarTimer.isActive());
    QVERIFY(!panel.m_recInfoTimer.isActive());
    QVERIFY(!display->IsEnableInstPlay(0));
    QVERIFY2(m_peers.rtsp.waitForLine(beforeClose, QStringLiteral("CLOSED"), QString(), 30000),
             qPrintable(m_peers.rtsp.linesSince(beforeClose, QString()).join(QLatin1Char('\n')).right(700)));
}

void tst_LiveInstantPlayback::secondUserLoginReachesThePluginOnce()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    QLoggingCategory::setFilterRules(QStringLiteral("ruridure.tests.recorded.info=true"));
    g_previous = qInstallMessageHandler(keepLog);
    // This login makes the plug-in ask for a second user when its replay opens.
    m_recorder->SetLoginID(QStringLiteral("dxau"));
    m_camera->SetLoginID(QStringLiteral("dxau"));

    InstantPanel panel(m_hub.data(), nullptr, &m_container, &m_callback, 0);
    panel.resize(800, 600);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.SetDeviceID(0, m_camera->GetGuid()));
    panel.m_pDisplay->SetSelect(0);

    bool answered = false;
    onLoginDialog(this, [&](UI::DXAULogInDlg *dialog) {
        dialog->idEdit()->setText(QStringLiteral("second"));
        dialog->passwordEdit()->setText(QStringLiteral("pw2"));
        dialog->okButton()->click();
        answered = true;
    });
    panel.slotActInstPlay5Min();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(logLines(QStringLiteral("XDISEARCH_SetDXAULoginInfo")).size(), 1, 10000);
    QCOMPARE(logLines(QStringLiteral("XDISEARCH_SetDXAULoginInfo")).first(),
             QStringLiteral("XDISEARCH_SetDXAULoginInfo second with password"));
    QVERIFY(logLines(QStringLiteral("pw2")).isEmpty());

    // A new instant playback asks again; cancelled, nothing reaches the plug-in.
    bool cancelled = false;
    onLoginDialog(this, [&](UI::DXAULogInDlg *dialog) {
        dialog->cancelButton()->click();
        cancelled = true;
    });
    panel.slotActInstPlay5Min();
    QTRY_VERIFY_WITH_TIMEOUT(cancelled, 30000);
    // The slot passes the login, if at all, before it returns to the event loop.
    QTest::qWait(0);
    QCOMPARE(logLines(QStringLiteral("XDISEARCH_SetDXAULoginInfo")).size(), 1);
    panel.slotCloseInstantPlayback(0);

    m_recorder->SetLoginID(QStringLiteral("admin"));
    m_camera->SetLoginID(QStringLiteral("admin"));
    qInstallMessageHandler(g_previous);
}

QTEST_MAIN(tst_LiveInstantPlayback)
#include "tst_liveinstantplayback.moc"
