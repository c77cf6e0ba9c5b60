#pragma once

// A horizontal strip of image thumbnails in a graphics scene: shadowed cards, highlighted on hover
// and selection, with a shared context menu. The panel owns its cards; the frame records and
// their images stay the caller's.
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QPen>
#include <QPixmap>
#include <QStringList>

class QMenu;
class QPropertyAnimation;

namespace UI {

struct FrameStruct
{
    QPixmap *pixmap = nullptr; // may be null: the card then shows no image
};

class TFrameItem : public QGraphicsObject
{
    Q_OBJECT
public:
    TFrameItem(QPixmap *pixmap, int size, QMenu *menu);
    ~TFrameItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void select();
    void deSelect();
    bool isSelected() const { return m_bSelected; }

public slots:
    void slotSave();

signals:
    void onSelectItem(TFrameItem &item);
    void onSave(TFrameItem &item);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    QRectF m_boundingRect;
    QPointF m_pixmapPos;
    qreal m_pixmapWidth;
    QRectF m_frameRect;
    QColor m_hoverColor = QColor(250, 250, 250, 100);
    QColor m_selectColor = QColor(0, 0, 250, 100);
    QColor m_frameColor = QColor(250, 250, 250, 250);
    QPixmap *m_pPixmap;
    QMenu *m_pMenu;
    QPen m_shadowPen;
    QPen m_framePen;
    bool m_bSelected = false;
    bool m_bHovered = false;
    int m_nWidth;
    int m_nHeight;
    int m_nShadowSteps = 5;
};

class TListPanel : public QGraphicsView
{
    Q_OBJECT
public:
    explicit TListPanel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~TListPanel() override;

    // The panel owns `list` (not its records) from then on.
    void setList(QList<FrameStruct *> *list);
    void createItems();
    void adjustItems();
    void deleteItem(int index);
    void removeAll();
    int getCurrentIndex() const { return m_nCurrentIndex; }
    int count() const { return m_nFrameCount; }
    void animate(double from, double to);
    QList<TFrameItem *> items() const { return m_pItems ? *m_pItems : QList<TFrameItem *>(); }

signals:
    void changeItem(int index);
    void onSave(int index);
    void onDeActiveWindow();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotSelectItem(TFrameItem &item);
    void slotSaveItem(TFrameItem &item);

private:
    QGraphicsScene *m_pScene;
    QList<TFrameItem *> *m_pItems;
    QList<FrameStruct *> *m_pFrameList;
    QMenu *m_pMenu;
    int m_nFrameCount = 0;
    int m_nItemSize = 60;
    int m_nCurrentIndex = 0;
    QPropertyAnimation *m_pAnimation;
};

class TFrameStruct : public QObject
{
    Q_OBJECT
public:
    TFrameStruct() = default;
    void addItem(QString path) { m_paths.append(path); }
    void removeItem(int index);
    // Null for an index outside the list or a file that does not load.
    QPixmap getItem(int index) const;

private:
    QStringList m_paths;
};

} // namespace UI
