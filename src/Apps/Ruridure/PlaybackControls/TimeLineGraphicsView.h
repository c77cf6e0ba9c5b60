#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>

class CFilledRectItem;
class LineGraphicItem;
class QGraphicsSceneWheelEvent;
class QGraphicsSimpleTextItem;
class ZUDPlayBackCtrlManager;
namespace GUI_SKIN {
class CSkinEntry;
}

// The time line in its least form: the visible range's start and end times, one bar where any
// channel recorded, the export range while it is edited, and the play line. A click or a drag
// moves the play time; the jump goes to the device once, at the release.
class TimeLineGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static constexpr int kBandTop = 24;
    static constexpr int kBandHeight = 30;

    TimeLineGraphicsScene(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QObject *parent);

    // The band whose width maps the visible range.
    QRectF bandRect() const;
    QString startText() const;
    QString endText() const;
    bool exportRangeShown() const;
    // Widths of the recorded stretches drawn in the band, left to right.
    QList<QRectF> recordedRects() const { return m_recorded; }
    double playLineX() const;

public slots:
    void addBookMark();
    void prepareExport(quint64 start, quint64 end);
    void prepareEndExport();
    void updateViewRange(int index);
    void zoomStart(int delta, QGraphicsSceneWheelEvent *event = nullptr);
    qulonglong thumbnailTimeoffset() const { return 0; }
    // Lays the items out for the view's size; emits scenechangeRect.
    void layoutFor(QSizeF size);
    void relayout();

signals:
    void scenechangeRect(QRectF rect);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    // The visible span of a preset, centred on the play time.
    void applySpan(unsigned long long span);
    void drawRecorded();
    QString timeText(unsigned long long t) const;

    ZUDPlayBackCtrlManager *m_pManager;
    GUI_SKIN::CSkinEntry *m_pSkin;
    QSizeF m_size;
    QGraphicsSimpleTextItem *m_pStartText = nullptr;
    QGraphicsSimpleTextItem *m_pEndText = nullptr;
    CFilledRectItem *m_pBand = nullptr;
    CFilledRectItem *m_pExportRange = nullptr;
    LineGraphicItem *m_pPlayLine = nullptr;
    QList<CFilledRectItem *> m_recordedItems;
    QList<QRectF> m_recorded;
    unsigned long long m_exportStart = 0;
    unsigned long long m_exportEnd = 0;
    bool m_bDragging = false;
};

class TimeLineGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int kHeight = 83;

    TimeLineGraphicsView(class ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent);
    TimeLineGraphicsScene *timeLineScene() const { return m_pScene; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TimeLineGraphicsScene *m_pScene;
};
