#pragma once

// What a benchmark reads of its own process: CPU time (its own or its ended children's), the
// resident size, and a wait that keeps the event loop turning.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// Seconds of user and system time of RUSAGE_SELF or RUSAGE_CHILDREN.
inline double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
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
    };
    QMap<int, Thread> threads;

    static ThreadTimes now()
    {
        ThreadTimes times;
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
            times.threads.insert(tid.toInt(), thread);
        }
        return times;
    }

    // Prints the `most` names that took the most CPU since `before`, with their thread count.
    void printSince(const ThreadTimes &before, const char *stretch, int most = 12) const
    {
        QMap<QByteArray, QPair<double, int>> byName;
        for (auto it = threads.cbegin(); it != threads.cend(); ++it) {
            const double start = before.threads.contains(it.key()) ? before.threads.value(it.key()).seconds : 0;
            QPair<double, int> &sum = byName[it.value().name];
            sum.first += it.value().seconds - start;
            sum.second += 1;
        }
        std::vector<std::pair<double, QByteArray>> sorted;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            sorted.emplace_back(it.value().first, it.key());
        std::sort(sorted.rbegin(), sorted.rend());
        std::printf("%s: CPU by thread name\n", stretch);
        for (size_t i = 0; i < sorted.size() && int(i) < most; ++i)
            std::printf("  %-16s %3d threads %7.3f s\n", sorted[i].second.constData(),
                        byName.value(sorted[i].second).second, sorted[i].first);
        std::fflush(stdout);
    }
};
