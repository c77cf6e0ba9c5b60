// Drives the live stream's parameter-set keeper with arbitrary bytes, as H.264 and as H.265: the
// first part a record of sets, the rest a key frame. Nothing may be read outside the bytes given;
// a key frame it completes keeps all its own bytes, in order, with the kept sets inserted once.
// The same record sent again and again as PPS-only records keeps one set per kind and id (what
// is inserted does not grow), and a set above the bound made of the bytes is never kept. What is
// inserted never goes beyond the table's bound, also when PPS-only records made of the bytes
// come for every id.
#include "ParameterSetKeeper.h"

#include "Framework/ParameterSetTable.h"

#include "Framework/XDIRecords.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A PPS of `codec` whose id is `id` (ue(v), then a stop bit), `filler` behind it.
std::vector<uint8_t> PpsOfId(uint32_t codec, unsigned id, const std::vector<uint8_t> &filler)
{
    std::vector<uint8_t> pps {0, 0, 0, 1};
    if (codec == XDI_VIDEO_CODEC_H264) {
        pps.push_back(0x68);
    } else {
        pps.push_back(0x44);
        pps.push_back(0x01);
    }
    int length = 0;
    while (((id + 1) >> length) > 1)
        ++length;
    uint64_t bits = ((uint64_t(id) + 1) << 1) | 1; // the code and the stop bit
    int count = 2 * length + 2;
    for (; count > 0; count -= 8)
        pps.push_back(uint8_t(count >= 8 ? bits >> (count - 8) : bits << (8 - count)));
    pps.insert(pps.end(), filler.begin(), filler.end());
    return pps;
}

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
        if (copy.length <= key.size() || copy.length - key.size() > CParameterSetTable::MaxTotalBytes)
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

    for (uint32_t codec : {uint32_t(XDI_VIDEO_CODEC_H264), uint32_t(XDI_VIDEO_CODEC_H265)}) {
        // A stream of PPS-only records: after the first pass, more of the same change nothing.
        CParameterSetKeeper keeper;
        _XDIDATAVIDEO header;
        header.codec = codec;
        header.frameType = XDI_FRAME_PPS;
        _XDISTREAMDATA setsRecord = Record(&header, sets);
        _XDIDATAVIDEO keyHeader;
        keyHeader.codec = codec;
        keyHeader.frameType = XDI_FRAME_I;
        const std::vector<uint8_t> bare {0, 0, 0, 1, uint8_t(codec == XDI_VIDEO_CODEC_H264 ? 0x65 : 0x26), 1, 0x80};
        _XDISTREAMDATA keyRecord = Record(&keyHeader, bare);
        uint32_t lengths[2] = {0, 0};
        for (uint32_t &length : lengths) {
            for (int i = 0; i < 8; ++i)
                keeper.Observe(&setsRecord);
            _XDISTREAMDATA2 copy;
            if (!copy.copy(&keyRecord))
                abort();
            keeper.Complete(&copy);
            length = copy.length;
        }
        if (lengths[0] != lengths[1])
            abort();

        // A PPS-only record for every id, each made of the input's bytes and together just beyond the
        // bound of the table: what a key frame gets stays within it.
        CParameterSetKeeper everyId;
        everyId.Observe(&setsRecord);
        const unsigned ids = codec == XDI_VIDEO_CODEC_H264 ? 256 : 64;
        // The input's bytes with no zero among them, so that no start code is made.
        std::vector<uint8_t> filler(CParameterSetTable::MaxTotalBytes / ids + size % 64);
        for (size_t i = 0; i < filler.size(); ++i)
            filler[i] = data[i % size] ? data[i % size] : 0x5a;
        for (unsigned id = 0; id < ids; ++id) {
            const std::vector<uint8_t> pps = PpsOfId(codec, id, filler);
            _XDISTREAMDATA ppsRecord = Record(&header, pps);
            everyId.Observe(&ppsRecord);
        }
        _XDISTREAMDATA2 copy;
        if (!copy.copy(&keyRecord))
            abort();
        if (everyId.Complete(&copy) && copy.length - bare.size() > CParameterSetTable::MaxTotalBytes)
            abort();

        // A set larger than the bound, of the input's bytes without a start code inside.
        std::vector<uint8_t> huge {0, 0, 0, 1};
        if (codec == XDI_VIDEO_CODEC_H264) {
            huge.push_back(0x67);
        } else {
            huge.push_back(0x40);
            huge.push_back(0x01);
        }
        while (huge.size() <= CParameterSetTable::MaxSetBytes + 8)
            for (size_t i = 0; i < size && huge.size() <= CParameterSetTable::MaxSetBytes + 8; ++i)
                huge.push_back(data[i] ? data[i] : 0x5a);
        CParameterSetKeeper fresh;
        header.frameType = XDI_FRAME_SPS;
        _XDISTREAMDATA hugeRecord = Record(&header, huge);
        fresh.Observe(&hugeRecord);
        if (!fresh.IsEmpty())
            abort();
    }
    return 0;
}
