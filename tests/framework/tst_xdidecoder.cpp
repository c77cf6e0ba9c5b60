/*
 * Drives the decoder, its binder and, for the failed load, the encoder, and compares what arrives
 * in a fake display library with what the caller passed in. The test keeps its own handle on the
 * library file that the decoder loads, so both work on one set of recorded values: the decoder
 * fills them through the normal entries and the test reads or presets them through the FAKE_
 * entries. Most tests load the library, decode or process one small frame, then inspect the
 * recorded buffer, counters or texts. Because that state lives in the library and not in the
 * decoder, it has to be reset before each test.
 */
#include "Framework/XDIDecoder.h"
#include "Framework/XDIEncoder.h"

#include "Basis/Common/XmlSerializer.h"

#include <QLibrary>
#include <QPoint>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <cstring>

// The decoder object and its binder against a display library that records what it is handed
// (fakevistaro/): codes, flags, sizes and texts are checked as the library receives them.
class tst_XDIDecoder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before all tests, so the handle is loaded before init() and the
    // helpers resolve anything through it.
    void initTestCase();
    // Runs before each test function and again before each row of a data-driven one, so every row
    // starts from reset counters.
    void init();

    void loadingSetsDecodeModeAndAudio();
    void libraryWithoutDecodeModeStillDecodes();
    void missingLibraryAnswersFailure();
    void failedCreateLeavesTheLibraryUnloaded();
    void mapsVideoCodesAndFrameTypes_data();
    void mapsVideoCodesAndFrameTypes();
    void refusesAVideoFrameOfUnknownCodec();
    void refusesRecordsThatCannotBeRead_data();
    void refusesRecordsThatCannotBeRead();
    void mapsAudioCodesWithTheirFormat_data();
    void mapsAudioCodesWithTheirFormat();
    void passesTheRequestedSizeOnlyWhenBothAreSet_data();
    void passesTheRequestedSizeOnlyWhenBothAreSet();
    void copiesThePictureDescriptionAndFormat();
    void failedDecodeLeavesTheResultAlone();
    void filtersFormOneBitSet();
    void enableFilterXmlSwitchesKnownFiltersOnly();
    void optionTextReachesTheLibraryIntact();
    void processHandsAPrivateCopy();
    void mapsColourSpaces_data();
    void mapsColourSpaces();
    void convertsTheFisheyeControl();
    void positionsAreTrueOnlyForStatusZero();
    void uninitializeReleasesTheInstance();

private:
    template<class T>
    T fake(const char *name)
    {
        // The cast is unchecked: T must match the exported function's signature exactly, since a
        // wrong one still compiles and then calls through a mismatched pointer.
        auto entry = reinterpret_cast<T>(m_fake.resolve(name));
        // A missing entry means the fake itself is unusable, so the whole run is aborted here
        // instead of calling a null pointer.
        if (!entry)
            qFatal("fake display library lacks %s", name);
        return entry;
    }
    int value(const char *name) { return fake<int (*)(const char *)>("FAKE_Value")(name); }
    // The reference points into the library's own record, so it must not be used after the library
    // is unloaded, and a later call may change what it shows.
    const _MEDIA_BUFFER_T &buffer() { return *fake<const _MEDIA_BUFFER_T *(*)()>("FAKE_Buffer")(); }
    const _MEDIA_INFO_T &infoIn() { return *fake<const _MEDIA_INFO_T *(*)()>("FAKE_InfoIn")(); }
    QByteArray payload(const char *entry)
    {
        const uint8_t *data = nullptr;
        // The entry returns the length and hands the address out through its argument. QByteArray
        // then copies the bytes, so the result stays valid whatever the library does next.
        const int size = fake<int (*)(const uint8_t **)>(entry)(&data);
        return QByteArray(reinterpret_cast<const char *>(data), size);
    }

    // Held loaded for the whole run. This is why a counter such as "releases" can still be read
    // after a decoder has unloaded its own hold on the library.
    QLibrary m_fake;
};

