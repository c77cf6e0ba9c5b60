#pragma once

#include <QRectF>

namespace REZEZIVED2 {

// The live panel's PTZ action codes: what DoPtzAction takes and the PTZ command mapping turns
// into request command numbers.
enum LivePtzAction : int {
    kPtzStop = -1,
    kPtzUp = 0,
    kPtzUpRight = 1,
    kPtzRight = 2,
    kPtzDownRight = 3,
    kPtzDown = 4,
    kPtzDownLeft = 5,
    kPtzLeft = 6,
    kPtzUpLeft = 7,
    kPtzZoomOut = 8,
    kPtzZoomIn = 9,
    kPtzFocusNear = 10,
    kPtzFocusFar = 11,
    kPtzIrisClose = 12,
    kPtzIrisOpen = 13,
    kPtzGoPreset = 14,
    kPtzSavePreset = 15,
    kPtzGoTour = 17,
    kPtzFocusStop = 20,
    kPtzIrisStop = 21,
    kPtzZoomStop = 22,
    kPtzSmartFocus = 30,
    kPtzAutoFocusOn = 31,
    kPtzAutoFocusOff = 32,
};

// The wiper and the washer are presets of the camera.
constexpr int kPtzWiperPreset = 71;
constexpr int kPtzWasherPreset = 87;

// What a mouse drag on a PTZ tile means: the pan and tilt speeds (0 to 8) from the cursor's
// offset from the tile's centre, the direction from its signs, and which of the resulting
// actions are worth sending. The live panel owns one and sends what it says; the object itself
// talks to nobody, so its rules can be checked without a camera.
class CLivePtzSteering
{
public:
    // The speed for an offset of `offset` pixels on an axis whose half length is `half`: 0 inside
    // the 20-pixel dead zone, 8 past the edge, else one step per eighth of the half length.
    static int SpeedFor(int offset, int half);

    // A drag move: the cursor is (dx, dy) from the tile centre, y growing downwards. Updates the
    // speeds and the current action; true when the action or a speed differs from what was last
    // sent, so that the caller sends the current action (and the new speeds become the last sent).
    bool Move(const QRectF &tile, int dx, int dy);

    // The action a release sends: the stop of what was last sent (zoom, focus or iris stop, else
    // the pan/tilt stop). It becomes the current action.
    int Release();

    // Whether `action` is to be sent at all: a stop equal to the last sent action is not repeated.
    bool IsWorthSending(int action) const;
    // The action was handed to the session. A pan/tilt stop also clears the speeds.
    void Sent(int action);

    int PanSpeed() const { return m_nPanSpeed; }
    int TiltSpeed() const { return m_nTiltSpeed; }
    int CurrentAction() const { return m_nCurrentAction; }
    int LastSentAction() const { return m_nLastSentAction; }

private:
    int m_nPanSpeed = 0;
    int m_nTiltSpeed = 0;
    int m_nCurrentAction = kPtzStop;
    int m_nLastSentPanSpeed = 0;
    int m_nLastSentTiltSpeed = 0;
    int m_nLastSentAction = kPtzStop;
};

} // namespace REZEZIVED2
