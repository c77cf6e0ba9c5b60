#include "SkeletonObjects.h"

#include "SkeletonMediaSource.h"

#include "Basis/Common/XML.h"
#include "Framework/XDIParams.h"
#include "Framework/XDIVcaMeta.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>

// The variable is read on each call, so recording can be switched while the process runs. The lock
// keeps lines from different threads whole, and closing the file on return makes each line
// readable at once.
void SkeletonRecord(const QString &line)
{
    static QMutex lock;
    const QString path = qEnvironmentVariable("SKELETON_CALL_LOG");
    if (path.isEmpty())
        return;
    QMutexLocker locker(&lock);
    QFile log(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line.toUtf8().toPercentEncoding() + '\n');
}

QString SkeletonXmlValue(const QString &xml, const QString &key)
{
    CXML document;
    if (!document.LoadXMLFromString(xml))
        return QString();
    return CXML::GetChildNodeText(&document.m_root, key);
}

QList<_XDIEVENTDATA> SkeletonEvents(const QString &path)
{
    QList<_XDIEVENTDATA> events;
    QFile file(path);
    // A harness file is a few lines; more than this is not one.
    constexpr qint64 kLimit = 1 << 20;
    // Files above 1 MiB (1 << 20 bytes) count as having no events, just like an unreadable one.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kLimit)
        return events;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(QLatin1Char(';'));
        if (fields.size() != 4 && fields.size() != 5)
            continue;
        // All flags start true so that a line with four fields is not rejected for the fifth it
        // lacks.
        bool ok[5] = {true, true, true, true, true};
        _XDIEVENTDATA event;
        event.eventType = fields.at(0).toUInt(&ok[0]);
        event.channel = fields.at(1).toInt(&ok[1]);
        event.value = fields.at(2).toInt(&ok[2]);
        event.value2 = fields.at(3).toInt(&ok[3]);
        if (fields.size() == 5)
            event.eventTime = fields.at(4).toLongLong(&ok[4]);
        if (std::all_of(std::begin(ok), std::end(ok), [](bool read) { return read; }))
            events << event;
    }
    return events;
}

// Fills one half of the record only and leaves the other as the caller constructed it. The current
// time, in milliseconds, goes to value1 for objects and to value3 for rules.
void SkeletonAnalytics(bool objects, _XDIVCAMETA *meta)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (objects) {
        meta->value1 = quint64(now);
        _XDI_VCA_OBJECT object;
        object.id = 7;
        object.classification = 1;
        object.points = {{80, 60}, {160, 60}, {160, 120}, {80, 120}};
        meta->list2.push_back(object);
    } else {
        meta->value2 = 320;
        meta->height = 240;
        meta->value3 = quint64(now);
        _XDI_VCA_RULE rule;
        rule.number = 1;
        rule.name = QStringLiteral("gate line");
        rule.points = {{32, 200}, {288, 200}};
        meta->list1.push_back(rule);
    }
}

