#include "capture/TextUtil.h"

#include <QtTest>

#include <string>

class TestCaptureText : public QObject
{
    Q_OBJECT

private slots:
    void nextLine();
    void nextWord_data();
    void nextWord();
    void numbers();
    void longToken();
    void copyAndCompare();
    void find_data();
    void find();
    void buffer();
    void listsAndTokens();
    void http();
};

void TestCaptureText::nextLine()
{
    const char text[] = "a=1\r\n\r\nb=2";
    QStringLineParser p(text);
    QVERIFY(p.GoNextLine());
    QCOMPARE(p.GetPtr(), text + 7);
    QVERIFY(!p.GoNextLine());
    QCOMPARE(p.GetPtr(), text + 10);
    QStringLineParser none;
    QVERIFY(!none.GoNextLine());
    QVERIFY(!none.GoNextWord('='));
    QCOMPARE(none.ConsumeUntil(' '), 0ul);
}

void TestCaptureText::nextWord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("result");
    QTest::newRow("a=1") << QByteArray("a=1") << 2 << true;
    QTest::newRow("a=") << QByteArray("a=") << 2 << false;
    QTest::newRow("abc") << QByteArray("abc") << 3 << false;
}

void TestCaptureText::nextWord()
{
    QFETCH(QByteArray, text);
    QFETCH(int, cursor);
    QFETCH(bool, result);
    QStringLineParser p(text.constData());
    QCOMPARE(p.GoNextWord('='), result);
    QCOMPARE(p.GetPtr(), text.constData() + cursor);
}

void TestCaptureText::numbers()
{
    const char integer[] = "123x";
    QStringLineParser p(integer);
    QCOMPARE(p.ConsumeInteger(), 123ul);
    QCOMPARE(QByteArray(p.GetString()), QByteArray("123"));
    QCOMPARE(*p.GetPtr(), 'x');
    QCOMPARE(p.ConsumeInteger(), 0ul);
    QCOMPARE(QByteArray(p.GetString()), QByteArray());
    QCOMPARE(*p.GetPtr(), 'x');
    const char real[] = "12.5";
    p.SetString(real);
    QCOMPARE(p.ConsumeFloat(), 12.5f);
    const char fraction[] = ".5";
    p.SetString(fraction);
    QCOMPARE(p.ConsumeFloat(), 0.5f);
    const char negative[] = "-3";
    p.SetString(negative);
    QCOMPARE(p.ConsumeFloat(), 0.0f);
    QCOMPARE(p.GetPtr(), negative);
}

void TestCaptureText::longToken()
{
    const std::string text = std::string(10000, 'w') + " tail";
    QStringLineParser p(text.c_str());
    QCOMPARE(p.ConsumeUntil(QStringLineParser::sEOLWhitespaceMask), 10000ul);
    QVERIFY(p.TokenCapacity() > 10000);
    QCOMPARE(std::string(p.GetString()), std::string(10000, 'w'));
    QCOMPARE(std::string(p.GetPtr()), std::string(" tail"));
    QCOMPARE(p.ConsumeUntil(QStringLineParser::sWhitespaceMask), 1ul);
    QCOMPARE(std::string(p.GetPtr()), std::string("tail"));
}

void TestCaptureText::copyAndCompare()
{
    const char text[] = "Content-Length: 12\r\n";
    QStringLineParser p(text);
    char out[32];
    QCOMPARE(p.CopyUntil(out, QStringLineParser::sEOLMask), 18);
    QCOMPARE(QByteArray(out), QByteArray("Content-Length: 12"));
    QCOMPARE(p.GetPtr(), text);
    QVERIFY(p.NumEqualIgnoreCase("content-length", 14));
    QVERIFY(!p.NumEqualIgnoreCase("content-type", 12));
    QVERIFY(p.NumEqualIgnoreCase("x", 0));
    // A word shorter than the count is a mismatch, read no further than its end.
    QVERIFY(!p.NumEqualIgnoreCase("content", 20));
    QVERIFY(!p.NumEqualIgnoreCase("content"));
    QCOMPARE(int(QStringLineParser::sCaseInsensitiveMask['Q']), int('q'));
    QCOMPARE(int(QStringLineParser::sWordMask['_']), 1);
    QCOMPARE(int(QStringLineParser::sWordMask['1']), 0);
}

