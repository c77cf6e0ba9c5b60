#pragma once

#include "vistaro/Vistaro.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QRectF>
#include <QWidget>

#include <memory>

class QKeyEvent;
class QMouseEvent;

// A drop on a tile as the surface hands it on: the event's data copied, so that a receiver
// reached through the event loop reads it after the drag that carried it has ended. Whoever
// receives the event through signalDropEvent deletes it.
class VISTARO_EXPORT CVistaroDropEvent : public QDropEvent
{
public:
    explicit CVistaroDropEvent(const QDropEvent &event);
    ~CVistaroDropEvent() override;

private:
    std::unique_ptr<QMimeData> m_data;
};

// The widget a display object paints its tiles on: the shown page's tiles, each with its last
// picture scaled into it, its frame in the colour of its state, its caption bar and buttons,
// its marks and, in PTZ mode, the lens buttons and steering pad. It reads the display's state
// under the tile lock and paints outside it, and it reports the operator's gestures by the
// signals below, on the GUI thread. Mouse positions in the reported events are surface
// coordinates; the points of the video drag slots and signals are global.
class VISTARO_EXPORT CVistaroSurface : public QWidget
{
    Q_OBJECT

public:
    CVistaroSurface(CVistaro::Private *display, QWidget *parent);
    // A parent deleted before CVistaro::Destroy takes the surface with it; the display then
    // forgets it here, under the tile lock, before a decoding thread can post to it again.
    ~CVistaroSurface() override;

    // The tile under a point of the surface on the shown page; -1 over none.
    int TileAt(QPoint point) const;
    // Where a button of a tile is drawn and answers, in surface coordinates; invalid when the
    // tile does not show it (no controls, hidden button, another page, PTZ face off for a lens
    // button, or no room).
    QRect ButtonRect(int tile, DisplayButtonType type) const;
    // While a tile's rotation is on: the handle the operator drags around the tile's centre to
    // turn the picture, and the button that leaves rotation keeping the angle
    // (signalExitRotation). Invalid otherwise.
    QRect RotationHandleRect(int tile) const;
    QRect RotationBackRect(int tile) const;
    // While a tile is in instant playback and has room for its face: the one-hour time bar (a
    // press there takes the cursor, a drag moves it, the release jumps: signalTimeJump) and the
    // bar's cursor, from its current time. Invalid otherwise.
    QRect TimeBarRect(int tile) const;
    QRect TimeBarCursorRect(int tile) const;

signals:
    // A drop on `tile`; the receiver deletes the event (a CVistaroDropEvent).
    void signalDropEvent(QDropEvent *event, QObject *source, int tile);
    // The layout on screen changed (picked, saved under a new id, edited, or its views changed):
    // its id and the page shown (1-based); `updatePage` asks the panel's navigator to follow.
    void signalUpdatePage(int viewLayout, int page, bool updatePage);
    void signalDisconnect(int tile);
    void signalKeyPress(QKeyEvent *event);
    void signalContextMenu(QMouseEvent *event);
    void signalSnapshot();
    void signalPtzMouseLButtonDown(int tile);
    // The receiver writes the speeds it derived back; they set the pad arrow's length.
    void signalPtzMouseMove(QRectF rect, QPoint fromCentre, int &panSpeed, int &tiltSpeed);
    void signalPtzMouseLButtonUp();
    void signalPtzIrisClose(int tile);
    void signalPtzIrisOpen(int tile);
    void signalPtzFocusNear(int tile);
    void signalPtzFocusFar(int tile);
    void signalPtzZoomOut(int tile);
    void signalPtzZoomIn(int tile);
    void signalSmartFocus(int tile);
    void signalAutoFocus(int tile);
    void signalPtzContextMenu(QMouseEvent *event);
    void signalPtzManage();
    void signalInstantPlayback(int tile);
    void signalPlayPause(int tile, bool play);
    void signalInstPlayContextMenu(QMouseEvent *event);
    void signalDigitalZoomContextMenu(QMouseEvent *event);
    void signalRotContextMenu(QMouseEvent *event);
    void signalFastBackwardPlay(int tile);
    void signalStepBackward(int tile);
    void signalStepForward(int tile);
    void signalFastForwardPlay(int tile);
    void signalExport(int tile);
    void signalCloseInstantPlayback(int tile);
    void signalTimeJump(int tile, QDateTime time);
    void signalTimeJumpWidget(int tile, QDateTime time);
    void signalAudio();
    void signalMic();
    void signalWiper();
    void signalWasher();
    void signalCustomLayoutContextMenu(QMouseEvent *event);
    void signalExchangeChannel(int from, int to);
    void signalEmergencyRecord(int tile);
    void signalExitRotation(int tile, float angle);
    void signalFisheyePtzMouseMove(int tile, int view, QPointF point, bool start);
    void signalFisheyePtzStart();
    void signalFisheyePtzStop();
    void signalFisheyePtzZoom(int tile, int view, int delta, bool start);
    void signalChannelSelect(int tile);
    // A tile's video dragged out of the surface and let go over `target` at the global `point`.
    void signalVideoDropOtherPanel(QObject *target, QPoint point, int tile);

public slots:
    // Another panel's video is dragged over the global point: the tile under it is marked.
    void slotVideoDrag(QPoint point);
    // Another panel's video is let go at the global point: the tile under it, 0 over none.
    int slotVideoDrop(QPoint point);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Gesture { None, Button, PtzSteer, PtzLens, ZoomPan, VideoDrag, CellSelect, Rotate, Fisheye, TimeBar };

    bool locked() const;
    // The button under a point of a tile, 0 over none.
    int buttonAt(int tile, QPoint point) const;
    void buttonClicked(int tile, int type);
    void lensPressed(int tile, int type);
    // Rotation off on the operator's word, the angle kept and reported.
    void leaveRotation(int tile);
    // The held time-bar cursor follows the pointer; the time under it.
    QDateTime moveTimeBarCursor(int tile, QPoint point);

    CVistaro::Private *m_display; // outlives the surface
    Gesture m_gesture = Gesture::None;
    int m_gestureTile = -1;
    int m_gestureButton = 0;
    QPoint m_pressPoint;
    QRectF m_pressZoom;
    QPoint m_pressCell; // grid cell where a cell selection of layout editing began
    int m_dragHoverTile = -1; // a video of another panel is dragged over it
    // Fisheye steering: the sub-view under the press and its rectangle on the surface; -1 none.
    int fisheyeViewAt(int tile, QPoint point, QRect *place) const;
    int m_fisheyeView = -1;
    QRect m_fisheyePlace;
    // The time of day the tiles show, in `format`: made once a second for all the repaints of that
    // second (a sixteen-tile wall repaints hundreds of times a second, and each time of day read
    // asks the system for its time zone).
    QString clockNow(const QString &format);
    qint64 m_clockSecond = -1;
    QString m_clockFormat;
    QString m_clockText;
    // What every repaint needs again, kept from the last: the list of shown tiles and the laid-out
    // lines of each tile (VistaroSurface.cpp).
    struct PaintCache;
    std::unique_ptr<PaintCache> m_paint;
};
