#pragma once

#include <QString>

// The enumerations of the preference record; the preferences file stores their numbers.
enum SYSTEM_DATE_FORMAT : int {
    DATE_FORMAT_YYYY_MM_DD = 0,
    DATE_FORMAT_DD_MM_YYYY = 1,
    DATE_FORMAT_MM_DD_YYYY = 2,
};

enum SYSTEM_TIME_FORMAT : int {
    TIME_FORMAT_12H = 0,
    TIME_FORMAT_24H = 1,
};

enum SYSTEM_CURRENT_LANGUAGE : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_KOREAN = 1,
    LANGUAGE_ITALIAN = 2,
    LANGUAGE_JAPANESE = 3,
    LANGUAGE_RUSSIAN = 4,
    LANGUAGE_GERMAN = 5,
    LANGUAGE_FRENCH = 6,
};

enum DEVICE_LIVE_STREAM : int {
    LIVE_STREAM_AUTO = 0,
    LIVE_STREAM_FIRST = 1,
    LIVE_STREAM_SECOND = 2,
};

enum USER_AUTO_LOCK_N_LOGOUT : int {
    AUTO_LOCK = 0,
    AUTO_LOGOUT = 1,
};

// The operator's preferences. The field names are the element names of "Preference.xml";
// record_max_count is the one field the file does not carry. The auto-login values are plain in
// memory and enciphered in the file.
struct _PREFERENCE_DATA
{
    SYSTEM_DATE_FORMAT date_format = DATE_FORMAT_YYYY_MM_DD;
    SYSTEM_TIME_FORMAT time_format = TIME_FORMAT_24H;
    SYSTEM_CURRENT_LANGUAGE current_language = LANGUAGE_ENGLISH;
    QString snapshot_path;
    QString video_path;
    qint32 status_check = 30; // seconds
    DEVICE_LIVE_STREAM live_stream = LIVE_STREAM_AUTO;
    bool osd_enable = true;
    bool osd_record_status = true;
    bool osd_camera_name = true;
    bool osd_datetime = true;
    qint32 osd_event_alert = 3; // seconds
    bool osd_enable_mic = true;
    bool osd_enable_audio = true;
    bool auto_login = false;
    QString auto_login_value1; // user id
    QString auto_login_value2; // password
    bool last_session_recovery = false;
    bool userinfo_check_logout = false;
    bool auto_lockLogout_enable = false;
    USER_AUTO_LOCK_N_LOGOUT auto_lockLogout = AUTO_LOCK;
    qint32 auto_lockLogout_time = 10; // minutes
    qint32 auto_lockLogout_security_level = 1;
    bool auto_restore_enable = false;
    bool live_buffering = false;
    qint32 auto_restore_min = 5; // minutes
    qint32 log_storage_period = 3; // months
    qint32 log_output_count = 100;
    QString record_path;
    qint32 record_stream = 2; // 1 first stream, 2 second stream
    qint32 record_period = 5; // minutes
    qint32 record_max_count = 16;
    bool event_alert = true;
    qint32 event_alert_sec = 10;
    qint32 side_panel_pos = 0; // 0 left, 1 right
};

// The file forms of the enumerations: the value's digit, "0" for a value outside the enumeration.
QString PreferenceDateFormatText(SYSTEM_DATE_FORMAT value);
QString PreferenceTimeFormatText(SYSTEM_TIME_FORMAT value);
QString PreferenceLanguageText(SYSTEM_CURRENT_LANGUAGE value);
QString PreferenceLiveStreamText(DEVICE_LIVE_STREAM value);
QString PreferenceAutoLockText(USER_AUTO_LOCK_N_LOGOUT value);

// The locale name of a language ("en_EN" ... "fr_FR"); empty for a value outside the enumeration.
QString PreferenceLocaleName(int language);
