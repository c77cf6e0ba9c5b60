/*
 * Checks CXmlSerializer, which turns an ISerializable record into XML text and back through a tree
 * of CSerializationInfo nodes. For writing, the record's Serialize fills the tree from which the
 * text is made; for reading, the text becomes a tree that is passed to Deserialize. The records
 * defined first stand for a program's own types, and TreeRecord lets a test supply any tree and
 * see the one read back. A record's values are pairs on its first child node, and lists follow as
 * siblings of that node. Files go into m_dir, and one test changes process-wide settings and
 * restores them.
 */
#include "Basis/Common/XML.h"
#include "Basis/Common/XmlSerializer.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// A connection record: two scalar values.
struct ConnectionInfo : ISerializable
{
    QString address;
    int port = 0;

    void Serialize(CSerializationInfo *info) override
    {
        // The node passed in stands for the record itself, so its name becomes the root element.
        // The values go on a child node, which GetChild creates at the first call.
        info->m_name = QStringLiteral("ConnectionInfo");
        CSerializationInfo *values = info->GetChild();
        values->SetString(QStringLiteral("Address"), address);
        values->SetInt(QStringLiteral("Port"), port);
    }
    void Deserialize(CSerializationInfo *info) override
    {
        // A foreign name or a node without children leaves the members as they are. Nothing is
        // reported to the caller, who still sees a successful read.
        if (info->m_name != QLatin1String("ConnectionInfo") || !info->m_pChild)
            return;
        address = info->m_pChild->GetString(QStringLiteral("Address"));
        // The default 554 applies when the key Port is missing; a Port whose text is not a number
        // reads as 0.
        port = info->m_pChild->GetInt(QStringLiteral("Port"), 554);
    }
};

// A record with scalar values and one list of plain numbers.
struct ChannelStatusParam : ISerializable
{
    int channelType = 0;
    int maxChannel = 0;
    int statusType = 0;
    QList<int> reqChannels;

    void Serialize(CSerializationInfo *info) override
    {
        info->m_name = QStringLiteral("ChannelStatusParam");
        CSerializationInfo *values = info->GetChild();
        values->SetInt(QStringLiteral("ChannelType"), channelType);
        values->SetInt(QStringLiteral("MaxChannel"), maxChannel);
        values->SetInt(QStringLiteral("StatusType"), statusType);
        // The list is the sibling of the value node and not its child, so its element is written
        // after the values and at the same level.
        CSerializationInfo *list = values->GetNext();
        list->m_name = QStringLiteral("ReqChannels");
        // The first number needs a child of the list and later ones a sibling of the element
        // before. For {3, 7} the list gets a Channel child with Value 3, whose next node is a
        // Channel with Value 7. With no numbers GetChild is not called, and the childless list is
        // left out of the text.
        CSerializationInfo *element = nullptr;
        for (int channel : reqChannels) {
            element = element ? element->GetNext() : list->GetChild();
            element->m_name = QStringLiteral("Channel");
            element->GetChild()->SetInt(QStringLiteral("Value"), channel);
        }
    }
    void Deserialize(CSerializationInfo *info) override
    {
        if (info->m_name != QLatin1String("ChannelStatusParam") || !info->m_pChild)
            return;
        const CSerializationInfo *values = info->m_pChild;
        channelType = values->GetInt(QStringLiteral("ChannelType"));
        maxChannel = values->GetInt(QStringLiteral("MaxChannel"));
        statusType = values->GetInt(QStringLiteral("StatusType"));
        // The first node of the chain holds the plain values, so the search begins at the second.
        // Lists with other names are skipped, which lets a record carry extra ones.
        for (const CSerializationInfo *list = values->m_pNext; list; list = list->m_pNext) {
            if (list->m_name != QLatin1String("ReqChannels"))
                continue;
            // Old numbers are dropped once a list of this name is found. An empty list is not
            // written, so reading such a record leaves reqChannels as it was.
            reqChannels.clear();
            for (const CSerializationInfo *e = list->m_pChild; e; e = e->m_pNext) {
                if (e->m_name == QLatin1String("Channel") && e->m_pChild)
                    reqChannels.append(e->m_pChild->GetInt(QStringLiteral("Value")));
            }
        }
    }
};

// Writes whatever tree the test builds and keeps a description of the tree it is read into.
struct TreeRecord : ISerializable
{
    // With no function set, Serialize leaves the node exactly as it was handed over.
    std::function<void(CSerializationInfo *)> build;
    QString readBack;
    bool deserialized = false;

    void Serialize(CSerializationInfo *info) override
    {
        if (build)
            build(info);
    }
    // The body follows after describe, which it calls and which must be declared first.
    void Deserialize(CSerializationInfo *info) override;
};

// One line per node: depth, name and pairs; child chain first, then the next sibling.
QString describe(const CSerializationInfo *node)
{
    QString out;
    // Nodes wait on this stack instead of in recursive calls, so the depth of a tree and the
    // length of its chains cost no call stack.
    std::vector<const CSerializationInfo *> stack;
    for (const CSerializationInfo *n = node; n; n = n->m_pNext)
        stack.push_back(n);
    // The stack is emptied from its end, so the siblings are turned round to let the first one
    // come out first.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        const CSerializationInfo *n = stack.back();
        stack.pop_back();
        std::vector<std::pair<QString, QString>> pairs;
        n->GetKeyValues(&pairs);
        // A node of pairs has no name, so depth 1 with Port = 80 gives the line "1 : Port=80".
        out += QString::number(n->GetDepth()) + QLatin1Char(' ') + n->m_name + QLatin1Char(':');
        for (const auto &pair : pairs)
            out += QLatin1Char(' ') + pair.first + QLatin1Char('=') + pair.second;
        out += QLatin1Char('\n');
        std::vector<const CSerializationInfo *> children;
        for (const CSerializationInfo *c = n->m_pChild; c; c = c->m_pNext)
            children.push_back(c);
        // Children are pushed last to first. With children A and B, A is popped next, and
        // everything below A is printed before B.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return out;
}

