#pragma once

// The rows of the side-panel trees: what a row holds at which role, how a device or channel row
// redraws itself from the device's status, and the tree models.
#include "Widgets/PxTreeView.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStandardItem>

#include <vector>

class DEVICE_INFO;

namespace UI {

// A row's kind, stored as an int at kTreeKindRole.
enum eTreeDataType : int {
    TREE_DATA_DEVICE_GROUP = 0,
    TREE_DATA_DEVICE = 1,
    TREE_DATA_CHANNEL = 2,
    TREE_DATA_FAVORITE = 3,
    TREE_DATA_MAP = 4,
    TREE_DATA_MAP_GROUP = 5,
    TREE_DATA_DEC_FOLDER = 6,
    TREE_DATA_DEC_FILE = 7,
};

constexpr int kTreeKindRole = Qt::UserRole + 1;
// The hub's shared record (TySpDeviceInfo, TySpDeviceGroupInfo, TySpFavoriteInfo). Readers take
// only its key from it and look the current record up again in the hub.
constexpr int kTreeRecordRole = Qt::UserRole + 2;
constexpr int kTreeAnimateRole = Qt::UserRole + 3; // QObject* of a running animation
constexpr int kTreeMapKeyRole = Qt::UserRole + 4;
constexpr int kTreeDecPathRole = Qt::UserRole + 5;
constexpr int kTreeBadgeRole = Qt::UserRole + 6; // channel number drawn as "01", "02", ...
constexpr int kTreeSubBadgeRole = Qt::UserRole + 7; // channel drawn with a "SUB" badge
// The skin icon id the row shows, so that a reader (and a test) can tell icons apart by number.
constexpr int kTreeIconIdRole = Qt::UserRole + 8;

// Skin icon ids of the device rows.
enum TreeIconId : int {
    TREE_ICON_GROUP = 15,
    TREE_ICON_MAP = 20,
    TREE_ICON_CAMERA = 6,
    TREE_ICON_CAMERA_LOGOUT = 14,
    TREE_ICON_CAMERA_WARNING = 12,
    TREE_ICON_CAMERA_REC = 49,
    TREE_ICON_PTZ = 55,
    TREE_ICON_PTZ_LOGOUT = 62,
    TREE_ICON_PTZ_WARNING = 59,
    TREE_ICON_PTZ_REC = 57,
    TREE_ICON_NVR = 25,
    TREE_ICON_NVR_LOGOUT = 33,
    TREE_ICON_NVR_WARNING = 31,
    TREE_ICON_NVR_REC = 48,
    TREE_ICON_FAVORITE_ALL = 36,
    TREE_ICON_FAVORITE_LAYOUT = 34,
    TREE_ICON_FAVORITE_SEQUENCE = 87,
};

// Sets the skin icon of that id (and kTreeIconIdRole); the icon is left out when no skin is loaded.
void setTreeItemIcon(QStandardItem *item, int iconId);
int treeItemIconId(const QStandardItem *item);

// A row of a side-panel tree. Its QObject part never has a parent: the row belongs to its model.
class QPxStandardItem : public QObject, public QStandardItem
{
    Q_OBJECT

public:
    QPxStandardItem();
    explicit QPxStandardItem(const QString &text);
    QPxStandardItem(const QIcon &icon, const QString &text);
    QPxStandardItem(int rows, int columns = 1);
    // A copy of a prepared row's roles and flags (shared until this row changes one of them), so
    // that rows made in numbers set only what differs.
    explicit QPxStandardItem(const QStandardItem &prototype);
    ~QPxStandardItem() override;

public slots:
    // Device and channel rows: icon, enabled state and name from the device's current status.
    // Connected queued to the record's signalUpdate(), so it runs on the GUI thread.
    void slotUpdate();

public:
    // The hub's records as a tree that fills its rows took them from the hub a moment ago: a
    // record among them is the hub's current record for its GUID.
    class CKnownRecords
    {
    public:
        explicit CKnownRecords(const QList<QSharedPointer<DEVICE_INFO>> &records);
        bool contains(const DEVICE_INFO *record) const;

    private:
        std::vector<const DEVICE_INFO *> m_records; // sorted
    };
    // What slotUpdate() does, with the hub's record of this row at hand. Child rows whose records
    // are in `known` are taken as they are, the others are looked up in the hub.
    void updateFrom(const QSharedPointer<DEVICE_INFO> &device, const CKnownRecords *known = nullptr);
    // The row follows the device from now on, for as long as it lives: each signalUpdate() of
    // the device runs slotUpdate() on the GUI thread (queued). Every row of a device shares one
    // connection, made once for the device's life, so rows come and go without connecting.
    // `device` is the row's record (kTreeRecordRole), set before and not changed afterwards.
    void watchDevice(const QSharedPointer<DEVICE_INFO> &device);
    // The record of a row that watches its device, without reading it out of the row's roles;
    // else the record at kTreeRecordRole.
    static QSharedPointer<DEVICE_INFO> heldDevice(const QStandardItem *item);

private:
    // updateFrom() for a device or channel row of that kind.
    void updateAs(int kind, const QSharedPointer<DEVICE_INFO> &device, const CKnownRecords *known);

    void *m_pWatch = nullptr; // the entry of the device this row follows, in the rows' registry
};

class PxDeviceTreeItemModel : public QPxTreeItemModel
{
    Q_OBJECT
public:
    explicit PxDeviceTreeItemModel(QObject *parent = nullptr);
    // Replaces every top-level row by the rows `makeRows` returns (the model takes them) as one
    // model reset: views and proxies rebuild once instead of hearing each removal and insertion.
    // The old rows go before the new ones are made, so the rows of a device never overlap.
    template<typename MakeRows>
    void replaceRows(MakeRows makeRows)
    {
        beginReplaceRows();
        endReplaceRows(makeRows());
    }

private:
    void beginReplaceRows();
    void endReplaceRows(const QList<QStandardItem *> &rows);

    bool m_bWasBlocked = false; // the signal state before a replacement
};

// The decoder tree's rows: decoders and their channels, made as the device tree makes its rows.
class PxDECTreeItemModel : public PxDeviceTreeItemModel
{
    Q_OBJECT
public:
    explicit PxDECTreeItemModel(QObject *parent = nullptr)
        : PxDeviceTreeItemModel(parent)
    { }
};

// A decoder file tree's own rows: folders and files of one storage.
class PxDECFileTreeItemModel : public QPxTreeItemModel
{
    Q_OBJECT
public:
    explicit PxDECFileTreeItemModel(QObject *parent = nullptr)
        : QPxTreeItemModel(parent)
    { }
};

class PxGroupTreeItemModel : public QPxTreeItemModel
{
    Q_OBJECT
public:
    explicit PxGroupTreeItemModel(QObject *parent = nullptr);
};

// Map groups and maps; they move inside their tree and are dragged onto map views.
class PxMapTreeItemModel : public QPxTreeItemModel
{
    Q_OBJECT
public:
    explicit PxMapTreeItemModel(QObject *parent = nullptr);
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
};

// Favourites only move inside their tree.
class PxFavoriteTreeItemModel : public QPxTreeItemModel
{
    Q_OBJECT
public:
    explicit PxFavoriteTreeItemModel(QObject *parent = nullptr);
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
};

} // namespace UI
