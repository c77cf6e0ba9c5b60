// The GUI thread's time for one pass of the Devices page's status poll over 50 and over 500
// registered devices, one in five a recorder of 16 channels, all answering at once from a loopback
// web server on a thread of its own (the newer configuration form, so that no login check runs).
// What is timed is the GUI thread's CPU time from the poller's start to the last device's result on
// its row: the pass's list, each device's copy at its turn and each result applied. The per-device
// figure ("gui_us_per_device") is the one to compare between the two sizes: the target is a pass
// whose GUI work grows no faster than the device count, at most twice the per-device time at 500
// as at 50; a missed target prints "CHECK FAILED" and ends the program with status 1. Runs
// offscreen unless a platform is given, from the program's folder (the skin plug-in beside it).
// Measured on a machine under a load of about 30 on 15 cores: 70 to 104 us a device at 50 and 68
// to 91 us at 500 (3.5 to 5 ms and 34 to 45 ms a pass, ratio 0.9 to 1.0); while each turn's copy
// walked every row and channel, 1.08 ms a device at 50 and 7.7 ms at 500 (54 ms and 3.8 s a pass,
// ratio 7.1), and the pass's wall time at 500 was 28.6 s in place of 6 to 8 s, as every channel
// had a turn of its own.
#include "ListenerThread.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Device/DeviceType.h"
#include "Setup/Device/PollingCameraStatus.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMap>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int kChannels = 16;
constexpr int kRecorderEvery = 5;
constexpr int kSmall = 50;
constexpr int kLarge = 500;
constexpr double kTargetRatio = 2.0;
constexpr qint64 kPassLimitMs = 120000;
const QString kFirmware = QStringLiteral("4.2.0");

TestContainer g_container;
// The per-device GUI time of each size run, in us.
QMap<int, double> g_perDevice;

// Every request gets the newer configuration form with a firmware line, which the poll reads from
// "/cgi-bin/config.cgi" and takes without a login check.
class ConfigDevice : public ListenerThread
{
protected:
    void serve(QTcpSocket *socket) override
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                return;
            socket->readAll();
            const QByteArray body = "ver=2\nfirmware=" + kFirmware.toLatin1() + "\n";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
};

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_SetupPollPass(benchmark::State &state)
{
    const int devices = int(state.range(0));
    ConfigDevice server;
    const quint16 port = server.start();

    QSetupDeviceTreeView tree(nullptr, 0, &g_container);
    if (!tree.AddModel(QStringLiteral("all"), true)) {
        state.SkipWithError("the tree has no models (no skin?)");
        return;
    }
    int serial = 0;
    int channels = 0;
    TySpDeviceInfo last;
    for (int i = 0; i < devices; ++i) {
        const bool recorder = i % kRecorderEvery == 0;
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetDeviceType(recorder ? PX_DEVICE_DOROZE_NVR : PX_DEVICE_DOROZE_CAMERA);
        device->SetGuid(QStringLiteral("{device-%1}").arg(++serial));
        device->SetDeviceName(QStringLiteral("Device %1").arg(i));
        device->SetAddress(QStringLiteral("127.0.0.1"));
        device->SetHTTPPort(port);
        device->SetLoginID(QStringLiteral("admin"));
        device->SetLoginPassword(QStringLiteral("secret"));
        tree.insertDeviceAllItem(device, 1);
        for (int c = 0; recorder && c < kChannels; ++c) {
            TySpDeviceInfo channel(new DEVICE_INFO);
            channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
            channel->SetGuid(QStringLiteral("{device-%1}").arg(++serial));
            channel->SetDeviceChannel(c);
            channel->SetParentGuid(device->GetGuid());
            device->childDevices.append(channel);
            tree.insertDeviceAllItem(device, channel);
            ++channels;
        }
        last = device;
    }
    if (HasChildDevice(last->GetDeviceType())) {
        state.SkipWithError("the last device must be a camera, whose result ends the pass");
        return;
    }

    double gui = 0;
    double wall = 0;
    bool failed = false;
    for (auto _ : state) {
        last->SetFirmwareVersion(QString());
        QElapsedTimer clock;
        clock.start();
        const double start = threadSeconds();
        auto poller = std::make_unique<QPollingCameraStatus>(nullptr);
        poller->SetDeviceTreePtr(&tree);
        poller->start();
        // The pass goes in row order, so the last device's result ends it; the timer wakes the
        // loop to give up on a pass that never ends.
        QTimer wake;
        wake.start(1000);
        const QDeadlineTimer deadline(kPassLimitMs);
        while (last->GetFirmwareVersion() != kFirmware && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (last->GetFirmwareVersion() != kFirmware) {
            state.SkipWithError("the pass did not end");
            failed = true;
            break;
        }
        const double spent = threadSeconds() - start;
        wall += double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(spent);
        gui += spent;
        poller->StopAndWait(ULONG_MAX);
        poller.reset();
        QCoreApplication::sendPostedEvents();
    }
    if (failed)
        return;
    const double passes = double(state.iterations());
    state.counters["devices"] = devices;
    state.counters["channels"] = channels;
    state.counters["gui_us_per_device"] = gui / passes / devices * 1e6;
    g_perDevice.insert(devices, gui / passes / devices * 1e6);
    state.counters["pass_wall_s"] = wall / passes;
}

} // namespace

// A pass at 500 devices takes seconds of wall time (10 ms between devices, as the poll rests), so
// the runs are counted, not timed.
BENCHMARK(BM_SetupPollPass)->Arg(kSmall)->Arg(kLarge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    g_container.m_pSkinEntry = loadSkin(0, &error);
    if (!g_container.m_pSkinEntry) {
        std::fprintf(stderr, "no skin: %s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!g_perDevice.contains(kSmall) || !g_perDevice.contains(kLarge) || g_perDevice.value(kSmall) <= 0)
        return 0;
    const double ratio = g_perDevice.value(kLarge) / g_perDevice.value(kSmall);
    std::printf("GUI time per device at %d devices over that at %d: %.2f (target: at most %.1f)\n", kLarge, kSmall,
                ratio, kTargetRatio);
    if (ratio > kTargetRatio) {
        std::printf("CHECK FAILED\n");
        return 1;
    }
    return 0;
}
