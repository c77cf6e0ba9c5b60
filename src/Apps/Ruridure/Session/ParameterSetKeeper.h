#pragma once

#include "Framework/ParameterSetTable.h"
#include "Framework/XdiStreamData2.h"

#include <QMutex>

#include <cstdint>
#include <vector>

// The last H.264 or H.265 parameter sets a live stream saw, whatever became of the frames that
// carried them: a record of sets of their own (what a plug-in sends from the session
// description) or the sets inside a key frame. A key frame that starts a picture without sets
// gets the kept ones, so a tile that begins at any key frame decodes it, though the frames that
// carried the sets were dropped before (no tile shown, the tile bound late, the frame too old).
//
// One set is kept per kind and id (VPS, SPS, PPS), none above CParameterSetTable::MaxSetBytes
// and all within CParameterSetTable::MaxTotalBytes: that is what each key frame may get.
// The sets describe one encoding: a picture of another size or codec (the channel's other
// profile) drops them, and the stream clears them when it starts anew.
//
// Observe runs on the plug-in's thread, Complete on the stream's worker; m_mutex guards the sets.
class CParameterSetKeeper
{
public:
    // Keeps the sets `frame` carries, if any (a video record of H.264 or H.265 only).
    void Observe(const _XDISTREAMDATA *frame);
    // Puts the kept sets into a key frame of the same codec that has no sequence parameter set:
    // behind a leading access-unit delimiter, else in front. True when the frame was changed.
    bool Complete(_XDISTREAMDATA2 *frame);
    void Clear();
    bool IsEmpty();

private:
    // Whether an Annex B access unit holds a sequence parameter set of the codec.
    static bool HasSequenceSet(const std::uint8_t *data, std::size_t length, std::uint32_t codec);

    QMutex m_mutex;
    CParameterSetTable m_sets {0}; // guarded by m_mutex; its codec is the kept sets'
    // Guarded by m_mutex: the picture size of the frames the kept sets came with (0 unknown).
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
};
