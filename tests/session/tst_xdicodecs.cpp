// The decoder and encoder adapters. The skeleton plug-in decodes and encodes through the real
// libVistaro beside it; a small plug-in (plugins/xdicodecplugin.cpp) keeps the filter texts it
// is sent and lacks most of the family.
#include "XDIDecoderAdapter.h"
#include "XDIEncoderAdapter.h"

#include "vistaro/DecoderInterface.h"

#include <QDeadlineTimer>
#include <QDomDocument>
#include <QFile>
#include <QIODevice>
#include <QLibrary>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// LoadBy takes this as its second argument. The tests that need a real decode or encode load this
// plug-in, and the ones that check what is sent load the recorder.
const QString kSkeleton = QStringLiteral("DevProtoSkeleton");
// A bare name, as LoadBy takes it. initTestCase adds "lib" and ".so" to open the same library
// directly and reach its list of calls.
const QString kRecorder = QStringLiteral("xdicodecplugin");

// Returns true only if ffmpeg was found, ended within the time limit and exited with 0. Each
// failure leaves a warning in the test log, so a failed QVERIFY around the call can be explained.
// "-y" lets a run overwrite an output file that already exists.
bool runFfmpeg(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (program.isEmpty()) {
        qWarning("ffmpeg is not installed");
        return false;
    }
    QProcess process;
    process.start(program, QStringList {"-v", "error", "-y"} + arguments);
    // waitForFinished is also false when the process could not start, so the exit code is looked
    // at only after a finished run. The limit is 120000 ms, two minutes.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("ffmpeg failed: %s", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A file that cannot be opened gives the same empty array as an empty file, which is why
// initTestCase checks the size of what it read.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A frame record over bytes the test keeps, as the plug-in's stream handler hands it.
struct VideoFrame
{
    // The size is stated by the caller and not read from the bytes. The record points into this
    // same object, so a VideoFrame must stay alive during the call that uses it, and a copy's
    // record would still point at the header of the source.
    VideoFrame(const QByteArray &bytes, uint32_t width, uint32_t height)
        : payload(bytes)
    {
        header.codec = XDI_VIDEO_CODEC_H264;
        header.width = width;
        header.height = height;
        header.frameType = XDI_FRAME_I;
        record.dataType = XDI_STREAM_DATA_VIDEO;
        record.channel = 0;
        // Points at the member and not at the constructor's argument, because the argument may be
        // a temporary, as with left(12) in the cut frame.
        record.data = reinterpret_cast<const uint8_t *>(payload.constData());
        record.length = static_cast<uint32_t>(payload.size());
        record.header = &header;
    }
    // An implicitly shared copy: it holds the bytes for as long as the record points at them.
    QByteArray payload;
    _XDIDATAVIDEO header;
    _XDISTREAMDATA record;
};

// The type and enable flag of each FilterItem of a filter text, as "type:true".
QStringList filterItems(const QString &xml)
{
    QDomDocument document;
    // Text that does not parse, or has another root, becomes a one-item list saying so. The
    // comparison in the test then fails and prints the reason.
    if (!document.setContent(xml))
        return {QStringLiteral("<not XML>")};
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("FilterItems"))
        return {QStringLiteral("<root %1>").arg(root.tagName())};
    // Each entry has three parts: tag name, Type and Enable. A FilterItem with Type 2 and Enable
    // true becomes "FilterItem:2:true". A missing child gives an empty part, because the text of a
    // null element is empty.
    QStringList items;
    for (QDomElement item = root.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        items << QStringLiteral("%1:%2:%3")
                     .arg(item.tagName(), item.firstChildElement(QStringLiteral("Type")).text(),
                          item.firstChildElement(QStringLiteral("Enable")).text());
    return items;
}

// The type is written in decimal, so off(0x100000) is "FilterItem:1048576:false". It must match
// the form filterItems builds.
QString off(unsigned type)
{
    return QStringLiteral("FilterItem:%1:false").arg(type);
}

QString on(unsigned type)
{
    return QStringLiteral("FilterItem:%1:true").arg(type);
}

} // namespace

