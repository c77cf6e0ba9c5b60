#include "ParameterSetTable.h"

#include "RbspBitReader.h"
#include "XDIRecords.h"

#include <cstring>

namespace {

// Where the first start code (00 00 01) at or after `from` begins, or `length` when none does.
// From zero byte to zero byte: a slice's bytes hold few, and key frames are scanned whole, on
// every stream whether a tile shows it or not.
std::size_t FindStartCode(const std::uint8_t *data, std::size_t length, std::size_t from)
{
    for (std::size_t at = from; at + 3 <= length; ++at) {
        const auto *zero = static_cast<const std::uint8_t *>(std::memchr(data + at, 0, length - 2 - at));
        if (!zero)
            return length;
        at = std::size_t(zero - data);
        if (data[at + 1] == 0 && data[at + 2] == 1)
            return at;
    }
    return length;
}

// One NAL unit of an Annex B byte string: where its header starts and where it ends (the next
// start code or the end).
bool NextUnit(const std::uint8_t *data, std::size_t length, std::size_t from, std::size_t *begin, std::size_t *end)
{
    const std::size_t at = FindStartCode(data, length, from);
    if (at >= length)
        return false;
    *begin = at + 3;
    const std::size_t next = FindStartCode(data, length, *begin);
    if (next >= length)
        *end = length;
    else
        // A zero before the next start code belongs to its 4-byte form.
        *end = next > *begin && data[next - 1] == 0 ? next - 1 : next;
    return true;
}

// profile_tier_level(1, maxSubLayersMinus1) of H.265 7.3.3.
bool SkipProfileTierLevel(CRbspBitReader &bits, unsigned maxSubLayersMinus1)
{
    if (!bits.Skip(96))
        return false;
    unsigned profile[8] = {};
    unsigned level[8] = {};
    for (unsigned i = 0; i < maxSubLayersMinus1; ++i) {
        if (!bits.ReadBits(1, &profile[i]) || !bits.ReadBits(1, &level[i]))
            return false;
    }
    if (maxSubLayersMinus1 > 0 && !bits.Skip(2 * int(8 - maxSubLayersMinus1)))
        return false;
    for (unsigned i = 0; i < maxSubLayersMinus1; ++i) {
        if ((profile[i] && !bits.Skip(88)) || (level[i] && !bits.Skip(8)))
            return false;
    }
    return true;
}

} // namespace

CParameterSetTable::CParameterSetTable(std::uint32_t codec)
    : m_codec(codec)
{ }

void CParameterSetTable::Reset(std::uint32_t codec)
{
    m_codec = codec;
    Clear();
}

bool CParameterSetTable::HoldsSets(const std::uint8_t *data, std::size_t length, std::uint32_t codec, bool *first)
{
    bool any = false;
    bool firstSet = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t at = 0; data && NextUnit(data, length, at, &begin, &end); at = end) {
        if (begin >= end)
            continue;
        const std::uint8_t header = data[begin];
        if (codec == XDI_VIDEO_CODEC_H264) {
            const unsigned type = header & 0x1F;
            any = any || type == 7 || type == 8;
            firstSet = firstSet || type == 7;
        } else if (codec == XDI_VIDEO_CODEC_H265) {
            const unsigned type = (header >> 1) & 0x3F;
            any = any || (type >= 32 && type <= 34);
            firstSet = firstSet || type == 32;
        }
    }
    if (first)
        *first = firstSet;
    return any;
}

bool CParameterSetTable::Take(const std::uint8_t *data, std::size_t length)
{
    const bool h264 = m_codec == XDI_VIDEO_CODEC_H264;
    if (!data || (!h264 && m_codec != XDI_VIDEO_CODEC_H265))
        return false;
    const std::size_t headerBytes = h264 ? 1 : 2;
    std::map<Key, std::vector<std::uint8_t>> taken;
    bool first = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t at = 0; NextUnit(data, length, at, &begin, &end); at = end) {
        if (end - begin <= headerBytes || end - begin > MaxSetBytes)
            continue;
        CRbspBitReader bits(data + begin + headerBytes, end - begin - headerBytes);
        int kind = -1;
        unsigned id = 0;
        bool read = false;
        if (h264) {
            const unsigned type = data[begin] & 0x1F;
            if (type == 7) {
                // profile_idc, the constraint flags and level_idc come before the id (7.3.2.1.1).
                kind = Sequence;
                read = bits.Skip(24) && bits.ReadUE(&id) && id <= 31;
            } else if (type == 8) {
                kind = Picture;
                read = bits.ReadUE(&id) && id <= 255;
            }
        } else {
            const unsigned type = (data[begin] >> 1) & 0x3F;
            unsigned value = 0;
            if (type == 32) {
                kind = Video;
                read = bits.ReadBits(4, &id);
            } else if (type == 33) {
                // sps_video_parameter_set_id, sps_max_sub_layers_minus1 and the nesting flag, the
                // profile, tier and level, then the id (7.3.2.2.1).
                kind = Sequence;
                read = bits.Skip(4) && bits.ReadBits(3, &value) && value <= 6 && bits.Skip(1)
                    && SkipProfileTierLevel(bits, value) && bits.ReadUE(&id) && id <= 15;
            } else if (type == 34) {
                kind = Picture;
                read = bits.ReadUE(&id) && id <= 63;
            }
        }
        if (kind < 0 || !read)
            continue;
        first = first || kind == (h264 ? Sequence : Video);
        taken[Key(kind, id)].assign(data + begin, data + end);
    }
    if (taken.empty())
        return false;
    if (first)
        Clear();
    bool kept = false;
    for (auto &set : taken) {
        const auto old = m_sets.find(set.first);
        const std::size_t bytes = m_bytes - (old == m_sets.end() ? 0 : old->second.size() + 4) + set.second.size() + 4;
        if (bytes > MaxTotalBytes)
            continue;
        m_sets[set.first].swap(set.second);
        m_bytes = bytes;
        kept = true;
    }
    return kept;
}

bool CParameterSetTable::HasSequenceAndPicture() const
{
    bool sequence = false;
    bool picture = false;
    for (const auto &set : m_sets) {
        sequence = sequence || set.first.first == Sequence;
        picture = picture || set.first.first == Picture;
    }
    return sequence && picture;
}

std::vector<std::uint8_t> CParameterSetTable::Bytes() const
{
    static const std::uint8_t kStartCode[4] = {0, 0, 0, 1};
    std::vector<std::uint8_t> bytes;
    for (const auto &set : m_sets) {
        bytes.insert(bytes.end(), kStartCode, kStartCode + 4);
        bytes.insert(bytes.end(), set.second.begin(), set.second.end());
    }
    return bytes;
}

std::vector<std::uint8_t> CParameterSetTable::FirstSequenceSet() const
{
    for (const auto &set : m_sets) {
        if (set.first.first == Sequence)
            return set.second;
    }
    return {};
}
