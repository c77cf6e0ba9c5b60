#pragma once

// What the soak benchmarks measure of their own process (threads, descriptors and open sockets, from
// /proc/self, beside ProcessFigures.h), their bounds (environment variables, so that a short run can be
// asked for without a rebuild), percentiles, and the checks a run fails when a target is missed.
#include "ProcessFigures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace Soak {

inline int threads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Open descriptors, and among them the sockets.
inline int descriptors(bool socketsOnly = false)
{
    const QDir folder(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (!socketsOnly || entry.symLinkTarget().contains(QLatin1String("socket:")))
            ++count;
    }
    return count;
}

// A bound from the environment (a positive whole number), else `fallback`.
inline int bound(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The heap's bytes held by live allocations in every arena (with the small blocks each thread's cache
// keeps for its next use), and what the arenas hold from the system (the difference is free space the
// allocator keeps): a leak grows the first, fragmentation the second.
inline double heapInUseMB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

inline double heapHeldMB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.arena + info.hblkhd) / (1024.0 * 1024.0);
}

// Each arena's size from the system and the free space inside it (from malloc_info), one line:
// tells the main arena (0, the GUI thread's and the first threads') from the shared others.
inline void printArenas()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    if (!stream)
        return;
    malloc_info(0, stream);
    std::fclose(stream);
    const QByteArray xml(text, int(size));
    std::free(text);
    // The whole report, for the free blocks' sizes, where RURIDURE_SOAK_HEAP_INFO names a folder.
    const QString folder = qEnvironmentVariable("RURIDURE_SOAK_HEAP_INFO");
    if (!folder.isEmpty()) {
        static int reading = 0;
        QFile file(QDir(folder).filePath(QStringLiteral("malloc_info_%1.xml").arg(++reading, 3, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write(xml);
        // And the mappings, to tell which one a growth lies in between two readings.
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QFile copy(QDir(folder).filePath(QStringLiteral("smaps_%1.txt").arg(reading, 3, 10, QLatin1Char('0'))));
        if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(smaps.readAll());
    }
    QByteArray line = "  arenas (held / free MB, free blocks):";
    int from = 0;
    for (;;) {
        const int start = xml.indexOf("<heap nr=\"", from);
        if (start < 0)
            break;
        const int end = xml.indexOf("</heap>", start);
        const QByteArray heap = xml.mid(start, end - start);
        from = end;
        const auto attribute = [&](const char *tag, const char *name) {
            const int at = heap.indexOf(tag);
            if (at < 0)
                return qint64(0);
            const QByteArray key = QByteArray(name) + "=\"";
            const int value = heap.indexOf(key, at) + key.size();
            return heap.mid(value, heap.indexOf('"', value) - value).toLongLong();
        };
        const qint64 held = attribute("<system type=\"current\"", "size");
        const qint64 freeBytes = attribute("<total type=\"fast\"", "size") + attribute("<total type=\"rest\"", "size");
        const qint64 blocks = attribute("<total type=\"fast\"", "count") + attribute("<total type=\"rest\"", "count");
        line += QByteArray(" #") + heap.mid(10, heap.indexOf('"', 10) - 10) + ' '
            + QByteArray::number(double(held) / 1048576.0, 'f', 1) + " / "
            + QByteArray::number(double(freeBytes) / 1048576.0, 'f', 1) + " (" + QByteArray::number(blocks) + ")";
    }
    const int mmap = xml.indexOf("<total type=\"mmap\"", from);
    if (mmap >= 0) {
        const int value = xml.indexOf("size=\"", mmap) + 6;
        line += "; mapped blocks "
            + QByteArray::number(double(xml.mid(value, xml.indexOf('"', value) - value).toLongLong()) / 1048576.0, 'f',
                                 1)
            + " MB";
    }
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// What an anonymous mapping of the address range "start-end" most likely holds: a thread's stack
// (the default 8 MiB; its guard page is a mapping of its own), the heap of one of the allocator's
// other arenas (64 MiB aligned), or anything else (the decoders' pools, large blocks).
inline QByteArray anonymousKind(const QByteArray &range)
{
    const QList<QByteArray> ends = range.split('-');
    bool ok = false;
    const quint64 start = ends.value(0).toULongLong(&ok, 16);
    const quint64 end = ends.value(1).toULongLong(nullptr, 16);
    if (!ok || end <= start)
        return QByteArrayLiteral("[anonymous]");
    constexpr quint64 kStack = 8 * 1024 * 1024;
    constexpr quint64 kArena = 64 * 1024 * 1024;
    if (end - start == kStack)
        return QByteArrayLiteral("[anonymous: thread stacks]");
    if (start % kArena == 0 && end - start <= kArena)
        return QByteArrayLiteral("[anonymous: other arenas]");
    return QByteArrayLiteral("[anonymous: other]");
}

// The resident kilobytes of each mapping of the process by what it maps (a file's path, "[heap]",
// "[stack]", or one of anonymousKind's names), summed over the mappings of one name: where a
// growth of the resident size lies.
inline QMap<QByteArray, qint64> residentByMapping()
{
    QMap<QByteArray, qint64> kilobytes;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return kilobytes;
    QByteArray name;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // A mapping's header: "start-end perms offset dev inode [path]"; its fields follow as "Key: value kB".
        if (!line.contains(':') || line.indexOf(' ') < line.indexOf(':')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            name = fields.size() >= 6 ? fields.mid(5).join(' ') : anonymousKind(fields.value(0));
            continue;
        }
        if (line.startsWith("Rss:"))
            kilobytes[name] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return kilobytes;
}

// Prints the mappings whose resident size changed by at least `leastKB` between two readings.
inline void printMappingChanges(const QMap<QByteArray, qint64> &before, const QMap<QByteArray, qint64> &after,
                                qint64 leastKB = 64)
{
    QMap<QByteArray, qint64> names = before;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        names.insert(it.key(), 0);
    qint64 otherKB = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const qint64 change = after.value(it.key()) - before.value(it.key());
        if (std::abs(change) >= leastKB)
            std::printf("  %+7lld kB resident in %s\n", static_cast<long long>(change), it.key().constData());
        else
            otherKB += change;
    }
    std::printf("  %+7lld kB resident in the other mappings\n", static_cast<long long>(otherKB));
    std::fflush(stdout);
}

struct Resources
{
    double rssMB = 0;
    int threads = 0;
    int descriptors = 0;
    int sockets = 0;
    QMap<QByteArray, qint64> mappings;

    // Freed heap pages go back to the system first: what stays resident is what is still held, not
    // what the allocator keeps for later (its retained size depends on how the frees fell).
    static Resources now()
    {
        malloc_trim(0);
        return {residentMB(), Soak::threads(), Soak::descriptors(), Soak::descriptors(true), residentByMapping()};
    }
};

// The p-th percentile (0..100, nearest rank) of `values`; a value that never came counts as
// infinite, so it shows when more than (100 - p) % of them are missing.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return std::numeric_limits<double>::infinity();
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
    return values[std::min(values.size() - 1, rank > 0 ? rank - 1 : 0)];
}

// The run's verdict: every missed target is printed, and the program's exit status says whether
// any was.
inline bool &failed()
{
    static bool value = false;
    return value;
}

inline void check(bool ok, const char *what, double value, double limit)
{
    std::printf("%s %s: %.3f (limit %.3f)\n", ok ? "CHECK OK    " : "CHECK FAILED", what, value, limit);
    std::fflush(stdout);
    if (!ok)
        failed() = true;
}

} // namespace Soak
