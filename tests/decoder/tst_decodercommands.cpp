// What the decoder panel sends a decoder, read back byte by byte: the channel configuration
// record of a camera (the decoder dials exactly these bytes), the "Layout Setting" menus for a
// monitor's channel count and the lists their entries send, the stream type of the preference.
#include "DecoderCommands.h"

#include <QtEndian>
#include <QTest>

#include <cstring>

using namespace DecoderCommands;

namespace {

// Copies the raw memory of the record, padding included, so the tests read the bytes at their
// offsets in the struct and not through its member names.
QByteArray bytesOf(const _XDI_CHANNEL_CONFIG &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
}

// Reads two bytes as little-endian on a host of either byte order. The offset is not checked here,
// so offset + 2 must lie within the array.
quint16 u16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// The same for four bytes, read as a signed number. The record's first field, the source kind, is
// read this way.
qint32 i32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// The zero-terminated text of a field.
QByteArray text(const QByteArray &bytes, int offset, int size)
{
    // mid() stops at the end of the array. A field without a zero is returned whole, which matters
    // for a 32-byte login that leaves no room for a terminator.
    const QByteArray field = bytes.mid(offset, size);
    const int zero = field.indexOf('\0');
    return zero < 0 ? field : field.left(zero);
}

// Builds the device the record tests start from. The two ports, the login, the password and the
// two stream addresses all differ from each other, so two fields swapped in the record show up as
// a failed comparison.
TySpDeviceInfo camera(PX_DEVICE_TYPE kind, const QString &address)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(kind);
    device->SetDeviceName(QStringLiteral("Cam %1").arg(address));
    device->SetAddress(address);
    device->SetStreamPort(554);
    device->SetHTTPPort(8080);
    device->SetEnableSSL(false);
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("pa55"));
    // A direct camera's record must not carry this number (bytes 26 and 27 stay 0), while a
    // recorder's channel must send it as 5.
    device->SetDeviceChannel(5);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://%1:554/high").arg(address);
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://%1:554/low").arg(address);
    device->streamProfiles.insert(0, high);
    device->streamProfiles.insert(1, low);
    // The two numbers are keys into streamProfiles: 0 picks the "/high" address, expected at byte
    // 96, and 1 the "/low" address, expected at byte 224.
    device->SetHighStream(0);
    device->SetLowStream(1);
    return device;
}

} // namespace

class tst_DecoderCommands : public QObject
{
    Q_OBJECT

private slots:
    void directCameraRecord();
    void recorderChannelRecord_data();
    void recorderChannelRecord();
    void unusableCameraIsRefused_data();
    void unusableCameraIsRefused();
    void loadFilePutsThePathAtByte96();
    void layoutMenus_data();
    void layoutMenus();
    void layoutChannels_data();
    void layoutChannels();
    void liveStreamType_data();
    void liveStreamType();
    void customLayoutTiles_data();
    void customLayoutTiles();
};

