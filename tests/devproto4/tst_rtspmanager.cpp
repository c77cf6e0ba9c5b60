// The RTSP session manager and the replay and back-channel commands of its session, against
// GStreamer's RTSP server (tests/peers/rtsp_server.py --replay), which logs the replay
// headers of every PLAY and PAUSE it receives.
#include "RTSPManager.h"

#include "RtspPeer.h"
#include <QTcpServer>

#include <QtTest>

namespace {

constexpr int kConnectMs = 20000;

class Messages : public NOTIFY_CALLBACK
{
public:
    void OnNotifyMessage(unsigned int code, unsigned long long) override { codes.append(int(code)); }
    QVector<int> codes;
};

} // namespace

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

private:
    bool connectManager(CRTSPManager &manager, const QByteArray &path);

    RtspPeer m_peer;
    bool m_havePeer = false;
    QString m_error;
};

void tst_RtspManager::initTestCase()
{
    m_havePeer = m_peer.start({QStringLiteral("--replay")}, &m_error);
    if (!m_havePeer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_error));
}

void tst_RtspManager::cleanupTestCase()
{
    m_peer.stop();
}

bool tst_RtspManager::connectManager(CRTSPManager &manager, const QByteArray &path)
{
    QDeadlineTimer ready(5000);
    while (!manager.IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    const QByteArray url = "127.0.0.1:" + QByteArray::number(m_peer.port()) + path;
    XDI_RTSP::_RTSP_CONN_PARAM param;
    param.url = url.constData();
    param.transport = 1;
    if (!manager.Open(&param))
        return false;
    QDeadlineTimer connected(kConnectMs);
    while (!manager.IsConnected() && !connected.hasExpired())
        QThread::msleep(20);
    return manager.IsConnected();
}

void tst_RtspManager::playHeaderValues_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("jump");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("exportRange");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("refresh");

    QTest::newRow("time jump / step forward") << 1 << 1 << true << false << false << "yes"
                                              << "all"
                                              << "0.1" << 0;
    QTest::newRow("step backward") << -1 << 1 << true << false << false << "yes"
                                   << "intra"
                                   << "-0.1" << 0;
    QTest::newRow("forward 0") << 1 << 0 << false << false << false << "yes"
                               << "all"
                               << "1.0" << 0;
    QTest::newRow("forward 1") << 1 << 1 << false << false << false << "yes"
                               << "all"
                               << "1.0" << 0;
    QTest::newRow("forward 3") << 1 << 3 << false << false << false << "yes"
                               << "intra"
                               << "3.0" << 0;
    QTest::newRow("forward 8") << 1 << 8 << false << false << false << "yes"
                               << "intra"
                               << "4.0" << 0;
    QTest::newRow("backward 1") << -1 << 1 << false << false << false << "yes"
                                << "intra"
                                << "-1.0" << 0;
    QTest::newRow("backward 9") << -1 << 9 << false << false << false << "yes"
                                << "intra"
                                << "-4.0" << 0;
    QTest::newRow("preview") << 1 << 1 << false << true << false << "no"
                             << "intra"
                             << "0" << 1;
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
    QCOMPARE(CRTSP4::Refresh(preview ? 1 : 0, jump, preview), refresh);
}

void tst_RtspManager::clockTextKeepsTheGivenDateAndTime()
{
    const QDateTime local(QDate(2016, 5, 2), QTime(12, 19, 54, 999), Qt::LocalTime);
    QCOMPARE(CRTSP4::ClockText(local), QByteArray("20160502T121954.000Z"));
    const QDateTime utc(QDate(1999, 12, 31), QTime(23, 5, 1), Qt::UTC);
    QCOMPARE(CRTSP4::ClockText(utc), QByteArray("19991231T230501.000Z"));
}

