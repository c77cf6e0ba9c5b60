#pragma once

// The live connection's requests and answers as bytes: capability items of the version
// answer, PTZ and microphone packets, the lengths of status and log answers, the camera
// configuration text. Functions that never touch a socket.
#include "RztPacket.h"

#include "Framework/XDIRecords.h"

#include <QByteArray>
#include <QString>

namespace rzt {

enum LiveCode : uint32_t {
    kLiveMask = 0,
    kTwoWayStart = 49,
    kTwoWayStop = 50,
    kCamStatus = 61,
    kVersion = 72,
    kSystemLog = 74,
    kEventLog = 75,
    kCamConfig = 76,
    kVcaMeta = 81,
    kVaMeta = 82,
    kCamStatusEx = 102,
};

constexpr size_t kStatusEntrySize = 88;
constexpr size_t kStatusExBlockSize = 4616;
constexpr size_t kLogEntrySize = 108;
constexpr uint32_t kMaxCameras = 1024;
constexpr int kMicAudioLength = 160;
constexpr int kMicPacketSize = 240;

// What the version answer announced.
struct Capabilities
{
    bool config = false; // CONFIG_TXT
    bool logSearch = false; // LOG_SEARCH
    bool autofocus = false; // AF_ON_OFF
    int camStatusEx = 0; // CAM_STATUS_EX: non-zero selects code 102
    bool vca = false; // VCA_STAT
    bool maskedKeyFrames = false; // GDPR_ENC
};

// Applies a version answer (the parameter at 16 and the text) to `caps`; `firmware` takes the
// VER item when there is one. An answer with parameter or length 0 clears only the
// configuration, log-search and VCA flags.
void ApplyVersionAnswer(Capabilities &caps, QString &firmware, uint32_t parameter, const QByteArray &text);

// The PTZ command and speed of a pan/tilt record; false when nothing may be sent (a focus
// action 5 or 6 without autofocus).
bool PanTiltCommand(const _XDIPTZPANTILT &record, bool autofocus, uint32_t &command, uint32_t &speed);
// 151, 154, 153 for tour types 1-3, else 0.
uint32_t TourCommand(int tourType);
// A PTZ packet (type 4): command, channel, number (preset or tour + 1), speed.
QByteArray PtzPacket(uint32_t command, uint32_t channel, uint32_t number, uint32_t speed);

// One microphone packet with up to 160 bytes of audio and `localNow` counted on the local clock.
QByteArray MicPacket(const char *data, int length, const QDateTime &localNow);

// How many bytes a camera-status answer (code 61) occupies, 0 while incomplete; `count`
// receives the camera count, `ignored` is set when the count is above 1024 (76 bytes then).
size_t CamStatusLength(const uint8_t *packet, size_t available, uint32_t &count, bool &ignored);

// A log answer: entries carried and bytes occupied (0 while incomplete).
struct LogAnswer
{
    uint32_t total = 0; // the count at 76
    uint32_t entries = 0;
    size_t needed = 0; // the whole answer's bytes, known once 80 are buffered
    size_t length = 0; // needed once all are buffered, else 0
};
LogAnswer LogAnswerLength(const uint8_t *packet, size_t available, int pageSize, bool countPending);

// The lines "n [yyyy-mm-dd hh:mm:ss] text" of the first min(count, held) 108-byte entries,
// numbered from start + 1 and joined by "\r\n".
QString LogText(const uint8_t *entries, uint32_t held, int count, int start);

struct CameraConfig
{
    bool fisheye = false;
    QString lensModel;
    QString options; // logged only
};
CameraConfig ParseCameraConfig(const QByteArray &text);

} // namespace rzt
