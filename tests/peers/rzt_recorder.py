#!/usr/bin/python3
"""A recorder of the RZT control protocol for the recorder plug-in's tests, on one loopback port.
It reads the wire on its own (standard library only, nothing of the plug-in under test), so a
layout the plug-in misreads fails a test. It prints "LISTENING <port> HTTP <web port>" once it
listens, logs one JSON line per exchange on standard output and takes commands on standard
input, each answered "DONE <command>":
  SILENCE / RESUME   stop and resume answering and streaming (requests are still read and logged); a
                     login that comes while silent is never answered, as with --unanswered-logins
  SYNC [n]           nothing but its "DONE", which comes after every line logged before it
  CLOSE              close every connection
  CLOSE-AT [code]    the export or search connection's request of that code closes it instead of
                     an answer (no code: answered again)
  GARBAGE            write 37 bytes without a magic on every connection
  SPLIT <n>          write everything in pieces of n bytes (0: whole)
  EXPORT-SIZE <GiB,bytes>
                     from now on the export size requests (62) are answered with this size, as
                     --export-size; a size asked before keeps its own, also while its answer is
                     held
  HOLD [code]        keep the search connection's answers and the live log answers (with a code:
                     only the answers to requests of that code) until RELEASE sends them in order
  LAG <n>            from now on a search connection's pause (10 or 70) takes effect, and is
                     answered, only after n more playback frames went out, like a recorder slow to
                     leave the place it plays; each logs {"event": "lagged", "code", "frames"}
  EVENT <motion> <alarm> <loss> [disk]
                     make these channel masks (hex) the recorder's event state and push it as an
                     event record (code 35) on every event connection
  VCA <channel> <hex>
                     push one VA metadata packet (code 82) with these payload bytes on every
                     event connection
Every connection logs in first (type 1 plain or scrambled, type 20 digest); with
--unanswered-logins the recorder takes the connection and logs its login but never answers it,
holding the connection until the client closes it. The login's purpose
(offset 40) and the word at 44 tell the connections apart: 100 the main stream, 127 with 1 the
second stream, 127 with 0 the event connection. --auth-api 3 takes only digest logins, checked
with hashlib; --scrambled-refusal 0 or 11 refuses scrambled logins with that byte at 73 (0: a
recorder that does not know the form). The answer carries marker 99 with the channel masks.
Control requests (type 5) are answered by code: 0 sets the connection's live channel mask, 72
the version text (--info, plus GDPR_ENC=1 with --mask-key-frames; "-" an answer without text), 61 and 102 the camera
status (--status-count records; --ptz-channels and --offline-channels pick records), 74 and 75
the system and event logs (--event-logs and --system-logs entries from 2026-03-02 10:00:00, one a
second), 76 the camera configuration (--camera-config), 35 the event channel mask, 81 VCA on.
The event connection carries the recorder's event state (the masks of the last EVENT, all zero at
start): once in answer to each event channel request (35), before that request is logged, and
then every --event-period seconds, as a recorder's event push does (the plug-in takes a push
silent for a minute for a dead connection; 0 pushes only on requests and EVENT).
Frames: each channel in a connection's mask streams its clip's access units (--channel-clips
a,b,...: channel i takes clip i modulo their count) at --fps, looped, as type 2 with the codec
byte 0x40 (key frames masked with --mask-key-frames), and 440 Hz mu-law audio as type 18.
The search connection (purpose 127, or 100 for the export size of the main stream, told apart by
its information request with 2 at 16) plays
the recorded side: a recording on every camera's channel over --record-span (start/end of the
recorder's wall clock, "YYYY-MM-DDTHH:MM:SS" or seconds relative to now as "-3600"), the recorder
--utc-offset hours ahead of UTC; 72 answers --search-info; 107 demands a second-user login with
--dxau-id/--dxau-password until 108 passes it; 33, 48, 51, 53 and 89-92 describe the recording (the V9
tables with 1, continuous recording, the program's "any other non-zero value": 20 is alarm recording);
62 answers --export-size "GiB,bytes"; 68, 101 and 73 search the recorded events, VA events
and POS records (--pos-records of them, 5 by default; a count, indices 0 to all ones or POS kind 1,
brings the total and the first 30);
14/69/83-86 stream frames (type 2) from the asked time at
the asked speed (94/95), a preview one picture per channel; 10/70 stop and echo the sequence at
24; 12/71 resume; 58/59 send one picture; 93 a thumbnail (type 19 key frame).
The export connection (purpose 100 or 127, told apart by its first 107, 48, 62 or 63) checks
the second user like the search connection, answers 48 with --export-overlap "count,id,..."
and 62 with --export-size; 63 takes the window and, with the channels of its code-0 mask, the
window's frames go out as fast as the connection takes them (video, the 440 Hz tone as type 18,
1 at 68 with --export-dst), then the recorder closes the connection cleanly at the window's end
(--export-close-after seconds into it, earlier).
The setup connection (its first type-17 packet) uploads firmware: 256 is answered after
--upgrade-delay seconds with --upgrade-info-code (257), the file name 264 with --upgrade-name-answer at 52 (1 small chunks, 100
large, any other refuses), the size 258 with 259 and --upgrade-size-answer at 40 (-1: the size
sent), each chunk 260 with 261 and 1 at 52 (none with --upgrade-ack 0), the end 262 with 263; the
received bytes go to --upgrade-file and their SHA-256 to the log. --upgrade-close-after CODE closes
the setup connection after the answer to request CODE (262: as a recorder restarting into its image).
The web server answers "GET /config.txt" with "auth_api", "firmware" and "name" lines and, as a
recorder of the KeNVR family does, "model_type", the channel count ("total_ch", --cameras) and its
ports ("http_port", "https_port" 443, "tcp_stream_port" the control port), and the
login check "POST /setup.cgi?setup_code=1040100" with 200 for the account (HTTP Digest), else 401.
For the account it also answers the camera titles "GET /cgi-bin/av_camera_name.cgi" (one a line,
--cameras of them, "CAM01" on as the camera status names them) and takes a new title with
"GET /cgi-bin/av_camera_api.cgi?title<n>=<text>" (n counted from 1; "res=0" when taken); both
are logged with the status they got.
The masks below are this recorder's own copy of the protocol values the plug-in keeps in
RztMasks.h; real recorders need the true values.
"""
import argparse
import calendar
import datetime
import hashlib
import http.server
import math
import socket
import struct
import sys
import threading
import time
import urllib.parse

