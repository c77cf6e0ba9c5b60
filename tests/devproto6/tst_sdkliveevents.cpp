// The live object's events, channel status, PTZ, configuration queries and the device requests
// behind them, against the protocol device tests/peers/doroze_device.py on loopback through the
// real device SDK (this test sits beside it). The status limit and the video-loss window read
// the test's clock, so nothing here sleeps for them.
#include "DevicePeer.h"
#include "SdkPackets.h"
#include "TestRequire.h"

#include "SDKDevice.h"
#include "SdkDeviceMgr.h"
#include "SdkWire.h"
#include "XDILive.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

#include <QJsonArray>
#include <QMutex>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Milliseconds. The tests advance it from their own thread while the live object may read it on
// another, hence the atomic.
std::atomic<qint64> g_clock {1700000000000};

// Handed to the live object in initTestCase. Time stands still for that object until a test adds
// to g_clock, so a 10 s limit can be passed without waiting and never passes by accident on a slow
// machine.
qint64 testClock()
{
    return g_clock.load();
}

// Holds plain copies of the message's fields, so nothing kept in the list points into a message
// after its callback has returned. subIndex is the message's value2.
struct Event
{
    uint32_t type;
    int32_t value;
    int32_t subIndex;
    int32_t channel;
    int64_t time;
    int32_t size;
};

// Collects what onMessage receives. The callback may run on a thread other than the test's, so the
// list is to be touched only with the lock held; take() and count() lock for themselves, while
// settled() locks and reads the list directly.
struct Events
{
    QMutex lock;
    QList<Event> list;
    QList<Event> take()
    {
        QMutexLocker locker(&lock);
        // The exchange empties the list in the same locked step that reads it, so an event
        // arriving meanwhile is kept for the next take() and is neither lost nor returned twice.
        return std::exchange(list, {});
    }
    int count()
    {
        QMutexLocker locker(&lock);
        return list.size();
    }
};

// The context is the address of m_events, given at registration, so that object has to outlive the
// handler's use by the live object.
void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    // The cast below holds for event messages only, so the type has to be checked before param1 is
    // read as an event.
    if (message->type != XDI_MSG_EVENT)
        return;
    const auto *e = reinterpret_cast<const _XDIEVENTDATA *>(message->param1);
    auto *events = static_cast<Events *>(context);
    QMutexLocker lock(&events->lock);
    events->list << Event {e->eventType, e->value, e->value2, e->channel, e->eventTime, e->m_size};
}

// The device logs payloads as hex text. A record without that field gives an empty array, on which
// word() must not be called.
QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

// Reads a little-endian word independently of the host's byte order: bytes 00 01 50 00 give
// 0x00500100. The caller must make sure that offset + 3 lies inside the array, which is why the
// tests compare sizes before reading words.
uint32_t word(const QByteArray &bytes, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(offset + i));
    return value;
}

// Matches a message the device received whose first word is the code. The number is read as a
// double because JSON numbers are doubles and codes may use bit 31, which does not fit an int; a
// double holds any 32-bit value exactly.
bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == code;
}

// A 228-byte camera entry.
QByteArray cameraEntry(uint32_t channel, uint32_t flags, uint32_t codec = 1, uint32_t width = 1920,
                       uint32_t height = 1080, const QByteArray &text = {}, const QByteArray &firmware = {})
{
    // Starts from zeros, so whatever is not set below reads as 0 in the answer.
    QByteArray e(228, '\0');
    putWord(e, 0, channel);
    // A negative value on purpose: channelStatus() expects it back as "-7", which fails if the
    // word is read as unsigned.
    putWord(e, 4, uint32_t(-7));
    memcpy(e.data() + 8, text.constData(), size_t(qMin(text.size(), 64)));
    // The cap of 64 keeps a long text inside bytes 92 to 155, just short of the word at 156. The
    // text at 8 is capped in the same way.
    memcpy(e.data() + 92, firmware.constData(), size_t(qMin(firmware.size(), 64)));
    putWord(e, 156, 1);
    putWord(e, 160, 25);
    putWord(e, 164, 4096);
    putWord(e, 168, width);
    putWord(e, 172, height);
    putWord(e, 180, codec);
    e[201] = 1;
    // A signed single byte, expected back as "-3" under status type 0x10; the word at 208 comes
    // back as "42" under type 0x20.
    e[204] = char(-3);
    putWord(e, 208, 42);
    // The connection bits. Bits 12, 14 and 15 decide the reported state, and bit 15 also re-arms
    // the video-loss notice of the channel.
    putWord(e, 212, flags);
    return e;
}

// The same request serves every status test, so differences between answers come from the device's
// data and the clock, not from the question.
QString statusRequest()
{
    CXDIChannelStatusParam param;
    param.MaxChannel = 4;
    param.StatusType = 0x800000; // one item asked: every item comes back all the same
    param.ReqChannels = {2};
    return CXmlSerializer::ToXml(&param);
}

QList<CXDIChannelStatus> itemsOf(const QString &text)
{
    CXDIChannelStatusParam param;
    CXmlSerializer::FromXml(text, &param);
    return QList<CXDIChannelStatus>(param.StatusItems.begin(), param.StatusItems.end());
}

QString valueOf(const QList<CXDIChannelStatus> &items, int position, int type)
{
    for (const CXDIChannelStatus &item : items)
        if (item.Channel == position && item.StatusType == type)
            return item.Value;
    return QStringLiteral("<none>");
}

} // namespace

// The slots share one device, one live object and one event list, and they run in the order of
// declaration. eventsAndVideoLoss() has to come first because it needs the first 4 s of the
// object's clock. The device's log keeps growing, so tests note a count beforehand and compare
// with that count plus what they expect.
class tst_SdkLiveEvents : public QObject
{
    Q_OBJECT

private:
    DevicePeer m_device;
    std::unique_ptr<CXDILive> m_live;
    // Declared last and so destroyed first; cleanupTestCase() therefore drops the live object,
    // which holds this address, before the members go.
    Events m_events;

