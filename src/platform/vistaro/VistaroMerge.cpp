/*
 * Marks a block of grid cells in the layout being edited, then merges the views in it into one or
 * splits them into single cells. SetMergeSelection must come first, since SetMerge consumes the
 * selection whatever the outcome. Both work on editLayout alone, so the stored set of layouts does
 * not change here.
 */
#include "vistaro/Vistaro.h"

#include "vistaro/VistaroPrivate.h"
#include "vistaro/VistaroSurface.h"

#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace {

// Rounds outwards to whole cells, so a view from column 0.5 to 1.5 counts as covering columns 0
// and 1.
QRect cellsOf(const QRectF &view)
{
    return view.toAlignedRect();
}

// Views numbered 0, 1, 2 ... in reading order of their top-left cells.
QMap<int, QRectF> inReadingOrder(std::vector<QRectF> views)
{
    std::sort(views.begin(), views.end(), [](const QRectF &a, const QRectF &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    QMap<int, QRectF> numbered;
    for (size_t index = 0; index < views.size(); ++index)
        numbered.insert(static_cast<int>(index), views[index]);
    return numbered;
}

} // namespace

// Growing over one view can bring the block into contact with another, so passes repeat until one
// adds nothing. Marking columns 1-2 of row 1 takes in a 2x2 view at the origin, giving columns 0-2
// of rows 0-1; that now touches a view on columns 2-3 of row 0, and the block ends at columns 0-3.
QRect CVistaro::Private::closeOverViews(QRect cells) const
{
    bool grown = true;
    while (grown) {
        grown = false;
        for (const QRectF &view : editLayout.m_mapViews) {
            const QRect covered = cellsOf(view);
            if (covered.intersects(cells) && !cells.contains(covered)) {
                cells |= covered;
                grown = true;
            }
        }
    }
    return cells;
}

void CVistaro::SetMergeSelection(QRect cells)
{
    const QRect grid(0, 0, d->editLayout.m_nColCount, d->editLayout.m_nRowCount);
    if (!d->editing || cells.isEmpty() || !grid.contains(cells))
        d->mergeSelection = QRect();
    else
        d->mergeSelection = d->closeOverViews(cells);
    if (QWidget *surface = GetSurface())
        surface->update();
}

QRect CVistaro::GetMergeSelection()
{
    return d->editing ? d->mergeSelection : QRect();
}

void CVistaro::SetMerge(bool merge)
{
    if (!d->editing || !d->mergeSelection.isValid()) {
        d->mergeSelection = QRect();
        return;
    }
    const QRect marked = d->mergeSelection;
    d->mergeSelection = QRect();
    std::vector<QRectF> kept, inside;
    for (const QRectF &view : d->editLayout.m_mapViews)
        (marked.contains(cellsOf(view)) ? inside : kept).push_back(view);
    if (merge) {
        // One view over the marked cells; a single view already covering them stays as it is.
        if (inside.size() < 2 && !(inside.size() == 1 && cellsOf(inside.front()) != marked))
            return;
        kept.push_back(QRectF(marked));
    } else {
        bool split = false;
        for (const QRectF &view : inside) {
            const QRect covered = cellsOf(view);
            split = split || covered.width() > 1 || covered.height() > 1;
            for (int row = covered.top(); row <= covered.bottom(); ++row)
                for (int column = covered.left(); column <= covered.right(); ++column)
                    kept.push_back(QRectF(column, row, 1, 1));
        }
        // With nothing larger than one cell inside, the layout is left as it was and no change is
        // announced.
        if (!split)
            return;
    }
    // Indexes are given out afresh: merging the top row of a 2x2 grid leaves three views, and the
    // bottom two move from 2 and 3 to 1 and 2.
    d->editLayout.m_mapViews = inReadingOrder(kept);
    d->editLayout.m_nNumberOfView = quint64(d->editLayout.m_mapViews.size());
    layoutChanged();
}
