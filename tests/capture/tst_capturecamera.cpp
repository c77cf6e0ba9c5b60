// The tunnelled camera of libMCX end to end, through its exported functions, against GStreamer's
// RTSP server (tests/peers/rtsp_server.py, RTSP over an HTTP tunnel on its RTSP port) and, for
// refused logins, against a listener that answers the tunnel's GET with 401.
#include "McxHarness.h"
#include "RecordingListener.h"
#include "RtspPeer.h"
#include "TestRequire.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds one device to the library through its exported calls, starts it and opens its video, then
// judges the outcome by the command reports and captured frames that McxHarness gathers. One case
// compares the requests the server logged and the fields of the frames with what was asked for,
// and hands the pictures to ffprobe and ffmpeg; the two others cover a refused login and a server
// that goes away and returns. Each test starts its server first, because the port goes into
// MCX_DEV_INFO, and waits for a count or condition before it examines reports or frames.
constexpr const char *kCamera = "camera-1";
// The cameras name their session's time-out, as GStreamer does away from its default.
const QStringList kCameraOptions {QStringLiteral("--session-timeout"), QStringLiteral("65")};

// ffprobe's width, height and codec of a raw H.264 file, and whether ffmpeg decodes it whole.
struct Probe
{
    // The defaults stand for a failed probe: an empty codec, a 0 x 0 size and decodes == false all
    // fail the comparisons in the test, so no separate error value is needed.
    QString codec;
    int width = 0;
    int height = 0;
    bool decodes = false;
};

// Runs the two programs one after the other on the same file. "-f h264" forces the raw demuxer, so
// the result rests on the bytes and not on the file's name.
Probe ProbeH264(const QString &path)
{
    Probe probe;
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("h264"),
                   QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,width,height"),
                   QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    ffprobe.waitForFinished(30000);
    const QStringList fields = QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed().split(QLatin1Char(','));
    // ffprobe prints one line such as "h264,1280,720". With fewer than three fields nothing was
    // recognised and the defaults stay.
    if (fields.size() >= 3) {
        probe.codec = fields[0];
        probe.width = fields[1].toInt();
        probe.height = fields[2].toInt();
    }
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("h264"),
                  QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    ffmpeg.waitForFinished(60000);
    // ffmpeg can conceal damaged pictures and still exit with 0, so any text at "-v error" also
    // counts as a failed decode.
    probe.decodes = ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0
        && ffmpeg.readAllStandardError().trimmed().isEmpty();
    return probe;
}

// Joins the payloads in order of arrival with nothing between them, which gives a playable file
// because they carry their own start codes. An empty path means the file could not be opened.
QString WriteVideo(const QTemporaryDir &dir, const QVector<CapturedFrame> &frames)
{
    const QString path = dir.filePath(QStringLiteral("capture.h264"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (const CapturedFrame &f : frames)
        file.write(f.payload);
    return path;
}

} // namespace

class TestCaptureCamera : public QObject
{
    Q_OBJECT

private slots:
    void tunnelledCameraDeliversVideoAndAudio_data();
    void tunnelledCameraDeliversVideoAndAudio();
    void refusedLoginIsReportedAndRetriedUntilStop_data();
    void refusedLoginIsReportedAndRetriedUntilStop();
    void cameraComesBackAfterTheServerWasAway();
};

void TestCaptureCamera::tunnelledCameraDeliversVideoAndAudio_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("audio");
    // The stream as the server offers it by default, expected to carry sound as well.
    QTest::newRow("parameter sets in band") << QStringList() << 1280 << 720 << true;
    // The sets reach the caller only from the SDP, ahead of the first picture.
    QTest::newRow("parameter sets in the SDP only")
        << QStringList {QStringLiteral("--alias"), QStringLiteral("/1/stream1=/h264sdponly")} << 320 << 240 << false;
}

