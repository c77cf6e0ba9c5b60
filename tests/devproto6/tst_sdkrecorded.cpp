// The search and export objects end to end, as the program drives them through the plug-in's
// functions, against the protocol device tests/peers/doroze_device.py on loopback: a recorder of
// four cameras with 2026-03-02 10:00-11:00 UTC recorded on each.
#include "DevicePeer.h"
#include "TestRequire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIExportFunctions.h"
#include "Framework/XDIParams.h"
#include "Framework/XDIRecords.h"
#include "Framework/XDISearchFunctions.h"
#include "Framework/XDISearchRecords.h"
#include "Framework/XDISetupFunctions.h"

#include <QJsonArray>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

#include <thread>

namespace {

// Both bounds are whole UTC seconds 3600 apart. startDevice hands them to the device as the
// recorded range, and at(10, 0) and at(11, 0) give the same two instants, so the clock times in
// the tests have to move with them.
constexpr qint64 kStart = 1772445600; // 2026-03-02 10:00:00 UTC
constexpr qint64 kEnd = 1772449200;

// One stream record as onStream saw it, without its data bytes. media is in whole seconds, so at
// 30 frames a second about thirty frames share one value.
struct Frame
{
    int channel;
    qint64 media;
    uint32_t type;
};

// What the two handlers have collected for one object. The handlers write while the test polls, so
// the lists are read either through count and frameCount or with the lock held. Nothing empties
// messages or frames, so a test that works in stages compares against running totals.
struct Received
{
    QMutex lock;
    QList<uint32_t> messages;
    QList<Frame> frames;
    QMap<int, QVector<int>> statuses; // channel -> codes of the last time line
    QMap<int, QVector<int>> overlaps;
    // -1 means no time line has arrived yet, as a real line carries a start time and a count of
    // its own.
    qint64 lineStart = -1;
    qint64 lineCount = -1;
    QList<REC_START_END_INFO> ranges;
    QList<unsigned long long> sizes;

    // Takes the lock itself. QMutex is not recursive, so calling this or frameCount while already
    // holding the lock would deadlock; the tests therefore keep their locked parts in blocks of
    // their own.
    int count(uint32_t type)
    {
        QMutexLocker locker(&lock);
        return messages.count(type);
    }
    int frameCount()
    {
        QMutexLocker locker(&lock);
        return frames.size();
    }
};

// The handler for slot 0. It logs the type of each message in arrival order, which lets a test
// check order with indexOf, and unpacks param1 for the types whose content is tested. The type
// decides what param1 points to, so a cast under the wrong type would read foreign memory.
void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *r = static_cast<Received *>(context);
    QMutexLocker lock(&r->lock);
    r->messages << message->type;
    if (message->type == 57 || message->type == 58 || message->type == 59) {
        const auto *line = reinterpret_cast<const COMMONDEFINE::REC_RANGE_INFO_EX *>(message->param1);
        // Both maps are emptied first, so a channel absent from this line does not keep the codes
        // of an earlier one.
        r->statuses.clear();
        r->overlaps.clear();
        for (int64_t c = 0; c < line->ChannelCount(); ++c) {
            // The codes are copied out of the message, so the test can read them long after the
            // handler has returned. The array carries no length of its own; ItemCount gives it per
            // channel. A null overlap leaves the channel without an entry, which later reads as an
            // empty vector and not as zeros.
            const auto &entry = line->channels[c];
            r->statuses[int(c)] = QVector<int>(entry.status, entry.status + line->ItemCount(c));
            if (entry.overlap)
                r->overlaps[int(c)] = QVector<int>(entry.overlap, entry.overlap + line->ItemCount(c));
        }
        r->lineStart = qint64(line->start_time);
        r->lineCount = line->count;
    } else if (message->type == 56) {
        // Ranges and sizes are appended, not replaced, so a test sees how many came and in which
        // order.
        r->ranges << *reinterpret_cast<const REC_START_END_INFO *>(message->param1);
    } else if (message->type == 73) {
        r->sizes << *reinterpret_cast<const unsigned long long *>(message->param1);
    }
}

// The handler for slot 1. It keeps the frame's channel, second and type, which is enough to tell
// which request a frame belongs to.
void onStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *r = static_cast<Received *>(context);
    QMutexLocker lock(&r->lock);
    r->frames << Frame {data->channel, qint64(data->mediaSec), data->dataType};
}

// Turns the hex text of a device log record back into bytes. A record without that key gives an
// empty array, so check the kind of record before reading at an offset.
QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

// Reads a 32-bit little-endian number, starting at the highest byte: 10 0E 00 00 becomes 0x0E10,
// which is 3600. The caller has to make sure that offset + 4 lies within the bytes.
uint32_t word(const QByteArray &bytes, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(offset + i));
    return value;
}

// True for a record the device received whose first word is the request code. The direction is
// tested first, so the device's own answers with the same code do not count. The word is read as a
// double because toInt would not return values above the signed range.
bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == code;
}

// Wraps isRequest as the predicate that waitFor and select take. The code is captured by value, so
// the returned function may outlive this call.
std::function<bool(const QJsonObject &)> request(uint32_t code)
{
    return [code](const QJsonObject &r) { return isRequest(r, code); };
}

