/*
 * Plays generated clips through the plug-in's live object and decodes the delivered frames with
 * its decoder object, then feeds sound to its encoder object. play registers onMessage and
 * onFrame, which run on the plug-in's thread and fill a Receiver under its lock; the test reads
 * the frames after play has unregistered both. The frames are either decoded as they arrive or
 * kept and passed to the decoder later through a Record. Pictures a decoder still holds are
 * fetched with drain, so sums are taken over both. The tests need ffmpeg and ffprobe installed, as
 * clips and reference values come from there.
 */
#include "skeletonfixture.h"

#include "Framework/XDIDecoder.h"

#include "vistaro/DecoderInterface.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSize>
#include <QTemporaryDir>
#include <QIODevice>
#include <QRegularExpression>

#include <condition_variable>
#include <mutex>
#include <vector>

// The decoder and audio-encoder objects of a plug-in (the skeleton) over the real libVistaro:
// pictures are counted against ffprobe, G.711 output is compared with ffmpeg's.

namespace {

using RegisterFn = void (*)(unsigned long long, int, void *, void *);
using XmlFn = bool (*)(unsigned long long, const QString &);
using DecodeFn = bool (*)(unsigned long long, _XDISTREAMDATA *, _XDIDECODEDATA *);

// Owns copies of payload and header, so it can be used after the callback that delivered them has
// returned.
struct Frame
{
    QByteArray payload;
    _XDIDATAVIDEO header;
};

// Frames as the plug-in's thread delivers them, each decoded there at once when a decoder is set.
struct Receiver
{
    std::mutex lock;
    std::condition_variable changed;
    bool closed = false;
    std::vector<Frame> frames;
    DecodeFn decode = nullptr;
    unsigned long long decoder = 0;
    int pictures = 0;
    QSet<QString> sizes;
};

void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *receiver = static_cast<Receiver *>(context);
    // The end of the stream is the only message the tests wait for.
    if (message->type != XDI_MSG_STREAM_CLOSED)
        return;
    std::lock_guard<std::mutex> locker(receiver->lock);
    receiver->closed = true;
    receiver->changed.notify_all();
}

void onFrame(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *receiver = static_cast<Receiver *>(context);
    Frame frame;
    // This constructor copies the bytes, so the frame does not depend on the plug-in's buffer.
    frame.payload = QByteArray(reinterpret_cast<const char *>(data->data), static_cast<int>(data->length));
    data->header->CopyTo(&frame.header);
    std::lock_guard<std::mutex> locker(receiver->lock);
    receiver->frames.push_back(frame);
    if (receiver->decode) {
        _XDIDECODEDATA result;
        // False is no error here: a decoder may take a frame and give its picture only with a
        // later one. Those pictures are counted by drain after playback.
        if (receiver->decode(receiver->decoder, data, &result)) {
            ++receiver->pictures;
            // A set keeps each size once, so a single entry at the end means that all pictures had
            // the same size.
            receiver->sizes << QStringLiteral("%1x%2").arg(result.width).arg(result.height);
        }
    }
}

// A stream record over a frame the test keeps.
struct Record
{
    // The record points into this object's own payload and header. A Record must therefore outlive
    // the decode call and must not be copied, as the copy's pointers would still lead to the
    // original. Tests may change header afterwards, and the record sees the change.
    Record(const QByteArray &bytes, const _XDIDATAVIDEO &video)
        : payload(bytes)
    {
        video.CopyTo(&header);
        record.dataType = XDI_STREAM_DATA_VIDEO;
        record.channel = 0;
        record.data = reinterpret_cast<const uint8_t *>(payload.constData());
        record.length = static_cast<uint32_t>(payload.size());
        record.header = &header;
    }
    QByteArray payload;
    _XDIDATAVIDEO header;
    _XDISTREAMDATA record;
};

} // namespace

class tst_PluginCodecs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesEveryPictureOfAClip_data();
    void decodesEveryPictureOfAClip();
    void badFramesFailAndLeaveTheDecoderUsable();
    void refusesClosedAndForeignHandles();
    void scalesConvertsAndRotates();
    void g711MatchesFfmpeg_data();
    void g711MatchesFfmpeg();
    void aacBlocksAreAdtsFrames();
    void encoderRefusesWhatItCannotDo();