void TreeRecord::Deserialize(CSerializationInfo *info)
{
    deserialized = true;
    readBack = describe(info);
}

// Serves to show what a reader's exception does to the call that started the read.
struct ThrowingRecord : ISerializable
{
    void Serialize(CSerializationInfo *info) override { info->m_name = QStringLiteral("R"); }
    void Deserialize(CSerializationInfo *) override { throw std::runtime_error("refused"); }
};

struct StringRecord : ISerializable
{
    QString text;
    void Serialize(CSerializationInfo *info) override
    {
        info->m_name = QStringLiteral("StringRecord");
        info->GetChild()->SetString(QStringLiteral("Text"), text);
    }
    void Deserialize(CSerializationInfo *info) override
    {
        // The default "<missing>" tells a lost element from one that was read with an empty value.
        if (info->m_name == QLatin1String("StringRecord") && info->m_pChild)
            text = info->m_pChild->GetString(QStringLiteral("Text"), QStringLiteral("<missing>"));
    }
};

// Texts from ToXml are expected to begin with this line, including its CR LF.
const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");

// Builds a tree that keeps the record convention (each chain: at most one node of pairs
// first, then named nodes with children), which reads back into the same tree. Only the
// first list of a node goes all the way down, so the size stays linear in the depth.
void buildTree(CSerializationInfo *node, int depth, int maxDepth, int width, QRandomGenerator &random)
{
    node->m_name = QStringLiteral("N%1").arg(depth);
    CSerializationInfo *chain = node->GetChild();
    // At the deepest level pairs are a must, so that no branch ends in an empty node. Higher up,
    // two draws out of three give a node of pairs.
    if (depth + 1 >= maxDepth || random.bounded(3) > 0) {
        const int pairs = 1 + random.bounded(3);
        // Just the keys k0 and k1 are drawn, so keys often repeat within a node, and the
        // comparison also covers the order and number of repeated pairs.
        for (int i = 0; i < pairs; ++i)
            chain->SetInt(QStringLiteral("k%1").arg(random.bounded(2)), random.bounded(1000));
        if (depth + 1 >= maxDepth)
            return;
        // The node of pairs has taken the first place of the chain, so lists start at the next
        // node. Without pairs the first list uses the first node itself.
        chain = chain->GetNext();
    }
    const int lists = 1 + random.bounded(width);
    for (int i = 0; i < lists; ++i) {
        if (i > 0)
            chain = chain->GetNext();
        // The other lists get a limit close by: at depth 5 of 40 the first list may go on to 40,
        // while the others stop at 8. Full depth for every list would make the tree grow
        // exponentially.
        buildTree(chain, depth + 1, i == 0 ? maxDepth : qMin(maxDepth, depth + 3), width, random);
    }
}

} // namespace

