// The tests' RTSP server itself (tests/peers/rtsp_server.py): GStreamer 1.22 aborts on its own
// assertion when a PLAY with Scale comes while its media's last change is still under way, and
// never finishes such a PLAY on a live media that has not started, after which the server
// answers nobody. The script refuses those PLAYs with 455; here a plain RTSP client sends them,
// and every request must be answered and the server must go on serving. A reverse PLAY must
// play backward from the time it asks for.
#include "RtspPeer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// A blocking RTSP client over one connection that reads answers past interleaved frames.
class RawClient
{
public:
    bool connect(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(5000);
    }
    void send(const QByteArray &method, const QByteArray &uri, const QByteArray &headers = QByteArray())
    {
        m_socket.write(method + ' ' + uri + " RTSP/1.0\r\nCSeq: " + QByteArray::number(++m_cseq)
                       + "\r\nRequire: onvif-replay\r\n"
                       + (m_session.isEmpty() ? QByteArray() : "Session: " + m_session + "\r\n") + headers + "\r\n");
        m_socket.flush();
    }
    // The status of the next answer, 0 when none came within the wait; its body in `body`.
    int answer(QByteArray *body = nullptr, int waitMs = 10000)
    {
        QDeadlineTimer deadline(waitMs);
        for (;;) {
            takeFrames();
            const int end = m_in.startsWith("RTSP/") ? m_in.indexOf("\r\n\r\n") : -1;
            if (end >= 0) {
                const QByteArray head = m_in.left(end);
                const QRegularExpressionMatch length = QRegularExpression(QStringLiteral("Content-Length: *(\\d+)"),
                                                                          QRegularExpression::CaseInsensitiveOption)
                                                           .match(QString::fromLatin1(head));
                const int size = length.hasMatch() ? length.captured(1).toInt() : 0;
                if (m_in.size() >= end + 4 + size) {
                    if (body)
                        *body = m_in.mid(end + 4, size);
                    const QRegularExpressionMatch session
                        = QRegularExpression(QStringLiteral("Session: *([^;\\r\\n]+)"))
                              .match(QString::fromLatin1(head));
                    if (session.hasMatch())
                        m_session = session.captured(1).toLatin1();
                    m_in.remove(0, end + 4 + size);
                    return head.mid(9, 3).toInt();
                }
            }
            if (deadline.hasExpired() || !m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                return 0;
            m_in += m_socket.readAll();
        }
    }
    // Reads interleaved frames until `done` holds; false when it did not within the wait or the
    // connection ended.
    bool readUntil(const std::function<bool()> &done, int waitMs)
    {
        QDeadlineTimer deadline(waitMs);
        for (;;) {
            takeFrames();
            if (done())
                return true;
            if (deadline.hasExpired() || !m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                return false;
            m_in += m_socket.readAll();
        }
    }
    // The NTP seconds of ONVIF's header extension of every RTP packet of channel 0 read so far.
    QList<quint32> &times() { return m_times; }

    QString state() const
    {
        return QStringLiteral("%1, pending %2").arg(m_socket.errorString(), QString::fromLatin1(m_in.left(60).toHex()));
    }
    // DESCRIBE and SETUP of the mount's last medium, interleaved; true when both were answered 200,
    // else `why` says which was not and how.
    bool setUp(const QByteArray &url, QString *why = nullptr)
    {
        QByteArray sdp;
        send("DESCRIBE", url, "Accept: application/sdp\r\n");
        const int described = answer(&sdp);
        if (described != 200) {
            if (why)
                *why = QStringLiteral("DESCRIBE answered %1, %2").arg(described).arg(state());
            return false;
        }
        const auto controls
            = QRegularExpression(QStringLiteral("a=control:(\\S+)")).globalMatch(QString::fromLatin1(sdp));
        QString control;
        for (auto it = controls; it.hasNext();)
            control = it.next().captured(1);
        send("SETUP", url + '/' + control.toLatin1(), "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n");
        const int setup = answer();
        if (setup != 200 && why)
            *why = QStringLiteral("SETUP of %1 answered %2, %3").arg(control).arg(setup).arg(state());
        return setup == 200;
    }

private:
    // Drops the whole interleaved frames at the front of what was read, keeping their times.
    void takeFrames()
    {
        while (m_in.startsWith('$') && m_in.size() >= 4) {
            const int length = (uchar(m_in[2]) << 8) | uchar(m_in[3]);
            if (m_in.size() < 4 + length)
                break;
            const QByteArray packet = m_in.mid(4, length);
            // RTP with an extension: the header, its sources, then the extension's 4 bytes of
            // profile and length before the NTP time.
            const int extension = packet.isEmpty() ? 0 : 12 + 4 * (uchar(packet[0]) & 0x0f);
            if (m_in.at(1) == '\0' && !packet.isEmpty() && (uchar(packet[0]) & 0x10)
                && packet.size() >= extension + 8) {
                m_times << (quint32(uchar(packet[extension + 4])) << 24 | quint32(uchar(packet[extension + 5])) << 16
                            | quint32(uchar(packet[extension + 6])) << 8 | quint32(uchar(packet[extension + 7])));
            }
            m_in.remove(0, 4 + length);
        }
    }

    QTcpSocket m_socket;
    QByteArray m_in;
    QList<quint32> m_times;
    QByteArray m_session;
    int m_cseq = 0;
};

QByteArray scaled(const QByteArray &scale)
{
    return "Range: clock=20160502T121954.000Z-\r\nScale: " + scale + "\r\nRate-Control: yes\r\nFrames: all\r\n";
}

} // namespace

class tst_RtspPeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scaleOnALiveMediaIsRefused();
    void scaleWhileTheLastPlayIsUnderWayIsAnswered();
    void reversePlayGoesBackFromTheAskedTime();

private:
    bool alive();