// Returns the matching lines in file order. The three outputs are set as soon as the request
// parses, even if the text file then cannot be opened; on an unreadable request they stay
// untouched, so callers must preset them.
QStringList CSkeletonSearch::MatchingTextIn(const QString &xml, int *first, int *last, int *limit)
{
    CXDISearchEventParam request;
    if (!CXmlSerializer::FromXml(xml, &request))
        return {};
    *first = request.StartIndex;
    *last = request.EndIndex;
    *limit = request.MaxLimits;
    QString keyword;
    bool caseSensitive = false;
    bool wholeWord = false;
    for (const QString &field : request.Filter.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Without "=" the index is -1, and left(-1) returns the whole field: a bare "WholeWord"
        // becomes a key with an empty value, which reads as off. Only the first "=" splits, so
        // "Keyword=a=b" searches for "a=b".
        const int equals = field.indexOf(QLatin1Char('='));
        const QString key = field.left(equals);
        const QString value = equals < 0 ? QString() : field.mid(equals + 1);
        if (key == QLatin1String("Keyword"))
            keyword = value;
        else if (key == QLatin1String("CaseSensitive"))
            caseSensitive = value == QLatin1String("1");
        else if (key == QLatin1String("WholeWord"))
            wholeWord = value == QLatin1String("1");
    }
    // Escaping makes punctuation in the keyword match literally. With the word boundaries "tea"
    // finds "green tea" but not "steam".
    QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(keyword)),
                            caseSensitive ? QRegularExpression::NoPatternOption
                                          : QRegularExpression::CaseInsensitiveOption);
    QFile file(m_textInPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList matching;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(QLatin1Char(';'));
        if (fields.size() < 3)
            continue;
        bool number = false;
        const int channel = fields.at(0).toInt(&number);
        const QDateTime time = QDateTime::fromString(fields.at(2), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!number || !time.isValid()
            || std::find(request.Channels.begin(), request.Channels.end(), channel) == request.Channels.end())
            continue;
        // fromString yields local time; rebuilding from the same date and clock time marks it as
        // UTC without shifting it. Both ends of the requested range are included.
        const QDateTime at(time.date(), time.time(), Qt::UTC);
        if (at < request.StartTime || at > request.EndTime)
            continue;
        const QString &text = fields.at(1);
        const bool matches = keyword.isEmpty()
            || (wholeWord ? word.match(text).hasMatch()
                          : text.contains(keyword, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive));
        if (matches)
            matching << line.trimmed();
    }
    return matching;
}

// A limit of 0 or less means no cap: 12 matches give 5 with limit 5, and 12 with limit 0.
int CSkeletonSearch::TextInCount(const QString &xml)
{
    SkeletonRecord(QStringLiteral("GetPosEventCount ") + xml);
    int first = 0, last = 0, limit = 0;
    const int found = int(MatchingTextIn(xml, &first, &last, &limit).size());
    return limit > 0 ? std::min(found, limit) : found;
}

QString CSkeletonSearch::TextInPage(const QString &xml)
{
    SkeletonRecord(QStringLiteral("GetPosEvents ") + xml);
    int first = 0, last = 0, limit = 0;
    const QStringList matching = MatchingTextIn(xml, &first, &last, &limit);
    if (first < 0 || last < first)
        return QString();
    // Both indexes count from 0 and are inclusive: 2 to 4 takes three lines. A range past the end
    // gives fewer lines or an empty string.
    return matching.mid(first, last - first + 1).join(QStringLiteral("\r\n"));
}

void CSkeletonLive::Uninitialize()
{
    // Ends the worker for good; jobs posted afterwards are dropped.
    m_worker.Stop();
}

// The file check runs on the caller's thread, but the state changes in a job, in order with other
// work. Draining means that a caller outside the worker returns with m_connected set and the
// connect and event notices already sent.
bool CSkeletonLive::Connect(const QString &xml)
{
    const QString path = SkeletonXmlValue(xml, QStringLiteral("Address"));
    const bool found = !path.isEmpty() && QFileInfo(path).isFile();
    const unsigned long long self = handle();
    m_worker.Post([this, self, path, found] {
        m_path = path;
        m_connected = found;
        NotifyMessage(self, found ? XDI_MSG_CONNECTED : XDI_MSG_DISCONNECTED, 0, 0);
        if (!found)
            return;
        // Each event is a copy, since reserved1 is changed below. The notice points at this copy
        // and at meta, both gone after the iteration, so a receiver must copy what it keeps.
        for (_XDIEVENTDATA event : SkeletonEvents(qEnvironmentVariable("SKELETON_EVENTS"))) {
            // Analytics (14) carry their record, alive for the call only.
            _XDIVCAMETA meta;
            if (event.eventType == 14) {
                SkeletonAnalytics(event.value2 != 0, &meta);
                event.reserved1 = reinterpret_cast<quintptr>(&meta);
            }
            _XDINOTIFYMSG message;
            message.type = XDI_MSG_EVENT;
            message.param1 = reinterpret_cast<quintptr>(&event);
            NotifyMessage(self, &message);
        }
    });
    m_worker.Drain();
    return found;
}