void TestCaptureCamera::tunnelledCameraDeliversVideoAndAudio()
{
    QFETCH(QStringList, options);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, audio);
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(
        server.start(QStringList {QStringLiteral("--auth"), QStringLiteral("basic")} + kCameraOptions + options,
                     &error),
        error);
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device(kCamera, 1, 2, server.port());
    QVERIFY(MCX_AddDevice(mcx.handle(), &info));
    // Marked before the device starts, so that requestsSince() returns the whole exchange from the
    // first OPTIONS on.
    const int from = server.mark();
    QVERIFY(mcx.send(kCamera, MCX_CMD_START));
    // The 7 and the 0 come back in the captured frames as deviceNumber and channel, which is
    // checked below.
    QVERIFY(mcx.send(kCamera, MCX_CMD_OPEN_VIDEO, 7, 0));
    QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO) >= 60; }));
    if (audio)
        QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_AUDIO) >= 5; }));

    const QVector<CommandReport> opened = mcx.reports(MCX_CMD_OPEN_VIDEO);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].cmd.nResult, int(MCX_ERR_OK));
    QCOMPARE(QByteArray(opened[0].cmd.szDevID), QByteArray(kCamera));
    // PLAY is the last request expected in the list, so waiting for its line makes sure the log is
    // complete before it is read.
    QVERIFY(server.waitForLine(from, QStringLiteral("REQUEST PLAY "), QStringLiteral("/1/stream1")));
    QStringList methods;
    for (const QString &line : server.requestsSince(from)) {
        const QStringList words = line.split(QLatin1Char(' '));
        // The server's own pre-checks of the same requests.
        if (words.value(1).startsWith(QLatin1String("PRE-")))
            continue;
        QVERIFY2(words.value(2).contains(QLatin1String("/1/stream1")), qPrintable(line));
        // OPTIONS may go out without a login; the other requests have to carry Basic credentials.
        if (words.value(1) != QLatin1String("OPTIONS"))
            QCOMPARE(words.value(4), QStringLiteral("auth=Basic"));
        // Repeated OPTIONS are left out, so a session that sends more of them while it runs still
        // gives the same list.
        if (words.value(1) != QLatin1String("OPTIONS") || methods.isEmpty())
            methods << words.value(1);
    }
    // There is one SETUP for each track, hence two with audio and one without.
    QCOMPARE(methods,
             audio ? (QStringList {"OPTIONS", "DESCRIBE", "SETUP", "SETUP", "PLAY"})
                   : (QStringList {"OPTIONS", "DESCRIBE", "SETUP", "PLAY"}));

    const QVector<CapturedFrame> video = mcx.frames(MCX_CAP_VIDEO);
    QVERIFY(video[0].cap.video.keyFrame);
    // The records built from the SDP's sets come first, counted 1; the pictures count from 0.
    int first = 0;
    // The low five bits of the byte after the start code give the NAL type: 0x67 gives 7 (SPS) and
    // 0x68 gives 8 (PPS). The type alone is not enough, since a picture with its sets in band also
    // begins with an SPS; its sequence of 0 stops the loop.
    while (first < video.size()
           && (video[first].payload.size() > 4 && (video[first].payload[4] & 0x1f) >= 7
               && (video[first].payload[4] & 0x1f) <= 8 && video[first].cap.sequence == 1))
        ++first;
    // The two sets are delivered as a pair or not at all. With sets in band either is accepted, as
    // the SDP may hold them too.
    QVERIFY(!audio || first == 0 || first == 2);
    if (!audio)
        QCOMPARE(first, 2);
    // Comparing the sequence with i - first also shows that no picture is missing or delivered
    // twice.
    for (int i = first; i < video.size(); ++i) {
        const MCX_CAP_DATA &cap = video[i].cap;
        QCOMPARE(cap.format, uint32_t(112));
        QCOMPARE(cap.deviceNumber, uint32_t(7));
        QCOMPARE(cap.channel, 0);
        QCOMPARE(QByteArray(cap.deviceName), QByteArray(kCamera));
        QCOMPARE(int(cap.width), width);
        QCOMPARE(int(cap.height), height);
        QCOMPARE(cap.sequence, uint64_t(i - first));
        QVERIFY(cap.video.frameRate >= 1 && cap.video.frameRate <= 30);
    }
    if (audio) {
        for (const CapturedFrame &a : mcx.frames(MCX_CAP_AUDIO)) {
            QCOMPARE(a.cap.format, uint32_t(81));
            QCOMPARE(a.cap.audio.sampleRate, uint32_t(8000));
            QCOMPARE(a.cap.deviceNumber, uint32_t(7));
        }
    }
    // The frames are fetched anew after the close, so the file also takes in pictures that came
    // after the copy checked above.
    MCX_Close(mcx.handle());
    QTemporaryDir dir;
    const Probe probe = ProbeH264(WriteVideo(dir, mcx.frames(MCX_CAP_VIDEO)));
    QCOMPARE(probe.codec, QStringLiteral("h264"));
    QCOMPARE(probe.width, width);
    QCOMPARE(probe.height, height);
    QVERIFY(probe.decodes);
}

void TestCaptureCamera::refusedLoginIsReportedAndRetriedUntilStop_data()
{
    QTest::addColumn<int>("ending");
    QTest::newRow("stop") << int(MCX_CMD_STOP);
    QTest::newRow("close video") << int(MCX_CMD_CLOSE_VIDEO);
}

