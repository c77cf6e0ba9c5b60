// The RTSP client session against GStreamer's RTSP server (tests/peers/rtsp_server.py): TCP
// interleaved and HTTP-tunnelled transport, every medium set up and played, whole frames that
// FFmpeg decodes, Digest and Basic authentication, keep-alive and a server that goes away.
#include "RTSP4.h"

#include "LoopbackCamera.h"
#include "RtspPeer.h"
#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>

#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

// One delivery from the session, kept by value. Frame type, width and height are filled for video
// only and config for audio only; the other fields keep their defaults, so a reader has to look at
// dataType first.
struct Frame
{
    uint32_t dataType = 0;
    uint32_t codec = 0;
    uint32_t frameType = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    QByteArray data;
    QByteArray config;
};

// One session in a thread of its own, as the session manager runs it, recording its frames.
class SessionRunner
{
public:
    // The frame callback and the started connection are in place before the thread runs, so
    // neither the initialisation nor a frame can be missed. The session lives in m_thread by then,
    // so OnInitSlot runs there and not on the test's thread. The constructor returns without
    // waiting for it; open() does that.
    SessionRunner()
    {
        m_session = new CRTSP4(static_cast<CXDILive *>(nullptr));
        m_session->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, m_session, &CRTSP4::OnInitSlot);
        m_session->SetNotifyStreamFunction([this](_XDISTREAMDATA *record) {
            Frame frame;
            frame.dataType = record->dataType;
            // A deep copy of length bytes, so the recording does not depend on the buffer behind
            // the record once the callback returns.
            frame.data = QByteArray(reinterpret_cast<const char *>(record->data), int(record->length));
            if (record->dataType == XDI_STREAM_DATA_VIDEO) {
                const auto *video = static_cast<const _XDIDATAVIDEO *>(record->header);
                frame.codec = video->codec;
                frame.frameType = video->frameType;
                frame.width = video->width;
                frame.height = video->height;
            } else if (record->dataType == XDI_STREAM_DATA_AUDIO) {
                const auto *audio = static_cast<const _XDIDATAAUDIO *>(record->header);
                frame.codec = audio->codec;
                frame.config = QByteArray(reinterpret_cast<const char *>(audio->config), audio->configLength);
            }
            // The frame is built before the lock is taken, so the lock covers just the append.
            // frames() and count() take the same mutex, because the test thread reads the vector
            // while frames still arrive.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_frames.push_back(frame);
        });
        m_thread.start();
    }

    // The order matters. The teardown slot and the delete run in the session's own thread and
    // block until done, so its event loop must still be turning; quit() therefore comes after
    // both. The wait() is needed because destroying a running QThread aborts the program. The
    // session is gone before m_mutex and m_frames, which its callback uses. Destroying the runner
    // from inside m_thread would deadlock on the blocking calls.
    ~SessionRunner()
    {
        m_session->Close();
        QMetaObject::invokeMethod(m_session, &CRTSP4::OnDestroySlot, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(
            m_session, [this] { delete m_session; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // Waits up to 5 s for the initialisation that the constructor started, then hands the request
    // over. True means the session took the request, not that it is connected, so the tests go on
    // to poll IsConnected(), the frame count or GetLastConnectResult(). Transport 1 is interleaved
    // TCP and 2 the HTTP tunnel. The parameter holds bare pointers into the caller's byte arrays,
    // often temporaries, which last only until this call is over.
    bool open(const QByteArray &url, const QByteArray &user, const QByteArray &password, int transport)
    {
        if (!QTest::qWaitFor([this] { return m_session->IsInitialized(); }, 5000))
            return false;
        XDI_RTSP::_RTSP_CONN_PARAM param;
        param.url = url.constData();
        param.user = user.constData();
        param.password = password.constData();
        param.transport = transport;
        return m_session->Open(&param);
    }

    // Returns a copy, so a test can walk it without the lock while recording continues. Frames are
    // only appended, so an index or size taken from one copy still means the same frame in a later
    // one; the reconnect test builds its mark on that.
    std::vector<Frame> frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }

    int count(uint32_t dataType)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const Frame &f : m_frames)
            n += f.dataType == dataType ? 1 : 0;
        return n;
    }

    CRTSP4 *session() { return m_session; }

private:
    QThread m_thread;
    CRTSP4 *m_session;
    std::mutex m_mutex;
    std::vector<Frame> m_frames;
};

// A loopback RTSP peer that sets one H.264 medium up, answers PLAY and then sends nothing while
// it keeps the connection: a camera whose stream froze.
class FrozenCamera : public QObject
{
public:
    // Port 0 lets the system pick a free port, which port() then reports. The sockets stay
    // children of m_server and are not deleted when they disconnect, so the pointers in m_sockets
    // remain usable for counting open connections later. All of this runs on the test thread's
    // event loop, so the camera answers only while a test waits.
    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                m_sockets << socket;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }
    int plays() const { return m_plays; }
    // Connections still open on the peer's side.
    int open() const
    {
        return int(std::count_if(m_sockets.cbegin(), m_sockets.cend(), [](const QTcpSocket *socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        }));
    }

