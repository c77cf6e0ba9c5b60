#pragma once

#include "Device/DeviceInfo.h"
#include "Device/PxDeviceEventInfo.h"
#include "EMap/MapRecords.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QSizeF>
#include <QStringList>
#include <QWriteLocker>

enum eMapAccessMode { MAP_ACCESS_VIEW = 0, MAP_ACCESS_EDIT = 1 };
enum eMapViewMode { MAP_VIEW_SINGLE = 0, MAP_VIEW_MULTI = 1 };
Q_DECLARE_METATYPE(eMapAccessMode)
Q_DECLARE_METATYPE(eMapViewMode)

// The controller of one map window: the map it shows, the selection, the access and view modes,
// the display switches and the item-group filter. It places cameras and links to other maps,
// deletes items and creates item groups through the configuration hub, and passes on the hub's
// notices about its own map. Every part of the window talks through its signals. GUI thread only;
// the hub's notices arrive queued, so a change made here is announced directly first and through
// the relay later (receivers treat the second notice as a no-op).
class MapCommander : public QObject
{
    Q_OBJECT
public:
    MapCommander();
    ~MapCommander() override;

    void assigned(const QList<tySpMap> &maps);
    void clear();

    tySpMap getCurrentMap();
    tySpMapItem getSelectMapItem();
    void setSelectMapItem(const tySpMapItem &item);

    eMapAccessMode accessMode();
    // Edit mode only for a user who holds the map right (the map tree's check); refused otherwise.
    void setAccessMode(eMapAccessMode mode);
    static bool MayEdit();
    eMapViewMode viewMode();
    void setViewMode(eMapViewMode mode);

    void setShowGroupColor(bool show);
    bool getShowGroupColor();
    void setShowName(bool show);
    bool getShowName();
    void setShowItemGroupFilter(const QStringList &groupKeys);
    QStringList getShowItemGroupFilter();
    void setShowSide(bool show);
    bool getShowSide() const { return m_bShowSide; }
    void setShowBottom(bool show);
    bool getShowBottom() const { return m_bShowBottom; }
    void setFullScreen(bool full) { m_bFullScreen = full; }
    bool isFullScreen() const { return m_bFullScreen; }

    // Places a camera at a scene position on the current map; a device already placed there is
    // refused silently. A store the hub refuses places nothing and raises sigStoreRefused.
    void addDevice(const QSharedPointer<DEVICE_INFO> &device, const QPointF &point);
    void addMapLinkDevice(const tySpMap &map, const QPointF &point);
    bool isContainDevice(const QSharedPointer<DEVICE_INFO> &device);
    bool isContainMap(const tySpMap &map);
    void deleteItems(const QStringList &keys);
    // False without a current map or when the hub refuses the group.
    bool createMapItemGroup(QString name, QColor colour);
    bool isValidEvent(const int &eventType) const;

signals:
    void sigAssignedMap(tySpMap spMap);
    void sigClearMap();
    void sigAccessModeChange(eMapAccessMode eMode);
    void sigViewModeChange(eMapViewMode eMode);
    void sigSelectMapItem(tySpMapItem spMapItem);
    void sigAddMapItem(tySpMapItem spMapItem);
    void sigShowItemGroupFilter(QStringList lst);
    void sigShowGroupColorChanged(bool bShow);
    void sigShowNameChanged(bool bShow);
    void sigCreateMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sigChangeMap(tySpMap spMap);
    void sigChangeMapItem(tySpMapItem spMapItem);
    void sigDeleteMapItem(tySpMapItem spMapItem);
    void sigChangeMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sigDeleteMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sigPosChange(tySpMapItem spMapItem, QPointF pt);
    void sigMiniMapCropChangeByView(QPointF pos, QSizeF size);
    void sigMiniMapCropChangeByMiniMap(QPointF pos, QSizeF size);
    void sigZoomInByMiniMap();
    void sigZoomOutByMiniMap();
    void sigEventOccur(QString sKey, PXDEVICE_EVENT_INFO_T evt);
    void sigShowSideChange(bool bShow);
    void sigShowBottomChange(bool bShow);
    // The hub refused to store or delete what the operator asked for; the window tells the operator.
    void sigStoreRefused(QString text);

private slots:
    void sltUpsertMap(const tySpMap &map);
    void sltDeleteMap(const tySpMap &map);
    void sltUpsertMapGroup(const tySpMapGroup &group);
    void sltDeleteMapGroup(const tySpMapGroup &group);
    void sltUpsertMapItem(const tySpMapItem &item);
    void sltDeleteMapItem(const tySpMapItem &item);
    void sltUpsertMapItemGroup(const tySpMapItemGroup &group);
    void sltDeleteMapItemGroup(const tySpMapItemGroup &group);

private:
    bool isCurrent(const QString &mapKey);
    // Stores a new item and announces it only when the hub stored it.
    void storeNewItem(const tySpMapItem &item);
    // Whether an item of `type` on the current map has `content` as the text of `path`.
    bool containsItem(int type, const QString &path, const QString &content);

    // A field of those m_lock guards, read or written under it.
    template<class T>
    T readLocked(const T &field)
    {
        QReadLocker locker(&m_lock);
        return field;
    }
    template<class T>
    void writeLocked(T &field, const T &value)
    {
        QWriteLocker locker(&m_lock);
        field = value;
    }

    QReadWriteLock m_lock; // guards the fields below down to m_bShowName
    QList<tySpMap> m_assignedMaps;
    tySpMap m_currentMap;
    tySpMapItem m_selectedItem;
    eMapAccessMode m_accessMode = MAP_ACCESS_VIEW;
    eMapViewMode m_viewMode = MAP_VIEW_MULTI;
    QStringList m_itemGroupFilter;
    bool m_bShowGroupColor = false;
    bool m_bShowName = false;
    // GUI thread only, outside the lock.
    bool m_bShowSide = false;
    bool m_bShowBottom = false;
    bool m_bFullScreen = false;
};
