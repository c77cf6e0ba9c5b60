// The discovery library in process: its records, the configuration-text parser, the broadcast
// messages, the facade and the callback's withdrawal while reports run.
#include "devfinder/DevFinder.h"
#include "devfinder/DeviceInfo.h"
#include "devfinder/DorozeDevice.h"
#include "devfinder/DorozeMessage.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// The field of a parsed record by name, as text, so that one table covers every field.
QString field(const QDeviceInfo &info, const QString &name)
{
    // Numbers and flags become decimal text, so a flag reads "1" or "0" in the expected column.
    if (name == QLatin1String("address"))
        return info.address;
    if (name == QLatin1String("deviceName"))
        return info.deviceName;
    if (name == QLatin1String("modelName"))
        return info.modelName;
    if (name == QLatin1String("macAddress"))
        return info.macAddress;
    if (name == QLatin1String("ptzOption"))
        return info.ptzOption;
    if (name == QLatin1String("supportPtz"))
        return QString::number(info.supportPtz);
    if (name == QLatin1String("enableSsl"))
        return QString::number(info.enableSsl);
    if (name == QLatin1String("webPort"))
        return QString::number(info.webPort);
    if (name == QLatin1String("streamPort"))
        return QString::number(info.streamPort);
    if (name == QLatin1String("modelType"))
        return QString::number(info.modelType);
    if (name == QLatin1String("options"))
        return info.options;
    if (name == QLatin1String("supportFishEye"))
        return QString::number(info.supportFishEye);
    // Joined values let one row check two members that are set together, as in "L2/7" for a lens
    // name and its code.
    if (name == QLatin1String("fisheyeLens"))
        return info.fisheyeLens + QLatin1Char('/') + QString::number(info.fisheyeLensCode);
    if (name == QLatin1String("wiperWasher"))
        return QString::number(info.supportWiper) + QString::number(info.supportWasher);
    if (name == QLatin1String("vaType"))
        return QString::number(info.vaType) + QLatin1Char('/') + info.vaOption;
    if (name == QLatin1String("authModes"))
        return QString::number(info.webAuthMode) + QLatin1Char('/') + QString::number(info.apiAuthMode);
    // The six characters of "param:" are cut off to leave the key. A missing key gives its own
    // marker, because an empty text is also what a key stored without a value returns; the "line
    // without =" row needs that difference.
    if (name.startsWith(QLatin1String("param:")))
        return info.params.contains(name.mid(6)) ? info.getParamValueToString(name.mid(6), QString())
                                                 : QStringLiteral("<absent>");
    if (name == QLatin1String("paramKeys"))
        return QStringList(info.params.keys()).join(QLatin1Char(','));
    // The digits after the seven characters of "stream:" are the stream's key. The false return of
    // getStreamInfo becomes a text, so a row can expect that no stream is there.
    if (name.startsWith(QLatin1String("stream:"))) {
        _STREAMINFO stream;
        if (!info.getStreamInfo(uint8_t(name.mid(7).toUInt()), stream))
            return QStringLiteral("<none>");
        // Empty codec and resolution still leave their separating blanks, so a stream with only an
        // address reads "a   fps0 rc0 ch0", with three blanks after the a.
        return QStringLiteral("%1 %2 %3 fps%4 rc%5 ch%6")
            .arg(stream.uri, stream.codec, stream.resolution)
            .arg(stream.fps)
            .arg(stream.rateControl)
            .arg(stream.channel);
    }
    // A misspelt field name in a row fails with this text instead of matching an expected empty
    // value.
    return QStringLiteral("<unknown field %1>").arg(name);
}

// Reads the message code from the first four bytes, which the caller must make sure exist: EC 03
// 00 00 gives 1004.
uint32_t code(const QByteArray &message)
{
    uint32_t value = 0;
    std::memcpy(&value, message.constData(), 4); // the machine here is little-endian, as the wire
    return value;
}

// Builds a device's answer by laying each text at its field's offset in a zeroed buffer of 740
// bytes. The texts are copied without a terminator and without a length check: the zero fill ends
// them, and a row must keep each text inside its field.
QByteArray answerWith(const QList<QPair<DorozeMessage::Field, QByteArray>> &texts, int size = 740)
{
    QByteArray message(740, '\0');
    for (const auto &text : texts)
        std::memcpy(message.data() + text.first.offset, text.second.constData(), size_t(text.second.size()));
    // Only the stated size shrinks, while the buffer keeps its 740 bytes. With a size of 100,
    // texts beyond that point are still in memory, so a reader that ignored the size would find
    // them and fail the "100 bytes" row.
    return DorozeMessage::Answer(message.constData(), size_t(size));
}