private:
    // TCP may split a request or join several, so bytes gather per socket and are cut at each
    // blank line. Two requests in one read give two answers; half a request stays in the buffer
    // until the next readyRead. Every request is answered 200 with its own CSeq, whatever its
    // method.
    void answer(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        int end;
        while ((end = pending.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray request = pending.left(end);
            pending.remove(0, end + 4);
            const QByteArray method = request.left(request.indexOf(' '));
            QByteArray cseq;
            // Splitting at the line feed leaves the carriage return on each line, and trimmed()
            // removes it with the space: "CSeq: 3\r" gives "3". Header names are compared in lower
            // case because their case carries no meaning.
            for (const QByteArray &line : request.split('\n')) {
                if (line.toLower().startsWith("cseq:"))
                    cseq = line.mid(5).trimmed();
            }
            QByteArray head = "RTSP/1.0 200 OK\r\nCSeq: " + cseq + "\r\n";
            QByteArray body;
            if (method == "OPTIONS") {
                head += "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER\r\n";
            } else if (method == "DESCRIBE") {
                // One video medium and no audio, so a start-up needs a single SETUP. The
                // description carries no parameter sets, and the control name track1 is relative,
                // to be resolved against the Content-Base sent in the head.
                body = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=frozen\r\nc=IN IP4 0.0.0.0\r\nt=0 0\r\n"
                       "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:track1\r\n";
                head += "Content-Base: rtsp://127.0.0.1:" + QByteArray::number(port()) + "/frozen/\r\n"
                    + "Content-Type: application/sdp\r\n";
            } else if (method == "SETUP") {
                // The session time-out announced here, 60 s, lies far above the 1500 ms read
                // time-out the test sets, so it is the missing data that ends the connection and
                // not an expired session.
                head += "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\nSession: 4711;timeout=60\r\n";
            } else if (method == "PLAY") {
                // Each completed start-up adds one, so a count of 2 tells the test that the
                // session has set itself up a second time.
                ++m_plays;
                head += "Session: 4711\r\nRange: npt=0.000-\r\n";
            } else {
                head += "Session: 4711\r\n";
            }
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
            socket->write(head + body);
        }
    }

    QTcpServer m_server;
    QList<QTcpSocket *> m_sockets;
    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_connections = 0;
    int m_plays = 0;
};

// Runs a tool to its end and returns its standard output followed by its error output, trimmed.
// After 60 s the tool is killed and the exit code set to -1. waitForFinished() also returns false
// for a tool that could not be started, so that case gives the same -1 and the same text.
QString runTool(const QString &tool, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        *exitCode = -1;
        return QStringLiteral("time-out");
    }
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

// Writes `bytes` to `file` and decodes it whole with FFmpeg (a cut or undecodable stream fails):
// empty when it decodes, else what FFmpeg said.
QString decodeErrors(const QString &file, const QByteArray &bytes, const QString &format = QString())
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QStringLiteral("cannot write ") + file;
    // Closing flushes the buffered bytes to disk; FFmpeg, a separate process, would otherwise read
    // a short file.
    out.close();
    // With only errors logged, empty output means a clean decode. The position of the options
    // counts: a format given before the input forces the demuxer for the file, while the later
    // null format belongs to the output and throws the decoded pictures away.
    QStringList arguments {QStringLiteral("-v"), QStringLiteral("error")};
    if (!format.isEmpty())
        arguments << QStringLiteral("-f") << format;
    arguments << QStringLiteral("-i") << file << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    int code = 0;
    const QString said = runTool(QStringLiteral("ffmpeg"), arguments, &code);
    // FFmpeg can report damaged pictures and still exit with 0, so its messages are returned in
    // that case too, and a caller comparing with an empty string fails on them.
    return code == 0 ? said : QStringLiteral("exit %1: %2").arg(code).arg(said);
}

// What ffprobe counts in `file`: the stream `entries` as CSV.
QString probeFile(const QString &file, const QString &entries, const QString &format = QString())
{
    QStringList arguments {QStringLiteral("-v"), QStringLiteral("error")};
    if (!format.isEmpty())
        arguments << QStringLiteral("-f") << format;
    // Counting frames makes ffprobe decode the whole file, which fills in nb_read_frames. The CSV
    // option p=0 leaves the section name out, so a result reads like "640,480,50".
    arguments << QStringLiteral("-count_frames") << QStringLiteral("-show_entries")
              << QStringLiteral("stream=") + entries << QStringLiteral("-of") << QStringLiteral("csv=p=0") << file;
    int code = 0;
    const QString probe = runTool(QStringLiteral("ffprobe"), arguments, &code);
    return code == 0 ? probe : QStringLiteral("exit %1: %2").arg(code).arg(probe);
}

// A loopback relay in front of a server that keeps what each client connection sent.
class RecordingProxy : public QObject
{
public:
    // Shared between the proxy's list and the signal handlers, so what a client sent can still be
    // read after its sockets have closed. The sockets themselves are guarded pointers, which turn
    // null when a socket is deleted.
    struct Connection
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
        QByteArray sent; // client to server
        QByteArray pending; // sent before the server side connected
        bool checked = false; // the guard has seen the request head
        bool refused = false; // and answered it 401
    };

    // From now on a connection whose first request carries no Authorization is answered
    // "401 Unauthorized" with this challenge (a WWW-Authenticate value) and closed, as a camera's
    // web port guards its tunnel; others are relayed.
    void setGuard(const QByteArray &challenge) { m_guard = challenge; }

    // Accepts clients on a free port and opens one connection to the upstream port for each. The
    // records are stored in the order of acceptance, which the guarded tunnel test relies on. The
    // proxy runs on the test thread's event loop, so it relays only while a test waits and its
    // records stand still in between.
    bool listen(quint16 upstream)
    {
        m_upstream = upstream;
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                auto c = std::make_shared<Connection>();
                c->client = client;
                c->server = new QTcpSocket(this);
                // The client socket moves from m_server to the proxy, as the server-side socket
                // already belongs to it. Both are then deleted by the QObject destructor, after
                // the proxy's signal connections have been cut.
                client->setParent(this);
                m_connections.push_back(c);
                // A client may send its request before the upstream connection stands. Those bytes
                // wait in pending and go out first here, so the server gets them in the order they
                // were sent.
                connect(c->server, &QTcpSocket::connected, this, [c] {
                    c->server->write(c->pending);
                    c->pending.clear();
                });
                connect(client, &QTcpSocket::readyRead, this, [this, c] {
                    QByteArray bytes = c->client->readAll();
                    c->sent += bytes;
                    if (c->refused)
                        return;
                    // With a guard set, nothing is relayed until the whole request head is in;
                    // until then the bytes only gather in sent. The check happens once per
                    // connection, on its first request.
                    if (!m_guard.isEmpty() && !c->checked) {
                        const int end = c->sent.indexOf("\r\n\r\n");
                        if (end < 0)
                            return;
                        c->checked = true;
                        // The leading line feed ties the match to the start of a header line, so
                        // Proxy-Authorization or the same word inside a value does not count as a
                        // login.
                        if (!c->sent.left(end).toLower().contains("\nauthorization:")) {
                            c->refused = true;
                            c->client->write("HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: " + m_guard
                                             + "\r\nContent-Length: 0\r\n\r\n");
                            // disconnectFromHost() still sends what is waiting to be written
                            // before it closes, so the client gets the whole 401 answer.
                            c->client->disconnectFromHost();
                            return;
                        }
                        // Earlier parts of the head were held back, so everything received so far
                        // is relayed now and not just the last read. With a head arriving as 100
                        // and then 50 bytes, the first read passes nothing on and the second
                        // passes all 150.
                        bytes = c->sent;
                    }
                    if (c->server && c->server->state() == QAbstractSocket::ConnectedState)
                        c->server->write(bytes);
                    else
                        c->pending += bytes;
                });
                connect(c->server, &QTcpSocket::readyRead, this, [c] {
                    if (c->client)
                        c->client->write(c->server->readAll());
                });
                // Either side closing closes the other, so a session that drops its connection is
                // seen by the server and a server that leaves is seen by the session.
                connect(client, &QTcpSocket::disconnected, this, [c] {
                    if (c->server)
                        c->server->disconnectFromHost();
                });
                connect(c->server, &QTcpSocket::disconnected, this, [c] {
                    if (c->client)
                        c->client->disconnectFromHost();
                });
                // Connecting comes last, when all handlers are attached, so no signal of the
                // upstream socket is missed. A connection the guard refuses is also opened
                // upstream, but no byte of it is passed on.
                c->server->connectToHost(QHostAddress::LocalHost, m_upstream);
            }
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    std::vector<std::shared_ptr<Connection>> connections() const { return m_connections; }

