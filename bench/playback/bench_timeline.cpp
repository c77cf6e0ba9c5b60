// The time line's background painted over a one-day view 1920 px wide with sixteen channels of
// per-minute records (each channel recorded in stretches of its own), against a plain QPainter loop
// that draws the same ticks, labels, captions and recording runs from precomputed positions. Both
// run interleaved in one benchmark, which reports the ratio of the item's paint to the loop's.
#include "PlayBackCtrlManager.h"
#include "TimeLineBKGraphicsItem.h"

#include "skin/RezeziveD2.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 83;
constexpr int kChannels = 16;
constexpr unsigned long long kStart = 1772409600; // 2026-03-02 00:00 UTC
constexpr unsigned long long kSpan = 86400;

GUI_SKIN::RezeziveD2 *g_skin = nullptr;

// Channel c records minutes 40 + c to 55 of every hour: 24 runs in all, and an unrecorded minute
// is looked up in all sixteen channels.
std::vector<std::vector<int>> Minutes()
{
    std::vector<std::vector<int>> values(kChannels, std::vector<int>(1440, 0));
    for (int c = 0; c < kChannels; ++c)
        for (int m = 0; m < 1440; ++m)
            values[size_t(c)][size_t(m)] = m % 60 >= 40 + c && m % 60 < 56 ? 1 : 0;
    return values;
}

struct Line
{
    double x;
    int top;
};
struct Text
{
    QPointF at;
    QString text;
    const QFont *font;
    const QPen *pen;
};

// What the background draws for this view, worked out once: the 600 s entry of the tick table
// (1 day over 240 eight-pixel steps), labels every hour, majors every two.
struct Plain
{
    QFont caption, major, minor;
    QPen bright, tick, dim;
    QPixmap record;
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<QRect> runs;

    explicit Plain(ZUDPlayBackCtrlManager &manager)
        : caption(*g_skin->get_font(12))
        , major(*g_skin->get_font(13))
        , minor(*g_skin->get_font(14))
        , bright(*g_skin->get_define_color(15), 1, Qt::SolidLine, Qt::FlatCap)
        , tick(*g_skin->get_define_color(9), 1, Qt::SolidLine, Qt::FlatCap)
        , dim(*g_skin->get_define_color(4), 1, Qt::SolidLine, Qt::FlatCap)
        , record(*g_skin->get_pixmap_image(7)->image)
    {
        const double p = double(kWidth) / kSpan;
        texts.push_back({QPointF(0, 10), TimeLineBKGraphicsItem::dateText(kStart), &caption, &dim});
        for (unsigned long long t = kStart; t <= kStart + kSpan; t += 600) {
            const double x = double(t - kStart) * p;
            if (t % 7200 == 0) {
                texts.push_back(
                    {QPointF(int(x), 26), TimeLineBKGraphicsItem::displayFormText(t, 600), &major, &bright});
                lines.push_back({x, 33});
            } else if (t % 3600 == 0) {
                texts.push_back({QPointF(int(x), 37), TimeLineBKGraphicsItem::displayFormText(t, 600), &minor, &dim});
                lines.push_back({x, 42});
            } else {
                lines.push_back({x, 50});
            }
        }
        texts.push_back({QPointF(kWidth, 10), TimeLineBKGraphicsItem::dateText(kStart + kSpan), &caption, &dim});
        bool on = false;
        double from = 0;
        for (unsigned long long t = kStart; t < kStart + kSpan; t += 60) {
            const bool recorded = manager.getDevice1MinRecInfo(-1, t, nullptr) != 0;
            if (recorded && !on)
                from = double(t - kStart) * p;
            if (!recorded && on)
                runs.push_back(QRect(int(from), 60, int(double(t - kStart) * p - from), 21));
            on = recorded;
        }
        if (on)
            runs.push_back(QRect(int(from), 60, int(kWidth - from), 21));
    }

    void paint(QPainter *painter) const
    {
        painter->setPen(tick);
        for (const Line &line : lines)
            painter->drawLine(QLineF(line.x, line.top, line.x, 60));
        for (const Text &text : texts) {
            painter->setFont(*text.font);
            painter->setPen(*text.pen);
            painter->drawText(text.at, text.text);
        }
        for (const QRect &run : runs)
            painter->drawPixmap(run, record);
    }
};

void BM_BackgroundOverPlainLoop(benchmark::State &state)
{
    ZUDPlayBackCtrlManager manager;
    manager.storeRecInfo(ZUDPlayBackCtrlManager::kMinuteGrain, kStart, 24, Minutes());
    TimeLineBKGraphicsItem item(&manager, g_skin, kStart, kStart + kSpan);
    item.updateRect(QRectF(0, 0, kWidth, kHeight));
    const Plain plain(manager);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    qint64 itemTime = 0;
    qint64 plainTime = 0;
    for (auto _ : state) {
        image.fill(Qt::black);
        QElapsedTimer timer;
        timer.start();
        {
            QPainter painter(&image);
            item.paint(&painter, nullptr, nullptr);
        }
        itemTime += timer.nsecsElapsed();
        image.fill(Qt::black);
        timer.restart();
        {
            QPainter painter(&image);
            plain.paint(&painter);
        }
        plainTime += timer.nsecsElapsed();
    }
    state.counters["runs"] = double(plain.runs.size());
    state.counters["item_us"] = double(itemTime) / 1000.0 / double(state.iterations());
    state.counters["plain_us"] = double(plainTime) / 1000.0 / double(state.iterations());
    state.counters["ratio"] = plainTime > 0 ? double(itemTime) / double(plainTime) : 0.0;
}

} // namespace

BENCHMARK(BM_BackgroundOverPlainLoop)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_skin = new GUI_SKIN::RezeziveD2;
    if (!g_skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_skin->unloadGui();
    return 0;
}
