/*
 * Checks how CXML loads XML from texts and files, finds nodes and attributes, escapes values and
 * converts texts to bool and int. Most tests load a short text into a local object and read it
 * through m_root and the static helpers, which take a QDomNode or a pointer to one. Qt Test calls
 * a slot ending in _data first and then runs its partner once for each row, where QFETCH picks the
 * cells by column name. Tests that need files share the folder m_dir. A failed load has to keep
 * the document loaded before it, which two tests check through the old root.
 */
#include "Basis/Common/XML.h"

#include <QTemporaryDir>
#include <QFile>
#include <QIODevice>
#include <QTest>

class tst_XML : public QObject
{
    Q_OBJECT

private slots:
    void childLookupAppliesAttributeFilter_data();
    void childLookupAppliesAttributeFilter();
    void childLookupOnNullParentGivesNull();
    void childNodeTextIsOnlyLeadingText_data();
    void childNodeTextIsOnlyLeadingText();
    void attributeValueFallsBackOnlyWhenMissing();
    void convertSymbolEscapesForXml_data();
    void convertSymbolEscapesForXml();
    void boolAndIntTexts_data();
    void boolAndIntTexts();
    void rootIsDocumentElementAfterCommentAndInstruction();
    void blankTextBetweenElementsIsDropped();
    void findsElementsAnywhereInDocumentOrder();
    void eightBitAndWideTextsLoad();
    void fileEncodingComesFromDeclarationOrBom();
    void badInputFailsClearlyAndKeepsRoot_data();
    void badInputFailsClearlyAndKeepsRoot();
    void missingFileFails();
    void clearEmptiesDocumentAndRoot();

private:
    // The folder lives as long as the test object and is deleted with it, so files stay between
    // tests and rows; a name used twice must be opened with truncation.
    QTemporaryDir m_dir;
};

// Each element has its own text, so the text found tells which element was chosen. The attribute
// name="x" occurs on a Model and on Other, which shows that tag and filter must both match.
static const char modelsXml[] = "<Models>"
                                "<Model>first</Model>"
                                "<Model name=\"x\">second</Model>"
                                "<Model empty=\"\">third</Model>"
                                "<Model expr=\"a=b\">fourth</Model>"
                                "<Other name=\"x\">other</Other>"
                                "</Models>";

void tst_XML::childLookupAppliesAttributeFilter_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("text"); // empty: a null node is expected

    QTest::newRow("empty filter takes the first") << "Model"
                                                  << ""
                                                  << "first";
    QTest::newRow("name=value") << "Model"
                                << "name=x"
                                << "second";
    QTest::newRow("value not present") << "Model"
                                       << "name=y"
                                       << "";
    // A filter without an equals sign asks for an attribute that is present and empty. The first
    // two Model elements have no attribute called empty and must be passed over, so a missing
    // attribute does not count as an empty one.
    QTest::newRow("no equals sign needs an empty attribute") << "Model"
                                                             << "empty"
                                                             << "third";
    QTest::newRow("no equals sign, attribute not empty") << "Model"
                                                         << "name"
                                                         << "";
    // The filter is cut at its first equals sign, giving the name expr and the value a=b. A cut at
    // the last one would search for an attribute called expr=a.
    QTest::newRow("rest after first equals sign is the value") << "Model"
                                                               << "expr=a=b"
                                                               << "fourth";
    QTest::newRow("tag is case-sensitive") << "model"
                                           << ""
                                           << "";
    QTest::newRow("other tag with same attribute") << "Other"
                                                   << "name=x"
                                                   << "other";
    QTest::newRow("text nodes are not children by tag") << "#text"
                                                        << ""
                                                        << "";
}

void tst_XML::childLookupAppliesAttributeFilter()
{
    QFETCH(QString, tag);
    QFETCH(QString, filter);
    QFETCH(QString, text);

    CXML xml;
    QVERIFY(xml.LoadXMLFromString(QString::fromLatin1(modelsXml)));
    // A QDomNode is a handle to shared nodes, so this copy still points into the tree held by xml.
    // It gives the helpers a plain QDomNode to take the address of.
    QDomNode root = xml.m_root;
    const QDomNode found = CXML::GetChildNode(&root, tag, filter);
    // The text column also says whether a node is expected at all. This works because no element
    // of the sample is without text, so an empty cell can stand for a null node.
    QCOMPARE(found.isNull(), text.isEmpty());
    QCOMPARE(CXML::GetChildNodeText(&root, tag, filter), text);
}

