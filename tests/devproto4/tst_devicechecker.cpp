// The camera's device checker in process, with a short check interval (500 ms instead of 5 s)
// so that a few seconds cover many checks: a camera that streams over RTSP but has no ONVIF
// service keeps its video; a stream that freezes while the other flows is set up again; a
// camera that is not there is reported disconnected at every check; a camera that accepts
// connections and never answers holds no thread; sessions whose connection was lost set
// themselves up again without waiting for a check; a camera whose ONVIF service answers while its
// watched stream brings nothing is reported gone until the pictures come back.
#include "../onvif/OnvifTestDevice.h"
#include "CameraTestSupport.h"
#include "HoldingProxy.h"
#include "ListenerThread.h"
#include "RtspPeer.h"

#include "LiveManager.h"
#include "XDILive.h"

#include "Basis/Common/XmlSerializer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <future>
#include <memory>
#include <system_error>

namespace {

constexpr int kIntervalMs = 500;

QString connectionRecord(int rtspPort, int webPort, const QString &password = QStringLiteral("secret"))
{
    CXDILiveConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = rtspPort;
    param.Webport = webPort;
    param.User = QStringLiteral("admin");
    param.Password = password;
    return CXmlSerializer::ToXml(&param);
}

QString streamRecord(const QString &first = QStringLiteral("/h264inband"),
                     const QString &second = QStringLiteral("/jpeg"))
{
    CXDILiveStreamParam param;
    param.StreamDataType = XDI_STREAM_DATA_VIDEO;
    param.Channel = 0;
    param.URL1 = first;
    param.URL2 = second;
    return CXmlSerializer::ToXml(&param);
}

// The checker's own cycle, for the tests of what it tells between and across cycles.
constexpr int kCycleMs = 5000;

// Accepts connections and never answers.
class SilentServer : public ListenerThread
{
};

// Threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

class tst_DeviceChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void streamingCameraWithoutOnvifKeepsItsVideo();
    void stalledStreamIsRevivedWhileTheOtherFlows();
    void absentCameraIsReportedAtEveryCheck();
    void unwatchedCameraIsReachedThroughItsServer_data();
    void unwatchedCameraIsReachedThroughItsServer();
    void silentCameraHoldsNoThread();
    void stopEndsTheWaitOfALongInterval_data();
    void stopEndsTheWaitOfALongInterval();
    void lostSessionsComeBackWithoutTheChecker();
    void onvifCameraWithoutItsPicturesIsGone();
    void untakenStreamWhoseRateFallsIsNotLost();
    void firstKeyFrameEightSecondsOnIsNoLoss();
    void cutPathOutageIsToldWithinIt_data();
    void cutPathOutageIsToldWithinIt();
    void refusedStreamIsNeverConnected();
    void slowStreamSetUpIsNoLoss();
    void retryRightAfterAnOpenLeavesItsSetUp();
    void openDuringASetUpIsKept_data();
    void openDuringASetUpIsKept();
    void disconnectDuringAProbeTellsNothing();
    void reconnectAfterADisconnectIsToldConnected();
    void firstPicturesAreToldConnected();
    void slowStreamDoesNotFlap();
    void streamThatPlaysNothingIsToldLost();
    void slowStreamBackAfterARestartIsToldWithItsFirstFrame();
    void rateThatFallsOnAStillSceneIsNotLost();
    void firstPicturesDuringAStatusRequestAreToldConnected();
    void openOnOtherPathsDuringASetUpAsksEachConnectionForOnePath();
    void lossBoundFollowsTheStreamsPace_data();
    void lossBoundFollowsTheStreamsPace();
    void probeStepNeverWaitsForever_data();
    void probeStepNeverWaitsForever();
    void statusIsAskedWithoutAThreadWhenNoneCanBeMade();

private:
    RtspPeer m_rtsp;
    bool m_havePeer = false;
    QString m_error;
};

void tst_DeviceChecker::initTestCase()
{
    m_havePeer = m_rtsp.start({}, &m_error);
    if (!m_havePeer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_error));
}

void tst_DeviceChecker::streamingCameraWithoutOnvifKeepsItsVideo()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    const int mark = m_rtsp.mark();
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort()))); // nothing on the web port
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0; }, 20000));

    // Twenty checks: every one fails over ONVIF, and frames keep coming all the time.
    int last = received.frameCount();
    for (int window = 0; window < 10; ++window) {
        QTest::qWait(2 * kIntervalMs * 2);
        const int now = received.frameCount();
        QVERIFY2(now > last, qPrintable(QStringLiteral("no frame in window %1").arg(window)));
        last = now;
    }
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
    QVERIFY(live.IsConnected());
    // Never dropped and set up again: one PLAY for each of the two streams.
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size(), 2);
}

void tst_DeviceChecker::stalledStreamIsRevivedWhileTheOtherFlows()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    const int mark = m_rtsp.mark();
    auto plays = [&](const QString &path) {
        return m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).filter(path).size();
    };
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort()))); // no ONVIF
    QVERIFY(live.OpenStream(streamRecord())); // the first stream is the selected one
    QVERIFY(waitUntil([&] { return received.frameCount() > 0 && received.count(XDI_MSG_CONNECTED) == 1; }, 20000));
    QCOMPARE(plays(QStringLiteral("/h264inband")), 1);

    // The selected stream freezes at the camera, its connection open; the second goes on. (A
    // check that ran before the first frames may have reported the camera away.)
    const int disconnects = received.count(XDI_MSG_DISCONNECTED);
    QVERIFY(m_rtsp.stall(QStringLiteral("/h264inband")));
    QVERIFY2(waitUntil([&] { return plays(QStringLiteral("/h264inband")) == 2; }, 20000),
             "the frozen stream was not set up again");
    const int revived = received.frameCount();
    QVERIFY2(waitUntil([&] { return received.frameCount() > revived + 5; }, 20000), "no pictures after the revival");

    // Only the frozen one was set up again, and the camera was never taken for gone.
    QCOMPARE(plays(QStringLiteral("/jpeg")), 1);
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), disconnects);
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
}

