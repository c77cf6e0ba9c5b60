#pragma once

// A scripted RTSP camera on a free loopback port, for what GStreamer's server cannot show: the
// bytes a client sends after PLAY (its back-channel packets, parsed as interleaved frames),
// a camera that describes itself anew on each connection, one that trickles its answers and one
// that refuses PLAY. It takes RTSP over HTTP too: a GET leg that carries the answers and the
// media, and a POST leg of the same x-sessioncookie whose Base64 is decoded four characters at a
// time into the same RTSP stream (anything else on it is counted as a tunnel error).
// It runs in the thread that created it; the test's event loop (QTRY_*, qWait) drives it.
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVector>

#include <memory>

class LoopbackCamera : public QObject
{
public:
    // One interleaved frame the client sent, with its RTP header read.
    struct Packet
    {
        int connection = 0;
        int channel = -1;
        int length = 0; // the frame's length field
        int payloadType = -1;
        int sequence = -1;
        uint32_t timestamp = 0;
        uint32_t ssrc = 0;
        QByteArray payload;
    };

    // The audio medium's rtpmap, e.g. "0 PCMU/8000" or "97 G726-32/8000".
    QByteArray rtpmap = "0 PCMU/8000";
    // Trickle: every answer goes out one byte each 100 ms, and never ends.
    bool trickle = false;
    // PLAY is answered 404, as a camera asked for a path it does not stream.
    bool refusePlay = false;

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    // The SSRC and first channel the camera gives the audio medium on connection `n` (1, 2, ...).
    static uint32_t ssrcOf(int n) { return 0x5A5A0000u + uint32_t(n); }
    static int channelOf(int n) { return 2 * n; }

    int connections() const { return m_connection; }
    int plays() const { return m_plays; }
    // Bytes on a POST leg that were not Base64.
    int tunnelErrors() const { return m_tunnelErrors; }
    QVector<Packet> packets() const { return m_packets; }
    // Closes every connection, as a camera that restarts.
    void dropClients()
    {
        for (const auto &client : m_clients) {
            if (client->socket)
                client->socket->abort();
        }
    }

    LoopbackCamera()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto client = std::make_shared<Client>();
                client->socket = socket;
                client->number = ++m_connection;
                socket->setParent(this);
                m_clients.push_back(client);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, client] { onRead(*client); });
            }
        });
    }

