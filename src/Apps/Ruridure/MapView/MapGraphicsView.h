#pragma once

#include "Device/DeviceGroupInfo.h"
#include "Device/PxDeviceEventInfo.h"
#include "EMap/MapRecords.h"
#include "MapCommander.h"
#include "MapGroupMembers.h"

#include <QGraphicsView>
#include <QMap>
#include <QMutex>
#include <QPixmap>
#include <QPointer>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QWidget>

class KeyMapGraphicsView;
class MapGraphicsBaseItem;
class MapGraphicsGroupItem;
class MapGraphicsScene;
class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QOrviaButton;
class QPxMenu;
class QuickViewDlg;
class QAction;

// The zoom buttons floating over the top-left corner of a map view.
class MapGraphicsViewZoomWidget : public QWidget
{
    Q_OBJECT
public:
    MapGraphicsViewZoomWidget(MapCommander *commander, QWidget *view, QWidget *parent = nullptr);

    QOrviaButton *zoomInButton() const { return m_pZoomIn; }
    QOrviaButton *zoomOutButton() const { return m_pZoomOut; }

signals:
    void sigZoomIn();
    void sigZoomOut();

private:
    void init();

    MapCommander *m_pCommander = nullptr;
    QWidget *m_pView = nullptr;
    QOrviaButton *m_pZoomIn = nullptr;
    QOrviaButton *m_pZoomOut = nullptr;
};

// The graphics view of one map window: the map picture with one item per stored map item, kept in
// step with the hub through the commander. Outside edit mode overlapping items collapse into count
// badges; the view zooms between the fitted picture and 25 times it, floats its zoom buttons and a
// mini-map, and opens a quick view for a selected camera. Leaving edit mode stores every item's
// document. GUI thread only.
class MapGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    MapGraphicsView(MapCommander *commander, QWidget *parent = nullptr);
    ~MapGraphicsView() override;

    void SetImage(const QPixmap &pixmap);
    void SetImage(const QImage &image);
    QPointF GetItemPos(QString key);
    double GetZoomScale() const { return m_dZoomFactor; }
    void reapplyCurScale();
    void resetScale();
    void zoom(int direction, double factor);
    void adjustProxyWidget(bool report);
    void acceptAccessMode(eMapAccessMode mode);
    void collide();
    void clearMapGroupItem();
    bool IsShowGroup(tySpMapItemGroup group);

    // For the window's tests and its docks: what the view holds now.
    MapGraphicsBaseItem *itemOf(const QString &key);
    QList<MapGraphicsGroupItem *> clusters();
    QGraphicsProxyWidget *miniMapOverlay() const { return m_pMiniMapProxy; }
    QGraphicsProxyWidget *zoomOverlay() const { return m_pZoomProxy; }
    KeyMapGraphicsView *miniMap() const;
    QSharedPointer<QuickViewDlg> popupOf(const QString &key);
    MapGraphicsScene *mapScene() const { return m_pScene; }
    bool isPointerDragging() const { return m_bDragging; }

    // The keys of the selected items, in key order; members of a selected badge count as selected.
    QStringList GetSelectItemKeys();
    // Fills the context menu for the current selection without running it (the menu's three forms).
    void buildContextMenu();
    QPxMenu *contextMenu() const { return m_pContextMenu; }
    // The multi-view window the last "Multi View" opened, or null (it deletes itself when closed).
    QWidget *lastMultiView() const { return m_pLastMultiView; }

    // Turns the drag data into the records it names: child devices of a dragged recorder, devices of
    // a dragged group and maps of a dragged map group are left out.
    void cvtDropItem(QDropEvent *event, QList<tySpMap> &maps, QList<tySpMapGroup> &mapGroups,
                     QList<TySpDeviceGroupInfo> &deviceGroups, QList<TySpDeviceInfo> &devices);
    // The maps of a map group: its child groups' first, depth first, then its own.
    void GetMaps(tySpMapGroup const &group, QList<tySpMap> &list);

public slots:
    void sltAssignedMap(tySpMap spMap);
    void sltClearMap();
    void sltAccessModeChange(eMapAccessMode eMode);
    void sltViewModeChange(eMapViewMode eMode);
    void sltSelectMapItem(tySpMapItem spMapItem);
    void sltAddMapItem(tySpMapItem spMapItem);
    void sltChangeMapItem(tySpMapItem spMapItem);
    void sltDeleteMapItem(tySpMapItem spMapItem);
    void sltShowItemGroupFilter(QStringList lst);
    void sltShowGroupColorChanged(bool bShow);
    void sltShowNameChanged(bool bShow);
    void sltMiniMapCropChangeByMiniMap(QPointF pos, QSizeF size);
    void sltZoomIn();
    void sltZoomOut();
    void sltZoomInByMiniMap();
    void sltZoomOutByMiniMap();
    void sltEventOccur(QString sKey, PXDEVICE_EVENT_INFO_T evt);
    void sltPosChange(QPointF pos);
    void sltItemSelectedChange(QString key, bool selected);
    void sltItemDblClicked(QString key);
    void sltQuickViewClose();
    void sltStoreRefused(QString text);
    void sltSetMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sltActDeleteItem();
    void sltActSetGroup();
    void sltActRemoveGroup();
    void sltActQuickView();
    void sltActMultiView();
    void sltActCloseMap();
    void sltActCloseFullMode();
    void sltActGoToLinkMap();
    void sltActSnapShot();
    void sltActShowGroupColor();
    void sltActShowDeviceName();
    void sltActSideToggle();
    void sltActFullMode();
    void sltActAccessModeToggle();

