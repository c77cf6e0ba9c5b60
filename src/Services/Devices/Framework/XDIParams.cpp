/*
 * Converts the parameter records exchanged with the plug-ins to and from a tree of
 * CSerializationInfo nodes. Every record has the same shape: a named root, one child node holding
 * the scalar values, and list or time groups as later siblings of that child. Serialize names the
 * root, fills the child and chains the groups after it; Deserialize goes through valuesOf, which
 * refuses a tree with another root name and so leaves the record unchanged. Element names are the
 * contract between the two directions, so a name changed in one must be changed in the other.
 */
#include "Framework/XDIParams.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {

// File-local: the records are linked into the plug-ins as well as the program.
Q_LOGGING_CATEGORY(lcSessionRecords, "ruridure.session.records", QtInfoMsg)

// The node of a record's scalar values, or null when the tree is of another record.
const CSerializationInfo *valuesOf(const CSerializationInfo *info, const QString &root)
{
    // The name is the only check of the record's kind, and some names are shared: the live, search
    // and setup connection records all use "ConnectionInfo", and both stream records use
    // "StreamInfo". A tree of one of these passes as the other, and just the elements they have in
    // common carry over.
    if (!info || info->m_name != root)
        return nullptr;
    // Null as well when the root has no child, so callers treat an empty record like a foreign one
    // and keep their fields.
    return info->m_pChild;
}

// Appends a list group after `last` with one item per value, each holding its number in a
// `Value` element; a list without entries writes nothing. Returns the last node written.
template<class Container>
CSerializationInfo *writeIntList(CSerializationInfo *last, const QString &list, const QString &item,
                                 const Container &values)
{
    // Handing back `last` keeps the chain intact: the next group is then attached to the node that
    // really came last.
    if (values.empty())
        return last;
    // The group becomes a sibling of the scalar node, not a child of it; readIntList looks for it
    // there. For the values 3 and 5 under "ReqChannels" the result is one ReqChannels group with
    // two Channel items, whose child nodes hold Value 3 and Value 5.
    CSerializationInfo *group = last->GetNext();
    group->m_name = list;
    CSerializationInfo *element = nullptr;
    for (const auto value : values) {
        // The first item is the group's child and each later one the sibling of the item before
        // it.
        element = element ? element->GetNext() : group->GetChild();
        element->m_name = item;
        // Narrow unsigned values widen without loss: an unsigned short of 65535 is written as
        // 65535 and not as -1.
        element->GetChild()->SetInt(QStringLiteral("Value"), int(value));
    }
    // The caller passes this node on as `last` when it writes another group.
    return group;
}

// Reads every group named `list` that follows the scalars; each one found replaces the list.
template<class Container, class Convert>
void readIntList(const CSerializationInfo *values, const QString &list, const QString &item, Container *out,
                 Convert convert)
{
    // Starts at the sibling after the scalars, where writeIntList puts its groups, and matches by
    // name, so the order of the groups does not matter. When no group has the name, `out` is not
    // touched: an empty list is not written at all, so reading into a record that already holds
    // entries keeps them.
    for (const CSerializationInfo *group = values->m_pNext; group; group = group->m_pNext) {
        if (group->m_name != list)
            continue;
        // Cleared per group and not once before the loop, which is why the last of several groups
        // with the same name wins.
        out->clear();
        for (const CSerializationInfo *e = group->m_pChild; e; e = e->m_pNext) {
            // Items with another name or without a child node are passed over, so the list can end
            // up shorter than the group.
            if (e->m_name == item && e->m_pChild)
                out->push_back(convert(e->m_pChild->GetInt(QStringLiteral("Value"))));
        }
    }
}

// The converter for lists whose entries are read as plain int; the narrower lists pass a masking
// lambda instead.
int asInt(int v)
{
    return v;
}

