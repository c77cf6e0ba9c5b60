// How much of the GUI thread a resize rubber band takes while the user holds it still: the share
// of wall time the thread spends on the CPU over 5 s with the band showing. Runs offscreen unless
// a platform is given.
#include "Widgets/PxFramelessHelper.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <ctime>

namespace {

double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void BM_RubberBandHeldStill(benchmark::State &state)
{
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    PxFramelessHelper helper;
    helper.activateOn(&window);
    helper.setWidgetMovable(false);
    helper.setWidgetResizable(true);
    helper.useRubberBandOnMove(false);
    helper.useRubberBandOnResize(true);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(397, 150));
    QTest::mouseMove(window.windowHandle(), QPoint(420, 150));
    if (!helper.isCurrentRubberBandStatus()) {
        state.SkipWithError("no rubber band");
        return;
    }
    double share = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = threadCpuSeconds();
        loop.exec();
        share = (threadCpuSeconds() - cpuStart) / (double(wall.nsecsElapsed()) / 1e9);
    }
    state.counters["gui_cpu_share_percent"] = share * 100.0;
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(420, 150));
}

BENCHMARK(BM_RubberBandHeldStill)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
