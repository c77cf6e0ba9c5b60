#include "Basis/Common/VAStatistics.h"

CVAStatisticsFilter::CVAStatisticsFilter()
{
    Initialize();
}

CVAStatisticsFilter::CVAStatisticsFilter(const CVAStatisticsFilter *other)
{
    if (other && other != this)
        operator=(*other);
}

CVAStatisticsFilter::CVAStatisticsFilter(const CVAStatisticsFilter &other)
    : CVAStatisticsFilter(&other)
{ }

CVAStatisticsFilter::~CVAStatisticsFilter() = default;

CVAStatisticsFilter &CVAStatisticsFilter::operator=(const CVAStatisticsFilter &other)
{
    if (&other == this)
        return *this;
    m_bFlag = other.m_bFlag;
    m_nValue = other.m_nValue;
    m_mapCategoryEnabled = other.m_mapCategoryEnabled;
    m_mapCategoryValue = other.m_mapCategoryValue;
    m_dtStart = other.m_dtStart;
    m_dtEnd = other.m_dtEnd;
    return *this;
}

void CVAStatisticsFilter::Initialize()
{
    m_bFlag = false;
    m_nValue = 0;
    m_mapCategoryEnabled.clear();
    m_mapCategoryValue.clear();
    for (int category = 0; category < kCategoryCount; ++category) {
        m_mapCategoryEnabled.insert(category, true);
        m_mapCategoryValue.insert(category, 0);
    }
    const QDate today = QDate::currentDate();
    m_dtStart = QDateTime(today, QTime(0, 0, 0, 0));
    m_dtEnd = QDateTime(today, QTime(23, 59, 59, 0));
}

CVAStatisticsResult::CVAStatisticsResult() = default;

CVAStatisticsResult::CVAStatisticsResult(const CVAStatisticsResult &other)
{
    operator=(other);
}

CVAStatisticsResult::~CVAStatisticsResult() = default;

CVAStatisticsResult &CVAStatisticsResult::operator=(const CVAStatisticsResult &other)
{
    if (&other == this)
        return *this;
    m_bFlag = other.m_bFlag;
    m_nFirstValue = other.m_nFirstValue;
    m_nSecondValue = other.m_nSecondValue;
    m_nThirdValue = other.m_nThirdValue;
    m_mapFirstSeries = other.m_mapFirstSeries;
    m_mapSecondSeries = other.m_mapSecondSeries;
    m_nLastValue = other.m_nLastValue;
    return *this;
}

void CVAStatisticsResult::Initialize()
{
    m_bFlag = false;
    m_nFirstValue = 0;
    m_nSecondValue = 0;
    m_nThirdValue = 0;
    m_mapFirstSeries.clear();
    m_mapSecondSeries.clear();
    m_nLastValue = 0;
}
