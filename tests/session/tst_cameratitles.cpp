// Device and camera titles over HTTP: the page readers without a request, then a session
// against lighttpd's Digest device server (what reached the device is read from its access
// log), and decoder titles through the skeleton plug-in.
#include "SessionTestSupport.h"

#include "CameraTitles.h"
#include "XDIManage.h"

#include "Framework/XDIInterfaceTypes.h"
#include "Events/DeviceEventManager.h"

#include "LighttpdPeer.h"

#include <QDir>
#include <QUrlQuery>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstring>
#include <memory>

// The slots share one server and one hub, both set up in initTestCase. The served pages are
// cleared before each test, but the access log goes on growing, so a test must pick its own
// requests out of the log by path or by a count taken beforehand.
class tst_CameraTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void splitTitles_data();
    void splitTitles();
    void deviceName_data();
    void deviceName();
    void satelliteTitlesKeepWithinRecord();

    void recorderTitlesBeforeCallers();
    void renameArrivesAsOneValue();
    void deviceNameFromPages_data();
    void deviceNameFromPages();
    void otherKindsSendNothing();
    void setDeviceTitle();
    void refusedLoginFails();
    void decoderTitlesThroughPlugin();

private:
    void page(const QString &path, const QByteArray &body);
    // The default password is the one used wherever a request is expected to succeed;
    // refusedLoginFails passes a different one.
    TySpDeviceInfo device(PX_DEVICE_TYPE kind, const QString &password = QStringLiteral("secret"));
    QStringList accessed();

    QTemporaryDir m_dir;
    QTemporaryDir m_catalogue;
    // Declared after the two temporary folders, so it is destroyed before they are removed; the
    // hub works in m_catalogue.
    QScopedPointer<CCatalogueHub> m_hub;
    LighttpdPeer m_lighttpd;
    // Stays false when the server could not be started; m_error then holds the reason that
    // REQUIRE_LIGHTTPD prints.
    bool m_haveLighttpd = false;
    QString m_error;
};

// Has to stand directly in a test function, because QFAIL and QSKIP return from the function they
// are expanded in. With CI set to "true" a missing server is a failure, so the HTTP tests cannot
// drop out unnoticed there; elsewhere they are skipped.
#define REQUIRE_LIGHTTPD() \
    do { \
        if (!m_haveLighttpd) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(m_error)); \
            QSKIP(qPrintable(m_error)); \
        } \
    } while (0)

void tst_CameraTitles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_catalogue.isValid());
    RecordSkeletonCalls(m_catalogue.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_catalogue.path()));
    // The result is stored, not verified: a failure here would stop the whole class, including the
    // page reader and decoder tests, which need no server.
    m_haveLighttpd = m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_dir.path(), 1, &m_error);
}

void tst_CameraTitles::cleanupTestCase()
{
    m_lighttpd.stop();
    QDeviceEventManager::DestroyInstance();
}

void tst_CameraTitles::init()
{
    // Runs before each data row too. A page left from an earlier test could otherwise answer a
    // request that should find nothing. The access log lies beside docroot, not in it, and so
    // survives.
    QDir(m_dir.filePath(QStringLiteral("docroot"))).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("docroot"))));
    TakeSkeletonCalls();
}

// The path starts with a slash and is appended to the docroot folder as it stands. A failing
// QVERIFY leaves this helper but not the calling test, which then goes on without its page. The
// file is closed on return, so the content is on disk before the caller sends its request.
void tst_CameraTitles::page(const QString &path, const QByteArray &body)
{
    const QString file = m_dir.filePath(QStringLiteral("docroot") + path);
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(body);
}

TySpDeviceInfo tst_CameraTitles::device(PX_DEVICE_TYPE kind, const QString &password)
{
    TySpDeviceInfo record = MakeDevice(kind, 100);
    record->SetLoginPassword(password);
    // Port 1 is a filler for runs without a server, so that decoderTitlesThroughPlugin can still
    // build its record.
    record->SetHTTPPort(m_haveLighttpd ? unsigned(m_lighttpd.port()) : 1u);
    record->SetEnableSSL(false);
    return record;
}

