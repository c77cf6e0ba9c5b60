#pragma once

// How the recorded test plug-in turns the search family's requests into calls of the camera's
// recorded-data client. Shared with its test so the table can be checked without a server.

#include "Framework/XDIInterfaceTypes.h"

enum class RecordedCall {
    None,
    Pause,
    ForwardPlay,
    BackwardPlay,
    StepBackward,
    StepForward,
    GotoFirst,
    GotoLast,
    TimeJump,
};

inline RecordedCall RecordedCallFor(int kind)
{
    switch (kind) {
    case XDI_PLAYBACK_STOP:
        return RecordedCall::Pause;
    case XDI_PLAYBACK_FORWARD_PLAY:
        return RecordedCall::ForwardPlay;
    case XDI_PLAYBACK_BACKWARD_PLAY:
        return RecordedCall::BackwardPlay;
    case XDI_PLAYBACK_PREVIOUS_STEP:
        return RecordedCall::StepBackward;
    case XDI_PLAYBACK_NEXT_STEP:
        return RecordedCall::StepForward;
    case XDI_PLAYBACK_SEEK_FIRST:
        return RecordedCall::GotoFirst;
    case XDI_PLAYBACK_SEEK_LAST:
        return RecordedCall::GotoLast;
    case XDI_PLAYBACK_SEEK:
        return RecordedCall::TimeJump;
    default:
        return RecordedCall::None;
    }
}

// The client's presence-list command (1 one-minute, 2 thirty-minute, 3 one-day slots) for a
// record-status unit; 0 for the units the client has no list for.
inline int RecordedListFor(int unit)
{
    switch (unit) {
    case XDI_RECORD_STATUS_UNIT_V9_1MIN:
        return 1;
    case XDI_RECORD_STATUS_UNIT_V9_30MIN:
        return 2;
    case XDI_RECORD_STATUS_UNIT_V9_1DAY:
        return 3;
    default:
        return 0;
    }
}
