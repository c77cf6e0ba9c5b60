// The recorded-data client against lighttpd serving the search CGI from fixture files: the
// queries the CGI logs, one connection for a run of commands, the keep-alive pair per idle
// 15 s, the walks of a day, a thumbnail decoded by ffprobe, a Digest login, and replies of a
// CGI that prints no length, which lighttpd sends in chunked coding.
#include "LighttpdPeer.h"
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

// Without lighttpd the test is skipped, and under CI=true it fails.
#define START_SERVER(auth) \
    do { \
        if (!startServer(QStringLiteral(auth))) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(m_error)); \
            QSKIP(qPrintable(m_error)); \
        } \
    } while (0)

namespace {

struct Received
{
    QMutex mutex;
    QList<unsigned> messages;
    QVector<int> slots57;
    QByteArray picture;
    REC_START_END_INFO range;

    static void OnMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
    {
        auto *self = static_cast<Received *>(context);
        QMutexLocker locker(&self->mutex);
        self->messages << message->type;
        if (message->type == 57) {
            const auto *ex = reinterpret_cast<const COMMONDEFINE::REC_RANGE_INFO_EX *>(message->param1);
            self->slots57 = ex->channels
                ? QVector<int>(ex->channels[0].status, ex->channels[0].status + ex->SlotCount())
                : QVector<int>();
        } else if (message->type == 56) {
            self->range = *reinterpret_cast<const REC_START_END_INFO *>(message->param1);
        }
    }
    static void OnStream(unsigned long long, _XDISTREAMDATA *data, void *context)
    {
        auto *self = static_cast<Received *>(context);
        QMutexLocker locker(&self->mutex);
        self->picture = QByteArray(reinterpret_cast<const char *>(data->data), int(data->length));
    }
    int countOf(unsigned type)
    {
        QMutexLocker locker(&mutex);
        return int(messages.count(type));
    }
};

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

class tst_SearchLighttpd : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LighttpdPeer m_peer;
    QString m_error;

    bool startServer(const QString &auth)
    {
        QFile mode(m_dir.filePath(QStringLiteral("auth")));
        if (!mode.open(QIODevice::WriteOnly))
            return false;
        mode.write(auth.toLatin1());
        mode.close();
        return m_peer.start(QStringLiteral("lighttpd-search.sh"), m_dir.path(), 1, &m_error);
    }
    void fixture(const QString &method, const QByteArray &body)
    {
        QFile file(m_dir.filePath(QStringLiteral("fixtures/") + method));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
    }
    // "<port> <query>" lines of the CGI's log.
    QList<QPair<int, QString>> queries()
    {
        QList<QPair<int, QString>> out;
        QFile file(m_dir.filePath(QStringLiteral("queries.log")));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const int space = line.indexOf(' ');
            if (space > 0)
                out << qMakePair(line.left(space).toInt(), QString::fromLatin1(line.mid(space + 1)));
        }
        return out;
    }
    int countMethod(const QString &method)
    {
        int n = 0;
        for (const auto &q : queries())
            n += q.second.startsWith(QStringLiteral("method=") + method) ? 1 : 0;
        return n;
    }
    void writeFixtures()
    {
        QStringList minutes;
        for (int m = 0; m < 60; ++m)
            minutes << QString::number(m == 30 ? 1 : 0);
        // The hour answer names the hour it was asked for; a fixed file names 10:00 on 6 May.
        fixture(QStringLiteral("get_hour"),
                "res=0&year=2021&month=5&day=6&hour=10&minute=0&minute_list=" + minutes.join(',').toLatin1());
        fixture(QStringLiteral("gotofirst"), "res=0&year=2021&month=1&day=2&hour=3&minute=4&time_index=0");
        fixture(QStringLiteral("gotolast"), "res=0&year=2021&month=5&day=6&hour=7&minute=8&time_index=1");
        fixture(QStringLiteral("get_clipcopy"), "res=0&clipcopy_size=987654321");
        fixture(QStringLiteral("get_event"), "res=0&event_list=4|2021-05-06|10:30:00|1,5|2021-05-06|11:00:00|0");
    }

    struct Client
    {
        CXDISearch owner;
        Received received;
        std::unique_ptr<CSearchManager> client;
        Client()
        {
            owner.RegisterMessageHandler(&Received::OnMessage, &received);
            owner.RegisterStreamHandler(&Received::OnStream, &received);
            client = std::make_unique<CSearchManager>(&owner);
        }
        bool connect(int port, const QString &user, const QString &password)
        {
            CXDISearchConnParam param;
            param.Address = QStringLiteral("127.0.0.1");
            param.Port = port;
            param.User = user;
            param.Password = password;
            param.AsyncWaitTime = 5000;
            return client->Connect(param, false);
        }
    };

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        m_peer.stop();
        QFile::remove(m_dir.filePath(QStringLiteral("framing")));
    }

    void runOfCommandsOnOneConnection();
    void keepAlivePerIdlePeriod();
    void thumbnailDecodes();
    void digestLogin();
    void lengthlessCgiRepliesAreReadWhole();

