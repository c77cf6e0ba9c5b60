// Easy install's login to one device of the maker's web family, against lighttpd as the device's
// web server (Digest, admin / secret) on a loopback port: the parameter read, the MAC check, the
// model family's proof page, and the scheme that answered.
#include "EasyInstall/EasyInstallEx.h"

#include "LighttpdPeer.h"
#include "TestRequire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QtTest>

class tst_EasyInstallDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void login_data();
    void login();
    void otherSchemeIsWrittenBack();
    void cleanupTestCase() { DevFindersingleton<DevFinder>::m_single.reset(); }

private:
    void put(const QString &path, const QByteArray &text);
    void clearPages();
    // The POSTs logged since `before` lines, distinct, once lighttpd has written its log that far.
    QStringList postsAfter(int before);
    int logLines();
    _CONNECTION_INFO_T connection(const QString &password) const;

    QTemporaryDir m_dir;
    LighttpdPeer m_web;
};

void tst_EasyInstallDevice::put(const QString &path, const QByteArray &text)
{
    const QString file = m_dir.path() + QStringLiteral("/docroot/") + path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
}

void tst_EasyInstallDevice::clearPages()
{
    QDir(m_dir.path() + QStringLiteral("/docroot")).removeRecursively();
    QDir().mkpath(m_dir.path() + QStringLiteral("/docroot"));
}

int tst_EasyInstallDevice::logLines()
{
    QFile log(m_dir.path() + QStringLiteral("/access.log"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return log.readAll().count('\n');
}

QStringList tst_EasyInstallDevice::postsAfter(int before)
{
    // lighttpd writes its access log in batches: a marker request, once logged, shows that every
    // earlier request is in the file.
    static int markers = 0;
    const QByteArray marker = "/marker-" + QByteArray::number(++markers);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(m_web.port()));
    if (socket.waitForConnected(5000)) {
        socket.write("GET " + marker + " HTTP/1.0\r\n\r\n");
        socket.waitForReadyRead(5000);
    }
    QByteArray text;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QFile log(m_dir.path() + QStringLiteral("/access.log"));
        if (log.open(QIODevice::ReadOnly))
            text = log.readAll();
        if (text.contains(marker))
            break;
        QThread::msleep(100);
    }
    QStringList found;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines.mid(before)) {
        const int start = line.indexOf("\"POST ");
        if (start < 0)
            continue;
        const int end = line.indexOf(' ', start + 6);
        const QString path = QString::fromLatin1(line.mid(start + 6, end - start - 6));
        // A Digest login is two requests: the challenge and the answer.
        if (!found.contains(path))
            found << path;
    }
    return found;
}

_CONNECTION_INFO_T tst_EasyInstallDevice::connection(const QString &password) const
{
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.0.1");
    conn.webPort = quint16(m_web.port());
    conn.sslPort = quint16(m_web.port());
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = password;
    conn.macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    return conn;
}

void tst_EasyInstallDevice::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    if (!m_web.start(QStringLiteral("lighttpd-device.sh"), m_dir.path(), 1, &error)) {
        if (TestRequire::underCi())
            QFAIL(qPrintable(error));
        QSKIP(qPrintable(error));
    }
}

void tst_EasyInstallDevice::login_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("page"); // the proof page the device has; empty: none
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("modelType");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("posted"); // the one POST expected; empty: none

    const QByteArray camera = "model=KD-C100\ndevice_name=A\nmac=001A2B3C4D5E\ntotal_ch=1\n";
    QTest::newRow("200") << camera << "system/network.php" << "secret" << "" << true << 0 << "/system/network.php";
    QTest::newRow("401") << camera << "system/network.php" << "other" << "" << false << 103 << "";
    QTest::newRow("MAC of another device")
        << QByteArray("model=KD-C100\nmac=00AABBCCDDEE\n") << "system/network.php" << "secret" << "" << false << 104
        << "";
    QTest::newRow("404") << camera << "" << "secret" << "" << false << 102 << "/system/network.php";
    QTest::newRow("model_type N2") << camera + "model_type=N2\n" << "setup.php" << "secret" << "" << true << 0
                                   << "/setup.php?setup_code=1040100";
    QTest::newRow("known family KcModel") << camera << "admin/network.html" << "secret" << "KcModel" << true << 0
                                          << "/admin/network.html";
    QTest::newRow("unknown family") << camera << "system/network.php" << "secret" << "XxModel" << false << 102 << "";
}

void tst_EasyInstallDevice::login()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, page);
    QFETCH(QString, password);
    QFETCH(QString, modelType);
    QFETCH(bool, ok);
    QFETCH(int, code);
    QFETCH(QString, posted);

    clearPages();
    put(QStringLiteral("config.txt"), config);
    if (!page.isEmpty())
        put(page, "ok\n");
    const int before = logLines();

    QEasyInstallEx engine(nullptr);
    _CONNECTION_INFO_T conn = connection(password);
    QDeviceInfo *info = reinterpret_cast<QDeviceInfo *>(1);
    _RT_DEVICEINFO result;
    QCOMPARE(engine.TryDeviceLogin(&conn, DEVICE_VENDOR_DOROZE, info, result, modelType), ok);
    QCOMPARE(result.errorCode, code);
    QCOMPARE(info != nullptr, ok);
    if (info) {
        QCOMPARE(info->address, QStringLiteral("127.0.0.1"));
        QCOMPARE(info->macAddress, conn.macAddress);
        delete info;
    }
    const QStringList after = postsAfter(before);
    if (posted.isEmpty())
        QVERIFY2(after.isEmpty(), qPrintable(after.join(' ')));
    else
        QCOMPARE(after, QStringList {posted});
}

void tst_EasyInstallDevice::otherSchemeIsWrittenBack()
{
    clearPages();
    put(QStringLiteral("config.txt"), "model=KD-C100\nmac=001A2B3C4D5E\n");
    put(QStringLiteral("system/network.php"), "ok\n");
    // The record says HTTPS, at a port where nothing listens; the device answers plain HTTP.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T conn = connection(QStringLiteral("secret"));
    conn.sslPort = closed.serverPort();
    closed.close();
    conn.enableSsl = true;

    QEasyInstallEx engine(nullptr);
    QDeviceInfo *info = nullptr;
    _RT_DEVICEINFO result;
    QVERIFY(engine.TryDeviceLogin(&conn, DEVICE_VENDOR_DOROZE, info, result, QString()));
    QCOMPARE(result.errorCode, 0);
    QVERIFY(!conn.enableSsl);
    QCOMPARE(info->GetStringModelType(), QStringLiteral("KaModel3"));
    delete info;
}

QTEST_GUILESS_MAIN(tst_EasyInstallDevice)
#include "tst_easyinstalldevice.moc"
