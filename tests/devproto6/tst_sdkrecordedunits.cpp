// The readers of recorded-data answers, the time-line codes, the POS filter and the setup object,
// fed in process; and export frames racing the export slot's clearing (run under ASan).
#include "SdkPackets.h"

#include "SDKDevice.h"
#include "SdkRecordedWire.h"
#include "XDIExportObject.h"
#include "XDISetup.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

using namespace SdkWire;

namespace {

// A time line of `channels` x `items` flags (all `flag`), unit `unit`, over [start, end).
QByteArray timeLine(uint32_t unit, int32_t start, int32_t end, uint32_t channels, uint32_t items, uint16_t flag = 1)
{
    // A 56-byte head is followed by two bytes per flag: 2 channels of 3 items make 56 + 12 = 68
    // bytes. The bytes not written below stay zero.
    QByteArray payload(56 + 2 * channels * items, '\0');
    putWord(payload, 4, unit);
    putWord(payload, 8, uint32_t(start));
    putWord(payload, 12, uint32_t(end));
    putWord(payload, 24, items);
    putWord(payload, 28, channels);
    // Each flag is stored low byte first, so 0x0124 becomes 24 01.
    for (uint32_t i = 0; i < channels * items; ++i) {
        payload[56 + 2 * i] = char(flag & 0xFF);
        payload[57 + 2 * i] = char(flag >> 8);
    }
    // An answer's code is the request's code with the top bit set: 0x2000 asks for a time line and
    // 0x80002000 brings it.
    return packet(0x80002000, payload);
}

// The pointer lasts only as long as the array lives unchanged, which is why the tests keep each
// packet in a named variable.
const uint8_t *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

// Collects what the handlers receive. The handlers are static so that they can be registered as
// plain function pointers, with the object passed as context; it must therefore outlive the
// registration. The lock guards both fields, since stream callbacks arrive on a network thread in
// the export test.
struct Messages
{
    QMutex lock;
    QList<QPair<uint32_t, unsigned long long>> messages;
    int streams = 0;
    static void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
    {
        auto *self = static_cast<Messages *>(context);
        QMutexLocker locker(&self->lock);
        self->messages << qMakePair(message->type, (unsigned long long)message->param1);
    }
    static void onStream(unsigned long long, _XDISTREAMDATA *, void *context)
    {
        auto *self = static_cast<Messages *>(context);
        QMutexLocker locker(&self->lock);
        ++self->streams;
    }
};

} // namespace