private:
    // Plays `clip` through a live object of the skeleton and returns its frames; with a
    // decoder handle each frame is decoded on the plug-in's thread as it arrives.
    bool play(const QString &clip, Receiver *receiver);
    // Decodes every frame with a fresh decoder object and drains it; -1 on a failed check.
    int drain(unsigned long long decoder, const _XDIDATAVIDEO &header, QSet<QString> *sizes);

    SkeletonPlugin m_plugin;
    QTemporaryDir m_dir;
    DecodeFn m_decode = nullptr;
};

// Runs before all other slots; if a check fails here, the test runner does not run them. The
// decode function is resolved once because nearly everything below uses it.
void tst_PluginCodecs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_plugin.load());
    m_decode = m_plugin.fn<DecodeFn>("XDIDECODER_Decode");
    QVERIFY(m_decode);
}

// Returns true once the stream has reported its end. A refused connection or stream skips the
// wait, but the clean-up below runs in either case.
bool tst_PluginCodecs::play(const QString &clip, Receiver *receiver)
{
    const auto registerHandler = m_plugin.fn<RegisterFn>("XDILIVE_RegisterHandler");
    const auto unregisterAll = m_plugin.fn<void (*)(unsigned long long, int)>("XDILIVE_UnregisterAllHandlers");
    const auto connect = m_plugin.fn<XmlFn>("XDILIVE_Connect");
    const auto openStream = m_plugin.fn<XmlFn>("XDILIVE_OpenStream");
    unsigned long long live = m_plugin.create(0);
    // Type 0 takes the message handler and type 1 the frame handler. Both are registered before
    // connecting, so neither the first frame nor an early end of the stream can be missed.
    registerHandler(live, 0, reinterpret_cast<void *>(onMessage), receiver);
    registerHandler(live, 1, reinterpret_cast<void *>(onFrame), receiver);
    // The clip's path takes the place of the device address. The stream is opened only if
    // connecting succeeded.
    bool played = connect(live, QStringLiteral("<ConnectionInfo><Address>%1</Address></ConnectionInfo>").arg(clip))
        && openStream(live,
                      QStringLiteral("<StreamInfo><StreamDataType>1</StreamDataType><Channel>0</Channel>"
                                     "</StreamInfo>"));
    if (played) {
        std::unique_lock<std::mutex> locker(receiver->lock);
        // The predicate is checked before waiting as well, so an end that came before this point
        // is not lost. After 120 seconds without one the result is false.
        played = receiver->changed.wait_for(locker, std::chrono::seconds(120), [&] { return receiver->closed; });
    }
    // Comes after the block that held the receiver's lock, so a handler that still needs the lock
    // can finish. Both handlers must be gone before the caller's Receiver is destroyed.
    unregisterAll(live, 0);
    unregisterAll(live, 1);
    m_plugin.close(&live);
    return played;
}

int tst_PluginCodecs::drain(unsigned long long decoder, const _XDIDATAVIDEO &header, QSet<QString> *sizes)
{
    // An empty frame asks for the pictures the decoder still holds.
    Record end(QByteArray(), header);
    // constData of an empty QByteArray is not null, so the null pointer has to be set by hand.
    end.record.data = nullptr;
    int pictures = 0;
    _XDIDECODEDATA result;
    while (m_decode(decoder, &end.record, &result)) {
        ++pictures;
        *sizes << QStringLiteral("%1x%2").arg(result.width).arg(result.height);
        // Stops a decoder that keeps returning pictures from running the test forever; callers
        // check for the -1.
        if (pictures > 1000)
            return -1;
    }
    return pictures;
}

// Each row names the ffmpeg encoder, the raw container, extra options and the codec value expected
// in the header of the delivered frames.
void tst_PluginCodecs::decodesEveryPictureOfAClip_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<uint>("codec");
    QTest::newRow("H.264") << "libx264"
                           << "h264" << QStringList {} << uint(XDI_VIDEO_CODEC_H264);
    QTest::newRow("H.265") << "libx265"
                           << "hevc" << QStringList {"-x265-params", "log-level=error"} << uint(XDI_VIDEO_CODEC_H265);
    // Naming a pixel format here keeps makeClip from adding its default yuv420p.
    QTest::newRow("MJPEG") << "mjpeg"
                           << "mjpeg" << QStringList {"-pix_fmt", "yuvj420p"} << uint(XDI_VIDEO_CODEC_MJPEG);
}

