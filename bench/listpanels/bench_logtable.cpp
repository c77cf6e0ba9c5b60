// The Log tab's table under a full search: 10,000 activity-log rows put into the panel's table
// (the search result table in its log mode over the common model, row by row as the panel does,
// each row tested against the rows already there) against the same five texts appended to a plain
// QStandardItemModel in a QTableView (target: at most twice the time). Both tables are shown.
// Runs offscreen unless a platform is given, from the program's folder (the skin plug-in beside
// it). Measured: ratio 1.2 to 1.5 (the panel's table 24 to 33 ms); while every
// insertion still walked the rows for the same sequence number, about 100 (1.5 s).
#include "Config/GlobalConfig.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/SearchTblView.h"
#include "SkinLoader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kRuns = 3;

std::vector<ActiveTblLogData> logRows()
{
    std::vector<ActiveTblLogData> rows;
    rows.reserve(kRows);
    const QDateTime newest = QDateTime::currentDateTime();
    for (int i = 0; i < kRows; ++i) {
        ActiveTblLogData data;
        data.dtTime = newest.addSecs(-i);
        data.strName = QStringLiteral("camera %1").arg(i % 64);
        data.strUser = QStringLiteral("admin");
        data.strLog = QStringLiteral("Device Connected");
        data.strAbout = QStringLiteral("row %1").arg(i);
        data.nSequence = kRows - i;
        rows.push_back(data);
    }
    return rows;
}

void BM_LogTable(benchmark::State &state)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    if (!skin) {
        state.SkipWithError("no skin");
        return;
    }
    const std::vector<ActiveTblLogData> rows = logRows();
    double panel = 0;
    double plain = 0;
    for (auto _ : state) {
        // The best of three runs of each, taken in turn, so that neither carries the first-use costs.
        panel = plain = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            {
                QSearchTblView table(nullptr, skin, false, 9);
                QCommonTblListModel model(nullptr, 5, 9, skin);
                table.changeViewMode(9, &model);
                table.resize(1000, 600);
                table.show();
                QApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                int row = 0;
                for (const ActiveTblLogData &data : rows)
                    if (table.InsertItem(row, data))
                        ++row;
                QApplication::processEvents();
                panel = std::min(panel, double(timer.nsecsElapsed()) / 1e9);
                state.counters["panel_rows"] = model.rowCount();
            }
            {
                QStandardItemModel model(0, 5);
                QTableView table;
                table.setModel(&model);
                table.resize(1000, 600);
                table.show();
                QApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                for (const ActiveTblLogData &data : rows)
                    model.appendRow({new QStandardItem(data.dtTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                                     new QStandardItem(data.strName), new QStandardItem(data.strUser),
                                     new QStandardItem(data.strLog), new QStandardItem(data.strAbout)});
                QApplication::processEvents();
                plain = std::min(plain, double(timer.nsecsElapsed()) / 1e9);
                state.counters["plain_rows"] = model.rowCount();
            }
        }
    }
    state.counters["panel_s"] = panel;
    state.counters["plain_s"] = plain;
    state.counters["ratio"] = plain > 0 ? panel / plain : 0;
}

BENCHMARK(BM_LogTable)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
