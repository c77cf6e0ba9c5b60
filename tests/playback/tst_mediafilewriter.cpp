// The media file writer fed with the records of three clips that ffmpeg makes, one per pair of
// codecs a device delivers: H.264 with G.711 µ-law, H.265 with AAC (16 kHz, stereo) and MPEG-4
// with G.726. Each clip is read back with ffprobe and decoded with ffmpeg: the video copied, the
// sound as AAC mono 8000 Hz of the same length and pitch, and the timed text. A clip the writer
// cannot finish (a full disk) is reported incomplete and leaves nothing behind.
#include "ClipTestSupport.h"
#include "FFFileWriter.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <cstring>
#include <limits>

namespace {

// Fixed and in UTC, so the calendar fields of the records are the same in every time zone.
const QDateTime kStart(QDate(2016, 5, 2), QTime(12, 20, 0), Qt::UTC);
// Sets the length of the made clips and the length expected of the written ones; 3 seconds are 75
// video frames.
constexpr int kSeconds = 3;

// A record of `kind` at `time`, its calendar fields filled as the clip stream fills them.
MCX_CAP_DATA Record(uint32_t kind, const QDateTime &time, const QByteArray &payload)
{
    // The payload is borrowed, not copied: `payload` must stay alive and unchanged as long as the
    // record is used.
    MCX_CAP_DATA data;
    // Fields that neither this function nor the caller fills are 0 and not chance values.
    std::memset(&data, 0, sizeof data);
    data.kind = kind;
    data.year = uint16_t(time.date().year());
    data.month = uint16_t(time.date().month());
    data.day = uint16_t(time.date().day());
    // Qt counts from Monday as 1 to Sunday as 7; the clip's day, 2 May 2016, is a Monday and gives
    // 1.
    data.dayOfWeek = uint16_t(time.date().dayOfWeek());
    data.hour = uint16_t(time.time().hour());
    data.minute = uint16_t(time.time().minute());
    data.second = uint16_t(time.time().second());
    // Whole seconds since the epoch here, only the rest below a second in `milliseconds`. A frame
    // 1040 ms into the clip has the second 12:20:01 and 40 milliseconds.
    data.seconds = uint64_t(time.toSecsSinceEpoch());
    data.milliseconds = uint64_t(time.time().msec());
    data.payload = reinterpret_cast<const uint8_t *>(payload.constData());
    data.payloadSize = payload.size();
    return data;
}

QStringList Args(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *item : list)
        out << QString::fromLatin1(item);
    return out;
}

// One device frame: its bytes, its time from the clip's start and whether it is a key frame.
struct CUnit
{
    QByteArray bytes;
    qint64 ms = 0;
    // Set for video only; sound frames carry false.
    bool key = false;
};

// What a device of one codec pair delivers.
struct CDeviceClip
{
    // Both lists must be in time order, because feed() merges them by looking at the front of
    // each. The sample rate and the bit rate belong to the sound.
    uint32_t videoFormat = 0;
    uint32_t audioFormat = 0;
    uint32_t sampleRate = 8000;
    uint32_t bitRate = 0;
    QList<CUnit> video;
    QList<CUnit> audio;
};

// The zero crossings of 16-bit samples as a frequency.
double Pitch(const QByteArray &pcm, int rate)
{
    // Two bytes a sample, one channel. A sine changes its sign twice a period, so half the
    // crossings divided by the seconds is the frequency: 3 seconds at 8000 Hz leave 22400 samples
    // or 2.8 seconds after trimming, and 2464 crossings give 1232 / 2.8 = 440.
    const int count = pcm.size() / 2;
    // The first and last tenth of a second hold the encoder's fade in and out.
    const int from = rate / 10;
    const int to = count - rate / 10;
    // Less than half a second left is too little to measure; the 0 then fails the caller's
    // comparison with 440.
    if (to - from < rate / 2)
        return 0;
    int crossings = 0;
    int16_t previous = 0;
    for (int i = from; i < to; ++i) {
        int16_t sample = 0;
        // Copied out, since the byte buffer may not be read through an int16_t pointer directly.
        std::memcpy(&sample, pcm.constData() + 2 * i, 2);
        // The first sample has none before it to compare with. Zero counts as positive, so a touch
        // of the zero line from above is no crossing.
        if (i > from && (previous < 0) != (sample < 0))
            ++crossings;
        previous = sample;
    }
    return crossings / 2.0 / (double(to - from) / rate);
}

} // namespace