private:
    QTcpServer m_server;
    QByteArray m_guard;
    quint16 m_upstream = 0;
    std::vector<std::shared_ptr<Connection>> m_connections;
};

// Finds the first header of that name, whatever its case, and returns its value without the
// surrounding space and carriage return. A missing header and an empty one both give an empty
// result.
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

// The three peers are started once and shared, so a test that reads a peer's log takes mark()
// first and asks only for the requests since then. Each test makes its own SessionRunner, so no
// session reaches into the next test. The tests that bring their own loopback server do not ask
// for the peers and run even where those cannot start.
class tst_RtspSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void h264OverInterleavedTcpDecodes();
    void h264ThroughTheHttpTunnelDecodes();
    void firstPictureIsTheSessionsFirstIdr();
    void firstPictureAfterAReconnectBringsTheSets();
    void jpegWithAudioDecodes();
    void digestSessionStaysAlive();
    void wrongPasswordFailsAfterOneDigestRetry();
    void digestThroughTheHttpTunnel();
    void basicOverIpv6();
    void serverGoingAwayIsReported();
    void silentServerTimesOut();
    void frozenStreamIsDroppedAfterTheReadTimeOut();
    void flowingStreamOutlastsTheReadTimeOut();
    void refusedConnectionFailsAtOnce();
    void refusedPlayIsNoConnection_data();
    void refusedPlayIsNoConnection();
    void tricklingCameraEndsTheStartUp();
    void tunnelPairsTwoConnectionsByCookie();
    void guardedTunnelIsAnsweredWithTheLogin_data();
    void guardedTunnelIsAnsweredWithTheLogin();

private:
    bool requirePeers();
    // From frame `from` on: the first picture a decoder can start at, which brings the
    // parameter sets, then `kFrames` pictures that decode on their own.
    void checkPicturesFrom(const std::vector<Frame> &frames, size_t from, const QString &name);
    void receiveAndDecodeH264(const QByteArray &path, int transport, int width, int height);
    QString probeMount(const QByteArray &path);

    QTemporaryDir m_dir;
    RtspPeer m_counted; // no authentication, 50 frames per client
    RtspPeer m_digest; // Digest, endless
    RtspPeer m_basic; // Basic on ::1, 50 frames
    bool m_havePeers = false;
    QString m_error;
    // Given to the peers as their frame limit and used as the expected count in the tests, so the
    // two cannot drift apart.
    static constexpr int kFrames = 50;
};

// Where the peers could not be started, a CI run is aborted, so missing tools cannot pass there as
// skipped tests. Elsewhere it returns false and the macro below skips the test.
bool tst_RtspSession::requirePeers()
{
    if (m_havePeers)
        return true;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        qFatal("%s", qPrintable(m_error));
    return false;
}

// A macro and not a function, because QSKIP returns from the function it stands in, and that has
// to be the test itself.
#define REQUIRE_PEERS() \
    do { \
        if (!requirePeers()) \
            QSKIP(qPrintable(m_error)); \
    } while (0)

void tst_RtspSession::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The chain stops at the first peer that fails, so m_error tells why that one did not start
    // and the later ones are not tried. Without CI this is no failure; the tests that need the
    // peers are skipped one by one.
    m_havePeers = m_counted.start({QStringLiteral("--frames"), QString::number(kFrames)}, &m_error)
        && m_digest.start({QStringLiteral("--auth"), QStringLiteral("digest")}, &m_error)
        && m_basic.start(
            {QStringLiteral("--auth"), QStringLiteral("basic"), QStringLiteral("--frames"), QString::number(kFrames)},
            &m_error, QStringLiteral("::1"));
    if (!m_havePeers && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_error));
}

void tst_RtspSession::cleanupTestCase()
{
    m_counted.stop();
    m_digest.stop();
    m_basic.stop();
}