class tst_XmlSerializer : public QObject
{
    Q_OBJECT

private slots:
    void writesRecordsInTheSystemFormat_data();
    void writesRecordsInTheSystemFormat();
    void recordsReadBackUnchanged();
    void valuesAreEscapedAndReadBackUnchanged_data();
    void valuesAreEscapedAndReadBackUnchanged();
    void charactersXmlCannotCarryAreDropped();
    void writtenTextIsWellFormedForXmllint();
    void repeatedKeysWriteEveryPairAndGetTakesTheFirst();
    void deepAndSiblingTreesReadBackIntoTheSameTree_data();
    void deepAndSiblingTreesReadBackIntoTheSameTree();
    void longListsCostNoStack();
    void readingFollowsTheDocumentedShapeRules_data();
    void readingFollowsTheDocumentedShapeRules();
    void badInputFailsAndLeavesTheRecordUntouched_data();
    void badInputFailsAndLeavesTheRecordUntouched();
    void otherRecordNameReadsWithoutChange();
    void missingAndUnknownElements();
    void exceptionWhileReadingIsFailure();
    void typedSettersStoreTheSystemText_data();
    void typedSettersStoreTheSystemText();
    void numberGettersReadTextOrZero_data();
    void numberGettersReadTextOrZero();
    void boolReadsOnlyExactTrue_data();
    void boolReadsOnlyExactTrue();
    void linksAndDepthOfBuiltNodes();
    void toXmlFileWritesUtf8WithoutBomAndReplacesOldText();
    void toXmlFileReportsFailure_data();
    void toXmlFileReportsFailure();
    void failedWriteKeepsTheOldFile();
    void fromXmlFileNeverCreatesOrTruncates_data();
    void fromXmlFileNeverCreatesOrTruncates();
    void fromXmlFileOfMissingOrEmptyFileFails();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

// Returns the path, or an empty string if the file cannot be opened or the write falls short, so
// callers can check the result before using it. Truncation lets the rows of one test reuse a name.
QString tst_XmlSerializer::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_XmlSerializer::writesRecordsInTheSystemFormat_data()
{
    // The cell is an index into the array of records built in the test itself.
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("xml");

    QTest::newRow("ConnectionInfo") << 0
                                    << declaration
            + "<ConnectionInfo>\r\n"
              "\t<Address>10.0.0.1</Address>\r\n"
              "\t<Port>80</Port>\r\n"
              "</ConnectionInfo>\r\n";
    QTest::newRow("ChannelStatusParam with a list") << 1
                                                    << declaration
            + "<ChannelStatusParam>\r\n"
              "\t<ChannelType>1</ChannelType>\r\n"
              "\t<MaxChannel>16</MaxChannel>\r\n"
              "\t<StatusType>-2</StatusType>\r\n"
              "\t<ReqChannels>\r\n"
              "\t\t<Channel>\r\n"
              "\t\t\t<Value>3</Value>\r\n"
              "\t\t</Channel>\r\n"
              "\t\t<Channel>\r\n"
              "\t\t\t<Value>7</Value>\r\n"
              "\t\t</Channel>\r\n"
              "\t</ReqChannels>\r\n"
              "</ChannelStatusParam>\r\n";
    QTest::newRow("empty list writes nothing") << 2
                                               << declaration
            + "<ChannelStatusParam>\r\n"
              "\t<ChannelType>0</ChannelType>\r\n"
              "\t<MaxChannel>0</MaxChannel>\r\n"
              "\t<StatusType>0</StatusType>\r\n"
              "</ChannelStatusParam>\r\n";
    // A record with no values is still written as an opening and a closing element on lines of
    // their own, not as one empty-element tag.
    QTest::newRow("record without values") << 3 << declaration + "<Empty>\r\n</Empty>\r\n";
}

void tst_XmlSerializer::writesRecordsInTheSystemFormat()
{
    QFETCH(int, record);
    QFETCH(QString, xml);

    ConnectionInfo connection;
    connection.address = QStringLiteral("10.0.0.1");
    connection.port = 80;
    ChannelStatusParam status;
    status.channelType = 1;
    status.maxChannel = 16;
    status.statusType = -2;
    status.reqChannels = {3, 7};
    ChannelStatusParam emptyStatus;
    TreeRecord empty;
    // GetChild adds a child node without any pairs, which is what a record with nothing to store
    // leaves behind.
    empty.build = [](CSerializationInfo *info) {
        info->m_name = QStringLiteral("Empty");
        info->GetChild();
    };
    // The order has to match the numbers 0 to 3 in the record column.
    ISerializable *records[] = {&connection, &status, &emptyStatus, &empty};

    QCOMPARE(CXmlSerializer::ToXml(records[record]), xml);
    QCOMPARE(CXmlSerializer::ToXmlUTF8(records[record]), xml.toUtf8());
    CXmlSerializer instance; // the operations may also be called through an object
    QCOMPARE(instance.ToXml(records[record]), xml);
}

void tst_XmlSerializer::recordsReadBackUnchanged()
{
    ChannelStatusParam written;
    written.channelType = 2;
    written.maxChannel = 64;
    written.statusType = 5;
    // The numbers are not in ascending order and include 0 and a negative one, so sorting,
    // dropping zeros or losing the sign would show.
    written.reqChannels = {1, 2, 3, 64, 0, -1};
    ChannelStatusParam read;
    QVERIFY(CXmlSerializer::FromXml(CXmlSerializer::ToXml(&written), &read));
    QCOMPARE(read.channelType, 2);
    QCOMPARE(read.maxChannel, 64);
    QCOMPARE(read.statusType, 5);
    QCOMPARE(read.reqChannels, written.reqChannels);

    ConnectionInfo connection;
    connection.address = QStringLiteral("cam.example");
    connection.port = 8554;
    ConnectionInfo connectionRead;
    QVERIFY(CXmlSerializer::FromXml(CXmlSerializer::ToXml(&connection), &connectionRead));
    QCOMPARE(connectionRead.address, connection.address);
    QCOMPARE(connectionRead.port, 8554);
}

void tst_XmlSerializer::valuesAreEscapedAndReadBackUnchanged_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written"); // the element line as written, without indent and CR LF

    QTest::newRow("the four escapes") << "a&b\"c<d>e"
                                      << "<Text>a&amp;b&quot;c&lt;d&gt;e</Text>";
    QTest::newRow("apostrophe stays") << "it's"
                                      << "<Text>it's</Text>";
    // Percent sequences pass through untouched, neither decoded nor encoded; the one change is the
    // ampersand before y.
    QTest::newRow("URL with percent and digits") << "rtsp://10.0.0.1/a%20b?x=1&y=%41"
                                                 << "<Text>rtsp://10.0.0.1/a%20b?x=1&amp;y=%41</Text>";
    // Text that already looks escaped gets its ampersands escaped again. Without that, reading
    // would turn "&amp;" into a plain "&" and change the value.
    QTest::newRow("escape-like text") << "&amp;&#13;"
                                      << "<Text>&amp;amp;&amp;#13;</Text>";
    // The sequence "]]>" is not allowed in XML character data, so its ">" has to be escaped even
    // though a lone one would be accepted.
    QTest::newRow("markup-like text") << "<a>b</a>]]>"
                                      << "<Text>&lt;a&gt;b&lt;/a&gt;]]&gt;</Text>";
    QTest::newRow("empty") << ""
                           << "<Text></Text>";
    // The CR is written as a reference, since a parser would otherwise reduce CR LF to LF. The
    // literal LF inside the value differs from the CR LF that ends the lines of the record.
    QTest::newRow("CR LF, LF and TAB inside") << "a\r\nb\nc\td"
                                              << "<Text>a&#13;\nb\nc\td</Text>";
    QTest::newRow("blanks around") << "  x  "
                                   << "<Text>  x  </Text>";
    // A text of blanks alone looks like indentation and would be dropped on loading. The CDATA
    // section marks it as content and keeps it.
    QTest::newRow("blank only") << " "
                                << "<Text><![CDATA[ ]]></Text>";
    QTest::newRow("TAB and LF only") << "\t\n"
                                     << "<Text><![CDATA[\t\n]]></Text>";
    QTest::newRow("Hangul and emoji") << QString::fromUtf8("\xEC\xB9\xB4\xEB\xA9\x94\xEB\x9D\xBC \xF0\x9F\x98\x80")
                                      << QString::fromUtf8(
                                             "<Text>\xEC\xB9\xB4\xEB\xA9\x94\xEB\x9D\xBC \xF0\x9F\x98\x80</Text>");
}

