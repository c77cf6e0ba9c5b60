// The snapshot downloader: the reply reader and the request text without a socket, the path
// helper's refusals, then exchanges with lighttpd as a camera behind Basic (plain and TLS),
// with a peer that accepts and never answers, and the periodic refresh over a real hub.
#include "Shell/DownLoadItem.h"
#include "Shell/FileDownloader.h"
#include "Device/SnapshotPath.h"
#include "Shell/SnapshotReply.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Database/ConfigDatabase.h"
#include "Database/EventDatabase.h"

#include "LighttpdPeer.h"
#include "TestRequire.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTest>

#include <memory>

namespace {

// Not a real picture: just the three bytes FF D8 FF that start a JPEG, followed by a pattern. The
// size must be at least 3, since those bytes are written without a check.
QByteArray Jpeg(int size)
{
    QByteArray body(size, '\0');
    // The pattern runs through all 256 byte values before it repeats, so zeros, line ends and
    // bytes above 0x7F are in any body of some size. Treating the body as text would show up in
    // the comparison.
    for (int i = 0; i < size; ++i)
        body[i] = char((i * 7 + 3) & 0xFF);
    body[0] = char(0xFF);
    body[1] = char(0xD8);
    body[2] = char(0xFF);
    return body;
}

// Each header passed in must bring its own line end; only the blank line that closes the block is
// added here.
QByteArray Answer(const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

// A file that cannot be opened gives a marker text, so it can be mistaken neither for an empty
// file nor for one of the test pictures.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class tst_FileDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test and data row, so no test sees a picture saved by another.
    void init();

    void replyReader_data();
    void replyReader();
    void replyInSmallPieces();
    void requestText_data();
    void requestText();
    void pathHelper_data();
    void pathHelper();
    void unsafeHostGetsNoItem();
    void closedDownloaderTakesNoItem();

    void pictureSavedByteForByte();
    void failuresKeepTheOldPicture_data();
    void failuresKeepTheOldPicture();
    void silentPeerEndsAtTheDeadline();
    void tlsToTheHttpsPort();
    void localhostIsResolvedAway();
    void refreshFollowsTheDeviceList();

private:
    void picture(const QByteArray &body);
    // The default of 20 seconds lies well above the 8 seconds an exchange is allowed, so the
    // item's own deadline comes first.
    bool exchange(CDownLoadItem &item, int timeoutMs = 20000);
    std::unique_ptr<FileDownloader> downloader();

    QTemporaryDir m_dir;
    // The web server's folder: the served picture, its access log and its certificate are all
    // found under it.
    QTemporaryDir m_web;
    LighttpdPeer m_lighttpd;
    QString m_peerError;
};

// A macro, so that a skip or failure takes effect in the test function that uses it rather than in
// a helper.
#define REQUIRE_PEER() \
    do { \
        if (!m_peerError.isEmpty()) \
            RURIDURE_SKIP_OR_FAIL(m_peerError); \
    } while (0)

void tst_FileDownloader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_web.isValid());
    // Set before any hub exists: on Linux Qt derives the user's data folder from this variable, so
    // what a hub stores there lands in the temporary folder.
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    // Two ports are asked for: index 0 speaks plain HTTP and index 1 TLS. A failure is only noted
    // in m_peerError, so the tests that need no server still run.
    if (!m_lighttpd.start(QStringLiteral("lighttpd-snapshot.sh"), m_web.path(), 2, &m_peerError) && m_peerError.isEmpty())
        m_peerError = QStringLiteral("lighttpd did not start");
    CDownLoadItem::SetExchangeTimeoutMs(8000);
}

void tst_FileDownloader::cleanupTestCase()
{
    m_lighttpd.stop();
}

void tst_FileDownloader::init()
{
    // Several tests check that no picture exists afterwards; one left from an earlier test would
    // spoil that.
    QDir(m_dir.filePath(QStringLiteral("snapshots"))).removeRecursively();
    // The limit is static and shared by all items. The silent-peer test lowers it to 1500, and
    // this puts it back for the next test.
    CDownLoadItem::SetExchangeTimeoutMs(8000);
}

// A fresh downloader without items for each test, owned by the caller. The data folder is set
// before any item is added, since the item's file path is built from it.
std::unique_ptr<FileDownloader> tst_FileDownloader::downloader()
{
    std::unique_ptr<FileDownloader> result(new FileDownloader(nullptr));
    result->SetDataFolder(m_dir.filePath(QStringLiteral("snapshots")));
    return result;
}