// A searcher that reports from a thread of its own, for the callback's withdrawal.
class ReportingSearcher : public IDeviceInfo
{
public:
    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *, unsigned long long, _RT_DEVICEINFO &) override { return nullptr; }
    // The flag is cleared before the thread starts, or a stop left from an earlier run would end
    // the loop at once. A second start needs StopDiscovery first, since assigning to a std::thread
    // that is still joinable terminates the program.
    bool StartDiscovery(bool, QString, QString, unsigned int) override
    {
        m_stop = false;
        m_worker = std::thread([this] {
            while (!m_stop) {
                // The record lives for one turn of the loop, so a callback may use the pointer
                // only until it returns.
                _DEVICE_INFO_T record;
                Report(&record);
            }
        });
        return true;
    }
    // Raises the flag and then waits for the loop to end, so no report is running once this
    // returns to another thread. Called from the reporting thread itself it skips the join,
    // because a thread cannot wait for its own end. A repeated call finds nothing to join.
    bool StopDiscovery() override
    {
        m_stop = true;
        if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
            m_worker.join();
        return true;
    }
    bool RequestMaintenance(unsigned short, _CONNECTION_INFO_T *) override { return false; }
    bool RequestAssignIp(_CONNECTION_INFO_T *, QString, QString, QString) override { return false; }
    void run() override { }
};

// Counts reports on the searcher's thread while the test reads the counters on its own, hence the
// atomics. The pointer and removeSelf are plain members and must be set before the callback can
// receive a report.
class CountingCallback : public IDeviceInfoCallback
{
public:
    // The callback owns the record it is handed here and has to free it.
    void onDeviceInfo(unsigned char, QDeviceInfo *info) override { delete info; }
    void onDiscovery(_DEVICE_INFO_T *) override
    {
        ++calls;
        if (withdrawn)
            ++late; // a report that began after RemoveCallback returned
        // Runs inside the report that the searcher is delivering, which is the case where waiting
        // for running reports to finish would never end.
        if (searcher && removeSelf)
            searcher->RemoveCallback(this);
    }
    std::atomic<int> calls {0};
    std::atomic<int> late {0};
    std::atomic<bool> withdrawn {false};
    IDeviceInfo *searcher = nullptr;
    bool removeSelf = false;
};

} // namespace

class tst_DevFinder : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. The default account is shared
    // by the whole process, so the one set in recordDefaults would otherwise show up in records of
    // later tests.
    void cleanup() { DevFinderRecords::SetDefaultAccount(QString(), QString()); }

    void recordDefaults();
    void recordTextsAreCut();
    void parser_data();
    void parser();
    void streamsAreKeptOnce();
    void recorderIgnoresCameraKeys();
    void discoveryRequest();
    void maintenanceRequests_data();
    void maintenanceRequests();
    void assignIpRequest();
    void answerReading_data();
    void answerReading();
    void facadeKinds();
    void holderKeepsOneFacade();
    void removeCallbackWaitsForReports();
    void callbackWithdrawsItself();
    void basicLoginOnlyOverTls();
    void readOnTheEventThreadLetsEventsRun();
};

void tst_DevFinder::recordDefaults()
{
    // The account has to be set before the records are made: they pick it up on construction, and
    // nothing below assigns a login to them.
    DevFinderRecords::SetDefaultAccount(QStringLiteral("admin"), QStringLiteral("1234"));
    _DEVICE_INFO_T record;
    QCOMPARE(DevFinderRecords::FieldText(record.loginId), QByteArray("admin"));
    QCOMPARE(DevFinderRecords::FieldText(record.loginPassword), QByteArray("1234"));
    QCOMPARE(record.rtspPort, uint16_t(554));
    QCOMPARE(record.webPort, uint16_t(80));
    QCOMPARE(record.sslPort, uint16_t(443));
    QCOMPARE(record.webMode, uint16_t(2));
    QCOMPARE(record.valid, uint8_t(0));
    QCOMPARE(DevFinderRecords::FieldText(record.reserved1), QByteArray());

    QDeviceInfo info;
    QCOMPARE(info.loginId, QStringLiteral("admin"));
    QCOMPARE(info.loginPassword, QStringLiteral("1234"));
    QCOMPARE(info.streamPort, uint16_t(554));
    QCOMPARE(info.webMode, uint16_t(2));

    _CONNECTION_INFO_T conn;
    QCOMPARE(conn.webPort, uint16_t(80));
    QCOMPARE(conn.sslPort, uint16_t(443));
    QVERIFY(!conn.enableSsl);
}