void tst_XmlSerializer::valuesAreEscapedAndReadBackUnchanged()
{
    QFETCH(QString, value);
    QFETCH(QString, written);

    StringRecord record;
    record.text = value;
    const QString xml = CXmlSerializer::ToXml(&record);
    QCOMPARE(xml, declaration + "<StringRecord>\r\n\t" + written + "\r\n</StringRecord>\r\n");

    StringRecord read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.text, value);

    // The same through a file, which is read in text mode.
    const QString path = m_dir.filePath(QStringLiteral("value.xml"));
    // ToXmlFile returns the text it wrote, so the comparison also proves that the write was
    // reported as successful.
    QCOMPARE(CXmlSerializer::ToXmlFile(path, &record), xml);
    StringRecord fromFile;
    QVERIFY(CXmlSerializer::FromXmlFile(path, &fromFile));
    QCOMPARE(fromFile.text, value);
}

// Such characters cannot appear in XML 1.0 even as references; writing them would make the
// whole record unreadable, so they are left out and the rest of the value survives.
void tst_XmlSerializer::charactersXmlCannotCarryAreDropped()
{
    StringRecord record;
    // The literal is split because b and c are hex digits and would be taken into the escape
    // before them. Of the eight characters in the value, the four that XML forbids vanish and
    // "abcd" remains.
    record.text = QString::fromLatin1("a\x01"
                                      "b\x1f"
                                      "c")
        + QChar(0xFFFF) + QChar(0xDC00) + "d";
    const QString xml = CXmlSerializer::ToXml(&record);
    QVERIFY(xml.contains(QLatin1String("<Text>abcd</Text>")));
    StringRecord read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.text, QStringLiteral("abcd"));
}

void tst_XmlSerializer::writtenTextIsWellFormedForXmllint()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A machine without the tool fails this test instead of skipping it.
    QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed");

    // One value joins the characters that need escapes, a percent sequence, a CDATA end, a
    // surrogate pair, CR LF and TAB, and at the end three characters that must be dropped.
    const QString hostile = QString::fromUtf8("a&b\"c<d>e'f %20 ]]> \xF0\x9F\x98\x80 x\r\ny\tz")
        + QString::fromLatin1("\x01\x0b") + QChar(0xFFFE);
    struct Sample
    {
        // The name becomes part of the file name. An empty expected value means that the XPath
        // result is a count, checked against a lower bound.
        const char *name;
        ISerializable *record;
        QString xpath;
        QString expected;
    };
    StringRecord text;
    text.text = hostile;
    StringRecord blank;
    blank.text = QStringLiteral("\t ");
    ChannelStatusParam status;
    status.reqChannels = {1, 2, 3};
    TreeRecord deep;
    deep.build = [](CSerializationInfo *info) {
        // The fixed seed builds the same tree in each run, so a failure can be repeated.
        QRandomGenerator random(7);
        buildTree(info, 0, 12, 3, random);
    };
    // The first expected value is the input without its three forbidden characters; all the rest,
    // the CR included, has to come back from xmllint.
    const Sample samples[] = {
        {"text", &text, "string(/StringRecord/Text)",
         QString(hostile).remove(QRegularExpression("[\\x01\\x0b\\x{FFFE}]"))},
        {"blank", &blank, "string(/StringRecord/Text)", "\t "},
        {"list", &status, "string(/ChannelStatusParam/ReqChannels/Channel[3]/Value)", "3"},
        {"deep", &deep, "count(//*)", QString()},
    };
    for (const Sample &sample : samples) {
        const QString path = m_dir.filePath(QString::fromLatin1(sample.name) + QStringLiteral("-lint.xml"));
        QVERIFY(!CXmlSerializer::ToXmlFile(path, sample.record).isEmpty());

        QProcess lint;
        // With --noout the tool parses without printing the document, so its exit code tells
        // whether the text is well-formed.
        lint.start(xmllint, {QStringLiteral("--noout"), path});
        QVERIFY(lint.waitForFinished(30000));
        QVERIFY2(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0,
                 qPrintable(QString::fromUtf8(lint.readAllStandardError())));

        // A second parser reads the value the system wrote, escapes and CR included.
        lint.start(xmllint, {QStringLiteral("--xpath"), sample.xpath, path});
        QVERIFY(lint.waitForFinished(30000));
        QCOMPARE(lint.exitCode(), 0);
        // xmllint ends its output with a line feed, and exactly this one character is cut off.
        // Trimming would also eat the blanks that make up the second sample.
        const QString value = QString::fromUtf8(lint.readAllStandardOutput()).chopped(1);
        // The deep sample has no fixed text. The tree has 12 nested named elements, N0 to N11, and
        // at least one value element in the innermost, so the count is 13 or more.
        if (!sample.expected.isEmpty())
            QCOMPARE(value, sample.expected);
        else
            QVERIFY(value.toInt() > 12);
    }
}

void tst_XmlSerializer::repeatedKeysWriteEveryPairAndGetTakesTheFirst()
{
    TreeRecord record;
    record.build = [](CSerializationInfo *info) {
        info->m_name = QStringLiteral("R");
        CSerializationInfo *values = info->GetChild();
        values->SetInt(QStringLiteral("Port"), 80);
        values->SetString(QStringLiteral("Name"), QStringLiteral("a"));
        values->SetInt(QStringLiteral("Port"), 81);
        // On failure QCOMPARE returns from the function around it, here the lambda, which must
        // therefore return void. The index of Port is that of its first pair, while the count
        // includes the second.
        QCOMPARE(values->GetInt(QStringLiteral("Port")), 80);
        QCOMPARE(values->GetKeyIndex(QStringLiteral("Port")), 0);
        QCOMPARE(values->GetKeyIndex(QStringLiteral("Name")), 1);
        // Keys are compared with case, and -1 means that the key was not found.
        QCOMPARE(values->GetKeyIndex(QStringLiteral("port")), -1);
        QCOMPARE(values->GetKeyCount(), 3);
    };
    const QString xml = CXmlSerializer::ToXml(&record);
    QCOMPARE(xml, declaration + "<R>\r\n\t<Port>80</Port>\r\n\t<Name>a</Name>\r\n\t<Port>81</Port>\r\n</R>\r\n");
    TreeRecord read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.readBack, QStringLiteral("0 R:\n1 : Port=80 Name=a Port=81\n"));
}