    RtspPeer m_peer;
    bool m_havePeer = false;
    QString m_error;
    QByteArray m_base;
};

void tst_RtspPeer::initTestCase()
{
    m_havePeer = m_peer.start({QStringLiteral("--replay")}, &m_error);
    if (!m_havePeer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_error));
    m_base = "rtsp://127.0.0.1:" + QByteArray::number(m_havePeer ? m_peer.port() : 1);
}

void tst_RtspPeer::cleanupTestCase()
{
    m_peer.stop();
}

bool tst_RtspPeer::alive()
{
    RawClient client;
    if (!client.connect(quint16(m_peer.port())))
        return false;
    client.send("OPTIONS", m_base + "/jpeg");
    return client.answer() == 200;
}

void tst_RtspPeer::scaleOnALiveMediaIsRefused()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    RawClient client;
    QVERIFY(client.connect(quint16(m_peer.port())));
    QVERIFY(client.setUp(m_base + "/jpeg"));
    const int mark = m_peer.mark();
    client.send("PLAY", m_base + "/jpeg", scaled("2.0"));
    QCOMPARE(client.answer(), 455);
    QVERIFY(m_peer.waitForLine(mark, QStringLiteral("REFUSED PLAY"), QStringLiteral("/jpeg")));
    // The same session still plays when asked plainly.
    client.send("PLAY", m_base + "/jpeg", "Range: npt=0.000-\r\n");
    QCOMPARE(client.answer(), 200);
    QVERIFY(alive());
}