// Replaces the one picture the server hands out. It must be called before the exchange starts, and
// the path has to match the one in the request text.
void tst_FileDownloader::picture(const QByteArray &body)
{
    const QString file = m_web.filePath(QStringLiteral("docroot/snapshot/1/snapshot.jpg"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(body), qint64(body.size()));
}

// Starts one exchange and waits (serving the GUI thread's events) until it has ended.
bool tst_FileDownloader::exchange(CDownLoadItem &item, int timeoutMs)
{
    // A refused start is reported as false at once, so the caller does not wait for an exchange
    // that never began.
    if (!item.request())
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (item.IsBusy() && !deadline.hasExpired())
        QTest::qWait(20);
    // True means that the exchange has ended, not that it worked: a refused login also ends here
    // with true. Whether a picture came has to be read from the file.
    return !item.IsBusy();
}

// Each row is a whole answer as it stands in the buffer, with the state the reader must report. A
// length of 0 in a Failed row means that the length is not checked.
void tst_FileDownloader::replyReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("length");
    const QByteArray jpeg = Jpeg(100);
    QTest::newRow("Content-Length first") << Answer("Content-Length: 100\r\nContent-Type: image/jpeg\r\n", jpeg)
                                          << int(CSnapshotReply::Done) << 100;
    // No space after the colon and no header after it: the value still has to be found.
    QTest::newRow("Content-Length last") << Answer("Content-Type: image/jpeg\r\nContent-Length:100\r\n", jpeg)
                                         << int(CSnapshotReply::Done) << 100;
    QTest::newRow("lower case, spaces around") << Answer("content-length:   100  \r\n", jpeg)
                                               << int(CSnapshotReply::Done) << 100;
    // The body is 104 bytes with 100 announced; the surplus is ignored and does not make the reply
    // fail.
    QTest::newRow("bytes beyond the length") << Answer("Content-Length: 100\r\n", jpeg + "tail")
                                             << int(CSnapshotReply::Done) << 100;
    // The length is known as soon as the headers are complete, although only 50 of the 100 bytes
    // are there.
    QTest::newRow("body still coming") << Answer("Content-Length: 100\r\n", jpeg.left(50))
                                       << int(CSnapshotReply::NeedMore) << 100;
    QTest::newRow("headers still coming") << QByteArray("HTTP/1.1 200 OK\r\nContent-Len")
                                          << int(CSnapshotReply::NeedMore) << 0;
    QTest::newRow("no Content-Length") << Answer("Content-Type: image/jpeg\r\n", jpeg)
                                       << int(CSnapshotReply::Failed) << 0;
    QTest::newRow("zero Content-Length") << Answer("Content-Length: 0\r\n", QByteArray())
                                         << int(CSnapshotReply::Failed) << 0;
    QTest::newRow("not a number") << Answer("Content-Length: lots\r\n", jpeg) << int(CSnapshotReply::Failed) << 0;
    QTest::newRow("401") << QByteArray("HTTP/1.1 401 Unauthorized\r\nContent-Length: 3\r\n\r\nno!")
                         << int(CSnapshotReply::Failed) << 0;
    QTest::newRow("not HTTP") << QByteArray("ICY 200 OK\r\n\r\n") << int(CSnapshotReply::Failed) << 0;
    // The length of 13 is read and correct. The failure comes from the body, which does not start
    // like a JPEG.
    QTest::newRow("an HTML page") << Answer("Content-Length: 13\r\n", "<html></html>") << int(CSnapshotReply::Failed)
                                  << 13;
    // 20971520 is 20 * 1024 * 1024. The announcement alone is refused, before a body of that size
    // has been taken in.
    QTest::newRow("20 MiB announced") << Answer("Content-Length: 20971520\r\n", jpeg) << int(CSnapshotReply::Failed)
                                      << 0;
    // A valid length stands behind the padding, but 17000 bytes are past the limit of 16384, so
    // the block is refused all the same.
    QTest::newRow("header block beyond 16 KiB")
        << Answer("X-Pad: " + QByteArray(17000, 'a') + "\r\nContent-Length: 100\r\n", jpeg)
        << int(CSnapshotReply::Failed) << 0;
    // The limit also holds when not one line end has arrived; otherwise such a peer could make the
    // buffer grow without end.
    QTest::newRow("endless status line") << QByteArray(17000, 'H') << int(CSnapshotReply::Failed) << 0;
}

void tst_FileDownloader::replyReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    QFETCH(int, length);
    CSnapshotReply reply;
    QCOMPARE(int(reply.Feed(bytes.toStdString())), state);
    // Skips the length for failures that expect 0, but still checks the HTML row, which fails with
    // 13.
    if (state != int(CSnapshotReply::Failed) || length)
        QCOMPARE(reply.ContentLength(), qint64(length));
    // The body offset is used for a complete reply only. Cutting to the length drops the extra
    // bytes of the row with a tail.
    if (state == int(CSnapshotReply::Done))
        QCOMPARE(bytes.mid(int(reply.BodyOffset()), length), Jpeg(100));
}