void tst_XmlSerializer::deepAndSiblingTreesReadBackIntoTheSameTree_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<int>("width");

    QTest::newRow("shallow") << 1u << 3 << 3;
    QTest::newRow("wide") << 2u << 4 << 40;
    QTest::newRow("deep") << 3u << 40 << 3;
    // A limit of MaxDepth - 1 gives that many nested named elements, and the value elements in the
    // innermost add one more level. The text thus nests exactly MaxDepth deep, which must still be
    // read.
    QTest::newRow("near the nesting limit") << 4u << CXML::MaxDepth - 1 << 2;
}

void tst_XmlSerializer::deepAndSiblingTreesReadBackIntoTheSameTree()
{
    QFETCH(quint32, seed);
    QFETCH(int, maxDepth);
    QFETCH(int, width);

    QString written;
    TreeRecord record;
    record.build = [&](CSerializationInfo *info) {
        QRandomGenerator random(seed);
        buildTree(info, 0, maxDepth, width, random);
        // The description is made while the node is in hand, because ToXml gives back just the
        // text and not the tree.
        written = describe(info);
    };
    const QString xml = CXmlSerializer::ToXml(&record);
    TreeRecord read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.readBack, written);
}

void tst_XmlSerializer::longListsCostNoStack()
{
    ChannelStatusParam written;
    // The 60000 siblings would need as many nested calls if writing or reading recursed from one
    // list element to the next.
    for (int i = 0; i < 60000; ++i)
        written.reqChannels.append(i);
    ChannelStatusParam read;
    QVERIFY(CXmlSerializer::FromXml(CXmlSerializer::ToXml(&written), &read));
    QCOMPARE(read.reqChannels.size(), written.reqChannels.size());
    QCOMPARE(read.reqChannels.last(), 59999);

    // The chain of a million nodes is freed from its head; a destructor that recursed along the
    // siblings would exhaust the stack.
    auto *head = new CSerializationInfo;
    CSerializationInfo *node = head;
    for (int i = 0; i < 1000000; ++i)
        node = node->GetNext();
    delete head; // frees every later sibling
}

void tst_XmlSerializer::readingFollowsTheDocumentedShapeRules_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("tree");

    // Written as its opening and closing element only; the root keeps no name.
    QTest::newRow("record without values") << "<Empty>\r\n</Empty>"
                                           << "0 : Empty=\n";
    // No value stands before the list, so no nameless node is put in front of it, and m_pChild is
    // the list itself.
    QTest::newRow("list written first takes the first child's place") << "<R><L><E><V>1</V></E></L></R>"
                                                                      << "0 R:\n1 L:\n2 E:\n3 : V=1\n";
    // The late b becomes a pair on the node of L and not on the node that holds a. A reader that
    // looks for values in m_pChild finds a but not b, so records should write their values before
    // their lists.
    QTest::newRow("leaf after an element with children joins that element's node")
        << "<R><a>1</a><L><E><V>1</V></E></L><b>2</b></R>"
        << "0 R:\n1 : a=1\n1 L: b=2\n2 E:\n3 : V=1\n";
    QTest::newRow("attributes are not read") << "<R x=\"1\"><a y=\"2\">1</a></R>"
                                             << "0 R:\n1 : a=1\n";
    QTest::newRow("empty element is an empty value") << "<R><a/><b></b></R>"
                                                     << "0 R:\n1 : a= b=\n";
    // A root without child elements is treated like a value: it becomes the pair R = t on a root
    // node with no name. A Deserialize that compares m_name then finds no match.
    QTest::newRow("root with only text") << "<R>t</R>"
                                         << "0 : R=t\n";
    // The comment before the 1 does not hide the text here, unlike in CXML::GetChildNodeText,
    // which looks at the first child alone. The c behind the list joins the node of L.
    QTest::newRow("comments and instructions are passed over")
        << "<!--a--><R><!--b--><a><!--c-->1</a><?pi x?><L><!--d--><E><V>2</V></E></L><c><!--e--></c></R><!--f-->"
        << "0 R:\n1 : a=1\n1 L: c=\n2 E:\n3 : V=2\n";
    QTest::newRow("CDATA is text") << "<R><a><![CDATA[<x>]]></a></R>"
                                   << "0 R:\n1 : a=<x>\n";
}

void tst_XmlSerializer::readingFollowsTheDocumentedShapeRules()
{
    QFETCH(QString, xml);
    QFETCH(QString, tree);

    TreeRecord read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.readBack, tree);
}

void tst_XmlSerializer::badInputFailsAndLeavesTheRecordUntouched_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("not XML") << "Address=10.0.0.1";
    QTest::newRow("declaration only") << declaration;
    QTest::newRow("truncated") << declaration + "<ConnectionInfo>\r\n\t<Address>10.0.0.1</Addr";
    QTest::newRow("unclosed") << "<ConnectionInfo><Address>10.0.0.1</Address>";
    QTest::newRow("mismatched") << "<ConnectionInfo><Address>1</Port></ConnectionInfo>";
    QTest::newRow("unescaped ampersand") << "<ConnectionInfo><Address>a&b</Address></ConnectionInfo>";
    QTest::newRow("NUL character") << QString("<ConnectionInfo><Address>") + QChar(0)
            + QString("</Address></ConnectionInfo>");
    // The record element adds one level to the MaxDepth inner ones, which takes the otherwise
    // well-formed text just past the limit.
    QTest::newRow("nested too deep") << QStringLiteral("<ConnectionInfo>") + QString("<a>").repeated(CXML::MaxDepth)
            + QString("</a>").repeated(CXML::MaxDepth) + QStringLiteral("</ConnectionInfo>");
}

