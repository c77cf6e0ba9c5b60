#include "EventTblHeaderView.h"

#include <QMouseEvent>

QEventTblHeaderView::QEventTblHeaderView(QAbstractItemView *parent, VxContainer *container)
    : QCmnHeaderView(parent, container, true, "QEventTblHeaderView")
{
    setHighlightSections(false);
    setSectionsMovable(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(true);
    setMouseTracking(true);
}

void QEventTblHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (!CheckBoxArea().contains(event->pos()))
        return;
    m_bChecked = !m_bChecked;
    emit signalSelectAllCheckBox(m_bChecked);
    viewport()->update();
}
