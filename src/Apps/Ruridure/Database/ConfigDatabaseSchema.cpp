#include "ConfigDatabaseSchema.h"

#include <QStringList>

namespace Database {
namespace ConfigSchema {

namespace {

// The 52 columns of tbl_devices.
const char *const kDeviceColumns[] = {
    "device_index INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT",
    "parent_device_index INTEGER NOT NULL DEFAULT 0",
    "device_channel INTEGER",
    "device_max_channel INTEGER",
    "device_type VARCHAR",
    "device_name VARCHAR",
    "model_name VARCHAR",
    "model_type VARCHAR",
    "shape_type VARCHAR",
    "protocol_type VARCHAR",
    "address VARCHAR",
    "mac_address VARCHAR",
    "zero_conf_address VARCHAR",
    "id VARCHAR",
    "password VARCHAR",
    "stream_url_xml VARCHAR",
    "event_enable BOOLEAN",
    "audio_enable BOOLEAN",
    "ptz_enable BOOLEAN",
    "ssl_enable BOOLEAN",
    "stream_port SMALLINT",
    "setup_port SMALLINT",
    "webserver_port SMALLINT",
    "onvif_url VARCHAR",
    "onvif_ptz VARCHAR",
    "enable_zovero BOOLEAN",
    "zovero_id VARCHAR",
    "zovero_password VARCHAR",
    "info_xml VARCHAR",
    "high_stream SMALLINT",
    "low_stream SMALLINT",
    "xdi_protocol_id INTEGER",
    "xdi_model_id INTEGER",
    "manufacture_id INTEGER",
    "config_options VARCHAR",
    "ptz_options VARCHAR",
    "firmware VARCHAR",
    "unique_key VARCHAR",
    "search_port INTEGER DEFAULT 0",
    "sequence INTEGER DEFAULT NULL",
    "support_fisheye BOOLEAN",
    "fisheye_lens_model VARCHAR",
    "fisheye_lens_model_code INTEGER",
    "config_txt VARCHAR",
    "enable_p2p BOOLEAN",
    "p2p_peer_id VARCHAR",
    "device_max_monitor INTEGER",
    "web_auth_mode INTEGER",
    "api_auth_mode INTEGER",
    "http_mode INTEGER",
    "http_port INTEGER",
    "https_port INTEGER",
};
static_assert(sizeof(kDeviceColumns) / sizeof(kDeviceColumns[0]) == 52, "tbl_devices has 52 columns");

QString DevicesCreateText()
{
    QStringList columns;
    for (const char *column : kDeviceColumns)
        columns << QLatin1String(column);
    return QStringLiteral("CREATE TABLE tbl_devices ( ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" );");
}

QList<CTableDefinition> MakeTables()
{
    return {
        {QStringLiteral("tbl_system_infos"),
         QStringLiteral("CREATE TABLE tbl_system_infos ( db_type VARCHAR, schema_ver VARCHAR, etc_xml VARCHAR );")},
        {QStringLiteral("tbl_devices"), DevicesCreateText()},
        {QStringLiteral("tbl_device_groups"),
         QStringLiteral("CREATE TABLE tbl_device_groups ( device_group_index INTEGER NOT NULL PRIMARY KEY "
                        "AUTOINCREMENT, parent_device_group_index INTEGER NOT NULL DEFAULT 0, device_group_name "
                        "VARCHAR, device_list VARCHAR, unique_key VARCHAR, sequence INTEGER DEFAULT NULL );")},
        {QStringLiteral("tbl_users"),
         QStringLiteral("CREATE TABLE tbl_users ( user_index INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, id VARCHAR "
                        "UNIQUE, password VARCHAR, user_name VARCHAR, user_group_index INTEGER, permission_level "
                        "INTEGER, authority INTEGER, allow_device VARCHAR, allow_favorite VARCHAR, allow_device_group "
                        "VARCHAR, unique_key VARCHAR );")},
        {QStringLiteral("tbl_user_groups"),
         QStringLiteral("CREATE TABLE tbl_user_groups ( user_group_index INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                        "parent_user_group_index INTEGER NOT NULL DEFAULT 0, user_group_name VARCHAR, "
                        "permission_level INTEGER, authority INTEGER, allow_device VARCHAR, allow_favorite VARCHAR, "
                        "allow_device_group VARCHAR, unique_key VARCHAR );")},
        {QStringLiteral("tbl_layouts"),
         QStringLiteral(
             "CREATE TABLE tbl_layouts( layout_index INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
             "view_layout INTEGER NOT NULL, layout_name VARCHAR, layout_xml VARCHAR, unique_key VARCHAR );")},
        {QStringLiteral("tbl_favorites"),
         QStringLiteral("CREATE TABLE tbl_favorites ( favorite_index INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                        "favorite_name VARCHAR, favorite_xml VARCHAR, unique_key VARCHAR, sequence INTEGER DEFAULT "
                        "NULL );")},
        {QStringLiteral("tbl_bookmarks"),
         QStringLiteral("CREATE TABLE tbl_bookmarks ( bookmark_index INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                        "bookmark_name VARCHAR, device_index INTEGER, parent_device_index INTEGER, device_channel "
                        "INTEGER, datetime INTEGER, detail VARCHAR, unique_key VARCHAR );")},
        {QStringLiteral("tbl_eventpolicy"),
         QStringLiteral("CREATE TABLE tbl_eventpolicy ( event_policy_index INTEGER NOT NULL PRIMARY KEY "
                        "AUTOINCREMENT, eventin_type INTEGER, eventin_values BLOB, eventin_device_list VARCHAR, "
                        "eventout_type INTEGER, eventout_values BLOB, eventout_device_list VARCHAR, event_schedule "
                        "BLOB, unique_key VARCHAR );")},
        {QStringLiteral("tbl_informations"),
         QStringLiteral("CREATE TABLE tbl_informations ( _key VARCHAR NOT NULL PRIMARY KEY, _value VARCHAR );")},
        {QStringLiteral("tbl_map"),
         QStringLiteral("CREATE TABLE tbl_map ( _key VARCHAR NOT NULL PRIMARY KEY, _parent_key VARCHAR, _name "
                        "VARCHAR, _filepath VARCHAR, _filename VARCHAR, _filedata BLOB, _order INTEGER DEFAULT NULL "
                        ");")},
        {QStringLiteral("tbl_map_group"),
         QStringLiteral("CREATE TABLE tbl_map_group ( _key VARCHAR NOT NULL PRIMARY KEY, _parent_key VARCHAR, _name "
                        "VARCHAR, _order INTEGER DEFAULT NULL );")},
        {QStringLiteral("tbl_map_item"),
         QStringLiteral("CREATE TABLE tbl_map_item ( _key VARCHAR NOT NULL PRIMARY KEY, _map_key VARCHAR NOT NULL, "
                        "_type INTEGER DEFAULT 0, _name VARCHAR, _group_key VARCHAR, _ext_info TEXT, _order INTEGER "
                        "DEFAULT NULL );")},
        {QStringLiteral("tbl_map_item_group"),
         QStringLiteral("CREATE TABLE tbl_map_item_group ( _key VARCHAR NOT NULL PRIMARY KEY, _map_key VARCHAR NOT "
                        "NULL, _name VARCHAR, _rgba INTEGER, _order INTEGER DEFAULT NULL );")},
        {QStringLiteral("tbl_relation_map_child"),
         QStringLiteral("CREATE TABLE tbl_relation_map_child ( _key VARCHAR NOT NULL, _child_key VARCHAR NOT NULL,  "
                        "PRIMARY KEY( _key, _child_key ) );")},
        {QStringLiteral("tbl_relation_map_group_child"),
         QStringLiteral("CREATE TABLE tbl_relation_map_group_child ( _key VARCHAR NOT NULL, _child_key VARCHAR NOT "
                        "NULL, PRIMARY KEY( _key, _child_key ) );")},
        {QStringLiteral("tbl_relation_map_to_group"),
         QStringLiteral("CREATE TABLE tbl_relation_map_to_group ( _map_key VARCHAR NOT NULL, _group_key VARCHAR NOT "
                        "NULL,  PRIMARY KEY ( _map_key, _group_key ) );")},
        {QStringLiteral("tbl_relation_map_to_map_item"),
         QStringLiteral("CREATE TABLE tbl_relation_map_to_map_item ( _map_key VARCHAR NOT NULL, _item_key VARCHAR NOT "
                        "NULL, PRIMARY KEY ( _map_key, _item_key ) );")},
        {QStringLiteral("tbl_relation_map_item_to_group"),
         QStringLiteral("CREATE TABLE tbl_relation_map_item_to_group ( _item_key VARCHAR NOT NULL, _group_key VARCHAR "
                        "NOT NULL, PRIMARY KEY ( _item_key, _group_key ) );")},
        {QStringLiteral("tbl_relation_map_to_map_item_group"),
         QStringLiteral("CREATE TABLE tbl_relation_map_to_map_item_group ( _map_key VARCHAR NOT NULL, "
                        "_map_item_group_key VARCHAR NOT NULL, PRIMARY KEY ( _map_key, _map_item_group_key ) );")},
    };
}

} // namespace

const QList<CTableDefinition> &Tables()
{
    static const QList<CTableDefinition> tables = MakeTables();
    return tables;
}

QString CreateText(const QString &table)
{
    for (const CTableDefinition &definition : Tables()) {
        if (definition.name == table)
            return definition.createText;
    }
    return QString();
}

QStringList MapTables()
{
    QStringList names;
    for (int i = 10; i < 20; ++i)
        names << Tables().at(i).name;
    return names;
}

} // namespace ConfigSchema
} // namespace Database
