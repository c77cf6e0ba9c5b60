/*
 * Checks how a display keeps its set of layouts: what it starts with, what goes in and out by
 * copy, and what an edit does on save, cancel or a full set. Operator layouts take ids 1 to 9999,
 * while built-in ones such as 10000 and 10007 lie above. An edit starts with
 * SetEnableCustomLayout(true), SaveLayout() stores or drops it, and SetEnableCustomLayout(false)
 * leaves the mode. Each test builds its own display and never calls Create(), so no window is
 * needed. The last test inspects the built library with external tools instead.
 */
#include "vistaro/Vistaro.h"

#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>

namespace {

// The smallest layout: one row, one column and one view under key 0. It sets no id, because the
// tests file it under one through the set or the display.
CLayoutItem OwnLayout(const QString &name)
{
    CLayoutItem item;
    item.m_strName = name;
    item.m_nNumberOfView = 1;
    item.m_nRowCount = 1;
    item.m_nColCount = 1;
    item.m_mapViews.insert(0, QRectF(0, 0, 1, 1));
    return item;
}

// Returns an empty string when the tool can't be started, times out, crashes or exits with an
// error. Callers look for text that must be there, so a failed run fails their check.
QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class tst_VistaroLayouts : public QObject
{
    Q_OBJECT

private slots:
    void newDisplayHoldsTheBuiltInsAndShowsView8x8();
    void layoutSetsAndSingleLayoutsPassByCopy();
    void savingAnEditOfABuiltInAddsANewLayout();
    void savingAnEditOfAnOwnLayoutReplacesIt();
    void cancellingAnEditKeepsTheSet();
    void saveOnAFullSetIsRefusedAndView1x1Stays();
    void libraryIsLibVistaroAndHidesTheLayoutClasses();
};

void tst_VistaroLayouts::newDisplayHoldsTheBuiltInsAndShowsView8x8()
{
    CVistaro display;
    CCustomLayout set;
    display.GetCustomLayout(set);
    QCOMPARE(set.Count(), 17);
    const CLayoutItem current = display.GetCurrentLayoutItem();
    QCOMPARE(current.m_strName, QStringLiteral("VIEW 8X8"));
    QCOMPARE(current.m_mapViews.size(), 64);
    QVERIFY(!display.IsEnableCustomLayout());
    // Saving is refused while no edit is running, even with a built-in layout on screen.
    QVERIFY(!display.SaveLayout(1, QStringLiteral("not editing"), true));
}

void tst_VistaroLayouts::layoutSetsAndSingleLayoutsPassByCopy()
{
    CVistaro display;
    CCustomLayout set;
    CLayoutItem own = OwnLayout(QStringLiteral("Entrance"));
    // The first layout added to an empty set gets id 1.
    set.AddLayout(own);
    display.SetCustomLayout(set);
    // Removes the layout from the caller's set only. The display must still find it below, which
    // shows that it holds a copy.
    set.DeleteLayout(1);

    CLayoutItem item;
    QVERIFY(display.GetLayout(1, item));
    QCOMPARE(item.m_strName, QStringLiteral("Entrance"));
    // The set handed over replaces the old one whole, built-ins included, so 10000 is gone.
    QVERIFY(!display.GetLayout(10000, item));
    // The layout on screen keeps its id; the new set has none under it.
    QCOMPARE(display.GetCurrentLayoutItem().m_nViewLayout, 10007);
    QVERIFY(display.GetCurrentLayoutItem().m_mapViews.isEmpty());

    CLayoutItem panelOwn = OwnLayout(QStringLiteral("panel"));
    // A negative id is accepted and kept as given, outside the range that saving hands out.
    display.UpdateLayout(-1, panelOwn);
    QString xml;
    QVERIFY(display.GetLayoutXml(-1, xml));
    QVERIFY(xml.contains(QLatin1String("Name = \"panel\"")));
    display.DeleteLayout(-1);
    QVERIFY(!display.GetLayoutXml(-1, xml));

    CCustomLayout back;
    display.GetCustomLayout(back);
    QCOMPARE(back.Layouts().keys(), (QList<int> {1}));
}

void tst_VistaroLayouts::savingAnEditOfABuiltInAddsANewLayout()
{
    CVistaro display;
    display.SetEnableCustomLayout(true);
    QVERIFY(display.IsEnableCustomLayout());
    QCOMPARE(display.GetCurrentLayoutItem().m_strName, QStringLiteral("VIEW 8X8"));

    // A built-in is never overwritten: the edit is stored under the first free operator id, here
    // 1, and becomes the current layout with all 64 views.
    QVERIFY(display.SaveLayout(10007, QStringLiteral("Parking"), true));
    const CLayoutItem current = display.GetCurrentLayoutItem();
    QCOMPARE(current.m_nViewLayout, 1);
    QCOMPARE(current.m_strName, QStringLiteral("Parking"));
    QCOMPARE(current.m_mapViews.size(), 64);

    CLayoutItem builtIn;
    QVERIFY(display.GetLayout(10007, builtIn));
    QCOMPARE(builtIn.m_strName, QStringLiteral("VIEW 8X8"));
    QString xml;
    QVERIFY(display.GetLayoutXml(1, xml));
    CLayoutItem read;
    // Reading the XML into a fresh item shows that the name and the id both survive the round
    // trip.
    QVERIFY(read.Xml2Layout(xml));
    QCOMPARE(read.m_strName, QStringLiteral("Parking"));
    QCOMPARE(read.m_nViewLayout, 1);

    display.SetEnableCustomLayout(false);
    QCOMPARE(display.GetCurrentLayoutItem().m_strName, QStringLiteral("Parking"));
}

void tst_VistaroLayouts::savingAnEditOfAnOwnLayoutReplacesIt()
{
    CVistaro display;
    display.SetEnableCustomLayout(true);
    QVERIFY(display.SaveLayout(10001, QStringLiteral("first"), true));
    // The first save made layout 1 current and left the edit mode on, so this one works on an
    // operator layout and keeps its id.
    QVERIFY(display.SaveLayout(1, QStringLiteral("renamed"), true));

    CCustomLayout set;
    display.GetCustomLayout(set);
    // 17 built-ins and one own layout. A second save that added instead of replacing would give
    // 19.
    QCOMPARE(set.Count(), 18);
    CLayoutItem item;
    QVERIFY(set.GetLayout(1, item));
    QCOMPARE(item.m_strName, QStringLiteral("renamed"));
}

void tst_VistaroLayouts::cancellingAnEditKeepsTheSet()
{
    CVistaro display;
    display.SetEnableCustomLayout(true);
    // The last argument false drops the edit. The call returns false here as it does for a
    // refusal, so the result alone doesn't tell the two apart.
    QVERIFY(!display.SaveLayout(0, QString(), false));
    display.SetEnableCustomLayout(false);
    QVERIFY(!display.IsEnableCustomLayout());

    CCustomLayout set;
    display.GetCustomLayout(set);
    QCOMPARE(set.Count(), 17);
    QCOMPARE(display.GetCurrentLayoutItem().m_nViewLayout, 10007);
}

// With every operator id taken, an edit that needs a new id is refused; nothing is overwritten.
void tst_VistaroLayouts::saveOnAFullSetIsRefusedAndView1x1Stays()
{
    CCustomLayout set;
    set.Initialize();
    CLayoutItem own = OwnLayout(QStringLiteral("own"));
    // Fills the operator range to its end. The next number, 10000, is VIEW 1X1, so an id simply
    // counted on from the highest would overwrite it.
    for (int id = 1; id <= 9999; ++id)
        set.SetLayout(id, own);
    CVistaro display;
    display.SetCustomLayout(set);

    display.SetEnableCustomLayout(true);
    QVERIFY(!display.SaveLayout(10007, QStringLiteral("one too many"), true));
    // A refused save doesn't end the edit.
    QVERIFY(display.IsEnableCustomLayout());

    CLayoutItem view1x1;
    QVERIFY(display.GetLayout(10000, view1x1));
    QCOMPARE(view1x1.m_strName, QStringLiteral("VIEW 1X1"));
    CCustomLayout back;
    display.GetCustomLayout(back);
    QCOMPARE(back.Count(), 9999 + 17);
}

// The program and the plug-ins hold classes of the same names: the layout classes and the XML reader
// that the library compiles in must stay hidden, and the program finds the library by its SONAME.
void tst_VistaroLayouts::libraryIsLibVistaroAndHidesTheLayoutClasses()
{
    const QString library = QStringLiteral(TEST_BIN_DIR "/libVistaro.so");
    QVERIFY(QFile::exists(library));
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (readelf.isEmpty() || nm.isEmpty())
        QSKIP("binutils are missing");

    const QString dynamic = RunTool(readelf, {QStringLiteral("-d"), library});
    QVERIFY2(dynamic.contains(QLatin1String("Library soname: [libVistaro.so]")), qPrintable(dynamic));

    // Lists the defined dynamic symbols with readable names, which are those that other modules
    // can bind to.
    const QString symbols = RunTool(nm, {QStringLiteral("-DC"), QStringLiteral("--defined-only"), library});
    // These two must be visible. They also guard the loop below, which would find nothing wrong in
    // an empty list.
    QVERIFY2(symbols.contains(QLatin1String("CVistaro::SaveLayout(int, QString, bool)")), qPrintable(symbols));
    QVERIFY2(symbols.contains(QLatin1String("CVistaro::GetCurrentLayoutItem()")), qPrintable(symbols));
    // Anchored at the start of the name, so a CVistaro method that merely takes a CLayoutItem as a
    // parameter doesn't match.
    const QRegularExpression hidden(QStringLiteral(
        "^(?:(?:vtable|typeinfo|typeinfo name) for )?(?:CLayoutItem|CCustomLayout|CXML|g_BuiltInViewMatrix)\\b"));
    // A line reads address, type, name. Taking everything from the third field on keeps names that
    // contain spaces in one piece.
    for (const QString &line : symbols.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(!hidden.match(line.section(QLatin1Char(' '), 2)).hasMatch(), qPrintable(line));
}

// Runs on a QCoreApplication without a GUI, so no test here may create a widget.
QTEST_GUILESS_MAIN(tst_VistaroLayouts)
#include "tst_vistarolayouts.moc"
