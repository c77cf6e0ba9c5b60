#pragma once

// The rows of the device status list: one top-level row per device, a recorder's channels as its
// child rows, ten columns of identity and live figures, and in the first cell the status image
// (connected, disconnected, login refused, recording). The live figures come from the device
// event manager's status records, read on the GUI thread. The proxy narrows the list to devices
// whose cells match the search text.
//
// Placeholders ("   -", "-") are texts of the cells only; the shared device records keep their
// empty model, firmware and MAC texts, which the database and the MAC look-ups read.
#include "Device/DeviceInfo.h"

#include <QIcon>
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

private:
    enum class Walk { FirstCell, RecordCell };
    QStandardItem *walk(const TySpDeviceInfo &device, Walk match) const;
    QList<QStandardItem *> makeRow(const TySpDeviceInfo &device, const QSharedPointer<_DEVSTATUS> &status) const;
    void fillLive(QStandardItem *parent, int row, const QSharedPointer<_DEVSTATUS> &status) const;
    void setText(QStandardItem *parent, int row, int column, const QString &text) const;

    VxContainer *m_pContainer; // not owned
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // not owned
    QIcon m_iconArrow;
    QString m_strName;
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
