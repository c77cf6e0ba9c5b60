#pragma once

#include <QFont>
#include <QGraphicsObject>
#include <QMap>
#include <QPen>
#include <QPixmap>

#include <array>

class ZUDPlayBackCtrlManager;
namespace GUI_SKIN {
class CSkinEntry;
}

// The bottom layer of the time line: date captions, labels and ticks of the view range, and the
// recording bar over them. The scale's density comes from the seconds eight pixels cover, looked
// up in the manager's tick table; recording presence is read from the manager at every paint.
// It also tells the manager whether a minute in view is marked as the repeated daylight-saving
// hour. It takes no mouse input: the scene handles the mouse.
class TimeLineBKGraphicsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    TimeLineBKGraphicsItem(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, quint64 start, quint64 end);

    void updateRect(const QRectF &rect);
    void updateTimeRange(const quint64 &start, const quint64 &end);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    quint64 viewStartTime() const { return m_start; }
    quint64 viewEndTime() const { return m_end; }
    quint64 viewSecRange() const { return m_span; }
    // 0 at or before the view start and while the item has no width or span.
    double timeToPos(const quint64 &t) const;
    // The view start while the item has no width or span.
    quint64 posToTime(const qreal &x) const;

    // The label of a tick at t for the tick interval T (UTC fields, two digits each).
    static QString displayFormText(quint64 t, quint64 T);
    // The date caption of t: the system locale's short date.
    static QString dateText(quint64 t);

    // Vertical layout, scene pixels.
    static constexpr int kCaptionBaseline = 10;
    static constexpr int kMajorBaseline = 26;
    static constexpr int kMinorBaseline = 37;
    static constexpr int kMajorTickTop = 33;
    static constexpr int kMinorTickTop = 42;
    static constexpr int kPlainTickTop = 50;
    static constexpr int kScaleBottom = 60;
    static constexpr int kBarTop = 60;
    static constexpr int kBarTopWithThumbnails = 141;
    static constexpr int kBarHeight = 21;

private:
    // Intervals of one tick-table entry: tick, minor label, major label.
    using Steps = std::array<unsigned long long, 3>;

    double pixelsPerSecond() const;
    // Whether five (or m) seconds' worth of pixels leave room for a minor label.
    bool roomForMinorLabels(quint64 first, quint64 minor) const;
    void drawLeadingCaption(QPainter *painter, quint64 first, quint64 boundary, const QPen &pen) const;
    void regularPaint(QPainter *painter, quint64 step);
    void irregularPaint(QPainter *painter);
    void drawRecInfo(QPainter *painter);

    ZUDPlayBackCtrlManager *m_manager;
    GUI_SKIN::CSkinEntry *m_skin;
    const QMap<unsigned long long, Steps> *m_steps;
    QRectF m_rect;
    quint64 m_start = 0;
    quint64 m_end = 0;
    quint64 m_span = 0;
    QFont m_captionFont;
    QFont m_majorFont;
    QFont m_minorFont;
    QPixmap m_recordImage;
    QPen m_brightPen;
    QPen m_tickPen;
    QPen m_dimPen;
};
