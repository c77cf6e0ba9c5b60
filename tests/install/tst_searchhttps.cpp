// Registration from the Device Search window of the maker's devices that answer only HTTPS,
// between the test's namespaces. Both announce plain HTTP on 8080 (where nothing listens) and their
// HTTPS port in the discovery answer; lighttpd serves them over TLS only, on certificates that a
// test authority signed, trusted by this process alone. H1 is read on the second attempt (its own
// address, the other scheme); H2 announces a zero-configuration address where nothing answers, so
// it is read on the fourth (its IPv4 address, the other scheme).
#include "Install/AddDeviceDlg.h"
#include "Install/DeviceTblView.h"
#include "Install/DiscoveryDlg.h"

#include "BroadcastPeer.h"
#include "DiscoveryRelay.h"
#include "SkinLoader.h"
#include "TestCertificates.h"
#include "TestContainer.h"
#include "TestRequire.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/WidgetSkin.h"
#include "devfinder/DevFinder.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace DevFinderRecords;

namespace {

// One row drives everything about a device: its certificate, its document root, its discovery
// answer and the values expected at the end. The loops that build these run to 2, and the test
// expects two rows and two registrations, so a third device means changing those numbers too.
struct HttpsDevice
{
    const char *address;
    const char *mac;
    int httpsPort;
    // Empty when the device announces none. It is tested by its first character, so it may be
    // empty but must not be null.
    const char *zeroConf;
};
// The two ports have to differ: the access log is split by port alone, so a shared port would mix
// the requests of both devices.
const HttpsDevice g_devices[]
    = {{"127.0.1.11", "00:11:22:33:44:21", 8443, ""}, {"127.0.1.12", "00:11:22:33:44:22", 9443, "127.0.1.13"}};

} // namespace

// The set-up builds the certificates, servers and discovery peer once; the test then runs a search
// and a registration against them and judges by the emitted signals and the server's log.
class tst_SearchHttps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void httpsOnlyDevicesReadOnTheOtherScheme();

private:
    bool makeCertificates(QString *error);
    bool startServers(QString *error);
    // Lines of lighttpd's access log for one HTTPS port: "<request line> <status>".
    QStringList accessed(int port);

    // Declared first and so destroyed last: the server's files and log stay on disk until the
    // members below are gone.
    QTemporaryDir m_dir;
    TestContainer m_container;
    BroadcastPeer m_peer;
    QProcess m_server;
    std::unique_ptr<DevFinder> m_finder;
};

// The order matters: the skin is set before a window is built, the authority exists before it is
// loaded, and it joins the default TLS configuration before any device is contacted, because a
// changed default does not reach connections already made.
void tst_SearchHttps::initTestCase()
{
    RURIDURE_REQUIRE(!qEnvironmentVariable("NETNS_DEVICE").isEmpty(), "not run inside tests/peers/netns.sh");
    QVERIFY(m_dir.isValid());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    UI::SetCurrentSkin(skin);
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = skin;
    SetDefaultAccount(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY2(makeCertificates(&error), qPrintable(error));
    // The authority is trusted by this process only, never by the system.
    const QList<QSslCertificate> authority = QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("ca.pem")));
    // fromPath() gives an empty list for a file it cannot read, so this stops here instead of
    // letting later TLS connections fail without a clear cause.
    QCOMPARE(authority.size(), 1);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(authority);
    QSslConfiguration::setDefaultConfiguration(ssl);
    RURIDURE_REQUIRE(startServers(&error), error);
    m_finder.reset(new DevFinder(nullptr, nullptr));
}

// The finder goes before the server it may have been talking to. Resetting an empty pointer does
// nothing, so this also holds when the set-up stopped early.
void tst_SearchHttps::cleanupTestCase()
{
    m_finder.reset();
    stopPeer(m_server);
}

