// Recorded-event, analytics-event and text-in (POS) searches of a recorder, by the channels of
// the devices asked for, answered in the plug-ins' plain-text formats.
#include "SessionLog.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"

namespace {

// Non-SDK recorders answer a page with at most this many entries that are read.
constexpr int kPageEntries = 9;

// A missing field reads as empty text, which toInt turns into 0, so short answers need no length
// checks by the callers.
QString Field(const QStringList &fields, int index)
{
    return index < fields.size() ? fields.at(index) : QString();
}

// The filter text of a text-in search; false when the keyword would break its fields.
bool FilterText(const std::vector<_TEXTIN_FILTER_ITEM> *filters, QString *text)
{
    text->clear();
    // No filter is a valid search: the text stays empty and the result is true.
    if (!filters || filters->empty())
        return true;
    // Items are read by position: the first gives the keyword, the second the case flag, the third
    // the whole-word flag. With "milk", true and false the text becomes
    // "Keyword=milk,CaseSensitive=1,WholeWord=0"; with one item it is "Keyword=milk,".
    const QString &keyword = filters->at(0).keyword;
    if (keyword.contains(QLatin1Char(',')) || keyword.contains(QLatin1Char('=')))
        return false;
    *text += QStringLiteral("Keyword=") + keyword + QLatin1Char(',');
    if (filters->size() > 1)
        *text += QStringLiteral("CaseSensitive=") + (filters->at(1).caseSensitive ? QLatin1Char('1') : QLatin1Char('0'))
            + QLatin1Char(',');
    if (filters->size() > 2)
        *text += QStringLiteral("WholeWord=") + (filters->at(2).wholeWord ? QLatin1Char('1') : QLatin1Char('0'));
    return true;
}

} // namespace

// Collects the channels to search and, when a map is given, the device behind each channel for
// naming the results. Keys the configuration does not know are skipped. Two devices on one channel
// add it twice to the list, but the map keeps the later one.
void CXDIManage::SearchChannels(std::vector<QString> *keys, std::list<int> *channels,
                                QMap<int, QSharedPointer<DEVICE_INFO>> *map)
{
    std::vector<QString> preset;
    // Null means the preset playback devices, while an empty list searches no channels. The local
    // vector must outlive the loop, as keys now points to it.
    if (!keys) {
        GetPresetPlaybackDevices(preset);
        keys = &preset;
    }
    for (const QString &key : *keys) {
        const QSharedPointer<DEVICE_INFO> device
            = m_pConfig ? m_pConfig->GetDevice(key) : QSharedPointer<DEVICE_INFO>();
        if (!device)
            continue;
        channels->push_back(device->GetDeviceChannel());
        if (map)
            map->insert(device->GetDeviceChannel(), device);
    }
}

int CXDIManage::GetEventCount(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst,
                              bool useEndDst, std::vector<int> &eventTypes, int spare, int *count)
{
    QMutexLocker locker(&m_playbackLock);
    std::list<int> channels;
    SearchChannels(keys, &channels, nullptr);
    // On this early return *count is left untouched. Past it, *count is written whatever the
    // result, with 0 if the adapter set nothing.
    if (!GetPBManage() || !count)
        return 0;
    int value = 0;
    const int result
        = m_searchAdapter.GetEventCount(&channels, eventTypes, spare, start, end, useStartDst, useEndDst, value);
    *count = value;
    return result;
}

int CXDIManage::GetVAEventCount(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst,
                                bool useEndDst, std::vector<int> &eventTypes, int spare, int *count)
{
    // Held through the channel look-up and the adapter call, as in the other searches.
    QMutexLocker locker(&m_playbackLock);
    std::list<int> channels;
    SearchChannels(keys, &channels, nullptr);
    if (!GetPBManage() || !count)
        return 0;
    int value = 0;
    const int result
        = m_searchAdapter.GetVAEventCount(&channels, eventTypes, spare, start, end, useStartDst, useEndDst, value);
    *count = value;
    return result;
}