// Every request target logged so far. lighttpd writes its access log in batches, so callers
// wait for what they expect.
QStringList tst_CameraTitles::accessed()
{
    QStringList targets;
    QFile log(m_dir.filePath(QStringLiteral("access.log")));
    // A log that does not exist yet counts as no requests, which lets the waiting callers simply
    // try again.
    if (!log.open(QIODevice::ReadOnly))
        return targets;
    for (const QByteArray &line : log.readAll().split('\n')) {
        // The request stands in the first quoted field. From "GET /config.txt HTTP/1.1" the split
        // at spaces gives the method at 0 and the target, query included, at 1. The empty piece
        // after the last line feed has no quote and is passed over.
        const int quote = line.indexOf('"');
        if (quote < 0)
            continue;
        const QList<QByteArray> request = line.mid(quote + 1).split(' ');
        if (request.size() > 1)
            targets << QString::fromLatin1(request.at(1));
    }
    return targets;
}

void tst_CameraTitles::splitTitles_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("titles");
    // The closing line feed starts one more, empty title, so two names give three entries.
    // recorderTitlesBeforeCallers meets the same extra entry over HTTP.
    QTest::newRow("two names each with a line feed")
        << QByteArray("Front\nBack\n") << QStringList {"Front", "Back", ""};
    QTest::newRow("carriage returns stay") << QByteArray("A\r\nB") << QStringList {"A\r", "B"};
    QTest::newRow("empty lines kept") << QByteArray("\n\nC") << QStringList {"", "", "C"};
    // The length 7 is needed: without it the QByteArray would itself end at the zero byte and the
    // reader would not be given the bytes behind it.
    QTest::newRow("cut at a zero byte") << QByteArray("A\nB\0C\nD", 7) << QStringList {"A", "B"};
    QTest::newRow("empty body") << QByteArray() << QStringList {""};
}

void tst_CameraTitles::splitTitles()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, titles);
    QCOMPARE(CameraTitles::SplitCameraTitles(body), titles);
}

void tst_CameraTitles::deviceName_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("configText");
    QTest::addColumn<QString>("name");
    QTest::newRow("information page, middle part") << QByteArray("res=0&device_name=Hall&x=1") << false << "Hall";
    QTest::newRow("information page, no value") << QByteArray("res=0&device_name=&x=1") << false << "";
    // The part "=" has no key and is passed over, and a value ends at the next equals sign, so
    // "A=B" gives "A".
    QTest::newRow("information page, lone =") << QByteArray("=&device_name=A=B") << false << "A";
    QTest::newRow("last wins") << QByteArray("device_name=A&device_name=B") << false << "B";
    QTest::newRow("letter case counts") << QByteArray("Device_Name=A") << false << "";
    // With configText set, line ends and bars divide the parts in place of the ampersand. Here the
    // name is found behind a bar, and the line feed after it is not taken into the value.
    QTest::newRow("config text lines and bars")
        << QByteArray("ver=1\r\nmodel=x|device_name=Rec 1\n") << true << "Rec 1";
    QTest::newRow("config text, & is part of the name") << QByteArray("device_name=A&B") << true << "A&B";
    QTest::newRow("nothing") << QByteArray("model=x") << true << "";
}

void tst_CameraTitles::deviceName()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, configText);
    QFETCH(QString, name);
    QCOMPARE(CameraTitles::ReadDeviceName(body, configText), name);
}

void tst_CameraTitles::satelliteTitlesKeepWithinRecord()
{
    auto state = std::make_unique<_XDI_SATELLITE_STATE>();
    // The zeroes end the short titles in slots 0 and 2, since the copies below bring no terminator
    // of their own.
    std::memset(state.get(), 0, sizeof(*state));
    std::memcpy(state->titles[0], "One", 3);
    // The slots lie next to each other, so a reader that looked for a zero byte without stopping
    // at the slot's size would run on into "Three".
    std::memset(state->titles[1], 'X', sizeof(state->titles[1])); // no zero byte in its slot
    std::memcpy(state->titles[2], "Three", 5);
    const QStringList three = CameraTitles::SatelliteTitles(*state, 3);
    QCOMPARE(three.size(), 3);
    QCOMPARE(three.at(0), QStringLiteral("One"));
    QCOMPARE(three.at(1), QString(_XDI_SATELLITE_STATE::TitleSize, QLatin1Char('X')));
    QCOMPARE(three.at(2), QStringLiteral("Three"));
    // More channels than the record holds: no more titles than it has.
    QCOMPARE(CameraTitles::SatelliteTitles(*state, 1000).size(), _XDI_SATELLITE_STATE::MaxChannels);
}

