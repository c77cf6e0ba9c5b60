// The engine's searches, recording ranges, thumbnails and event names: each request goes to the
// main session; results come back in the engine's lists or later through the callback interface.
#include "PBManage.h"

#include "XDIManage.h"

#include <QCoreApplication>
#include <QLocale>

#include <iterator>

namespace {

// Appends the records first..last of `list` that it holds.
void CopyRange(const std::vector<_EventItem> &list, std::vector<_EventItem> &out, int first, int last)
{
    // A negative start is raised to 0, since the cast to size_t below would turn it into a huge
    // index. Both ends are inclusive: 2 to 4 of a five-record list appends three records, and 2 to
    // 9 appends the same three. An empty list, or a last below first, appends nothing.
    if (first < 0)
        first = 0;
    for (int i = first; i <= last && i < int(list.size()); ++i)
        out.push_back(list[size_t(i)]);
}

QString Tr(const char *text)
{
    // The context must stay "QObject", the one the names in MatchingFrameTypeToString are marked
    // with; under another context they would not be found. Qt returns the text itself when it has
    // no translation.
    return QCoreApplication::translate("QObject", text);
}

// A measured value of a text event, as the recorder sends it in thousandths.
QString ScaledValue(const QString &text)
{
    // A missing value gives an empty string, whereas text that is not a number converts to 0 and
    // gives "0u".
    if (text.isEmpty())
        return QString();
    const double x = text.toDouble();
    if (x > 1000000)
        return QStringLiteral("%1-").arg(QString::number(x / 1000000, 'g'));
    // The limits are strict: "2500" gives "2.5m", but exactly "1000" stays "1000u". Format 'g'
    // keeps six significant digits by default, so "123456.7" becomes "123.457m".
    if (x > 1000)
        return QStringLiteral("%1m").arg(QString::number(x / 1000, 'g'));
    return QStringLiteral("%1u").arg(QString::number(x, 'g'));
}

} // namespace

int CPBManage::GetReqEventCnt(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to,
                              std::vector<int> &codes, int option, bool fromDst, bool toDst)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return 0;
    // The session also gets the address of m_nEventCount, the count that GetResEventCnt hands out
    // later. Without a session that count keeps its earlier value, although 0 is returned.
    return session->GetEventCount(devices, from, to, fromDst, toDst, codes, option, &m_nEventCount);
}

int CPBManage::GetReqEventCnt(const QDateTime &from, const QDateTime &to, std::vector<int> &codes, int option,
                              bool fromDst, bool toDst)
{
    return GetReqEventCnt(nullptr, from, to, codes, option, fromDst, toDst);
}

bool CPBManage::GetReqEventSearch(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to, int first,
                                  int last, std::vector<int> &codes, int option, bool fromDst, bool toDst)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    // Cleared only once a session is known: without one the earlier results stay readable, while a
    // search that is sent drops them whatever its outcome.
    m_vecEvents.clear();
    // The two flags come before first and last here, unlike in this method's own parameters. Since
    // bool and int convert to each other, swapped arguments would still compile.
    return session->GetEvents(devices, from, to, fromDst, toDst, first, last, codes, option, &m_vecEvents);
}

bool CPBManage::GetReqEventSearch(const QDateTime &from, const QDateTime &to, int first, int last,
                                  std::vector<int> &codes, int option, bool fromDst, bool toDst)
{
    return GetReqEventSearch(nullptr, from, to, first, last, codes, option, fromDst, toDst);
}

int CPBManage::GetReqVAEventCnt(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to,
                                std::vector<int> &codes, int option, bool fromDst, bool toDst)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return 0;
    // Count and records of this search have their own members, so it leaves the results of the
    // plain event search in place.
    return session->GetVAEventCount(devices, from, to, fromDst, toDst, codes, option, &m_nVAEventCount);
}

bool CPBManage::GetReqVAEventSearch(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to,
                                    int first, int last, std::vector<int> &codes, int option, bool fromDst, bool toDst)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    m_vecVAEvents.clear();
    return session->GetVAEvents(devices, from, to, fromDst, toDst, first, last, codes, option, &m_vecVAEvents);
}

int CPBManage::GetReqTextInCnt(QDateTime from, QDateTime to, bool fromDst, bool toDst,
                               std::vector<_TEXTIN_FILTER_ITEM> *filters, int pageSize)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return -1;
    return session->GetTextInCount(nullptr, from, to, fromDst, toDst, filters, pageSize);
}

bool CPBManage::GetReqTextInSearch(int page, QDateTime from, QDateTime to, bool fromDst, bool toDst,
                                   std::vector<_TEXTIN_FILTER_ITEM> *filters, std::vector<_EventItem> *out,
                                   int pageSize)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    m_vecTextIn.clear();
    std::vector<_EventItem> own;
    // The records go to the caller's list or, when out is null, to the local one. Either way
    // m_vecTextIn gets them afterwards, so GetPosList can serve them later.
    std::vector<_EventItem> *target = out ? out : &own;
    const bool result = session->GetTextInDatas(nullptr, page, from, to, fromDst, toDst, filters, target, pageSize);
    // Made whatever the result, so that the kept list matches the target even after a failed
    // search. A target that is m_vecTextIn itself needs no copy.
    if (target != &m_vecTextIn)
        m_vecTextIn = *target;
    return result;
}