namespace {

// A complete, readable video record with its payload and header in one object. The record points
// at the members beside it, so a copy of this struct would still point into the original; build it
// in place and keep it alive through the call.
struct VideoFrame
{
    explicit VideoFrame(uint32_t codec, uint32_t frameType = XDI_FRAME_I)
    {
        header.codec = codec;
        header.frameType = frameType;
        header.width = 704;
        header.height = 480;
        record.dataType = XDI_STREAM_DATA_VIDEO;
        // A negative number is chosen so that a widening to 64 bits that loses the sign shows up.
        record.channel = -3;
        record.data = bytes;
        record.length = sizeof bytes;
        record.header = &header;
        record.arrivalSec = 1700000000;
        record.arrivalMsec = 250;
    }
    uint8_t bytes[5] = {0, 0, 0, 1, 0x65};
    _XDIDATAVIDEO header;
    _XDISTREAMDATA record;
};

} // namespace

void tst_XDIDecoder::initTestCase()
{
    m_fake.setFileName(QStringLiteral(FAKE_VISTARO));
    QVERIFY2(m_fake.load(), qPrintable(m_fake.errorString()));
}

void tst_XDIDecoder::init()
{
    // Tests that preset a decode result or a position status do not undo it themselves; the tests
    // after them rely on this call.
    fake<void (*)()>("FAKE_Reset")();
}

void tst_XDIDecoder::loadingSetsDecodeModeAndAudio()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    QCOMPARE(value("mode"), 1);
    QCOMPARE(value("audio"), 1);
}

void tst_XDIDecoder::libraryWithoutDecodeModeStillDecodes()
{
    // A second library with its own counters. value() would read the other fake, so this test
    // resolves FAKE_Value from this handle.
    QLibrary noMode(QStringLiteral(FAKE_VISTARO_NO_MODE));
    QVERIFY(noMode.load());
    auto count = reinterpret_cast<int (*)(const char *)>(noMode.resolve("FAKE_Value"));
    QVERIFY(count);
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO_NO_MODE)));
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    QVERIFY(decoder.Decode(&frame.record, &result));
    QCOMPARE(count("decodes"), 1);
    // -1 in place of the 1 seen with the full library: no mode was set, and the decode above still
    // went through.
    QCOMPARE(count("mode"), -1);
    // The decoder has to let go of its instance first, while the library's code is still loaded;
    // after that the test drops its own handle.
    decoder.Uninitialize();
    noMode.unload();
}

void tst_XDIDecoder::missingLibraryAnswersFailure()
{
    CXDIDecoder decoder;
    // From here on the decoder has no library behind it. Each call must still return, with false
    // or zero as its answer, so callers need not check for a successful load before every use.
    QVERIFY(!decoder.LoadDisplayLibrary(QStringLiteral("/nonexistent/libVistaro.so")));
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    QVERIFY(!decoder.Decode(&frame.record, &result));
    QVERIFY(!decoder.Process(&frame.record));
    QCOMPARE(decoder.Width(), 0);
    QVERIFY(!decoder.IsEnabledHW());
    float pan = 0;
    // Two of the three output pointers are null, and the answer must be a plain false.
    QVERIFY(!decoder.GetPosition(&pan, nullptr, nullptr, 0));
    decoder.SetCSPType(XDI_CSP_RGB32);
    QCOMPARE(decoder.GetCSPType(), XDI_CSP_RGB32); // stored all the same
    decoder.LockPicture(); // does nothing
    decoder.UnlockPicture();

    CXDIEncoder encoder;
    // The encoder keeps the same rule on its own: a failed load leaves it with no codec, zero
    // rates and refused calls, and closing audio that was never opened is allowed.
    QVERIFY(!encoder.LoadDisplayLibrary(QStringLiteral("/nonexistent/libVistaro.so")));
    QCOMPARE(encoder.GetAudioType(), AV_CODEC_NONE);
    QCOMPARE(encoder.GetAudioBitRate(), 0);
    QCOMPARE(encoder.GetAudioSampleRate(), 0);
    QVERIFY(!encoder.OpenAudio(AV_CODEC_G711U, 8000, 16));
    QVERIFY(!encoder.IsOpenedAudio());
    char *out = nullptr;
    unsigned int outLength = 0;
    QVERIFY(!encoder.EncodeAudio("ab", 2, out, outLength));
    encoder.CloseAudio();
}

