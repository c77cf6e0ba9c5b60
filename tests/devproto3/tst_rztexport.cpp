// The export object in process against the test recorder tests/peers/rzt_recorder.py (its
// recording of 2026-03-02 10:00-11:00 on its wall clock): the messages of a whole export in
// their order, the size and overlap answers, the channel set, start and stop rules, a recorder
// that closes early, the second-user login, and the object closed while frames flow; the frame
// records and the connection's frame filter without a recorder; the plug-in's export and setup
// names.
#include "DevicePeer.h"
#include "RztClips.h"
#include "RztRecords.h"
#include "XDIExportObject.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/IOService.h"
#include "Framework/XDIParams.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace rzt;

namespace {

struct Message
{
    uint32_t type = 0;
    uint64_t param = 0; // 73: the size; 3 and 4: the channel
    int32_t dataType = 0; // 3 and 4
};

struct Frame
{
    uint32_t dataType = 0;
    int32_t channel = 0;
    uint32_t codec = 0;
    uint32_t length = 0;
    int64_t mediaSec = 0;
    uint32_t marker = 0;
};

// What reached the handlers, in order: messages and the index of the first frame among them.
struct Seen
{
    QMutex lock;
    QList<Message> messages;
    QList<Frame> frames;
    int firstFrameAfter = -1; // messages before the first frame

    int count(uint32_t type)
    {
        QMutexLocker locker(&lock);
        int n = 0;
        for (const Message &m : messages)
            n += m.type == type;
        return n;
    }
    int indexOf(uint32_t type)
    {
        QMutexLocker locker(&lock);
        for (int i = 0; i < messages.size(); ++i) {
            if (messages.at(i).type == type)
                return i;
        }
        return -1;
    }
    QList<Message> all(uint32_t type)
    {
        QMutexLocker locker(&lock);
        QList<Message> found;
        for (const Message &m : messages) {
            if (m.type == type)
                found << m;
        }
        return found;
    }
    int frameCount(uint32_t dataType, int channel)
    {
        QMutexLocker locker(&lock);
        int n = 0;
        for (const Frame &f : frames)
            n += f.dataType == dataType && f.channel == channel;
        return n;
    }
};

void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *seen = static_cast<Seen *>(context);
    Message copy;
    copy.type = message->type;
    copy.param = message->param1;
    if (message->type == 73)
        copy.param = *reinterpret_cast<const uint64_t *>(message->param1);
    if (message->type == 3 || message->type == 4) {
        const auto *stream = reinterpret_cast<const _XDIMSGSTREAMPARAM *>(message->param1);
        copy.param = uint64_t(stream->channel);
        copy.dataType = stream->dataTypeMask;
    }
    QMutexLocker locker(&seen->lock);
    seen->messages << copy;
}

void onStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *seen = static_cast<Seen *>(context);
    Frame copy;
    copy.dataType = data->dataType;
    copy.channel = data->channel;
    copy.length = data->length;
    copy.mediaSec = data->mediaSec;
    copy.marker = data->marker;
    copy.codec = data->dataType == XDI_STREAM_DATA_VIDEO ? static_cast<const _XDIDATAVIDEO *>(data->header)->codec
                                                          : static_cast<const _XDIDATAAUDIO *>(data->header)->codec;
    QMutexLocker locker(&seen->lock);
    if (seen->firstFrameAfter < 0)
        seen->firstFrameAfter = seen->messages.size();
    seen->frames << copy;
}

// Counts the audio frames and says when the last one of the window came.
struct LastFrame
{
    int expected = 0;
    std::atomic<int> audio {0};
    std::atomic<bool> came {false};
};

void onLastFrame(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *last = static_cast<LastFrame *>(context);
    if (data->dataType == XDI_STREAM_DATA_AUDIO && ++last->audio >= last->expected)
        last->came = true;
}

template<class Param>
QString xml(Param param)
{
    return CXmlSerializer::ToXml(&param);
}