void tst_XML::childLookupOnNullParentGivesNull()
{
    QVERIFY(CXML::GetChildNode(nullptr, QStringLiteral("Model"), QString()).isNull());
    QVERIFY(CXML::GetChildNodeText(nullptr, QStringLiteral("Model"), QString()).isEmpty());
    QDomNode nullNode;
    QVERIFY(CXML::GetChildNode(&nullNode, QStringLiteral("Model"), QString()).isNull());
    QVERIFY(CXML::GetText(QDomNode()).isEmpty());
    QVERIFY(CXML::GetNodeName(QDomNode()).isEmpty());
}

void tst_XML::childNodeTextIsOnlyLeadingText_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("text");

    QTest::newRow("number") << "<r><v>1234</v></r>"
                            << "1234";
    QTest::newRow("blanks inside text are kept") << "<r><v>  a b  </v></r>"
                                                 << "  a b  ";
    QTest::newRow("empty element") << "<r><v/></r>"
                                   << "";
    // The text is taken from the first child alone: here that is the element w, so the later
    // "tail" is not returned.
    QTest::newRow("element first") << "<r><v><w>1</w>tail</v></r>"
                                   << "";
    // A comment stays in the tree as a node, so it hides the text behind it in the same way as an
    // element does.
    QTest::newRow("comment first") << "<r><v><!--c-->1</v></r>"
                                   << "";
    QTest::newRow("CDATA") << "<r><v><![CDATA[<raw>]]></v></r>"
                           << "<raw>";
    // The carriage return is given as a reference because an XML parser turns a literal one into a
    // line feed.
    QTest::newRow("escapes are decoded") << "<r><v>a&amp;&lt;&gt;&quot;&apos;&#13;</v></r>"
                                         << "a&<>\"'\r";
}

void tst_XML::childNodeTextIsOnlyLeadingText()
{
    QFETCH(QString, xml);
    QFETCH(QString, text);

    CXML doc;
    QVERIFY(doc.LoadXMLFromString(xml));
    QDomNode root = doc.m_root;
    QCOMPARE(CXML::GetChildNodeText(&root, QStringLiteral("v")), text);
}

