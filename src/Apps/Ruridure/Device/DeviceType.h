#pragma once

#include "Basis/Common/DiscoveryTypes.h"
#include "Basis/Common/EnumString.h"

#include <QMetaType>
#include <QString>

// The kind of a registered device. The numbers are fixed (0..26, no gaps): they are held in
// memory and the names below are what the device table stores, so neither may change.
enum PX_DEVICE_TYPE : int {
    PX_DEVICE_UNKNOWN = 0,
    PX_DEVICE_ZUDODEZU = 1,
    PX_DEVICE_DOROZE_CAMERA = 2,
    PX_DEVICE_ONVIF_CAMERA = 3,
    PX_DEVICE_DOROZE_NVR = 4,
    PX_DEVICE_DOROZE_NVR_CAM = 5,
    PX_DEVICE_NVR = 6,
    PX_DEVICE_DVR = 7,
    PX_DEVICE_CHILD_CAMERA = 8,
    PX_DEVICE_UDP = 9,
    PX_DEVICE_NEXREAL = 10,
    PX_DEVICE_IDIS = 11,
    PX_DEVICE_IDIS_NVR_CAM = 12,
    PX_DEVICE_3R_RECODER = 13,
    PX_DEVICE_3R_RECODER_CAM = 14,
    PX_DEVICE_VAROD_SDK_NVR = 15,
    PX_DEVICE_VAROD_SDK_NVR_CAM = 16,
    PX_DEVICE_VAROD_SDK_CAMERA = 17,
    PX_DEVICE_DOROZE_SDK_DVR = 18,
    PX_DEVICE_DOROZE_SDK_HYBRID = 19,
    PX_DEVICE_DOROZE_SDK_MATRIX = 20,
    PX_DEVICE_DOROZE_SDK_SATELLITE = 21,
    PX_DEVICE_DOROZE_SDK_DECODER = 22,
    PX_DEVICE_DOROZE_SDK_MONITOR = 23,
    PX_DEVICE_DOROZE_SDK_NAS = 24,
    PX_DEVICE_DOROZE_SDK_ENCODER = 25,
    PX_DEVICE_RTSP_CAMERA = 26,
};

// Number of kinds; every value from 0 to PX_DEVICE_TYPE_COUNT - 1 is a kind.
constexpr int PX_DEVICE_TYPE_COUNT = 27;

// Classification of a kind. Each is a pure membership test on the number, safe from any thread;
// a value outside 0..26 answers false everywhere.
bool IsCameraDevice(PX_DEVICE_TYPE const &type);
bool IsOnvifDevice(PX_DEVICE_TYPE const &type);
bool IsRtspDevice(PX_DEVICE_TYPE const &type);
bool IsSdKDevice(PX_DEVICE_TYPE const &type);
bool IsNvrCamera(PX_DEVICE_TYPE const &type); // a channel under a holder device
bool IsIPDevice(PX_DEVICE_TYPE const &type); // has an address of its own
bool IsQuickViewSupportDevice(PX_DEVICE_TYPE const &type);
bool IsIDISDevice(PX_DEVICE_TYPE const &type);
bool Is3RDevice(PX_DEVICE_TYPE const &type);
bool Is3thPartyecorderDevice(PX_DEVICE_TYPE const &type);
bool IsNVRecorderDevice(PX_DEVICE_TYPE const &type);
bool IsPTIRecorderDevice(PX_DEVICE_TYPE const &type);
bool IsSDKRecorderDevice(PX_DEVICE_TYPE const &type);
bool IsNVStandaloneCamera(PX_DEVICE_TYPE const &type);
bool IsDorozeCamera(PX_DEVICE_TYPE const &type);
bool HasChildDevice(PX_DEVICE_TYPE const &type); // holds child channels or outputs
bool IsDecoderDevice(PX_DEVICE_TYPE const &type);
bool IsDorozeDevice(PX_DEVICE_TYPE const &type);

// The kind of a device that discovery found; UNKNOWN for combinations no kind stands for.
PX_DEVICE_TYPE cvtDeviceType(_DISCOVERY_DEV_TYPE const &discoveryType, _DEVICE_VENDOR const &vendor);

// The stored name of a kind (empty for a value without one), and the kind of a stored name
// (exact, case-sensitive; UNKNOWN when no name matches).
QString DeviceType2String(PX_DEVICE_TYPE type);
PX_DEVICE_TYPE String2DeviceType(QString const &name);

// The registry of the stored names.
template<>
struct EnumString<PX_DEVICE_TYPE> : EnumStringBase<PX_DEVICE_TYPE>
{
    static void RegisterEnumerators();
};

Q_DECLARE_METATYPE(PX_DEVICE_TYPE)
