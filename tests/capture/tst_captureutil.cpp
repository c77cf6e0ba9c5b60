#include "capture/Util.h"

#include <QFile>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

class TestCaptureUtil : public QObject
{
    Q_OBJECT

private slots:
    void urlEncode_data();
    void urlEncode();
    void urlDecode_data();
    void urlDecode();
    void numbersAndPaths();
    void fileOperationsReportNothingDone();
    void runExecStartsNothing();
};

void TestCaptureUtil::urlEncode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<int>("result");
    QTest::newRow("space and slash") << QByteArray("a b/9") << 64 << QByteArray("a%20b%2F9") << 9;
    QTest::newRow("high byte") << QByteArray("\xe9") << 64 << QByteArray("%E9") << 3;
    QTest::newRow("kept") << QByteArray("A-z_0.9") << 64 << QByteArray("A-z_0.9") << 7;
    QTest::newRow("exact fit") << QByteArray("a b") << 6 << QByteArray("a%20b") << 5;
    QTest::newRow("too long") << QByteArray("a b") << 5 << QByteArray() << -1;
}

void TestCaptureUtil::urlEncode()
{
    QFETCH(QByteArray, text);
    QFETCH(int, cap);
    QFETCH(QByteArray, encoded);
    QFETCH(int, result);
    std::vector<char> out(size_t(cap) + 8, 'z');
    QCOMPARE(CUtil::UrlEncode(text.constData(), out.data(), cap), result);
    QCOMPARE(QByteArray(out.data()), encoded);
    QCOMPARE(out[size_t(cap)], 'z');
}

void TestCaptureUtil::urlDecode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decoded");
    QTest::addColumn<int>("result");
    QTest::newRow("lower-case hex") << QByteArray("a%20b%2f") << QByteArray("a b/") << 4;
    QTest::newRow("plus stays") << QByteArray("a+b") << QByteArray("a+b") << 3;
    QTest::newRow("cut escape") << QByteArray("ab%2") << QByteArray("ab%2") << 4;
    QTest::newRow("not hex") << QByteArray("%zz") << QByteArray("%zz") << 3;
}

void TestCaptureUtil::urlDecode()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    QFETCH(int, result);
    char out[32];
    QCOMPARE(CUtil::UrlDecode(out, text.constData(), sizeof(out)), result);
    QCOMPARE(QByteArray(out, result), decoded);
    char small[3];
    QCOMPARE(CUtil::UrlDecode(small, "abcd", sizeof(small)), -1);
    QCOMPARE(small[0], '\0');
}

void TestCaptureUtil::numbersAndPaths()
{
    int digits[6];
    CUtil::ExtractDigit(1234, digits, 6);
    QCOMPARE(std::vector<int>(digits, digits + 6), (std::vector<int> {0, 0, 1, 2, 3, 4}));
    QCOMPARE(CUtil::ScaleRatio(1920, 500), 4);
    QCOMPARE(CUtil::ScaleRatio(100, 500), 1);
    QCOMPARE(CUtil::ScaleRatio(0, -1), 1);
    QVERIFY(CUtil::IsLeapYear(2000));
    QVERIFY(CUtil::IsLeapYear(2024));
    QVERIFY(!CUtil::IsLeapYear(1900));
    QString dir = "kept";
    QVERIFY(CUtil::ExtractFileDir("C:\\clips\\cam1.avi", dir));
    QCOMPARE(dir, QStringLiteral("C:\\clips"));
    dir = "kept";
    QVERIFY(!CUtil::ExtractFileDir("cam1.avi", dir));
    QCOMPARE(dir, QStringLiteral("kept"));
    QString name;
    QVERIFY(CUtil::ExtractFileName("C:\\clips\\cam1.avi", name));
    QCOMPARE(name, QStringLiteral("cam1.avi"));
    QVERIFY(CUtil::ExtractFileName("cam1.avi", name));
    QCOMPARE(name, QStringLiteral("cam1.avi"));
    CUtil::a2w("caf\xe9", name);
    QCOMPARE(name, QString::fromUtf8("caf\xc3\xa9"));
}

void TestCaptureUtil::fileOperationsReportNothingDone()
{
    char data[4] = {};
    QString path = "kept";
    QVERIFY(!CUtil::ReadFile("/etc/hostname", data, 4));
    QVERIFY(!CUtil::WriteFile2("/tmp/never-written", false, data, 4));
    QVERIFY(!CUtil::GetUserPath(true, path, "a", "b", "c"));
    QVERIFY(!CUtil::GetSpecialFolder(0, path));
    QCOMPARE(path, QStringLiteral("kept"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray log = QFile::encodeName(dir.filePath(QStringLiteral("debug.log")));
    QVERIFY(!CUtil::Write4Debug(log.constData(), true, "%s %d", "frame", 7));
    CUtil::Write4Debug2(log.constData(), true, __FILE__, __LINE__, "%s", "frame");
    CUtil::MyTrace(__FILE__, __LINE__, "%d", 7);
    QVERIFY(!QFile::exists(QFile::decodeName(log)));

    QRect rect(1, 2, 3, 4);
    QSize size(5, 6);
    CUtil::GetCenterRect(rect);
    CUtil::GetCenterRect(rect, size);
    QCOMPARE(rect, QRect(1, 2, 3, 4));
    QCOMPARE(size, QSize(5, 6));
    QCOMPARE(CUtil::GetImageSize(VIDEO_FORMAT_H264, 1920, 1080), 0);
    QVERIFY(!CUtil::ConvertImage(nullptr, nullptr));
}

// Neither a whole command line nor a program with its arguments is run.
void TestCaptureUtil::runExecStartsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray marker = QFile::encodeName(dir.filePath(QStringLiteral("ran")));
    const QByteArray line = "touch " + marker;
    QCOMPARE(CUtil::RunExec(line.constData()), 0);
    QCOMPARE(CUtil::RunExec("/bin/sh", "-c", line.constData(), static_cast<char *>(nullptr)), 0);
    QCOMPARE(CUtil::RunExec("touch", marker.constData(), static_cast<char *>(nullptr)), 0);
    QVERIFY(!QFile::exists(QFile::decodeName(marker)));
}

QTEST_GUILESS_MAIN(TestCaptureUtil)
#include "tst_captureutil.moc"
