// libMCX's recorder through its exported functions: its channels as tunnelled sessions on
// GStreamer's RTSP server, and its PTZ requests byte for byte against a listener that records
// each connection.
#include "McxHarness.h"
#include "RecordingListener.h"
#include "RtspPeer.h"
#include "TestRequire.h"

#include <QTest>

namespace {

constexpr const char *kRecorder = "recorder-1";

bool AllClosed(McxHarness &mcx)
{
    _MCX_CMD_DATA ask = McxHarness::command(kRecorder, MCX_CMD_ALL_CLOSED);
    return MCX_Command(mcx.handle(), &ask) && ask.nParam1 == 1;
}

// The PTZ requests the listener received, one per connection, in the order they came.
QList<int> PtzConnections(const RecordingListener &listener)
{
    QList<int> found;
    for (int i = 1; i <= listener.connections(); ++i) {
        if (listener.received(i).startsWith("GET /ptz/"))
            found << i;
    }
    return found;
}

} // namespace

class TestCaptureRecorder : public QObject
{
    Q_OBJECT

private slots:
    void channelsOpenAsSessionsOfTheirOwn();
    void ptzCommandsEachOnAConnectionOfTheirOwn();
};

void TestCaptureRecorder::channelsOpenAsSessionsOfTheirOwn()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start({QStringLiteral("--session-timeout"), QStringLiteral("65")}, &error), error);
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device(kRecorder, 3, 2, server.port());
    QVERIFY(MCX_AddDevice(mcx.handle(), &info));
    const int from = server.mark();
    QVERIFY(mcx.send(kRecorder, MCX_CMD_START));
    QVERIFY(mcx.send(kRecorder, MCX_CMD_OPEN_VIDEO, 10, 0));
    QVERIFY(mcx.send(kRecorder, MCX_CMD_OPEN_VIDEO, 11, 1));
    // A second open of an open channel asks nothing more.
    QVERIFY(mcx.send(kRecorder, MCX_CMD_OPEN_VIDEO, 12, 1));
    QVERIFY(
        mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO, 10) >= 5 && mcx.frameCount(MCX_CAP_VIDEO, 11) >= 5; }));
    QVERIFY(server.waitForLine(from, QStringLiteral("REQUEST PLAY "), QStringLiteral("/1/stream1")));
    QVERIFY(server.waitForLine(from, QStringLiteral("REQUEST PLAY "), QStringLiteral("/2/stream1")));
    QCOMPARE(server.linesSince(from, QStringLiteral("REQUEST PLAY ")).size(), 2);
    QCOMPARE(mcx.frameCount(MCX_CAP_VIDEO, 12), 0);
    for (const CapturedFrame &f : mcx.frames(MCX_CAP_VIDEO)) {
        QCOMPARE(f.cap.channel, int(f.cap.deviceNumber) - 10);
        QCOMPARE(QByteArray(f.cap.deviceName), QByteArray(kRecorder));
    }
    // The channels report their opens through the recorder's callback.
    const QVector<CommandReport> opens = mcx.reports(MCX_CMD_OPEN_VIDEO);
    QCOMPARE(opens.size(), 2);
    for (const CommandReport &r : opens)
        QCOMPARE(r.cmd.nResult, int(MCX_ERR_OK));
    QVERIFY(!AllClosed(mcx));

    QVERIFY(mcx.send(kRecorder, MCX_CMD_CLOSE_ALL));
    QVERIFY(mcx.waitFor([&] { return AllClosed(mcx); }));
    QCOMPARE(mcx.reports(MCX_CMD_CLOSE_VIDEO).size(), 2);
    const int frames = mcx.frameCount(MCX_CAP_VIDEO);
    QVERIFY(!mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO) != frames; }, 1000));
}

void TestCaptureRecorder::ptzCommandsEachOnAConnectionOfTheirOwn()
{
    RecordingListener listener;
    RURIDURE_REQUIRE(listener.start({}), QStringLiteral("recording_http.py did not start"));
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device(kRecorder, 3, 3, listener.port());
    QVERIFY(MCX_AddDevice(mcx.handle(), &info));
    QVERIFY(mcx.send(kRecorder, MCX_CMD_START));
    // A PTZ command for a channel without video is dropped.
    QVERIFY(mcx.send(kRecorder, MCX_CMD_PTZ_MOVE, 1, 2, 4, 6));
    // The channel's session never gets going here (the listener is no camera), but it exists.
    QVERIFY(mcx.send(kRecorder, MCX_CMD_OPEN_VIDEO, 1, 0));
    QVERIFY(mcx.send(kRecorder, MCX_CMD_PTZ_MOVE, 0, 2, 4, 6));
    QVERIFY(mcx.waitFor([&] { return PtzConnections(listener).size() == 1; }));
    QVERIFY(mcx.send(kRecorder, MCX_CMD_PTZ_STOP_ZOOM, 0));
    QVERIFY(mcx.waitFor([&] { return PtzConnections(listener).size() == 2; }));
    QVERIFY(mcx.send(kRecorder, MCX_CMD_PTZ_PRESET_SAVE, 0, 0));
    QVERIFY(mcx.waitFor([&] { return PtzConnections(listener).size() == 3; }));
    const QList<int> ptz = PtzConnections(listener);
    const QByteArray tail = "User-Agent: NVR\r\nHost: 127.0.0.1\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n"
                            "Connection: Keep-Alive\r\n\r\n";
    QVERIFY(mcx.waitFor([&] { return listener.closed(ptz[0]) && listener.closed(ptz[1]) && listener.closed(ptz[2]); }));
    QCOMPARE(listener.received(ptz[0]),
             "GET /ptz/control.php?ch=1&pspd=4&tspd=6&move=up HTTP/1.1\r\nAccept: */*\r\n" + tail);
    // The stop follows the move last started, whichever stop code came.
    QCOMPARE(listener.received(ptz[1]),
             "GET /ptz/control.php?ch=1&pspd=5&tspd=5&move=stop HTTP/1.1\r\nAccept: */*\r\n" + tail);
    QCOMPARE(listener.received(ptz[2]),
             "GET /ptz/control.php?ch=1&zspd=0&presetsave=1 HTTP/1.1\r\nAccept: */*\r\n" + tail);
    QVERIFY(mcx.reports(MCX_CMD_PTZ_MOVE).isEmpty());
    QVERIFY(mcx.send(kRecorder, MCX_CMD_STOP));
}

QTEST_GUILESS_MAIN(TestCaptureRecorder)
#include "tst_capturerecorder.moc"
