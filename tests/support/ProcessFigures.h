#pragma once

// What a benchmark reads of its own process: CPU time (its own or its ended children's), the
// resident size, and a wait that keeps the event loop turning.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// The median of a benchmark's rounds (0 for none).
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds of user and system time of RUSAGE_SELF or RUSAGE_CHILDREN.
inline double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Seconds of user and system time a running process `pid` has used so far (0 when it is gone).
inline double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold spaces: the fields counted after its closing one, where
    // utime and stime are the 12th and 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The resident size of this process, or of the running process `pid` (0 when it is gone).
inline double residentMB(qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Runs the event loop for `ms` as the program's own loop runs: asleep until an event comes (a
// loop of short waits would wake the thread a hundred times a second and count that as the
// program's CPU time).
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The CPU time of each of the process's threads so far, by thread id, with the thread's name: a
// benchmark prints where a stretch's time went (threads named alike are summed).
struct ThreadTimes
{
    struct Thread
    {
        QByteArray name;
        double seconds = 0;
        qint64 slices = 0; // times the thread was put on a processor: its wake-ups, near enough
    };
    QMap<int, Thread> threads;
    double at = 0; // CLOCK_MONOTONIC seconds, the clock `perf record -k CLOCK_MONOTONIC` stamps with

    static ThreadTimes now()
    {
        ThreadTimes times;
        timespec monotonic {};
        clock_gettime(CLOCK_MONOTONIC, &monotonic);
        times.at = double(monotonic.tv_sec) + double(monotonic.tv_nsec) / 1e9;
        const double tick = double(sysconf(_SC_CLK_TCK));
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // "tid (name) state ...": the name may hold spaces and parentheses, the fields follow
            // the last ')'; user and system time are the 12th and 13th of them.
            const int open = line.indexOf('(');
            const int close = line.lastIndexOf(')');
            if (open < 0 || close < open)
                continue;
            const QList<QByteArray> fields = line.mid(close + 2).split(' ');
            if (fields.size() < 13)
                continue;
            Thread thread;
            thread.name = line.mid(open + 1, close - open - 1);
            thread.seconds = (fields.at(11).toDouble() + fields.at(12).toDouble()) / tick;
            // "run-ns wait-ns slices": finer than the clock ticks above, where the kernel keeps it.
            QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
            if (schedstat.open(QIODevice::ReadOnly)) {
                const QList<QByteArray> sched = schedstat.readAll().trimmed().split(' ');
                if (sched.size() >= 3) {
                    thread.seconds = sched.at(0).toDouble() / 1e9;
                    thread.slices = sched.at(2).toLongLong();
                }
            }
            times.threads.insert(tid.toInt(), thread);
        }
        return times;
    }

    // Prints the `most` names that took the most CPU since `before`, with their thread count.
    void printSince(const ThreadTimes &before, const char *stretch, int most = 12) const
    {
        struct Sum
        {
            double seconds = 0;
            int count = 0;
            qint64 slices = 0;
        };
        QMap<QByteArray, Sum> byName;
        for (auto it = threads.cbegin(); it != threads.cend(); ++it) {
            const Thread start = before.threads.value(it.key());
            Sum &sum = byName[it.value().name];
            sum.seconds += it.value().seconds - start.seconds;
            sum.slices += it.value().slices - start.slices;
            sum.count += 1;
        }
        std::vector<std::pair<double, QByteArray>> sorted;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            sorted.emplace_back(it.value().seconds, it.key());
        std::sort(sorted.rbegin(), sorted.rend());
        std::printf("%s: CPU by thread name (monotonic clock %.3f to %.3f s)\n", stretch, before.at, at);
        for (size_t i = 0; i < sorted.size() && int(i) < most; ++i) {
            const Sum sum = byName.value(sorted[i].second);
            std::printf("  %-16s %3d threads %7.3f s %8lld wake-ups\n", sorted[i].second.constData(), sum.count,
                        sum.seconds, static_cast<long long>(sum.slices));
        }
        std::fflush(stdout);
    }
};