QString streamXml(int type, int channel)
{
    return StreamRecordText<CXDIExportStreamParam>(type, channel);
}

QDateTime wall(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second), Qt::UTC);
}

template<class Param>
Param window(const QDateTime &start, int seconds, std::list<int> channels = {})
{
    Param param;
    param.StartTime = start;
    param.EndTime = start.addSecs(seconds);
    param.Channels = std::move(channels);
    return param;
}

// The export connection's requests; its version request comes before the recorder tells it
// from a second-stream connection.
std::function<bool(const QJsonObject &)> control(int code)
{
    return RztRecords::control(code == 72 ? "stream2" : "export", code);
}

QByteArray request(DevicePeer &recorder, int code, int index = 0)
{
    return RztRecords::requestBytes(recorder, control(code), index);
}

template<class Predicate>
bool waitUntil(Predicate done, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

// The connection with its frame steps in reach, to feed it frames by hand.
class ProbeManager : public CRztExportCmdManager
{
public:
    using CRztExportCmdManager::OnControl;
    using CRztExportCmdManager::OnMedia;
};

struct CountingContext : IExportContext
{
    int frames = 0;
    int notices = 0;
    void NotifyExport(uint32_t, uint64_t) override { ++notices; }
    void ExportFrame(const RECEIVE_BUF &) override { ++frames; }
    void SetOverlapTable(const uint8_t *) override { }
    void ExportEnded(bool) override { }
};

RECEIVE_BUF mediaFrame(uint32_t type, uint32_t length, uint8_t *payload)
{
    RECEIVE_BUF frame;
    std::memcpy(frame.header, kMagic, 8);
    WriteU32(frame.header + 8, type);
    WriteU32(frame.header + 12, length);
    frame.payload = payload;
    return frame;
}

} // namespace

class tst_RztExport : public QObject
{
    Q_OBJECT

private:
    struct Export
    {
        DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
        Seen seen;
        std::unique_ptr<CXDIExport> object {new CXDIExport};
        Export()
        {
            object->RegisterMessageHandler(&onMessage, &seen);
            object->RegisterStreamHandler(&onStream, &seen);
        }
    };
    bool start(Export &e, const QStringList &options)
    {
        QString error;
        if (!e.recorder.start(QStringList {QStringLiteral("--channel-clips"), m_clips.join(QLatin1Char(','))} + options,
                              &error)) {
            qWarning() << error;
            return false;
        }
        return true;
    }
    bool connect(Export &e, bool stream1 = false)
    {
        CXDIExportConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.StreamPort = e.recorder.port();
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        param.Stream1 = stream1;
        return e.object->Connect(xml(param)) && e.object->IsConnected();
    }
    QTemporaryDir m_folder;
    QStringList m_clips;

private slots:
    void initTestCase()
    {
        QVERIFY(IOService::Start());
        SetSessionWaits({4, 4, 4000});
        QString error;
        QVERIFY2(RztClips::make(m_folder, m_clips, &error), qPrintable(error));
    }
    void cleanupTestCase() { IOService::Stop(); }

    void wholeExportInOrder();
    void overlapIdAndChannelRefusal();
    void streamsOpenAndClose();
    void startStopAndTheNextExport();
    void recorderClosingEarlyFails();
    void stopMeetingTheRecordersEndTellsItOnce();
    void aLostConnectionIsNoSize();
    void secondUserLogin();
    void informationWithoutText();
    void noTargetAndClosedDuringExport();
    void frameRecordsAndFilter();
    void exportedNames();
};

