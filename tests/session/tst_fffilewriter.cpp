// The media file writer of an MP4 export with sound: H.264 pictures and G.711 µ-law audio, both
// made by ffmpeg and handed over frame by frame as a device's export delivers them, become one
// clip with the video copied, the audio as AAC (mono, 8000 Hz) and a timed-text stream of each
// second's date and time. The clip is read back with ffprobe and decoded with ffmpeg.
#include "FFFileWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <limits>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

namespace {

QString run(const QString &program, const QStringList &arguments, int *exitCode, QString *errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        *exitCode = -1;
        return QString();
    }
    *exitCode = process.exitCode();
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A record of `kind` at `time` (UTC), its calendar fields filled as the clip stream fills them.
MCX_CAP_DATA record(uint32_t kind, const QDateTime &time, const QByteArray &payload)
{
    MCX_CAP_DATA data;
    std::memset(&data, 0, sizeof data);
    data.kind = kind;
    const QDateTime at = time.toUTC();
    data.year = uint16_t(at.date().year());
    data.month = uint16_t(at.date().month());
    data.day = uint16_t(at.date().day());
    data.dayOfWeek = uint16_t(at.date().dayOfWeek());
    data.hour = uint16_t(at.time().hour());
    data.minute = uint16_t(at.time().minute());
    data.second = uint16_t(at.time().second());
    data.seconds = uint64_t(at.toSecsSinceEpoch());
    data.milliseconds = uint64_t(at.time().msec());
    data.payload = reinterpret_cast<const uint8_t *>(payload.constData());
    data.payloadSize = payload.size();
    return data;
}

// The access units of a raw H.264 file with their key-frame flags, as FFmpeg's parser cuts them.
bool readAccessUnits(const QString &path, QList<QPair<QByteArray, bool>> *units)
{
    AVFormatContext *context = nullptr;
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    AVPacket *packet = av_packet_alloc();
    while (packet && av_read_frame(context, packet) >= 0) {
        units->append({QByteArray(reinterpret_cast<const char *>(packet->data), packet->size),
                       (packet->flags & AV_PKT_FLAG_KEY) != 0});
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&context);
    return !units->isEmpty();
}

} // namespace

class tst_FFFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void subtitleTextHasNoLeadingZeros();
    void soundAndTimeTextGoIntoTheClip();

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, bool>> m_units;
    QByteArray m_sound;
};

void tst_FFFileWriter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString video = m_dir.filePath(QStringLiteral("video.h264"));
    const QString sound = m_dir.filePath(QStringLiteral("sound.ul"));
    int code = 0;
    QString errors;
    // Three seconds of 25 fps, a key frame (with its parameter sets) every second.
    run(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
         QStringLiteral("-i"), QStringLiteral("testsrc=size=160x120:rate=25"), QStringLiteral("-t"),
         QStringLiteral("3"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
         QStringLiteral("25"), QStringLiteral("-bf"), QStringLiteral("0"), QStringLiteral("-x264-params"),
         QStringLiteral("repeat-headers=1"), QStringLiteral("-f"), QStringLiteral("h264"), video},
        &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));
    run(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
         QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=8000"), QStringLiteral("-t"),
         QStringLiteral("3"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("mulaw"),
         sound},
        &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));
    QVERIFY(readAccessUnits(video, &m_units));
    QCOMPARE(m_units.size(), 75);
    QFile file(sound);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_sound = file.readAll();
    QCOMPARE(m_sound.size(), 24000);
}

void tst_FFFileWriter::subtitleTextHasNoLeadingZeros()
{
    const MCX_CAP_DATA data
        = record(MCX_CAP_VIDEO, QDateTime(QDate(2016, 5, 3), QTime(9, 5, 7), Qt::UTC), QByteArray());
    QCOMPARE(FFFileWriter::SubtitleText(&data), QByteArray("2016-5-3 9:5:7"));
}