// Compares three counts: the frames ffprobe decodes, the frames the plug-in delivers and the
// pictures the decoder returns. All have to be 50.
void tst_PluginCodecs::decodesEveryPictureOfAClip()
{
    QFETCH(QString, encoder);
    QFETCH(QString, container);
    QFETCH(QStringList, options);
    QFETCH(uint, codec);
    // The container is part of the name, so each row has its own clip.
    const QString clip = m_dir.filePath(QStringLiteral("clip.") + container);
    QVERIFY(makeClip(clip, encoder, container, 50, QStringLiteral("352x288"), options));
    int frames = 0, width = 0, height = 0;
    QVERIFY(probeFrames(clip, &frames, &width, &height));
    QCOMPARE(frames, 50);

    unsigned long long decoder = m_plugin.create(XDI_KIND_DECODER);
    QVERIFY(decoder);
    Receiver receiver;
    // From here on, onFrame decodes on the plug-in's thread.
    receiver.decode = m_decode;
    receiver.decoder = decoder;
    QVERIFY(play(clip, &receiver));
    QCOMPARE(int(receiver.frames.size()), frames);
    QCOMPARE(receiver.frames.front().header.codec, codec);
    // Called only after play has returned, when no handler uses the decoder any more.
    const int drained = drain(decoder, receiver.frames.front().header, &receiver.sizes);
    QVERIFY(drained >= 0);
    // If the decoder holds back two frames, for instance, 48 pictures come during playback and 2
    // from draining.
    QCOMPARE(receiver.pictures + drained, frames);
    QCOMPARE(receiver.sizes, QSet<QString> {QStringLiteral("%1x%2").arg(width).arg(height)});
    m_plugin.close(&decoder);
}

// Feeds one decoder four records it must refuse and then a whole clip. No decode function is set
// in the Receiver, so playback only collects the frames and the test decodes them itself, in an
// order of its choice.
void tst_PluginCodecs::badFramesFailAndLeaveTheDecoderUsable()
{
    const QString clip = m_dir.filePath(QStringLiteral("bad.h264"));
    QVERIFY(makeClip(clip, QStringLiteral("libx264"), QStringLiteral("h264"), 30));
    int frames = 0, width = 0, height = 0;
    QVERIFY(probeFrames(clip, &frames, &width, &height));
    Receiver receiver;
    QVERIFY(play(clip, &receiver));
    QCOMPARE(int(receiver.frames.size()), frames);
    // The reference stays valid because the vector no longer grows once play has returned.
    const Frame &key = receiver.frames.front();

    unsigned long long decoder = m_plugin.create(XDI_KIND_DECODER);
    _XDIDECODEDATA result;
    // A key frame cut after its first bytes: no picture.
    Record truncated(key.payload.left(8), key.header);
    QVERIFY(!m_decode(decoder, &truncated.record, &result));
    // Noise behind a start code: no picture.
    QByteArray noise(4000, 0);
    for (char &byte : noise)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    // Overwrites the first five bytes, so the length stays at 4000 and the rest remains random.
    noise.replace(0, 5, QByteArray::fromHex("0000000165"));
    Record corrupt(noise, key.header);
    QVERIFY(!m_decode(decoder, &corrupt.record, &result));
    // A frame of a codec the display library does not know.
    Record unknown(key.payload, key.header);
    // Changes the Record's own copy of the header, not the received frame; key.header is needed
    // unchanged later.
    unknown.header.codec = 9;
    // The expected text has to be announced before the call that prints it, and the test fails if
    // it does not appear.
    QTest::ignoreMessage(QtWarningMsg, "CXDIDecoder: channel 0 : video frame of unknown codec 9");
    QVERIFY(!m_decode(decoder, &unknown.record, &result));
    // A frame header that is not one (a record too short for it).
    Record noHeader(key.payload, key.header);
    _XDITRIGGERBASE small;
    // The payload is still a good key frame, so only the replaced header can cause the refusal.
    noHeader.record.header = &small;
    QTest::ignoreMessage(QtWarningMsg, "CXDIDecoder: channel 0 : video frame without a video header");
    QVERIFY(!m_decode(decoder, &noHeader.record, &result));

    // The same decoder then decodes the whole clip, a frame cut in half in the middle of it
    // included (a live stream goes on after a lost packet).
    int pictures = 0;
    QSet<QString> sizes;
    for (size_t i = 0; i < receiver.frames.size(); ++i) {
        const Frame &frame = receiver.frames[i];
        // Frame 15 of 30 loses its second half; the others are passed on whole.
        Record record(i == 15 ? frame.payload.left(frame.payload.size() / 2) : frame.payload, frame.header);
        _XDIDECODEDATA picture;
        if (m_decode(decoder, &record.record, &picture)) {
            ++pictures;
            sizes << QStringLiteral("%1x%2").arg(picture.width).arg(picture.height);
        }
    }
    const int drained = drain(decoder, key.header, &sizes);
    QVERIFY(drained >= 0);
    // Of 30 frames at least 29 pictures are required. The damaged one may be missing or may come
    // out with errors, and both are accepted.
    QVERIFY2(pictures + drained >= frames - 1, qPrintable(QString::number(pictures + drained)));
    // The refused records must not leave a picture of some other size behind.
    QCOMPARE(sizes, QSet<QString> {QStringLiteral("320x240")});
    m_plugin.close(&decoder);
}

