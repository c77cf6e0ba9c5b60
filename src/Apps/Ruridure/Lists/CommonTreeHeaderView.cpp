#include "CommonTreeHeaderView.h"

#include "Container/VxContainer.h"

#include <QContextMenuEvent>

QCommonTreeHeaderView::QCommonTreeHeaderView(QAbstractItemView *parent, VxContainer *container, bool checkBox)
    : QCommonTblHeaderView(parent, container ? container->GetSkinEntry() : nullptr, checkBox, -1)
{
    m_nArrowGap = 9;
    m_bDrawCheckBox = false;
    m_pTitleContext = "QCommonTreeHeaderView";
    setSectionsClickable(true);
}

void QCommonTreeHeaderView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept(); // nothing, and not the list's menu either
}