// Plays one mount to its end, joins all video frames into a raw H.264 file and has FFmpeg decode
// it. Being a helper, it returns only to its caller when a check fails, so a caller with more to
// do must look at currentTestFailed().
void tst_RtspSession::receiveAndDecodeH264(const QByteArray &path, int transport, int width, int height)
{
    SessionRunner runner;
    const QByteArray url = "127.0.0.1:" + QByteArray::number(m_counted.port()) + path;
    QVERIFY(runner.open(url, "", "", transport));
    QTRY_VERIFY_WITH_TIMEOUT(runner.session()->IsConnected(), 15000);
    // 0 stands for a start-up that worked. The other tests expect -3 when no connection could be
    // made, and -4 when the server was reached but the start-up failed, through silence, a
    // rejected login or a refused PLAY.
    QCOMPARE(runner.session()->GetLastConnectResult(), 0);

    // Every video frame but a leading frame of parameter sets taken from the description.
    auto pictures = [&runner] {
        int n = 0;
        for (const Frame &f : runner.frames())
            n += (f.dataType == XDI_STREAM_DATA_VIDEO && f.frameType != XDI_FRAME_SPS_PPS) ? 1 : 0;
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pictures() >= kFrames, 20000);
    QTest::qWait(500); // the stream has ended: nothing more may come
    // The wait above accepts 50 or more, so this exact comparison after the pause is what catches
    // a picture delivered twice or cut in two.
    QCOMPARE(pictures(), kFrames);

    QByteArray annexB;
    const std::vector<Frame> frames = runner.frames();
    for (const Frame &f : frames) {
        if (f.dataType != XDI_STREAM_DATA_VIDEO)
            continue;
        QCOMPARE(f.codec, uint32_t(XDI_VIDEO_CODEC_H264));
        // The length 4 has to be given, because the literal begins with a zero byte and would
        // otherwise be taken as empty. As every frame starts with a start code, joining them gives
        // a valid byte stream.
        QVERIFY(f.data.startsWith(QByteArray("\x00\x00\x00\x01", 4)));
        annexB += f.data;
    }
    // The picture size learnt from the stream is the displayed one (cropping applied).
    const Frame &last = *std::find_if(frames.rbegin(), frames.rend(),
                                      [](const Frame &f) { return f.dataType == XDI_STREAM_DATA_VIDEO; });
    // H.264 codes whole blocks of 16 lines, so 1080 lines are coded as 1088 and the 8 surplus ones
    // are cropped; in the same way 360 becomes 368. A size read without the cropping would fail
    // here.
    QCOMPARE(last.width, uint32_t(width));
    QCOMPARE(last.height, uint32_t(height));
    QCOMPARE(runner.session()->GetMedia("video")->width, width);
    QCOMPARE(runner.session()->GetMedia("video")->height, height);

    // The transport in the name keeps the interleaved and the tunnelled run from overwriting each
    // other's file.
    const QString file = m_dir.filePath(QStringLiteral("stream%1.h264").arg(transport));
    QCOMPARE(decodeErrors(file, annexB), QString());
    const QString probe = probeFile(file, QStringLiteral("width,height,nb_read_frames"));
    // FFmpeg counts the frames of the file as it counts them on the mount itself.
    QCOMPARE(probe, probeMount(path));
    // The comparison above would also hold if both probes came back empty, so this ties the result
    // to the expected size, for example "1920,1080,".
    QVERIFY(probe.startsWith(QStringLiteral("%1,%2,").arg(width).arg(height)));
}

// Connects to the mount as a client of its own, and since the server counts its 50 frames per
// client, the result can be compared with a recorded session. Only video is selected, because an
// audio track would add a line. The exit code is not used: a failed probe returns its message,
// which then shows up in the caller's comparison.
QString tst_RtspSession::probeMount(const QByteArray &path)
{
    int code = 0;
    return runTool(QStringLiteral("ffprobe"),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rtsp_transport"),
                    QStringLiteral("tcp"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
                    QStringLiteral("v"), QStringLiteral("-show_entries"),
                    QStringLiteral("stream=width,height,nb_read_frames"), QStringLiteral("-of"),
                    QStringLiteral("csv=p=0"),
                    QStringLiteral("rtsp://127.0.0.1:%1%2").arg(m_counted.port()).arg(QString::fromUtf8(path))},
                   &code);
}

void tst_RtspSession::h264OverInterleavedTcpDecodes()
{
    REQUIRE_PEERS();
    receiveAndDecodeH264("/h264", 1, 1920, 1080);
    // A failed check inside the helper returns from the helper alone; without this the test would
    // run on after a failure.
    if (QTest::currentTestFailed())
        return;
    // The AAC track of the same mount is set up and played too.
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_counted.port()) + "/h264", "", "", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_AUDIO) > 5, 15000);
    // The codec and the configuration are checked on every audio frame, so it is not enough for
    // the first one to carry them.
    for (const Frame &f : runner.frames()) {
        if (f.dataType == XDI_STREAM_DATA_AUDIO) {
            QCOMPARE(f.codec, uint32_t(XDI_AUDIO_CODEC_AAC));
            QCOMPARE(f.config, QByteArray("\x11\x90"));
        }
    }
}

void tst_RtspSession::h264ThroughTheHttpTunnelDecodes()
{
    REQUIRE_PEERS();
    // Parameter sets in the stream on this mount, tunnelled through GET and POST on the RTSP port.
    receiveAndDecodeH264("/h264inband", 2, 640, 360);
}

void tst_RtspSession::checkPicturesFrom(const std::vector<Frame> &frames, size_t from, const QString &name)
{
    QByteArray taken;
    int first = -1;
    int count = 0;
    for (size_t i = from; i < frames.size(); ++i) {
        const Frame &f = frames[i];
        if (f.dataType != XDI_STREAM_DATA_VIDEO)
            continue;
        if (first < 0 && f.frameType != XDI_FRAME_I && f.frameType != XDI_FRAME_SPS && f.frameType != XDI_FRAME_PPS)
            continue;
        if (first < 0)
            first = int(i);
        taken += f.data;
        ++count;
    }
    QVERIFY(first >= 0);
    QCOMPARE(frames[size_t(first)].frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(count, kFrames);

    // Decoded on their own, from the first frame taken: every picture of the session.
    const QString file = m_dir.filePath(name);
    QCOMPARE(decodeErrors(file, taken, QStringLiteral("h264")), QString());
    const QString probe = probeFile(file, QStringLiteral("nb_read_frames"), QStringLiteral("h264"));
    QCOMPARE(probe, QString::number(kFrames));
}

void tst_RtspSession::firstPictureIsTheSessionsFirstIdr()
{
    REQUIRE_PEERS();
    // The camera's parameter sets are in its description only. A live stream drops every frame
    // until one a decoder can start at (frame type 1, 4 or 5), so any frame of sets ahead of the
    // first picture goes, and the first IDR must bring the sets with it, or the whole first
    // group of pictures is lost.
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_counted.port()) + "/h264sdponly", "", "", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.session()->IsConnected(), 15000);
    // Makes sure the mount gives the sets in its description; without them the test would not show
    // that the session puts them in front of the first IDR.
    QVERIFY(!runner.session()->GetMedia("video")->parameterSets.isEmpty());
    auto pictures = [&runner] {
        int n = 0;
        for (const Frame &f : runner.frames())
            n += (f.dataType == XDI_STREAM_DATA_VIDEO && f.frameType != XDI_FRAME_SPS_PPS) ? 1 : 0;
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pictures() >= kFrames, 20000);
    QTest::qWait(500); // the stream has ended: nothing more may come
    checkPicturesFrom(runner.frames(), 0, QStringLiteral("taken.h264"));
}

