#pragma once

// Text colours that read on their ground: the contrast ratio of two colours (WCAG 2), and a text
// colour moved towards white on a dark ground (black on a light one) just far enough to reach a
// ratio, so that a skin colour keeps its hue where it is too dim to read.
#include <QColor>

namespace UI {

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor &a, const QColor &b);

// `text` itself when it reads on `ground` at `ratio`; otherwise the first mixture of it with white
// (black, on a light ground) in steps of a twentieth that does.
QColor ReadableOn(const QColor &text, const QColor &ground, double ratio = 4.5);

} // namespace UI
