#include "EventTypeMap.h"
#include "RztLiveWire.h"
#include "RztLocrlyAnswer.h"
#include "RztMasks.h"
#include "RztPacket.h"
#include "RztReceiveLoop.h"
#include "RztSearchHits.h"

#include "Basis/Common/LocrlyPacket.h"

#include <QCryptographicHash>
#include <QTest>

#include <cstring>
#include <vector>

using namespace rzt;

namespace {

const uint8_t *bytes(const QByteArray &data)
{
    return reinterpret_cast<const uint8_t *>(data.constData());
}

QByteArray mediaPacket(uint32_t type, const QByteArray &payload, uint32_t channel = 0)
{
    QByteArray packet = Packet(type, uint32_t(payload.size()));
    WriteU32(packet, type == kVideo ? 32 : 16, channel);
    return packet + payload;
}

QByteArray unmasked(QByteArray field, const uint8_t *mask)
{
    for (int i = 0; i < field.size(); ++i)
        field[i] = char(uint8_t(field[i]) ^ mask[i]);
    return field;
}

// Records what the loop delivers; control answers occupy a header plus the length at 20.
struct Sink : IPacketSink
{
    std::vector<uint32_t> takes {kVideo, kAudio};
    QList<QByteArray> media;
    QList<uint32_t> codes;

    bool TakesMedia(uint32_t type) const override { return std::find(takes.begin(), takes.end(), type) != takes.end(); }
    void OnMedia(RECEIVE_BUF &frame) override
    {
        media << QByteArray(reinterpret_cast<const char *>(frame.payload), int(frame.payloadLength()));
    }
    size_t OnControl(const uint8_t *packet, size_t available) override
    {
        const size_t used = ControlLength(kHeaderSize + ReadU32(packet + 20), available);
        if (used && used != kTooLarge)
            codes << ReadU32(packet + 12);
        return used;
    }
};

ScanResult feed(CReceiveBuffer &buffer, Sink &sink, const QByteArray &data)
{
    std::memcpy(buffer.Reserve(size_t(data.size())), data.constData(), size_t(data.size()));
    buffer.Wrote(size_t(data.size()));
    return ScanPackets(buffer, sink);
}

_XDIPTZPANTILT panTilt(int direction, int zoom, int focus, int iris, int pan, int tilt)
{
    _XDIPTZPANTILT record;
    record.direction = direction;
    record.zoom = zoom;
    record.focus = focus;
    record.iris = iris;
    record.panSpeed = pan;
    record.tiltSpeed = tilt;
    return record;
}

QByteArray logEntry(int year, int month0, int day, int hour, int minute, int second, const QByteArray &text)
{
    QByteArray entry(int(kLogEntrySize), '\0');
    const int values[6] = {second, minute, hour, day, month0, year - 1900};
    for (int i = 0; i < 6; ++i)
        WriteU32(entry, 4 * i, uint32_t(values[i]));
    std::memcpy(entry.data() + 44, text.constData(), size_t(std::min(text.size(), 64)));
    return entry;
}

} // namespace

class TestRztWire : public QObject
{
    Q_OBJECT

private slots:
    void eventTypeMaps();
    void randomNumbersStayInRange();
    void packedTime();
    void plainAndScrambledLogins();
    void digestLoginCarriesTheMd5OfUserNonceAndPassword();
    void digestOfALongUserTakesItsSixteenFieldBytes();
    void loginAnswerGrantData();
    void receiveLoop_data();
    void receiveLoop();
    void socketReadsKeepCutFramesWhole();
    void streamReadsLeaveFramesWhereTheyLie();
    void videoWallClock_data();
    void videoWallClock();
    void oversizedPayloadFailsTheConnection();
    void keyFrameUnmasking();
    void versionAnswer_data();
    void versionAnswer();
    void panTiltCommands_data();
    void panTiltCommands();
    void tourAndPresetPackets();
    void microphonePacket();
    void cameraStatusLength();
    void logAnswersAndText();
    void cameraConfiguration_data();
    void cameraConfiguration();
    void eventAndVaSearchRequests();
    void posFilter_data();
    void posFilter();
    void posSearchRequests();
    void hitAnswerLayouts();
    void hitTexts_data();
    void hitTexts();
    void locrlyAnswers_data();
    void locrlyAnswers();
};

void TestRztWire::eventTypeMaps()
{
    QCOMPARE(Doroze2RztEventType(2), 4u);
    QCOMPARE(Doroze2RztEventType(4), 4u);
    QCOMPARE(Doroze2RztEventType(14), 14u);
    QCOMPARE(Doroze2RztEventType(13), 1u);
    QCOMPARE(Rzt2DorozeEventType(7), 7u);
    QCOMPARE(Rzt2DorozeEventType(1), 1u);
    QCOMPARE(Rzt2DorozeEventType(5), 3u);
    QCOMPARE(Doroze2RztVAEventType(14), -1);
    QCOMPARE(Doroze2RztVAEventType(23), -1);
    QCOMPARE(Doroze2RztVAEventType(16), 2);
    QCOMPARE(Rzt2DorozeVAEventType(8), 0);
    for (unsigned type = 15; type <= 22; ++type)
        QCOMPARE(Rzt2DorozeVAEventType(unsigned(Doroze2RztVAEventType(type))), int(type));
}

