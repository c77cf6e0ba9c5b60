// The recorded-data client against a search CGI scripted by the test on loopback: the bytes it
// sends, one connection for a run of commands, the walks and messages its owner receives, the
// synchronous questions, logins, and bad replies that fail cleanly and leave the next command
// working.
#include "LoopbackSearchCamera.h"
#include "SearchManager.h"
#include "XDIObjects.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <QTime>

#include <memory>

namespace {

// What the owner's handlers received, copied while the handler ran.
struct Received
{
    QMutex mutex;
    QList<unsigned> messages;
    QVector<int> slots57;
    QVector<int> slots58;
    QVector<int> slots59;
    qint64 count = -1;
    qint64 channels = -1;
    quint64 start = 0;
    REC_START_END_INFO range;
    QByteArray picture;
    qint64 pictureSec = 0;
    unsigned pictureKind = 0;
    int pictures = 0;

    static void OnMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
    {
        auto *self = static_cast<Received *>(context);
        QMutexLocker locker(&self->mutex);
        self->messages << message->type;
        if (message->type >= 57 && message->type <= 59) {
            const auto *ex = reinterpret_cast<const COMMONDEFINE::REC_RANGE_INFO_EX *>(message->param1);
            QVector<int> slotValues = ex->channels
                ? QVector<int>(ex->channels[0].status, ex->channels[0].status + ex->SlotCount())
                : QVector<int>();
            self->channels = ex->ChannelCount();
            (message->type == 57 ? self->slots57 : message->type == 58 ? self->slots58 : self->slots59) = slotValues;
            self->count = ex->count;
            self->start = ex->start_time;
        } else if (message->type == 56) {
            self->range = *reinterpret_cast<const REC_START_END_INFO *>(message->param1);
        }
    }
    static void OnStream(unsigned long long, _XDISTREAMDATA *data, void *context)
    {
        auto *self = static_cast<Received *>(context);
        QMutexLocker locker(&self->mutex);
        self->picture = QByteArray(reinterpret_cast<const char *>(data->data), int(data->length));
        self->pictureSec = data->arrivalSec;
        self->pictureKind = data->dataType;
        ++self->pictures;
    }
    QList<unsigned> messageList()
    {
        QMutexLocker locker(&mutex);
        return messages;
    }
    int countOf(unsigned type)
    {
        QMutexLocker locker(&mutex);
        return int(messages.count(type));
    }
};

using Answer = LoopbackSearchCamera::Answer;
using Request = LoopbackSearchCamera::Request;

QByteArray calendarBody(const Request &r)
{
    const QString method = r.method;
    if (method == QLatin1String("get_hour")) {
        // Minute m of the asked hour recorded when m is a multiple of 15.
        QStringList items;
        for (int m = 0; m < 60; ++m)
            items << (m % 15 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        return "res=0&year=" + r.query.queryItemValue("year").toLatin1() + "&month="
            + r.query.queryItemValue("month").toLatin1() + "&day=" + r.query.queryItemValue("day").toLatin1() + "&hour="
            + r.query.queryItemValue("hour").toLatin1() + "&minute=0&minute_list=" + items.join(',').toLatin1();
    }
    if (method == QLatin1String("get_month")) {
        QStringList items;
        for (int d = 1; d <= 31; ++d)
            items << QString::number(d % 2);
        return "res=0&year=" + r.query.queryItemValue("year").toLatin1()
            + "&month=" + r.query.queryItemValue("month").toLatin1() + "&day_list=" + items.join(',').toLatin1();
    }
    if (method == QLatin1String("gotofirst"))
        return "res=0&year=2021&month=1&day=2&hour=3&minute=4&time_index=0";
    if (method == QLatin1String("gotolast"))
        return "res=0&year=2021&month=5&day=6&hour=7&minute=8&time_index=1";
    if (method == QLatin1String("get_clipcopy"))
        return "res=0&clipcopy_size=123456789012";
    if (method == QLatin1String("get_event"))
        return "res=0&event_list=4|2021-01-02|03:04:05|1,1|2021-01-02|04:00:00|0,4|2021-01-09|00:00:00|0";
    return "res=0";
}

Answer goodCamera(const Request &r)
{
    return LoopbackSearchCamera::ok(calendarBody(r));
}

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

class tst_SearchClient : public QObject
{
    Q_OBJECT

private:
    struct Rig
    {
        LoopbackSearchCamera camera;
        CXDISearch owner;
        Received received;
        std::unique_ptr<CSearchManager> client;

        explicit Rig(const LoopbackSearchCamera::Handler &handler = goodCamera)
        {
            camera.setHandler(handler);
            owner.RegisterMessageHandler(&Received::OnMessage, &received);
            owner.RegisterStreamHandler(&Received::OnStream, &received);
            client = std::make_unique<CSearchManager>(&owner);
        }
        bool connect(const QString &user = QStringLiteral("admin"), const QString &password = QStringLiteral("pw"))
        {
            CXDISearchConnParam param;
            param.Address = QStringLiteral("127.0.0.1");
            param.Port = camera.port();
            param.User = user;
            param.Password = password;
            param.AsyncWaitTime = 5000;
            return client->Connect(param, false);
        }
        // Waits until the camera has seen `n` requests beyond the first/last pair the first idle
        // pass sends.
        bool waitRequests(int n, int ms = 20000)
        {
            QDeadlineTimer deadline(ms);
            while (!deadline.hasExpired() && camera.requests().size() < n)
                QThread::msleep(20);
            return camera.requests().size() >= n;
        }
    };

private slots:
    void queriesByteExactOnOneConnection();
    void recordedRange();
    void minuteWalk();
    void thirtyMinuteAndDayWalks();
    void overLimitSendsNothing();
    void exportSize();
    void exportSizeWithoutKeyIsZero();
    void refusedReplyKeepsTheConnection();
    void unreachableCameraIsToldOnce();
    void synchronousWithoutWorker();
    void events();
    void thumbnailDecodes();
    void badInput_data();
    void badInput();
    void idleCloseReopens();
    void noCredentialsBeforeChallenge();
    void basicNeverEmpty();
    void queueBounded();
    void callersAtOnce();
};

void tst_SearchClient::queriesByteExactOnOneConnection()
{
    Rig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.waitRequests(2)); // the first idle pass keeps the connection alive
    rig.client->AddQueueFromGetTimeRange();
    QVERIFY(rig.client->GetExportSize(utc(2021, 1, 2, 3, 4, 5), utc(2021, 1, 2, 3, 14, 5), 0, true) != 0);
    QVERIFY(rig.waitRequests(5));
    const QList<Request> requests = rig.camera.requests();
    QCOMPARE(rig.camera.methods(), (QStringList {"gotofirst", "gotolast", "gotofirst", "gotolast", "get_clipcopy"}));
    QCOMPARE(requests.at(0).bytes,
             QByteArray("GET /playback/search.php?method=gotofirst HTTP/1.1\r\n"
                        "Accept: text/html, application/xhtml+xml, */*\r\n"
                        "User-Agent: ZUD V2.0\r\n"
                        "Host: 127.0.0.1\r\n"
                        "Connection: Keep-Alive\r\n\r\n"));
    QCOMPARE(requests.at(4).target,
             QByteArray("/playback/search.php?method=get_clipcopy&audio=1&start_year=2021&start_month=1&start_day=2"
                        "&start_hour=3&start_minute=4&start_second=5&end_year=2021&end_month=1&end_day=2&end_hour=3"
                        "&end_minute=14&end_second=5"));
    for (const Request &r : requests)
        QCOMPARE(r.clientPort, requests.at(0).clientPort);
    QCOMPARE(rig.camera.connections(), 1);
    QCOMPARE(rig.received.countOf(1), 1); // connected
}

void tst_SearchClient::recordedRange()
{
    Rig rig;
    QVERIFY(rig.connect());
    rig.client->AddQueueFromGetTimeRange();
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.countOf(56), 1, 20000);
    QMutexLocker locker(&rig.received.mutex);
    QCOMPARE(rig.received.range.first, utc(2021, 1, 2, 3, 4));
    QCOMPARE(rig.received.range.last, utc(2021, 5, 6, 7, 8));
    QVERIFY(rig.received.range.overlap_start.isNull());
    QVERIFY(rig.received.range.now.isValid());
}