// Offsets here count from the start of the payload until packet() has wrapped it. After that each
// one shifts by the 36-byte packet header: the word at payload offset 4 is then at 40. Qt Test
// calls a slot once for each row of the _data slot of the same name.
class tst_SdkRecordedUnits : public QObject
{
    Q_OBJECT

private slots:
    // Most rows set two bits, to show which status wins. 0x01 alone gives 22, but adding 0x02
    // gives 21. 0x04 is in both 0x06 and 0x24, which give 20 and 23, so that bit does not settle
    // the status by itself.
    void itemStatus_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("status");
        QTest::newRow("0x24") << 0x24 << 23;
        QTest::newRow("0x06") << 0x06 << 20;
        QTest::newRow("0x18") << 0x18 << 22;
        QTest::newRow("0x03") << 0x03 << 21;
        QTest::newRow("0x01") << 0x01 << 22;
        QTest::newRow("none") << 0x00 << 0;
    }
    void itemStatus()
    {
        QFETCH(int, flags);
        QFETCH(int, status);
        QCOMPARE(timeLineStatus(uint16_t(flags)), status);
    }

    void timeLineUnits_data()
    {
        QTest::addColumn<uint32_t>("unit");
        QTest::addColumn<int>("message");
        QTest::newRow("unit 0 is minutes") << 0u << 57;
        QTest::newRow("unit 61 is half hours") << 61u << 58;
        QTest::newRow("a day") << 86400u << 59;
        QTest::newRow("unit 90000 is ignored") << 90000u << 0;
    }
    void timeLineUnits()
    {
        QFETCH(uint32_t, unit);
        QFETCH(int, message);
        // Two days with only three items per channel. The expected counts follow the span and not
        // the items: 172800 / 86400 = 2 for days, and 172800 / 3600 = 48 for the two finer units.
        const QByteArray line = timeLine(unit, 0, 86400 * 2, 2, 3);
        TimeLine read;
        QVERIFY(readTimeLine(bytesOf(line), size_t(line.size()), read));
        const TimeLineCodes codes = timeLineCodes(read, false, 0, 0);
        QCOMPARE(codes.message, message);
        if (message == 59)
            QCOMPARE(codes.count, int64_t(2));
        if (message == 57 || message == 58)
            QCOMPARE(codes.count, int64_t(48));
        if (message) {
            // One row per channel and one status per item. The flag is 1 throughout, which
            // itemStatus maps to 22.
            QCOMPARE(int(codes.status.size()), 2);
            QCOMPARE(codes.status[1], (std::vector<int32_t> {22, 22, 22}));
        }
    }

    // The repeated hour of a day of minutes: 120 to 180 inclusive; one that ends after the span
    // runs to the last item.
    void overlapMinutes_data()
    {
        // With a unit of 60 seconds and a start of 0, the index is the time divided by 60. 7200 to
        // 10800 gives 120 to 180, which is 61 items as both ends count. 84000 to 87600 would give
        // 1400 to 1460, so it stops at 1439, the last of 1440.
        QTest::addColumn<int64_t>("dstStart");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("inside") << int64_t(120 * 60) << 120 << 180;
        QTest::newRow("past the end") << int64_t(1400 * 60) << 1400 << 1439;
    }
    void overlapMinutes()
    {
        QFETCH(int64_t, dstStart);
        QFETCH(int, first);
        QFETCH(int, last);
        const QByteArray line = timeLine(60, 0, 86400, 1, 1440);
        TimeLine read;
        QVERIFY(readTimeLine(bytesOf(line), size_t(line.size()), read));
        const TimeLineCodes codes = timeLineCodes(read, true, dstStart, dstStart + 3600);
        QCOMPARE(int(codes.overlap.size()), 1);
        // Goes over the whole day, so a flag set outside the repeated hour fails as well as one
        // missing inside it.
        for (int i = 0; i < 1440; ++i)
            QCOMPARE(codes.overlap[0][size_t(i)], i >= first && i <= last ? 1 : 0);
        // Without a daylight-saving end nothing is flagged.
        QCOMPARE(timeLineCodes(read, false, dstStart, dstStart + 3600).overlap[0], std::vector<int32_t>(1440, 0));
    }

    void emptyTimeLines()
    {
        // No channels at 60 items each is a valid line that gives no rows. Three channels with no
        // items, further down, must still give three rows, each of them empty, so that a row can
        // be looked up by channel.
        const QByteArray none = timeLine(60, 0, 3600, 0, 60);
        TimeLine read;
        QVERIFY(readTimeLine(bytesOf(none), size_t(none.size()), read));
        QVERIFY(timeLineCodes(read, false, 0, 0).status.empty());
        const QByteArray empty = timeLine(60, 0, 3600, 3, 0);
        QVERIFY(readTimeLine(bytesOf(empty), size_t(empty.size()), read));
        const TimeLineCodes codes = timeLineCodes(read, false, 0, 0);
        QCOMPARE(int(codes.status.size()), 3);
        QVERIFY(codes.status[2].empty());
    }

    // Counts that promise more than the payload holds are refused, not followed.
    void listsWithinTheirPayload()
    {
        QByteArray line = timeLine(60, 0, 3600, 2, 60);
        line.chop(2);
        // The packet header is corrected to the shortened size, 330 - 36 = 294. Only the counts
        // now disagree with the data, so the refusal has to come from comparing 56 + 240 with 294.
        putWord(line, 4, uint32_t(line.size() - 36));
        TimeLine read;
        QVERIFY(!readTimeLine(bytesOf(line), size_t(line.size()), read));

        // A line of more channels than any recorder has, with an empty table.
        const QByteArray many = timeLine(60, 0, 3600, 600000000u, 0);
        // With zero items the table needs no bytes whatever the channel count, so a size check
        // alone would accept this line. It takes a limit on the channels to avoid building 600
        // million empty rows.
        QVERIFY(!readTimeLine(bytesOf(many), size_t(many.size()), read));

        QByteArray overlap(24 + 8, '\0');
        putWord(overlap, 4, 3); // three ids, room for two
        QByteArray answer = packet(0x80007000, overlap);
        std::vector<int> ids;
        QVERIFY(!readOverlapIds(bytesOf(answer), size_t(answer.size()), ids));
        // In the whole packet the count is at 36 + 4 and the ids start at 36 + 24. Two ids fill
        // the payload exactly, and 0xFFFFFFFF comes back as -1 since ids are signed.
        putWord(answer, 40, 2);
        putWord(answer, 60, 7);
        putWord(answer, 64, uint32_t(-1));
        QVERIFY(readOverlapIds(bytesOf(answer), size_t(answer.size()), ids));
        QCOMPARE(ids, (std::vector<int> {7, -1}));

        QByteArray events(16 + 40, '\0');
        putWord(events, 12, 2);
        QByteArray list = packet(0x80002100, events);
        std::vector<EventEntry> entries;
        QVERIFY(!readEventList(bytesOf(list), size_t(list.size()), entries));
        // Offset 44 is payload offset 8. The count still says 2, yet the answer is now accepted
        // and leaves the list empty.
        putWord(list, 44, 1); // an area result carries no events
        QVERIFY(readEventList(bytesOf(list), size_t(list.size()), entries));
        QVERIFY(entries.empty());

        QByteArray meta(48 + 1080, '\0');
        putWord(meta, 44, 2);
        const QByteArray pos = packet(0x80002300, meta);
        uint32_t count = 0;
        // Without a list to fill, only the count is read, and it may exceed the entries present.
        // Asking for the entries needs 2 * 1080 bytes where 1080 are present, so the second call
        // fails.
        QVERIFY(readMetaAnswer(bytesOf(pos), size_t(pos.size()), count, nullptr, true));
        QCOMPARE(count, 2u);
        QVERIFY(!readMetaAnswer(bytesOf(pos), size_t(pos.size()), count, &entries, true));

        // A thumbnail whose data passes its payload.
        QByteArray picture(40 + 10, '\0');
        // The picture claims 11 bytes after its 40-byte head and has 10, so it is over by a single
        // byte.
        putWord(picture, 16, 11);
        const QByteArray thumbnail = packet(0x80002200, picture);
        Thumbnail t;
        QVERIFY(!readThumbnail(bytesOf(thumbnail), size_t(thumbnail.size()), t));
        // A packet whose header claims more than was handed over.
        QVERIFY(!readBackupSize(bytesOf(thumbnail), size_t(thumbnail.size() - 1), count));
    }

    void posTextFillsItsField()
    {
        // The text starts 56 bytes into the entry and runs to its end: 56 + 1024 = 1080. No zero
        // byte terminates it, so the reader has to take the length from the field and must not
        // search for an end.
        QByteArray meta(48 + 1080, '\0');
        putWord(meta, 44, 1);
        putWord(meta, 48, 1);
        meta.replace(48 + 56, 1024, QByteArray(1024, 'x'));
        const QByteArray pos = packet(0x80002300, meta);
        uint32_t count = 0;
        std::vector<EventEntry> entries;
        QVERIFY(readMetaAnswer(bytesOf(pos), size_t(pos.size()), count, &entries, true));
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries[0].text.size(), size_t(1024));
    }

    // The filter is split at commas first, and a part counts only if it is the exact name, one
    // equals sign and a value. Hence "Keyword=a=b" gives nothing, while "Keyword=a,b" gives "a"
    // and leaves "b" as a part of its own.
    void filterKeyword_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("alone") << "Keyword=abc"
                               << "abc";
        QTest::newRow("among others") << "WholeWord=1,Keyword=abc,CaseSensitive=1"
                                      << "abc";
        QTest::newRow("no equals") << "Keyword"
                                   << "";
        QTest::newRow("empty") << "Keyword="
                               << "";
        QTest::newRow("two equals") << "Keyword=a=b"
                                    << "";
        QTest::newRow("last wins") << "Keyword=abc,Keyword=xyz"
                                   << "xyz";
        QTest::newRow("case") << "keyword=abc"
                              << "";
        QTest::newRow("comma cuts") << "Keyword=a,b"
                                    << "a";
    }
    void filterKeyword()
    {
        QFETCH(QString, filter);
        QFETCH(QString, keyword);
        // The qualifier is needed: inside the class, the test slot of the same name hides the
        // function.
        QCOMPARE(SdkWire::filterKeyword(filter), keyword);
    }

    // 0 is the answer both for no bits and for 0x03, so the code alone does not tell these apart.
    void eventCodes()
    {
        QCOMPARE(eventCodeOf(0x03), 0);
        QCOMPARE(eventCodeOf(0x00), 0);
        QCOMPARE(eventCodeOf(0x20), 3);
        QCOMPARE(vaCodeOf(0x22), 11);
        QCOMPARE(vaCodeOf(0x80), 12);
    }

    // Progress reaches message handlers as 80, status as 81; stream handlers get nothing.
    void setupReportsFirmwareProgress()
    {
        // Declared before the setup object, so it is still there when that object is destroyed.
        Messages received;
        CXDISetup setup;
        setup.RegisterMessageHandler(&Messages::onMessage, &received);
        setup.RegisterStreamHandler(&Messages::onStream, &received);
        QVERIFY(!setup.Connect(QStringLiteral("<ConnectionInfo/>")));
        QVERIFY(!setup.IsConnected());
        QVERIFY(!setup.ShowSetup());
        // Handlers run before OnProgress returns, since the list is checked below without any
        // wait. The lock is taken only after the last call, because QMutex is not recursive and
        // onMessage locks it on this same thread.
        setup.OnProgress(55);
        static_cast<QXDIFWUpgradeStatusCallback &>(setup).OnStatus(XDI_FWUPGRADE_REASON_DISCONNECTED);
        setup.OnProgress(-1);
        QMutexLocker lock(&received.lock);
        QCOMPARE(received.messages.size(), 3);
        QCOMPARE(received.messages.at(0), qMakePair(80u, 55ull));
        QCOMPARE(received.messages.at(1), qMakePair(81u, 4ull));
        // The parameter is widened to 64 bits, so -1 arrives with every bit set.
        QCOMPARE(received.messages.at(2), qMakePair(80u, ~0ull));
        QCOMPARE(received.streams, 0);
    }

    // Export frames while the slot is cleared: once cleared, no frame reaches the object, which
    // may then go.
    void exportFramesWhileTheSlotClears()
    {
        // Whether a frame is under way when the slot is cleared depends on timing, so the race is
        // run twenty times.
        for (int round = 0; round < 20; ++round) {
            auto device = std::make_shared<SdkDevice>(OPMODE_EXPORT);
            auto *exporter = new CXDIExport;
            Messages received;
            exporter->RegisterStreamHandler(&Messages::onStream, &received);
            // The last argument is the address of the CXDIBase part, which can differ from that of
            // the whole object.
            device->registerExportCallback(&CXDIExport::OnExportStream, &CXDIExport::OnExportEvent, exporter,
                                           reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(exporter)));
            QByteArray frame = packet(0x80001002, framePayload(1, 1, 0, QByteArray(64, 'v')));
            std::atomic<bool> stop {false};
            // Feeds the same frame until told to stop; the COMMAND text is 0x80001002 in decimal.
            // It uses locals of this round by reference and so must be joined before they go. No
            // QVERIFY may stand between here and the join: it returns on failure, and destroying a
            // joinable std::thread ends the program.
            std::thread network([&] {
                _KeyToValues result(20, 1024);
                result.insert("COMMAND", "2147487746");
                result.insert("RESULT", "SUCCESSED");
                while (!stop.load())
                    device->process_response(result, frame.data());
            });
            // Waits until more than ten frames have come through, so that the slot is cleared in
            // full flow. The lock is released on each pass to let the handler count.
            QDeadlineTimer deadline(30000);
            while (!deadline.hasExpired()) {
                QMutexLocker lock(&received.lock);
                if (received.streams > 10)
                    break;
            }
            // Once this returns no callback may still be running or start again, which is what
            // makes the count read next final and the delete below possible.
            device->registerExportCallback(nullptr, nullptr, nullptr, 0);
            int seen = 0;
            {
                QMutexLocker lock(&received.lock);
                seen = received.streams;
            }
            delete exporter;
            // The thread goes on feeding frames for 2 ms after the delete, which gives a late
            // callback time to reach the freed object and be caught.
            QThread::msleep(2);
            stop.store(true);
            network.join();
            QMutexLocker lock(&received.lock);
            QCOMPARE(received.streams, seen);
        }
    }
};

QTEST_GUILESS_MAIN(tst_SdkRecordedUnits)
#include "tst_sdkrecordedunits.moc"