// Checks the whole record of a camera without a parent, field by field. The offsets follow one
// another: 96 + 128 = 224 for the second address, 224 + 128 = 352 for the tail, and 352 + 16 = 368
// for the size.
void tst_DecoderCommands::directCameraRecord()
{
    const TySpDeviceInfo cam = camera(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("192.168.0.10"));
    _XDI_CHANNEL_CONFIG record;
    // Filled with a value that is neither zero nor used by a field, so a byte that
    // BuildChannelConfig() leaves untouched is found by the last check.
    std::memset(&record, 0xAB, sizeof(record));
    QString reason;
    QVERIFY2(BuildChannelConfig(*cam, nullptr, 3, record, &reason), qPrintable(reason));
    const QByteArray bytes = bytesOf(record);
    QCOMPARE(bytes.size(), 368);
    QCOMPARE(i32(bytes, 0), 2);
    // The 3 is the window passed to BuildChannelConfig(), stored as it is, counted from 0.
    QCOMPARE(u16(bytes, 4), quint16(3));
    QCOMPARE(u16(bytes, 6), quint16(554));
    QCOMPARE(bytes.mid(8, 4), QByteArray("\xC0\xA8\x00\x0A", 4));
    QCOMPARE(bytes.mid(12, 12), QByteArray(12, '\0'));
    QCOMPARE(u16(bytes, 24), quint16(8080));
    QCOMPARE(u16(bytes, 26), quint16(0)); // not a recorder's channel
    QCOMPARE(text(bytes, 28, 32), QByteArray("admin"));
    QCOMPARE(text(bytes, 60, 32), QByteArray("pa55"));
    QCOMPARE(quint8(bytes.at(92)), quint8(1));
    QCOMPARE(bytes.mid(93, 3), QByteArray(3, '\0'));
    QCOMPARE(text(bytes, 96, 128), QByteArray("rtsp://192.168.0.10:554/high"));
    QCOMPARE(text(bytes, 224, 128), QByteArray("rtsp://192.168.0.10:554/low"));
    QCOMPARE(bytes.mid(352, 16), QByteArray(16, '\0'));
    // Every byte the record does not set is zero (the record was filled with 0xAB before).
    QVERIFY(!bytes.contains('\xAB'));
}

// The parent's type alone decides the source kind, since the channel device is the same in each
// row: 1 for the SDK types, 3 for the two other recorder types listed, 0 for the rest. A
// parentKind of -1 stands for a null parent.
void tst_DecoderCommands::recorderChannelRecord_data()
{
    QTest::addColumn<int>("parentKind");
    QTest::addColumn<int>("sourceKind");
    QTest::newRow("SDK recorder") << int(PX_DEVICE_VAROD_SDK_NVR) << 1;
    QTest::newRow("SDK DVR") << int(PX_DEVICE_DOROZE_SDK_DVR) << 1;
    QTest::newRow("SDK encoder") << int(PX_DEVICE_DOROZE_SDK_ENCODER) << 1;
    QTest::newRow("maker's NVR") << int(PX_DEVICE_DOROZE_NVR) << 3;
    QTest::newRow("DVR") << int(PX_DEVICE_DVR) << 3;
    QTest::newRow("IDIS recorder") << int(PX_DEVICE_IDIS) << 0;
    QTest::newRow("no parent") << -1 << 0;
}

// A channel behind a recorder keeps its address and gains a channel number, but loses both stream
// addresses. This holds in each row, with and without a parent.
void tst_DecoderCommands::recorderChannelRecord()
{
    QFETCH(int, parentKind);
    QFETCH(int, sourceKind);
    const TySpDeviceInfo channel = camera(PX_DEVICE_VAROD_SDK_NVR_CAM, QStringLiteral("127.0.0.1"));
    TySpDeviceInfo parent;
    if (parentKind >= 0) {
        parent.reset(new DEVICE_INFO);
        parent->SetDeviceType(PX_DEVICE_TYPE(parentKind));
    }
    _XDI_CHANNEL_CONFIG record;
    // parent.data() is null in the "no parent" row, and the null last argument shows that a caller
    // may do without the reason text.
    QVERIFY(BuildChannelConfig(*channel, parent.data(), 0, record, nullptr));
    const QByteArray bytes = bytesOf(record);
    QCOMPARE(i32(bytes, 0), sourceKind);
    QCOMPARE(bytes.mid(8, 4), QByteArray("\x7F\x00\x00\x01", 4));
    QCOMPARE(u16(bytes, 26), quint16(5));
    // A recorder's channel is fetched through the recorder: no stream addresses.
    QCOMPARE(bytes.mid(96, 256), QByteArray(256, '\0'));
}