void tst_SearchClient::minuteWalk()
{
    Rig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.waitRequests(2));
    rig.camera.clear();
    rig.client->AddQueueFromGetRecStatus(1, utc(2021, 5, 6, 10, 15), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.countOf(57), 1, 20000);
    QCOMPARE(rig.camera.methods(), (QStringList {"get_hour", "get_hour"}));
    QCOMPARE(rig.camera.requests().at(1).query.queryItemValue("hour"), QStringLiteral("11"));
    QMutexLocker locker(&rig.received.mutex);
    QCOMPARE(rig.received.slots57.size(), 60);
    // A camera's time line is channel 0 of the record.
    QCOMPARE(rig.received.channels, qint64(1));
    QCOMPARE(rig.received.count, qint64(1));
    QCOMPARE(rig.received.start, quint64(utc(2021, 5, 6, 10, 15).toSecsSinceEpoch()));
    // Slot i is minute 10:15 + i: recorded at 10:15, 10:30, 10:45, 11:00.
    for (int i = 0; i < 60; ++i)
        QCOMPARE(rig.received.slots57.at(i), (i % 15 == 0) ? 1 : 0);
}

void tst_SearchClient::thirtyMinuteAndDayWalks()
{
    Rig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.waitRequests(2));
    rig.camera.clear();
    rig.client->AddQueueFromGetRecStatus(2, utc(2021, 5, 6, 10, 15), 1);
    rig.client->AddQueueFromGetRecStatus(3, utc(2021, 1, 31), 3);
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.countOf(59), 1, 20000);
    QCOMPARE(rig.camera.methods(), (QStringList {"get_hour", "get_hour", "get_month", "get_month"}));
    QMutexLocker locker(&rig.received.mutex);
    QCOMPARE(rig.received.slots58, (QVector<int> {1, 1, 1}));
    // 31 January (odd: recorded), 1 and 2 February.
    QCOMPARE(rig.received.slots59, (QVector<int> {1, 1, 0}));
}

