// libMCX's UDP camera through its exported functions against GStreamer's RTSP server: its port
// pairs from the process-wide table (8000-8999), its SETUP and PLAY, and RTP on the pair's
// first port as video records.
#include "McxHarness.h"
#include "RtspPeer.h"
#include "TestRequire.h"

#include <QTest>

namespace {

constexpr const char *kCamera = "udp-camera";

} // namespace

class TestCaptureUdp : public QObject
{
    Q_OBJECT

private slots:
    void videoArrivesOnThePortPairAndCloseFreesIt();
};

void TestCaptureUdp::videoArrivesOnThePortPairAndCloseFreesIt()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start({QStringLiteral("--session-timeout"), QStringLiteral("65")}, &error), error);
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device(kCamera, 1, 1, server.port());
    QVERIFY(MCX_AddDevice(mcx.handle(), &info));
    int from = server.mark();
    QVERIFY(mcx.send(kCamera, MCX_CMD_START));
    QVERIFY(mcx.send(kCamera, MCX_CMD_OPEN_VIDEO, 5, 0));
    QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO, 5) >= 20; }));
    QVERIFY(server.waitForLine(from, QStringLiteral("REQUEST PLAY "), QStringLiteral("/1/")));
    const QStringList transports = server.linesSince(from, QStringLiteral("TRANSPORT "));
    QCOMPARE(transports.size(), 1);
    QVERIFY2(transports[0].contains(QLatin1String("RTP/AVP/UDP;unicast;client_port=8000-8001")),
             qPrintable(transports[0]));
    QVERIFY(server.linesSince(from, QStringLiteral("REQUEST DESCRIBE ")).value(0).contains(QLatin1String("/1/ ")));
    const QVector<CapturedFrame> video = mcx.frames(MCX_CAP_VIDEO);
    int pictures = 0;
    for (const CapturedFrame &f : video) {
        QCOMPARE(f.cap.format, uint32_t(112));
        QCOMPARE(int(f.cap.width), 1280);
        QCOMPARE(int(f.cap.height), 720);
        pictures += f.cap.sequence > 1 ? 1 : 0;
    }
    QVERIFY(pictures > 10);
    QCOMPARE(mcx.reports(MCX_CMD_OPEN_VIDEO).value(0).cmd.nResult, int(MCX_ERR_OK));

    QVERIFY(mcx.send(kCamera, MCX_CMD_CLOSE_VIDEO, 5, 0, 0));
    QVERIFY(mcx.waitFor([&] { return mcx.reports(MCX_CMD_CLOSE_VIDEO).size() == 1; }));
    // The table's cursor moves on: the next open takes the next pair.
    from = server.mark();
    mcx.clear();
    QVERIFY(mcx.send(kCamera, MCX_CMD_OPEN_VIDEO, 6, 0));
    QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO, 6) >= 10; }));
    QVERIFY(server.waitForLine(from, QStringLiteral("TRANSPORT "), QStringLiteral("client_port=8002-8003")));
    QCOMPARE(mcx.frameCount(MCX_CAP_VIDEO, 5), 0);
}

QTEST_GUILESS_MAIN(TestCaptureUdp)
#include "tst_captureudp.moc"
