// The plug-in's search object while sixteen channels of recorded frames and record answers arrive
// on the plug-in's I/O thread (the test recorder tests/peers/rzt_recorder.py): the calling thread
// disconnects and connects again, closes the object, or drives the playback as the program's
// window thread does. Each handler reads every byte it is handed, so a frame or an answer freed
// under a delivery shows in the sanitized build.
#include "DevicePeer.h"
#include "RztClips.h"
#include "RztRecords.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIParams.h"
#include "Framework/XDIRecords.h"
#include "Framework/XDISearchFunctions.h"
#include "Framework/XDISearchRecords.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <dlfcn.h>

using namespace RztRecords;

namespace {

// What one object delivered; `closed` set, anything more counts as late.
struct Delivered
{
    std::atomic<int> frames {0};
    std::atomic<int> tables {0};
    std::atomic<int> late {0};
    std::atomic<bool> closed {false};
    std::atomic<unsigned> checksum {0};
};

unsigned sum(const unsigned char *data, size_t length)
{
    unsigned total = 0;
    for (size_t i = 0; i < length; ++i)
        total += data[i];
    return total;
}

void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *delivered = static_cast<Delivered *>(context);
    if (delivered->closed)
        ++delivered->late;
    if (message->type == 57 && message->param1) {
        // The one-minute table lives only during this call: read all of it.
        const auto *table = reinterpret_cast<const COMMONDEFINE::REC_RANGE_INFO_EX *>(message->param1);
        unsigned total = 0;
        for (int64_t c = 0; c < table->ChannelCount(); ++c)
            for (int64_t i = 0; i < table->ItemCount(c); ++i)
                total += unsigned(table->channels[c].status[i]);
        delivered->checksum += total;
        ++delivered->tables;
    }
}

void onStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *delivered = static_cast<Delivered *>(context);
    if (delivered->closed)
        ++delivered->late;
    if (data->data && data->length)
        delivered->checksum += sum(static_cast<const unsigned char *>(data->data), size_t(data->length));
    if (data->dataType == 1)
        ++delivered->frames;
}

QDateTime at(int minute)
{
    return QDateTime(QDate(2026, 3, 2), QTime(10, minute));
}

QString playback(int type, const QDateTime &time, int speed = 1)
{
    CXDISearchPlaybackParam play;
    play.PlaybackType = type;
    play.PlaybackTime = time;
    play.Speed = speed;
    play.IsStop = true;
    play.UseTime = true;
    return CXmlSerializer::ToXml(&play);
}

} // namespace

class tst_RztSearchThreads : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QStringList m_clips;
    void *m_plugin = nullptr; // never closed
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};

    XDICreate_t create = nullptr;
    XDIClose_t close = nullptr;
    XDISEARCH_Connect_t connectSearch = nullptr;
    XDISEARCH_Disconnect_t disconnectSearch = nullptr;
    XDISEARCH_IsConnected_t isConnected = nullptr;
    XDISEARCH_RegisterHandler_t registerHandler = nullptr;
    XDISEARCH_OpenStream_t openStream = nullptr;
    XDISEARCH_DoPlayback_t doPlayback = nullptr;
    XDISEARCH_GetRecordStatus_t recordStatus = nullptr;

    template<class F>
    F get(const char *name) const
    {
        return reinterpret_cast<F>(dlsym(m_plugin, name));
    }

    // Connected, sixteen channels opened and playing from 10:10.
    bool play(unsigned long long handle)
    {
        CXDISearchConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.StreamPort = m_recorder.port();
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        if (!connectSearch(handle, CXmlSerializer::ToXml(&param)))
            return false;
        QDeadlineTimer deadline(15000);
        while (!isConnected(handle) && !deadline.hasExpired())
            QTest::qWait(20);
        if (!isConnected(handle))
            return false;
        for (int channel = 0; channel < 16; ++channel) {
            CXDISearchStreamParam stream;
            stream.Channel = channel;
            stream.StreamDataType = 1;
            openStream(handle, CXmlSerializer::ToXml(&stream));
        }
        // Play resumes from the last seek.
        doPlayback(handle, playback(7, at(10)));
        doPlayback(handle, playback(1, at(10)));
        return true;
    }

    // Asks the one-minute table of 24 hours (answered by notification 57 with 32 channels).
    void askMinutes(unsigned long long handle)
    {
        CXDISearchRecStatusParam request;
        request.StatusUnit = 7;
        request.RequestTime = QDateTime(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
        request.Range = 24;
        QString answer;
        recordStatus(handle, CXmlSerializer::ToXml(&request), &answer);
    }

    // Waits until `delivered` has at least `frames` frames and `tables` tables.
    static bool reaches(const Delivered &delivered, int frames, int tables = 0)
    {
        QDeadlineTimer deadline(20000);
        while ((delivered.frames < frames || delivered.tables < tables) && !deadline.hasExpired())
            QTest::qWait(10);
        return delivered.frames >= frames && delivered.tables >= tables;
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_recorder.stop(); }
    void disconnectWhileFramesAndTablesArrive();
    void closeWhileFramesAndTablesArrive();
    void playbackCommandsDuringDelivery();
};