void tst_RztExport::wholeExportInOrder()
{
    Export e;
    QVERIFY(start(e, {QStringLiteral("--export-size"), QStringLiteral("2,5"), QStringLiteral("--export-dst")}));
    QVERIFY(connect(e));
    QVERIFY(e.object->OpenStream(streamXml(1, 0)));
    QVERIFY(e.object->OpenStream(streamXml(1, 1)));
    auto size = window<CXDIExportCalcSizeParam>(wall(10, 10), 3, {0, 1});
    QCOMPARE(e.object->CalcDataSize(xml(size)), (2ll << 30) + 5);
    auto info = window<CXDIExportInfoParam>(wall(10, 10), 3);
    QVERIFY(e.object->Start(xml(info)));
    QVERIFY(waitUntil([&] { return e.seen.count(71) == 1; }));
    QVERIFY(!e.object->IsStarted());

    QCOMPARE(e.seen.all(73).value(0).param, (2ull << 30) + 5);
    QList<uint32_t> types;
    for (const Message &m : e.seen.messages)
        types << m.type;
    // Start asks the size once more before the export. Its answer comes on the connection's
    // thread while 70 is told on the caller's once the request is queued: either may come first.
    const QList<uint32_t> answerLast {1, 3, 3, 73, 70, 73, 71};
    const QList<uint32_t> answerFirst {1, 3, 3, 73, 73, 70, 71};
    QStringList order;
    for (uint32_t type : qAsConst(types))
        order << QString::number(type);
    QVERIFY2(types == answerLast || types == answerFirst, qPrintable(order.join(QLatin1Char(' '))));
    QVERIFY(e.seen.firstFrameAfter > e.seen.indexOf(70));
    QCOMPARE(e.seen.messages.last().type, 71u);
    QCOMPARE(e.seen.count(2), 0);
    for (int channel : {0, 1}) {
        QCOMPARE(e.seen.frameCount(XDI_STREAM_DATA_VIDEO, channel), 90);
        QCOMPARE(e.seen.frameCount(XDI_STREAM_DATA_AUDIO, channel), 90);
    }
    const Frame first = e.seen.frames.first();
    QCOMPARE(first.codec, 3u);
    QCOMPARE(first.marker, 2u);
    QCOMPARE(first.mediaSec, wall(10, 10).toSecsSinceEpoch());

    // The wire: login 127, version, second-user check, overlap at the packed start, size, export
    // and channel change, each mask ANDed with the login's channel mask.
    QVERIFY(e.recorder.waitFor(RztRecords::isEvent("login")));
    QCOMPARE(e.recorder.select(RztRecords::isEvent("login")).value(0).value(QStringLiteral("purpose")).toInt(), 127);
    QVERIFY(e.recorder.waitFor(control(72)));
    QVERIFY(e.recorder.waitFor(control(107)));
    const QByteArray overlap = request(e.recorder, 48);
    QCOMPARE(ReadU32(overlap, 24), PackTime(DateTimeParam(wall(10, 10))));
    const QByteArray sized = request(e.recorder, 62);
    QCOMPARE(ReadU32(sized, 20), 3u);
    QCOMPARE(QByteArray(sized.constData() + 24, 6), QByteArray("\x1a\x03\x02\x0a\x0a\x00", 6));
    QCOMPARE(QByteArray(sized.constData() + 36, 6), QByteArray("\x1a\x03\x02\x0a\x0a\x03", 6));
    QVERIFY(e.recorder.waitFor(control(62), 2));
    const QByteArray started = request(e.recorder, 63);
    QCOMPARE(ReadU32(started, 20), 3u);
    QCOMPARE(int32_t(ReadU32(started, 16)), -1);
    const QByteArray channels = request(e.recorder, 0);
    QCOMPARE(ReadU32(channels, 16), 3u);
    QCOMPARE(ReadU32(channels, 20), 2u);
}

void tst_RztExport::overlapIdAndChannelRefusal()
{
    Export e;
    QVERIFY(start(e, {QStringLiteral("--export-overlap"), QStringLiteral("2,7,8")}));
    QVERIFY(connect(e));
    auto size = window<CXDIExportCalcSizeParam>(wall(10, 20), 60, {2});
    size.OverlapID = 4;
    QVERIFY(e.object->CalcDataSize(xml(size)) > 0);
    QCOMPARE(int32_t(ReadU32(request(e.recorder, 62), 16)), 7);
    QCOMPARE(ReadU32(request(e.recorder, 62), 20), 4u);
    // Channel 33 has no bit of its own: nothing is asked.
    auto wide = window<CXDIExportCalcSizeParam>(wall(10, 20), 60, {0, 33});
    QCOMPARE(e.object->CalcDataSize(xml(wide)), 0ll);
    QVERIFY(!e.object->OpenStream(streamXml(1, 33)));
    QCOMPARE(e.recorder.select(control(48)).size(), 1);
    QCOMPARE(e.object->CalcExportDataSize(xml(wide)), 0ll);
}

