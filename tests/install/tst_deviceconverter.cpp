// The conversion of read devices into device records, and the login check against lighttpd's
// Digest device server on loopback.
#include "Conversion/DeviceConverter.h"

#include "LighttpdPeer.h"
#include "TestRequire.h"

#include "devfinder/DeviceInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// Two ways lead into the converter: info() builds records as read from a device, for conversion,
// and camera() builds finished device records for the login check. The device server is started
// once and shared; a test that needs it goes through REQUIRE_LIGHTTPD and puts its page under the
// docroot first. Each function ending in _data fills a table for the test of the same name, which
// runs once per row: QFETCH reads an input and QTEST compares a result with the expected column.
class tst_DeviceConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void modelTypes_data();
    void modelTypes();
    void unknownModelTypeNeedsOneChannel();
    void modelListNamesTheType();
    void recorderChildren();
    void sdkDecoderChildrenAndMonitors();
    void childrenWithoutSetupPorts();
    void onvifStreams();
    void streamChoiceIsAnOption();
    void copiesIdentityAndOptions();
    void macText_data();
    void macText();
    void ptiModels();
    void missingModelListGivesNothing();

    void loginCheck_data();
    void loginCheck();
    void loginCheckSilentDevice();
    void loginCheckKinds();
    void loginCheckPostsTheModelPage();

private:
    QDeviceInfo *info(const QString &modelType, int channels);
    void page(const QString &path);
    TySpDeviceInfo camera(const QString &modelType, const QString &password);

    // Holds the docroot page() writes into and the access.log the last test reads. Declared before
    // m_lighttpd, so the directory is destroyed after the server object.
    QTemporaryDir m_dir;
    LighttpdPeer m_lighttpd;
    bool m_haveLighttpd = false;
    QString m_lighttpdError;
    // Owns each record info() hands out until cleanupTestCase; deleting one in a test would free
    // it twice.
    QList<QDeviceInfo *> m_infos;
};

// A macro, not a function, so that RURIDURE_SKIP_OR_FAIL expands inside the test itself. The
// do/while makes it a single statement that takes a semicolon.
#define REQUIRE_LIGHTTPD() \
    do { \
        if (!m_haveLighttpd) \
            RURIDURE_SKIP_OR_FAIL(m_lighttpdError); \
    } while (0)

void tst_DeviceConverter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A failed start is only noted here. A failing QVERIFY in initTestCase would keep every test
    // from running, also the conversion tests that need no server.
    m_haveLighttpd = m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_dir.path(), 1, &m_lighttpdError);
}

void tst_DeviceConverter::cleanupTestCase()
{
    m_lighttpd.stop();
    qDeleteAll(m_infos);
}

// Makes a single-camera or recorder record that logs in as admin/secret on loopback. No port is
// set, so a test that wants to connect has to add one.
QDeviceInfo *tst_DeviceConverter::info(const QString &modelType, int channels)
{
    auto *record = new QDeviceInfo();
    m_infos << record;
    // With a name outside the model list, the type must come from the parameter or the other
    // fields; modelListNamesTheType puts a listed name here instead.
    record->modelName = QStringLiteral("NOT-IN-LIST");
    // A null modelType leaves the parameter out altogether, while an empty but non-null one would
    // still insert an entry. Callers pass QString() for "no parameter".
    if (!modelType.isNull())
        record->params.insert(QStringLiteral("model_type"), modelType);
    record->maxChannel = channels;
    record->address = QStringLiteral("127.0.0.1");
    record->loginId = QStringLiteral("admin");
    record->loginPassword = QStringLiteral("secret");
    return record;
}

static CDeviceConverter::Options defaults()
{
    return CDeviceConverter::Options();
}

// Declares the converter in the caller's scope, so it cannot be wrapped in do/while like
// REQUIRE_LIGHTTPD; as two statements it must not follow an if without braces. The two null
// pointers leave the converter without a discovery object, which loginCheckKinds counts on.
// MODEL_LIST_FILE has to be a string literal for QStringLiteral.
#define MAKE_CONVERTER(name, options) \
    CDeviceConverter name(nullptr, nullptr, options); \
    name.setModelListPath(QStringLiteral(MODEL_LIST_FILE))