void tst_FileDownloader::replyInSmallPieces()
{
    const QByteArray all = Answer("Content-Length: 100\r\n", Jpeg(100));
    CSnapshotReply reply;
    // Feed() receives everything read so far on each call, not just the new piece. Each prefix
    // must give NeedMore, so a lone H may not yet be refused as not HTTP, nor a lone FF as not a
    // picture.
    for (int n = 1; n < all.size(); ++n)
        QCOMPARE(reply.Feed(all.left(n).toStdString()), CSnapshotReply::NeedMore);
    QCOMPARE(reply.Feed(all.toStdString()), CSnapshotReply::Done);
}

// The request is compared as a whole, so header order and line ends count as well.
void tst_FileDownloader::requestText_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("ssl");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with a login")
        << "admin" << false
        << "GET http://192.168.0.10:8080/snapshot/1/snapshot.jpg HTTP/1.1\r\nHost: 192.168.0.10:8080\r\n"
           "Accept: */*\r\nApplication: text/html\r\nUser-Agent: V9-HTTP Client\r\n"
           "Authorization: Basic YWRtaW46c2VjcmV0\r\nConnection: close\r\n\r\n";
    // The password is passed in this row too; the empty login is what leaves the Authorization
    // line out.
    QTest::newRow("without a login, TLS")
        << "" << true
        << "GET https://192.168.0.10:8080/snapshot/1/snapshot.jpg HTTP/1.1\r\nHost: 192.168.0.10:8080\r\n"
           "Accept: */*\r\nApplication: text/html\r\nUser-Agent: V9-HTTP Client\r\nConnection: close\r\n\r\n";
}

void tst_FileDownloader::requestText()
{
    QFETCH(QString, login);
    QFETCH(bool, ssl);
    QFETCH(QString, expected);
    std::unique_ptr<FileDownloader> files = downloader();
    QVERIFY(files->addItem("key", "192.168.0.10", 8080, 1, login.toStdString(), "secret", ssl));
    QCOMPARE(QString::fromStdString(files->Item("key")->BuildRequest()), expected);
    // Neither port nor scheme is part of the name, so both rows expect the same path.
    QCOMPARE(files->Item("key")->FilePath(),
             m_dir.filePath(QStringLiteral("snapshots/images/snapshot/192.168.0.10-1.jpg")));
}

// An empty name stands for a refused host. The host becomes part of a file name, so whatever could
// leave the folder or hide the file is turned down.
void tst_FileDownloader::pathHelper_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");
    QTest::newRow("address") << "192.168.0.10" << "192.168.0.10-1.jpg";
    QTest::newRow("host name") << "cam-1.example" << "cam-1.example-1.jpg";
    QTest::newRow("IPv6") << "fe80::1" << "fe80::1-1.jpg";
    QTest::newRow("parent folder") << "../../etc" << "";
    QTest::newRow("slash") << "a/b" << "";
    QTest::newRow("back slash") << "a\\b" << "";
    QTest::newRow("space") << "a b" << "";
    QTest::newRow("hidden") << ".cam" << "";
    // A dash is refused at the start only; the row with cam-1.example keeps the one inside.
    QTest::newRow("option-like") << "-cam" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("too long") << QString(254, QLatin1Char('a')) << "";
}

void tst_FileDownloader::pathHelper()
{
    QFETCH(QString, host);
    QFETCH(QString, name);
    QCOMPARE(SnapshotPath::FileName(host, 1), name);
    // A refused host gives an empty path and not the bare folder, so a caller cannot write to the
    // folder by mistake.
    QCOMPARE(SnapshotPath::FilePath(QStringLiteral("/data"), host, 1),
             name.isEmpty() ? QString() : QStringLiteral("/data/images/snapshot/") + name);
}

void tst_FileDownloader::unsafeHostGetsNoItem()
{
    std::unique_ptr<FileDownloader> files = downloader();
    // The refusal comes when the item is added, so no request is sent for such a host and no file
    // can be written.
    QVERIFY(!files->addItem("key", "../../victim", 80, 1, "", "", false));
    QCOMPARE(files->ItemCount(), 0);
}