class tst_MediaFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clipOfEachCodecPair_data();
    void clipOfEachCodecPair();
    void jpegOpensNothing();
    void fullDiskIsReportedIncomplete();
    void nameWithoutAContainerIsRefused();

private:
    // Runs ffmpeg and overwrites an existing output. When it returns false, m_errors says why; the
    // next call replaces that text.
    bool make(const QStringList &arguments);
    // Hands the clip's frames over in time order; the first answer that is not 0, or 0.
    int feed(FFFileWriter &writer, const CDeviceClip &clip, int *failedAt = nullptr);
    CDeviceClip deviceClip(const QString &name);

    QTemporaryDir m_dir;
    // Filled once by initTestCase under the recipe names h264, h265 and mpeg4, and only read by
    // the tests. An unknown name gives an empty clip, so the names in the test rows must match.
    QMap<QString, CDeviceClip> m_clips;
    QString m_errors;
};

bool tst_MediaFileWriter::make(const QStringList &arguments)
{
    int code = 0;
    RunTool(QStringLiteral("ffmpeg"), QStringList({"-v", "error", "-y"}) + arguments, &code, &m_errors);
    return code == 0;
}

void tst_MediaFileWriter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString seconds = QString::number(kSeconds);
    const QString picture = QStringLiteral("testsrc=size=320x240:rate=25");
    // A key frame (with its parameter sets) every second.
    const struct
    {
        const char *name;
        QStringList video;
        const char *videoFile;
        // The first two entries have to be -i and its source; the loop below splits the list there
        // to put the duration behind the input. What follows are output options.
        QStringList audio;
        const char *audioFile;
    } recipes[] = {
        {"h264", Args({"-c:v", "libx264", "-g", "25", "-bf", "0", "-pix_fmt", "yuv420p", "-f", "h264"}), "v.h264",
         Args({"-i", "sine=frequency=440:sample_rate=8000", "-ac", "1", "-f", "mulaw"}), "a.ul"},
        {"h265",
         Args({"-c:v", "libx265", "-x265-params", "keyint=25:min-keyint=25:bframes=0:log-level=error", "-pix_fmt",
               "yuv420p", "-f", "hevc"}),
         "v.hevc", Args({"-i", "sine=frequency=440:sample_rate=16000", "-ac", "2", "-c:a", "aac", "-f", "adts"}),
         "a.aac"},
        {"mpeg4", Args({"-c:v", "mpeg4", "-g", "25", "-bf", "0", "-f", "m4v"}), "v.m4v",
         Args({"-i", "sine=frequency=440:sample_rate=8000", "-ac", "1", "-c:a", "g726", "-b:a", "32k", "-f", "g726"}),
         "a.g726"},
    };
    for (const auto &recipe : recipes) {
        const QString name = QString::fromLatin1(recipe.name);
        const QString video = m_dir.filePath(name + QLatin1Char('-') + QLatin1String(recipe.videoFile));
        const QString audio = m_dir.filePath(name + QLatin1Char('-') + QLatin1String(recipe.audioFile));
        // The duration stands behind the input, so it limits what is written; the test picture
        // source itself would never end.
        QVERIFY2(make(QStringList({"-f", "lavfi", "-i", picture, "-t", seconds}) + recipe.video + QStringList(video)),
                 qPrintable(m_errors));
        QVERIFY2(make(QStringList({"-f", "lavfi"}) + recipe.audio.mid(0, 2) + QStringList({"-t", seconds})
                      + recipe.audio.mid(2) + QStringList(audio)),
                 qPrintable(m_errors));

        CDeviceClip clip;
        QList<QPair<QByteArray, bool>> units;
        QVERIFY(ReadAccessUnits(video, &units));
        // 75 units, one per picture. Any other number would mean that the stream was split
        // wrongly, and the times given below by index would be off.
        QCOMPARE(units.size(), kSeconds * 25);
        // At 25 frames a second each frame lasts 40 ms; the last of the 75 starts at 2960 ms.
        for (int i = 0; i < units.size(); ++i)
            clip.video << CUnit {units.at(i).first, qint64(i) * 40, units.at(i).second};
        // The writer opens its file with the first key frame, so a clip that began with another
        // frame would lose its start.
        QVERIFY(clip.video.first().key);
        QFile file(audio);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray sound = file.readAll();
        if (name == QLatin1String("h264")) {
            clip.videoFormat = VIDEO_FORMAT_H264;
            clip.audioFormat = AUDIO_FORMAT_G711U;
            // 8000 samples of 8 bits a second. That is 8 bytes a millisecond, so the frame at byte
            // 320 starts at 320 / 8 = 40 ms. An incomplete frame at the end is left out.
            clip.bitRate = 64000;
            // 20 ms (160 samples) a frame.
            for (int at = 0; at + 160 <= sound.size(); at += 160)
                clip.audio << CUnit {sound.mid(at, 160), at / 8, false};
        } else if (name == QLatin1String("h265")) {
            clip.videoFormat = VIDEO_FORMAT_H265;
            clip.audioFormat = AUDIO_FORMAT_AAC;
            // Not the default of 8000: this pair makes the writer change both the rate and the
            // number of channels.
            clip.sampleRate = 16000;
            clip.bitRate = 128000;
            QList<QPair<QByteArray, bool>> frames;
            // The same reader splits the AAC file into its frames. The key flag it returns is not
            // used for sound; frame 10 starts at 640 ms.
            QVERIFY(ReadAccessUnits(audio, &frames));
            // 1024 samples a frame at 16 kHz.
            for (int i = 0; i < frames.size(); ++i)
                clip.audio << CUnit {frames.at(i).first, qint64(i) * 64, false};
        } else {
            clip.videoFormat = VIDEO_FORMAT_MPEG4;
            clip.audioFormat = AUDIO_FORMAT_G726;
            // 8000 samples of four bits a second, or 4 bytes a millisecond: the frame at byte 160
            // starts at 160 / 4 = 40 ms.
            clip.bitRate = 32000;
            // 20 ms at four bits a sample: 80 bytes a frame.
            for (int at = 0; at + 80 <= sound.size(); at += 80)
                clip.audio << CUnit {sound.mid(at, 80), at / 4, false};
        }
        // Without this check a pair whose sound was cut into no frames would be fed as video
        // alone.
        QVERIFY(!clip.audio.isEmpty());
        m_clips.insert(name, clip);
    }
}

