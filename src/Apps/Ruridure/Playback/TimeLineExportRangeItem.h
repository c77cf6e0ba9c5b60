#pragma once

#include <QGraphicsObject>
#include <QGraphicsPixmapItem>
#include <QObject>

#include <limits>

class ZUDPlayBackCtrlManager;
namespace GUI_SKIN {
class CSkinEntry;
}

// One end of the export range: a movable pixmap that slides only horizontally inside its parent
// range item and tells where it went.
class ExportHandle : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    ExportHandle(const QPixmap &pixmap, QGraphicsItem *parent);

signals:
    void xChanged(const qreal &x);
    // Never emitted: the handle keeps its row.
    void yChanged(const qreal &y);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};

// The export range of the time line: an orange frame between two handles under the scale. A
// handle drag changes the range (never below five seconds) and announces it; a range from the
// manager (the export dialog's times) moves the handles and is cut to the recorded range.
class TimeLineExportRangeItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr quint64 kMinimumSpan = 5;

    TimeLineExportRangeItem(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin);

    void setMaxRange(quint64 start, quint64 end);
    void updateRect(const QRectF &rect);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    quint64 exportStart() const { return m_start; }
    quint64 exportEnd() const { return m_end; }
    ExportHandle *leftHandle() const { return m_left; }
    ExportHandle *rightHandle() const { return m_right; }
    int handleWidth() const { return m_handleWidth; }
    int handleHeight() const { return m_handleHeight; }
    // The frame's left and right x as painted, or false when nothing is painted.
    bool frameEdges(double *left, double *right) const;

signals:
    void changeExportTimeRange(qulonglong start, qulonglong end);

public slots:
    void setExportRangeChange(qulonglong start, qulonglong end);

protected slots:
    void adjustRangeHandle(qulonglong start = 0, qulonglong end = 0);
    void rightHandleItemMove(double xPos);
    void leftHandleItemMove(double xPos);

private:
    double timeToPos(quint64 t) const;
    quint64 posToTime(double x) const;

    ZUDPlayBackCtrlManager *m_manager;
    GUI_SKIN::CSkinEntry *m_skin;
    QRectF m_rect;
    ExportHandle *m_right = nullptr;
    ExportHandle *m_left = nullptr;
    quint64 m_start = 0;
    quint64 m_end = 0;
    int m_handleWidth = 0;
    int m_handleHeight = 0;
    // Open until the first preparation gives the recorded range.
    quint64 m_limitStart = 0;
    quint64 m_limitEnd = std::numeric_limits<quint64>::max();
};