from peer_common import access_units, emit, say

CREDENTIAL_MASK = bytes([0x6b, 0x2f, 0xd1, 0x48, 0x9e, 0x03, 0xb7, 0x5c, 0xe4, 0x31, 0x8a, 0x76])
USER_MASK = bytes([0x17, 0xc8, 0x5e, 0xa3, 0x3b, 0xf6, 0x0d, 0x92, 0x64, 0xe9, 0x25, 0x7a, 0xbf, 0x40, 0xd5, 0x8c])
VIDEO_MASK = bytes([
    0xa4, 0x1d, 0x73, 0xe8, 0x2c, 0x95, 0x4f, 0xb0, 0x06, 0xdb, 0x68, 0x31, 0xfa, 0x87, 0x12, 0xcd, 0x59,
    0xa0, 0x3e, 0xf4, 0x0b, 0x76, 0xc9, 0x24, 0x8d, 0x52, 0xe7, 0x1a, 0xb3, 0x6f, 0x08, 0x9d, 0x41, 0xe6,
    0x35, 0xca, 0x7b, 0x10, 0xaf, 0x54, 0xf9, 0x2e, 0x83, 0x67, 0xdc, 0x19, 0xb8, 0x4a, 0xf3, 0x0e])
MAGIC = bytes(range(1, 9))
HEADER = 76


def xor(data, mask):
    return bytes(b ^ mask[i % len(mask)] for i, b in enumerate(data))


def text(data):
    return data.split(b"\0", 1)[0].decode("utf-8", "replace")


def packet(ptype, word12, fields=b"", payload=b""):
    head = MAGIC + struct.pack("<II", ptype, word12) + fields
    return head.ljust(HEADER, b"\0")[:HEADER] + payload


def control(code, words=(), payload=b""):
    return packet(5, code, b"".join(struct.pack("<I", w & 0xffffffff) for w in words), payload)


def is_key(unit):
    at = unit.find(b"\x00\x00\x01")
    while at >= 0:
        if at + 3 < len(unit) and unit[at + 3] & 0x1f in (5, 7):
            return True
        at = unit.find(b"\x00\x00\x01", at + 3)
    return False


def unpack_time(packed):
    """The packed request time: year, month, day, hour, minute, second."""
    return (2000 + (packed & 0x3f), packed >> 6 & 0xf, packed >> 10 & 0x1f, packed >> 15 & 0x1f,
            packed >> 20 & 0x3f, packed >> 26 & 0x3f)


def tm_record(seconds):
    """Eleven i32: second, minute, hour, day, month (0-11), years since 1900, then five zeros."""
    t = time.gmtime(seconds)
    return struct.pack("<11i", t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon - 1, t.tm_year - 1900,
                       0, 0, 0, 0, 0)


def mulaw(sample):
    sign = 0x80 if sample < 0 else 0
    sample = min(abs(sample), 32635) + 132
    exponent = 7
    while exponent > 0 and not sample & (0x4000 >> (7 - exponent)):
        exponent -= 1
    mantissa = (sample >> (exponent + 3)) & 0x0f
    return ~(sign | exponent << 4 | mantissa) & 0xff


TONE = bytes(mulaw(int(8000 * math.sin(2 * math.pi * 440 * i / 8000))) for i in range(8000))