// An invalid time becomes 0, which timeFromMs reads back as the current time, so an unset time
// does not survive the round trip as unset.
qint64 msOf(const QDateTime &time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

// Export and event times: milliseconds; missing or not positive reads as now.
QDateTime timeFromMs(const CSerializationInfo *values, const QString &key)
{
    // The default of 0 makes a missing element and a stored 0 take the same path.
    const long long ms = values->GetInt64(key, 0);
    // Negative values, which stand for instants before 1970, end here too: -1 reads as now, while
    // 1 reads as one millisecond after the epoch.
    if (ms <= 0)
        return QDateTime::currentDateTime();
    // This result is expressed in UTC and the fallback above in local time. Both are proper
    // instants and compare correctly, but their date and time parts can differ by the zone offset.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

// ---------------------------------------------------------------------------------------------

void CXDILiveConnParam::Serialize(CSerializationInfo *info)
{
    // Without this name Deserialize would refuse the tree.
    info->m_name = QStringLiteral("ConnectionInfo");
    // All scalars of the record live on this one child node, the node valuesOf returns when
    // reading.
    CSerializationInfo *v = info->GetChild();
    v->SetString(QStringLiteral("Address"), Address);
    v->SetInt(QStringLiteral("Port"), Port);
    v->SetInt(QStringLiteral("Webport"), Webport);
    v->SetInt(QStringLiteral("https_port"), https_port);
    v->SetBool(QStringLiteral("SSL"), SSL);
    v->SetString(QStringLiteral("User"), User);
    v->SetString(QStringLiteral("Password"), Password);
    v->SetBool(QStringLiteral("IsAsync"), IsAsync);
    v->SetString(QStringLiteral("ModelParam"), ModelParam);
    v->SetInt(QStringLiteral("AsyncWaitTime"), AsyncWaitTime);
    v->SetString(QStringLiteral("Protocol"), Protocol);
    v->SetString(QStringLiteral("PtzType"), PtzType);
    v->SetInt(QStringLiteral("OemCode"), OemCode);
    v->SetInt(QStringLiteral("WebAuthType"), WebAuthType);
    v->SetInt(QStringLiteral("ApiAuthType"), ApiAuthType);
    v->SetString(QStringLiteral("StreamUri1"), StreamUri1);
    v->SetString(QStringLiteral("StreamUri2"), StreamUri2);
}

void CXDILiveConnParam::Deserialize(CSerializationInfo *info)
{
    // On null the function returns before the first assignment, so a record is read either from a
    // matching tree or not at all. With a matching tree every field is assigned, also those whose
    // element is absent.
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("ConnectionInfo"));
    if (!v)
        return;
    Address = v->GetString(QStringLiteral("Address"));
    Port = v->GetInt(QStringLiteral("Port"));
    Webport = v->GetInt(QStringLiteral("Webport"));
    https_port = v->GetInt(QStringLiteral("https_port"));
    SSL = v->GetBool(QStringLiteral("SSL"));
    User = v->GetString(QStringLiteral("User"));
    Password = v->GetString(QStringLiteral("Password"));
    IsAsync = v->GetBool(QStringLiteral("IsAsync"));
    ModelParam = v->GetString(QStringLiteral("ModelParam"));
    // The only field here with a fallback of its own: when the element is missing the wait time
    // becomes 10000.
    AsyncWaitTime = v->GetInt(QStringLiteral("AsyncWaitTime"), 10000);
    Protocol = v->GetString(QStringLiteral("Protocol"));
    PtzType = v->GetString(QStringLiteral("PtzType"));
    OemCode = v->GetInt(QStringLiteral("OemCode"));
    WebAuthType = v->GetInt(QStringLiteral("WebAuthType"));
    ApiAuthType = v->GetInt(QStringLiteral("ApiAuthType"));
    StreamUri1 = v->GetString(QStringLiteral("StreamUri1"));
    StreamUri2 = v->GetString(QStringLiteral("StreamUri2"));
}

void CXDILiveStreamParam::Serialize(CSerializationInfo *info)
{
    // The same root name as CXDISearchStreamParam uses, though that record carries a playback time
    // and has no port or URLs.
    info->m_name = QStringLiteral("StreamInfo");
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("StreamDataType"), StreamDataType);
    v->SetInt(QStringLiteral("Channel"), Channel);
    v->SetString(QStringLiteral("Protocol"), Protocol);
    v->SetInt(QStringLiteral("Port"), Port);
    v->SetString(QStringLiteral("URL1"), URL1);
    v->SetString(QStringLiteral("URL2"), URL2);
}

void CXDILiveStreamParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("StreamInfo"));
    if (!v)
        return;
    StreamDataType = v->GetInt(QStringLiteral("StreamDataType"));
    Channel = v->GetInt(QStringLiteral("Channel"));
    Protocol = v->GetString(QStringLiteral("Protocol"));
    Port = v->GetInt(QStringLiteral("Port"));
    URL1 = v->GetString(QStringLiteral("URL1"));
    URL2 = v->GetString(QStringLiteral("URL2"));
}

void CXDIChannelStatus::Serialize(CSerializationInfo *info)
{
    // `info` is the item node: its fields go one level below it.
    info->m_name = QStringLiteral("StatusItem");
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("Channel"), Channel);
    v->SetInt(QStringLiteral("StatusType"), StatusType);
    v->SetString(QStringLiteral("Value"), Value);
}

void CXDIChannelStatus::Deserialize(CSerializationInfo *info)
{
    // The item's name doubles as a record root, so an item is read with the same check as a whole
    // record; the caller passes the item node and not the group around it.
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("StatusItem"));
    if (!v)
        return;
    Channel = v->GetInt(QStringLiteral("Channel"));
    StatusType = v->GetInt(QStringLiteral("StatusType"));
    Value = v->GetString(QStringLiteral("Value"));
}

// Covers the three fields that Serialize writes; a field added to the record has to be added here
// as well.
void CXDIChannelStatus::CopyFrom(const CXDIChannelStatus &other)
{
    Channel = other.Channel;
    StatusType = other.StatusType;
    Value = other.Value;
}

void CXDIChannelStatusParam::Serialize(CSerializationInfo *info)
{
    info->m_name = QStringLiteral("ChannelStatusParam");
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("ChannelType"), ChannelType);
    v->SetInt(QStringLiteral("MaxChannel"), MaxChannel);
    v->SetInt(QStringLiteral("StatusType"), StatusType);
    // `last` is the ReqChannels group, or `v` itself when no channel is requested, so StatusItems
    // follows directly after whatever was written.
    CSerializationInfo *last = writeIntList(v, QStringLiteral("ReqChannels"), QStringLiteral("Channel"), ReqChannels);
    // As with the number lists, no items means no group at all.
    if (!StatusItems.empty()) {
        CSerializationInfo *group = last->GetNext();
        group->m_name = QStringLiteral("StatusItems");
        CSerializationInfo *element = nullptr;
        for (CXDIChannelStatus &item : StatusItems) {
            element = element ? element->GetNext() : group->GetChild();
            // The item names the element itself and puts its fields one level below, which is why
            // no name is set here as writeIntList does.
            item.Serialize(element);
        }
    }
}

void CXDIChannelStatusParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("ChannelStatusParam"));
    if (!v)
        return;
    ChannelType = v->GetInt(QStringLiteral("ChannelType"));
    MaxChannel = v->GetInt(QStringLiteral("MaxChannel"));
    StatusType = v->GetInt(QStringLiteral("StatusType"));
    readIntList(v, QStringLiteral("ReqChannels"), QStringLiteral("Channel"), &ReqChannels, asInt);
    // Written out here because the items are whole records and not single numbers. The pointers
    // are not const since Deserialize takes a mutable node.
    for (CSerializationInfo *group = v->m_pNext; group; group = group->m_pNext) {
        if (group->m_name != QLatin1String("StatusItems"))
            continue;
        // A later StatusItems group replaces the items of an earlier one.
        StatusItems.clear();
        for (CSerializationInfo *e = group->m_pChild; e; e = e->m_pNext) {
            if (e->m_name != QLatin1String("StatusItem"))
                continue;
            // A new item for each element, so values cannot leak from one to the next. An element
            // without a child is still added, with the fields a new item starts with, whereas
            // readIntList drops such an element.
            CXDIChannelStatus item;
            item.Deserialize(e);
            StatusItems.push_back(item);
        }
    }
}

void CXDILiveRelayParam::Serialize(CSerializationInfo *info)
{
    info->m_name = QStringLiteral("LiveRelayParam");
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("Channel"), Channel);
    v->SetInt(QStringLiteral("Relay"), Relay);
    v->SetBool(QStringLiteral("On"), On);
}

void CXDILiveRelayParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("LiveRelayParam"));
    if (!v)
        return;
    Channel = v->GetInt(QStringLiteral("Channel"));
    Relay = v->GetInt(QStringLiteral("Relay"));
    On = v->GetBool(QStringLiteral("On"));
}

// ---------------------------------------------------------------------------------------------

void CXDISearchConnParam::Serialize(CSerializationInfo *info)
{
    // Shares its root name with the live and setup connection records, but has a stream port, a
    // search port and a single stream address of its own.
    info->m_name = QStringLiteral("ConnectionInfo");
    CSerializationInfo *v = info->GetChild();
    v->SetString(QStringLiteral("Address"), Address);
    v->SetInt(QStringLiteral("Port"), Port);
    v->SetInt(QStringLiteral("StreamPort"), StreamPort);
    v->SetInt(QStringLiteral("SearchPort"), SearchPort);
    v->SetString(QStringLiteral("User"), User);
    v->SetString(QStringLiteral("Password"), Password);
    v->SetBool(QStringLiteral("IsAsync"), IsAsync);
    v->SetString(QStringLiteral("ModelParam"), ModelParam);
    v->SetInt(QStringLiteral("AsyncWaitTime"), AsyncWaitTime);
    v->SetString(QStringLiteral("StreamUri"), StreamUri);
    v->SetInt(QStringLiteral("OemCode"), OemCode);
    v->SetBool(QStringLiteral("Stream1"), Stream1);
    v->SetBool(QStringLiteral("SSL"), SSL);
    v->SetInt(QStringLiteral("WebAuthType"), WebAuthType);
    v->SetInt(QStringLiteral("ApiAuthType"), ApiAuthType);
}

void CXDISearchConnParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("ConnectionInfo"));
    if (!v)
        return;
    Address = v->GetString(QStringLiteral("Address"));
    Port = v->GetInt(QStringLiteral("Port"));
    StreamPort = v->GetInt(QStringLiteral("StreamPort"));
    SearchPort = v->GetInt(QStringLiteral("SearchPort"));
    User = v->GetString(QStringLiteral("User"));
    Password = v->GetString(QStringLiteral("Password"));
    IsAsync = v->GetBool(QStringLiteral("IsAsync"));
    ModelParam = v->GetString(QStringLiteral("ModelParam"));
    // A missing element gives 10000, the same fallback as in the live and setup connection
    // records.
    AsyncWaitTime = v->GetInt(QStringLiteral("AsyncWaitTime"), 10000);
    StreamUri = v->GetString(QStringLiteral("StreamUri"));
    OemCode = v->GetInt(QStringLiteral("OemCode"));
    Stream1 = v->GetBool(QStringLiteral("Stream1"));
    SSL = v->GetBool(QStringLiteral("SSL"));
    WebAuthType = v->GetInt(QStringLiteral("WebAuthType"));
    ApiAuthType = v->GetInt(QStringLiteral("ApiAuthType"));
}

// Turns a time into whole seconds since the epoch within 32 unsigned bits; milliseconds are
// dropped. An invalid time gives 4294967295, the largest value of that range.
long long CXDISearchStreamParam::PlayTimeOf(const QDateTime &time)
{
    if (!time.isValid())
        return 4294967295LL;
    // The cast to quint32 wraps modulo 2^32, and the widening to long long then keeps the result
    // non-negative: 1700000000 stays as it is, 4294967296 becomes 0.
    return static_cast<long long>(static_cast<quint32>(time.toSecsSinceEpoch()));
}

void CXDISearchStreamParam::Serialize(CSerializationInfo *info)
{
    info->m_name = QStringLiteral("StreamInfo");
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("StreamDataType"), StreamDataType);
    v->SetInt(QStringLiteral("Channel"), Channel);
    // Needs 64 bits, because the marker 4294967295 from PlayTimeOf does not fit a signed 32-bit
    // int.
    v->SetInt64(QStringLiteral("PlaybackTime"), PlaybackTime);
    v->SetString(QStringLiteral("Protocol"), Protocol);
}

void CXDISearchStreamParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("StreamInfo"));
    if (!v)
        return;
    StreamDataType = v->GetInt(QStringLiteral("StreamDataType"));
    Channel = v->GetInt(QStringLiteral("Channel"));
    // Kept as the plain number and not turned into a date, so the marker for an invalid time comes
    // through unchanged.
    PlaybackTime = v->GetInt64(QStringLiteral("PlaybackTime"));
    Protocol = v->GetString(QStringLiteral("Protocol"));
}

// Sets the time and leaves a debug line. The category is enabled from info level up, so the line
// appears only when debug output is switched on. Deserialize and CopyFrom assign StartTime
// directly and log nothing.
void CXDIExportInfoParam::SetStartTime(const QDateTime &time)
{
    StartTime = time;
    qCDebug(lcSessionRecords) << "CXDIExportInfoParam start time" << time;
}

// Copies the fields that Serialize writes itself; whatever WriteExtra adds to the tree is not
// handled here.
void CXDIExportInfoParam::CopyFrom(const CXDIExportInfoParam &other)
{
    Method = other.Method;
    StartTime = other.StartTime;
    EndTime = other.EndTime;
    OverlappedID = other.OverlappedID;
    Password = other.Password;
    FilePath = other.FilePath;
    IncludeViewer = other.IncludeViewer;
    OverlapID = other.OverlapID;
    Stream1 = other.Stream1;
    UseStartDst = other.UseStartDst;
    UseEndDst = other.UseEndDst;
    Channels = other.Channels;
}

void CXDIExportInfoParam::Serialize(CSerializationInfo *info)
{
    // The name comes from RootName() in both directions, so the written and the expected root stay
    // the same.
    info->m_name = RootName();
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("Method"), Method);
    v->SetInt64(QStringLiteral("StartTime"), msOf(StartTime));
    v->SetInt64(QStringLiteral("EndTime"), msOf(EndTime));
    // Not to be confused with OverlapID further down: the two are separate fields with separate
    // elements, and both are written.
    v->SetInt(QStringLiteral("OverlappedID"), OverlappedID);
    v->SetString(QStringLiteral("Password"), Password);
    v->SetString(QStringLiteral("FilePath"), FilePath);
    v->SetBool(QStringLiteral("IncludeViewer"), IncludeViewer);
    v->SetInt(QStringLiteral("OverlapID"), OverlapID);
    v->SetBool(QStringLiteral("Stream1"), Stream1);
    v->SetBool(QStringLiteral("UseStartDst"), UseStartDst);
    v->SetBool(QStringLiteral("UseEndDst"), UseEndDst);
    // WriteExtra receives the last node written, the Channels group or `v` when there are no
    // channels, so that further groups can be chained after it. Given `v` each time, it would
    // start from a node whose next sibling may already be the Channels group.
    WriteExtra(writeIntList(v, QStringLiteral("Channels"), QStringLiteral("Channel"), Channels));
}

void CXDIExportInfoParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, RootName());
    if (!v)
        return;
    Method = v->GetInt(QStringLiteral("Method"));
    // A record without times, or with times that were invalid when written, gets the current time
    // here and not an invalid one.
    StartTime = timeFromMs(v, QStringLiteral("StartTime"));
    EndTime = timeFromMs(v, QStringLiteral("EndTime"));
    OverlappedID = v->GetInt(QStringLiteral("OverlappedID"));
    Password = v->GetString(QStringLiteral("Password"));
    FilePath = v->GetString(QStringLiteral("FilePath"));
    IncludeViewer = v->GetBool(QStringLiteral("IncludeViewer"));
    OverlapID = v->GetInt(QStringLiteral("OverlapID"));
    Stream1 = v->GetBool(QStringLiteral("Stream1"));
    UseStartDst = v->GetBool(QStringLiteral("UseStartDst"));
    UseEndDst = v->GetBool(QStringLiteral("UseEndDst"));
    readIntList(v, QStringLiteral("Channels"), QStringLiteral("Channel"), &Channels, asInt);
    // Runs last, after the common fields are set, and only for a tree that matched. It receives
    // the root and not the scalar node, unlike WriteExtra, which is given the end of the chain.
    ReadExtra(info);
}

