#include "Device/DeviceType.h"

#include <cstdint>

namespace {

constexpr uint32_t bit(int value)
{
    return uint32_t(1) << value;
}

template<typename... Values>
constexpr uint32_t kinds(Values... values)
{
    return (bit(values) | ...);
}

constexpr uint32_t range(int first, int last)
{
    uint32_t mask = 0;
    for (int value = first; value <= last; ++value)
        mask |= bit(value);
    return mask;
}

// The shift is only taken for values inside the enumeration: a shift by a negative amount or
// past the word is undefined, and such values must answer false anyway.
bool inSet(PX_DEVICE_TYPE const &type, uint32_t mask)
{
    const int value = type;
    return value >= 0 && value < PX_DEVICE_TYPE_COUNT && (mask & bit(value)) != 0;
}

constexpr uint32_t kChannelKinds = kinds(5, 8, 12, 14, 16, 23);
constexpr uint32_t kHolderKinds = kinds(4, 6, 7, 11, 13, 15, 18, 19, 20, 21, 22, 25);
static_assert((kChannelKinds & kHolderKinds) == 0, "a kind is either a channel or a holder");

} // namespace

bool IsCameraDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(2, 3, 9, 10, 17, 26));
}

bool IsOnvifDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(3));
}

bool IsRtspDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(26));
}

bool IsSdKDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, range(15, 25));
}

bool IsNvrCamera(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kChannelKinds);
}

bool IsIPDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, range(2, 26) & ~kChannelKinds);
}

bool IsQuickViewSupportDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(2, 3, 5, 8, 12, 14, 16, 17, 23, 26));
}

bool IsIDISDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(11, 12));
}

bool Is3RDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(13, 14));
}

bool Is3thPartyecorderDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, range(11, 14));
}

// The SDK digital recorder (18) is left out of both recorder sets on purpose: callers that
// branch on these treat it apart.
bool IsNVRecorderDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(4, 6, 7, 15, 19, 20));
}

bool IsPTIRecorderDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(4, 6, 7));
}

bool IsSDKRecorderDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(15, 19, 20));
}

bool IsNVStandaloneCamera(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(2, 17));
}

bool IsDorozeCamera(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(2, 17));
}

bool HasChildDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kHolderKinds);
}

bool IsDecoderDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(22, 23));
}

bool IsDorozeDevice(PX_DEVICE_TYPE const &type)
{
    return inSet(type, kinds(2, 4, 6, 7) | range(15, 25));
}

PX_DEVICE_TYPE cvtDeviceType(_DISCOVERY_DEV_TYPE const &discoveryType, _DEVICE_VENDOR const &vendor)
{
    // Rows: discovery type 0..8; columns: own discovery, ONVIF, SDK.
    static constexpr PX_DEVICE_TYPE table[9][3] = {
        {PX_DEVICE_DOROZE_CAMERA, PX_DEVICE_ONVIF_CAMERA, PX_DEVICE_VAROD_SDK_CAMERA},
        {PX_DEVICE_NVR, PX_DEVICE_UNKNOWN, PX_DEVICE_VAROD_SDK_NVR},
        {PX_DEVICE_DVR, PX_DEVICE_UNKNOWN, PX_DEVICE_DOROZE_SDK_DVR},
        {PX_DEVICE_UNKNOWN, PX_DEVICE_UNKNOWN, PX_DEVICE_DOROZE_SDK_HYBRID},
        {PX_DEVICE_UNKNOWN, PX_DEVICE_UNKNOWN, PX_DEVICE_DOROZE_SDK_NAS},
        {PX_DEVICE_UNKNOWN, PX_DEVICE_UNKNOWN, PX_DEVICE_DOROZE_SDK_MATRIX},
        {PX_DEVICE_UNKNOWN, PX_DEVICE_UNKNOWN, PX_DEVICE_DOROZE_SDK_ENCODER},
        {PX_DEVICE_UNKNOWN, PX_DEVICE_UNKNOWN, PX_DEVICE_DOROZE_SDK_SATELLITE},
        {PX_DEVICE_UNKNOWN, PX_DEVICE_UNKNOWN, PX_DEVICE_DOROZE_SDK_DECODER},
    };
    const int row = discoveryType;
    const int column = vendor;
    if (row < 0 || row > 8 || column < 0 || column > 2)
        return PX_DEVICE_UNKNOWN;
    return table[row][column];
}

