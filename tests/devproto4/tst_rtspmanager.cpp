// The RTSP session manager and the replay and back-channel commands of its session, against
// GStreamer's RTSP server (tests/peers/rtsp_server.py --replay), which logs the replay
// headers of every PLAY and PAUSE it receives, and against the tests' loopback camera, which
// reads back the audio packets on the wire. Calls that run at once in the program are
// hammered from two threads here; run these under AddressSanitizer (-DSANITIZE=ON).
#include "RTSPManager.h"

#include "LoopbackCamera.h"
#include "RtspPeer.h"
#include <QTcpServer>

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTime>

#include <thread>

namespace {

// Upper bound for a session to connect. The waits that use it poll, so a quick connection ends
// them early and only a failing one costs the full 20 s.
constexpr int kConnectMs = 20000;

// Keeps the code of each notification and drops its second argument, so a test can look afterwards
// for a code that came at any moment of the start-up.
class Messages : public NOTIFY_CALLBACK
{
public:
    void OnNotifyMessage(unsigned int code, unsigned long long) override { codes.append(int(code)); }
    QVector<int> codes;
};

} // namespace

// Tests that need the GStreamer server skip themselves when m_havePeer is false. The others run
// against a LoopbackCamera, a silent listener or no server at all, so they still run where the
// peer can't start.
class tst_RtspManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void playHeaderValues_data();
    void playHeaderValues();
    void clockTextKeepsTheGivenDateAndTime();
    void commandsRefusedOutsideTheirKind();
    void destroyingAnOpenedManagerEndsItsThread();

    void playbackStartUpJumpsToThePlayStart();
    void forwardPlayAndPauseSendTheReplayHeaders();
    void exportPlaySendsBothClocks();
    void backChannelCountsSamplesAndKeepsTheStream();
    void backChannelPacketsOnTheWire_data();
    void backChannelPacketsOnTheWire();
    void backChannelFollowsAReconnect();
    void sendAudioWhileTheSessionReconnects();
    void retryOpenReconnectsWithTheStoredParameters();
    void replayCommandsWhileReopened_data();
    void replayCommandsWhileReopened();

private:
    // Opens on m_peer without credentials and returns once the session is connected. openOn
    // returns as soon as Open has answered and leaves that wait to its caller.
    bool connectManager(CRTSPManager &manager, const QByteArray &path);
    static bool waitInitialized(CRTSPManager &manager);
    // Transport 1 is interleaved and 2 the HTTP tunnel, as the rows of
    // replayCommandsWhileReopened_data name them.
    static bool openOn(CRTSPManager &manager, quint16 port, const QByteArray &path, const QByteArray &user = "",
                       const QByteArray &password = "", int transport = 1);

    RtspPeer m_peer;
    RtspPeer m_digestPeer; // --replay with Digest
    // True only when both servers started, so the tests that use the Digest server may rely on it
    // too.
    bool m_havePeer = false;
    QString m_error;
};

void tst_RtspManager::initTestCase()
{
    // The && keeps the second server from being started once the first has failed, so m_error
    // still tells of the first failure.
    m_havePeer = m_peer.start({QStringLiteral("--replay")}, &m_error)
        && m_digestPeer.start({QStringLiteral("--replay"), QStringLiteral("--auth"), QStringLiteral("digest")},
                              &m_error);
    // A missing server fails the run only where CI is "true". Elsewhere the tests that need it
    // skip, giving m_error as the reason.
    if (!m_havePeer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_error));
}

void tst_RtspManager::cleanupTestCase()
{
    // Qt Test calls this even after initTestCase has failed, so both stops must also work on a
    // peer that never started.
    m_peer.stop();
    m_digestPeer.stop();
}

