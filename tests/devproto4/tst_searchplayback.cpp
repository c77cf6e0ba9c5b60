// The recorded-data client's playback hand-off against GStreamer's RTSP server with its replay
// mount (tests/peers/rtsp_server.py --replay): OpenStream, forward play, pause, steps and a
// time jump send the replay headers the server logs, and frames reach the client's owner.
#include "LoopbackSearchCamera.h"
#include "RtspPeer.h"
#include "SearchManager.h"
#include "XDIObjects.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTime>

#include <atomic>

namespace {

struct Owner
{
    CXDISearch search;
    std::atomic<int> frames {0};
    QMutex mutex;
    QList<unsigned> messages;
    QList<qint64> seconds; // each frame's media time, under mutex

    Owner()
    {
        search.RegisterStreamHandler(
            [](unsigned long long, _XDISTREAMDATA *data, void *context) {
                if (!data || data->length == 0)
                    return;
                auto *self = static_cast<Owner *>(context);
                {
                    QMutexLocker locker(&self->mutex);
                    self->seconds << data->mediaSec;
                }
                ++self->frames;
            },
            this);
        search.RegisterMessageHandler(
            [](unsigned long long, _XDINOTIFYMSG *message, void *context) {
                auto *self = static_cast<Owner *>(context);
                QMutexLocker locker(&self->mutex);
                self->messages << message->type;
            },
            this);
    }
    int countOf(unsigned type)
    {
        QMutexLocker locker(&mutex);
        return int(messages.count(type));
    }
    QList<qint64> secondsFrom(int index)
    {
        QMutexLocker locker(&mutex);
        return seconds.mid(index);
    }
};

} // namespace

class tst_SearchPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutStreamNothingHappens();
    void replayCommands_data();
    void replayCommands();
    void aJumpDeliversNothingOfThePlaceLeft();
    void nothingSentAfterAPauseReachesTheOwner();
    void failedSearchExchangeKeepsPlayback_data();
    void failedSearchExchangeKeepsPlayback();
    void disconnectEndsPlayback_data();
    void disconnectEndsPlayback();

private:
    bool open(CSearchManager &client, int transport = 1);
    // The stream opened and playing forward: its first frames in, then 25 more at speed 1.
    void playForward(CSearchManager &client, Owner &owner);
    // Waits for the server's word on the PAUSE it held (LAG) since `mark`, ends the lag, and
    // checks that packets went out meanwhile.
    void checkLaggedPause(int mark);
    // The camera answers `method` with `answer` and every other request with a day of
    // recordings; the client connects to it and plays until frames arrive.
    bool startPlaying(LoopbackSearchCamera &camera, CSearchManager &client, Owner &owner, const QString &method,
                      const QByteArray &answer);

    RtspPeer m_peer;
    bool m_havePeer = false;
    QString m_error;
    QByteArray m_url;
};

#define REQUIRE_PEER() \
    do { \
        if (!m_havePeer) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(m_error)); \
            QSKIP(qPrintable(m_error)); \
        } \
    } while (0)

void tst_SearchPlayback::initTestCase()
{
    m_havePeer = m_peer.start({QStringLiteral("--replay")}, &m_error);
    m_url = "127.0.0.1:" + QByteArray::number(m_havePeer ? m_peer.port() : 1) + "/replay";
}

void tst_SearchPlayback::cleanupTestCase()
{
    m_peer.stop();
}

bool tst_SearchPlayback::open(CSearchManager &client, int transport)
{
    XDI_RTSP::_RTSP_CONN_PARAM param;
    param.url = m_url.constData();
    param.transport = transport;
    if (!client.OpenStream(&param))
        return false;
    QDeadlineTimer connected(20000);
    while (!client.IsConnectedStream() && !connected.hasExpired())
        QThread::msleep(20);
    return client.IsConnectedStream();
}