// Reads entries parted by commas, each holding channel, type, date and time parted by bars, such
// as "5|3|2024-05-01|13:45:10". Entries without a known device are dropped silently, so items may
// hold fewer than the page did and the result is still true.
bool CXDIManage::ParseEventPage(const QString &answer, bool va, const QMap<int, QSharedPointer<DEVICE_INFO>> &map,
                                std::vector<_EventItem> *items)
{
    if (answer.isEmpty())
        return true;
    // Empty parts are kept so that positions stay true; the empty entry after a trailing comma
    // reads as channel 0 and is skipped for recorded events.
    const QStringList entries = answer.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const int limit = va || IsSdKDevice(m_eDeviceKind) ? entries.size() : qMin(entries.size(), kPageEntries);
    for (int i = 0; i < limit; ++i) {
        const QStringList fields = entries.at(i).split(QLatin1Char('|'), Qt::KeepEmptyParts);
        const int channel = Field(fields, 0).toInt();
        if (!va && channel <= 0)
            continue;
        // The answer counts channels from 1 and the map from 0, so channel 5 looks up key 4.
        const QSharedPointer<DEVICE_INFO> device = map.value(channel - 1);
        if (!device)
            continue;
        _EventItem item;
        // The number is the position within this page, from 0, and skipped entries use theirs up.
        item.number = i;
        item.type = Field(fields, 1).toInt();
        QDateTime time;
        if (va) {
            // Stripping the separators lets dates with or without them parse: "2024-05-01" and
            // "13:45:10" become "20240501134510".
            const QString digits = Field(fields, 2).split(QLatin1Char('-')).join(QString())
                + Field(fields, 3).split(QLatin1Char(':')).join(QString());
            time = QDateTime::fromString(digits, QStringLiteral("yyyyMMddhhmmss"));
        } else {
            // Date and time are joined with no space between, and the format is written to match.
            time = QDateTime::fromString(Field(fields, 2) + Field(fields, 3), QStringLiteral("yyyy-MM-ddhh:mm:ss"));
        }
        // The digits are the recorder's wall clock as they stand.
        time.setTimeSpec(Qt::UTC);
        item.time = time;
        item.deviceName = device->GetDeviceName(true);
        item.guid = device->GetGuid();
        item.channel = channel - 1;
        items->push_back(item);
    }
    return true;
}

bool CXDIManage::GetEvents(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                           int startIndex, int endIndex, std::vector<int> &eventTypes, int spare,
                           std::vector<_EventItem> *items)
{
    QMutexLocker locker(&m_playbackLock);
    std::list<int> channels;
    QMap<int, QSharedPointer<DEVICE_INFO>> map;
    SearchChannels(keys, &channels, &map);
    if (!GetPBManage() || !items)
        return false;
    // Cleared after the checks but before the query: a failed query leaves an empty list, a
    // missing engine leaves the old contents.
    items->clear();
    QString answer;
    if (!m_searchAdapter.GetEvents(&channels, eventTypes, spare, start, end, useStartDst, useEndDst,
                                   unsigned(startIndex), unsigned(endIndex), answer))
        return false;
    return ParseEventPage(answer, false, map, items);
}

bool CXDIManage::GetVAEvents(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst,
                             bool useEndDst, int startIndex, int endIndex, std::vector<int> &eventTypes, int spare,
                             std::vector<_EventItem> *items)
{
    QMutexLocker locker(&m_playbackLock);
    std::list<int> channels;
    QMap<int, QSharedPointer<DEVICE_INFO>> map;
    SearchChannels(keys, &channels, &map);
    if (!GetPBManage() || !items)
        return false;
    items->clear();
    QString answer;
    if (!m_searchAdapter.GetVAEvents(&channels, eventTypes, spare, start, end, useStartDst, useEndDst,
                                     unsigned(startIndex), unsigned(endIndex), answer))
        return false;
    // The true flag lifts the page limit for non-SDK recorders and selects the looser date
    // parsing.
    return ParseEventPage(answer, true, map, items);
}

int CXDIManage::GetTextInCount(std::vector<QString> *keys, QDateTime start, QDateTime end, bool useStartDst,
                               bool useEndDst, std::vector<_TEXTIN_FILTER_ITEM> *filters, int limit)
{
    QMutexLocker locker(&m_playbackLock);
    QString filter;
    // A refused keyword gives 0, the same as a search that finds nothing; only the log tells them
    // apart.
    if (!FilterText(filters, &filter)) {
        qCWarning(lcSession, "text-in search refused: the keyword holds a field separator");
        return 0;
    }
    std::list<int> channels;
    SearchChannels(keys, &channels, nullptr);
    if (!GetPBManage())
        return 0;
    // This stays set on the shared adapter after the call, so a query that needs another overlap
    // must set its own, as GetExportEstimate does.
    m_searchAdapter.OverlapID = -1;
    int count = 0;
    m_searchAdapter.GetPosEventCount(&channels, start, end, useStartDst, useEndDst, filter, limit, count);
    return count;
}