void tst_RztSearchThreads::initTestCase()
{
    QString error;
    QVERIFY2(RztClips::make(m_folder, m_clips, &error), qPrintable(error));
    QVERIFY2(m_recorder.start({QStringLiteral("--channel-clips"), m_clips.join(QLatin1Char(',')),
                               QStringLiteral("--fps"), QStringLiteral("60")},
                              &error),
             qPrintable(error));
    m_plugin = dlopen(DEVPROTO3_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(m_plugin, dlerror());
    create = get<XDICreate_t>("XDICreate");
    close = get<XDIClose_t>("XDIClose");
    connectSearch = get<XDISEARCH_Connect_t>("XDISEARCH_Connect");
    disconnectSearch = get<XDISEARCH_Disconnect_t>("XDISEARCH_Disconnect");
    isConnected = get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
    registerHandler = get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler");
    openStream = get<XDISEARCH_OpenStream_t>("XDISEARCH_OpenStream");
    doPlayback = get<XDISEARCH_DoPlayback_t>("XDISEARCH_DoPlayback");
    recordStatus = get<XDISEARCH_GetRecordStatus_t>("XDISEARCH_GetRecordStatus");
    QVERIFY(create && close && connectSearch && disconnectSearch && isConnected && registerHandler && openStream
            && doPlayback && recordStatus);
}

// Disconnect with tables asked and frames flowing, five times over; each new connection plays.
void tst_RztSearchThreads::disconnectWhileFramesAndTablesArrive()
{
    Delivered delivered;
    unsigned long long handle = create(1);
    QVERIFY(handle);
    registerHandler(handle, 0, reinterpret_cast<void *>(&onMessage), &delivered);
    registerHandler(handle, 1, reinterpret_cast<void *>(&onStream), &delivered);
    for (int round = 0; round < 5; ++round) {
        QVERIFY(play(handle));
        QVERIFY(reaches(delivered, delivered.frames + 32));
        askMinutes(handle);
        QVERIFY(reaches(delivered, 0, delivered.tables + 1));
        for (int i = 0; i < 4; ++i)
            askMinutes(handle);
        disconnectSearch(handle);
        QVERIFY(!isConnected(handle));
    }
    close(&handle);
    QCOMPARE(handle, 0ull);
}

// XDIClose with tables asked and frames flowing: nothing reaches the closed object's handlers
// after it returns, while a second object on the recorder goes on playing.
void tst_RztSearchThreads::closeWhileFramesAndTablesArrive()
{
    Delivered staying;
    unsigned long long other = create(1);
    registerHandler(other, 1, reinterpret_cast<void *>(&onStream), &staying);
    QVERIFY(play(other));
    for (int round = 0; round < 5; ++round) {
        Delivered closing;
        unsigned long long handle = create(1);
        registerHandler(handle, 0, reinterpret_cast<void *>(&onMessage), &closing);
        registerHandler(handle, 1, reinterpret_cast<void *>(&onStream), &closing);
        QVERIFY(play(handle));
        QVERIFY(reaches(closing, 32));
        for (int i = 0; i < 4; ++i)
            askMinutes(handle);
        close(&handle);
        QCOMPARE(handle, 0ull);
        closing.closed = true;
        QVERIFY(reaches(staying, staying.frames + 64));
        QCOMPARE(closing.late.load(), 0);
    }
    close(&other);
}

// The window thread's commands while frames arrive: play, fast forward, a stop (which waits for
// its answer), steps, a seek with its preview, backward play; the object still plays after.
void tst_RztSearchThreads::playbackCommandsDuringDelivery()
{
    Delivered delivered;
    unsigned long long handle = create(1);
    registerHandler(handle, 0, reinterpret_cast<void *>(&onMessage), &delivered);
    registerHandler(handle, 1, reinterpret_cast<void *>(&onStream), &delivered);
    QVERIFY(play(handle));
    QVERIFY(reaches(delivered, 32));
    const int pausesBefore = m_recorder.select(control("search", 70)).size();
    for (int round = 0; round < 10; ++round) {
        doPlayback(handle, playback(1, at(10 + round), 1));
        doPlayback(handle, playback(1, at(10 + round), 4));
        askMinutes(handle);
        doPlayback(handle, playback(0, at(10 + round)));
        doPlayback(handle, playback(3, at(10 + round)));
        doPlayback(handle, playback(4, at(10 + round)));
        doPlayback(handle, playback(7, at(20 + round)));
        doPlayback(handle, playback(2, at(20 + round), 2));
    }
    doPlayback(handle, playback(1, at(30)));
    QVERIFY(reaches(delivered, delivered.frames + 64));
    QVERIFY(m_recorder.select(control("search", 70)).size() >= pausesBefore + 10);
    close(&handle);
}

QTEST_MAIN(tst_RztSearchThreads)
#include "tst_rztsearchthreads.moc"
