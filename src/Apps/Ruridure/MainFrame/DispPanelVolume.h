#pragma once

// The class-wide microphone and speaker state of the display panels, carried to every display of
// every main window: the panels' buttons show the mute states, each display object plays at the
// shared volume. Without the program's main window (a harness, a test) the callers name the
// panels they know. GUI thread.
#include <QList>

namespace REZEZIVED2 {

class DispPanel;

// EnableMicBtn / EnableAudioBtn on every display, or on `fallback` without `from`.
void SpreadMicMute(DispPanel *from, bool mute, const QList<DispPanel *> &fallback);
void SpreadSpeakerMute(DispPanel *from, bool mute, const QList<DispPanel *> &fallback);
// The display object of every display, or of `fallback` and `from`, takes the volume.
void SpreadSpeakerVolume(DispPanel *from, int volume, const QList<DispPanel *> &fallback);

} // namespace REZEZIVED2