void tst_DeviceChecker::absentCameraIsReportedAtEveryCheck()
{
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    QVERIFY(live.Connect(connectionRecord(freePort(), freePort())));
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_DISCONNECTED) >= 3; }, 20000));
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 0);
    for (const CameraNotice &notice : received.ofType(XDI_MSG_DISCONNECTED))
        QCOMPARE(notice.param2, 8);
    QVERIFY(!live.IsConnected());

    // Paused: no further checks.
    live.Disconnect();
    QTest::qWait(kIntervalMs); // a check in progress ends
    const int paused = received.count(XDI_MSG_DISCONNECTED);
    QTest::qWait(3 * kIntervalMs);
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), paused);
}

// The fault of the slow one: behind a proxy that held each first answer 5.5 s, the camera on no
// tile was greyed and counted "Disconnect" at every check, since the check gave its server 1.5 s
// to answer. It is given the 10 s a stream's set-up is allowed.
void tst_DeviceChecker::unwatchedCameraIsReachedThroughItsServer_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::newRow("answering at once") << 0;
    QTest::newRow("slow to answer") << 5500;
}

void tst_DeviceChecker::unwatchedCameraIsReachedThroughItsServer()
{
    QFETCH(int, holdMs);
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    HoldingProxy proxy(quint16(m_rtsp.port()), holdMs);
    const quint16 port = holdMs > 0 ? proxy.start() : quint16(m_rtsp.port());
    // No ONVIF service and no stream open (the camera is on no tile): its RTSP server answers, so
    // the camera is connected, and it stays so; no stream is set up for it.
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    const int mark = m_rtsp.mark();
    QVERIFY(live.Connect(connectionRecord(port, freePort())));
    QVERIFY(waitUntil(
        [&] { return received.count(XDI_MSG_CONNECTED) == 1 || received.count(XDI_MSG_DISCONNECTED) > 0; }, 20000));
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    QVERIFY(live.IsConnected());
    // Two checks more, the first of them answered.
    const int probed = m_rtsp.linesSince(mark, QStringLiteral("REQUEST OPTIONS")).size();
    QVERIFY(waitUntil([&] { return m_rtsp.linesSince(mark, QStringLiteral("REQUEST OPTIONS")).size() >= probed + 2; },
                      30000));
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    QVERIFY(live.IsConnected());
    QVERIFY(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).isEmpty());

    // The server goes away: the camera is reported gone.
    QVERIFY(m_rtsp.suspend());
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_DISCONNECTED) >= 1; }, 20000));
    QVERIFY(!live.IsConnected());
    QVERIFY(m_rtsp.resume());
    live.Disconnect();
}

void tst_DeviceChecker::silentCameraHoldsNoThread()
{
    SilentServer silent;
    const quint16 port = silent.start();
    const int threadsBefore = threadCount();
    QElapsedTimer timer;
    timer.start();
    {
        CameraReceived received;
        CXDILive live;
        live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
        live.RegisterMessageHandler(cameraOnMessage, &received);
        QVERIFY(live.Connect(connectionRecord(port, port)));
        QVERIFY(live.OpenStream(streamRecord()));
        QTest::qWait(2 * kIntervalMs);
        live.CloseStreamAll(QString());
        live.Disconnect();
    }
    // Every wait is bounded: what is under way when the camera is let go is the ONVIF request of
    // a check (its own 10 s limit) and the RTSP start-up's wait for an answer (21 x 300 ms), which
    // run side by side; with the check interval and the test's own second that is about 13 s.
    // Twice the longest wait on top allows for a loaded machine, and is far below any wait that
    // grew or stopped being bounded.
    QVERIFY2(timer.elapsed() < 13000 + 2 * 10000, qPrintable(QString::number(timer.elapsed())));
    // And nothing is left running: the checker's, the sessions' and the ONVIF client's threads
    // have all ended.
    QVERIFY2(QTest::qWaitFor([&] { return threadCount() <= threadsBefore; }, 5000),
             qPrintable(QStringLiteral("%1 threads before, %2 after").arg(threadsBefore).arg(threadCount())));
}

void tst_DeviceChecker::stopEndsTheWaitOfALongInterval_data()
{
    QTest::addColumn<bool>("probing");
    QTest::newRow("between checks") << false;
    QTest::newRow("in a check, its server never answering") << true;
}

void tst_DeviceChecker::stopEndsTheWaitOfALongInterval()
{
    QFETCH(bool, probing);
    // The owner's destructor stops the checker while it waits between checks: it must not sit
    // out the interval (an hour here) but see the stop within its 10 ms steps. Nor the 10 s
    // the check gives a camera on no tile to answer.
    SilentServer silent;
    const quint16 port = silent.start();
    CXDILive live;
    CDeviceChecker *checker = live.GetLiveManager()->GetDeviceChecker();
    checker->SetCheckInterval(probing ? kIntervalMs : 3600 * 1000);
    if (probing) {
        QVERIFY(live.Connect(connectionRecord(port, freePort())));
        QVERIFY(waitUntil([&] { return silent.accepted() > 0; }, 20000));
    }
    QTest::qWait(100); // the thread is inside its wait
    QElapsedTimer timer;
    timer.start();
    checker->stop_wait();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!checker->isConnected());
}

