#include "EMap/MapItemDocument.h"

#include <QTest>

// The map item document: the path look-up every reader and writer uses, the stored number and
// colour forms, and the completion of a stored document from its default.
class tst_MapDocument : public QObject
{
    Q_OBJECT

private slots:
    void pathLookUpTakesTheDeepestExistingLevel_data();
    void pathLookUpTakesTheDeepestExistingLevel();
    void numbersAndColoursReadAndWriteTheStoredForms();
    void storedDocumentLackingElementsIsCompletedBelowTheirParents();
    void textThatIsNoItemDocumentReadsAsEmpty();
};

void tst_MapDocument::pathLookUpTakesTheDeepestExistingLevel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tag"); // tag of the element found, empty for a null element
    QTest::addColumn<QString>("marker"); // its "m" attribute

    QTest::newRow("first match anywhere") << "rect"
                                          << "rect"
                                          << "bg-rect";
    QTest::newRow("below the element found") << "cam/text/rect"
                                             << "rect"
                                             << "text-rect";
    QTest::newRow("missing level keeps the level above") << "cam/bg/none"
                                                         << "bg"
                                                         << "bg";
    QTest::newRow("empty parts are skipped") << "/cam//bg/"
                                             << "bg"
                                             << "bg";
    QTest::newRow("unknown first part") << "none/bg"
                                        << ""
                                        << "";
}

void tst_MapDocument::pathLookUpTakesTheDeepestExistingLevel()
{
    QFETCH(QString, path);
    QFETCH(QString, tag);
    QFETCH(QString, marker);
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<cam><bg m=\"bg\"><rect m=\"bg-rect\"/></bg>"
                                               "<text m=\"text\"><rect m=\"text-rect\"/></text></cam>")));
    const QDomElement found = GetDomElementByPath(document, path);
    QCOMPARE(found.tagName(), tag);
    QCOMPARE(found.attribute(QStringLiteral("m")), marker);
}

void tst_MapDocument::numbersAndColoursReadAndWriteTheStoredForms()
{
    using namespace MapItemDocument;
    QCOMPARE(Number(16.8), QStringLiteral("16.8"));
    QCOMPARE(Number(80), QStringLiteral("80"));
    QCOMPARE(Number(600 + 100 / 0.7), QStringLiteral("742.8571428571429"));
    QCOMPARE(Colour(0xFF2246E1u), QStringLiteral("4280436449"));
    QDomDocument document;
    QVERIFY(document.setContent(
        QStringLiteral("<a c=\"4280436449.9\" n=\"x\" big=\"1e300\" neg=\"-1\" wide=\"8589934593\"/>")));
    const QDomElement a = document.documentElement();
    QCOMPARE(ReadColour(a, QStringLiteral("c")), 0xFF2246E1u);
    QCOMPARE(ReadNumber(a, QStringLiteral("n")), 0.0);
    QCOMPARE(ReadNumber(a, QStringLiteral("missing")), 0.0);
    QCOMPARE(ReadColour(a, QStringLiteral("missing")), 0u);
    // Beyond what a 64-bit integer holds there is no colour; otherwise the low 32 bits count.
    QCOMPARE(ReadColour(a, QStringLiteral("big")), 0u);
    QCOMPARE(ReadColour(a, QStringLiteral("neg")), 0xFFFFFFFFu);
    QCOMPARE(ReadColour(a, QStringLiteral("wide")), 1u);
}

void tst_MapDocument::storedDocumentLackingElementsIsCompletedBelowTheirParents()
{
    using namespace MapItemDocument;
    // A camera written before alerts and background rectangles were stored.
    const QDomDocument document
        = Parse(QStringLiteral("<?xml version=\"1.0\"?><cam><pos x=\"5\" y=\"6\" width=\"16.8\" height=\"16.8\"/>"
                               "<bg type=\"rect\" border_rgba=\"1\"/><device radius=\"50\">key-1</device></cam>"),
                CameraRoot());
    const QDomElement rect = GetDomElementByPath(document, QStringLiteral("cam/bg/rect"));
    QCOMPARE(rect.tagName(), QStringLiteral("rect"));
    QCOMPARE(rect.parentNode().toElement().tagName(), QStringLiteral("bg"));
    QCOMPARE(rect.attribute(QStringLiteral("width")), QStringLiteral("36"));
    // The existing elements keep what they hold; no attribute of a missing element lands on them.
    const QDomElement bg = GetDomElementByPath(document, QStringLiteral("cam/bg"));
    QCOMPARE(bg.attribute(QStringLiteral("border_rgba")), QStringLiteral("1"));
    QVERIFY(!bg.hasAttribute(QStringLiteral("width")));
    const QDomElement device = GetDomElementByPath(document, QStringLiteral("cam/device"));
    QCOMPARE(device.attribute(QStringLiteral("radius")), QStringLiteral("50"));
    QCOMPARE(ReadText(device), QStringLiteral("key-1"));
    QCOMPARE(GetDomElementByPath(document, QStringLiteral("cam/event")).attribute(QStringLiteral("alert_sec")),
             QStringLiteral("10"));
    QCOMPARE(GetDomElementByPath(document, QStringLiteral("cam/text")).tagName(), QStringLiteral("text"));

    const QDomDocument link = Parse(QStringLiteral("<linkmap><pos x=\"1\"/></linkmap>"), LinkMapRoot());
    QCOMPARE(GetDomElementByPath(link, QStringLiteral("linkmap/linkmap")).parentNode().toElement().tagName(),
             QStringLiteral("linkmap"));
    QVERIFY(GetDomElementByPath(link, QStringLiteral("linkmap/device")).tagName() != QStringLiteral("device"));
}

void tst_MapDocument::textThatIsNoItemDocumentReadsAsEmpty()
{
    using namespace MapItemDocument;
    for (const QString &text : {QString(), QStringLiteral("<cam"), QStringLiteral("<linkmap/>")}) {
        const QDomDocument document = Parse(text, CameraRoot());
        QVERIFY2(GetDomElementByPath(document, QStringLiteral("cam/pos")).isNull(), qPrintable(text));
        QCOMPARE(ReadNumber(GetDomElementByPath(document, QStringLiteral("cam/pos")), QStringLiteral("x")), 0.0);
    }
    // The defaults are one line and parse to their own root.
    QVERIFY(!DefaultCameraDocument().contains(QLatin1Char('\n')));
    QCOMPARE(Parse(DefaultLinkMapDocument(), LinkMapRoot()).documentElement().tagName(), LinkMapRoot());
}

QTEST_APPLESS_MAIN(tst_MapDocument)
#include "tst_mapdocument.moc"