void tst_XML::attributeValueFallsBackOnlyWhenMissing()
{
    CXML xml;
    QVERIFY(xml.LoadXMLFromString(QString::fromUtf8("<r empty=\"\" angle=\"90\" name=\"\xED\x95\x9C\"><c/>text</r>")));
    QDomNode root = xml.m_root;
    QCOMPARE(CXML::GetAttributeValue(&root, QStringLiteral("angle"), QStringLiteral("d")), QStringLiteral("90"));
    // The attribute exists with an empty value, so the default "d" must not replace it.
    QCOMPARE(CXML::GetAttributeValue(&root, QStringLiteral("empty"), QStringLiteral("d")), QString(""));
    QCOMPARE(CXML::GetAttributeValue(&root, QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(CXML::GetAttributeValue(nullptr, QStringLiteral("angle"), QStringLiteral("d")), QStringLiteral("d"));
    // The last child of the root is the text node, which cannot have attributes, so the default
    // comes back.
    QDomNode text = root.lastChild();
    QCOMPARE(CXML::GetAttributeValue(&text, QStringLiteral("angle"), QStringLiteral("d")), QStringLiteral("d"));

    // The name is a single character of three UTF-8 bytes, and the std::string must hold exactly
    // these bytes. This variant has no default argument and gives an empty string for a missing
    // attribute.
    QCOMPARE(CXML::GetAttributeValueSTD(&root, QStringLiteral("name")), std::string("\xED\x95\x9C"));
    QCOMPARE(CXML::GetAttributeValueSTD(&root, QStringLiteral("missing")), std::string());
    QCOMPARE(CXML::GetAttributeValueSTD(nullptr, QStringLiteral("name")), std::string());
}

void tst_XML::convertSymbolEscapesForXml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("the four escapes, apostrophe stays") << "a&b\"c<d>e'f"
                                                        << "a&amp;b&quot;c&lt;d&gt;e'f";
    // The ampersand has to be replaced before the other characters. Otherwise a "<" turned into
    // "&lt;" would have its new ampersand escaped once more.
    QTest::newRow("ampersand first, no double escaping") << "&lt;"
                                                         << "&amp;lt;";
    QTest::newRow("percent and digits unchanged") << "rtsp://h/a%20b?x=1"
                                                  << "rtsp://h/a%20b?x=1";
    // A parser reads CR LF as a single LF. Writing the CR as a reference keeps it, while LF and
    // TAB need no escape.
    QTest::newRow("CR survives line-end normalisation") << "a\r\nb\tc"
                                                        << "a&#13;\nb\tc";
    // The literal is split before the b because a hexadecimal escape takes all hex digits that
    // follow, so "\x1fb" would be read as one escape.
    QTest::newRow("controls XML cannot carry are dropped") << QString::fromLatin1("a\x01\x08\x0b\x0c\x1f"
                                                                                  "b")
                                                           << "ab";
    // The high surrogate is followed by x and the low one stands at the end, so neither has a
    // partner and just the x remains.
    QTest::newRow("non-characters and lone surrogates dropped")
        << QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xD800) + "x" + QChar(0xDC00) << "x";
    QTest::newRow("surrogate pair kept") << QString::fromUtf8("\xF0\x9F\x98\x80")
                                         << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("empty") << ""
                           << "";
}

void tst_XML::convertSymbolEscapesForXml()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(CXML::ConvertSymbol(text), escaped);
}

void tst_XML::boolAndIntTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("boolValue");
    QTest::addColumn<int>("intValue");

    QTest::newRow("true") << "true" << true << 0;
    QTest::newRow("TRUE") << "TRUE" << true << 0;
    QTest::newRow("On") << "On" << true << 0;
    // The text is not trimmed for a bool, so one trailing blank makes it false, whereas the int
    // conversion accepts the blanks in " +7 ".
    QTest::newRow("TRUE with blank") << "TRUE " << false << 0;
    QTest::newRow("yes") << "yes" << false << 0;
    QTest::newRow("one") << "1" << false << 1;
    QTest::newRow("negative") << "-42" << false << -42;
    QTest::newRow("plus sign and blanks") << " +7 " << false << 7;
    QTest::newRow("number then letter") << "12a" << false << 0;
    // The base is fixed at ten; detecting it from the prefix would give 16.
    QTest::newRow("hex is not decimal") << "0x10" << false << 0;
    // This is one more than the largest 32-bit int, and the result is 0 and not a wrapped negative
    // number.
    QTest::newRow("out of range") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void tst_XML::boolAndIntTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, boolValue);
    QFETCH(int, intValue);
    QCOMPARE(CXML::GetBool(text), boolValue);
    QCOMPARE(CXML::GetInt(text), intValue);
}

void tst_XML::rootIsDocumentElementAfterCommentAndInstruction()
{
    CXML xml;
    QVERIFY(xml.m_root.isNull());
    // The declaration, a comment and an instruction come before Layout, so taking the document's
    // first child as the root would find the wrong node.
    QVERIFY(xml.LoadXMLFromString(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                                 "<!-- made by hand -->\r\n<?app mode=\"x\"?>\r\n<Layout a=\"1\"/>")));
    QCOMPARE(xml.m_root.tagName(), QStringLiteral("Layout"));
    QVERIFY(xml.GetLastError().isEmpty());
}

void tst_XML::blankTextBetweenElementsIsDropped()
{
    CXML xml;
    // Line ends and tabs between elements must not become nodes, or sibling steps would land on
    // text. The blanks in " x " stay because that text is more than blanks.
    QVERIFY(xml.LoadXMLFromString(QStringLiteral("<r>\r\n\t<a> x </a>\r\n\t<b/>\r\n</r>\r\n")));
    QDomNode first = xml.m_root.firstChild();
    QCOMPARE(CXML::GetNodeName(first), QStringLiteral("a"));
    QCOMPARE(CXML::GetText(first.firstChild()), QStringLiteral(" x "));
    QCOMPARE(CXML::GetNodeName(first.nextSibling()), QStringLiteral("b"));
    QVERIFY(first.nextSibling().nextSibling().isNull());
}

