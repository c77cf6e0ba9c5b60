// Serial PTZ protocol files: composing commands from the library's own files, and the frames
// that carry them to a serial device (tests/peers/serial_device.py).
#include "PeerProcess.h"

#include "pantilt/QPanTiltV1.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Builds a controller and loads its protocol file by handing its own header information back to
// set_camera. Gives null if loading fails, so a caller can check the pointer before composing
// commands with the address set here.
std::unique_ptr<QPanTiltV1> loaded(int protocol, int address)
{
    auto ptz = std::make_unique<QPanTiltV1>(nullptr, EnumPtzProtocolID(protocol));
    _ST_PTZ_INFO info = ptz->info();
    if (ptz->set_camera(&info) != 0)
        return nullptr;
    ptz->SetAddress(address);
    return ptz;
}

// One logged frame per line, as hex text. A log that does not exist yet gives an empty list, which
// lets the final comparison poll for it.
QStringList frames(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class tst_SerialPtz : public QObject
{
    Q_OBJECT

private slots:
    void everyFileLoads();
    void header();
    void fileHeaders_data();
    void fileHeaders();
    void unlistedFilesWellFormed();
    void compose_data();
    void compose();
    void speedScaling();
    void refusals();
    void framesThroughDevice();
};

void tst_SerialPtz::everyFileLoads()
{
    // These are the protocol numbers that lead to a file; fileHeaders_data has one row for each of
    // them.
    for (int protocol : {0, 1, 100, 150, 200, 300, 500, 600}) {
        QPanTiltV1 ptz(nullptr, EnumPtzProtocolID(protocol));
        _ST_PTZ_INFO info = ptz.info();
        QVERIFY2(ptz.set_camera(&info) == 0, qPrintable(QString::number(protocol)));
    }
    // No number in the list above loads these three, so just their presence in the resources is
    // checked here and their contents in unlistedFilesWellFormed.
    for (const char *name : {"s0005", "s0301", "s0400"})
        QVERIFY(QFile::exists(QStringLiteral(":/PanTilt/Protocols/%1.ptz").arg(QLatin1String(name))));
    QPanTiltV1 unknown(nullptr, EnumPtzProtocolID(7));
    _ST_PTZ_INFO info = unknown.info();
    // Constructing a controller with an unlisted number is allowed; the failure shows up as -1
    // from set_camera.
    QCOMPARE(unknown.set_camera(&info), -1);
}

void tst_SerialPtz::header()
{
    QPanTiltV1 ptz(nullptr, PTZ_PROTOCOL_PELCO_D);
    // The header can be read straight after construction, before set_camera is called.
    QCOMPARE(QByteArray(ptz.info().szMaker), QByteArray("PELCO"));
    QCOMPARE(QByteArray(ptz.info().szModel), QByteArray("D-protocol"));
    QCOMPARE(ptz.info().nAddress[1], 255);
    QCOMPARE(ptz.info().nPreset[1], 255);
    QPanTiltV1 samsung(nullptr, PTZ_PROTOCOL_SAMSUNG);
    // The trailing space is part of the name in the file and is kept, so a comparison with a
    // trimmed name would fail.
    QCOMPARE(QByteArray(samsung.info().szMaker), QByteArray("SAMSUNG "));
}

// Maker, model and version of each numbered file; a null model is the maker's own choice of name.
void tst_SerialPtz::fileHeaders_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QByteArray>("maker");
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("version");
    // A default QByteArray is null, not just empty, and fileHeaders uses that difference to leave
    // the model out of the comparison.
    QTest::newRow("0") << 0 << QByteArray("DOROZE") << QByteArray() << QByteArray("010");
    QTest::newRow("1") << 1 << QByteArray("DOROZE") << QByteArray() << QByteArray("011");
    QTest::newRow("100") << 100 << QByteArray("PELCO") << QByteArray("D-protocol") << QByteArray("000");
    QTest::newRow("150") << 150 << QByteArray("PELCO") << QByteArray("P-protocol") << QByteArray("000");
    QTest::newRow("200") << 200 << QByteArray("PHILIPS") << QByteArray("TC8560,TC700") << QByteArray("000");
    QTest::newRow("300") << 300 << QByteArray("SENSORMATIC") << QByteArray("UltraIV") << QByteArray("000");
    QTest::newRow("500") << 500 << QByteArray("SAMSUNG ") << QByteArray("SCC641") << QByteArray("010");
    QTest::newRow("600") << 600 << QByteArray("NORBAIN") << QByteArray("VISTA") << QByteArray("001");
}