void tst_XDIDecoder::failedCreateLeavesTheLibraryUnloaded()
{
    fake<void (*)(bool)>("FAKE_SetCreateFails")(true);
    // A failing QVERIFY returns from the function at once. The guard clears the switch on that
    // path too, otherwise every later test that loads the library would fail with it.
    const auto restore = qScopeGuard([this] { fake<void (*)(bool)>("FAKE_SetCreateFails")(false); });
    CDorozeDecoder binder;
    // The expectation has to be set before the call that logs. It also works as a check, since Qt
    // Test fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made no decoder$")));
    QVERIFY(!binder.Load(QStringLiteral(FAKE_VISTARO)));
    QVERIFY(!binder.HasInstance());
    QCOMPARE(binder.FileName(), QString()); // the binder let go of the library
}

void tst_XDIDecoder::mapsVideoCodesAndFrameTypes_data()
{
    QTest::addColumn<uint>("codec");
    QTest::addColumn<uint>("frameType");
    QTest::addColumn<int>("displayCodec");
    QTest::addColumn<int>("displayFrameType");
    QTest::addColumn<bool>("key");

    // Type 7 means SEI in the H.264 rows, but for MJPEG the type is not looked at: the frame goes
    // out as type 0 and counts as a key frame.
    QTest::newRow("MJPEG, any type") << 1u << 7u << 0 << 0 << true;
    QTest::newRow("MPEG-4 I") << 2u << 1u << 1 << 0 << true;
    QTest::newRow("MPEG-4 P") << 2u << 2u << 1 << 1 << false;
    QTest::newRow("MPEG-4 B") << 2u << 3u << 1 << 2 << false;
    // -1 marks a type without a code for this codec. Such a frame is still handed to the library,
    // unlike one of unknown codec, which is refused.
    QTest::newRow("MPEG-4 SPS") << 2u << 4u << 1 << -1 << false;
    QTest::newRow("H.264 I") << 3u << 1u << 2 << 12 << true;
    QTest::newRow("H.264 P") << 3u << 2u << 2 << 10 << false;
    QTest::newRow("H.264 B") << 3u << 3u << 2 << 11 << false;
    QTest::newRow("H.264 SPS") << 3u << 4u << 2 << 3 << true;
    QTest::newRow("H.264 PPS") << 3u << 5u << 2 << 4 << true;
    // The combined type gets neither a code nor the key flag, even though SPS and PPS each get
    // both when they come alone.
    QTest::newRow("H.264 SPS and PPS") << 3u << 6u << 2 << -1 << false;
    QTest::newRow("H.264 SEI") << 3u << 7u << 2 << 5 << false;
    QTest::newRow("H.264 unknown") << 3u << 0u << 2 << -1 << false;
    // The order differs from H.264: there P is 10 and B is 11, here P is 51 and B is 50. One table
    // therefore cannot be made from the other by adding an offset.
    QTest::newRow("H.265 I") << 4u << 1u << 3 << 52 << true;
    QTest::newRow("H.265 P") << 4u << 2u << 3 << 51 << false;
    QTest::newRow("H.265 B") << 4u << 3u << 3 << 50 << false;
    QTest::newRow("H.265 SPS") << 4u << 4u << 3 << 54 << true;
    QTest::newRow("H.265 PPS") << 4u << 5u << 3 << 55 << true;
    QTest::newRow("H.265 SEI") << 4u << 7u << 3 << 56 << false;
}

