#include "Basis/Common/StrList.h"
#include "Basis/Common/StringLineParser.h"

#include <QRandomGenerator>
#include <QScopedPointerPodDeleter>
#include <QTest>

#include <cstring>

class tst_StringLineParser : public QObject
{
    Q_OBJECT

private slots:
    void extractKeepsEmptyParts_data();
    void extractKeepsEmptyParts();
    void indexOutOfRangeGivesEmptyText();

    void goNextLineStepsOverLineEnds_data();
    void goNextLineStepsOverLineEnds();
    void goNextWordEndsOnTheTerminatingNul();
    void noTextMeansNothingMoves();
    void numEqualIgnoreCaseNeverReadsPastTheText();
    void copyUntilDoesNotMoveTheCursor();
    void consumeLengthNeedsThatManyBytes();
    void consumeUntilMasks_data();
    void consumeUntilMasks();
    void consumeUntilGrowsTheBufferForLongRuns();
    void consumeUntilUserMask();
    void consumeIntegerWithoutDigitLeavesCursor();
    void consumeIntegerWrapsIn32Bits();
    void consumeFloat_data();
    void consumeFloat();
    void bytesAbove127AreOrdinary();

    void find_data();
    void find();
    void findBinaryLooksPastNul();
    void findMatchesBruteForce();
};

void tst_StringLineParser::extractKeepsEmptyParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty text") << QString() << QStringLiteral(",") << QStringList {QString()};
    QTest::newRow("two in a row") << QStringLiteral("a,,b") << QStringLiteral(",") << QStringList {"a", "", "b"};
    QTest::newRow("trailing separator") << QStringLiteral("a|") << QStringLiteral("|") << QStringList {"a", ""};
    QTest::newRow("crlf") << QStringLiteral("x\r\ny") << QStringLiteral("\r\n") << QStringList {"x", "y"};
    QTest::newRow("case matters") << QStringLiteral("aXbxc") << QStringLiteral("x") << QStringList {"aXb", "c"};
    QTest::newRow("empty separator") << QStringLiteral("abc") << QString() << QStringList {"abc"};
}

void tst_StringLineParser::extractKeepsEmptyParts()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, items);
    CStrList list(QStringLiteral("old;items;here"), QStringLiteral(";"));
    QCOMPARE(list.Extract(text, separator), items.size());
    QCOMPARE(list.Count(), items.size());
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(list[i], items.at(i));
}

void tst_StringLineParser::indexOutOfRangeGivesEmptyText()
{
    CStrList list(QStringLiteral("a;b"), QStringLiteral(";"));
    QCOMPARE(list[-1], QString());
    QCOMPARE(list[list.Count()], QString());
    QVERIFY(CStrList()[0].isNull());
}

void tst_StringLineParser::goNextLineStepsOverLineEnds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("more");
    QTest::addColumn<int>("end");
    QTest::newRow("crlf from mid line") << QByteArray("RTSP/1.0 200\r\nCSeq: 1\r\n") << 4 << true << 14;
    QTest::newRow("blank lines") << QByteArray("a\n\r\n\nb") << 0 << true << 5;
    QTest::newRow("last line without end") << QByteArray("a\r\nlast") << 4 << false << 7;
    QTest::newRow("trailing crlf") << QByteArray("a\r\n") << 0 << false << 3;
}

void tst_StringLineParser::goNextLineStepsOverLineEnds()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(bool, more);
    QFETCH(int, end);
    CStringLineParser parser(text.constData() + start);
    QCOMPARE(parser.GoNextLine(), more);
    QCOMPARE(int(parser.GetPtr() - text.constData()), end);
}

void tst_StringLineParser::goNextWordEndsOnTheTerminatingNul()
{
    const char text[] = "a:b:";
    CStringLineParser parser(text);
    QVERIFY(parser.GoNextWord(':'));
    QCOMPARE(parser.GetPtr(), text + 2);
    QVERIFY(!parser.GoNextWord(':'));
    QCOMPARE(parser.GetPtr(), text + 4);
    QVERIFY(!parser.GoNextWord(':'));
    QCOMPARE(parser.GetPtr(), text + 4);

    CStringLineParser none(text);
    QVERIFY(!none.GoNextWord('\0'));
    QCOMPARE(none.GetPtr(), text + 4);
}

