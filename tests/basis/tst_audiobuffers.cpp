/*
 * Drives the chunker, the playback queue and the byte swap with made-up bytes, so that results can
 * be compared exactly and without a sound device. In the chunker tests a Source feeds
 * CAudioChunker::Capture, which passes full chunks to a ChunkSink, and the expected chunks are
 * slices of the same pattern. The queue tests write to and read from a started QAudioOutBuffer, in
 * one case from two threads. Capture volume and mute belong to the class and outlive a test, so
 * the test that changes them puts them back.
 */
#include "Basis/Common/AudioCapture.h"
#include "Basis/Common/AudioChunker.h"
#include "Basis/Common/AudioOutBuffer.h"
#include "Basis/Common/WaveAudioSink.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

namespace {

struct ChunkSink : _IAudioCapture
{
    QList<QByteArray> chunks;
    QList<void *> userData;
    bool GetCaptureAudio(char *data, unsigned long length, void *user) override
    {
        // Copies the bytes: the pointer leads into the caller's buffer, which later captures may
        // overwrite.
        chunks.append(QByteArray(data, int(length)));
        userData.append(user);
        return true;
    }
};

// Bytes whose position can be read back from their value.
QByteArray pattern(int from, int count)
{
    QByteArray bytes(count, '\0');
    // 7 and 251 share no factor, so any 251 neighbouring bytes differ and the pattern then
    // repeats. A chunk cut 640 bytes off does not match, as 640 is no multiple of 251.
    for (int i = 0; i < count; ++i)
        bytes[i] = char((from + i) * 7 % 251);
    return bytes;
}

// A capture source that hands out its bytes in the portions a test asks for.
struct Source
{
    QByteArray all;
    QBuffer device;
    Source()
    {
        // The device reads straight from the member array, so bytes added later become readable
        // without opening it again. The array has to be set before open, since QBuffer refuses a
        // new one while it is open.
        device.setBuffer(&all);
        device.open(QIODevice::ReadOnly);
    }
    void add(const QByteArray &bytes) { all.append(bytes); }
};

} // namespace

class tst_AudioBuffers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void chunksCarryPendingBytesForward();
    void readsNoMoreThanTheBufferHasRoomFor();
    void mutedBytesAreLostAndPendingBytesStay();
    void chunkSizeMustFitTheBuffer_data();
    void chunkSizeMustFitTheBuffer();

    void captureVolumeAndMuteAreShared();
    void startWithoutInitFails();

    void queueKeepsTheNewestBytesWhenFull();
    void readingAnEmptyQueueWaitsAndGivesNothing();
    void queueHandsOutTheOldestBytesFirst();
    void queueKeepsOrderBetweenThreads();

    void swapExchangesTheBytesOfEachSample_data();
    void swapExchangesTheBytesOfEachSample();

private:
    QTemporaryDir m_dir;
};

void tst_AudioBuffers::initTestCase()
{
    // No sound server for this test: point the audio backend at a socket that does not exist,
    // so that it neither finds the developer's server nor starts one.
    QVERIFY(m_dir.isValid());
    // Qt Test runs initTestCase first, so the variable is set before a test asks for an input
    // device.
    qputenv("PULSE_SERVER", QByteArray("unix:") + m_dir.filePath("none").toLocal8Bit());
}

// The return value counts the bytes read, not those delivered. 1000 bytes give one chunk of 640
// and leave 360; 300 more make 660, which is another chunk and 20 left.
void tst_AudioBuffers::chunksCarryPendingBytesForward()
{
    const QByteArray captured = pattern(0, 1300);
    Source source;
    ChunkSink sink;
    int tag = 0;
    CAudioChunker chunker;
    QVERIFY(chunker.Reset(640));

    source.add(captured.left(1000));
    QCOMPARE(chunker.Capture(&source.device, 1000, false, &sink, &tag), 1000);
    QCOMPARE(sink.chunks.size(), 1);
    QCOMPARE(sink.chunks.at(0), captured.mid(0, 640));
    QCOMPARE(chunker.Pending(), 360);

    source.add(captured.mid(1000, 300));
    QCOMPARE(chunker.Capture(&source.device, 300, false, &sink, &tag), 300);
    QCOMPARE(sink.chunks.size(), 2);
    QCOMPARE(sink.chunks.at(1), captured.mid(640, 640)); // the 360 waiting bytes, then 280 new
    QCOMPARE(chunker.Pending(), 20);
    QCOMPARE(sink.userData, (QList<void *> {&tag, &tag}));
}

