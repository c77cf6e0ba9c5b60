// The thumbnail decoder over single frames that ffmpeg makes in four codecs and two sizes: each
// decodes to 125 x 78 BGRA close to what ffmpeg's own fast-bilinear scaling gives, and cut frames,
// short rooms and codecs that are not video fail without touching the caller's buffer.
#include "TestRequire.h"
#include "ThumbnailDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

// One row of this table drives both directions: ffmpeg encodes a frame with its options, and
// ThumbnailDecoder is later opened with its id.
struct Codec
{
    // Goes into the file name of the frame and names the data row, so it has to differ between
    // rows.
    const char *name;
    AVCodecID id;
    // The last entry must be the format name, because initTestCase() takes encode.last() as the
    // input format when it has ffmpeg read the file back.
    QStringList encode; // ffmpeg's output options for one raw frame
};

const Codec kCodecs[] = {
    {"mjpeg", AV_CODEC_ID_MJPEG, {"-c:v", "mjpeg", "-q:v", "3", "-f", "mjpeg"}},
    {"mpeg4", AV_CODEC_ID_MPEG4, {"-c:v", "mpeg4", "-q:v", "3", "-f", "m4v"}},
    {"h264", AV_CODEC_ID_H264, {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "h264"}},
    {"hevc",
     AV_CODEC_ID_HEVC,
     {"-c:v", "libx265", "-pix_fmt", "yuv420p", "-x265-params", "log-level=error", "-f", "hevc"}},
};

// Tests pick these by position: 0 is the large size, 1 the small one. heightZeroGivesSourceSize()
// also counts on entry 1 being 1280 x 720.
const QSize kSizes[] = {{1920, 1080}, {1280, 720}};

// Peak signal-to-noise ratio over the colour bytes of two BGRA pictures.
double Psnr(const QByteArray &a, const QByteArray &b)
{
    // Only the size of a bounds the loop, so b must be at least as long.
    double sum = 0;
    int count = 0;
    for (int i = 0; i < a.size(); ++i) {
        // Byte 3 of each pixel is alpha. It is left out of both the sum and the count, so an equal
        // alpha cannot raise the result.
        if (i % 4 == 3)
            continue;
        // char may be signed: without the cast a byte of 0xF0 would count as -16 instead of 240.
        const double d = double(uchar(a[i])) - double(uchar(b[i]));
        sum += d * d;
        ++count;
    }
    // Equal pictures have no noise, and the formula below would divide by zero; 99 is a finite
    // value above the threshold of the tests.
    if (sum == 0)
        return 99;
    // A mean squared error of 65.025 gives 65025 / 65.025 = 1000 and so 30 dB. The tests ask for
    // more than 30, which means an average error of about 8 levels or less per colour byte.
    return 10 * std::log10(255.0 * 255.0 / (sum / count));
}

} // namespace

// initTestCase() writes one encoded frame per codec and size into m_dir and keeps ffmpeg's scaling
// of it in m_references. The tests only read both, and each makes decoders of its own, so they do
// not depend on their order.
class tst_ThumbnailDecoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesEachCodecAndSize_data();
    void decodesEachCodecAndSize();
    void cutFrameFails_data();
    void cutFrameFails();
    void shortRoomFailsUntouched();
    void heightZeroGivesSourceSize();
    void refusesWhatIsNotAVideoDecoder();
    void reopensForAnotherCodec();
    void twoDecodersAtOnce();

private:
    // True only when ffmpeg ended by itself with code 0; out, if given, receives its standard
    // output.
    bool run(const QStringList &arguments, QByteArray *out = nullptr);
    QString framePath(const char *codec, QSize size) const;
    QByteArray frame(const char *codec, QSize size) const;

    QTemporaryDir m_dir;
    // The key is the path from framePath(), the same string that names the encoded file.
    QMap<QString, QByteArray> m_references; // ffmpeg's 125 x 78 BGRA scaling of each frame
};