// Qt Test runs initTestCase once, then init before each test function and each data row. A slot
// ending in _data supplies the rows for the slot of the same name. The tests share the temporary
// directory, the red frame and the recorder's list, and each test makes its own adapters.
class tst_XdiCodecs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void decodesARealH264FrameIntoTheDecodeRecord();
    void filterSwitchesReachThePluginDecoder();
    void linkerNamedExportsAreFound();
    void closingForgetsTheDecoderInterface();
    void encodesPcmToG711LikeFfmpeg_data();
    void encodesPcmToG711LikeFfmpeg();

    void filterRecordForOneSwitch();
    void videoFilterSwitchesFisheyeViews_data();
    void videoFilterSwitchesFisheyeViews();
    void addFilterUpdatesOrAppends();
    void missingExportsGiveEmptyResults();
    void displayChannelsAreKeptOnceInOrder();
    void mediaBufferKeepsACopy();
    void keptPictureOwnsItsBytes();
    void decodedPictureIsKeptUntilTheNextDecode();

private:
    // The list belongs to the plug-in; callers read or clear it but must not delete it.
    QStringList *recorderCalls();

    QTemporaryDir m_dir;
    QByteArray m_redFrame; // one H.264 access unit, 320 x 240, red
    // Opened separately from the adapters and not unloaded by the tests, so the exported list can
    // be reached even when no adapter has the recorder loaded.
    QLibrary m_recorder;
};

// A failure here makes Qt Test skip the test functions, so they can count on a frame, a writable
// directory and a loaded recorder.
void tst_XdiCodecs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString clip = m_dir.filePath(QStringLiteral("red.h264"));
    // One frame without B-frames, written as a raw H.264 stream with no container, so the whole
    // file can be handed to the decoder as one access unit.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "color=c=red:size=320x240:rate=25", "-frames:v", "1", "-c:v", "libx264",
                       "-bf", "0", "-pix_fmt", "yuv420p", "-f", "h264", clip}));
    m_redFrame = readFile(clip);
    QVERIFY(m_redFrame.size() > 100);
    m_recorder.setFileName(QStringLiteral("lib") + kRecorder + QStringLiteral(".so"));
    QVERIFY2(m_recorder.load(), qPrintable(m_recorder.errorString()));
}

void tst_XdiCodecs::init()
{
    // The list lives in the plug-in and would carry over from test to test. Clearing it lets a
    // test compare the whole list, as in filterRecordForOneSwitch, which expects exactly one
    // entry.
    recorderCalls()->clear();
}

QStringList *tst_XdiCodecs::recorderCalls()
{
    // resolve looks the function up by its plain exported name and gives null when it is absent,
    // so the pointer is checked before the call.
    auto calls = reinterpret_cast<QStringList *(*)()>(m_recorder.resolve("TestCodecPlugin_Calls"));
    return calls ? calls() : nullptr;
}

