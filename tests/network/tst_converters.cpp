// The answer converters over answers built by hand: the layouts' edge cases and hostile answers
// that announce more than they carry (no record, and nothing read past the answer: each packet
// lies in a block of exactly its size, so AddressSanitizer sees any read beyond it).
#include "Converters.h"
#include "Framing.h"
#include "Utilities.h"

#include <QTest>

#include <memory>

namespace {

QByteArray u32(uint32_t v)
{
    QByteArray bytes(4, '\0');
    doroze::writeU32(reinterpret_cast<uint8_t *>(bytes.data()), v);
    return bytes;
}

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) % 251 + 1);
    return bytes;
}

QByteArray packet(uint32_t code, const QByteArray &payload)
{
    QByteArray header(36, '\0');
    doroze::writeU32(reinterpret_cast<uint8_t *>(header.data()), code);
    doroze::writeU32(reinterpret_cast<uint8_t *>(header.data()) + 4, uint32_t(payload.size()));
    return header + payload;
}

QByteArray put(QByteArray bytes, int offset, const QByteArray &field)
{
    bytes.replace(offset, field.size(), field);
    return bytes;
}

struct Converted
{
    QByteArray record;
    bool null = true;
    uint32_t size = 0;
    bool intoPacket = false;
};

// Converts a copy of `bytes` held in a block of exactly its size.
Converted convert(uint32_t code, const QByteArray &bytes)
{
    std::unique_ptr<char[]> block(new char[size_t(bytes.size())]);
    memcpy(block.get(), bytes.constData(), size_t(bytes.size()));
    const cvt::Record record = cvt::PacketToSdk::toSdk(code, block.get());
    Converted out;
    out.null = record.first == nullptr;
    out.size = record.second;
    if (record.first) {
        out.record = QByteArray(static_cast<const char *>(record.first), int(record.second));
        out.intoPacket = static_cast<char *>(record.first) >= block.get()
            && static_cast<char *>(record.first) < block.get() + bytes.size();
        if (!out.intoPacket)
            delete_nv_pkt<char>(static_cast<char *>(record.first));
    }
    return out;
}

} // namespace

class tst_Converters : public QObject
{
    Q_OBJECT

private slots:
    void records_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("record");

        const QByteArray login = pattern(80, 1);
        QTest::newRow("login: the first 48 bytes") << 0x80000001u << packet(0x80000001u, login) << login.left(48);

        QByteArray areaHead = u32(9) + u32(1) + u32(1) + u32(2);
        const QByteArray area0 = pattern(164, 2), area1 = pattern(164, 3);
        QTest::newRow("event list, area logs") << 0x80002100u << packet(0x80002100u, areaHead + area0 + area1)
                                               << areaHead + area0.left(144) + area1.left(144);
        QByteArray logHead = u32(9) + u32(1) + u32(0) + u32(2);
        const QByteArray log0 = pattern(40, 4), log1 = pattern(40, 5);
        QTest::newRow("event list, event logs")
            << 0x80002100u << packet(0x80002100u, logHead + log0 + log1) << logHead + log0.left(24) + log1.left(24);

        QByteArray timeline = put(put(pattern(56 + 12, 6), 24, u32(3)), 28, u32(2));
        timeline[32] = 0;
        timeline = put(timeline, 4, u32(1800));
        QByteArray expected = timeline.left(4) + u32(1) + timeline.mid(8, 12) + u32(2) + u32(3) + QByteArray(1, '\0')
            + timeline.mid(56, 12);
        QTest::newRow("timeline 3 x 2, half-hour unit") << 0x80002000u << packet(0x80002000u, timeline) << expected;
        QByteArray wide = put(put(pattern(56 + 24, 7), 24, u32(3)), 28, u32(2));
        wide[32] = 1;
        wide = put(wide, 4, u32(3600));
        expected = wide.left(4) + u32(0) + wide.mid(8, 12) + u32(2) + u32(3) + QByteArray(1, '\1') + wide.mid(56, 24);
        QTest::newRow("timeline 3 x 2 wide, unknown unit") << 0x80002000u << packet(0x80002000u, wide) << expected;

        QByteArray entry = pattern(1080, 8);
        entry.replace(56, 1024, QByteArray(1024, 'x'));
        const QByteArray search = pattern(44, 9) + u32(1) + entry;
        expected = search.left(12) + u32(1) + entry.left(20) + entry.mid(52, 4) + QByteArray(1024, 'x');
        QTest::newRow("search, 1024-byte text") << 0x80002300u << packet(0x80002300u, search) << expected;

        QByteArray liveEvent = pattern(24, 10);
        QTest::newRow("live event") << 0x80005000u << packet(0x80005000u, liveEvent) << liveEvent;
        QByteArray alarm = pattern(14, 11);
        QTest::newRow("alarm status") << 0x80005001u << packet(0x80005001u, alarm) << alarm.left(9) + alarm.mid(12);