void tst_DeviceChecker::lostSessionsComeBackWithoutTheChecker()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    // The checker waits an hour: only the sessions' own retries can bring the video back.
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(3600 * 1000);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort())));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0; }, 20000));

    // Away for a few retries (each refused), then back on the same port.
    const int mark = m_rtsp.mark();
    QVERIFY(m_rtsp.suspend());
    QTest::qWait(2500);
    const int away = received.frameCount();
    QVERIFY(m_rtsp.resume());
    QVERIFY2(waitUntil([&] { return received.frameCount() > away + 5; }, 15000), "no pictures after the return");
    // One new session per stream: the refused attempts never reached the server.
    const QStringList plays = m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY"));
    QCOMPARE(plays.filter(QStringLiteral("/h264inband")).size(), 1);
    QVERIFY(waitUntil([&] { return m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size() == 2; }, 15000));
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).filter(QStringLiteral("/jpeg")).size(), 1);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: the ONVIF camera whose stream server stopped stayed connected, since its ONVIF
// service still answered; its tile said "Disconnect", but no loss was logged or counted. The
// camera is gone while the stream it is watched on brings nothing, and back with its pictures.
void tst_DeviceChecker::onvifCameraWithoutItsPicturesIsGone()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    COnvifTestDevice onvif;
    onvif.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(onvif.start());
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), onvif.port())));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0 && live.IsConnected(); }, 20000));
    const int connects = received.count(XDI_MSG_CONNECTED);
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);

    // The stream server stops answering; the ONVIF service goes on, asked at every check.
    const int asked = onvif.requests().size();
    QVERIFY(m_rtsp.suspend());
    QVERIFY2(waitUntil([&] { return received.count(XDI_MSG_DISCONNECTED) >= 1; }, 20000),
             "the camera without pictures was not reported gone");
    QVERIFY(!live.IsConnected());
    QVERIFY(onvif.requests().size() > asked);

    // Back: reported connected once, with pictures.
    QVERIFY(m_rtsp.resume());
    const int away = received.frameCount();
    QVERIFY2(waitUntil([&] { return received.frameCount() > away + 5 && live.IsConnected(); }, 30000),
             "the camera did not come back with its pictures");
    QCOMPARE(received.count(XDI_MSG_CONNECTED), connects + 1);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: with no tile showing the camera (the Status tab in front) the session read its
// socket in batches of a second of the last byte rate; the rate fell tenfold, the next batch took
// ten seconds, no frame was counted for a whole check, and the camera that streamed all along was
// logged lost and connected again.
void tst_DeviceChecker::untakenStreamWhoseRateFallsIsNotLost()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    live.RegisterMessageHandler(cameraOnMessage, &received); // and no stream handler
    const int mark = m_rtsp.mark();
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort())));
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/h264drop"), QStringLiteral("/h264drop"))));
    QVERIFY(!live.GetLiveManager()->IsOwnerTakingFrames());
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 1; }, 20000));
    // The rate falls 4 s in; four cycles after it the camera is still there, its sessions the
    // first ones, and its figures say the stream's new rate.
    QTest::qWait(4 * kCycleMs);
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size(), 2);
    const int kilobits = live.GetLiveManager()->GetDeviceInfo().strField4.toInt();
    QVERIFY2(kilobits > 0 && kilobits < 600, qPrintable(QString::number(kilobits)));
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: a server that starts a session at its next key frame, 8 s on, left the first check
// after the open without a frame, and the camera was logged lost and connected at every open.
void tst_DeviceChecker::firstKeyFrameEightSecondsOnIsNoLoss()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    const int mark = m_rtsp.mark();
    QElapsedTimer opened;
    opened.start();
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort())));
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/h264gop8"), QStringLiteral("/h264gop8"))));
    // Not connected before its first picture: the count is read before the frames.
    QVERIFY(waitUntil(
        [&] {
            const int connects = received.count(XDI_MSG_CONNECTED);
            if (received.frameCount() > 0)
                return true;
            if (connects != 0)
                QTest::qFail("connected before its first picture", __FILE__, __LINE__);
            return connects != 0;
        },
        30000));
    QCOMPARE(received.frameCount() > 0, true);
    QVERIFY2(opened.elapsed() >= 6000, qPrintable(QStringLiteral("first picture %1 ms in").arg(opened.elapsed())));
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 1; }, 2 * kCycleMs));
    QTest::qWait(2 * kCycleMs);
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
    // Waited for, not set up anew.
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size(), 2);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: a silence was timed from the first check that saw none, so an outage of 8.5 s that
// began just after a check was over before a check found it 4 s long, and was never told; and a
// check asked the ONVIF service before it looked at the frames, so that when the outage was a cut
// network path, which silences the ONVIF service too, the request's time-out (12 s) held the news
// back, or past the outage's end. It is told within it, 4 s after the last picture, wherever the
// checks' cycle stands. And its end: "connected" came a whole cycle after the pictures (6.9 s
// after the outage, when its loss was told while the request was out, which was waited out
// first); it is told with the first pictures, or when the request ends after them.
void tst_DeviceChecker::cutPathOutageIsToldWithinIt_data()
{
    QTest::addColumn<int>("sinceCheckMs");
    QTest::addColumn<int>("outageMs");
    QTest::newRow("just after a check") << 200 << 8500;
    QTest::newRow("just before a check, whose request goes unanswered") << kCycleMs - 400 << 8500;
    // The fault: the checker waited the request out before it looked for the pictures again,
    // and told "connected" 5 s after they came back.
    QTest::newRow("5 s, just before a check, over before the request ends") << kCycleMs - 400 << 5000;
}

