#pragma once

// The Device Search table's header and cell painter. The header is the setup tables' header
// (select-all box, sort arrow, column menu, 44 px) with the discovery table's caption font; the
// painter draws each column by its kind over the setup tables' row background and bottom line.
#include "SetupKit/Views/CmnHeaderView.h"
#include "SetupKit/Views/CmnSetupItemDelegates.h"

#include <QMap>

class QDeviceTblView;

class QDeviceListHeaderView : public QCmnHeaderView
{
    Q_OBJECT
public:
    QDeviceListHeaderView(QAbstractItemView *view, VxContainer *container);
};

class QDeviceItemDelegate : public QCmnSetupTableStyledItemDelegate
{
    Q_OBJECT
public:
    // Column kinds: 0 check box, 1 model (set in), 2-5 text, 6 status.
    QDeviceItemDelegate(QDeviceTblView *view, VxContainer *container);

    void setColumeMapper(unsigned char mode);
    unsigned char getColumeToType(int column);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Flips the mark on a release inside an enabled row's box; never consumes the event.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QDeviceTblView *m_pTable;
    QMap<unsigned char, unsigned char> m_columns;
};