void tst_DevFinder::recordTextsAreCut()
{
    _DEVICE_INFO_T record;
    // Of 40 letters 31 are kept, and index 31 holds the terminating zero, so a text that is too
    // long is cut and never left open.
    DevFinderRecords::CopyText(record.macAddress, QByteArray(40, 'A'));
    QCOMPARE(DevFinderRecords::FieldText(record.macAddress), QByteArray(31, 'A'));
    QCOMPARE(record.macAddress[31], '\0');
    // The explicit length 5 brings the zero in the middle into the array; without it the literal
    // would end at "ab". The field still holds 31 letters from the copy above, and none of them
    // may show behind the shorter text.
    DevFinderRecords::CopyText(record.macAddress, QByteArray("ab\0cd", 5));
    QCOMPARE(DevFinderRecords::FieldText(record.macAddress), QByteArray("ab"));
}

// Each row feeds one text to a fresh QDeviceInfo and names the single field to compare, in the
// spelling that the field() helper knows.
void tst_DevFinder::parser_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // These three rows separate the cases of a port: a written 0 stays 0, a missing key leaves the
    // default 80, and a value that is no number becomes 0 and not the default.
    QTest::newRow("http port 0") << QByteArray("http_port=0") << "webPort"
                                 << "0";
    QTest::newRow("http port missing") << QByteArray("ipv4=1.2.3.4") << "webPort"
                                       << "80";
    QTest::newRow("http port not a number") << QByteArray("http_port=eighty") << "webPort"
                                            << "0";
    // Stream addresses carry queries: the value is kept whole.
    QTest::newRow("value with =") << QByteArray("ch1_strm1_uri=rtsp://h/s?a=1&b=2") << "param:ch1_strm1_uri"
                                  << "rtsp://h/s?a=1&b=2";
    QTest::newRow("| ends a line") << QByteArray("device_name=Gate|model=KD-1") << "paramKeys"
                                   << "device_name,model";
    QTest::newRow("line without =") << QByteArray("lonely\nipv4=1.1.1.1") << "param:lonely"
                                    << "";
    // A leading = does not make an empty key: it is skipped, and "after" becomes a key with an
    // empty value.
    QTest::newRow("line starting with =") << QByteArray("=after") << "param:after"
                                          << "";
    // A run of = directly after the key counts as one separator, whereas an = further on belongs
    // to the value, as in the stream address above.
    QTest::newRow("two = in a row") << QByteArray("device_name==Gate") << "deviceName"
                                    << "Gate";
    QTest::newRow("only =") << QByteArray("===\r\n=") << "paramKeys"
                            << "";
    // The key here is " ipv4" with its blank, which is not the key "ipv4", so the address stays
    // empty.
    QTest::newRow("keys keep spaces") << QByteArray(" ipv4=1.1.1.1") << "address"
                                      << "";
    // The letters NVR are found inside a longer word, but only in upper case: "KeNVR" gives 1 and
    // "kenvr" gives 0.
    QTest::newRow("NVR model type") << QByteArray("model_type=KeNVR") << "modelType"
                                    << "1";
    QTest::newRow("nvr in lower case") << QByteArray("model_type=kenvr") << "modelType"
                                       << "0";
    // The customer's model name wins although its line comes second; "model" is used when that key
    // is missing.
    QTest::newRow("customer model first") << QByteArray("model=A\nmodel_customer=B") << "modelName"
                                          << "B";
    QTest::newRow("model fallback") << QByteArray("model=A") << "modelName"
                                    << "A";
    // M_PTZ decides the option text whether it stands before or after PTZ, so both orders expect
    // "m" and not "p".
    QTest::newRow("PTZ then M_PTZ") << QByteArray("options=PTZ M_PTZ\nptz_option=p\nm_ptz_option=m") << "ptzOption"
                                    << "m";
    QTest::newRow("M_PTZ then PTZ") << QByteArray("options=M_PTZ PTZ\nptz_option=p\nm_ptz_option=m") << "ptzOption"
                                    << "m";
    QTest::newRow("BUILTIN_PTZ falls back") << QByteArray("options=BUILTIN_PTZ\nptz_option=p") << "ptzOption"
                                            << "p";
    // The two uses of the word differ in case handling: lower-case "ptz" switches supportPtz on,
    // yet selects no option text.
    QTest::newRow("lower-case ptz: no option") << QByteArray("options=ptz\nptz_option=p") << "ptzOption"
                                               << "";
    QTest::newRow("lower-case ptz supports") << QByteArray("options=ptz") << "supportPtz"
                                             << "1";
    // The word ssl in the options counts only while https_mode is missing. Once a mode is given it
    // decides alone: 2 switches SSL off despite the word, 1 switches it on without the word, and
    // the text "HTTPS" leaves it off.
    QTest::newRow("ssl word, no mode") << QByteArray("options=ssl") << "enableSsl"
                                       << "1";
    QTest::newRow("ssl word, mode 2") << QByteArray("options=SSL\nhttps_mode=2") << "enableSsl"
                                      << "0";
    QTest::newRow("https mode 1") << QByteArray("https_mode=1") << "enableSsl"
                                  << "1";
    QTest::newRow("https mode text") << QByteArray("https_mode=HTTPS") << "enableSsl"
                                     << "0";
    // Without lens keys a fisheye camera gets the name "default" and the code 1.
    QTest::newRow("fisheye") << QByteArray("options=FishEye") << "fisheyeLens"
                             << "default/1";
    QTest::newRow("fisheye lens") << QByteArray("options=FISHEYE\nfisheye_lens_model=L2\nfisheye_lens_model_code=7")
                                  << "fisheyeLens"
                                  << "L2/7";
    QTest::newRow("wiper and washer") << QByteArray("options=WIPER Washer") << "wiperWasher"
                                      << "11";
    QTest::newRow("no options: no wiper") << QByteArray("") << "wiperWasher"
                                          << "00";
    // With both keys present vca_option wins and gives type 1 with its text; va_iv_option alone
    // gives type 2.
    QTest::newRow("vca option") << QByteArray("vca_option=x\nva_iv_option=y") << "vaType"
                                << "1/x";
    QTest::newRow("va iv option") << QByteArray("va_iv_option=y") << "vaType"
                                  << "2/y";
    // Bare digits are split into pairs and joined with colons. The case of the letters is kept, as
    // the lower-case row below shows.
    QTest::newRow("twelve hex digits") << QByteArray("mac=001A2B3C4D5E") << "macAddress"
                                       << "00:1A:2B:3C:4D:5E";
    QTest::newRow("colon form") << QByteArray("mac=00:1a:2b:3c:4d:5e") << "macAddress"
                                << "00:1a:2b:3c:4d:5e";
    // A pair that is not hexadecimal makes no MAC address, not a half one.
    QTest::newRow("not hexadecimal") << QByteArray("mac=00:GG") << "macAddress"
                                     << "";
    // The first pair "00" is good and the second, "1" with a form feed, is not, so the whole
    // address is dropped along with the good pair.
    QTest::newRow("white space in a pair") << QByteArray("mac=001\f") << "macAddress"
                                           << "";
    QTest::newRow("one character") << QByteArray("mac=0") << "macAddress"
                                   << "";
    // A last digit without a partner is left out: 001A2 gives the pairs 00 and 1A. A single
    // character therefore has no pair at all and gives an empty address.
    QTest::newRow("odd last digit") << QByteArray("mac=001A2") << "macAddress"
                                    << "00:1A";
    // http_must_digest replaces the web mode, 3 instead of 1, and leaves the API mode at 2.
    QTest::newRow("digest first") << QByteArray("http_must_digest=3\nauth_web=1\nauth_api=2") << "authModes"
                                  << "3/2";
    QTest::newRow("auth web") << QByteArray("auth_web=1|auth_api=2") << "authModes"
                              << "1/2";
    QTest::newRow("rtsp port") << QByteArray("rtsp_port=8554") << "streamPort"
                               << "8554";
    // A recorder takes its stream port from tcp_stream_port, and the rtsp_port of 1 is passed
    // over.
    QTest::newRow("recorder stream port")
        << QByteArray("model_type=NVR\ntcp_stream_port=9000\nrtsp_port=1") << "streamPort"
        << "9000";
    // Unreadable bytes and empty lines neither fail the parse nor disturb the defaults.
    QTest::newRow("garbage") << QByteArray("\x01\x02=\xff\xfe|||\n\n") << "webPort"
                             << "80";
    // Four streams of two channels: keys 0 to 3 in channel order; 300 fps keeps its low 8 bits.
    const QByteArray streams("total_ch=2\ntotal_strm=2\nch1_strm1_uri=a\nch1_strm2_uri=b\nch2_strm1_uri=c\n"
                             "ch2_strm2_uri=d\nch2_strm2_codec=H264\nch2_strm2_res=1920x1080\nch2_strm2_fps=300\n"
                             "ch2_strm2_ratecontrol=vbr\nch1_strm1_ratecontrol=CBR");
    // The key is the channel less one, times the streams per channel, plus the stream less one:
    // ch2_strm2 gives 1 * 2 + 1 = 3. The stored channel also counts from 0. CBR reads as 0, the
    // same as no rate control at all.
    QTest::newRow("stream 0") << streams << "stream:0"
                              << "a   fps0 rc0 ch0";
    QTest::newRow("stream 1") << streams << "stream:1"
                              << "b   fps0 rc0 ch0";
    QTest::newRow("stream 2") << streams << "stream:2"
                              << "c   fps0 rc0 ch1";
    // The frame rate 300 is 256 + 44, so 44 remains; "vbr" in lower case gives rate control 2.
    QTest::newRow("stream 3") << streams << "stream:3"
                              << "d H264 1920x1080 fps44 rc2 ch1";
    QTest::newRow("stream 4 absent") << streams << "stream:4"
                                     << "<none>";
}