bool CPBManage::GetReqTextInDetail(_EventItem item, std::vector<QString> *lines)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    return session->GetTextInDetailDatas(item, lines);
}

void CPBManage::GetEventList(std::vector<_EventItem> &out)
{
    // Appends, so a caller that wants these results alone passes an empty list. It must not pass
    // m_vecEvents itself: a vector cannot insert a range of its own elements this way.
    out.insert(out.end(), m_vecEvents.cbegin(), m_vecEvents.cend());
}

void CPBManage::GetEventList(std::vector<_EventItem> &out, int first, int last)
{
    CopyRange(m_vecEvents, out, first, last);
}

void CPBManage::GetVAEventList(std::vector<_EventItem> &out)
{
    out.insert(out.end(), m_vecVAEvents.cbegin(), m_vecVAEvents.cend());
}

void CPBManage::GetVAEventList(std::vector<_EventItem> &out, int first, int last)
{
    CopyRange(m_vecVAEvents, out, first, last);
}

void CPBManage::GetPosList(std::vector<_EventItem> &out)
{
    out.insert(out.end(), m_vecTextIn.cbegin(), m_vecTextIn.cend());
}

int CPBManage::GetPosList(std::vector<_EventItem> &out, int first, int last)
{
    CopyRange(m_vecTextIn, out, first, last);
    // The size of the whole kept list, not the number appended: with 20 records and the range 0 to
    // 4, five are appended and 20 is returned.
    return int(m_vecTextIn.size());
}

bool CPBManage::UpdateRecRange()
{
    CXDIManage *session = m_pMainSession.load();
    // The pointer is tested first, so without a session nothing is called and the answer is false.
    // The three range requests below and requestThumbnail work the same way.
    return session && session->requestRecStartEndInfo();
}

bool CPBManage::UpdateRangeRec1Min(const QDateTime &start, int units)
{
    CXDIManage *session = m_pMainSession.load();
    return session && session->requestRangeRec1MinInfo(start, units);
}

bool CPBManage::UpdateRangeRec30Min(const QDateTime &start, int units)
{
    CXDIManage *session = m_pMainSession.load();
    return session && session->requestRangeRec30MinInfo(start, units);
}

bool CPBManage::UpdateRangeRec1Day(const QDateTime &start, int units)
{
    CXDIManage *session = m_pMainSession.load();
    return session && session->requestRangeRec1DayInfo(start, units);
}

bool CPBManage::GetOverlapIDs(const QDateTime &time, std::vector<int> *ids)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session || !ids)
        return false;
    // The session works on a copy, so the caller's time stays as it was.
    QDateTime copy = time;
    return session->GetOverlapIDs(copy, ids);
}

unsigned long long CPBManage::GetExportEstimate(std::list<int> &channels, const QDateTime &from, const QDateTime &to,
                                                bool fromDst, bool toDst, unsigned int formats, bool stream1)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return 0;
    QDateTime start = from;
    QDateTime end = to;
    // The engine's current overlap id goes into the estimate, so the same arguments can give
    // another size after m_nOverlapID changes.
    return session->GetExportEstimate(&channels, start, end, fromDst, toDst, m_nOverlapID, true, formats, stream1);
}

bool CPBManage::requestThumbnail(int channel, QDateTime start, unsigned long long gap, int count)
{
    CXDIManage *session = m_pMainSession.load();
    return session && session->RequestThumbnail(channel, start, gap, count);
}

void CPBManage::ResetIndex()
{
    // Only a notice: the kept search results are not touched. The -1 becomes a value with all 64
    // bits set, as in the constructor and Disconnect.
    Notify(8, static_cast<unsigned long long>(-1));
}

unsigned int CPBManage::MatchingEventType(EVENTTYPE type)
{
    // Indexed by the event type number, so the order must stay as it is, although the bits do not
    // ascend. Type 0 gives 0x40, which MatchingFrameType names "Alarm"; type 1 gives 0x100,
    // "Motion".
    static const unsigned int bits[30] = {
        0x40,      0x100,      0x20,       0x80,       0x200,      0x400,     0x800,     0x10000,   0x20000,  0x40000,
        0x80000,   0x100000,   0x800000,   0x10,       0x400000,   0x1000000, 0x2000000, 0x4000000, 0x200000, 0x8,
        0x8000000, 0x10000000, 0x20000000, 0x40000000, 0x80000000, 0x1000,    0x2000,    0x4000,    0x8000,   0x4,
    };
    const int number = int(type);
    // The enum can hold any int, hence both checks: -1 and 30 give 0, which MatchingFrameType
    // names "Unknown".
    return number >= 0 && number < int(std::size(bits)) ? bits[number] : 0;
}