void CXDISearchRecStatusParam::CopyFrom(const CXDISearchRecStatusParam &other)
{
    StatusUnit = other.StatusUnit;
    Channel = other.Channel;
    RequestTime = other.RequestTime;
    OverlapID = other.OverlapID;
    Read = other.Read;
    Status = other.Status;
}

void CXDISearchRecStatusParam::Serialize(CSerializationInfo *info)
{
    info->m_name = QStringLiteral("RecordStatus");
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("Channel"), Channel);
    v->SetInt(QStringLiteral("StatusUnit"), StatusUnit);
    // Whole seconds through PlayTimeOf, not milliseconds as in the export and event records; the
    // reader below has to use the same unit.
    v->SetInt64(QStringLiteral("RequestTime"), CXDISearchStreamParam::PlayTimeOf(RequestTime));
    v->SetInt(QStringLiteral("OverlapID"), OverlapID);
    v->SetBool(QStringLiteral("Read"), Read);
    v->SetInt(QStringLiteral("Range"), Range);
    writeIntList(v, QStringLiteral("Status"), QStringLiteral("Item"), Status);
}

void CXDISearchRecStatusParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("RecordStatus"));
    if (!v)
        return;
    Channel = v->GetInt(QStringLiteral("Channel"));
    StatusUnit = v->GetInt(QStringLiteral("StatusUnit"));
    // Cutting to quint32 mirrors PlayTimeOf and keeps the seconds between 0 and 4294967295, so a
    // stored -1 reads as 4294967295. The result is in UTC.
    RequestTime = QDateTime::fromSecsSinceEpoch(qint64(quint32(v->GetInt64(QStringLiteral("RequestTime")))), Qt::UTC);
    OverlapID = v->GetInt(QStringLiteral("OverlapID"));
    Read = v->GetBool(QStringLiteral("Read"));
    Range = v->GetInt(QStringLiteral("Range"));
    // The mask keeps the low 16 bits, which makes the narrowing explicit: 65535 stays 65535, 65537
    // becomes 1 and -1 becomes 65535.
    readIntList(v, QStringLiteral("Status"), QStringLiteral("Item"), &Status,
                [](int value) { return static_cast<unsigned short>(value & 0xFFFF); });
}

// Covers the three fields of the record that are serialised, the list of IDs included.
void CXDISearchOverlappedInfoParam::CopyFrom(const CXDISearchOverlappedInfoParam &other)
{
    PlaybackTime = other.PlaybackTime;
    Dst = other.Dst;
    OverlappedIDs = other.OverlappedIDs;
}

void CXDISearchOverlappedInfoParam::Serialize(CSerializationInfo *info)
{
    info->m_name = QStringLiteral("OverlappedInfo");
    CSerializationInfo *v = info->GetChild();
    // Milliseconds, with 0 for an invalid time.
    v->SetInt64(QStringLiteral("PlaybackTime"), msOf(PlaybackTime));
    v->SetBool(QStringLiteral("Dst"), Dst);
    writeIntList(v, QStringLiteral("OverlappedIDs"), QStringLiteral("OverlappedID"), OverlappedIDs);
}

void CXDISearchOverlappedInfoParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("OverlappedInfo"));
    if (!v)
        return;
    // Read directly and not through timeFromMs, so 0 or a negative number is taken as the instant
    // it denotes and is not replaced by now. The result is in local time, where the export and
    // event records give UTC.
    PlaybackTime = QDateTime::fromMSecsSinceEpoch(v->GetInt64(QStringLiteral("PlaybackTime")), Qt::LocalTime);
    Dst = v->GetBool(QStringLiteral("Dst"));
    // Each ID is cut to one byte: 255 stays 255, 258 becomes 2.
    readIntList(v, QStringLiteral("OverlappedIDs"), QStringLiteral("OverlappedID"), &OverlappedIDs,
                [](int value) { return static_cast<unsigned char>(value & 0xFF); });
}