void tst_FFFileWriter::soundAndTimeTextGoIntoTheClip()
{
    const QString clip = m_dir.filePath(QStringLiteral("sound.mp4"));
    FFFileWriter writer;
    writer.setFilePath(clip.toUtf8().constData());
    const QDateTime start(QDate(2016, 5, 2), QTime(12, 20, 0), Qt::UTC);
    // Sound that comes before the first picture has nothing to go with: it is dropped.
    const QByteArray early = m_sound.left(160);
    MCX_CAP_DATA before = record(MCX_CAP_AUDIO, start.addMSecs(-20), early);
    before.format = AUDIO_FORMAT_G711U;
    before.audio.sampleRate = 8000;
    QCOMPARE(writer.write(&before), 0);
    QVERIFY(!writer.isOpen());

    // Pictures every 40 ms and 20 ms of sound (160 samples) every 20 ms, in time order.
    int unit = 0;
    int chunk = 0;
    const int chunks = m_sound.size() / 160;
    while (unit < m_units.size() || chunk < chunks) {
        const qint64 videoMs = unit < m_units.size() ? qint64(unit) * 40 : std::numeric_limits<qint64>::max();
        const qint64 soundMs = chunk < chunks ? qint64(chunk) * 20 : std::numeric_limits<qint64>::max();
        if (videoMs <= soundMs) {
            MCX_CAP_DATA picture = record(MCX_CAP_VIDEO, start.addMSecs(videoMs), m_units.at(unit).first);
            picture.format = VIDEO_FORMAT_H264;
            picture.video.keyFrame = m_units.at(unit).second ? 1 : 0;
            picture.width = 160;
            picture.height = 120;
            QCOMPARE(writer.write(&picture), 0);
            ++unit;
        } else {
            const QByteArray piece = m_sound.mid(chunk * 160, 160);
            MCX_CAP_DATA sound = record(MCX_CAP_AUDIO, start.addMSecs(soundMs), piece);
            sound.format = AUDIO_FORMAT_G711U;
            sound.bitRate = 64000;
            sound.audio.sampleRate = 8000;
            QCOMPARE(writer.write(&sound), 0);
            ++chunk;
        }
    }
    writer.close();
    QVERIFY(QFile::exists(clip));
    QVERIFY(!QFile::exists(clip + QStringLiteral(".part")));

    int code = 0;
    const QString probe = run(QStringLiteral("ffprobe"),
                              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                               QStringLiteral("json"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
                               QStringLiteral("stream=codec_type,codec_name,sample_rate,channels,duration,"
                                              "nb_read_frames"),
                               clip},
                              &code);
    QCOMPARE(code, 0);
    const QJsonArray streams
        = QJsonDocument::fromJson(probe.toUtf8()).object().value(QStringLiteral("streams")).toArray();
    QCOMPARE(streams.size(), 3);
    const QJsonObject video = streams.at(0).toObject();
    const QJsonObject audio = streams.at(1).toObject();
    const QJsonObject text = streams.at(2).toObject();
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
    // Every picture, the last one too.
    QCOMPARE(video.value(QStringLiteral("nb_read_frames")).toString().toInt(), 75);
    QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
    QCOMPARE(audio.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("8000"));
    QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 1);
    // Three seconds of sound, give or take the encoder's last frame (1024 samples, 128 ms).
    const double seconds = audio.value(QStringLiteral("duration")).toString().toDouble();
    QVERIFY2(qAbs(seconds - 3.0) <= 0.15, qPrintable(probe));
    QCOMPARE(text.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mov_text"));
    QCOMPARE(text.value(QStringLiteral("codec_type")).toString(), QStringLiteral("subtitle"));

    QString errors;
    run(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip, QStringLiteral("-f"),
         QStringLiteral("null"), QStringLiteral("-")},
        &code, &errors);
    QCOMPARE(code, 0);
    QVERIFY2(errors.trimmed().isEmpty(), qPrintable(errors));

    // One line per second of pictures, from the second picture on.
    const QString subtitles
        = run(QStringLiteral("ffmpeg"),
              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip, QStringLiteral("-map"),
               QStringLiteral("0:s:0"), QStringLiteral("-f"), QStringLiteral("srt"), QStringLiteral("-")},
              &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));
    QStringList lines;
    for (const QString &line : subtitles.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("2016-")))
            lines << line.trimmed();
    }
    QCOMPARE(lines,
             QStringList({QStringLiteral("2016-5-2 12:20:0"), QStringLiteral("2016-5-2 12:20:1"),
                          QStringLiteral("2016-5-2 12:20:2")}));
    // Each is shown until the next second begins.
    QVERIFY2(subtitles.contains(QLatin1String("00:00:00,040 --> 00:00:01,000")), qPrintable(subtitles));
    QVERIFY2(subtitles.contains(QLatin1String("00:00:01,000 --> 00:00:01,999")), qPrintable(subtitles));
}

QTEST_GUILESS_MAIN(tst_FFFileWriter)
#include "tst_fffilewriter.moc"
