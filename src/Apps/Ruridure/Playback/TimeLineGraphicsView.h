#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>
#include <QTimeLine>

#include <array>

class BookMarkRegisterWidget;
class LineGraphicItem;
class PixmapGraphicItem;
class QGraphicsSceneWheelEvent;
class QMenu;
class ThumbnailItem;
class TimeLineBKGraphicsItem;
class TimeLineExportRangeItem;
class ZUDPlayBackCtrlManager;
struct stBookMarkItem;
namespace GUI_SKIN {
class CSkinEntry;
}

// The time line's scene: the painted scale and recording bar, the export range, the play handle
// and line, the bookmark flags and a ring of 32 thumbnails. It keeps no time model: view range,
// play time, bookmarks and thumbnail requests belong to the manager, which it reads on the GUI
// thread (where the manager applies the device's answers, so no lock) and steers through its
// operations.
//
// Mouse bands: the scale is y < 60 (a press on the handle drags it, elsewhere pans the view); the
// seek band is y > 61, or y > 139 while thumbnails are shown (a press seeks, a drag keeps seeking,
// the release seeks once more and makes playback jump). The wheel zooms through the manager's
// span table in an animation of one second, about the time under the pointer.
class TimeLineGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static constexpr int kThumbnailCount = 32;
    static constexpr int kThumbnailSlot = 126;
    static constexpr int kThumbnailTop = 61;
    static constexpr int kScaleBandBottom = 60;
    static constexpr int kHandleTop = 27;
    static constexpr int kBookmarkTop = 44;

    TimeLineGraphicsScene(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin);
    ~TimeLineGraphicsScene() override;

    double timeToPos(const quint64 &t) const;
    quint64 posToTime(const qreal &x) const;

    TimeLineBKGraphicsItem *background() const { return m_background; }
    TimeLineExportRangeItem *exportRange() const { return m_exportRange; }
    PixmapGraphicItem *playHandle() const { return m_playHandle; }
    LineGraphicItem *playLine() const { return m_playLine; }
    const std::array<ThumbnailItem *, kThumbnailCount> &thumbnails() const { return m_thumbnails; }
    QTimeLine *zoomAnimation() { return &m_zoomAnimation; }
    QTimeLine *thumbnailDelay() { return &m_thumbnailDelay; }
    BookMarkRegisterWidget *bookmarkDialog() const { return m_bookmarkDialog; }
    QMenu *bookmarkMenu() const { return m_bookmarkMenu; }
    int zoomIndex() const { return m_zoomIndex; }
    quint64 zoomTargetSpan() const { return m_zoomTarget; }
    bool exportRangeShown() const;

public slots:
    void rectChange(QRectF rect);
    void playHandleFlagMove(qulonglong time);
    void recinfoUpdate(qulonglong start, qulonglong end);
    void receviceThumbnailData(qulonglong time, uchar *raw, int size);
    qulonglong getThumbnailTimeoffset();
    void zoomStart(int delta, QGraphicsSceneWheelEvent *mev = nullptr);
    void addBookMark();
    void prepareExport(qulonglong start, qulonglong end);
    void prepareEndExport();
    void updateViewRange(int rangeindex);

signals:
    void scenechangeRect(QRectF rect);
    void removeBookmarkItem();

private slots:
    void moveTimeRange(qulonglong start, qulonglong end);
    void zoomChange(int frame);
    void zoomChangeFinish();
    void deleteBookmark();
    void slotDeleteBookmarkItem();
    void slotRequestThumbnailData();
    void clearThumbnailItem();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // On every view or rectangle change: flags in view get their image and place.
    void bookMarkFlagMove();
    // On every view or rectangle change while thumbnails are shown.
    void adjustThumbnailPos();
    // From the wheel: widen (true) or narrow about the time at x.
    void viewZoom(bool widen, double x);
    // Aims the zoom from the current view; the caller starts or restarts the animation.
    void aimZoom(double ratio, quint64 target);
    bool onHandle(const QPointF &at) const;
    bool inSeekBand(double y) const;
    void setViewCursor(Qt::CursorShape shape);
    QPixmap skinPixmap(unsigned int id) const;

    ZUDPlayBackCtrlManager *m_manager;
    GUI_SKIN::CSkinEntry *m_skin;
    TimeLineBKGraphicsItem *m_background = nullptr;
    PixmapGraphicItem *m_playHandle = nullptr;
    LineGraphicItem *m_playLine = nullptr;
    TimeLineExportRangeItem *m_exportRange = nullptr;
    std::array<ThumbnailItem *, kThumbnailCount> m_thumbnails {};
    int m_zoomIndex = 0;
    quint64 m_zoomOriginStart = 0;
    quint64 m_zoomOriginEnd = 0;
    quint64 m_zoomTarget = 3600;
    double m_zoomRatio = 0.5;
    QTimeLine m_zoomAnimation;
    QTimeLine m_thumbnailDelay;
    QRectF m_rect;
    QPointF m_dragOrigin;
    int m_cursorShape = Qt::ArrowCursor;
    QPixmap m_newBookmarkImage;
    QPixmap m_bookmarkImage;
    BookMarkRegisterWidget *m_bookmarkDialog = nullptr;
    QMenu *m_bookmarkMenu = nullptr;
    stBookMarkItem *m_pendingDeletion = nullptr;
};

// The time line's view: 83 pixels high (81 more while thumbnails are shown, set by the control
// area), no frame, the background cached. It owns its scene and gives it its width less one pixel.
class TimeLineGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int kHeight = 83;

    TimeLineGraphicsView(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent);
    ~TimeLineGraphicsView() override;
    TimeLineGraphicsScene *timeLineScene() const { return m_scene; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TimeLineGraphicsScene *m_scene;
};
