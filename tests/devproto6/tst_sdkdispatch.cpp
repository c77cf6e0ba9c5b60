// The answer dispatch of an SDK device and the live object's frame reader, fed with packets in
// process (no device SDK is bound here, so every request the dispatch sends is refused).
#include "SdkPackets.h"

#include "SDKDevice.h"
#include "XDILive.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Receiver that the tests put behind a device or a live object. Handlers may run on a test's
// network thread, so both take the same mutex before they touch the records. The tests read the
// fields without it, which holds only because the feeding call has returned or its thread is
// joined by then.
struct Owner : CCameraHandlerManager
{
    Owner()
    {
        // The object's own address goes in as the context, so an Owner must stay at its address
        // and alive as long as messages or frames can reach it.
        RegisterMessageHandler(&Owner::onMessage, this);
        RegisterStreamHandler(&Owner::onStream, this);
    }
    static void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
    {
        auto *self = static_cast<Owner *>(context);
        QMutexLocker lock(&self->lock);
        self->messages << int(message->type);
    }
    static void onStream(unsigned long long, _XDISTREAMDATA *data, void *context)
    {
        auto *self = static_cast<Owner *>(context);
        QMutexLocker lock(&self->lock);
        // This copies the record only: its header and data pointers still point at the sender's
        // memory. What the tests compare later is therefore copied out below, while the callback
        // runs.
        self->frames.append(*data);
        // The type decides which struct the untyped header is read as. Any value other than 1 is
        // read as audio.
        if (data->dataType == 1)
            self->video = *static_cast<_XDIDATAVIDEO *>(data->header);
        else
            self->audio = *static_cast<_XDIDATAAUDIO *>(data->header);
        self->bytes = QByteArray(reinterpret_cast<const char *>(data->data), int(data->length));
    }
    QMutex lock;
    QList<int> messages;
    QList<_XDISTREAMDATA> frames;
    _XDIDATAVIDEO video;
    _XDIDATAAUDIO audio;
    QByteArray bytes;
};

struct Answers
{
    _KeyToValues list {20, 1024};
    Answers(uint32_t code, const char *result = "SUCCESSED")
    {
        list.insert("COMMAND", QByteArray::number(code).constData());
        list.insert("RESULT", result);
    }
};

// Hands a packet to the device as the SDK's response callback would. The command code is taken
// from the packet's first four bytes, lowest byte first, so 01 00 00 80 gives 0x80000001. Fewer
// than four bytes give code 0, and an empty array is passed on as a null packet. The pointer is
// valid only during the call, since the bytes belong to the caller's array.
void feed(SdkDevice &device, const QByteArray &bytes, const char *result = "SUCCESSED")
{
    // The uchar casts matter where char is signed: a top byte of 0x80 would otherwise widen to
    // 0xffffff80 and spoil the code.
    Answers answers(bytes.size() >= 4 ? uint32_t(uchar(bytes[0])) | uint32_t(uchar(bytes[1])) << 8
                            | uint32_t(uchar(bytes[2])) << 16 | uint32_t(uchar(bytes[3])) << 24
                                      : 0u,
                    result);
    device.process_response(answers.list, bytes.isEmpty() ? nullptr : const_cast<char *>(bytes.constData()));
}

// Builds a device that reports to the owner, through the search slot in search mode and through
// the live slot in the other modes. The device holds a plain pointer, so callers declare the Owner
// first and it is destroyed after the device.
std::shared_ptr<SdkDevice> owned(eOPMode mode, Owner &owner)
{
    auto device = std::make_shared<SdkDevice>(mode);
    if (mode == OPMODE_SEARCH)
        device->registerSearchCallback(nullptr, nullptr, &owner, 1);
    else
        device->registerLiveCallback(nullptr, nullptr, &owner, 1);
    return device;
}

// An event list answer: the first word is the key of the waiting work, the second its progress. As
// the tests below show, 4 completes the work, 0 fails it, and 1 or 2 leaves it waiting for more.
QByteArray eventList(int sequence, int state)
{
    QByteArray payload(16, '\0');
    putWord(payload, 0, uint32_t(sequence));
    putWord(payload, 4, uint32_t(state));
    return packet(0x80002100, payload);
}

} // namespace