bool tst_RtspManager::waitInitialized(CRTSPManager &manager)
{
    // A new manager may not be ready when its constructor returns. The poll sleeps a few
    // microseconds at a time, so the tests go on almost as soon as it is.
    QDeadlineTimer ready(5000);
    while (!manager.IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    // The flag is read once more instead of judging by the deadline, so a manager that got ready
    // in the last moment still counts.
    return manager.IsInitialized();
}

bool tst_RtspManager::openOn(CRTSPManager &manager, quint16 port, const QByteArray &path, const QByteArray &user,
                             const QByteArray &password, int transport)
{
    // False from here means either that the manager never got ready or that Open refused. A caller
    // can't tell the two apart.
    if (!waitInitialized(manager))
        return false;
    const QByteArray url = "127.0.0.1:" + QByteArray::number(port) + path;
    XDI_RTSP::_RTSP_CONN_PARAM param;
    // param holds bare pointers into url, user and password. The arrays are named variables or the
    // caller's arguments, not temporaries of these lines, because the pointers must stay valid
    // until Open returns.
    param.url = url.constData();
    param.user = user.constData();
    param.password = password.constData();
    param.transport = transport;
    // True means that the opening was accepted, not that the session is connected; callers poll
    // IsConnected for that.
    return manager.Open(&param);
}

bool tst_RtspManager::connectManager(CRTSPManager &manager, const QByteArray &path)
{
    QDeadlineTimer ready(5000);
    while (!manager.IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    const QByteArray url = "127.0.0.1:" + QByteArray::number(m_peer.port()) + path;
    XDI_RTSP::_RTSP_CONN_PARAM param;
    param.url = url.constData();
    // User and password stay unset, since m_peer is started without --auth.
    param.transport = 1;
    if (!manager.Open(&param))
        return false;
    // This loop sleeps without running the test thread's event loop, so the connection has to make
    // its progress on another thread.
    QDeadlineTimer connected(kConnectMs);
    while (!manager.IsConnected() && !connected.hasExpired())
        QThread::msleep(20);
    return manager.IsConnected();
}

void tst_RtspManager::playHeaderValues_data()
{
    // The first five columns are inputs, the last four the expected header values. The values of a
    // row must follow this order and these types, because QFETCH looks them up by name and type.
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("jump");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("exportRange");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("refresh");

    // A jump ignores the speed: speed 1 gives 0.1 here, not the 1.0 of plain forward play. The
    // direction only sets the sign, and going backward also turns the frames to intra.
    QTest::newRow("time jump / step forward") << 1 << 1 << true << false << false << "yes"
                                              << "all"
                                              << "0.1" << 0;
    QTest::newRow("step backward") << -1 << 1 << true << false << false << "yes"
                                   << "intra"
                                   << "-0.1" << 0;
    // Speed 0 plays as speed 1 does, with Scale 1.0 and all frames.
    QTest::newRow("forward 0") << 1 << 0 << false << false << false << "yes"
                               << "all"
                               << "1.0" << 0;
    QTest::newRow("forward 1") << 1 << 1 << false << false << false << "yes"
                               << "all"
                               << "1.0" << 0;
    // Above speed 1 forward play asks for intra frames only, and the speed becomes the scale, 3
    // giving 3.0.
    QTest::newRow("forward 3") << 1 << 3 << false << false << false << "yes"
                               << "intra"
                               << "3.0" << 0;
    // The scale stops at 4.0, so 8 gives 4.0 and, going backward, 9 gives -4.0.
    QTest::newRow("forward 8") << 1 << 8 << false << false << false << "yes"
                               << "intra"
                               << "4.0" << 0;
    // Backward play asks for intra frames even at speed 1, where forward play still asks for all.
    QTest::newRow("backward 1") << -1 << 1 << false << false << false << "yes"
                                << "intra"
                                << "-1.0" << 0;
    QTest::newRow("backward 9") << -1 << 9 << false << false << false << "yes"
                                << "intra"
                                << "-4.0" << 0;
    // A preview overrides direction and speed: Scale is a bare 0, rate control is off, and this is
    // the one row with a refresh of 1.
    QTest::newRow("preview") << 1 << 1 << false << true << false << "no"
                             << "intra"
                             << "0" << 1;
    // An export differs from forward 1 in its rate control alone. Frames and Scale don't even take
    // the export flag.
    QTest::newRow("export") << 1 << 1 << false << false << true << "no"
                            << "all"
                            << "1.0" << 0;
}

void tst_RtspManager::playHeaderValues()
{
    QFETCH(int, direction);
    QFETCH(int, speed);
    QFETCH(bool, jump);
    QFETCH(bool, preview);
    QFETCH(bool, exportRange);
    QFETCH(QString, rate);
    QFETCH(QString, frames);
    QFETCH(QString, scale);
    QFETCH(int, refresh);
    QCOMPARE(CRTSP4::RateControl(speed, jump, preview, exportRange), rate);
    QCOMPARE(CRTSP4::Frames(direction, speed, jump, preview), frames);
    QCOMPARE(CRTSP4::Scale(direction, speed, jump, preview), scale);
    // The first argument follows the preview column, so the rows cover 1 with a preview and 0
    // without one, not the mixed cases.
    QCOMPARE(CRTSP4::Refresh(preview ? 1 : 0, jump, preview), refresh);
}

void tst_RtspManager::clockTextKeepsTheGivenDateAndTime()
{
    // The local time is written as it stands, without conversion to UTC although the text ends in
    // Z, so the result is the same in any time zone. The 999 ms are cut off, not rounded up to 55
    // s.
    const QDateTime local(QDate(2016, 5, 2), QTime(12, 19, 54, 999), Qt::LocalTime);
    QCOMPARE(CRTSP4::ClockText(local), QByteArray("20160502T121954.000Z"));
    // Single digits are padded to two: 5 minutes and 1 second become 0501.
    const QDateTime utc(QDate(1999, 12, 31), QTime(23, 5, 1), Qt::UTC);
    QCOMPARE(CRTSP4::ClockText(utc), QByteArray("19991231T230501.000Z"));
}

void tst_RtspManager::commandsRefusedOutsideTheirKind()
{
    // The pointer's type chooses the constructor and with it the kind: 0 for live, 1 for search, 2
    // for export. A bare nullptr would not say which one is meant.
    CRTSPManager live(static_cast<CXDILive *>(nullptr));
    CRTSPManager search(static_cast<CXDISearch *>(nullptr));
    CRTSPManager exporter(static_cast<CXDIExport *>(nullptr));
    QCOMPARE(live.GetKind(), 0);
    QCOMPARE(search.GetKind(), 1);
    QCOMPARE(exporter.GetKind(), 2);
    // Not opened: everything is refused and nothing changes.
    QVERIFY(!search.ForwardPlay(1));
    QVERIFY(!search.IsConnected());
    QCOMPARE(search.GetPbStatus(), 0);
    QVERIFY(!live.ForwardPlay(1));
    QVERIFY(!exporter.ForwardPlay(1));
    QVERIFY(!search.ExportPlay(QDateTime::currentDateTime(), QDateTime::currentDateTime()));
    QVERIFY(!search.InitSendAudio());
    QVERIFY(!live.SendAudio("x", 1));
    // Never opened: there is nothing stored to open again.
    QVERIFY(waitInitialized(live));
    // The manager is initialised by now, so it can only be the lack of stored parameters that
    // keeps it closed.
    live.RetryOpen();
    QVERIFY(!live.IsOpened());

    // The session is used directly below, so the manager must have finished setting itself up.
    QDeadlineTimer ready(5000);
    while (!exporter.IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    QVERIFY(exporter.IsInitialized());
    // The session reports a refused command as -1, where the manager's commands give false.
    QCOMPARE(exporter.GetSession()->SendStep(QDateTime::currentDateTime(), 1), -1);
    QCOMPARE(exporter.GetSession()->SendTimeJump(1), -1);
    QCOMPARE(search.GetSession()->SendExportPlay(), -1);
}

void tst_RtspManager::destroyingAnOpenedManagerEndsItsThread()
{
    // An address that accepts nothing: the session stays opened and connecting.
    QTcpServer silent;
    // Port 0 lets the system pick a free one. The system completes the TCP connection, but nothing
    // here ever reads or answers it, so the RTSP start-up can't finish.
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    // Held by pointer so that the destruction can be started, and timed, at a chosen point.
    auto manager = std::make_unique<CRTSPManager>(static_cast<CXDILive *>(nullptr));
    QDeadlineTimer ready(5000);
    while (!manager->IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    const QByteArray url = "127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/x";
    XDI_RTSP::_RTSP_CONN_PARAM param;
    param.url = url.constData();
    QVERIFY(manager->Open(&param));
    QVERIFY(manager->IsOpened());
    // Gives the session time to get into its connection attempt, so that the destruction meets it
    // half-way.
    QThread::msleep(100);
    QElapsedTimer timer;
    timer.start();
    manager.reset();
    // Checked once the destructor has returned: it must end a pending attempt instead of sitting
    // out a long wait for the answer.
    QVERIFY2(timer.elapsed() < 15000, "destruction waited too long");
}

void tst_RtspManager::playbackStartUpJumpsToThePlayStart()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CRTSPManager manager(static_cast<CXDISearch *>(nullptr));
    Messages messages;
    manager.SetNotifyMsgFunction(&messages);
    // Taken before the connection, so that the start-up requests count as new lines.
    const int mark = m_peer.mark();
    QVERIFY(connectManager(manager, "/replay"));
    // The same number must arrive both ways, as the state read here and as a notification.
    QCOMPARE(manager.GetPbStatus(), 5);
    QVERIFY(messages.codes.contains(5));
    // These are the values of a forward time jump from playHeaderValues: the session starts up by
    // jumping, not by playing at 1.0.
    QVERIFY(m_peer.waitForLine(mark, QStringLiteral("HEADERS PLAY"),
                               QStringLiteral("Scale=0.1 Rate-Control=yes Frames=all Require=onvif-replay")));
    const QString play = m_peer.linesSince(mark, QStringLiteral("HEADERS PLAY")).first();
    // No play time was set, so only the form of the clock is checked. The space after the dash
    // means that the range has no end.
    QVERIFY2(play.contains(QRegularExpression("Range=clock=\\d{8}T\\d{6}\\.000Z- ")), qPrintable(play));
    const QStringList requests = m_peer.linesSince(mark, QStringLiteral("REQUEST "));
    // The session was opened with /replay, yet its DESCRIBE must name the full recording path, and
    // must be sent exactly once.
    QVERIFY2(
        requests.filter(QRegularExpression("^REQUEST DESCRIBE \\S+/replay/1/20160502/121954/1/to/recording ")).size()
            == 1,
        qPrintable(requests.join('\n')));
}

void tst_RtspManager::forwardPlayAndPauseSendTheReplayHeaders()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CRTSPManager manager(static_cast<CXDISearch *>(nullptr));
    const int startMark = m_peer.mark();
    QVERIFY(connectManager(manager, "/replay"));
    // The start-up PLAY has to be in the log before the play time changes and the first mark is
    // taken, or it would count among the lines of the first step.
    QVERIFY(m_peer.waitForLine(startMark, QStringLiteral("HEADERS PLAY"), QStringLiteral("Scale=0.1")));
    // Every step below expects this same start in its Range, so the commands must not move the
    // play time.
    manager.SetPlayDateTime(QDateTime(QDate(2016, 5, 2), QTime(12, 19, 54)));

    // One command with the state it must leave behind and the request the server must log for it.
    struct Step
    {
        std::function<bool()> command;
        int mode;
        QString method;
        QString headers;
    };
    // The speeds follow the rules of playHeaderValues: 8 is cut to 4.0, 0 plays at 1.0 and
    // backward 2 gives -2.0. A preview reports the same state 1 as forward play. The pause has to
    // stay last, because the check after the loop needs a paused session.
    const QVector<Step> steps = {
        {[&] { return manager.ForwardPlay(8); }, 1, "PLAY",
         "Range=clock=20160502T121954.000Z- Scale=4.0 Rate-Control=yes Frames=intra"},
        {[&] { return manager.ForwardPlay(0); }, 1, "PLAY",
         "Range=clock=20160502T121954.000Z- Scale=1.0 Rate-Control=yes Frames=all"},
        {[&] { return manager.BackwardPlay(2); }, 2, "PLAY",
         "Range=clock=20160502T121954.000Z- Scale=-2.0 Rate-Control=yes Frames=intra"},
        {[&] { return manager.PreviewPlay(); }, 1, "PLAY",
         "Range=clock=20160502T121954.000Z- Scale=0 Rate-Control=no Frames=intra"},
        {[&] { return manager.Pause(nullptr, false); }, 0, "PAUSE",
         "Range=clock=20160502T121954.000Z- Scale=- Rate-Control=no Frames=- Require=onvif-replay"},
    };
    for (const Step &step : steps) {
        // A fresh mark for each step keeps the lines of an earlier command from passing for this
        // one.
        const int mark = m_peer.mark();
        QVERIFY(step.command());
        // Read without any wait: the state must have changed by the time the command returns.
        QCOMPARE(manager.GetPbStatus(), step.mode);
        const QString prefix = QStringLiteral("HEADERS ") + step.method;
        QVERIFY2(m_peer.waitForLine(mark, prefix, step.headers),
                 qPrintable(m_peer.linesSince(mark, prefix).join(QLatin1Char('\n'))));
    }

    // Paused already: nothing goes out and the command succeeds.
    const int mark = m_peer.mark();
    QVERIFY(manager.Pause(nullptr, false));
    // That nothing was sent can only be seen after giving it time to arrive. The wait also runs
    // the event loop meanwhile.
    QTest::qWait(500);
    QVERIFY(m_peer.linesSince(mark, QStringLiteral("HEADERS")).isEmpty());
    manager.Close();
    QCOMPARE(manager.GetPbStatus(), 0);
}

void tst_RtspManager::exportPlaySendsBothClocks()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CRTSPManager manager(static_cast<CXDIExport *>(nullptr));
    const int startMark = m_peer.mark();
    QVERIFY(connectManager(manager, "/replay"));
    QCOMPARE(manager.GetPbStatus(), 6);
    // Unlike playback, an export session sends no PLAY while starting up. It waits in state 6 for
    // ExportPlay, which moves it to 7, and ExportStop brings it back.
    QVERIFY(m_peer.linesSince(startMark, QStringLiteral("HEADERS PLAY")).isEmpty());

    int mark = m_peer.mark();
    // The range is closed by a second clock here, where playback leaves the end open. Both times
    // go out as given.
    QVERIFY(
        manager.ExportPlay(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QDateTime(QDate(2020, 1, 2), QTime(4, 5, 6))));
    QCOMPARE(manager.GetPbStatus(), 7);
    QVERIFY(m_peer.waitForLine(
        mark, QStringLiteral("HEADERS PLAY"),
        QStringLiteral("Range=clock=20200102T030405.000Z-20200102T040506.000Z Scale=1.0 Rate-Control=no Frames=all")));

    mark = m_peer.mark();
    // Stopping an export goes out as a PAUSE, so the session stays connected.
    QVERIFY(manager.ExportStop());
    QCOMPARE(manager.GetPbStatus(), 6);
    QVERIFY(m_peer.waitForLine(mark, QStringLiteral("HEADERS PAUSE"), QStringLiteral("Rate-Control=no")));
    // The session is connected by now, so this refusal comes from the kind of the manager, not
    // from a missing connection.
    QVERIFY(!manager.ForwardPlay(1));
}

void tst_RtspManager::backChannelCountsSamplesAndKeepsTheStream()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CRTSPManager manager(static_cast<CXDILive *>(nullptr));
    QDeadlineTimer ready(5000);
    while (!manager.IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    std::atomic<int> frames {0};
    // Set before the opening, so that frames are counted from the first one on.
    manager.SetNotifyStreamFunction([&](_XDISTREAMDATA *) { ++frames; });
    QVERIFY(connectManager(manager, "/jpeg"));
    CRTSP4 *session = manager.GetSession();
    // Before InitSendAudio nothing is sent.
    QCOMPARE(session->SendAudio("x", 1), -1L);
    // The stream has to be running before any audio goes out, or the comparison at the end would
    // not show that the audio left it intact.
    QTRY_VERIFY_WITH_TIMEOUT(frames > 0, 10000);
    QVERIFY(manager.InitSendAudio());

    const QByteArray block(160, char(0x7F));
    // 176 bytes are the 160 of audio, 12 of RTP header and 4 of interleaved framing.
    for (int i = 0; i < 50; ++i)
        QCOMPARE(session->SendAudio(block.constData(), ulong(block.size())), 176L);
    // 50 packets of 160 samples make 8000 ticks, one second at 8 kHz. The call refused before
    // InitSendAudio must not have been counted.
    QCOMPARE(session->GetAudioSequence(), uint64_t(50));
    QCOMPARE(session->GetAudioTimestamp(), uint32_t(50 * 160));

    // The server still parses the connection: the stream goes on and the session stays up.
    const int seen = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames > seen + 5, 10000);
    QVERIFY(manager.IsConnected());
}