void TestRztWire::randomNumbersStayInRange()
{
    QCOMPARE(getRandomNumber(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int value = getRandomNumber(97, 122);
        QVERIFY(value >= 97 && value <= 122);
    }
    const QByteArray nonce = MakeNonce();
    QCOMPARE(nonce.size(), 20);
    for (const char letter : nonce)
        QVERIFY(letter >= 'a' && letter <= 'z');
}

void TestRztWire::packedTime()
{
    const uint32_t packed = PackTime(DateTimeParam(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30))));
    QCOMPARE(packed & 0x3f, 24u);
    QCOMPARE(packed >> 6 & 0xf, 2u);
    QCOMPARE(packed >> 10 & 0x1f, 29u);
    QCOMPARE(packed >> 15 & 0x1f, 13u);
    QCOMPARE(packed >> 20 & 0x3f, 45u);
    QCOMPARE(packed >> 26 & 0x3f, 30u);
}

void TestRztWire::plainAndScrambledLogins()
{
    // A user ID of 20 characters: the short field holds 8 of them, the long one 16.
    const LoginCredentials credentials {"abcdefghijklmnopqrst", "secret", 100, 0x12000034};
    const QByteArray plain = BuildLogin(LoginForm::Plain, credentials);
    QCOMPARE(plain.size(), 76);
    QVERIFY(HasMagic(bytes(plain)));
    QCOMPARE(ReadU32(plain, 8), 1u);
    QCOMPARE(ReadU32(plain, 12), 1u);
    QCOMPARE(plain.mid(16, 8), QByteArray("abcdefgh"));
    QCOMPARE(plain.mid(24, 12), QByteArray("secret\0\0\0\0\0\0", 12));
    QCOMPARE(ReadU32(plain, 40), 100u);
    QCOMPARE(ReadU32(plain, 44), 1u);
    QCOMPARE(plain.mid(48, 16), QByteArray("abcdefghijklmnop"));
    QCOMPARE(plain.mid(64, 4), QByteArray("OEM\0", 4));
    QCOMPARE(uint8_t(plain[69]), uint8_t(0x12));
    QCOMPARE(uint8_t(plain[70]), uint8_t(0x34));
    QCOMPARE(int(plain[72]), 0);

    const QByteArray scrambled = BuildLogin(LoginForm::Scrambled, credentials);
    QCOMPARE(int(scrambled[72]), 11);
    QVERIFY(scrambled.mid(16, 8) != plain.mid(16, 8));
    QCOMPARE(unmasked(scrambled.mid(16, 8), kCredentialMask), plain.mid(16, 8));
    QCOMPARE(unmasked(scrambled.mid(24, 12), kCredentialMask), plain.mid(24, 12));
    QCOMPARE(unmasked(scrambled.mid(48, 16), kUserMask), plain.mid(48, 16));
}

void TestRztWire::digestLoginCarriesTheMd5OfUserNonceAndPassword()
{
    const QByteArray nonce = "abcdefghijklmnopqrst";
    const QByteArray login = BuildLogin(LoginForm::Digest, {"admin", "secret", 127, 0}, nonce);
    QCOMPARE(login.size(), 204);
    QCOMPARE(ReadU32(login, 8), 20u);
    QCOMPARE(login.mid(16, 20), nonce);
    QCOMPARE(int(login[72]), 11);
    QCOMPARE(unmasked(login.mid(48, 16), kUserMask), QByteArray("admin").leftJustified(16, '\0'));
    QCOMPARE(login.mid(76, 32),
             QCryptographicHash::hash("admin:" + nonce + ":secret", QCryptographicHash::Md5).toHex());
    QCOMPARE(login.mid(108), QByteArray(96, '\0'));
}

void TestRztWire::digestOfALongUserTakesItsSixteenFieldBytes()
{
    QCOMPARE(DigestText("operator-of-the-night", "n", "pw"), QByteArray("operator-of-the-:n:pw"));
}

void TestRztWire::loginAnswerGrantData()
{
    QByteArray answer = Packet(kLogin, kLoginAccepted);
    LoginAnswer parsed = ParseLoginAnswer(bytes(answer));
    QVERIFY(parsed.accepted);
    QVERIFY(!parsed.grant.fromAnswer);
    QCOMPARE(parsed.grant.masks[1], ~0ull);
    QCOMPARE(int(parsed.grant.flags[3]), 1);
    QCOMPARE(int(parsed.grant.flag), 1);

    WriteU32(answer, 48, 0xffff);
    WriteU32(answer, 52, 0x000f);
    WriteU32(answer, 64, kGrantMarker);
    answer[68] = 0;
    answer[72] = 2;
    parsed = ParseLoginAnswer(bytes(answer));
    QVERIFY(parsed.grant.fromAnswer);
    QCOMPARE(parsed.grant.masks[0], 0xffffull);
    QCOMPARE(parsed.grant.masks[1], 0xfull);
    QCOMPARE(int(parsed.grant.flags[0]), 0);
    QCOMPARE(int(parsed.grant.flag), 2);

    WriteU32(answer, 12, 3);
    answer[73] = char(kKnowsLoginForm);
    parsed = ParseLoginAnswer(bytes(answer));
    QVERIFY(!parsed.accepted);
    QCOMPARE(parsed.refusal, kKnowsLoginForm);
}