void tst_DevFinder::parser()
{
    // The fetched variable named field hides the helper of the same name, which is why the
    // comparison calls ::field.
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QDeviceInfo info;
    // The parser reports success for every row, the empty text and the garbage included.
    QVERIFY(info.readDeviceInfo(text));
    QCOMPARE(::field(info, field), expected);
}

void tst_DevFinder::streamsAreKeptOnce()
{
    QDeviceInfo info;
    _STREAMINFO first;
    first.uri = QStringLiteral("first");
    _STREAMINFO second;
    second.uri = QStringLiteral("second");
    // 0x105 is 256 + 5, so this stream lands on key 5. The second one meets a taken key and is
    // dropped, not written over the first.
    info.setStreamInfo(0x105, first); // the low 8 bits are the key
    info.setStreamInfo(5, second);
    _STREAMINFO read;
    read.uri = QStringLiteral("untouched");
    // A failed lookup must leave the caller's stream as it was, which the preset text makes
    // visible.
    QVERIFY(!info.getStreamInfo(6, read));
    QCOMPARE(read.uri, QStringLiteral("untouched"));
    QVERIFY(info.getStreamInfo(5, read));
    QCOMPARE(read.uri, QStringLiteral("first"));
}

void tst_DevFinder::recorderIgnoresCameraKeys()
{
    QDeviceInfo info;
    // The camera keys are all filled in on purpose, so an empty result proves that the model type
    // made the parser pass over them. The channel count is still read.
    info.readDeviceInfo("model_type=NVR\noptions=PTZ SSL FISHEYE wiper\ntotal_ch=4\ntotal_strm=1\nch1_strm1_uri=x");
    QVERIFY(info.options.isEmpty());
    QVERIFY(!info.supportPtz && !info.supportFishEye && !info.supportWiper && !info.enableSsl);
    QVERIFY(info.streams.isEmpty());
    QCOMPARE(info.maxChannel, 4);
}

