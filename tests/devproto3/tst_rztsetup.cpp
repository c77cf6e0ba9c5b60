// The setup object in process against the test recorder tests/peers/rzt_recorder.py: the
// firmware upload's statuses and progress for the recorder's answers (small and large chunks,
// a refused name, another size, an unexpected code, an empty file), what went over the wire and
// arrived, the login rules of Connect, Reconnect; the name field as bytes.
#include "DevicePeer.h"
#include "RztRecords.h"
#include "RztSetupWire.h"
#include "XDISetupObject.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/IOService.h"
#include "Framework/XDIParams.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace rzt;

namespace {

// The notifications 81 (status) and 80 (progress) in order.
struct Reports
{
    // onMessage appends under this lock, and countOf and has read under it, so a poll through them
    // cannot meet a list that is being changed.
    QMutex lock;
    QList<int> statuses;
    QList<int> progress;
    // Keeps the order across both kinds, which the two separate lists lose; uploadsTheFile needs
    // it to see that a status comes before its progress.
    QList<QPair<int, int>> all; // (type, value)

    // Adds up the comparisons as 0 or 1. recorderAnswers waits on this number, not on values, so a
    // wrong value ends the wait and shows up in the list comparison instead of as a timeout.
    int countOf(int type)
    {
        QMutexLocker locker(&lock);
        int n = 0;
        for (const auto &r : all)
            n += r.first == type;
        return n;
    }
    bool has(int type, int value)
    {
        QMutexLocker locker(&lock);
        return all.contains(qMakePair(type, value));
    }
};

// The context is the Reports that Setup registered, so it must live as long as the setup object
// can send. A message of another type lands in the combined list alone.
void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *reports = static_cast<Reports *>(context);
    QMutexLocker locker(&reports->lock);
    // Narrowed to int, as the expected values in the tables are, so a large refusal code compares
    // equal on both sides.
    const int value = int(int64_t(message->param1));
    reports->all << qMakePair(int(message->type), value);
    if (message->type == XDI_MSG_FWUPGRADE_STATUS)
        reports->statuses << value;
    else if (message->type == XDI_MSG_FWUPGRADE_PROGRESS)
        reports->progress << value;
}

// Returns a predicate for one request code, usable for waiting and for selecting from the
// recorder's log. The code is captured by value because the predicate outlives this call.
auto upgrade(int code)
{
    return [code](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("upgrade")
            && r.value(QStringLiteral("code")).toInt() == code;
    };
}

// Polls while qWait keeps the event loop running, so queued deliveries still arrive. The predicate
// is evaluated again at the end: a condition met during the last pause counts, and it must bear
// being called repeatedly.
template<class Predicate>
bool waitUntil(Predicate done, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

// Counts the process's own descriptors through Linux's /proc. Reading that directory takes a
// descriptor too, so a single count means little; the tests compare two.
int openFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

} // namespace

// The tests build a new Setup for each case, so reports and the recorder's log start empty. They
// share the temporary folder and the I/O service, which runs from initTestCase to cleanupTestCase.
class tst_RztSetup : public QObject
{
    Q_OBJECT

private:
    // The order of the members matters: the setup object is destroyed first, while the reports its
    // handler writes to and the recorder it talks to still exist. The handler is registered before
    // any Connect, so the login's statuses are caught too.
    struct Setup
    {
        DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
        Reports reports;
        std::unique_ptr<CXDISetup> object {new CXDISetup};
        Setup() { object->RegisterMessageHandler(&onMessage, &reports); }
    };
    // The warning carries the recorder's reason, since the QVERIFY around the call would show no
    // more than a false result.
    bool start(Setup &s, const QStringList &options)
    {
        QString error;
        if (!s.recorder.start(options, &error)) {
            qWarning() << error;
            return false;
        }
        return true;
    }
    // Builds the XML text that Connect takes. The defaults fit a recorder started without login
    // options; the digest case passes kind 3 here and to the recorder alike. Port 0 goes in
    // unchanged for the case without a port.
    QString record(int port, int loginKind = 2, const QString &password = QStringLiteral("secret"))
    {
        CXDISetupConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = port;
        param.User = QStringLiteral("admin");
        param.Password = password;
        param.ApiAuthType = loginKind;
        return CXmlSerializer::ToXml(&param);
    }
    // Random content makes a lost or swapped chunk change the digest. Size 0 gives a valid empty
    // file, and an empty path means that the file could not be written.
    QString firmware(const QString &name, int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
        // The file closes as this local leaves scope, which flushes it before the caller hands the
        // path on.
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
            return QString();
        return file.fileName();
    }
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        // If this fails, Qt Test runs none of the test functions, so they can rely on the service
        // being up.
        QVERIFY(IOService::Start());
        SetSessionWaits({4, 4, 4000});
    }
    void cleanupTestCase() { IOService::Stop(); }

    void uploadsTheFile();
    void recorderAnswers_data();
    void recorderAnswers();
    void fileReadingShort();
    void refusedBeforeTheLogin();
    void loginRules();
    void nameField();
};

