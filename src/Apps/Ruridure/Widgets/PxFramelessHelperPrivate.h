#pragma once

// The per-window record of PxFramelessHelper and its rubber band; used only by the helper.
#include "Widgets/PxFramelessHelper.h"

#include <QRubberBand>

class QHoverEvent;
class QMouseEvent;

// The semi-transparent band shown during a resize. It reports each change of its own geometry or
// visibility, so that the window under it repaints only when something changed.
class QRubberBandEx : public QRubberBand
{
    Q_OBJECT
public:
    explicit QRubberBandEx(QRubberBand::Shape shape, QWidget *parent = nullptr);
    ~QRubberBandEx() override;

signals:
    void sigHeartbeat();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

struct PxFramelessHelperImpl
{
    QHash<QWidget *, PxWidgetData *> m_widgetDataHash; // the helper owns the values
    bool m_bWidgetMovable = true;
    bool m_bWidgetResizable = true;
    bool m_bRubberBandOnResize = false;
    bool m_bRubberBandOnMove = false;
};

class PxWidgetData : public QObject
{
    Q_OBJECT
public:
    PxWidgetData(PxFramelessHelperImpl *impl, QWidget *topLevelWidget);
    ~PxWidgetData() override;

    QWidget *widget() const { return m_pWidget; }
    void handleWidgetEvent(QEvent *event);
    void updateRubberBandStatus();
    bool isVisibleRubberBand() const;
    void forceSetMouseRelease();
    // The widget is being destroyed: nothing of it may be touched any more.
    void forgetWidget() { m_pWidget = nullptr; }

private slots:
    void sltRubberHandHeartBeat();

private:
    void updateCursorShape(const QPoint &globalPos);
    void resizeWidget(const QPoint &globalPos);
    void moveWidget(const QPoint &globalPos);
    void handleMousePressEvent(QMouseEvent *event);
    void handleMouseReleaseEvent(QMouseEvent *event);
    void handleMouseMoveEvent(QMouseEvent *event);
    void handleLeaveEvent(QEvent *event);
    void handleHoverMoveEvent(QHoverEvent *event);
    void release();
    bool isFullOrMaximized() const;

    PxFramelessHelperImpl *d;
    QRubberBandEx *m_pRubberBand = nullptr; // owned
    bool m_bLeftButtonPressed = false;
    QWidget *m_pWidget;
    QPoint m_ptDragPos;
    PxCursorPosCalculator m_pressedMousePos;
    PxCursorPosCalculator m_moveMousePos;
    bool m_bCursorShapeChanged = false;
    Qt::WindowFlags m_windowFlags;
};