void tst_XmlSerializer::badInputFailsAndLeavesTheRecordUntouched()
{
    QFETCH(QString, text);

    ConnectionInfo record;
    // Both values differ from the initial ones and from the reader's default 554, so even a
    // partial read would show. The truncated row has a complete address before the cut, which must
    // not reach the record.
    record.address = QStringLiteral("kept");
    record.port = 42;
    QVERIFY(!CXmlSerializer::FromXml(text, &record));
    QCOMPARE(record.address, QStringLiteral("kept"));
    QCOMPARE(record.port, 42);

    const QString path = writeFile(QStringLiteral("bad.xml"), text.toUtf8());
    QVERIFY(!path.isEmpty());
    QVERIFY(!CXmlSerializer::FromXmlFile(path, &record));
    QCOMPARE(record.address, QStringLiteral("kept"));
    QVERIFY(!CXmlSerializer::FromXml(text, nullptr));
}

void tst_XmlSerializer::otherRecordNameReadsWithoutChange()
{
    ConnectionInfo record;
    record.address = QStringLiteral("kept");
    record.port = 42;
    // The result tells that the text was read, not that the record made use of it: the name
    // differs, so Deserialize returns early and the call still yields true.
    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<StreamInfo><Address>x</Address><Port>1</Port></StreamInfo>"),
                                    &record));
    QCOMPARE(record.address, QStringLiteral("kept"));
    QCOMPARE(record.port, 42);
}

void tst_XmlSerializer::missingAndUnknownElements()
{
    ConnectionInfo record;
    // Vendor becomes one more pair that is not asked for, and Extra a sibling node that this
    // record does not visit.
    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<ConnectionInfo><Vendor>v</Vendor><Address>a</Address>"
                                                   "<Extra><Deep>1</Deep></Extra></ConnectionInfo>"),
                                    &record));
    QCOMPARE(record.address, QStringLiteral("a"));
    QCOMPARE(record.port, 554); // the reader's default for a missing key

    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<ConnectionInfo><Address>a</Address><Port>eighty</Port>"
                                                   "</ConnectionInfo>"),
                                    &record));
    QCOMPARE(record.port, 0); // present but not a number
}

void tst_XmlSerializer::exceptionWhileReadingIsFailure()
{
    ThrowingRecord record;
    // The exception must not leave FromXml; it is turned into the result false, like a text that
    // cannot be parsed.
    QVERIFY(!CXmlSerializer::FromXml(QStringLiteral("<R><a>1</a></R>"), &record));
}

// The values pick the setter in the switch of the test. They travel through the table as int,
// which needs no meta-type of its own.
enum Setter { Int, Ulong, Int64, Double, Float, Bool, Byte };

void tst_XmlSerializer::typedSettersStoreTheSystemText_data()
{
    QTest::addColumn<int>("setter");
    // A QVariant lets one column carry int, unsigned, 64-bit and floating-point values.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("negative int") << int(Int) << QVariant(-5) << "-5";
    QTest::newRow("int min") << int(Int) << QVariant(INT_MIN) << "-2147483648";
    // The expected text holds where unsigned long has 64 bits.
    QTest::newRow("ulong max") << int(Ulong) << QVariant::fromValue(qulonglong(ULONG_MAX)) << "18446744073709551615";
    QTest::newRow("int64 min") << int(Int64) << QVariant::fromValue(qlonglong(LLONG_MIN)) << "-9223372036854775808";
    QTest::newRow("double half") << int(Double) << QVariant(0.5) << "0.5";
    QTest::newRow("double tenth") << int(Double) << QVariant(0.1) << "0.1";
    // Six significant digits are kept and larger numbers switch to an exponent, so 1234567 loses
    // its last digit, while 100000 has exactly six digits and stays as it is.
    QTest::newRow("double 1234567") << int(Double) << QVariant(1234567.0) << "1.23457e+06";
    QTest::newRow("double 100000") << int(Double) << QVariant(100000.0) << "100000";
    // Small numbers change to an exponent below 0.0001: this one becomes 1e-05, and the next row
    // stays decimal.
    QTest::newRow("double 0.00001") << int(Double) << QVariant(0.00001) << "1e-05";
    QTest::newRow("double 0.0001") << int(Double) << QVariant(0.0001) << "0.0001";
    // The float nearest to 0.1 is about 0.1000000015; with six digits the difference is rounded
    // away.
    QTest::newRow("float tenth hides its error") << int(Float) << QVariant(0.1) << "0.1";
    QTest::newRow("bool non-zero") << int(Bool) << QVariant(2) << "true";
    QTest::newRow("bool zero") << int(Bool) << QVariant(0) << "false";
    QTest::newRow("byte") << int(Byte) << QVariant(255) << "255";
}

void tst_XmlSerializer::typedSettersStoreTheSystemText()
{
    QFETCH(int, setter);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    CSerializationInfo node;
    const QString key = QStringLiteral("K");
    switch (setter) {
    case Int:
        node.SetInt(key, value.toInt());
        break;
    case Ulong:
        node.Setulong(key, static_cast<unsigned long>(value.toULongLong()));
        break;
    case Int64:
        node.SetInt64(key, value.toLongLong());
        break;
    case Double:
        node.SetDouble(key, value.toDouble());
        break;
    case Float:
        // The narrowing happens here, so the setter receives a value that already has the rounding
        // error of a float.
        node.SetFloat(key, static_cast<float>(value.toDouble()));
        break;
    case Bool:
        node.SetBool(key, value.toInt());
        break;
    case Byte:
        node.SetByte(key, static_cast<unsigned char>(value.toInt()));
        break;
    }
    QCOMPARE(node.GetString(key), text);
}

