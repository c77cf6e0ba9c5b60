// Recorded playback through the engine end to end: a stored recorder whose catalogue model names
// the recorded test plug-in, its session, an engine with a callback of the test's own and a shown
// offscreen display panel, against lighttpd's search CGI and the RTSP server's replay mount, which
// sends a clip made once with ffmpeg (moving pictures, a key frame every 25) under the recording's
// ONVIF times. What the panel shows and the play time the engine keeps must follow the recording.
#include "PBManage.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"
#include "XDISearchStream.h"

#include "DispPanel.h"
#include "Session/AppServices.h"
#include "vistaro/Vistaro.h"

#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <atomic>
#include <utility>

namespace {

constexpr int kModel = 302;
const RecordedModel kRecorder {kModel, QStringLiteral("recorder"), 70, 2, QString()};

QDateTime utc(int h, int mi, int s)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

// The engine's notifications, in the order sent, from whichever thread sent them, each with the
// play time as it was when it came.
struct CHeard
{
    static void OnMessage(unsigned int id, unsigned long long, unsigned long long user)
    {
        auto *self = reinterpret_cast<CHeard *>(user);
        const QDateTime time = self->engine ? self->engine->GetPlaybackTime() : QDateTime();
        QMutexLocker locker(&self->lock);
        self->ids << id;
        self->times << time;
    }
    void listen(CPBManage &to)
    {
        engine = &to;
        to.RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CHeard::OnMessage), MESSAGE_HANDLER_TYPE_3PARAM,
                               reinterpret_cast<unsigned long long>(this));
    }
    void stop(CPBManage &to) { to.UnregisterHandlerCore(reinterpret_cast<unsigned long long>(&CHeard::OnMessage)); }
    QList<unsigned> take()
    {
        QMutexLocker locker(&lock);
        times.clear();
        return std::exchange(ids, {});
    }
    // The play times announced after the first time-jump notice.
    QList<QDateTime> timesAfterJump()
    {
        QMutexLocker locker(&lock);
        QList<QDateTime> after;
        for (int i = ids.indexOf(6) + 1; i > 0 && i < ids.size(); ++i) {
            if (ids.at(i) == 0)
                after << times.at(i);
        }
        return after;
    }
    CPBManage *engine = nullptr;
    QMutex lock;
    QList<unsigned> ids;
    QList<QDateTime> times;
};

// The test's callback: it only counts the connections it is told of.
class CCallback : public XDISearchMessageCallback
{
public:
    void OnConnect(CXDIManage *) override { ++connects; }
    std::atomic<int> connects {0};
};

} // namespace

struct CPlaybackRun;

class tst_PBPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void forwardPlaysTheRecordingAndAJumpStartsAfresh();
    void aJumpShowsNothingOfThePlaceItLeft_data();
    void aJumpShowsNothingOfThePlaceItLeft();

private:
    void startForward(CPlaybackRun &run, const QDateTime &start);
    QImage tile(REZEZIVED2::DispPanel &panel, int index);
    // What the RTSP server logged, for a failure's message.
    QString serverLog() { return m_peers.rtsp.linesSince(0, QString()).mid(8).join(QLatin1Char('\n')).right(900); }

    QTemporaryDir m_dir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    QString m_clipError;
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_camera;
};

void tst_PBPlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorder));
    // The client's keep-alive asks for the first and last recorded times.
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
    }
}

void tst_PBPlayback::cleanupTestCase()
{
    m_peers.stop();
    CAppServices::ReleaseInstance();
}

QImage tst_PBPlayback::tile(REZEZIVED2::DispPanel &panel, int index)
{
    QRect rect;
    if (!panel.m_pDisplay->GetRect(index, rect))
        return QImage();
    return panel.grab(rect).toImage();
}

// Opens the camera's playback at `start` into a shown panel, as the playback panel does, plays it
// forward and waits until the timer paces it. The listener is the test's first local and goes last:
// the engine notifies it from the decode workers and from its own teardown.
struct CPlaybackRun
{
    CPlaybackRun()
        : panel(nullptr, nullptr, nullptr, nullptr, 0)
    { }
    ~CPlaybackRun()
    {
        // A failed check leaves the playback running: end it as the playback panel does, engine
        // first, so that nothing is decoded for a tile or heard by a listener that is going.
        engine.Disconnect();
        engine.SetMainSession(nullptr);
        heard.stop(engine);
    }

    CHeard heard;
    REZEZIVED2::DispPanel panel;
    CCallback callback;
    CPBManage engine;
    QScopedPointer<CXDIManage> session;
    QSharedPointer<CXDISearchStream> stream;
};

