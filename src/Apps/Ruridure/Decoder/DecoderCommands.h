#pragma once

// What the decoder panel sends a decoder, worked out without widgets or sessions so that each
// rule can be checked on its own: the channel configuration record of a source camera, the
// "Layout Setting" menus for a monitor's channel count and the channel list each entry sends,
// the live stream type of the preference, and the tiles of the built-in custom layouts that keep
// the main stream.
#include "Device/DeviceInfo.h"
#include "Framework/XDIInterfaceTypes.h"

#include <QList>
#include <QString>

#include <vector>

namespace DecoderCommands {

// The ten screen divisions of a decoder output, in the order of the "Layout Setting" menu.
enum LayoutMode {
    Mode1x1 = 0,
    Mode2x2,
    Mode3x3,
    Mode4x4,
    Mode5x5,
    Mode6x6,
    Mode7x7,
    Mode8x8,
    Mode1Plus7,
    Mode2Plus8,
    LayoutModeCount
};

// "1X1" .. "8X8", "1+7", "2+8"; empty for a value outside the modes.
QString LayoutModeText(int mode);
// The number of views of a mode: N x N for the square ones, 8 and 10 for the others.
int LayoutModeViews(int mode);

struct LayoutEntry
{
    QString label;
    int firstChannel = 0; // 0-based, the entry's data
};

struct LayoutMenu
{
    int mode = Mode1x1;
    QList<LayoutEntry> entries;
};

// The "Layout Setting" sub-menus for x = channel count - 1, in menu order. Nothing for x below 1,
// so that a device without channels gets an empty menu (the square root of a negative count
// would otherwise decide the number of menus).
QList<LayoutMenu> MakeLayoutMenus(int x);

// The channel list an entry of a mode sends: [first] for "1X1", otherwise the mode's views from
// `first` on, each channel beyond `channelCount` - 1 sent as 0.
std::vector<unsigned int> LayoutChannels(int mode, int first, int channelCount);

// The source kind of a camera: 2 for a camera of its own, else by its parent's kind (3 for the
// maker's NVR, NVRs and DVRs, 1 for the SDK recorder kinds, 0 otherwise or without a parent).
int SourceKind(const DEVICE_INFO &camera, const DEVICE_INFO *parent);

// Fills `record` (zeroed first) for `camera` shown in split window `window`. False, with a
// reason naming the camera, when a field would not hold the camera's value: a login ID or
// password longer than 32 bytes, a stream address longer than 128 bytes, or an address that is
// not a dotted IPv4 address of four parts from 0 to 255 (the decoder dials exactly these bytes,
// so a cut or wrapped value would send it to a wrong camera or with wrong credentials).
bool BuildChannelConfig(const DEVICE_INFO &camera, const DEVICE_INFO *parent, int window, _XDI_CHANNEL_CONFIG &record,
                        QString *reason);

// The record that asks decoder channel `channel` to play a file of its own storage; false when
// the path does not fit its 128 bytes.
bool BuildLoadFileConfig(int channel, const QString &remotePath, _XDI_CHANNEL_CONFIG &record);

// The "live_stream" preference as a session's stream type: 1 first stream (0), 2 second stream
// (1), anything else automatic (2).
XDI_LIVE_STREAM_TYPE LiveStreamType(int preference);

// Whether tile `tile` of the built-in custom layout `layout` (10008 to 10016) is one of its
// large tiles, which keep the main stream; `known` tells whether `layout` is one of them.
bool CustomLayoutWantsMain(int layout, int tile, bool *known);

} // namespace DecoderCommands