void tst_XmlSerializer::numberGettersReadTextOrZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<qulonglong>("asUlong");
    QTest::addColumn<qlonglong>("asInt64");
    QTest::addColumn<int>("asByte");
    QTest::addColumn<double>("asDouble");

    QTest::newRow("plain") << "42" << 42 << 42ull << 42ll << 42 << 42.0;
    // An unsigned long cannot hold -1 and gives 0, whereas the byte keeps the low eight bits,
    // which are all set and make 255.
    QTest::newRow("negative one") << "-1" << -1 << 0ull << -1ll << 255 << -1.0;
    // 300 is 256 + 44, so the low eight bits leave 44.
    QTest::newRow("byte takes low bits") << "300" << 300 << 300ull << 300ll << 44 << 300.0;
    QTest::newRow("not a number") << "abc" << 0 << 0ull << 0ll << 0 << 0.0;
    QTest::newRow("number then letter") << "12a" << 0 << 0ull << 0ll << 0 << 0.0;
    QTest::newRow("empty text") << "" << 0 << 0ull << 0ll << 0 << 0.0;
    // The value is 2 to the power of 32. It does not fit an int, which gives 0, but the 64-bit
    // types and the double read it in full.
    QTest::newRow("beyond int") << "4294967296" << 0 << 4294967296ull << 4294967296ll << 0 << 4294967296.0;
    QTest::newRow("beyond every integer") << "99999999999999999999" << 0 << 0ull << 0ll << 0 << 1e20;
    // The integer getters refuse a fraction and do not cut it to 2.
    QTest::newRow("fraction") << "2.5" << 0 << 0ull << 0ll << 0 << 2.5;
    // SetDouble stores 1234567 as this text, and a double read from it is 1234570. An integer
    // getter gives 0, so a value has to be read with a getter of its own kind.
    QTest::newRow("exponent") << "1.23457e+06" << 0 << 0ull << 0ll << 0 << 1234570.0;
}