void tst_XdiCodecs::decodesARealH264FrameIntoTheDecodeRecord()
{
    CXDIDecoderAdapter decoder;
    QVERIFY(decoder.LoadBy(QString(), kSkeleton, QString()));
    QVERIFY(decoder.IsReady());
    QVERIFY(decoder.GetDecoderInterface());
    decoder.SetCSPType(XDI_CSP_RGB32);
    QCOMPARE(decoder.GetCSPType(), XDI_CSP_RGB32);

    // As the live stream asks: a smaller output for a smaller tile, RGB32 preset.
    VideoFrame frame(m_redFrame, 320, 240);
    _XDIDECODEDATA result;
    // Width, height and outputFormat are the request; Decode writes the actual values back into
    // the same record. The 320 x 240 frame is asked for at half size.
    result.width = 160;
    result.height = 120;
    result.outputFormat = DISP_VIDEO_OUTPUT_RGB32;
    QVERIFY(decoder.Decode(&frame.record, &result));
    QCOMPARE(result.width, 160);
    QCOMPARE(result.height, 120);
    QCOMPARE(result.format, int(DISP_VIDEO_OUTPUT_RGB32));
    QCOMPARE(result.outputFormat, int(DISP_VIDEO_OUTPUT_RGB32));
    // Four bytes per pixel: 160 * 120 * 4 = 76800.
    QCOMPARE(result.pictureSize, 160 * 120 * 4);
    QVERIFY(result.planes[0]);
    // RGB32 is B, G, R, 0xFF per pixel.
    for (const QPoint &point : {QPoint(0, 0), QPoint(80, 60), QPoint(159, 119)}) {
        // Rows are stepped by stride0, which may be larger than the visible row. With a stride of
        // 640, point (80, 60) is at 60 * 640 + 80 * 4 = 38720.
        const uint8_t *pixel = result.planes[0] + point.y() * result.stride0 + point.x() * 4;
        // Limits are used instead of exact values because H.264 coding and the conversion from YUV
        // do not bring back pure red exactly.
        QVERIFY2(pixel[2] > 200 && pixel[1] < 50 && pixel[0] < 50,
                 qPrintable(QStringLiteral("%1,%2,%3 at %4,%5")
                                .arg(pixel[2])
                                .arg(pixel[1])
                                .arg(pixel[0])
                                .arg(point.x())
                                .arg(point.y())));
    }

    // The renderer's side of the same picture through the adapter.
    decoder.LockPicture();
    unsigned char *data = nullptr;
    int size = 0;
    // Starts as a format other than the expected one, so the comparison below passes only if
    // GetPicture wrote it.
    _DISP_VIDEO_OUTPUT format = DISP_VIDEO_OUTPUT_I420;
    QVERIFY(decoder.GetPicture(&data, &size, &format));
    decoder.UnlockPicture();
    QCOMPARE(size, 160 * 120 * 4);
    QCOMPARE(format, DISP_VIDEO_OUTPUT_RGB32);
    int imageFormat = -1;
    QSize imageSize;
    QVERIFY(decoder.GetImage(imageFormat, &data, &size, true, &imageSize));
    // GetImage reports the size of the stream's picture, 320 x 240, although the last Decode asked
    // for 160 x 120.
    QCOMPARE(imageSize, QSize(320, 240));

    // A frame cut short gives no picture and leaves the adapter usable.
    VideoFrame cut(m_redFrame.left(12), 320, 240);
    _XDIDECODEDATA none;
    QVERIFY(!decoder.Decode(&cut.record, &none));
    // Process takes the same record but returns no picture description. Its success right after
    // the failed Decode shows that the failure did not stick.
    QVERIFY(decoder.Process(&frame.record));
}

void tst_XdiCodecs::filterSwitchesReachThePluginDecoder()
{
    CXDIDecoderAdapter decoder;
    QVERIFY(decoder.LoadBy(QString(), kSkeleton, QString()));
    VideoFrame frame(m_redFrame, 320, 240);
    _XDIDECODEDATA result;
    // Set before Decode so that it applies to this frame. A quarter turn swaps the sides: 320 x
    // 240 becomes 240 x 320.
    decoder.EnableRotationCW90Filter(true);
    QVERIFY(decoder.Decode(&frame.record, &result));
    QCOMPARE(QSize(result.width, result.height), QSize(240, 320));
    decoder.EnableRotationCW90Filter(false);
    // Decode reads width and height as a requested size. Without the reset, the 240 x 320 left by
    // the first call would be asked for again.
    result = _XDIDECODEDATA();
    QVERIFY(decoder.Decode(&frame.record, &result));
    QCOMPARE(QSize(result.width, result.height), QSize(320, 240));
}

void tst_XdiCodecs::linkerNamedExportsAreFound()
{
    CXDIDecoderAdapter decoder;
    QVERIFY(decoder.LoadBy(QString(), kSkeleton, QString()));
    // No object exists at this address. The value only identifies a registration, so the calls
    // below may store or compare it but not follow it.
    auto *display = reinterpret_cast<CVistaro *>(0x1000);
    QVERIFY(decoder.AddCallbackFunction(1, display, 3));
    // Changes the last value of the registration from 3 to 4, and the removal below names 4.
    QVERIFY(decoder.UpdateCallbackFunction(1, display, 4));
    QVERIFY(decoder.RemoveCallbackFunction(1, display, 4, false));
    // The entry is already gone, so the same removal now reports false.
    QVERIFY(!decoder.RemoveCallbackFunction(1, display, 4, false));
    QVERIFY(decoder.AddCallbackFunction(2, display, 5));
    QVERIFY(decoder.RemoveCallbackFunctionAll(true));
    // The call before emptied the list, so there is nothing left to remove and the result is
    // false.
    QVERIFY(!decoder.RemoveCallbackFunctionAll(true));
    decoder.EnableHW(true);
    QVERIFY(!decoder.IsEnabledHW()); // no hardware decoder here

    CXDIDecoderAdapter recorded;
    QVERIFY(recorded.LoadBy(QString(), kRecorder, QString()));
    recorded.EnableHW(true);
    // The whole list is compared, so this also shows that loading the plug-in recorded no call of
    // its own.
    QCOMPARE(*recorderCalls(), QStringList {QStringLiteral("EnableHW 1")});
}

