#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// The e-map records. Every row is named by its text key; relations between rows are held as key
// lists and stored as key pairs. The display order is decided by the configuration database when a
// row is first stored: a new record carries -1 until it is read back.

struct _st_map
{
    qint32 _order = -1;
    QString _name;
    QString _key;
    QString _parent_key; // empty for a top-level map
    QStringList _child_keys; // child maps
    QString _filepath; // the map image
    QString _filename;
    QByteArray _filedata;
    QStringList _item_keys; // items placed on the map
    QStringList _map_group_keys; // map groups that hold the map
    QStringList _item_group_keys; // item groups on the map
};

struct _st_map_group
{
    qint32 _order = -1;
    QString _name;
    QString _key;
    QString _parent_key; // empty for a top-level group
    QStringList _child_keys; // child groups
    QStringList _map_keys; // maps in the group
};

struct _st_map_item
{
    qint32 _order = -1;
    QString _map_key; // the map that holds the item
    QString _key;
    qint32 _type = 0;
    QString _name;
    QString _group_key; // empty when the item is in no item group
    QString _ext_info;
};

struct _st_map_item_group
{
    qint32 _order = -1;
    QString _map_key;
    QString _name;
    QString _key;
    quint32 _rgba = 0; // the group's colour
    QStringList _item_keys;
};

using tySpMap = QSharedPointer<_st_map>;
using tySpMapGroup = QSharedPointer<_st_map_group>;
using tySpMapItem = QSharedPointer<_st_map_item>;
using tySpMapItemGroup = QSharedPointer<_st_map_item_group>;

Q_DECLARE_METATYPE(tySpMap)
Q_DECLARE_METATYPE(tySpMapGroup)
Q_DECLARE_METATYPE(tySpMapItem)
Q_DECLARE_METATYPE(tySpMapItemGroup)

// Registers the four shared forms under their names, so that they cross queued connections.
void RegisterMapRecordTypes();