void tst_FileDownloader::closedDownloaderTakesNoItem()
{
    std::unique_ptr<FileDownloader> files = downloader();
    // Added before closing, so that the failing deleteItem() below is due to the closing and not
    // to a key that never existed.
    QVERIFY(files->addItem("key", "127.0.0.1", 80, 1, "", "", false));
    files->close();
    QVERIFY(!files->IsRunning());
    QVERIFY(!files->addItem("other", "127.0.0.1", 80, 1, "", "", false));
    QVERIFY(!files->deleteItem("key"));
}

void tst_FileDownloader::pictureSavedByteForByte()
{
    REQUIRE_PEER();
    // Too large for a single network read, so the body has to be put together from several.
    const QByteArray body = Jpeg(123457);
    picture(body);
    std::unique_ptr<FileDownloader> files = downloader();
    QVERIFY(files->addItem("cam", "127.0.0.1", m_lighttpd.port(0), 1, "admin", "secret", false));
    std::shared_ptr<CDownLoadItem> item = files->Item("cam");
    QVERIFY(exchange(*item));
    const QString saved = m_dir.filePath(QStringLiteral("snapshots/images/snapshot/127.0.0.1-1.jpg"));
    QCOMPARE(item->FilePath(), saved);
    QVERIFY(ReadAll(saved) == body);
    // The Host header carried the port (lighttpd writes its log in batches).
    const QString host = QStringLiteral("host=127.0.0.1:%1").arg(m_lighttpd.port(0));
    // The log appears only after a delay, so it is polled instead of read once.
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(ReadAll(m_web.filePath(QStringLiteral("access.log")))).contains(host),
                             10000);
}

void tst_FileDownloader::failuresKeepTheOldPicture_data()
{
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<QString>("password");
    // The served picture is good here; the login alone makes the exchange fail.
    QTest::newRow("401, wrong password") << Jpeg(1000) << "wrong";
    QTest::newRow("an HTML page") << QByteArray("<html><body>error</body></html>") << "secret";
    // Starts like a proper JPEG and is really served at full size, so nothing but the size limit
    // can refuse it.
    QTest::newRow("20 MiB body") << Jpeg(20 * 1024 * 1024) << "secret";
}