void TestCaptureText::find_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<uint>("exact");
    QTest::addColumn<uint>("folded");
    QTest::newRow("cd in abcdef") << QByteArray("abcdef") << QByteArray("cd") << 2u << 2u;
    QTest::newRow("CD in abcdef") << QByteArray("abcdef") << QByteArray("CD") << 0xFFFFFFFFu << 2u;
    QTest::newRow("longer than text") << QByteArray("ab") << QByteArray("abc") << 0xFFFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("one byte") << QByteArray("xyZ") << QByteArray("z") << 0xFFFFFFFFu << 2u;
    QTest::newRow("empty pattern") << QByteArray("abc") << QByteArray() << 0xFFFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("header name") << QByteArray("RTSP/1.0 200 OK\r\nSESSION: 12;timeout=60") << QByteArray("Session:")
                                 << 0xFFFFFFFFu << 17u;
    QTest::newRow("repeats") << QByteArray("aaabaaab") << QByteArray("aab") << 1u << 1u;
}

void TestCaptureText::find()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, pattern);
    QFETCH(uint, exact);
    QFETCH(uint, folded);
    QCOMPARE(QStringLineParser::Find(text.constData(), ulong(text.size()), pattern.constData(), ulong(pattern.size())),
             exact);
    QCOMPARE(QStringLineParser::FindIgnoreCase(text.constData(), ulong(text.size()), pattern.constData(),
                                               ulong(pattern.size())),
             folded);
}

void TestCaptureText::buffer()
{
    CBuffer b;
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    QVERIFY(b.Add(bytes, 3));
    QVERIFY(b.Add(bytes, 5));
    QCOMPARE(b.Length(), 8);
    QCOMPARE(b.Capacity(), 8);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.Data()), 8),
             QByteArray("\x01\x02\x03\x01\x02\x03\x04\x05", 8));
    QVERIFY(!b.Add(bytes, -1));
    QCOMPARE(b.Length(), 8);
}

void TestCaptureText::listsAndTokens()
{
    CStrListA list(QStringLiteral("a,b"), ",");
    QCOMPARE(list.Count(), 0);
    QVERIFY(!list.Extract(QStringLiteral("a,b"), ","));
    QCOMPARE(list[0], QString());
    QCOMPARE(list[list.Count()], QString());
    CTokenA a, b;
    QVERIFY(a == b);
    QVERIFY(!(a != b));
}

void TestCaptureText::http()
{
    CHttp http;
    QVERIFY(http.Connect("127.0.0.1", 8080));
    QCOMPARE(http.Host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(http.Port(), 8080);
    QString header = "kept", body = "kept";
    CBuffer buffer;
    // Nothing is received, so nothing is reported as received.
    QVERIFY(!http.RecvReply(nullptr, header, body));
    QVERIFY(!http.RecvReply(nullptr, header, buffer));
    QCOMPARE(header, QStringLiteral("kept"));
    QVERIFY(!http.RequestUri("GET", "/", "", header, body, false, false));
    QVERIFY(!http.PostFile("POST", "/", "cfg.txt", buffer, header, body, false, false));
    QCOMPARE(http.MultipartHead(),
             QByteArray("--MULTI-PARTS-FORM-DATA-BOUNDARY\r\nContent-Disposition: form-data; "
                        "name=\"cfg.txt\"; filename=\"cfg.txt\"\r\nContent-Type: text/plain\r\n\r\n"));
    QCOMPARE(http.MultipartTail(), QByteArray("\r\n--MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"));
    http.Disconnect();
    QCOMPARE(http.Host(), QString());
    QCOMPARE(http.Port(), 0);
}

QTEST_GUILESS_MAIN(TestCaptureText)
#include "tst_capturetext.moc"