void tst_XdiCodecs::closingForgetsTheDecoderInterface()
{
    CXDIDecoderAdapter decoder;
    QVERIFY(decoder.LoadBy(QString(), kSkeleton, QString()));
    QVERIFY(decoder.GetDecoderInterface());
    // After this the adapter must answer from its own state: no interface, no decode and no
    // picture, without calling into the library it let go.
    decoder.Unload();
    QVERIFY(!decoder.GetDecoderInterface());
    VideoFrame frame(m_redFrame, 320, 240);
    _XDIDECODEDATA result;
    QVERIFY(!decoder.Decode(&frame.record, &result));
    QVERIFY(!decoder.GetPicture(nullptr, nullptr, nullptr));
}

void tst_XdiCodecs::encodesPcmToG711LikeFfmpeg_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<QString>("ffmpegCodec");
    QTest::addColumn<QString>("format");
    // Each row names one codec three ways: the adapter's constant, ffmpeg's encoder, and ffmpeg's
    // raw format, which also serves as the extension of the reference file.
    QTest::newRow("mu-law") << int(AV_CODEC_G711U) << "pcm_mulaw"
                            << "mulaw";
    QTest::newRow("A-law") << int(AV_CODEC_G711A) << "pcm_alaw"
                           << "alaw";
}

void tst_XdiCodecs::encodesPcmToG711LikeFfmpeg()
{
    QFETCH(int, codec);
    QFETCH(QString, ffmpegCodec);
    QFETCH(QString, format);
    const QString pcm = m_dir.filePath(QStringLiteral("talk.pcm"));
    const QString reference = m_dir.filePath(QStringLiteral("talk.") + format);
    // Both rows use the same tone: the first to run creates it and the next finds it. It is one
    // second of 16-bit mono at 8000 Hz, 16000 bytes, amplified so that the samples cover a wider
    // range of levels.
    if (!QFile::exists(pcm))
        QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000:duration=1", "-af", "volume=8",
                           "-f", "s16le", "-ac", "1", pcm}));
    QVERIFY(
        runFfmpeg({"-f", "s16le", "-ar", "8000", "-ac", "1", "-i", pcm, "-c:a", ffmpegCodec, "-f", format, reference}));
    const QByteArray samples = readFile(pcm);
    const QByteArray expected = readFile(reference);
    // G.711 stores each 16-bit sample in one byte, so 16000 bytes of PCM give 8000 bytes.
    QCOMPARE(expected.size(), samples.size() / 2);

    CXDIEncoderAdapter encoder;
    QVERIFY(encoder.LoadBy(QString(), kSkeleton, QString()));
    QVERIFY(!encoder.IsOpenedAudio());
    // The live stream's call: the capture rate, then 16 bits.
    QVERIFY(encoder.OpenAudio(static_cast<_AV_CODEC_TYPE>(codec), 8000, 16));
    QVERIFY(encoder.IsOpenedAudio());
    QCOMPARE(int(encoder.GetAudioType()), codec);
    QByteArray encoded;
    // Blocks as the capture delivers them: 320 bytes, 20 ms.
    for (int offset = 0; offset < samples.size(); offset += 320) {
        // The 16000 bytes make 50 blocks. A block holds 160 samples, which is 20 ms at 8000 Hz,
        // and must come back as 160 bytes.
        const QByteArray block = samples.mid(offset, 320);
        // EncodeAudio sets this pointer and the length. The test copies the bytes out before the
        // next call and does not free them.
        char *out = nullptr;
        unsigned int outLength = 0;
        QVERIFY(encoder.EncodeAudio(block.constData(), static_cast<unsigned int>(block.size()), out, outLength));
        QCOMPARE(int(outLength), block.size() / 2);
        encoded.append(out, static_cast<int>(outLength));
    }
    // Byte for byte over the whole second, so an error at a block border would show as well as a
    // wrong conversion.
    QCOMPARE(encoded, expected);
    encoder.CloseAudio();
    QVERIFY(!encoder.IsOpenedAudio());
}