// Checks one upload from three sides: the messages the plug-in sent, the requests the recorder
// logged, and the file it stored.
void tst_RztSetup::uploadsTheFile()
{
    Setup s;
    const QString received = m_folder.filePath(QStringLiteral("received.img"));
    QVERIFY(start(s, {QStringLiteral("--upgrade-file"), received}));
    const QString path = firmware(QStringLiteral("fw.img"), 10000);
    QVERIFY(s.object->Connect(record(s.recorder.port())));
    QVERIFY(s.object->IsConnected());
    QVERIFY(s.object->UpgradeFirmware(nullptr, 0, path));
    // Progress 100 is the last report, so the lists are complete once it is there.
    QVERIFY(waitUntil([&] { return s.reports.has(XDI_MSG_FWUPGRADE_PROGRESS, 100); }));
    // The middle values fit 20 + 70 * sent / 10000, cut to a whole number: 4096 bytes give 48,
    // 6144 give 63, 8192 give 77 and 10000 give 90. The first chunk has no value of its own (it
    // would be 34), and a second 90 comes before 100.
    QCOMPARE(s.reports.progress, (QList<int> {5, 10, 20, 48, 63, 77, 90, 90, 100}));
    // Each step: status 0, then its progress.
    for (int i = 0; i < s.reports.all.size(); i += 2) {
        QCOMPARE(s.reports.all.at(i), qMakePair(int(XDI_MSG_FWUPGRADE_STATUS), 0));
        QCOMPARE(s.reports.all.at(i + 1).first, int(XDI_MSG_FWUPGRADE_PROGRESS));
    }

    // The end request is the last one, so once it is logged the selections below find the earlier
    // requests as well.
    QVERIFY(s.recorder.waitFor(upgrade(262)));
    QCOMPARE(s.recorder.select(upgrade(256)).size(), 1);
    const QJsonObject name = s.recorder.select(upgrade(264)).value(0);
    // 76 bytes before the name and a name field of 128 make 204, however short the name is.
    QCOMPARE(name.value(QStringLiteral("size")).toInt(), 204);
    QCOMPARE(name.value(QStringLiteral("name")).toString(), QStringLiteral("fw.img"));
    QVERIFY(name.value(QStringLiteral("padded")).toBool());
    QCOMPARE(s.recorder.select(upgrade(258)).value(0).value(QStringLiteral("file_size")).toInt(), 10000);
    QList<int> lengths, sequences;
    for (const QJsonObject &chunk : s.recorder.select(upgrade(260))) {
        lengths << chunk.value(QStringLiteral("length")).toInt();
        sequences << chunk.value(QStringLiteral("sequence")).toInt();
    }
    // Four full chunks carry 8192 bytes, which leaves 1808 for the fifth; the sequence counts from
    // 1.
    QCOMPARE(lengths, (QList<int> {2048, 2048, 2048, 2048, 1808}));
    QCOMPARE(sequences, (QList<int> {1, 2, 3, 4, 5}));
    const QJsonObject end = s.recorder.select(upgrade(262)).value(0);
    QCOMPARE(end.value(QStringLiteral("flag")).toInt(), 1);
    QFile sent(path);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    // Equal digests mean that the content arrived unchanged and in order, so the size is enough to
    // check on the stored file below. toHex writes lower-case digits, and the recorder's text must
    // match that.
    QCOMPARE(end.value(QStringLiteral("sha256")).toString().toLatin1(),
             QCryptographicHash::hash(sent.readAll(), QCryptographicHash::Sha256).toHex());
    QFile arrived(received);
    QVERIFY(arrived.open(QIODevice::ReadOnly));
    QCOMPARE(arrived.size(), 10000);
}