private:
    struct Client
    {
        QPointer<QTcpSocket> socket;
        int number = 0;
        bool playing = false;
        QByteArray in;
        QByteArray cookie; // a tunnel leg: its x-sessioncookie
        bool post = false; // the POST leg: what it sends goes to the GET leg's stream
        QByteArray base64; // the POST leg's characters not yet decoded
        QTimer *media = nullptr;
        QTimer *dribble = nullptr;
        QByteArray dribbled;
        uint16_t sequence = 0;
    };

    void onRead(Client &client)
    {
        const QByteArray bytes = client.socket->readAll();
        if (client.post) {
            decodeTunnel(client, bytes);
            return;
        }
        client.in += bytes;
        if (client.cookie.isEmpty() && (client.in.startsWith("GET ") || client.in.startsWith("POST "))) {
            const int end = client.in.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = client.in.left(end);
            client.in.remove(0, end + 4);
            for (const QByteArray &line : head.split('\n')) {
                if (line.toLower().startsWith("x-sessioncookie:"))
                    client.cookie = line.mid(16).trimmed();
            }
            if (head.startsWith("GET ")) {
                client.socket->write("HTTP/1.0 200 OK\r\nConnection: close\r\nCache-Control: no-store\r\n"
                                     "Pragma: no-cache\r\nContent-Type: application/x-rtsp-tunnelled\r\n\r\n");
                return;
            }
            client.post = true;
            const QByteArray rest = client.in;
            client.in.clear();
            decodeTunnel(client, rest);
            return;
        }
        parse(client);
    }

    // The POST leg's Base64, four characters at a time, into the GET leg's RTSP stream.
    void decodeTunnel(Client &post, const QByteArray &bytes)
    {
        static const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
        for (char c : bytes) {
            if (alphabet.contains(c))
                post.base64 += c;
            else
                ++m_tunnelErrors;
        }
        Client *get = nullptr;
        for (const auto &other : m_clients) {
            if (!other->post && other->cookie == post.cookie)
                get = other.get();
        }
        const int whole = post.base64.size() / 4 * 4;
        if (!get || whole == 0)
            return;
        for (int at = 0; at < whole; at += 4)
            get->in += QByteArray::fromBase64(post.base64.mid(at, 4));
        post.base64.remove(0, whole);
        parse(*get);
    }

    void parse(Client &client)
    {
        for (;;) {
            if (client.in.startsWith('$')) {
                if (client.in.size() < 4)
                    return;
                const int length = (uchar(client.in[2]) << 8) | uchar(client.in[3]);
                if (client.in.size() < 4 + length)
                    return;
                Packet packet;
                packet.connection = client.number;
                packet.channel = uchar(client.in[1]);
                packet.length = length;
                const QByteArray rtp = client.in.mid(4, length);
                if (rtp.size() >= 12) {
                    packet.payloadType = uchar(rtp[1]) & 0x7F;
                    packet.sequence = (uchar(rtp[2]) << 8) | uchar(rtp[3]);
                    packet.timestamp = (uint32_t(uchar(rtp[4])) << 24) | (uint32_t(uchar(rtp[5])) << 16)
                        | (uint32_t(uchar(rtp[6])) << 8) | uint32_t(uchar(rtp[7]));
                    packet.ssrc = (uint32_t(uchar(rtp[8])) << 24) | (uint32_t(uchar(rtp[9])) << 16)
                        | (uint32_t(uchar(rtp[10])) << 8) | uint32_t(uchar(rtp[11]));
                    packet.payload = rtp.mid(12);
                }
                m_packets.push_back(packet);
                client.in.remove(0, 4 + length);
                continue;
            }
            const int end = client.in.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray request = client.in.left(end + 4);
            client.in.remove(0, end + 4);
            answer(client, request);
        }
    }

    void answer(Client &client, const QByteArray &request)
    {
        const QByteArray method = request.left(request.indexOf(' '));
        const QByteArray uri
            = request.mid(method.size() + 1, request.indexOf(' ', method.size() + 1) - method.size() - 1);
        const QRegularExpressionMatch cseq
            = QRegularExpression(QStringLiteral("CSeq: *(\\d+)"), QRegularExpression::CaseInsensitiveOption)
                  .match(QString::fromLatin1(request));
        QByteArray head = "RTSP/1.0 200 OK\r\nCSeq: " + cseq.captured(1).toLatin1() + "\r\n";
        QByteArray body;
        const QByteArray session = "Session: " + QByteArray::number(4711 + client.number) + "\r\n";
        const int channel = channelOf(client.number);
        if (method == "OPTIONS") {
            head += "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n";
        } else if (method == "DESCRIBE") {
            body = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=loopback\r\nt=0 0\r\nm=audio 0 RTP/AVP "
                + rtpmap.left(rtpmap.indexOf(' ')) + "\r\na=rtpmap:" + rtpmap + "\r\na=control:" + uri + "/track1\r\n";
            head += "Content-Type: application/sdp\r\nContent-Base: " + uri
                + "/\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        } else if (method == "SETUP") {
            head += session + "Transport: RTP/AVP/TCP;unicast;interleaved=" + QByteArray::number(channel) + '-'
                + QByteArray::number(channel + 1) + ";ssrc=" + QByteArray::number(ssrcOf(client.number), 16) + "\r\n";
        } else if (method == "PLAY" && refusePlay) {
            head = "RTSP/1.0 404 Not Found\r\nCSeq: " + cseq.captured(1).toLatin1() + "\r\n";
        } else if (method == "PLAY") {
            head += session + "Range: npt=0.000-\r\n";
            client.playing = true;
            ++m_plays;
        } else {
            head += session;
        }
        const QByteArray reply = head + "\r\n" + body;
        if (trickle) {
            startDribble(client, reply);
            return;
        }
        client.socket->write(reply);
        if (client.playing && !client.media)
            startMedia(client);
    }

    // The camera's own audio: 160 bytes of G.711 every 40 ms, so that the client's receive
    // time stays fresh.
    void startMedia(Client &client)
    {
        client.media = new QTimer(client.socket);
        QPointer<QTcpSocket> socket = client.socket;
        Client *c = &client;
        QObject::connect(client.media, &QTimer::timeout, client.socket, [socket, c] {
            if (!socket || socket->state() != QAbstractSocket::ConnectedState)
                return;
            QByteArray rtp(12, '\0');
            rtp[0] = char(0x80);
            rtp[1] = 0;
            rtp[2] = char(c->sequence >> 8);
            rtp[3] = char(c->sequence & 0xFF);
            const uint32_t ts = uint32_t(c->sequence) * 160;
            rtp[4] = char(ts >> 24);
            rtp[5] = char(ts >> 16);
            rtp[6] = char(ts >> 8);
            rtp[7] = char(ts);
            const uint32_t ssrc = ssrcOf(c->number);
            rtp[8] = char(ssrc >> 24);
            rtp[9] = char(ssrc >> 16);
            rtp[10] = char(ssrc >> 8);
            rtp[11] = char(ssrc);
            ++c->sequence;
            rtp += QByteArray(160, char(0xFF));
            QByteArray frame("$", 1);
            frame += char(channelOf(c->number));
            frame += char(rtp.size() >> 8);
            frame += char(rtp.size() & 0xFF);
            socket->write(frame + rtp);
        });
        client.media->start(40);
    }

    void startDribble(Client &client, const QByteArray &reply)
    {
        // The status line and a header that never ends.
        client.dribbled = reply.left(reply.indexOf("\r\n") + 2) + "X-Padding: ";
        if (client.dribble)
            return;
        client.dribble = new QTimer(client.socket);
        QPointer<QTcpSocket> socket = client.socket;
        Client *c = &client;
        QObject::connect(client.dribble, &QTimer::timeout, client.socket, [socket, c] {
            if (!socket)
                return;
            if (c->dribbled.isEmpty())
                c->dribbled = "a";
            socket->write(c->dribbled.left(1));
            c->dribbled.remove(0, 1);
        });
        client.dribble->start(100);
    }

    QTcpServer m_server;
    std::vector<std::shared_ptr<Client>> m_clients;
    QVector<Packet> m_packets;
    int m_connection = 0;
    int m_plays = 0;
    int m_tunnelErrors = 0;
};