void tst_SearchClient::overLimitSendsNothing()
{
    Rig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.waitRequests(2));
    rig.camera.clear();
    rig.client->AddQueueFromGetRecStatus(1, utc(2021, 5, 6), 25);
    rig.client->AddQueueFromGetTimeRange(); // a marker behind it
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.countOf(56), 1, 20000);
    QCOMPARE(rig.camera.methods(), (QStringList {"gotofirst", "gotolast"}));
    QCOMPARE(rig.received.countOf(57), 0);
}

void tst_SearchClient::exportSize()
{
    Rig rig;
    QVERIFY(rig.connect());
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    rig.camera.setHandler([](const Request &r) {
        if (r.method == QLatin1String("get_clipcopy"))
            return LoopbackSearchCamera::ok("res=0&clipcopy_size=-1");
        return goodCamera(r);
    });
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 0ull);
}

void tst_SearchClient::exportSizeWithoutKeyIsZero()
{
    // A reply without the size is no answer for this period: 0, not the size asked before.
    Rig rig;
    QVERIFY(rig.connect());
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    rig.camera.setHandler([](const Request &r) {
        if (r.method == QLatin1String("get_clipcopy"))
            return LoopbackSearchCamera::ok("res=0");
        return goodCamera(r);
    });
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 4), 0, false), 0ull);
}

void tst_SearchClient::refusedReplyKeepsTheConnection()
{
    // A whole 404 leaves the connection in step: the size is 0, the owner hears nothing of a
    // lost connection, and the next command works on the same connection.
    Rig rig;
    QVERIFY(rig.connect());
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    rig.camera.setHandler([](const Request &r) {
        if (r.method == QLatin1String("get_clipcopy"))
            return Answer {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false};
        return goodCamera(r);
    });
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 4), 0, false), 0ull);
    rig.camera.setHandler(goodCamera);
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    QCOMPARE(rig.camera.connections(), 1);
    QCOMPARE(rig.received.countOf(2), 0);
}

void tst_SearchClient::unreachableCameraIsToldOnce()
{
    // A camera that is gone (connections refused): the owner hears "disconnected" once however
    // often it is asked, and "connected" when the worker reaches it again.
    Rig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.waitRequests(2));
    QVERIFY(rig.camera.suspend());
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 0ull);
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 0ull);
    QCOMPARE(rig.received.countOf(2), 1);
    QCOMPARE(rig.received.countOf(1), 1);
    QVERIFY(!rig.client->IsConnected());
    QVERIFY(rig.camera.resume());
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    QCOMPARE(rig.received.countOf(1), 2);
    QCOMPARE(rig.received.countOf(2), 1);
    QVERIFY(rig.client->IsConnected());
}

