#pragma once

#include "devfinder/DevFinderTypes.h"
#include "devfinder/DeviceInfo.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

// Readers of the device SDK's answers, apart from any socket or wait. Request answers are packets
// of the maker's protocol (a 36-byte header whose 32-bit value at 4 is the body length, then the
// body), read against the bytes that arrived: a header that claims more, or a field past the
// end, is a failure (109). Offsets count from the start of the header.
namespace SdkAnswers {

constexpr size_t kDiscoverySize = 580;

// The bytes joined by `separator`, each as "%u" or "%02X".
std::string DecimalText(const unsigned char *bytes, int count, const std::string &separator);
std::string HexText(const unsigned char *bytes, int count, const std::string &separator);

// A 580-byte discovery datagram as a discovery record (status 0); false for a shorter one and
// for one whose byte 228 is negative as a signed byte.
bool DiscoveryRecord(const unsigned char *answer, size_t size, _DEVICE_INFO_T &record);
// 0 accepted, 103 refused (empty text or a result but 0), 109 unreadable.
int LoginResult(const QByteArray &answer);
// The device type bits at 200 of a device information answer; false when unreadable.
bool TypeBits(const QByteArray &device, uint32_t *bits);
// Fills `info` from the device information answer (and, for a satellite unit, the satellite
// state answer); `address` picks the interface whose MAC is taken. 0, or 109.
int FillDeviceInfo(const QByteArray &device, const QByteArray &satellite, const QString &address, QDeviceInfo *info);
// "auth_web" and "auth_api" of a configuration text; the rest is not read.
void ReadAuthModes(const QByteArray &text, QDeviceInfo *info);

} // namespace SdkAnswers
