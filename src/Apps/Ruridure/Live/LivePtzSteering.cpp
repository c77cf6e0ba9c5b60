/*
 * Converts a cursor offset into two axis speeds and a direction, and remembers what was last sent
 * so that repeats can be held back. A caller runs Move or Release, asks IsWorthSending, and calls
 * Sent once the action has been handed over. Skipping Sent would leave Release choosing its stop
 * from an outdated action.
 */
#include "LivePtzSteering.h"

#include <cstdlib>

namespace REZEZIVED2 {

namespace {

constexpr int kDeadZone = 20;

bool isStop(int action)
{
    return action == kPtzStop || action == kPtzFocusStop || action == kPtzIrisStop || action == kPtzZoomStop;
}

} // namespace

// With half = 160 a step is 20 pixels: offset 19 gives 0, offset 50 gives 50 / 20 = 2 and so speed
// 3, and offset 161 gives 8.
int CLivePtzSteering::SpeedFor(int offset, int half)
{
    const int distance = std::abs(offset);
    if (distance > half)
        return 8;
    if (distance < kDeadZone)
        return 0;
    const int step = half / 8;
    // A tile less than 16 pixels across has no steps; anything outside the dead zone is then full
    // speed (and the dead zone already covers it).
    if (step <= 0)
        return 8;
    if (distance < step)
        return 1;
    const int q = distance / step;
    // The quotient can reach 8 at the edge itself (160 / 20), hence the cap.
    return q <= 7 ? q + 1 : 8;
}

// On a 320 by 240 tile, (50, -10) gives pan 3 and tilt 0, so kPtzRight; (50, -40) gives tilt 40 /
// 15 + 1 = 3 and so kPtzUpRight.
bool CLivePtzSteering::Move(const QRectF &tile, int dx, int dy)
{
    const int halfWidth = int(tile.width() * 0.5);
    const int halfHeight = int(tile.height() * 0.5);
    m_nPanSpeed = SpeedFor(dx, halfWidth);
    m_nTiltSpeed = SpeedFor(dy, halfHeight);

    if (m_nPanSpeed == 0 && m_nTiltSpeed == 0) {
        m_nCurrentAction = kPtzStop;
    } else if (m_nPanSpeed == 0) {
        if (dy < 0)
            m_nCurrentAction = kPtzUp;
        else if (dy > 0)
            m_nCurrentAction = kPtzDown;
    } else if (dx > 0) {
        if (m_nTiltSpeed == 0)
            m_nCurrentAction = kPtzRight;
        else if (dy < 0)
            m_nCurrentAction = kPtzUpRight;
        else if (dy > 0)
            m_nCurrentAction = kPtzDownRight;
    } else if (dx < 0) {
        if (m_nTiltSpeed == 0)
            m_nCurrentAction = kPtzLeft;
        else if (dy > 0)
            m_nCurrentAction = kPtzDownLeft;
        else if (dy < 0)
            m_nCurrentAction = kPtzUpLeft;
    }

    if (m_nCurrentAction == m_nLastSentAction && m_nPanSpeed == m_nLastSentPanSpeed
        && m_nTiltSpeed == m_nLastSentTiltSpeed)
        return false;
    // Only the speeds are recorded here; the action waits for Sent. A new direction whose request
    // failed therefore still differs at the next move and is offered again.
    m_nLastSentPanSpeed = m_nPanSpeed;
    m_nLastSentTiltSpeed = m_nTiltSpeed;
    return true;
}

int CLivePtzSteering::Release()
{
    // Lens codes come in even and odd pairs, so clearing the lowest bit maps both to one case:
    // kPtzZoomIn, 9, becomes 8, kPtzZoomOut. Directions, presets and kPtzStop reach the default.
    switch (m_nLastSentAction & ~1) {
    case kPtzZoomOut:
        m_nCurrentAction = kPtzZoomStop;
        break;
    case kPtzFocusNear:
        m_nCurrentAction = kPtzFocusStop;
        break;
    case kPtzIrisClose:
        m_nCurrentAction = kPtzIrisStop;
        break;
    default:
        m_nCurrentAction = kPtzStop;
        break;
    }
    return m_nCurrentAction;
}

bool CLivePtzSteering::IsWorthSending(int action) const
{
    return !(isStop(action) && action == m_nLastSentAction);
}

void CLivePtzSteering::Sent(int action)
{
    m_nLastSentAction = action;
    // Zeroed speeds keep a later lens request from carrying those of the finished drag.
    if (action == kPtzStop) {
        m_nPanSpeed = 0;
        m_nTiltSpeed = 0;
        m_nLastSentPanSpeed = 0;
        m_nLastSentTiltSpeed = 0;
    }
}

} // namespace REZEZIVED2