void TestCaptureCamera::refusedLoginIsReportedAndRetriedUntilStop()
{
    QFETCH(int, ending);
    RecordingListener listener;
    QStringList refusals;
    // More refusals than the three attempts the test waits for, so that the later ones are
    // answered with 401 too.
    for (int i = 0; i < 12; ++i)
        refusals << QStringLiteral("401");
    RURIDURE_REQUIRE(listener.start(refusals), QStringLiteral("recording_http.py did not start"));
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device(kCamera, 1, 3, listener.port(), "wrong");
    QVERIFY(MCX_AddDevice(mcx.handle(), &info));
    QVERIFY(mcx.send(kCamera, MCX_CMD_START));
    QVERIFY(mcx.send(kCamera, MCX_CMD_OPEN_VIDEO, 7, 0));
    QVERIFY(mcx.waitFor([&] { return mcx.reports(MCX_CMD_OPEN_VIDEO).size() >= 3; }, 30000));
    const QVector<CommandReport> attempts = mcx.reports(MCX_CMD_OPEN_VIDEO);
    for (const CommandReport &r : attempts)
        QCOMPARE(r.cmd.nResult, int(MCX_ERR_AUTH));
    // 1 s, then 2 s: each pause longer than the one before.
    const qint64 firstPause = attempts[1].atMs - attempts[0].atMs;
    // With pauses of 1000 and 2000 ms the limits below are 900 and 1500 ms, which leaves room for
    // timer jitter but fails a constant pause.
    const qint64 secondPause = attempts[2].atMs - attempts[1].atMs;
    QVERIFY2(firstPause >= 900, qPrintable(QString::number(firstPause)));
    QVERIFY2(secondPause >= firstPause + 500, qPrintable(QString::number(secondPause)));
    QVERIFY(listener.received(1).startsWith("GET /1/stream1 HTTP/1.0\r\n"));
    QVERIFY(listener.received(1).contains("Authorization: Basic YWRtaW46d3Jvbmc=\r\n"));

    // Either ends the attempts at once, within the pause before the next one.
    QVERIFY(mcx.send(kCamera, ending, 7, 0, 0));
    if (ending == MCX_CMD_CLOSE_VIDEO)
        QVERIFY(mcx.waitFor([&] { return mcx.reports(MCX_CMD_CLOSE_VIDEO).size() == 1; }, 2000));
    // Both counts are taken after the ending command and serve as the baseline for the quiet
    // period.
    const int connections = listener.connections();
    const int reported = mcx.reports(MCX_CMD_OPEN_VIDEO).size();
    // The next attempt would be due within 4 s: none comes.
    QVERIFY(!mcx.waitFor([&] { return mcx.reports(MCX_CMD_OPEN_VIDEO).size() > reported; }, 5000));
    // Catches an attempt that connected but had not yet reported a result.
    QCOMPARE(listener.connections(), connections);
}

void TestCaptureCamera::cameraComesBackAfterTheServerWasAway()
{
    RtspPeer server;
    QString error;
    RURIDURE_REQUIRE(server.start(kCameraOptions, &error), error);
    McxHarness mcx;
    MCX_DEV_INFO info = McxHarness::device(kCamera, 1, 2, server.port());
    QVERIFY(MCX_AddDevice(mcx.handle(), &info));
    QVERIFY(mcx.send(kCamera, MCX_CMD_START));
    QVERIFY(mcx.send(kCamera, MCX_CMD_OPEN_VIDEO, 3, 0));
    QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO) >= 10; }));
    QVERIFY(server.suspend());
    // The receiver sees the tunnel end and asks its device to close and reconnect.
    QVERIFY(mcx.waitFor([&] {
        // nParam1 is the 3 that the video was opened with; nParam3 == 1 picks out the close that
        // the receiver asked for.
        for (const CommandReport &r : mcx.reports(MCX_CMD_CLOSE_VIDEO)) {
            if (r.cmd.nParam3 == 1 && r.cmd.nParam1 == 3)
                return true;
        }
        return false;
    }));
    // The first report belongs to the successful open, so a second one that failed proves a
    // reconnect was tried while the server was away. Resuming earlier could let the first retry
    // succeed.
    QVERIFY(mcx.waitFor([&] {
        const QVector<CommandReport> opens = mcx.reports(MCX_CMD_OPEN_VIDEO);
        return opens.size() >= 2 && opens.last().cmd.nResult == MCX_ERR_FAIL;
    }));
    // Cleared before the server resumes, so the frames and reports examined below all date from
    // after the outage.
    mcx.clear();
    QVERIFY(server.resume());
    // The long limit allows for the pauses between attempts, which grow with each failure.
    QVERIFY(mcx.waitFor([&] { return mcx.frameCount(MCX_CAP_VIDEO, 3) >= 10; }, 40000));
    const QVector<CommandReport> opens = mcx.reports(MCX_CMD_OPEN_VIDEO);
    QVERIFY(!opens.isEmpty());
    // The last report is the one that counts, since another attempt may have failed between
    // clear() and the server's return.
    QCOMPARE(opens.last().cmd.nResult, int(MCX_ERR_OK));
    // A decoder that starts afresh after the gap needs a key frame first.
    QVERIFY(mcx.frames(MCX_CAP_VIDEO).first().cap.video.keyFrame);
}

QTEST_GUILESS_MAIN(TestCaptureCamera)
#include "tst_capturecamera.moc"