void tst_SearchPlayback::withoutStreamNothingHappens()
{
    Owner owner;
    CSearchManager client(&owner.search);
    QVERIFY(!client.ForwardPlay(1));
    QVERIFY(!client.Pause(nullptr, false));
    QVERIFY(!client.TimeJump());
    QVERIFY(!client.CloseStream());
    QVERIFY(!client.IsConnectedStream());
    QCOMPARE(client.GetPBStatus(), 0);
    QVERIFY(client.GotoFirst() && client.GotoLast());
}

void tst_SearchPlayback::replayCommands_data()
{
    QTest::addColumn<int>("transport");
    QTest::newRow("interleaved") << 1;
    QTest::newRow("HTTP tunnel") << 2;
}

void tst_SearchPlayback::replayCommands()
{
    QFETCH(int, transport);
    REQUIRE_PEER();
    Owner owner;
    CSearchManager client(&owner.search);
    const int startMark = m_peer.mark();
    QVERIFY(open(client, transport));
    QVERIFY(m_peer.waitForLine(startMark, QStringLiteral("HEADERS PLAY"), QStringLiteral("Require=onvif-replay")));
    QTRY_VERIFY_WITH_TIMEOUT(owner.frames > 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(owner.countOf(5) >= 1, 10000); // playback started, through the client
    client.SetPlayDateTime(QDateTime(QDate(2016, 5, 2), QTime(12, 19, 54)));

    struct Step
    {
        std::function<bool()> command;
        QString method;
        QString headers;
    };
    const QDateTime at(QDate(2016, 5, 2), QTime(12, 20, 0));
    const QVector<Step> steps = {
        {[&] { return client.ForwardPlay(1); }, "PLAY", "Range=clock=20160502T121954.000Z-"},
        {[&] { return client.ForwardPlay(2); }, "PLAY", "Range=clock=20160502T121954.000Z-"},
        {[&] { return client.Pause(nullptr, false); }, "PAUSE", "Require=onvif-replay"},
        {[&] { return client.StepFowardPlay(at); }, "PLAY", "Require=onvif-replay"},
        {[&] { return client.StepBackwardPlay(at); }, "PLAY", "Require=onvif-replay"},
        {[&] { return client.ForwardPlay(1); }, "PLAY", "Require=onvif-replay"},
        {[&] { return client.TimeJump(); }, "PLAY", "Require=onvif-replay"},
    };
    QStringList speeds;
    for (const Step &step : steps) {
        const int mark = m_peer.mark();
        QVERIFY(step.command());
        const QString prefix = QStringLiteral("HEADERS ") + step.method;
        QVERIFY2(m_peer.waitForLine(mark, prefix, step.headers),
                 qPrintable(m_peer.linesSince(mark, QStringLiteral("HEADERS")).join(QLatin1Char('\n'))));
        speeds << m_peer.linesSince(mark, prefix).value(0);
    }
    // Speeds 1 and 2 ask for different rates.
    const QRegularExpression scale(QStringLiteral("Scale=(\\S+)"));
    QVERIFY2(scale.match(speeds.at(0)).captured(1) != scale.match(speeds.at(1)).captured(1),
             qPrintable(speeds.join(QLatin1Char('\n'))));
    // Frames still reach the owner after the jump.
    const int before = owner.frames;
    QTRY_VERIFY_WITH_TIMEOUT(owner.frames > before, 20000);
    QVERIFY(client.CloseStream());
}

void tst_SearchPlayback::playForward(CSearchManager &client, Owner &owner)
{
    QVERIFY(open(client));
    QTRY_VERIFY_WITH_TIMEOUT(owner.frames > 0, 20000);
    QVERIFY(client.ForwardPlay(1));
    const int playing = owner.frames;
    QTRY_VERIFY_WITH_TIMEOUT(owner.frames > playing + 25, 20000);
}

void tst_SearchPlayback::checkLaggedPause(int mark)
{
    const bool lagged = m_peer.waitForLine(mark, QStringLiteral("LAGGED PAUSE "), QString(), 10000);
    m_peer.command(QStringLiteral("LAG 0"));
    QVERIFY(lagged);
    const QStringList said = m_peer.linesSince(mark, QStringLiteral("LAGGED PAUSE ")).constFirst().split(' ');
    QVERIFY2(said.size() > 2 && said.at(2).toInt() > 0, qPrintable(said.join(' ')));
}

// A recorder slow to switch places (the server's LAG) goes on sending the place it played for a
// moment after the jump's PAUSE and PLAYs went out: none of those frames may reach the owner.
void tst_SearchPlayback::aJumpDeliversNothingOfThePlaceLeft()
{
    REQUIRE_PEER();
    Owner owner;
    CSearchManager client(&owner.search);
    playForward(client, owner);
    if (QTest::currentTestFailed())
        return;

    const QDateTime target(QDate(2016, 5, 2), QTime(12, 25, 0), Qt::UTC);
    QVERIFY(m_peer.command(QStringLiteral("LAG 40")));
    const int mark = m_peer.mark();
    QVERIFY(client.Pause(nullptr, false));
    QVERIFY(client.SetPlayDateTime(target) && client.TimeJump());
    QVERIFY(client.ForwardPlay(1));
    const int sent = owner.frames;
    checkLaggedPause(mark);
    if (QTest::currentTestFailed())
        return;

    // The new place arrives; nothing from before it came since the PLAYs went out.
    QTRY_VERIFY_WITH_TIMEOUT(owner.secondsFrom(sent).count(target.toSecsSinceEpoch() + 1) > 0, 20000);
    for (qint64 second : owner.secondsFrom(sent))
        QVERIFY2(second >= target.toSecsSinceEpoch() - 1,
                 qPrintable(QDateTime::fromSecsSinceEpoch(second, Qt::UTC).toString(Qt::ISODate)));
    QVERIFY(client.CloseStream());
}

// The program's jump pauses, empties its queues and only then plays elsewhere: what a recorder slow
// to pause sent after the PAUSE (before its answer) used to reach the owner in between, a picture
// of the place left behind the emptied queues.
void tst_SearchPlayback::nothingSentAfterAPauseReachesTheOwner()
{
    REQUIRE_PEER();
    Owner owner;
    CSearchManager client(&owner.search);
    playForward(client, owner);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(m_peer.command(QStringLiteral("LAG 40")));
    const int mark = m_peer.mark();
    QVERIFY(client.Pause(nullptr, false));
    const int paused = owner.frames;
    checkLaggedPause(mark);
    if (QTest::currentTestFailed())
        return;

    // Then the play elsewhere; the new place arrives behind the packets the pause let out.
    const QDateTime target(QDate(2016, 5, 2), QTime(12, 25, 0), Qt::UTC);
    QVERIFY(client.SetPlayDateTime(target));
    QVERIFY(client.ForwardPlay(1));
    QTRY_VERIFY_WITH_TIMEOUT(owner.secondsFrom(paused).count(target.toSecsSinceEpoch() + 1) > 0, 20000);
    for (qint64 second : owner.secondsFrom(paused))
        QVERIFY2(second >= target.toSecsSinceEpoch() - 1,
                 qPrintable(QDateTime::fromSecsSinceEpoch(second, Qt::UTC).toString(Qt::ISODate)));
    QVERIFY(client.CloseStream());
}

void tst_SearchPlayback::failedSearchExchangeKeepsPlayback_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("500 to the export size")
        << "get_clipcopy" << QByteArray("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n");
    QTest::newRow("404 to a thumbnail") << "thumbnail"
                                        << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    QTest::newRow("silence to a thumbnail") << "thumbnail" << QByteArray();
}

