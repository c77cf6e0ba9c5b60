#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPen>
#include <QTimeLine>

#include <vector>

class ZUDPlayBackCtrlManager;

// One picture of the time line's thumbnail strip: the decoded picture of its time slot, or the
// default picture; it grows under the mouse and a click jumps playback to the picture's time.
class ThumbnailItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    explicit ThumbnailItem(ZUDPlayBackCtrlManager *manager);

    QRectF boundingRect() const override;
    void setRange(qulonglong start, qulonglong end);
    bool isContainTime(qulonglong time) const;
    // Shows a decoded 125 x 78 picture; any other byte count leaves the item as it is.
    void setPixmapData(uchar *data, int size);
    void clear();
    void set_defaultPixmap();
    void updateRect(const QRectF &rect);

    // The time of the picture shown, 0 for the default picture; the owner writes it after a picture.
    qulonglong m_pictureTime = 0;
    qulonglong rangeStart() const { return m_rangeStart; }
    qulonglong rangeEnd() const { return m_rangeEnd; }
    bool isHovered() const { return m_hovered; }
    int frame() const { return m_frame; }
    QTimeLine *animation() { return &m_animation; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private slots:
    void setFrame(int frame);
    void updateItemPosition();

private:
    static const QPixmap &defaultPixmap();

    QRectF m_rect {0, 0, 125, 78};
    QTimeLine m_animation;
    QPen m_normalPen;
    QPen m_hoverPen;
    std::vector<uchar> m_buffer; // the picture shown; the pixmap is a copy of it
    double m_targetZ = 0;
    qulonglong m_rangeStart = 0;
    qulonglong m_rangeEnd = 0;
    bool m_hovered = false;
    int m_frame = 0;
    ZUDPlayBackCtrlManager *m_manager;
};