void tst_DeviceChecker::cutPathOutageIsToldWithinIt()
{
    // After the pictures' return: the checker looks every quarter second.
    constexpr qint64 kReturnToldMs = 1500;
    QFETCH(int, sinceCheckMs);
    QFETCH(int, outageMs);
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    COnvifTestDevice onvif;
    onvif.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(onvif.start());
    CameraReceived received;
    CXDILive live;
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), onvif.port())));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0 && live.IsConnected(); }, 20000));
    const int connects = received.count(XDI_MSG_CONNECTED);

    // A check's status request ends with this one (the event stream asks others).
    const QString statusEnd = QStringLiteral("GetDeviceInformation");
    const int asked = onvif.count(statusEnd);
    QVERIFY(waitUntil([&] { return onvif.count(statusEnd) > asked; }, 3 * kCycleMs));
    QTest::qWait(sinceCheckMs);
    QElapsedTimer outage;
    outage.start();
    onvif.setSilent(true);
    QVERIFY(m_rtsp.suspend());
    auto back = qScopeGuard([this] { m_rtsp.resume(); }); // for the next test when this one fails
    QVERIFY2(waitUntil([&] { return received.count(XDI_MSG_DISCONNECTED) >= 1; }, 6000),
             "the outage was not told within 6 s");
    QVERIFY(!live.IsConnected());
    // No cycle comes to tell the return: the checker looks for the pictures itself.
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(3600 * 1000);
    QTest::qWait(int(qMax<qint64>(0, outageMs - outage.elapsed())));
    onvif.setSilent(false);
    QVERIFY(m_rtsp.resume());
    back.dismiss();
    QElapsedTimer resumed;
    resumed.start();
    const int away = received.frameCount();
    QVERIFY2(waitUntil([&] { return received.frameCount() > away; }, 20000), "no pictures after the outage");
    const qint64 pictures = resumed.elapsed();
    QElapsedTimer returned;
    returned.start();
    // The pictures come about a second after the outage, whatever the request sent before it
    // (which ends with its 10 s time-out, up to 5 s after them).
    QVERIFY2(waitUntil([&] { return live.IsConnected(); }, int(kReturnToldMs)),
             qPrintable(QStringLiteral("pictures %1 ms after the outage, not told connected within %2 ms of them")
                            .arg(pictures)
                            .arg(kReturnToldMs)));
    QVERIFY(returned.elapsed() <= kReturnToldMs);
    QCOMPARE(received.count(XDI_MSG_CONNECTED), connects + 1);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: the camera given a wrong password read "connected" at the first check (its server
// answered, and the silence was only starting to be timed) and "disconnected" at the second. A
// stream that never brought a frame never makes the camera connected, and one refused from its
// open is told lost at the first check 4 s after it.
void tst_DeviceChecker::refusedStreamIsNeverConnected()
{
    RtspPeer guarded;
    QString error;
    if (!guarded.start({QStringLiteral("--auth"), QStringLiteral("digest")}, &error)) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(error));
        QSKIP(qPrintable(error));
    }
    CameraReceived received;
    CXDILive live;
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(guarded.port(), freePort(), QStringLiteral("wrong"))));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_DISCONNECTED) >= 2; }, 4 * kCycleMs));
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 0);
    QCOMPARE(received.frameCount(), 0);
    QVERIFY(!live.IsConnected());
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: a camera whose stream set-up took more than 4 s (a proxy held the server's first
// answer 5.5 s) was told lost at its open, in 2 of 5 opens: the silence counted from the open,
// which only queues the connect, while a stream counted as waiting for its first picture only
// once its server had answered its PLAY. A stream still setting up waits for its first picture
// as long, and the camera is told connected once, with no loss, at every open.
void tst_DeviceChecker::slowStreamSetUpIsNoLoss()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    HoldingProxy proxy(quint16(m_rtsp.port()), 5500);
    const quint16 port = proxy.start();
    for (int open = 0; open < 3; ++open) {
        CameraReceived received;
        CXDILive live;
        CDeviceChecker *checker = live.GetLiveManager()->GetDeviceChecker();
        // No check before the streams are setting up; then one every half second, so that one
        // falls in the set-up's fifth second.
        checker->SetCheckInterval(3600 * 1000);
        live.RegisterMessageHandler(cameraOnMessage, &received);
        live.RegisterStreamHandler(cameraOnStream, &received);
        QElapsedTimer opened;
        opened.start();
        QVERIFY(live.Connect(connectionRecord(port, freePort())));
        QVERIFY(live.OpenStream(streamRecord()));
        const auto sessions = live.GetLiveManager()->GetRTSPManagers();
        QCOMPARE(sessions.size(), size_t(2));
        QVERIFY(waitUntil(
            [&] {
                for (const auto &session : sessions) {
                    if (!session->IsConnecting() && !session->IsConnected())
                        return false;
                }
                return true;
            },
            5000));
        checker->SetCheckInterval(kIntervalMs);
        QVERIFY(
            waitUntil([&] { return received.frameCount() > 0 || received.count(XDI_MSG_DISCONNECTED) > 0; }, 20000));
        QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
        QVERIFY2(opened.elapsed() >= 5000,
                 qPrintable(QStringLiteral("first picture %1 ms after the open").arg(opened.elapsed())));
        QVERIFY(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 1; }, 4 * kIntervalMs));
        QTest::qWait(4 * kIntervalMs);
        QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
        QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
        live.CloseStreamAll(QString());
        live.Disconnect();
    }
}