// Runs ffmpeg to its end and blocks meanwhile, for at most 60 seconds before the process is
// killed. A program that could not be started takes the same early return, since waitForFinished()
// fails for it too.
bool tst_ThumbnailDecoder::run(const QStringList &arguments, QByteArray *out)
{
    QProcess process;
    // With -y ffmpeg overwrites without asking, so it cannot hang on a question; -v error keeps
    // its messages down to real errors.
    process.start(QStringLiteral("ffmpeg"), QStringList({"-v", "error", "-y"}) + arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to end before the QProcess object is destroyed.
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    if (process.exitCode() != 0)
        qWarning().noquote() << process.readAllStandardError();
    // The exit code has a meaning only after a normal exit, so both are checked.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Builds for example "h264_1280x720.raw" inside the temporary folder.
QString tst_ThumbnailDecoder::framePath(const char *codec, QSize size) const
{
    return m_dir.filePath(QStringLiteral("%1_%2x%3.raw").arg(codec).arg(size.width()).arg(size.height()));
}

// Gives an empty array when the file cannot be opened.
QByteArray tst_ThumbnailDecoder::frame(const char *codec, QSize size) const
{
    QFile file(framePath(codec, size));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void tst_ThumbnailDecoder::initTestCase()
{
    const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg")});
    if (!missing.isEmpty())
        RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is not installed"));
    QVERIFY(m_dir.isValid());
    for (const Codec &codec : kCodecs) {
        for (const QSize size : kSizes) {
            const QString path = framePath(codec.name, size);
            const QString source = QStringLiteral("testsrc2=size=%1x%2:rate=1").arg(size.width()).arg(size.height());
            QVERIFY2(
                run(QStringList({"-f", "lavfi", "-i", source, "-frames:v", "1"}) + codec.encode + QStringList(path)),
                codec.name);
            // ffmpeg decodes the very file the tests will decode, so the losses of the encoder are
            // in both pictures and the comparison sees only differences in decoding and scaling.
            QByteArray reference;
            QVERIFY(run({"-f", codec.encode.last(), "-i", path, "-vf", "scale=125:78:flags=fast_bilinear", "-pix_fmt",
                         "bgra", "-f", "rawvideo", "-"},
                        &reference));
            // 125 x 78 pixels of 4 bytes are 39000 bytes, the length that the tests below expect
            // from a decode.
            QCOMPARE(reference.size(), ThumbnailDecoder::kBytes);
            m_references.insert(path, reference);
        }
    }
}

void tst_ThumbnailDecoder::decodesEachCodecAndSize_data()
{
    // Rows carry an index into kCodecs, so Codec itself needs no meta type.
    QTest::addColumn<int>("codec");
    for (int i = 0; i < int(std::size(kCodecs)); ++i)
        QTest::newRow(kCodecs[i].name) << i;
}

// One decoder per codec takes large, small, small, large and large frames, as a device that changes
// its stream does: the scaler follows each change, and a repeat reuses it.
void tst_ThumbnailDecoder::decodesEachCodecAndSize()
{
    QFETCH(int, codec);
    const Codec &c = kCodecs[codec];
    // Made once, outside the loop, so that its state carries over from one size to the next.
    ThumbnailDecoder decoder;
    QVERIFY(decoder.open_codec(c.id));
    for (const QSize size : {kSizes[0], kSizes[1], kSizes[1], kSizes[0], kSizes[0]}) {
        const QByteArray data = frame(c.name, size);
        QVERIFY(!data.isEmpty());
        QByteArray picture(ThumbnailDecoder::kBytes, '\0');
        // Goes in as the room in the buffer and comes back as the number of bytes written.
        int length = picture.size();
        QVERIFY(decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 78,
                               reinterpret_cast<uchar *>(picture.data()), &length));
        QCOMPARE(length, 39000);
        const double psnr = Psnr(picture, m_references.value(framePath(c.name, size)));
        QVERIFY2(psnr > 30,
                 qPrintable(QStringLiteral("%1 dB at %2x%3").arg(psnr).arg(size.width()).arg(size.height())));
    }
}

void tst_ThumbnailDecoder::cutFrameFails_data()
{
    // The same codec rows serve here.
    decodesEachCodecAndSize_data();
}

// A frame that lost its tail on the way is refused, not shown half grey.
void tst_ThumbnailDecoder::cutFrameFails()
{
    QFETCH(int, codec);
    const Codec &c = kCodecs[codec];
    const QByteArray data = frame(c.name, kSizes[1]);
    ThumbnailDecoder decoder;
    QVERIFY(decoder.open_codec(c.id));
    // A fill of 0x5a instead of zero makes even a partly written black or grey picture show up in
    // the comparison.
    QByteArray picture(ThumbnailDecoder::kBytes, '\x5a');
    int length = picture.size();
    // Half of the compressed bytes: the headers at the front are there, the end of the picture
    // data is not.
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size() / 2, 125, 78,
                            reinterpret_cast<uchar *>(picture.data()), &length));
    QCOMPARE(picture, QByteArray(ThumbnailDecoder::kBytes, '\x5a'));
    // A refused frame leaves the length alone too, so it still states the full room for the second
    // decode.
    QCOMPARE(length, ThumbnailDecoder::kBytes);
    // The decoder is not left stuck by the cut frame.
    QVERIFY(decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 78,
                           reinterpret_cast<uchar *>(picture.data()), &length));
}

void tst_ThumbnailDecoder::shortRoomFailsUntouched()
{
    const QByteArray data = frame("h264", kSizes[0]);
    ThumbnailDecoder decoder;
    QVERIFY(decoder.open_codec(AV_CODEC_ID_H264));
    QByteArray picture(ThumbnailDecoder::kBytes, '\x33');
    // One byte less than the 39000 needed. The buffer itself has its full size, so a write despite
    // the refusal would be seen in the comparison.
    int length = 38999;
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 78,
                            reinterpret_cast<uchar *>(picture.data()), &length));
    QCOMPARE(length, 38999);
    QCOMPARE(picture, QByteArray(ThumbnailDecoder::kBytes, '\x33'));
}