int tst_MediaFileWriter::feed(FFFileWriter &writer, const CDeviceClip &clip, int *failedAt)
{
    int v = 0;
    int a = 0;
    int first = 0;
    int index = 0;
    // A merge of two sorted lists. One that is used up counts as infinitely late, so the rest of
    // the other follows; the loop condition rules out that both are.
    while (v < clip.video.size() || a < clip.audio.size()) {
        const qint64 videoMs = v < clip.video.size() ? clip.video.at(v).ms : std::numeric_limits<qint64>::max();
        const qint64 audioMs = a < clip.audio.size() ? clip.audio.at(a).ms : std::numeric_limits<qint64>::max();
        int written = 0;
        // At equal times the video goes first. Both lists start at 0 ms, so the very first record
        // is the key frame that opens the file.
        if (videoMs <= audioMs) {
            const CUnit &unit = clip.video.at(v++);
            // The record points into the clip's own bytes, which outlive the call to write().
            MCX_CAP_DATA record = Record(MCX_CAP_VIDEO, kStart.addMSecs(unit.ms), unit.bytes);
            record.format = clip.videoFormat;
            record.video.keyFrame = unit.key ? 1 : 0;
            record.width = 320;
            record.height = 240;
            written = writer.write(&record);
        } else {
            const CUnit &unit = clip.audio.at(a++);
            MCX_CAP_DATA record = Record(MCX_CAP_AUDIO, kStart.addMSecs(unit.ms), unit.bytes);
            record.format = clip.audioFormat;
            record.bitRate = clip.bitRate;
            record.audio.sampleRate = clip.sampleRate;
            written = writer.write(&record);
        }
        // Only the first failure is kept, and the feeding goes on, so the writer also gets records
        // after it has failed. The index counts video and sound together; failedAt stays untouched
        // when nothing fails.
        if (written != 0 && first == 0) {
            first = written;
            if (failedAt)
                *failedAt = index;
        }
        ++index;
    }
    return first;
}