void tst_DeviceConverter::modelTypes_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("modelType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<int>("protocolId");
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("childKind");

    // Read as: N2 with 4 channels gives a KdModel of kind 4, model id 7 and protocol id 2, with 4
    // children of kind 5. The camera rows have no children, so their childKind of 0 is never
    // compared.
    QTest::newRow("N2 recorder") << "N2" << 4 << "KdModel" << 4 << 7 << 2 << 4 << 5;
    QTest::newRow("N1 recorder") << "N1" << 2 << "KdModel" << 4 << 7 << 2 << 2 << 5;
    QTest::newRow("KeNVR") << "KeNVR" << 3 << "KdModel2" << 6 << 8 << 3 << 3 << 8;
    QTest::newRow("anything else, one channel") << "X9" << 1 << "KaModel3" << 2 << 6 << 1 << 0 << 0;
    QTest::newRow("no parameter") << QString() << 1 << "KaModel3" << 2 << 6 << 1 << 0 << 0;
}

void tst_DeviceConverter::modelTypes()
{
    QFETCH(QString, parameter);
    QFETCH(int, channels);
    MAKE_CONVERTER(converter, defaults());
    const TySpDeviceInfo device = converter.convertDeviceInfo(info(parameter, channels));
    QVERIFY(device);
    QTEST(device->GetModelType(), "modelType");
    QTEST(int(device->GetDeviceType()), "kind");
    QTEST(int(device->GetXDIModelID()), "modelId");
    QTEST(int(device->GetXDIProtocolID()), "protocolId");
    QTEST(device->childDevices.size(), "children");
    QFETCH(int, childKind);
    for (int c = 0; c < device->childDevices.size(); ++c) {
        const TySpDeviceInfo child = device->childDevices.at(c);
        QCOMPARE(int(child->GetDeviceType()), childKind);
        // Names count from 1 and are padded to two digits, channels count from 0: the child at c =
        // 0 is "Cam 01" on channel 0.
        QCOMPARE(child->GetDeviceName(), QStringLiteral("Cam %1").arg(c + 1, 2, 10, QLatin1Char('0')));
        QCOMPARE(child->GetDeviceChannel(), c);
        QCOMPARE(child->GetParentGuid(), device->GetGuid());
        // A child that took over the parent's GUID along with its other fields could not be told
        // from it.
        QVERIFY(child->GetGuid() != device->GetGuid());
    }
}

void tst_DeviceConverter::unknownModelTypeNeedsOneChannel()
{
    // A model type the table does not know stands for a single camera; with several channels it
    // is nothing the program can drive.
    MAKE_CONVERTER(converter, defaults());
    QDeviceInfo *record = info(QString(), 4);
    record->vendor = DEVICE_VENDOR_ONVIF;
    // info() left the parameter out, so "Strange" is the only type this record carries.
    record->modelTypeText = QStringLiteral("Strange");
    QVERIFY(!converter.convertDeviceInfo(record));
    // The same record again with one field changed, so the channel count alone decides between
    // nothing and a camera of kind 2.
    record->maxChannel = 1;
    const TySpDeviceInfo device = converter.convertDeviceInfo(record);
    QVERIFY(device);
    QCOMPARE(int(device->GetDeviceType()), 2);
}

void tst_DeviceConverter::modelListNamesTheType()
{
    MAKE_CONVERTER(converter, defaults());
    // By its parameter this would be a KdModel recorder, as in modelTypes; the listed name has to
    // win over it.
    QDeviceInfo *record = info(QStringLiteral("N2"), 1);
    record->modelName = QStringLiteral("DRC-8150B"); // a KcModel in the delivered list
    const TySpDeviceInfo device = converter.convertDeviceInfo(record);
    QVERIFY(device);
    QCOMPARE(device->GetModelType(), QStringLiteral("KcModel"));
    QCOMPARE(int(device->GetDeviceType()), 2);
}