void tst_XdiCodecs::filterRecordForOneSwitch()
{
    CXDIDecoderAdapter decoder;
    QVERIFY(decoder.LoadBy(QString(), kRecorder, QString()));
    decoder.EnableRotationCW90Filter(true);
    // One switch sends one text, and that text lists only the filter that was changed.
    QCOMPARE(recorderCalls()->size(), 1);
    const QString xml = recorderCalls()->first();
    // Checked on the raw text, since filterItems parses the XML and would not show a changed
    // declaration or line ending.
    QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n")));
    QCOMPARE(filterItems(xml), QStringList {on(2)});
}

void tst_XdiCodecs::videoFilterSwitchesFisheyeViews_data()
{
    QTest::addColumn<QList<uint>>("values");
    QTest::addColumn<QStringList>("lastCalls");
    QTest::addColumn<uint>("current");
    // The order matters, because the test compares lists item by item: the four view filters are
    // switched off in this sequence before a new one is switched on.
    const QStringList allOff {off(0x10000000), off(0x20000000), off(0x100000), off(0x200000)};
    // Setting the view that is already current acts as a toggle: the first call selects 0x100000,
    // the second ends with all four off and a current value of 0.
    QTest::newRow("the same view twice switches every view off") << QList<uint> {0x100000, 0x100000} << allOff << 0u;
    QTest::newRow("another view replaces the first")
        << QList<uint> {0x100000, 0x200000} << (allOff + QStringList {on(0x200000)}) << 0x200000u;
    QTest::newRow("perimeter wall") << QList<uint> {0x20000000} << (allOff + QStringList {on(0x20000000)})
                                    << 0x20000000u;
    // 6 matches none of the four view types, so nothing is switched on after the four are switched
    // off, yet GetVideoFilter still returns 6.
    QTest::newRow("device bits are only kept") << QList<uint> {6} << allOff << 6u;
}

void tst_XdiCodecs::videoFilterSwitchesFisheyeViews()
{
    QFETCH(QList<uint>, values);
    QFETCH(QStringList, lastCalls);
    QFETCH(uint, current);
    CXDIDecoderAdapter decoder;
    QVERIFY(decoder.LoadBy(QString(), kRecorder, QString()));
    for (uint value : values)
        decoder.SetVideoFilter(value);
    QCOMPARE(decoder.GetVideoFilter(), current);
    // The items of all texts are joined into one list, so the test does not depend on how the
    // adapter splits them into calls.
    QStringList calls;
    for (const QString &xml : *recorderCalls())
        calls += filterItems(xml);
    // Checked first so that the start index of the tail below cannot be negative.
    QVERIFY(calls.size() >= lastCalls.size());
    // Only the tail is compared. In the row with two views, the last five items must be four off
    // and one on; what the first view sent comes before them and is ignored.
    QCOMPARE(calls.mid(calls.size() - lastCalls.size()), lastCalls);
}

void tst_XdiCodecs::addFilterUpdatesOrAppends()
{
    CXDIDecoderFilterParam param;
    CXDIDecoderAdapter::AddFilter(param, XDI_DECODER_FILTER_ROTATION_CW90, true);
    CXDIDecoderAdapter::AddFilter(param, XDI_DECODER_FILTER_DEINTERLACE, true);
    // Rotation is already in the list, so its entry is changed in place. The list stays at two
    // entries, with rotation still first but now disabled.
    CXDIDecoderAdapter::AddFilter(param, XDI_DECODER_FILTER_ROTATION_CW90, false);
    CXDIDecoderAdapter::AddFilter(param, 7, true); // no such filter
    QCOMPARE(int(param.m_filters.size()), 2);
    QCOMPARE(param.m_filters[0]->type, int(XDI_DECODER_FILTER_ROTATION_CW90));
    QVERIFY(!param.m_filters[0]->enable);
    // The entry must be of the class that belongs to its filter type, not merely carry the right
    // type number.
    QVERIFY(dynamic_cast<_XDIFILTERDEINTERLACE *>(param.m_filters[1].get()));
}

