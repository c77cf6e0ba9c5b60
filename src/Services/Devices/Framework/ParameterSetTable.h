#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The H.264 or H.265 parameter sets a stream told last, one per kind (VPS, SPS, PPS) and id:
// a camera that repeats its sets, or sends each PPS as a unit of its own, leaves one copy of
// each. A set larger than MaxSetBytes, or one whose id cannot be read, is refused: real sets are
// well under 1 KiB, and the kept ones go into every key frame that comes without them. For the
// same reason the kept sets together stay within MaxTotalBytes: a camera that sends a set for
// every id would otherwise put about a megabyte into each key frame. A set that would go beyond
// it is refused and the kept ones stay; the sets of a group begun anew are taken in the order
// they go into an access unit, so its first set and lowest ids are the ones kept.
//
// Not thread-safe: its owner guards it.
class CParameterSetTable
{
public:
    static constexpr std::size_t MaxSetBytes = 4096;
    // What Bytes() may hold: room for a VPS, an SPS and a PPS of MaxSetBytes each, where a real
    // stream's sets take a few hundred bytes together.
    static constexpr std::size_t MaxTotalBytes = 4 * MaxSetBytes;

    // `codec` is XDI_VIDEO_CODEC_H264 or XDI_VIDEO_CODEC_H265; any other keeps nothing.
    explicit CParameterSetTable(std::uint32_t codec);

    // Takes the sets of an Annex B byte string (3- or 4-byte start codes). A string that holds a
    // first set this table takes (H.264's SPS, H.265's VPS) begins the group anew; other sets
    // replace the kept one of their kind and id, or join the group, within MaxTotalBytes. False
    // when the string held no set that was taken.
    bool Take(const std::uint8_t *data, std::size_t length);
    // Forgets the sets and keeps those of `codec` from now on.
    void Reset(std::uint32_t codec);
    void Clear()
    {
        m_sets.clear();
        m_bytes = 0;
    }

    bool IsEmpty() const { return m_sets.empty(); }
    std::uint32_t Codec() const { return m_codec; }
    // Whether a sequence set (H.264 SPS, H.265 SPS) and a picture set are kept.
    bool HasSequenceAndPicture() const;
    // The kept sets in Annex B, each behind 00 00 00 01: VPS, SPS and PPS, each kind by id.
    std::vector<std::uint8_t> Bytes() const;
    // The first kept sequence set with its NAL header, or empty.
    std::vector<std::uint8_t> FirstSequenceSet() const;

    // Whether an Annex B byte string holds a unit that is a parameter set of `codec`, and whether
    // one of them is a first set.
    static bool HoldsSets(const std::uint8_t *data, std::size_t length, std::uint32_t codec, bool *first = nullptr);

private:
    // Kinds in the order the sets go into an access unit.
    enum Kind { Video = 0, Sequence = 1, Picture = 2 };
    using Key = std::pair<int, unsigned>; // kind, id

    std::uint32_t m_codec;
    std::map<Key, std::vector<std::uint8_t>> m_sets; // each a NAL unit without start code
    std::size_t m_bytes = 0; // the size of Bytes(): the sets with a start code each
};