// The column names must match the QFETCH names in recorderAnswers. The last request seen tells
// where the exchange stopped; its order is 256, 264 for the name, 258 for the size, 260 for the
// data and 262 for the end.
void tst_RztSetup::recorderAnswers_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<QList<int>>("chunks"); // the data packets' lengths
    QTest::addColumn<int>("last"); // the last upgrade request the recorder saw

    QTest::newRow("one small chunk") << QStringList() << 2048 << QList<int> {0, 0, 0, 0, 0}
                                     << QList<int> {5, 10, 20, 90, 100} << QList<int> {2048} << 262;
    // With large chunks 600000 bytes go as 524288 and 75712. The second chunk brings the first 90,
    // the step after it the other.
    QTest::newRow("large chunks") << QStringList {QStringLiteral("--upgrade-name-answer"), QStringLiteral("100")}
                                  << 600000 << QList<int> {0, 0, 0, 0, 0, 0} << QList<int> {5, 10, 20, 90, 90, 100}
                                  << QList<int> {524288, 75712} << 262;
    // An empty file still sends one data packet, of length 0, and the end request, so the list
    // holds a 0 and is not empty.
    QTest::newRow("empty file") << QStringList() << 0 << QList<int> {0, 0, 0, 0, 0}
                                << QList<int> {5, 10, 20, 90, 100} << QList<int> {0} << 262;
    // The recorder's refusal goes on in its own code, apart from the plug-in's: its 0 would read as
    // the step's success, its 4 as a lost connection, its 5 as a refused login.
    const QString refuseName = QStringLiteral("--upgrade-name-answer");
    // The step before the name gives status 0 with progress 5; the refusal then comes with
    // progress 10. The request seen last stays 264, so neither size nor data follows. The largest
    // code of the list is the limit that can still be carried, and the row after the loop lies
    // beyond it.
    for (const uint32_t code : {2u, 0u, 4u, 5u, 7u, kXdiFwUpgradeMaxDeviceCode})
        QTest::addRow("name refused with %u", code)
            << QStringList {refuseName, QString::number(code)} << 4000
            << QList<int> {0, int(XdiFwUpgradeDeviceRefusal(code))} << QList<int> {5, 10} << QList<int>() << 264;
    // A code too large to carry beside the plug-in's is an answer outside the exchange.
    QTest::newRow("name refused with 2^31")
        << QStringList {refuseName, QStringLiteral("2147483648")} << 4000
        << QList<int> {0, int(XDI_FWUPGRADE_REASON_NOT_SUPPORTED)} << QList<int> {5, 10} << QList<int>() << 264;
    // Two steps succeed, then the answer of 10 for a file of 4000 bytes ends the upload with
    // status 3 and no progress beside it.
    QTest::newRow("another size") << QStringList {QStringLiteral("--upgrade-size-answer"), QStringLiteral("10")}
                                  << 4000 << QList<int> {0, 0, 3} << QList<int> {5, 10} << QList<int>() << 258;
    // The first answer already has the wrong code, so there is a single report of each kind:
    // status 1 and progress 0.
    QTest::newRow("unexpected code") << QStringList {QStringLiteral("--upgrade-info-code"), QStringLiteral("262")}
                                     << 4000 << QList<int> {1} << QList<int> {0} << QList<int>() << 256;
}