void tst_RtspManager::backChannelPacketsOnTheWire_data()
{
    QTest::addColumn<QByteArray>("rtpmap");
    QTest::addColumn<int>("payloadType");
    QTest::addColumn<int>("samplesPerBlock"); // for a block of 160 bytes
    QTest::addColumn<int>("transport");

    // Mu-law takes 8 bits a sample, so 160 bytes are 160 samples. G.726-32 takes 4 bits, so the
    // same block holds 320 and the timestamp must advance twice as fast.
    QTest::newRow("G.711 mu-law") << QByteArray("0 PCMU/8000") << 0 << 160 << 1;
    QTest::newRow("G.726-32: two samples a byte") << QByteArray("97 G726-32/8000") << 97 << 320 << 1;
    // The POST leg of the tunnel is Base64 from its first byte to its last, audio included.
    QTest::newRow("G.711 through the HTTP tunnel") << QByteArray("0 PCMU/8000") << 0 << 160 << 2;
}

void tst_RtspManager::backChannelPacketsOnTheWire()
{
    QFETCH(QByteArray, rtpmap);
    QFETCH(int, payloadType);
    QFETCH(int, samplesPerBlock);
    QFETCH(int, transport);
    LoopbackCamera camera;
    // Set before listening, so that the first client to connect is already offered this codec.
    camera.rtpmap = rtpmap;
    QVERIFY(camera.listen());
    CRTSPManager manager(static_cast<CXDILive *>(nullptr));
    QVERIFY(openOn(manager, camera.port(), "/cam", "", "", transport));
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    CRTSP4 *session = manager.GetSession();
    QVERIFY(manager.InitSendAudio());

    // Blocks of a, b and c differ, so a swapped, repeated or mixed payload shows.
    QVector<QByteArray> blocks;
    for (int i = 0; i < 3; ++i)
        blocks << QByteArray(160, char('a' + i));
    // Sent from a thread of its own, as the program's audio capture does; each call returns
    // once its packet is written.
    QVector<long> results(blocks.size(), 0);
    // results has its full size before the thread starts. The thread fills the existing elements,
    // and they are read only after the join.
    std::thread sender([&] {
        for (int i = 0; i < blocks.size(); ++i)
            results[i] = session->SendAudio(blocks[i].constData(), ulong(blocks[i].size()));
    });
    // The wait keeps the events of the test thread running while the packets travel. Joining first
    // would hold them up until the sender was done.
    QTRY_VERIFY_WITH_TIMEOUT(camera.packets().size() >= blocks.size(), 10000);
    sender.join();
    QCOMPARE(results, QVector<long>(blocks.size(), 176L));

    const QVector<LoopbackCamera::Packet> packets = camera.packets();
    QCOMPARE(packets.size(), blocks.size());
    for (int i = 0; i < packets.size(); ++i) {
        const LoopbackCamera::Packet &p = packets[i];
        QCOMPARE(p.connection, 1);
        QCOMPARE(p.channel, LoopbackCamera::channelOf(1)); // the channel the camera's SETUP answer gave
        // 12 bytes of RTP header and 160 of audio, 4 less than SendAudio returns because the
        // framing is not part of the packet.
        QCOMPARE(p.length, 172);
        QCOMPARE(p.payloadType, payloadType);
        QCOMPARE(p.sequence, i);
        // A packet's timestamp is the number of samples before it: 0, 320 and 640 for G.726.
        QCOMPARE(p.timestamp, uint32_t(i * samplesPerBlock));
        QCOMPARE(p.ssrc, LoopbackCamera::ssrcOf(1));
        QCOMPARE(p.payload, blocks[i]);
    }
    // The session holds the timestamp of the next packet, so after three G.726 blocks it stands at
    // 960.
    QCOMPARE(session->GetAudioTimestamp(), uint32_t(3 * samplesPerBlock));
    QCOMPARE(camera.tunnelErrors(), 0);
}