// Tries the decode function with a closed handle, with the handle of another kind of object and
// with zero. Each must fail without a crash. The record holds a proper key frame, so the handle is
// the only reason to refuse.
void tst_PluginCodecs::refusesClosedAndForeignHandles()
{
    const QString clip = m_dir.filePath(QStringLiteral("handles.h264"));
    QVERIFY(makeClip(clip, QStringLiteral("libx264"), QStringLiteral("h264"), 3));
    Receiver receiver;
    QVERIFY(play(clip, &receiver));
    Record key(receiver.frames.front().payload, receiver.frames.front().header);
    _XDIDECODEDATA result;

    unsigned long long decoder = m_plugin.create(XDI_KIND_DECODER);
    // Keeps the value, because close is given the address of the variable.
    const unsigned long long closed = decoder;
    m_plugin.close(&decoder);
    // The handle's number differs from run to run, so the message is matched by pattern.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^XDIDECODER_Decode: handle 0x[0-9a-f]+ is "
                                                           "not a live object$")));
    QVERIFY(!m_decode(closed, &key.record, &result));
    unsigned long long live = m_plugin.create(XDI_KIND_LIVE);
    // The message names the kind found and the kind needed: 0 for the live object, 2 for a
    // decoder.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is an object of kind 0, not 2$")));
    QVERIFY(!m_decode(live, &key.record, &result));
    m_plugin.close(&live);
    QVERIFY(!m_decode(0, &key.record, &result));
    // A function that returns a pointer answers a zero handle with null.
    QVERIFY(!m_plugin.fn<CDecoderInterface *(*)(unsigned long long)>("XDIDECODER_GetDecoderInterface")(0));
}