void tst_DevFinder::discoveryRequest()
{
    // The message starts with code 1000, E8 03 in little-endian order. Of the argument 0x0D5A5AA1
    // only the top byte 0D and the bottom byte A1 appear in the last four bytes, between two
    // zeros.
    const QByteArray request = DorozeMessage::DiscoveryRequest(0x0D5A5AA1);
    QCOMPARE(request.size(), 480);
    QCOMPARE(request.left(4), QByteArray::fromHex("e8030000"));
    QCOMPARE(request.mid(476, 4), QByteArray::fromHex("000da100"));
    // Blanking the two spans already checked and comparing the rest with zeros catches a stray
    // byte anywhere else in the request.
    QByteArray rest = request;
    rest.replace(0, 4, QByteArray(4, '\0')).replace(476, 4, QByteArray(4, '\0'));
    QCOMPARE(rest, QByteArray(480, '\0'));
}

void tst_DevFinder::maintenanceRequests_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("codeBytes");
    // The expected bytes are the codes in little-endian order: 1006 for the reboot, 1010 for the
    // reset and 1012 for the factory default.
    QTest::newRow("reboot") << int(DorozeMessage::Reboot) << QByteArray::fromHex("ee030000");
    QTest::newRow("reset") << int(DorozeMessage::Reset) << QByteArray::fromHex("f2030000");
    QTest::newRow("factory default") << int(DorozeMessage::FactoryDefault) << QByteArray::fromHex("f4030000");
}