void TestRztWire::receiveLoop_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("delivered");
    QTest::addColumn<QList<uint32_t>>("codes");
    QTest::addColumn<int>("left");

    const QByteArray frame = mediaPacket(kVideo, "key frame bytes");
    const QByteArray audio = mediaPacket(kAudio, QByteArray("\0\0\0\0pcm", 7), 2);
    QByteArray version = ControlRequest(kVersion, {1, 5});
    version += "VER=1";
    QByteArray odd = Packet(7, 100) + QByteArray(100, 'x');

    QTest::newRow("garbage before the first magic") << QList<QByteArray> {QByteArray("\x01\x02\x99garbage") + frame}
                                                    << QList<QByteArray> {"key frame bytes"} << QList<uint32_t> {} << 0;
    QTest::newRow("a frame in three reads") << QList<QByteArray> {frame.left(40), frame.mid(40, 40), frame.mid(80)}
                                            << QList<QByteArray> {"key frame bytes"} << QList<uint32_t> {} << 0;
    QTest::newRow("two packets in one read")
        << QList<QByteArray> {frame + audio} << QList<QByteArray> {"key frame bytes", QByteArray("\0\0\0\0pcm", 7)}
        << QList<uint32_t> {} << 0;
    QTest::newRow("type 7 with a payload")
        << QList<QByteArray> {odd + version} << QList<QByteArray> {} << QList<uint32_t> {kVersion} << 0;
    QTest::newRow("fewer than 76 bytes") << QList<QByteArray> {frame.left(75)} << QList<QByteArray> {}
                                         << QList<uint32_t> {} << 75;
    QTest::newRow("incomplete text answer")
        << QList<QByteArray> {version.left(78)} << QList<QByteArray> {} << QList<uint32_t> {} << 78;
    // A search-side media packet on a live connection whose payload holds a whole video packet:
    // skipped whole, so the packet inside it is never taken for one.
    QTest::newRow("ignored media type skipped whole")
        << QList<QByteArray> {mediaPacket(kRecordedMedia, frame) + audio}
        << QList<QByteArray> {QByteArray("\0\0\0\0pcm", 7)} << QList<uint32_t> {} << 0;
}

void TestRztWire::receiveLoop()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, delivered);
    QFETCH(QList<uint32_t>, codes);
    QFETCH(int, left);

    CReceiveBuffer buffer;
    Sink sink;
    for (int i = 0; i < reads.size(); ++i) {
        QCOMPARE(feed(buffer, sink, reads.at(i)), ScanResult::NeedMore);
        if (i + 1 < reads.size())
            QVERIFY(sink.media.isEmpty());
    }
    QCOMPARE(sink.media, delivered);
    QCOMPARE(sink.codes, codes);
    QCOMPARE(int(buffer.Available()), left);
}

// Reads as a socket makes them, each filling the room the buffer offers (or what is left of the
// stream): frames cut at the room's end, small ones and key frames larger than the buffer, come
// out whole and in order, and the buffer settles instead of growing with the stream.
void TestRztWire::socketReadsKeepCutFramesWhole()
{
    QByteArray stream;
    QList<QByteArray> sent;
    for (int i = 0; i < 120; ++i) {
        const int size = i % 30 == 0 ? 300000 + i : 9000 + 997 * (i % 17);
        QByteArray payload(size, char('a' + i % 26));
        payload[0] = char(i);
        sent << payload;
        stream += mediaPacket(kVideo, payload);
    }
    CReceiveBuffer buffer;
    Sink sink;
    size_t largest = 0;
    for (int at = 0, read = 0; at < stream.size(); ++read) {
        const CReceiveBuffer::Room room = buffer.ReadRoom(1);
        QVERIFY(room.size >= 1);
        // Every third read comes back short, as when the recorder has sent no more yet.
        const size_t wanted = read % 3 == 2 ? std::min<size_t>(room.size, 5000) : room.size;
        const size_t count = std::min(wanted, size_t(stream.size() - at));
        std::memcpy(room.at, stream.constData() + at, count);
        buffer.Wrote(count);
        at += int(count);
        QCOMPARE(ScanPackets(buffer, sink), ScanResult::NeedMore);
        largest = std::max(largest, buffer.Capacity());
    }
    QCOMPARE(sink.media, sent);
    QCOMPARE(int(buffer.Available()), 0);
    QVERIFY2(largest <= 2 * (300000 + 76 + 16 * 1024), qPrintable(QString::number(largest)));
}

// A live stream read as a socket makes the reads, each taking the room the stream's reads are
// offered or what the recorder has sent so far: every frame comes out whole and in order, and
// once the buffer has settled no frame of up to a quarter of it is moved to the front (key
// frames larger than that may be).
void TestRztWire::streamReadsLeaveFramesWhereTheyLie()
{
    QByteArray stream;
    QList<QByteArray> sent;
    for (int i = 0; i < 600; ++i) {
        const int size = i % 60 == 0 ? 150000 + i : 9000 + 997 * (i % 29);
        QByteArray payload(size, char('a' + i % 26));
        payload[0] = char(i);
        payload[1] = char(i >> 8);
        sent << payload;
        stream += mediaPacket(kVideo, payload);
    }
    const size_t arrivals[] = {SIZE_MAX, 5000, 70000, 30000, 76, SIZE_MAX, 1000};
    CReceiveBuffer buffer;
    Sink sink;
    int moves = 0;
    int smallMoves = 0;
    for (int at = 0, read = 0; at < stream.size(); ++read) {
        const uint8_t *before = buffer.Data();
        const size_t unread = buffer.Available();
        const size_t capacity = buffer.Capacity();
        const size_t whole = unread >= kHeaderSize ? kHeaderSize + ReadU32(buffer.Data() + 12) : 0;
        const CReceiveBuffer::Room room = StreamReadRoom(buffer);
        QVERIFY(room.size >= 1);
        if (unread > 0 && capacity == buffer.Capacity() && buffer.Data() != before) {
            ++moves;
            if (capacity >= 256 * 1024 && whole > 0 && whole <= capacity / 4)
                ++smallMoves;
        }
        const size_t count = std::min({room.size, arrivals[read % 7], size_t(stream.size() - at)});
        std::memcpy(room.at, stream.constData() + at, count);
        buffer.Wrote(count);
        at += int(count);
        QCOMPARE(ScanPackets(buffer, sink), ScanResult::NeedMore);
    }
    QCOMPARE(sink.media, sent);
    QCOMPARE(int(buffer.Available()), 0);
    QCOMPARE(smallMoves, 0);
    QVERIFY2(moves <= 10, qPrintable(QString::number(moves)));
}