    // Counts since the device started, not since the current test began.
    int requests(uint32_t code)
    {
        return m_device.select([code](const QJsonObject &r) { return isRequest(r, code); }).size();
    }
    // Passing an earlier requests() count as from leaves only the payloads logged since then, in
    // the order of the log.
    QList<QByteArray> payloads(uint32_t code, int from = 0)
    {
        QList<QByteArray> found;
        for (const QJsonObject &r : m_device.select([code](const QJsonObject &r) { return isRequest(r, code); }))
            found << payloadOf(r);
        return found.mid(from);
    }
    // The arguments are the event bits, the word at offset 4, the time and the channel, with an
    // optional frame length last. True means only that the device took the command; use settled()
    // to know that the frame was handled.
    bool event(const QString &arguments) { return m_device.command(QStringLiteral("EVENT ") + arguments); }
    // A motion frame on channel 5 and its notice: what went out before it has been handled.
    bool settled()
    {
        // Looking from this index on skips what was there before. Channel 5 is reserved for this
        // marker: an event a test sent there itself could be mistaken for it.
        const int before = m_events.count();
        if (!event(QStringLiteral("1 0 0 5")))
            return false;
        // Real time, not the test's clock, since this waits for the network.
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            {
                // The lock is confined to this block so that it is free during the wait below;
                // held through the wait, it would keep onMessage from adding the very event
                // awaited.
                QMutexLocker lock(&m_events.lock);
                for (int i = before; i < m_events.list.size(); ++i)
                    if (m_events.list.at(i).channel == 5) {
                        // Removing the marker keeps it out of the counts the tests compare, so a
                        // test that expects silence can still ask for 0 events afterwards.
                        m_events.list.removeAt(i);
                        return true;
                    }
            }
            QTest::qWait(20);
        }
        return false;
    }
    // Moves the clock by the full 10 s limit first, so the query goes to the device instead of
    // being refused as too early. Each call therefore also ages anything else measured by that
    // clock.
    int status(QString *answer)
    {
        g_clock += 10000;
        return m_live->ChannelStatus(statusRequest(), answer);
    }
    // Gives back a device whose session is up, or null. The manager also keeps the device under
    // its id, so the caller ends with DeleteDevice(device->id()).
    std::shared_ptr<SdkDevice> loggedIn(eOPMode mode, int port)
    {
        _KeyToValues keys(20, 1024);
        keys.insert("ADDRESS", "127.0.0.1");
        keys.insert("PORT", QByteArray::number(port).constData());
        const auto device = SdkDeviceMgr::getInstance()->CreateDevice(mode, keys, SOCKET_CONNECT_DIRECT);
        if (device->id() < 0 || !device->login("admin", "secret", 0))
            return nullptr;
        // A login that returns true has only been started; the connection is reported later, so it
        // is polled here for up to 15 s.
        QDeadlineTimer deadline(15000);
        while (!device->isConnected() && !deadline.hasExpired())
            QTest::qWait(10);
        return device->isConnected() ? device : nullptr;
    }