void tst_SearchClient::synchronousWithoutWorker()
{
    // Before any connection nothing carries commands out: the questions answer at once.
    Rig rig;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 0ull);
    QCOMPARE(rig.client->GetEventList(utc(2021, 1, 2), utc(2021, 1, 3), {2}), 0ull);
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(rig.camera.requests().isEmpty());
}

void tst_SearchClient::events()
{
    Rig rig;
    QVERIFY(rig.connect());
    QCOMPARE(rig.client->GetEventList(utc(2021, 1, 2), utc(2021, 1, 2, 23, 59, 59), {2}), 1ull);
    QCOMPARE(rig.client->GetEventList(0, 5), QStringLiteral("1|256|2021-01-02|03:04:05"));
    QCOMPARE(rig.client->GetEventList(utc(2021, 1, 2), utc(2021, 1, 9), {2, 8}), 3ull);
    QCOMPARE(rig.client->GetEventList(1, 1), QStringLiteral("1|32|2021-01-02|04:00:00"));
    const Request last = rig.camera.requests().last();
    QCOMPARE(last.target,
             QByteArray("/playback/search.php?method=get_event&event_type=0&start_date=2021-01-02"
                        "&end_date=2021-01-09"));
}

void tst_SearchClient::thumbnailDecodes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString clip = dir.filePath(QStringLiteral("key.h264"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=1", "-frames:v", "1", "-c:v",
                  "libx264", "-pix_fmt", "yuv420p", "-f", "h264", clip});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    QVERIFY(picture.startsWith(QByteArray("\0\0\0\1", 4)));

    Rig rig([picture](const Request &r) {
        if (r.method == QLatin1String("thumbnail"))
            return LoopbackSearchCamera::ok("res=0&year=2021&month=3&day=4&hour=5&minute=6&second=7&stream_len="
                                            + QByteArray::number(picture.size()) + "&stream=" + picture);
        return goodCamera(r);
    });
    QVERIFY(rig.connect());
    rig.client->AddQueueFromThumbnail(utc(2021, 3, 4, 5, 6, 7), 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.pictures, 1, 20000);
    QCOMPARE(rig.camera.requests().last().target,
             QByteArray("/playback/search.php?method=thumbnail&year=2021&month=3&day=4&hour=5&minute=6&second=7"));
    QByteArray received;
    {
        QMutexLocker locker(&rig.received.mutex);
        received = rig.received.picture;
        QCOMPARE(rig.received.pictureKind, 32u);
        QCOMPARE(rig.received.pictureSec, utc(2021, 3, 4, 5, 6).toSecsSinceEpoch());
    }
    QCOMPARE(received, picture);
    const QString copy = dir.filePath(QStringLiteral("received.h264"));
    QFile out(copy);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(received);
    out.close();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-print_format", "json", "-show_entries", "stream=codec_name,width,height", copy});
    QVERIFY(probe.waitForFinished(30000));
    const QByteArray json = probe.readAllStandardOutput();
    QVERIFY2(json.contains("\"codec_name\": \"h264\"") && json.contains("\"width\": 320"), json.constData());
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", copy, "-f", "null", "-"});
    QVERIFY(decode.waitForFinished(30000));
    QCOMPARE(decode.exitCode(), 0);
}