// The authority comes first because its key signs both device certificates. Each one is issued for
// the device's own IPv4 address, which is the name a client checks when it connects by address.
bool tst_SearchHttps::makeCertificates(QString *error)
{
    const QString dir = m_dir.path();
    const QString caCert = dir + QStringLiteral("/ca.pem");
    const QString caKey = dir + QStringLiteral("/ca.key");
    if (!TestCertificates::makeSelfSigned(QStringLiteral("/CN=Ruridure Test Authority"), caKey, caCert, error))
        return false;
    for (int n = 1; n <= 2; ++n) {
        const QString folder = QStringLiteral("%1/tls%2").arg(dir).arg(n);
        QDir().mkpath(folder);
        if (!TestCertificates::makeSignedFor(QLatin1String(g_devices[n - 1].address), caCert, caKey,
                                             folder + QStringLiteral("/key.pem"), folder + QStringLiteral("/cert.pem"),
                                             error))
            return false;
    }
    return true;
}

// Writes what each device serves, starts the server in the device namespace, waits until both
// ports accept connections and only then starts the discovery peer, so no device is announced
// before it can be read.
bool tst_SearchHttps::startServers(QString *error)
{
    QJsonArray answers;
    QStringList listeners;
    for (int n = 1; n <= 2; ++n) {
        const HttpsDevice &device = g_devices[n - 1];
        const QString docroot = QStringLiteral("%1/d%2").arg(m_dir.path()).arg(n);
        QDir().mkpath(docroot + QStringLiteral("/system"));
        QFile config(docroot + QStringLiteral("/config.txt"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        // The MAC loses its colons here, 00:11:22:33:44:21 becoming 001122334421, while the
        // discovery answer keeps them. The test looks the registered device up by the form with
        // colons.
        config.write(QByteArray("model=KD-C300\ndevice_name=H") + QByteArray::number(n)
                     + "\ntotal_ch=1\nipv4=" + device.address + "\nmac=" + QByteArray(device.mac).replace(":", "")
                     + "\nhttp_port=8080\nhttps_port=" + QByteArray::number(device.httpsPort) + "\nhttps_mode=1\n");
        config.close();
        QFile page(docroot + QStringLiteral("/system/network.php"));
        if (!page.open(QIODevice::WriteOnly))
            return false;
        // The content is plain text; the page has to exist so that the login check's POST can end
        // in the 200 that the test counts.
        page.write("ok\n");
        page.close();
        listeners << QStringLiteral("%1:%2").arg(QLatin1String(device.address)).arg(device.httpsPort);
        QJsonObject answer {{QStringLiteral("source"), QLatin1String(device.address)},
                            {QStringLiteral("mac"), QLatin1String(device.mac)},
                            {QStringLiteral("address"), QLatin1String(device.address)},
                            {QStringLiteral("name"), QStringLiteral("dev H%1").arg(n)},
                            {QStringLiteral("model"), QStringLiteral("KD")},
                            {QStringLiteral("http_port"), QStringLiteral("8080")},
                            {QStringLiteral("https_port"), QString::number(device.httpsPort)},
                            {QStringLiteral("http_mode"), QStringLiteral("HTTP")},
                            {QStringLiteral("send"), QStringLiteral("unicast")}};
        // H1's answer has no such key at all; H2's carries 127.0.1.13.
        if (*device.zeroConf)
            answer.insert(QStringLiteral("zeroconf"), QLatin1String(device.zeroConf));
        answers.append(answer);
    }
    // Error output joins standard output, so the message built below on failure holds both.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // start() does not wait, and a failed launch shows up only as ports that never open in the
    // loop below.
    m_server.start(QStringLiteral("ip"),
                   QStringList {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                                QStringLiteral("/bin/bash"), QStringLiteral(TEST_PEERS_DIR "/lighttpd-tls.sh"),
                                m_dir.path()}
                       + listeners);
    for (const HttpsDevice &device : g_devices) {
        bool listening = false;
        // A refused connection returns at once, so 200 attempts with 50 ms pauses last about 10
        // seconds; if each connect also used its full 100 ms, about 30. The probe opens plain TCP
        // and sends no request, so it adds nothing to the requests counted later.
        for (int attempt = 0; attempt < 200 && !listening; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QLatin1String(device.address), quint16(device.httpsPort));
            listening = probe.waitForConnected(100);
            if (!listening)
                QTest::qWait(50);
        }
        if (!listening) {
            *error = QStringLiteral("lighttpd did not start: ") + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
    }
    return m_peer.start(answers, m_dir.path(), error);
}

// Reads the whole log again on each call, so it can be polled. A log that does not exist yet
// counts as no requests.
QStringList tst_SearchHttps::accessed(int port)
{
    QFile log(m_dir.filePath(QStringLiteral("access.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // The trailing space ends the number, so port 844 would not match a line of 8443. What remains
    // after the cut starts with the request method.
    const QString prefix = QString::number(port) + QLatin1Char(' ');
    for (const QString &line : QString::fromLatin1(log.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    return lines;
}

void tst_SearchHttps::httpsOnlyDevicesReadOnTheOtherScheme()
{
    auto window = std::make_unique<QDiscoveryDlg>(nullptr, Qt::WindowFlags());
    // The unique_ptr owns the window; deletion on close as well would free it twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setDevFinder(m_finder.get());
    Relay relay(window.get());
    m_finder->SetCallback(&relay);
    window->StartIpFilterSearch();
    // Both rows must be in the table before everything is selected, or a late device would be left
    // out of the registration.
    QTRY_COMPARE_WITH_TIMEOUT(window->table()->getRowCount(), 2, 20000);

    // A device that could not be read would be offered in the wizard.
    QStringList wizards;
    // Fires only while events are processed, which includes the nested loop of a modal wizard.
    // Closing the wizard lets RegisterDevice() go on, and the recorded title makes the test fail
    // below instead of hanging.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&wizards] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *wizard = qobject_cast<QAddDeviceDlg *>(widget); wizard && wizard->isVisible()) {
                wizards << wizard->titleLabel()->text();
                wizard->closeWindow();
            }
        }
    });
    watcher.start(50);
    // Connected before RegisterDevice(), because the signals are counted right after it returns,
    // without a further wait.
    QSignalSpy registered(window.get(), &QDiscoveryDlg::signalDeviceRegister);
    window->table()->slotSelectAllCheckBox(true);
    window->RegisterDevice();
    watcher.stop();
    // The finder is a member and outlives this function, whereas the relay is a local, so the
    // finder must let go of it here.
    m_finder->RemoveCallback(&relay);

    QCOMPARE(wizards, QStringList());
    QCOMPARE(registered.count(), 2);
    // Keyed by MAC so that the order of registration does not matter. One device registered twice
    // would fill a single entry and the other would then be missing in the loop below.
    QMap<QString, TySpDeviceInfo> byMac;
    for (const QList<QVariant> &call : qAsConst(registered)) {
        const TySpDeviceInfo device = call.at(0).value<TySpDeviceInfo>();
        QVERIFY(device);
        QCOMPARE(call.at(1).toInt(), 0);
        byMac.insert(device->GetMACAddress(), device);
    }
    for (const HttpsDevice &expected : g_devices) {
        // value() returns a default, empty record for an unknown MAC, which the next check catches
        // before it is used.
        const TySpDeviceInfo device = byMac.value(QLatin1String(expected.mac));
        QVERIFY2(device, expected.mac);
        // Read at its own address over HTTPS: the record keeps the address and the scheme that worked.
        QCOMPARE(device->GetAddress(), QLatin1String(expected.address));
        QVERIFY(device->GetEnableSSL());
        QCOMPARE(int(device->GetHTTPSPort()), expected.httpsPort);
        // One read of the configuration text and one login check (lighttpd writes its log late).
        const int port = expected.httpsPort;
        // Polled for up to 10 seconds because of the late log. The status is part of the filter,
        // so a request answered with anything but 200 is not counted.
        QTRY_COMPARE_WITH_TIMEOUT(accessed(port).filter(QStringLiteral("POST /system/network.php HTTP/1.1 200")).size(),
                                  1, 10000);
        QCOMPARE(accessed(port).filter(QStringLiteral("GET /config.txt HTTP/1.1 200")).size(), 1);
    }
}

QTEST_MAIN(tst_SearchHttps)
#include "tst_searchhttps.moc"
