#include "SessionTestSupport.h"

#include "XDIManage.h"

#include "Events/DeviceEventManager.h"

#include "LighttpdPeer.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

// The HTTP probes of a session's connect, against a real lighttpd on 127.0.0.1 that keeps every
// page behind a Digest login (admin / secret), as the maker's devices do. The plug-in is the
// skeleton: whether the connect reached it is read from what it recorded.
class tst_XDIManageProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void configurationProbe_data();
    void configurationProbe();
    void refusedOrUnreachableProbeKeepsThePluginOut_data();
    void refusedOrUnreachableProbeKeepsThePluginOut();
    void knownConfigurationIsNotFetchedAgain();
    void loginProbeAfterAuthenticationFailure_data();
    void loginProbeAfterAuthenticationFailure();
    void aFurtherLoginsRefusalIsNotTheDevices_data();
    void aFurtherLoginsRefusalIsNotTheDevices();

private:
    void page(const QString &path, const QByteArray &body);
    TySpDeviceInfo device(const QString &password = QStringLiteral("secret"), int port = 0);
    static bool reachedPlugin(QString *call = nullptr);

    QTemporaryDir m_dir;
    QTemporaryDir m_catalogue;
    QScopedPointer<CCatalogueHub> m_hub;
    LighttpdPeer m_lighttpd;
    bool m_haveLighttpd = false;
    QString m_lighttpdError;
};

#define REQUIRE_LIGHTTPD() \
    do { \
        if (!m_haveLighttpd) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(m_lighttpdError)); \
            QSKIP(qPrintable(m_lighttpdError)); \
        } \
    } while (0)

void tst_XDIManageProbe::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_catalogue.isValid());
    RecordSkeletonCalls(m_catalogue.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_catalogue.path()));
    m_haveLighttpd = m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_dir.path(), 1, &m_lighttpdError);
    if (!m_haveLighttpd && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_lighttpdError));
}

void tst_XDIManageProbe::cleanupTestCase()
{
    m_lighttpd.stop();
    QDeviceEventManager::DestroyInstance();
}

void tst_XDIManageProbe::init()
{
    // Each case serves its own pages.
    QDir(m_dir.path() + QStringLiteral("/docroot")).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/docroot")));
    TakeSkeletonCalls();
}

void tst_XDIManageProbe::page(const QString &path, const QByteArray &body)
{
    const QString file = m_dir.path() + QStringLiteral("/docroot") + path;
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(body);
}

TySpDeviceInfo tst_XDIManageProbe::device(const QString &password, int port)
{
    TySpDeviceInfo record = MakeDevice(PX_DEVICE_DOROZE_CAMERA, 100);
    record->SetLoginPassword(password);
    record->SetHTTPPort(port ? port : m_lighttpd.port());
    record->SetEnableSSL(false);
    if (!m_hub->CreateDevice(record, false, false))
        return {};
    return record;
}

bool tst_XDIManageProbe::reachedPlugin(QString *call)
{
    const QStringList connects = CallsOf(TakeSkeletonCalls(), QStringLiteral("Connect "));
    if (call && !connects.isEmpty())
        *call = connects.first();
    return !connects.isEmpty();
}

void tst_XDIManageProbe::configurationProbe_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("cgi");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("webAuth");
    QTest::addColumn<int>("apiAuth");
    QTest::addColumn<bool>("ssl");
    QTest::addColumn<QString>("options");

    QTest::newRow("one line of bar-separated keys")
        << QByteArray("auth_web=1|auth_api=2|https_mode=HTTP") << QByteArray()
        << "auth_web=1|auth_api=2|https_mode=HTTP" << 1 << 2 << false << QString();
    QTest::newRow("https on; options cut at the second =; lone = skipped")
        << QByteArray("https_mode=1\r\n=\noptions=A=B\nhttps_mode=\n") << QByteArray()
        << "https_mode=1\r\n=\noptions=A=B\nhttps_mode=\n"
        << 0 << 0 << true << "A";
    QTest::newRow("none of the keys") << QByteArray("model=X\nfoo") << QByteArray() << "model=X\nfoo" << 0 << 0 << false
                                      << QString();
    QTest::newRow("second version comes from the cgi")
        << QByteArray("ver=2\nauth_web=9\n") << QByteArray("auth_web=3\nauth_api=4") << "auth_web=3\nauth_api=4" << 3
        << 4 << false << QString();
}