void tst_XdiCodecs::missingExportsGiveEmptyResults()
{
    CXDIDecoderAdapter unloaded;
    _XDIDECODEDATA result;
    // With nothing loaded the answer is false even for a null record.
    QVERIFY(!unloaded.Decode(nullptr, &result));
    unloaded.EnableDeinterlaceFilter(true);
    unloaded.SetVideoFilter(0x100000);
    QCOMPARE(unloaded.GetVideoFilter(), 0x100000u); // kept, though nothing could be switched
    // The recorder is loaded in the process, but this adapter is not bound to it, so its switches
    // must not turn up there.
    QVERIFY(recorderCalls()->isEmpty());

    // A plug-in without a decoder interface and without most of the family.
    CXDIDecoderAdapter decoder;
    QVERIFY(decoder.LoadBy(QString(), kRecorder, QString()));
    // LoadBy succeeds although the interface is absent, so callers must check the interface or the
    // result of each call, not just the load.
    QVERIFY(!decoder.GetDecoderInterface());
    decoder.LockPicture();
    decoder.UnlockPicture();
    QVERIFY(!decoder.GetPicture(nullptr, nullptr, nullptr));
    VideoFrame frame(m_redFrame, 320, 240);
    QVERIFY(!decoder.Decode(&frame.record, &result));
    QVERIFY(!decoder.Process(&frame.record));
    QCOMPARE(int(decoder.GetCSPType()), 0);
    QVERIFY(!decoder.SetVideoFilterOption("option"));
    QVERIFY(!decoder.AddCallbackFunction(1, nullptr, 0));
    QVERIFY(!decoder.GetFisheyePosition(QPoint(1, 1), nullptr, nullptr));

    // The recorder has no encoder kind: the adapter does not load.
    CXDIEncoderAdapter encoder;
    // The same library loads for a decoder adapter above, so the refusal depends on the kind asked
    // for and not on the file. The calls that follow must then fail without a plug-in behind them.
    QVERIFY(!encoder.LoadBy(QString(), kRecorder, QString()));
    QVERIFY(!encoder.OpenAudio(AV_CODEC_G711U, 8000, 16));
    QCOMPARE(encoder.GetAudioType(), AV_CODEC_NONE);
    char *out = nullptr;
    unsigned int outLength = 0;
    QVERIFY(!encoder.EncodeAudio("ab", 2, out, outLength));
    QVERIFY(!encoder.IsOpenedAudio());
}

void tst_XdiCodecs::displayChannelsAreKeptOnceInOrder()
{
    CXDIDecoderAdapter decoder;
    // -1 stands for an empty list.
    QCOMPARE(decoder.GetFirstDisplayChannel(), -1);
    decoder.AddDisplayChannel(5);
    decoder.AddDisplayChannel(5);
    decoder.AddDisplayChannel(2);
    QCOMPARE(decoder.GetDisplayChannelCount(), 2);
    // The second 5 is ignored and the order is that of insertion, not of value: 5, 5, 2 gives 5,
    // 2.
    QCOMPARE(decoder.GetDisplayChannels(), (std::list<int> {5, 2}));
    QCOMPARE(decoder.GetFirstDisplayChannel(), 5);
    QVERIFY(decoder.HaveAssigned(2));
    decoder.RemoveDisplayChannel(5);
    // Removing a channel that is not in the list changes nothing, so the count below falls only by
    // the removal of 5.
    decoder.RemoveDisplayChannel(9);
    QCOMPARE(decoder.GetDisplayChannelCount(), 1);
    QCOMPARE(decoder.GetFirstDisplayChannel(), 2);
    // The lock is held over both lookups so that their results refer to the same state of the
    // list. A found channel and an absent one must give different results.
    decoder.LockDisplayChannels();
    QVERIFY(decoder.FindDisplayChannel(2) != decoder.FindDisplayChannel(7));
    decoder.UnlockDisplayChannels();
    decoder.ClearDisplayChannels();
    QVERIFY(!decoder.HaveAssigned(2));
    QCOMPARE(decoder.GetDisplayChannelCount(), 0);
}