void tst_RtspManager::backChannelFollowsAReconnect()
{
    LoopbackCamera camera;
    QVERIFY(camera.listen());
    CRTSPManager manager(static_cast<CXDILive *>(nullptr));
    QVERIFY(openOn(manager, camera.port(), "/cam"));
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    CRTSP4 *session = manager.GetSession();
    QVERIFY(manager.InitSendAudio());
    const QByteArray block(160, 'x');
    QCOMPARE(session->SendAudio(block.constData(), ulong(block.size())), 176L);

    // The camera restarts; the session is opened again and describes itself anew, which
    // frees the description the back-channel was set up from.
    camera.dropClients();
    // The loss must be seen before the retry, or the old connection could pass for the new one
    // below.
    QTRY_VERIFY_WITH_TIMEOUT(!manager.IsConnected(), 10000);
    manager.RetryOpen();
    // The second PLAY at the camera shows that a whole new start-up has run.
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected() && camera.plays() == 2, kConnectMs);
    // The macro evaluates its expression again and again, so audio is sent until the new
    // connection takes it, with no second InitSendAudio. More than one packet may get through;
    // that is why a minimum is awaited below and only the last packet examined.
    QTRY_COMPARE_WITH_TIMEOUT(session->SendAudio(block.constData(), ulong(block.size())), 176L, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(camera.packets().size() >= 2, 10000);
    const LoopbackCamera::Packet last = camera.packets().last();
    // Connections count from 1 and have their own channel and SSRC, so values kept from the first
    // connection would show here.
    QCOMPARE(last.connection, 2);
    QCOMPARE(last.channel, LoopbackCamera::channelOf(2));
    QCOMPARE(last.ssrc, LoopbackCamera::ssrcOf(2));
    QCOMPARE(last.payload, block);
}