void tst_StringLineParser::noTextMeansNothingMoves()
{
    CStringLineParser parser;
    QVERIFY(!parser.GetPtr());
    QCOMPARE(parser.GetString(), "");
    QVERIFY(!parser.GoNextLine());
    QVERIFY(!parser.GoNextWord(' '));
    QVERIFY(!parser.NumEqualIgnoreCase("x"));
    QCOMPARE(parser.ConsumeUntil(CStringLineParser::sEOLMask), 0);
    QCOMPARE(parser.ConsumeInteger(), 0u);
    QCOMPARE(parser.CopyUntil(nullptr, CStringLineParser::sEOLMask), 0);
    parser.SetString(nullptr);
    QVERIFY(!parser.GetPtr());

    const char text[] = "abc";
    parser.SetString(text);
    parser.SetString(nullptr);
    QCOMPARE(parser.GetPtr(), text);
}

void tst_StringLineParser::numEqualIgnoreCaseNeverReadsPastTheText()
{
    // The text sits at the very end of its allocation, so a read past its NUL would be caught
    // by the address sanitizer.
    char *text = static_cast<char *>(malloc(4));
    memcpy(text, "RTS", 4);
    CStringLineParser parser(text);
    QVERIFY(parser.NumEqualIgnoreCase("rts"));
    QVERIFY(parser.NumEqualIgnoreCase("rTsP/1.0", 3));
    QVERIFY(!parser.NumEqualIgnoreCase("rtsp"));
    QVERIFY(parser.NumEqualIgnoreCase(""));
    QVERIFY(!parser.NumEqualIgnoreCase("RTx"));
    QCOMPARE(parser.GetPtr(), text);
    free(text);
}

void tst_StringLineParser::copyUntilDoesNotMoveTheCursor()
{
    const char text[] = "Content-Length: 12\r\n";
    CStringLineParser parser(text);
    char out[64];
    QCOMPARE(parser.CopyUntil(out, CStringLineParser::sEOLWhitespaceMask), 15);
    QCOMPARE(out, "Content-Length:");
    QCOMPARE(parser.CopyUntil(nullptr, CStringLineParser::sEOLMask), 18);
    QCOMPARE(parser.CopyUntil(nullptr, nullptr), 20);
    QCOMPARE(parser.GetPtr(), text);
    QCOMPARE(parser.GetString(), "");
}

void tst_StringLineParser::consumeLengthNeedsThatManyBytes()
{
    const char text[] = "abcd";
    CStringLineParser parser(text);
    parser.ConsumeLength(5);
    QCOMPARE(parser.GetPtr(), text);
    parser.ConsumeLength(3);
    QCOMPARE(parser.GetString(), "abc");
    QCOMPARE(parser.GetPtr(), text + 3);
    parser.ConsumeLength(2);
    QCOMPARE(parser.GetString(), "abc");
    parser.ConsumeLength(1);
    QCOMPARE(parser.GetString(), "d");
    QCOMPARE(*parser.GetPtr(), '\0');
}

void tst_StringLineParser::consumeUntilMasks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QByteArray>("run");
    QTest::newRow("eol") << QByteArray("line one\r\nnext") << 0 << QByteArray("line one");
    QTest::newRow("skip white space") << QByteArray(" \t\r\n\v\fword") << 1 << QByteArray(" \t\r\n\v\f");
    QTest::newRow("one word") << QByteArray("word rest") << 2 << QByteArray("word");
    QTest::newRow("up to a digit") << QByteArray("port=554") << 3 << QByteArray("port=");
    QTest::newRow("up to a word byte") << QByteArray("9 : _x") << 4 << QByteArray("9 : ");
    QTest::newRow("to the end") << QByteArray("no stop") << 0 << QByteArray("no stop");
}

void tst_StringLineParser::consumeUntilMasks()
{
    static const unsigned char *masks[]
        = {CStringLineParser::sEOLMask, CStringLineParser::sWhitespaceMask, CStringLineParser::sEOLWhitespaceMask,
           CStringLineParser::sDigitMask, CStringLineParser::sWordMask};
    QFETCH(QByteArray, text);
    QFETCH(int, mask);
    QFETCH(QByteArray, run);
    CStringLineParser parser(text.constData());
    QCOMPARE(parser.ConsumeUntil(masks[mask]), run.size());
    QCOMPARE(QByteArray(parser.GetString()), run);
    QCOMPARE(parser.GetPtr(), text.constData() + run.size());
}