void tst_RtspSession::firstPictureAfterAReconnectBringsTheSets()
{
    REQUIRE_PEERS();
    // The same session opened again on a new connection: the receiver starts over, so the new
    // connection's first IDR (behind its access-unit delimiter) brings the sets again.
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_counted.port()) + "/h264sdponly", "", "", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.session()->IsConnected(), 15000);
    auto pictures = [&runner](size_t from) {
        int n = 0;
        const std::vector<Frame> frames = runner.frames();
        for (size_t i = from; i < frames.size(); ++i)
            n += (frames[i].dataType == XDI_STREAM_DATA_VIDEO && frames[i].frameType != XDI_FRAME_SPS_PPS) ? 1 : 0;
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pictures(0) >= kFrames, 20000);
    QTest::qWait(500);
    // The first stream has ended and the pause has let its last frames arrive, so all frames from
    // this index on belong to the second connection. The index counts audio frames too, as it
    // refers to the whole recording.
    const size_t mark = runner.frames().size();
    // The session connects again with the parameters it already has. The server limits frames per
    // client, so the new connection brings a full 50 again.
    QVERIFY(runner.session()->RetryOpen());
    QTRY_VERIFY_WITH_TIMEOUT(pictures(mark) >= kFrames, 20000);
    QTest::qWait(500);
    checkPicturesFrom(runner.frames(), mark, QStringLiteral("reconnected.h264"));
}

void tst_RtspSession::jpegWithAudioDecodes()
{
    REQUIRE_PEERS();
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_counted.port()) + "/jpeg", "", "", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) >= kFrames, 20000);
    QTest::qWait(300);
    QCOMPARE(runner.count(XDI_STREAM_DATA_VIDEO), kFrames);
    QVERIFY(runner.count(XDI_STREAM_DATA_AUDIO) > 0);

    QByteArray mjpeg;
    for (const Frame &f : runner.frames()) {
        if (f.dataType == XDI_STREAM_DATA_AUDIO) {
            QCOMPARE(f.codec, uint32_t(XDI_AUDIO_CODEC_G711U));
            continue;
        }
        QCOMPARE(f.codec, uint32_t(XDI_VIDEO_CODEC_MJPEG));
        QCOMPARE(f.width, 640u);
        QCOMPARE(f.height, 480u);
        // Each frame has to be a complete JPEG picture, from its start marker to its end marker.
        // Only then do the joined frames make a file that the MJPEG demuxer can split again.
        QVERIFY(f.data.startsWith("\xFF\xD8"));
        QVERIFY(f.data.endsWith("\xFF\xD9"));
        mjpeg += f.data;
    }
    const QString file = m_dir.filePath(QStringLiteral("stream.mjpeg"));
    QCOMPARE(decodeErrors(file, mjpeg, QStringLiteral("mjpeg")), QString());
    const QString probe = probeFile(file, QStringLiteral("width,height,nb_read_frames"), QStringLiteral("mjpeg"));
    QCOMPARE(probe, QStringLiteral("640,480,%1").arg(kFrames));
    QCOMPARE(probe, probeMount("/jpeg"));
}

void tst_RtspSession::digestSessionStaysAlive()
{
    REQUIRE_PEERS();
    const int mark = m_digest.mark();
    QElapsedTimer sinceStart;
    sinceStart.start();
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_digest.port()) + "/jpeg", "admin", "secret", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.session()->IsConnected(), 15000);
    QCOMPARE(runner.session()->GetLastConnectResult(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) > 0, 10000);
    const qint64 firstPicture = sinceStart.elapsed();

    // A keep-alive goes out after 11 seconds of streaming, on the session. The server logs "-" for
    // a request without a session, and its session ids may begin with "-" too. A failure says
    // when the session began and its first picture came, and what the server was asked.
    static const QRegularExpression keepAlive(QStringLiteral("^REQUEST OPTIONS \\S+ session=(?!- )\\S+ "));
    // The negative lookahead refuses only a lone dash: "session=- " is no match, while
    // "session=-Xy3 " is one. The limit of 16 s starts after the first picture and leaves about 5
    // s beyond the 11 s interval.
    QTRY_VERIFY2_WITH_TIMEOUT(
        m_digest.requestsSince(mark).filter(keepAlive).size() >= 1,
        qPrintable(QStringLiteral("no keep-alive %1 ms after the session's start, the first picture at %2 ms; "
                                  "%3 pictures; the server was asked:\n%4")
                       .arg(sinceStart.elapsed())
                       .arg(firstPicture)
                       .arg(runner.count(XDI_STREAM_DATA_VIDEO))
                       .arg(m_digest.requestsSince(mark).join(QLatin1Char('\n')))),
        16000);
    // The answer to the keep-alive arrives on the same connection as the interleaved frames, so
    // more pictures must follow it to show that the session took it out of the stream correctly.
    const int before = runner.count(XDI_STREAM_DATA_VIDEO);
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) > before + 5, 5000);
    QVERIFY(runner.session()->IsConnected());

    const QStringList requests = m_digest.requestsSince(mark);
    // No credentials before the server asked, Digest after, Basic never.
    QVERIFY2(requests.first().startsWith(QLatin1String("REQUEST OPTIONS")) && requests.first().endsWith("auth=-"),
             qPrintable(requests.join('\n')));
    QCOMPARE(requests.filter(QStringLiteral("auth=Basic")).size(), 0);
    // Three requests: a SETUP each for the video and the audio of this mount, and one PLAY for
    // both.
    QCOMPARE(requests.filter(QRegularExpression("^REQUEST (SETUP|PLAY) .*auth=Digest")).size(), 3);
    QCOMPARE(requests.filter(QRegularExpression("^REQUEST DESCRIBE .*auth=Digest")).size(), 1);
}