void tst_RtspManager::sendAudioWhileTheSessionReconnects()
{
    LoopbackCamera camera;
    QVERIFY(camera.listen());
    CRTSPManager manager(static_cast<CXDILive *>(nullptr));
    QVERIFY(openOn(manager, camera.port(), "/cam"));
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    CRTSP4 *session = manager.GetSession();
    QVERIFY(manager.InitSendAudio());

    std::atomic<bool> stop {false};
    std::atomic<int> written {0};
    std::thread sender([&] {
        const QByteArray block(160, 'y');
        // The loop has no pause, so that sends fall into every stage of a reconnect. Setting up
        // the back-channel again on each 50th pass, the first included, puts that call into the
        // same race.
        for (int i = 0; !stop; ++i) {
            if (i % 50 == 0)
                session->InitSendAudio();
            // While the connection is down a send may fail, and that is expected; only whole
            // packets are counted.
            if (session->SendAudio(block.constData(), ulong(block.size())) == 176)
                ++written;
        }
    });
    // A failed step returns from here: the sender is ended first, not left running to end the
    // whole test program.
    auto ended = qScopeGuard([&] {
        stop = true;
        sender.join();
    });
    for (int round = 0; round < 6; ++round) {
        QTest::qWait(150);
        camera.dropClients();
        QTRY_VERIFY_WITH_TIMEOUT(!manager.IsConnected(), 10000);
        manager.RetryOpen();
        QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    }
    // Without one written packet the checks at the end could pass on an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(written > 0, 10000);
    // The guard must be dismissed before the join below: a second join of the same thread would
    // throw.
    ended.dismiss();
    stop = true;
    sender.join();
    // Whatever was sent went whole, with the channel and SSRC of its own connection.
    QTest::qWait(300);
    // The reconnects leave packets of several connections in the list, so each is judged by the
    // connection it came in on.
    for (const LoopbackCamera::Packet &p : camera.packets()) {
        QCOMPARE(p.length, 172);
        QCOMPARE(p.channel, LoopbackCamera::channelOf(p.connection));
        QCOMPARE(p.ssrc, LoopbackCamera::ssrcOf(p.connection));
    }
}