void tst_XDIDecoder::mapsVideoCodesAndFrameTypes()
{
    QFETCH(uint, codec);
    QFETCH(uint, frameType);
    QFETCH(int, displayCodec);
    QFETCH(int, displayFrameType);
    QFETCH(bool, key);

    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    VideoFrame frame(codec, frameType);
    _XDIDECODEDATA result;
    QVERIFY(decoder.Decode(&frame.record, &result));
    const _MEDIA_BUFFER_T &seen = buffer();
    QCOMPARE(seen.codec, displayCodec);
    QCOMPARE(seen.frameType, displayFrameType);
    QCOMPARE(bool(seen.keyFrame), key);
    QCOMPARE(seen.audio, 0);
    // If the sign were lost in widening from 32 bits, -3 would arrive as 4294967293.
    QCOMPARE(seen.channel, int64_t(-3)); // sign-extended
    QCOMPARE(seen.width, 704);
    QCOMPARE(seen.height, 480);
    QCOMPARE(seen.timeSec, int64_t(1700000000));
    QCOMPARE(seen.timeMsec, int64_t(250));
    QCOMPARE(payload("FAKE_Payload"), QByteArray::fromHex("0000000165"));
    // A video frame carries no codec configuration, so the pointer must be null and not left
    // unset.
    QCOMPARE(seen.config, static_cast<const uint8_t *>(nullptr));
}

void tst_XDIDecoder::refusesAVideoFrameOfUnknownCodec()
{
    // Code 0 would reach the display library as MJPEG: such a frame is refused before.
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    VideoFrame frame(9);
    _XDIDECODEDATA result;
    // One expectation covers one message, so it is repeated before Process, which must log the
    // same warning by itself.
    QTest::ignoreMessage(QtWarningMsg, "CXDIDecoder: channel -3 : video frame of unknown codec 9");
    QVERIFY(!decoder.Decode(&frame.record, &result));
    QTest::ignoreMessage(QtWarningMsg, "CXDIDecoder: channel -3 : video frame of unknown codec 9");
    QVERIFY(!decoder.Process(&frame.record));
    // Both counters at zero show that the refusal came before the library and was not the
    // library's own answer.
    QCOMPARE(value("decodes"), 0);
    QCOMPARE(value("processes"), 0);
}

void tst_XDIDecoder::refusesRecordsThatCannotBeRead_data()
{
    // The text selects the branch in the test. The last row's "config" matches none of the
    // comparisons there and lands in the final else, so a new row needs its own branch ahead of
    // it.
    QTest::addColumn<QString>("fault");
    QTest::newRow("no header") << "no header";
    QTest::newRow("short header") << "short header";
    QTest::newRow("short record") << "short record";
    QTest::newRow("payload without data") << "payload without data";
    QTest::newRow("audio configuration too long") << "config";
}

void tst_XDIDecoder::refusesRecordsThatCannotBeRead()
{
    QFETCH(QString, fault);
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDATAAUDIO audio;
    _XDITRIGGERBASE small; // 24 bytes: too short for any frame header
    // Each branch spoils one thing in an otherwise good record. With null data, for example, the
    // length stays at 5, so the record promises bytes that it does not have.
    if (fault == QLatin1String("no header"))
        frame.record.header = nullptr;
    else if (fault == QLatin1String("short header"))
        frame.record.header = &small;
    else if (fault == QLatin1String("short record"))
        frame.record.m_size = 64;
    else if (fault == QLatin1String("payload without data"))
        frame.record.data = nullptr;
    else {
        // AAC is needed for this fault, because the configuration bytes are passed on for that
        // codec only.
        audio.codec = XDI_AUDIO_CODEC_AAC;
        audio.configLength = 200;
        frame.record.dataType = XDI_STREAM_DATA_AUDIO;
        frame.record.header = &audio;
    }
    _XDIDECODEDATA result;
    // Only the prefix is matched, so the test holds for every fault whatever the rest of its
    // wording.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^CXDIDecoder: ")));
    QVERIFY(!decoder.Decode(&frame.record, &result));
    QCOMPARE(value("decodes"), 0);
}