void tst_SearchClient::badInput_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("dropsConnection");
    QTest::addColumn<qulonglong>("firstSize"); // what the export-size question answers
    QTest::addColumn<QByteArray>("picture"); // what a thumbnail hands on

    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const auto sized = [ok](const QByteArray &body) {
        return ok + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    };
    const QString size = QStringLiteral("get_clipcopy");
    const QByteArray none;
    // Cut, late or silent replies cannot be told from the next one's: the connection goes.
    QTest::newRow("no blank line") << ok + "Content-Length: 20\r\n" << false << size << true << qulonglong(0) << none;
    QTest::newRow("short body") << ok + "Content-Length: 100\r\n\r\nres=0&clipcopy_size=5" << false << size << true
                                << qulonglong(0) << none;
    QTest::newRow("length over cap") << ok + "Content-Length: 999999999\r\n\r\nres=0" << false << size << true
                                     << qulonglong(0) << none;
    QTest::newRow("silence") << QByteArray() << false << size << true << qulonglong(0) << none;
    QTest::newRow("zero byte in headers") << ok + QByteArray("X: a\0b\r\nContent-Length: 0\r\n\r\n", 29) << false
                                          << size << true << qulonglong(0) << none;
    QTest::newRow("broken chunk") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nres=0\r\n0\r\n\r\n"
                                  << false << size << true << qulonglong(0) << none;
    // A body without a length that the camera never ends is never whole.
    QTest::newRow("no length, left open")
        << ok + "\r\nres=0&clipcopy_size=5" << false << size << true << qulonglong(0) << none;
    // Closed as the request went out: asked once more on a new connection, which answers.
    QTest::newRow("closed at once") << QByteArray() << true << size << true << qulonglong(123456789012) << none;
    // Whole replies: read, and the connection kept unless the camera closed it.
    QTest::newRow("no length, ended by the close") << ok + "Content-Type: text/plain\r\n\r\nres=0&clipcopy_size=5"
                                                   << true << size << true << qulonglong(5) << none;
    QTest::newRow("chunked") << ok
            + "Transfer-Encoding: chunked\r\n\r\n6\r\nres=0&\r\nf\r\nclipcopy_size=5\r\n0\r\n\r\n"
                             << false << size << false << qulonglong(5) << none;
    QTest::newRow("chunked, then closed")
        << ok + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n15\r\nres=0&clipcopy_size=5\r\n0\r\n\r\n"
        << true << size << true << qulonglong(5) << none;
    QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << false << size << false
                         << qulonglong(0) << none;
    QTest::newRow("bad items") << sized("res=0&&==&clipcopy_size=x&minute_list=a,b,-1,9") << false << size << false
                               << qulonglong(0) << none;
    // The thumbnail's own length: a negative one is no picture (an empty one is handed on, so the
    // owner knows the answer came), one past the reply is cut to what the reply holds.
    QTest::newRow("negative stream_len") << sized("res=0&stream_len=-9&stream=ABC") << false << "thumbnail" << false
                                         << qulonglong(0) << QByteArray("");
    QTest::newRow("overlong stream_len") << sized("res=0&stream_len=999999&stream=ABC") << false << "thumbnail" << false
                                         << qulonglong(0) << QByteArray("ABC");
    QTest::newRow("month 13") << sized("res=0&year=2021&month=13&day_list=1,1,1,1,1,1,1,1") << false << "get_month"
                              << false << qulonglong(0) << none;
}

void tst_SearchClient::badInput()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, close);
    QFETCH(QString, method);
    QFETCH(bool, dropsConnection);
    QFETCH(qulonglong, firstSize);
    QFETCH(QByteArray, picture);

    Rig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.waitRequests(2));
    std::atomic<bool> bad {true};
    rig.camera.setHandler([&bad, answer, close, method](const Request &r) {
        if (bad && r.method == method) {
            bad = false;
            return Answer {answer, close};
        }
        return goodCamera(r);
    });
    if (method == QLatin1String("get_clipcopy")) {
        QCOMPARE(qulonglong(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false)), firstSize);
    } else if (method == QLatin1String("thumbnail")) {
        rig.client->AddQueueFromThumbnail(utc(2021, 3, 4, 5, 6, 7), 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.received.pictures, 1, 20000);
        QMutexLocker locker(&rig.received.mutex);
        QCOMPARE(rig.received.picture, picture);
    } else {
        rig.client->AddQueueFromGetRecStatus(3, utc(2021, 1, 30), 3);
        QTRY_COMPARE_WITH_TIMEOUT(rig.received.countOf(59), 1, 20000);
        QMutexLocker locker(&rig.received.mutex);
        // The foreign month reads as nothing recorded; February is answered properly.
        QCOMPARE(rig.received.slots59, (QVector<int> {0, 0, 1}));
    }
    // The next command works, on a new connection when the bad one was dropped.
    QVERIFY(rig.client->IsConnected());
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    QCOMPARE(rig.camera.connections(), dropsConnection ? 2 : 1);
    // However bad the reply, the camera was there: nothing was lost.
    QCOMPARE(rig.received.countOf(2), 0);
}

void tst_SearchClient::idleCloseReopens()
{
    Rig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.waitRequests(2));
    rig.camera.dropClients();
    QThread::msleep(200);
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    QCOMPARE(rig.camera.connections(), 2);
    QCOMPARE(rig.client->ReconnectCount(), 1);
    QCOMPARE(rig.received.countOf(2), 0); // a camera's idle close is no disconnection
}

