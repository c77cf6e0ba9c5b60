// HTTPS to a device whose certificate no known authority signed: the Devices page asks at
// registration with the certificate's SHA-256 fingerprint, keeps an accepted one for the device,
// and every later request (login probe, poller, the recorder's title pages) accepts exactly that
// certificate or one an authority signed. lighttpd plays the devices on certificates this test
// makes with openssl; its test authority is trusted only by this process's default configuration.
#include "Basis/Common/CertificatePins.h"
#include "Basis/Common/HttpRequest.h"
#include "BoxAnswerer.h"
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "LighttpdPeer.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestCertificates.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Takes the place of the settings window behind VxSetupContainer. It drops the enable requests, as
// no check here depends on them; its address is also what cleanup() hands to ClearWindow().
class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

// The warnings of the request class, to find the device named in a refusal.
QMutex g_logMutex;
// Grows through the whole run. A test that wants its own warnings either remembers the size
// beforehand and reads on with mid(), or filters by a device name that occurs once in the run.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

// Copies warnings aside and passes every message on to the handler that was installed before. Qt
// calls a message handler on whichever thread logs, hence the lock. It is released before the
// previous handler runs, so that handler may itself log without blocking on this mutex.
void keepWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg) {
        QMutexLocker lock(&g_logMutex);
        g_warnings << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// Hands out a copy taken under the lock, so callers can filter it while other threads keep
// logging.
QStringList warnings()
{
    QMutexLocker lock(&g_logMutex);
    return g_warnings;
}

} // namespace

// One lighttpd run and one set of certificates serve all the functions, while each function gets a
// new configuration copy and starts without a pin file. The access log, m_serial and m_marker
// carry on from function to function, so the order of the slots matters to checks that expect an
// untouched log or a certain device number.
class TestSetupDeviceTrust : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pinStoreKeepsDigestsPrivately();
    void pinStoreLeavesForeignFileAlone_data();
    void pinStoreLeavesForeignFileAlone();
    // Has to stay the first test that calls httpsDevice() or sends to listener 1: it expects the
    // name "Gate 1" and a log with nothing but markers in it.
    void unknownCertificateRefusedUntilAccepted();
    void changedCertificateIsRefusedNamingTheDevice();
    void authoritySignedCertificatePasses();
    void pollerUsesOnlyThePinnedCertificate();

private:
    // Counts from 1 because the value becomes part of folder names, while the peer's port() counts
    // from 0. SelfSignedB, for example, uses tls2 and d2 but port(1). The values must also match
    // the loops in makeCertificates() and the count of 3 given to m_lighttpd.start().
    enum Listener { SelfSignedA = 1, SelfSignedB = 2, AuthoritySigned = 3 };
    bool makeCertificates(QString *error);
    void writePage(int listener, const QString &path, const QByteArray &body);
    void writeScript(int listener, const QString &path, const QByteArray &status, const QByteArray &body);
    QStringList accessed(int listener);
    // Waits until a request the pinned device answers shows in the access log, so that what the log
    // lacks before it was really never asked for.
    bool flushLog(int listener, const QByteArray &pin);
    QByteArray digestOf(int listener) const;
    TySpDeviceInfo httpsDevice(int listener, PX_DEVICE_TYPE kind = PX_DEVICE_DOROZE_CAMERA);
    std::unique_ptr<QDeviceRegisterGroupDlg> makePage();

    QTemporaryDir m_home;
    QTemporaryDir m_web;
    TestContainer m_container;
    NoWindow m_window;
    // Registered devices are looked up in this copy. VxSetupContainer holds a bare pointer to it
    // between init() and cleanup().
    std::unique_ptr<QGlobalConfig> m_copy;
    LighttpdPeer m_lighttpd;
    // Kept as a flag so that the pin store tests need no server. The network tests pass it to
    // RURIDURE_REQUIRE with m_error as the reason.
    bool m_bLighttpd = false;
    QString m_error;
    // Is not reset between tests, so each device made in a run has a GUID, name and ports of its
    // own.
    int m_serial = 0;
    int m_marker = 0;
};