void tst_RztExport::streamsOpenAndClose()
{
    Export e;
    QVERIFY(start(e, {}));
    QVERIFY(connect(e));
    QVERIFY(e.object->OpenStream(streamXml(2, 4)));
    QVERIFY(!e.object->OpenStream(streamXml(0, 4)));
    QCOMPARE(e.seen.count(3), 0);
    QVERIFY(!e.object->IsStreamOpened(streamXml(1, 4)));
    QVERIFY(e.object->OpenStream(streamXml(1, 5)));
    QVERIFY(e.object->OpenStream(streamXml(1, 1)));
    QVERIFY(e.object->IsStreamOpened(streamXml(1, 5)));
    e.object->CloseStream(streamXml(1, 5)); // only type -1 closes
    QVERIFY(e.object->IsStreamOpened(streamXml(1, 5)));
    e.object->CloseStreamAll(streamXml(-1, 0));
    const QList<Message> closed = e.seen.all(4);
    QCOMPARE(closed.size(), 2);
    QCOMPARE(closed.at(0).param, 1ull);
    QCOMPARE(closed.at(1).param, 5ull);
    QCOMPARE(closed.at(0).dataType, -1);
    QVERIFY(e.recorder.waitFor(control(0)));
    QCOMPARE(ReadU32(request(e.recorder, 0), 16), 0u);
}

void tst_RztExport::startStopAndTheNextExport()
{
    Export e;
    QVERIFY(start(e, {}));
    auto info = window<CXDIExportInfoParam>(wall(10, 30), 60);
    QVERIFY(!e.object->Start(xml(info)));
    QVERIFY(connect(e));
    QVERIFY(e.object->OpenStream(streamXml(1, 0)));
    QVERIFY(e.object->Start(xml(info)));
    QVERIFY(!e.object->Start(xml(info)));
    QCOMPARE(e.seen.count(70), 1);
    QVERIFY(waitUntil([&] { return e.seen.frameCount(XDI_STREAM_DATA_VIDEO, 0) > 0; }));
    // The caller's stop: stopped (71), then the read it cut ends the connection (2).
    e.object->Stop();
    QCOMPARE(e.seen.count(71), 1);
    QCOMPARE(e.seen.count(2), 1);
    QVERIFY(e.seen.indexOf(71) < e.seen.indexOf(2));
    QVERIFY(e.recorder.waitFor(RztRecords::isEvent("close")));
    QVERIFY(!e.object->IsStarted());
    QVERIFY(!e.object->IsConnected());
    // A second stop of the stopped export tells nothing.
    e.object->Stop();
    QCOMPARE(e.seen.count(71), 1);
    // A new export on the same object asks the size again.
    QVERIFY(connect(e));
    QVERIFY(e.object->Start(xml(info)));
    QVERIFY(e.recorder.waitFor(control(63), 2));
    QCOMPARE(e.recorder.select(control(62)).size(), 2);
    e.object->Stop();
    QVERIFY(e.recorder.waitFor(RztRecords::isEvent("close"), 2));
    QCOMPARE(e.seen.count(71), 2);
    QCOMPARE(e.seen.count(2), 2);
    // A Disconnect of a closed connection cuts nothing; of an open one, it ends it with 2.
    e.object->Disconnect();
    QCOMPARE(e.seen.count(2), 2);
    QVERIFY(connect(e));
    e.object->Disconnect();
    QCOMPARE(e.seen.count(2), 3);
    QCOMPARE(e.seen.count(71), 2);
}