void EnumString<PX_DEVICE_TYPE>::RegisterEnumerators()
{
    // The texts are the stored format of the device table, spelling included ("RECODER",
    // "VAROD" for 15..17 and "DOROZE" for 18..25).
    RegisterEnumerator(PX_DEVICE_UNKNOWN, QStringLiteral("UNKNOWN"));
    RegisterEnumerator(PX_DEVICE_ZUDODEZU, QStringLiteral("ZUDODEZU"));
    RegisterEnumerator(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("DOROZE_CAMERA"));
    RegisterEnumerator(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("ONVIF_CAMERA"));
    RegisterEnumerator(PX_DEVICE_DOROZE_NVR, QStringLiteral("DOROZE_NVR"));
    RegisterEnumerator(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("DOROZE_NVR_CAM"));
    RegisterEnumerator(PX_DEVICE_NVR, QStringLiteral("NVR"));
    RegisterEnumerator(PX_DEVICE_DVR, QStringLiteral("DVR"));
    RegisterEnumerator(PX_DEVICE_CHILD_CAMERA, QStringLiteral("CHILD_CAMERA"));
    RegisterEnumerator(PX_DEVICE_UDP, QStringLiteral("UDP"));
    RegisterEnumerator(PX_DEVICE_NEXREAL, QStringLiteral("NEXREAL"));
    RegisterEnumerator(PX_DEVICE_IDIS, QStringLiteral("IDIS"));
    RegisterEnumerator(PX_DEVICE_IDIS_NVR_CAM, QStringLiteral("IDIS_NVR_CAM"));
    RegisterEnumerator(PX_DEVICE_3R_RECODER, QStringLiteral("3R_RECODER"));
    RegisterEnumerator(PX_DEVICE_3R_RECODER_CAM, QStringLiteral("3R_RECODER_CAM"));
    RegisterEnumerator(PX_DEVICE_VAROD_SDK_NVR, QStringLiteral("PX_DEVICE_VAROD_SDK_NVR"));
    RegisterEnumerator(PX_DEVICE_VAROD_SDK_NVR_CAM, QStringLiteral("PX_DEVICE_VAROD_SDK_NVR_CAM"));
    RegisterEnumerator(PX_DEVICE_VAROD_SDK_CAMERA, QStringLiteral("PX_DEVICE_VAROD_SDK_CAMERA"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_DVR, QStringLiteral("PX_DEVICE_DOROZE_SDK_DVR"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_HYBRID, QStringLiteral("PX_DEVICE_DOROZE_SDK_HYBRID"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_MATRIX, QStringLiteral("PX_DEVICE_DOROZE_SDK_MATRIX"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_SATELLITE, QStringLiteral("PX_DEVICE_DOROZE_SDK_SATELLITE"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_DECODER, QStringLiteral("PX_DEVICE_DOROZE_SDK_DECODER"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("PX_DEVICE_DOROZE_SDK_MONITOR"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_NAS, QStringLiteral("PX_DEVICE_DOROZE_SDK_NAS"));
    RegisterEnumerator(PX_DEVICE_DOROZE_SDK_ENCODER, QStringLiteral("PX_DEVICE_DOROZE_SDK_ENCODER"));
    RegisterEnumerator(PX_DEVICE_RTSP_CAMERA, QStringLiteral("RTSP_CAMERA"));
}

QString DeviceType2String(PX_DEVICE_TYPE type)
{
    return EnumString<PX_DEVICE_TYPE>::From(type);
}

PX_DEVICE_TYPE String2DeviceType(QString const &name)
{
    PX_DEVICE_TYPE type = PX_DEVICE_UNKNOWN;
    return EnumString<PX_DEVICE_TYPE>::To(name, type) ? type : PX_DEVICE_UNKNOWN;
}