void tst_MediaFileWriter::clipOfEachCodecPair_data()
{
    // The name is the key into m_clips; the codec is what ffprobe calls it, which for H.265 is
    // hevc.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("videoCodec");
    QTest::newRow("H.264 and G.711 mu-law") << "h264"
                                            << "h264";
    QTest::newRow("H.265 and AAC 16 kHz stereo") << "h265"
                                                 << "hevc";
    QTest::newRow("MPEG-4 and G.726") << "mpeg4"
                                      << "mpeg4";
}

void tst_MediaFileWriter::clipOfEachCodecPair()
{
    QFETCH(QString, name);
    QFETCH(QString, videoCodec);
    const QString path = m_dir.filePath(name + QStringLiteral(".mp4"));
    FFFileWriter writer;
    writer.setFilePath(path.toUtf8().constData());
    QCOMPARE(feed(writer, m_clips.value(name)), 0);
    // The clip gets its final name by close(), so the two files are looked at only after it: the
    // name must be there and the working file gone.
    QVERIFY(writer.close());
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));

    int code = 0;
    const QString probe = RunTool(QStringLiteral("ffprobe"),
                                  Args({"-v", "error", "-print_format", "json", "-show_entries",
                                        "stream=codec_type,codec_name,sample_rate,channels,duration"})
                                      << path,
                                  &code);
    QCOMPARE(code, 0);
    const QJsonArray streams
        = QJsonDocument::fromJson(probe.toUtf8()).object().value(QStringLiteral("streams")).toArray();
    // Video, sound and timed text, in this order; the indexes below depend on it.
    QCOMPARE(streams.size(), 3);
    const QJsonObject video = streams.at(0).toObject();
    const QJsonObject audio = streams.at(1).toObject();
    const QJsonObject text = streams.at(2).toObject();
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), videoCodec);
    QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
    QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 1);
    // ffprobe writes the sample rate and the durations as JSON strings, but the number of channels
    // as a number.
    QCOMPARE(audio.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("8000"));
    QCOMPARE(text.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mov_text"));
    const double videoSeconds = video.value(QStringLiteral("duration")).toString().toDouble();
    const double audioSeconds = audio.value(QStringLiteral("duration")).toString().toDouble();
    // The picture must last 3 seconds give or take 0.1, and the sound must keep within 0.1 of the
    // picture. Sound written at the wrong rate would come out longer or shorter.
    QVERIFY2(qAbs(videoSeconds - kSeconds) < 0.1, qPrintable(probe));
    QVERIFY2(qAbs(audioSeconds - videoSeconds) <= 0.1, qPrintable(probe));

    QString errors;
    QVERIFY2(DecodesCleanly(path, &errors), qPrintable(errors));

    // Each block went in once, converted: the tone keeps its pitch.
    QProcess decode;
    // The first sound stream goes to standard output as bare 16-bit samples without a header, just
    // as Pitch() reads them.
    decode.start(QStringLiteral("ffmpeg"),
                 Args({"-v", "error", "-i"})
                     << path << Args({"-map", "0:a:0", "-f", "s16le", "-ac", "1", "-ar", "8000", "-"}));
    QVERIFY(decode.waitForFinished(60000));
    QCOMPARE(decode.exitCode(), 0);
    const QByteArray pcm = decode.readAllStandardOutput();
    // At least two of the three seconds, 32000 bytes, so that Pitch() has enough to measure. The
    // exact length was already checked by the durations.
    QVERIFY2(pcm.size() >= 2 * 8000 * (kSeconds - 1), qPrintable(QString::number(pcm.size())));
    // 435 to 445 Hz pass. Samples of 16 kHz taken for 8 kHz ones would give 220.
    const double pitch = Pitch(pcm, 8000);
    QVERIFY2(qAbs(pitch - 440.0) <= 5.0, qPrintable(QString::number(pitch)));
}