void tst_RtspManager::retryOpenReconnectsWithTheStoredParameters()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CRTSPManager manager(static_cast<CXDILive *>(nullptr));
    const int opened = m_digestPeer.mark();
    QVERIFY(openOn(manager, quint16(m_digestPeer.port()), "/jpeg", "admin", "secret"));
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    // The server's log of the first start-up may trail the session's own view of it; the
    // retry's requests are counted only once the first PLAY is in the log.
    QTRY_VERIFY_WITH_TIMEOUT(!m_digestPeer.requestsSince(opened).filter(QRegularExpression("^REQUEST PLAY ")).isEmpty(),
                             kConnectMs);

    // Marked not connected, as the live manager's check does; the retry opens the session
    // again: same path, same credentials, a fresh start-up.
    manager.SetConnected(false);
    // Taken after the first PLAY is in the log, so what follows belongs to the retry alone.
    const int mark = m_digestPeer.mark();
    QVERIFY(manager.RetryOpen());
    // Only requests with Digest credentials are counted, so a first try that the server merely
    // answers with its challenge does no harm.
    QTRY_VERIFY2_WITH_TIMEOUT(
        m_digestPeer.requestsSince(mark).filter(QRegularExpression("^REQUEST PLAY .*auth=Digest")).size() == 1,
        qPrintable(m_digestPeer.requestsSince(mark).join('\n')), kConnectMs);
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    const QStringList requests = m_digestPeer.requestsSince(mark);
    const QString url = QStringLiteral("rtsp://127.0.0.1:%1/jpeg").arg(m_digestPeer.port());
    QVERIFY2(
        requests.filter(QRegularExpression("^REQUEST DESCRIBE " + QRegularExpression::escape(url) + " .*auth=Digest"))
                .size()
            == 1,
        qPrintable(requests.join('\n')));
    QCOMPARE(manager.GetSession()->GetURL(), url.toUtf8());
}