QString CPBManage::MatchingFrameType(COMMONDEFINE::_FRAME_TYPE bit, int level, QString value)
{
    // The whole value is compared, not bit by bit: 0x140, two bits at once, is an "Unknown Event",
    // while 0 is "Unknown". Only 0x80000000 leaves this switch and goes on to the level and value;
    // for the other bits these are ignored.
    switch (unsigned(bit)) {
    case 0:
        return QCoreApplication::translate("QObject", "Unknown");
    case 0x1:
        return QCoreApplication::translate("QObject", "Video");
    case 0x2:
        return QCoreApplication::translate("QObject", "Audio");
    case 0x4:
        return QCoreApplication::translate("QObject", "Voice Recognition");
    case 0x8:
        return QCoreApplication::translate("QObject", "Text");
    case 0x10:
        return QCoreApplication::translate("QObject", "PTZ");
    case 0x20:
        return QCoreApplication::translate("QObject", "On Boot");
    case 0x40:
        return QCoreApplication::translate("QObject", "Alarm");
    case 0x80:
        return QCoreApplication::translate("QObject", "Trigger");
    case 0x100:
        return QCoreApplication::translate("QObject", "Motion");
    case 0x200:
        return QCoreApplication::translate("QObject", "Video Loss");
    case 0x400:
        return QCoreApplication::translate("QObject", "Network Loss");
    case 0x800:
        return QCoreApplication::translate("QObject", "VA Motion");
    case 0x1000:
        return QCoreApplication::translate("QObject", "VA LineCount");
    case 0x2000:
        return QCoreApplication::translate("QObject", "VA Exit");
    case 0x4000:
        return QCoreApplication::translate("QObject", "VA Disappear");
    case 0x8000:
        return QCoreApplication::translate("QObject", "VA Absent");
    case 0x10000:
        return QCoreApplication::translate("QObject", "VA Tracking");
    case 0x20000:
        return QCoreApplication::translate("QObject", "VA Cross");
    case 0x40000:
        return QCoreApplication::translate("QObject", "VA Abandon");
    case 0x80000:
        return QCoreApplication::translate("QObject", "VA Removal");
    case 0x100000:
        return QCoreApplication::translate("QObject", "VA Enter");
    case 0x200000:
        return QCoreApplication::translate("QObject", "VA Alarm");
    // Both bits share one name, so the name cannot be turned back into a single bit.
    case 0x400000:
    case 0x800000:
        return QCoreApplication::translate("QObject", "VA Zone");
    case 0x1000000:
        return QCoreApplication::translate("QObject", "VA Rule");
    case 0x2000000:
        return QCoreApplication::translate("QObject", "VA Scnchg");
    case 0x4000000:
        return QCoreApplication::translate("QObject", "VA Unfoc");
    case 0x8000000:
        return QCoreApplication::translate("QObject", "VA Tampering");
    case 0x10000000:
        return QCoreApplication::translate("QObject", "VA Line");
    case 0x20000000:
        return QCoreApplication::translate("QObject", "VA Area");
    case 0x40000000:
        return QCoreApplication::translate("QObject", "VA Color");
    case 0x80000000u:
        break;
    default:
        return QCoreApplication::translate("QObject", "Unknown Event");
    }
    // A text event is named by its level and its measured value.
    switch (level) {
    case 2:
        return QCoreApplication::translate("QObject", "Caustion: %1").arg(ScaledValue(value));
    case 3:
        // Level 3 with the value "2500" reads "Warning: 2.5m" when untranslated.
        return QCoreApplication::translate("QObject", "Warning: %1").arg(ScaledValue(value));
    case 4:
        return QCoreApplication::translate("QObject", "Normal: %1").arg(ScaledValue(value));
    case 6:
        // Inserted as it came, without scaling, so this value need not be a number.
        return QCoreApplication::translate("QObject", "Log: %1").arg(value);
    default:
        return QString();
    }
}

QString CPBManage::MatchingFrameTypeToString(int code, int, QString)
{
    // The code is a position in this table, not an event bit: 3 gives "Pin-Interest". Inserting a
    // name would shift the codes after it. The macro only marks a text for the translation tools;
    // the lookup happens in Tr at each call, so a translator installed later takes effect.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("QObject", "Alarm"),        QT_TRANSLATE_NOOP("QObject", "Motion"),
        QT_TRANSLATE_NOOP("QObject", "Video Loss"),   QT_TRANSLATE_NOOP("QObject", "Pin-Interest"),
        QT_TRANSLATE_NOOP("QObject", "Panic"),        QT_TRANSLATE_NOOP("QObject", "Unknown"),
        QT_TRANSLATE_NOOP("QObject", "Motion"),       QT_TRANSLATE_NOOP("QObject", "Line Detect"),
        QT_TRANSLATE_NOOP("QObject", "Field Detect"), QT_TRANSLATE_NOOP("QObject", "Absent"),
        QT_TRANSLATE_NOOP("QObject", "Loitering"),    QT_TRANSLATE_NOOP("QObject", "Tamper"),
        QT_TRANSLATE_NOOP("QObject", "Human Detect"), QT_TRANSLATE_NOOP("QObject", "Intrusion"),
    };
    // Codes 0 to 13 have an entry; 14 or -1 gives the same "Unknown" as entry 5.
    if (code < 0 || code >= int(std::size(names)))
        return Tr("Unknown");
    return Tr(names[code]);
}
