// The recorder's video-analytics texts: VA events become device-event notices, rules and
// objects the channel's analytics record that the overlay draws.
#include "XDILive.h"

#include "DevProto3Log.h"
#include "RztPacket.h"

#include <QStringList>

using namespace rzt;

namespace {

// Notices sent by ReportVca carry this in data.value, where those sent by Report carry 2000.
constexpr int kVaValue = 3000;
// Event type of the notices that carry a pointer to an _XDIVCAMETA: subValue 0 for rules, 1 for
// objects.
constexpr int kVcaInfoEvent = 14;
// The rule numbers whose line counters are kept, per channel: the recorder's rules are few, and
// a counter kept for any number it sends would grow with every new one for as long as the
// live object is connected.
constexpr int kLineCounterRules = 16;

// "key=value" lines of the lower-cased block; malformed lines are passed over.
QMap<QString, QString> readKeys(QString &block, int &lines)
{
    // Lower-cases the caller's own block, so rule names and map cells come out in lower case too.
    block = block.toLower();
    QMap<QString, QString> keys;
    const QStringList all = block.split(QStringLiteral("\r\n"));
    // Empty pieces count as lines as well: "a=1\r\nb=2\r\n\r\n" gives 4 lines and 2 keys. The
    // number is just an upper bound for count(). If a key comes twice, the later line wins.
    lines = all.size();
    for (const QString &line : all) {
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
            keys.insert(parts.at(0), parts.at(1));
    }
    return keys;
}

int number(const QMap<QString, QString> &keys, const QString &key)
{
    // A missing key and a value that is not a number both read as 0, so callers cannot tell them
    // from a written 0.
    return keys.value(key).toInt();
}

// A count read from the text, at most the block's lines: each item needs a line of its own.
int count(const QMap<QString, QString> &keys, const QString &key, int lines)
{
    // In a block of 20 lines a total of 1000000 becomes 20 and a total of -5 becomes 0, which
    // bounds the loops that run on it.
    return std::min(std::max(number(keys, key), 0), lines);
}

// 0 stands for a kind without an event type, and procVCAEvent skips such events. Kind 15 is not
// mapped here; procVCAMeta gives it type 23 itself.
int vaEventType(int kind)
{
    switch (kind) {
    case 1:
        return 16;
    case 2:
        return 17;
    case 3:
        return 18;
    case 10:
        return 20;
    case 11:
        return 15;
    case 12:
        return 22;
    case 13:
        return 19;
    case 14:
        return 21;
    default:
        return 0;
    }
}

// Points 1..size of "<prefix>_m_n"; false when one does not split into x and y.
bool readPoints(const QMap<QString, QString> &keys, const QString &prefix, int item, int size,
                std::vector<std::pair<int32_t, int32_t>> &points)
{
    for (int m = 1; m <= size; ++m) {
        // The point number comes before the item number: point 2 of rule 1 is "rule_point_2_1". A
        // missing key splits into one empty piece and so fails the check below. Points read before
        // a failure stay in the vector, which is why callers drop the whole item.
        const QStringList xy
            = keys.value(QStringLiteral("%1_%2_%3").arg(prefix).arg(m).arg(item)).split(QLatin1Char(','));
        if (xy.size() != 2)
            return false;
        points.emplace_back(xy.at(0).toInt(), xy.at(1).toInt());
    }
    return true;
}

QStringList counters(const QString &text)
{
    return text.split(QLatin1Char(','));
}

} // namespace

// Shares m_eventTimes with EventRecord but keeps no active flag, so an event that goes on is let
// through again once more than 3 seconds have passed. A first event counts as last seen 5 seconds
// ago and passes at once.
bool CXDILive::Throttle(int type, int channel, const QDateTime &now)
{
    QDateTime &last = m_eventTimes[type][channel];
    if (!last.isValid())
        last = now.addSecs(-5);
    if (last.msecsTo(now) <= 3000)
        return false;
    last = now;
    return true;
}

// When info is given it takes the place of value1 in reserved1. The event data lives on this stack
// frame, so the pointer in param1 is good only until this method returns.
void CXDILive::ReportVca(int type, int subValue, int channel, uint64_t value1, uint64_t value2, qint64 time,
                         _XDIVCAMETA *info)
{
    _XDIEVENTDATA data;
    data.eventType = uint32_t(type);
    data.value = kVaValue;
    data.value2 = subValue;
    data.channel = channel;
    data.reserved1 = info ? reinterpret_cast<uint64_t>(info) : value1;
    data.reserved2 = value2;
    data.eventTime = time;
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_EVENT;
    message.param1 = reinterpret_cast<uint64_t>(&data);
    NotifyLiveMessage(message);
}