// The first read fills the buffer: 4096 bytes are one chunk of 3000 and 1096 pending. That leaves
// room for 4096 - 1096 = 3000, so the second read takes 3000 and again leaves 1096.
void tst_AudioBuffers::readsNoMoreThanTheBufferHasRoomFor()
{
    const QByteArray captured = pattern(0, 12000);
    Source source;
    source.add(captured);
    ChunkSink sink;
    CAudioChunker chunker;
    QVERIFY(chunker.Reset(3000));
    // At most the buffer's 4096 bytes, however many are ready.
    QCOMPARE(chunker.Capture(&source.device, 10000, false, &sink, nullptr), 4096);
    QCOMPARE(chunker.Pending(), 1096);
    // Then no more than the room after the pending bytes.
    QCOMPARE(chunker.Capture(&source.device, 10000, false, &sink, nullptr), 3000);
    QCOMPARE(sink.chunks.size(), 2);
    QCOMPARE(sink.chunks.at(1), captured.mid(3000, 3000));
    // No more than the input reports ready.
    QCOMPARE(chunker.Capture(&source.device, 10, false, &sink, nullptr), 10);
    QCOMPARE(chunker.Pending(), 1106);
    // A sink-less chunker still cuts, without crashing.
    QCOMPARE(chunker.Capture(&source.device, 2000, false, nullptr, nullptr), 2000);
    // 1106 + 2000 = 3106, so a chunk of 3000 is taken off the pending bytes even with nobody to
    // receive it.
    QCOMPARE(chunker.Pending(), 106);
}

// Muted input is still read from the device, so old sound does not come out after unmuting. Here
// bytes 1000 to 1499 vanish, and the next chunk joins the 360 bytes from before the mute to 280
// from after it.
void tst_AudioBuffers::mutedBytesAreLostAndPendingBytesStay()
{
    const QByteArray captured = pattern(0, 2000);
    Source source;
    source.add(captured);
    ChunkSink sink;
    CAudioChunker chunker;
    chunker.Reset(640);
    chunker.Capture(&source.device, 1000, false, &sink, nullptr);
    QCOMPARE(chunker.Pending(), 360);

    QCOMPARE(chunker.Capture(&source.device, 500, true, &sink, nullptr), 500);
    QCOMPARE(sink.chunks.size(), 1);
    QCOMPARE(chunker.Pending(), 360);

    chunker.Capture(&source.device, 300, false, &sink, nullptr);
    QCOMPARE(sink.chunks.size(), 2);
    QCOMPARE(sink.chunks.at(1), captured.mid(640, 360) + captured.mid(1500, 280));
}

void tst_AudioBuffers::chunkSizeMustFitTheBuffer_data()
{
    QTest::addColumn<int>("chunkSize");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("negative") << -1 << false;
    QTest::newRow("the whole buffer") << 4096 << true;
    QTest::newRow("larger than the buffer") << 4097 << false;
}

void tst_AudioBuffers::chunkSizeMustFitTheBuffer()
{
    QFETCH(int, chunkSize);
    QFETCH(bool, accepted);
    CAudioChunker chunker;
    QCOMPARE(chunker.Reset(chunkSize), accepted);
    Source source;
    source.add(pattern(0, 5000));
    ChunkSink sink;
    // After a refused size the chunker must deliver nothing. With 4096 accepted, one read fills
    // the buffer and gives exactly one chunk, although 5000 bytes are ready.
    chunker.Capture(&source.device, 5000, false, &sink, nullptr);
    QCOMPARE(sink.chunks.size(), accepted ? 1 : 0);
}

void tst_AudioBuffers::captureVolumeAndMuteAreShared()
{
    CAudioCapture talking;
    CAudioCapture dialog;
    QCOMPARE(CAudioCapture::GetVolume(), 50);
    QVERIFY(!CAudioCapture::IsMuted());
    dialog.SetMute(true);
    QVERIFY(talking.IsMuted());
    dialog.SetVolume(70);
    QCOMPARE(talking.GetVolume(), 70);
    // Values above 100 are cut to 100.
    dialog.SetVolume(140);
    QCOMPARE(talking.GetVolume(), 100);
    // Back to the starting values, because the state would carry over to later tests in this
    // process.
    dialog.SetMute(false);
    dialog.SetVolume(50);
}