void CSkeletonLive::Disconnect()
{
    // Must come before the post: it ends a playing stream, which Drain would otherwise wait out to
    // the end of its file, and it would discard the disconnect job if called later.
    m_worker.Interrupt();
    const unsigned long long self = handle();
    m_worker.Post([this, self] {
        // The exchange lets only the first of repeated disconnects send a notice.
        const bool was = m_connected.exchange(false);
        m_openChannel = -1;
        if (was)
            NotifyMessage(self, XDI_MSG_DISCONNECTED, 0, 0);
    });
    m_worker.Drain();
}

bool CSkeletonLive::OpenStream(const QString &xml)
{
    if (!m_connected)
        return false;
    // A missing value converts to 0, so a request without StreamDataType is refused, while one
    // without Channel opens channel 0.
    const int types = SkeletonXmlValue(xml, QStringLiteral("StreamDataType")).toInt();
    const int channel = SkeletonXmlValue(xml, QStringLiteral("Channel")).toInt();
    if (types == 0 || channel < 0)
        return false;
    // Set before the job is posted, so IsStreamOpened answers true as soon as this call returns,
    // possibly before the opened notice.
    m_openChannel = channel;
    const unsigned long long self = handle();
    m_worker.Post([this, self, types, channel] {
        _XDIMSGSTREAMPARAM opened;
        opened.channel = channel;
        opened.dataTypeMask = types;
        NotifyMessage(self, XDI_MSG_STREAM_OPENED, reinterpret_cast<quintptr>(&opened), 0);
        // Blocks the worker for the whole stream. The result is not used: a file that fails to
        // open still gives an opened notice followed by a closed one.
        CSkeletonMediaSource::Play(
            m_path, channel, types, [this] { return m_worker.StopRequested(); },
            [this, self](_XDISTREAMDATA *data) { NotifyStream(self, data); });
        // The file has ended (or the stream was closed): the device closes the stream.
        _XDIMSGSTREAMPARAM closed;
        closed.channel = channel;
        closed.dataTypeMask = types;
        // Cleared before the notice, so a receiver that asks IsStreamOpened from it gets false.
        m_openChannel = -1;
        NotifyMessage(self, XDI_MSG_STREAM_CLOSED, reinterpret_cast<quintptr>(&closed), 0);
    });
    return true;
}

// Ignores the channel in the request, as the object has one worker and so one running stream. For
// a caller outside the worker it returns after the running job has ended, closed notice included.
void CSkeletonLive::CloseStream(const QString &)
{
    m_worker.Interrupt();
}

void CSkeletonLive::CloseStreamAll(const QString &)
{
    m_worker.Interrupt();
}

bool CSkeletonLive::IsStreamOpened(const QString &xml)
{
    const int channel = SkeletonXmlValue(xml, QStringLiteral("Channel")).toInt();
    // The first test keeps a request for channel -1 from matching the "none open" value.
    return m_openChannel >= 0 && m_openChannel == channel;
}

bool CSkeletonLive::GetChannelStatus(const QString &, QString *result)
{
    if (!result)
        return false;
    *result = QString();
    return m_connected;
}

// Returns a new[] array of one code point per element with a closing 0, which toUcs4 does not add;
// channel 3 gives 10 characters in 11 elements. No pointer is kept here, so the caller must
// release it with delete[].
unsigned int *CSkeletonLive::GetStreamName(unsigned long long channel)
{
    const QVector<uint> text = QStringLiteral("Skeleton %1").arg(channel).toUcs4();
    auto *name = new unsigned int[static_cast<size_t>(text.size()) + 1];
    std::copy(text.begin(), text.end(), name);
    name[text.size()] = 0;
    return name;
}

bool CSkeletonLive::EnableAudioTwoWay(int on)
{
    m_twoWay = on != 0;
    return m_connected;
}

// Counts the bytes without reading them, and only while two-way audio is on.
bool CSkeletonLive::SetMicData(char *data, int length)
{
    if (!m_twoWay || !data || length <= 0)
        return false;
    m_micBytes += length;
    return true;
}