signals:
    void sigScaleChange();
    void sigSnapShot();
    void sigShowGroupColor(bool);
    void sigShowDeviceName(bool);
    void sigShowSideToggle();
    void sigFullScreen();
    void sigCloseFullScreen();
    void sigNeedRepaint();
    void sigTitleEvent(QEvent *);
    // The operator was told that the hub refused a change (the box is open).
    void sigOperatorWarned(QString text);

protected:
    virtual void showContextMenu(const QPoint &pos);
    virtual void drawOnImage(QPainter *painter, QSize size);
    virtual void drawInViewPort(QPainter *painter, QSize size);
    virtual QString setToolTipText(QPoint pos);

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showContextZero(QPoint const &pos);
    void showContextOne(QPoint const &pos);
    void showContextMany(QPoint const &pos);
    void dropEvtFromMapTree(QDropEvent *event, const QList<tySpMap> &maps, const QList<tySpMapGroup> &mapGroups);
    void dropEvtFromDeviceTree(QDropEvent *event, const QList<TySpDeviceInfo> &devices);

private:
    void init();
    void initPixmapItem();
    void initProxyWidget();
    void connects();
    // Fills a placed item from its record; `update` leaves out what only a new item gets.
    bool fillItem(MapGraphicsBaseItem *item, const tySpMapItem &record, bool update);
    MapGraphicsBaseItem *createItem(const tySpMapItem &record);
    QString toolTipFor(const tySpMapItem &record, const TySpDeviceInfo &device) const;
    MapGraphicsGroupItem *createMapGroupItem();
    void enterCluster(MapGraphicsBaseItem *member, MapGraphicsGroupItem *cluster, bool fresh);
    bool passesFilter(const QString &itemKey);
    void SetSelectMode();
    void SetDragMode();
    void SetAllItemMoveable(bool moveable);
    // Writes every item's document; a refused write puts the previous text back.
    void storeItems();
    void warnOperator(const QString &text);
    bool isHandDragEvent(QEvent *event) const;
    void initActions();
    // The menu's entries for `count` selected keys, without running it.
    void fillContextMenu(int count);
    void addCommonTail();
    // The pop-up of an item's camera: re-armed for `seconds` when the item has one, else made at
    // the item's place 25 screen pixels right of and below it.
    void showItemPopup(const QString &key, const TySpDeviceInfo &device, int seconds);
    // The device a camera item's record names, or null.
    static TySpDeviceInfo deviceOfItem(const tySpMapItem &record);
    // The map a link item's record names, or null.
    static tySpMap linkedMapOf(const tySpMapItem &record);
    // Whether a scene position lies where a default item fits on the map picture.
    bool inMapArea(const QPointF &scenePos) const;

    QPixmap m_idleImage;
    eMapAccessMode m_eAppliedMode = MAP_ACCESS_VIEW;
    MapCommander *m_pCommander = nullptr;
    MapGraphicsScene *m_pScene = nullptr;
    QGraphicsProxyWidget *m_pZoomProxy = nullptr;
    QGraphicsProxyWidget *m_pMiniMapProxy = nullptr;
    QGraphicsPixmapItem *m_pBackgroundItem = nullptr;
    QPixmap m_currentImage;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    double m_dZoomStep = 1.15;
    double m_dFineZoomStep = 1.01;
    QPxMenu *m_pClusterMenu = nullptr;
    QPxMenu *m_pContextMenu = nullptr;
    double m_dZoomFactor = 1.0;
    double m_dMaxZoom = 25.0;
    double m_dMinZoom = 1.0;
    bool m_bFitPending = true;
    QMutex m_wheelMutex {QMutex::Recursive}; // serialises wheel steps
    QReadWriteLock m_itemLock; // guards m_items
    QMap<QString, MapGraphicsBaseItem *> m_items; // owned
    MapGroupMembers m_members;
    QList<MapGraphicsGroupItem *> m_spareClusters; // hidden badges of earlier passes, in the scene
    QMutex m_popupMutex {QMutex::Recursive}; // guards m_popups
    QMap<QString, QSharedPointer<QuickViewDlg>> m_popups;
    bool m_bHandDragKey = false;
    bool m_bMouseHeld = false;
    bool m_bPressOnMiniMap = false;
    bool m_bDragging = false;
    bool m_bDestroying = false;
    bool m_bWarnedThisStore = false;
    QAction *m_pActDeleteItem = nullptr;
    QAction *m_pActSetGroup = nullptr;
    QAction *m_pActRemoveGroup = nullptr;
    QAction *m_pActQuickView = nullptr;
    QAction *m_pActMultiView = nullptr;
    QAction *m_pActCloseMap = nullptr;
    QAction *m_pActCloseFullMode = nullptr;
    QAction *m_pActGoToLinkMap = nullptr;
    QAction *m_pActSnapShot = nullptr;
    QAction *m_pActShowGroupColor = nullptr;
    QAction *m_pActShowDeviceName = nullptr;
    QAction *m_pActSideToggle = nullptr;
    QAction *m_pActFullMode = nullptr;
    QAction *m_pActAccessModeToggle = nullptr;
    QPointer<QWidget> m_pLastMultiView;
};