void tst_XML::findsElementsAnywhereInDocumentOrder()
{
    CXML xml;
    // The numbers follow the order of the opening tags, with the v elements at three different
    // depths, so the loop below can compare each position i with the text i + 1.
    QVERIFY(xml.LoadXMLFromString(QStringLiteral("<r><v>1</v><g><v>2</v><h><v>3</v></h></g><v>4</v></r>")));
    const QDomNodeList list = xml.FindNodeList(QStringLiteral("v"));
    QCOMPARE(list.size(), 4);
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(CXML::GetText(list.item(i).firstChild()), QString::number(i + 1));
    QCOMPARE(CXML::GetText(xml.FindNode(QStringLiteral("v")).firstChild()), QStringLiteral("1"));
    QVERIFY(xml.FindNode(QStringLiteral("none")).isNull());
    QCOMPARE(xml.FindNodeList(QStringLiteral("none")).size(), 0);
    // The output indents by one space for each level, ends lines with LF and keeps an element that
    // holds just text on one line.
    QCOMPARE(xml.GetXML(),
             QStringLiteral("<r>\n <v>1</v>\n <g>\n  <v>2</v>\n  <h>\n   <v>3</v>\n  </h>\n </g>\n"
                            " <v>4</v>\n</r>\n"));
}

void tst_XML::eightBitAndWideTextsLoad()
{
    CXML xml;
    QVERIFY(xml.LoadXMLFromString("<r>\xED\x95\x9C</r>"));
    QCOMPARE(CXML::GetText(xml.m_root.firstChild()), QString::fromUtf8("\xED\x95\x9C"));
    // A wchar_t of 32 bits holds this character in one unit, while a QString needs a surrogate
    // pair, so the load has to convert and not copy unit by unit.
    QVERIFY(xml.LoadXMLFromString(L"<w>\U0001F600</w>"));
    QCOMPARE(xml.m_root.tagName(), QStringLiteral("w"));
    QCOMPARE(CXML::GetText(xml.m_root.firstChild()), QString::fromUtf8("\xF0\x9F\x98\x80"));
    // The casts choose the overload, since a bare nullptr would fit both pointer types. Both calls
    // fail and leave the root w of the load before.
    QVERIFY(!xml.LoadXMLFromString(static_cast<const char *>(nullptr)));
    QVERIFY(!xml.LoadXMLFromString(static_cast<const wchar_t *>(nullptr)));
    QCOMPARE(xml.m_root.tagName(), QStringLiteral("w"));
    // A byte-order mark left at the front of a decoded text is harmless.
    QVERIFY(xml.LoadXMLFromString(QString(QChar(0xFEFF)) + "<b/>"));
    QCOMPARE(xml.m_root.tagName(), QStringLiteral("b"));
}

