// The Status tab's device list refreshed over 1,000 recorders of 16 channels each (two passes of
// the panel's ChangeDeviceInfo, as the status poller asks them) against the same ten texts per row
// set twice in a plain QStandardItemModel shown in a QTreeView (target: at most twice the time).
// Both are shown. Runs offscreen unless a platform is given, from the program's folder (the skin
// plug-in beside it). Prints both times and the ratio; a missed target prints "CHECK FAILED" and
// ends the program with status 1. DEVICELIST_RUNS asks for fewer (or more) runs than three.
// Measured on a machine under a load of 40 to 100 on 15 cores: ratio 2.3 to 3.0 (the two refreshes
// 0.24 to 0.36 s, the plain model 0.10 to 0.13 s), over the target; while every look-up walked the
// tree, 896 s for the two refreshes (one run, ratio about 7,800).
#include "DeviceListSupport.h"
#include "EventListSupport.h"
#include "SkinLoader.h"
#include "SoakFigures.h"
#include "TestContainer.h"

#include "ListPanels/StatusPanel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRecorders = 1000;
constexpr int kChannels = 16;
constexpr int kColumns = 10;
constexpr int kRuns = 3;
constexpr double kTargetRatio = 2.0;

TestContainer g_container;

bool fillHub()
{
    if (!AddHubUser(QStringLiteral("admin"), 8191, true))
        return false;
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("admin"), false);
    qint64 index = 1;
    for (int r = 0; r < kRecorders; ++r) {
        TySpDeviceInfo recorder = AddHubDevice(PX_DEVICE_NVR, QStringLiteral("NVR %1").arg(r), index++);
        if (!recorder)
            return false;
        recorder->SetModelName(QStringLiteral("NVR-16"));
        recorder->SetFirmwareVersion(QStringLiteral("2.1.%1").arg(r % 10));
        SetLiveStatus(recorder, {true, true, r % 2 == 0, 0, 0, QString(), QString()});
        for (int c = 0; c < kChannels; ++c) {
            TySpDeviceInfo channel
                = AddHubDevice(PX_DEVICE_CHILD_CAMERA, QStringLiteral("NVR %1 CH %2").arg(r).arg(c + 1), index++,
                               recorder->GetDeviceIndex());
            if (!channel)
                return false;
            channel->SetDeviceChannel(c);
            recorder->childDevices << channel;
            SetLiveStatus(channel, {true, true, c % 3 == 0, 2048 + c, 30, QStringLiteral("1920x1080"),
                                    QStringLiteral("H264")});
        }
    }
    return true;
}

// The texts a row of the list shows, for the plain model.
QList<QStandardItem *> plainRow(int recorder, int channel)
{
    QList<QStandardItem *> row;
    row << new QStandardItem(channel < 0 ? QStringLiteral("NVR %1").arg(recorder)
                                         : QStringLiteral("NVR %1 CH %2").arg(recorder).arg(channel + 1));
    row << new QStandardItem(QStringLiteral("NVR-16")) << new QStandardItem(QStringLiteral("127.0.0.1"))
        << new QStandardItem(QStringLiteral("-")) << new QStandardItem(QStringLiteral("2048"))
        << new QStandardItem(QStringLiteral("30")) << new QStandardItem(QStringLiteral("1920x1080"))
        << new QStandardItem(QStringLiteral("H264")) << new QStandardItem(QStringLiteral("Yes"))
        << new QStandardItem(QStringLiteral("2.1.0"));
    return row;
}

void BM_DeviceList(benchmark::State &state)
{
    if (!g_container.m_pSkinEntry) {
        state.SkipWithError("no skin");
        return;
    }
    double panel = 0;
    double devices = 0;
    double panelFirst = 0; // of the best run: its first pass
    double panelMade = 0; // and the panel's making, which fills the list
    double plain = 0;
    const int runs = Soak::bound("DEVICELIST_RUNS", kRuns);
    for (auto _ : state) {
        // The best of three runs of each, taken in turn, so that neither carries the first-use costs.
        panel = plain = 1e9;
        for (int run = 0; run < runs; ++run) {
            {
                QElapsedTimer timer;
                timer.start();
                // The panel fills its list when it is made; the passes measured refresh it.
                REZEZIVED2::StatusPanel status(QGlobalConfig::GetInstance(), nullptr, &g_container, nullptr, 0);
                const double made = double(timer.nsecsElapsed()) / 1e9;
                status.resize(1300, 700);
                status.show();
                QApplication::processEvents();
                timer.restart();
                status.ChangeDeviceInfo(true);
                const double firstPass = double(timer.nsecsElapsed()) / 1e9;
                status.ChangeDeviceInfo(false);
                QApplication::processEvents();
                const double both = double(timer.nsecsElapsed()) / 1e9;
                if (both < panel) {
                    panel = both;
                    panelFirst = firstPass;
                    panelMade = made;
                }
                devices = status.counterText(REZEZIVED2::StatusPanel::AllDevices).toDouble();
                state.counters["panel_devices"] = devices;
            }
            {
                QStandardItemModel model(0, kColumns);
                QTreeView tree;
                tree.setModel(&model);
                tree.resize(1300, 700);
                tree.show();
                QApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                for (int pass = 0; pass < 2; ++pass) {
                    model.removeRows(0, model.rowCount());
                    for (int r = 0; r < kRecorders; ++r) {
                        QList<QStandardItem *> top = plainRow(r, -1);
                        for (int c = 0; c < kChannels; ++c)
                            top.first()->appendRow(plainRow(r, c));
                        model.appendRow(top);
                    }
                }
                QApplication::processEvents();
                plain = std::min(plain, double(timer.nsecsElapsed()) / 1e9);
                state.counters["plain_rows"] = model.rowCount();
            }
        }
    }
    state.counters["panel_s"] = panel;
    state.counters["plain_s"] = plain;
    const double ratio = plain > 0 ? panel / plain : 0;
    state.counters["ratio"] = ratio;
    std::printf("device list, two refreshes of %d rows: panel %.3f s (first pass %.3f s; made and filled in %.3f s), "
                "plain model %.3f s, ratio %.2f (best of %d)\n",
                kRecorders * (kChannels + 1), panel, panelFirst, panelMade, plain, ratio, runs);
    Soak::check(devices == kRecorders, "devices the panel counts", devices, kRecorders);
    Soak::check(plain > 0 && ratio <= kTargetRatio, "panel / plain model", ratio, kTargetRatio);
}

BENCHMARK(BM_DeviceList)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    if (!skin)
        qWarning("no skin: %s", qPrintable(error));
    g_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    if (skin && !fillHub())
        qWarning("the hub refused the devices");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return Soak::failed() ? 1 : 0;
}
