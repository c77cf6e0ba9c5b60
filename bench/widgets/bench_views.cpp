// The side-panel tree's filter against Qt's own recursive filtering on the same model, and the
// drop reader over the same model: 100 groups, 1,000 devices, 16,000 channels.
#include "Widgets/PxDragData.h"
#include "Widgets/PxTreeView.h"

#include <QApplication>
#include <QMimeData>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

namespace {

UI::QPxTreeItemModel *model()
{
    static UI::QPxTreeItemModel *tree = [] {
        auto *m = new UI::QPxTreeItemModel;
        for (int g = 0; g < 100; ++g) {
            auto *group = new QStandardItem(QStringLiteral("Site %1").arg(g));
            for (int d = 0; d < 10; ++d) {
                auto *device = new QStandardItem(QStringLiteral("Recorder %1-%2").arg(g).arg(d));
                for (int c = 0; c < 16; ++c)
                    device->appendRow(new QStandardItem(QStringLiteral("Camera %1-%2-%3").arg(g).arg(d).arg(c)));
                group->appendRow(device);
            }
            m->appendRow(group);
        }
        return m;
    }();
    return tree;
}

// Maps every row that stays, as a view that shows the whole filtered tree would.
int walk(const QAbstractItemModel &proxy, const QModelIndex &parent)
{
    int rows = proxy.rowCount(parent);
    const int own = rows;
    for (int r = 0; r < own; ++r)
        rows += walk(proxy, proxy.index(r, 0, parent));
    return rows;
}

// One keystroke: the filter grows from "camera 4" to "camera 42".
template<typename Proxy>
void keystroke(benchmark::State &state, Proxy &proxy)
{
    proxy.setSourceModel(model());
    const QRegularExpression before(QStringLiteral("camera 4"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression after(QStringLiteral("camera 42"), QRegularExpression::CaseInsensitiveOption);
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        proxy.setFilterRegularExpression(before);
        walk(proxy, QModelIndex());
        state.ResumeTiming();
        proxy.setFilterRegularExpression(after);
        shown = walk(proxy, QModelIndex());
    }
    state.counters["rows shown"] = shown;
}

void BM_PxTreeFilterKeystroke(benchmark::State &state)
{
    UI::QPxTreeItemProxyModel proxy;
    keystroke(state, proxy);
}

void BM_QtRecursiveFilterKeystroke(benchmark::State &state)
{
    QSortFilterProxyModel proxy;
    proxy.setDynamicSortFilter(false);
    proxy.setRecursiveFilteringEnabled(true);
    keystroke(state, proxy);
}

void BM_DropRead64(benchmark::State &state)
{
    QModelIndexList indexes;
    for (int i = 0; i < 64; ++i) {
        const QModelIndex group = model()->index((i * 37) % 100, 0);
        const QModelIndex device = model()->index(i % 10, 0, group);
        indexes << model()->index((i * 5) % 16, 0, device);
    }
    QScopedPointer<QMimeData> mime(model()->mimeData(indexes));
    int found = 0;
    for (auto _ : state) {
        found = UI::readPxDragItems(mime.data(), UI::kPxTreeDragFormat, model()).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["items"] = found;
}

} // namespace

BENCHMARK(BM_PxTreeFilterKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtRecursiveFilterKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropRead64)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