void tst_StringLineParser::consumeUntilGrowsTheBufferForLongRuns()
{
    const QByteArray text = QByteArray(10000, 'x') + "\r\n";
    CStringLineParser parser(4);
    parser.SetString(text.constData());
    QCOMPARE(parser.ConsumeUntil('\r'), 10000);
    QCOMPARE(QByteArray(parser.GetString()), QByteArray(10000, 'x'));

    CStringLineParser tiny(0);
    tiny.SetString("abc");
    QCOMPARE(tiny.ConsumeUntil(CStringLineParser::sEOLMask), 3);
    QCOMPARE(tiny.GetString(), "abc");
}

void tst_StringLineParser::consumeUntilUserMask()
{
    const char text[] = "rtsp://cam:554/live?x";
    CStringLineParser parser(text + 7);
    parser.AddUserMask(':');
    parser.AddUserMask('/');
    QCOMPARE(parser.ConsumeUntil(parser.GetUserMask()), 3);
    QCOMPARE(parser.GetString(), "cam");
    parser.ResetUserMask();
    QCOMPARE(parser.ConsumeUntil(parser.GetUserMask()), 11);
    QCOMPARE(parser.GetString(), ":554/live?x");
}

void tst_StringLineParser::consumeIntegerWithoutDigitLeavesCursor()
{
    const char text[] = "12ab";
    CStringLineParser parser(text);
    QCOMPARE(parser.ConsumeInteger(), 12u);
    QCOMPARE(parser.GetString(), "12");
    QCOMPARE(parser.ConsumeInteger(), 0u);
    QCOMPARE(parser.GetString(), "");
    QCOMPARE(parser.GetPtr(), text + 2);
}

void tst_StringLineParser::consumeIntegerWrapsIn32Bits()
{
    CStringLineParser parser("4294967297;");
    QCOMPARE(parser.ConsumeInteger(), 1u);
    QCOMPARE(parser.GetString(), "4294967297");
    QCOMPARE(*parser.GetPtr(), ';');
}

void tst_StringLineParser::consumeFloat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<int>("consumed");
    QTest::newRow("minus twelve and a half") << QByteArray("-12.5s") << -12.5f << QByteArray("12.5") << 5;
    QTest::newRow("integer") << QByteArray("30 fps") << 30.0f << QByteArray("30") << 2;
    QTest::newRow("fraction only") << QByteArray(".25") << 0.25f << QByteArray(".25") << 3;
    QTest::newRow("plus is not a sign") << QByteArray("+1") << 0.0f << QByteArray() << 0;
    QTest::newRow("trailing point") << QByteArray("7.x") << 7.0f << QByteArray("7.") << 2;
}

void tst_StringLineParser::consumeFloat()
{
    QFETCH(QByteArray, text);
    QFETCH(float, value);
    QFETCH(QByteArray, run);
    QFETCH(int, consumed);
    CStringLineParser parser(text.constData());
    QCOMPARE(parser.ConsumeFloat(), value);
    QCOMPARE(QByteArray(parser.GetString()), run);
    QCOMPARE(int(parser.GetPtr() - text.constData()), consumed);
}

void tst_StringLineParser::bytesAbove127AreOrdinary()
{
    const char text[] = "\xc3\xa9t\xc3\xa9 \xa0\x85x\r\n";
    CStringLineParser parser(text);
    QCOMPARE(parser.ConsumeUntil(CStringLineParser::sEOLWhitespaceMask), 5);
    QCOMPARE(parser.ConsumeUntil(CStringLineParser::sWhitespaceMask), 1);
    // 0xA0 and 0x85 are white space or line ends in some 8-bit encodings, never here.
    QCOMPARE(parser.ConsumeUntil(CStringLineParser::sEOLMask), 3);
    QVERIFY(parser.NumEqualIgnoreCase("\r\n"));

    CStringLineParser upper("\xc3\x89");
    QVERIFY(!upper.NumEqualIgnoreCase("\xc3\xa9"));
    QVERIFY(upper.NumEqualIgnoreCase("\xc3\x89"));
}