void TestRztWire::videoWallClock_data()
{
    QTest::addColumn<QVector<int>>("fields"); // year - 2000, month, day, hour, minute, second
    QTest::newRow("2000-01-01") << QVector<int> {0, 1, 1, 0, 0, 0};
    QTest::newRow("leap day") << QVector<int> {24, 2, 29, 13, 45, 30};
    QTest::newRow("end of a year") << QVector<int> {99, 12, 31, 23, 59, 59};
    QTest::newRow("last year") << QVector<int> {255, 3, 1, 0, 0, 1};
    QTest::newRow("no leap day") << QVector<int> {23, 2, 29, 0, 0, 0};
    QTest::newRow("month 13") << QVector<int> {24, 13, 1, 0, 0, 0};
    QTest::newRow("day 0") << QVector<int> {24, 5, 0, 0, 0, 0};
    QTest::newRow("April 31") << QVector<int> {24, 4, 31, 0, 0, 0};
    QTest::newRow("hour 24") << QVector<int> {24, 5, 1, 24, 0, 0};
    QTest::newRow("second 60") << QVector<int> {24, 5, 1, 0, 0, 60};
}

// The frame time of a video header is its date and time fields read as UTC, as a date object
// reads them: fields that are no date give none, a time that is none gives the date's midnight.
void TestRztWire::videoWallClock()
{
    QFETCH(QVector<int>, fields);
    RECEIVE_BUF frame;
    const int offsets[] = {56, 57, 58, 59, 72, 73};
    for (int i = 0; i < 6; ++i)
        frame.header[offsets[i]] = uint8_t(fields[i]);
    const QDateTime expected(QDate(2000 + fields[0], fields[1], fields[2]), QTime(fields[3], fields[4], fields[5]),
                             Qt::UTC);
    QCOMPARE(frame.video().wallClock, expected.isValid() ? expected.toSecsSinceEpoch() : -1);
}

void TestRztWire::oversizedPayloadFailsTheConnection()
{
    CReceiveBuffer buffer;
    Sink sink;
    QCOMPARE(feed(buffer, sink, Packet(kVideo, kMaxMediaPayload + 1)), ScanResult::Failed);
    QByteArray huge = ControlRequest(kVersion, {1, uint32_t(kMaxControlAnswer)});
    CReceiveBuffer second;
    QCOMPARE(feed(second, sink, huge), ScanResult::Failed);
    QVERIFY(buffer.Capacity() < 1024);
}

void TestRztWire::keyFrameUnmasking()
{
    QByteArray shortFrame(30, '\0');
    UnmaskKeyFrame(reinterpret_cast<uint8_t *>(shortFrame.data()), size_t(shortFrame.size()));
    QCOMPARE(shortFrame, QByteArray(reinterpret_cast<const char *>(kVideoMask), 30));
    QByteArray longFrame(80, '\x55');
    UnmaskKeyFrame(reinterpret_cast<uint8_t *>(longFrame.data()), size_t(longFrame.size()));
    QCOMPARE(uint8_t(longFrame[49]), uint8_t(0x55 ^ kVideoMask[49]));
    QCOMPARE(longFrame.mid(50), QByteArray(30, '\x55'));
}

void TestRztWire::versionAnswer_data()
{
    QTest::addColumn<uint32_t>("parameter");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("config");
    QTest::addColumn<bool>("logSearch");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<bool>("autofocus");
    QTest::addColumn<int>("statusEx");

    QTest::newRow("version, config, masking")
        << 1u << QByteArray("VER=2.1.0 CONFIG_TXT=Y GDPR_ENC=1") << "2.1.0" << true << false << true << false << 0;
    // Flags from before: configuration, log search, VCA, masking and autofocus all on.
    QTest::newRow("parameter 0 keeps masking and autofocus")
        << 0u << QByteArray("VER=9") << "old" << false << false << true << true << 7;
    QTest::newRow("status extension not a number")
        << 1u << QByteArray("CAM_STATUS_EX=abc LOG_SEARCH=Y") << "old" << false << true << false << false << 0;
    QTest::newRow("status extension on") << 1u << QByteArray("CAM_STATUS_EX=2  AF_ON_OFF=Y") << "old" << false << false
                                         << false << true << 2;
    QTest::newRow("version with two equals signs skips the item")
        << 1u << QByteArray("VER=1=CONFIG_TXT=Y") << "old" << false << false << false << false << 0;
}

void TestRztWire::versionAnswer()
{
    QFETCH(uint32_t, parameter);
    QFETCH(QByteArray, text);
    Capabilities caps {true, true, true, 7, true, true};
    QString firmware = QStringLiteral("old");
    ApplyVersionAnswer(caps, firmware, parameter, text);
    QTEST(firmware, "firmware");
    QTEST(caps.config, "config");
    QTEST(caps.logSearch, "logSearch");
    QTEST(caps.maskedKeyFrames, "masked");
    QTEST(caps.autofocus, "autofocus");
    QTEST(caps.camStatusEx, "statusEx");
    if (parameter == 0)
        QVERIFY(!caps.vca);
}