        // A fixed part with the length of the bytes after it: the kept head, the length again
        // where the record restates it, then the bytes.
        const QByteArray bytes = pattern(5, 12);
        const QByteArray thumb = put(pattern(40, 13), 16, u32(5)) + bytes;
        QTest::newRow("thumbnail") << 0x80002200u << packet(0x80002200u, thumb) << thumb.left(37) + bytes;
        const QByteArray push = put(pattern(24, 14), 20, u32(5)) + bytes;
        QTest::newRow("push control") << 0x80008000u << packet(0x80008000u, push) << push.left(4) + u32(5) + bytes;
        const QByteArray config = put(pattern(28, 15), 8, u32(5)) + bytes;
        QTest::newRow("camera config") << 0x80009001u << packet(0x80009001u, config) << config.left(8) + u32(5) + bytes;

        // A fixed part with a count, then the entries, each repacked.
        const QByteArray overlap = put(pattern(24, 16), 4, u32(2)) + pattern(8, 17);
        QTest::newRow("overlap info, 2") << 0x80007000u << packet(0x80007000u, overlap)
                                         << overlap.left(8) + overlap.mid(24, 8);
        const QByteArray disk0 = pattern(232, 18), disk1 = pattern(232, 19);
        const QByteArray disks = put(pattern(32, 20), 2, u32(2).left(2)) + disk0 + disk1;
        QTest::newRow("disk info, 2") << 0x80004100u << packet(0x80004100u, disks)
                                      << disks.left(4) + disk0.left(152) + disk0.mid(212, 12) + disk0.mid(228, 2)
                + disk1.left(152) + disk1.mid(212, 12) + disk1.mid(228, 2);
        const QByteArray cam0 = pattern(228, 21), cam1 = pattern(228, 22);
        const QByteArray cams = put(pattern(28, 23), 8, u32(2)) + cam0 + cam1;
        QTest::newRow("camera status, 2") << 0x80009000u << packet(0x80009000u, cams)
                                          << cams.left(12) + cam0.left(73) + cam0.mid(76, 129) + cam0.mid(208, 4)
                + cam1.left(73) + cam1.mid(76, 129) + cam1.mid(208, 4);
    }

    // Each record as the layout repacks it, with its size.
    void records()
    {
        QFETCH(uint, code);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, record);
        const Converted converted = convert(code, answer);
        QVERIFY(!converted.null);
        QCOMPARE(converted.size, uint32_t(record.size()));
        QCOMPARE(converted.record, record);
    }

    // One media entry of 444 bytes becomes 435: the eight stream entries lose a byte each.
    void mediaInformation()
    {
        const QByteArray media = u32(1) + pattern(444, 12);
        const Converted converted = convert(0x80000003u, packet(0x80000003u, media));
        QCOMPARE(converted.size, 439u);
        QCOMPARE(converted.record.left(4), u32(1));
        QCOMPARE(converted.record.mid(4 + 15, 4), media.mid(4 + 16, 4));
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(converted.record.mid(4 + 91 + 43 * k, 3), media.mid(4 + 92 + 44 * k, 3));
            QCOMPARE(converted.record.mid(4 + 91 + 43 * k + 3, 40), media.mid(4 + 92 + 44 * k + 4, 40));
        }
    }

    // A frame answer's record is its own payload: 124 + the stated length.
    void frame()
    {
        const QByteArray payload = put(pattern(124 + 1000, 13), 104, u32(1000));
        const Converted converted = convert(0x80001001u, packet(0x80001001u, payload));
        QCOMPARE(converted.size, 1124u);
        QVERIFY(converted.intoPacket);
        QCOMPARE(converted.record, payload);
    }

    // One interface fills entry 0; the seven other slots stay zero whatever the datagram holds.
    void discoveryOneInterface()
    {
        QByteArray datagram = pattern(580, 14);
        datagram = put(datagram, 8, QByteArray("\x44\x02", 2));
        datagram = put(datagram, 224, u32(1));
        const Converted converted = convert(0x88000000u, datagram);
        QCOMPARE(converted.size, 586u);
        QCOMPARE(converted.record.mid(208, 4), u32(1));
        QCOMPARE(converted.record.mid(212, 4), u32(uint8_t(datagram[228])));
        QCOMPARE(converted.record.mid(216, 39), datagram.mid(229, 39));
        QCOMPARE(converted.record.mid(255, 43 * 7), QByteArray(43 * 7, '\0'));
        QCOMPARE(converted.record.mid(556, 8), datagram.mid(548, 8));
        QCOMPARE(converted.record.mid(584, 2), datagram.mid(578, 2));
    }

    void noRecord_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QByteArray>("answer");
        QByteArray device = put(pattern(800, 15), 280, u32(9));
        device = put(device, 780, u32(0));
        QTest::newRow("network count 9") << 0x80000002u << packet(0x80000002u, device);
        QByteArray cameras = put(put(pattern(800, 16), 280, u32(1)), 780, u32(3));
        QTest::newRow("cameras announced, not sent") << 0x80000002u << packet(0x80000002u, cameras);
        QTest::newRow("2-byte alarm status") << 0x80005001u << packet(0x80005001u, pattern(2, 17));
        QTest::newRow("live event shorter than its words") << 0x80005000u << packet(0x80005000u, pattern(8, 18));
        QTest::newRow("cells beyond 32 bits")
            << 0x80002000u << packet(0x80002000u, put(put(pattern(200, 19), 24, u32(0x10000)), 28, u32(0x10000)));
        QByteArray wrapping = put(put(pattern(56, 26), 24, u32(0x80000000u)), 28, u32(0x80000000u));
        wrapping[32] = 1;
        QTest::newRow("wide cells wrapping 64 bits") << 0x80002000u << packet(0x80002000u, wrapping);
        QTest::newRow("frame longer than its packet")
            << 0x80001000u << packet(0x80001000u, put(pattern(124 + 100, 20), 104, u32(2000)));
        QTest::newRow("event logs announced, not sent")
            << 0x80002100u << packet(0x80002100u, u32(1) + u32(0) + u32(0) + u32(3) + pattern(80, 21));
        QTest::newRow("thumbnail longer than its packet")
            << 0x80002200u << packet(0x80002200u, put(pattern(60, 22), 16, u32(100)));
        QTest::newRow("interface count 9")
            << 0x88000000u << put(put(pattern(580, 23), 8, QByteArray("\x44\x02", 2)), 224, u32(9));
        QTest::newRow("push control longer than sent")
            << 0x80008000u << packet(0x80008000u, put(pattern(30, 27), 20, u32(7)));
        QTest::newRow("camera config shorter than its head") << 0x80009001u << packet(0x80009001u, pattern(27, 28));
        QTest::newRow("disk entries announced, one sent")
            << 0x80004100u << packet(0x80004100u, put(pattern(32 + 232, 29), 2, u32(2).left(2)));
        QTest::newRow("camera status count wrapping 32 bits")
            << 0x80009000u << packet(0x80009000u, put(pattern(28 + 228, 30), 8, u32(0xffffffffu)));
        QTest::newRow("event count has no converter") << 0x80002101u << packet(0x80002101u, pattern(16, 24));
        QTest::newRow("fourth frame code has no converter") << 0x80001004u << packet(0x80001004u, pattern(200, 25));
    }

    // An answer lacking what it announces, or a code without a converter: null, size 0.
    void noRecord()
    {
        QFETCH(uint, code);
        QFETCH(QByteArray, answer);
        const Converted converted = convert(code, answer);
        QVERIFY(converted.null);
        QCOMPARE(converted.size, 0u);
    }

    void nullPacket()
    {
        const cvt::Record record = cvt::PacketToSdk::toSdk(0x80000001u, nullptr);
        QVERIFY(!record.first);
        QCOMPARE(record.second, 0u);
    }

    // The event-list accessor returns entries below the record's count only.
    void eventListEntries()
    {
        const QByteArray answer = packet(0x80002100u, u32(1) + u32(0) + u32(1) + u32(2) + pattern(328, 26));
        const Converted converted = convert(0x80002100u, answer);
        const auto *record = reinterpret_cast<const uint8_t *>(converted.record.constData());
        QCOMPARE(event_list_entry(record, converted.size, 1, true), record + 16 + 144);
        QVERIFY(!event_list_entry(record, converted.size, 2, true));
        QByteArray copy = converted.record;
        auto *list = reinterpret_cast<_st_res_event_list *>(copy.data());
        QCOMPARE(reinterpret_cast<uint8_t *>(list->get_event_log<_st_event_area_log>(1)),
                 reinterpret_cast<uint8_t *>(copy.data()) + 16 + 144);
        QVERIFY(!list->get_event_log<_st_event_area_log>(2));
        const QByteArray wire = answer.mid(36);
        const auto *head = reinterpret_cast<const apiResponseEventList_ *>(wire.constData());
        QCOMPARE(reinterpret_cast<const uint8_t *>(head->getEventLog<apiEventAreaLog_>(1)),
                 reinterpret_cast<const uint8_t *>(wire.constData()) + 16 + 164);
        QVERIFY(!head->getEventLog<apiEventAreaLog_>(2));
    }
};

QTEST_GUILESS_MAIN(tst_Converters)
#include "tst_converters.moc"
