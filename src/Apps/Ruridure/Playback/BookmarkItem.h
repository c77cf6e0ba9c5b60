#pragma once

#include <QGraphicsPixmapItem>
#include <QString>

class QMenu;

// The pin of one bookmark on the time line. Its menu belongs to the time line.
class BookmarkGraphicsItem : public QGraphicsPixmapItem
{
public:
    explicit BookmarkGraphicsItem(QGraphicsItem *parent = nullptr);

    void setContextMenu(QMenu *menu) { m_menu = menu; }
    QMenu *contextMenu() const { return m_menu; }
    // Set while the menu runs, so that the time line does not take the press as a drag.
    bool isMenuShown() const { return m_menuShown; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    QMenu *m_menu = nullptr;
    bool m_menuShown = false;
};

// One bookmark of the device: its time in seconds, its name and its row in the bookmark table.
// Owns its pin.
struct stBookMarkItem
{
    stBookMarkItem();
    ~stBookMarkItem();
    stBookMarkItem(const stBookMarkItem &) = delete;
    stBookMarkItem &operator=(const stBookMarkItem &) = delete;

    BookmarkGraphicsItem *item;
    unsigned long long time = 0;
    QString name;
    int index = 0;
};
