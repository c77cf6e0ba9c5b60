/*
 * Loads two small plug-in libraries through CLibWrapBase and tells them apart by the number
 * SampleAnswer returns: 42 from libSampleLoaderPlugin.so, 1 from libOtherLoaderPlugin.so. The
 * tests create their loaders on the stack and take them through load, GetProc and Unload, so no
 * loader state passes from one test to the next. They pin down which names and repeated loads are
 * refused, how long a looked-up function stays cached under its id, and that the loaded state
 * belongs to the wrapper, not to the file.
 */
#include "Basis/Common/LibWrapBase.h"

#include <QTest>

using AnswerFn = int (*)();

class tst_LibWrapBase : public QObject
{
    Q_OBJECT

private slots:
    void loadByBuildsBareLibraryName();
    void loadByRefusesNamesThatAreNotPlain_data();
    void loadByRefusesNamesThatAreNotPlain();
    void secondLoadOfAnotherFileKeepsTheFirst();
    void getProcCachesByIdIncludingMisses();
    void getProcBeforeLoadReturnsNull();
    void missingLibraryFailsAndChangesNothing();
    void unloadIsPerWrapperWhileAnotherHoldsTheFile();
};

// The test programs sit beside the libraries, so a bare name is found through the RPATH.
void tst_LibWrapBase::loadByBuildsBareLibraryName()
{
    CLibWrapBase loader;
    // Neither the folder nor the ".xml" suffix shows up in FileName(): the name alone gives "lib"
    // + "SampleLoaderPlugin" + ".so".
    QVERIFY(loader.LoadBy(QStringLiteral("/nowhere"), QStringLiteral("SampleLoaderPlugin"), QStringLiteral(".xml")));
    QCOMPARE(loader.FileName(), QStringLiteral("libSampleLoaderPlugin.so"));
    auto answer = reinterpret_cast<AnswerFn>(loader.GetProc(1, "SampleAnswer"));
    QVERIFY(answer);
    QCOMPARE(answer(), 42);
}

void tst_LibWrapBase::loadByRefusesNamesThatAreNotPlain_data()
{
    QTest::addColumn<QString>("name");
    // A slash would turn the bare library name into a path, and the loader would then open that
    // path instead of searching for the library.
    QTest::newRow("relative path") << QStringLiteral("../tmp/evil");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/evil");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral("Sample.Plugin");
    QTest::newRow("blank") << QStringLiteral("Sample Plugin");
}

void tst_LibWrapBase::loadByRefusesNamesThatAreNotPlain()
{
    QFETCH(QString, name);
    CLibWrapBase loader;
    QVERIFY(!loader.LoadBy(QString(), name, QString()));
    QVERIFY(!loader.IsLoaded());
}

void tst_LibWrapBase::secondLoadOfAnotherFileKeepsTheFirst()
{
    CLibWrapBase loader;
    QVERIFY(loader.Load(QStringLiteral("libSampleLoaderPlugin.so")));
    // Loading the file already held counts as success; another file is refused until Unload.
    QVERIFY(loader.Load(QStringLiteral("libSampleLoaderPlugin.so")));
    QVERIFY(!loader.Load(QStringLiteral("libOtherLoaderPlugin.so")));
    auto answer = reinterpret_cast<AnswerFn>(loader.GetProc(1, "SampleAnswer"));
    QVERIFY(answer);
    QCOMPARE(answer(), 42);

    loader.Unload();
    QVERIFY(loader.Load(QStringLiteral("libOtherLoaderPlugin.so")));
    // Id 1 was resolved in the first library. A cache that outlived Unload would hand out that old
    // pointer here instead of the function returning 1.
    answer = reinterpret_cast<AnswerFn>(loader.GetProc(1, "SampleAnswer"));
    QVERIFY(answer);
    QCOMPARE(answer(), 1);
}

void tst_LibWrapBase::getProcCachesByIdIncludingMisses()
{
    CLibWrapBase loader;
    QVERIFY(loader.Load(QStringLiteral("libSampleLoaderPlugin.so")));
    void *first = loader.GetProc(5, "SampleAnswer");
    QVERIFY(first);
    // Once id 5 is known the name is no longer looked at, so one id must stand for one function
    // name as long as the library stays loaded.
    QCOMPARE(loader.GetProc(5, "SampleOther"), first);

    QVERIFY(!loader.GetProc(6, "NoSuchFunction"));
    QVERIFY(!loader.GetProc(6, "SampleOther")); // the miss stays cached under its id

    loader.Unload();
    QVERIFY(loader.Load(QStringLiteral("libSampleLoaderPlugin.so")));
    QVERIFY(loader.GetProc(6, "SampleOther")); // resolved anew after a reload
}

void tst_LibWrapBase::getProcBeforeLoadReturnsNull()
{
    CLibWrapBase loader;
    QVERIFY(!loader.GetProc(1, "SampleAnswer"));
    QVERIFY(loader.Load(QStringLiteral("libSampleLoaderPlugin.so")));
    QVERIFY(loader.GetProc(1, "SampleAnswer")); // nothing was cached before the load
}

void tst_LibWrapBase::missingLibraryFailsAndChangesNothing()
{
    CLibWrapBase loader;
    QVERIFY(!loader.LoadBy(QString(), QStringLiteral("NoSuchPlugin"), QString()));
    QVERIFY(!loader.IsLoaded());
    QVERIFY(!loader.GetProc(1, "SampleAnswer"));
}

// Two adapters bound to one plug-in: unloading one must not leave it answering as loaded.
void tst_LibWrapBase::unloadIsPerWrapperWhileAnotherHoldsTheFile()
{
    CLibWrapBase first;
    CLibWrapBase second;
    QVERIFY(first.Load(QStringLiteral("libSampleLoaderPlugin.so")));
    QVERIFY(second.Load(QStringLiteral("libSampleLoaderPlugin.so")));
    first.Unload();
    QVERIFY(!first.IsLoaded());
    // The file is still loaded through `second`, so the null can come only from the state of
    // `first`.
    QVERIFY(!first.GetProc(1, "SampleAnswer"));
    QVERIFY(second.IsLoaded());
    QVERIFY(second.GetProc(1, "SampleAnswer"));
}

QTEST_GUILESS_MAIN(tst_LibWrapBase)
#include "tst_libwrapbase.moc"
