// loadGui against decoding the same picture files, in the same number, with QImageReader: the
// skin's own cost on top of decoding (fonts, pixmaps, icons, records) shows as the ratio.
#include "skin/RezeziveD2.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

// Keeps what it decoded, as the skin keeps its pictures: memory fresh from the system costs
// both sides alike.
QVector<QImage> decodeAll(const QStringList &paths)
{
    QVector<QImage> images;
    images.reserve(paths.size());
    for (const QString &path : paths) {
        QImageReader reader(path);
        images.push_back(reader.read());
    }
    return images;
}

void loadOnce()
{
    auto *skin = new GUI_SKIN::RezeziveD2;
    const bool loaded = skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    benchmark::DoNotOptimize(loaded);
    skin->unloadGui();
}

void BM_LoadGui(benchmark::State &state)
{
    for (auto _ : state)
        loadOnce();
}

void BM_DecodeSameFiles(benchmark::State &state)
{
    const QStringList paths = GUI_SKIN::RezeziveD2::picturePaths();
    for (auto _ : state) {
        QVector<QImage> images = decodeAll(paths);
        state.PauseTiming();
        images.clear();
        state.ResumeTiming();
    }
    state.counters["files"] = paths.size();
}

// Both in one run, interleaved, so that the machine's load weighs on them alike.
void BM_LoadGuiOverDecode(benchmark::State &state)
{
    const QStringList paths = GUI_SKIN::RezeziveD2::picturePaths();
    qint64 load = 0;
    qint64 decode = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        loadOnce();
        load += timer.nsecsElapsed();
        timer.restart();
        const QVector<QImage> images = decodeAll(paths);
        decode += timer.nsecsElapsed();
        benchmark::DoNotOptimize(images.size());
    }
    state.counters["ratio"] = decode > 0 ? double(load) / double(decode) : 0.0;
}

} // namespace

BENCHMARK(BM_LoadGui)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSameFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGuiOverDecode)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

namespace {

// What loadGui spends on the fonts alone.
void BM_RegisterFonts(benchmark::State &state)
{
    for (auto _ : state) {
        for (const char *file : {":/RezeziveD2/fonts/NanumGothic.ttf", ":/RezeziveD2/fonts/NanumGothicBold.ttf"})
            benchmark::DoNotOptimize(QFontDatabase::addApplicationFont(QString::fromLatin1(file)));
    }
}

// Building the pictures as pixmaps, without records and icons.
void BM_PixmapsOfTheSameFiles(benchmark::State &state)
{
    const QStringList paths = GUI_SKIN::RezeziveD2::picturePaths();
    for (auto _ : state) {
        for (const QString &path : paths) {
            QPixmap pixmap(path);
            benchmark::DoNotOptimize(pixmap);
        }
    }
}

} // namespace

BENCHMARK(BM_RegisterFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmapsOfTheSameFiles)->Unit(benchmark::kMillisecond);
