#pragma once

// Gives frameless top-level windows back what a system frame would do: resizing by any border or
// corner with the matching resize cursors and, where allowed, moving by a drag inside the window.
// A resize (or move) can follow the mouse or show a rubber band that is applied on release.
// One helper serves many windows; it watches each registered window through an event filter.
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;
class PxWidgetData;
struct PxFramelessHelperImpl;

// Which border or corner of a frame a screen point lies on. The sensitive border is mBorderWidth
// pixels wide and shared by every calculator and helper of the process.
class PxCursorPosCalculator
{
public:
    PxCursorPosCalculator() = default;
    void reset();
    void recalculate(const QPoint &globalPos, const QRect &frame);

    bool mIsOnEdges = false;
    bool mIsOnLeftEdge = false;
    bool mIsOnRightEdge = false;
    bool mIsOnTopEdge = false;
    bool mIsOnBottomEdge = false;
    bool mIsOnTopLeftEdge = false;
    bool mIsOnBottomLeftEdge = false;
    bool mIsOnTopRightEdge = false;
    bool mIsOnBottomRightEdge = false;

    static int mBorderWidth; // GUI thread only
};

class PxFramelessHelper : public QObject
{
    Q_OBJECT
public:
    explicit PxFramelessHelper(QObject *parent = nullptr);
    ~PxFramelessHelper() override;

    void activateOn(QWidget *widget);
    void removeFrom(QWidget *widget);
    // Whether the widget is registered; a registered widget that is destroyed is dropped at once.
    bool isActivatedOn(const QWidget *widget) const;

    void setWidgetMovable(bool movable);
    bool isWidgetMovable() const;
    void setWidgetResizable(bool resizable);
    bool isWidgetResizable() const;
    void useRubberBandOnMove(bool use);
    bool isUsingRubberBandOnMove() const;
    void useRubberBandOnResize(bool use);
    bool isUsingRubberBandOnResisze() const;
    void setBorderWidth(int width);
    int borderWidth() const;
    // True while a rubber band is showing, that is from a press on a border (with the band on
    // resize) to the release; views start no drag then.
    bool isCurrentRubberBandStatus() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void widgetDestroyed(QObject *object);

    PxFramelessHelperImpl *d;
    bool m_bRubberBandStatus = false;
};
