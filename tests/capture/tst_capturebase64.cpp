#include "capture/Base64.h"

#include <QtTest>

class TestCaptureBase64 : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void badInput_data();
    void badInput();
};

void TestCaptureBase64::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("one byte") << QByteArray("f") << QByteArray("Zg==");
    QTest::newRow("two bytes") << QByteArray("fo") << QByteArray("Zm8=");
    QTest::newRow("three bytes") << QByteArray("foo") << QByteArray("Zm9v");
    QTest::newRow("credentials") << QByteArray("admin:secret") << QByteArray("YWRtaW46c2VjcmV0");
    QTest::newRow("picture parameter set") << QByteArray("\x68\xce\x3c\x80", 4) << QByteArray("aM48gA==");
}

void TestCaptureBase64::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QString encoded;
    QCOMPARE(CBase64::Encode(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), encoded),
             text.size());
    QCOMPARE(encoded.toLatin1(), text);
    unsigned char *out = nullptr;
    QCOMPARE(CBase64::Decode(text.constData(), text.size(), &out), bytes.size());
    QVERIFY(out);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), bytes.size()), bytes);
    QCOMPARE(int(out[bytes.size()]), 0);
    delete[] out;
}

void TestCaptureBase64::badInput_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("foreign character") << QByteArray("Zm9*");
    QTest::newRow("space") << QByteArray("Zm9v Zm9v");
    QTest::newRow("length not a multiple of four") << QByteArray("Zm9vZ");
    QTest::newRow("padding in the middle") << QByteArray("Zg==Zm9v");
    QTest::newRow("padding before a character") << QByteArray("Zm=v");
    QTest::newRow("three pads") << QByteArray("Z===");
}

void TestCaptureBase64::badInput()
{
    QFETCH(QByteArray, text);
    unsigned char *out = reinterpret_cast<unsigned char *>(this);
    QCOMPARE(CBase64::Decode(text.constData(), text.size(), &out), -1);
    QVERIFY(!out);
}

QTEST_GUILESS_MAIN(TestCaptureBase64)
#include "tst_capturebase64.moc"
