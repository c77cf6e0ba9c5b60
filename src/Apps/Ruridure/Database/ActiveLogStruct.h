#pragma once

#include <QDateTime>
#include <QString>

// One entry of the activity log (a row of tlb_log).
struct tagActiveLogStruct
{
    qint32 seq = 0; // row number given by the database; read back only
    QDateTime dt; // when the entry was queued
    qint32 category = 0; // Database::QActiveLogDatabase::ActiveLogCategory
    QString user;
    qint32 device_idx = -1; // always stored as -1
    QString device_name; // the device, or the object of a user action
    qint32 log = -1; // the kind within the category
    QString etc; // free detail text
};

// System entries; their texts are in the translation context "SystemLog".
enum _SystemLogType {
    SYSTEM_LOG_START = 0,
    SYSTEM_LOG_CLOSE,
    SYSTEM_LOG_SETUP_CHANGED,
    SYSTEM_LOG_PREFERENCE_CHANGED,
    SYSTEM_LOG_LOGIN,
    SYSTEM_LOG_LOGIN_FAILED,
    SYSTEM_LOG_LOGOUT,
    SYSTEM_LOG_LOCK,
    SYSTEM_LOG_UNLOCK,
    SYSTEM_LOG_LOCK_FAILED,
};

// User entries; context "UserLog".
enum _UserLogType {
    USER_LOG_LOGIN = 0,
    USER_LOG_LOGOUT,
    USER_LOG_LOGIN_FAILED,
    USER_LOG_SETUP_DEVICE_CHANGED,
    USER_LOG_SETUP_USER_CHANGED,
    USER_LOG_SETUP_EVENT_CHANGED,
    USER_LOG_SETUP_EXPORT_SUCCESS,
    USER_LOG_SETUP_EXPORT_FAILED,
    USER_LOG_SETUP_IMPORT_SUCCESS,
    USER_LOG_SETUP_IMPORT_FAILED,
    USER_LOG_PREFERENCE_CHANGED,
    USER_LOG_PREFERENCE_SYSTEM_CHANGED,
    USER_LOG_PREFERENCE_DEVICE_CHANGED,
    USER_LOG_PREFERENCE_DISPLAY_CHANGED,
    USER_LOG_PREFERENCE_USER_CHANGED,
    USER_LOG_PREFERENCE_LOG_CHANGED,
    USER_LOG_PREFERENCE_ERECORD_CHANGED,
    USER_LOG_CUSTOM_LAYOUT_ADD,
    USER_LOG_CUSTOM_LAYOUT_DELETE,
    USER_LOG_CUSTOM_LAYOUT_MODIFY,
    USER_LOG_LAYOUT_CHANGED,
    USER_LOG_FAVORITE_ADD,
    USER_LOG_FAVORITE_DELETE,
    USER_LOG_FAVORITE_MODIFY,
    USER_LOG_FAVORITE_APPLY,
    USER_LOG_SMART_DISCOVERY_START,
    USER_LOG_SMART_DISCOVERY_STOP,
};

// Device entries; context "DeviceLog".
enum _DeviceLogType {
    DEVICE_LOG_CONNECT = 0,
    DEVICE_LOG_CONNECT_FAILED,
    DEVICE_LOG_DISCONNECT,
    DEVICE_LOG_LOGIN,
    DEVICE_LOG_LOGIN_FAILED,
    DEVICE_LOG_EXPORT_SUCCESS,
    DEVICE_LOG_EXPORT_FAILED,
    DEVICE_LOG_PLAYBACK_CONTROL,
    DEVICE_LOG_EMERGENCY_RECORD_START,
    DEVICE_LOG_EMERGENCY_RECORD_STOP,
    // A firmware upgrade the operator started, and how it ended: the device took the whole image,
    // refused it (its code in etc), failed (connection, no answer) or was stopped before its end.
    DEVICE_LOG_FIRMWARE_UPGRADE_START,
    DEVICE_LOG_FIRMWARE_UPGRADE_SUCCESS,
    DEVICE_LOG_FIRMWARE_UPGRADE_REFUSED,
    DEVICE_LOG_FIRMWARE_UPGRADE_FAILED,
    DEVICE_LOG_FIRMWARE_UPGRADE_STOP,
};