void CXDISearchPlaybackParam::Serialize(CSerializationInfo *info)
{
    info->m_name = QStringLiteral("SearchPlayback");
    CSerializationInfo *v = info->GetChild();
    v->SetInt(QStringLiteral("PlaybackType"), PlaybackType);
    v->SetFloat(QStringLiteral("Speed"), Speed);
    v->SetBool(QStringLiteral("UseTime"), UseTime);
    v->SetBool(QStringLiteral("IsStop"), IsStop);
    v->SetBool(QStringLiteral("IsResume"), IsResume);
    v->SetInt(QStringLiteral("OverlapID"), OverlapID);
    v->SetInt(QStringLiteral("StreamQuality"), StreamQuality);
    // This group is written even when the time is invalid, unlike the lists, which vanish when
    // empty. A reader can therefore tell a time that was sent as invalid from a record without
    // one.
    CSerializationInfo *group = v->GetNext();
    group->m_name = QStringLiteral("PlaybackTime");
    CSerializationInfo *t = group->GetChild();
    // The time travels as separate calendar fields: 14:07:09.250 on 5 March 2024 becomes 2024, 3,
    // 5, 14, 7, 9 and 250. No zone or offset goes with them.
    const bool valid = PlaybackTime.isValid();
    const QDate date = PlaybackTime.date();
    const QTime time = PlaybackTime.time();
    // For an invalid time the date parts are 0 and the time parts -1. Zero would not do for the
    // latter, since 00:00:00.000 is a real time of day; with these values QDate and QTime are both
    // invalid on reading, and so is the QDateTime made from them.
    t->SetInt(QStringLiteral("Year"), valid ? date.year() : 0);
    t->SetInt(QStringLiteral("Month"), valid ? date.month() : 0);
    t->SetInt(QStringLiteral("Day"), valid ? date.day() : 0);
    t->SetInt(QStringLiteral("Hour"), valid ? time.hour() : -1);
    t->SetInt(QStringLiteral("Minute"), valid ? time.minute() : -1);
    t->SetInt(QStringLiteral("Second"), valid ? time.second() : -1);
    t->SetInt(QStringLiteral("MSecond"), valid ? time.msec() : -1);
}

void CXDISearchPlaybackParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("SearchPlayback"));
    if (!v)
        return;
    PlaybackType = v->GetInt(QStringLiteral("PlaybackType"));
    Speed = v->GetFloat(QStringLiteral("Speed"));
    UseTime = v->GetBool(QStringLiteral("UseTime"));
    IsStop = v->GetBool(QStringLiteral("IsStop"));
    IsResume = v->GetBool(QStringLiteral("IsResume"));
    OverlapID = v->GetInt(QStringLiteral("OverlapID"));
    StreamQuality = v->GetInt(QStringLiteral("StreamQuality"));
    // Without such a group PlaybackTime keeps its earlier value; with several, the last one that
    // has a child wins.
    for (const CSerializationInfo *group = v->m_pNext; group; group = group->m_pNext) {
        if (group->m_name != QLatin1String("PlaybackTime") || !group->m_pChild)
            continue;
        const CSerializationInfo *t = group->m_pChild;
        // Without a time zone argument QDateTime takes the fields as local time, so they mean the
        // wall clock of the reading process.
        PlaybackTime = QDateTime(QDate(t->GetInt(QStringLiteral("Year")), t->GetInt(QStringLiteral("Month")),
                                       t->GetInt(QStringLiteral("Day"))),
                                 QTime(t->GetInt(QStringLiteral("Hour")), t->GetInt(QStringLiteral("Minute")),
                                       t->GetInt(QStringLiteral("Second")), t->GetInt(QStringLiteral("MSecond"))));
    }
}

void CXDISearchEventParam::Serialize(CSerializationInfo *info)
{
    info->m_name = QStringLiteral("EventInfo");
    CSerializationInfo *v = info->GetChild();
    v->SetInt64(QStringLiteral("StartTime"), msOf(StartTime));
    v->SetInt64(QStringLiteral("EndTime"), msOf(EndTime));
    v->SetInt(QStringLiteral("OverlappedID"), OverlappedID);
    v->SetInt(QStringLiteral("StartIndex"), StartIndex);
    v->SetInt(QStringLiteral("EndIndex"), EndIndex);
    v->SetInt(QStringLiteral("OverlapID"), OverlapID);
    v->SetString(QStringLiteral("Filter"), Filter);
    v->SetInt(QStringLiteral("MaxLimits"), MaxLimits);
    v->SetBool(QStringLiteral("UseStartDst"), UseStartDst);
    v->SetBool(QStringLiteral("UseEndDst"), UseEndDst);
    // `last` has to be passed on to the second list. With channels present, EventTypes goes after
    // the Channels group; with none, it follows the scalars directly.
    CSerializationInfo *last = writeIntList(v, QStringLiteral("Channels"), QStringLiteral("Channel"), Channels);
    writeIntList(last, QStringLiteral("EventTypes"), QStringLiteral("EventType"), EventTypes);
}