void tst_ThumbnailDecoder::heightZeroGivesSourceSize()
{
    const QByteArray data = frame("mjpeg", kSizes[1]);
    ThumbnailDecoder decoder;
    QVERIFY(decoder.open_codec(AV_CODEC_ID_MJPEG));
    // At height 0 the source size counts and the width of 125 is ignored, so the picture needs
    // 1280 * 720 * 4 = 3686400 bytes.
    QByteArray picture(1280 * 720 * 4, '\0');
    int length = picture.size();
    QVERIFY(decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 0,
                           reinterpret_cast<uchar *>(picture.data()), &length));
    QCOMPARE(length, 1280 * 720 * 4);
    // Source-sized, yet the room for the small picture is not enough.
    length = ThumbnailDecoder::kBytes;
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 0,
                            reinterpret_cast<uchar *>(picture.data()), &length));
}

void tst_ThumbnailDecoder::refusesWhatIsNotAVideoDecoder()
{
    ThumbnailDecoder decoder;
    // The first id names no codec, the second an audio codec; neither may leave the decoder open.
    QVERIFY(!decoder.open_codec(AV_CODEC_ID_NONE));
    QVERIFY(!decoder.open_codec(AV_CODEC_ID_AAC));
    QVERIFY(!decoder.isOpened());
    const QByteArray data = frame("h264", kSizes[1]);
    QByteArray picture(ThumbnailDecoder::kBytes, '\0');
    int length = picture.size();
    // Closed, so nothing decodes; then null and empty input on an open decoder.
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 78,
                            reinterpret_cast<uchar *>(picture.data()), &length));
    // The two refused ids do not stop a later open with a proper one.
    QVERIFY(decoder.open_codec(AV_CODEC_ID_H264));
    QVERIFY(!decoder.decode(nullptr, data.size(), 125, 78, reinterpret_cast<uchar *>(picture.data()), &length));
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(data.constData()), 0, 125, 78,
                            reinterpret_cast<uchar *>(picture.data()), &length));
    // The input is whole again here: first the target is null, then the width is zero.
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 78, nullptr, &length));
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 0, 78,
                            reinterpret_cast<uchar *>(picture.data()), &length));
}

// A device that switches codec: the frame of the new codec does not decode until the decoder is
// opened again for it.
void tst_ThumbnailDecoder::reopensForAnotherCodec()
{
    const QByteArray hevc = frame("hevc", kSizes[1]);
    ThumbnailDecoder decoder;
    QVERIFY(decoder.open_codec(AV_CODEC_ID_MPEG4));
    QByteArray picture(ThumbnailDecoder::kBytes, '\0');
    int length = picture.size();
    QVERIFY(!decoder.decode(reinterpret_cast<const uchar *>(hevc.constData()), hevc.size(), 125, 78,
                            reinterpret_cast<uchar *>(picture.data()), &length));
    QVERIFY(decoder.reopen_codec(AV_CODEC_ID_HEVC));
    QCOMPARE(decoder.codecId(), AV_CODEC_ID_HEVC);
    // Set anew, so the room of this call does not rest on what the refused call left in it.
    length = picture.size();
    QVERIFY(decoder.decode(reinterpret_cast<const uchar *>(hevc.constData()), hevc.size(), 125, 78,
                           reinterpret_cast<uchar *>(picture.data()), &length));
    QVERIFY(Psnr(picture, m_references.value(framePath("hevc", kSizes[1]))) > 30);
    decoder.close();
    QVERIFY(!decoder.isOpened());
}

// The decoders of two managers run on two session threads at once; the shared lock keeps each
// picture whole.
void tst_ThumbnailDecoder::twoDecodersAtOnce()
{
    // Both threads add to this count, hence the atomic.
    std::atomic<int> good {0};
    // The worker counts good pictures instead of using QVERIFY, which would only return from the
    // lambda and not end the test. A failed open adds nothing, so it shows as a total below 40.
    auto work = [&](const char *codec, AVCodecID id) {
        const QByteArray data = frame(codec, kSizes[1]);
        const QByteArray &reference = m_references[framePath(codec, kSizes[1])];
        ThumbnailDecoder decoder;
        if (!decoder.open_codec(id))
            return;
        for (int i = 0; i < 20; ++i) {
            // A fresh buffer in each round keeps an earlier good picture from passing for this
            // one.
            QByteArray picture(ThumbnailDecoder::kBytes, '\0');
            int length = picture.size();
            if (decoder.decode(reinterpret_cast<const uchar *>(data.constData()), data.size(), 125, 78,
                               reinterpret_cast<uchar *>(picture.data()), &length)
                && Psnr(picture, reference) > 30)
                ++good;
        }
    };
    std::thread first(work, "h264", AV_CODEC_ID_H264);
    std::thread second(work, "mjpeg", AV_CODEC_ID_MJPEG);
    // Both threads use locals of this function by reference and must end before the count is read.
    first.join();
    second.join();
    // Two threads with 20 rounds each.
    QCOMPARE(good.load(), 40);
}

// QProcess and the decoder need no windows, so the test runs with a QCoreApplication.
QTEST_GUILESS_MAIN(tst_ThumbnailDecoder)
#include "tst_thumbnaildecoder.moc"