void tst_SerialPtz::fileHeaders()
{
    QFETCH(int, protocol);
    QFETCH(QByteArray, maker);
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, version);
    QPanTiltV1 ptz(nullptr, EnumPtzProtocolID(protocol));
    QCOMPARE(QByteArray(ptz.info().szMaker), maker);
    if (!model.isNull())
        QCOMPARE(QByteArray(ptz.info().szModel), model);
    // Checked for the rows without an expected model too: the name is free, but it must not be
    // empty.
    QVERIFY(ptz.info().szModel[0] != 0);
    QCOMPARE(QByteArray(ptz.info().szVersion), version);
}

// The files no protocol number reaches are still read by the same rules should one be listed:
// every line numbered within 000-110, and every command line's count followed by its items or
// by nothing.
void tst_SerialPtz::unlistedFilesWellFormed()
{
    // A field given as {} is a null array and is not compared below.
    const struct
    {
        const char *name;
        QByteArray maker;
        QByteArray model;
        QByteArray version;
    } files[] = {
        {"s0005", "DOROZE", {}, {}},
        {"s0301", "SENSORMATIC", "UltraIV", "001"},
        {"s0400", "SAMSUNGTECH ", "SPD1600", {}},
    };
    for (const auto &f : files) {
        QFile file(QStringLiteral(":/PanTilt/Protocols/%1.ptz").arg(QLatin1String(f.name)));
        QVERIFY2(file.open(QIODevice::ReadOnly), f.name);
        QMap<int, QByteArray> lines;
        for (QByteArray line : file.readAll().split('\n')) {
            // Removes the carriage return, so files with either kind of line end pass the same
            // checks.
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            // A line is three digits, a colon, a three-character label, a colon and then the data,
            // as in "022:PTL:" with data from position 8. The size is tested first because it
            // guards the two index reads.
            QVERIFY2(line.size() >= 8 && line.size() < 200 && line[3] == ':' && line[7] == ':', line.constData());
            bool ok = false;
            const int number = line.left(3).toInt(&ok);
            QVERIFY2(ok && number >= 0 && number <= 110, line.constData());
            lines.insert(number, line.mid(8));
            // Numbers below 20 hold text such as maker, model and version; commands start at 20
            // and begin with a count.
            if (number < 20)
                continue;
            // The count takes positions 8 to 10, a colon follows at 11 and the items start at 12.
            // A command line that ends before its count gives an empty text here, which does not
            // convert and fails the next check.
            const int count = line.mid(8, 3).toInt(&ok);
            QVERIFY2(ok && count <= 48, line.constData());
            // With items, something must follow the colon, hence more than 12 characters. An empty
            // command is either "000" (11 characters in all) or "000:" (12).
            if (count > 0)
                QVERIFY2(line.size() > 12 && line[11] == ':', line.constData());
            else
                QVERIFY2(line.size() == 11 || (line.size() == 12 && line[11] == ':'), line.constData());
        }
        QCOMPARE(lines.value(0), f.maker);
        if (!f.model.isNull())
            QCOMPARE(lines.value(1), f.model);
        if (!f.version.isNull())
            QCOMPARE(lines.value(2), f.version);
    }
}

