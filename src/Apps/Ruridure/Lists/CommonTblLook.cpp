#include "CommonTblLook.h"

#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

namespace CommonTbl {

void setUpFlatTable(QTableView *view, GUI_SKIN::CSkinEntry *skin, UI::QPxScrollBar *&horizontal,
                    UI::QPxScrollBar *&vertical)
{
    QPalette palette = view->palette();
    palette.setBrush(QPalette::All, view->backgroundRole(), QBrush(Qt::NoBrush));
    view->setPalette(palette);
    view->setSortingEnabled(false);
    view->setAlternatingRowColors(false);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFrameShape(QFrame::NoFrame);
    view->setMouseTracking(true);

    horizontal = new UI::QPxScrollBar(Qt::Horizontal, view);
    vertical = new UI::QPxScrollBar(Qt::Vertical, view);
    setScrollBarImages(skin, vertical, horizontal);
    view->setHorizontalScrollBar(horizontal);
    view->setVerticalScrollBar(vertical);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setShowGrid(false);
}

void setScrollBarImages(GUI_SKIN::CSkinEntry *skin, UI::QPxScrollBar *vertical, UI::QPxScrollBar *horizontal)
{
    if (!skin)
        return;
    const int margin = int(skin->get_coordinate_size(26));
    GUI_SKIN::ButtonImages *groove = skin->get_button_image(35);
    GUI_SKIN::ButtonImages *slider = skin->get_button_image(36);
    const struct
    {
        UI::QPxScrollBar *bar;
        unsigned int addLine;
        unsigned int subLine;
    } bars[] = {{vertical, 31, 32}, {horizontal, 33, 34}};
    for (const auto &entry : bars) {
        if (groove)
            entry.bar->setPixmapBG(groove->normal, groove->normal, groove->normal);
        if (slider)
            entry.bar->setPixmapSlider(slider->normal, slider->over, slider->pressed);
        if (GUI_SKIN::ButtonImages *add = skin->get_button_image(entry.addLine))
            entry.bar->setPixmapAddLine(add->normal, add->over, add->pressed);
        if (GUI_SKIN::ButtonImages *sub = skin->get_button_image(entry.subLine))
            entry.bar->setPixmapSubLine(sub->normal, sub->over, sub->pressed);
        entry.bar->setSliderAdjustMargin(QMargins(margin, 0, -margin, 0));
    }
}

bool hasCheckBoxImages(GUI_SKIN::CSkinEntry *skin)
{
    return skin && skin->get_button_image(79) && skin->get_button_image(80);
}

void setFlatStyle(QTableView *view, GUI_SKIN::CSkinEntry *skin, bool checkBoxes)
{
    auto *flat = new QFlatStyle(view->style(), view);
    if (checkBoxes && skin) {
        GUI_SKIN::ButtonImages *off = skin->get_button_image(79);
        GUI_SKIN::ButtonImages *on = skin->get_button_image(80);
        if (off && on)
            flat->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    }
    view->setStyle(flat);
}

namespace {

// One rule for the flat tables and the device list's tree.
template<typename View>
void fitColumnsOf(View *view, QHeaderView *header, const QList<int> &weights, int *lastWidth)
{
    int available = view->width();
    if (view->verticalScrollBar()->isVisible())
        available -= view->verticalScrollBar()->width();
    if (available == *lastWidth)
        return;
    *lastWidth = available;
    const int count = qMin(weights.size(), header->count());
    int sum = 0;
    for (int column = 0; column < count; ++column) {
        if (view->isColumnHidden(column))
            continue;
        sum += weights[column];
        if (weights[column] == 0) {
            view->resizeColumnToContents(column);
            available -= view->columnWidth(column);
        }
    }
    for (int column = 0; column < count; ++column)
        if (!view->isColumnHidden(column) && weights[column] > 0 && sum > 0)
            view->setColumnWidth(column, weights[column] * available / sum);
}

} // namespace

void fitColumns(QTableView *view, const QList<int> &weights, int *lastWidth)
{
    fitColumnsOf(view, view->horizontalHeader(), weights, lastWidth);
}

void fitColumns(QTreeView *view, const QList<int> &weights, int *lastWidth)
{
    if (view->header())
        fitColumnsOf(view, view->header(), weights, lastWidth);
}

} // namespace CommonTbl
