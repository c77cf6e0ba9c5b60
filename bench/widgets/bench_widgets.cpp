// Painting the factory buttons against plain push buttons under Fusion: 100 of each factory kind
// and 100 QPushButtons of the same size, each painted with grab(). The interleaved run reports the
// ratio of a skinned button's paint to a plain one's, per kind.
#include "Widgets/WidgetSkin.h"
#include "Widgets/WidgetFactory.h"
#include "skin/RezeziveD2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kButtons = 100;

QSize sizeOf(int kind)
{
    return kind >= 1 && kind <= 4 ? QSize(110, 30) : QSize(48, 36);
}

std::vector<std::unique_ptr<QWidget>> factoryButtons(int kind)
{
    std::vector<std::unique_ptr<QWidget>> buttons;
    for (int i = 0; i < kButtons; ++i)
        buttons.emplace_back(
            CreateOrviaButton(kind, sizeOf(kind), QStringLiteral("Button"), 21, eImgType_ButtonImage, nullptr));
    return buttons;
}

std::vector<std::unique_ptr<QWidget>> pushButtons(int kind)
{
    std::vector<std::unique_ptr<QWidget>> buttons;
    for (int i = 0; i < kButtons; ++i) {
        auto button = std::make_unique<QPushButton>(QStringLiteral("Button"));
        button->setFixedSize(sizeOf(kind));
        buttons.push_back(std::move(button));
    }
    return buttons;
}

void paintAll(const std::vector<std::unique_ptr<QWidget>> &buttons)
{
    for (const auto &button : buttons) {
        QPixmap picture = button->grab();
        benchmark::DoNotOptimize(picture);
    }
}

void BM_FactoryButtons(benchmark::State &state)
{
    const auto buttons = factoryButtons(int(state.range(0)));
    for (auto _ : state)
        paintAll(buttons);
}

void BM_PushButtons(benchmark::State &state)
{
    const auto buttons = pushButtons(int(state.range(0)));
    for (auto _ : state)
        paintAll(buttons);
}

// Both in one run, interleaved, so that the machine's load weighs on them alike.
void BM_FactoryOverPushButton(benchmark::State &state)
{
    const auto skinned = factoryButtons(int(state.range(0)));
    const auto plain = pushButtons(int(state.range(0)));
    qint64 skinnedTime = 0;
    qint64 plainTime = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        paintAll(skinned);
        skinnedTime += timer.nsecsElapsed();
        timer.restart();
        paintAll(plain);
        plainTime += timer.nsecsElapsed();
    }
    state.counters["ratio"] = plainTime > 0 ? double(skinnedTime) / double(plainTime) : 0.0;
}

} // namespace

BENCHMARK(BM_FactoryButtons)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushButtons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactoryOverPushButton)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto *skin = new GUI_SKIN::RezeziveD2;
    if (!skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0))
        return 1;
    UI::SetCurrentSkin(skin);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UI::SetCurrentSkin(nullptr);
    skin->unloadGui();
    return 0;
}
