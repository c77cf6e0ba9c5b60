#pragma once

// The rows of one setup device tree: registered devices at the top level, their channels or monitor
// outputs one level below, stream profiles below a device. Built for one mode of its view:
// 0 the registration list (five columns, device column 3), 1 the same with six captions (unused by
// any page), 2 the event device-list picker (one column, boxes on every device and channel row),
// 3 to 6 the single-device pickers (one column, no box). Rows share their device records and never
// write into them: placeholders for an empty model name, firmware or MAC are shown, not stored.
// Devices are found by GUID through an index kept beside the rows.
#include "Device/DeviceInfo.h"
#include "Device/DeviceStreamInfo.h"

#include <QHash>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QSetupDeviceTreeListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QSetupDeviceTreeListModel(QObject *parent, int columns, unsigned char mode, QString key, VxContainer *container);

    bool initialize();
    void insertItem(TySpDeviceInfo device, int state);
    void insertItem(TySpDeviceInfo parent, TySpDeviceInfo child);
    void insertItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream);
    QStandardItem *findItem(TySpDeviceInfo device) const;
    QStandardItem *findItemEx(TySpDeviceInfo device) const;
    // The record of the device row of `guid` (top-level or child), through the index; none when
    // no row has it.
    TySpDeviceInfo deviceOfGuid(const QString &guid) const;
    bool isExistItem(TySpDeviceInfo device) const;
    bool isExistItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream) const;
    int getExistItemCount(TySpDeviceInfo device) const;
    bool UpdateItem(TySpDeviceInfo device);
    bool UpdateItem(TySpDeviceInfo device, unsigned char state);
    bool UpdateCheckItem(TySpDeviceInfo device, bool check);
    bool UpdateCheckAllItem(QModelIndex index, bool check);
    QList<QModelIndex> selectedRowsToUser(bool withChildren) const;
    void removeItem(TySpDeviceInfo device);
    void removeItem(const QModelIndex &index);
    void clear();
    void SetFontEx(QFont *, QColor *, QColor *) { }

    unsigned char mode() const { return m_nMode; }
    QString key() const { return m_sKey; }
    int deviceColumn() const { return m_nMode <= 1 ? 3 : 0; }
    QIcon branchIcon() const { return m_branchIcon; }

    // What a cell shows for a record's empty model name, firmware or MAC.
    static QString modelNameText(const QString &name) { return name.isEmpty() ? QStringLiteral("   -") : name; }
    static QString dashText(const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; }

private:
    QStandardItem *newItem(const QString &text, int alignment) const;
    QList<QStandardItem *> deviceRow(const TySpDeviceInfo &device, int state) const;
    // The search of findItem (ex: the device-column item of a top-level match, empty children skipped).
    QStandardItem *search(const QString &guid, bool ex) const;
    void reindex();

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QFont m_font;
    QIcon m_branchIcon;
    QString m_sKey;
    unsigned char m_nMode;
    // GUID -> column-0 item of the device's row (top-level or child). Items are stable while their
    // row lives; every removal rebuilds the index (rowsRemoved, modelReset), insertion adds to it.
    // Plain pointers, not persistent indexes: each of those would be revisited on every insertion.
    // Only rows made by insertItem are indexed, and only those are found.
    QHash<QString, QStandardItem *> m_guidIndex;
};

// Filters the top-level rows by a search text found, as typed and ignoring case, in any column;
// rows under a device always pass.
class QSetupDeviceTreeListProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QSetupDeviceTreeListProxyModel(QObject *parent);

    void setSearchText(const QString &text);
    QString searchText() const { return m_searchText; }

signals:
    void signalExpandIndex(QModelIndex index, bool expand);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_searchText;
};