// Rebuilds the channel's rule list from one block and sends a single notice for all rules kept.
// The list is emptied first, so a block without vca_rule leaves the channel with no rules and
// sends nothing.
bool CXDILive::ReadRules(const QMap<QString, QString> &keys, int channel, int lines, bool eventBlock)
{
    _XDIVCAMETA &info = m_vcaInfo[channel];
    info.list1.clear();
    if (number(keys, QStringLiteral("vca_rule")) == 0)
        return false;
    const QStringList size = keys.value(QStringLiteral("input_size")).split(QLatin1Char('x'));
    // A block without a usable input_size keeps the size of an earlier one. "640x360" sets value2
    // to 640 and height to 360; a capital X works too, as readKeys has lower-cased the text.
    if (keys.contains(QStringLiteral("input_size")) && size.size() == 2) {
        info.value2 = size.at(0).toInt();
        info.height = size.at(1).toInt();
    }
    bool kept = false;
    const int rules = count(keys, QStringLiteral("rule_total_count"), lines);
    for (int n = 1; n <= rules; ++n) {
        const int type = number(keys, QStringLiteral("rule_type_%1").arg(n));
        // In an event block, a rule of type 15 is taken only under number 9; in a rule block the
        // number does not matter.
        if (type == 0 || (eventBlock && type == 15 && n != 9))
            continue;
        _XDI_VCA_RULE rule;
        rule.number = n;
        rule.name = keys.value(QStringLiteral("rule_name_%1").arg(n));
        rule.type = type;
        if (type == 1) {
            // The counters are those procVCAEvent stored last. It handles a block's events before
            // its rules, so a rule already shows the counts that arrived with it.
            const auto it = m_lineCounters[channel].find(n);
            if (it != m_lineCounters[channel].end())
                rule.lineCounters = it->second;
        }
        const QString map = QStringLiteral("rule_map_%1").arg(n);
        if (keys.contains(map)) {
            const bool own = eventBlock && type == 15;
            // A type 15 rule in an event block brings its own grid size; other maps use the one
            // grid size of the block.
            rule.gridColumns
                = number(keys, own ? QStringLiteral("rule_grid_col_%1").arg(n) : QStringLiteral("grid_col"));
            rule.gridRows = number(keys, own ? QStringLiteral("rule_grid_row_%1").arg(n) : QStringLiteral("grid_row"));
            rule.gridCells = keys.value(map);
            // The product is taken in 64 bits so that two large numbers from the text cannot
            // overflow int. An 8 by 6 grid needs at least 48 cells of text, otherwise the rule is
            // dropped.
            if (qint64(rule.gridColumns) * rule.gridRows > rule.gridCells.size())
                continue;
        }
        rule.mode = number(keys, QStringLiteral("rule_mode_%1").arg(n));
        const int points = count(keys, QStringLiteral("rule_point_size_%1").arg(n), lines);
        // A rule without points is kept, but one unreadable point drops the rule.
        if (points > 0 && !readPoints(keys, QStringLiteral("rule_point"), n, points, rule.points))
            continue;
        info.list1.push_back(rule);
        info.value1 = 0;
        info.value3 = uint64_t(QDateTime::currentMSecsSinceEpoch());
        kept = true;
    }
    if (kept)
        ReportVca(kVcaInfoEvent, 0, channel, 0, 0, 0, &info);
    return kept;
}