void tst_XdiCodecs::mediaBufferKeepsACopy()
{
    CXDIDecoderAdapter decoder;
    CXDIDecoderAdapter::CKeptPicture kept;
    // Nothing has been kept yet, which is reported as false and not as an empty picture.
    QVERIFY(!decoder.GetKeptPicture(&kept));
    _MEDIA_INFO_T media {};
    media.tile = 7;
    media.width = 640;
    // The planes are null here, so a record without pixels must be accepted too. The change of
    // tile to 8 afterwards must not reach the kept copy.
    decoder.SetMediaBuffer(media, 4);
    media.tile = 8;
    QVERIFY(decoder.GetKeptPicture(&kept));
    QCOMPARE(kept.media.tile, 7);
    QCOMPARE(kept.media.width, 640);
    QCOMPARE(decoder.GetMediaBufferSize(), 116u);
    QCOMPARE(decoder.GetSavedFormat(), 4u);
}

// The decoder draws each frame from a buffer it reuses for the next one. The kept picture used to
// point into that buffer, so a redraw read whatever the decoder had put there since, or freed
// memory; it now holds its own bytes, and a redraw copies them under the decoder's lock while the
// decode worker keeps the next picture.
void tst_XdiCodecs::keptPictureOwnsItsBytes()
{
    // At 64 x 36 the luma plane has 2304 bytes and each chroma plane 576, 3456 in all. The planes
    // are small so that many rounds fit into the time limit.
    constexpr int kWidth = 64;
    constexpr int kHeight = 36;
    CXDIDecoderAdapter decoder;
    std::atomic<bool> stop {false};
    std::atomic<int> kept {0};
    std::thread worker([&] {
        for (int frame = 0; !stop; ++frame) {
            // A fresh buffer each frame, freed at once, as a decoder that reallocates would.
            auto luma = std::make_unique<uint8_t[]>(kWidth * kHeight);
            // One block holds both chroma planes: 1152 bytes, with the second plane starting at
            // byte 576.
            auto chroma = std::make_unique<uint8_t[]>(kWidth / 2 * kHeight / 2 * 2);
            std::memset(luma.get(), frame & 0xff, kWidth * kHeight);
            std::memset(chroma.get(), frame & 0xff, kWidth / 2 * kHeight / 2 * 2);
            _MEDIA_INFO_T media {};
            media.planes[0] = luma.get();
            media.planes[1] = chroma.get();
            media.planes[2] = chroma.get() + kWidth / 2 * kHeight / 2;
            media.stride0 = kWidth;
            media.stride12 = kWidth / 2;
            media.width = kWidth;
            media.height = kHeight;
            media.format = DISP_VIDEO_OUTPUT_I420;
            media.pictureSize = kWidth * kHeight * 3 / 2;
            // The buffers are freed at the end of this round, so the adapter must have copied
            // every plane before it returns.
            decoder.SetMediaBuffer(media, 4);
            ++kept;
        }
    });
    // Ends the loop if pictures stop coming; the count checked at the end then turns that into a
    // failure.
    QDeadlineTimer deadline(20000);
    int checked = 0;
    while (checked < 2000 && !deadline.hasExpired()) {
        CXDIDecoderAdapter::CKeptPicture picture;
        // False until the worker has kept its first picture, so the loop just tries again.
        if (!decoder.GetKeptPicture(&picture))
            continue;
        // One frame throughout: every byte of every plane is the same value.
        const uint8_t value = picture.media.planes[0][0];
        bool whole = picture.media.planes[1] && picture.media.planes[2];
        // The plain index works because the strides equal the plane widths, 64 and 32, which
        // leaves no padding between rows.
        for (int i = 0; whole && i < kWidth * kHeight; ++i)
            whole = picture.media.planes[0][i] == value;
        for (int i = 0; whole && i < kWidth / 2 * kHeight / 2; ++i)
            whole = picture.media.planes[1][i] == value && picture.media.planes[2][i] == value;
        if (!whole) {
            // The worker is stopped and joined first because QFAIL returns from the function, and
            // destroying a thread that is still joinable ends the program.
            stop = true;
            worker.join();
            QFAIL("the kept picture changed while it was read");
        }
        ++checked;
    }
    stop = true;
    worker.join();
    QCOMPARE(checked, 2000);
    QVERIFY(kept > 0);
}

