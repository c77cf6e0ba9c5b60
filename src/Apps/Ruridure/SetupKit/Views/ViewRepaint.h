#pragma once

// What the user editor's views share around painting: the flat skinned bars repaint the viewport
// (and the header, when the horizontal bar moves) as their sliders go, since the views paint their
// own backgrounds and separators.
class QAbstractItemView;
class QHeaderView;
class QScrollBar;

namespace UserEditorViews {
void RepaintWithSliders(QAbstractItemView *view, QScrollBar *vertical, QScrollBar *horizontal, QHeaderView *header);
} // namespace UserEditorViews