// Fills tls1 to tls3 under m_web with a key.pem and cert.pem each, and leaves ca.pem beside them
// for initTestCase() to load. It stops at the first certificate that cannot be made.
bool TestSetupDeviceTrust::makeCertificates(QString *error)
{
    const QString dir = m_web.path();
    for (int n = 1; n <= 3; ++n)
        QDir().mkpath(QStringLiteral("%1/tls%2").arg(dir).arg(n));
    // Two devices' own certificates, and a test authority with one certificate it signed for 127.0.0.1.
    for (int n : {1, 2})
        if (!TestCertificates::makeSelfSigned(QStringLiteral("/CN=device%1").arg(n),
                                              QStringLiteral("%1/tls%2/key.pem").arg(dir).arg(n),
                                              QStringLiteral("%1/tls%2/cert.pem").arg(dir).arg(n), error))
            return false;
    const QString caCert = dir + QStringLiteral("/ca.pem");
    const QString caKey = dir + QStringLiteral("/ca.key");
    if (!TestCertificates::makeSelfSigned(QStringLiteral("/CN=Ruridure Test Authority"), caKey, caCert, error))
        return false;
    // The certificate must name the address that httpsDevice() puts into its records, because an
    // authority's signature counts only when the certificate also names the host that was asked
    // for.
    return TestCertificates::makeSignedFor(QStringLiteral("127.0.0.1"), caCert, caKey,
                                           dir + QStringLiteral("/tls3/key.pem"),
                                           dir + QStringLiteral("/tls3/cert.pem"), error);
}

void TestSetupDeviceTrust::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_web.isValid());
    // The redirection has to stand before the first configuration or pin store is built, so that
    // lookups through the XDG folders end in the temporary home. init() deletes the default
    // store's file before every test.
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
    g_previousHandler = qInstallMessageHandler(keepWarnings);
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &m_error);
    QVERIFY2(skin, qPrintable(m_error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);

    QVERIFY2(makeCertificates(&m_error), qPrintable(m_error));
    // The authority is trusted by this process only, never by the system.
    const QList<QSslCertificate> authority = QSslCertificate::fromPath(m_web.filePath(QStringLiteral("ca.pem")));
    // fromPath() answers a missing or unreadable file with an empty list, so the count is what
    // shows that the authority was loaded.
    QCOMPARE(authority.size(), 1);
    // Extends a copy of the current default instead of starting from an empty configuration. It
    // must be set before the first request, since a configuration taken from the default earlier
    // would lack the authority.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(authority);
    QSslConfiguration::setDefaultConfiguration(ssl);

    // The result is stored and not verified here, so the pin store tests still run where lighttpd
    // cannot start.
    m_bLighttpd = m_lighttpd.start(QStringLiteral("lighttpd-tls.sh"), m_web.path(), 3, &m_error);
    QGlobalConfig writer;
    QVERIFY(writer.init());
}

void TestSetupDeviceTrust::cleanupTestCase()
{
    m_lighttpd.stop();
    // Messages logged while the process shuts down must no longer reach keepWarnings(), whose
    // mutex and list are statics that get destroyed then.
    qInstallMessageHandler(g_previousHandler);
    // Clears this static while the application object still exists, rather than leaving it to the
    // destruction of statics after main().
    DevFindersingleton<DevFinder>::m_single.clear();
}

void TestSetupDeviceTrust::init()
{
    m_copy.reset(new QGlobalConfig);
    QVERIFY(m_copy->init());
    m_copy->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_copy.get());
    // A default-constructed store names the file that registration writes to, so no accepted
    // certificate outlives its test. The result is ignored because the file is often not there.
    QFile::remove(CCertificatePins().filePath());
}

// The shared record must let go of the copy before the copy is deleted; the other order would
// leave it with a dangling pointer for a moment.
void TestSetupDeviceTrust::cleanup()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    m_copy.reset();
}

// The path starts with a slash and is appended directly: listener 1 with "/config.txt" gives
// d1/config.txt. A failing QVERIFY marks the test as failed but returns only from this helper, so
// the caller runs on. The file is flushed and closed when the function ends, before any request
// can ask for it.
void TestSetupDeviceTrust::writePage(int listener, const QString &path, const QByteArray &body)
{
    const QString file = m_web.filePath(QStringLiteral("d%1%2").arg(listener).arg(path));
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(body);
}

// Writes shell commands whose output is a CGI answer: a status, a content type, an empty line and
// then the body. The doubled backslashes leave the line ends for the shell's printf to make, which
// is why a body given as North\\nSouth arrives as two lines. The body is a printf format inside
// single quotes, so it must hold no quote and no bare percent sign.
void TestSetupDeviceTrust::writeScript(int listener, const QString &path, const QByteArray &status,
                                       const QByteArray &body)
{
    writePage(listener, path,
              "printf 'Status: " + status + "\\r\\nContent-Type: text/plain\\r\\n\\r\\n'\nprintf '" + body + "'\n");
}

