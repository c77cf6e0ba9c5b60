// The recorded-data client against lighttpd serving the search CGI (tests/peers/lighttpd-search.sh):
// the 24-hour one-minute list (24 hour queries on one connection), timed from the command to its
// message, next to curl fetching the same 24 queries on one connection; and how much memory a
// search-mode client holds while it walks. Counters: client_ms, curl_ms, ratio (client / curl,
// aimed at 1.5 at most), client_kib (aimed under 4096).
#include "SearchManager.h"
#include "XDIObjects.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QWaitCondition>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

long RssKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

struct Server
{
    QTemporaryDir dir;
    QProcess process;
    int port = 0;

    bool start()
    {
        if (!dir.isValid())
            return false;
        QDir().mkpath(dir.filePath(QStringLiteral("fixtures")));
        QStringList minutes;
        for (int m = 0; m < 60; ++m)
            minutes << QString::number(m % 2);
        QFile hour(dir.filePath(QStringLiteral("fixtures/get_hour")));
        if (!hour.open(QIODevice::WriteOnly))
            return false;
        hour.write("res=0&year=2021&month=5&day=6&hour=10&minute=0&minute_list=" + minutes.join(',').toLatin1());
        hour.close();
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        process.start(QStringLiteral("/bin/bash"),
                      {QStringLiteral(PEERS_DIR "/lighttpd-search.sh"), dir.path(), QString::number(port)});
        if (!process.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (socket.waitForConnected(200))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    ~Server()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
};

struct Waiter
{
    QMutex mutex;
    QWaitCondition condition;
    int lists = 0;
    long rssDuringWalk = 0;

    static void OnMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
    {
        if (message->type != 57)
            return;
        auto *self = static_cast<Waiter *>(context);
        const long rss = RssKib();
        QMutexLocker locker(&self->mutex);
        self->rssDuringWalk = std::max(self->rssDuringWalk, rss);
        ++self->lists;
        self->condition.wakeAll();
    }
    bool waitFor(int n)
    {
        QMutexLocker locker(&mutex);
        QDeadlineTimer deadline(60000);
        while (lists < n && !deadline.hasExpired())
            condition.wait(&mutex, 100);
        return lists >= n;
    }
};

void BM_MinuteListAgainstCurl(benchmark::State &state)
{
    Server server;
    if (!server.start()) {
        state.SkipWithError("lighttpd did not start");
        return;
    }
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    QStringList urls;
    for (int h = 0; h < 24; ++h)
        urls << QStringLiteral("http://127.0.0.1:%1/playback/search.php?method=get_hour&year=2021&month=5&day=6"
                               "&hour=%2&minute=0")
                    .arg(server.port)
                    .arg(h);

    const long baseline = RssKib();
    CXDISearch owner;
    Waiter waiter;
    owner.RegisterMessageHandler(&Waiter::OnMessage, &waiter);
    auto client = std::make_unique<CSearchManager>(&owner);
    CXDISearchConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = server.port;
    param.AsyncWaitTime = 5000;
    if (!client->Connect(param, false)) {
        state.SkipWithError("no connection");
        return;
    }
    QThread::msleep(500); // past the first keep-alive pair

    double clientMs = 0;
    double curlMs = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        client->AddQueueFromGetRecStatus(1, QDateTime(QDate(2021, 5, 6), QTime(0, 0), Qt::UTC), 24);
        if (!waiter.waitFor(runs + 1)) {
            state.SkipWithError("no list");
            return;
        }
        const double oneClient = double(timer.nsecsElapsed()) / 1e6;
        double oneCurl = 0;
        if (!curl.isEmpty()) {
            QStringList arguments {QStringLiteral("-s")};
            for (const QString &url : urls)
                arguments << QStringLiteral("-o") << QStringLiteral("/dev/null") << url;
            QProcess process;
            timer.restart();
            process.start(curl, arguments);
            process.waitForFinished(60000);
            oneCurl = double(timer.nsecsElapsed()) / 1e6;
        }
        state.SetIterationTime(oneClient / 1e3);
        clientMs += oneClient;
        curlMs += oneCurl;
        ++runs;
        QThread::msleep(150); // the worker's pause after a command
    }
    state.counters["client_ms"] = clientMs / runs;
    state.counters["curl_ms"] = curl.isEmpty() ? -1 : curlMs / runs;
    state.counters["ratio"] = curl.isEmpty() || curlMs <= 0 ? -1 : clientMs / curlMs;
    state.counters["client_kib"] = double(waiter.rssDuringWalk - baseline);
}
BENCHMARK(BM_MinuteListAgainstCurl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