void tst_XML::fileEncodingComesFromDeclarationOrBom()
{
    QVERIFY(m_dir.isValid());
    struct Case
    {
        // The name serves as file name and as the message that tells which case failed, because
        // all cases run inside one test.
        const char *name;
        QByteArray bytes;
    };
    const QString expected = QString::fromUtf8("caf\xC3\xA9");
    // The length is passed along with the bytes FF FE, the mark for little-endian UTF-16.
    QByteArray utf16("\xFF\xFE", 2);
    const QString utf16Text = QStringLiteral("<r>") + expected + QStringLiteral("</r>");
    // The units are copied in the machine's own byte order, which agrees with the mark on a
    // little-endian machine. Each unit has two bytes: the 11 characters of the text give 22 bytes
    // behind the mark.
    utf16.append(reinterpret_cast<const char *>(utf16Text.utf16()), utf16Text.size() * 2);
    // The single byte E9 is valid in ISO-8859-1 but not in UTF-8, so the first case can load only
    // if the declaration is obeyed. The second has neither declaration nor mark and must be taken
    // as UTF-8.
    const Case cases[] = {
        {"latin1", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>")},
        {"utf8-default", QByteArray("<r>caf\xC3\xA9</r>")},
        {"utf8-bom", QByteArray("\xEF\xBB\xBF<r>caf\xC3\xA9</r>")},
        {"utf16-bom", utf16},
    };
    for (const Case &c : cases) {
        const QString path = m_dir.filePath(QString::fromLatin1(c.name) + ".xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the buffered bytes to disk before LoadXML opens the same path.
        file.close();
        CXML xml;
        QVERIFY2(xml.LoadXML(path), c.name);
        QCOMPARE(CXML::GetText(xml.m_root.firstChild()), expected);
    }
}

void tst_XML::badInputFailsClearlyAndKeepsRoot_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << " \r\n\t";
    QTest::newRow("not XML") << "Address=10.0.0.1\r\nPort=80";
    QTest::newRow("declaration only") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    QTest::newRow("truncated") << "<?xml version=\"1.0\"?><r><a>1</a><b>2</";
    QTest::newRow("unclosed root") << "<r><a>1</a>";
    QTest::newRow("mismatched tags") << "<r><a>1</b></r>";
    QTest::newRow("two roots") << "<r/><s/>";
    // XML itself defines just amp, lt, gt, quot and apos; other entities need a declaration, which
    // this text lacks.
    QTest::newRow("bad entity") << "<r>&nbsp;</r>";
    QTest::newRow("bad name") << "<1r/>";
    // The NUL is added as a QChar because a C string literal would end at it.
    QTest::newRow("NUL in text") << QString("<r>") + QChar(0) + QString("</r>");
    // The text is well-formed and one level deeper than MaxDepth, so the depth limit is the sole
    // reason to refuse it.
    QTest::newRow("too deep") << QString("<a>").repeated(CXML::MaxDepth + 1)
            + QString("</a>").repeated(CXML::MaxDepth + 1);
}

void tst_XML::badInputFailsClearlyAndKeepsRoot()
{
    QFETCH(QString, text);

    CXML xml;
    // A good document is loaded first so that its survival can be seen. The later search for v
    // goes through the document and not through m_root, which shows that both were kept.
    QVERIFY(xml.LoadXMLFromString(QStringLiteral("<Kept><v>1</v></Kept>")));
    QVERIFY(!xml.LoadXMLFromString(text));
    QVERIFY(!xml.GetLastError().isEmpty());
    QCOMPARE(xml.m_root.tagName(), QStringLiteral("Kept"));
    QCOMPARE(xml.FindNodeList(QStringLiteral("v")).size(), 1);

    // The same refusal from a file, where the bytes go through encoding detection.
    const QString path = m_dir.filePath(QStringLiteral("bad.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    QVERIFY(!xml.LoadXML(path));
    // The message has to name the file, so that a caller can tell which load failed.
    QVERIFY(xml.GetLastError().contains(path));
    QCOMPARE(xml.m_root.tagName(), QStringLiteral("Kept"));
}

void tst_XML::missingFileFails()
{
    CXML xml;
    const QString path = m_dir.filePath(QStringLiteral("missing.xml"));
    QVERIFY(!xml.LoadXML(path));
    QVERIFY(xml.m_root.isNull());
    // A failed load must not leave an empty file behind, as opening with write access would.
    QVERIFY(!QFile::exists(path));
    QVERIFY(!xml.LoadXML(m_dir.path())); // a folder
}

void tst_XML::clearEmptiesDocumentAndRoot()
{
    CXML xml;
    QVERIFY(xml.LoadXMLFromString(QStringLiteral("<r><v/></r>")));
    xml.Clear();
    QVERIFY(xml.m_root.isNull());
    // The search and the document element are checked besides m_root, because nulling the root
    // alone would leave the old nodes within reach.
    QVERIFY(xml.FindNode(QStringLiteral("v")).isNull());
    QVERIFY(xml.GetDocument().documentElement().isNull());
}

// No application object is created. Including the generated moc file below is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(tst_XML)
#include "tst_xml.moc"
