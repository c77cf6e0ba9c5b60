// The camera plug-in's live object in process against GStreamer's RTSP server: the Status
// figures of a stream whose pictures begin with a slice (no access-unit delimiter) while the
// program takes no frames, as when no tile is on screen and the Status tab is in front; and a
// delimiter-led stream that changes its picture size, whose key frames carry the new sets.
#include "CameraTestSupport.h"
#include "RtspPeer.h"

#include "LiveManager.h"
#include "XDILive.h"

#include "Basis/Common/XmlSerializer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

QString connectionRecord(int rtspPort)
{
    CXDILiveConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = rtspPort;
    param.Webport = 1; // no ONVIF service: nothing here needs one
    param.User = QStringLiteral("admin");
    param.Password = QStringLiteral("secret");
    return CXmlSerializer::ToXml(&param);
}

QString streamRecord(const QString &first, const QString &second)
{
    CXDILiveStreamParam param;
    param.StreamDataType = XDI_STREAM_DATA_VIDEO;
    param.Channel = 0;
    param.URL1 = first;
    param.URL2 = second;
    return CXmlSerializer::ToXml(&param);
}

bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// The first SPS of an Annex B access unit, with its NAL header; empty without one.
QByteArray firstSps(const QByteArray &unit)
{
    const QByteArray start("\x00\x00\x01", 3);
    for (int at = unit.indexOf(start); at >= 0 && at + 3 < unit.size(); at = unit.indexOf(start, at + 3)) {
        if ((unit[at + 3] & 0x1F) != 7)
            continue;
        int end = unit.indexOf(start, at + 3);
        if (end < 0)
            end = unit.size();
        else if (unit[end - 1] == 0)
            --end;
        return unit.mid(at + 3, end - at - 3);
    }
    return {};
}

struct VideoFrame
{
    uint32_t width = 0;
    uint32_t height = 0;
    bool key = false;
    QByteArray sps;
};

struct VideoFrames
{
    QMutex lock;
    QList<VideoFrame> frames;

    QList<VideoFrame> all()
    {
        QMutexLocker locker(&lock);
        return frames;
    }
};

void onVideo(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    if (data->dataType != XDI_STREAM_DATA_VIDEO || !data->header || !data->data)
        return;
    const auto *video = static_cast<const _XDIDATAVIDEO *>(data->header);
    VideoFrame frame;
    frame.width = video->width;
    frame.height = video->height;
    frame.key = video->frameType == XDI_FRAME_I;
    if (frame.key)
        frame.sps = firstSps(QByteArray(reinterpret_cast<const char *>(data->data), int(data->length)));
    auto *frames = static_cast<VideoFrames *>(context);
    QMutexLocker locker(&frames->lock);
    frames->frames << frame;
}

} // namespace

class tst_CameraFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void statusFiguresAreTheWholeStreamsWhileNoFrameIsTaken();
    void delimiterLedStreamThatChangesItsSize();

private:
    QTemporaryDir m_dir;
    RtspPeer m_rtsp;
    double m_clipKilobits = 0; // the clip's video bit rate, kbit/s
    QString m_error;
};

void tst_CameraFigures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // 25 fps without delimiters (libx264 writes none unless asked), a key frame every 2 s, and a
    // rate held by a small buffer, so that every 2 s of it carries about the same bytes.
    const QString clip = m_dir.filePath(QStringLiteral("noaud.mp4"));
    if (!run(QStringLiteral("ffmpeg"),
             {"-v",    "error", "-y",       "-f",       "lavfi",   "-i",        "testsrc2=size=640x360:rate=25",
              "-t",    "20",    "-c:v",     "libx264",  "-preset", "ultrafast", "-x264-params",
              "aud=0", "-b:v",  "800k",     "-maxrate", "800k",    "-bufsize",  "300k",
              "-g",    "50",    "-pix_fmt", "yuv420p",  clip}))
        m_error = QStringLiteral("ffmpeg could not make the clip");
    QByteArray probe;
    if (m_error.isEmpty()
        && !run(QStringLiteral("ffprobe"),
                {"-v", "error", "-print_format", "json", "-show_entries", "stream=bit_rate,avg_frame_rate", clip},
                &probe))
        m_error = QStringLiteral("ffprobe could not read the clip");
    if (m_error.isEmpty()) {
        const QJsonObject stream = QJsonDocument::fromJson(probe).object().value("streams").toArray().at(0).toObject();
        m_clipKilobits = stream.value("bit_rate").toString().toDouble() / 1000.0;
        QCOMPARE(stream.value("avg_frame_rate").toString(), QStringLiteral("25/1"));
        QVERIFY(m_clipKilobits > 100);
        if (!m_rtsp.start({QStringLiteral("--clip"), clip}, &m_error))
            m_error = QStringLiteral("RTSP server: ") + m_error;
    }
    if (!m_error.isEmpty() && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_error));
}