void tst_RtspSession::wrongPasswordFailsAfterOneDigestRetry()
{
    REQUIRE_PEERS();
    const int mark = m_digest.mark();
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_digest.port()) + "/h264", "admin", "wrong", 1));
    QTRY_COMPARE_WITH_TIMEOUT(runner.session()->GetLastConnectResult(), -4, 15000);
    QVERIFY(runner.session()->IsAuthFailed());
    QCOMPARE(runner.session()->GetLastStatus(), 0); // reset with the failed start-up
    QVERIFY(!runner.session()->IsConnected());
    // Opened and connected are separate states. A failed start-up ends the connection but leaves
    // the session opened, so its owner can call RetryOpen() without giving the parameters again.
    QVERIFY(runner.session()->IsOpened());
    // Leaves time for a further attempt to reach the log, so the count of two below also shows
    // that no third one was made.
    QTest::qWait(200);
    const QStringList requests = m_digest.requestsSince(mark);
    const QStringList describes = requests.filter(QStringLiteral("PRE-DESCRIBE"));
    // PRE-DESCRIBE lines include the requests the server turned down. The first goes without a
    // login and draws the challenge, the second answers it, and a second refusal ends the start-up
    // before any SETUP.
    QCOMPARE(describes.size(), 2);
    QVERIFY(describes[0].endsWith(QLatin1String("auth=-")));
    QVERIFY(describes[1].endsWith(QLatin1String("auth=Digest")));
    QCOMPARE(requests.filter(QStringLiteral("REQUEST SETUP")).size(), 0);
}

void tst_RtspSession::digestThroughTheHttpTunnel()
{
    REQUIRE_PEERS();
    // The challenge comes back on the GET connection; the answer goes base64 on the POST one.
    const int mark = m_digest.mark();
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_digest.port()) + "/jpeg", "admin", "secret", 2));
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) >= 3, 15000);
    // The cookie joins the two connections of the tunnel, so a session using it must have one.
    QVERIFY(!runner.session()->GetTunnelCookie().isEmpty());
    QCOMPARE(m_digest.requestsSince(mark).filter(QRegularExpression("^REQUEST PLAY .*auth=Digest")).size(), 1);
}

void tst_RtspSession::basicOverIpv6()
{
    REQUIRE_PEERS();
    const int mark = m_basic.mark();
    SessionRunner runner;
    // The brackets keep the colons of the IPv6 address apart from the one in front of the port.
    QVERIFY(runner.open("[::1]:" + QByteArray::number(m_basic.port()) + "/jpeg", "admin", "secret", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) >= 3, 15000);
    QCOMPARE(runner.session()->GetURL(), "rtsp://[::1]:" + QByteArray::number(m_basic.port()) + "/jpeg");
    const QStringList requests = m_basic.requestsSince(mark);
    QVERIFY(requests.filter(QStringLiteral("PRE-DESCRIBE")).first().endsWith(QLatin1String("auth=-")));
    QVERIFY(requests.filter(QRegularExpression("^REQUEST PLAY .*auth=Basic")).size() == 1);

    // The log was read before this session opens, so its requests cannot disturb the counts above.
    // It runs beside the first one, which is still streaming.
    SessionRunner wrong;
    QVERIFY(wrong.open("[::1]:" + QByteArray::number(m_basic.port()) + "/jpeg", "admin", "nope", 1));
    QTRY_COMPARE_WITH_TIMEOUT(wrong.session()->GetLastConnectResult(), -4, 15000);
    QVERIFY(wrong.session()->IsAuthFailed());
}

void tst_RtspSession::serverGoingAwayIsReported()
{
    REQUIRE_PEERS();
    RtspPeer peer;
    QString error;
    // A peer of its own, because stopping one of the shared peers would take it away from the
    // tests that follow.
    QVERIFY2(peer.start({}, &error), qPrintable(error));
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(peer.port()) + "/jpeg", "", "", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) >= 3, 15000);
    peer.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!runner.session()->IsConnected(), 5000);
    QVERIFY(runner.session()->IsOpened()); // for the owner to retry

    // The retry against the missing server fails at once and says so.
    QVERIFY(runner.session()->RetryOpen());
    // RetryOpen() only starts the attempt. The last result still stands at 0 from the first
    // start-up, so the test polls until the new one is in.
    QTRY_COMPARE_WITH_TIMEOUT(runner.session()->GetLastConnectResult(), -3, 10000);
}

void tst_RtspSession::silentServerTimesOut()
{
    // A server that accepts and never answers: the start-up gives up after 21 waits of 300 ms.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> accepted;
    // The sockets are kept without a read or a write, so the client sees an accepted connection on
    // which nothing comes.
    connect(&silent, &QTcpServer::newConnection, this, [&] { accepted << silent.nextPendingConnection(); });
    SessionRunner runner;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/x", "", "", 1));
    QTRY_COMPARE_WITH_TIMEOUT(runner.session()->GetLastConnectResult(), -4, 15000);
    // 21 waits of 300 ms make 6300 ms. The bound of 6000 leaves some room for timer inaccuracy and
    // still fails if the session gives up early.
    QVERIFY(timer.elapsed() >= 6000);
    QVERIFY(!runner.session()->IsConnected());
    QVERIFY(!runner.session()->IsConnecting());
    // The sockets are children of the server, and deleting them first takes them off its list, so
    // they are not deleted twice. Should a check above fail, the server deletes them when it goes
    // out of scope.
    qDeleteAll(accepted);
}

