#pragma once

// The look the flat tables of the search and export dialogs share, so that a skin change reaches
// both alike.
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QPxScrollBar;
}
class QTableView;
class QTreeView;
template<typename T>
class QList;

namespace CommonTbl {

// A see-through base; no sorting, alternating rows, drag and drop, editing, frame or grid; mouse
// tracking; whole-row extended selection; and the skin's scroll bars, made here as the view's
// children and stored in `horizontal` and `vertical` before their images are set.
void setUpFlatTable(QTableView *view, GUI_SKIN::CSkinEntry *skin, UI::QPxScrollBar *&horizontal,
                    UI::QPxScrollBar *&vertical);
// The skin's groove, slider and arrow images on both bars; nothing without a skin.
void setScrollBarImages(GUI_SKIN::CSkinEntry *skin, UI::QPxScrollBar *vertical, UI::QPxScrollBar *horizontal);
// Whether the skin holds both check box images (79 off, 80 on).
bool hasCheckBoxImages(GUI_SKIN::CSkinEntry *skin);
// Gives the view a flat style of its own, with the skin's check box images when it shows boxes.
void setFlatStyle(QTableView *view, GUI_SKIN::CSkinEntry *skin, bool checkBoxes);

// Shares the view's width, less a shown vertical scroll bar, among its visible columns by weight:
// weight-0 columns fit their contents first, each other one gets weight x width / sum of weights.
// Nothing when the width equals *lastWidth, which then becomes the width.
void fitColumns(QTableView *view, const QList<int> &weights, int *lastWidth);
void fitColumns(QTreeView *view, const QList<int> &weights, int *lastWidth);

} // namespace CommonTbl
