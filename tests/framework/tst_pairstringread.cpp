/*
 * Checks the reader that splits a text into pairs at one separator and each pair into key and
 * value at another, then looks values up by key. A table of texts covers the splitting rules, and
 * each row is read back through both forms of GetParamValue. The remaining cases cover what the
 * table cannot: absent keys, null and empty input, the constructors and the encoding of byte
 * strings.
 */
#include "Framework/PairStringRead.h"

#include <QTest>

class tst_PairStringRead : public QObject
{
    Q_OBJECT

private slots:
    void readsPairs_data();
    void readsPairs();
    void absentKeyLeavesTheOutputAlone();
    void nullTextKeepsThePreviousPairs();
    void defaultsAndConstructors();
    void byteStringValueIsUtf8();
};

// The rows follow from one rule: empty pieces are dropped at both levels, then the first remaining
// piece is the key and the second the value. Each expected list is flat, so its length is even.
void tst_PairStringRead::readsPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keySeparator");
    QTest::addColumn<QString>("pairSeparator");
    QTest::addColumn<QStringList>("expected"); // key, value, key, value ... in key order

    QTest::newRow("two pairs") << "a=1&b=2"
                               << "="
                               << "&" << QStringList {"a", "1", "b", "2"};
    QTest::newRow("empty part dropped") << "a=1&&b=2"
                                        << "="
                                        << "&" << QStringList {"a", "1", "b", "2"};
    // A key without a value is still stored, with an empty value, so looking it up succeeds.
    QTest::newRow("no key separator") << "name"
                                      << "="
                                      << "&" << QStringList {"name", ""};
    QTest::newRow("third piece ignored") << "a=b=c"
                                         << "="
                                         << "&" << QStringList {"a", "b"};
    QTest::newRow("empty piece dropped") << "a==b"
                                         << "="
                                         << "&" << QStringList {"a", "b"};
    // The empty piece before the separator is dropped, which moves b to the first place and leaves
    // no value.
    QTest::newRow("value becomes the key") << "=b"
                                           << "="
                                           << "&" << QStringList {"b", ""};
    QTest::newRow("spaces stay") << " a = 1"
                                 << "="
                                 << "&" << QStringList {" a ", " 1"};
    QTest::newRow("last occurrence wins") << "a=1&a=2"
                                          << "="
                                          << "&" << QStringList {"a", "2"};
    QTest::newRow("case matters") << "A=1&a=2"
                                  << "="
                                  << "&" << QStringList {"A", "1", "a", "2"};
    // The first part consists of empty pieces only and yields no pair, not a pair with an empty
    // key.
    QTest::newRow("separators only") << "==&a=1"
                                     << "="
                                     << "&" << QStringList {"a", "1"};
    QTest::newRow("empty text") << ""
                                << "="
                                << "&" << QStringList {};
    // A control-protocol device's configuration text: CR LF lines split at the line feed.
    QTest::newRow("lines keep the carriage return") << "options=3\r\nfirmware=1.2\r\n"
                                                    << "="
                                                    << "\n"
                                                    << QStringList {"firmware", "1.2\r", "options", "3\r"};
}

void tst_PairStringRead::readsPairs()
{
    QFETCH(QString, text);
    QFETCH(QString, keySeparator);
    QFETCH(QString, pairSeparator);
    QFETCH(QStringList, expected);

    // The separators are single characters, so only the first character of each column is used.
    CPairStringRead reader(text, keySeparator.at(0), pairSeparator.at(0));
    // Takes two entries per step; for the empty text the list has no entries and the loop does not
    // run.
    for (int i = 0; i + 1 < expected.size(); i += 2) {
        QString key = expected.at(i);
        QString value;
        QVERIFY2(reader.GetParamValue(key, value), qPrintable(key));
        QCOMPARE(value, expected.at(i + 1));
        QCOMPARE(reader.GetParamValue(key), expected.at(i + 1));
    }
    // Nothing beyond the expected keys.
    for (const QString &probe : {QStringLiteral("c"), QStringLiteral(""), QStringLiteral("=")}) {
        // contains looks at values as well as keys. For the rows with an empty value, such as
        // name, the empty probe is therefore skipped.
        if (expected.contains(probe))
            continue;
        QString key = probe;
        QString value = QStringLiteral("untouched");
        // The lookup has to report failure, not hand back an empty value as if the key existed.
        QVERIFY(!reader.GetParamValue(key, value));
    }
}

// The form with an output argument returns false and leaves that argument as it was, so a caller
// can preset a default. The form that returns the value gives an empty string instead.
void tst_PairStringRead::absentKeyLeavesTheOutputAlone()
{
    CPairStringRead reader;
    QString text = QStringLiteral("a=1");
    reader.SetString(text, QLatin1Char('='), QLatin1Char('&'));
    QString value = QStringLiteral("kept");
    std::string bytes = "kept";
    QString key = QStringLiteral("b");
    QVERIFY(!reader.GetParamValue("b", value));
    QVERIFY(!reader.GetParamValue(key, bytes));
    QCOMPARE(value, QStringLiteral("kept"));
    QCOMPARE(bytes, std::string("kept"));
    QCOMPARE(reader.GetParamValue("b"), QString());
    // The cast picks the overload for C strings; a null key is treated as not found.
    QCOMPARE(reader.GetParamValue(static_cast<const char *>(nullptr)), QString());
}

// Null and empty differ: a null pointer leaves the stored pairs as they are, while an empty text
// replaces them with none.
void tst_PairStringRead::nullTextKeepsThePreviousPairs()
{
    CPairStringRead reader;
    QString text = QStringLiteral("a=1");
    reader.SetString(text, QLatin1Char('='), QLatin1Char('&'));
    // Other separators are passed along with the null text, and the old pair must still be found
    // afterwards.
    reader.SetString(static_cast<char *>(nullptr), QLatin1Char(':'), QLatin1Char(';'));
    QCOMPARE(reader.GetParamValue("a"), QStringLiteral("1"));
    QString empty;
    reader.SetString(empty, QLatin1Char('='), QLatin1Char('&'));
    QCOMPARE(reader.GetParamValue("a"), QString());
}

void tst_PairStringRead::defaultsAndConstructors()
{
    char text[] = "k:v;x:\xC3\xA9";
    CPairStringRead reader(text, QLatin1Char(':'), QLatin1Char(';'));
    QCOMPARE(reader.GetParamValue("k"), QStringLiteral("v"));
    // The two bytes C3 A9 must come back as one character, which shows that the C string was read
    // as UTF-8.
    QCOMPARE(reader.GetParamValue("x"), QString::fromUtf8("\xC3\xA9"));
    // With no earlier pairs to keep, a null text simply gives an empty reader.
    CPairStringRead fromNull(static_cast<char *>(nullptr), QLatin1Char(':'), QLatin1Char(';'));
    QCOMPARE(fromNull.GetParamValue("k"), QString());
}

void tst_PairStringRead::byteStringValueIsUtf8()
{
    QString text = QString::fromUtf8("fisheye_lens_model=IMV1-1/3\xC2\xB0");
    CPairStringRead reader(text, QLatin1Char('='), QLatin1Char('&'));
    QString key = QStringLiteral("fisheye_lens_model");
    std::string value;
    QVERIFY(reader.GetParamValue(key, value));
    // The degree sign is one character in the QString but two bytes, C2 B0, in the std::string. A
    // conversion to Latin-1 would give B0 alone.
    QCOMPARE(value, std::string("IMV1-1/3\xC2\xB0"));
}

QTEST_GUILESS_MAIN(tst_PairStringRead)
#include "tst_pairstringread.moc"