// A row gives the controller's settings, the number of the file line to compose and the exact
// bytes expected. Speeds are the small steps a caller passes, before any scaling.
void tst_SerialPtz::compose_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("scan");
    QTest::addColumn<int>("ctrlKey");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("bytes");
    // Pelco D tilt up: speed 3 x 11 = 0x21; checksum = sum of bytes 1 to 5.
    QTest::newRow("Pelco D tilt up") << 100 << 1 << 3 << 1 << 0 << 20 << QByteArray::fromHex("FF01000800212A");
    // The checksum is 01 + 00 + 07 + 00 + 01 = 09. The speed of 3 does not appear, as this command
    // carries none.
    QTest::newRow("Pelco D preset 1") << 100 << 1 << 3 << 1 << 0 << 75 << QByteArray::fromHex("FF010007000109");
    // The last byte brings the sum to a multiple of 256: 05 + 84 = 89, and 89 + 77 = 100 in hex.
    QTest::newRow("Sensormatic tilt up") << 300 << 5 << 0 << 1 << 0 << 20 << QByteArray::fromHex("058477");
    // Pelco P pan right (line 022, labelled PTL): address - 1, pan speed 2 x 11, XOR of bytes 0-6.
    QTest::newRow("Pelco P pan right") << 150 << 1 << 2 << 1 << 0 << 22
                                       << QByteArray::fromHex("A0000002160"
                                                              "0AF1B");
    // A line without items composes to no bytes and still counts as success in line2data;
    // do_action refuses such a line, as refusals shows.
    QTest::newRow("empty command") << 100 << 1 << 3 << 1 << 0 << 78 << QByteArray();
    // The maker's dome: pan speed 2 << 4 + 0x88 = 0xA8 after the general control byte 13 (77 with
    // the control key on); checksum = sum of bytes 0 to 5.
    QTest::newRow("maker pan right") << 0 << 1 << 2 << 1 << 0 << 22 << QByteArray::fromHex("A501100DA855C0");
    // The control key raises the fourth byte by 64, from 0D to 4D. The sum of the first six bytes
    // goes from 1C0 to 200 in hex, so the checksum changes from C0 to 00.
    QTest::newRow("maker pan right, control key")
        << 0 << 1 << 2 << 1 << 1 << 22 << QByteArray::fromHex("A501104DA85500");
    // Auto scan 20 as 20 / 16 + 0x80 and 20 % 16 + 0x80.
    QTest::newRow("maker auto scan 20") << 0 << 1 << 0 << 20 << 0 << 70 << QByteArray::fromHex("A5011781845517");
}

void tst_SerialPtz::compose()
{
    QFETCH(int, protocol);
    QFETCH(int, address);
    QFETCH(int, speed);
    QFETCH(int, scan);
    QFETCH(int, ctrlKey);
    QFETCH(int, line);
    QFETCH(QByteArray, bytes);
    auto ptz = loaded(protocol, address);
    QVERIFY(ptz);
    // The settings must be in place before line2data, which works them into the bytes. Pan and
    // tilt get the same speed, so a row works for either direction.
    ptz->SetPanSpeed(speed);
    ptz->SetTiltSpeed(speed);
    ptz->SetAutoScanNumber(scan);
    if (ctrlKey)
        ptz->SetCtrlKey(ctrlKey);
    QCOMPARE(ptz->line2data(line), 0);
    // Compared as hex text so that a mismatch can be read in the test output.
    QCOMPARE(ptz->command().toHex(), bytes.toHex());
}

void tst_SerialPtz::speedScaling()
{
    auto ptz = loaded(100, 1);
    QVERIFY(ptz);
    // For Pelco D a small step is multiplied by 11, so 5 becomes 55, while 64 passes unchanged.
    // Sensormatic keeps 5 as it is, so the scaling depends on the protocol.
    ptz->SetPanSpeed(64);
    QCOMPARE(ptz->panSpeed(), 64);
    ptz->SetPanSpeed(5);
    QCOMPARE(ptz->panSpeed(), 55);
    auto sensormatic = loaded(300, 1);
    sensormatic->SetPanSpeed(5);
    QCOMPARE(sensormatic->panSpeed(), 5);
}

// Tells the refusals apart by result: -2 for an action the protocol cannot do, -1 for a line with
// nothing to send and -3 for a closed serial port.
void tst_SerialPtz::refusals()
{
    auto ptz = loaded(100, 1);
    QVERIFY(ptz);
    _EnumPtzAction diagonal = PTZ_MOVE_UP_LEFT;
    QCOMPARE(ptz->DoPtzControl(diagonal, 0), -2); // the record's protocol 998 has no diagonals
    QCOMPARE(ptz->do_action(78), -1); // Pelco D has no tour: nothing composed, nothing sent
    QCOMPARE(ptz->do_action(55), -1); // not a command line
    QCOMPARE(ptz->do_action(20), -3); // composed, but the serial port is not open
    // None of the refused actions was recorded as the one in progress, so a later stop has nothing
    // to end.
    QCOMPARE(ptz->currentAction(), 0);
}