void TestRztWire::panTiltCommands_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("iris");
    QTest::addColumn<bool>("autofocus");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<uint32_t>("command");
    QTest::addColumn<uint32_t>("speed");

    QTest::newRow("right-up, larger speed") << 3 << 0 << 0 << 0 << false << true << 1u << 7u;
    QTest::newRow("zoom stop overrides") << 3 << 1 << 0 << 0 << false << true << 15u << 0u;
    QTest::newRow("stop") << 1 << 0 << 0 << 0 << false << true << 15u << 0u;
    QTest::newRow("up, tilt speed") << 2 << 0 << 0 << 0 << false << true << 2u << 7u;
    QTest::newRow("left, pan speed") << 4 << 0 << 0 << 0 << false << true << 4u << 5u;
    QTest::newRow("right, pan speed") << 8 << 0 << 0 << 0 << false << true << 5u << 5u;
    QTest::newRow("zoom in keeps speed") << 6 << 2 << 0 << 0 << false << true << 10u << 7u;
    QTest::newRow("focus far") << 0 << 0 << 3 << 0 << false << true << 11u << 0u;
    QTest::newRow("focus one-push") << 0 << 0 << 4 << 0 << false << true << 26u << 0u;
    QTest::newRow("autofocus without capability") << 0 << 0 << 5 << 0 << false << false << 0u << 0u;
    QTest::newRow("autofocus off with capability") << 0 << 0 << 6 << 0 << true << true << 28u << 0u;
    QTest::newRow("iris open") << 0 << 0 << 0 << 3 << false << true << 24u << 0u;
    QTest::newRow("iris close") << 0 << 0 << 0 << 2 << false << true << 25u << 0u;
    QTest::newRow("nothing") << 0 << 0 << 0 << 0 << false << true << 0u << 0u;
}

void TestRztWire::panTiltCommands()
{
    QFETCH(int, direction);
    QFETCH(int, zoom);
    QFETCH(int, focus);
    QFETCH(int, iris);
    QFETCH(bool, autofocus);
    uint32_t command = 99;
    uint32_t speed = 99;
    QTEST(PanTiltCommand(panTilt(direction, zoom, focus, iris, 5, 7), autofocus, command, speed), "sent");
    QTEST(command, "command");
    QTEST(speed, "speed");
}

void TestRztWire::tourAndPresetPackets()
{
    QCOMPARE(TourCommand(1), 151u);
    QCOMPARE(TourCommand(2), 154u);
    QCOMPARE(TourCommand(3), 153u);
    QCOMPARE(TourCommand(4), 0u);
    const QByteArray packet = PtzPacket(50, 3, 7, 0);
    QCOMPARE(packet.size(), 76);
    QCOMPARE(ReadU32(packet, 8), uint32_t(kPtz));
    QCOMPARE(ReadU32(packet, 16), 50u);
    QCOMPARE(ReadU32(packet, 20), 3u);
    QCOMPARE(ReadU32(packet, 24), 7u);
}

void TestRztWire::microphonePacket()
{
    const QByteArray audio(200, 'a');
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0, 1, 250));
    const QByteArray packet = MicPacket(audio.constData(), audio.size(), now);
    QCOMPARE(packet.size(), 240);
    QCOMPARE(ReadU32(packet, 8), 3u);
    QCOMPARE(ReadU32(packet, 12), 164u);
    QCOMPARE(ReadU32(packet, 20), uint32_t(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 1), Qt::UTC).toSecsSinceEpoch()));
    QCOMPARE(ReadU32(packet, 24), 250u);
    QCOMPARE(packet.mid(76, 4), QByteArray("\x00\x01\x50\x00", 4));
    QCOMPARE(packet.mid(80), QByteArray(160, 'a'));
    const QByteArray shortPacket = MicPacket("xy", 2, now);
    QCOMPARE(shortPacket.mid(80), QByteArray("xy") + QByteArray(158, '\0'));
}

void TestRztWire::cameraStatusLength()
{
    QByteArray answer = ControlRequest(kCamStatus);
    answer += QByteArray(4, '\0');
    WriteU32(answer, 76, 40);
    uint32_t count = 0;
    bool ignored = false;
    QCOMPARE(CamStatusLength(bytes(answer), 79, count, ignored), size_t(0));
    QCOMPARE(CamStatusLength(bytes(answer), 3599, count, ignored), size_t(0));
    QCOMPARE(CamStatusLength(bytes(answer), 3600, count, ignored), size_t(80 + 3520));
    QCOMPARE(count, 40u);
    WriteU32(answer, 76, 4);
    QCOMPARE(CamStatusLength(bytes(answer), 4000, count, ignored), size_t(2896));
    WriteU32(answer, 76, 1025);
    QCOMPARE(CamStatusLength(bytes(answer), 80, count, ignored), size_t(76));
    QVERIFY(ignored);
}