// The fault: behind a proxy that held each first answer 5.5 s, a retry queued right after an open,
// before its set-up had begun, set the stream up a second time once the first had ended, and
// aborted the first session just after its PLAY (4 of 5 opens): its pictures came a set-up
// later. A connect that finds its session set up leaves it. The session threads are held while
// the open and the retry are queued, so that both come before the first set-up.
void tst_DeviceChecker::retryRightAfterAnOpenLeavesItsSetUp()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    HoldingProxy proxy(quint16(m_rtsp.port()), 5500);
    const quint16 port = proxy.start();
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(port, freePort())));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0 && live.IsConnected(); }, 20000));
    const auto sessions = live.GetLiveManager()->GetRTSPManagers();
    QCOMPARE(sessions.size(), size_t(2));
    live.CloseStreamAll(QString());
    QVERIFY(waitUntil(
        [&] { return !sessions[0]->GetSession()->IsConnected() && !sessions[1]->GetSession()->IsConnected(); }, 10000));

    const int mark = m_rtsp.mark();
    QSemaphore held;
    QSemaphore gate;
    QSemaphore through;
    // Held once a set-up still under way (the second stream's may end after the first's
    // pictures) has ended: an open during one is not taken.
    for (const auto &session : sessions)
        QMetaObject::invokeMethod(
            session->GetSession(),
            [&held, &gate] {
                held.release();
                gate.acquire();
            },
            Qt::QueuedConnection);
    QVERIFY(held.tryAcquire(2, 20000));
    QVERIFY(live.OpenStream(streamRecord()));
    live.GetLiveManager()->DoCheckConnection();
    gate.release(2);
    // After every connect queued so far.
    for (const auto &session : sessions)
        QMetaObject::invokeMethod(
            session->GetSession(), [&through] { through.release(); }, Qt::QueuedConnection);
    QVERIFY(through.tryAcquire(2, 40000));
    // A command the server answers after it has logged every request it logged before answering
    // (a lag of 0 is its start value). Its PLAY is logged when it has been answered, which may be
    // after the client read the answer: the PLAYs are counted by the record the server writes
    // before it answers.
    QVERIFY(m_rtsp.command(QStringLiteral("LAG 0")));
    const QStringList plays = m_rtsp.linesSince(mark, QStringLiteral("REQUEST PRE-PLAY"));
    QVERIFY2(plays.size() == 2, qPrintable(plays.join(QLatin1Char('|'))));
    const int frames = received.frameCount();
    QVERIFY(waitUntil([&] { return received.frameCount() > frames; }, 20000));
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The faults: an open that came while its session was still setting up after a close (a tile
// closed and shown again, a layout's step) returned at once and kept nothing; the close had made
// the set-up give up, so the session stayed closed for good while the camera read connected:
// after 40 s no frame. Then, with the open kept, the close's disconnect queued behind the set-up
// dropped the session it had just built, and the stream was set up a second time. The open is
// kept, and the set-up under way at it serves it. And an open that came a little after the close,
// as a favourite applied opens its tiles' streams once its panels are built: the set-up gave up at
// its first look after the close (every 300 ms while it waits for an answer), and the picture came
// a whole set-up late.
void tst_DeviceChecker::openDuringASetUpIsKept_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::newRow("opened at once") << 0;
    QTest::newRow("opened 400 ms after the close") << 400;
}

void tst_DeviceChecker::openDuringASetUpIsKept()
{
    QFETCH(int, gapMs);
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    constexpr int kHoldMs = 5500;
    HoldingProxy proxy(quint16(m_rtsp.port()), kHoldMs);
    const quint16 port = proxy.start();
    const int mark = m_rtsp.mark();
    CameraReceived received;
    CXDILive live;
    // No check runs: its probe of the server, with no stream open between the close and the
    // open, would be one more connection. The first pictures are told all the same.
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(3600 * 1000);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(port, freePort())));
    QVERIFY(live.OpenStream(streamRecord()));
    const auto sessions = live.GetLiveManager()->GetRTSPManagers();
    QCOMPARE(sessions.size(), size_t(2));
    QVERIFY(waitUntil([&] { return sessions[0]->IsConnecting() && sessions[1]->IsConnecting(); }, 10000));
    QElapsedTimer reopened;
    reopened.start();
    live.CloseStreamAll(QString());
    if (gapMs > 0)
        QTest::qWait(gapMs); // the time the program takes to build the tiles again
    QVERIFY(live.OpenStream(streamRecord()));
    // The set-up under way and one more, each held 5.5 s, on a loaded machine.
    QVERIFY2(waitUntil([&] { return received.frameCount() > 0; }, 30000),
             qPrintable(QStringLiteral("no picture %1 ms after the open").arg(reopened.elapsed())));
    QVERIFY(sessions[0]->IsOpened() && sessions[1]->IsOpened());
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 1; }, 10000));
    QVERIFY(waitUntil([&] { return sessions[0]->IsConnected() && sessions[1]->IsConnected(); }, 20000));
    // A second set-up would begin now and take as long as the first.
    QTest::qWait(kHoldMs + 2000);
    QVERIFY(m_rtsp.command(QStringLiteral("LAG 0"))); // the server's lines before it are read
    // This camera's own (its proxy's port), recorded before each is answered.
    const QStringList plays
        = m_rtsp.linesSince(mark, QStringLiteral("REQUEST PRE-PLAY")).filter(QStringLiteral(":%1/").arg(port));
    QVERIFY2(plays.size() == 2, qPrintable(plays.join(QLatin1Char('|'))));
    // One connection for each stream: the set-ups under way were not given up.
    QCOMPARE(proxy.accepted(), 2);
    // Waiting for its pictures, the camera was never told lost.
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: a camera's disconnect only paused its checker, whose probe of a camera on no tile
// (no ONVIF service) went on waiting for the server's answer, 5.5 s behind the proxy, and told
// "connected" when it came: the program logged and greened a camera it had disconnected. A
// disconnect ends the probe, and a check that ends disconnected tells nothing.
void tst_DeviceChecker::disconnectDuringAProbeTellsNothing()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    constexpr int kHoldMs = 5500;
    HoldingProxy proxy(quint16(m_rtsp.port()), kHoldMs);
    const quint16 port = proxy.start();
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    QVERIFY(live.Connect(connectionRecord(port, freePort())));
    QVERIFY(waitUntil([&] { return proxy.accepted() > 0; }, 20000));
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 0);
    live.Disconnect();
    // Past the hold: the probe's answer would have come by now.
    QTest::qWait(kHoldMs + 2000);
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 0);
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    QVERIFY(!live.IsConnected());
}