private:
    QByteArray h264Picture(int width);
};

void tst_SearchLighttpd::runOfCommandsOnOneConnection()
{
    START_SERVER("none");
    writeFixtures();
    Client c;
    QVERIFY(c.connect(m_peer.port(), QStringLiteral("admin"), QStringLiteral("secret")));
    c.client->AddQueueFromGetTimeRange();
    c.client->AddQueueFromGetRecStatus(1, utc(2021, 5, 6, 0, 0), 24);
    QCOMPARE(c.client->GetExportSize(utc(2021, 1, 2, 3, 4, 5), utc(2021, 1, 2, 3, 14, 5), 0, true), 987654321ull);
    QCOMPARE(c.client->GetEventList(utc(2021, 5, 6), utc(2021, 5, 6, 23, 59, 59), {2, 3}), 2ull);
    QCOMPARE(c.client->GetEventList(0, 1), QStringLiteral("1|256|2021-05-06|10:30:00,1|512|2021-05-06|11:00:00"));
    QTRY_COMPARE_WITH_TIMEOUT(c.received.countOf(57), 1, 30000);
    QCOMPARE(c.received.countOf(56), 1);

    const auto logged = queries();
    QVERIFY(logged.size() >= 2 + 24 + 2);
    for (const auto &q : logged)
        QCOMPARE(q.first, logged.first().first);
    QCOMPARE(countMethod(QStringLiteral("get_hour")), 24);
    QStringList texts;
    for (const auto &q : logged)
        texts << q.second;
    QVERIFY(texts.contains(QStringLiteral("method=get_hour&year=2021&month=5&day=6&hour=23&minute=0")));
    QVERIFY(texts.contains(QStringLiteral(
        "method=get_clipcopy&audio=1&start_year=2021&start_month=1&start_day=2&start_hour=3&start_minute=4"
        "&start_second=5&end_year=2021&end_month=1&end_day=2&end_hour=3&end_minute=14&end_second=5")));
    QVERIFY(texts.contains(QStringLiteral("method=get_event&event_type=0&start_date=2021-05-06&end_date=2021-05-06")));

    QMutexLocker locker(&c.received.mutex);
    // Only the hour the fixture names (10:00) is believed: its minute 30 is slot 630.
    QCOMPARE(c.received.slots57.size(), 1440);
    for (int i = 0; i < 1440; ++i)
        QCOMPARE(c.received.slots57.at(i), i == 630 ? 1 : 0);
    QCOMPARE(c.received.range.first, utc(2021, 1, 2, 3, 4));
    QCOMPARE(c.received.range.last, utc(2021, 5, 6, 7, 8));
}

void tst_SearchLighttpd::keepAlivePerIdlePeriod()
{
    START_SERVER("none");
    writeFixtures();
    Client c;
    QVERIFY(c.connect(m_peer.port(), QStringLiteral("admin"), QStringLiteral("secret")));
    QTRY_COMPARE_WITH_TIMEOUT(countMethod(QStringLiteral("gotolast")), 1, 10000);
    QElapsedTimer idle;
    idle.start();
    QTRY_COMPARE_WITH_TIMEOUT(countMethod(QStringLiteral("gotolast")), 2, 30000);
    QVERIFY(idle.elapsed() >= 14000);
    QCOMPARE(countMethod(QStringLiteral("gotofirst")), 2);
    // Still one connection, and nothing else was sent.
    const auto logged = queries();
    QCOMPARE(logged.size(), 4);
    QCOMPARE(logged.at(3).first, logged.at(0).first);
}