void tst_DeviceConverter::recorderChildren()
{
    MAKE_CONVERTER(converter, defaults());
    QDeviceInfo *record = info(QStringLiteral("N2"), 32);
    record->webPort = 8080;
    record->macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    const TySpDeviceInfo device = converter.convertDeviceInfo(record);
    QVERIFY(device);
    QCOMPARE(device->childDevices.size(), 32);
    // The last child is the one to look at: a loop that ends early or copies the fields to the
    // first child only shows up here.
    const TySpDeviceInfo last = device->childDevices.last();
    QCOMPARE(last->GetDeviceName(), QStringLiteral("Cam 32"));
    QCOMPARE(last->GetHTTPPort(), 8080u);
    // Without SSL the setup port follows the web port; copiesIdentityAndOptions shows the SSL port
    // taking its place.
    QCOMPARE(last->GetSetupPort(), 8080u);
    QCOMPARE(last->GetMACAddress(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(last->GetLoginPassword(), QStringLiteral("secret"));
    QCOMPARE(last->GetDeviceMaxChannel(), 32u);
    // A null child is refused, not added.
    QVERIFY(!converter.AddChildDevice(TySpDeviceInfo()));
}

void tst_DeviceConverter::sdkDecoderChildrenAndMonitors()
{
    MAKE_CONVERTER(converter, defaults());
    QDeviceInfo *record = info(QString(), 4);
    record->vendor = DEVICE_VENDOR_SDK;
    record->modelType = DISCOVERY_DEV_DECODER;
    // Monitors become children too: 4 channels and 2 monitors make 6 children, channels first.
    record->maxMonitor = 2;
    const TySpDeviceInfo device = converter.convertDeviceInfo(record);
    QVERIFY(device);
    QCOMPARE(int(device->GetDeviceType()), 22);
    QCOMPARE(int(device->GetXDIModelID()), 11);
    QCOMPARE(int(device->GetXDIProtocolID()), 6);
    QStringList names;
    QList<int> kinds;
    for (const TySpDeviceInfo &child : device->childDevices) {
        names << child->GetDeviceName();
        kinds << int(child->GetDeviceType());
    }
    QCOMPARE(names, QStringList({"Cam 01", "Cam 02", "Cam 03", "Cam 04", "Monitor 01", "Monitor 02"}));
    QCOMPARE(kinds, QList<int>({16, 16, 16, 16, 23, 23}));
    // Monitor channels start again at 0: child 5 is "Monitor 02", the second monitor, so its
    // channel is 1 and not 5.
    QCOMPARE(device->childDevices.at(5)->GetDeviceChannel(), 1);
}

void tst_DeviceConverter::childrenWithoutSetupPorts()
{
    CDeviceConverter::Options options;
    options.childrenTakeSetupPorts = false;
    MAKE_CONVERTER(converter, options);
    QDeviceInfo *record = info(QStringLiteral("N2"), 1);
    record->webPort = 8080;
    const TySpDeviceInfo device = converter.convertDeviceInfo(record);
    QVERIFY(device);
    QCOMPARE(device->GetSetupPort(), 8080u);
    // Compared with a fresh DEVICE_INFO instead of a number, so the test holds whatever the
    // default port is. Only the setup port is held back; the HTTP port still reaches the child.
    QCOMPARE(device->childDevices.first()->GetSetupPort(), DEVICE_INFO().GetSetupPort());
    QCOMPARE(device->childDevices.first()->GetHTTPPort(), 8080u);
}

// The index ends the URI and is the stream index as well, so a converted profile can be traced
// back to its source. It must stay below 256 to fit the uint8_t.
static _STREAMINFO stream(const QString &codec, int index)
{
    _STREAMINFO s;
    s.uri = QStringLiteral("rtsp://127.0.0.1/s%1").arg(index);
    s.codec = codec;
    s.resolution = QStringLiteral("1920x1080");
    s.fps = 25;
    s.streamIndex = uint8_t(index);
    return s;
}

void tst_DeviceConverter::onvifStreams()
{
    MAKE_CONVERTER(converter, defaults());
    QDeviceInfo *record = info(QString(), 1);
    record->vendor = DEVICE_VENDOR_ONVIF;
    record->modelTypeText = QStringLiteral("ONVIF");
    // The position in this list is the stream's key, so the order here must match the ids compared
    // below.
    const QStringList codecs {"H264", "H265", "MJPEG", "MPEG4", "G711"};
    for (int i = 0; i < codecs.size(); ++i)
        record->setStreamInfo(uint16_t(i), stream(codecs.at(i), i));
    const TySpDeviceInfo device = converter.convertDeviceInfo(record);
    QVERIFY(device);
    QCOMPARE(int(device->GetDeviceType()), 3);
    QCOMPARE(int(device->GetXDIModelID()), 9);
    QCOMPARE(int(device->GetXDIProtocolID()), 4);
    QVERIFY(device->childDevices.isEmpty());
    QCOMPARE(device->GetStreamInfoCount(), 5);
    QList<int> ids;
    for (int key = 0; key < 5; ++key) {
        _DEVICE_STREAM_INFO profile;
        QVERIFY(device->GetStreamInfo(key, profile));
        ids << profile.nCodecID;
    }
    // H264 gives 3, H265 4, MJPEG 1 and MPEG4 2. G711 is an audio codec: its stream is kept, so
    // the count is still 5, but it gets id 0.
    QCOMPARE(ids, QList<int>({3, 4, 1, 2, 0}));
    QVERIFY(device->GetStreamUrlXml().contains(QLatin1String("rtsp://127.0.0.1/s0")));
}

void tst_DeviceConverter::streamChoiceIsAnOption()
{
    // Three H.264 streams: with the choice the low stream is the third; without it, untouched.
    for (bool choose : {true, false}) {
        CDeviceConverter::Options options;
        options.chooseStreams = choose;
        MAKE_CONVERTER(converter, options);
        QDeviceInfo *record = info(QString(), 1);
        for (int i = 0; i < 3; ++i)
            record->setStreamInfo(uint16_t(i), stream(QStringLiteral("H264"), i));
        const TySpDeviceInfo device = converter.convertDeviceInfo(record);
        QVERIFY(device);
        // Streams count from 0, so the third is 2. With the choice off, the value of a fresh
        // DEVICE_INFO must remain.
        QCOMPARE(device->GetLowStream(), choose ? 2u : DEVICE_INFO().GetLowStream());
    }
}

void tst_DeviceConverter::copiesIdentityAndOptions()
{
    MAKE_CONVERTER(converter, defaults());
    QDeviceInfo *record = info(QString(), 1);
    record->deviceName = QStringLiteral("Gate");
    // Only the bare digits are given, not macAddress, so the colons compared below come from the
    // conversion.
    record->macText = QStringLiteral("001A2B3C4D5E");
    record->enableSsl = true;
    record->sslPort = 8443;
    record->streamPort = 8554;
    record->options = QStringLiteral("PTZ WIPER");
    record->supportWiper = true;
    record->vaType = 3;
    record->vaOption = QStringLiteral("LINE ZONE");
    record->configText = QStringLiteral("model_type=X\n");
    record->firmwareVersion = QStringLiteral("1.2.3");
    const TySpDeviceInfo device = converter.convertDeviceInfo(record);
    QVERIFY(device);
    QCOMPARE(device->GetDeviceName(), QStringLiteral("Gate"));
    QCOMPARE(device->GetMACAddress(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    // With enableSsl set, the setup port is taken from sslPort.
    QCOMPARE(device->GetSetupPort(), 8443u);
    QCOMPARE(device->GetRTSPPort(), 8554u);
    // One streamPort of the record fills both the RTSP port and the stream port.
    QCOMPARE(device->GetStreamPort(), 8554u);
    QCOMPARE(device->GetProtocolType(), 3u);
    QCOMPARE(int(device->GetManufactureID()), 1);
    QVERIFY(device->IsSupportWiper());
    QCOMPARE(device->vaType, 3u);
    QCOMPARE(device->vaOption, QStringLiteral("LINE ZONE"));
    QCOMPARE(device->GetFirmwareVersion(), QStringLiteral("1.2.3"));
    // The GUID is not known beforehand, so only its opening brace is compared.
    QVERIFY(device->GetGuid().startsWith(QLatin1Char('{')));
}

void tst_DeviceConverter::macText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mac");
    QTest::newRow("twelve digits") << "001A2B3C4D5E"
                                   << "00:1A:2B:3C:4D:5E";
    // Digits are taken in pairs: the thirteenth, "7", finds no partner and is left out, and the
    // six full pairs still give an address.
    QTest::newRow("odd last digit dropped") << "001A2B3C4D5E7"
                                            << "00:1A:2B:3C:4D:5E";
    // A pair that is not hexadecimal gives no address rather than the half-made "00:GG".
    QTest::newRow("not hexadecimal") << "00GG22334455"
                                     << "";
    // A single digit makes no pair at all, so nothing is left to show.
    QTest::newRow("one character") << "0"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_DeviceConverter::macText()
{
    QFETCH(QString, text);
    QTEST(CDeviceConverter::convertMacName(text), "mac");
}

void tst_DeviceConverter::ptiModels()
{
    // True means the model is not supported. "RSK" and "XRSV" names are caught, "RS-" alone is
    // not, and lower case is not either.
    QVERIFY(CDeviceConverter::isNotSupportPTI(QStringLiteral("RSK-100")));
    QVERIFY(CDeviceConverter::isNotSupportPTI(QStringLiteral("XRSV-2")));
    QVERIFY(!CDeviceConverter::isNotSupportPTI(QStringLiteral("RS-100")));
    QVERIFY(!CDeviceConverter::isNotSupportPTI(QStringLiteral("rsk-100")));
}

void tst_DeviceConverter::missingModelListGivesNothing()
{
    CDeviceConverter converter;
    converter.setModelListPath(m_dir.filePath(QStringLiteral("none.xml")));
    // An N2 record converts when the list is there, so the missing file alone stops it here.
    QVERIFY(!converter.convertDeviceInfo(info(QStringLiteral("N2"), 1)));
}

// The path is joined as plain text and has to begin with a slash.
void tst_DeviceConverter::page(const QString &path)
{
    const QString file = m_dir.path() + QStringLiteral("/docroot") + path;
    // mkpath also succeeds when the folder exists, and Truncate rewrites the file, so loginCheck
    // can call this again for each of its rows.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("ok\n");
}

TySpDeviceInfo tst_DeviceConverter::camera(const QString &modelType, const QString &password)
{
    TySpDeviceInfo device(new DEVICE_INFO());
    device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    device->SetModelType(modelType);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    // Valid only once initTestCase has started the server. Tests that run without it set another
    // port or clear the address.
    device->SetHTTPPort(unsigned(m_lighttpd.port()));
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(password);
    return device;
}

void tst_DeviceConverter::loginCheck_data()
{
    QTest::addColumn<QString>("modelType");
    QTest::addColumn<QString>("password");
    // 0 is an accepted login, 103 a refused one and 109 a page the server does not have; 102, in
    // the tests below, is a device that cannot be reached or does not answer.
    QTest::addColumn<int>("result");
    // lighttpd serves /system/network.php (the Ka cameras' page) only.
    QTest::newRow("accepted") << "KaModel3"
                              << "secret" << 0;
    QTest::newRow("wrong password") << "KaModel3"
                                    << "wrong" << 103;
    QTest::newRow("page missing") << "KdModel"
                                  << "secret" << 109;
}

void tst_DeviceConverter::loginCheck()
{
    REQUIRE_LIGHTTPD();
    page(QStringLiteral("/system/network.php"));
    QFETCH(QString, modelType);
    QFETCH(QString, password);
    MAKE_CONVERTER(converter, defaults());
    QTEST(converter.checkLogin(camera(modelType, password)), "result");

    // The parameter record takes the same way.
    QDeviceInfo *record = info(modelType == QLatin1String("KdModel") ? QStringLiteral("N2") : QString(), 1);
    // info() gave no port and the password "secret". With the server's port and the row's password
    // set, both overloads ask the same question and must give the same result.
    record->webPort = uint16_t(m_lighttpd.port());
    record->loginPassword = password;
    QTEST(converter.checkLogin(record), "result");
}

void tst_DeviceConverter::loginCheckSilentDevice()
{
    // A device that takes the connection and never answers, and one that is not there at all.
    QTcpServer silent;
    // Nothing here ever writes to a connection, so the check can end only by its timeout.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    CDeviceConverter::Options options;
    // Keeps the wait on the silent server to half a second.
    options.loginTimeoutMs = 500;
    MAKE_CONVERTER(converter, options);
    TySpDeviceInfo device = camera(QStringLiteral("KaModel3"), QStringLiteral("secret"));
    device->SetHTTPPort(silent.serverPort());
    QCOMPARE(converter.checkLogin(device), 102);
    // Read before close(), because serverPort() gives 0 once the server no longer listens.
    const quint16 port = silent.serverPort();
    silent.close();
    device->SetHTTPPort(port);
    QCOMPARE(converter.checkLogin(device), 102);
    // An empty address and a null record give the same code as a device that does not answer.
    device->SetAddress(QString());
    QCOMPARE(converter.checkLogin(device), 102);
    QCOMPARE(converter.checkLogin(TySpDeviceInfo()), 102);
}

void tst_DeviceConverter::loginCheckKinds()
{
    MAKE_CONVERTER(converter, defaults());
    // ONVIF and SDK devices were read with their login through discovery already.
    TySpDeviceInfo device = camera(QStringLiteral("ONVIF"), QStringLiteral("x"));
    // Without an address a real attempt would give 102, as loginCheckSilentDevice shows, so a 0
    // proves that nothing was asked.
    device->SetAddress(QString());
    device->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    QCOMPARE(converter.checkLogin(device), 0);
    device->SetDeviceType(PX_DEVICE_DOROZE_SDK_DVR);
    QCOMPARE(converter.checkLogin(device), 0);
    QCOMPARE(converter.checkOnvifLogin(device), 0);
    QDeviceInfo *record = info(QString(), 1);
    record->vendor = DEVICE_VENDOR_SDK;
    QCOMPARE(converter.checkLogin(record), 0);
    // Without a discovery object an ONVIF read cannot run.
    record->vendor = DEVICE_VENDOR_ONVIF;
    QCOMPARE(converter.checkLogin(record), 102);
    // The cast picks the overload for read records; the null record gives a result code, not a
    // crash.
    QCOMPARE(converter.checkOnvifLogin(static_cast<QDeviceInfo *>(nullptr)), 102);
}

void tst_DeviceConverter::loginCheckPostsTheModelPage()
{
    REQUIRE_LIGHTTPD();
    page(QStringLiteral("/admin/network.html"));
    MAKE_CONVERTER(converter, defaults());
    // A KcModel is checked on /admin/network.html, unlike the Ka cameras, so the page written
    // above is the one that counts.
    QCOMPARE(converter.checkLogin(camera(QStringLiteral("KcModel"), QStringLiteral("secret"))), 0);
    const QString logFile = m_dir.filePath(QStringLiteral("access.log"));
    // Opens the file anew on each call, so that polling sees lines added since. A log not yet
    // there reads as empty.
    const auto logText = [&logFile] {
        QFile log(logFile);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    // Another process writes the log, which may lag behind the reply, hence the polling. The line
    // shows what a result of 0 cannot: that the request was a POST, for exactly this page.
    QTRY_VERIFY2_WITH_TIMEOUT(logText().contains("\"POST /admin/network.html HTTP/1.1\" 200"), logText().constData(),
                              10000);
}

QTEST_MAIN(tst_DeviceConverter)
#include "tst_deviceconverter.moc"