// The fault: a disconnect left the checker's camera connected, paused, so that when the program
// connected it again (its own state disconnected) the checks found it connected already and told
// nothing: the tree stayed grey under a playing tile. A disconnected camera is not connected, and
// is told so again when it comes back.
void tst_DeviceChecker::reconnectAfterADisconnectIsToldConnected()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    const QString connection = connectionRecord(m_rtsp.port(), freePort());
    QVERIFY(live.Connect(connection));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 1; }, 20000));
    live.CloseStreamAll(QString());
    live.Disconnect();
    QVERIFY(!live.IsConnected());
    const int frames = received.frameCount();
    QVERIFY(live.Connect(connection));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > frames; }, 20000));
    QVERIFY2(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 2; }, 10000),
             "the camera connected again was not told so");
    QVERIFY(live.IsConnected());
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: at a start or a login, while a slow camera's stream waited for its first frame, its
// checker told nothing, and its first pictures were told "connected" only at the next cycle's
// check, up to 5 s on: the camera playing on its tile read greyed in the tree meanwhile. The
// first pictures are looked for as a lost picture's return is, on the checker's own 5 s cycle.
void tst_DeviceChecker::firstPicturesAreToldConnected()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    HoldingProxy proxy(quint16(m_rtsp.port()), 5500);
    const quint16 port = proxy.start();
    CameraReceived received;
    CXDILive live;
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(port, freePort())));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0; }, 30000));
    QElapsedTimer pictured;
    pictured.start();
    QVERIFY2(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 1; }, 2 * kCycleMs),
             "the first pictures were never told");
    QVERIFY2(pictured.elapsed() < 1000,
             qPrintable(QStringLiteral("told connected %1 ms after the first picture").arg(pictured.elapsed())));
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: a camera set to one frame every 6 s was told lost 4 s after each frame and connected
// with the next (9 losses a minute, each a Device log row and an event), and the checks that saw
// no frame since the previous one set its sessions up again. Its loss is judged against its own
// pace.
void tst_DeviceChecker::slowStreamDoesNotFlap()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    const int mark = m_rtsp.mark();
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort())));
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/h264slow"), QStringLiteral("/h264slow"))));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0; }, 20000));
    // A minute of its frames, however long a loaded machine takes to bring them: every gap between
    // two of them was a loss told before.
    const int first = received.frameCount();
    QVERIFY2(waitUntil([&] { return received.frameCount() >= first + 10; }, 120000),
             qPrintable(QString::number(received.frameCount() - first)));
    QVERIFY2(received.count(XDI_MSG_DISCONNECTED) <= 1,
             qPrintable(QStringLiteral("%1 losses told").arg(received.count(XDI_MSG_DISCONNECTED))));
    QVERIFY(received.count(XDI_MSG_CONNECTED) <= received.count(XDI_MSG_DISCONNECTED) + 1);
    QVERIFY(live.IsConnected());
    // Never given up and set up again.
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size(), 2);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: the first picture's allowance counted from the start of the session's latest set-up,
// and a camera that answered every PLAY and sent nothing was dropped by the read time-out 10 s on,
// set up again at once and given its allowance anew: it waited for its first picture for ever,
// connected all along (its ONVIF service answered) while its tile said "Disconnect". The allowance
// counts from the set-up that served the open; the set-ups after it do not move it.
void tst_DeviceChecker::streamThatPlaysNothingIsToldLost()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    COnvifTestDevice onvif;
    onvif.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(onvif.start());
    HoldingProxy proxy(quint16(m_rtsp.port()), 0);
    proxy.setMuted(true);
    const quint16 port = proxy.start();
    CameraReceived received;
    CXDILive live;
    CDeviceChecker *checker = live.GetLiveManager()->GetDeviceChecker();
    checker->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(port, onvif.port())));
    QVERIFY(waitUntil([&] { return live.IsConnected(); }, 20000));
    // The program's own cycle from here on.
    checker->SetCheckInterval(kCycleMs);
    const int mark = m_rtsp.mark();
    QElapsedTimer opened;
    opened.start();
    QVERIFY(live.OpenStream(streamRecord()));
    constexpr int kToldMs = CLiveManager::kFirstPictureMsec + kCycleMs;
    QVERIFY2(waitUntil([&] { return received.count(XDI_MSG_DISCONNECTED) > 0; }, 3 * kToldMs),
             "the stream that plays nothing was never told lost");
    QVERIFY2(opened.elapsed() < kToldMs + 3000,
             qPrintable(QStringLiteral("told %1 ms after the open").arg(opened.elapsed())));
    QVERIFY(!live.IsConnected());
    // Set up again by its read time-out, still nothing: lost it stays.
    QVERIFY(waitUntil([&] { return m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size() > 2; }, 30000));
    const auto sessions = live.GetLiveManager()->GetRTSPManagers();
    QVERIFY(waitUntil([&] { return sessions[0]->IsConnected() || sessions[1]->IsConnected(); }, 20000));
    QVERIFY(!live.IsConnected());
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
    QCOMPARE(received.frameCount(), 0);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: a camera of one frame every 6 s whose server restarted got no allowance for the first