void tst_XDIDecoder::mapsAudioCodesWithTheirFormat_data()
{
    QTest::addColumn<uint>("codec");
    QTest::addColumn<int>("displayCodec");
    // Known audio codes move up by three, 1 to 5 becoming 4 to 8.
    QTest::newRow("linear PCM") << 1u << 4;
    QTest::newRow("G.711 mu-law") << 2u << 5;
    QTest::newRow("G.711 A-law") << 3u << 6;
    QTest::newRow("G.726") << 4u << 7;
    QTest::newRow("AAC") << 5u << 8;
    // An unknown audio codec is passed on as code 0 and still decoded, whereas an unknown video
    // codec is refused.
    QTest::newRow("unknown") << 9u << 0;
}

void tst_XDIDecoder::mapsAudioCodesWithTheirFormat()
{
    QFETCH(uint, codec);
    QFETCH(int, displayCodec);
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    // The video codec does not matter here: the header is replaced below, and only the payload and
    // the record around it are used.
    VideoFrame frame(0);
    _XDIDATAAUDIO audio;
    audio.codec = codec;
    audio.channels = 1;
    audio.rate = 64000;
    audio.clockRate = 8000;
    audio.configLength = 2;
    audio.config[0] = 0x15;
    audio.config[1] = 0x88;
    frame.record.dataType = XDI_STREAM_DATA_AUDIO;
    frame.record.header = &audio;
    _XDIDECODEDATA result;
    QVERIFY(decoder.Decode(&frame.record, &result));
    const _MEDIA_BUFFER_T &seen = buffer();
    QCOMPARE(seen.audio, 1);
    QCOMPARE(seen.codec, displayCodec);
    // Audio has no picture size, so the width and height fields carry its format: 8000 from
    // clockRate and 64000 from rate.
    QCOMPARE(seen.width, 8000); // the header's first format value (byte 24)
    QCOMPARE(seen.height, 64000); // its second (byte 20)
    QCOMPARE(seen.keyFrame, uint8_t(0));
    if (codec == XDI_AUDIO_CODEC_AAC) {
        QCOMPARE(seen.configLength, 2);
        QCOMPARE(payload("FAKE_Config"), QByteArray::fromHex("1588"));
    } else {
        // The header held two configuration bytes in this case too; for codecs other than AAC they
        // are dropped, both length and pointer.
        QCOMPARE(seen.configLength, 0);
        QCOMPARE(seen.config, static_cast<const uint8_t *>(nullptr));
    }
    // What the library reported lands in the header.
    QCOMPARE(audio.channels, 2);
    // The caller's audio header is input and output at once: 8000 went in and 44100 came back. A
    // header reused for the next decode would send the new value.
    QCOMPARE(audio.clockRate, 44100);
}

void tst_XDIDecoder::passesTheRequestedSizeOnlyWhenBothAreSet_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("seenWidth");
    QTest::addColumn<int>("seenHeight");
    QTest::newRow("both") << 320 << 240 << 320 << 240;
    // Half a size counts as no size: with height 0 the width of 320 is dropped as well and the
    // library sees 0 by 0.
    QTest::newRow("width only") << 320 << 0 << 0 << 0;
    QTest::newRow("height only") << 0 << 240 << 0 << 0;
}

void tst_XDIDecoder::passesTheRequestedSizeOnlyWhenBothAreSet()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, seenWidth);
    QFETCH(int, seenHeight);
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    // The result record also carries the request, so its size must be set before the call.
    result.width = width;
    result.height = height;
    QVERIFY(decoder.Decode(&frame.record, &result));
    QCOMPARE(infoIn().requestWidth, seenWidth);
    QCOMPARE(infoIn().requestHeight, seenHeight);
}