void tst_XmlSerializer::numberGettersReadTextOrZero()
{
    QFETCH(QString, text);
    QFETCH(int, asInt);
    QFETCH(qulonglong, asUlong);
    QFETCH(qlonglong, asInt64);
    QFETCH(int, asByte);
    QFETCH(double, asDouble);

    CSerializationInfo node;
    const QString key = QStringLiteral("N");
    node.SetValue(key, text);
    // The key exists, so the default 7 must not be seen in this group of checks: text that cannot
    // be read gives 0. The default is for missing keys.
    QCOMPARE(node.GetInt(key, 7), asInt);
    QCOMPARE(qulonglong(node.Getulong(key, 7)), asUlong);
    QCOMPARE(qlonglong(node.GetInt64(key, 7)), asInt64);
    QCOMPARE(int(node.GetByte(key, 7)), asByte);
    QCOMPARE(node.GetDouble(key, 7), asDouble);
    QCOMPARE(node.GetFloat(key, 7), float(asDouble));

    // A missing key gives the caller's default, each type alike.
    QCOMPARE(node.GetInt(QStringLiteral("missing"), 7), 7);
    QCOMPARE(node.Getulong(QStringLiteral("missing"), 7), 7ul);
    QCOMPARE(node.GetInt64(QStringLiteral("missing"), 7), 7ll);
    QCOMPARE(int(node.GetByte(QStringLiteral("missing"), 7)), 7);
    QCOMPARE(node.GetDouble(QStringLiteral("missing"), 7.5), 7.5);
    QCOMPARE(node.GetFloat(QStringLiteral("missing"), 7.5f), 7.5f);
    QCOMPARE(node.GetString(QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
}

void tst_XmlSerializer::boolReadsOnlyExactTrue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("true") << "true" << 1;
    // Case matters here, unlike in CXML::GetBool, which also accepts TRUE and On.
    QTest::newRow("True") << "True" << 0;
    QTest::newRow("TRUE") << "TRUE" << 0;
    QTest::newRow("one") << "1" << 0;
    QTest::newRow("false") << "false" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_XmlSerializer::boolReadsOnlyExactTrue()
{
    QFETCH(QString, text);
    QFETCH(int, value);

    CSerializationInfo node;
    node.SetValue(QStringLiteral("B"), text);
    // The default is 1 on purpose, so a 0 shows that a present but different text is false and
    // does not fall back.
    QCOMPARE(node.GetBool(QStringLiteral("B"), 1), value);
    QCOMPARE(node.GetBool(QStringLiteral("missing"), 1), 1);
}

void tst_XmlSerializer::linksAndDepthOfBuiltNodes()
{
    CSerializationInfo root;
    // GetChild and GetNext create the node when first called and give the same one afterwards, so
    // they also serve to walk a tree, at the price of adding nodes at its ends.
    CSerializationInfo *child = root.GetChild();
    QCOMPARE(root.GetChild(), child);
    QCOMPARE(child->m_pParent, &root);
    QCOMPARE(child->GetDepth(), 1);
    CSerializationInfo *next = child->GetNext();
    QCOMPARE(child->GetNext(), next);
    QCOMPARE(next->m_pPrev, child);
    // The first node of a chain alone points to the parent; the others get there through m_pPrev.
    // Code that needs the parent of any node has to walk back first, and GetDepth still counts 1
    // here.
    QCOMPARE(next->m_pParent, nullptr);
    QCOMPARE(next->GetDepth(), 1);
    QCOMPARE(next->GetChild()->GetDepth(), 2);
    QCOMPARE(root.GetDepth(), 0);
    QVERIFY(root.m_name.isEmpty());
}

void tst_XmlSerializer::toXmlFileWritesUtf8WithoutBomAndReplacesOldText()
{
    // The old content is much longer than the record, so any rest of it would show behind the new
    // text.
    const QString path = writeFile(QStringLiteral("record.xml"), QByteArray(4096, 'x'));
    QVERIFY(!path.isEmpty());
    StringRecord record;
    record.text = QString::fromUtf8("\xEC\xB9\xB4\xEB\xA9\x94\xEB\x9D\xBC");
    const QString text = CXmlSerializer::ToXmlFile(path, &record);
    QCOMPARE(text, CXmlSerializer::ToXml(&record));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text.toUtf8()); // no byte-order mark, CR LF kept, old tail gone
}

void tst_XmlSerializer::toXmlFileReportsFailure_data()
{
    QTest::addColumn<QString>("relativePath");

    // The file's folder must exist already, as ToXmlFile does not create it.
    QTest::newRow("missing folder") << "no/such/folder/record.xml";
    QTest::newRow("target is a folder") << "folder";
    QTest::newRow("parent is a file") << "plain.txt/record.xml";
}

void tst_XmlSerializer::toXmlFileReportsFailure()
{
    QFETCH(QString, relativePath);

    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    QVERIFY(!writeFile(QStringLiteral("plain.txt"), "plain").isEmpty());
    const QString path = m_dir.filePath(relativePath);

    ConnectionInfo record;
    QVERIFY(CXmlSerializer::ToXmlFile(path, &record).isEmpty());
    // No regular file may appear at the path, and the existing folder must not be replaced by one.
    QCOMPARE(QFileInfo(path).isFile(), false);
    QVERIFY(CXmlSerializer::ToXmlFile(m_dir.filePath(QStringLiteral("ok.xml")), nullptr).isEmpty());
}

// A write that runs out of room (here: the process's file size limit, which also binds root)
// must leave the previous file as it was and say so.
void tst_XmlSerializer::failedWriteKeepsTheOldFile()
{
    ConnectionInfo small;
    const QByteArray old = CXmlSerializer::ToXmlUTF8(&small);
    const QString path = writeFile(QStringLiteral("kept.xml"), old);
    QVERIFY(!path.isEmpty());

    ChannelStatusParam big;
    // Each number takes at least 48 bytes of text with its tags, tabs and line ends, which makes
    // about 960000 bytes in all and goes far beyond the limit of 16384 set below.
    for (int i = 0; i < 20000; ++i)
        big.reqChannels.append(i);

    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    limited.rlim_cur = 16 * 1024;
    // Crossing the limit raises SIGXFSZ, which by default ends the process. Once it is ignored the
    // write returns an error instead, so this has to come before the limit is set.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString result = CXmlSerializer::ToXmlFile(path, &big);
    // Limit and handler are put back before the first check of the result, because a failing check
    // returns at once and would leave later tests with the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(result.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // The pattern with the star and the hidden files also finds a temporary file left beside the
    // target under a longer name.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("kept.xml*")}, QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("kept.xml")});
}

void tst_XmlSerializer::fromXmlFileNeverCreatesOrTruncates_data()
{
    QTest::addColumn<int>("mode"); // -1: the two-argument form

    QTest::newRow("two-argument form") << -1;
    QTest::newRow("read-only") << int(QIODevice::ReadOnly);
    QTest::newRow("read-write") << int(QIODevice::ReadWrite);
    // QFile would empty the file on opening with these flags, so FromXmlFile must not pass them on
    // as they are.
    QTest::newRow("read-write with truncation") << int(QIODevice::ReadWrite | QIODevice::Truncate);
}

void tst_XmlSerializer::fromXmlFileNeverCreatesOrTruncates()
{
    QFETCH(int, mode);
    // The lambda hides which overload is called, so the same checks run for both forms. The mode
    // is captured by value from the fetched cell.
    auto read = [mode](const QString &path, ISerializable *record) {
        return mode < 0 ? CXmlSerializer::FromXmlFile(path, record)
                        : CXmlSerializer::FromXmlFile(path, record, QIODevice::OpenMode(mode));
    };

    const QString missing = m_dir.filePath(QStringLiteral("missing.xml"));
    ConnectionInfo record;
    QVERIFY(!read(missing, &record));
    // With write access QFile creates a missing file on opening; a read must fail without doing
    // so.
    QVERIFY(!QFile::exists(missing));

    ConnectionInfo written;
    written.address = QStringLiteral("10.1.2.3");
    written.port = 9000;
    const QString path = m_dir.filePath(QStringLiteral("present.xml"));
    const QString text = CXmlSerializer::ToXmlFile(path, &written);
    QVERIFY(!text.isEmpty());
    QVERIFY(read(path, &record));
    QCOMPARE(record.address, written.address);
    QCOMPARE(record.port, 9000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes on disk are compared after the read, since a record can be read correctly from a
    // file that is emptied or rewritten afterwards.
    QCOMPARE(file.readAll(), text.toUtf8());
}

void tst_XmlSerializer::fromXmlFileOfMissingOrEmptyFileFails()
{
    ConnectionInfo record;
    // An empty file has no root element and fails like an empty text, as do a folder and an empty
    // path.
    QVERIFY(!CXmlSerializer::FromXmlFile(writeFile(QStringLiteral("empty.xml"), QByteArray()), &record));
    QVERIFY(!CXmlSerializer::FromXmlFile(m_dir.path(), &record)); // a folder
    QVERIFY(!CXmlSerializer::FromXmlFile(QString(), &record));

    // A byte-order mark in front is accepted.
    const QString bom
        = writeFile(QStringLiteral("bom.xml"), "\xEF\xBB\xBF<ConnectionInfo><Port>7</Port></ConnectionInfo>");
    QVERIFY(CXmlSerializer::FromXmlFile(bom, &record));
    QCOMPARE(record.port, 7);
}

// There is no application object and so no event loop, which is why the xmllint test blocks in
// waitForFinished instead of waiting for signals.
QTEST_APPLESS_MAIN(tst_XmlSerializer)
#include "tst_xmlserializer.moc"