QByteArray tst_SearchLighttpd::h264Picture(int width)
{
    const QString clip = m_dir.filePath(QStringLiteral("key.h264"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-y", "-v", "error", "-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1x288:rate=1").arg(width),
                  "-frames:v", "1", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "h264", clip});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(clip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_SearchLighttpd::thumbnailDecodes()
{
    START_SERVER("none");
    writeFixtures();
    const QByteArray picture = h264Picture(352);
    QVERIFY(!picture.isEmpty());
    fixture(QStringLiteral("thumbnail"),
            "res=0&year=2021&month=3&day=4&hour=5&minute=6&second=7&stream_len=" + QByteArray::number(picture.size())
                + "&stream=" + picture);
    Client c;
    QVERIFY(c.connect(m_peer.port(), QStringLiteral("admin"), QStringLiteral("secret")));
    c.client->AddQueueFromThumbnail(utc(2021, 3, 4, 5, 6, 7), 0, 0);
    QByteArray received;
    QDeadlineTimer deadline(20000);
    while (received.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(50);
        QMutexLocker locker(&c.received.mutex);
        received = c.received.picture;
    }
    QCOMPARE(received, picture);
    const QString copy = m_dir.filePath(QStringLiteral("received.h264"));
    QFile out(copy);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(received);
    out.close();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-print_format", "json", "-show_entries", "stream=codec_name,width,height", copy});
    QVERIFY(probe.waitForFinished(30000));
    const QByteArray json = probe.readAllStandardOutput();
    QVERIFY2(json.contains("\"codec_name\": \"h264\"") && json.contains("\"width\": 352"), json.constData());
}

void tst_SearchLighttpd::digestLogin()
{
    START_SERVER("digest");
    writeFixtures();
    {
        Client c;
        QVERIFY(c.connect(m_peer.port(), QStringLiteral("admin"), QStringLiteral("secret")));
        QCOMPARE(c.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 987654321ull);
        QCOMPARE(c.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 4), 0, false), 987654321ull);
    }
    {
        Client wrong;
        QVERIFY(wrong.connect(m_peer.port(), QStringLiteral("admin"), QStringLiteral("wrong")));
        QCOMPARE(wrong.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 0ull);
        // A refused login, not a lost connection.
        QCOMPARE(wrong.received.countOf(10), 1);
        QCOMPARE(wrong.received.countOf(2), 0);
    }
}

void tst_SearchLighttpd::lengthlessCgiRepliesAreReadWhole()
{
    // The CGI prints no length. lighttpd streams a body past its pipe's 64 KiB in chunked
    // coding (checked on the wire first, so that the case is what it says), and the client
    // decodes it: the padding is read over, the size and a thumbnail behind it arrive whole.
    START_SERVER("none");
    writeFixtures();
    QFile framing(m_dir.filePath(QStringLiteral("framing")));
    QVERIFY(framing.open(QIODevice::WriteOnly));
    framing.write("none");
    framing.close();
    const QByteArray pad = "&pad=" + QByteArray(300000, 'x');
    fixture(QStringLiteral("get_clipcopy"), "res=0" + pad + "&clipcopy_size=987654321");
    const QByteArray picture = h264Picture(640);
    QVERIFY(!picture.isEmpty());
    fixture(QStringLiteral("thumbnail"),
            "res=0" + pad + "&year=2021&month=3&day=4&hour=5&minute=6&stream_len=" + QByteArray::number(picture.size())
                + "&stream=" + picture);

    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(m_peer.port()));
    QVERIFY(probe.waitForConnected(5000));
    probe.write("GET /playback/search.php?method=get_clipcopy HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray wire;
    QDeadlineTimer deadline(20000);
    while (!wire.endsWith("\r\n0\r\n\r\n") && !deadline.hasExpired() && probe.waitForReadyRead(5000))
        wire += probe.readAll();
    const QByteArray head = wire.left(wire.indexOf("\r\n\r\n")).toLower();
    QVERIFY2(head.contains("transfer-encoding: chunked") && !head.contains("content-length"), head.constData());
    probe.close();

    Client c;
    QVERIFY(c.connect(m_peer.port(), QStringLiteral("admin"), QStringLiteral("secret")));
    QCOMPARE(c.client->GetExportSize(utc(2021, 1, 2), utc(2021, 1, 3), 0, false), 987654321ull);
    // A small body, which lighttpd answers with a length of its own, on the same connection.
    QCOMPARE(c.client->GetEventList(utc(2021, 5, 6), utc(2021, 5, 6, 23, 59, 59), {2, 3}), 2ull);
    c.client->AddQueueFromThumbnail(utc(2021, 3, 4, 5, 6, 7), 0, 0);
    QByteArray received;
    QDeadlineTimer wait(20000);
    while (received.isEmpty() && !wait.hasExpired()) {
        QThread::msleep(50);
        QMutexLocker locker(&c.received.mutex);
        received = c.received.picture;
    }
    QCOMPARE(received.size(), picture.size());
    QVERIFY(received == picture);
    // The probe's query first, then the client's, all on one connection.
    const auto logged = queries();
    QVERIFY(logged.size() >= 4);
    for (int i = 1; i < logged.size(); ++i)
        QCOMPARE(logged.at(i).first, logged.at(1).first);
    QCOMPARE(c.received.countOf(2), 0);
}

QTEST_GUILESS_MAIN(tst_SearchLighttpd)
#include "tst_searchlighttpd.moc"