void tst_AudioBuffers::startWithoutInitFails()
{
    ChunkSink sink;
    CAudioCapture capture;
    QVERIFY(!capture.Start());
    // No sound server here, so no input device takes any format.
    QVERIFY(!capture.Init(8000, 16, 1, 320, &sink, nullptr));
    QVERIFY(!capture.IsReady());
    QVERIFY(!capture.Start());
    // Stop and Destroy must also cope with a capture that never got an input.
    capture.Stop();
    capture.Destroy();
}

// The limit is tested before the new bytes go in. The first write finds an empty queue and is kept
// whole; the second finds 17000, more than 16500, so only the newest 8000 stay and 10 are added.
void tst_AudioBuffers::queueKeepsTheNewestBytesWhenFull()
{
    QAudioOutBuffer queue;
    queue.start();
    const QByteArray first = pattern(0, 17000);
    QCOMPARE(queue.write(first), qint64(17000));
    QCOMPARE(queue.queuedBytes(), 17000); // at most 16500 are checked before an append
    const QByteArray next = pattern(50000, 10);
    queue.write(next);
    QCOMPARE(queue.queuedBytes(), 8010);
    QCOMPARE(queue.read(8010), first.right(8000) + next);

    // At the limit itself nothing is dropped.
    queue.write(pattern(0, 16500));
    queue.write(next);
    QCOMPARE(queue.queuedBytes(), 16510);
}

void tst_AudioBuffers::readingAnEmptyQueueWaitsAndGivesNothing()
{
    QAudioOutBuffer queue;
    queue.start();
    char byte = 0;
    QElapsedTimer timer;
    timer.start();
    // An empty queue gives 0, not -1, so the reader sees a pause and not the end of the stream.
    // The read first waits a while for data, which keeps a polling reader from spinning.
    QCOMPARE(queue.read(&byte, 1), qint64(0));
    QVERIFY(timer.elapsed() >= 25);
    QCOMPARE(queue.bytesAvailable(), qint64(0));
}

void tst_AudioBuffers::queueHandsOutTheOldestBytesFirst()
{
    QAudioOutBuffer queue;
    QVERIFY(queue.isSequential());
    queue.start();
    QVERIFY(queue.isOpen());
    const QByteArray bytes = pattern(0, 100);
    queue.write(bytes);
    QCOMPARE(queue.bytesAvailable(), qint64(100));
    QCOMPARE(queue.read(40), bytes.left(40));
    QCOMPARE(queue.bytesAvailable(), qint64(60));
    // Asking for more than is queued returns the 60 bytes left.
    QCOMPARE(queue.read(1000), bytes.mid(40));
    queue.write(bytes);
    queue.clearBuffer();
    QCOMPARE(queue.queuedBytes(), 0);
    queue.stop();
    QVERIFY(!queue.isOpen());
}

void tst_AudioBuffers::queueKeepsOrderBetweenThreads()
{
    QAudioOutBuffer queue;
    queue.start();
    const QByteArray all = pattern(0, 12000); // below the limit, so nothing is dropped
    std::thread writer([&] {
        // A hundred writes of 120 bytes meet reads of up to 333, so reads can end in the middle of
        // a written block.
        for (int offset = 0; offset < all.size(); offset += 120) {
            queue.write(all.mid(offset, 120));
            QThread::usleep(100);
        }
    });
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (received.size() < all.size() && timer.elapsed() < 10000)
        received += queue.read(333);
    // Join before comparing: a failed QCOMPARE returns at once, and destroying a thread that is
    // still joinable ends the process.
    writer.join();
    QCOMPARE(received, all);
}

void tst_AudioBuffers::swapExchangesTheBytesOfEachSample_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("two samples") << QByteArray("\x01\x02\x03\x04", 4) << QByteArray("\x02\x01\x04\x03", 4);
    QTest::newRow("odd last byte stays") << QByteArray("\x01\x02\x03", 3) << QByteArray("\x02\x01\x03", 3);
    QTest::newRow("one byte") << QByteArray("\x09", 1) << QByteArray("\x09", 1);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_AudioBuffers::swapExchangesTheBytesOfEachSample()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QByteArray data = input;
    // The swap works in place, so the copy must stop sharing its bytes with the input first.
    data.detach();
    CWaveAudioSink::SwapAudioData(reinterpret_cast<unsigned char *>(data.data()), unsigned(data.size()));
    QCOMPARE(data, expected);
}

QTEST_GUILESS_MAIN(tst_AudioBuffers)
#include "tst_audiobuffers.moc"
