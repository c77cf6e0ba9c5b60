/*
 * Keeps the set of layouts, the id of the one on screen and a working copy for editing. Switching
 * editing on fills editLayout from the layout on screen, and changes stay in that copy until
 * SaveLayout writes it into the set. Whatever alters the set, the copy or the mode calls
 * layoutChanged() afterwards.
 */
#include "vistaro/Vistaro.h"

#include "vistaro/VistaroPrivate.h"

void CVistaro::SetCustomLayout(CCustomLayout &layouts)
{
    d->layouts = layouts;
    layoutChanged();
}

void CVistaro::GetCustomLayout(CCustomLayout &layouts)
{
    layouts = d->layouts;
}

bool CVistaro::GetLayout(int id, CLayoutItem &item)
{
    return d->layouts.GetLayout(id, item);
}

void CVistaro::UpdateLayout(int id, CLayoutItem &item)
{
    d->layouts.SetLayout(id, item);
    layoutChanged();
}

bool CVistaro::GetLayoutXml(int id, QString &xml)
{
    return d->layouts.GetLayoutXml(id, xml);
}

void CVistaro::DeleteLayout(int id)
{
    d->layouts.DeleteLayout(id);
    layoutChanged();
}

CLayoutItem CVistaro::GetCurrentLayoutItem()
{
    if (d->editing)
        return d->editLayout;
    CLayoutItem item;
    // An id the set does not hold gives a default item carrying just that id.
    if (!d->layouts.GetLayout(d->viewLayout, item))
        item.m_nViewLayout = d->viewLayout;
    return item;
}

bool CVistaro::IsEnableCustomLayout()
{
    return d->editing;
}

void CVistaro::SetEnableCustomLayout(bool enable)
{
    // Repeating the current mode must not reach the reset below, which would throw away an edit in
    // progress.
    if (enable == d->editing)
        return;
    d->editing = enable;
    d->editLayout = CLayoutItem();
    d->mergeSelection = QRect();
    if (enable)
        d->layouts.GetLayout(d->viewLayout, d->editLayout);
    layoutChanged();
}

bool CVistaro::SaveLayout(int id, QString name, bool save)
{
    if (!d->editing)
        return false;
    if (!save) {
        // Back to the layout the edit started from; editing itself stays on until switched off.
        d->editLayout = CLayoutItem();
        d->mergeSelection = QRect();
        d->layouts.GetLayout(d->viewLayout, d->editLayout);
        layoutChanged();
        return false;
    }
    // A copy, so that a refused AddLayout leaves the running edit untouched, its name included.
    CLayoutItem edited = d->editLayout;
    edited.m_strName = name;
    const bool ownLayout = id >= CLayoutItem::FirstCustomLayoutId && id <= CLayoutItem::LastCustomLayoutId;
    if (ownLayout && d->layouts.Contains(id)) {
        edited.m_nViewLayout = id;
        d->layouts.SetLayout(id, edited);
    } else {
        // A built-in stays as it is: an edit of one becomes a new layout, and a set without a
        // free id refuses it rather than overwriting anything.
        edited.m_strLayoutKey.clear();
        edited.m_nLayoutIndex = 0;
        if (d->layouts.AddLayout(edited) == CCustomLayout::NoFreeLayoutId)
            return false;
    }
    // The saved layout is now both the one on screen and the base of the edit, so a later call
    // with save false returns to it.
    d->viewLayout = edited.m_nViewLayout;
    d->editLayout = edited;
    layoutChanged();
    return true;
}