void CXDISearchEventParam::Deserialize(CSerializationInfo *info)
{
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("EventInfo"));
    if (!v)
        return;
    // Both times fall back to now independently. When neither is given, the range shrinks to the
    // moment of reading, with the end no more than an instant away from the start.
    StartTime = timeFromMs(v, QStringLiteral("StartTime"));
    EndTime = timeFromMs(v, QStringLiteral("EndTime"));
    OverlappedID = v->GetInt(QStringLiteral("OverlappedID"));
    StartIndex = v->GetInt(QStringLiteral("StartIndex"));
    EndIndex = v->GetInt(QStringLiteral("EndIndex"));
    OverlapID = v->GetInt(QStringLiteral("OverlapID"));
    Filter = v->GetString(QStringLiteral("Filter"));
    MaxLimits = v->GetInt(QStringLiteral("MaxLimits"));
    UseStartDst = v->GetBool(QStringLiteral("UseStartDst"));
    UseEndDst = v->GetBool(QStringLiteral("UseEndDst"));
    // Each call scans the siblings from the beginning, so either list may be absent or come first.
    readIntList(v, QStringLiteral("Channels"), QStringLiteral("Channel"), &Channels, asInt);
    readIntList(v, QStringLiteral("EventTypes"), QStringLiteral("EventType"), &EventTypes, asInt);
}

void CXDISetupConnParam::Serialize(CSerializationInfo *info)
{
    // The third record under this root name. It carries one port only and no stream fields.
    info->m_name = QStringLiteral("ConnectionInfo");
    CSerializationInfo *v = info->GetChild();
    v->SetString(QStringLiteral("Address"), Address);
    v->SetInt(QStringLiteral("Port"), Port);
    v->SetString(QStringLiteral("User"), User);
    v->SetString(QStringLiteral("Password"), Password);
    v->SetBool(QStringLiteral("IsAsync"), IsAsync);
    v->SetString(QStringLiteral("ModelParam"), ModelParam);
    v->SetInt(QStringLiteral("AsyncWaitTime"), AsyncWaitTime);
    v->SetInt(QStringLiteral("OemCode"), OemCode);
    v->SetBool(QStringLiteral("SSL"), SSL);
    v->SetInt(QStringLiteral("WebAuthType"), WebAuthType);
    v->SetInt(QStringLiteral("ApiAuthType"), ApiAuthType);
}

void CXDISetupConnParam::Deserialize(CSerializationInfo *info)
{
    // A live or search connection tree would be accepted here as well; their additional elements
    // are simply never asked for.
    const CSerializationInfo *v = valuesOf(info, QStringLiteral("ConnectionInfo"));
    if (!v)
        return;
    Address = v->GetString(QStringLiteral("Address"));
    Port = v->GetInt(QStringLiteral("Port"));
    User = v->GetString(QStringLiteral("User"));
    Password = v->GetString(QStringLiteral("Password"));
    IsAsync = v->GetBool(QStringLiteral("IsAsync"));
    ModelParam = v->GetString(QStringLiteral("ModelParam"));
    // Without the element the wait time is 10000, so a record that leaves it out gets the same
    // value in all three connection records.
    AsyncWaitTime = v->GetInt(QStringLiteral("AsyncWaitTime"), 10000);
    OemCode = v->GetInt(QStringLiteral("OemCode"));
    SSL = v->GetBool(QStringLiteral("SSL"));
    WebAuthType = v->GetInt(QStringLiteral("WebAuthType"));
    ApiAuthType = v->GetInt(QStringLiteral("ApiAuthType"));
}
