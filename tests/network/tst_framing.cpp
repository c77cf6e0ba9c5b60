// Framing, the command table's builders and the login builders, fed bytes directly.
#include "AsyncTcpCmdSocket.h"
#include "Framing.h"
#include "Login.h"
#include "MD5.h"
#include "ProtocolMasks.h"
#include "Requests.h"

#include <QCryptographicHash>
#include <QTest>

using namespace doroze;

namespace {

QByteArray bytesOf(const std::shared_ptr<clsBuffer> &buffer)
{
    return buffer ? QByteArray(reinterpret_cast<const char *>(buffer->GetPtr()), int(buffer->GetSize())) : QByteArray();
}

quint32 u32At(const QByteArray &bytes, int offset)
{
    return readU32(reinterpret_cast<const uint8_t *>(bytes.constData()) + offset);
}

struct Socket
{
    Socket(const std::string &session = "S-41")
        : socket(std::make_shared<clsDorozeAsyncTcpCmdSocket>(1, SOCKET_TYPE_COMMAND, io, 0))
    {
        socket->set_session_id(session);
    }
    asio::io_service io;
    std::shared_ptr<clsDorozeAsyncTcpCmdSocket> socket;
};

QByteArray loginPayload(const QByteArray &id, const QByteArray &password)
{
    QByteArray payload(96, '\0');
    writeU32(reinterpret_cast<uint8_t *>(payload.data()), 1);
    memcpy(payload.data() + 4, id.constData(), size_t(qMin(32, id.size())));
    memcpy(payload.data() + 36, password.constData(), size_t(qMin(32, password.size())));
    writeU32(reinterpret_cast<uint8_t *>(payload.data()) + 68, 0x01020304);
    return payload;
}

} // namespace