// frame of the session set up again by itself: the checks judged it by its last frame before the
// restart and gave it up before or just after that frame, so its return came a set-up later,
// 15-16 s after its server was up. Each set-up has its own allowance, and the return is told with
// its first frame.
void tst_DeviceChecker::slowStreamBackAfterARestartIsToldWithItsFirstFrame()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    // Checks every half second: a session given up before its first frame is seen, however the
    // checks' cycle falls against the frames.
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort())));
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/h264slow"), QStringLiteral("/h264slow"))));
    // Two frames: the stream's pace is known.
    QVERIFY(waitUntil([&] { return received.frameCount() >= 2 && live.IsConnected(); }, 40000));

    // The server restarts, away until the camera's loss is told: the first frame after its return
    // comes more than the stream's loss bound after the last one before it.
    const int losses = received.losses();
    QVERIFY(m_rtsp.suspend());
    auto back = qScopeGuard([this] { m_rtsp.resume(); });
    QVERIFY2(waitUntil([&] { return received.losses() > losses; }, 40000), "the restart was never told");
    const int mark = m_rtsp.mark();
    const int away = received.frameCount();
    QVERIFY(m_rtsp.resume());
    back.dismiss();
    QVERIFY2(waitUntil([&] { return received.frameCount() > away; }, 30000), "no picture after the restart");
    QElapsedTimer pictured;
    pictured.start();
    QVERIFY2(waitUntil([&] { return live.IsConnected(); }, 5000),
             "the camera was not told back with its first picture");
    QVERIFY2(pictured.elapsed() < 1000,
             qPrintable(QStringLiteral("told back %1 ms after its first picture").arg(pictured.elapsed())));
    // Two more of its frames, on the sessions set up after the restart: never given up.
    QVERIFY(waitUntil([&] { return received.frameCount() > away + 2; }, 40000));
    QVERIFY(live.IsConnected());
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size(), 2);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: the loss bound followed the shorter of a stream's last two frame gaps, so that at each
// fall of a dynamic-rate camera's rate (25 fps, then one frame every 9 s) the camera was told lost
// at two slow gaps in a row, and the checks gave its sessions up and set them up again: each fall
// gave two losses and two returns in the log. A stream that has shown a slow gap keeps that pace
// while it is open, and a session is given up only once its silence has outlasted any pace.
void tst_DeviceChecker::rateThatFallsOnAStillSceneIsNotLost()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    const int mark = m_rtsp.mark();
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), freePort())));
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/h264pace"), QStringLiteral("/h264pace"))));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0; }, 20000));
    // Five falls and rises, each 31 s (4 s of 25 fps, 27 s of a frame every 9 s): the stream's
    // frames are counted, however long a loaded machine takes to bring them.
    constexpr int kFramesOfAPeriod = 4 * 25 + 3;
    const int first = received.frameCount();
    QVERIFY2(waitUntil([&] { return received.frameCount() >= first + 5 * kFramesOfAPeriod; }, 400000),
             qPrintable(QString::number(received.frameCount() - first)));
    QVERIFY2(received.losses() <= 1, qPrintable(QStringLiteral("%1 losses told").arg(received.losses())));
    QVERIFY(received.count(XDI_MSG_CONNECTED) <= received.losses() + 1);
    QVERIFY(live.IsConnected());
    // Never given up and set up again.
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size(), 2);

    // Its server goes: the loss is told within the stream's slow bound and one cycle.
    const int losses = received.losses();
    QElapsedTimer cut;
    cut.start();
    QVERIFY(m_rtsp.suspend());
    auto back = qScopeGuard([this] { m_rtsp.resume(); });
    constexpr int kToldMs = CLiveManager::kFirstPictureMsec + kCycleMs;
    QVERIFY2(waitUntil([&] { return received.losses() > losses; }, 3 * kToldMs), "the cut was never told");
    QVERIFY2(cut.elapsed() < kToldMs, qPrintable(QStringLiteral("told %1 ms after the cut").arg(cut.elapsed())));
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: with no stream open when a check sent its status request, the check waited for the
// whole request before it looked at the picture again, so that a stream opened meanwhile was told
// connected only when the request ended: against an ONVIF service that never answers, 8.8 s after
// its first picture, the tile playing under a grey camera.
void tst_DeviceChecker::firstPicturesDuringAStatusRequestAreToldConnected()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    COnvifTestDevice onvif;
    onvif.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    onvif.setSilent(true);
    QVERIFY(onvif.start());
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    // The device hears the checks' status requests alone.
    live.GetLiveManager()->SetEventsWanted(false);
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port(), onvif.port())));
    // A check's status request is out, and waits.
    QVERIFY(waitUntil([&] { return !onvif.requests().isEmpty(); }, 20000));
    QVERIFY(live.OpenStream(streamRecord()));
    QVERIFY(waitUntil([&] { return received.frameCount() > 0; }, 20000));
    QElapsedTimer pictured;
    pictured.start();
    QVERIFY2(waitUntil([&] { return live.IsConnected(); }, 20000), "the first pictures were never told");
    QVERIFY2(pictured.elapsed() < 1000,
             qPrintable(QStringLiteral("told connected %1 ms after the first picture").arg(pictured.elapsed())));
    QCOMPARE(received.count(XDI_MSG_CONNECTED), 1);
    live.CloseStreamAll(QString());
    live.Disconnect();
}

