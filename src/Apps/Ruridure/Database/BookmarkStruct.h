#pragma once

#include <QString>

// One bookmark set on recorded video of a device channel (a row of tbl_bookmarks). Passed and
// listed by value.
struct tagBookmarkStruct
{
    QString unique_key; // persistent identity of the stored row
    QString bookmark_key; // not stored; empty in every record read from the table
    qint32 bookmark_index = 0; // row index
    qint32 device_index = 0; // the device's row in tbl_devices
    qint32 parent_device_index = 0;
    qint32 device_channel = 0;
    QString bookmark_name;
    quint64 datetime = 0; // seconds since 1970-01-01 00:00 UTC
    QString detail;
};