void tst_RztSetup::recorderAnswers()
{
    QFETCH(QStringList, options);
    QFETCH(int, size);
    QFETCH(QList<int>, statuses);
    QFETCH(QList<int>, progress);
    QFETCH(QList<int>, chunks);
    QFETCH(int, last);
    Setup s;
    QVERIFY(start(s, options));
    const QString path = firmware(QStringLiteral("answer.img"), size);
    QVERIFY(s.object->Connect(record(s.recorder.port())));
    QVERIFY(s.object->UpgradeFirmware(nullptr, 0, path));
    // At least as many, not exactly: a surplus report must not turn the wait into a timeout, and
    // the list comparison below catches it.
    QVERIFY(waitUntil([&] { return s.reports.countOf(XDI_MSG_FWUPGRADE_STATUS) >= statuses.size(); }));
    QVERIFY(waitUntil([&] { return s.reports.countOf(XDI_MSG_FWUPGRADE_PROGRESS) >= progress.size(); }));
    // A round trip to the recorder: what the upload sent has been logged by its answer.
    QVERIFY(s.recorder.command(QStringLiteral("SPLIT 0")));
    QCOMPARE(s.reports.statuses, statuses);
    QCOMPARE(s.reports.progress, progress);
    QList<int> lengths;
    for (const QJsonObject &chunk : s.recorder.select(upgrade(260)))
        lengths << chunk.value(QStringLiteral("length")).toInt();
    QCOMPARE(lengths, chunks);
    // The packet size covers the 76 bytes ahead of the data: a chunk of 2048 gives 2124, the empty
    // one 76.
    for (const QJsonObject &chunk : s.recorder.select(upgrade(260)))
        QCOMPARE(chunk.value(QStringLiteral("size")).toInt(), 76 + chunk.value(QStringLiteral("length")).toInt());
    QCOMPARE(s.recorder.select(RztRecords::isEvent("upgrade")).last().value(QStringLiteral("code")).toInt(), last);
    // A refused upload ends the upload alone; the login stays usable in every row.
    QVERIFY(s.object->IsConnected());
}

void tst_RztSetup::fileReadingShort()
{
    // The file shrinks after the upgrade began: the plug-in's own reason, not the connection's
    // loss; the file closed, no chunk sent.
    Setup s;
    // The file has to be cut before the first chunk is read, so the recorder must not answer at
    // once.
    QVERIFY(start(s, {QStringLiteral("--upgrade-delay"), QStringLiteral("1")}));
    const QString path = firmware(QStringLiteral("short.img"), 10000);
    QVERIFY(s.object->Connect(record(s.recorder.port())));
    // Counted after Connect, so the session's own descriptors are in both counts and a difference
    // could come from the firmware file.
    const int before = openFiles();
    QVERIFY(s.object->UpgradeFirmware(nullptr, 0, path));
    QVERIFY(QFile::resize(path, 1000));
    QVERIFY(waitUntil([&] { return s.reports.statuses.contains(XDI_FWUPGRADE_REASON_FILE_UNREADABLE); }));
    QVERIFY(!s.reports.statuses.contains(XDI_FWUPGRADE_REASON_DISCONNECTED));
    QCOMPARE(s.reports.progress, (QList<int> {5, 10}));
    QCOMPARE(openFiles(), before);
    QVERIFY(s.recorder.command(QStringLiteral("SPLIT 0")));
    QCOMPARE(s.recorder.select(upgrade(260)).size(), 0);
}