// Uses a single key frame for two outputs: RGB at half the size, then I420 turned by a quarter.
// Each output is checked through the result record, the first one also through the decoder
// interface that a renderer uses.
void tst_PluginCodecs::scalesConvertsAndRotates()
{
    const QString clip = m_dir.filePath(QStringLiteral("scale.h264"));
    QVERIFY(
        makeClip(clip, QStringLiteral("libx264"), QStringLiteral("h264"), 1, QStringLiteral("320x240"), {"-bf", "0"}));
    Receiver receiver;
    QVERIFY(play(clip, &receiver));
    QCOMPARE(int(receiver.frames.size()), 1);
    Record key(receiver.frames.front().payload, receiver.frames.front().header);

    const auto setCsp = m_plugin.fn<void (*)(unsigned long long, XDI_CSP_TYPE)>("XDIDECODER_SetCSPType");
    const auto enableFilter = m_plugin.fn<XmlFn>("XDIDECODER_EnableFilter");
    const auto decoderInterface
        = m_plugin.fn<CDecoderInterface *(*)(unsigned long long)>("XDIDECODER_GetDecoderInterface");

    unsigned long long decoder = m_plugin.create(XDI_KIND_DECODER);
    setCsp(decoder, XDI_CSP_RGB32);
    _XDIDECODEDATA result;
    // Width and height are read as a request here and hold the size of the picture after the call.
    result.width = 160;
    result.height = 120;
    result.outputFormat = 4;
    // Without B-frames and frame threads a picture leaves the decoder with its own frame.
    QVERIFY(m_decode(decoder, &key.record, &result));
    QCOMPARE(result.width, 160);
    QCOMPARE(result.height, 120);
    QCOMPARE(result.format, int(DISP_VIDEO_OUTPUT_RGB32));
    QCOMPARE(result.outputFormat, int(DISP_VIDEO_OUTPUT_RGB32));
    // Four bytes per pixel: 160 * 4 = 640 for a row and 640 * 120 = 76800 for the picture.
    QCOMPARE(result.stride0, 640);
    QCOMPARE(result.pictureSize, 160 * 120 * 4);
    // RGB32 keeps all colours together in one plane, so the second plane pointer must be null.
    QVERIFY(result.planes[0] && !result.planes[1]);

    // The renderer's view of the same picture.
    CDecoderInterface *picture = decoderInterface(decoder);
    QVERIFY(picture);
    // The picture stays locked while its pointer, size and format are read, and is unlocked after
    // the last of these checks.
    picture->LockPicture();
    unsigned char *data = nullptr;
    int size = 0;
    // Starts with a value other than the expected one, so the check below fails if GetPicture does
    // not set it.
    _DISP_VIDEO_OUTPUT format = DISP_VIDEO_OUTPUT_I420;
    QVERIFY(picture->GetPicture(&data, &size, &format));
    QCOMPARE(size, 160 * 120 * 4);
    QCOMPARE(format, DISP_VIDEO_OUTPUT_RGB32);
    QCOMPARE(picture->Width(), 160);
    QCOMPARE(picture->Height(), 120);
    picture->UnlockPicture();
    QVERIFY(!picture->IsEnabledHW());
    int imageFormat = -1;
    QSize imageSize;
    // GetImage returns the picture in the size of the frame and not in the requested 160x120: 320
    // * 240 * 4 = 307200 bytes.
    QVERIFY(picture->GetImage(imageFormat, &data, &size, true, &imageSize));
    QCOMPARE(imageSize, QSize(320, 240));
    QCOMPARE(size, 320 * 240 * 4);
    QCOMPARE(imageFormat, int(DISP_VIDEO_OUTPUT_RGB32));

    // Turned a quarter: the picture is as high as the frame is wide.
    setCsp(decoder, XDI_CSP_I420);
    enableFilter(decoder,
                 QStringLiteral("<FilterItems><FilterItem><Type>2</Type><Enable>true</Enable></FilterItem>"
                                "</FilterItems>"));
    Record turned(key.payload, key.header);
    // A fresh record drops the earlier request for 160x120, which would otherwise be taken as the
    // wanted size again.
    result = _XDIDECODEDATA();
    QVERIFY(m_decode(decoder, &turned.record, &result));
    // The frame is 320 wide and 240 high, so after the turn width and height have changed places.
    QCOMPARE(result.width, 240);
    QCOMPARE(result.height, 320);
    QCOMPARE(result.format, int(DISP_VIDEO_OUTPUT_I420));
    // I420 has separate planes for brightness and the two colour parts, so three pointers must be
    // set.
    QVERIFY(result.planes[0] && result.planes[1] && result.planes[2]);
    m_plugin.close(&decoder);
}

// A block of 320 bytes holds 160 whole samples. One of 333 bytes ends in the middle of a 16-bit
// sample, so the encoder has to keep the odd byte and join it to the next block.
void tst_PluginCodecs::g711MatchesFfmpeg_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<QString>("ffmpegCodec");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("block");
    QTest::newRow("mu-law, 320-byte blocks") << int(AV_CODEC_G711U) << "pcm_mulaw"
                                             << "mulaw" << 320;
    QTest::newRow("A-law, 320-byte blocks") << int(AV_CODEC_G711A) << "pcm_alaw"
                                            << "alaw" << 320;
    QTest::newRow("mu-law, odd blocks") << int(AV_CODEC_G711U) << "pcm_mulaw"
                                        << "mulaw" << 333;
}

