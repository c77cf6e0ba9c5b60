#include "ReadableColour.h"

#include <cmath>

namespace UI {

namespace {

double Luminance(const QColor &c)
{
    const auto channel = [](double s) { return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &text, const QColor &ground, double ratio)
{
    const QColor towards = Luminance(ground) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(text.redF() + (towards.redF() - text.redF()) * t,
                                              text.greenF() + (towards.greenF() - text.greenF()) * t,
                                              text.blueF() + (towards.blueF() - text.blueF()) * t, text.alphaF());
        if (ContrastRatio(mixed, ground) >= ratio)
            return mixed;
    }
    return towards;
}

} // namespace UI
