#pragma once

// What the setup views that paint their own backgrounds and separators share: the flat skinned
// bars repaint the viewport (and the header, when the horizontal bar moves) as their sliders go.
class QAbstractItemView;
class QHeaderView;
class QScrollBar;

namespace SetupViews {
void RepaintWithSliders(QAbstractItemView *view, QScrollBar *vertical, QScrollBar *horizontal, QHeaderView *header);
} // namespace SetupViews
