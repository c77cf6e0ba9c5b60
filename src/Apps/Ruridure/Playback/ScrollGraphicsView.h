#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointF>

class Flag;
class Scroll;
class ZUDPlayBackCtrlManager;

// The scroll bar under the time line: the whole recorded range spread over the bar, a thumb for the
// visible range and a flag for the play time. Dragging or clicking beside the thumb moves the
// visible range; the recording information (and the thumbnails) are asked once, at the release.
class ScrollGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ScrollGraphicsScene(ZUDPlayBackCtrlManager *manager);

    double timeToPos(unsigned long long t) const;
    unsigned long long posToTime(double x) const;
    unsigned long long fromStartTime(unsigned long long t) const;
    double timeToScrollPos(unsigned long long t) const;
    unsigned long long posToScrollTime(double x) const;
    QRectF calculateScrollRect() const;
    double scrollMaxPos() const;

    Scroll *thumb() const { return m_thumb; }
    Flag *flag() const { return m_flag; }

public slots:
    void moveLeftOneStep();
    void moveRightOneStep();
    void rectChange(QRectF rect);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void setPlayFlag(qulonglong val);
    void updateTimeRange(qulonglong start, qulonglong end);

private:
    // True while the main window is moved or resized with a rubber band: the bar then ignores the mouse.
    bool windowIsRubberBanding() const;
    double thumbWidth() const;

    QPointF m_dragReference; // (0, 0): none
    QRectF m_rect;
    Scroll *m_thumb;
    Flag *m_flag;
    ZUDPlayBackCtrlManager *m_manager;
};

class ScrollGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    ScrollGraphicsView(ZUDPlayBackCtrlManager *manager, QWidget *parent = nullptr);
    ScrollGraphicsScene *scrollScene() { return &m_scene; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Hands the base view an event at whole pixels, and lets the parent see it too.
    void forward(QMouseEvent *event);

    ScrollGraphicsScene m_scene;
};