// Walks the limits of each field from both sides: 32 bytes for login and password, 128 for a
// stream address, and four decimal parts up to 255 for the IP address. A urlLength of 0 keeps the
// short addresses that camera() sets.
void tst_DecoderCommands::unusableCameraIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("urlLength");
    QTest::addColumn<bool>("accepted");

    const QString ok = QStringLiteral("10.0.0.1");
    QTest::newRow("plain") << ok << "admin"
                           << "pw" << 0 << true;
    // Exactly 32 bytes are accepted although no terminating zero fits behind them, so a reader of
    // this field must stop at its size.
    QTest::newRow("login of 32 bytes fits") << ok << QString(32, QLatin1Char('a')) << "pw" << 0 << true;
    QTest::newRow("login of 33 bytes") << ok << QString(33, QLatin1Char('a')) << "pw" << 0 << false;
    // 16 characters of two bytes each fill the field; one more would be cut mid-character.
    QTest::newRow("password of 32 UTF-8 bytes") << ok << "admin" << QString(16, QChar(0xE9)) << 0 << true;
    // The limit counts UTF-8 bytes and not characters: 17 characters of two bytes each make 34,
    // which is more than 32.
    QTest::newRow("password of 34 UTF-8 bytes") << ok << "admin" << QString(17, QChar(0xE9)) << 0 << false;
    QTest::newRow("address of 128 bytes") << ok << "admin"
                                          << "pw" << 128 << true;
    QTest::newRow("address of 129 bytes") << ok << "admin"
                                          << "pw" << 129 << false;
    // The record has four raw bytes for the address, so a name cannot be stored and is refused,
    // not resolved.
    QTest::newRow("host name") << "camera.example" << "admin"
                               << "pw" << 0 << false;
    QTest::newRow("part above 255") << "10.0.256.1" << "admin"
                                    << "pw" << 0 << false;
    QTest::newRow("three parts") << "10.0.1" << "admin"
                                 << "pw" << 0 << false;
    QTest::newRow("signed part") << "10.0.-1.1" << "admin"
                                 << "pw" << 0 << false;
    QTest::newRow("empty") << "" << "admin"
                           << "pw" << 0 << false;
}

// Runs one camera through BuildChannelConfig() and checks the verdict, then either the reason or,
// for the longest address, the stored bytes.
void tst_DecoderCommands::unusableCameraIsRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, urlLength);
    QFETCH(bool, accepted);
    const TySpDeviceInfo cam = camera(PX_DEVICE_DOROZE_CAMERA, address);
    // Replaces the name made from the address by a fixed one, so the reason can be searched for
    // the same word in each row.
    cam->SetDeviceName(QStringLiteral("Gate"));
    cam->SetLoginID(login);
    cam->SetLoginPassword(password);
    if (urlLength) {
        _DEVICE_STREAM_INFO high;
        // The prefix has 16 characters, so a length of 128 adds 112 times "x" and gives an address
        // that fills its field to the last byte.
        high.strUrl = QStringLiteral("rtsp://10.0.0.1/") + QString(urlLength - 16, QLatin1Char('x'));
        QCOMPARE(high.strUrl.size(), urlLength);
        // Key 0 is the high stream, so this replaces the profile camera() put there.
        cam->streamProfiles.insert(0, high);
    }
    _XDI_CHANNEL_CONFIG record;
    QString reason;
    QCOMPARE(BuildChannelConfig(*cam, nullptr, 0, record, &reason), accepted);
    if (!accepted)
        QVERIFY2(reason.contains(QStringLiteral("Gate")), qPrintable(reason));
    else if (urlLength == 128)
        QCOMPARE(QByteArray(record.highStreamAddress, 128), cam->streamProfiles.value(0).strUrl.toUtf8());
}