void TestRztWire::logAnswersAndText()
{
    QByteArray answer = ControlRequest(kEventLog) + QByteArray(4, '\0');
    WriteU32(answer, 76, 25);
    // A count query with page 10 on a recorder holding 25 entries carries 10 of them.
    LogAnswer parsed = LogAnswerLength(bytes(answer), 80, 10, true);
    QCOMPARE(parsed.total, 25u);
    QCOMPARE(parsed.entries, 10u);
    QCOMPARE(parsed.length, size_t(0));
    parsed = LogAnswerLength(bytes(answer), 80 + 1080, 10, true);
    QCOMPARE(parsed.length, size_t(80 + 1080));
    QCOMPARE(LogAnswerLength(bytes(answer), 80, -1, true).entries, 25u);
    WriteU32(answer, 76, 0);
    QCOMPARE(LogAnswerLength(bytes(answer), 80, 10, true).length, size_t(80));

    const QByteArray entries = logEntry(2026, 2, 2, 10, 0, 0, "Motion") + logEntry(2026, 2, 2, 10, 0, 1, "Video Loss")
        + logEntry(2026, 2, 2, 10, 0, 2, "third");
    QCOMPARE(LogText(bytes(entries), 3, 5, 0),
             QStringLiteral("1 [2026-03-02 10:00:00] Motion\r\n2 [2026-03-02 10:00:01] Video Loss\r\n"
                            "3 [2026-03-02 10:00:02] third"));
    QCOMPARE(LogText(bytes(entries), 3, 1, 10), QStringLiteral("11 [2026-03-02 10:00:00] Motion"));
    QCOMPARE(LogText(nullptr, 3, 1, 0), QString());
    // Words at the top of their range print as their sums, without wrapping.
    QByteArray wide = logEntry(2026, 2, 2, 10, 0, 0, "edge");
    WriteU32(wide, 20, 0x7ffffffe);
    WriteU32(wide, 16, 0x7fffffff);
    QCOMPARE(LogText(bytes(wide), 1, 1, 0x7fffffff),
             QStringLiteral("2147483648 [2147485546-2147483648-02 10:00:00] edge"));
}

void TestRztWire::cameraConfiguration_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("fisheye");
    QTest::addColumn<QString>("lens");

    QTest::newRow("lens model") << QByteArray("name=cam3\nfisheye_lens_model=LENS-A\nother=1") << true << "LENS-A";
    QTest::newRow("fisheye option") << QByteArray("a=1\noptions=FishEye,ptz\n") << true << "default";
    QTest::newRow("other options") << QByteArray("options=ptz\n") << false << "";
    QTest::newRow("nothing") << QByteArray("a=1\n") << false << "";
}

void TestRztWire::cameraConfiguration()
{
    QFETCH(QByteArray, text);
    const CameraConfig config = ParseCameraConfig(text);
    QTEST(config.fisheye, "fisheye");
    QTEST(config.lensModel, "lens");
}

namespace {

_DATETIME_PARAM day(int hour, int minute)
{
    _DATETIME_PARAM time;
    time.year = 2026;
    time.month = 3;
    time.day = 2;
    time.hour = hour;
    time.minute = minute;
    return time;
}

HitQuery hitQuery(bool count)
{
    HitQuery query;
    query.channelMask = 0xFFFF;
    query.start = day(10, 0);
    query.end = day(11, 0);
    query.endDst = true;
    query.overlapId = 7;
    query.count = count;
    query.startIndex = 30;
    query.endIndex = 44;
    return query;
}

// An event or VA hit: channel, recorder type, then the calendar record of `at`.
QByteArray eventHit(int32_t channel, int32_t type, const QDateTime &at)
{
    QByteArray hit(96, '\0');
    WriteU32(hit, 0, uint32_t(channel));
    WriteU32(hit, 4, uint32_t(type));
    const int32_t fields[6] = {at.time().second(), at.time().minute(),    at.time().hour(),
                               at.date().day(),    at.date().month() - 1, at.date().year() - 1900};
    for (int i = 0; i < 6; ++i)
        WriteU32(hit, 8 + 4 * i, uint32_t(fields[i]));
    return hit;
}

QByteArray posHit(int32_t channel, const QByteArray &text, const QDateTime &at)
{
    const QByteArray event = eventHit(0, 0, at);
    QByteArray hit(304, '\0');
    WriteU32(hit, 0, uint32_t(channel));
    hit.replace(4, text.size(), text);
    hit.replace(260, 24, event.mid(8, 24));
    return hit;
}

HitList hitList(const QList<QByteArray> &records)
{
    HitList list;
    for (const QByteArray &record : records)
        list.records.insert(list.records.end(), record.begin(), record.end());
    list.count = uint32_t(records.size());
    return list;
}

} // namespace

void TestRztWire::eventAndVaSearchRequests()
{
    // A count asks indices 0 to all ones; a data request its window; 99 marks the repeated hour.
    const QByteArray count = EventSearchRequest(hitQuery(true), 0x3D);
    QCOMPARE(count.size(), 76);
    QCOMPARE(ReadU32(count, 12), 68u);
    QCOMPARE(ReadU32(count, 16), 7u);
    QCOMPARE(ReadU32(count, 20), 0xFFFFu);
    QCOMPARE(ReadU32(count, 24), 0x3Du);
    QCOMPARE(ReadU32(count, 28), PackTime(day(10, 0)));
    QCOMPARE(ReadU32(count, 32), PackTime(day(11, 0)));
    QCOMPARE(ReadU32(count, 36), 0u);
    QCOMPARE(ReadU32(count, 40), 0xFFFFFFFFu);
    QCOMPARE(ReadU32(count, 68), 99u);
    QCOMPARE(ReadU32(count, 72), 0u);
    const QByteArray data = EventSearchRequest(hitQuery(false), 0x3D);
    QCOMPARE(ReadU32(data, 36), 30u);
    QCOMPARE(ReadU32(data, 40), 44u);
    // VA: 64 at 24, 1 at 44, the count at 48 and one byte per type behind the header.
    const QByteArray va = VaEventSearchRequest(hitQuery(true), {0, 1, -1});
    QCOMPARE(va.size(), 79);
    QCOMPARE(ReadU32(va, 12), 101u);
    QCOMPARE(ReadU32(va, 24), 64u);
    QCOMPARE(ReadU32(va, 44), 1u);
    QCOMPARE(ReadU32(va, 48), 3u);
    QCOMPARE(va.mid(76), QByteArray("\x00\x01\xff", 3));
    std::list<int> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(1 + i % 7);
    const QByteArray full = VaEventSearchRequest(hitQuery(true), many);
    QCOMPARE(full.size(), 196);
    QCOMPARE(ReadU32(full, 48), 120u);
    QCOMPARE(full.at(76 + 99), char(1 + 99 % 7));
    QCOMPARE(full.mid(176), QByteArray(20, '\0'));
}