void tst_RztExport::recorderClosingEarlyFails()
{
    Export e;
    QVERIFY(start(e, {QStringLiteral("--export-close-after"), QStringLiteral("1")}));
    QVERIFY(connect(e));
    QVERIFY(e.object->OpenStream(streamXml(1, 0)));
    QVERIFY(e.object->Start(xml(window<CXDIExportInfoParam>(wall(10, 40), 4))));
    QVERIFY(waitUntil([&] { return e.seen.count(2) == 1; }));
    QVERIFY(e.recorder.waitFor(RztRecords::isEvent("export_end")));
    QVERIFY(e.recorder.select(RztRecords::isEvent("export_end")).value(0).value(QStringLiteral("early")).toBool());
    QCOMPARE(e.seen.count(71), 0);
    QVERIFY(!e.object->IsStarted());
}

// A caller's stop that meets the recorder's end of a whole export (one second, 30 frames): the
// end is told once, by whichever comes first. Each round stops at another moment around the
// recorder's close, from the last frame on; the object's close waits for the deliveries.
void tst_RztExport::stopMeetingTheRecordersEndTellsItOnce()
{
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    QString error;
    QVERIFY2(recorder.start({QStringLiteral("--channel-clips"), m_clips.join(QLatin1Char(','))}, &error),
             qPrintable(error));
    CXDIExportConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.StreamPort = recorder.port();
    param.User = QStringLiteral("admin");
    param.Password = QStringLiteral("secret");
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        Seen seen;
        LastFrame last;
        last.expected = 30;
        auto object = std::make_unique<CXDIExport>();
        object->RegisterMessageHandler(&onMessage, &seen);
        object->RegisterStreamHandler(&onLastFrame, &last);
        QVERIFY(object->Connect(xml(param)) && object->IsConnected());
        QVERIFY(object->OpenStream(streamXml(1, 0)));
        QVERIFY(object->Start(xml(window<CXDIExportInfoParam>(wall(10, 5), 1))));
        QElapsedTimer waited;
        waited.start();
        while (!last.came && waited.elapsed() < 20000)
            std::this_thread::yield();
        QVERIFY(last.came);
        // 0 to 195 us after the last frame reached the handler.
        waited.restart();
        while (waited.nsecsElapsed() < qint64(round % 40) * 5000)
            std::this_thread::yield();
        object->Stop();
        object.reset();
        QVERIFY2(seen.count(71) == 1, qPrintable(QStringLiteral("round %1: %2 ends").arg(round).arg(seen.count(71))));
        QVERIFY(seen.count(2) <= 1);
    }
}

// The size of a window asked while the connection is lost: the failure path's wake-up is no
// answer, and the previous window's size does not come back as this one's.
void tst_RztExport::aLostConnectionIsNoSize()
{
    Export e;
    QVERIFY(start(e, {QStringLiteral("--export-size"), QStringLiteral("2,5")}));
    QVERIFY(connect(e));
    const QString size = xml(window<CXDIExportCalcSizeParam>(wall(10, 10), 3, {0, 1}));
    QCOMPARE(e.object->CalcDataSize(size), (2ll << 30) + 5);
    // The overlap is answered; the size request closes the connection.
    QVERIFY(e.recorder.command(QStringLiteral("CLOSE-AT 62")));
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(e.object->CalcDataSize(size), 0ll);
    QVERIFY(waited.elapsed() < 3500); // woken by the loss, not at the end of its 4 s
    QVERIFY(!e.object->IsConnected());
    QCOMPARE(e.recorder.select(control(62)).size(), 2);
}