// Covers an object without a login, a path that does not exist and a path that is a folder.
// UpgradeFirmware must return false for them and leave no descriptor open.
void tst_RztSetup::refusedBeforeTheLogin()
{
    Setup s;
    const QString path = firmware(QStringLiteral("early.img"), 100);
    const int before = openFiles();
    QVERIFY(!s.object->UpgradeFirmware(nullptr, 0, path));
    QCOMPARE(openFiles(), before);
    QVERIFY(start(s, {}));
    QVERIFY(s.object->Connect(record(s.recorder.port())));
    // Counted anew, because the connection has opened descriptors since the first count.
    const int connected = openFiles();
    QVERIFY(!s.object->UpgradeFirmware(nullptr, 0, m_folder.filePath(QStringLiteral("missing.img"))));
    QVERIFY(!s.object->UpgradeFirmware(nullptr, 0, m_folder.path() + QLatin1Char('/')));
    QCOMPARE(openFiles(), connected);
    QCOMPARE(s.recorder.select(upgrade(256)).size(), 0);
}

void tst_RztSetup::loginRules()
{
    // A refused digest login: statuses 5 then 4, and Connect says so.
    {
        Setup s;
        // Both sides use login kind 3, which leaves the password as the one thing that is wrong.
        QVERIFY(start(s, {QStringLiteral("--auth-api"), QStringLiteral("3")}));
        QVERIFY(!s.object->Connect(record(s.recorder.port(), 3, QStringLiteral("wrong"))));
        QVERIFY(waitUntil([&] { return s.reports.statuses.size() >= 2; }));
        QCOMPARE(s.reports.statuses, (QList<int> {5, 4}));
        QVERIFY(!s.object->IsConnected());
    }
    // No port: false at once, nothing started.
    {
        Setup s;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!s.object->Connect(record(0)));
        // The bound tells a refusal on the spot from an attempt that waits for the network.
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(s.reports.all.isEmpty());
    }
    // Reconnect dials the last Connect's port: purpose 127, 1 at 44.
    {
        Setup s;
        QVERIFY(start(s, {}));
        QVERIFY(s.object->Connect(record(s.recorder.port())));
        s.object->Disconnect();
        QVERIFY(!s.object->IsConnected());
        // Reconnect is given no address or port, so it has to use what the last Connect stored.
        QVERIFY(s.object->Session()->Reconnect());
        QVERIFY(s.object->IsConnected());
        // Waits for two logins, the first and the repeated one, so the loop below checks both.
        QVERIFY(s.recorder.waitFor(RztRecords::isEvent("login"), 2));
        for (const QJsonObject &login : s.recorder.select(RztRecords::isEvent("login"))) {
            QCOMPARE(login.value(QStringLiteral("purpose")).toInt(), 127);
            QCOMPARE(login.value(QStringLiteral("word44")).toInt(), 1);
        }
    }
}

void tst_RztSetup::nameField()
{
    // 200 characters go out as their first 128 bytes; a letter of two bytes is never split.
    const QByteArray plain = UpgradeFileName(QString(200, QLatin1Char('a')));
    // 76 + 128 = 204: the excess 72 letters are dropped and the packet does not grow.
    QCOMPARE(plain.size(), 204);
    QCOMPARE(plain.mid(76), QByteArray(128, 'a'));
    // The single leading byte puts the limit inside a letter: 1 + 63 * 2 = 127 bytes fit, and the
    // next letter would need bytes 128 and 129. That leaves 64 characters. Without the leading
    // letter, 64 accented ones would fill 128 bytes exactly and test nothing.
    const QString accented = QLatin1Char('a') + QString(100, QChar(0xE9));
    const QByteArray cut = Utf8CutAt(accented, 128);
    QCOMPARE(cut.size(), 127);
    QCOMPARE(QString::fromUtf8(cut), accented.left(64));
    const QByteArray packet = UpgradeFileName(accented);
    QCOMPARE(packet.mid(76, 127), cut);
    // The byte that the cut left free at the end of the field is zero, not half a letter.
    QCOMPARE(packet.at(76 + 127), '\0');
    QCOMPARE(ReadU32(packet, 12), uint32_t(kUpgFileName));
    QCOMPARE(ReadU32(packet, 8), uint32_t(kFirmware));
}

// The setup object needs an event loop but no windows, so the application is made without a GUI.
QTEST_GUILESS_MAIN(tst_RztSetup)
#include "tst_rztsetup.moc"
