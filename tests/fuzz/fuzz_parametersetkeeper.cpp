// Drives the live stream's parameter-set keeper with arbitrary bytes, as H.264 and as H.265: the
// first part a record of sets, the rest a key frame. Nothing may be read outside the bytes given;
// a key frame it completes keeps all its own bytes, in order, with the kept sets inserted once.
#include "ParameterSetKeeper.h"

#include "Framework/XDIRecords.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

_XDISTREAMDATA Record(_XDIDATAVIDEO *header, const std::vector<uint8_t> &bytes)
{
    _XDISTREAMDATA record;
    record.dataType = XDI_STREAM_DATA_VIDEO;
    record.channel = 0;
    record.header = header;
    record.data = bytes.empty() ? nullptr : bytes.data();
    record.length = uint32_t(bytes.size());
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const size_t split = size > 1 ? 1 + data[0] % (size - 1) : 1;
    // Copies of exactly their lengths, so that a read past either is caught.
    const std::vector<uint8_t> sets(data + 1, data + split);
    const std::vector<uint8_t> key(data + split, data + size);
    for (uint32_t codec : {uint32_t(XDI_VIDEO_CODEC_H264), uint32_t(XDI_VIDEO_CODEC_H265)}) {
        CParameterSetKeeper keeper;
        _XDIDATAVIDEO setsHeader;
        setsHeader.codec = codec;
        setsHeader.frameType = XDI_FRAME_SPS_PPS;
        _XDISTREAMDATA setsRecord = Record(&setsHeader, sets);
        keeper.Observe(&setsRecord);

        _XDIDATAVIDEO keyHeader;
        keyHeader.codec = codec;
        keyHeader.frameType = XDI_FRAME_I;
        _XDISTREAMDATA keyRecord = Record(&keyHeader, key);
        _XDISTREAMDATA2 copy;
        if (!copy.copy(&keyRecord))
            continue;
        const bool completed = keeper.Complete(&copy);
        if (!completed) {
            if (copy.length != key.size() || (copy.length && std::memcmp(copy.data, key.data(), key.size()) != 0))
                abort();
            continue;
        }
        // The frame's bytes stay, split at most once by what was inserted.
        if (copy.length <= key.size())
            abort();
        size_t prefix = 0;
        while (prefix < key.size() && copy.data[prefix] == key[prefix])
            ++prefix;
        size_t suffix = 0;
        while (suffix < key.size() && copy.data[copy.length - 1 - suffix] == key[key.size() - 1 - suffix])
            ++suffix;
        if (prefix + suffix < key.size())
            abort();
        keeper.Observe(&keyRecord);
    }
    return 0;
}