void tst_RztExport::secondUserLogin()
{
    Export e;
    QVERIFY(start(e, {QStringLiteral("--dxau-id"), QStringLiteral("second"), QStringLiteral("--dxau-password"),
                      QStringLiteral("pass2")}));
    QVERIFY(!connect(e, true));
    QCOMPARE(e.seen.count(9), 1);
    QCOMPARE(e.seen.count(1), 0);
    QVERIFY(e.recorder.waitFor(RztRecords::isEvent("login")));
    QCOMPARE(e.recorder.select(RztRecords::isEvent("login")).value(0).value(QStringLiteral("purpose")).toInt(), 100);
    e.object->SetDXAULoginInfo(QStringLiteral("second"), QStringLiteral("wrong"));
    QVERIFY(waitUntil([&] { return e.seen.count(9) == 2; }));
    QVERIFY(!e.object->IsConnected());
    e.object->SetDXAULoginInfo(QStringLiteral("second"), QStringLiteral("pass2"));
    QVERIFY(waitUntil([&] { return e.seen.count(1) == 1; }));
    QVERIFY(e.object->IsConnected());
    QVERIFY(e.recorder.waitFor(control(108), 2));
    const QList<QJsonObject> logins = e.recorder.select(control(108));
    QCOMPARE(logins.size(), 2);
    QCOMPARE(logins.at(1).value(QStringLiteral("short_id")).toString(), QStringLiteral("second"));
    QVERIFY(logins.at(1).value(QStringLiteral("password_ok")).toBool());
    QCOMPARE(logins.at(1).value(QStringLiteral("purpose")).toInt(), 100);
}

void tst_RztExport::informationWithoutText()
{
    // No text: no second-user check, never ready; Connect's wait runs out.
    Export e;
    QVERIFY(start(e, {QStringLiteral("--info"), QStringLiteral("-")}));
    QVERIFY(!connect(e));
    QCOMPARE(e.object->IsConnected(), false);
    QVERIFY(e.recorder.waitFor(control(72)));
    QCOMPARE(e.recorder.select(control(107)).size(), 0);
    QCOMPARE(e.seen.count(1), 0);
}

void tst_RztExport::noTargetAndClosedDuringExport()
{
    Export e;
    QVERIFY(start(e, {}));
    // No port: closed at once with message 2, so the next Connect goes ahead.
    CXDIExportConnParam none;
    none.Address = QStringLiteral("127.0.0.1");
    QVERIFY(e.object->Connect(xml(none)));
    QCOMPARE(e.seen.count(2), 1);
    QCOMPARE(e.object->IsConnected(), false);
    QVERIFY(connect(e));
    QVERIFY(e.object->OpenStream(streamXml(1, 0)));
    QVERIFY(e.object->OpenStream(streamXml(1, 1)));
    QVERIFY(e.object->Start(xml(window<CXDIExportInfoParam>(wall(10, 50), 60))));
    QVERIFY(waitUntil([&] { return e.seen.frameCount(XDI_STREAM_DATA_VIDEO, 1) > 10; }));
    // Closed while frames flow: late completions report to nobody.
    e.object.reset();
    QVERIFY(e.recorder.waitFor(RztRecords::isEvent("close")));
    const int frames = e.seen.frames.size();
    QVERIFY(e.recorder.waitFor(RztRecords::isEvent("export_end")));
    QCOMPARE(e.seen.frames.size(), frames);
}

