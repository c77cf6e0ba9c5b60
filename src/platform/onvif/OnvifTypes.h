#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

// Result codes of the client's operations: 0 is success, the others say what failed. The
// discovery side passes 100, 102, 103 and 107 on to its callers unchanged.
enum ONVIF_RESULT : int {
    ONVIF_OK = 0,
    ONVIF_ERROR_PARAMETER = 100, // the connection record is unusable (no URL, not http or https)
    ONVIF_ERROR_PROFILE = 101, // the device's media profiles could not be read
    ONVIF_ERROR_NETWORK = 102, // no answer within the time limit, or the connection failed
    ONVIF_ERROR_AUTH = 103, // the device refused the credentials
    ONVIF_ERROR_REPLY = 104, // the reply was malformed, too large or not the answer asked for
    ONVIF_ERROR_FAULT = 105, // the device answered with a SOAP fault other than a refused login
    ONVIF_ERROR_STATE = 106, // not possible now: option not chosen, called from a callback, closing
    ONVIF_ERROR_UNSUPPORTED = 107, // the device does not offer the service asked for
};

// The option value of Onvif::createNew is a set of these bits; it says which services the
// client object is made for. The camera plug-in asks for 6 (requests and events), discovery and
// PTZ for 3 (discovery and requests).
enum ONVIF_OPTION : int {
    ONVIF_OPTION_DISCOVERY = 0x1, // WS-Discovery probing and its matches
    ONVIF_OPTION_DEVICE = 0x2, // request/answer operations on a device (status, information, PTZ)
    ONVIF_OPTION_EVENTS = 0x4, // the pull-point event stream
    ONVIF_OPTION_ALL = 0x7,
};

// The connection record of every operation. The URL names the device; credentials go to that
// device only (and the proxy credentials to the proxy only).
struct _ONVIF_CONNECT_T
{
    QString strServiceUrl; // device service URL, "http://host[:port]/onvif/device_service"
    QString strUser; // login id
    QString strPassword; // password; never logged
    QString strAddress; // the device's host, as the caller knows it (for the caller's own use)
    int nPort = 80; // the device's web port, as the caller knows it
    QString strProxyAddress; // HTTP proxy host; empty: no proxy
    quint16 nProxyPort = 80;
    QString strProxyUser;
    QString strProxyPassword;
};

// What Onvif::GetDeviceStatusInfo reports. A fixed-layout record that callers zero before the
// call; texts are UTF-8, cut at a character boundary to fit and always ended by a zero byte.
struct _ONVIF_DEVICE_STATUS_INFO
{
    char szCodec[32]; // video encoding of the device's first media profile ("H264", "JPEG", ...)
    char szResolution[32]; // its resolution, "1920x1080"
    char szFirmware[64]; // firmware version from the device information
    int32_t nFrameRate; // frame-rate limit of the first profile's encoder, frames per second
    int32_t nBitRate; // its bit-rate limit, kbit/s
};
static_assert(sizeof(_ONVIF_DEVICE_STATUS_INFO) == 136, "status record layout");
static_assert(offsetof(_ONVIF_DEVICE_STATUS_INFO, szResolution) == 32, "status record layout");
static_assert(offsetof(_ONVIF_DEVICE_STATUS_INFO, szFirmware) == 64, "status record layout");
static_assert(offsetof(_ONVIF_DEVICE_STATUS_INFO, nFrameRate) == 128, "status record layout");
static_assert(offsetof(_ONVIF_DEVICE_STATUS_INFO, nBitRate) == 132, "status record layout");

// One notification of the event stream (a tt:Message). The three flags sum up the message for
// callers that only want to know "what started"; they are set only for a state that became
// active in a "Changed" message (or one without a property operation), never for the
// "Initialized" snapshot the device sends when a subscription begins, nor for "Deleted".
struct _MetaDataParam
{
    qint64 nTime = 0; // the message's UtcTime in ms since the epoch; receipt time when it has none
    bool bMotion = false; // motion: VideoSource/MotionAlarm, RuleEngine/CellMotionDetector/Motion, ...
    bool bTamper = false; // tampering: VideoSource/GlobalSceneChange/..., RuleEngine/TamperDetector/...
    bool bDigitalInput = false; // an alarm input: Device/Trigger/DigitalInput, Device/IO/..., ...
    QString strTopic; // topic with the ONVIF topic namespace written "tns1:", e.g. "tns1:VideoSource/MotionAlarm"
    QString strOperation; // PropertyOperation: "Initialized", "Changed", "Deleted" or empty
    QList<QPair<QString, QString>> source; // Source SimpleItems, name and value, in message order
    QList<QPair<QString, QString>> data; // Data SimpleItems, name and value, in message order
};

// One WS-Discovery match (ProbeMatch or Hello) as the discovery side receives it.
struct ParamScanMatch
{
    std::string strManufacturer; // maker text from the scopes
    std::string strModel; // model (hardware) text from the scopes
    std::string strAddress; // host or host:port of the first device service address
    std::string strAddress2; // the same for a second address, if the device gave one
    std::string strMacAddress; // MAC text from the scopes, the match's key
    std::string strEndpoint; // endpoint reference address, "urn:uuid:..."
    std::string strScopes; // every scope, separated by spaces
    unsigned char bHello = 0; // 1 for an unsolicited Hello, 0 for an answer to a probe
    unsigned char bSecure = 0; // 1 when the device service is reached over HTTPS
};

// What Onvif::GetDeviceInfo reports, in the fixed layout the discovery library reads: 521 bytes,
// zeroed by the caller. Texts are UTF-8, cut at a character boundary, ended by a zero; numbers
// are in the machine's (little-endian) order.
#pragma pack(push, 1)
struct _ONVIF_INFO_T
{
    char szReserved[64];
    char szModel[64]; // GetDeviceInformation Model
    char szManufacturer[64]; // GetDeviceInformation Manufacturer: the maker text
    char szMacAddress[32]; // HwAddress of the interface the device is reached on (else the first)
    char szAddress[128]; // the host the caller reached the device by
    char szFirmware[32];
    char szLoginId[64]; // the login the device took
    char szPassword[64];
    uint16_t nRtspPort; // 554: ONVIF names the port only in each stream address
    uint16_t nHttpPort; // the device service URL's port (80 when it names none)
    uint16_t nHttpsPort; // the same for https (443 when it names none)
    uint8_t bHttps; // 1 when the device service URL is https
    uint8_t reserved[2];
};
#pragma pack(pop)
static_assert(sizeof(_ONVIF_INFO_T) == 521, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, szModel) == 64, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, szManufacturer) == 128, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, szMacAddress) == 192, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, szAddress) == 224, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, szFirmware) == 352, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, szLoginId) == 384, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, szPassword) == 448, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, nRtspPort) == 512, "device information record layout");
static_assert(offsetof(_ONVIF_INFO_T, bHttps) == 518, "device information record layout");

// One media profile as Onvif::RequestProfile reports it.
struct _ONVIF_STREAMINFO
{
    QString strToken; // the profile's token
    QString strUri; // GetStreamUri (RTP-Unicast over RTSP)
    QString strCodec; // the video encoder's Encoding ("H264", "JPEG", ...); empty without one
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    uint8_t nFrameRate = 0;
    int32_t nBitRate = 0; // kbit/s
    uint8_t nGop = 0; // H.264 GovLength, when the device gives one
};
