// The media file writer of an MP4 export with sound: H.264 pictures and G.711 µ-law audio, both
// made by ffmpeg and handed over frame by frame as a device's export delivers them, become one
// clip with the video copied, the audio as AAC (mono, 8000 Hz) and a timed-text stream of each
// second's date and time. The clip is read back with ffprobe and decoded with ffmpeg. A writer
// that cannot make its clip says so and leaves no file.
#include "ClipTestSupport.h"
#include "FFFileWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTest>
#include <QTime>

#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

} // namespace

class tst_FFFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void subtitleTextHasNoLeadingZeros();
    void soundAndTimeTextGoIntoTheClip();
    void writerThatCannotMakeItsClipLeavesNothing_data();
    void writerThatCannotMakeItsClipLeavesNothing();

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, bool>> m_units;
    QList<QPair<QByteArray, bool>> m_jpegUnits;
    QByteArray m_sound;
};

void tst_FFFileWriter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString sound = m_dir.filePath(QStringLiteral("sound.ul"));
    QString errors;
    // Three seconds of 25 fps, a key frame (with its parameter sets) every second.
    QVERIFY2(MakeTestPictures(m_dir.filePath(QStringLiteral("video.h264")), false, 3, &m_units, &errors),
             qPrintable(errors));
    QCOMPARE(m_units.size(), 75);
    QVERIFY2(MakeTestPictures(m_dir.filePath(QStringLiteral("video.mjpeg")), true, 1, &m_jpegUnits, &errors),
             qPrintable(errors));
    QCOMPARE(m_jpegUnits.size(), 25);
    int code = 0;
    RunTool(QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
             QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=8000"), QStringLiteral("-t"),
             QStringLiteral("3"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-f"),
             QStringLiteral("mulaw"), sound},
            &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));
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
    const QString probe
        = RunTool(QStringLiteral("ffprobe"),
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
    QVERIFY2(DecodesCleanly(clip, &errors), qPrintable(errors));

    // One line per second of pictures, from the second picture on.
    const QString subtitles
        = RunTool(QStringLiteral("ffmpeg"),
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

void tst_FFFileWriter::writerThatCannotMakeItsClipLeavesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("jpeg");
    // A device sending MJPEG: the clip's container takes no such pictures here.
    QTest::newRow("MJPEG pictures") << "file" << true;
    // A pipe where the clip's file goes: MP4 needs to seek, so its header is refused; before,
    // the next key frame went on to a packet that was never made.
    QTest::newRow("header refused") << "pipe" << false;
    // Every write fails once the buffer goes out: a clip without its index is no clip.
    QTest::newRow("full disk") << "full" << false;
}

void tst_FFFileWriter::writerThatCannotMakeItsClipLeavesNothing()
{
    QFETCH(QString, target);
    QFETCH(bool, jpeg);
    const QString clip = m_dir.filePath(QStringLiteral("failing-%1.mp4").arg(target));
    const QString part = clip + QStringLiteral(".part");
    int reader = -1;
    if (target == QLatin1String("pipe")) {
        QCOMPARE(mkfifo(QFile::encodeName(part).constData(), 0600), 0);
        // A reader, so that the writer's open does not wait for one.
        reader = ::open(QFile::encodeName(part).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    } else if (target == QLatin1String("full")) {
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), part));
    }
    const QList<QPair<QByteArray, bool>> &units = jpeg ? m_jpegUnits : m_units;
    FFFileWriter writer;
    writer.setFilePath(clip.toUtf8().constData());
    const QDateTime start(QDate(2016, 5, 2), QTime(12, 20, 0), Qt::UTC);
    int failedAt = -1;
    for (int i = 0; i < units.size(); ++i) {
        MCX_CAP_DATA picture = record(MCX_CAP_VIDEO, start.addMSecs(qint64(i) * 40), units.at(i).first);
        picture.format = jpeg ? VIDEO_FORMAT_JPEG : VIDEO_FORMAT_H264;
        picture.video.keyFrame = units.at(i).second ? 1 : 0;
        picture.width = 160;
        picture.height = 120;
        const int written = writer.write(&picture);
        if (failedAt < 0 && written != 0)
            failedAt = i;
        // Once failed, a writer takes nothing more, sound included.
        if (failedAt >= 0) {
            QCOMPARE(written, -1);
            const QByteArray piece = m_sound.mid(i * 320, 320);
            MCX_CAP_DATA sound = record(MCX_CAP_AUDIO, start.addMSecs(qint64(i) * 40), piece);
            sound.format = AUDIO_FORMAT_G711U;
            sound.audio.sampleRate = 8000;
            QCOMPARE(writer.write(&sound), -1);
        }
    }
    // Pictures without a place and a refused header fail at the first picture; a full disk may
    // show only when the clip is finished.
    if (target != QLatin1String("full"))
        QCOMPARE(failedAt, 0);
    writer.close();
    if (reader >= 0) {
        // Nothing went down the pipe: no packet was written without its header.
        char byte = 0;
        QCOMPARE(::read(reader, &byte, 1), ssize_t(0));
        ::close(reader);
    }
    QVERIFY2(!QFileInfo(clip).exists() && !QFileInfo(clip).isSymLink(), qPrintable(clip));
    QVERIFY(!QFileInfo(part).exists() && !QFileInfo(part).isSymLink());
}

QTEST_GUILESS_MAIN(tst_FFFileWriter)
#include "tst_fffilewriter.moc"