void tst_DevFinder::maintenanceRequests()
{
    QFETCH(int, code);
    QFETCH(QByteArray, codeBytes);
    const QByteArray message = DorozeMessage::MaintenanceRequest(
        DorozeMessage::Code(code), QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("127.0.1.11"));
    QCOMPARE(message.size(), 480);
    QCOMPARE(message.left(4), codeBytes);
    QCOMPARE(DorozeMessage::Text(message, DorozeMessage::kMac), QByteArray("00:1A:2B:3C:4D:5E"));
    QCOMPARE(DorozeMessage::Text(message, DorozeMessage::kAddress), QByteArray("127.0.1.11"));
}

void tst_DevFinder::assignIpRequest()
{
    const QByteArray message = DorozeMessage::AssignIpRequest(
        QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("127.0.1.11"), QStringLiteral("127.0.1.50"),
        QStringLiteral("255.255.255.0"), QStringLiteral("127.0.1.254"));
    QCOMPARE(message.size(), 740);
    QCOMPARE(code(message), uint32_t(1004));
    // Each length takes in the terminating zero, 10 characters plus one here, so the comparison
    // also proves that the field is closed. The new address, the mask and the gateway sit at 368,
    // 676 and 708.
    QCOMPARE(message.mid(368, 11), QByteArray("127.0.1.50\0", 11));
    QCOMPARE(message.mid(676, 14), QByteArray("255.255.255.0\0", 14));
    QCOMPARE(message.mid(708, 12), QByteArray("127.0.1.254\0", 12));
    // A text longer than its span keeps the field's terminating zero.
    const QByteArray cut
        = DorozeMessage::AssignIpRequest(QString(40, QLatin1Char('M')), QString(), QString(), QString(), QString());
    // Only 19 of the 40 letters fit, and byte 151 stays zero.
    QCOMPARE(DorozeMessage::Text(cut, DorozeMessage::kMac), QByteArray(19, 'M'));
    QCOMPARE(cut.at(151), '\0');
}

void tst_DevFinder::answerReading_data()
{
    using namespace DorozeMessage;
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("webPort");
    QTest::addColumn<int>("sslPort");
    QTest::addColumn<int>("rtspPort");
    QTest::addColumn<int>("enableSsl");
    QTest::addColumn<QByteArray>("model");

    // An answer without texts gets the usual web and SSL ports but an RTSP port of 0, not the 554
    // that a new record starts with.
    QTest::newRow("empty fields") << answerWith({}) << 80 << 443 << 0 << 0 << QByteArray();
    // A port of "0" in an answer counts as not given and becomes 80, unlike in the configuration
    // text, where 0 is kept.
    QTest::newRow("http port 0") << answerWith({{kHttpPort, "0"}, {kRtspPort, "554"}, {kHttpsPort, "8443"}}) << 80
                                 << 8443 << 554 << 0 << QByteArray();
    QTest::newRow("mode 1") << answerWith({{kHttpMode, "1"}}) << 80 << 443 << 0 << 1 << QByteArray();
    QTest::newRow("mode HTTPS") << answerWith({{kHttpMode, "HTTPS"}}) << 80 << 443 << 0 << 1 << QByteArray();
    // The comparison with "HTTP" minds the case: lower-case "http" switches SSL on, while "HTTP",
    // "0", "2" and an empty field leave it off.
    QTest::newRow("mode http") << answerWith({{kHttpMode, "http"}}) << 80 << 443 << 0 << 1 << QByteArray();
    QTest::newRow("mode HTTP") << answerWith({{kHttpMode, "HTTP"}}) << 80 << 443 << 0 << 0 << QByteArray();
    QTest::newRow("mode 0") << answerWith({{kHttpMode, "0"}}) << 80 << 443 << 0 << 0 << QByteArray();
    QTest::newRow("mode 2") << answerWith({{kHttpMode, "2"}}) << 80 << 443 << 0 << 0 << QByteArray();
    QTest::newRow("second model") << answerWith({{kModel, "first"}, {kModel2, "second"}}) << 80 << 443 << 0 << 0
                                  << QByteArray("second");
    QTest::newRow("first model") << answerWith({{kModel, "first"}}) << 80 << 443 << 0 << 0 << QByteArray("first");
    // 70000 does not fit in 16 bits. Cutting it down would give 4464, so the expected 80 shows
    // that the value is refused instead.
    QTest::newRow("port past 16 bits") << answerWith({{kHttpPort, "70000"}}) << 80 << 443 << 0 << 0 << QByteArray();
    // Everything past the 100th byte of a cut answer reads empty.
    QTest::newRow("100 bytes") << answerWith({{kHttpPort, "8080"}, {kModel, "m"}}, 100) << 80 << 443 << 0 << 0
                               << QByteArray();
}