void tst_CameraTitles::recorderTitlesBeforeCallers()
{
    REQUIRE_LIGHTTPD();
    page(QStringLiteral("/cgi-bin/av_camera_name.cgi"), "Front\nBack\n");
    TySpDeviceInfo record = device(PX_DEVICE_DOROZE_NVR);
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, record->GetGuid(), 100, m_hub.data(), false);
    // The entry already in the list shows where new titles go: a recorder's are put in front of
    // it, while decoderTitlesThroughPlugin finds a decoder's behind it.
    std::vector<QString> titles {QStringLiteral("caller's")};
    QVERIFY(session.GetChildCameraTitle(record, titles));
    QCOMPARE(titles, (std::vector<QString> {"Front", "Back", "", "caller's"}));
    // The count covers the whole log so far. It holds because refusedLoginFails, which asks for
    // the same page, runs later; a test placed before this one must not fetch it.
    QTRY_COMPARE_WITH_TIMEOUT(accessed().filter(QStringLiteral("av_camera_name")).size(), 1, 10000);
}

void tst_CameraTitles::renameArrivesAsOneValue()
{
    REQUIRE_LIGHTTPD();
    page(QStringLiteral("/cgi-bin/av_camera_api.cgi"), "res=0");
    TySpDeviceInfo camera = device(PX_DEVICE_DOROZE_NVR_CAM);
    camera->SetDeviceChannel(0);
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, camera->GetGuid(), 100, m_hub.data(), false);
    // Each special character would spoil an unescaped query: the ampersand would start a second
    // item and the hash would cut the rest off. One single item with the full text therefore
    // proves the escaping. Channel 0 is sent as title1, so the page counts from one.
    QVERIFY(session.SetChildCameraTitle(camera, QStringLiteral("A&B #1 +=x")));
    QTRY_VERIFY_WITH_TIMEOUT(!accessed().filter(QStringLiteral("av_camera_api")).isEmpty(), 10000);
    const QString target = accessed().filter(QStringLiteral("av_camera_api")).last();
    const QUrlQuery query(target.mid(target.indexOf(QLatin1Char('?')) + 1));
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItems().at(0).first, QStringLiteral("title1"));
    QCOMPARE(query.queryItemValue(QStringLiteral("title1"), QUrl::FullyDecoded), QStringLiteral("A&B #1 +=x"));
    // A page the device does not have: not 200, false.
    QFile::remove(m_dir.filePath(QStringLiteral("docroot/cgi-bin/av_camera_api.cgi")));
    QVERIFY(!session.SetChildCameraTitle(camera, QStringLiteral("B")));
}

void tst_CameraTitles::deviceNameFromPages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("name");
    QTest::newRow("single camera") << int(PX_DEVICE_DOROZE_CAMERA) << "/system/information.php"
                                   << QByteArray("res=0&device_name=Hall&x=1") << "Hall";
    QTest::newRow("recorder") << int(PX_DEVICE_DOROZE_NVR) << "/config.txt"
                              << QByteArray("ver=1\r\ndevice_name=Rec 1|x=2") << "Rec 1";
    QTest::newRow("recorder's camera") << int(PX_DEVICE_DOROZE_NVR_CAM) << "/config.txt"
                                       << QByteArray("device_name=Rec 2") << "Rec 2";
}

void tst_CameraTitles::deviceNameFromPages()
{
    REQUIRE_LIGHTTPD();
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, name);
    page(path, body);
    // Taken before the request, so that lines already logged by earlier tests or rows do not
    // satisfy the wait below.
    const int before = accessed().size();
    TySpDeviceInfo record = device(PX_DEVICE_TYPE(kind));
    CXDIManage session(0, PX_DEVICE_TYPE(kind), record->GetGuid(), 100, m_hub.data(), false);
    QCOMPARE(session.GetDeviceTitle(record), name);
    QTRY_VERIFY_WITH_TIMEOUT(accessed().size() > before, 10000);
    // The recorder's text file is fetched without a query, while the camera's page is asked with
    // app=get.
    QCOMPARE(accessed().last(), path == QLatin1String("/config.txt") ? path : path + QStringLiteral("?app=get"));
}

