#pragma once

// The request payloads of the device protocol that the converters build, as opaque byte blocks of
// their wire size (little-endian, zero-filled; the converters write each field at its offset).
// The frame request and its entries and the login payload are the network library's own
// declarations, so both libraries agree on one type of each name.
#include "Login.h"
#include "Utilities.h"

#include <cstdint>
#include <cstring>

#define NVSDK_PAYLOAD(name, size) \
    struct name \
    { \
        uint8_t bytes[size]; \
    }; \
    static_assert(sizeof(name) == size, #name " has its wire size")

NVSDK_PAYLOAD(apiRequestDeviceInfo_, 32);
NVSDK_PAYLOAD(apiRequestMediaInfo_, 32);
NVSDK_PAYLOAD(apiRequestTimeLine_, 60);
NVSDK_PAYLOAD(apiRequetPlaybackControl_, 36);
NVSDK_PAYLOAD(apiRequetBackupSize_, 64);
NVSDK_PAYLOAD(apiRequestBackupControl_, 204);
NVSDK_PAYLOAD(apiRequestBackupData_, 40);
NVSDK_PAYLOAD(apiRequestEventList_, 164);
NVSDK_PAYLOAD(apiRequestThumbnail_, 452);
NVSDK_PAYLOAD(apiRequestSystemLog_, 28);
NVSDK_PAYLOAD(apiRequestDiskInfo_, 64);
NVSDK_PAYLOAD(apiRequestLiveEvent_, 12);
NVSDK_PAYLOAD(apiRequestAlarmInOutStatus_, 64);
NVSDK_PAYLOAD(apiRequestRecordStatus_, 64);
NVSDK_PAYLOAD(apiRequestEventTrigger_, 32);
NVSDK_PAYLOAD(apiRequestAlarmOutControl_, 8);
NVSDK_PAYLOAD(apiRequestAlertConfirm_, 16);
NVSDK_PAYLOAD(apiRequestPTZControl_, 88);
NVSDK_PAYLOAD(apiRequestOverlapInfo_, 20);
NVSDK_PAYLOAD(apiPushControl_, 24);
NVSDK_PAYLOAD(apiRequestTwoWayAudio_, 64);
NVSDK_PAYLOAD(apiRequestCamStatus_, 40);
NVSDK_PAYLOAD(apiRequestCamConfig_, 24);
NVSDK_PAYLOAD(apiRequestMetaSearch_, 60);
NVSDK_PAYLOAD(apiMetaLog_, 1080);

#undef NVSDK_PAYLOAD

namespace cvt {

// The largest packet the receiving side takes whole (its receive buffer), header included: a
// payload that would not fit is refused rather than sent to be dropped there.
constexpr uint64_t kMaxPacketBytes = 10485760;
constexpr uint64_t kPacketHeaderBytes = 36;
constexpr uint64_t kMaxPayloadBytes = kMaxPacketBytes - kPacketHeaderBytes;

// A zero-filled payload of the type's wire size, allocated as a byte array (array new), so that
// either library frees it with array delete.
template<class T>
T *new_nv()
{
    return reinterpret_cast<T *>(new char[sizeof(T)]());
}
template<class T>
T *new_nv_pkt()
{
    return new_nv<T>();
}

// A head followed by n entries. The size is computed in 64 bits (56 + 96 n wraps in 32); a
// payload above kMaxPayloadBytes gives null and allocates nothing.
template<class Head, class Entry>
Head *new_nv(uint64_t n)
{
    const uint64_t size = uint64_t(sizeof(Head)) + uint64_t(sizeof(Entry)) * n;
    if (n > kMaxPayloadBytes || size > kMaxPayloadBytes)
        return nullptr;
    return reinterpret_cast<Head *>(new char[size]());
}
template<class Head, class Entry>
Head *new_nv_pkt(uint64_t n)
{
    return new_nv<Head, Entry>(n);
}

// Releases a payload of either library; null is ignored.
inline void delete_nv_pkt(void *payload)
{
    delete[] static_cast<char *>(payload);
}

} // namespace cvt