void tst_RtspManager::commandsRefusedOutsideTheirKind()
{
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
    QVERIFY(live.RetryOpen());

    QDeadlineTimer ready(5000);
    while (!exporter.IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    QVERIFY(exporter.IsInitialized());
    QCOMPARE(exporter.GetSession()->SendStep(QDateTime::currentDateTime(), 1), -1);
    QCOMPARE(exporter.GetSession()->SendTimeJump(1), -1);
    QCOMPARE(search.GetSession()->SendExportPlay(), -1);
}

void tst_RtspManager::destroyingAnOpenedManagerEndsItsThread()
{
    // An address that accepts nothing: the session stays opened and connecting.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    auto manager = std::make_unique<CRTSPManager>(static_cast<CXDILive *>(nullptr));
    QDeadlineTimer ready(5000);
    while (!manager->IsInitialized() && !ready.hasExpired())
        QThread::usleep(10);
    const QByteArray url = "127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/x";
    XDI_RTSP::_RTSP_CONN_PARAM param;
    param.url = url.constData();
    QVERIFY(manager->Open(&param));
    QVERIFY(manager->IsOpened());
    QThread::msleep(100);
    QElapsedTimer timer;
    timer.start();
    manager.reset();
    QVERIFY2(timer.elapsed() < 15000, "destruction waited too long");
}

void tst_RtspManager::playbackStartUpJumpsToThePlayStart()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    CRTSPManager manager(static_cast<CXDISearch *>(nullptr));
    Messages messages;
    manager.SetNotifyMsgFunction(&messages);
    const int mark = m_peer.mark();
    QVERIFY(connectManager(manager, "/replay"));
    QCOMPARE(manager.GetPbStatus(), 5);
    QVERIFY(messages.codes.contains(5));
    QVERIFY(m_peer.waitForLine(mark, QStringLiteral("HEADERS PLAY"),
                               QStringLiteral("Scale=0.1 Rate-Control=yes Frames=all Require=onvif-replay")));
    const QString play = m_peer.linesSince(mark, QStringLiteral("HEADERS PLAY")).first();
    QVERIFY2(play.contains(QRegularExpression("Range=clock=\\d{8}T\\d{6}\\.000Z- ")), qPrintable(play));
    const QStringList requests = m_peer.linesSince(mark, QStringLiteral("REQUEST "));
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
    QVERIFY(m_peer.waitForLine(startMark, QStringLiteral("HEADERS PLAY"), QStringLiteral("Scale=0.1")));
    manager.SetPlayDateTime(QDateTime(QDate(2016, 5, 2), QTime(12, 19, 54)));

    struct Step
    {
        std::function<bool()> command;
        int mode;
        QString method;
        QString headers;
    };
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
        const int mark = m_peer.mark();
        QVERIFY(step.command());
        QCOMPARE(manager.GetPbStatus(), step.mode);
        const QString prefix = QStringLiteral("HEADERS ") + step.method;
        QVERIFY2(m_peer.waitForLine(mark, prefix, step.headers),
                 qPrintable(m_peer.linesSince(mark, prefix).join(QLatin1Char('\n'))));
    }

    // Paused already: nothing goes out and the command succeeds.
    const int mark = m_peer.mark();
    QVERIFY(manager.Pause(nullptr, false));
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
    QVERIFY(m_peer.linesSince(startMark, QStringLiteral("HEADERS PLAY")).isEmpty());

    int mark = m_peer.mark();
    QVERIFY(
        manager.ExportPlay(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QDateTime(QDate(2020, 1, 2), QTime(4, 5, 6))));
    QCOMPARE(manager.GetPbStatus(), 7);
    QVERIFY(m_peer.waitForLine(
        mark, QStringLiteral("HEADERS PLAY"),
        QStringLiteral("Range=clock=20200102T030405.000Z-20200102T040506.000Z Scale=1.0 Rate-Control=no Frames=all")));

    mark = m_peer.mark();
    QVERIFY(manager.ExportStop());
    QCOMPARE(manager.GetPbStatus(), 6);
    QVERIFY(m_peer.waitForLine(mark, QStringLiteral("HEADERS PAUSE"), QStringLiteral("Rate-Control=no")));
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
    manager.SetNotifyStreamFunction([&](_XDISTREAMDATA *) { ++frames; });
    QVERIFY(connectManager(manager, "/jpeg"));
    CRTSP4 *session = manager.GetSession();
    // Before InitSendAudio nothing is sent.
    QCOMPARE(session->SendAudio("x", 1), -1L);
    QTRY_VERIFY_WITH_TIMEOUT(frames > 0, 10000);
    QVERIFY(manager.InitSendAudio());

    const QByteArray block(160, char(0x7F));
    for (int i = 0; i < 50; ++i)
        QCOMPARE(session->SendAudio(block.constData(), ulong(block.size())), 176L);
    QCOMPARE(session->GetAudioSequence(), uint64_t(50));
    QCOMPARE(session->GetAudioTimestamp(), uint32_t(50 * 160));

    // The server still parses the connection: the stream goes on and the session stays up.
    const int seen = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames > seen + 5, 10000);
    QVERIFY(manager.IsConnected());
}

QTEST_GUILESS_MAIN(tst_RtspManager)
#include "tst_rtspmanager.moc"