void tst_SearchClient::noCredentialsBeforeChallenge()
{
    // A camera asking for Digest: the first request carries nothing, the answer to the
    // challenge carries Digest, never Basic, and later requests keep using the challenge.
    Rig rig([](const Request &r) {
        if (!r.authorization.startsWith("Digest "))
            return Answer {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n"
                           "WWW-Authenticate: Digest realm=\"cam\", nonce=\"abc\", qop=\"auth\"\r\n"
                           "Content-Length: 0\r\n\r\n",
                           false};
        return goodCamera(r);
    });
    QVERIFY(rig.connect());
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    const QList<Request> requests = rig.camera.requests();
    QVERIFY(requests.size() >= 3);
    QVERIFY(requests.at(0).authorization.isEmpty());
    QVERIFY(requests.at(1).authorization.startsWith("Digest "));
    QVERIFY(requests.at(1).authorization.contains("username=\"admin\""));
    QVERIFY(requests.at(1).authorization.contains("nc=00000001"));
    QVERIFY(requests.last().authorization.startsWith("Digest "));
    QVERIFY(!requests.last().authorization.contains("nc=00000001")); // the challenge is kept, its count goes up
    for (const Request &r : requests)
        QVERIFY(!r.authorization.startsWith("Basic"));
}

void tst_SearchClient::basicNeverEmpty()
{
    Rig rig([](const Request &r) {
        if (r.authorization.isEmpty())
            return Answer {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n"
                           "Content-Length: 0\r\n\r\n",
                           false};
        return goodCamera(r);
    });
    QVERIFY(rig.connect(QStringLiteral("admin"), QString()));
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 0ull);
    QCOMPARE(rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 0ull);
    for (const Request &r : rig.camera.requests())
        QVERIFY(r.authorization.isEmpty());
    // The owner hears once that the login failed, and not that the connection was lost.
    QCOMPARE(rig.received.countOf(10), 1);
    QCOMPARE(rig.received.countOf(2), 0);
    QCOMPARE(rig.camera.connections(), 1);
    // With a password, Basic alone is answered with Basic.
    Rig second([](const Request &r) {
        if (r.authorization.isEmpty())
            return Answer {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n"
                           "Content-Length: 0\r\n\r\n",
                           false};
        return goodCamera(r);
    });
    QVERIFY(second.connect(QStringLiteral("admin"), QStringLiteral("pw")));
    QCOMPARE(second.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 123456789012ull);
    QCOMPARE(second.camera.requests().last().authorization, QByteArray("Basic ") + QByteArray("admin:pw").toBase64());
}

void tst_SearchClient::queueBounded()
{
    Rig rig;
    for (int i = 0; i < CSearchManager::MaxQueue; ++i)
        QVERIFY(rig.client->AddQueueFromGetTimeRange());
    QVERIFY(!rig.client->AddQueueFromGetTimeRange());
    QVERIFY(rig.client->AddQueueFromDisconnect()); // a disconnect always goes in
}

void tst_SearchClient::callersAtOnce()
{
    // Questions, queued commands, the event text and a second Connect from three threads at
    // once (run under AddressSanitizer with SANITIZE=ON).
    Rig rig;
    QVERIFY(rig.connect());
    std::atomic<bool> stop {false};
    std::atomic<int> sizes {0};
    std::atomic<int> lists {0};
    std::unique_ptr<QThread> asker(QThread::create([&] {
        while (!stop) {
            if (rig.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false) == 123456789012ull)
                ++sizes;
        }
    }));
    std::unique_ptr<QThread> lister(QThread::create([&] {
        while (!stop) {
            if (rig.client->GetEventList(utc(2021, 1, 2), utc(2021, 1, 9), {2, 8}) == 3)
                ++lists;
            rig.client->GetEventList(0, 10);
            rig.client->AddQueueFromGetTimeRange();
            QThread::msleep(30);
        }
    }));
    asker->start();
    lister->start();
    QThread::msleep(1500);
    QVERIFY(rig.connect());
    QThread::msleep(1500);
    stop = true;
    QVERIFY(asker->wait(60000));
    QVERIFY(lister->wait(60000));
    QVERIFY(sizes > 0);
    QVERIFY(lists > 0);
    QCOMPARE(rig.received.countOf(1), 2);
}

QTEST_GUILESS_MAIN(tst_SearchClient)
#include "tst_searchclient.moc"
