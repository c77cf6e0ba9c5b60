/*
 * Checks the defaults, copying and resetting of CVAStatisticsFilter and CVAStatisticsResult. The
 * tests first move members away from their default values and then compare after a copy or a call
 * to Initialize, because untouched objects would look equal even if nothing had been copied or
 * reset. Every test builds its own objects, so none depends on another having run before.
 */
#include "Basis/Common/VAStatistics.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTime>

class tst_VAStatistics : public QObject
{
    Q_OBJECT

private slots:
    void newFilterCountsAllFourCategoriesToday();
    void assignmentReplacesTheKeysEntirely();
    void copyFromPointerCopiesEverything();
    void initializeResetsAModifiedFilter();
    void resultCopiesAndResets();
};

void tst_VAStatistics::newFilterCountsAllFourCategoriesToday()
{
    // The date is read on both sides of the construction because midnight may pass in between; the
    // filter's day then has to match one of the two.
    const QDate before = QDate::currentDate();
    CVAStatisticsFilter filter;
    const QDate after = QDate::currentDate();
    QVERIFY(!filter.m_bFlag);
    QCOMPARE(filter.m_nValue, 0);
    QCOMPARE(filter.m_mapCategoryEnabled.keys(), (QList<int> {0, 1, 2, 3}));
    QCOMPARE(filter.m_mapCategoryEnabled.values(), (QList<bool> {true, true, true, true}));
    QCOMPARE(filter.m_mapCategoryValue.keys(), (QList<int> {0, 1, 2, 3}));
    QCOMPARE(filter.m_mapCategoryValue.values(), (QList<int> {0, 0, 0, 0}));
    QVERIFY(filter.m_dtStart.date() == before || filter.m_dtStart.date() == after);
    QCOMPARE(filter.m_dtEnd.date(), filter.m_dtStart.date());
    QCOMPARE(filter.m_dtStart.time(), QTime(0, 0, 0, 0));
    QCOMPARE(filter.m_dtEnd.time(), QTime(23, 59, 59, 0));
}

void tst_VAStatistics::assignmentReplacesTheKeysEntirely()
{
    CVAStatisticsFilter source;
    // The keys 7, 9 and 8 lie outside the default keys 0 to 3, so an assignment that merged the
    // maps would leave defaults behind in the target and fail the comparison.
    source.m_mapCategoryEnabled = {{7, false}, {9, true}};
    source.m_mapCategoryValue = {{8, 42}};
    source.m_bFlag = true;
    source.m_nValue = 5;
    source.m_dtStart = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    source.m_dtEnd = QDateTime(QDate(2020, 1, 3), QTime(6, 7, 8));

    CVAStatisticsFilter target;
    target = source;
    QCOMPARE(target.m_mapCategoryEnabled, source.m_mapCategoryEnabled);
    QCOMPARE(target.m_mapCategoryValue, source.m_mapCategoryValue);
    QVERIFY(target.m_bFlag);
    QCOMPARE(target.m_nValue, 5);
    QCOMPARE(target.m_dtStart, source.m_dtStart);
    QCOMPARE(target.m_dtEnd, source.m_dtEnd);

    // An assignment operator that emptied the target before copying would lose the entry 8 = 42
    // here, since source and target are one object.
    CVAStatisticsFilter &self = target;
    target = self;
    QCOMPARE(target.m_mapCategoryValue, source.m_mapCategoryValue);
}

void tst_VAStatistics::copyFromPointerCopiesEverything()
{
    CVAStatisticsFilter source;
    source.m_mapCategoryValue[2] = 17;
    source.m_nValue = 3;
    const CVAStatisticsFilter copy(&source);
    QCOMPARE(copy.m_mapCategoryValue, source.m_mapCategoryValue);
    QCOMPARE(copy.m_mapCategoryEnabled, source.m_mapCategoryEnabled);
    QCOMPARE(copy.m_nValue, 3);
    QCOMPARE(copy.m_dtStart, source.m_dtStart);
    const CVAStatisticsFilter byValue(copy);
    QCOMPARE(byValue.m_mapCategoryValue.value(2), 17);
}

void tst_VAStatistics::initializeResetsAModifiedFilter()
{
    CVAStatisticsFilter filter;
    // A foreign key in one map and no keys in the other make Initialize both remove and add
    // entries.
    filter.m_mapCategoryEnabled = {{5, false}};
    filter.m_mapCategoryValue.clear();
    filter.m_bFlag = true;
    filter.m_dtStart = QDateTime();
    filter.Initialize();
    QCOMPARE(filter.m_mapCategoryEnabled.keys(), (QList<int> {0, 1, 2, 3}));
    QCOMPARE(filter.m_mapCategoryValue.size(), 4);
    QVERIFY(!filter.m_bFlag);
    QCOMPARE(filter.m_dtStart.time(), QTime(0, 0));
}

void tst_VAStatistics::resultCopiesAndResets()
{
    CVAStatisticsResult result;
    QVERIFY(!result.m_bFlag);
    QVERIFY(result.m_mapFirstSeries.isEmpty());
    result.m_bFlag = true;
    result.m_nFirstValue = 1;
    result.m_nSecondValue = 2;
    result.m_nThirdValue = 3;
    result.m_nLastValue = 4;
    result.m_mapFirstSeries[1] = {1, 2, 3};
    result.m_mapSecondSeries[2] = {4};

    CVAStatisticsResult copy;
    // Key 9 exists in the target alone, so the maps are equal afterwards just when the assignment
    // drops old series.
    copy.m_mapFirstSeries[9] = {9};
    copy = result;
    QCOMPARE(copy.m_mapFirstSeries, result.m_mapFirstSeries);
    QCOMPARE(copy.m_mapSecondSeries, result.m_mapSecondSeries);
    QCOMPARE(copy.m_nFirstValue + copy.m_nSecondValue + copy.m_nThirdValue + copy.m_nLastValue, 10);
    QVERIFY(copy.m_bFlag);
    // Each vector is a copy of its own.
    result.m_mapFirstSeries[1].append(4);
    QCOMPARE(copy.m_mapFirstSeries.value(1), (QVector<int> {1, 2, 3}));

    result.Initialize();
    QVERIFY(!result.m_bFlag);
    QVERIFY(result.m_mapFirstSeries.isEmpty());
    QVERIFY(result.m_mapSecondSeries.isEmpty());
    // A bitwise OR is 0 only if all four values are 0; in a sum, a negative value could cancel a
    // positive one.
    QCOMPARE(result.m_nFirstValue | result.m_nSecondValue | result.m_nThirdValue | result.m_nLastValue, 0);
    // The copy was taken before the reset and still holds the series 2 = {4}, so the constructor
    // has something to carry over.
    const CVAStatisticsResult constructed(copy);
    QCOMPARE(constructed.m_mapSecondSeries, copy.m_mapSecondSeries);
}

QTEST_GUILESS_MAIN(tst_VAStatistics)
#include "tst_vastatistics.moc"
