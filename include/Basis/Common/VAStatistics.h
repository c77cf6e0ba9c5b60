#pragma once

#include <QDateTime>
#include <QMap>
#include <QVector>

// What to count in video-analytics statistics: four categories, each switched on or off and
// with a value, and a time span that is the whole current day by default.
class CVAStatisticsFilter
{
public:
    CVAStatisticsFilter();
    // Copies `other` unless it is this object.
    explicit CVAStatisticsFilter(const CVAStatisticsFilter *other);
    CVAStatisticsFilter(const CVAStatisticsFilter &other);
    virtual ~CVAStatisticsFilter();
    virtual CVAStatisticsFilter &operator=(const CVAStatisticsFilter &other);

    static constexpr int kCategoryCount = 4;

    void Initialize();

    bool m_bFlag = false;
    int m_nValue = 0;
    QMap<int, bool> m_mapCategoryEnabled;
    QMap<int, int> m_mapCategoryValue;
    QDateTime m_dtStart;
    QDateTime m_dtEnd;
};

// Counts and per-key series of a video-analytics statistics query.
class CVAStatisticsResult
{
public:
    CVAStatisticsResult();
    CVAStatisticsResult(const CVAStatisticsResult &other);
    virtual ~CVAStatisticsResult();
    virtual CVAStatisticsResult &operator=(const CVAStatisticsResult &other);

    void Initialize();

    bool m_bFlag = false;
    int m_nFirstValue = 0;
    int m_nSecondValue = 0;
    int m_nThirdValue = 0;
    QMap<int, QVector<int>> m_mapFirstSeries;
    QMap<int, QVector<int>> m_mapSecondSeries;
    int m_nLastValue = 0;
};