// The fault: an open on other paths while a set-up ran (a tile given another camera's stream, a
// favourite applied) put the new paths into the requests of the set-up under way, on its
// connection to the old ones, and the session it built was dropped and set up again. Each
// connection asks for the paths it was set up for, and the new paths play.
void tst_DeviceChecker::openOnOtherPathsDuringASetUpAsksEachConnectionForOnePath()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    HoldingProxy proxy(quint16(m_rtsp.port()), 5500);
    const quint16 port = proxy.start();
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(cameraOnStream, &received);
    QVERIFY(live.Connect(connectionRecord(port, freePort())));
    QVERIFY(live.OpenStream(streamRecord()));
    const auto sessions = live.GetLiveManager()->GetRTSPManagers();
    QCOMPARE(sessions.size(), size_t(2));
    QVERIFY(waitUntil([&] { return sessions[0]->IsConnecting() && sessions[1]->IsConnecting(); }, 10000));
    live.CloseStreamAll(QString());
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/h264sdponly"), QStringLiteral("/h264noaud"))));
    // The new first stream's pictures (240 lines high; the old one's have 360).
    QVERIFY2(waitUntil(
                 [&] {
                     for (const CameraFrame &frame : received.framesFrom(0)) {
                         if (frame.height == 240)
                             return true;
                     }
                     return false;
                 },
                 40000),
             "the new paths did not play");
    QVERIFY(waitUntil([&] { return sessions[0]->IsConnected() && sessions[1]->IsConnected(); }, 20000));
    const QRegularExpression path(QStringLiteral("^[A-Z_]+ rtsp://[^/]+(/[^/ ?]+)"));
    QSet<QString> newPaths;
    for (const QStringList &lines : proxy.requestLines()) {
        QSet<QString> paths;
        for (const QString &line : lines)
            paths.insert(path.match(line).captured(1));
        QVERIFY2(paths.size() <= 1, qPrintable(lines.join(QLatin1Char('|'))));
        if (lines.join(QLatin1Char(' ')).contains(QLatin1String("PLAY ")))
            newPaths += paths;
    }
    QVERIFY2(newPaths.contains(QStringLiteral("/h264sdponly")) && newPaths.contains(QStringLiteral("/h264noaud")),
             qPrintable(QStringList(newPaths.values()).join(QLatin1Char(' '))));
    live.CloseStreamAll(QString());
    live.Disconnect();
}

void tst_DeviceChecker::lossBoundFollowsTheStreamsPace_data()
{
    QTest::addColumn<qint64>("intervalMs");
    QTest::addColumn<qint64>("boundMs");
    QTest::newRow("pace not known yet") << qint64(-1) << qint64(CLiveManager::kFirstPictureMsec);
    QTest::newRow("25 fps: the fewest seconds") << qint64(40) << qint64(CDeviceChecker::kPictureLostMsec);
    QTest::newRow("batched reads of a second") << qint64(1000) << qint64(CDeviceChecker::kPictureLostMsec);
    QTest::newRow("one frame in 2 s: three of them") << qint64(2000) << qint64(6000);
    QTest::newRow("one frame in 6 s: as long as a session waits")
        << qint64(6000) << qint64(CLiveManager::kFirstPictureMsec);
}

void tst_DeviceChecker::lossBoundFollowsTheStreamsPace()
{
    QFETCH(qint64, intervalMs);
    QFETCH(qint64, boundMs);
    QCOMPARE(CLiveManager::LossBoundMsec(intervalMs), boundMs);
}

// The fault, found by reading: the probe read its clock twice, once to decide to wait and once
// for how long, so that at the edge of its time it waited -1 ms, which Qt takes as no time-out:
// against a server that accepted and never answered, the checker's thread (and the camera's
// delete, which joins it) waited until that server closed.
void tst_DeviceChecker::probeStepNeverWaitsForever_data()
{
    QTest::addColumn<qint64>("waitedMs");
    QTest::addColumn<int>("stepMs");
    QTest::newRow("at the start: a step") << qint64(0) << 50;
    QTest::newRow("less than a step left") << qint64(9980) << 20;
    QTest::newRow("the last millisecond") << qint64(9999) << 1;
    QTest::newRow("at the limit: done") << qint64(10000) << 0;
    QTest::newRow("past it: done") << qint64(10001) << 0;
}

void tst_DeviceChecker::probeStepNeverWaitsForever()
{
    QFETCH(qint64, waitedMs);
    QFETCH(int, stepMs);
    QCOMPARE(CDeviceChecker::ProbeStepMsec(waitedMs, 10000), stepMs);
}

// The fault: the status request's thread came from std::async, which throws std::system_error when
// no thread can be made (a process at its limit), and nothing caught it: the program ended. The
// camera is asked on the checker's own thread then.
void tst_DeviceChecker::statusIsAskedWithoutAThreadWhenNoneCanBeMade()
{
    COnvifTestDevice onvif;
    onvif.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(onvif.start());
    std::atomic<int> refused {0};
    CameraReceived received;
    CXDILive live;
    CDeviceChecker *checker = live.GetLiveManager()->GetDeviceChecker();
    checker->SetRequestLauncher([&refused](std::function<int()>) -> std::future<int> {
        ++refused;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    checker->SetCheckInterval(kIntervalMs);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    // Nothing on the RTSP port: only the ONVIF answer makes it connected.
    QVERIFY(live.Connect(connectionRecord(freePort(), onvif.port())));
    QVERIFY(waitUntil([&] { return received.count(XDI_MSG_CONNECTED) == 1; }, 20000));
    QVERIFY(refused.load() > 0);
    QVERIFY(onvif.count(QStringLiteral("GetDeviceInformation")) > 0);
    QVERIFY(!live.GetLiveManager()->GetDeviceInfo().strField9.isEmpty());
    QCOMPARE(received.count(XDI_MSG_DISCONNECTED), 0);
    live.Disconnect();
}

QTEST_GUILESS_MAIN(tst_DeviceChecker)
#include "tst_devicechecker.moc"