class tst_Framing : public QObject
{
    Q_OBJECT

private slots:
    void connectHeader_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<int>("kept");
        QTest::newRow("S-41") << QByteArray("S-41") << 4;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("71 characters") << QByteArray(71, 'x') << 71;
        QTest::newRow("80 characters are cut to 71") << QByteArray(80, 'y') << 71;
    }
    void connectHeader()
    {
        QFETCH(QByteArray, session);
        QFETCH(int, kept);
        uint8_t header[kConnectHeaderLength];
        makeConnectHeader(session.toStdString(), header);
        const QByteArray bytes(reinterpret_cast<const char *>(header), kConnectHeaderLength);
        QCOMPARE(bytes.left(4), QByteArray::fromHex("00003fa5"));
        QCOMPARE(bytes.mid(4, kept), session.left(kept));
        QCOMPARE(bytes.mid(4 + kept), QByteArray(72 - kept, '\0'));
    }

    // A keep-alive: 112 bytes with the connect header on a fresh connection, 36 after it.
    void keepAlive()
    {
        Socket s;
        const QByteArray first = bytesOf(s.socket->make_pkt_req_keep_alive());
        QCOMPARE(first.size(), 112);
        QCOMPARE(first.left(8), QByteArray::fromHex("00003fa5532d3431"));
        const QByteArray second = bytesOf(s.socket->make_pkt_req_keep_alive());
        QCOMPARE(second, QByteArray::fromHex("04000000000000000000000004000000") + QByteArray(20, '\0'));
        QCOMPARE(first.mid(76), second);
    }

    // Two packets built back to back before any write completes: only the first carries the
    // connect header (a second one mid-stream would mis-frame the device). A disconnect releases it.
    void connectHeaderClaimedOnce()
    {
        Socket s;
        QByteArray payload(60, '\x5a');
        const QByteArray first = bytesOf(s.socket->make_pkt_req_timeline({}, payload.data(), nullptr));
        const QByteArray second = bytesOf(s.socket->make_pkt_req_timeline({}, payload.data(), nullptr));
        QCOMPARE(first.size(), 172);
        QCOMPARE(second.size(), 96);
        QCOMPARE(u32At(second, 4), 60u);
        QCOMPARE(u32At(second, 24), 60u);
        s.socket->disconnect();
        QCOMPARE(bytesOf(s.socket->make_pkt_req_timeline({}, payload.data(), nullptr)).size(), 172);
    }

    void nullPayloadBuildsNothing()
    {
        Socket s;
        QVERIFY(!s.socket->make_pkt_req_device_info({}, nullptr, nullptr));
        QVERIFY(!s.socket->make_pkt_req_dummy_login({}, nullptr, nullptr));
        QVERIFY(!s.socket->make_pkt_req_MD5_login({}, nullptr, nullptr));
        // Nothing was claimed: the next packet still carries the header.
        QCOMPARE(bytesOf(s.socket->make_pkt_req_keep_alive()).size(), 112);
    }

    // Every row of the command table: code, fixed part and count rule, with count 0 and 3.
    // Each request code against the payload lengths of the protocol's command table, written
    // here as numbers (code, fixed part F, count offset and width, entry size E), not read from
    // the table the builders use.
    void commandTable_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<uint>("fixed");
        QTest::addColumn<uint>("countOffset");
        QTest::addColumn<int>("countWidth");
        QTest::addColumn<uint>("entrySize");
        struct Row
        {
            const char *name;
            uint code, fixed, countOffset;
            int countWidth;
            uint entrySize;
        };
        static const Row rows[] = {
            {"device_info", 0x2, 32, 0, 0, 0},
            {"media_info", 0x3, 32, 0, 0, 0},
            {"satellite_state", 0x5, 32, 0, 0, 0},
            {"channel_config", 0x7, 32, 2, 2, 368},
            {"device_config", 0x8, 40, 4, 4, 3184},
            {"division_control", 0x9, 48, 12, 4, 4},
            {"filelist", 0xa, 2116, 2112, 4, 1},
            {"file_control", 0xb, 2684, 0, 0, 0},
            {"Dxau_Login", 0xc, 96, 0, 0, 0},
            {"Arm_Status", 0xd, 1028, 0, 0, 0},
            {"Arm_Ctrl", 0xe, 1032, 0, 0, 0},
            {"frame", 0x1000, 56, 52, 4, 96},
            {"2way_audio", 0x1100, 64, 28, 4, 1},
            {"timeline", 0x2000, 60, 0, 0, 0},
            {"eventlist", 0x2100, 164, 160, 4, 4},
            {"eventcount", 0x2101, 176, 172, 4, 4},
            {"va_event_search", 0x2102, 60, 56, 4, 1080},
            {"thumbnail", 0x2200, 452, 0, 0, 0},
            {"pos_text_search", 0x2300, 60, 56, 4, 1080},
            {"system_log", 0x2400, 28, 0, 0, 0},
            {"playback_control", 0x3000, 36, 32, 4, 4},
            {"backup_size", 0x4000, 64, 60, 4, 96},
            {"backup_control", 0x4001, 204, 200, 4, 96},
            {"backup_data", 0x4002, 40, 0, 0, 0},
            {"disk_info", 0x4100, 64, 0, 0, 0},
            {"disk_control", 0x4101, 64, 0, 0, 0},
            {"live_event", 0x5000, 12, 8, 4, 4},
            {"alarm_inout_status", 0x5001, 64, 0, 0, 0},
            {"record_status", 0x5002, 64, 0, 0, 0},
            {"event_trigger", 0x5003, 32, 0, 0, 0},
            {"alarmout_control", 0x5200, 8, 0, 0, 0},
            {"alert_confirm", 0x5201, 16, 0, 0, 0},
            {"update_firmware", 0x5800, 64, 0, 0, 0},
            {"ptz_control", 0x6000, 88, 0, 0, 0},
            {"overlap_info", 0x7000, 20, 0, 0, 0},
            {"push_control", 0x8000, 24, 20, 4, 1},
            {"cam_status", 0x9000, 40, 0, 0, 0},
            {"cam_config", 0x9001, 24, 0, 0, 0},
            {"config_import", 0x10000, 336, 332, 4, 1},
            {"config_export", 0x10001, 300, 0, 0, 0},
            {"cam_list", 0x20000, 36, 0, 0, 0},
            {"cam_register", 0x20001, 40, 4, 4, 2736},
            {"shell_cmd", 0x30000, 1076, 0, 0, 0},
        };
        // Every code the builders know is held against a row here.
        QCOMPARE(sizeof rows / sizeof rows[0], kCommandTableSize);
        for (const Row &row : rows)
            QTest::newRow(row.name) << row.code << row.fixed << row.countOffset << row.countWidth << row.entrySize;
    }
    void commandTable()
    {
        QFETCH(uint, code);
        QFETCH(uint, fixed);
        QFETCH(uint, countOffset);
        QFETCH(int, countWidth);
        QFETCH(uint, entrySize);
        for (uint32_t count : {0u, 3u}) {
            const uint32_t expected = fixed + (countWidth ? count * entrySize : 0);
            QByteArray payload(int(expected) + 16, '\x11');
            if (countWidth == 2) {
                payload[int(countOffset)] = char(count);
                payload[int(countOffset) + 1] = 0;
            } else if (countWidth == 4) {
                writeU32(reinterpret_cast<uint8_t *>(payload.data()) + countOffset, count);
            } else if (code == kFileControlCode) {
                writeU32(reinterpret_cast<uint8_t *>(payload.data()) + 4, 0);
            }
            Socket s;
            s.socket->make_pkt_req_keep_alive(); // the connect header has gone
            const QByteArray packet = bytesOf(s.socket->make_pkt_req_by_code(code, payload.constData()));
            QCOMPARE(u32At(packet, 0), code);
            QCOMPARE(u32At(packet, 4), expected);
            QCOMPARE(u32At(packet, 12), 4u);
            QCOMPARE(u32At(packet, 24), expected);
            QCOMPARE(u32At(packet, 28), 0u);
            QCOMPARE(packet.size(), int(36 + expected));
            QCOMPARE(packet.mid(36), payload.left(int(expected)));
        }
    }

    // The channel-config count is 16 bits: byte 4 of the payload does not count.
    void channelConfigCountIs16Bits()
    {
        QByteArray payload(32 + 368 * 2, '\0');
        payload[2] = 2;
        payload[4] = 7;
        Socket s;
        QCOMPARE(u32At(bytesOf(s.socket->make_pkt_req_channel_config({}, payload.data(), nullptr)), 76 + 4),
                 32u + 368u * 2);
    }

    void fileControl_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<qint32>("selector");
        QTest::addColumn<quint32>("length");
        QTest::newRow("type 2, selector 1: grows") << 2u << 1 << 3684u;
        QTest::newRow("selector 0") << 2u << 0 << 2684u;
        QTest::newRow("negative selector") << 2u << -1 << 2684u;
        QTest::newRow("type 1") << 1u << 1 << 2684u;
    }
    void fileControl()
    {
        QFETCH(quint32, type);
        QFETCH(qint32, selector);
        QFETCH(quint32, length);
        QByteArray payload(3684, '\0');
        auto *p = reinterpret_cast<uint8_t *>(payload.data());
        writeU32(p + 4, type);
        writeU32(p + 136, uint32_t(selector));
        writeU32(p + 276, 1000);
        Socket s;
        QCOMPARE(u32At(bytesOf(s.socket->make_pkt_req_file_control({}, payload.data(), nullptr)), 76 + 4), length);
    }

    void emptyFrameRequest()
    {
        auto *request = new_nv<apiRequestFrame_, apiMediaFrame_>(0);
        Socket s;
        const QByteArray packet = bytesOf(s.socket->make_pkt_req_frame({}, request, nullptr));
        QCOMPARE(u32At(packet, 76 + 4), 56u);
        QCOMPARE(packet.size(), 76 + 36 + 56);
        delete_nv<char>(reinterpret_cast<char *>(request));
    }

    void cutter_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("length");
        const QByteArray header60 = QByteArray::fromHex("02000080"
                                                        "3c000000")
            + QByteArray(28, '\0');
        const QByteArray empty = QByteArray::fromHex("04000080"
                                                     "00000000")
            + QByteArray(28, '\0');
        QTest::newRow("35 bytes") << QByteArray(35, '\0') << int(CutStatus::NeedMore) << 0;
        QTest::newRow("header only frame") << empty << int(CutStatus::Frame) << 36;
        QTest::newRow("half payload") << header60 + QByteArray(30, 'x') << int(CutStatus::NeedMore) << 0;
        QTest::newRow("one and a half frames")
            << header60 + QByteArray(60, 'x') + header60.left(10) << int(CutStatus::Frame) << 96;
        QTest::newRow("10 MiB frame fits") << QByteArray::fromHex("01000080"
                                                                  "dcff9f00")
                + QByteArray(28, '\0') << int(CutStatus::NeedMore)
                                           << 0;
        QTest::newRow("over 10 MiB") << QByteArray::fromHex("01000080"
                                                            "ddff9f00")
                + QByteArray(28, '\0')
                                     << int(CutStatus::Oversize) << 0;
        QTest::newRow("length 0xffffffff") << QByteArray::fromHex("01000080"
                                                                  "ffffffff")
                + QByteArray(28, '\0') << int(CutStatus::Oversize)
                                           << 0;
    }
    void cutter()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, status);
        QFETCH(int, length);
        const CutResult cut = cutFrame(reinterpret_cast<const uint8_t *>(stream.constData()), size_t(stream.size()));
        QCOMPARE(int(cut.status), status);
        if (cut.status == CutStatus::Frame)
            QCOMPARE(int(cut.frameLength), length);
    }

    void unmask_data()
    {
        QTest::addColumn<quint32>("command");
        QTest::addColumn<int>("payloadLength");
        QTest::addColumn<int>("markerOffset");
        QTest::addColumn<int>("marker");
        QTest::addColumn<int>("stretch"); // -1: unchanged
        QTest::newRow("frame 0x80001001 marked") << 0x80001001u << 400 << 108 << 1 << 124;
        QTest::newRow("frame 0x80001004 marked") << 0x80001004u << 174 << 108 << 1 << 124;
        QTest::newRow("frame marker 0") << 0x80001001u << 400 << 108 << 0 << -1;
        QTest::newRow("frame marker 2") << 0x80001000u << 400 << 108 << 2 << -1;
        QTest::newRow("frame 150 bytes") << 0x80001001u << 150 << 108 << 1 << -1;
        QTest::newRow("frame 173 bytes") << 0x80001002u << 173 << 108 << 1 << -1;
        QTest::newRow("thumbnail marked") << 0x80002200u << 452 << 37 << 1 << 40;
        QTest::newRow("thumbnail 89 bytes") << 0x80002200u << 89 << 37 << 1 << -1;
        QTest::newRow("other answer") << 0x80000002u << 400 << 108 << 1 << -1;
    }
    void unmask()
    {
        QFETCH(quint32, command);
        QFETCH(int, payloadLength);
        QFETCH(int, markerOffset);
        QFETCH(int, marker);
        QFETCH(int, stretch);
        QByteArray packet(36 + payloadLength, '\0');
        for (int i = 36; i < packet.size(); ++i)
            packet[i] = char(i * 7);
        auto *p = reinterpret_cast<uint8_t *>(packet.data());
        writeU32(p, command);
        writeU32(p + 4, uint32_t(payloadLength));
        p[36 + markerOffset] = uint8_t(marker);
        const QByteArray before(packet.constData(), packet.size()); // a deep copy: p writes in place
        const bool changed = unmaskAnswer(p, size_t(packet.size()));
        QCOMPARE(changed, stretch >= 0);
        for (int i = 0; i < packet.size(); ++i) {
            const int inStretch = i - 36 - stretch;
            if (stretch >= 0 && inStretch >= 0 && inStretch < 50)
                QCOMPARE(uint8_t(packet[i]), uint8_t(uint8_t(before[i]) ^ kFrameHeaderMask[inStretch]));
            else
                QCOMPARE(packet[i], before[i]);
        }
    }

    void md5Vectors_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("80 digits") << QByteArray("1234567890").repeated(8)
                                   << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
    }
    void md5Vectors()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, digest);
        MD5_CTX context;
        MD5Init(&context);
        MD5Update(&context, reinterpret_cast<const unsigned char *>(input.constData()), uint32_t(input.size()));
        unsigned char out[16];
        MD5Final(out, &context);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16).toHex(), digest);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&context), sizeof context),
                 QByteArray(sizeof context, '\0'));
    }

    void probe()
    {
        Socket s;
        QByteArray payload = loginPayload("admin", "secret");
        const QByteArray first = bytesOf(s.socket->make_pkt_req_dummy_login({}, payload.data(), nullptr));
        QCOMPARE(first.size(), 208);
        const QByteArray body = first.mid(112);
        QCOMPARE(body.mid(4, 64), QByteArray(64, '\0'));
        QCOMPARE(int(body[73]), 1);
        QCOMPARE(u32At(body, 0), 1u);
        QCOMPARE(u32At(body, 68), 0x01020304u);
        QByteArray again = loginPayload("admin", "secret");
        QCOMPARE(bytesOf(s.socket->make_pkt_req_dummy_login({}, again.data(), nullptr)).size(), 132);
    }

    // The real logins always carry the connect header, also after one has gone.
    void realLoginsCarryHeader()
    {
        Socket s;
        s.socket->make_pkt_req_keep_alive();
        QByteArray plain = loginPayload("admin", "secret");
        const QByteArray packet = bytesOf(s.socket->make_pkt_req_login({}, plain.data(), nullptr));
        QCOMPARE(packet.size(), 208);
        QCOMPARE(packet.mid(112), loginPayload("admin", "secret"));

        QByteArray masked = loginPayload("admin", "secret");
        const QByteArray zovero = bytesOf(s.socket->make_pkt_req_zovero_type_login({}, masked.data(), nullptr));
        QCOMPARE(zovero.size(), 208);
        QByteArray fields = zovero.mid(112);
        applyCredentialMask(reinterpret_cast<uint8_t *>(fields.data()) + 4);
        applyCredentialMask(reinterpret_cast<uint8_t *>(fields.data()) + 36);
        QCOMPARE(fields, loginPayload("admin", "secret"));
    }

    void digestLogin_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("deviceNonce");
        QTest::newRow("own nonce") << QByteArray("admin") << false;
        QTest::newRow("device nonce") << QByteArray("admin") << true;
        QTest::newRow("32-character id") << QByteArray("abcdefghijklmnopqrstuvwxyz012345") << true;
    }
    void digestLogin()
    {
        QFETCH(QByteArray, id);
        QFETCH(bool, deviceNonce);
        Socket s;
        QByteArray payload = loginPayload(id, "pw-32-characters-long-0123456789");
        QByteArray nonce = QByteArray("nonce") + QByteArray(1, '\0') + QByteArray("after-zero-1234");
        QCOMPARE(nonce.size(), 21);
        const QByteArray packet
            = bytesOf(s.socket->make_pkt_req_MD5_login({}, payload.data(), deviceNonce ? nonce.data() : nullptr));
        QCOMPARE(packet.size(), deviceNonce ? 636 : 532);
        QCOMPARE(u32At(packet, 76 + 4), deviceNonce ? 524u : 420u);
        QCOMPARE(u32At(packet, 76 + 24), 96u);
        QCOMPARE(u32At(packet, 76 + 28), deviceNonce ? 428u : 324u);
        QByteArray body = packet.mid(112, 96);
        QCOMPARE(body.mid(36, 32), QByteArray(32, '\0'));
        applyCredentialMask(reinterpret_cast<uint8_t *>(body.data()) + 4);
        QCOMPARE(body.mid(4, 32), loginPayload(id, "").mid(4, 32));
        int blockAt = 112 + 96;
        if (deviceNonce) {
            QCOMPARE(u32At(packet, blockAt), 1u);
            QCOMPARE(u32At(packet, blockAt + 4), 324u);
            QCOMPARE(packet.mid(blockAt + 8, 96), QByteArray(96, '\0'));
            blockAt += 104;
        }
        const QByteArray block = packet.mid(blockAt, 324);
        QByteArray nonceText;
        if (deviceNonce) {
            QCOMPARE(block.left(20), nonce.left(20));
            nonceText = "nonce";
        } else {
            for (char c : block.left(20))
                QVERIFY(c >= 'a' && c <= 'z');
            nonceText = block.left(20);
        }
        const QByteArray input = id + ':' + nonceText + ':' + "pw-32-characters-long-0123456789";
        QCOMPARE(block.mid(36, 32), QCryptographicHash::hash(input, QCryptographicHash::Md5).toHex());
        QCOMPARE(block.mid(68), QByteArray(324 - 68, '\0'));
    }
};

QTEST_GUILESS_MAIN(tst_Framing)
#include "tst_framing.moc"