// A file is sent in the same record as a camera, with kind 0 and the path in place of the first
// stream address. The second address and the tail stay zero: 224 + 144 = 368.
void tst_DecoderCommands::loadFilePutsThePathAtByte96()
{
    _XDI_CHANNEL_CONFIG record;
    QVERIFY(BuildLoadFileConfig(2, QStringLiteral("/mnt/disk1/clip 1.avi"), record));
    const QByteArray bytes = bytesOf(record);
    QCOMPARE(i32(bytes, 0), 0);
    QCOMPARE(u16(bytes, 4), quint16(2));
    QCOMPARE(u16(bytes, 26), quint16(0));
    QCOMPARE(quint8(bytes.at(92)), quint8(1));
    QCOMPARE(text(bytes, 96, 128), QByteArray("/mnt/disk1/clip 1.avi"));
    QCOMPARE(bytes.mid(224, 144), QByteArray(144, '\0'));
    // One byte more than the 128-byte field makes the call fail; the path is not cut.
    QVERIFY(!BuildLoadFileConfig(2, QString(129, QLatin1Char('p')), record));
}

// Here x is the highest channel number, one less than the channel count. "2X2" and "4X4" list
// whole groups only, while "3X3", "1+7" and "2+8" also list the rest: for x = 10, "2X2" ends at 8,
// but "3X3" adds "10". A rest of one channel is labelled with its number alone.
void tst_DecoderCommands::layoutMenus_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QStringList>("menus"); // "mode: entries"

    QTest::newRow("x = 16") << 16
                            << QStringList {"1X1: 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
                                            "2X2: 1 ~ 4,5 ~ 8,9 ~ 12,13 ~ 16",
                                            "3X3: 1 ~ 9,10 ~ 16",
                                            "4X4: 1 ~ 16",
                                            "1+7: 1 ~ 8,9 ~ 16",
                                            "2+8: 1 ~ 10,11 ~ 16"};
    QTest::newRow("x = 9") << 9
                           << QStringList {"1X1: 1,2,3,4,5,6,7,8,9", "2X2: 1 ~ 4,5 ~ 8", "3X3: 1 ~ 9", "1+7: 1 ~ 8,9"};
    QTest::newRow("x = 10") << 10
                            << QStringList {"1X1: 1,2,3,4,5,6,7,8,9,10", "2X2: 1 ~ 4,5 ~ 8", "3X3: 1 ~ 9,10",
                                            "1+7: 1 ~ 8,9 ~ 10", "2+8: 1 ~ 10"};
    QTest::newRow("x = 20") << 20
                            << QStringList {"1X1: 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
                                            "2X2: 1 ~ 4,5 ~ 8,9 ~ 12,13 ~ 16,17 ~ 20",
                                            "3X3: 1 ~ 9,10 ~ 18,19 ~ 20",
                                            "4X4: 1 ~ 16",
                                            "1+7: 1 ~ 8,9 ~ 16,17 ~ 20",
                                            "2+8: 1 ~ 10,11 ~ 20"};
    // A menu can exist without entries: three channels give no whole group of four, yet "2X2" is
    // still made.
    QTest::newRow("x = 3") << 3 << QStringList {"1X1: 1,2,3", "2X2: "};
    // No channels: x = -1, whose square root the menu must not take.
    QTest::newRow("x = -1") << -1 << QStringList {};
    QTest::newRow("x = 0") << 0 << QStringList {};
}

// Turns each menu back into "mode: labels", so a missing menu, a wrong order and a wrong label all
// fail in the same comparison.
void tst_DecoderCommands::layoutMenus()
{
    QFETCH(int, x);
    QFETCH(QStringList, menus);
    QStringList got;
    for (const LayoutMenu &menu : MakeLayoutMenus(x)) {
        QStringList labels;
        for (const LayoutEntry &entry : menu.entries)
            labels << entry.label;
        got << LayoutModeText(menu.mode) + QStringLiteral(": ") + labels.join(QLatin1Char(','));
    }
    QCOMPARE(got, menus);
}