class tst_SdkDispatch : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a login answer and the one message the owner must get: 10 when there is no
    // usable login, 1 when it is accepted, 9 when a second user is wanted. The last of these still
    // counts as connected.
    void loginAnswers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("secondUser");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("connected");
        QTest::newRow("refused") << int(OPMODE_LIVE) << QByteArray("S1") << 1 << false << 10 << false;
        QTest::newRow("empty session") << int(OPMODE_LIVE) << QByteArray() << 0 << false << 10 << false;
        QTest::newRow("accepted") << int(OPMODE_LIVE) << QByteArray("S1") << 0 << false << 1 << true;
        QTest::newRow("second user wanted") << int(OPMODE_SEARCH) << QByteArray("S1") << 0 << true << 9 << true;
        // A session text of 44 bytes with no NUL is read to the field's end, not beyond.
        QTest::newRow("44-byte session") << int(OPMODE_LIVE_STREAM) << QByteArray(44, 'x') << 0 << false << 1 << true;
    }
    void loginAnswers()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, session);
        QFETCH(int, result);
        QFETCH(bool, secondUser);
        QFETCH(int, message);
        QFETCH(bool, connected);
        Owner owner;
        const auto device = owned(eOPMode(mode), owner);
        feed(*device, packet(0x80000001, loginPayload(session, result, secondUser)));
        QCOMPARE(owner.messages, QList<int>() << message);
        QCOMPARE(device->isConnected(), connected);
        // The session is compared only after a plain accept. Cutting at 44 leaves "S1" as it is
        // and keeps all of the 44-byte row.
        if (message == 1)
            QCOMPARE(QByteArray::fromStdString(device->sessionId()), session.left(44));
    }

    // Most answers come twice, first too short for what they announce and then long enough. They
    // share one device, so the check after each short one shows that it left the state untouched.
    void shortAnswersAreDropped()
    {
        Owner owner;
        const auto device = owned(OPMODE_LIVE, owner);
        feed(*device, packet(0x80000001, QByteArray(48, '\0')));
        QVERIFY(owner.messages.isEmpty());
        // A camera count that the payload cannot hold.
        QByteArray info(800, '\0');
        // The count at offset 780 claims five cameras, while the 56 bytes after the 800-byte block
        // hold four of 14 bytes each (5 x 14 = 70). With the count at 4 the same length is
        // accepted.
        putWord(info, 780, 5);
        feed(*device, packet(0x80000002, info + QByteArray(14 * 4, '\0')));
        QCOMPARE(device->cameraCount(), 0);
        putWord(info, 780, 4);
        info[208] = 1;
        feed(*device, packet(0x80000002, info + QByteArray(14 * 4, '\0')));
        QCOMPARE(device->cameraCount(), 4);
        QVERIFY(device->isSetDST());
        QByteArray media(4, '\0');
        // Two channels are announced, each with a 444-byte entry. The first packet carries one
        // entry and changes nothing, the second carries both.
        putWord(media, 0, 2);
        feed(*device, packet(0x80000003, media + QByteArray(444, '\0')));
        QCOMPARE(device->getDeviceMaxChannel(), 0);
        QByteArray name(444, '\0');
        // Names start at offset 104 of an entry and take 44 bytes each, so this is stream 1 of the
        // second channel, read back as (1, 1). No NUL is copied; the zero fill after the six
        // letters ends the text.
        memcpy(name.data() + 104 + 44, "GATE-2", 6);
        feed(*device, packet(0x80000003, media + QByteArray(444, '\0') + name));
        QCOMPARE(device->getDeviceMaxChannel(), 2);
        QCOMPARE(QByteArray::fromStdString(device->getStreamName(1, 1)), QByteArray("GATE-2"));
        // With two channels, index 2 is one past the end; stream 8 is out of range too. Both give
        // an empty name instead of a read outside the tables.
        QVERIFY(device->getStreamName(2, 0).empty());
        QVERIFY(device->getStreamName(0, 8).empty());
        QByteArray status(16, '\0');
        // Three records are announced at offset 12, four bytes each: 8 bytes are too few, 12 are
        // just enough.
        putWord(status, 12, 3);
        feed(*device, packet(0x80005002, status + QByteArray(8, '\0')));
        QVERIFY(device->getRecordStatus().isEmpty());
        feed(*device, packet(0x80005002, status + QByteArray(12, '\x01')));
        QCOMPARE(device->getRecordStatus().size(), 3);
        // The payload is one byte shorter than the state, whose size must stay 19268 all the same.
        feed(*device, packet(0x80000005, QByteArray(19267, '\0')));
        QCOMPARE(device->getSatelliteState().size(), size_t(19268));
    }

    // An event list answered in three packets completes on the third; all three are kept.
    void searchAnswersCompleteOnTheirLastPacket()
    {
        Owner owner;
        const auto device = owned(OPMODE_SEARCH, owner);
        // The work has to be entered before its answers arrive: an answer whose key is not in the
        // table is dropped, as the late packet further down shows.
        device->enterSyncWork(77);
        feed(*device, eventList(77, 1));
        QVERIFY(!device->isDoneSyncWork(77));
        feed(*device, eventList(77, 3)); // unknown progress: state kept, packet kept
        feed(*device, eventList(77, 2));
        QVERIFY(!device->isDoneSyncWork(77));
        feed(*device, eventList(77, 4));
        QVERIFY(device->isDoneSyncWorkWait(77, 3000));
        // Four packets were fed, with states 1, 3, 2 and 4, and all four come back. Taking them
        // also removes the work, so a second take is empty.
        QCOMPARE(device->getSyncWorkValue(77).size(), 4);
        QVERIFY(!device->isSyncWork(77));
        feed(*device, eventList(77, 4)); // late: dropped
        QVERIFY(!device->isSyncWork(77));
        QVERIFY(device->getSyncWorkValue(77).isEmpty());
        // A wait on a key that is not in the table returns false.
        QVERIFY(!device->isDoneSyncWorkWait(77, 9));
    }

    // A failed search ends its wait at once instead of at its time-out.
    void failedWorkEndsTheWaitAtOnce()
    {
        Owner owner;
        const auto device = owned(OPMODE_SEARCH, owner);
        device->enterSyncWork(5);
        feed(*device, eventList(5, 0));
        QElapsedTimer timer;
        timer.start();
        // The time-out is far above the limit checked next, so only a wait that ends early can
        // pass.
        QVERIFY(!device->isDoneSyncWorkWait(5, 300000));
        QVERIFY(timer.elapsed() < 1000);
        // A destroyed device empties its table: the waiter ends too.
        device->enterSyncWork(6);
        // The table is emptied before the wait starts, so key 6 is no longer found. The timer
        // still runs from the first wait, and the 2000 covers both.
        device->destory();
        QVERIFY(!device->isDoneSyncWorkWait(6, 300000));
        QVERIFY(timer.elapsed() < 2000);
    }

    // A failed request on its own connection fails that request; any other logs the device out.
    void failedAnswers()
    {
        Owner owner;
        const auto device = owned(OPMODE_LIVE, owner);
        feed(*device, packet(0x80000001, loginPayload("S1", 0, false)));
        QVERIFY(device->isConnected());
        device->enterSyncWork(9);
        QByteArray status(4, '\0');
        // The first word of a failed answer names the work it belongs to, here key 9.
        putWord(status, 0, 9);
        feed(*device, packet(0x80009000, status), "FAILED");
        QVERIFY(device->isConnected());
        // State -1 marks the work as failed; the login is not affected.
        QCOMPARE(device->syncWorkState(9), -1);
        feed(*device, packet(0x80005000, QByteArray(4, '\0')), "FAILED");
        QVERIFY(!device->isConnected());
        QVERIFY(device->sessionId().empty());
        // A failure with neither code nor packet, on a device already logged out, must add no
        // message: the list below stays at the login (1) and the one logout (2).
        feed(*device, QByteArray(), "FAILED");
        QCOMPARE(owner.messages, QList<int>() << 1 << 2);
    }

    // The SDK reports a refused or unsent request by its code with no packet (the code with the
    // answer flag when the request was refused, the plain code when its write failed): the works
    // waiting on that code end at once, not done, and a work of another request keeps waiting.
    void failedRequestWithoutPacketEndsItsWaits_data()
    {
        // The work is entered under 0x9000. Both forms must find it: 0x80009000 without its top
        // bit is 0x9000 as well.
        QTest::addColumn<uint32_t>("reported");
        QTest::newRow("refused") << 0x80009000u;
        QTest::newRow("write failed") << 0x9000u;
    }
    void failedRequestWithoutPacketEndsItsWaits()
    {
        QFETCH(uint32_t, reported);
        Owner owner;
        const auto device = owned(OPMODE_LIVE, owner);
        feed(*device, packet(0x80000001, loginPayload("S1", 0, false)));
        device->enterSyncWork(9, 0x9000);
        // This work waits on another request code, so it must still be in state 0 at the end.
        device->enterSyncWork(10, 0x30000);
        // Starts as true, so the false checked later can only come from the wait itself. The
        // waiter writes it and the test reads it after join, which puts the two in order.
        bool done = true;
        QElapsedTimer timer;
        timer.start();
        std::thread waiter([&] { done = device->isDoneSyncWorkWait(9, 30000); });
        // Gives the waiter time to enter its wait, so that the failure reaches a wait already
        // under way.
        QTest::qWait(50);
        Answers failure(reported, "FAILED");
        failure.list.insert("ERROR_CODE", "111");
        failure.list.insert("ERROR_STR", "Connection refused");
        device->process_response(failure.list, nullptr);
        waiter.join();
        QVERIFY(!done);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(device->syncWorkState(10), 0);
        QVERIFY(device->isConnected());
    }

    // A lost device ends every wait at once, not done; a work answered in full is still taken.
    void lostDeviceEndsEveryWait_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("socketType");
        QTest::newRow("search connection") << int(OPMODE_SEARCH) << 3;
        QTest::newRow("live connection") << int(OPMODE_LIVE) << 1;
    }
    void lostDeviceEndsEveryWait()
    {
        QFETCH(int, mode);
        QFETCH(int, socketType);
        Owner owner;
        const auto device = owned(eOPMode(mode), owner);
        feed(*device, packet(0x80000001, loginPayload("S1", 0, false)));
        QVERIFY(device->isConnected());
        device->enterSyncWork(21, 0x2100);
        device->enterSyncWork(22, 0x7000);
        device->enterSyncWork(23, 0x4000);
        device->enterSyncWork(24, 0x2100);
        // Work 24 gets its final answer before the loss, while 21, 22 and 23 get none.
        feed(*device, eventList(24, 4));
        QVERIFY(device->isDoneSyncWork(24));
        QElapsedTimer timer;
        timer.start();
        // Three threads count here at once, hence the atomic.
        std::atomic<int> ended {0};
        std::vector<std::thread> waiters;
        // The key is captured by value because the loop variable changes while the threads run.
        for (int key : {21, 22, 23})
            waiters.emplace_back([&, key] {
                if (!device->isDoneSyncWorkWait(key, 30000))
                    ++ended;
            });
        QTest::qWait(50);
        _KeyToValues keys(20, 1024);
        keys.insert("SOCKET_TYPE", QByteArray::number(socketType).constData());
        device->disconnect_notify(keys);
        for (std::thread &waiter : waiters)
            waiter.join();
        QCOMPARE(ended.load(), 3);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!device->isConnected());
        // The packet that came before the loss can still be taken after it.
        QCOMPARE(device->getSyncWorkValue(24).size(), 1);
    }

    // Two threads that notice the same loss send one message.
    void disconnectNoticeIsSentOnce()
    {
        Owner owner;
        const auto device = owned(OPMODE_LIVE_STREAM, owner);
        // Each round logs in again, since a notice goes out only for a connected device. Over 200
        // rounds a single doubled notice would make the count of message 2 exceed 200.
        for (int round = 0; round < 200; ++round) {
            feed(*device, packet(0x80000001, loginPayload("S1", 0, false)));
            std::thread a([&] { device->send_disconnect_notify(); });
            std::thread b([&] { device->send_disconnect_notify(); });
            a.join();
            b.join();
        }
        QCOMPARE(owner.messages.count(1), 200);
        QCOMPARE(owner.messages.count(2), 200);
    }

    // Pairs of calls that run at once (AddressSanitizer judges them in a sanitized build).
    void answersWhileWaitersTakeTheirWork()
    {
        // One thread feeds the final answer for key 42 without pause while this one enters, takes
        // and now and then empties the table. Answers that arrive while no work is entered are
        // dropped, so a round may well take nothing.
        Owner owner;
        const auto device = owned(OPMODE_SEARCH, owner);
        std::atomic<bool> stop {false};
        std::thread network([&] {
            const QByteArray answer = eventList(42, 4);
            while (!stop.load())
                feed(*device, answer);
        });
        const QByteArray answer = eventList(42, 4);
        int taken = 0;
        int torn = 0;
        const auto take = [&] {
            for (const QSharedPointer<char> &copy : device->getSyncWorkValue(42)) {
                ++taken;
                // Compares the copy with the whole answer byte for byte. The view made by
                // fromRawData does not own the memory, which the shared pointer keeps alive for
                // the length of the loop body.
                torn += QByteArray::fromRawData(copy.data(), answer.size()) == answer ? 0 : 1;
            }
        };
        for (int round = 0; round < 2000; ++round) {
            device->enterSyncWork(42);
            take();
            // Empties the table under the stream in rounds 0, 500, 1000 and 1500.
            if (round % 500 == 0)
                device->destory();
        }
        // A work entered while answers stream in completes, with whole answers only.
        device->enterSyncWork(42);
        // The feeding thread must still run here, as its next answer is what completes the work.
        // It is stopped only after the take.
        QVERIFY(device->isDoneSyncWorkWait(42, 30000));
        // Counts from the rounds are cleared, so the check for at least one packet speaks of the
        // completed work alone; torn keeps counting over the whole test.
        taken = 0;
        take();
        stop.store(true);
        network.join();
        QVERIFY(taken >= 1);
        QCOMPARE(torn, 0);
        QVERIFY(!device->isSyncWork(42));
    }

    // Live frames feed their channel's gauge on the network thread while the caller disconnects,
    // which drops every gauge: one lock guards the gauges, a frame never meets a freed one.
    void framesMeetTheGaugesDrop()
    {
        // There is no result to compare: the test passes when both threads get through without a
        // crash or a deadlock.
        CXDILive live;
        const QByteArray frame = packet(0x80001000, framePayload(1, 1, 0, QByteArray(512, 'v')));
        std::atomic<bool> stop {false};
        std::thread network([&] {
            while (!stop.load())
                live.LiveStream(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size()));
        });
        for (int round = 0; round < 2000; ++round)
            live.Disconnect();
        stop.store(true);
        network.join();
    }

    // The owner clears its slot and goes while frames are delivered to it, as closing a live
    // object or a replacing connect does: clearing waits out the frame in flight.
    void framesWhileTheOwnerGoes()
    {
        // One device serves all rounds, while each round brings a new live object and a new owner.
        const auto device = std::make_shared<SdkDevice>(OPMODE_LIVE_STREAM);
        const QByteArray frame = packet(0x80001000, framePayload(1, 1, 0, QByteArray(4096, 'v')));
        for (int round = 0; round < 50; ++round) {
            auto *live = new CXDILive;
            Owner owner;
            live->RegisterStreamHandler(&Owner::onStream, &owner);
            // The cast to CXDIBase comes before the cast to a number: the base part may lie at
            // another address than the whole object, and a plain number can no longer be adjusted.
            device->registerLiveCallback(&CXDILive::OnLiveStream, nullptr, live,
                                         reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(live)));
            std::atomic<bool> stop {false};
            std::thread network([&] {
                while (!stop.load())
                    feed(*device, frame);
            });
            QTest::qWait(2);
            // Must come before the delete. The feeding thread goes on after both, so a slot still
            // in use would lead it to the freed object.
            device->registerLiveCallback(nullptr, nullptr, nullptr, 0);
            delete live;
            stop.store(true);
            network.join();
        }
    }

    void channelsOutsideTheRangeAreRefused()
    {
        SdkDevice device(OPMODE_LIVE_STREAM);
        // Each ignoreMessage takes one warning and the test fails if it never comes. The four
        // belong to 512, -1, the query for 512 and channel 600 of the live object.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside 0-511"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside 0-511"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside 0-511"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside 0-511"));
        QVERIFY(!device.setLiveChannel(512));
        QVERIFY(!device.setLiveChannel(-1));
        QVERIFY(!device.isExistLiveChannel(512));
        QVERIFY(device.setLiveChannel(511));
        // The two refused channels have left nothing behind; only 511 counts.
        QCOMPARE(device.getLiveChannelCount(), 1);
        CXDILive live;
        QVERIFY(!live.SetChannel(600, true, false));
        QVERIFY(live.SetChannel(3, true, false));
    }

    // Kind 0 marks a payload that must deliver no frame; codec and data are then not compared. The
    // codec column holds the value delivered, not the device's own: 8 becomes 2, and 1 becomes 3
    // for video.
    void liveFrames_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("codec");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("video, device codec 8")
            << framePayload(1, 8, 123456, "abcdefgh") << 1 << 2 << QByteArray("abcdefgh");
        QTest::newRow("video, H.264") << framePayload(1, 1, 0, "xy") << 1 << 3 << QByteArray("xy");
        // The last argument is the length of the audio header at the front of the data: 7 of the
        // 10 bytes are cut off and "pcm" remains. In the next audio row a header of 4 exceeds the
        // 3 bytes there are.
        QTest::newRow("audio, 7-byte header")
            << framePayload(2, 3, 123456, "HHHHHHHpcm", 7) << 2 << 0 << QByteArray("pcm");
        QTest::newRow("audio header longer than the data") << framePayload(2, 1, 0, "abc", 4) << 0 << 0 << QByteArray();
        QTest::newRow("media kind 3") << framePayload(3, 1, 0, "abc") << 0 << 0 << QByteArray();
        QByteArray lying = framePayload(1, 1, 0, "abc");
        // Raises the length word to 4 while only the 3 bytes of "abc" follow.
        putWord(lying, 104, 4);
        QTest::newRow("data past the payload") << lying << 0 << 0 << QByteArray();
        QTest::newRow("no frame header") << QByteArray(100, '\0') << 0 << 0 << QByteArray();
    }
    void liveFrames()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, kind);
        QFETCH(int, codec);
        QFETCH(QByteArray, data);
        Owner owner;
        CXDILive live;
        // The live object reports straight to the owner on the calling thread, so the records can
        // be read as soon as LiveStream returns.
        live.RegisterStreamHandler(&Owner::onStream, &owner);
        const QByteArray bytes = packet(0x80001000, payload);
        live.LiveStream(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        if (!kind) {
            QVERIFY(owner.frames.isEmpty());
            return;
        }
        QCOMPARE(owner.frames.size(), 1);
        const _XDISTREAMDATA &frame = owner.frames.first();
        QCOMPARE(int(frame.marker), 1);
        QCOMPARE(int(frame.dataType), kind);
        // Channel, time, width and frame type are the same for every row, as the rows do not set
        // them.
        QCOMPARE(frame.channel, 3);
        QCOMPARE(owner.bytes, data);
        QCOMPARE(frame.mediaSec, qint64(1700000000));
        if (kind == 1) {
            QCOMPARE(int(owner.video.codec), codec);
            QCOMPARE(int(owner.video.width), 640);
            QCOMPARE(int(owner.video.frameType), 1);
        } else {
            QCOMPARE(int(owner.audio.codec), codec);
        }
        // 123456 microseconds are 123 milliseconds.
        if (payload.mid(8, 4) == QByteArray("\x40\xe2\x01\0", 4))
            QCOMPARE(frame.mediaMsec, qint64(123));
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_SdkDispatch)
#include "tst_sdkdispatch.moc"