// Encodes two seconds of a tone block by block and requires the same bytes that ffmpeg makes from
// the same samples in one go. How the input is cut must not show in the output.
void tst_PluginCodecs::g711MatchesFfmpeg()
{
    QFETCH(int, codec);
    QFETCH(QString, ffmpegCodec);
    QFETCH(QString, format);
    QFETCH(int, block);
    const QString pcm = m_dir.filePath(QStringLiteral("talk.pcm"));
    const QString reference = m_dir.filePath(QStringLiteral("talk.") + format);
    // Made once, shared by the rows.
    if (!QFile::exists(pcm)) {
        // Two seconds at 8000 samples of two bytes make 32000 bytes. The tone source is quiet, and
        // the volume filter raises it so that large sample values are covered too.
        QVERIFY(runTool(QStringLiteral("ffmpeg"),
                        {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000:duration=2",
                         "-af", "volume=8", "-f", "s16le", "-ac", "1", pcm}));
    }
    // Named after the format, so both mu-law rows share one reference file.
    if (!QFile::exists(reference)) {
        QVERIFY(runTool(QStringLiteral("ffmpeg"),
                        {"-v", "error", "-y", "-f", "s16le", "-ar", "8000", "-ac", "1", "-i", pcm, "-c:a", ffmpegCodec,
                         "-f", format, reference}));
    }
    QFile in(pcm);
    QFile ref(reference);
    QVERIFY(in.open(QIODevice::ReadOnly) && ref.open(QIODevice::ReadOnly));
    const QByteArray samples = in.readAll();
    const QByteArray expected = ref.readAll();
    // G.711 turns each 16-bit sample into one byte: 32000 bytes in, 16000 out.
    QCOMPARE(expected.size(), samples.size() / 2);

    const auto open = m_plugin.fn<bool (*)(unsigned long long, _AV_CODEC_TYPE, int, int)>("XDIENCODER_OpenAudio");
    const auto encode = m_plugin.fn<bool (*)(unsigned long long, const char *, unsigned int, char **, unsigned int *)>(
        "XDIENCODER_EncodeAudio");
    const auto type = m_plugin.fn<_AV_CODEC_TYPE (*)(unsigned long long)>("XDIENCODER_GetAudioType");
    const auto bitRate = m_plugin.fn<int (*)(unsigned long long)>("XDIENCODER_GetAudioBitRate");
    const auto sampleRate = m_plugin.fn<int (*)(unsigned long long)>("XDIENCODER_GetAudioSampleRate");
    const auto isOpened = m_plugin.fn<bool (*)(unsigned long long)>("XDIENCODER_IsOpenedAudio");
    const auto closeAudio = m_plugin.fn<void (*)(unsigned long long)>("XDIENCODER_CloseAudio");

    unsigned long long encoder = m_plugin.create(XDI_KIND_ENCODER);
    QVERIFY(encoder);
    // Before opening, the encoder reports no codec.
    QCOMPARE(type(encoder), AV_CODEC_NONE);
    QVERIFY(open(encoder, static_cast<_AV_CODEC_TYPE>(codec), 8000, 16));
    QVERIFY(isOpened(encoder));
    QCOMPARE(int(type(encoder)), codec);
    // 8000 samples per second at 8 bits each give 64000 bits per second.
    QCOMPARE(bitRate(encoder), 64000);
    QCOMPARE(sampleRate(encoder), 8000);
    QByteArray encoded;
    // mid shortens the last piece when the block size does not divide the length: with 333 there
    // are 96 full blocks and a rest of 32 bytes.
    for (int at = 0; at < samples.size(); at += block) {
        const QByteArray piece = samples.mid(at, block);
        char *out = nullptr;
        unsigned int outLength = 0;
        // The output is appended at once, before the next call to the encoder. A call without
        // output is passed over here, since a lost byte would show in the comparison below.
        if (encode(encoder, piece.constData(), static_cast<unsigned int>(piece.size()), &out, &outLength))
            encoded.append(out, static_cast<int>(outLength));
    }
    QCOMPARE(encoded.size(), expected.size());
    QVERIFY(encoded == expected);
    closeAudio(encoder);
    QVERIFY(!isOpened(encoder));
    m_plugin.close(&encoder);
}