void tst_XDIManageProbe::configurationProbe()
{
    REQUIRE_LIGHTTPD();
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, cgi);
    QFETCH(QString, stored);
    QFETCH(int, webAuth);
    QFETCH(int, apiAuth);
    QFETCH(bool, ssl);
    QFETCH(QString, options);
    page(QStringLiteral("/config.txt"), config);
    if (!cgi.isEmpty())
        page(QStringLiteral("/cgi-bin/config.cgi"), cgi);
    TySpDeviceInfo record = device();
    record->apiAuthMode = 7;
    CXDIManage session(0, PX_DEVICE_DOROZE_CAMERA, record->GetGuid(), 100, m_hub.data(), false);

    // The skeleton cannot open 127.0.0.1 as a file, so its connect says no; it was asked.
    session.Connect(record->GetAddress(), 0, 0, QStringLiteral("admin"), QStringLiteral("secret"),
                    LIVE_PROTOCOL_DEFAULT, false);
    QString call;
    QVERIFY(reachedPlugin(&call));
    QCOMPARE(record->GetConfigTxt(), stored);
    QCOMPARE(record->webAuthMode, webAuth);
    QCOMPARE(record->apiAuthMode, apiAuth == 0 ? 7 : apiAuth);
    QCOMPARE(record->GetEnableSSL(), ssl);
    QCOMPARE(record->optionsText, options);
    QCOMPARE(RecordValue(call, QStringLiteral("WebAuthType")), QString::number(webAuth));
    QCOMPARE(RecordValue(call, QStringLiteral("SSL")), ssl ? QStringLiteral("true") : QStringLiteral("false"));
}

void tst_XDIManageProbe::refusedOrUnreachableProbeKeepsThePluginOut_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("serve");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused login") << "wrong" << true << true << true;
    QTest::newRow("no configuration page") << "secret" << false << true << false;
    QTest::newRow("nobody listening") << "secret" << true << false << false;
    QTest::newRow("second version without its cgi") << "secret" << true << true << false;
}

void tst_XDIManageProbe::refusedOrUnreachableProbeKeepsThePluginOut()
{
    REQUIRE_LIGHTTPD();
    QFETCH(QString, password);
    QFETCH(bool, serve);
    QFETCH(bool, reachable);
    QFETCH(bool, refused);
    if (serve)
        page(QStringLiteral("/config.txt"),
             QTest::currentDataTag() == QLatin1String("second version without its cgi") ? "ver=2" : "auth_web=1");
    TySpDeviceInfo record = device(password, reachable ? 0 : freePort());
    QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(record);
    QVERIFY(status);
    status->bLoginAccepted = true;
    CXDIManage session(0, PX_DEVICE_DOROZE_CAMERA, record->GetGuid(), 100, m_hub.data(), false);
    QVERIFY(
        !session.Connect(record->GetAddress(), 0, 0, QStringLiteral("admin"), password, LIVE_PROTOCOL_DEFAULT, false));
    QVERIFY(!reachedPlugin());
    QCOMPARE(record->GetConfigTxt(), QString());
    QCOMPARE(record->webAuthMode, 0);
    // A device that answers and refuses the credentials refuses the login (the status tab's
    // "Logout"); one that cannot be reached or has no page does not.
    QCOMPARE(session.IsAuthFailed(), refused);
    QCOMPARE(status->bLoginAccepted.load(), !refused);
    if (refused) {
        // The password mended, the next connect reaches the plug-in and the refusal is over.
        record->SetLoginPassword(QStringLiteral("secret"));
        // The skeleton cannot open 127.0.0.1 as a file, so its connect says no; it was asked.
        session.Connect(record->GetAddress(), 0, 0, QStringLiteral("admin"), QStringLiteral("secret"),
                        LIVE_PROTOCOL_DEFAULT, false);
        QVERIFY(reachedPlugin());
        QVERIFY(!session.IsAuthFailed());
    }
    QDeviceEventManager::GetInstance()->RemoveDeviceStatus(record->GetGuid());
}

void tst_XDIManageProbe::knownConfigurationIsNotFetchedAgain()
{
    // Nothing listens on the device's port: only a connect that skips the probe gets through.
    TySpDeviceInfo record = device(QStringLiteral("secret"), freePort());
    record->SetConfigTxt(QStringLiteral("auth_web=1"));
    CXDIManage session(0, PX_DEVICE_DOROZE_CAMERA, record->GetGuid(), 100, m_hub.data(), false);
    session.Connect(record->GetAddress(), 0, 0, QString(), QString(), LIVE_PROTOCOL_DEFAULT, false);
    QVERIFY(reachedPlugin());
}