void tst_XDIDecoder::copiesThePictureDescriptionAndFormat()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    // Set to a value other than the 2 expected afterwards, so the check shows that the decode
    // replaced it.
    result.outputFormat = 4;
    QVERIFY(decoder.Decode(&frame.record, &result));
    const auto *bytes = reinterpret_cast<const uint8_t *>(&result);
    // Each byte of the library's record holds its own index, so result byte 16 must be 8 and byte
    // 63 must be 55. The check depends on the layout of both records: a field added or moved in
    // either one shifts the bytes and breaks it.
    for (int i = 16; i < 64; ++i)
        QCOMPARE(int(bytes[i]), i - 8); // media information bytes 8 to 55
    QCOMPARE(result.outputFormat, 2); // the value behind the library's pointer
    QCOMPARE(result.m_size, 72);
    // A video decode leaves the video header alone.
    QCOMPARE(frame.header.width, 704u);
}

void tst_XDIDecoder::failedDecodeLeavesTheResultAlone()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    // For a decode, 0 from the library means failure.
    fake<void (*)(int)>("FAKE_SetResult")(0);
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    result.outputFormat = 4;
    QVERIFY(!decoder.Decode(&frame.record, &result));
    // The caller's 4 survives, so the library's output is copied into the result only after a
    // successful decode.
    QCOMPARE(result.outputFormat, 4);
    QCOMPARE(result.planes[0], static_cast<uint8_t *>(nullptr));
}

void tst_XDIDecoder::filtersFormOneBitSet()
{
    CXDIDecoder decoder;
    QCOMPARE(decoder.GetFilter(), 0u);
    decoder.EnableFilter(true, XDI_DECODER_FILTER_ROTATION_CW90, nullptr);
    // Enabling twice must leave the bit set; a toggle would have cleared it and a sum would have
    // made 4.
    decoder.EnableFilter(true, XDI_DECODER_FILTER_ROTATION_CW90, nullptr);
    QCOMPARE(decoder.GetFilter(), 2u);
    decoder.EnableFilter(false, XDI_DECODER_FILTER_ROTATION_CW90, nullptr);
    decoder.EnableFilter(true, XDI_DECODER_FILTER_DEINTERLACE, nullptr);
    decoder.EnableFilter(true, XDI_DECODER_FILTER_QUAD_CEILING, nullptr);
    // 0x100000 for the quad ceiling and 0x1 for deinterlacing, with the rotation bit 0x2 gone
    // again.
    QCOMPARE(decoder.GetFilter(), 0x100001u);
    QVERIFY(decoder.IsFilterEnabled(XDI_DECODER_FILTER_QUAD_CEILING));
    QVERIFY(!decoder.IsFilterEnabled(XDI_DECODER_FILTER_ROTATION_CW90));

    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    QVERIFY(decoder.Decode(&frame.record, &result));
    // The filters were chosen before any library was loaded, so the decoder keeps them itself and
    // hands them over with the frame.
    QCOMPARE(value("filter"), 0x100001);
}