// The AAC encoder collects input until it has a full frame of 1024 samples, so several calls give
// nothing and one then gives a block. The result is checked by ffprobe and ffmpeg, not byte by
// byte, because AAC encoders may differ in their output.
void tst_PluginCodecs::aacBlocksAreAdtsFrames()
{
    const auto open = m_plugin.fn<bool (*)(unsigned long long, _AV_CODEC_TYPE, int, int)>("XDIENCODER_OpenAudio");
    const auto encode = m_plugin.fn<bool (*)(unsigned long long, const char *, unsigned int, char **, unsigned int *)>(
        "XDIENCODER_EncodeAudio");
    unsigned long long encoder = m_plugin.create(XDI_KIND_ENCODER);
    QVERIFY(open(encoder, AV_CODEC_AAC, 8000, 16));
    QByteArray samples(8000 * 2, 0);
    for (int i = 0; i < 8000; ++i) {
        const auto value = static_cast<qint16>(8000.0 * std::sin(i * 2 * M_PI * 440 / 8000));
        // Stores the sample with its low byte first: 0x1F40 becomes 40 1F.
        samples[2 * i] = static_cast<char>(value & 0xFF);
        samples[2 * i + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
    QByteArray encoded;
    int blocks = 0;
    // 16000 bytes make exactly 50 blocks of 320, so no call reads beyond the samples.
    for (int at = 0; at < samples.size(); at += 320) {
        char *out = nullptr;
        unsigned int outLength = 0;
        if (encode(encoder, samples.constData() + at, 320, &out, &outLength)) {
            // An ADTS frame begins with a sync word whose first byte is FF. The check on each
            // returned block shows that a block starts at a frame boundary.
            QCOMPARE(uchar(out[0]), uchar(0xFF));
            encoded.append(out, static_cast<int>(outLength));
            ++blocks;
        }
    }
    // 8000 samples hold seven full frames of 1024; the lower limit leaves room for the encoder's
    // delay, as nothing is drained at the end.
    QVERIFY(blocks > 3);
    const QString path = m_dir.filePath(QStringLiteral("talk.aac"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each ADTS frame carries its own header, so the blocks can be written one after another and
    // form a playable file.
    file.write(encoded);
    file.close();
    QByteArray out;
    QVERIFY(runTool(QStringLiteral("ffprobe"),
                    {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels", "-of",
                     "default=noprint_wrappers=1", path},
                    &out));
    QVERIFY2(out.contains("codec_name=aac") && out.contains("sample_rate=8000") && out.contains("channels=1"),
             out.constData());
    // Decodes the file to nowhere, so ffmpeg has to get through the stream and not just read its
    // first header.
    QVERIFY(runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "null", "-"}));
    m_plugin.close(&encoder);
}

// Walks through refusals on one encoder object: before opening, on opening with bad values and
// with bad arguments once open. A refusal must leave the object fit for the next call.
void tst_PluginCodecs::encoderRefusesWhatItCannotDo()
{
    const auto open = m_plugin.fn<bool (*)(unsigned long long, _AV_CODEC_TYPE, int, int)>("XDIENCODER_OpenAudio");
    const auto encode = m_plugin.fn<bool (*)(unsigned long long, const char *, unsigned int, char **, unsigned int *)>(
        "XDIENCODER_EncodeAudio");
    unsigned long long encoder = m_plugin.create(XDI_KIND_ENCODER);
    char *out = nullptr;
    unsigned int outLength = 0;
    const char block[4] = {1, 2, 3, 4};
    QVERIFY(!encode(encoder, block, sizeof block, &out, &outLength)); // not opened
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unsupported input")));
    // The codec and rate are those of the G.711 test, so the 8 bits per sample are what gets
    // refused.
    QVERIFY(!open(encoder, AV_CODEC_G711U, 8000, 8));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no encoder for codec 2")));
    QVERIFY(!open(encoder, AV_CODEC_H264, 8000, 16));
    // Opens after two failed attempts. The checks that follow need an open encoder, otherwise they
    // would fail for the same reason as the first one.
    QVERIFY(open(encoder, AV_CODEC_G711A, 8000, 16));
    QVERIFY(!encode(encoder, block, sizeof block, nullptr, &outLength));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refusing a block")));
    // A null block with a length of 16 has to be refused before any byte is read.
    QVERIFY(!encode(encoder, nullptr, 16, &out, &outLength));
    unsigned long long live = m_plugin.create(XDI_KIND_LIVE);
    // The same check of the object's kind as for the decoder, this time with 5 as the kind needed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is an object of kind 0, not 5$")));
    QVERIFY(!open(live, AV_CODEC_G711A, 8000, 16));
    m_plugin.close(&live);
    m_plugin.close(&encoder);
}

QTEST_GUILESS_MAIN(tst_PluginCodecs)
#include "tst_plugincodecs.moc"