void tst_RtspPeer::scaleWhileTheLastPlayIsUnderWayIsAnswered()
{
    // A replay client's commands back to back, as a user's clicks send them: each PLAY and
    // PAUSE is sent before the answer to the one before has come.
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    const QByteArray url = m_base + "/replay/1/20160502/121954/1/to/recording";
    const QList<QByteArray> scales {"0.1", "2.0", "3.0", "-1.0", "4.0"};
    for (int round = 0; round < 60; ++round) {
        // The server's log is read as it comes, or its pipe fills and stops the server.
        QCoreApplication::processEvents();
        RawClient client;
        QVERIFY(client.connect(quint16(m_peer.port())));
        // What the server logged this round, for a failure: a PLAY's HEADERS line comes when the
        // server begins it, its REQUEST line once it has been carried out.
        const int mark = m_peer.mark();
        // QTest cuts long messages: the critical first, then the last lines without the URL.
        const auto server = [&] {
            QCoreApplication::processEvents();
            QStringList lines = m_peer.linesSince(mark, QString());
            lines = lines.mid(qMax(0, int(lines.size()) - 8)).replaceInStrings(QString::fromLatin1(url), QString());
            return QStringLiteral("server %1, %2, last logged: %3")
                .arg(QLatin1String(m_peer.running() ? "running" : "gone"), m_peer.firstCritical(),
                     lines.join(QLatin1String(" | ")));
        };
        QString why;
        QVERIFY2(client.setUp(url, &why), qPrintable(QStringLiteral("round %1: %2; %3").arg(round).arg(why, server())));
        int sent = 0;
        for (int i = 0; i <= round % scales.size(); ++i) {
            client.send("PLAY", url, scaled(scales.at(i)));
            ++sent;
            if (round % 2) {
                client.send("PAUSE", url, "Range: clock=20160502T121954.000Z-\r\nRate-Control: no\r\n");
                ++sent;
            }
        }
        for (int i = 0; i < sent; ++i) {
            const int status = client.answer();
            QVERIFY2(status == 200 || status == 455,
                     qPrintable(QStringLiteral("round %1: %2 (answer %3 of %4), %5; %6")
                                    .arg(round)
                                    .arg(status)
                                    .arg(i + 1)
                                    .arg(sent)
                                    .arg(client.state(), server())));
        }
    }
    QVERIFY(m_peer.running());
    QVERIFY(alive());
}

void tst_RtspPeer::reversePlayGoesBackFromTheAskedTime()
{
    // From 10 s into the recording back to its beginning, then forward again from there on the
    // same connection: the server keeps a client that reached the beginning.
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    const QByteArray url = m_base + "/replay/1/20160502/121954/1/to/recording";
    const quint32 start
        = quint32(QDateTime(QDate(2016, 5, 2), QTime(12, 19, 54), Qt::UTC).toSecsSinceEpoch() + 2208988800LL);
    RawClient client;
    QVERIFY(client.connect(quint16(m_peer.port())));
    QVERIFY(client.setUp(url));
    const int mark = m_peer.mark();
    client.send("PLAY", url,
                "Range: clock=20160502T122004.000Z-\r\nScale: -1.0\r\nRate-Control: yes\r\nFrames: all\r\n");
    QCOMPARE(client.answer(), 200);
    const auto seen = [&] {
        QStringList out;
        for (quint32 time : qAsConst(client.times()))
            out << QString::number(qint64(time) - start);
        return QStringLiteral("%1 packets, seconds: %2 ...").arg(client.times().size()).arg(out.mid(0, 20).join(' '));
    };
    QVERIFY2(client.readUntil([&] { return !client.times().isEmpty() && client.times().last() <= start; }, 60000),
             qPrintable(seen()));
    // The first pictures are those just before the asked time, and every one after is older.
    QVERIFY2(client.times().first() >= start + 9 && client.times().first() <= start + 10, qPrintable(seen()));
    const QList<quint32> &times = client.times();
    QVERIFY2(std::adjacent_find(times.cbegin(), times.cend(), std::less<quint32>()) == times.cend(),
             qPrintable(seen()));

    client.send("PLAY", url,
                "Range: clock=20160502T122004.000Z-\r\nScale: 1.0\r\nRate-Control: yes\r\nFrames: all\r\n");
    QCOMPARE(client.answer(), 200);
    // What came before the answer is of the reverse play.
    client.times().clear();
    // A second of forward play: past the moment the server would close a client at the end.
    QVERIFY2(client.readUntil([&] { return !client.times().isEmpty() && client.times().last() >= start + 11; }, 30000),
             qPrintable(seen()));
    QVERIFY2(client.times().first() >= start + 10, qPrintable(seen()));
    QVERIFY(m_peer.linesSince(mark, QStringLiteral("END ")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_RtspPeer)
#include "tst_rtsppeer.moc"