void tst_RtspManager::replayCommandsWhileReopened_data()
{
    QTest::addColumn<int>("transport");
    QTest::newRow("interleaved") << 1;
    QTest::newRow("HTTP tunnel") << 2;
}

void tst_RtspManager::replayCommandsWhileReopened()
{
    // One thread opens the session again and again (credentials assigned, the connection and
    // its request state reset by the session thread); another sends replay commands and
    // keep-alives, which read the credentials, the session line and the sockets' state.
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    QFETCH(int, transport);
    CRTSPManager manager(static_cast<CXDISearch *>(nullptr));
    QVERIFY(openOn(manager, quint16(m_digestPeer.port()), "/replay", "admin", "secret", transport));
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    CRTSP4 *session = manager.GetSession();

    std::atomic<bool> stop {false};
    std::atomic<int> played {0};
    std::thread commands([&] {
        // The speed runs through 1, 2 and 3, so Scale and Frames change from one PLAY to the next.
        // Commands may be refused while the session reopens; only the accepted ones are counted.
        for (int i = 0; !stop; ++i) {
            if (manager.ForwardPlay(1 + i % 3))
                ++played;
            manager.Pause(nullptr, false);
            // Queued, so the keep-alive runs on the session's own thread, among its other work,
            // and not on this one.
            QMetaObject::invokeMethod(session, &CRTSP4::OnKeepAlive, Qt::QueuedConnection);
            // Often enough to meet every reopening, seldom enough that the server (which lets
            // each PAUSE wait until the PLAY before it has settled) is not buried under them.
            QThread::msleep(20);
        }
    });
    // A failed check returns early: the command thread must still end before it is destroyed.
    struct JoinOnExit
    {
        std::atomic<bool> &stop;
        std::thread &thread;
        ~JoinOnExit()
        {
            stop = true;
            if (thread.joinable())
                thread.join();
        }
    } joinOnExit {stop, commands};
    const QByteArray url = "127.0.0.1:" + QByteArray::number(m_digestPeer.port()) + "/replay";
    for (int round = 0; round < 40; ++round) {
        // Fresh buffers each time: the old ones are freed as they are replaced.
        const QByteArray user = QByteArray("admin").append(QByteArray());
        const QByteArray password = QByteArray("sec") + "ret";
        XDI_RTSP::_RTSP_CONN_PARAM param;
        param.url = url.constData();
        param.user = user.constData();
        param.password = password.constData();
        param.transport = transport;
        // Opened without waiting for the round before, so a start-up still under way is replaced
        // by the next one.
        manager.Open(&param);
        // Each eighth round waits for the connection, so that some reopenings replace a session
        // that is fully up.
        if (round % 8 == 7)
            QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
        // The uneven pauses make the next opening meet the start-up at different points.
        QTest::qWait(round % 3 == 0 ? 50 : 5);
    }
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    // At least one command must have been accepted, or the two threads never really met on a
    // working session.
    QTRY_VERIFY_WITH_TIMEOUT(played > 0, kConnectMs);
    stop = true;
    commands.join();

    // The session survived it whole: a command now goes out on the current connection.
    QTRY_VERIFY_WITH_TIMEOUT(manager.IsConnected(), kConnectMs);
    const int mark = m_digestPeer.mark();
    QVERIFY(manager.ForwardPlay(2));
    // After the commands the server still holds.
    QVERIFY(m_digestPeer.waitForLine(mark, QStringLiteral("HEADERS PLAY"), QStringLiteral("Scale=2.0"), 30000));
}

// A main without GUI, but with the event loop that qWait and the QTRY macros run. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_RtspManager)
#include "tst_rtspmanager.moc"