void tst_DevFinder::answerReading()
{
    QFETCH(QByteArray, answer);
    const _DEVICE_INFO_T record = DorozeMessage::Record(answer);
    // QTEST compares with the current row's column of that name, so these strings must match the
    // names given to addColumn.
    QTEST(int(record.webPort), "webPort");
    QTEST(int(record.sslPort), "sslPort");
    QTEST(int(record.rtspPort), "rtspPort");
    QTEST(int(record.enableSsl), "enableSsl");
    QTEST(DevFinderRecords::FieldText(record.modelName), "model");
    // Each answer makes a valid record, even an empty or cut one, while a record that was only
    // constructed has 0 here.
    QCOMPARE(record.valid, uint8_t(1));
    QCOMPARE(record.vendor, uint8_t(0));
}

void tst_DevFinder::facadeKinds()
{
    DevFinder finder(nullptr, nullptr);
    QVERIFY(finder.Searcher(0));
    QCOMPARE(finder.Searcher(0)->GetSearchKind(), uint16_t(0));
    QVERIFY(!finder.Searcher(3));
    // No searcher exists for kind 7, so the start is refused, and the refusal must not leave the
    // facade marked as searching.
    QVERIFY(!finder.StartSearch(7, 0, 0, false, QString(), QString(), 0));
    QVERIFY(!finder.IsStartSearch());
    QVERIFY(!finder.RequestReboot(_CONNECTION_INFO_T(), 7));
    QVERIFY(!finder.RequestAssignIp(_CONNECTION_INFO_T(), QStringLiteral("1.2.3.4"), QString(), QString(), 7));
    _RT_DEVICEINFO result;
    QVERIFY(!finder.GetDeviceInfo(nullptr, 0, 1000, result));
    QCOMPARE(result.errorCode, 100);
    // This call lacks a connection record too, yet the error is 109 and not 100: the unknown
    // vendor is noticed before the missing record.
    QVERIFY(!finder.GetDeviceInfo(nullptr, 9, 1000, result));
    QCOMPARE(result.errorCode, 109);
    // Maintenance of no device (no connection record) is refused rather than reported sent.
    QVERIFY(!finder.Searcher(0)->RequestMaintenance(1, nullptr));
    QVERIFY(!finder.Searcher(0)->RequestMaintenance(9, nullptr));
    // This has to come last, because the checks above still need the searcher of kind 0.
    finder.DestroyDevices();
    QVERIFY(!finder.Searcher(0));
}

void tst_DevFinder::holderKeepsOneFacade()
{
    // The holder is static and shared by the process, so this check holds only as long as no
    // earlier test asks for the instance.
    QVERIFY(DevFindersingleton<DevFinder>::m_single.isNull());
    DevFinder *finder = DevFindersingleton<DevFinder>::instance();
    QVERIFY(finder);
    QCOMPARE(DevFindersingleton<DevFinder>::instance(), finder);
    QCOMPARE(DevFindersingleton<DevFinder>::m_single.data(), finder);
    DevFindersingleton<DevFinder>::m_single.clear();
    QVERIFY(DevFindersingleton<DevFinder>::m_single.isNull());
}