// A recorded stream keeps only the record of the picture it drew, whose planes are the decoder's
// until the adapter decodes again; a redraw copies them. Here the "decoder" rewrites and frees its
// buffer right after each video Decode, as a real one may: a redraw must see one whole picture or
// none, never a buffer being rewritten or freed.
void tst_XdiCodecs::decodedPictureIsKeptUntilTheNextDecode()
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 36;
    CXDIDecoderAdapter decoder;
    // Only gives Decode a complete record to receive. No plug-in is loaded, so its bytes are not
    // decoded and its size need not match them.
    VideoFrame frame(m_redFrame, kWidth, kHeight);
    std::atomic<bool> stop {false};
    std::atomic<int> kept {0};
    std::thread worker([&] {
        for (int frameNumber = 0; !stop; ++frameNumber) {
            // Runs from 1 to 255: frame 254 gives 255 and frame 255 gives 1 again.
            const uint8_t value = uint8_t(1 + frameNumber % 255); // never 0, the freed buffer's
            auto luma = std::make_unique<uint8_t[]>(kWidth * kHeight);
            auto chroma = std::make_unique<uint8_t[]>(kWidth / 2 * kHeight / 2 * 2);
            std::memset(luma.get(), value, kWidth * kHeight);
            std::memset(chroma.get(), value, kWidth / 2 * kHeight / 2 * 2);
            _MEDIA_INFO_T media {};
            media.planes[0] = luma.get();
            media.planes[1] = chroma.get();
            media.planes[2] = chroma.get() + kWidth / 2 * kHeight / 2;
            media.stride0 = kWidth;
            media.stride12 = kWidth / 2;
            media.width = kWidth;
            media.height = kHeight;
            media.format = DISP_VIDEO_OUTPUT_I420;
            media.pictureSize = kWidth * kHeight * 3 / 2;
            // Unlike SetMediaBuffer, this leaves the pixels in the worker's buffers, and
            // GetKeptPicture copies them. The buffers must therefore stay unchanged until the
            // Decode below has dropped the picture.
            decoder.KeepDecodedPicture(media, 4);
            ++kept;
            _XDIDECODEDATA result;
            decoder.Decode(&frame.record, &result); // no plug-in: nothing decoded, the picture goes
            // Decode must not return while a reader is still copying, or that reader would pick up
            // these zeros. They are written before the buffers are freed, so a late copy shows up
            // as a wrong value.
            std::memset(luma.get(), 0, kWidth * kHeight);
            std::memset(chroma.get(), 0, kWidth / 2 * kHeight / 2 * 2);
        }
    });
    QDeadlineTimer deadline(20000);
    int checked = 0;
    while (checked < 2000 && !deadline.hasExpired()) {
        CXDIDecoderAdapter::CKeptPicture picture;
        // Often false here, since nothing is kept between a Decode and the next
        // KeepDecodedPicture. Such rounds are not counted.
        if (!decoder.GetKeptPicture(&picture))
            continue;
        const uint8_t value = picture.media.planes[0][0];
        // A value of 0 means the copy came from a buffer already cleared. The size check, 64 * 36
        // * 3 / 2 = 3456, shows that the picture carries all its bytes itself.
        bool whole = value != 0 && picture.media.planes[1] && picture.media.planes[2]
            && picture.bytes.size() == size_t(kWidth * kHeight * 3 / 2);
        for (int i = 0; whole && i < kWidth * kHeight; ++i)
            whole = picture.media.planes[0][i] == value;
        for (int i = 0; whole && i < kWidth / 2 * kHeight / 2; ++i)
            whole = picture.media.planes[1][i] == value && picture.media.planes[2][i] == value;
        if (!whole) {
            // As in the test above, the thread must be joined before QFAIL leaves the function.
            stop = true;
            worker.join();
            QFAIL("the kept picture was read while the decoder replaced it");
        }
        ++checked;
    }
    stop = true;
    // The worker looks at stop only between rounds, so it finishes its round and its last call to
    // the adapter is a Decode. The final check relies on that.
    worker.join();
    QCOMPARE(checked, 2000);
    QVERIFY(kept > 0);
    // After the last Decode nothing is kept.
    CXDIDecoderAdapter::CKeptPicture none;
    QVERIFY(!decoder.GetKeptPicture(&none));
}

// Supplies main and runs the slots of the class. The class with Q_OBJECT is declared in a source
// file and not in a header, so moc's output has to be included below it.
QTEST_MAIN(tst_XdiCodecs)
#include "tst_xdicodecs.moc"
