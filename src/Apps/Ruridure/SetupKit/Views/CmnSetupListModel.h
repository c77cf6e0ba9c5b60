#pragma once

// The model of the one-column setup picking list, and its filter. One model holds rows of one kind:
// discovered devices (a QDeviceInfo*, not owned: the page keeps it alive while its row exists),
// registered devices (TySpDeviceInfo, keyed by GUID) or favourites (TySpFavoriteInfo, keyed by GUID).
// A discovered device is keyed by its MAC address, by its name only when it reports no MAC, so two
// devices of one name keep two rows. Rows here are the model's own (list) rows; the table maps.
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "devfinder/DeviceInfo.h"

#include <QFont>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCmnSetupListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QCmnSetupListModel(QObject *parent, int columns, VxContainer *container);

    void SetFontEx(QFont *font, QColor *, QColor *);
    void setShowCheckBox(bool show) { m_bShowCheckBox = show; }

    void insertItem(int row, QDeviceInfo *info);
    void insertItem(int row, const TySpDeviceInfo &device);
    void insertItem(int row, const TySpFavoriteInfo &favorite);
    void insertRow(int row, const QList<QStandardItem *> &items);

    bool findItem(QDeviceInfo *info, QModelIndex &found) const;
    bool findItem(const TySpDeviceInfo &device, QModelIndex &found) const;
    bool findItem(const TySpFavoriteInfo &favorite, QModelIndex &found) const;
    bool isExistItem(QDeviceInfo *info) const;
    bool isExistItem(const TySpDeviceInfo &device) const;
    bool isExistItem(const TySpFavoriteInfo &favorite) const;

    bool UpdateItem(QDeviceInfo *info, bool bCheck);
    bool UpdateItem(const TySpDeviceInfo &device, bool bCheck);
    bool UpdateItem(const TySpFavoriteInfo &favorite, bool bCheck);
    bool UpdateItem(const QModelIndex &index, bool bCheck);
    bool UpdateAllItem(bool bCheck);
    bool UpdateItem(QDeviceInfo *info);
    bool UpdateItem(const TySpDeviceInfo &device);
    bool UpdateItem(const TySpFavoriteInfo &favorite);

    bool removeItem(QDeviceInfo *info);
    bool removeItem(const TySpDeviceInfo &device);
    bool removeItem(const TySpFavoriteInfo &favorite);
    bool removeItem(const QModelIndex &index);
    void clear();

    bool getChecked(int row) const;
    QList<QModelIndex> selectedRowsToUser(int column) const;

    // The keys rows are found by.
    static QString keyOf(const QDeviceInfo *info);
    static QString keyOf(const TySpDeviceInfo &device);
    static QString keyOf(const TySpFavoriteInfo &favorite);

private:
    QStandardItem *makeItem(const QString &text, const QVariant &record) const;
    template<class Record>
    bool findByKey(const QString &key, QModelIndex &found) const;
    bool updateText(const QModelIndex &index, const QString &text, const QVariant &record);

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QFont m_font;
    bool m_bShowCheckBox = false;
};

// Keeps a row when the search text occurs, as typed and ignoring case, in the text of any column.
class QCmnSetupListProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QCmnSetupListProxyModel(QObject *parent);

    void setSearchText(const QString &text);
    QString searchText() const { return m_searchText; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_searchText;
};