// The mode fixes the length of the list (1, 4, 9, 8 or 10 values), and positions past the channel
// count are filled with 0. "first" counts from 0, so the entry labelled "10" starts at 9.
void tst_DecoderCommands::layoutChannels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<uint>>("list");

    QTest::newRow("1X1 channel 7") << int(Mode1x1) << 6 << 17 << QList<uint> {6};
    QTest::newRow("2X2 from 5") << int(Mode2x2) << 4 << 17 << QList<uint> {4, 5, 6, 7};
    // 11 channels (x = 10): the "3X3" entry "10" sends 9, 10 and seven zeros.
    QTest::newRow("3X3 entry 10") << int(Mode3x3) << 9 << 11 << QList<uint> {9, 10, 0, 0, 0, 0, 0, 0, 0};
    // Channels 16 to 20 are the last five of 21, so three of the eight places are filled with 0.
    QTest::newRow("1+7 from 17 of 21") << int(Mode1Plus7) << 16 << 21 << QList<uint> {16, 17, 18, 19, 20, 0, 0, 0};
    QTest::newRow("2+8 from 1") << int(Mode2Plus8) << 0 << 21 << QList<uint> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

void tst_DecoderCommands::layoutChannels()
{
    QFETCH(int, mode);
    QFETCH(int, first);
    QFETCH(int, channels);
    QFETCH(QList<uint>, list);
    const std::vector<unsigned int> got = LayoutChannels(mode, first, channels);
    QCOMPARE(QList<uint>(got.begin(), got.end()), list);
}

// The preference and the type sent use different numbers: 0 becomes 2, 1 becomes 0 and 2 becomes
// 1. A value outside the three is treated like "auto".
void tst_DecoderCommands::liveStreamType_data()
{
    QTest::addColumn<int>("preference");
    QTest::addColumn<int>("type");
    QTest::newRow("auto") << 0 << 2;
    QTest::newRow("1st stream") << 1 << 0;
    QTest::newRow("2st stream") << 2 << 1;
    QTest::newRow("unknown") << 7 << 2;
}

void tst_DecoderCommands::liveStreamType()
{
    QFETCH(int, preference);
    QFETCH(int, type);
    QCOMPARE(int(LiveStreamType(preference)), type);
}

// Which tiles of a custom layout ask for the main stream; the others take the second one. CUSTOM_1
// is layout 10008 and CUSTOM_9 is 10016.
void tst_DecoderCommands::customLayoutTiles_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tile");
    QTest::addColumn<bool>("main");
    QTest::newRow("CUSTOM_1 tile 0") << 10008 << 0 << true;
    QTest::newRow("CUSTOM_1 tile 1") << 10008 << 1 << false;
    QTest::newRow("CUSTOM_1 tile 6") << 10008 << 6 << true;
    QTest::newRow("CUSTOM_9 tile 0") << 10016 << 0 << true;
    QTest::newRow("CUSTOM_9 tile 1") << 10016 << 1 << true;
    QTest::newRow("CUSTOM_9 tile 2") << 10016 << 2 << false;
    QTest::newRow("CUSTOM_9 tile 4") << 10016 << 4 << true;
    QTest::newRow("CUSTOM_9 tile 6") << 10016 << 6 << false;
    QTest::newRow("CUSTOM_9 tile 7") << 10016 << 7 << true;
}

void tst_DecoderCommands::customLayoutTiles()
{
    QFETCH(int, layout);
    QFETCH(int, tile);
    QFETCH(bool, main);
    bool known = false;
    QCOMPARE(CustomLayoutWantsMain(layout, tile, &known), main);
    QVERIFY(known);
    // 10001 is no custom layout. The flag is still true from the call above, so the check below
    // passes only if this call writes false to it; the return value does not matter.
    CustomLayoutWantsMain(10001, tile, &known);
    QVERIFY(!known);
}

// Runs with a core application only, so nothing tested here may create a widget.
QTEST_GUILESS_MAIN(tst_DecoderCommands)
#include "tst_decodercommands.moc"