private slots:
    void initTestCase()
    {
        QString error;
        // Later tests depend on these values: configuration() expects 8 alarm inputs, 4 alarm
        // outputs and the satellite windows 11 to 14 and 21 to 24.
        if (!m_device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("4"),
                             QStringLiteral("--alarm-inputs"), QStringLiteral("8"), QStringLiteral("--alarm-outputs"),
                             QStringLiteral("4"), QStringLiteral("--satellite-windows"),
                             QStringLiteral("11,12,13,14,21,22,23,24"), QStringLiteral("--live-frames"),
                             QStringLiteral("1")},
                            &error))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start: ") + error);
        m_live = std::make_unique<CXDILive>();
        // The clock and the handler are set before Connect(), so the video-loss window is counted
        // in test time from the start and no early event goes unrecorded.
        m_live->setClock(&testClock);
        m_live->RegisterMessageHandler(&onMessage, &m_events);
        CXDILiveConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = m_device.port();
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        QVERIFY2(m_live->Connect(CXmlSerializer::ToXml(&param)), "the live object did not connect");
        // The event subscription. Waiting for it ensures that the first EVENT command of the next
        // test finds a subscriber.
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }));
    }

    void cleanupTestCase()
    {
        // The live object goes first, while its peer is still running and m_events still exists
        // for a last callback.
        m_live.reset();
        m_device.stop();
    }

    void eventsAndVideoLoss()
    {
        // Drops whatever arrived while connecting, so the counts below start from 0.
        m_events.take();
        // Within 4 s of the object's clock start a video loss is swallowed and disarms the channel.
        QVERIFY(event(QStringLiteral("8 0 1700000001 6")));
        QVERIFY(settled()); // handled before the clock moves on
        QCOMPARE(m_events.count(), 0);
        // Moves past the 4 s window, so a video loss now counts. Channel 4 is still armed because
        // the swallowed loss was on channel 6.
        g_clock += 5000;
        // 0x0B sets bits 1, 2 and 8, so a single frame must give three notices.
        QVERIFY(event(QStringLiteral("0x0B 0 1700000123 4")));
        QTRY_COMPARE_WITH_TIMEOUT(m_events.count(), 3, 15000);
        // Reaching 3 does not rule out a fourth; once the marker has come through, whatever this
        // frame caused is in the list.
        QVERIFY(settled());
        const QList<Event> got = m_events.take();
        QCOMPARE(got.size(), 3);
        // Type, sub-index and time. The frame's time is carried only by the video loss, type 3;
        // the other two notices have time 0.
        const QList<std::tuple<uint32_t, int32_t, int64_t>> expected = {{2u, -1, 0}, {6u, 0, 0}, {3u, -1, 1700000123}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(got[i].type, std::get<0>(expected[i]));
            QCOMPARE(got[i].subIndex, std::get<1>(expected[i]));
            QCOMPARE(got[i].time, std::get<2>(expected[i]));
            QCOMPARE(got[i].value, 2000);
            QCOMPARE(got[i].channel, 4);
            QCOMPARE(got[i].size, 56);
        }

        // A minute later channel 4 is still reported: no notice. Channel 6 stays disarmed too.
        g_clock += 60000;
        // Channel 4 is silent because its loss was already notified, channel 6 because the early
        // loss disarmed it; the passing of time alone re-arms neither.
        QVERIFY(event(QStringLiteral("8 0 1700000200 4")));
        QVERIFY(event(QStringLiteral("8 0 1700000200 6")));
        // Word 4 not 0, bit 2 alone, a frame under 16 bytes, a channel past 511: nothing.
        QVERIFY(event(QStringLiteral("0x0B 1 0 4")));
        QVERIFY(event(QStringLiteral("4 0 0 4")));
        QVERIFY(event(QStringLiteral("1 0 0 4 12")));
        // The expected warning has to be announced before the frame is sent. QTest fails the test
        // if it never appears, so this also proves that the frame arrived and was dropped by the
        // range check.
        QTest::ignoreMessage(QtWarningMsg, "live event for channel 512 dropped: outside 0-511");
        QVERIFY(event(QStringLiteral("1 0 0 512")));
        QVERIFY(settled());
        QCOMPARE(m_events.count(), 0);

        // A status answer with bit 15 for channel 4 re-arms it, and only it.
        QVERIFY(m_device.command(QStringLiteral("STATUS 1 ") + cameraEntry(4, 0x8000).toHex()));
        QString answer;
        // Re-arming happens while the status answer is handled, so this query must complete before
        // the two losses are sent. The answer names channel 4 alone, and so only one of them is
        // notified.
        QVERIFY(status(&answer) > 0);
        QVERIFY(event(QStringLiteral("8 0 1700000300 4")));
        QVERIFY(event(QStringLiteral("8 0 1700000300 6")));
        QVERIFY(settled());
        const QList<Event> again = m_events.take();
        QCOMPARE(again.size(), 1);
        QCOMPARE(again[0].type, 3u);
        QCOMPARE(again[0].channel, 4);
        QCOMPARE(again[0].time, 1700000300);
        // SetEventChannel only keeps its mask: channel 4 still notifies.
        const int subscriptions = requests(0x5000);
        m_live->SetEventChannel(1);
        QVERIFY(event(QStringLiteral("1 0 0 4")));
        QVERIFY(settled());
        QCOMPARE(m_events.take().size(), 1);
        // Had the mask been sent on, another 0x5000 request would show here.
        QCOMPARE(requests(0x5000), subscriptions);
    }

    void channelStatus()
    {
        QString answer = QStringLiteral("untouched");
        // Within 10 s of the last query: 0, the text untouched, nothing sent.
        g_clock += 10000;
        const int sent = requests(0x9000);
        QVERIFY(m_device.command(
            QStringLiteral("STATUS 2 ")
            + (cameraEntry(7, 0x9000, 1, 1920, 1080, "Kamera Süd", "fw-ü 1.2") + cameraEntry(3, 0x5000, 3, 640, 480))
                  .toHex()));
        // Channel 3 streams live, 5 frames a second of 1000 bytes (40 kbit/s) at 640x360 for 2 s;
        // channel 7 sends nothing.
        const QByteArray frame = packet(0x80001000, framePayload(1, 1, 0, QByteArray(1000, 'v')));
        // Eleven frames with the clock moved only between them: the first at 0 ms, the last at
        // 2000 ms. Ten intervals of 200 ms make 5 frames a second, and 5 x 1000 bytes x 8 gives 40
        // kbit/s.
        for (int at = 0; at <= 10; ++at) {
            m_live->LiveStream(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size()));
            if (at < 10)
                g_clock += 200;
        }
        // Called directly and not through status(), whose 10 s step would put a long gap between
        // the last frame and the query and so disturb the measured rates.
        QVERIFY(m_live->ChannelStatus(statusRequest(), &answer) > 0);
        g_clock += 5000;
        QString early = QStringLiteral("untouched");
        // Only 5 s after the last query, so this one must be refused without touching the text.
        QCOMPARE(m_live->ChannelStatus(statusRequest(), &early), 0);
        QCOMPARE(early, QStringLiteral("untouched"));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x9000); }, sent + 1));
        // The exact count shows that the early query sent nothing; the wait before it is needed
        // because the log may lag behind the answer.
        QCOMPARE(requests(0x9000), sent + 1);
        // The request: 40 bytes, the sequence, then zeros.
        const QByteArray request = payloads(0x9000).last();
        QCOMPARE(request.size(), 40);
        QVERIFY(word(request, 0) != 0);
        QCOMPARE(request.mid(4), QByteArray(36, '\0'));

        const QList<CXDIChannelStatus> items = itemsOf(answer);
        // Two camera entries with 14 items each, although the request asked for one item type and
        // one channel.
        QCOMPARE(items.size(), 28);
        for (int i = 0; i < 28; ++i)
            QCOMPARE(items[i].Channel, i / 14);
        // The order is fixed but not ascending: 0x40000, 0x10 and 0x20 come last.
        const QList<int> order = {1,        2,         0x10000,   0x80000,   0x100000, 0x200000, 0x400000,
                                  0x800000, 0x1000000, 0x4000000, 0x8000000, 0x40000,  0x10,     0x20};
        for (int i = 0; i < 14; ++i)
            QCOMPARE(items[i].StatusType, order[i]);
        QCOMPARE(valueOf(items, 0, 1), QStringLiteral("1"));
        QCOMPARE(valueOf(items, 1, 1), QStringLiteral("2"));
        QCOMPARE(valueOf(items, 0, 2), QStringLiteral("-7"));
        QCOMPARE(valueOf(items, 0, 0x10000), QStringLiteral("1"));
        // The recording's figures are the device's; the live ones what the frames measured: none
        // for channel 7, whose codec and size are the device's, channel 3's from its frames (the
        // fault: the device's figures, which a recorder gives as 0, showed as "-" while it streamed).
        QCOMPARE(valueOf(items, 0, 0x80000), QStringLiteral("25"));
        QCOMPARE(valueOf(items, 0, 0x100000), QStringLiteral("4096"));
        QCOMPARE(valueOf(items, 0, 0x200000), QStringLiteral("0"));
        QCOMPARE(valueOf(items, 0, 0x400000), QStringLiteral("0"));
        QCOMPARE(valueOf(items, 1, 0x200000), QStringLiteral("5"));
        QCOMPARE(valueOf(items, 1, 0x400000), QStringLiteral("40"));
        QCOMPARE(valueOf(items, 0, 0x800000), QStringLiteral("H264"));
        // The entry of channel 3 says codec 3, so H264 can only come from its live frames;
        // likewise the size below is 640x360 and not the entry's 640x480.
        QCOMPARE(valueOf(items, 1, 0x800000), QStringLiteral("H264"));
        QCOMPARE(valueOf(items, 0, 0x1000000), QStringLiteral("1920x1080"));
        QCOMPARE(valueOf(items, 1, 0x1000000), QStringLiteral("640x360"));
        // The name travels as UTF-8, where the u-umlaut takes two bytes; decoding byte by byte
        // would show two wrong characters.
        QCOMPARE(valueOf(items, 0, 0x4000000), QStringLiteral("Kamera Süd"));
        QCOMPARE(valueOf(items, 0, 0x8000000), QStringLiteral("fw-ü 1.2"));
        QCOMPARE(valueOf(items, 0, 0x40000), QStringLiteral("1"));
        QCOMPARE(valueOf(items, 0, 0x10), QStringLiteral("-3"));
        QCOMPARE(valueOf(items, 0, 0x20), QStringLiteral("42"));
        // The request's own fields come back unchanged.
        CXDIChannelStatusParam echoed;
        QVERIFY(CXmlSerializer::FromXml(answer, &echoed));
        QCOMPARE(echoed.StatusType, 0x800000);
        QCOMPARE(echoed.ReqChannels, std::list<int>({2}));
    }

    // Bits 15, 14 and 12 are 0x8000, 0x4000 and 0x1000. Bit 14 with bit 12 gives state 2 and bit
    // 14 alone state 3; the rows without bit 14 give 1, even with no bit set.
    void connectionStates_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("state");
        QTest::newRow("bits 15 and 12") << 0x9000u << QStringLiteral("1");
        QTest::newRow("bits 14 and 12") << 0x5000u << QStringLiteral("2");
        QTest::newRow("bit 14") << 0x4000u << QStringLiteral("3");
        QTest::newRow("none") << 0u << QStringLiteral("1");
    }
    void connectionStates()
    {
        QFETCH(uint, flags);
        QFETCH(QString, state);
        QVERIFY(m_device.command(QStringLiteral("STATUS 1 ") + cameraEntry(0, flags).toHex()));
        QString answer;
        QVERIFY(status(&answer) > 0);
        QCOMPARE(valueOf(itemsOf(answer), 0, 1), state);
    }

    // Answers that hold fewer entries than they claim, none, a channel past 511, or none at all.
    void statusAnswerEdges()
    {
        QString answer;
        // Claims 5 entries but brings 228 + 100 bytes: one whole entry and part of a second. Only
        // the whole one may be read, hence 14 items.
        QVERIFY(
            m_device.command(QStringLiteral("STATUS 5 ") + cameraEntry(1, 0).toHex() + QByteArray(100, '\0').toHex()));
        QVERIFY(status(&answer) > 0);
        QCOMPARE(itemsOf(answer).size(), 14);
        QVERIFY(m_device.command(QStringLiteral("STATUS 0")));
        // An answer with no cameras still counts as an answer and returns more than 0; the value 0
        // is kept for a query that got none.
        QVERIFY(status(&answer) > 0);
        QCOMPARE(itemsOf(answer).size(), 0);
        QTest::ignoreMessage(QtWarningMsg, "camera status for channel 600: outside 0-511, not re-armed");
        QVERIFY(m_device.command(QStringLiteral("STATUS 1 ") + cameraEntry(600, 0x4000).toHex()));
        QVERIFY(status(&answer) > 0);
        // The entry is still listed with its 14 items; the channel range matters only for
        // re-arming.
        QCOMPARE(itemsOf(answer).size(), 14);
        // No answer in 3 s is no answer: 0, the text untouched.
        QVERIFY(m_device.command(QStringLiteral("SILENCE")));
        QString silent = QStringLiteral("untouched");
        QCOMPARE(status(&silent), 0);
        QCOMPARE(silent, QStringLiteral("untouched"));
        // Without this the device would stay silent for the tests that follow.
        QVERIFY(m_device.command(QStringLiteral("RESUME")));
        // Not well-formed: 0.
        g_clock += 10000;
        QCOMPARE(m_live->ChannelStatus(QStringLiteral("<ChannelStatusParam>"), &silent), 0);
    }

    void ptz_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("fields"); // direction, zoom, focus, iris, pan, tilt / action, index
        // Each inner list stands for one expected request, so a record that should cause two
        // requests has two lists.
        QTest::addColumn<QList<QList<int>>>("expected"); // action, then (offset, value) pairs
        using L = QList<int>;
        using LL = QList<QList<int>>;
        // Direction 3 splits into two axes: bytes 8 and 9 hold left (0x80) and the pan speed 10,
        // bytes 10 and 11 hold up (1) and the tilt speed 20. The next row has the opposite values,
        // 1 for right and 0x80 for down.
        QTest::newRow("up-left") << 1 << L {3, 0, 0, 0, 10, 20} << LL {{1, 8, 0x80, 9, 10, 10, 1, 11, 20}};
        QTest::newRow("down-right") << 1 << L {7, 0, 0, 0, 6, 4} << LL {{1, 8, 1, 9, 6, 10, 0x80, 11, 4}};
        QTest::newRow("zoom in, speed at least 1") << 1 << L {0, 2, 0, 0, 0, 0} << LL {{2, 12, 1, 13, 1}};
        // One record, two requests: direction 2 gives the upward move at tilt speed 5, and zoom 1
        // gives the stop, action 0, which has no further bytes.
        QTest::newRow("up then stop") << 1 << L {2, 1, 0, 0, 3, 5} << LL {{1, 10, 1, 11, 5}, {0}};
        // The speed is sent in one byte, so 300 keeps only its low eight bits: 300 - 256 = 44.
        QTest::newRow("speed 300 as 44") << 1 << L {8, 0, 0, 0, 300, 0} << LL {{1, 8, 1, 9, 44}};
        QTest::newRow("smart focus") << 1 << L {0, 0, 4, 0, 0, 0} << LL {{26}};
        // The focus speed is the tilt speed 9, not the pan speed 2; the iris row takes its 7 from
        // the tilt speed as well.
        QTest::newRow("far focus") << 1 << L {0, 0, 2, 0, 2, 9} << LL {{5, 14, 0x80, 15, 9}};
        QTest::newRow("iris open") << 1 << L {0, 0, 0, 3, 3, 7} << LL {{6, 16, 1, 17, 7}};
        // Presets and tours count from 0 in the record and from 1 on the wire, so preset 0 becomes
        // 1, preset 6 becomes 7 and tour 1 becomes 2.
        QTest::newRow("preset 0 goes to 1") << 2 << L {1, 0} << LL {{15, 8, 1}};
        QTest::newRow("preset 6 stored as 7") << 2 << L {2, 6} << LL {{27, 8, 7}};
        QTest::newRow("scan tour 1 as 2") << 3 << L {3, 1} << LL {{14, 8, 2}};
        QTest::newRow("pattern tour") << 3 << L {2, 0} << LL {{12, 8, 1}};
    }
    void ptz()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, fields);
        QFETCH(QList<QList<int>>, expected);
        const int before = requests(0x6000);
        _XDIPTZPANTILT panTilt;
        _XDIPTZPRESET preset;
        _XDIPTZTOUR tour;
        // Points at whichever of the three records the row fills, so that the call and the result
        // check below are the same for every kind.
        _XDIPTZBASE *record = nullptr;
        if (kind == 1) {
            panTilt.direction = fields[0];
            panTilt.zoom = fields[1];
            panTilt.focus = fields[2];
            panTilt.iris = fields[3];
            panTilt.panSpeed = fields[4];
            panTilt.tiltSpeed = fields[5];
            record = &panTilt;
        } else if (kind == 2) {
            preset.presetAction = fields[0];
            preset.preset = fields[1];
            record = &preset;
        } else {
            tour.tourType = fields[0];
            tour.tour = fields[1];
            record = &tour;
        }
        record->channel = 2;
        QCOMPARE(m_live->DoPTZAction(record), 1);
        QCOMPARE(record->result, 1);
        // A stop on channel 99 marks the end of what this record sent.
        QVERIFY(m_live->OnPTZPanTilt([] {
            static _XDIPTZPANTILT marker;
            marker.channel = 99;
            marker.direction = 1;
            return &marker;
        }()));
        QVERIFY(
            m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x6000); }, before + expected.size() + 1));
        QList<QByteArray> sent = payloads(0x6000, before);
        QList<QByteArray> own;
        // Leaves out the marker by its channel, 99; the records under test use channel 2.
        for (const QByteArray &p : sent)
            if (word(p, 0) != 99)
                own << p;
        QCOMPARE(own.size(), expected.size());
        // The network library may reorder one connection's requests: compare as sets.
        QList<QByteArray> wanted;
        for (const QList<int> &e : expected) {
            QByteArray p(88, '\0');
            putWord(p, 0, 2);
            putWord(p, 4, uint32_t(e[0]));
            // Walks the offset and value pairs after the action: {2, 12, 1, 13, 1} sets bytes 12
            // and 13 to 1. The list {0} has no pairs, so the loop does not run. Bytes not named
            // must be 0 in the request.
            for (int i = 1; i + 1 < e.size(); i += 2)
                p[e[i]] = char(e[i + 1]);
            wanted << p;
        }
        std::sort(own.begin(), own.end());
        std::sort(wanted.begin(), wanted.end());
        QCOMPARE(own, wanted);
    }

    // None of the refused calls may reach the device, which is shown by sending one valid stop
    // last and finding it to be the only new request.
    void ptzRefusals()
    {
        const int before = requests(0x6000);
        // A preset record given to pan/tilt, an auxiliary record, an unknown preset action.
        _XDIPTZPRESET preset;
        // The cast hides the record's real type from the compiler, so the refusal has to rest on
        // what the record itself carries.
        QCOMPARE(m_live->OnPTZPanTilt(reinterpret_cast<_XDIPTZPANTILT *>(&preset)), 0);
        _XDIPTZAUX aux;
        QCOMPARE(m_live->DoPTZAction(&aux), 0);
        preset.presetAction = 3;
        QCOMPARE(m_live->DoPTZAction(&preset), 0);
        // A default record asks for no movement, so there is nothing to send and the result is 0.
        _XDIPTZPANTILT nothing;
        QCOMPARE(m_live->DoPTZAction(&nothing), 0);
        QVERIFY(!m_live->ToggleRelay(QStringLiteral("<LiveRelayParam/>")));
        _XDITRIGGERBASE trigger;
        QCOMPARE(m_live->DoManualTrigger(&trigger), 0);
        QVERIFY(!m_live->ToggleManualRecording(QString()));
        _XDIPTZPANTILT marker;
        marker.channel = 99;
        marker.direction = 1;
        QCOMPARE(m_live->DoPTZAction(&marker), 1);
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x6000); }, before + 1));
        QCOMPARE(requests(0x6000), before + 1);
    }

    void configuration()
    {
        // Division command 3 goes out as 0, then a satellite-state request.
        const int divisions = requests(9);
        const int satellites = requests(5);
        QCOMPARE(m_live->SetDivisionControl(XDI_CMD_DIVISON_CTRL(3), 1, 2, 3, 4, 5, {7, 8}), 1);
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 9); }, divisions + 1));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 5); }, satellites + 1));
        const QByteArray division = payloads(9).last();
        QCOMPARE(division.size(), 56);
        // The command was 3 but 0 is sent. The channel list {7, 8} closes the 56 bytes at offsets
        // 48 and 52.
        QCOMPARE(word(division, 0), 0u);
        QCOMPARE(word(division, 4), 1u);
        QCOMPARE(word(division, 8), 2u);
        QCOMPARE(word(division, 12), 2u);
        QCOMPARE(word(division, 16), 3u);
        QCOMPARE(word(division, 24), 5u);
        QCOMPARE(word(division, 48), 7u);
        QCOMPARE(word(division, 52), 8u);

        // Alarm counts from the equipment information.
        int inputs = -1;
        int outputs = -1;
        QVERIFY(m_live->GetAlarmCount(inputs, outputs));
        QCOMPARE(inputs, 8);
        QCOMPARE(outputs, 4);

        // Channel configuration with window index 1: values 12 and 22 of the satellite state.
        const int configs = requests(7);
        std::vector<_XDI_CHANNEL_CONFIG> records(2);
        memset(records.data(), 0, sizeof(_XDI_CHANNEL_CONFIG) * 2);
        // Set in the second record only, so finding it at 32 + 368 + 4 in the request proves both
        // the record size and the order.
        records[1].decoderChannel = 3;
        QCOMPARE(m_live->SetChannelConfig(9, records, 1, 70, 80), 1);
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 7); }, configs + 1));
        const QByteArray config = payloads(7).last();
        QCOMPARE(config.size(), 32 + 2 * 368);
        // Two values share the word: 9, the first argument, in the low half and the number of
        // records, 2, in the high half, together 0x00020009.
        QCOMPARE(word(config, 0), 9u | 2u << 16);
        QCOMPARE(word(config, 4), 70u);
        QCOMPARE(word(config, 8), 80u);
        // Index 1 picks the second of 11, 12, 13, 14 and the second of 21, 22, 23, 24; they are
        // packed as low and high half.
        QCOMPARE(word(config, 12), 12u | 22u << 16);
        QCOMPARE(int(config.at(32 + 368 + 4)), 3);
        // An index past the four entries of each array: refused, nothing sent.
        QTest::ignoreMessage(QtWarningMsg, "SetChannelConfig: window index 4 refused");
        // Valid indexes are 0 to 3. The count below stays at configs + 1, the one request accepted
        // before.
        QCOMPARE(m_live->SetChannelConfig(9, records, 4, 70, 80), 0);
        QCOMPARE(requests(7), configs + 1);
    }

    void folderListing()
    {
        // Lines of kind, size and name separated by tabs. The empty line must give no entry, the
        // last line counts although no newline ends it, and its unknown kind x yields neither a
        // file nor a folder.
        QVERIFY(m_device.command(QStringLiteral("LISTING ")
                                 + QByteArray("d\tx\tsub\nf\t12\ta.avi\n\nf\t7\tb.avi\nx\t\tname").toHex()));
        const int listings = requests(0x30000);
        // Begins with one entry, so the size of 4 below also shows that old content is replaced
        // and not appended to.
        std::vector<_XDI_PATH> entries(1);
        QVERIFY(m_live->GetPath("ls\t/mmc/", entries));
        QCOMPARE(entries.size(), size_t(4));
        QCOMPARE(entries[0].name, QStringLiteral("sub"));
        QVERIFY(entries[0].folder && !entries[0].file);
        QCOMPARE(entries[1].name, QStringLiteral("a.avi"));
        QVERIFY(entries[1].file && !entries[1].folder);
        QCOMPARE(entries[2].name, QStringLiteral("b.avi"));
        QVERIFY(entries[2].file);
        QCOMPARE(entries[3].name, QStringLiteral("name"));
        QVERIFY(!entries[3].file && !entries[3].folder);
        // The device's log of the request may come after its answer.
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x30000); }, listings + 1));
        const QByteArray request = payloads(0x30000).last();
        QCOMPARE(request.size(), 1076);
        // The command text starts at offset 4: eight characters and the terminating zero.
        QCOMPARE(request.mid(4, 9), QByteArray("ls\t/mmc/\0", 9));

        // Only a plain listing goes to the device's shell.
        const int sent = requests(0x30000);
        // Each of these departs from the one accepted form: another command, shell characters,
        // quotes, an option, a line break, a space instead of the tab, no path, or a second
        // argument.
        for (const char *command : {"rm\t/mmc", "ls\t/mmc;reboot", "ls\t/mmc/$(id)", "ls\t/a`b`", "ls\t'/x'", "ls\t-la",
                                    "ls\t/a\nreboot", "ls /mmc", "ls\t", "ls\t/mmc -la", "ls\t/mmc /etc"}) {
            QTest::ignoreMessage(QtWarningMsg,
                                 "GetPath: command refused; only \"ls\", a tab and a plain path are sent");
            // Refilled each time, because the empty() check would mean nothing if the vector were
            // empty beforehand.
            entries.assign(1, _XDI_PATH());
            QVERIFY2(!m_live->GetPath(command, entries), command);
            QVERIFY(entries.empty());
        }
        QCOMPARE(requests(0x30000), sent);

        // An empty listing is an answer; none in 3 s is not.
        QVERIFY(m_device.command(QStringLiteral("LISTING")));
        QVERIFY(m_live->GetPath("ls\t/mmc/", entries));
        QVERIFY(entries.empty());
        QVERIFY(m_device.command(QStringLiteral("SILENCE")));
        entries.assign(1, _XDI_PATH());
        // The result tells the two cases apart: both leave the vector empty, but only the answered
        // listing returns true.
        QVERIFY(!m_live->GetPath("ls\t/mmc/", entries));
        QVERIFY(entries.empty());
        QVERIFY(m_device.command(QStringLiteral("RESUME")));
    }

    void audio()
    {
        const int before = requests(0x1100);
        // Any non-zero value switches on: 5 is sent as 1 in byte 21, and the later 0 is sent as 2.
        QCOMPARE(m_live->EnableAudioTwoWay(5), 1);
        QByteArray block(320, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 7);
        QCOMPARE(m_live->SetMicData(block.data(), block.size()), 1);
        QCOMPARE(m_live->EnableAudioTwoWay(0), 1);
        QTest::ignoreMessage(QtWarningMsg, "two-way audio block of -1 bytes refused");
        QCOMPARE(m_live->SetMicData(block.data(), -1), 0);
        QTest::ignoreMessage(QtWarningMsg, "two-way audio block of 10485657 bytes refused");
        // The buffer has only 320 bytes, so the size has to be refused before any of it is read.
        // The limit is inclusive: one byte less would be accepted as a length.
        QCOMPARE(m_live->SetMicData(block.data(), SdkDevice::kMaxAudioBlock + 1), 0);
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x1100); }, before + 3));
        QList<QByteArray> sent = payloads(0x1100, before);
        QCOMPARE(sent.size(), 3);
        // Requests may be logged out of order. The first word grows with each request, so sorting
        // by it restores on, data, off.
        std::sort(sent.begin(), sent.end(),
                  [](const QByteArray &a, const QByteArray &b) { return word(a, 0) < word(b, 0); });
        QCOMPARE(sent[0].size(), 64);
        QCOMPARE(int(sent[0].at(21)), 1);
        QCOMPARE(sent[2].size(), 64);
        QCOMPARE(int(sent[2].at(21)), 2);
        for (const QByteArray &onOff : {sent[0], sent[2]}) {
            // Apart from the sequence in bytes 0 to 3 and the switch in byte 21, the 64 bytes must
            // be zero: 4 + 17 + 1 + 42 = 64.
            QCOMPARE(onOff.mid(4, 17), QByteArray(17, '\0'));
            QCOMPARE(onOff.mid(22), QByteArray(42, '\0'));
        }
        const QByteArray data = sent[1];
        // 68 bytes of head and 320 of audio. The length at offset 28 counts from offset 64, so it
        // is 4 + 320 = 324.
        QCOMPARE(data.size(), 388);
        QCOMPARE(word(data, 8), 8000u);
        QCOMPARE(word(data, 12), 16u);
        QCOMPARE(word(data, 16), 1u);
        QCOMPARE(int(data.at(20)), 1);
        QCOMPARE(int(data.at(21)), 0);
        QCOMPARE(word(data, 24), 4u);
        QCOMPARE(word(data, 28), 324u);
        QCOMPARE(word(data, 64), 0x00500100u);
        QCOMPARE(data.mid(68), block);
    }

    // Event frames on another thread while status answers re-arm channels from this one; two-way
    // audio switched and fed from two threads (AddressSanitizer and ThreadSanitizer watch).
    void threads()
    {
        std::atomic<bool> stop {false};
        std::thread frames([&] {
            QByteArray payload(16, '\0');
            // Bits 1 and 8, so every frame includes the video loss whose armed state the status
            // answers change at the same time.
            putWord(payload, 0, 0x9);
            for (uint32_t i = 0; !stop.load(); ++i) {
                // Cycles through channels 0 to 7 and so keeps meeting channels 1 and 2, which the
                // status answers name.
                putWord(payload, 12, i % 8);
                QByteArray bytes = packet(0x80005000, payload);
                m_live->EventData(bytes.data(), m_live.get());
            }
        });
        QVERIFY(
            m_device.command(QStringLiteral("STATUS 2 ") + (cameraEntry(1, 0x8000) + cameraEntry(2, 0x4000)).toHex()));
        for (int i = 0; i < 5; ++i) {
            QString answer;
            QVERIFY(status(&answer) > 0);
        }
        // Set before the join, since the loop on the other thread ends only on this flag.
        stop = true;
        frames.join();
        const int before = requests(0x1100);
        std::thread switcher([&] {
            for (int i = 0; i < 20; ++i)
                m_live->EnableAudioTwoWay(i % 2);
        });
        QByteArray block(160, '\1');
        for (int i = 0; i < 20; ++i)
            QCOMPARE(m_live->SetMicData(block.data(), block.size()), 1);
        switcher.join();
        // 20 switches and 20 audio blocks; the total shows that none was dropped while both
        // threads were sending.
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x1100); }, before + 40));
        // The frames left an unknown number of events behind; they are dropped here.
        m_events.take();
    }

    // The device requests that the search and export objects send, byte for byte.
    void backupAndPlayback()
    {
        // Taken before the login, because the device sends its own playback request soon after it
        // and that one has to be recognised.
        const int starts = requests(0x3000);
        const auto device = loggedIn(OPMODE_SEARCH, m_device.port());
        QVERIFY(device);
        // The record information read at the end, once logged out, is the device information
        // answer's; a loaded machine may bring that answer after the others.
        QTRY_VERIFY_WITH_TIMEOUT(device->hasDeviceInfo(), 15000);
        // A search device starts playback on its own once the media answer is in; that request
        // is not one of the ones counted below.
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x3000); }, starts + 1));
        std::list<int> channels = {1, 4};
        // A value no request would produce, to show that this call leaves the argument as it was.
        int seq = -5;
        const int sizes = requests(0x4000);
        const int controls = requests(0x4001);
        QVERIFY(device->reqBackupSize(0, 1700000000, 1700000600, -1, 3, &channels, seq, false));
        QCOMPARE(seq, -5);
        QVERIFY(device->reqBackupStart(0, 1700000000, 1700000600, -1, 3, &channels));
        QVERIFY(device->reqBackupStop());
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x4000); }, sizes + 1));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x4001); }, controls + 2));
        const QByteArray size = payloads(0x4000).last();
        // 64 bytes of head and two channel blocks of 96 bytes: 64 + 2 x 96 = 256. The stream mask
        // 3 is repeated in each block.
        QCOMPARE(size.size(), 256);
        QCOMPARE(word(size, 8), 4u);
        QCOMPARE(word(size, 12), 1700000000u);
        QCOMPARE(word(size, 16), 1700000600u);
        QCOMPARE(word(size, 20), uint32_t(-1));
        QCOMPARE(word(size, 24), 3u);
        QCOMPARE(word(size, 60), 2u);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(word(size, 64 + 96 * k), uint32_t(k == 0 ? 1 : 4));
            QCOMPARE(int(size.at(64 + 96 * k + 4)), 0);
            QCOMPARE(word(size, 64 + 96 * k + 8), 3u);
        }
        QList<QByteArray> control = payloads(0x4001, controls);
        QCOMPARE(control.size(), 2);
        // Start and stop may be logged in either order, but their sizes differ: start has 204 + 2
        // x 96 = 396 bytes, stop has no channel blocks and stays at 204.
        std::sort(control.begin(), control.end(),
                  [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
        QCOMPARE(control[0].size(), 396);
        QCOMPARE(word(control[0], 12), 1u);
        QCOMPARE(word(control[0], 20), 1700000000u);
        QCOMPARE(word(control[0], 32), 3u);
        QCOMPARE(word(control[0], 200), 2u);
        QCOMPARE(word(control[0], 204 + 96), 4u);
        QCOMPARE(word(control[0], 204 + 96 + 8), 3u);
        QCOMPARE(control[1].size(), 204);
        QCOMPARE(word(control[1], 8), 4u);
        QCOMPARE(word(control[1], 12), 0x80u);
        QCOMPARE(control[1].mid(16), QByteArray(188, '\0'));

        // Media change and preview over the playback channel map {1 -> 0, 4 -> 1}.
        device->upsertPBChannel(4, 1);
        device->upsertPBChannel(1, 0);
        const int playback = requests(0x3000);
        QVERIFY(device->reqPBMediaChange());
        const unsigned long long mediaSeq = device->lastPlaybackSeq();
        QVERIFY(device->reqPBPreview(1500000000, -1));
        QVERIFY(device->lastPlaybackSeq() > mediaSeq);
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x3000); }, playback + 2));
        QList<QByteArray> pb = payloads(0x3000, playback);
        // The command in word 4 tells them apart whatever the order of arrival: 32 is the media
        // change, 512 the preview.
        std::sort(pb.begin(), pb.end(),
                  [](const QByteArray &a, const QByteArray &b) { return word(a, 4) < word(b, 4); });
        QCOMPARE(pb[0].size(), 44);
        QCOMPARE(word(pb[0], 4), 32u);
        QCOMPARE(word(pb[0], 32), 2u);
        // The low half is the channel and the high half 0x20 plus its mapped index, so channel 4
        // at index 1 gives 0x210004. The preview sends the same pairs without the 0x20, hence
        // 0x10004.
        QCOMPARE(word(pb[0], 36), 0x200001u);
        QCOMPARE(word(pb[0], 40), 0x210004u);
        QCOMPARE(pb[1].size(), 44);
        QCOMPARE(word(pb[1], 0), uint32_t(device->lastPlaybackSeq()));
        QCOMPARE(word(pb[1], 4), 512u);
        QCOMPARE(word(pb[1], 8), 1500000000u);
        QCOMPARE(word(pb[1], 16), uint32_t(-1));
        QCOMPARE(word(pb[1], 36), 0x1u);
        QCOMPARE(word(pb[1], 40), 0x10004u);

        // Once the device is logged out: no preview; the media change is still handed to the device
        // SDK (which keeps it, without a session, off the wire). Each accepted one takes the
        // playback sequence.
        device->send_disconnect_notify();
        QVERIFY(!device->isConnected());
        device->clearPBChannel();
        const unsigned long long previewSeq = device->lastPlaybackSeq();
        QVERIFY(!device->reqPBPreview(1500000000, -1));
        // A refused request must not use up a sequence number.
        QCOMPARE(device->lastPlaybackSeq(), previewSeq);
        QVERIFY(device->reqPBMediaChange());
        QVERIFY(device->lastPlaybackSeq() > previewSeq);

        // This recorder keeps no overlapped sections (record-information byte 14 is 0): nothing.
        const int overlaps = requests(0x7000);
        int id = -9;
        QVERIFY(!device->reqOverlapInfo(1500000000, id, true));
        // The refusal leaves the id untouched and, as the next line checks, registers no pending
        // work for that time.
        QCOMPARE(id, -9);
        QVERIFY(!device->isSyncWork(1500000000));
        // Record information: first and last recorded times.
        const std::vector<uint8_t> info = device->getRecordInfo();
        QCOMPARE(info.size(), size_t(16));
        QCOMPARE(SdkWire::u32(info.data() + 4), 1700000000u);
        // 86400 s after the first time, which is one day.
        QCOMPARE(SdkWire::u32(info.data() + 8), 1700086400u);
        SdkDeviceMgr::getInstance()->DeleteDevice(device->id());
        QCOMPARE(requests(0x7000), overlaps);
    }

    void overlapRequestOnARecorderThatKeepsThem()
    {
        // A second device is needed because the overlap flag is fixed at start and the shared one
        // runs without it.
        DevicePeer recorder;
        QString error;
        QVERIFY2(
            recorder.start({QStringLiteral("--plugin-layout"), QStringLiteral("--overlap-flag"), QStringLiteral("1")},
                           &error),
            qPrintable(error));
        const auto device = loggedIn(OPMODE_SEARCH, recorder.port());
        QVERIFY(device);
        // The record information arrives some time after the login, and reqOverlapInfo() depends
        // on byte 14, so the request must wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(device->getRecordInfo()[14] == 1, 15000);
        int id = 0;
        QVERIFY(device->reqOverlapInfo(1500000000, id, true));
        // The requested time doubles as the id and as the key of the pending work, which stays
        // registered until removeSyncWork().
        QCOMPARE(id, 1500000000);
        QVERIFY(device->isSyncWork(1500000000));
        QVERIFY(recorder.waitFor([](const QJsonObject &r) { return isRequest(r, 0x7000); }));
        const QByteArray request
            = payloadOf(recorder.select([](const QJsonObject &r) { return isRequest(r, 0x7000); }).first());
        QCOMPARE(request.size(), 20);
        QCOMPARE(word(request, 0), 1500000000u);
        QCOMPARE(request.mid(4), QByteArray(16, '\0'));
        device->removeSyncWork(1500000000);
        SdkDeviceMgr::getInstance()->DeleteDevice(device->id());
    }

    void speedPairAndFrameRate()
    {
        using Pair = std::pair<uint32_t, uint32_t>;
        // Steps 1 to 5 double each time, from 1/1 to 16/1; step 6 is outside that range and falls
        // back to 1/1.
        const QList<QPair<int, Pair>> speeds
            = {{1, {1, 1}}, {2, {2, 1}}, {3, {4, 1}}, {4, {8, 1}}, {5, {16, 1}}, {6, {1, 1}}};
        for (const auto &[step, pair] : speeds)
            QCOMPARE(SdkDevice::cvtV9SpeedToSdkSpeed(step), pair);

        // Static so that the lambda below can read it without a capture.
        static unsigned int now = 5000;
        SdkDevice device(OPMODE_LIVE);
        device.setFpsClock([] { return now; });
        // 25 frames 39 ms apart reach 975 ms, just short of a second, so they are counted but no
        // sample is closed yet.
        for (int i = 0; i < 25; ++i) {
            now += 39;
            device.calcFPS();
        }
        QCOMPARE(device.fpsFrames(), 25u);
        QCOMPARE(device.fpsSamples(), 0u);
        // Exactly 1000 ms after the start. This 26th frame closes the sample and is part of it,
        // which makes the average 26.0, and the frame count returns to 0.
        now = 5000 + 1000;
        device.calcFPS();
        QCOMPARE(device.fpsSamples(), 1u);
        QCOMPARE(device.fpsFrames(), 0u);
        QCOMPARE(device.averageFPS(), 26.0f);
    }
};

// No window is created here, so a core application is enough; it still supplies the event loop
// that the waits rely on.
QTEST_GUILESS_MAIN(tst_SdkLiveEvents)
#include "tst_sdkliveevents.moc"