// The clip's frames without delimiters, their P-frames led by a slice, played on the first stream
// while the program has no stream handler: the receiver lets those frames go by unassembled, and
// the figures are still the whole stream's (within 10 % of what the clip sends); 5 s after the
// server stops sending, none.
void tst_CameraFigures::statusFiguresAreTheWholeStreamsWhileNoFrameIsTaken()
{
    if (!m_error.isEmpty())
        QSKIP(qPrintable(m_error));
    CameraReceived received;
    CXDILive live;
    // No check during the test: a silent stream would be set up anew and send again.
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(120000);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port())));
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/clipbare"), QStringLiteral("/h264noaud"))));
    CLiveManager *manager = live.GetLiveManager();
    QVERIFY(!manager->IsOwnerTakingFrames());

    // Three periods of the gauge after its first, each read once.
    QList<int> fps;
    QList<int> kbps;
    QString last;
    QVERIFY2(waitUntil(
                 [&] {
                     const CDeviceInfo info = manager->GetDeviceInfo();
                     const QString reading = info.strField3 + QLatin1Char('/') + info.strField4;
                     if (info.strField3.isEmpty() || reading == last)
                         return false;
                     if (!last.isEmpty()) {
                         fps << info.strField3.toInt();
                         kbps << info.strField4.toInt();
                     }
                     last = reading;
                     return fps.size() == 3;
                 },
                 30000),
             "no figures while the stream plays");
    // Averaged over the three periods: a loaded machine may read a burst of frames late.
    double framesPerSecond = 0;
    double kilobits = 0;
    for (int i = 0; i < 3; ++i) {
        framesPerSecond += fps[i] / 3.0;
        kilobits += kbps[i] / 3.0;
    }
    QVERIFY2(std::abs(framesPerSecond - 25) <= 2.5, qPrintable(QStringLiteral("%1 fps read").arg(framesPerSecond)));
    QVERIFY2(std::abs(kilobits - m_clipKilobits) <= 0.1 * m_clipKilobits,
             qPrintable(QStringLiteral("%1 kbit/s read, %2 sent").arg(kilobits).arg(m_clipKilobits)));
    QCOMPARE(manager->GetDeviceInfo().strField2, QStringLiteral("640x360"));

    QVERIFY(m_rtsp.stall(QStringLiteral("/clipbare")));
    QVERIFY2(
        waitUntil([&] { return manager->GetDeviceInfo().strField3.isEmpty(); }, int(CStreamGauge::kStaleMsec) + 10000),
        "figures stay after the stream stopped");
    QVERIFY(manager->GetDeviceInfo().strField4.isEmpty());
    live.Disconnect();
}

// The size-changing mount: 320x240, then 640x360 from its 51st frame, each key frame led by a
// delimiter with its SPS and PPS in the same packet. The frames passed on say the new size from
// its first key frame on, and every key frame after that carries the new SPS.
void tst_CameraFigures::delimiterLedStreamThatChangesItsSize()
{
    if (!m_error.isEmpty())
        QSKIP(qPrintable(m_error));
    VideoFrames video;
    CameraReceived received;
    CXDILive live;
    live.GetLiveManager()->GetDeviceChecker()->SetCheckInterval(120000);
    live.RegisterMessageHandler(cameraOnMessage, &received);
    live.RegisterStreamHandler(onVideo, &video);
    QVERIFY(live.Connect(connectionRecord(m_rtsp.port())));
    QVERIFY(live.OpenStream(streamRecord(QStringLiteral("/h264resize"), QStringLiteral("/h264inband"))));
    const auto keysOfNewSize = [&] {
        int keys = 0;
        for (const VideoFrame &frame : video.all())
            keys += frame.key && frame.width == 640 ? 1 : 0;
        return keys;
    };
    QVERIFY2(waitUntil([&] { return keysOfNewSize() >= 3; }, 30000), "no key frames of the new size");
    live.Disconnect();

    const QList<VideoFrame> frames = video.all();
    const auto firstKey = std::find_if(frames.begin(), frames.end(), [](const VideoFrame &f) { return f.key; });
    QVERIFY(firstKey != frames.end());
    QCOMPARE(firstKey->width, 320u);
    QVERIFY(!firstKey->sps.isEmpty());
    int changedAt = -1;
    for (int i = 0; i < frames.size(); ++i) {
        if (frames[i].width == 640) {
            changedAt = i;
            break;
        }
    }
    QVERIFY(changedAt > 0);
    const QByteArray newSps = frames[changedAt].sps;
    QVERIFY(frames[changedAt].key);
    QVERIFY(!newSps.isEmpty() && newSps != firstKey->sps);
    for (int i = changedAt; i < frames.size(); ++i) {
        QCOMPARE(frames[i].width, 640u);
        QCOMPARE(frames[i].height, 360u);
        if (frames[i].key)
            QCOMPARE(frames[i].sps, newSps);
    }
}

QTEST_MAIN(tst_CameraFigures)
#include "tst_camerafigures.moc"