// Follows one session in order: connect, open the serial port, move, zoom, stop, close. The peer
// logs the frames it receives, and the results of the calls are checked against the sizes of those
// frames.
void tst_SerialPtz::framesThroughDevice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("frames.log"));
    QProcess peer;
    QByteArray out;
    int port = 0;
    QString error;
    QVERIFY2(startPythonPeer(
                 peer, QStringLiteral("serial_device.py"), {log},
                 [&] {
                     out += peer.readAllStandardOutput();
                     // The port counts once its line is complete, since a partial read could cut
                     // the number short.
                     if (!out.startsWith("listening ") || !out.contains('\n'))
                         return false;
                     port = out.mid(10).trimmed().toInt();
                     return port > 0;
                 },
                 &error),
             qPrintable(error));

    auto ptz = loaded(100, 1);
    QVERIFY(ptz);
    ptz->SetTiltSpeed(3);
    _PTZ_CONNECT_PARAM param;
    param.strAddress = QStringLiteral("127.0.0.1");
    param.nPort = port;
    param.nProtocol = 100;
    QVERIFY(ptz->Connect(param, false));

    _EnumPtzAction up = PTZ_TILT_UP;
    // Connect opens the network connection but not the serial port behind it, so commands are
    // still refused until OpenSerial. This call must leave no frame in the log.
    QCOMPARE(ptz->DoPtzControl(up, 0), -3);
    // The result is the size of the frame sent: a 12-byte header and the 13 characters " 9600 8 0
    // 1 0" make 25.
    QCOMPARE(ptz->OpenSerial(9600, 8, 0, 1, 0), 25);
    QVERIFY(ptz->isOpenGate());
    // The 12-byte header and the 7 bytes of a Pelco D command make 19.
    QCOMPARE(ptz->DoPtzControl(up, 0), 19);
    _EnumPtzAction tele = PTZ_ZOOM_TELE;
    QCOMPARE(ptz->DoPtzControl(tele, 0), 19);
    // Pelco D has no single stop of zoom tele (line 045 is empty): stop all, four times.
    _EnumPtzAction stop = PTZ_STOP;
    // Four frames go out, but the result is the size of one.
    QCOMPARE(ptz->DoPtzControl(stop, 0), 19);
    // The action in progress becomes the stop line of zoom tele, although that line is empty and
    // the stop-all bytes were sent in its place.
    QCOMPARE(ptz->currentAction(), 45);
    ptz->CloseSerial();
    QCOMPARE(ptz->DoPtzControl(up, 0), -3);

    const QString stopAll = QStringLiteral("2A D5 00 00 69 00 00 00 07 00 00 00 FF 01 00 00 00 00 01");
    // In the header, the fifth byte is the kind of frame (67 opens the serial port, 69 carries a
    // command, 68 closes it) and the ninth is the number of data bytes. Closing has no data. The
    // two commands refused with -3, before opening and after closing, have no entry, so the
    // comparison also proves that they sent nothing.
    const QStringList expected {
        QStringLiteral("2A D5 00 00 67 00 00 00 0D 00 00 00 20 39 36 30 30 20 38 20 30 20 31 20 30"),
        QStringLiteral("2A D5 00 00 69 00 00 00 07 00 00 00 FF 01 00 08 00 21 2A"),
        QStringLiteral("2A D5 00 00 69 00 00 00 07 00 00 00 FF 01 00 20 00 00 21"),
        stopAll,
        stopAll,
        stopAll,
        stopAll,
        QStringLiteral("2A D5 00 00 68 00 00 00 00 00 00 00"),
    };
    // Polled because the peer writes its log in its own time. The whole list is compared, so an
    // extra or misplaced frame fails as well as a missing one.
    QTRY_COMPARE_WITH_TIMEOUT(frames(log), expected, 10000);

    // A lost connection closes the gate too.
    QCOMPARE(ptz->OpenSerial(9600, 8, 0, 1, 0), 25);
    QVERIFY(ptz->isOpenGate());
    stopPeer(peer);
    // The loss is noticed through the event loop, which this wait keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(!ptz->IsConnected(), 10000);
    QCOMPARE(ptz->DoPtzControl(up, 0), -3);
    QVERIFY(!ptz->isOpenGate());
}

QTEST_GUILESS_MAIN(tst_SerialPtz)
#include "tst_serialptz.moc"