void tst_CameraTitles::otherKindsSendNothing()
{
    REQUIRE_LIGHTTPD();
    // Both pages exist and carry a name, so an empty title shows that neither was used, not that
    // nothing was there to read.
    page(QStringLiteral("/config.txt"), "device_name=X");
    page(QStringLiteral("/system/information.php"), "device_name=X");
    const int before = accessed().size();
    TySpDeviceInfo record = device(PX_DEVICE_DOROZE_SDK_NAS);
    CXDIManage session(0, PX_DEVICE_DOROZE_SDK_NAS, record->GetGuid(), 100, m_hub.data(), false);
    QCOMPARE(session.GetDeviceTitle(record), QString());
    // A request would show within the server's batching; give it that long.
    QTest::qWait(2500);
    QCOMPARE(accessed().size(), before);
}

void tst_CameraTitles::setDeviceTitle()
{
    REQUIRE_LIGHTTPD();
    page(QStringLiteral("/cgi-bin/system_system_api.cgi"), "ok");
    page(QStringLiteral("/system/information.php"), "ok");
    TySpDeviceInfo recorder = device(PX_DEVICE_DOROZE_NVR);
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    QVERIFY(session.SetDeviceTitle(recorder, QStringLiteral("R&D")));
    TySpDeviceInfo camera = device(PX_DEVICE_DOROZE_CAMERA);
    // The session was made for the recorder, yet the camera's rename goes to the camera's page:
    // the record passed in decides the address, not the kind the session was built with.
    QVERIFY(session.SetDeviceTitle(camera, QStringLiteral("Gate 2")));
    QTRY_VERIFY_WITH_TIMEOUT(accessed().contains(QStringLiteral("/cgi-bin/system_system_api.cgi?deviceName=R%26D")),
                             10000);
    // The space has to arrive as %20; a plus sign would not match this text.
    QTRY_VERIFY_WITH_TIMEOUT(
        accessed().contains(QStringLiteral("/system/information.php?app=set&device_name=Gate%202")), 10000);
}

void tst_CameraTitles::refusedLoginFails()
{
    REQUIRE_LIGHTTPD();
    // The page is there, so the wrong password is what makes the call fail. The list must stay
    // empty, with no part of an error page taken for titles.
    page(QStringLiteral("/cgi-bin/av_camera_name.cgi"), "A\n");
    TySpDeviceInfo record = device(PX_DEVICE_DOROZE_NVR, QStringLiteral("wrong"));
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, record->GetGuid(), 100, m_hub.data(), false);
    std::vector<QString> titles;
    QVERIFY(!session.GetChildCameraTitle(record, titles));
    QVERIFY(titles.empty());
    QCOMPARE(session.GetDeviceTitle(record), QString());
}

void tst_CameraTitles::decoderTitlesThroughPlugin()
{
    // The skeleton fills every slot of its record, the last one without a zero byte; the record
    // claims more channels than the record holds.
    TySpDeviceInfo record = device(PX_DEVICE_DOROZE_SDK_DECODER);
    record->SetDeviceMaxChannel(_XDI_SATELLITE_STATE::MaxChannels + 30);
    // The HTTP tests just hand their record over, but this one enters it in the hub first, as its
    // titles come from the plug-in.
    QVERIFY(m_hub->CreateDevice(record, false, false));
    CXDIManage session(0, PX_DEVICE_DOROZE_SDK_DECODER, record->GetGuid(), 100, m_hub.data(), false);
    std::vector<QString> titles {QStringLiteral("caller's")};
    QVERIFY(session.GetChildCameraTitle(record, titles));
    // The record claims 30 channels too many, yet the number added stops at MaxChannels; the 1 is
    // the caller's own entry.
    QCOMPARE(int(titles.size()), 1 + _XDI_SATELLITE_STATE::MaxChannels);
    QCOMPARE(titles.at(0), QStringLiteral("caller's"));
    QCOMPARE(titles.at(1), QStringLiteral("Decoder 0"));
    QCOMPARE(titles.at(2), QStringLiteral("Decoder 1"));
    QCOMPARE(titles.back(), QString(_XDI_SATELLITE_STATE::TitleSize, QLatin1Char('Z')));
}

QTEST_GUILESS_MAIN(tst_CameraTitles)
#include "tst_cameratitles.moc"
