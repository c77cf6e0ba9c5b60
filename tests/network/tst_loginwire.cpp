// The login builders' packets written raw to the device's checking mode: the device reads them
// with its own copy of the tables and logs a verdict for each.
#include "AsyncTcpCmdSocket.h"
#include "DevicePeer.h"
#include "TestRequire.h"

#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>

namespace {

QByteArray loginPayload(const QByteArray &id, const QByteArray &password)
{
    QByteArray payload(96, '\0');
    payload[0] = 1;
    memcpy(payload.data() + 4, id.constData(), size_t(qMin(32, id.size())));
    memcpy(payload.data() + 36, password.constData(), size_t(qMin(32, password.size())));
    return payload;
}

QByteArray bytesOf(const std::shared_ptr<clsBuffer> &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer->GetPtr()), int(buffer->GetSize()));
}

} // namespace

class tst_LoginWire : public QObject
{
    Q_OBJECT

private slots:
    void logins_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("deviceNonce");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("size");
        QTest::newRow("plain") << 0 << QByteArray("admin") << false << QStringLiteral("plain") << 208;
        QTest::newRow("zovero-type") << 2 << QByteArray("admin") << false << QStringLiteral("zovero") << 208;
        QTest::newRow("digest, own nonce") << 3 << QByteArray("admin") << false << QStringLiteral("digest") << 532;
        QTest::newRow("digest, device nonce") << 3 << QByteArray("admin") << true << QStringLiteral("digest") << 636;
        QTest::newRow("digest, 32-character id")
            << 3 << QByteArray("abcdefghijklmnopqrstuvwxyz012345") << true << QStringLiteral("digest") << 636;
        QTest::newRow("secure form sends plain") << 4 << QByteArray("admin") << false << QStringLiteral("plain") << 208;
    }
    void logins()
    {
        QFETCH(int, form);
        QFETCH(QByteArray, id);
        QFETCH(bool, deviceNonce);
        QFETCH(QString, verdict);
        QFETCH(int, size);
        const QByteArray password("pw-32-characters-long-0123456789");
        DevicePeer device;
        QString error;
        QVERIFY2(
            device.start({QStringLiteral("--login-form"), QString::number(form), QStringLiteral("--login-id"),
                          QString::fromLatin1(id), QStringLiteral("--login-password"), QString::fromLatin1(password),
                          QStringLiteral("--nonce"), QStringLiteral("device-nonce-0123456")},
                         &error),
            qPrintable(error));

        asio::io_service io;
        auto builder = std::make_shared<clsDorozeAsyncTcpCmdSocket>(1, SOCKET_TYPE_LOGIN, io, 0);
        builder->set_session_id("");
        QTcpSocket wire;
        wire.connectToHost(QHostAddress::LocalHost, quint16(device.port()));
        QVERIFY(wire.waitForConnected(10000));

        // The probe twice: with the connect header first, then without it.
        for (int i = 0; i < 2; ++i) {
            QByteArray probe = loginPayload(id, password);
            wire.write(bytesOf(builder->make_pkt_req_dummy_login({}, probe.data(), nullptr)));
            QVERIFY(wire.waitForBytesWritten(10000));
        }
        QVERIFY(device.waitFor([](const QJsonObject &r) { return r.value("verdict").toString() == "probe"; }, 2));
        const QList<QJsonObject> probes
            = device.select([](const QJsonObject &r) { return r.value("verdict").toString() == "probe"; });
        QCOMPARE(probes[0].value("size").toInt(), 208);
        QCOMPARE(probes[1].value("size").toInt(), 132);
        QVERIFY(probes[0].value("ok").toBool());
        QVERIFY(probes[1].value("ok").toBool());

        QByteArray login = loginPayload(id, password);
        QByteArray nonce("device-nonce-0123456");
        std::shared_ptr<clsBuffer> packet;
        if (form == 2)
            packet = builder->make_pkt_req_zovero_type_login({}, login.data(), nullptr);
        else if (form == 3)
            packet = builder->make_pkt_req_MD5_login({}, login.data(), deviceNonce ? nonce.data() : nullptr);
        else
            packet = builder->make_pkt_req_login({}, login.data(), nullptr);
        wire.write(bytesOf(packet));
        QVERIFY(wire.waitForBytesWritten(10000));
        QVERIFY(device.waitFor([&](const QJsonObject &r) { return r.value("verdict").toString() == verdict; }));
        const QJsonObject result
            = device.select([&](const QJsonObject &r) { return r.value("verdict").toString() == verdict; }).first();
        QVERIFY(result.value("ok").toBool());
        QCOMPARE(result.value("size").toInt(), size);
        if (form == 3) {
            QVERIFY(result.value("digest_equal").toBool());
            QCOMPARE(result.value("id_length").toInt(), id.size());
        }
    }
};

QTEST_GUILESS_MAIN(tst_LoginWire)
#include "tst_loginwire.moc"
