#pragma once

// The rows of the device status list: one top-level row per device, a recorder's channels as its
// child rows, ten columns of identity and live figures, and in the first cell the status image
// (connected, disconnected, login refused, recording). The live figures come from the device
// event manager's status records, read on the GUI thread. The proxy narrows the list to devices
// whose cells match the search text.
//
// Placeholders ("   -", "-") are texts of the cells only; the shared device records keep their
// empty model, firmware and MAC texts, which the database and the MAC look-ups read.
//
// Look-ups by GUID go through an index of the record cells, so that finding, inserting and
// refreshing a row costs no walk of the tree (the status poller refreshes every row at every status
// check). The index follows the model's own signals, so rows put in, taken out, reset or moved by
// any caller, through this class or the base's operations, are indexed alike; it answers as the
// walk from the top would (top-level rows in order, each before its channels; the channels of a
// row without a record are not seen).
#include "Device/DeviceInfo.h"
#include "Device/DeviceStreamInfo.h"
#include "devfinder/DeviceInfo.h"

#include <QHash>
#include <QIcon>
#include <QMultiHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

class VxContainer;
class _DEVSTATUS;
namespace GUI_SKIN {
class CSkinEntry;
}

class QDeviceTreeListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column { Model, Name, Address, Mac, Bps, Fps, Resolution, Codec, Record, Ver, ColumnCount };

    QDeviceTreeListModel(QObject *parent, int columns, unsigned char, QString name, VxContainer *container);

    // False without a container (the arrow icon stays empty).
    bool initialize();
    void SetFontEx(QFont *, QColor *, QColor *) { }
    QString name() const { return m_strName; }
    QIcon arrowIcon() const { return m_iconArrow; }

    void insertItem(TySpDeviceInfo device, int);
    void insertItem(TySpDeviceInfo recorder, TySpDeviceInfo channel);
    bool UpdateItem(TySpDeviceInfo recorder, TySpDeviceInfo channel);
    bool UpdateItem(TySpDeviceInfo device);
    bool UpdateItem(TySpDeviceInfo device, unsigned char treeStatus);
    void removeItem(TySpDeviceInfo device);
    void removeItem(const QModelIndex &index);
    void clear();

    // Top-level match: its first cell (findItemEx: its column-3 cell); channel match: column 3.
    QStandardItem *findItem(TySpDeviceInfo device) const;
    QStandardItem *findItemEx(TySpDeviceInfo device) const;
    bool isExistItem(TySpDeviceInfo device) const;
    int getExistItemCount(TySpDeviceInfo device) const;
    QList<TySpDeviceInfo> selectedRowsToUser() const { return {}; }
    bool UpdateCheckAllItem(QModelIndex, bool) { return true; }

    // "1080P" and "1920X1080" give "1920X1080"; any other text comes back as it is.
    static QString GetResolution(QString text);
    // The image state of a tree status: the top-level table, or the one of a channel's insertion.
    static int ImageStateOf(int treeStatus, bool channelInsertion);
    // The record a cell holds in the record role; null for anything else.
    static TySpDeviceInfo RecordOf(const QStandardItem *item);

    // Stream profiles and discovered devices. The model makes no rows of them; the look-ups and
    // updates find the cells that another owner filled, by their record in the record role.
    void insertItem(TySpDeviceInfo, _DEVICE_STREAM_INFO) { }
    // Whether a row under the device's row holds the profile of that stream id and channel.
    bool isExistItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream) const;
    void insertItem(_DEVICE_INFO_T, bool) { }
    void insertItem(QDeviceInfo *, _STREAMINFO) { }
    void insertItem(QDeviceInfo *, QDeviceInfo *) { }
    // A first cell anywhere in the tree whose text is the record's MAC text and that holds a
    // discovery record of that MAC text; null when none.
    QStandardItem *findItem(const _DEVICE_INFO_T &record) const;
    bool UpdateItem(const _DEVICE_INFO_T &record);
    // The first cell of the first top-level row whose parameter record (held, not owned) has the
    // MAC address of `info`; null when none.
    QStandardItem *findItem(QDeviceInfo *info) const;
    // Whether a first cell anywhere whose text is the MAC text that `info` read from the device
    // holds a parameter record with its MAC address.
    bool isExistItem(QDeviceInfo *info) const;
    bool UpdateItem(QDeviceInfo *info);
    // The records a cell holds in the record role, when it holds one of that kind.
    static bool DiscoveryRecordOf(const QStandardItem *item, _DEVICE_INFO_T *record);
    static QDeviceInfo *ParameterRecordOf(const QStandardItem *item);
    static bool StreamProfileOf(const QStandardItem *item, _DEVICE_STREAM_INFO *stream);

private:
    // The record cell of the device's row as the walk from the top would meet it first; null when
    // none. `alone`: the device has no other cell in the index.
    QStandardItem *recordCell(const TySpDeviceInfo &device, bool *alone = nullptr) const;
    // Refreshes the channel's rows under its recorder's row; `found` is the channel's record cell
    // (`alone`: its only one).
    void refreshChannel(QStandardItem *found, bool alone, const TySpDeviceInfo &recorder,
                        const TySpDeviceInfo &channel);
    // The first top-level row holding the GUID; -1 when none.
    int topLevelRow(const QString &guid) const;
    // The index's side of the model's signals: indexRows before rows go and after they came;
    // reindex when cells may have been replaced or moved (a reset, a column added or removed
    // before the record column, a cell taken out or replaced, which announces every role).
    void indexRows(const QModelIndex &parent, int first, int last, bool add);
    void indexChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void columnsChanged(const QModelIndex &parent, int first);
    void reindex();
    void indexCell(QStandardItem *cell);
    void unindexCell(QStandardItem *cell);
    QList<QStandardItem *> makeRow(const TySpDeviceInfo &device, const QSharedPointer<_DEVSTATUS> &status) const;
    // The cell writers answer whether they changed anything. A refresh writes a row's cells with
    // the model's signals held and then announces the row once (announceRow), when it changed:
    // every announcement costs the filter and the view a pass, and a refresh touches every row.
    // The records it writes are the ones found by their GUID, so the index keeps its keys.
    bool fillLive(QStandardItem *parent, int row, const QSharedPointer<_DEVSTATUS> &status) const;
    // A device row's refreshed texts: name, address, MAC, the live figures, firmware.
    bool fillDevice(QStandardItem *parent, int row, const TySpDeviceInfo &device,
                    const QSharedPointer<_DEVSTATUS> &status) const;
    bool setText(QStandardItem *parent, int row, int column, const QString &text) const;
    static bool setRole(QStandardItem *target, const QVariant &value, int role);
    static bool setRecord(QStandardItem *target, const TySpDeviceInfo &device);
    void announceRow(QStandardItem *parent, int row);

    VxContainer *m_pContainer; // not owned
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // not owned
    QIcon m_iconArrow;
    QString m_strName;
    // GUID -> the record cells (column 3) of the top-level rows and of the rows under their first
    // cells, the only rows the look-ups see; and each cell's key, to unindex it once its record
    // changed. Plain pointers, not persistent indexes, which the model would revisit on every
    // insertion. A record's GUID is fixed once the hub filed it.
    QMultiHash<QString, QStandardItem *> m_cellsByGuid;
    QHash<const QStandardItem *, QString> m_guidOfCell;
};

class QDeviceTreeItemProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QDeviceTreeItemProxyModel(QObject *parent);

signals:
    // The first matching cell of an accepted top-level row (a source index).
    void signalExpandIndex(const QModelIndex &index, bool expand) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