void tst_SearchPlayback::failedSearchExchangeKeepsPlayback()
{
    // A search request that fails, refused or timed out, is that request's failure: the playback
    // stream on its own connection goes on, and the owner hears of no lost connection.
    REQUIRE_PEER();
    QFETCH(QString, method);
    QFETCH(QByteArray, answer);
    LoopbackSearchCamera camera;
    Owner owner;
    CSearchManager client(&owner.search);
    QVERIFY(startPlaying(camera, client, owner, method, answer));
    if (method == QLatin1String("thumbnail"))
        client.AddQueueFromThumbnail(QDateTime::currentDateTimeUtc(), 0, 0);
    // Queued behind the thumbnail, so that it has been carried out when this returns.
    QCOMPARE(client.GetExportSize(QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc(), 0, false), 0ull);
    QVERIFY(camera.methods().contains(method));
    QVERIFY(client.IsConnectedStream());
    const int before = owner.frames;
    QTRY_VERIFY_WITH_TIMEOUT(owner.frames > before, 20000);
    QVERIFY(client.ForwardPlay(1));
    QCOMPARE(owner.countOf(2), 0);
    QVERIFY(client.CloseStream());
}

void tst_SearchPlayback::disconnectEndsPlayback_data()
{
    QTest::addColumn<QByteArray>("thumbnailAnswer");
    QTest::addColumn<bool>("thumbnailFirst");
    QTest::newRow("idle search connection") << QByteArray() << false;
    // The request ahead of the disconnect drops the search connection the disconnect was
    // queued for.
    QTest::newRow("behind a request that drops the search connection") << QByteArray() << true;
    QTest::newRow("behind a request that is answered")
        << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << true;
}

