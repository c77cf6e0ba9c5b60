// Recorded playback end to end: a session for a stored recorder whose catalogue model names the
// recorded test plug-in, driven by a playback engine into an offscreen display panel, against
// lighttpd's search CGI and the RTSP server's replay mount. The server logs the replay headers
// of every request, so each play command can be followed to the wire.
#include "PBManage.h"
#include "XDIManage.h"
#include "XDISearchStream.h"

#include "Config/GlobalConfig.h"
#include "DispPanel.h"
#include "vistaro/Vistaro.h"

#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QTemporaryDir>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QTime>

namespace {

constexpr int kModel = 300;
const RecordedModel kRecorder {kModel, QStringLiteral("recorder"), 70, 2, QString()};

TySpDeviceInfo Device(PX_DEVICE_TYPE kind, int channel, int httpPort, int streamPort)
{
    TySpDeviceInfo device
        = RecordedDevice(kind, kModel, QStringLiteral("recorded %1").arg(channel), channel, httpPort, streamPort);
    device->SetDeviceMaxChannel(2);
    device->SetProtocolType(2);
    return device;
}

// Whether the tile's middle shows a picture, not the empty tile's dark background.
bool TileLit(REZEZIVED2::DispPanel &panel, int tile)
{
    QRect rect;
    if (!panel.m_pDisplay->GetRect(tile, rect))
        return false;
    const QImage shot = panel.grab().toImage();
    int lit = 0;
    for (int dx = -20; dx <= 20; dx += 10) {
        const QColor colour(shot.pixel(rect.center() + QPoint(dx, 0)));
        if (qMax(colour.red(), qMax(colour.green(), colour.blue())) > 0x60)
            ++lit;
    }
    return lit >= 2;
}

} // namespace

class tst_RecordedPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playCommandsReachTheReplayServerInOrder();

private:
    // Runs the command and waits until the server has logged each header fragment, in order,
    // in the replay requests that followed.
    bool expect(const std::function<void()> &command, const QStringList &fragments);

    QTemporaryDir m_dir;
    RecordedPeers m_peers;
    QString m_failure;
};

void tst_RecordedPlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    // The client's keep-alive asks for the first and last recorded times; a refused answer
    // would drop its connections.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=0&minute=0&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=3&hour=0&minute=0&time_index=1"));
    m_peers.start();
}

void tst_RecordedPlayback::cleanupTestCase()
{
    m_peers.stop();
}

bool tst_RecordedPlayback::expect(const std::function<void()> &command, const QStringList &fragments)
{
    const int mark = m_peers.rtsp.mark();
    command();
    QDeadlineTimer deadline(20000);
    for (;;) {
        const QStringList lines = m_peers.rtsp.linesSince(mark, QStringLiteral("HEADERS "));
        int next = 0;
        // Consecutive fragments may come from one line.
        for (const QString &line : lines) {
            while (next < fragments.size() && line.contains(fragments.at(next)))
                ++next;
        }
        if (next == fragments.size())
            return true;
        if (deadline.hasExpired()) {
            m_failure = QStringLiteral("wanted %1 in\n%2")
                            .arg(fragments.join(QStringLiteral(" ; ")), lines.join(QLatin1Char('\n')));
            return false;
        }
        QTest::qWait(20);
    }
}

