// Throughput of the device table in rows per second: writing 1,000 recorders with two channels
// each in one list insert, and reading them all back.
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// Measures bulk writes and full reads of the device table through QConfigDatabase. Both benchmarks
// open their own CBenchDatabase in a fresh temporary folder and use the nested records from
// makeRecorders(): the insert benchmark writes them in each iteration, the read benchmark stores
// them once and then only selects. Both turn iterations into rows with kRows, so the two figures
// can be compared.
constexpr int kRecorders = 1000;
constexpr int kChannelsPerRecorder = 2;
// A recorder counts as a row beside its channels: 1000 * (1 + 2) = 3000 rows.
constexpr int kRows = kRecorders * (1 + kChannelsPerRecorder);

TySpDeviceInfo makeDevice(const QString &name, PX_DEVICE_TYPE type, int channel)
{
    TySpDeviceInfo device(new DEVICE_INFO());
    device->SetDeviceType(type);
    device->SetDeviceName(name);
    device->SetDeviceChannel(channel);
    device->SetAddress(QStringLiteral("192.0.2.1"));
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("password"));
    device->SetStreamUrlXml(QStringLiteral("<Streams><Stream key=\"0\" url=\"rtsp://192.0.2.1/0\"/></Streams>"));
    device->SetConfigTxt(QStringLiteral("model=NVR\nchannels=2"));
    return device;
}

// The list holds only the recorders, with the channels hanging in childDevices. One insert call
// therefore receives 1000 entries that stand for 3000 rows, while the read side expects a flat
// list of 3000.
QList<TySpDeviceInfo> makeRecorders()
{
    QList<TySpDeviceInfo> recorders;
    for (int i = 0; i < kRecorders; ++i) {
        TySpDeviceInfo recorder = makeDevice(QStringLiteral("Recorder %1").arg(i), PX_DEVICE_DOROZE_NVR, 0);
        // Channels count from 1; the recorder itself carries channel 0.
        for (int channel = 1; channel <= kChannelsPerRecorder; ++channel)
            recorder->childDevices << makeDevice(QStringLiteral("Channel %1").arg(channel), PX_DEVICE_DOROZE_NVR_CAM,
                                                 channel);
        recorders << recorder;
    }
    return recorders;
}

struct CBenchDatabase
{
    // Declared before db so that it is destroyed after it: the database object goes first, then
    // the folder with its file.
    QTemporaryDir dir;
    std::unique_ptr<Database::QConfigDatabase> db;

    bool open()
    {
        db = std::make_unique<Database::QConfigDatabase>(nullptr, QStringLiteral(LEDGERIX_LIBRARY));
        if (!dir.isValid()
            || !db->initLedgerix(dir.filePath(Database::QConfigDatabase::kFileName), QStringLiteral("QSQLITE"), {}, {},
                                 {}, {}))
            return false;
        db->createTable();
        return true;
    }
};

void BM_InsertRecordersWithChannels(benchmark::State &state)
{
    CBenchDatabase bench;
    if (!bench.open()) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const QList<TySpDeviceInfo> recorders = makeRecorders();
    // The same record objects are inserted in every iteration. The table is emptied first with the
    // clock stopped, so that each timed insert starts from an empty table and the deletion does
    // not count.
    for (auto _ : state) {
        state.PauseTiming();
        bench.db->deleteAllTblDevices();
        state.ResumeTiming();
        if (!bench.db->insertTblDevices(recorders)) {
            state.SkipWithError("the list insert failed");
            return;
        }
    }
    // kIsRate divides the total by the elapsed time, which UseRealTime() makes wall time: 10
    // iterations in 2 s give 30000 / 2 = 15000 rows per second.
    state.counters["rows_per_second"]
        = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertRecordersWithChannels)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadRecordersWithChannels(benchmark::State &state)
{
    CBenchDatabase bench;
    if (!bench.open() || !bench.db->insertTblDevices(makeRecorders())) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    // The list is new in each iteration, so building and releasing its records is part of the read
    // time. The size check stops a partial read from being reported as a fast one.
    for (auto _ : state) {
        QList<TySpDeviceInfo> devices;
        if (!bench.db->selectTblDevices(devices) || devices.size() != kRows) {
            state.SkipWithError("the full read failed");
            return;
        }
        benchmark::DoNotOptimize(devices);
    }
    state.counters["rows_per_second"]
        = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadRecordersWithChannels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the records are QObjects
    benchmark::Initialize(&argc, argv);
    // A mistyped benchmark option ends the program with 1 instead of being ignored.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