void tst_SearchPlayback::disconnectEndsPlayback()
{
    // The owner's disconnect ends the replay connection whatever the search connection went
    // through before, and nothing sent to the client afterwards opens it again.
    REQUIRE_PEER();
    QFETCH(QByteArray, thumbnailAnswer);
    QFETCH(bool, thumbnailFirst);
    LoopbackSearchCamera camera;
    Owner owner;
    CSearchManager client(&owner.search);
    QVERIFY(startPlaying(camera, client, owner, QStringLiteral("thumbnail"), thumbnailAnswer));

    const int mark = m_peer.mark();
    if (thumbnailFirst)
        client.AddQueueFromThumbnail(QDateTime::currentDateTimeUtc(), 0, 0);
    QVERIFY(client.Disconnect());
    QVERIFY2(m_peer.waitForLine(mark, QStringLiteral("CLOSED"), QString(), 30000),
             qPrintable(m_peer.linesSince(mark, QString()).join(QLatin1Char('\n'))));
    QVERIFY(!client.IsConnectedStream());
    // Queued behind everything before it, so that the disconnect has been carried out when this
    // returns; commands after it reach no replay.
    client.GetExportSize(QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc(), 0, false);
    QVERIFY(!client.ForwardPlay(1));
    QVERIFY(!client.Pause(nullptr, false));
    client.DoCheckConnection();
    QVERIFY(!client.IsConnectedStream());
    QVERIFY2(m_peer.requestsSince(mark).isEmpty(), qPrintable(m_peer.requestsSince(mark).join(QLatin1Char('\n'))));
    if (thumbnailFirst)
        QVERIFY(camera.methods().contains(QStringLiteral("thumbnail")));
}

bool tst_SearchPlayback::startPlaying(LoopbackSearchCamera &camera, CSearchManager &client, Owner &owner,
                                      const QString &method, const QByteArray &answer)
{
    camera.setHandler([method, answer](const LoopbackSearchCamera::Request &r) {
        if (r.method == method)
            return LoopbackSearchCamera::Answer {answer, false};
        return LoopbackSearchCamera::ok("res=0&year=2021&month=1&day=1&hour=0&minute=0");
    });
    CXDISearchConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = camera.port();
    param.AsyncWaitTime = 5000;
    return client.Connect(param, false) && open(client) && QTest::qWaitFor([&] { return owner.frames > 0; }, 20000);
}

QTEST_GUILESS_MAIN(tst_SearchPlayback)
#include "tst_searchplayback.moc"