class Recorder:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.connections = {}
        self.next_id = 1
        self.silent = False
        self.close_at = None  # an export or search request code answered by closing its connection (CLOSE-AT)
        # HOLD keeps the search connection's answers and the live log answers here until RELEASE
        # sends them in order, so that a test can ask twice before the first answer is in; HOLD
        # <code> keeps only the answers to requests of that code.
        self.holding = None
        self.hold_code = None
        self.split = 0
        self.port = 0  # the control port, once it listens
        self.pause_lag = 0  # LAG
        clips = [c for c in args.channel_clips.split(",") if c]
        self.units = [access_units(c) for c in clips]
        self.ptz = {int(c) for c in args.ptz_channels.split(",") if c}
        self.offline = {int(c) for c in args.offline_channels.split(",") if c}
        # The event state every event connection is told: motion, alarm input, video loss, disk.
        self.event_state = [0, 0, 0, 0]
        self.titles = ["CAM%02d" % (i + 1) for i in range(args.cameras)]

    # --- connections -------------------------------------------------------------------------

    def serve(self, server):
        while True:
            sock, peer = server.accept()
            with self.lock:
                cid = self.next_id
                self.next_id += 1
                conn = {"id": cid, "sock": sock, "kind": "new", "mask": 0, "event_mask": 0, "vca": False,
                        "send": threading.Lock(), "open": True,
                        "playing": False, "pb_time": 0.0, "pb_mask": 0, "speed": 1.0, "dxau_ok": False}
                self.connections[cid] = conn
            emit({"event": "connect", "conn": cid})
            threading.Thread(target=self.run, args=(conn,), daemon=True).start()

    def send(self, conn, data):
        with conn["send"]:
            try:
                if self.split:
                    for at in range(0, len(data), self.split):
                        conn["sock"].sendall(data[at:at + self.split])
                else:
                    conn["sock"].sendall(data)
            except OSError:
                conn["open"] = False

    def send_or_hold(self, conn, data, code=None):
        with self.lock:
            if self.holding is not None and self.hold_code in (None, code):
                self.holding.append((conn, data))
                return
        self.send(conn, data)

    def read(self, conn, count):
        data = b""
        while len(data) < count:
            chunk = conn["sock"].recv(count - len(data))
            if not chunk:
                raise EOFError
            data += chunk
        return data

    def close(self, conn):
        if conn["open"]:
            conn["open"] = False
            try:
                conn["sock"].shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        conn["sock"].close()

    def run(self, conn):
        try:
            if self.login(conn):
                threading.Thread(target=self.stream, args=(conn,), daemon=True).start()
                if conn["kind"] == "event":
                    threading.Thread(target=self.event_push, args=(conn,), daemon=True).start()
                while conn["open"]:
                    self.request(conn)
        except (EOFError, OSError):
            pass
        conn["open"] = False
        emit({"event": "close", "conn": conn["id"], "kind": conn["kind"]})
        with self.lock:
            self.connections.pop(conn["id"], None)
        try:
            conn["sock"].close()
        except OSError:
            pass

    def login(self, conn):
        head = self.read(conn, HEADER)
        ptype = struct.unpack_from("<I", head, 8)[0]
        body = self.read(conn, 128) if ptype == 20 else b""
        form = head[72]
        purpose, word44 = struct.unpack_from("<II", head, 40)
        user16 = head[48:64] if form == 0 else xor(head[48:64], USER_MASK)
        user = text(user16)
        record = {"event": "login", "conn": conn["id"], "type": ptype, "size": HEADER + len(body), "form": form,
                  "purpose": purpose, "word44": word44, "user": user,
                  "oem": [head[69], head[70]], "raw": head.hex()}
        accepted = True
        refusal = 0
        if ptype == 20:
            nonce = head[16:36]
            digest = body[:32].decode("ascii", "replace")
            name = user16 if b"\0" not in user16 else user16.split(b"\0", 1)[0]
            expected = hashlib.md5(name + b":" + nonce + b":" + self.args.password.encode()).hexdigest()
            record.update({"nonce": nonce.decode("ascii", "replace"), "digest": digest, "digest_ok": digest == expected,
                           "rest_zero": body[32:] == bytes(96)})
            accepted = digest == expected and user == self.args.user
            refusal = 11
        else:
            if form == 11:
                if self.args.scrambled_refusal >= 0:
                    accepted = False
                    refusal = self.args.scrambled_refusal
                password = text(xor(head[24:36], CREDENTIAL_MASK))
                short_user = text(xor(head[16:24], CREDENTIAL_MASK[:8]))
            else:
                password = text(head[24:36])
                short_user = text(head[16:24])
            record["short_user"] = short_user
            record["password_ok"] = password == self.args.password
            if accepted:
                accepted = password == self.args.password and user == self.args.user
                refusal = 11 if form == 11 else 0
            if self.args.auth_api == 3:
                accepted = False
                refusal = 11
        conn["kind"] = "stream1" if purpose == 100 else ("event" if word44 == 0 else "stream2")
        record["kind"] = conn["kind"]
        record["accepted"] = accepted
        if self.args.unanswered_logins or self.silent:
            record["answered"] = False
            emit(record)
            while conn["sock"].recv(4096):
                pass
            return False
        emit(record)
        cams = (1 << self.args.cameras) - 1
        fields = bytearray(60)
        struct.pack_into("<III", fields, 48 - 16, cams, cams, cams)
        struct.pack_into("<I", fields, 64 - 16, 99)
        fields[68 - 16:72 - 16] = bytes([1, 1, 1, 1])
        fields[72 - 16] = 1
        fields[73 - 16] = refusal if not accepted else 0
        self.send(conn, packet(1, 4097 if accepted else 0, bytes(fields)))
        if not accepted:
            time.sleep(0.2)
            self.close(conn)
        return accepted

    def request(self, conn):
        head = self.read(conn, HEADER)
        if head[:8] != MAGIC:
            emit({"event": "garbage", "conn": conn["id"]})
            return
        ptype, code = struct.unpack_from("<II", head, 8)
        words = list(struct.unpack_from("<7I", head, 16))
        if ptype == 4:
            emit({"event": "ptz", "conn": conn["id"], "kind": conn["kind"], "command": words[0], "channel": words[1],
                  "number": words[2], "speed": words[3]})
            return
        if ptype == 3:
            payload = self.read(conn, code)
            emit({"event": "mic", "conn": conn["id"], "size": HEADER + len(payload), "length": code,
                  "prefix": payload[:4].hex(), "audio": payload[4:].hex()})
            return
        if ptype == 17:
            conn["kind"] = "setup"
            self.upgrade(conn, code, head)
            return
        if ptype != 5:
            emit({"event": "packet", "conn": conn["id"], "type": ptype})
            return
        # The information request with 2 at 16 marks the recorded side: the search connection
        # (purpose 127) and the export size's side connection (purpose 100 for the main stream).
        if code == 72 and words[0] == 2 and conn["kind"] in ("stream1", "stream2"):
            conn["kind"] = "search"
        # The export connection tells itself apart by its first export request after the version.
        if code in (107, 48, 62, 63) and conn["kind"] in ("stream1", "stream2"):
            conn["kind"] = "export"
        if conn["kind"] in ("search", "export") and code == 108:
            self.dxau_login(conn, head)
            return
        # The VA search carries its type bytes behind the header, the POS search its filter block.
        tail = b""
        if conn["kind"] == "search" and code == 101:
            tail = self.read(conn, struct.unpack_from("<I", head, 48)[0])
        elif conn["kind"] == "search" and code == 73:
            tail = self.read(conn, 360 - HEADER)
        head += tail
        # The event state answers the event channel request before the request is logged, so that
        # a test's EVENT after it comes later on the wire.
        if conn["kind"] == "event" and code == 35 and not self.silent:
            conn["event_mask"] = words[0]
            self.send(conn, self.event_record())
        emit({"event": "control", "conn": conn["id"], "kind": conn["kind"], "code": code, "params": words,
              "size": len(head), "raw": head.hex() if conn["kind"] in ("search", "export") else None})
        if conn["kind"] == "export":
            if not self.silent:
                answer = self.export_answer(conn, code, words, head)
                if answer:
                    self.send(conn, answer)
            return
        if conn["kind"] == "search":
            if not self.silent:
                answer = self.search_answer(conn, code, words, head)
                if answer:
                    self.send_or_hold(conn, answer, code)
            return
        if self.silent:
            return
        answer = self.answer(conn, code, words)
        if answer and code in (74, 75):
            self.send_or_hold(conn, answer, code)
        elif answer:
            self.send(conn, answer)

    def answer(self, conn, code, words):
        args = self.args
        if code == 0:
            conn["mask"] = words[0]
        elif code == 35:
            conn["event_mask"] = words[0]
        elif code == 81:
            conn["vca"] = True
        elif code == 72:
            if args.info == "-":
                return control(72, [0, 0])
            info = args.info + (" GDPR_ENC=1" if args.mask_key_frames else "")
            body = info.encode() + b"\0"
            return control(72, [1, len(body)], body)
        elif code == 61:
            count = args.status_count
            body = struct.pack("<I", count) + b"".join(self.status_record(i, 88) for i in range(max(count, 32)))
            return control(61) + body[:4 + 88 * max(count, 32)]
        elif code == 102:
            count = min(args.status_count, 32)
            block = struct.pack("<II", count, 1) + b"".join(self.status_record(i, 144) for i in range(32))
            return control(102) + block
        elif code in (74, 75):
            total = args.event_logs if code == 75 else args.system_logs
            first, wanted = words[1], words[2]
            entries = b""
            for i in range(min(wanted, total) if total else 0):
                entries += self.log_entry(first + i, total, code)
            return control(code, words[:6]) + struct.pack("<I", total) + entries
        elif code == 76:
            body = args.camera_config.replace("\\n", "\n").encode() + b"\0"
            return control(76, [words[0], len(body)], body)
        return None

    def status_record(self, index, size):
        record = bytearray(size)
        online = index < self.args.status_count and index not in self.offline
        struct.pack_into("<II", record, 0, 1 if online else 0, index + 1)
        title = self.titles[index] if index < len(self.titles) else "CAM%02d" % (index + 1)
        record[8:8 + 32] = title.encode()[:31].ljust(32, b"\0")
        record[40:60] = (b"127.0.0.%d" % (index + 10) if online else b"0.0.0.0").ljust(20, b"\0")
        struct.pack_into("<II", record, 60, 30, 4096)
        record[68:80] = b"1920x1080".ljust(12, b"\0")
        struct.pack_into("<II", record, 80, 3, 1)
        if size > 88 and index in self.ptz:
            record[88] = 1
        return bytes(record)

    def log_entry(self, index, total, code):
        entry = bytearray(108)
        stamp = time.gmtime(time.mktime((2026, 3, 2, 10, 0, 0, 0, 0, 0)) + index) if index < total else None
        if stamp:
            struct.pack_into("<6i", entry, 0, stamp.tm_sec, stamp.tm_min, stamp.tm_hour, stamp.tm_mday,
                             stamp.tm_mon - 1, stamp.tm_year - 1900)
            entry[44:44 + 64] = ("%s %d" % ("Event" if code == 75 else "System", index + 1)).encode().ljust(64, b"\0")
        return bytes(entry)


    # --- the recorded side (search connection) -------------------------------------------------

    def wall_now(self):
        return time.time() + self.args.utc_offset * 3600

    def span(self):
        def point(text):
            if text.lstrip("+-").isdigit():
                return int(self.wall_now()) + int(text)
            return calendar.timegm(time.strptime(text, "%Y-%m-%dT%H:%M:%S"))
        first, last = self.args.record_span.split("/")
        return point(first), point(last)

    def recorded(self, wall):
        first, last = self.span()
        return first <= wall < last

    def channels(self):
        return range(min(self.args.cameras, 32))

    def dxau_login(self, conn, head):
        scrambled = head[72] == 11
        short = xor(head[16:24], CREDENTIAL_MASK[:8]) if scrambled else head[16:24]
        long_id = xor(head[48:64], USER_MASK) if scrambled else head[48:64]
        password = text(xor(head[24:36], CREDENTIAL_MASK) if scrambled else head[24:36])
        ok = text(short) == self.args.dxau_id[:8] and text(long_id) == self.args.dxau_id[:16] \
            and password == self.args.dxau_password
        emit({"event": "control", "conn": conn["id"], "kind": conn["kind"], "code": 108, "form": head[72],
              "short_id": text(short), "long_id": text(long_id), "password_ok": password == self.args.dxau_password,
              "purpose": struct.unpack_from("<I", head, 40)[0], "word44": struct.unpack_from("<I", head, 44)[0],
              "oem": head[64:72].hex(), "accepted": ok})
        conn["dxau_ok"] = ok
        self.send(conn, control(108, [4097 if ok else 0]))

    def search_answer(self, conn, code, words, head):
        args = self.args
        if code == self.close_at:
            self.close(conn)
            return None
        if code == 72:
            body = args.search_info.encode() + b"\0"
            return control(72, [1, len(body)], body)
        if code == 107:
            demanded = bool(args.dxau_id) and not conn["dxau_ok"]
            return control(107, [0, 99 if demanded else 0, 1 if demanded else 0])
        if code == 0:
            conn["mask"] = words[0]
            return None
        if code == 33:
            year, month = unpack_time(words[2])[:2]
            days = [0] * 32
            for day in range(1, 32):
                try:
                    start = calendar.timegm(datetime.date(year, month, day).timetuple())
                except ValueError:
                    continue
                days[day] = int(self.any_recorded(start, 86400))
            return control(33, words[:3]) + struct.pack("<32i", *days) + bytes(204 - 76 - 128)
        if code == 48:
            return control(48, words[:3]) + struct.pack("<i31i", 0, *([0] * 31))
        if code in (51, 53):
            year, month, day = unpack_time(words[2])[:3]
            base = calendar.timegm((year, month, day, 0, 0, 0))
            width, step = (48, 3600) if code == 51 else (1440, 60)
            slots = min(width, 24 if code == 51 else 1440)
            row = bytes(1 if self.any_recorded(base + i * step, step) else 0 for i in range(slots)).ljust(width, b"\0")
            rows = b"".join(row if c in self.channels() else bytes(width) for c in range(64))
            return control(code, words[:3]) + struct.pack("<I", 0) + rows
        if code == 89:
            first, last = self.span()
            return control(89, words[:1]) + struct.pack("<I", words[0]) + tm_record(first) + tm_record(last)
        if code in (90, 91, 92):
            rid = words[0]
            if code == 90:
                year, month, day, hour, minute = words[1:6]
                base = calendar.timegm((year, month, day, hour, minute, 0))
                per = [self.kind(base + i * 60, 60) for i in range(1440)] + [0] * 1440
            elif code == 91:
                year, month, day, hour = words[1:5]
                base = calendar.timegm((year, month, day, hour, 0, 0))
                per = [self.kind(base + i * 1800, 1800) for i in range(1488)]
            else:
                year, month, day = words[1:4]
                base = calendar.timegm((year, month, day, 0, 0, 0))
                per = [self.kind(base + i * 86400, 86400) for i in range(186)]
            block = struct.pack("<%di" % len(per), *per)
            return control(code, [rid]) + struct.pack("<I", rid) + b"".join(
                block if c in self.channels() else bytes(len(block)) for c in range(32))
        if code in (68, 101, 73):
            return self.hit_answer(code, words, head)
        if code == 62:
            gib, rest = (int(v) for v in args.export_size.split(","))
            return control(62) + struct.pack("<Ii", gib, rest)
        if code in (14, 69, 83, 84, 85, 86):
            when = calendar.timegm((2000 + head[24], head[25], head[26], head[27], head[28], head[29]))
            conn["pb_mask"] = words[1]
            conn["pb_time"] = float(when)
            if code in (69, 85, 86):
                conn["playing"] = False
                self.send_pictures(conn, 2)
            else:
                conn["playing"] = True
            return None
        if code in (10, 70):
            answer = control(code, [0, 0, words[2]])
            if self.pause_lag > 0 and conn["playing"]:
                # Played on by the stream thread, which pauses and answers after the frames.
                conn["lagged_pause"] = [code, self.pause_lag, 0, answer]
                return None
            conn["playing"] = False
            return answer
        if code in (12, 71):
            conn["playing"] = True
            return None
        if code in (94, 95):
            conn["speed"] = float(words[2]) if words[2] else 1.0
            conn["forward"] = code == 94
            return None
        if code in (58, 59):
            conn["pb_time"] += -1 if code == 58 else 1
            self.send_pictures(conn, 2)
            return None
        if code == 93:
            year, month, day, hour, minute, second = struct.unpack_from("<6i", head, 20)
            when = calendar.timegm((year, month, day, hour, minute, second))
            channel = struct.unpack_from("<I", head, 52)[0]
            if self.units:
                units = self.units[channel % len(self.units)]
                key = next((u for u in units if is_key(u)), units[0])
                self.send(conn, self.video(channel, key, when, ptype=19))
            return None
        return None

    # --- the setup connection: firmware upload (type 17) -------------------------------------

    def upgrade(self, conn, code, head):
        args = self.args
        size40, length, sequence, flag = struct.unpack_from("<IIII", head, 40)
        record = {"event": "upgrade", "conn": conn["id"], "code": code, "size": HEADER, "file_size": size40,
                  "length": length, "sequence": sequence, "flag": flag}
        answer = None
        if code == 256:
            time.sleep(args.upgrade_delay)
            answer = packet(17, args.upgrade_info_code)
        elif code == 264:
            field = self.read(conn, 128)
            record["size"] += 128
            record["name"] = field.split(b"\0", 1)[0].decode("utf-8", "replace")
            record["name_bytes"] = len(field.split(b"\0", 1)[0])
            record["padded"] = field[record["name_bytes"]:] == bytes(128 - record["name_bytes"])
            answer = packet(17, 264, struct.pack("<36xI", args.upgrade_name_answer))
            conn["received"] = b""
        elif code == 258:
            took = size40 if args.upgrade_size_answer < 0 else args.upgrade_size_answer
            answer = packet(17, 259, struct.pack("<24xI", took))
        elif code == 260:
            data = self.read(conn, length)
            record["size"] += len(data)
            conn["received"] = conn.get("received", b"") + data
            if args.upgrade_ack:
                answer = packet(17, 261, struct.pack("<36xI", 1))
        elif code == 262:
            received = conn.get("received", b"")
            record["received"] = len(received)
            record["sha256"] = hashlib.sha256(received).hexdigest()
            if args.upgrade_file:
                with open(args.upgrade_file, "wb") as out:
                    out.write(received)
            answer = packet(17, 263)
        emit(record)
        if answer and not self.silent:
            self.send(conn, answer)
        if code == args.upgrade_close_after:
            time.sleep(0.2)
            self.close(conn)

    # --- the export connection ----------------------------------------------------------------

    def export_answer(self, conn, code, words, head):
        args = self.args
        if code == self.close_at:
            self.close(conn)
            return None
        if code == 107:
            demanded = bool(args.dxau_id) and not conn["dxau_ok"]
            return control(107, [0, 99 if demanded else 0, 1 if demanded else 0])
        if code == 48:
            table = [int(v) for v in args.export_overlap.split(",") if v]
            return control(48, words[:3]) + struct.pack("<32i", *(table + [0] * 32)[:32])
        if code == 62:
            gib, rest = (int(v) for v in args.export_size.split(","))
            return control(62) + struct.pack("<Ii", gib, rest)
        if code == 63:
            start = calendar.timegm((2000 + head[24], head[25], head[26], head[27], head[28], head[29]))
            end = calendar.timegm((2000 + head[36], head[37], head[38], head[39], head[40], head[41]))
            conn["window"] = (start, end)
            emit({"event": "export_window", "conn": conn["id"], "overlap": words[0], "mask": words[1],
                  "start": start, "end": end, "start_dst": struct.unpack_from("<I", head, 72)[0],
                  "end_dst": struct.unpack_from("<I", head, 68)[0]})
        elif code == 0:
            conn["mask"] = words[0]
        if conn.get("window") and conn["mask"] and not conn.get("exporting"):
            conn["exporting"] = True
            threading.Thread(target=self.export_stream, args=(conn,), daemon=True).start()
        return None

    def export_stream(self, conn):
        """The window's frames of the code-0 mask as fast as the connection takes them, each video
        frame followed by its share of the tone, then a clean close at the window's end (or after
        --export-close-after seconds of it)."""
        args = self.args
        start, end = conn["window"]
        mask = conn["mask"]
        fps = args.fps if args.fps > 0 else 30
        last = end if args.export_close_after < 0 else min(end, start + args.export_close_after)
        sent = {}
        i = 0
        while conn["open"] and start + i / fps < last and self.units:
            wall = start + i / fps
            for channel in self.channels():
                if not mask & (1 << channel):
                    continue
                units = self.units[channel % len(self.units)]
                frame = bytearray(self.video(channel, units[i % len(units)], wall))
                struct.pack_into("<I", frame, 68, 1 if args.export_dst else 0)
                self.send(conn, bytes(frame))
                utc = wall - args.utc_offset * 3600
                first, after = int(i * 8000 / fps), int((i + 1) * 8000 / fps)
                tone = bytes(TONE[n % 8000] for n in range(first, after))
                fields = struct.pack("<III", channel, int(utc), int((utc % 1) * 1e6))
                self.send(conn, packet(18, 4 + len(tone), fields, b"\0\0\0\0" + tone))
                sent[channel] = sent.get(channel, 0) + 1
            i += 1
        emit({"event": "export_end", "conn": conn["id"], "frames": {str(c): n for c, n in sent.items()},
              "early": last < end})
        self.close(conn)

    # Recorded events: 45 events (types 3, 2, 4, 5, 6 in turn, channels in turn, one every 10 s
    # from 20 minutes into the recording), 12 VA events (indexes 0-7 in turn, from 25 minutes) and
    # --pos-records POS records ("COFFEE 2.50" on channel 3, one a minute from 30 minutes).
    EVENT_BIT = {2: 1, 3: 4, 4: 8, 5: 16, 6: 32}

    def event_hits(self):
        first = self.span()[0]
        cams = min(self.args.cameras, 32)
        return [(i % cams, (3, 2, 4, 5, 6)[i % 5], first + 1200 + 10 * i) for i in range(45)]

    def va_hits(self):
        first = self.span()[0]
        return [(i % min(self.args.cameras, 32), i % 8, first + 1500 + 20 * i) for i in range(12)]

    def pos_hits(self):
        first = self.span()[0]
        return [(3, "COFFEE 2.50", first + 1800 + 60 * i) for i in range(self.args.pos_records)]

    def hit_answer(self, code, words, head):
        overlap, mask, types, start, end, first, last = words[:7]
        lo = calendar.timegm(unpack_time(start) + (0, 0, 0))
        hi = calendar.timegm(unpack_time(end) + (0, 0, 0))
        def wanted(channel, when):
            return mask & (1 << channel) and lo <= when <= hi
        if code == 68:
            hits = [h for h in self.event_hits() if wanted(h[0], h[2]) and types & self.EVENT_BIT.get(h[1], 0)]
        elif code == 101:
            asked = set(head[HEADER:HEADER + min(struct.unpack_from("<I", head, 48)[0], 100)])
            hits = [h for h in self.va_hits() if wanted(h[0], h[2]) and h[1] in asked]
        else:
            block = head[HEADER:]
            keyword = text(block[:256])
            case, whole, kind, index = struct.unpack_from("<iiII", block, 256)
            page = struct.unpack_from("<I", block, 276)[0]
            def matches(line):
                if not keyword:
                    return True
                return keyword in line if case else keyword.lower() in line.lower()
            hits = [h for h in self.pos_hits() if wanted(h[0], h[2]) and matches(h[1])]
            chosen = hits[:30] if kind == 1 else hits[index:index + page]
            n = len(hits) if kind == 1 else len(chosen)
            body = b"".join(struct.pack("<i", c) + t.encode().ljust(256, b"\0") + tm_record(w)[:24]
                            + bytes(304 - 4 - 256 - 24) for c, t, w in chosen)
            return control(73) + struct.pack("<I", n) + body
        if first == 0 and last == 0xffffffff:
            chosen, n = hits[:30], len(hits)
        else:
            chosen = hits[first:last + 1]
            n = len(chosen)
        body = b"".join(struct.pack("<ii", c, t) + tm_record(w)[:24] + bytes(96 - 32) for c, t, w in chosen)
        return control(code) + struct.pack("<II", 0, n) + body

    def kind(self, start, length):
        """The V9 tables' value of a slot: 1 (continuous recording) or 0."""
        return 1 if self.any_recorded(start, length) else 0

    def any_recorded(self, start, length):
        first, last = self.span()
        return first < start + length and start < last

    def send_pictures(self, conn, ptype):
        if not self.units:
            return
        for channel in self.channels():
            if conn["pb_mask"] & (1 << channel) and self.recorded(int(conn["pb_time"])):
                units = self.units[channel % len(self.units)]
                key = next((u for u in units if is_key(u)), units[0])
                self.send(conn, self.video(channel, key, int(conn["pb_time"]), ptype=ptype))

    # --- frames ------------------------------------------------------------------------------

    def stream(self, conn):
        period = 1.0 / self.args.fps if self.args.fps > 0 else 0
        positions = {}
        due = time.monotonic()
        while conn["open"]:
            due += period
            if conn["kind"] == "search":
                self.play_step(conn, positions, period)
            mask = conn["mask"]
            if not self.silent and mask and self.units and conn["kind"] not in ("event", "search", "export"):
                for channel in range(min(self.args.cameras, 32)):
                    if not mask & (1 << channel):
                        continue
                    units = self.units[channel % len(self.units)]
                    at = positions.get(channel, 0)
                    positions[channel] = (at + 1) % len(units)
                    self.send(conn, self.video(channel, units[at]))
                    if self.args.audio:
                        self.send(conn, self.audio(channel))
            delay = due - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            else:
                due = time.monotonic()

    def play_step(self, conn, positions, period):
        if self.silent or not conn["playing"] or not self.units:
            return
        wall = int(conn["pb_time"])
        if self.recorded(wall):
            for channel in self.channels():
                if not conn["pb_mask"] & (1 << channel):
                    continue
                units = self.units[channel % len(self.units)]
                at = positions.get(channel, 0)
                positions[channel] = (at + 1) % len(units)
                self.send(conn, self.video(channel, units[at], conn["pb_time"]))
                lagged = conn.get("lagged_pause")
                if lagged:
                    lagged[2] += 1
        lagged = conn.get("lagged_pause")
        if lagged and lagged[2] >= lagged[1]:
            conn["lagged_pause"] = None
            conn["playing"] = False
            emit({"event": "lagged", "conn": conn["id"], "code": lagged[0], "frames": lagged[2]})
            self.send_or_hold(conn, lagged[3])
            return
        step = period * conn["speed"]
        conn["pb_time"] += step if conn.get("forward", True) else -step

    def video(self, channel, unit, wall=None, ptype=2):
        key = is_key(unit)
        payload = xor(unit[:50], VIDEO_MASK) + unit[50:] if key and self.args.mask_key_frames else unit
        # Live frames carry the wall clock of now; recorded ones the recording's own.
        now = time.time() if wall is None else wall - self.args.utc_offset * 3600
        t = time.gmtime(now if wall is None else wall)
        fields = bytearray(60)
        struct.pack_into("<I", fields, 0, 0 if key else 1)
        struct.pack_into("<III", fields, 32 - 16, channel, self.args.width, self.args.height)
        struct.pack_into("<I", fields, 44 - 16, self.args.flag_word)
        fields[56 - 16:60 - 16] = bytes([t.tm_year - 2000, t.tm_mon, t.tm_mday, t.tm_hour])
        struct.pack_into("<III", fields, 60 - 16, int(now), int((now % 1) * 1e6), 0)
        fields[72 - 16:74 - 16] = bytes([t.tm_min, t.tm_sec])
        fields[75 - 16] = self.args.codec_byte
        return packet(ptype, len(payload), bytes(fields), payload)

    def audio(self, channel):
        now = time.time()
        at = int(now * 8000) % (8000 - 320)
        payload = b"\0\0\0\0" + TONE[at:at + 267]
        fields = struct.pack("<III", channel, int(now), int((now % 1) * 1e6))
        return packet(18, len(payload), fields, payload)

    # --- commands ----------------------------------------------------------------------------

    def event_record(self):
        """The event state as an event record (code 35): the four masks at 20, the recorder's local
        date and time at 36."""
        t = time.localtime()
        stamp = bytes([t.tm_year - 2000, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec])
        with self.lock:
            masks = list(self.event_state)
        return packet(5, 35, struct.pack("<I4I", 0, *masks) + stamp)

    def event_push(self, conn):
        """The event state again every --event-period seconds on a logged-in event connection."""
        period = self.args.event_period
        if period <= 0:
            return
        due = time.monotonic() + period
        while conn["open"]:
            delay = due - time.monotonic()
            if delay > 0:
                time.sleep(min(delay, 0.2))
                continue
            due += period
            if not self.silent:
                self.send(conn, self.event_record())

    def event_connections(self):
        with self.lock:
            return [c for c in self.connections.values() if c["kind"] == "event" and c["open"]]

    def command(self, line):
        words = line.split()
        if not words:
            return
        name = words[0]
        if name == "SILENCE":
            self.silent = True
        elif name == "RESUME":
            self.silent = False
        elif name == "CLOSE-AT":
            self.close_at = int(words[1]) if len(words) > 1 else None
        elif name == "CLOSE":
            with self.lock:
                conns = list(self.connections.values())
            for conn in conns:
                self.close(conn)
        elif name == "GARBAGE":
            with self.lock:
                conns = list(self.connections.values())
            for conn in conns:
                self.send(conn, bytes(range(100, 137)))
        elif name == "HOLD":
            with self.lock:
                self.holding = []
                self.hold_code = int(words[1]) if len(words) > 1 else None
        elif name == "RELEASE":
            with self.lock:
                held, self.holding = self.holding or [], None
            for conn, data in held:
                self.send(conn, data)
        elif name == "SPLIT":
            self.split = int(words[1])
        elif name == "EXPORT-SIZE":
            self.args.export_size = words[1]
        elif name == "LAG":
            self.pause_lag = int(words[1])
        elif name == "EVENT":
            masks = [int(w, 16) for w in words[1:5]] + [0] * (4 - len(words[1:5]))
            with self.lock:
                self.event_state = masks
            record = self.event_record()
            for conn in self.event_connections():
                self.send(conn, record)
        elif name == "VCA":
            channel = int(words[1])
            payload = bytes.fromhex(words[2]) if len(words) > 2 else b""
            for conn in self.event_connections():
                self.send(conn, control(82, [0, channel, len(payload), int(time.time())], payload))
        say("DONE " + line)


