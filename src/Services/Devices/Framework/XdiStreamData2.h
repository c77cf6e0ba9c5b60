#pragma once

#include "Framework/XDIRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The program's own copy of one frame that a plug-in handed to a stream handler. The plug-in's
// record, payload and header live only while the handler runs; whoever keeps a frame beyond
// that (a live buffer, a worker's job queue, a playback queue) copies it into one of these.
//
// Same 112-byte layout as _XDISTREAMDATA, no field added. The fields of the plug-in record
// take these roles here:
//   data, length   the payload, taken from the payload pools (or the heap above 1 MiB)
//   header         a heap copy of the _XDIDATAVIDEO (kind 1) or _XDIDATAAUDIO (kind 2)
//   reserved0      the sequence number
//   reserved3      its first four bytes: the play generation a playback stream queued it in
//   consumer       the analytics metadata record (_XDIVCAMETA) the copy owns, or null
//   flag           non-zero when the payload must go back to its pool on release
//
// Ownership: the holder releases a record with `delete`, which runs the destructor (payload,
// header and metadata go back) and returns the record to the record pool. Records may be made
// on one thread and released on another; one record is never used by two threads at once.
struct _XDISTREAMDATA2 final : _XDISTREAMDATA
{
    _XDISTREAMDATA2();
    ~_XDISTREAMDATA2();

    _XDISTREAMDATA2(const _XDISTREAMDATA2 &) = delete;
    _XDISTREAMDATA2 &operator=(const _XDISTREAMDATA2 &) = delete;

    // Fills this record from a plug-in record (what it held before is released first): the
    // fields as they are (at most 112 bytes, never the source's table pointer or size), then
    // owned copies of the metadata, the payload and the frame header. False when the source is
    // null or the payload could not be allocated (the record then has no payload).
    bool copy(const _XDISTREAMDATA *source);

    // Replaces the payload by a pooled copy of `length` bytes; false (and no payload) when
    // the bytes are missing or the copy cannot be made. A length of 0 only drops the payload.
    bool SetData(const void *bytes, std::size_t length);
    void FreeData();

    static void *operator new(std::size_t size);
    static void operator delete(void *block);

    // Records taken from the record pool and not yet deleted.
    static std::size_t LiveCount();

    // Deletes a record given as a plain pointer: what a thread pool job that carries one is queued
    // with, so that a job discarded unrun gives its frame back.
    static void DeleteRecord(void *record);

    // The chunk size of the payload pool a payload of `length` bytes goes to; 0 when it is not
    // pooled (empty, or above the largest class, which gets a heap array of length + 64).
    static std::size_t PayloadClass(std::int64_t length);
    // Chunks of the payload pool with that chunk size that are handed out now; heap payloads
    // are counted under 0.
    static std::size_t PayloadChunksInUse(std::size_t chunkSize);
    // The most chunks of that pool handed out at once so far.
    static std::size_t PayloadChunksPeak(std::size_t chunkSize);
    // Gives back to the system the pages of every payload chunk that is free now; the pools do so
    // by themselves once a minute for the chunks that minute did not use.
    static void ReleaseFreePayloadPages();

    std::uint32_t Sequence() const { return std::uint32_t(reserved0); }
    void SetSequence(std::uint32_t sequence) { reserved0 = sequence; }
    std::uint32_t Generation() const
    {
        std::uint32_t generation;
        std::memcpy(&generation, reserved3, sizeof generation);
        return generation;
    }
    void SetGeneration(std::uint32_t generation) { std::memcpy(reserved3, &generation, sizeof generation); }

private:
    // Gives back the metadata, the payload and the header this record owns.
    void ReleaseOwned();
};

static_assert(sizeof(_XDISTREAMDATA2) == sizeof(_XDISTREAMDATA), "the pooled copy adds no field");
