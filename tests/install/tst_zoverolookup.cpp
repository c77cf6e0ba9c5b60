// The manual registration's Zovero look-up against the tests' registration service
// (tests/peers/zovero_service.py) on a loopback port, and its reply parser on hand-made replies.
#include "Install/ZoveroLookup.h"

#include "Device/DeviceInfo.h"

#include "DevicePeer.h"
#include "PeerProcess.h"
#include "TestRequire.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QtTest>

#include <cstring>

class tst_ZoveroLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parseReply_data();
    void parseReply();
    void parseErrorLogsText();
    void lookupAnswers_data();
    void lookupAnswers();
    void longIdIsCut();
    void noListenerFails();

private:
    static QByteArray reply(int error, const QByteArray &payload, int announced = -1);
    static TySpDeviceInfo device(const QString &id);
    DevicePeer m_peer {QStringLiteral("zovero_service.py")};
};

QByteArray tst_ZoveroLookup::reply(int error, const QByteArray &payload, int announced)
{
    QByteArray scrambled = payload;
    LocrlyScramble(reinterpret_cast<std::uint8_t *>(scrambled.data()), size_t(scrambled.size()));
    const int length = announced < 0 ? payload.size() : announced;
    QByteArray bytes;
    bytes.append(char(0xF1)).append(char(0x6A)).append(char(4)).append(char(error));
    bytes.append(char(length & 0xFF)).append(char((length >> 8) & 0xFF));
    return bytes + scrambled;
}

TySpDeviceInfo tst_ZoveroLookup::device(const QString &id)
{
    TySpDeviceInfo record(new DEVICE_INFO());
    record->SetZoveroID(id);
    return record;
}

void tst_ZoveroLookup::initTestCase()
{
    QString error;
    if (!m_peer.start({QStringLiteral("--request-size"), QString::number(CZoveroLookup::RequestBytes)}, &error)) {
        if (TestRequire::underCi())
            QFAIL(qPrintable(error));
        QSKIP(qPrintable(error));
    }
}

void tst_ZoveroLookup::parseReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("address");

    const QByteArray address("\xC0\xA8\x00\x0A", 4);
    QTest::newRow("good") << reply(0, address) << true << "192.168.0.10";
    QTest::newRow("five bytes") << reply(0, address).left(5) << false << "";
    QTest::newRow("cut payload") << reply(0, address).left(8) << false << "";
    QTest::newRow("error code") << reply(5, address) << false << "";
    QByteArray noMagic = reply(0, address);
    noMagic[0] = char(0x6A);
    noMagic[1] = char(0xF1);
    QTest::newRow("no magic") << noMagic << false << "";
    // More payload than a packet holds, and every byte of it there: refused, nothing copied.
    QTest::newRow("length 4091") << reply(0, address + QByteArray(4087, '\0'), 4091) << false << "";
    QTest::newRow("length 4090") << reply(0, address + QByteArray(4086, '\0'), 4090) << true << "192.168.0.10";
}

void tst_ZoveroLookup::parseReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, address);
    _stLocrlyPacket packet;
    QCOMPARE(CZoveroLookup::ParseZoveroPacket(bytes.constData(), bytes.size(), packet), ok);
    if (ok) {
        QCOMPARE(QStringLiteral("%1.%2.%3.%4")
                     .arg(packet.payload[0])
                     .arg(packet.payload[1])
                     .arg(packet.payload[2])
                     .arg(packet.payload[3]),
                 address);
    }
}

void tst_ZoveroLookup::parseErrorLogsText()
{
    QTest::ignoreMessage(QtDebugMsg, "Error : Not registered dvr");
    _stLocrlyPacket packet;
    const QByteArray bytes = reply(5, QByteArray());
    QVERIFY(!CZoveroLookup::ParseZoveroPacket(bytes.constData(), bytes.size(), packet));
}

void tst_ZoveroLookup::lookupAnswers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("address");
    QTest::newRow("answer") << "normal" << 0 << "192.168.0.10";
    QTest::newRow("error 5") << "error 5" << 108 << "untouched";
    // No error but no address either: refused rather than read as 0.0.0.0.
    QTest::newRow("empty payload") << "error 0" << 108 << "untouched";
    QTest::newRow("cut payload") << "split" << 108 << "untouched";
    QTest::newRow("no magic first") << "stray 3" << 108 << "untouched";
    QTest::newRow("no reply") << "silence" << 108 << "untouched";
    QTest::newRow("closed") << "close" << 108 << "untouched";
}

void tst_ZoveroLookup::lookupAnswers()
{
    QFETCH(QString, mode);
    QFETCH(int, result);
    QFETCH(QString, address);
    QVERIFY(m_peer.command(QStringLiteral("ADDRESS 192.168.0.10 0")));
    QVERIFY(m_peer.command(QStringLiteral("ANSWER ") + mode));
    QString found = QStringLiteral("untouched");
    // The address is only parsed: nothing is sent there.
    QCOMPARE(CZoveroLookup::Zovero_Login(device(QStringLiteral("ABC")), found, QStringLiteral("127.0.0.1"),
                                         quint16(m_peer.port())),
             result);
    QCOMPARE(found, address);
}

void tst_ZoveroLookup::longIdIsCut()
{
    QVERIFY(m_peer.command(QStringLiteral("ANSWER normal")));
    const int before = m_peer.select([](const QJsonObject &r) { return r.value("event") == "request"; }).size();
    QString found;
    QCOMPARE(CZoveroLookup::Zovero_Login(device(QStringLiteral("ABCDEFGHIJKL")), found, QStringLiteral("127.0.0.1"),
                                         quint16(m_peer.port())),
             0);
    QList<QJsonObject> requests;
    QTRY_VERIFY_WITH_TIMEOUT(
        (requests = m_peer.select([](const QJsonObject &r) { return r.value("event") == "request"; })).size()
            > before,
        10000);
    const QJsonObject request = requests.last();
    QCOMPARE(request.value("bytes").toInt(), CZoveroLookup::RequestBytes);
    QCOMPARE(request.value("header").toString(), QStringLiteral("f16a04001100"));
    // The ID's first 8 bytes, an all-zero password and the closing zero.
    QCOMPARE(request.value("payload").toString(), QStringLiteral("4142434445464748") + QString(18, QLatin1Char('0')));
    QCOMPARE(request.value("rest").toString(), QString());
}

void tst_ZoveroLookup::noListenerFails()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    QString found = QStringLiteral("untouched");
    QCOMPARE(CZoveroLookup::Zovero_Login(device(QStringLiteral("ABC")), found, QStringLiteral("127.0.0.1"), port),
             108);
    QCOMPARE(found, QStringLiteral("untouched"));
}

// The error line is a debug line of a category that is quiet by default, and the test runner
// switches debug output off: both are undone here.
int main(int argc, char **argv)
{
    qunsetenv("QT_LOGGING_RULES");
    QLoggingCategory::setFilterRules(QStringLiteral("ruridure.install.zovero.debug=true"));
    QCoreApplication app(argc, argv);
    tst_ZoveroLookup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zoverolookup.moc"