class WebHandler(http.server.BaseHTTPRequestHandler):
    recorder = None
    REALM = "rzt-recorder"
    NONCE = "5f1e0c3a9b7d4e21"

    def authorised(self, method):
        """HTTP Digest (RFC 2617, MD5) with the recorder's account."""
        args = self.recorder.args
        header = self.headers.get("Authorization", "")
        if not header.startswith("Digest "):
            return False
        fields = {}
        for part in header[7:].split(","):
            if "=" in part:
                key, value = part.strip().split("=", 1)
                fields[key] = value.strip('"')
        md5 = lambda text: hashlib.md5(text.encode()).hexdigest()
        ha1 = md5("%s:%s:%s" % (args.user, self.REALM, args.password))
        ha2 = md5("%s:%s" % (method, fields.get("uri", "")))
        if fields.get("qop"):
            expected = md5(":".join([ha1, fields.get("nonce", ""), fields.get("nc", ""), fields.get("cnonce", ""),
                                     fields["qop"], ha2]))
        else:
            expected = md5("%s:%s:%s" % (ha1, fields.get("nonce", ""), ha2))
        return fields.get("username") == args.user and fields.get("response") == expected

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        if length:
            self.rfile.read(length)
        if self.path.startswith("/setup.cgi") and self.authorised("POST"):
            body = b"OK\n"
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            status = 200
        else:
            self.send_response(401)
            self.send_header("WWW-Authenticate", 'Digest realm="%s", nonce="%s", qop="auth"' % (self.REALM, self.NONCE))
            self.send_header("Content-Length", "0")
            self.end_headers()
            status = 401
        emit({"event": "http", "method": "POST", "path": self.path, "status": status})

    def reply(self, status, body, content_type="text/plain"):
        self.send_response(status)
        if status == 401:
            self.send_header("WWW-Authenticate", 'Digest realm="%s", nonce="%s", qop="auth"' % (self.REALM, self.NONCE))
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def camera_titles(self):
        """The camera titles for the account: one a line; a new title by its channel number."""
        recorder = self.recorder
        path, _, query = self.path.partition("?")
        if not self.authorised("GET"):
            self.reply(401, b"")
            return 401
        if path == "/cgi-bin/av_camera_name.cgi":
            with recorder.lock:
                body = "".join(t + "\n" for t in recorder.titles).encode()
            self.reply(200, body)
            return 200
        fields = urllib.parse.parse_qs(query, keep_blank_values=True)
        taken = False
        with recorder.lock:
            for key, values in fields.items():
                number = key[5:] if key.startswith("title") else ""
                if number.isdigit() and 1 <= int(number) <= len(recorder.titles):
                    recorder.titles[int(number) - 1] = values[-1]
                    taken = True
        if not taken:
            self.reply(400, b"res=1\n")
            return 400
        self.reply(200, b"res=0\n")
        return 200

    def do_GET(self):
        args = self.recorder.args
        if self.path.split("?")[0] in ("/cgi-bin/av_camera_name.cgi", "/cgi-bin/av_camera_api.cgi"):
            status = self.camera_titles()
            emit({"event": "http", "method": "GET", "path": self.path, "status": status,
                  "agent": self.headers.get("User-Agent", "")})
            return
        if self.path == "/config.txt":
            # A recorder of the KeNVR family: its channel count and its own web, HTTPS and
            # control ports, which a "Load" of the recorder reads.
            body = ("name=%s\nfirmware=%s\nauth_api=%d\nmodel_type=KeNVR\ntotal_ch=%d\nhttp_port=%d\n"
                    "https_port=443\ntcp_stream_port=%d\n"
                    % (args.name, args.firmware, args.auth_api, args.cameras, self.server.server_address[1],
                       self.recorder.port)).encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            status = 200
        else:
            self.send_error(404)
            status = 404
        emit({"event": "http", "method": "GET", "path": self.path, "status": status,
              "agent": self.headers.get("User-Agent", "")})

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--web-port", type=int, default=0)
    parser.add_argument("--user", default="admin")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--auth-api", type=int, default=2)
    parser.add_argument("--scrambled-refusal", type=int, default=-1, choices=[-1, 0, 11])
    parser.add_argument("--unanswered-logins", action="store_true")
    parser.add_argument("--cameras", type=int, default=16)
    parser.add_argument("--info", default="VER=2.1.0 CONFIG_TXT=Y LOG_SEARCH=Y CAM_STATUS_EX=1 VCA_STAT=Y")
    parser.add_argument("--mask-key-frames", action="store_true")
    parser.add_argument("--channel-clips", default="")
    parser.add_argument("--fps", type=float, default=30)
    parser.add_argument("--audio", action="store_true")
    parser.add_argument("--width", type=int, default=320)
    parser.add_argument("--height", type=int, default=240)
    parser.add_argument("--flag-word", type=int, default=0)
    parser.add_argument("--codec-byte", type=int, default=0x40)
    parser.add_argument("--status-count", type=int, default=16)
    parser.add_argument("--ptz-channels", default="2")
    parser.add_argument("--offline-channels", default="")
    parser.add_argument("--event-logs", type=int, default=25)
    parser.add_argument("--system-logs", type=int, default=5)
    parser.add_argument("--camera-config", default="fisheye_lens_model=LENS-A\\n")
    parser.add_argument("--event-period", type=float, default=2)
    parser.add_argument("--name", default="RZT-NVR")
    parser.add_argument("--firmware", default="2.1.0")
    parser.add_argument("--record-span", default="2026-03-02T10:00:00/2026-03-02T11:00:00")
    parser.add_argument("--utc-offset", type=int, default=9)
    parser.add_argument("--search-info", default="V9_INTERFACE=Y ZOVIVEVO_PLAY_PAUSE=Y EVENT_SEARCH=Y POS_SEARCH=Y")
    parser.add_argument("--dxau-id", default="")
    parser.add_argument("--dxau-password", default="")
    parser.add_argument("--export-size", default="2,536870912")
    parser.add_argument("--pos-records", type=int, default=5)
    parser.add_argument("--export-overlap", default="0")
    parser.add_argument("--export-dst", action="store_true")
    parser.add_argument("--export-close-after", type=float, default=-1)
    parser.add_argument("--upgrade-info-code", type=int, default=257)
    parser.add_argument("--upgrade-name-answer", type=int, default=1)
    parser.add_argument("--upgrade-size-answer", type=int, default=-1)
    parser.add_argument("--upgrade-ack", type=int, default=1)
    parser.add_argument("--upgrade-file", default="")
    parser.add_argument("--upgrade-delay", type=float, default=0)
    parser.add_argument("--upgrade-close-after", type=int, default=-1)
    args = parser.parse_args()

    recorder = Recorder(args)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.address, args.port))
    server.listen(64)
    recorder.port = server.getsockname()[1]
    WebHandler.recorder = recorder
    web = http.server.ThreadingHTTPServer((args.address, args.web_port), WebHandler)
    threading.Thread(target=web.serve_forever, daemon=True).start()
    threading.Thread(target=recorder.serve, args=(server,), daemon=True).start()
    say("LISTENING %d HTTP %d" % (server.getsockname()[1], web.server_address[1]))
    for line in sys.stdin:
        recorder.command(line.strip())


if __name__ == "__main__":
    main()