// After RemoveCallback no report reaches the callback, while a searcher's thread reports as
// fast as it can and the control thread sets and withdraws it over and over.
void tst_DevFinder::removeCallbackWaitsForReports()
{
    ReportingSearcher searcher;
    searcher.StartDiscovery(false, QString(), QString(), 0);
    for (int round = 0; round < 200; ++round) {
        // The callback lives on the stack for one round only, so the searcher must have let go of
        // it before the round ends.
        CountingCallback callback;
        searcher.SetCallback(&callback);
        // Waiting for three reports makes sure that the withdrawal meets a thread in full run and
        // not one that has yet to see the callback.
        while (callback.calls < 3)
            std::this_thread::yield();
        searcher.RemoveCallback(&callback);
        // The order matters: the mark is set once RemoveCallback has returned, then the count is
        // taken, then the thread gets a chance to run. A report that slips in between the mark and
        // the count is already part of the count, and only the late counter shows it.
        callback.withdrawn = true;
        const int calls = callback.calls;
        std::this_thread::yield();
        QCOMPARE(callback.calls.load(), calls);
        QCOMPARE(callback.late.load(), 0);
    }
    searcher.StopDiscovery();
}

// A callback that withdraws itself from inside its own report returns instead of waiting for
// itself.
void tst_DevFinder::callbackWithdrawsItself()
{
    ReportingSearcher searcher;
    CountingCallback callback;
    callback.searcher = &searcher;
    callback.removeSelf = true;
    // The callback is fully set up and installed before the thread starts, so the very first
    // report already withdraws it.
    searcher.SetCallback(&callback);
    searcher.StartDiscovery(false, QString(), QString(), 0);
    // The withdrawal happens on the reporting thread at a time of its own, so the test polls for
    // it until the macro's time limit.
    QTRY_VERIFY(searcher.Callback() == nullptr);
    searcher.StopDiscovery();
    // Read after the join, when the count can no longer change. One report reached the callback
    // and removed it, so a second would mean that the withdrawal did not take effect.
    QCOMPARE(callback.calls.load(), 1);
}

// A device that asks for Basic over plain HTTP gets no password: it would cross the network in
// the clear. The read ends as a refused login.
void tst_DevFinder::basicLoginOnlyOverTls()
{
    QTcpServer device;
    QVERIFY(device.listen(QHostAddress::LocalHost));
    QByteArray seen;
    // The server lives on the test's own thread, so it can answer only while GetDeviceInfo lets
    // this thread's events run.
    connect(&device, &QTcpServer::newConnection, &device, [&device, &seen] {
        QTcpSocket *socket = device.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, &seen] {
            seen += socket->readAll();
            // A request may arrive in pieces; the answer waits for the blank line that ends its
            // headers.
            if (!seen.endsWith("\r\n\r\n"))
                return;
            // The zero content length tells the client that the answer is complete without the
            // connection being closed.
            socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"device\"\r\n"
                          "Content-Length: 0\r\n\r\n");
        });
    });
    QDorozeDevice searcher;
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.0.1");
    conn.webPort = device.serverPort();
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = QStringLiteral("Plain-Secret-1");
    _RT_DEVICEINFO result;
    QVERIFY(!searcher.GetDeviceInfo(&conn, 2000, result));
    QCOMPARE(result.errorCode, 103);
    // Without this check the next one would also pass if no request had ever arrived.
    QVERIFY(!seen.isEmpty());
    // Header names may come in any case, so the traffic is lowered before the search. It holds
    // everything received, a repeated request after the refusal included.
    QVERIFY(!seen.toLower().contains("authorization:"));
}

// A read on the thread of the windows leaves its events running while the device is slow to answer:
// it blocked them, so every window of the program stood frozen until the read's time-out.
void tst_DevFinder::readOnTheEventThreadLetsEventsRun()
{
    // An ONVIF device that takes the connection and never answers.
    QTcpServer silent;
    // Listening is enough for the system to complete the connection. Nothing handles it here, so
    // the client waits until its time runs out.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    DevFinder finder(nullptr, nullptr);
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.0.1");
    conn.webPort = silent.serverPort();
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = QStringLiteral("secret");
    bool ticked = false;
    // The timer is due after 50 ms, well within the 1500 ms of the read. No event loop runs
    // between the read and the last check, so the flag can be set only during the read.
    QTimer::singleShot(50, this, [&ticked] { ticked = true; });
    _RT_DEVICEINFO result;
    QVERIFY(!finder.GetDeviceInfo(&conn, DEVICE_VENDOR_ONVIF, 1500, result));
    // Any error will do here; the test fixes only that a silent device does not count as a
    // success.
    QVERIFY(result.errorCode != 0);
    QVERIFY(ticked);
}

// Starts a QCoreApplication without a display, which the sockets and timers above need for their
// events.
QTEST_GUILESS_MAIN(tst_DevFinder)
#include "tst_devfinder.moc"