void tst_MediaFileWriter::jpegOpensNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("jpeg.mp4"));
    FFFileWriter writer;
    writer.setFilePath(path.toUtf8().constData());
    // The length is given because the bytes are no plain text: 4 bytes of marker and 22 of text,
    // without the closing zero.
    const QByteArray picture("\xff\xd8\xff\xe0 not much of a picture", 26);
    MCX_CAP_DATA record = Record(MCX_CAP_VIDEO, kStart, picture);
    record.format = VIDEO_FORMAT_JPEG;
    record.video.keyFrame = 1;
    // The answer is not checked; what counts is that no file was opened, that close() reports no
    // clip and that neither name exists.
    writer.write(&record);
    QVERIFY(!writer.isOpen());
    QVERIFY(!writer.close());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));
}

void tst_MediaFileWriter::fullDiskIsReportedIncomplete()
{
    const QString path = m_dir.filePath(QStringLiteral("full.mp4"));
    const QString part = path + QStringLiteral(".part");
    QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
    // The working file's name leads to /dev/full, which can be opened but refuses each write as if
    // the disk had no space left.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), part));
    FFFileWriter writer;
    writer.setFilePath(path.toUtf8().constData());
    // Starts at -1, which feed() replaces only on a failure, so the check for >= 0 shows that a
    // record was really refused.
    int failedAt = -1;
    // The first write that reaches the disk fails: here the header, with the first key frame.
    QCOMPARE(feed(writer, m_clips.value(QStringLiteral("h264")), &failedAt), -1);
    QVERIFY(failedAt >= 0);
    QVERIFY(writer.failed());
    // A failed clip must not be reported as finished, even though the writer was fed to the end.
    QVERIFY(!writer.close());
    // exists() follows links and is false for one that leads nowhere, so isSymLink() is asked too.
    // Together they show that the link itself was removed and not renamed to the clip's name.
    QVERIFY(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
    QVERIFY(!QFileInfo(part).exists() && !QFileInfo(part).isSymLink());
}

void tst_MediaFileWriter::nameWithoutAContainerIsRefused()
{
    // No container matches the name: nothing is written, not even an empty file.
    const QString path = m_dir.filePath(QStringLiteral("clip.nosuchcontainer"));
    FFFileWriter writer;
    writer.setFilePath(path.toUtf8().constData());
    // The reference keeps the copy that value() returns alive to the end of the test; the record's
    // payload points into its bytes.
    const CDeviceClip &clip = m_clips.value(QStringLiteral("h264"));
    MCX_CAP_DATA record = Record(MCX_CAP_VIDEO, kStart, clip.video.first().bytes);
    record.format = VIDEO_FORMAT_H264;
    record.video.keyFrame = 1;
    // The refusal has to show at the first key frame, the moment a file would be opened.
    QCOMPARE(writer.write(&record), -1);
    QVERIFY(writer.failed());
    QVERIFY(!writer.close());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));
}

QTEST_GUILESS_MAIN(tst_MediaFileWriter)
#include "tst_mediafilewriter.moc"