bool CXDIManage::GetTextInDatas(std::vector<QString> *keys, int page, QDateTime start, QDateTime end, bool useStartDst,
                                bool useEndDst, std::vector<_TEXTIN_FILTER_ITEM> *filters,
                                std::vector<_EventItem> *items, int pageSize)
{
    QMutexLocker locker(&m_playbackLock);
    QString filter;
    // Tested before the filter, because the refusal below clears the list.
    if (!items)
        return false;
    if (!FilterText(filters, &filter)) {
        qCWarning(lcSession, "text-in search refused: the keyword holds a field separator");
        items->clear();
        return false;
    }
    std::list<int> channels;
    QMap<int, QSharedPointer<DEVICE_INFO>> map;
    SearchChannels(keys, &channels, &map);
    // Pages count from 0 and both ends are included: page 2 of size 9 asks for 18 to 26.
    const int pageStart = pageSize * page;
    const int pageEnd = pageSize * (page + 1) - 1;
    QString answer;
    const int result = m_searchAdapter.GetPosEvents(&channels, start, end, useStartDst, useEndDst, unsigned(pageStart),
                                                    unsigned(pageEnd), filter, pageSize, answer);
    // Cleared even when the query failed. Any answer text is still read then, and the return value
    // reports the query alone.
    items->clear();
    if (!answer.isEmpty()) {
        const QStringList lines = answer.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
        const int limit = IsSdKDevice(m_eDeviceKind) ? lines.size() : qMin(lines.size(), kPageEntries);
        for (int i = 0; i < limit; ++i) {
            const QStringList fields = lines.at(i).split(QLatin1Char(';'), Qt::KeepEmptyParts);
            // Here the channel is the map key as it stands, with no 1 taken off as ParseEventPage
            // does.
            const QSharedPointer<DEVICE_INFO> device = map.value(Field(fields, 0).toInt());
            if (!device)
                continue;
            _EventItem item;
            // Numbers run on across pages, from 1: the first line of page 2 at size 9 is 18 + 0 +
            // 1 = 19. Skipped lines leave gaps.
            item.number = pageStart + i + 1;
            // The text lies between the channel and the time, and may hold the separator itself.
            QDateTime time = QDateTime::fromString(fields.size() >= 3 ? fields.last() : QString(),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            time.setTimeSpec(Qt::UTC);
            item.time = time;
            item.deviceName = device->GetDeviceName(true);
            item.guid = device->GetGuid();
            // "3;Milk;2.50;2024-05-01 13:45:10" splits into four fields; the two from index 1 are
            // joined again as "Milk;2.50". With three fields or fewer the second is the text.
            item.text = fields.size() > 3 ? QStringList(fields.mid(1, fields.size() - 2)).join(QLatin1Char(';'))
                                          : Field(fields, 1);
            qCDebug(lcSession) << "text-in record time" << time;
            items->push_back(item);
        }
    }
    return result != 0;
}

bool CXDIManage::GetTextInDetailDatas(_EventItem item, std::vector<QString> *texts)
{
    // No query is needed, since GetTextInDatas already stored the full text in the item. It is
    // appended, so earlier contents of the list stay.
    if (texts)
        texts->push_back(item.text);
    return true;
}

void CXDIManage::SearchChannelChange(std::list<int> channels)
{
    // Passed straight on, without the playback lock or the engine check that the event searches
    // make.
    m_searchAdapter.SetChannelChange(channels);
}

void CXDIManage::SearchChannelEnable(int channel)
{
    m_searchAdapter.SetChannelEnable(channel);
}

void CXDIManage::SearchChannelDisable(int channel)
{
    m_searchAdapter.SetChannelDisable(channel);
}

void CXDIManage::setSearchDXAULoginInfo(QString id, QString password)
{
    m_searchAdapter.SetDXAULoginInfo(id, password);
}
