#include "BookmarkItem.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

BookmarkGraphicsItem::BookmarkGraphicsItem(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{ }

void BookmarkGraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    m_menuShown = true;
    if (m_menu && event)
        m_menu->exec(event->screenPos());
    m_menuShown = false;
}

stBookMarkItem::stBookMarkItem()
    : item(new BookmarkGraphicsItem)
{ }

stBookMarkItem::~stBookMarkItem()
{
    // A pin still in a scene leaves it as it is deleted.
    delete item;
}