// Picks the log lines that start with the listener's port and cuts that prefix off. The space in
// the prefix keeps port 4000 from matching a line of port 40001. A log that cannot be opened reads
// as "no requests".
QStringList TestSetupDeviceTrust::accessed(int listener)
{
    QFile log(m_web.filePath(QStringLiteral("access.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QString prefix = QString::number(m_lighttpd.port(listener - 1)) + QLatin1Char(' ');
    for (const QString &line : QString::fromLatin1(log.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    return lines;
}

// Asks for a path used once in the run and polls the log for up to 30 seconds until it appears. No
// test writes such a page; only the log line counts. The ".txt" after the number keeps
// /marker1.txt from matching /marker10.txt.
bool TestSetupDeviceTrust::flushLog(int listener, const QByteArray &pin)
{
    const QString path = QStringLiteral("/marker%1.txt").arg(++m_marker);
    _CONNECTION_INFO_T info;
    info.address = QStringLiteral("127.0.0.1");
    info.sslPort = quint16(m_lighttpd.port(listener - 1));
    info.enableSsl = true;
    QHttpRequest http(nullptr, 0, 10000);
    http.setConnectInfo(&info);
    // The pin is set directly because the callers need to get through where the store holds no
    // certificate for the device, or another one.
    http.setCertificatePin(pin);
    if (!http.startHttpRequest(path))
        return false;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (!accessed(listener).filter(path).isEmpty())
            return true;
        // Waits with the event loop running, so pages and pollers in this process carry on
        // meanwhile.
        QTest::qWait(100);
    }
    return false;
}

// Takes the expected digest from the file on disk, independent of what any connection reported. An
// unreadable certificate gives an empty array.
QByteArray TestSetupDeviceTrust::digestOf(int listener) const
{
    const QList<QSslCertificate> certificates
        = QSslCertificate::fromPath(m_web.filePath(QStringLiteral("tls%1/cert.pem").arg(listener)));
    return certificates.isEmpty() ? QByteArray() : CCertificatePins::Digest(certificates.first());
}

// Builds a record that can be reached over HTTPS only, since its HTTP port is 1 and not a
// listener. The third record of a run is "{trust-3}", "Gate 3", with ports 20003 and 30003. No
// unique key is set: registration has to supply it, or the test sets one itself when a pin must be
// stored beforehand.
TySpDeviceInfo TestSetupDeviceTrust::httpsDevice(int listener, PX_DEVICE_TYPE kind)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(kind);
    record->SetGuid(QStringLiteral("{trust-%1}").arg(++m_serial));
    record->SetDeviceName(QStringLiteral("Gate %1").arg(m_serial));
    record->SetModelType(QStringLiteral("KcModel"));
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetEnableSSL(true);
    record->SetHTTPSPort(m_bLighttpd ? unsigned(m_lighttpd.port(listener - 1)) : 1u);
    record->SetHTTPPort(1);
    record->SetStreamPort(unsigned(20000 + m_serial));
    record->SetSetupPort(unsigned(30000 + m_serial));
    record->SetLoginID(QStringLiteral("admin"));
    record->SetLoginPassword(QStringLiteral("secret"));
    return record;
}

std::unique_ptr<QDeviceRegisterGroupDlg> TestSetupDeviceTrust::makePage()
{
    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    // The unique_ptr owns the page, so closing it must not delete it as well.
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    page->resize(1400, 700);
    return page;
}

void TestSetupDeviceTrust::pinStoreKeepsDigestsPrivately()
{
    QTemporaryDir folder;
    // The folder does not exist yet, so the first Save() has to create both levels, and the Load()
    // before it has to cope with a missing file.
    CCertificatePins pins(folder.filePath(QStringLiteral("new/data")));
    const QByteArray first(32, '\x11');
    const QByteArray second(32, '\xEE');
    QVERIFY(pins.Load(QStringLiteral("{a}")).isEmpty());
    QVERIFY(pins.Save(QStringLiteral("{a}"), first));
    QVERIFY(pins.Save(QStringLiteral("{b}"), first));
    // Saving a key a second time replaces its digest and must leave the entry of {b} as it was.
    QVERIFY(pins.Save(QStringLiteral("{a}"), second));
    // Qt reports the rights of the current user next to those of the owner, so this set means mode
    // 0600, with nothing for group or others.
    QCOMPARE(QFileInfo(pins.filePath()).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Read back by another store on the same folder.
    CCertificatePins again(folder.filePath(QStringLiteral("new/data")));
    QCOMPARE(again.Load(QStringLiteral("{a}")), second);
    QCOMPARE(again.Load(QStringLiteral("{b}")), first);
    QVERIFY(again.Remove(QStringLiteral("{b}")));
    // This store was built before the other one removed the entry, so Load() has to look at the
    // file again and not answer from memory.
    QVERIFY(pins.Load(QStringLiteral("{b}")).isEmpty());
    QCOMPARE(pins.Load(QStringLiteral("{a}")), second);
    // A key that could break the line form, and a digest of the wrong length, are refused.
    QString error;
    // A line is the key, a space and the digest in hex, so "{a} 00" would read back as key {a},
    // and a line break would begin a second entry. An empty key is refused too, as is a digest of
    // 20 bytes where 32 are needed.
    QVERIFY(!pins.Save(QStringLiteral("{a} 00"), first, &error));
    QVERIFY(!pins.Save(QStringLiteral("{c}\n{d}"), first, &error));
    QVERIFY(!pins.Save(QString(), first, &error));
    QVERIFY(!pins.Save(QStringLiteral("{c}"), QByteArray(20, 'x'), &error));
    QCOMPARE(CCertificatePins::FingerprintText(QByteArray::fromHex("0aff10")), QStringLiteral("0A:FF:10"));
}

// Each row breaks the line form in another way: nothing after the key, 2 bytes instead of 32, the
// right length of 64 characters but no hex digits, and bytes that are not text. The last row
// passes its length because the data contains a zero byte, at which the constructor would
// otherwise stop; the 7 counts the literal's closing zero too.
void TestSetupDeviceTrust::pinStoreLeavesForeignFileAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no digest") << QByteArray("{a}\n");
    QTest::newRow("short digest") << QByteArray("{a} 0011\n");
    QTest::newRow("not hex") << QByteArray("{a} " + QByteArray(64, 'g') + "\n");
    QTest::newRow("binary") << QByteArray("\x01\x02\x03 \x00\xff", 7);
}

void TestSetupDeviceTrust::pinStoreLeavesForeignFileAlone()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    CCertificatePins pins(folder.path());
    QFile file(pins.filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QString error;
    QVERIFY(pins.Load(QStringLiteral("{a}"), &error).isEmpty());
    QVERIFY(error.contains(pins.filePath()));
    // Saving an unrelated key has to fail as well. Otherwise an unreadable file would be replaced
    // and its content lost; the comparison below checks that it is unchanged byte for byte.
    QVERIFY(!pins.Save(QStringLiteral("{b}"), QByteArray(32, 'x'), &error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestSetupDeviceTrust::unknownCertificateRefusedUntilAccepted()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    writeScript(SelfSignedA, QStringLiteral("/admin/network.html"), "200 OK", "ok");
    // Each line of this answer names one channel: North goes to child 0 and South to child 1.
    writeScript(SelfSignedA, QStringLiteral("/cgi-bin/av_camera_name.cgi"), "200 OK", "North\\nSouth");
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    const int rows = all->rowCount();

    // Not yet asked: the login probe finds no answer, and nothing reached the device.
    TySpDeviceInfo recorder = httpsDevice(SelfSignedA, PX_DEVICE_DOROZE_NVR);
    recorder->SetDeviceMaxChannel(2);
    for (int i = 0; i < 2; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetDeviceChannel(i);
        recorder->childDevices << channel;
    }
    // The script above would answer 200, so no answer here means that the connection stopped at
    // the certificate.
    QCOMPARE(page->checkLogin(recorder), int(QDeviceRegisterGroupDlg::LoginNoAnswer));

    // Refused: the question names the device and shows the fingerprint; nothing is added or kept.
    const QString fingerprint = CCertificatePins::FingerprintText(digestOf(SelfSignedA));
    {
        // The block limits the answerer to one registration, so the texts it counts belong to that
        // call alone.
        BoxAnswerer answer(false);
        page->slotDeviceMenualRegister(recorder, 0);
        QCOMPARE(answer.texts.size(), 1);
        QVERIFY2(answer.texts.first().contains(QLatin1String("\"Gate 1\"")), qPrintable(answer.texts.first()));
        QVERIFY2(answer.texts.first().contains(fingerprint), qPrintable(answer.texts.first()));
    }
    QCOMPARE(all->rowCount(), rows);
    QVERIFY(!m_copy->GetDevice(recorder->GetGuid()));
    QVERIFY(!QFile::exists(CCertificatePins().filePath()));
    QVERIFY(flushLog(SelfSignedA, digestOf(SelfSignedA)));
    for (const QString &line : accessed(SelfSignedA))
        QVERIFY2(line.contains(QLatin1String("/marker")), qPrintable(line));

    // Accepted: kept for the device's key in a file of the user's alone, then used by every request.
    {
        BoxAnswerer answer(true);
        page->slotDeviceMenualRegister(recorder, 0);
        QCOMPARE(answer.texts.size(), 1);
        QVERIFY(answer.texts.first().contains(fingerprint));
    }
    QVERIFY(m_copy->GetDevice(recorder->GetGuid()));
    QCOMPARE(all->rowCount(), rows + 1);
    // httpsDevice() set no unique key, and the pin is stored under that key and not under the
    // GUID.
    QVERIFY(!recorder->GetUniqueKey().isEmpty());
    const QString file = CCertificatePins().filePath();
    QCOMPARE(QFileInfo(file).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(CCertificatePins().Load(recorder->GetUniqueKey()), digestOf(SelfSignedA));
    // The recorder's title pages were read over the accepted certificate.
    QCOMPARE(recorder->childDevices.at(0)->GetDeviceName(false), QStringLiteral("North"));
    QCOMPARE(recorder->childDevices.at(1)->GetDeviceName(false), QStringLiteral("South"));
    // The same record got no answer earlier; what has changed since is that it was registered and
    // its certificate accepted.
    QCOMPARE(page->checkLogin(recorder), int(QDeviceRegisterGroupDlg::LoginOk));
    // Another process writes the log, so a line may show up after its answer has already arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!accessed(SelfSignedA).filter(QStringLiteral("POST /admin/network.html")).isEmpty(),
                             30000);

    // Registered again (the same record): asked nothing, since the certificate is the kept one.
    BoxAnswerer silent(true);
    // The answerer would say yes to any question, so only its empty list shows that none was
    // asked.
    page->slotDeviceMenualRegister(recorder, 0);
    QVERIFY(silent.texts.isEmpty());
}

void TestSetupDeviceTrust::changedCertificateIsRefusedNamingTheDevice()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    writeScript(SelfSignedB, QStringLiteral("/admin/network.html"), "200 OK", "ok");
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    TySpDeviceInfo camera = httpsDevice(SelfSignedA);
    {
        BoxAnswerer answer(true);
        page->slotDeviceMenualRegister(camera, 0);
        QCOMPARE(answer.texts.size(), 1);
    }
    const QByteArray pin = CCertificatePins().Load(camera->GetUniqueKey());
    QCOMPARE(pin, digestOf(SelfSignedA));

    // The same device now shows another certificate of its own.
    camera->SetHTTPSPort(unsigned(m_lighttpd.port(SelfSignedB - 1)));
    // Remembers where this probe's warnings begin, as the list still holds those of earlier tests.
    const int before = warnings().size();
    QCOMPARE(page->checkLogin(camera), int(QDeviceRegisterGroupDlg::LoginNoAnswer));
    const QStringList logged = warnings().mid(before).filter(QStringLiteral("has changed"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(camera->GetDeviceName(false)), qPrintable(logged.first()));
    // The warning shows the fingerprint of the certificate presented now, not that of the kept
    // one.
    QVERIFY2(logged.first().contains(CCertificatePins::FingerprintText(digestOf(SelfSignedB))),
             qPrintable(logged.first()));
    {
        BoxAnswerer answer(true);
        page->slotDeviceMenualRegister(camera, 0);
        // Comparing the whole list shows that there was one box and that it was this message, not
        // the question asked for an unknown certificate. Even with an answerer that accepts, the
        // pin must stay as it was.
        QCOMPARE(answer.texts,
                 QStringList {QStringLiteral("The certificate of the device \"%1\" has changed. The connection was "
                                             "refused.")
                                  .arg(camera->GetDeviceName(false))});
    }
    // The kept certificate stays, and no request reached the other listener.
    QCOMPARE(CCertificatePins().Load(camera->GetUniqueKey()), pin);
    QVERIFY(flushLog(SelfSignedB, digestOf(SelfSignedB)));
    for (const QString &line : accessed(SelfSignedB))
        QVERIFY2(line.contains(QLatin1String("/marker")), qPrintable(line));
}

void TestSetupDeviceTrust::authoritySignedCertificatePasses()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    writeScript(AuthoritySigned, QStringLiteral("/admin/network.html"), "200 OK", "ok");
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    // A device that had another certificate kept now shows one the authority signed.
    TySpDeviceInfo camera = httpsDevice(AuthoritySigned);
    // The key is set by hand because the pin has to be stored under it before the first request is
    // made.
    camera->SetUniqueKey(QStringLiteral("{kept-before}"));
    QVERIFY(CCertificatePins().Save(camera->GetUniqueKey(), digestOf(SelfSignedA)));
    QCOMPARE(page->checkLogin(camera), int(QDeviceRegisterGroupDlg::LoginOk));
    BoxAnswerer answer(true);
    page->slotDeviceMenualRegister(camera, 0);
    QVERIFY(answer.texts.isEmpty());
    QVERIFY(m_copy->GetDevice(camera->GetGuid()));
    QTRY_VERIFY_WITH_TIMEOUT(!accessed(AuthoritySigned).filter(QStringLiteral("POST /admin/network.html")).isEmpty(),
                             30000);
    // Without a pin at all, too: the authority alone is enough.
    TySpDeviceInfo fresh = httpsDevice(AuthoritySigned);
    QCOMPARE(page->checkLogin(fresh), int(QDeviceRegisterGroupDlg::LoginOk));
}

void TestSetupDeviceTrust::pollerUsesOnlyThePinnedCertificate()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    // Both listeners offer the same pages with different versions, so a firmware of 6.6.6 would
    // show that the poller had accepted the wrong certificate.
    writePage(SelfSignedA, QStringLiteral("/config.txt"), "ver=2\n");
    writeScript(SelfSignedA, QStringLiteral("/cgi-bin/config.cgi"), "200 OK", "firmware=4.5.6\\n");
    writePage(SelfSignedB, QStringLiteral("/config.txt"), "ver=2\n");
    writeScript(SelfSignedB, QStringLiteral("/cgi-bin/config.cgi"), "200 OK", "firmware=6.6.6\\n");
    auto page = makePage();
    // Polled first: a device whose kept certificate is not the one it shows.
    TySpDeviceInfo changed = httpsDevice(SelfSignedB);
    changed->SetUniqueKey(QStringLiteral("{changed}"));
    QVERIFY(CCertificatePins().Save(changed->GetUniqueKey(), digestOf(SelfSignedA)));
    TySpDeviceInfo pinned = httpsDevice(SelfSignedA);
    pinned->SetUniqueKey(QStringLiteral("{pinned}"));
    // Both keys hold the same digest, so the two devices differ in the certificate they show, not
    // in what is stored.
    QVERIFY(CCertificatePins().Save(pinned->GetUniqueKey(), digestOf(SelfSignedA)));
    page->AddDevice(changed, 0, false);
    page->AddDevice(pinned, 0, false);

    QTRY_COMPARE_WITH_TIMEOUT(pinned->GetFirmwareVersion(), QStringLiteral("4.5.6"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!accessed(SelfSignedA).filter(QStringLiteral("GET /cgi-bin/config.cgi")).isEmpty(), 30000);
    // Only once the refusal has been logged does the empty version below mean anything; before
    // that, the device might simply not have been polled yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        !warnings().filter(QStringLiteral("has changed")).filter(changed->GetDeviceName(false)).isEmpty(), 30000);
    QCOMPARE(changed->GetFirmwareVersion(), QString());
    QVERIFY(flushLog(SelfSignedB, digestOf(SelfSignedB)));
    // Both polled pages, /config.txt and /cgi-bin/config.cgi, contain "config.", while the marker
    // paths do not.
    for (const QString &line : accessed(SelfSignedB))
        QVERIFY2(!line.contains(QLatin1String("config.")), qPrintable(line));
}

QTEST_MAIN(TestSetupDeviceTrust)
#include "tst_setupdevicetrust.moc"