void tst_FileDownloader::failuresKeepTheOldPicture()
{
    REQUIRE_PEER();
    QFETCH(QByteArray, served);
    QFETCH(QString, password);
    picture(served);
    std::unique_ptr<FileDownloader> files = downloader();
    QVERIFY(files->addItem("cam", "127.0.0.1", m_lighttpd.port(0), 1, "admin", password.toStdString(), false));
    std::shared_ptr<CDownLoadItem> item = files->Item("cam");
    const QByteArray old = Jpeg(77);
    {
        // init() has removed the folder, so this open succeeds only because preparing the item has
        // already created it.
        QFile file(item->FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // All rows expect the exchange to end within its time, since a failure must leave the item
    // ready for the next refresh.
    QVERIFY(exchange(*item));
    QVERIFY(ReadAll(item->FilePath()) == old);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(QFileInfo(item->FilePath()).path()).entryList(QDir::Files), QStringList {"127.0.0.1-1.jpg"});
}

void tst_FileDownloader::silentPeerEndsAtTheDeadline()
{
    // Accepts (the kernel completes the connection) and never answers.
    QTcpServer silent;
    // Port 0 lets the system choose a free one, which is read back when the item is added.
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    CDownLoadItem::SetExchangeTimeoutMs(1500);
    std::unique_ptr<FileDownloader> files = downloader();
    QVERIFY(files->addItem("cam", "127.0.0.1", silent.serverPort(), 1, "", "", false));
    std::shared_ptr<CDownLoadItem> item = files->Item("cam");
    int ticks = 0;
    // Declared after ticks, so the timer is destroyed before the counter its handler refers to.
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    QVERIFY(item->request());
    QVERIFY(item->IsBusy()); // request() returned while the exchange goes on
    QVERIFY(!item->request()); // a second one does not start meanwhile
    QTRY_VERIFY_WITH_TIMEOUT(!item->IsBusy(), 30000);
    // In 1500 ms a 20 ms timer could fire about 75 times. Asking for more than 5 leaves room for a
    // slow machine and still catches a blocked event loop.
    QVERIFY2(ticks > 5, "the GUI thread did not run while the exchange waited");
    QVERIFY(!QFile::exists(item->FilePath()));
    // The next refresh tries again.
    QVERIFY(item->request());
}

void tst_FileDownloader::tlsToTheHttpsPort()
{
    REQUIRE_PEER();
    const QByteArray body = Jpeg(4321);
    picture(body);
    // A device certificate nobody vouches for: refused.
    {
        // A downloader of its own, ended with this block, so the trust added to the next one
        // cannot have played a part in the refusal.
        std::unique_ptr<FileDownloader> files = downloader();
        QVERIFY(files->addItem("cam", "127.0.0.1", m_lighttpd.port(1), 1, "admin", "secret", true));
        QVERIFY(exchange(*files->Item("cam")));
        QVERIFY(!QFile::exists(files->Item("cam")->FilePath()));
    }
    std::unique_ptr<FileDownloader> files = downloader();
    // The certificate is the one from the server's own folder. Once it is trusted, the same
    // address, port and login succeed.
    QVERIFY(files->AddTrustedCertificates(m_web.filePath(QStringLiteral("cert.pem"))));
    QVERIFY(files->addItem("cam", "127.0.0.1", m_lighttpd.port(1), 1, "admin", "secret", true));
    QVERIFY(exchange(*files->Item("cam")));
    QVERIFY(ReadAll(files->Item("cam")->FilePath()) == body);
}

void tst_FileDownloader::localhostIsResolvedAway()
{
    REQUIRE_PEER();
    const QByteArray body = Jpeg(999);
    picture(body);
    std::unique_ptr<FileDownloader> files = downloader();
    // The saved name keeps localhost as it was given, and the 2 is the channel, although the
    // picture still comes from the file picture() wrote under snapshot/1.
    QVERIFY(files->addItem("cam", "localhost", m_lighttpd.port(0), 2, "admin", "secret", false));
    QVERIFY(exchange(*files->Item("cam")));
    QVERIFY(ReadAll(m_dir.filePath(QStringLiteral("snapshots/images/snapshot/localhost-2.jpg"))) == body);
}

void tst_FileDownloader::refreshFollowsTheDeviceList()
{
    REQUIRE_PEER();
    const QByteArray body = Jpeg(2024);
    picture(body);
    std::unique_ptr<QGlobalConfig> hub(new QGlobalConfig);
    QVERIFY2(hub->init(), qPrintable(hub->GetInitError()));
    // Returns an empty pointer when the hub refuses the device, which is checked once for both
    // devices below. The kind and the channel are all that differ between them.
    auto device = [&](PX_DEVICE_TYPE kind, int channel) {
        TySpDeviceInfo record(new DEVICE_INFO);
        record->SetDeviceType(kind);
        record->SetXDIModelID(6);
        record->SetDeviceName(QStringLiteral("camera %1").arg(channel));
        record->SetAddress(QStringLiteral("127.0.0.1"));
        record->SetHTTPPort(unsigned(m_lighttpd.port(0)));
        record->SetEnableSSL(false);
        record->SetDeviceChannel(unsigned(channel));
        record->SetLoginID(QStringLiteral("admin"));
        record->SetLoginPassword(QStringLiteral("secret"));
        return hub->CreateDevice(record, true, false) ? record : TySpDeviceInfo();
    };
    TySpDeviceInfo camera = device(PX_DEVICE_DOROZE_CAMERA, 1);
    // Identical but for kind and channel, and still no item may appear for it: the count below
    // stays at 1.
    TySpDeviceInfo other = device(PX_DEVICE_ONVIF_CAMERA, 2);
    QVERIFY(camera && other);
    std::unique_ptr<FileDownloader> files = downloader();
    files->SetGlobalConfig(hub.get());

    // The timer's slot is called directly, so the test decides when a refresh happens.
    files->slotTimeout(); // nobody logged in: nothing
    QCOMPARE(files->ItemCount(), 0);
    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    files->slotTimeout();
    QCOMPARE(files->ItemCount(), 1);
    // Items are keyed by device GUID. The shared pointer keeps this one usable after the
    // downloader has dropped it, which the check of the path further down needs.
    const std::shared_ptr<CDownLoadItem> item = files->Item(camera->GetGuid().toStdString());
    QVERIFY(item);
    // The refresh itself has started the exchange; the test only waits for it to end.
    QTRY_VERIFY_WITH_TIMEOUT(!item->IsBusy(), 20000);
    QVERIFY(ReadAll(item->FilePath()) == body);

    QVERIFY(hub->DeleteDevice(camera, true));
    files->slotTimeout();
    QCOMPARE(files->ItemCount(), 0);
    QVERIFY(QFile::exists(item->FilePath())); // the picture stays on disk
    // The downloader holds the hub as a raw pointer, so it is closed first and the hub destroyed
    // after it. The databases are released last, once the pending log writes have had up to five
    // seconds to finish.
    files->close();
    hub.reset();
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    Database::QConfigDatabase::ReleaseInstance();
    Database::QActiveLogDatabase::ReleaseInstance();
    Database::QEventDatabase::ReleaseInstance();
}

QTEST_MAIN(tst_FileDownloader)
#include "tst_filedownloader.moc"
