#pragma once

#include "Policy/UserInfo.h"

#include <QString>
#include <QUrl>
#include <QVector>

namespace REZEZIVED2 {

// The authority bits the live panel tests.
enum LiveRight : quint64 {
    kRightLive = 0x1,
    kRightPtz = 0x2,
    kRightAudio = 0x4,
    kRightSnapshot = 0x10,
    kRightPlayback = 0x20,
    kRightBackup = 0x40,
};

// Whether the logged-in user's record grants a right: every right (8191) or the right's bit. A
// missing record (the user was deleted while logged in, or nobody is) grants nothing.
bool LiveUserGrants(const TySpUserInfo &user, quint64 right);

// The entries of a live tile's context menu, in the order they can appear.
enum class LiveTileEntry {
    Microphone,
    Audio,
    Snapshot,
    InstantPlayback, // the sub-menu of lengths
    PtzControl,
    ImageRotation,
    DigitalZoom,
    EmergencyRecord,
    FisheyeFilter, // the sub-menu
    VcaOverlay, // the sub-menu
    Separator,
    AspectRatio,
    OpenWebPage,
    Disconnect,
    CloseFullscreen,
};

struct LiveTileMenuItem
{
    LiveTileEntry entry;
    bool checked = false;
    bool enabled = true;
    bool operator==(const LiveTileMenuItem &other) const
    {
        return entry == other.entry && checked == other.checked && enabled == other.enabled;
    }
};

// What the tile menu depends on, read from the hub, the tile table and the display object when
// the operator right-clicks.
struct LiveTileMenuState
{
    bool loggedIn = false;
    bool programLocked = false;
    bool fullScreen = false;
    TySpUserInfo user; // the logged-in user's record; null when missing
    bool tileHasDevice = false; // the selected tile names a device key
    bool deviceConfigured = false; // the configuration holds that key
    bool videoOn = false;
    bool micFunc = false; // the hub's microphone and audio preference tests
    bool audioFunc = false;
    bool micOn = false;
    bool audioOn = false;
    int fisheyeMode = -1; // the display's fisheye view, -1 none
    bool supportsPtz = false;
    bool fisheyeLens = false;
    bool analytics = false; // the device's video-analytics value is not 0
    bool recording = false; // the tile's emergency-recording mark
    bool aspectRatio = false;
    float rotation = 0.0f;
};

// The entries the tile menu shows; empty when no menu is shown. The microphone and audio entries
// also need a user record, since the hub's preference tests let a missing record through.
QVector<LiveTileMenuItem> LiveTileMenuItems(const LiveTileMenuState &state);

// The device's web page, http://address:port, built by parts so that the address can only be a
// host: an IPv4 or IPv6 address or a host name (letters, digits, hyphens and dots). Anything else,
// an empty address included (a failed name-service look-up), and a port outside 1..65535 give an
// invalid URL, and the caller opens nothing.
QUrl LiveDeviceWebPage(const QString &address, int port);

} // namespace REZEZIVED2