void tst_RtspSession::frozenStreamIsDroppedAfterTheReadTimeOut()
{
    FrozenCamera camera;
    QVERIFY(camera.listen());
    SessionRunner runner;
    // Set before the session opens, so the short limit already holds for the first connection.
    runner.session()->SetReadTimeout(1500);
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(camera.port()) + "/frozen", "", "", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.session()->IsConnected(), 15000);
    QCOMPARE(camera.plays(), 1);

    // Nothing arrives: the session lets the connection go and, still opened, sets itself up again
    // on a new connection without waiting for its owner; the old connection is closed.
    QTRY_VERIFY_WITH_TIMEOUT(camera.plays() >= 2, 15000);
    QVERIFY(camera.connections() >= 2);
    QVERIFY(runner.session()->IsOpened());
    // At most one and not exactly one: the new connection is just as silent and is dropped after
    // another 1500 ms, so at this moment there may be none open.
    QTRY_VERIFY_WITH_TIMEOUT(camera.open() <= 1, 5000);
}

void tst_RtspSession::flowingStreamOutlastsTheReadTimeOut()
{
    REQUIRE_PEERS();
    const int mark = m_digest.mark();
    SessionRunner runner;
    runner.session()->SetReadTimeout(1500);
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(m_digest.port()) + "/jpeg", "admin", "secret", 1));
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) >= 3, 15000);
    // Three time-outs' worth of streaming: never dropped and set up again.
    const int before = runner.count(XDI_STREAM_DATA_VIDEO);
    QTest::qWait(3 * 1500);
    QVERIFY(runner.session()->IsConnected());
    QVERIFY(runner.count(XDI_STREAM_DATA_VIDEO) > before);
    // A session that dropped the stream and set it up again could look connected and still deliver
    // pictures. A second PLAY in the log would give it away, so exactly one is allowed.
    QCOMPARE(m_digest.requestsSince(mark).filter(QRegularExpression("^REQUEST PLAY .*auth=Digest")).size(), 1);
}

void tst_RtspSession::refusedConnectionFailsAtOnce()
{
    SessionRunner runner;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(freePort()) + "/x", "", "", 1));
    QTRY_COMPARE_WITH_TIMEOUT(runner.session()->GetLastConnectResult(), -3, 10000);
    // 3 s lies well under the 6.3 s a silent server costs, so this shows that the refusal itself
    // ended the attempt and not a time-out.
    QVERIFY(timer.elapsed() < 3000);
    QVERIFY(runner.session()->IsOpened());
    QVERIFY(!runner.session()->IsConnecting());
}

void tst_RtspSession::refusedPlayIsNoConnection_data()
{
    // Both transports are tested, since the refusal comes back in different ways: on the single
    // connection with 1, on the GET leg of the tunnel with 2.
    QTest::addColumn<int>("transport");
    QTest::newRow("interleaved") << 1;
    QTest::newRow("HTTP tunnel") << 2;
}

void tst_RtspSession::refusedPlayIsNoConnection()
{
    // A camera that sets the stream up and then refuses to play it sends no video: the start-up
    // fails and the session stays opened for its owner to try again.
    QFETCH(int, transport);
    LoopbackCamera camera;
    camera.refusePlay = true;
    QVERIFY(camera.listen());
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(camera.port()) + "/nothing", "", "", transport));
    QTRY_COMPARE_WITH_TIMEOUT(runner.session()->GetLastConnectResult(), -4, 15000);
    QVERIFY(!runner.session()->IsConnected());
    QVERIFY(!runner.session()->IsConnecting());
    QVERIFY(runner.session()->IsOpened());
    QCOMPARE(camera.plays(), 0);
}

void tst_RtspSession::tricklingCameraEndsTheStartUp()
{
    // A byte every 100 ms never lets a single wait run out: the start-up as a whole is bounded.
    LoopbackCamera camera;
    camera.trickle = true;
    QVERIFY(camera.listen());
    SessionRunner runner;
    // Bytes 100 ms apart always fall inside a 300 ms wait, so the waits alone would not end the
    // start-up. The limit for the whole is cut to 2 s here to keep the test short.
    runner.session()->SetStartUpLimit(2000);
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(camera.port()) + "/x", "", "", 1));
    QTRY_COMPARE_WITH_TIMEOUT(runner.session()->GetLastConnectResult(), -4, 30000);
    QVERIFY(!runner.session()->IsConnected());
    QVERIFY(!runner.session()->IsConnecting());
    QVERIFY(runner.session()->IsOpened()); // for the owner to retry
}