void tst_RztExport::frameRecordsAndFilter()
{
    CXDIExport object;
    Seen seen;
    object.RegisterStreamHandler(&onStream, &seen);
    uint8_t payload[64] = {};
    // An unknown codec byte still goes on, as codec 0.
    RECEIVE_BUF video = mediaFrame(kVideo, 32, payload);
    video.header[75] = 0x42;
    WriteU32(video.header + 32, 3);
    object.ExportStream(video);
    // Audio of its 4-byte prefix alone is an empty payload; shorter carries nothing.
    RECEIVE_BUF audio = mediaFrame(kAudio2, 4, payload);
    object.ExportStream(audio);
    object.ExportStream(mediaFrame(kAudio2, 3, payload));
    object.ExportStream(mediaFrame(kRecordedMedia, 8, payload));
    QCOMPARE(seen.frames.size(), 2);
    QCOMPARE(seen.frames.at(0).codec, 0u);
    QCOMPARE(seen.frames.at(0).channel, 3);
    QCOMPARE(seen.frames.at(1).length, 0u);
    QCOMPARE(seen.frames.at(1).codec, 2u);

    // The connection delivers only the wanted channels; an information answer without text
    // changes nothing.
    ProbeManager manager;
    CountingContext context;
    manager.SetContext(&context);
    manager.SetStreamChannelMask(1u << 2);
    RECEIVE_BUF wanted = mediaFrame(kAudio2, 8, payload);
    WriteU32(wanted.header + 16, 2);
    manager.OnMedia(wanted);
    RECEIVE_BUF other = mediaFrame(kAudio2, 8, payload);
    WriteU32(other.header + 16, 5);
    manager.OnMedia(other);
    RECEIVE_BUF far = mediaFrame(kVideo, 8, payload);
    WriteU32(far.header + 32, 34);
    manager.OnMedia(far);
    QCOMPARE(context.frames, 1);
    const QByteArray bare = ControlRequest(kExportInformation);
    QCOMPARE(manager.OnControl(reinterpret_cast<const uint8_t *>(bare.constData()), size_t(bare.size())), kHeaderSize);
    QCOMPARE(manager.GetState(), int(CRztConnection::kNeverConnected));
    QCOMPARE(context.notices, 0);
    manager.SetContext(nullptr);
}

void tst_RztExport::exportedNames()
{
    void *plugin = dlopen(DEVPROTO3_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(plugin, dlerror());
    const char *exported[] = {"XDIEXPORT_Connect", "XDIEXPORT_Disconnect", "XDIEXPORT_IsConnected",
                              "XDIEXPORT_OpenStream", "XDIEXPORT_CloseStream", "XDIEXPORT_CloseStreamAll",
                              "XDIEXPORT_IsStreamOpened", "XDIEXPORT_RegisterHandler", "XDIEXPORT_UnregisterHandler",
                              "XDIEXPORT_UnregisterAllHandlers", "XDIEXPORT_Start", "XDIEXPORT_Stop",
                              "XDIEXPORT_IsStarted", "XDIEXPORT_CalcDataSize", "XDIEXPORT_IsEnableP2P",
                              "XDIEXPORT_SetP2PInfo", "XDIEXPORT_SetDXAULoginInfo"};
    const char *absent[] = {"XDIEXPORT_OpenStreamEx", "XDIEXPORT_IsSupportLocrly", "XDIEXPORT_SetSupportLocrly",
                            "XDIEXPORT_GetLocrlyAddress", "XDIEXPORT_CalcExportDataSize"};
    const char *setup[] = {"XDISETUP_Connect", "XDISETUP_Connect2", "XDISETUP_Disconnect", "XDISETUP_IsConnected",
                           "XDISETUP_ShowSetup", "XDISETUP_OpenSetup", "XDISETUP_UpgradeFirmware",
                           "XDISETUP_UpgradeFirmware2", "XDISETUP_RegisterHandler", "XDISETUP_UnregisterHandler",
                           "XDISETUP_UnregisterAllHandlers"};
    for (const char *name : exported)
        QVERIFY2(dlsym(plugin, name), name);
    for (const char *name : setup)
        QVERIFY2(dlsym(plugin, name), name);
    for (const char *name : absent)
        QVERIFY2(!dlsym(plugin, name), name);
    using Create = unsigned long long (*)(unsigned int);
    using Close = void (*)(unsigned long long *);
    auto create = reinterpret_cast<Create>(dlsym(plugin, "XDICreate"));
    auto close = reinterpret_cast<Close>(dlsym(plugin, "XDIClose"));
    QVERIFY(create && close);
    for (const int kind : {XDI_KIND_EXPORT, XDI_KIND_SETUP}) {
        unsigned long long handle = create(kind);
        QVERIFY(handle != 0);
        close(&handle);
    }
    dlclose(plugin);
}

QTEST_GUILESS_MAIN(tst_RztExport)
#include "tst_rztexport.moc"
