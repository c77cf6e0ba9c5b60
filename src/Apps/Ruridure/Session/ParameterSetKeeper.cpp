#include "ParameterSetKeeper.h"

#include "Framework/XDIRecords.h"

#include <QMutexLocker>

#include <cstring>

namespace {

// One NAL unit of an Annex B byte string: where its header starts and where it ends (the next
// start code or the end); 3- and 4-byte start codes alike.
struct NalUnit
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The NAL unit whose start code is at or after `from`; false when none is left.
bool NextNalUnit(const std::uint8_t *data, std::size_t length, std::size_t from, NalUnit *unit)
{
    std::size_t at = from;
    while (at + 3 <= length && !(data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1))
        ++at;
    if (at + 3 > length)
        return false;
    unit->begin = at + 3;
    std::size_t next = unit->begin;
    while (next + 3 <= length && !(data[next] == 0 && data[next + 1] == 0 && data[next + 2] == 1))
        ++next;
    if (next + 3 > length) {
        unit->end = length;
    } else {
        // A zero before the next start code belongs to its 4-byte form.
        unit->end = next > unit->begin && data[next - 1] == 0 ? next - 1 : next;
    }
    return unit->begin < unit->end;
}

// First: the set that begins a group of sets anew (H.264's sequence set, H.265's video set).
enum class NalKind { Other, Delimiter, First, Sequence, Picture };

NalKind KindOf(std::uint8_t header, std::uint32_t codec)
{
    if (codec == XDI_VIDEO_CODEC_H264) {
        switch (header & 0x1F) {
        case 7:
            return NalKind::First;
        case 8:
            return NalKind::Picture;
        case 9:
            return NalKind::Delimiter;
        default:
            return NalKind::Other;
        }
    }
    switch ((header >> 1) & 0x3F) {
    case 32:
        return NalKind::First;
    case 33:
        return NalKind::Sequence;
    case 34:
        return NalKind::Picture;
    case 35:
        return NalKind::Delimiter;
    default:
        return NalKind::Other;
    }
}

bool IsKeptCodec(std::uint32_t codec)
{
    return codec == XDI_VIDEO_CODEC_H264 || codec == XDI_VIDEO_CODEC_H265;
}

const _XDIDATAVIDEO *VideoHeader(const _XDISTREAMDATA *frame)
{
    if (!frame || frame->dataType != XDI_STREAM_DATA_VIDEO || !frame->header || !frame->data || frame->length == 0)
        return nullptr;
    return static_cast<const _XDIDATAVIDEO *>(frame->header);
}

} // namespace

void CParameterSetKeeper::Observe(const _XDISTREAMDATA *frame)
{
    const _XDIDATAVIDEO *video = VideoHeader(frame);
    if (!video || !IsKeptCodec(video->codec))
        return;
    const std::uint32_t type = video->frameType;
    const bool known = video->width > 0 && video->height > 0;
    QMutexLocker locker(&m_mutex);
    // Sets of another codec or picture size are another encoding's (the channel's other profile):
    // put before its key frames they would make them undecodable.
    if (m_sets.Codec() != video->codec
        || (known && m_width && (video->width != m_width || video->height != m_height))) {
        m_sets.Reset(video->codec);
        m_width = m_height = 0;
    }
    if (type != XDI_FRAME_I && type != XDI_FRAME_SPS && type != XDI_FRAME_PPS && type != XDI_FRAME_SPS_PPS)
        return;
    const auto *data = static_cast<const std::uint8_t *>(frame->data);
    const std::size_t length = std::size_t(frame->length);
    bool first = false;
    if (!CParameterSetTable::HoldsSets(data, length, video->codec, &first))
        return;
    // A key frame's later sets alone belong to the sets it was sent with, which came before.
    if (type == XDI_FRAME_I && !first)
        return;
    if (m_sets.Take(data, length) && known) {
        m_width = video->width;
        m_height = video->height;
    }
}

bool CParameterSetKeeper::Complete(_XDISTREAMDATA2 *frame)
{
    const _XDIDATAVIDEO *video = VideoHeader(frame);
    if (!video || video->frameType != XDI_FRAME_I || !IsKeptCodec(video->codec))
        return false;
    const auto *data = static_cast<const std::uint8_t *>(frame->data);
    const std::size_t length = std::size_t(frame->length);
    if (HasSequenceSet(data, length, video->codec))
        return false;
    std::vector<std::uint8_t> sets;
    {
        QMutexLocker locker(&m_mutex);
        if (m_sets.Codec() != video->codec || m_sets.IsEmpty())
            return false;
        sets = m_sets.Bytes();
    }
    // A leading delimiter stays first in the access unit.
    std::size_t at = 0;
    NalUnit unit;
    if (NextNalUnit(data, length, 0, &unit) && KindOf(data[unit.begin], video->codec) == NalKind::Delimiter)
        at = unit.end;
    std::vector<std::uint8_t> whole;
    whole.reserve(length + sets.size());
    whole.insert(whole.end(), data, data + at);
    whole.insert(whole.end(), sets.begin(), sets.end());
    whole.insert(whole.end(), data + at, data + length);
    return frame->SetData(whole.data(), whole.size());
}

void CParameterSetKeeper::Clear()
{
    QMutexLocker locker(&m_mutex);
    m_sets.Reset(0);
    m_width = m_height = 0;
}

bool CParameterSetKeeper::IsEmpty()
{
    QMutexLocker locker(&m_mutex);
    return m_sets.IsEmpty();
}

bool CParameterSetKeeper::HasSequenceSet(const std::uint8_t *data, std::size_t length, std::uint32_t codec)
{
    NalUnit unit;
    for (std::size_t at = 0; NextNalUnit(data, length, at, &unit); at = unit.end) {
        const NalKind kind = KindOf(data[unit.begin], codec);
        if (codec == XDI_VIDEO_CODEC_H264 ? kind == NalKind::First : kind == NalKind::Sequence)
            return true;
    }
    return false;
}
