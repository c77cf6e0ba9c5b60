#pragma once

#include "devfinder/DevFinderExport.h"
#include "devfinder/DevFinderTypes.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The maker's discovery broadcast: one 740-byte message (_DOROZE_DISCOVERY_MSGEX) serves as
// discovery request and answer, IP assignment and maintenance request; its first four bytes (a
// little-endian code) say which. Requests go to 255.255.255.255:20000 from port 20001, answers
// arrive on port 20001. Texts are Latin-1, zero-terminated within their span; numbers other than
// the code travel as decimal text. No socket here: these functions build and read the bytes.
namespace DorozeMessage {

constexpr int kMessageSize = 740;
constexpr int kShortSize = 480; // discovery and maintenance requests send only this much
constexpr uint16_t kDevicePort = 20000;
constexpr uint16_t kClientPort = 20001;

enum Code : uint32_t {
    Discovery = 1000,
    AssignIp = 1004,
    Reboot = 1006,
    Reset = 1010,
    FactoryDefault = 1012,
};

// Offset and span (the most a text may take, its zero included) of each field.
struct Field
{
    int offset;
    int span;
};
constexpr Field kMac {132, 20};
constexpr Field kAddress {152, 32};
constexpr Field kHttpPort {184, 8};
constexpr Field kRtspPort {192, 48};
constexpr Field kFirmware {240, 128};
constexpr Field kNewAddress {368, 32};
constexpr Field kHttpMode {400, 8};
constexpr Field kHttpsPort {408, 8};
constexpr Field kModel {416, 32};
constexpr Field kModel2 {448, 28};
constexpr int kOemOffset = 476;
constexpr Field kDeviceName {480, 64};
constexpr Field kZeroConf {544, 132};
constexpr Field kNetmask {676, 32};
constexpr Field kGateway {708, 32};

// 480 bytes: the code and the OEM code's highest and lowest bytes at 477 and 478.
QByteArray DiscoveryRequest(uint32_t oemCode);
// 480 bytes: reboot, reset or factory default for the device of `mac` at `address`.
QByteArray MaintenanceRequest(Code code, const QString &mac, const QString &address);
// 740 bytes: the device's new address, subnet mask and gateway.
QByteArray AssignIpRequest(const QString &mac, const QString &address, const QString &ip, const QString &netmask,
                           const QString &gateway);
// A received datagram as a 740-byte answer: a shorter one zero-filled, a longer one cut.
QByteArray Answer(const char *data, size_t size);
// A field's text of a 740-byte message, up to its first zero and never past its span.
QByteArray Text(const QByteArray &message, Field field);
// The discovery record of a 740-byte answer, status 0 (the searcher sets it).
_DEVICE_INFO_T Record(const QByteArray &message);

} // namespace DorozeMessage