// Reports the events of one block, then passes the same keys to ReadRules. record is the header
// moved on by 12 bytes, so the channel read here is the word VaText has already checked to be
// below 32.
int CXDILive::procVCAEvent(const uint8_t *record, QString &block, int)
{
    const int channel = int(ReadU32(record + 8));
    // The recorder's seconds carry its wall clock: read as UTC, taken as local time.
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(ReadU32(record + 16), Qt::UTC);
    // With the machine at UTC+2, a wire value that reads 14:30 as UTC becomes 14:30 local time,
    // which is 7200 seconds less than the wire value.
    const qint64 time = QDateTime(utc.date(), utc.time(), Qt::LocalTime).toSecsSinceEpoch();
    int lines = 0;
    const QMap<QString, QString> keys = readKeys(block, lines);
    if (number(keys, QStringLiteral("vca")) != 0) {
        int subValue = -1;
        uint64_t value2 = 0;
        const int events = count(keys, QStringLiteral("event_total_count"), lines);
        for (int n = 1; n <= events; ++n) {
            const int type = vaEventType(number(keys, QStringLiteral("event_rule_type_%1").arg(n)));
            if (type == 0)
                continue;
            const int rule = number(keys, QStringLiteral("event_rule_index_%1").arg(n));
            if (type == 22 || type == 17)
                subValue = number(keys, QStringLiteral("event_enter_mode_%1").arg(n));
            if (type == 16) {
                const QString text = keys.value(QStringLiteral("event_line_counter_%1").arg(n));
                const QStringList now = counters(text);
                const QString a = now.value(0);
                const QString b = now.value(1);
                const bool aSet = a.toInt() != 0;
                const bool bSet = b.toInt() != 0;
                // First counter in the upper half, second in the lower: "3,1" gives 3 * 65536 + 1
                // = 196609.
                value2 = uint64_t(uint32_t(a.toInt())) << 16 | uint32_t(b.toInt());
                auto &last = m_lineCounters[channel];
                const auto it = last.find(rule);
                const QStringList before = it == last.end() ? QStringList() : counters(it->second.toString());
                // subValue tells which counter moved: 1 the first, 2 the second. After "3,1",
                // "4,1" gives 1 and "3,2" gives 2. Without earlier counters the one that is not
                // zero decides: "5,0" gives 1, "0,5" gives 2 and "5,5" gives 0.
                if (before.size() != 2)
                    subValue = aSet && !bSet ? 1 : bSet && !aSet ? 2 : 0;
                else if (a != before.at(0))
                    subValue = aSet ? 1 : bSet ? 2 : 0;
                else if (b != before.at(1))
                    subValue = bSet ? 2 : aSet ? 1 : 0;
                else
                    subValue = 0;
                // A rule outside 1 to 16 has no stored counters, so each of its events is judged
                // as if it were the first.
                if (rule >= 1 && rule <= kLineCounterRules)
                    last[rule] = QVariant(text);
                else
                    qCDebug(lcDp3Live) << "line counters of rule" << rule << "on channel" << channel << "not kept";
            }
            // The limit is per type and channel, not per rule, so two rules of one type in the
            // same block give one notice. Counters are stored before this check and move on even
            // when the notice is held back.
            if (Throttle(type, channel, Now()))
                ReportVca(type, subValue, channel, uint64_t(rule), value2, time, nullptr);
        }
    }
    // Done for vca=0 as well, so the rule list then still follows the block.
    if (keys.contains(QStringLiteral("vca")))
        ReadRules(keys, channel, lines, true);
    return 0;
}

// Handles a block without event_time: the rules are taken over first, then the objects if the
// block has both sections. The two go out as separate notices.
int CXDILive::procVCAMeta(const uint8_t *record, QString &block, int)
{
    const qint64 began = QDateTime::currentMSecsSinceEpoch();
    const int channel = int(ReadU32(record + 8));
    int lines = 0;
    const QMap<QString, QString> keys = readKeys(block, lines);
    ReadRules(keys, channel, lines, false);
    if (number(keys, QStringLiteral("vca_rule")) == 0 || number(keys, QStringLiteral("vca_object")) == 0)
        return 0;
    // Local to this call, unlike the rules in m_vcaInfo: the pointer handed out below is valid
    // only until this method returns.
    _XDIVCAMETA objects;
    objects.value1 = uint64_t(began);
    const int total = count(keys, QStringLiteral("object_total_count"), lines);
    bool kept = false;
    for (int n = 1; n <= total; ++n) {
        _XDI_VCA_OBJECT object;
        object.id = number(keys, QStringLiteral("object_id_%1").arg(n));
        const int points = count(keys, QStringLiteral("object_point_size_%1").arg(n), lines);
        if (points > 0 && !readPoints(keys, QStringLiteral("object_point"), n, points, object.points))
            continue;
        object.classification = number(keys, QStringLiteral("object_classify_%1").arg(n));
        const int kind = number(keys, QStringLiteral("object_event_type_%1").arg(n));
        object.eventType = kind == 15 ? 23 : vaEventType(kind);
        // Classification 6 and event type 23 go to a list of their own; the remaining objects go
        // to list2.
        if (object.classification == 6 || object.eventType == 23)
            objects.list3.push_back(object);
        else
            objects.list2.push_back(object);
        kept = true;
    }
    if (kept)
        ReportVca(kVcaInfoEvent, 1, channel, 0, 0, 0, &objects);
    return 0;
}
