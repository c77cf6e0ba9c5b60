#pragma once

// The rows of the Device Search table: one per discovered device, built from its discovery record.
// Column 0 holds the check mark (role 257: 0 or 2), column 4 the MAC text and the row's record
// (role 257, a DEVICE_INFO_T). A registered device's row is disabled and never checked. Rows are
// found again by MAC without regard to case; a device without a MAC is shown and stored with "-"
// and matched by its ONVIF text (reserved1). GUI thread only.
#include "devfinder/DevFinderTypes.h"

#include <QFont>
#include <QMetaType>
#include <QMutex>
#include <QStandardItemModel>

class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QDeviceListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum { StateRole = Qt::UserRole + 1 };
    enum Column { ColCheck = 0, ColModel, ColName, ColAddress, ColMac, ColVersion, ColStatus };

    QDeviceListModel(QObject *parent, int columns, unsigned char mode, VxContainer *container);

    bool initialize();
    void insertDiscoveryInfo(int row, _DEVICE_INFO_T record);
    bool UpdateDiscoveryItem(_DEVICE_INFO_T record);
    bool UpdateDiscoveryStatus(_DEVICE_INFO_T record);
    bool findDiscoveryItem(_DEVICE_INFO_T record, QModelIndex &index) const;
    void clear();
    void updateDevice(int row, int column, bool checked);
    QList<QModelIndex> selectedRowsToUser(int column) const;

    // "a , b" for a device with a zero-configuration address, else its IPv4 address.
    static QString AddressText(const _DEVICE_INFO_T &record);

private:
    void insertRow(int row, const QList<QStandardItem *> &items, bool enabled);
    static void amend(_DEVICE_INFO_T &record);
    static void applyFlags(QStandardItem *item, bool enabled);
    QString statusText(const _DEVICE_INFO_T &record) const;

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QFont m_rowFont;
    unsigned char m_nMode;
    QMutex m_lock; // held while rows are inserted or removed
};