void tst_XDIManageProbe::loginProbeAfterAuthenticationFailure_data()
{
    QTest::addColumn<QString>("modelType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<bool>("stillFailed");
    QTest::newRow("KcModel accepted") << "KcModel" << int(PX_DEVICE_DOROZE_CAMERA) << "/admin/network.html"
                                      << "secret" << true << false;
    QTest::newRow("KcModel refused") << "KcModel" << int(PX_DEVICE_DOROZE_CAMERA) << "/admin/network.html"
                                     << "wrong" << false << true;
    QTest::newRow("KaModel page") << "KaModel" << int(PX_DEVICE_DOROZE_CAMERA) << "/system/network.php"
                                  << "secret" << true << false;
    QTest::newRow("KdModel2 page") << "KdModel2" << int(PX_DEVICE_DOROZE_CAMERA) << "/setup.cgi"
                                   << "secret" << true << false;
    QTest::newRow("KaModel3 of an SDK recorder") << "KaModel3" << int(PX_DEVICE_DOROZE_SDK_DVR) << "/setup.cgi"
                                                 << "secret" << true << false;
    QTest::newRow("KaModel3 of the SDK camera")
        << "KaModel3" << int(PX_DEVICE_VAROD_SDK_CAMERA) << "/system/network.php"
        << "secret" << true << false;
    QTest::newRow("page missing") << "KaModel" << int(PX_DEVICE_DOROZE_CAMERA) << QString() << "secret" << false
                                  << true;
    // No page can tell an accepted login of this family: the plug-in's own login decides.
    QTest::newRow("family without a login page")
        << "ZzModel" << int(PX_DEVICE_DOROZE_CAMERA) << QString() << "secret" << true << true;
}

void tst_XDIManageProbe::loginProbeAfterAuthenticationFailure()
{
    REQUIRE_LIGHTTPD();
    QFETCH(QString, modelType);
    QFETCH(int, kind);
    QFETCH(QString, page);
    QFETCH(QString, password);
    QFETCH(bool, reached);
    QFETCH(bool, stillFailed);
    if (!page.isEmpty())
        this->page(page, "<html></html>");
    TySpDeviceInfo record = device(password);
    record->SetDeviceType(PX_DEVICE_TYPE(kind));
    record->SetModelType(modelType);
    record->SetConfigTxt(QStringLiteral("auth_web=0")); // known: only the login is probed
    const QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(record);
    status->bLoginAccepted = true;
    CXDIManage session(0, PX_DEVICE_TYPE(kind), record->GetGuid(), 100, m_hub.data(), false);

    _XDINOTIFYMSG refused;
    refused.type = XDI_MSG_LOGIN_FAILED;
    session.OnXDILiveMessageCore(session.GetLiveAdapter()->GetHandle() + 1, &refused); // not its plug-in
    QVERIFY(!session.IsAuthFailed());
    session.OnXDILiveMessageCore(session.GetLiveAdapter()->GetHandle(), &refused);
    QVERIFY(session.IsAuthFailed());
    QVERIFY(!status->bLoginAccepted);

    const bool result
        = session.Connect(record->GetAddress(), 0, 0, QStringLiteral("admin"), password, LIVE_PROTOCOL_DEFAULT, false);
    QCOMPARE(reachedPlugin(), reached);
    if (!reached)
        QVERIFY(!result);
    QCOMPARE(session.IsAuthFailed(), stillFailed);
}

void tst_XDIManageProbe::aFurtherLoginsRefusalIsNotTheDevices_data()
{
    QTest::addColumn<bool>("byProbe"); // refused by the web server's probe, else by the plug-in
    QTest::newRow("probe with edited credentials") << true;
    QTest::newRow("plug-in's refusal") << false;
}

// The fault: a session outside the registry (a pop-up's own login, a Setup look-up with edited
// credentials) that the device refused wrote the refusal into the device's status while the
// registry's session played: the Status tab counted the device under Logout and the tree showed a
// refusal until the registry's session logged in again, which a connected one never does.
void tst_XDIManageProbe::aFurtherLoginsRefusalIsNotTheDevices()
{
    REQUIRE_LIGHTTPD();
    QFETCH(bool, byProbe);
    page(QStringLiteral("/config.txt"), "auth_web=1");
    // The record as the look-up reads it: the password edited to one the device refuses.
    TySpDeviceInfo record = device(QStringLiteral("wrong"));
    if (!byProbe)
        record->SetConfigTxt(QStringLiteral("auth_web=1"));
    const QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(record);
    QVERIFY(status);
    // What the registry's session wrote while it plays.
    status->SetConnected(true);
    status->bLoginAccepted = true;
    record->SetDeviceStatus(TREE_CAMERA_CONNECTED);

    CXDIManage further(-1, PX_DEVICE_DOROZE_CAMERA, record->GetGuid(), 100, m_hub.data(), false);
    if (byProbe) {
        QVERIFY(!further.Connect(record->GetAddress(), 0, 0, QStringLiteral("admin"), QStringLiteral("wrong"),
                                 LIVE_PROTOCOL_DEFAULT, false));
        QVERIFY(!reachedPlugin());
    } else {
        _XDINOTIFYMSG refused;
        refused.type = XDI_MSG_LOGIN_FAILED;
        further.OnXDILiveMessageCore(further.GetLiveAdapter()->GetHandle(), &refused);
    }
    // Its own next connect checks the login first; the device's status is the registry's.
    QVERIFY(further.IsAuthFailed());
    QVERIFY(status->bLoginAccepted);
    QVERIFY(status->IsConnected());
    QCOMPARE(record->GetDeviceStatus(), TREE_CAMERA_CONNECTED);

    // The registry's own refusal is the device's.
    CXDIManage registered(0, PX_DEVICE_DOROZE_CAMERA, record->GetGuid(), 100, m_hub.data(), false);
    _XDINOTIFYMSG refused;
    refused.type = XDI_MSG_LOGIN_FAILED;
    registered.OnXDILiveMessageCore(registered.GetLiveAdapter()->GetHandle(), &refused);
    QVERIFY(!status->bLoginAccepted);
    QDeviceEventManager::GetInstance()->RemoveDeviceStatus(record->GetGuid());
}

QTEST_GUILESS_MAIN(tst_XDIManageProbe)
#include "tst_xdimanageprobe.moc"