void tst_PBPlayback::startForward(CPlaybackRun &run, const QDateTime &start)
{
    run.panel.resize(400, 300);
    run.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.panel));

    run.engine.SetPBCallbackInterface(&run.callback);
    run.engine.SetDisplayControl(&run.panel);
    run.engine.TimeJumpDateTime(start);
    run.session.reset(new CXDIManage(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false));
    run.engine.SetMainSession(run.session.data());
    std::list<_PLAYBACKDEVICEINFO> devices {{0, m_camera->GetGuid()}};
    run.session->PresetPlaybackDevice(&run.engine, &run.callback, &devices);
    QVERIFY(run.session->IsPlaybackInitialized());
    run.stream = run.session->GetPlaybackStream();
    QVERIFY(run.stream);

    // The connection opens the replay paused forward; its first picture shows it is there.
    QTRY_VERIFY_WITH_TIMEOUT(run.panel.m_pDisplay->GetPictureCount(0) > 0, 30000);
    QVERIFY(run.engine.Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(run.engine.GetPBState(), CPBManage::kStateForward, 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(run.stream->IsTimerRunning(), qPrintable(serverLog()), 10000);
}

void tst_PBPlayback::forwardPlaysTheRecordingAndAJumpStartsAfresh()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    CPlaybackRun run;
    startForward(run, utc(12, 19, 54));
    if (QTest::currentTestFailed())
        return;
    CPBManage &engine = run.engine;
    CVistaro *display = run.panel.m_pDisplay;

    // The pictures move on, and the play time with them.
    const QImage first = tile(run.panel, 0);
    const QDateTime before = engine.GetPlaybackTime();
    const quint64 shown = display->GetPictureCount(0);
    QTest::qWait(1000);
    const QImage second = tile(run.panel, 0);
    QVERIFY(!first.isNull());
    QVERIFY2(first != second, "the tile shows the same picture a second later");
    QVERIFY(display->GetPictureCount(0) > shown);
    QTRY_VERIFY2_WITH_TIMEOUT(engine.GetPlaybackTime() > before,
                              qPrintable(before.toString(Qt::ISODateWithMs) + QLatin1Char(' ')
                                         + engine.GetPlaybackTime().toString(Qt::ISODateWithMs) + QLatin1Char('\n')
                                         + serverLog()),
                              5000);
    QVERIFY(before >= utc(12, 19, 54));

    // A jump: first the new second, then the jump itself.
    run.heard.listen(engine);
    const quint64 beforeJump = display->GetPictureCount(0);
    engine.TimeJump(2016, 5, 2, 12, 25, 0);
    const QList<unsigned> ids = run.heard.take();
    QStringList names;
    for (unsigned id : ids)
        names << QString::number(id);
    // A picture drawn just before the jump may have announced its own second first.
    const int jumpNotice = ids.indexOf(6);
    QVERIFY2(jumpNotice >= 1 && ids.at(jumpNotice - 1) == 0, qPrintable(names.join(QLatin1Char(','))));
    // The first picture shown after it comes from the new place, within one picture group.
    QDateTime firstAfter;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        if (display->GetPictureCount(0) > beforeJump) {
            firstAfter = engine.GetPlaybackTime();
            break;
        }
        QTest::qWait(2);
    }
    QVERIFY2(firstAfter.isValid(), "no picture after the jump");
    QVERIFY2(qAbs(firstAfter.secsTo(utc(12, 25, 0))) <= 1, qPrintable(firstAfter.toString(Qt::ISODateWithMs)));
    QTRY_VERIFY_WITH_TIMEOUT(engine.GetPlaybackTime() > utc(12, 25, 1), 10000);

    engine.Disconnect();
    QVERIFY(!run.stream->IsInitialized());
    QCOMPARE(engine.GetPBState(), 0);
}

void tst_PBPlayback::aJumpShowsNothingOfThePlaceItLeft_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::newRow("forward") << utc(12, 19, 54) << utc(12, 25, 0);
    QTest::newRow("backward") << utc(12, 25, 0) << utc(12, 20, 30);
}

// A recorder slow to switch places: it goes on sending the place it plays for a moment after the
// client asked it to pause there and play elsewhere, long after the client emptied its queues for
// the jump. Nothing of the place left may be shown, and the play time never goes back to it.
void tst_PBPlayback::aJumpShowsNothingOfThePlaceItLeft()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    CPlaybackRun run;
    startForward(run, from);
    if (QTest::currentTestFailed())
        return;
    CPBManage &engine = run.engine;
    CVistaro *display = run.panel.m_pDisplay;
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine.GetPlaybackTime().secsTo(from)) <= 2 && engine.GetPlaybackTime() > from,
                             10000);

    // About a second of pictures after the pause request.
    QVERIFY(m_peers.rtsp.command(QStringLiteral("LAG 40")));
    const int mark = m_peers.rtsp.mark();
    run.heard.listen(engine);
    const quint64 beforeJump = display->GetPictureCount(0);
    engine.TimeJumpDateTime(to);
    const bool lagged = m_peers.rtsp.waitForLine(mark, QStringLiteral("LAGGED PAUSE "), QString(), 10000);
    m_peers.rtsp.command(QStringLiteral("LAG 0"));
    QVERIFY2(lagged, qPrintable(serverLog()));
    const QStringList said = m_peers.rtsp.linesSince(mark, QStringLiteral("LAGGED PAUSE ")).constFirst().split(' ');
    QVERIFY2(said.size() > 2 && said.at(2).toInt() > 0, qPrintable(said.join(' ')));

    // Every play time announced after the jump's notice, until the playback is well past the
    // target, lies at the new place: within a picture group before it and a few seconds of play
    // after it. The first is the target itself, which the jump sets.
    QTRY_VERIFY2_WITH_TIMEOUT(display->GetPictureCount(0) > beforeJump && engine.GetPlaybackTime() > to.addSecs(2),
                              qPrintable(engine.GetPlaybackTime().toString(Qt::ISODateWithMs)), 20000);
    const QList<QDateTime> times = run.heard.timesAfterJump();
    QVERIFY(!times.isEmpty());
    for (const QDateTime &time : times)
        QVERIFY2(time >= to.addSecs(-1) && time <= to.addSecs(30), qPrintable(time.toString(Qt::ISODateWithMs)));
    QVERIFY2(qAbs(times.constFirst().secsTo(to)) <= 1, qPrintable(times.constFirst().toString(Qt::ISODateWithMs)));
}

QTEST_MAIN(tst_PBPlayback)
#include "tst_pbplayback.moc"
