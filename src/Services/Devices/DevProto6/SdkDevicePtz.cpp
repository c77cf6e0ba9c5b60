// PTZ control requests of an SDK device: one 88-byte request (code 0x6000) per operation, sent
// without a sequence and without waiting; the device SDK's result is the answer.
#include "SDKDevice.h"

#include "SdkWire.h"

#include <utility>

namespace {

constexpr uint32_t kPtzCode = 0x6000;
constexpr size_t kPtzPayload = 88;

// Byte offsets of the direction and speed bytes.
constexpr int kPanDir = 8;
constexpr int kPanSpeed = 9;
constexpr int kTiltDir = 10;
constexpr int kTiltSpeed = 11;
constexpr int kZoomDir = 12;
constexpr int kZoomSpeed = 13;
constexpr int kFocusDir = 14;
constexpr int kFocusSpeed = 15;
constexpr int kIrisDir = 16;
constexpr int kIrisSpeed = 17;
constexpr int kRight = 1, kLeft = 0x80, kUp = 1, kDown = 0x80;
constexpr int kForward = 1, kBackward = 0x80; // tele, near, open / wide, far, close

} // namespace

bool SdkDevice::ptzRequest(int channel, uint32_t action, std::initializer_list<std::pair<int, int>> bytes)
{
    char *payload = new char[kPtzPayload]();
    auto *p = reinterpret_cast<uint8_t *>(payload);
    SdkWire::putU32(p, uint32_t(channel));
    SdkWire::putU32(p + 4, action);
    for (const auto &[offset, value] : bytes)
        p[offset] = uint8_t(value & 0xFF);
    return sendRequest(kPtzCode, -1, payload);
}

bool SdkDevice::doPTZStop(int channel)
{
    return ptzRequest(channel, 0, {});
}

bool SdkDevice::doPTZUp(int channel, int speed)
{
    return ptzRequest(channel, 1, {{kTiltDir, kUp}, {kTiltSpeed, speed}});
}

bool SdkDevice::doPTZDown(int channel, int speed)
{
    return ptzRequest(channel, 1, {{kTiltDir, kDown}, {kTiltSpeed, speed}});
}

bool SdkDevice::doPTZLeft(int channel, int speed)
{
    return ptzRequest(channel, 1, {{kPanDir, kLeft}, {kPanSpeed, speed}});
}

bool SdkDevice::doPTZRight(int channel, int speed)
{
    return ptzRequest(channel, 1, {{kPanDir, kRight}, {kPanSpeed, speed}});
}

bool SdkDevice::doPTZUpL(int channel, int tiltSpeed, int panSpeed)
{
    return ptzRequest(channel, 1, {{kTiltDir, kUp}, {kTiltSpeed, tiltSpeed}, {kPanDir, kLeft}, {kPanSpeed, panSpeed}});
}

bool SdkDevice::doPTZUpR(int channel, int tiltSpeed, int panSpeed)
{
    return ptzRequest(channel, 1, {{kTiltDir, kUp}, {kTiltSpeed, tiltSpeed}, {kPanDir, kRight}, {kPanSpeed, panSpeed}});
}

bool SdkDevice::doPTZDownL(int channel, int tiltSpeed, int panSpeed)
{
    return ptzRequest(channel, 1,
                      {{kTiltDir, kDown}, {kTiltSpeed, tiltSpeed}, {kPanDir, kLeft}, {kPanSpeed, panSpeed}});
}

bool SdkDevice::dOPTZDownR(int channel, int tiltSpeed, int panSpeed)
{
    return ptzRequest(channel, 1,
                      {{kTiltDir, kDown}, {kTiltSpeed, tiltSpeed}, {kPanDir, kRight}, {kPanSpeed, panSpeed}});
}

bool SdkDevice::doPTZTele(int channel, int speed)
{
    return ptzRequest(channel, 2, {{kZoomDir, kForward}, {kZoomSpeed, speed}});
}

bool SdkDevice::doPTZWide(int channel, int speed)
{
    return ptzRequest(channel, 3, {{kZoomDir, kBackward}, {kZoomSpeed, speed}});
}

bool SdkDevice::doPTZNear(int channel, int speed)
{
    return ptzRequest(channel, 4, {{kFocusDir, kForward}, {kFocusSpeed, speed}});
}

bool SdkDevice::doPTZFar(int channel, int speed)
{
    return ptzRequest(channel, 5, {{kFocusDir, kBackward}, {kFocusSpeed, speed}});
}

bool SdkDevice::doPTZSmartFocus(int channel)
{
    return ptzRequest(channel, 26, {});
}

bool SdkDevice::doPTZOpen(int channel, int speed)
{
    return ptzRequest(channel, 6, {{kIrisDir, kForward}, {kIrisSpeed, speed}});
}

bool SdkDevice::doPTZClose(int channel, int speed)
{
    return ptzRequest(channel, 7, {{kIrisDir, kBackward}, {kIrisSpeed, speed}});
}

bool SdkDevice::doPresetGo(int channel, int preset)
{
    return ptzRequest(channel, 15, {{kPanDir, preset}});
}

bool SdkDevice::doPresetSet(int channel, int preset)
{
    return ptzRequest(channel, 27, {{kPanDir, preset}});
}

bool SdkDevice::doTourPreset(int channel, int tour)
{
    return ptzRequest(channel, 11, {{kPanDir, tour}});
}

bool SdkDevice::doTourPattern(int channel, int tour)
{
    return ptzRequest(channel, 12, {{kPanDir, tour}});
}

bool SdkDevice::doTourScan(int channel, int tour)
{
    return ptzRequest(channel, 14, {{kPanDir, tour}});
}