void tst_StringLineParser::find_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("index");
    QTest::newRow("at the very end") << QByteArray("abcdef") << 6 << QByteArray("def") << false << 3;
    QTest::newRow("needs the byte after the length") << QByteArray("abcdef") << 5 << QByteArray("def") << false << -1;
    QTest::newRow("one byte at the end") << QByteArray("abc") << 3 << QByteArray("c") << false << 2;
    QTest::newRow("one byte past the length") << QByteArray("abc") << 2 << QByteArray("c") << false << -1;
    QTest::newRow("one byte above 127") << QByteArray("ab\xff") << 3 << QByteArray("\xff") << false << 2;
    QTest::newRow("first of several") << QByteArray("xxabxxab") << 8 << QByteArray("ab") << false << 2;
    QTest::newRow("case matters") << QByteArray("Content-Length") << 14 << QByteArray("length") << false << -1;
    QTest::newRow("empty pattern") << QByteArray("abc") << 3 << QByteArray() << false << -1;
    QTest::newRow("longer than the text") << QByteArray("ab") << 2 << QByteArray("abc") << false << -1;
    QTest::newRow("stops at nul") << QByteArray("ab\0cd", 5) << 5 << QByteArray("cd") << false << -1;
    QTest::newRow("one byte passes nul") << QByteArray("ab\0cd", 5) << 5 << QByteArray("d") << false << 4;
    QTest::newRow("ignore case, one letter upper") << QByteArray("xAy") << 3 << QByteArray("a") << true << 1;
    QTest::newRow("ignore case, one letter lower") << QByteArray("xay") << 3 << QByteArray("A") << true << 1;
    QTest::newRow("ignore case, small in capitals")
        << QByteArray("HEAD\r\nCONTENT-LENGTH: 4") << 23 << QByteArray("content-length") << true << 6;
    QTest::newRow("ignore case, skip table folded")
        << QByteArray("zzzzzzBOUNDARY") << 14 << QByteArray("bounDary") << true << 6;
    QTest::newRow("ignore case keeps high bytes")
        << QByteArray("\xc3\x89") << 2 << QByteArray("\xc3\xa9") << true << -1;
}

void tst_StringLineParser::find()
{
    QFETCH(QByteArray, text);
    QFETCH(int, textLength);
    QFETCH(QByteArray, pattern);
    QFETCH(bool, ignoreCase);
    QFETCH(int, index);
    // Copy the text into an allocation of exactly textLength bytes, so that a read past it is caught.
    QScopedPointer<char, QScopedPointerPodDeleter> exact(static_cast<char *>(malloc(size_t(qMax(textLength, 1)))));
    memcpy(exact.data(), text.constData(), size_t(textLength));
    const auto fn = ignoreCase ? &CStringLineParser::FindIgnoreCase : &CStringLineParser::Find;
    QCOMPARE(fn(exact.data(), unsigned(textLength), pattern.constData(), unsigned(pattern.size())), index);
}

void tst_StringLineParser::findBinaryLooksPastNul()
{
    const QByteArray data("\x00\x00\x00\x01\x67\x00\x00\x01\x68", 9);
    const QByteArray startCode("\x00\x00\x01\x68", 4);
    QCOMPARE(CStringLineParser::FindBinary(data.constData(), 9, startCode.constData(), 4), 5);
    QCOMPARE(CStringLineParser::Find(data.constData(), 9, startCode.constData(), 4), -1);
}

// Every search agrees with a plain scan on texts over a small alphabet, where the skip table
// matters most.
void tst_StringLineParser::findMatchesBruteForce()
{
    QRandomGenerator random(20240601);
    const char alphabet[] = "abAB";
    for (int round = 0; round < 3000; ++round) {
        QByteArray text, pattern;
        const int textLength = random.bounded(0, 24);
        const int patternLength = random.bounded(1, 5);
        for (int i = 0; i < textLength; ++i)
            text.append(alphabet[random.bounded(4)]);
        for (int i = 0; i < patternLength; ++i)
            pattern.append(alphabet[random.bounded(4)]);
        const int exact = text.indexOf(pattern);
        const int folded = text.toLower().indexOf(pattern.toLower());
        QCOMPARE(CStringLineParser::Find(text.constData(), unsigned(textLength), pattern.constData(),
                                         unsigned(patternLength)),
                 exact);
        QCOMPARE(CStringLineParser::FindBinary(text.constData(), unsigned(textLength), pattern.constData(),
                                               unsigned(patternLength)),
                 exact);
        QCOMPARE(CStringLineParser::FindIgnoreCase(text.constData(), unsigned(textLength), pattern.constData(),
                                                   unsigned(patternLength)),
                 folded);
    }
}

QTEST_APPLESS_MAIN(tst_StringLineParser)
#include "tst_stringlineparser.moc"
