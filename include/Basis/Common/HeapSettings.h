#pragma once

// How the process's heap is set up before its threads start.
//
// Arenas: glibc gives each thread that allocates an arena of its own, up to eight per core; the
// program runs over a hundred threads (decoders, sessions, I/O), and every arena keeps the pages
// of what was freed in it for its threads' next use. Sessions that come and go then spread small
// live blocks over more and more arenas: the live heap stays the same while the resident size
// keeps growing. A few shared arenas hold the same blocks in fewer pages. A single arena would
// not keep a wall whose tiles are reopened one by one level either: with one as with four, the
// arenas' resident size rose by about a quarter of a megabyte a reopened tile, the live heap
// level, until every tile had been reopened once, and stayed level after.
//
// Large blocks: glibc maps a block above its threshold on its own and unmaps it when freed, but
// raises the threshold to the size of every mapped block freed, so after the first decoder closes
// its picture buffers (megabytes each) go into the arenas, where reopened tiles leave holes that
// do not fit the next decoder's. A fixed threshold keeps them mapped: freed, they go back at once.
// It lies above the blocks a stream's reads take and give back again and again (an idle camera
// stream's batch of up to 768 KiB, in the socket's buffer and the session's), which mapped would
// fault in afresh at every read, and below a picture buffer (a 1080p picture is 3 MB). A lower
// one does not keep a wall whose tiles are reopened level either: at 128 KiB a decoder's tables
// of 136 to 750 KiB are mapped and go back whole at its close, and a reopened tile still left
// about a third of a megabyte more resident, in smaller blocks (the decoder's tables and picture
// pools of 5 to 128 KiB, the session's receive buffer): the new ones land on fresh pages, while
// the pages the old ones shared with the other tiles' blocks made at the wall's start stay held.
//
// Free pages: an arena gives back only what is free at its top; what is freed between live blocks
// (a stream's packets and buffers of up to a megabyte among its neighbours') stays resident until
// reused, and a burst of such blocks (a decoder that fell behind) leaves the resident size higher
// for good. Once a minute the program gives the free pages inside the arenas back (TrimHeap); a
// page given back costs a fault when it is used again, once a minute at most.
//
// What a wall's reopened tiles still cost: a tile's first reopen frees blocks made while all
// sixteen streams started together, among the other tiles' live blocks, and its new stream's
// blocks land on pages of their own; a later reopen frees blocks made by a stream that started
// alone, and its successor's fill their room. So the resident size rises with each tile's first
// reopen and is level once every tile has been reopened. With the free pages given back, on the
// sixteen-tile soak: 0.3 MB a reopen over the first sixteen reopens ten seconds apart (332.2 to
// 336.9 MB), then 336.8 to 337.2 MB over the next thirty-two; with a reopen a minute, 0.25 MB a
// reopen over the first sixteen, then 338.2 to 339.3 MB over the next sixteen minutes. Nothing
// in use piles up meanwhile: by heaptrack the live blocks rose 0.1 MB over three such minutes
// (the sessions' receive buffers taking their working size), while the arenas' own count of
// bytes in use rose about 0.1 MB a minute, which counts the blocks the threads' caches keep for
// their next allocations as well. What was tried against the first reopens' rise: handing a
// closed stream's decoder, flushed, to the next stream did not change it; jemalloc in place of
// glibc's allocator grew faster; from the fifth to the tenth of fourteen reopens ten seconds
// apart, the resident size with the free pages given back rose 1.9 MB as set here, 4.0 MB with
// one arena, 4.6 MB with sixteen, 2.5 MB with a 256 KiB threshold and 5.1 MB with Qt's own event
// loop in place of GLib's. Two kinds of churn went since: the camera sessions' socket reads, each
// above 16 KiB a block of its own size some 650 times a second across sixteen streams (now read
// straight into the sessions' own buffers), and the tile converters' places kept for pictures
// that were never shown; with both gone the heap in use is about 5 MB lower.
namespace Basis {

constexpr int kHeapArenas = 4;
constexpr int kHeapMapThreshold = 1024 * 1024;
constexpr int kHeapTrimIntervalMs = 60000;

// Call first in main(), before any thread is started; true when the allocator took both settings.
bool SetUpHeap();

// Gives the free pages of every arena back to the system; true when some were given back.
bool TrimHeap();

} // namespace Basis