void tst_XDIDecoder::enableFilterXmlSwitchesKnownFiltersOnly()
{
    CXDIDecoderFilterParam param;
    for (auto [type, enable] : {std::pair<int, bool> {1, true}, {8, true}, {0x20000000, true}, {4, true}}) {
        auto filter = std::make_unique<_XDIFILTERBASE>(type);
        filter->enable = enable;
        // The parameter record takes ownership; filter is null after the move.
        param.m_filters.push_back(std::move(filter));
    }
    const QString xml = CXmlSerializer::ToXml(&param);
    QVERIFY(xml.contains(QStringLiteral("<FilterItems>")));
    // The writer does not judge types: 8 goes into the text, and it is the reading side that drops
    // it.
    QVERIFY(xml.contains(QStringLiteral("<Type>8</Type>")));

    CXDIDecoder decoder;
    decoder.EnableFilters(xml);
    // 0x20000000 + 4 + 1.
    QCOMPARE(decoder.GetFilter(), 0x20000005u); // type 8 is no filter
    decoder.EnableFilters(QStringLiteral("<FilterItems><FilterItem><Type>4</Type><Enable>false</Enable>"
                                         "</FilterItem></FilterItems>"));
    // Only bit 4 was named in this text. Filters that a text does not mention keep their state, so
    // it is a change to the set and not a replacement for it.
    QCOMPARE(decoder.GetFilter(), 0x20000001u);
    decoder.EnableFilters(QStringLiteral("<FilterItems><FilterItem>")); // not well-formed
    QCOMPARE(decoder.GetFilter(), 0x20000001u);
    decoder.EnableFilters(
        QStringLiteral("<Other><FilterItem><Type>2</Type><Enable>true</Enable></FilterItem></Other>"));
    // The text is well-formed and names the valid type 2, but under another root, so its bit stays
    // clear.
    QCOMPARE(decoder.GetFilter(), 0x20000001u);

    // Each accepted item is read into the record class of its filter.
    CXDIDecoderFilterParam read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    // Four items were written and three are read, because type 8 leaves no gap: 0x20000000 moves
    // up to index 1 and type 4 to index 2.
    QCOMPARE(int(read.m_filters.size()), 3);
    QVERIFY(dynamic_cast<_XDIFILTERDEINTERLACE *>(read.m_filters[0].get()));
    QVERIFY(dynamic_cast<_XDIFILTERPERIWALL *>(read.m_filters[1].get()));
    QVERIFY(dynamic_cast<_XDIFILTERROTATIONACW90 *>(read.m_filters[2].get()));
}

void tst_XDIDecoder::optionTextReachesTheLibraryIntact()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    const std::string option = "hqdn3d=luma_spatial=4:chroma_spatial=3, unsharp=5:5:1.0";
    decoder.SetVideoFilterOption(option);
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    QVERIFY(decoder.Decode(&frame.record, &result));
    QCOMPARE(std::string(fake<const char *(*)()>("FAKE_Option")()), option);
    // Clears the text recorded by Decode, so the next comparison can only pass if Process delivers
    // the option as well.
    fake<void (*)()>("FAKE_Reset")();
    QVERIFY(decoder.Process(&frame.record));
    QCOMPARE(std::string(fake<const char *(*)()>("FAKE_Option")()), option);
    // Without an option the library sees an empty text, never a dangling pointer.
    decoder.SetVideoFilterOption(std::string());
    QVERIFY(decoder.Process(&frame.record));
    QCOMPARE(value("optionNull"), 0);
    QCOMPARE(std::string(fake<const char *(*)()>("FAKE_Option")()), std::string());
}

void tst_XDIDecoder::processHandsAPrivateCopy()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    VideoFrame frame(XDI_VIDEO_CODEC_MPEG4, XDI_FRAME_P);
    QVERIFY(decoder.Process(&frame.record));
    // The address differs while the five bytes are equal, so the library works on a copy and not
    // on the caller's buffer.
    QVERIFY(buffer().data != frame.bytes);
    QCOMPARE(payload("FAKE_Payload"), QByteArray::fromHex("0000000165"));
    // Process translates types as Decode does: an MPEG-4 P frame is 1. The zero "decodes" below
    // shows that it uses a separate library entry.
    QCOMPARE(buffer().frameType, 1);
    QCOMPARE(value("decodes"), 0);
}