void TestRztWire::posFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("caseSensitive");
    QTest::addColumn<int>("wholeWord");
    QTest::newRow("all three") << QStringLiteral("Keyword=COFFEE,CaseSensitive=1,WholeWord=0") << true
                               << QByteArray("COFFEE") << 1 << 0;
    QTest::newRow("keyword alone") << QStringLiteral("Keyword=COFFEE") << true << QByteArray("COFFEE") << 0 << 0;
    QTest::newRow("no number") << QStringLiteral("Keyword=,CaseSensitive=x,WholeWord=1") << true << QByteArray() << 0
                               << 1;
    QTest::newRow("255 bytes fit") << QStringLiteral("Keyword=") + QString(255, QLatin1Char('k')) << true
                                   << QByteArray(255, 'k') << 0 << 0;
    // 128 two-byte letters: 256 UTF-8 bytes leave no room for the terminating zero.
    QTest::newRow("256 bytes do not") << QStringLiteral("Keyword=") + QString(128, QChar(0x00e9)) << false
                                      << QString(128, QChar(0x00e9)).toUtf8() << 0 << 0;
}

void TestRztWire::posFilter()
{
    QFETCH(QString, filter);
    QFETCH(bool, fits);
    QFETCH(QByteArray, keyword);
    QFETCH(int, caseSensitive);
    QFETCH(int, wholeWord);
    PosFilter parsed;
    QCOMPARE(ParsePosFilter(filter, parsed), fits);
    QCOMPARE(parsed.keyword, keyword);
    QCOMPARE(parsed.caseSensitive, caseSensitive);
    QCOMPARE(parsed.wholeWord, wholeWord);
}

void TestRztWire::posSearchRequests()
{
    PosFilter filter;
    QVERIFY(ParsePosFilter(QStringLiteral("Keyword=COFFEE,CaseSensitive=1,WholeWord=0"), filter));
    // The count asks 30 hits whatever the page size; the data request its start and page.
    const QByteArray count = PosSearchRequest(hitQuery(true), filter, 12);
    QCOMPARE(count.size(), 360);
    QCOMPARE(ReadU32(count, 12), 73u);
    QCOMPARE(ReadU32(count, 16), 0u);
    QCOMPARE(ReadU32(count, 20), 0xFFFFu);
    QCOMPARE(ReadU32(count, 68), 99u);
    QCOMPARE(count.mid(76, 7), QByteArray("COFFEE\0", 7));
    QCOMPARE(count.mid(83, 249), QByteArray(249, '\0'));
    QCOMPARE(ReadU32(count, 76 + 256), 1u);
    QCOMPARE(ReadU32(count, 76 + 260), 0u);
    QCOMPARE(ReadU32(count, 76 + 264), 1u);
    QCOMPARE(ReadU32(count, 76 + 268), 0u);
    QCOMPARE(ReadU32(count, 76 + 276), 30u);
    const QByteArray data = PosSearchRequest(hitQuery(false), filter, 12);
    QCOMPARE(ReadU32(data, 76 + 264), 777u);
    QCOMPARE(ReadU32(data, 76 + 268), 30u);
    QCOMPARE(ReadU32(data, 76 + 276), 12u);
    QCOMPARE(ReadU32(data, 36), 0u);
    QCOMPARE(ReadU32(data, 40), 0u);
}

void TestRztWire::hitAnswerLayouts()
{
    QByteArray answer = Packet(kDvrControl, 68, 84);
    // A count of 45 brings the first 30 hits.
    WriteU32(answer, 80, 45);
    HitAnswer layout = HitAnswerLayout(68, bytes(answer), true);
    QCOMPARE(layout.announced, 45u);
    QCOMPARE(layout.hits, 30u);
    QCOMPARE(layout.length, 84ull + 30 * 96);
    layout = HitAnswerLayout(68, bytes(answer), false);
    QCOMPARE(layout.hits, 45u);
    // A hostile count is sized in 64 bits, far past any bound, instead of wrapping.
    WriteU32(answer, 80, 0xFFFFFFFFu);
    QCOMPARE(HitAnswerLayout(101, bytes(answer), false).length, 84ull + 96ull * 0xFFFFFFFFull);
    QByteArray pos = Packet(kDvrControl, 73, 80);
    WriteU32(pos, 76, 5);
    layout = HitAnswerLayout(73, bytes(pos), true);
    QCOMPARE(layout.hits, 5u);
    QCOMPARE(layout.length, 80ull + 5 * 304);
}

