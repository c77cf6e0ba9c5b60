#!/usr/bin/python3
"""Reads an own-format clip byte by byte and checks its layout.

Usage: clip_validator.py CLIP --player-size N [--names a,b] [--password P] [--hash]

Prints one JSON line (channels, blocks, frames in file order as [channel, kind, key, date, time,
payload size]) and exits 0 when every check holds; prints what failed and exits 1 otherwise.
"""

import argparse
import hashlib
import json
import struct
import sys


class Invalid(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Invalid(text)


class Reader:
    def __init__(self, data):
        self.data = data

    def u32(self, at):
        check(at + 4 <= len(self.data), "u32 at %d beyond the end %d" % (at, len(self.data)))
        return struct.unpack_from("<I", self.data, at)[0]

    def u64(self, at):
        check(at + 8 <= len(self.data), "u64 at %d beyond the end %d" % (at, len(self.data)))
        return struct.unpack_from("<Q", self.data, at)[0]

    def bytes(self, at, size):
        check(at + size <= len(self.data), "%d bytes at %d beyond the end" % (size, at))
        return self.data[at:at + size]


def block_size(n):
    return 100 + 60 * n + 8 * ((n - 1) // 32 + 1)


def parse_block(r, at, n):
    w = (n - 1) // 32 + 1
    check(r.u32(at) == 4, "block header tag at %d" % at)
    b = {
        "number": r.u32(at + 4), "bytes": r.u32(at + 12), "stream": r.u64(at + 20),
        "prev": r.u64(at + 28), "own": r.u64(at + 36), "next": r.u64(at + 44),
        "start": (r.u32(at + 52), r.u32(at + 56)), "end": (r.u32(at + 60), r.u32(at + 64)),
    }
    p = at + 68
    def arr(width, count):
        nonlocal p
        values = [r.u64(p + i * 8) if width == 8 else r.u32(p + i * 4) for i in range(count)]
        p += width * count
        return values
    b["first"] = arr(8, n)
    b["firstKey"] = arr(8, n)
    b["firstKeySize"] = arr(4, n)
    b["videoCount"] = arr(4, n)
    b["audioCount"] = arr(4, n)
    check(arr(4, 1) == [0], "block %d: reserved word" % b["number"])
    b["videoBytes"] = arr(8, n)
    b["audioBytes"] = arr(8, n)
    check(arr(8, 1) == [0], "block %d: reserved value" % b["number"])
    b["videoRunning"] = arr(8, n)
    b["audioTotal"] = arr(8, n)
    check(arr(8, 1) == [0], "block %d: reserved value" % b["number"])
    b["videoPresence"] = arr(4, w)
    b["audioPresence"] = arr(4, w)
    check(arr(8, 1) == [0] and arr(4, 1) == [0], "block %d: trailing reserved" % b["number"])
    check(p - at == block_size(n), "block size")
    b["raw"] = r.bytes(at, block_size(n))
    return b


def validate(path, player_size, names, password, hashed):
    with open(path, "rb") as f:
        data = f.read()
    r = Reader(data)
    p0 = player_size
    check(len(data) >= p0 + 4096, "no file header")
    check([r.u32(p0), r.u32(p0 + 4), r.u32(p0 + 8)] == [1, 10100, 1], "file header constants at 0, 4, 8")
    check(data[p0 + 12:p0 + 1048] == bytes(1036), "file header zero area 12..1047")
    n = r.u32(p0 + 1056)
    check(1 <= n <= 128, "channel count %d" % n)
    check([r.u32(p0 + o) for o in (1048, 1052, 1056, 1060, 1064, 1068, 1072)] == [1, 1, n, n, 1024, 1024, 2],
          "file header constants at 1048..1072")
    check(data[p0 + 1153:p0 + 4096] == bytes(4096 - 1153), "file header tail is not zero")
    after_index = r.u64(p0 + 1092)
    index_pos = r.u64(p0 + 1108)
    block_count = r.u32(p0 + 1116)
    hash_text = r.bytes(p0 + 1120, 33)
    if password:
        utf32 = password.encode("utf-32-le")
        units = len(password.encode("utf-16-le")) // 2
        expected = hashlib.md5(utf32[:2 * units]).hexdigest().encode() + b"\0"
        check(hash_text == expected, "password hash %r, expected %r" % (hash_text, expected))
    else:
        check(hash_text == bytes(33), "hash text without a password")

    at = p0 + 4096
    for i in range(n):
        raw = r.bytes(at + 256 * i, 256)
        if names is not None:
            want = names[i].encode("utf-8")[:256]
            check(raw == want + bytes(256 - len(want)), "name of channel %d" % i)
    at += 256 * n

    stream_size = 28 + n * (1064 + 1048)
    streams, blocks, frames = [], [], []
    current_block = None
    while at < index_pos:
        tag = r.u32(at)
        if tag == 3:
            streams.append({"pos": at, "first": r.u64(at + 4), "own": r.u64(at + 12), "next": r.u64(at + 20)})
            at += stream_size
        elif tag == 4:
            b = parse_block(r, at, n)
            b["frames"] = []
            blocks.append(b)
            current_block = b
            at += block_size(n)
        elif tag == 5:
            size = r.u32(at + 12)
            fr = {"pos": at, "ch": r.u32(at + 8), "size": size, "kind": r.u32(at + 20), "key": r.u32(at + 24),
                  "date": r.u32(at + 28), "time": r.u32(at + 32), "block": r.u64(at + 36),
                  "keyLink": r.u64(at + 44), "next": r.u64(at + 52), "payload": r.bytes(at + 60, size)}
            check(current_block is not None, "frame at %d before any block" % at)
            check(fr["block"] == current_block["own"], "frame at %d names block %d" % (at, fr["block"]))
            check(fr["ch"] < n and fr["kind"] in (1, 2), "frame at %d: channel or kind" % at)
            current_block["frames"].append(fr)
            frames.append(fr)
            at += 60 + size
        else:
            raise Invalid("unknown tag %d at %d" % (tag, at))
    check(at == index_pos, "clip data end at %d, index list at %d" % (at, index_pos))

    # The stream-header chain.
    check(streams and streams[0]["pos"] == p0 + 4096 + 256 * n, "first stream header follows the names")
    for i, s in enumerate(streams):
        check(s["own"] == s["pos"], "stream header %d own position" % i)
        check(s["first"] == (0 if i == 0 else streams[0]["pos"]), "stream header %d first position" % i)
        check(s["next"] == (streams[i + 1]["pos"] if i + 1 < len(streams) else 0), "stream header %d next" % i)

    # The block chain.
    check(len(blocks) == block_count, "%d blocks, the header says %d" % (len(blocks), block_count))
    for i, b in enumerate(blocks):
        check(b["number"] == i + 1, "block number %d" % i)
        check(b["prev"] == (blocks[i - 1]["own"] if i else 0), "block %d previous" % (i + 1))
        check(b["next"] == (blocks[i + 1]["own"] if i + 1 < len(blocks) else index_pos), "block %d next" % (i + 1))
        in_force = [s["pos"] for s in streams if s["pos"] < b["own"]]
        check(in_force and b["stream"] == in_force[-1], "block %d stream header" % (i + 1))
        total = sum(60 + f["size"] for f in b["frames"]) & 0xFFFFFFFF
        check(b["bytes"] == total, "block %d byte count %d, frames %d" % (i + 1, b["bytes"], total))
        for ch in range(n):
            mine = [f for f in b["frames"] if f["ch"] == ch]
            video = [f for f in mine if f["kind"] == 1]
            audio = [f for f in mine if f["kind"] == 2]
            keys = [f for f in video if f["key"] == 1]
            check(b["first"][ch] == (mine[0]["pos"] if mine else 0), "block %d ch %d first frame" % (i + 1, ch))
            check(b["firstKey"][ch] == (keys[0]["pos"] if keys else 0), "block %d ch %d first key" % (i + 1, ch))
            check(b["firstKeySize"][ch] == (60 + keys[0]["size"] if keys else 0), "block %d key size" % (i + 1))
            check(b["videoCount"][ch] == len(video) and b["audioCount"][ch] == len(audio), "block %d counts" % (i + 1))
            vbytes = sum(60 + f["size"] for f in video)
            check(b["videoBytes"][ch] == vbytes, "block %d video bytes" % (i + 1))
            check(b["audioBytes"][ch] == sum(60 + f["size"] for f in audio), "block %d audio bytes" % (i + 1))
            running, acc = 0, 0
            for f in video:
                acc += 60 + f["size"]
                running += acc
            check(b["videoRunning"][ch] == running, "block %d video running sum" % (i + 1))
            check(b["audioTotal"][ch] == b["audioBytes"][ch], "block %d audio total" % (i + 1))
        check(b["videoPresence"][0] == (1 if any(f["kind"] == 1 for f in b["frames"]) else 0), "video presence")
        check(b["audioPresence"][0] == (1 if any(f["kind"] == 2 for f in b["frames"]) else 0), "audio presence")
        check(all(v == 0 for v in b["videoPresence"][1:] + b["audioPresence"][1:]), "presence words past 0")
    check(blocks and len(blocks[0]["frames"]) == 1 and blocks[0]["frames"][0] is frames[0],
          "block 1 holds the first frame only")

    # The frame links of each channel.
    for ch in range(n):
        mine = [f for f in frames if f["ch"] == ch]
        last_key = 0
        for i, f in enumerate(mine):
            if f["kind"] == 1 and f["key"] == 1:
                last_key = f["pos"]
            following = mine[i + 1] if i + 1 < len(mine) else None
            check(f["next"] == (following["pos"] if following else 0), "ch %d frame %d next link" % (ch, i))
            key_then = last_key
            if following and following["kind"] == 1 and following["key"] == 1:
                key_then = following["pos"]
            check(f["keyLink"] == (key_then if following else last_key), "ch %d frame %d key link" % (ch, i))

    # The block index list: the headers in place, last block first.
    listed = b"".join(b["raw"] for b in reversed(blocks))
    check(r.bytes(index_pos, len(listed)) == listed, "index list differs from the headers in place")
    check(after_index == index_pos + len(listed), "position after the index list")

    # The key-frame digests.
    keys = [f for f in frames if f["kind"] == 1 and f["key"] == 1]
    tail = data[after_index:]
    if hashed:
        check(len(tail) == 36 * len(keys), "%d digest bytes for %d key frames" % (len(tail), len(keys)))
        for i, f in enumerate(keys):
            position, = struct.unpack_from("<I", tail, 36 * i)
            check(position == f["pos"] & 0xFFFFFFFF, "digest %d position" % i)
            check(tail[36 * i + 4:36 * i + 36] == hashlib.sha256(f["payload"]).digest(), "digest %d" % i)
    else:
        check(not tail, "bytes after the index list without digests")

    # First and last dates: the first frame of the channel that started last, the last frame.
    firsts = {}
    for f in frames:
        firsts.setdefault(f["ch"], f)
    latest = max(firsts.values(), key=lambda f: f["pos"])
    check((r.u32(p0 + 1084), r.u32(p0 + 1088)) == (latest["date"], latest["time"]), "first date and time")
    if frames[-1] is not firsts[frames[-1]["ch"]]:
        check((r.u32(p0 + 1100), r.u32(p0 + 1104)) == (frames[-1]["date"], frames[-1]["time"]), "last date and time")
    return {"channels": n, "blocks": len(blocks), "streams": len(streams),
            "frames": [[f["ch"], f["kind"], f["key"], f["date"], f["time"], f["size"]] for f in frames]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("clip")
    parser.add_argument("--player-size", type=int, required=True)
    parser.add_argument("--names")
    parser.add_argument("--password", default="")
    parser.add_argument("--hash", action="store_true")
    args = parser.parse_args()
    names = args.names.split(",") if args.names is not None else None
    try:
        summary = validate(args.clip, args.player_size, names, args.password, args.hash)
    except Invalid as error:
        print("invalid clip: %s" % error)
        return 1
    print(json.dumps(summary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