void tst_RtspSession::tunnelPairsTwoConnectionsByCookie()
{
    REQUIRE_PEERS();
    // The proxy stands in front of the server to record the raw bytes of each connection, which
    // the server's own log does not show.
    RecordingProxy proxy;
    QVERIFY(proxy.listen(quint16(m_counted.port())));
    const QByteArray url = "127.0.0.1:" + QByteArray::number(proxy.port()) + "/jpeg";
    SessionRunner first;
    SessionRunner second;
    // Two sessions tunnel to the same URL at the same time, so only the cookie tells which GET
    // belongs to which POST.
    QVERIFY(first.open(url, "", "", 2));
    QVERIFY(second.open(url, "", "", 2));
    QTRY_VERIFY_WITH_TIMEOUT(first.count(XDI_STREAM_DATA_VIDEO) >= 3 && second.count(XDI_STREAM_DATA_VIDEO) >= 3,
                             20000);

    const QByteArray cookies[] = {first.session()->GetTunnelCookie(), second.session()->GetTunnelCookie()};
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{17}$"));
    for (const QByteArray &cookie : cookies)
        QVERIFY2(form.match(QString::fromLatin1(cookie)).hasMatch(), cookie.constData());
    QVERIFY(cookies[0] != cookies[1]);

    // Each session: a GET and a POST carrying its cookie; nothing in plain RTSP.
    const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    for (const QByteArray &cookie : cookies) {
        int gets = 0;
        int posts = 0;
        // All recorded connections are looked at for each cookie. Those of the other session are
        // passed over, but their request line has been checked by then.
        for (const auto &c : proxy.connections()) {
            const int end = c->sent.indexOf("\r\n\r\n");
            QVERIFY2(end > 0, c->sent.left(80).constData());
            const QByteArray head = c->sent.left(end);
            QVERIFY2(head.startsWith("GET /jpeg HTTP/1.0\r\n") || head.startsWith("POST /jpeg HTTP/1.0\r\n"),
                     head.constData());
            if (headerValue(head, "x-sessioncookie") != cookie)
                continue;
            if (head.startsWith("GET ")) {
                ++gets;
                QCOMPARE(headerValue(head, "Accept"), QByteArray("application/x-rtsp-tunnelled"));
                QCOMPARE(c->sent.size(), end + 4); // nothing more goes on the GET leg
                continue;
            }
            ++posts;
            QCOMPARE(headerValue(head, "Content-Type"), QByteArray("application/x-rtsp-tunnelled"));
            // The requests, each base64 on its own: decoded, the whole start-up in order.
            const QByteArray body = c->sent.mid(end + 4);
            // Base64 has no dot in its alphabet, so finding this text would mean that a request
            // went out unencoded.
            QVERIFY(!body.contains("RTSP/1.0"));
            QByteArray decoded;
            int at = 0;
            // Each request is encoded on its own, so padding can stand in the middle of the body,
            // where a single decode would fail. The loop cuts after each run of equals signs. A
            // request whose length is a multiple of 3 has no padding and runs into the next: 6 and
            // 4 bytes give one chunk of 16 characters, which still decodes to the right 10 bytes.
            while (at < body.size()) {
                int stop = at;
                while (stop < body.size() && body[stop] != '=')
                    ++stop;
                while (stop < body.size() && body[stop] == '=')
                    ++stop;
                const QByteArray chunk = body.mid(at, stop - at);
                QVERIFY2(base64.match(QString::fromLatin1(chunk)).hasMatch(), chunk.left(80).constData());
                const auto result = QByteArray::fromBase64Encoding(chunk, QByteArray::AbortOnBase64DecodingErrors);
                QVERIFY(result.decodingStatus == QByteArray::Base64DecodingStatus::Ok);
                decoded += result.decoded;
                at = stop;
            }
            QVERIFY2(decoded.startsWith("OPTIONS rtsp://"), decoded.left(80).constData());
            // The blank line in each pattern is the end of the request before it, so the method
            // name is found only at the start of a request and not inside a header.
            const int describe = decoded.indexOf("\r\n\r\nDESCRIBE ");
            const int setup = decoded.indexOf("\r\n\r\nSETUP ");
            const int play = decoded.indexOf("\r\n\r\nPLAY ");
            QVERIFY2(describe > 0 && setup > describe && play > setup, decoded.constData());
        }
        // Exactly one of each: a second GET or POST with the same cookie would mean that the
        // session built its tunnel twice.
        QCOMPARE(gets, 1);
        QCOMPARE(posts, 1);
    }
}

void tst_RtspSession::guardedTunnelIsAnsweredWithTheLogin_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<QByteArray>("scheme");
    // The realm and nonce given here are written out again in the expected response of the test
    // below, so a change must be made in both places. The challenge offers no qop, which selects
    // the short form of the response without a client nonce.
    QTest::newRow("Digest") << QByteArray("Digest realm=\"cam\", nonce=\"4d7a1f\"") << QByteArray("Digest");
    QTest::newRow("Basic") << QByteArray("Basic realm=\"cam\"") << QByteArray("Basic");
}

void tst_RtspSession::guardedTunnelIsAnsweredWithTheLogin()
{
    // A camera's web port asks for the login on the tunnel's GET (HTTP 401): the GET is sent again
    // with the answer to its challenge, the POST carries it too, and the stream plays.
    QFETCH(QByteArray, challenge);
    QFETCH(QByteArray, scheme);
    REQUIRE_PEERS();
    RecordingProxy proxy;
    // Set before the proxy listens, so the very first connection meets the guard. The server
    // behind it asks for no login, so any Authorization header seen answers the proxy's challenge.
    proxy.setGuard(challenge);
    QVERIFY(proxy.listen(quint16(m_counted.port())));
    SessionRunner runner;
    QVERIFY(runner.open("127.0.0.1:" + QByteArray::number(proxy.port()) + "/jpeg", "admin", "secret", 2));
    QTRY_VERIFY_WITH_TIMEOUT(runner.count(XDI_STREAM_DATA_VIDEO) >= 3, 20000);

    QByteArrayList heads;
    // The order of acceptance gives the expected roles: first the GET without a login, then the
    // GET with the answer, then the POST.
    for (const auto &c : proxy.connections())
        heads << c->sent.left(c->sent.indexOf("\r\n\r\n"));
    QVERIFY2(heads.size() >= 3, heads.join("\n--\n").constData());
    QVERIFY2(heads[0].startsWith("GET /jpeg HTTP/1.0") && headerValue(heads[0], "Authorization").isEmpty(),
             heads[0].constData());
    for (int i : {1, 2}) {
        const QByteArray method = i == 1 ? "GET" : "POST";
        QVERIFY2(heads[i].startsWith(method + " /jpeg HTTP/1.0"), heads[i].constData());
        const QByteArray login = headerValue(heads[i], "Authorization");
        QVERIFY2(login.startsWith(scheme + ' '), heads[i].constData());
        if (scheme == "Basic") {
            QCOMPARE(login, QByteArray("Basic ") + QByteArray("admin:secret").toBase64());
            continue;
        }
        // RFC 2617 without qop: MD5(MD5(user:realm:password):nonce:MD5(method:uri)).
        const auto md5
            = [](const QByteArray &text) { return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex(); };
        // The method is part of the hash, so "GET:/jpeg" and "POST:/jpeg" give different
        // responses, and a POST that merely repeats the header of the GET fails. The URI is the
        // path alone, as in the request line.
        const QByteArray expected = md5(md5("admin:cam:secret") + ":4d7a1f:" + md5(method + ":/jpeg"));
        QVERIFY2(login.contains("response=\"" + expected + '"'), login.constData());
        QVERIFY2(login.contains("uri=\"/jpeg\""), login.constData());
    }
}

// Runs the tests with a QCoreApplication, so no display is needed while sockets, timers and
// processes still have their event loop. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_RtspSession)
#include "tst_rtspsession.moc"