void TestRztWire::hitTexts_data()
{
    QTest::addColumn<int>("kind"); // 0 events, 1 VA events, 2 POS
    QTest::addColumn<QList<QByteArray>>("hits");
    QTest::addColumn<QString>("text");
    const QDateTime t1(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    const QDateTime t2(QDate(2021, 12, 31), QTime(23, 59, 0), Qt::UTC);
    QTest::newRow("recorder type 3 is value 1")
        << 0 << QList<QByteArray> {eventHit(0, 3, t1)} << QStringLiteral("1|1|2021-03-04|05:06:07");
    QTest::newRow("three hits, two commas")
        << 0 << QList<QByteArray> {eventHit(0, 3, t1), eventHit(4, 4, t2), eventHit(15, 9, t1)}
        << QStringLiteral("1|1|2021-03-04|05:06:07,5|0|2021-12-31|23:59:00,16|9|2021-03-04|05:06:07");
    QTest::newRow("VA index to value, the last left out")
        << 1 << QList<QByteArray> {eventHit(1, 0, t1), eventHit(2, 5, t2), eventHit(3, 8, t1)}
        << QStringLiteral("2|6|2021-03-04|05:06:07,3|13|2021-12-31|23:59:00");
    QTest::newRow("POS hit") << 2 << QList<QByteArray> {posHit(3, "COFFEE 2.50", t2), posHit(0, "TEA", t1)}
                             << QStringLiteral("3;COFFEE 2.50;2021-12-31 23:59:00\r\n0;TEA;2021-03-04 05:06:07");
    QTest::newRow("a place holder in the text stays")
        << 2 << QList<QByteArray> {posHit(1, "%1 %3", t1)} << QStringLiteral("1;%1 %3;2021-03-04 05:06:07");
    QTest::newRow("a text without its zero ends at its field")
        << 2 << QList<QByteArray> {posHit(1, QByteArray(256, 'x'), t1)}
        << QStringLiteral("1;") + QString(256, QLatin1Char('x')) + QStringLiteral(";2021-03-04 05:06:07");
    QTest::newRow("line breaks in a text read as spaces") << 2 << QList<QByteArray> {posHit(2, "TEA\r\n1.20;X\n", t1)}
                                                          << QStringLiteral("2;TEA  1.20;X ;2021-03-04 05:06:07");
    QTest::newRow("no hits") << 0 << QList<QByteArray>() << QString();
}

void TestRztWire::hitTexts()
{
    QFETCH(int, kind);
    QFETCH(QList<QByteArray>, hits);
    QFETCH(QString, text);
    const HitList list = hitList(hits);
    QCOMPARE(kind == 0 ? EventHitsText(list) : kind == 1 ? VaEventHitsText(list) : PosHitsText(list), text);
}

namespace {

// A look-up answer: magic, message 1, `error`, and `payload` scrambled as the service sends it.
QByteArray locrlyAnswer(QByteArray payload, int error = 0, uint16_t magic = _stLocrlyPacketHeader::Magic)
{
    LocrlyScramble(reinterpret_cast<uint8_t *>(payload.data()), size_t(payload.size()));
    QByteArray bytes(6, '\0');
    bytes[0] = char(magic & 0xFF);
    bytes[1] = char(magic >> 8);
    bytes[2] = 1;
    bytes[3] = char(error);
    bytes[4] = char(payload.size() & 0xFF);
    bytes[5] = char(payload.size() >> 8);
    return bytes + payload;
}

} // namespace

void TestRztWire::locrlyAnswers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("error");
    const QByteArray found = locrlyAnswer(QByteArray::fromHex("7f000002"));
    QTest::newRow("found") << found << int(rzt::LocrlyAnswer::Found) << "127.0.0.2" << QString();
    QTest::newRow("header only") << found.left(6) << int(rzt::LocrlyAnswer::NeedMore) << QString() << QString();
    QTest::newRow("short header") << found.left(5) << int(rzt::LocrlyAnswer::NeedMore) << QString() << QString();
    QTest::newRow("error 5") << locrlyAnswer(QByteArray(4, '\0'), 5) << int(rzt::LocrlyAnswer::Refused) << QString()
                             << "Not registered dvr";
    QTest::newRow("wrong magic") << locrlyAnswer(QByteArray::fromHex("7f000002"), 0, 0x1234)
                                 << int(rzt::LocrlyAnswer::Refused) << QString() << QString();
    QTest::newRow("three bytes") << locrlyAnswer(QByteArray::fromHex("7f0000")) << int(rzt::LocrlyAnswer::Refused)
                                 << QString() << QString();
    QTest::newRow("unset") << locrlyAnswer(QByteArray(4, '\0')) << int(rzt::LocrlyAnswer::Refused) << QString()
                           << QString();
    QTest::newRow("multicast") << locrlyAnswer(QByteArray::fromHex("e0000001")) << int(rzt::LocrlyAnswer::Refused)
                               << QString() << QString();
    QTest::newRow("broadcast") << locrlyAnswer(QByteArray::fromHex("ffffffff")) << int(rzt::LocrlyAnswer::Refused)
                               << QString() << QString();
}

// The look-up service's answers: only a whole one with the magic, no error and a unicast IPv4
// address names the recorder.
void TestRztWire::locrlyAnswers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, address);
    QFETCH(QString, error);
    const rzt::LocrlyAnswer answer
        = rzt::ReadLocrlyAnswer(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    QCOMPARE(int(answer.status), status);
    QCOMPARE(answer.address, address);
    QCOMPARE(answer.error, error);
    QCOMPARE(answer.problem.isEmpty(), status != rzt::LocrlyAnswer::Refused);
}

QTEST_APPLESS_MAIN(TestRztWire)
#include "tst_rztwire.moc"
