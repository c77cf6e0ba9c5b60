#pragma once

#include "devfinder/DevFinderExport.h"

#include "Basis/Common/DiscoveryTypes.h"

#include <QMetaType>
#include <QString>

#include <cstddef>
#include <cstdint>

// The records that cross between the discovery library and the program. _CONNECTION_INFO_T and
// the two enumerations live in the base library, which the web client shares.

// What a searcher reports for every device that answers discovery: flat, no pointers, copied
// bytewise. Texts are zero-terminated byte strings cut to fit their field; numbers are in the
// machine's byte order.
struct DEVFINDER_EXPORT _DEVICE_INFO_T
{
    // All zero but the default device login, ports 554, 80 and 443 and HTTP mode 2.
    _DEVICE_INFO_T();

    char deviceName[64];
    char modelName[64];
    char macAddress[32];
    char ipAddress[64];
    char zeroConfAddress[64];
    char netmask[64];
    char gateway[64];
    char firmwareVersion[64];
    char loginId[64];
    char loginPassword[64];
    char modelType[64]; // left empty by the library; the program fills it from its model list
    char reserved1[256]; // the ONVIF match's MAC scope, or its endpoint address
    char reserved2[256];
    char reserved3[256];
    uint16_t rtspPort;
    uint16_t webPort;
    uint16_t sslPort;
    uint16_t webMode;
    uint8_t enableSsl;
    uint8_t valid;
    uint8_t spare;
    uint8_t status; // 1 new to the searcher, 2 known and changed
    uint8_t vendor; // _DEVICE_VENDOR: the kind of the searcher that found it
    uint8_t deviceType; // _DISCOVERY_DEV_TYPE, from the device SDK only
    uint8_t registered;
};
static_assert(sizeof(_DEVICE_INFO_T) == 1456, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, modelName) == 64, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, macAddress) == 128, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, ipAddress) == 160, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, zeroConfAddress) == 224, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, netmask) == 288, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, gateway) == 352, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, firmwareVersion) == 416, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, loginId) == 480, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, loginPassword) == 544, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, modelType) == 608, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, reserved1) == 672, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, reserved2) == 928, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, reserved3) == 1184, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, rtspPort) == 1440, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, webPort) == 1442, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, sslPort) == 1444, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, webMode) == 1446, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, enableSsl) == 1448, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, valid) == 1449, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, spare) == 1450, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, status) == 1451, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, vendor) == 1452, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, deviceType) == 1453, "discovery record layout");
static_assert(offsetof(_DEVICE_INFO_T, registered) == 1454, "discovery record layout");

using DEVICE_INFO_T = _DEVICE_INFO_T;
// Queued between the searchers' threads and the windows; registered under the name "DEVICE_INFO_T".
Q_DECLARE_METATYPE(DEVICE_INFO_T)

// The result of a parameter read; callers start it at 109.
struct _RT_DEVICEINFO
{
    int32_t errorCode = 109;
};

// Result codes of parameter reads and login checks.
enum : int32_t {
    DEVFINDER_OK = 0,
    DEVFINDER_NO_CONNECTION = 100,
    DEVFINDER_NO_PROFILES = 101,
    DEVFINDER_NO_ANSWER = 102,
    DEVFINDER_LOGIN_REFUSED = 103,
    DEVFINDER_OTHER_DEVICE = 104,
    DEVFINDER_NOT_SUPPORTED = 107,
    DEVFINDER_LOOKUP_FAILED = 108,
    DEVFINDER_FAILED = 109,
};

// One stream of a device parameter record.
struct _STREAMINFO
{
    QString uri;
    QString resolution;
    QString codec;
    uint32_t rateControl = 0; // 1 "cbr", 2 "vbr", else 0
    uint8_t fps = 0;
    uint32_t bitrate = 0;
    uint8_t gop = 0;
    uint8_t streamIndex = 0; // counted over all streams of all channels; the key in the map
    uint8_t channel = 0;
};

namespace DevFinderRecords {

// The default device login that fills new discovery and parameter records. Held here, in the
// library, so that the program and the library see one value (the base library is linked into
// each deliverable, and a holder there would exist twice). Empty until set.
DEVFINDER_EXPORT void SetDefaultAccount(const QString &loginId, const QString &password);
DEVFINDER_EXPORT QString DefaultLoginId();
DEVFINDER_EXPORT QString DefaultPassword();

// Copies `text` as bytes into a field of `size` bytes, cut so that a terminating zero fits, and
// zero-fills the rest.
DEVFINDER_EXPORT void CopyText(char *field, size_t size, const QByteArray &text);
template<size_t N>
inline void CopyText(char (&field)[N], const QByteArray &text)
{
    CopyText(field, N, text);
}

// A field's text up to its first zero byte, never past the field.
template<size_t N>
inline QByteArray FieldText(const char (&field)[N])
{
    size_t length = 0;
    while (length < N && field[length] != 0)
        ++length;
    return QByteArray(field, int(length));
}

} // namespace DevFinderRecords