void tst_XDIDecoder::mapsColourSpaces_data()
{
    QTest::addColumn<uint>("csp");
    QTest::addColumn<int>("output");
    QTest::newRow("4") << 4u << 0;
    QTest::newRow("8") << 8u << 1;
    QTest::newRow("32") << 32u << 4;
    QTest::newRow("64") << 64u << 2;
    QTest::newRow("256") << 256u << 5;
    QTest::newRow("512") << 512u << 6;
    // An unlisted value falls back to output 1, the same as for 8.
    QTest::newRow("any other") << 7u << 1;
}

void tst_XDIDecoder::mapsColourSpaces()
{
    QFETCH(uint, csp);
    QFETCH(int, output);
    CXDIDecoder decoder;
    QCOMPARE(decoder.GetCSPType(), XDI_CSP_I420);
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    decoder.SetCSPType(static_cast<XDI_CSP_TYPE>(csp));
    // The library learns the format directly from the setter; no frame has been decoded yet.
    QCOMPARE(value("output"), output);
    // The getter returns what was set and not what was used: after 7 it still answers 7, although
    // the library was given 1.
    QCOMPARE(uint(decoder.GetCSPType()), csp);
}

void tst_XDIDecoder::convertsTheFisheyeControl()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    _XDI_FISHEYE_CONTROL control {};
    control.pan = 12.5f;
    control.tilt = -3.25f;
    control.zoom = 4;
    // These four bytes have no value of their own for the decoder; they only have to come through
    // unchanged.
    std::memcpy(control.carried, "\x01\x02\x03\x04", 4);
    control.view = 3;
    control.enable = 5;
    QCOMPARE(decoder.SetFisheyeControl(&control), 7);
    const auto *seen = fake<const _FISHEYE_CONTROL *(*)()>("FAKE_Fisheye")();
    QCOMPARE(std::memcmp(seen, &control, 20), 0);
    // Any nonzero enable is reduced to 1, so the 5 set above must not reach the library as it is.
    QCOMPARE(int(seen->enable), 1);
    for (uint8_t b : seen->reserved)
        QCOMPARE(int(b), 0);
}

void tst_XDIDecoder::positionsAreTrueOnlyForStatusZero()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    float pan = 0;
    float tilt = 0;
    // With a library loaded, a null output pointer is accepted for a value the caller does not
    // want.
    QVERIFY(decoder.GetPosition(&pan, &tilt, nullptr, 1));
    QCOMPARE(pan, 1.5f);
    // Different coordinates show that x and y are not swapped on the way: 11 comes back as pan and
    // 22 as tilt.
    QVERIFY(decoder.GetFIsheyePositionFromPoint(QPoint(11, 22), &pan, &tilt));
    QCOMPARE(pan, 11.0f);
    QCOMPARE(tilt, 22.0f);
    // The position calls count status 0 as success, the reverse of a decode, where 0 is the
    // failure.
    fake<void (*)(int)>("FAKE_SetPositionStatus")(-1);
    QVERIFY(!decoder.GetPosition(&pan, &tilt, nullptr, 1));
    QVERIFY(!decoder.GetFIsheyePositionFromPoint(QPoint(1, 2), &pan, &tilt));
}

void tst_XDIDecoder::uninitializeReleasesTheInstance()
{
    CXDIDecoder decoder;
    QVERIFY(decoder.LoadDisplayLibrary(QStringLiteral(FAKE_VISTARO)));
    QVERIFY(decoder.IsDisplayLibraryLoaded());
    decoder.Uninitialize();
    QCOMPARE(value("releases"), 1);
    QVERIFY(!decoder.IsDisplayLibraryLoaded());
    decoder.Uninitialize(); // no instance: only the (already unloaded) library
    // Still 1: the second call found no instance and released nothing twice.
    QCOMPARE(value("releases"), 1);
    VideoFrame frame(XDI_VIDEO_CODEC_H264);
    _XDIDECODEDATA result;
    QVERIFY(!decoder.Decode(&frame.record, &result));
}

QTEST_GUILESS_MAIN(tst_XDIDecoder)
#include "tst_xdidecoder.moc"