// A time on the recorded day. The UTC spec matters: the tests compare toSecsSinceEpoch with words
// sent to the device, and local time would shift these by the zone of the machine. at(0, 0) is
// 1772409600, 36000 seconds before kStart.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second), Qt::UTC);
}

// Loads the plug-in at run time and looks its functions up by name. RTLD_NOW resolves the symbols
// during loading, so an unresolved one shows as a null handle, which initTestCase checks, and not
// in the middle of a test. RTLD_LOCAL keeps the symbols out of the global scope, leaving get as
// the way to reach them.
struct Plugin
{
    Plugin()
        : handle(dlopen(DEVPROTO6_PLUGIN, RTLD_NOW | RTLD_LOCAL))
    { }
    template<class F>
    F get(const char *name) const
    {
        // F must be the real type of the named function, since the cast cannot check it.
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    void *handle; // never closed
};

} // namespace

class tst_SdkRecorded : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_clip;
    Plugin m_plugin;

    // The connection record as XML. Commands and stream both go to the one port of the test
    // device.
    QString connection(int port) const
    {
        CXDISearchConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = port;
        param.StreamPort = port;
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        return CXmlSerializer::ToXml(&param);
    }

    // Starts the device with the options common to these tests, then those in more. It needs
    // m_clip, so initTestCase must have run. On failure it prints the reason and returns false,
    // and the calling test decides between skipping and failing.
    bool startDevice(DevicePeer &device, const QStringList &more = {})
    {
        QString error;
        const bool started
            = device.start(QStringList {QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"),
                                        QStringLiteral("4"), QStringLiteral("--clip"), m_clip,
                                        QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(kStart).arg(kEnd)}
                               + more,
                           &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }

    // A connected object of `kind` with both handlers on `received`, closed when the guard goes.
    struct Object
    {
        // A reference, so the plug-in must outlive the object; m_plugin does, being a member of
        // the test class.
        const Plugin &plugin;
        unsigned long long handle = 0;
        // Runs on every way out of a test, also when a failed QVERIFY returns early. Do not copy
        // an Object, as both copies would then close the same handle.
        ~Object() { plugin.get<XDIClose_t>("XDIClose")(&handle); }
    };
    // Kinds 1 and 3 are used here with the prefixes XDISEARCH_ and XDIEXPORT_. The function names
    // are built from the prefix but called through the XDISEARCH types, so the RegisterHandler and
    // Connect functions of both families must keep the same signature.
    bool open(Object &object, int kind, const char *prefix, Received &received, int port)
    {
        // Stored in the object before anything else can fail, so the destructor closes it even if
        // connecting does not work.
        object.handle = m_plugin.get<XDICreate_t>("XDICreate")(unsigned(kind));
        if (!object.handle)
            return false;
        const QByteArray registerName = QByteArray(prefix) + "RegisterHandler";
        const auto registerHandler = m_plugin.get<XDISEARCH_RegisterHandler_t>(registerName.constData());
        // The handlers are registered before connecting, otherwise messages sent while connecting,
        // such as message 1, would be lost. They pass as void pointers, so the compiler does not
        // notice if their parameters stop matching what the plug-in calls.
        registerHandler(object.handle, 0, reinterpret_cast<void *>(&onMessage), &received);
        registerHandler(object.handle, 1, reinterpret_cast<void *>(&onStream), &received);
        const QByteArray connectName = QByteArray(prefix) + "Connect";
        return m_plugin.get<XDISEARCH_Connect_t>(connectName.constData())(object.handle, connection(port)) == 1;
    }

    // A playback request as XML. The tests use type 1 to play, 0 to pause and 4 to step one frame.
    QString playback(int type, const QDateTime &time, float speed = 1)
    {
        CXDISearchPlaybackParam param;
        param.PlaybackType = type;
        param.PlaybackTime = time;
        param.Speed = speed;
        param.IsStop = false;
        param.StreamQuality = 2;
        return CXmlSerializer::ToXml(&param);
    }

    // A search over exactly the recorded hour. Channels count from 0. The text searches pass no
    // event types and use the filter instead.
    QString events(const std::list<int> &channels, const std::list<int> &types, const QString &filter = QString())
    {
        CXDISearchEventParam param;
        param.StartTime = at(10, 0);
        param.EndTime = at(11, 0);
        param.Channels = channels;
        param.EventTypes = types;
        param.Filter = filter;
        return CXmlSerializer::ToXml(&param);
    }

private slots:
    void initTestCase()
    {
        // The handle was opened when the test object was constructed; a null one ends the run
        // here, before a test looks up a function in it.
        QVERIFY2(m_plugin.handle, dlerror());
        if (const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg")}); !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        m_clip = m_folder.filePath(QStringLiteral("clip.h264"));
        QProcess ffmpeg;
        // Two seconds at 30 frames a second make 60 pictures, with a key frame at least every 30,
        // so one per second. The bitstream filter puts an access unit delimiter before each
        // picture, which marks the picture borders in the raw H.264 file.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("testsrc=size=640x360:rate=30"), QStringLiteral("-t"),
                      QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
                      QStringLiteral("30"), QStringLiteral("-bsf:v"), QStringLiteral("h264_metadata=aud=insert"),
                      QStringLiteral("-f"), QStringLiteral("h264"), m_clip});
        // False both when ffmpeg did not start and when it ran over a minute, so the exit code is
        // read only from a finished process.
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
    }

    // Each play is announced by message 5 and restarts the frames from its time: frames the
    // device still sends under the previous request never reach the handler.
    void playbackFollowsTheLastRequest()
    {
        DevicePeer device;
        if (!startDevice(device))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        // Declared before the object on purpose: locals go in reverse order, so the object is
        // closed while the handlers' target still exists. The other tests keep this order too.
        Received received;
        Object search {m_plugin};
        QVERIFY(open(search, 1, "XDISEARCH_", received, device.port()));
        // Connected is reported once the media answer is in and the device starts playback on
        // its side.
        QTRY_COMPARE_WITH_TIMEOUT(received.count(1), 1, 15000);
        // The device starts playback on its side once its media answer is in.
        QVERIFY(
            device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x3000) && word(payloadOf(r), 4) == 0; }));
        const auto openStream = m_plugin.get<XDISEARCH_OpenStream_t>("XDISEARCH_OpenStream");
        for (int channel : {0, 1})
            QVERIFY(openStream(search.handle, StreamRecordText<CXDISearchStreamParam>(1, channel)));
        // Streams 0 and 1 were opened above, so 1 has to be reported open and 2 below not.
        QVERIFY(m_plugin.get<XDISEARCH_IsStreamOpened_t>("XDISEARCH_IsStreamOpened")(
            search.handle, StreamRecordText<CXDISearchStreamParam>(-1, 1)));
        QVERIFY(!m_plugin.get<XDISEARCH_IsStreamOpened_t>("XDISEARCH_IsStreamOpened")(
            search.handle, StreamRecordText<CXDISearchStreamParam>(-1, 2)));
        m_plugin.get<XDISEARCH_SetViewLayout_t>("XDISEARCH_SetViewLayout")(search.handle, 4);
        // Compared without waiting: one message 3 for each of the two opened streams and one
        // message 60 for the layout must have been delivered by the time the calls returned.
        QCOMPARE(received.count(3), 2);
        QCOMPARE(received.count(60), 1);

        const auto doPlayback = m_plugin.get<XDISEARCH_DoPlayback_t>("XDISEARCH_DoPlayback");
        doPlayback(search.handle, playback(1, at(10, 10)));
        QCOMPARE(received.count(5), 1);
        QTRY_VERIFY_WITH_TIMEOUT(received.frameCount() > 20, 15000);
        {
            QMutexLocker lock(&received.lock);
            QSet<int> channels;
            for (const Frame &f : received.frames) {
                // All frames since the connection are checked, so this also shows that none
                // arrived before the first play. Playback from 10:10 may run on while the test
                // waits, hence the window of a minute.
                QVERIFY(f.media >= at(10, 10).toSecsSinceEpoch() && f.media < at(10, 11).toSecsSinceEpoch());
                QCOMPARE(f.type, 1u);
                channels << f.channel;
            }
            QCOMPARE(channels, (QSet<int> {0, 1}));
        }

        // Speed step 3 from 10:40: bytes 1 and 4; nothing of 10:10 after the call.
        doPlayback(search.handle, playback(1, at(10, 40), 3.9f));
        QCOMPARE(received.count(5), 2);
        // The mark is taken after the call has returned. Frames below it may still be from 10:10;
        // from it on, a single older frame means that the switch let one through.
        int mark = 0;
        {
            QMutexLocker lock(&received.lock);
            mark = received.frames.size();
        }
        QTRY_VERIFY_WITH_TIMEOUT(received.frameCount() > mark + 20, 15000);
        {
            QMutexLocker lock(&received.lock);
            for (int i = mark; i < received.frames.size(); ++i)
                QVERIFY2(received.frames.at(i).media >= at(10, 40).toSecsSinceEpoch(),
                         qPrintable(QString::number(received.frames.at(i).media)));
        }
        // Word 4 of a 0x3000 request is the action, and 0x3C is the one sent for a play. isRequest
        // stands first in the condition, so word never reads the payload of another, shorter
        // request.
        const auto plays
            = device.select([](const QJsonObject &r) { return isRequest(r, 0x3000) && word(payloadOf(r), 4) == 0x3C; });
        QCOMPARE(plays.size(), 2);
        const QByteArray fast = payloadOf(plays.last());
        // The start time is at offset 8, and the two bytes that carry the speed are at 29 and 30.
        QCOMPARE(word(fast, 8), uint32_t(at(10, 40).toSecsSinceEpoch()));
        QCOMPARE(int(fast.at(29)), 1);
        QCOMPARE(int(fast.at(30)), 4);
        // The device sent stale frames after the switch; they were dropped.
        QVERIFY(device.waitFor([](const QJsonObject &r) {
            return r.value(QStringLiteral("event")).toString() == QLatin1String("playback-end");
        }));

        // Pause: action 1, message 5; next step: action 256 with direction 0, one frame.
        doPlayback(search.handle, playback(0, at(10, 40)));
        QCOMPARE(received.count(5), 3);
        QVERIFY(device.waitFor([](const QJsonObject &r) {
            return isRequest(r, 0x3000) && word(payloadOf(r), 4) == 1 && payloadOf(r).size() == 36;
        }));
        doPlayback(search.handle, playback(4, at(10, 40)));
        QVERIFY(device.waitFor([](const QJsonObject &r) {
            const QByteArray p = payloadOf(r);
            // The size is tested before byte 28 is read, since at() must not go past the end.
            return isRequest(r, 0x3000) && word(p, 4) == 256 && p.size() == 36 && p.at(28) == 0;
        }));
        // Still 3: unlike play and pause, a step is not announced with message 5.
        QCOMPARE(received.count(5), 3);

        // Closing every stream pauses and reports each channel closed.
        m_plugin.get<XDISEARCH_CloseStreamAll_t>("XDISEARCH_CloseStreamAll")(
            search.handle, StreamRecordText<CXDISearchStreamParam>(-1, 0));
        // Two streams were open, so two messages, again without waiting.
        QCOMPARE(received.count(4), 2);
    }

    void thumbnailsAndTimeLines()
    {
        DevicePeer device;
        // Gives single minutes of the day their own flags. Item 600 is 10:00, as 10 * 60 = 600,
        // and the flags for 600 to 603 come back as the status codes checked further down.
        if (!startDevice(device,
                         {QStringLiteral("--item-flags"), QStringLiteral("600=0x24,601=0x06,602=0x03,603=0x01,700=0")}))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        Received received;
        Object search {m_plugin};
        QVERIFY(open(search, 1, "XDISEARCH_", received, device.port()));

        // Three pictures, 10 s apart: one 452-byte request; each picture a record of type 32.
        QCOMPARE(m_plugin.get<XDISEARCH_GetThumbnail_t>("XDISEARCH_GetThumbnail")(search.handle, 0, at(10, 5), 10, 3),
                 1);
        QVERIFY(device.waitFor(request(0x2200)));
        // first() needs a non-empty list, which the wait above guarantees.
        const QByteArray thumbnails = payloadOf(device.select(request(0x2200)).first());
        QCOMPARE(thumbnails.size(), 452);
        QCOMPARE(word(thumbnails, 12), 3u);
        // The wanted times stand one after the other from offset 148: 10:05:00 at 148, 10:05:10 at
        // 152 and 10:05:20 at 156.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(word(thumbnails, 148 + 4 * i), uint32_t(at(10, 5).toSecsSinceEpoch() + 10 * i));
        QTRY_COMPARE_WITH_TIMEOUT(received.frameCount(), 3, 15000);
        {
            QMutexLocker lock(&received.lock);
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(received.frames.at(i).type, 32u);
                QCOMPARE(received.frames.at(i).media, at(10, 5).toSecsSinceEpoch() + 10 * i);
            }
        }

        // A day of minutes from midnight: 1440 items per channel.
        const auto recordStatus = m_plugin.get<XDISEARCH_GetRecordStatus_t>("XDISEARCH_GetRecordStatus");
        CXDISearchRecStatusParam status;
        status.StatusUnit = 7;
        status.Range = 24;
        // Midnight plus a range of 24 hours gives the request an end 86400 seconds later; divided
        // by the 60 in word 8 this makes the 1440 items per channel.
        status.RequestTime = at(0, 0);
        QString out;
        QVERIFY(recordStatus(search.handle, CXmlSerializer::ToXml(&status), &out) > 0);
        QVERIFY(out.contains(QLatin1String("RecordStatus")));
        QVERIFY(device.waitFor(request(0x2000)));
        const QByteArray line = payloadOf(device.select(request(0x2000)).first());
        QCOMPARE(line.size(), 60);
        QCOMPARE(word(line, 8), 60u);
        QCOMPARE(word(line, 12), uint32_t(at(0, 0).toSecsSinceEpoch()));
        QCOMPARE(word(line, 16), uint32_t(at(0, 0).toSecsSinceEpoch() + 86400));
        // word returns an unsigned value, so 0xFFFFFFFF has to be cast before it compares equal to
        // -1.
        QCOMPARE(int32_t(word(line, 20)), -1);
        QCOMPARE(int32_t(word(line, 24)), -1);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(57), 1, 15000);
        {
            QMutexLocker lock(&received.lock);
            QCOMPARE(received.statuses.keys(), (QList<int> {0, 1, 2, 3}));
            QCOMPARE(received.lineStart, at(0, 0).toSecsSinceEpoch());
            QCOMPARE(received.lineCount, 24);
            for (int c = 0; c < 4; ++c) {
                const QVector<int> &codes = received.statuses.value(c);
                QCOMPARE(codes.size(), 1440);
                // Flags 0x24, 0x06, 0x03 and 0x01 at minutes 600 to 603 become codes 23, 20, 21
                // and 22, in that order.
                QCOMPARE(codes.mid(600, 4), (QVector<int> {23, 20, 21, 22}));
                QCOMPARE(codes.at(604), 22); // recorded, flag 0x01
                QCOMPARE(codes.at(700), 0); // inside the hour, unflagged
                QCOMPARE(codes.at(599), 0); // before the recording
                // The zeros must really have been sent: without an overlap array the channel would
                // have no entry, and an empty vector differs from 1440 zeros.
                QCOMPARE(received.overlaps.value(c), QVector<int>(1440, 0));
            }
        }

        // The recorded range: once at once and once with the device's answer; no overlap.
        status.StatusUnit = 6;
        QVERIFY(recordStatus(search.handle, CXmlSerializer::ToXml(&status), &out) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(56), 2, 15000);
        // Held to the end of the test. As the last local it is released first, before the object
        // is closed, so a handler called during closing would not block on it.
        QMutexLocker lock(&received.lock);
        for (const REC_START_END_INFO &range : received.ranges) {
            QCOMPARE(range.first, at(10, 0));
            QCOMPARE(range.last, at(11, 0));
            QVERIFY(range.overlap_start.isNull());
            QVERIFY(range.overlap_end.isNull());
        }
    }

    // Three kinds of search on one connection, each a count followed by a list that arrives as
    // text. The steps build on one another: the lists rely on the last count, and the states set
    // on the device stay in force until the next command.
    void eventVaAndPosSearches()
    {
        DevicePeer device;
        if (!startDevice(device,
                         {QStringLiteral("--events"), QStringLiteral("45"), QStringLiteral("--search-states"),
                          QStringLiteral("1,1,4")}))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        Received received;
        Object search {m_plugin};
        QVERIFY(open(search, 1, "XDISEARCH_", received, device.port()));

        const auto eventCount = m_plugin.get<XDISEARCH_GetEventCount_t>("XDISEARCH_GetEventCount");
        const auto eventList = m_plugin.get<XDISEARCH_GetEvents_t>("XDISEARCH_GetEvents");
        int count = -1;
        QString text;
        // A list before any count sends nothing.
        QVERIFY(!eventList(search.handle, events({2}, {1}), text));
        QVERIFY(eventCount(search.handle, events({2}, {1}), count));
        QCOMPARE(count, 45);
        QVERIFY(eventList(search.handle, events({2}, {1}), text));
        // The list request repeats the count of 45 in word 24, and the four words from offset 164
        // hold one mask per channel. Channel 2 is at 164 + 8 = 172 with the event asked for; the
        // channels not asked for carry 0x8000.
        const QByteArray list = payloadOf(device.select(request(0x2100)).first());
        QCOMPARE(word(list, 24), 45u);
        QCOMPARE(word(list, 160), 4u);
        QCOMPARE(word(list, 164 + 8), 0x01u);
        for (int c : {0, 1, 3})
            QCOMPARE(word(list, 164 + 4 * c), 0x8000u);
        const QStringList items = text.split(QLatin1Char(','));
        QCOMPARE(items.size(), 45);
        // The text counts channels from 1, so channel 2 of the request appears as 3, followed by
        // the event type 1.
        QVERIFY2(text.startsWith(QLatin1String("3|1|2026-03-02|10:20:00")), qPrintable(text.left(80)));
        // One count and one list have run by now, and together they account for exactly three of
        // these records.
        QCOMPARE(device
                     .select([](const QJsonObject &r) {
                         return r.value(QStringLiteral("label")).toString() == QLatin1String("event-list");
                     })
                     .size(),
                 3);

        // A list over other channels than the last count's counts them first.
        const int counts = device.select(request(0x2101)).size();
        text.clear();
        QVERIFY(eventList(search.handle, events({0}, {1}), text));
        QCOMPARE(device.select(request(0x2101)).size(), counts + 1);
        QVERIFY(text.startsWith(QLatin1String("1|1|")));

        // A search the device failed (state 0) ends at once: a wait of its 300 s would run past
        // this test's time-out.
        QVERIFY(device.command(QStringLiteral("STATES 0")));
        // Cleared so that the check for empty text shows that the failed search wrote nothing, and
        // not what the last list left.
        text.clear();
        QVERIFY(!eventList(search.handle, events({0}, {1}), text));
        QVERIFY(text.isEmpty());
        // Lets searches finish again; the VA and POS searches below would otherwise fail as well.
        QVERIFY(device.command(QStringLiteral("STATES 4")));

        // VA: bits 0x22 are tampering (11).
        QVERIFY(m_plugin.get<XDISEARCH_GetVAEventCount_t>("XDISEARCH_GetVAEventCount")(search.handle, events({1}, {11}),
                                                                                       count));
        QCOMPARE(count, 45);
        text.clear();
        QVERIFY(m_plugin.get<XDISEARCH_GetVAEvents_t>("XDISEARCH_GetVAEvents")(search.handle, events({1}, {11}), text));
        QVERIFY2(text.startsWith(QLatin1String("2|11|2026-03-02|10:30:00")), qPrintable(text.left(80)));

        // POS: the keyword in every entry; lines joined by CR LF; separators in a text become spaces.
        const QString filter = QStringLiteral("WholeWord=0,CaseSensitive=0,Keyword=TOTAL");
        QVERIFY(m_plugin.get<XDISEARCH_GetPosEventCount_t>("XDISEARCH_GetPosEventCount")(
            search.handle, events({1, 2}, {}, filter), count));
        QCOMPARE(count, 45);
        const QByteArray pos = payloadOf(device.select(request(0x2300)).first());
        // A 60-byte head and one 1080-byte entry per channel, 2220 bytes for two.
        QCOMPARE(pos.size(), 60 + 2 * 1080);
        // The entries start at 60 and 1140. Each begins with its channel, here 1 and 2 just as
        // they were passed, and has the keyword's length at offset 52 and its text at 56.
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(word(pos, 60 + 1080 * k), uint32_t(k + 1));
            QCOMPARE(word(pos, 60 + 1080 * k + 52), 5u);
            // The explicit length of 6 keeps the closing zero byte in the comparison; without it
            // the literal would end at TOTAL.
            QCOMPARE(pos.mid(60 + 1080 * k + 56, 6), QByteArray("TOTAL\0", 6));
        }
        text.clear();
        QVERIFY(m_plugin.get<XDISEARCH_GetPosEvents_t>("XDISEARCH_GetPosEvents")(search.handle,
                                                                                 events({1, 2}, {}, filter), text));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 45);
        QCOMPARE(lines.first(), QStringLiteral("1;TOTAL 12.50;2026-03-02 10:30:00"));
        // The semicolon separates the fields of a line, so left in the text it would shift the
        // date into the wrong field.
        QVERIFY(device.command(QStringLiteral("POSTEXT A;B")));
        text.clear();
        QVERIFY(m_plugin.get<XDISEARCH_GetPosEvents_t>("XDISEARCH_GetPosEvents")(search.handle,
                                                                                 events({1, 2}, {}, filter), text));
        QVERIFY2(text.startsWith(QLatin1String("1;A B;2026-03-02 10:30:00")), qPrintable(text.left(80)));
    }

    // The estimate of the search object: one message 73 with the sum of the answers.
    void searchEstimatesTheExportSize()
    {
        DevicePeer device;
        if (!startDevice(device, {QStringLiteral("--backup-sizes"), QStringLiteral("8")}))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        Received received;
        Object search {m_plugin};
        QVERIFY(open(search, 1, "XDISEARCH_", received, device.port()));
        CXDIExportCalcSizeParam size;
        size.StartTime = at(10, 0);
        size.EndTime = at(10, 1);
        size.Channels = {0};
        QCOMPARE(m_plugin.get<XDISEARCH_CalcExportDataSize_t>("XDISEARCH_CalcExportDataSize")(
                     search.handle, CXmlSerializer::ToXml(&size)),
                 1ull);
        QMutexLocker lock(&received.lock);
        // The 8 given to the device counts units of 1048576 bytes, which makes 8388608. The list
        // is compared without waiting, so the message must come before the call returns.
        QCOMPARE(received.sizes, (QList<unsigned long long> {8388608ull}));
    }

    // Start: the growing size, 70, the window's frames; the device's 100 % brings the one
    // 204-byte stop and 71. A second export asks the size again; a caller's stop gives no 71.
    void exportRunsTheBackupToItsEnd()
    {
        DevicePeer device;
        if (!startDevice(device,
                         {QStringLiteral("--backup-sizes"), QStringLiteral("3,4"), QStringLiteral("--live-fps"),
                          QStringLiteral("30"), QStringLiteral("--backup-pace"), QStringLiteral("0.002")}))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        Received received;
        Object exporter {m_plugin};
        QVERIFY(open(exporter, 3, "XDIEXPORT_", received, device.port()));
        // A stream asked for is open at once: the program's wait for it used to run out its 10 s.
        CXDISearchStreamParam stream;
        stream.Channel = 0;
        stream.StreamDataType = XDI_STREAM_DATA_VIDEO;
        const QString streamXml = CXmlSerializer::ToXml(&stream);
        QCOMPARE(m_plugin.get<XDIEXPORT_OpenStream_t>("XDIEXPORT_OpenStream")(exporter.handle, streamXml), 1);
        QCOMPARE(m_plugin.get<XDIEXPORT_IsStreamOpened_t>("XDIEXPORT_IsStreamOpened")(exporter.handle, streamXml), 1);
        CXDIExportInfoParam info;
        info.StartTime = at(10, 0);
        info.EndTime = at(10, 0, 20);
        info.Channels = {0};
        const QString xml = CXmlSerializer::ToXml(&info);
        const auto start = m_plugin.get<XDIEXPORT_Start_t>("XDIEXPORT_Start");
        QCOMPARE(start(exporter.handle, xml), 1);
        QCOMPARE(m_plugin.get<XDIEXPORT_IsStarted_t>("XDIEXPORT_IsStarted")(exporter.handle), 1);
        {
            QMutexLocker lock(&received.lock);
            // A running sum, not the single answers: 3 * 1048576 = 3145728, then with the 4 added
            // 7340032.
            QCOMPARE(received.sizes, (QList<unsigned long long> {3145728ull, 7340032ull}));
            // Message 70 has to follow the last size, so a receiver knows the full size when the
            // export begins.
            QVERIFY(received.messages.indexOf(70) > received.messages.lastIndexOf(73));
        }
        QVERIFY(device.waitFor(request(0x4001)));
        const QByteArray begin = payloadOf(device.select(request(0x4001)).first());
        // A begin request is the 204 bytes of a stop plus 96 more for the one channel. This
        // difference in size is how stopsAtOnceSendOneStop tells the two apart.
        QCOMPARE(begin.size(), 204 + 96);
        QCOMPARE(word(begin, 12), 1u);
        QCOMPARE(word(begin, 20), uint32_t(at(10, 0).toSecsSinceEpoch()));
        QCOMPARE(word(begin, 200), 1u);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(71), 1, 60000);
        // Twenty seconds at the 30 frames a second set on the device give 600, so by message 71 no
        // frame may be missing or doubled.
        QCOMPARE(received.frameCount(), 20 * 30);
        // The second argument is the number of matches to wait for: the begin and the stop.
        QVERIFY(device.waitFor(request(0x4001), 2));
        const QByteArray stop = payloadOf(device.select(request(0x4001)).last());
        QCOMPARE(stop.size(), 204);
        QCOMPARE(word(stop, 12), 0x80u);
        QCOMPARE(m_plugin.get<XDIEXPORT_IsStarted_t>("XDIEXPORT_IsStarted")(exporter.handle), 0);
        {
            QMutexLocker lock(&received.lock);
            QVERIFY(received.messages.indexOf(70) < received.messages.indexOf(71));
        }

        // The next size calculation asks the device again.
        CXDIExportCalcSizeParam size;
        size.StartTime = at(10, 0);
        size.EndTime = at(10, 1);
        size.Channels = {0};
        // Here the sum is the return value itself, while the search object's function returned 1
        // and gave the sum in message 73.
        QCOMPARE(m_plugin.get<XDIEXPORT_CalcDataSize_t>("XDIEXPORT_CalcDataSize")(exporter.handle,
                                                                                  CXmlSerializer::ToXml(&size)),
                 7340032ull);
        // One size request from the start and one from this call, so the earlier result was not
        // reused.
        QCOMPARE(device.select(request(0x4000)).size(), 2);

        // Stopped by the caller midway: one stop request, no 71.
        info.EndTime = at(10, 5);
        QCOMPARE(start(exporter.handle, CXmlSerializer::ToXml(&info)), 1);
        // The 600 frames of the first export are still in the list; the limit of 630 therefore
        // means just over 30 of the second.
        QTRY_VERIFY_WITH_TIMEOUT(received.frameCount() > 20 * 30 + 30, 30000);
        m_plugin.get<XDIEXPORT_Stop_t>("XDIEXPORT_Stop")(exporter.handle);
        QVERIFY(device.waitFor(
            [](const QJsonObject &r) {
                return r.value(QStringLiteral("event")).toString() == QLatin1String("backup-stopped");
            },
            1, 30000));
        QVERIFY(device.waitFor(request(0x4001), 4));
        // Begin and stop of both exports. The exact count after the wait would show a second stop.
        QCOMPARE(device.select(request(0x4001)).size(), 4);
        // Still the one from the first export.
        QCOMPARE(received.count(71), 1);
        QCOMPARE(m_plugin.get<XDIEXPORT_IsStarted_t>("XDIEXPORT_IsStarted")(exporter.handle), 0);
    }

    // A caller's stop and the device's end at once: one stop request goes out.
    void stopsAtOnceSendOneStop()
    {
        DevicePeer device;
        if (!startDevice(device, {QStringLiteral("--backup-sizes"), QStringLiteral("1")}))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        Received received;
        Object exporter {m_plugin};
        QVERIFY(open(exporter, 3, "XDIEXPORT_", received, device.port()));
        CXDIExportInfoParam info;
        info.StartTime = at(10, 0);
        info.EndTime = at(10, 0, 2);
        info.Channels = {0};
        const auto start = m_plugin.get<XDIEXPORT_Start_t>("XDIEXPORT_Start");
        const auto stop = m_plugin.get<XDIEXPORT_Stop_t>("XDIEXPORT_Stop");
        // Which stop comes first depends on timing, so the race is repeated to meet different
        // orders.
        for (int round = 0; round < 5; ++round) {
            // The device's log grows over the rounds, so each round looks only at the records from
            // this index on.
            const int before = device.select(request(0x4001)).size();
            QCOMPARE(start(exporter.handle, CXmlSerializer::ToXml(&info)), 1);
            // The device finishes within moments; two callers race it.
            std::thread a([&] { stop(exporter.handle); });
            std::thread b([&] { stop(exporter.handle); });
            // Both threads are joined before the next check: a failing check returns from the
            // test, and destroying a thread that is still joinable ends the program.
            a.join();
            b.join();
            QTRY_VERIFY_WITH_TIMEOUT(!m_plugin.get<XDIEXPORT_IsStarted_t>("XDIEXPORT_IsStarted")(exporter.handle),
                                     15000);
            QVERIFY(device.waitFor(request(0x4001), before + 2));
            // The wait above is satisfied by the first stop. These 200 ms give a surplus one time
            // to arrive, or it would be missed.
            QTest::qWait(200);
            const auto controls = device.select(request(0x4001));
            int stops = 0;
            for (int i = before; i < controls.size(); ++i)
                stops += payloadOf(controls.at(i)).size() == 204 ? 1 : 0;
            QCOMPARE(stops, 1);
        }
    }

    // An export stopped after the device dropped leaves the object ready: once the device is back
    // the next export on the same object begins.
    void exportAfterTheDeviceDroppedBegins()
    {
        DevicePeer device;
        // A slow pace and a window of ten minutes keep the export running until the device is
        // stopped under it.
        const QStringList slow {QStringLiteral("--backup-sizes"), QStringLiteral("1"), QStringLiteral("--backup-pace"),
                                QStringLiteral("0.05")};
        if (!startDevice(device, slow))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start"));
        // Kept because the second device has to listen on the same port as the first.
        const int port = device.port();
        Received received;
        Object exporter {m_plugin};
        QVERIFY(open(exporter, 3, "XDIEXPORT_", received, port));
        CXDIExportInfoParam info;
        info.StartTime = at(10, 0);
        info.EndTime = at(10, 10);
        info.Channels = {0};
        const auto start = m_plugin.get<XDIEXPORT_Start_t>("XDIEXPORT_Start");
        const auto isStarted = m_plugin.get<XDIEXPORT_IsStarted_t>("XDIEXPORT_IsStarted");
        const auto isConnected = m_plugin.get<XDIEXPORT_IsConnected_t>("XDIEXPORT_IsConnected");
        QCOMPARE(start(exporter.handle, CXmlSerializer::ToXml(&info)), 1);
        QVERIFY(device.waitFor(request(0x4001)));
        device.stop();
        // The loss of the connection must have been noticed before the stop, otherwise this would
        // test an ordinary stop.
        QTRY_VERIFY_WITH_TIMEOUT(!isConnected(exporter.handle), 60000);
        m_plugin.get<XDIEXPORT_Stop_t>("XDIEXPORT_Stop")(exporter.handle);
        // The stop has to end the export by itself, as there is no device left to answer it.
        QCOMPARE(isStarted(exporter.handle), 0);

        DevicePeer back;
        QString error;
        // Started directly and not through startDevice, which has no way to pass a fixed port.
        QVERIFY2(back.start(QStringList {QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"),
                                         QStringLiteral("4"), QStringLiteral("--clip"), m_clip,
                                         QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(kStart).arg(kEnd)}
                                + slow,
                            &error, port),
                 qPrintable(error));
        // The same handle is connected again, without creating a new object or registering the
        // handlers anew.
        QCOMPARE(m_plugin.get<XDIEXPORT_Connect_t>("XDIEXPORT_Connect")(exporter.handle, connection(port)), 1);
        QCOMPARE(start(exporter.handle, CXmlSerializer::ToXml(&info)), 1);
        // Asked of the second device, which has a log of its own, so the first export's begin
        // request cannot satisfy it.
        QVERIFY(back.waitFor(request(0x4001)));
        m_plugin.get<XDIEXPORT_Stop_t>("XDIEXPORT_Stop")(exporter.handle);
        QCOMPARE(isStarted(exporter.handle), 0);
    }

    // The object of kind 4 can be created and closed, but each operation tried here returns 0. No
    // device is needed for that.
    void setupFailsEveryOperation()
    {
        Received received;
        unsigned long long setup = m_plugin.get<XDICreate_t>("XDICreate")(4);
        QVERIFY(setup);
        const auto registerHandler = m_plugin.get<XDISETUP_RegisterHandler_t>("XDISETUP_RegisterHandler");
        registerHandler(setup, 0, reinterpret_cast<void *>(&onMessage), &received);
        registerHandler(setup, 1, reinterpret_cast<void *>(&onStream), &received);
        QCOMPARE(m_plugin.get<XDISETUP_Connect_t>("XDISETUP_Connect")(setup, QStringLiteral("<ConnectionInfo/>")), 0);
        QCOMPARE(m_plugin.get<XDISETUP_IsConnected_t>("XDISETUP_IsConnected")(setup), 0);
        QCOMPARE(m_plugin.get<XDISETUP_ShowSetup_t>("XDISETUP_ShowSetup")(setup), 0);
        QCOMPARE(m_plugin.get<XDISETUP_OpenSetup_t>("XDISETUP_OpenSetup")(setup, QString()), 0);
        QCOMPARE(m_plugin.get<XDISETUP_UpgradeFirmware_t>("XDISETUP_UpgradeFirmware")(setup), 0);
        QCOMPARE(m_plugin.get<XDISETUP_UpgradeFirmware2_t>("XDISETUP_UpgradeFirmware2")(setup, nullptr, 1,
                                                                                        QStringLiteral("f.bin")),
                 0);
        QCOMPARE(m_plugin.get<XDISETUP_Connect2_t>("XDISETUP_Connect2")(setup, QString(), 80, QString(), QString()), 0);
        m_plugin.get<XDIClose_t>("XDIClose")(&setup);
        // The handle goes in by address, and closing sets it to 0.
        QCOMPARE(setup, 0ull);
        // Checked after closing, so a message 80 sent during the close would count as well.
        QCOMPARE(received.count(80), 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it has to be
// included at the end, after the class; without it the program does not link.
QTEST_MAIN(tst_SdkRecorded)
#include "tst_sdkrecorded.moc"