void tst_RecordedPlayback::playCommandsReachTheReplayServerInOrder()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);

    CRecordedHub hub(m_dir.filePath(QStringLiteral("catalogue")), kRecorder);
    TySpDeviceInfo recorder = Device(PX_DEVICE_DOROZE_NVR, 0, m_peers.cgi.port(), m_peers.rtsp.port());
    TySpDeviceInfo a = Device(PX_DEVICE_DOROZE_NVR_CAM, 0, m_peers.cgi.port(), m_peers.rtsp.port());
    TySpDeviceInfo b = Device(PX_DEVICE_DOROZE_NVR_CAM, 1, m_peers.cgi.port(), m_peers.rtsp.port());
    QVERIFY(hub.CreateDevice(recorder, false, false));
    QVERIFY(hub.CreateDevice(a, false, false));
    QVERIFY(hub.CreateDevice(b, false, false));

    REZEZIVED2::DispPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
    panel.resize(400, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    CPBManage engine;
    engine.SetDisplayControl(&panel);
    engine.TimeJump(2016, 5, 2, 12, 19, 54);
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), kModel, &hub, false);
    engine.SetMainSession(&session);

    // Presetting the two devices connects (no play command) and opens the replay.
    std::list<_PLAYBACKDEVICEINFO> devices {{0, a->GetGuid()}, {1, b->GetGuid()}};
    QVERIFY2(expect([&] { session.PresetPlaybackDevice(&engine, nullptr, &devices); },
                    {QStringLiteral("PLAY Range=clock=20160502T121954.000Z- Scale=0.1")}),
             qPrintable(m_failure));
    QVERIFY(session.IsPlaybackInitialized());
    const QSharedPointer<CXDISearchStream> stream = session.GetPlaybackStream();
    QCOMPARE(stream->FindDecoder(0), 0);
    QCOMPARE(stream->FindDecoder(1), 1);

    QVERIFY2(expect([&] { QVERIFY(engine.Forward(1)); }, {QStringLiteral("Scale=1.0 Rate-Control=yes Frames=all")}),
             qPrintable(m_failure));
    QTRY_VERIFY2_WITH_TIMEOUT(TileLit(panel, 0),
                              qPrintable(m_peers.rtsp.linesSince(0, QString()).join(QLatin1Char('\n'))), 30000);
    QVERIFY(engine.GetPlaybackTime() >= QDateTime(QDate(2016, 5, 2), QTime(12, 19, 54), Qt::UTC));

    // Speed steps 0 (half speed, which the camera plays at 1), 1, 2 and 4.
    const QList<QPair<int, QString>> speeds = {{0, QStringLiteral("Scale=1.0 Rate-Control=yes Frames=all")},
                                               {1, QStringLiteral("Scale=1.0 Rate-Control=yes Frames=all")},
                                               {2, QStringLiteral("Scale=2.0 Rate-Control=yes Frames=intra")},
                                               {4, QStringLiteral("Scale=4.0 Rate-Control=yes Frames=intra")}};
    for (const auto &speed : speeds) {
        QVERIFY2(expect([&] { engine.Speed(speed.first); }, {speed.second}), qPrintable(m_failure));
    }

    QVERIFY2(expect([&] { QVERIFY(engine.Pause(false)); }, {QStringLiteral("PAUSE Range=clock="), QStringLiteral("Rate-Control=no")}),
             qPrintable(m_failure));
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused);
    QVERIFY2(expect([&] { engine.StepForward(); }, {QStringLiteral("PLAY "), QStringLiteral("Scale=0.1 Rate-Control=yes Frames=all")}),
             qPrintable(m_failure));
    QVERIFY2(expect([&] { engine.StepBackward(); }, {QStringLiteral("Scale=-0.1 Rate-Control=yes Frames=intra")}),
             qPrintable(m_failure));

    // A jump while playing: pause, seek, play on; while paused only the seek.
    QVERIFY2(expect([&] { QVERIFY(engine.Resume()); }, {QStringLiteral("Scale=1.0")}), qPrintable(m_failure));
    QVERIFY2(expect([&] { engine.TimeJump(2016, 5, 2, 12, 25, 0); },
                    {QStringLiteral("PAUSE "), QStringLiteral("PLAY Range=clock=20160502T122500.000Z- Scale=0.1"),
                     QStringLiteral("Scale=1.0 Rate-Control=yes Frames=all")}),
             qPrintable(m_failure));
    QVERIFY(engine.Pause(false));
    int mark = m_peers.rtsp.mark();
    QVERIFY2(expect([&] { engine.TimeJump(2016, 5, 2, 12, 27, 0); },
                    {QStringLiteral("PLAY Range=clock=20160502T122700.000Z- Scale=0.1")}),
             qPrintable(m_failure));
    QTest::qWait(300);
    QVERIFY2(m_peers.rtsp.linesSince(mark, QStringLiteral("HEADERS PLAY")).size() == 1,
             qPrintable(m_peers.rtsp.linesSince(mark, QStringLiteral("HEADERS")).join(QLatin1Char('\n'))));

    // Moving A onto B's tile swaps their decoders and opens nothing; A's pictures go to tile 1.
    QVERIFY(!TileLit(panel, 1));
    mark = m_peers.rtsp.mark();
    std::list<_PLAYBACKDEVICEINFO> move {{1, a->GetGuid()}};
    session.PresetPlaybackDevice(&engine, nullptr, &move);
    QCOMPARE(stream->FindDecoder(1), 0);
    QCOMPARE(stream->FindDecoder(0), 1);
    QVERIFY(engine.Resume());
    QTRY_VERIFY_WITH_TIMEOUT(TileLit(panel, 1), 30000);
    for (const QString &request : m_peers.rtsp.requestsSince(mark))
        QVERIFY2(!request.contains(QLatin1String("DESCRIBE")) && !request.contains(QLatin1String("SETUP")),
                 qPrintable(request));

    engine.Disconnect();
    QVERIFY(!stream->IsInitialized());
    QCOMPARE(engine.GetPBState(), 0);
}

QTEST_MAIN(tst_RecordedPlayback)
#include "tst_recordedplayback.moc"
