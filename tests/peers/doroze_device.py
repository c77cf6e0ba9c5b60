#!/usr/bin/python3
"""A device of the maker's binary protocol for the network SDK's tests, on a loopback port.

It reads the wire tables on its own (standard library only, nothing of the library under test),
so a layout the library misreads fails a test. It logs one JSON line per exchange on standard
output, prints "LISTENING <port>" once it listens, and takes commands on standard input, each
answered "DONE <command>":
  SILENCE / RESUME     stop and resume answering (requests are still read and logged)
  SYNC [n]             nothing but its "DONE", which comes after every line logged before it
  CLOSE                close every connection
  RESET [n]            reset every connection now, or each once it has received n bytes
  SEND <hex>           write raw bytes on the newest connection
  SPLIT <n>            write answers in pieces of n bytes (0: whole)
  ANSWER <kind>        answer the next request with: frame, thumbnail, short, oversize,
                       double, keepalive-first
  PUSH <code> [n]      write n packets (default 1) of answer code <code> (hex) with a 24-byte
                       payload (u32 sequence number first) on the newest connection
  REPLY <mode>         discovery replies: sender, group, wrong-id, length-579, short
Frame requests (0x1000) stream the clip's access units at --live-fps (0: as fast as the socket
takes them), one answer per access unit and channel (--frames-as picks the code: live 0x80001000,
search 0x80001001, export 0x80001002), the channel in the frame header at offset 36; actions 1
stop, 2 pause, 4 resume and 8 change (the request's entries replace the channels) act on the
connection's stream. --discovery answers multicast discovery requests on 239.255.255.250:40000
instead of serving TCP.
--plugin-layout answers as the SDK-device plug-in reads them: the device information with the
camera count at 780, bytes 164, 200 and the word at 208 from --info-164, --info-200, --info-208,
record times at 764-779; media names at 104 + 44 x stream from --names (stream 1 gets "-2");
the satellite state (19268 bytes, titles at 260 + 296 x channel); record status (count at 12);
live frames with the channel at 28, the media kind at 36 and codec 1 (H.264). --login-result and
--second-user set the login answer's result word (44) and flag (bit 0 of byte 48); with
--refuse-wrong-login a login whose credentials do not match is answered with result 1 and no
session, as a recorder refuses a wrong password. Each channel
may stream a clip of its own (--channel-clips a,b,...: channel i takes clip i modulo their count).
--endless keeps each live stream going, its clip looped, until a stop or the connection's end (a
recorder streams as long as it is asked to; without it a stream ends after its clip), and a
change after a stop streams again; with nothing selected it counts no frames (--live-frames
then counts those of the channels a change selects).
  STATES a,b,...       search states of the next event, VA and POS lists (one packet each)
  POSTEXT <text>       the text of POS entries
  DROP <kind>          close every connection whose first request was of that kind: login,
                       live (frames), event (live events), command (anything else)
Live object answers (--plugin-layout): --alarm-inputs/--alarm-outputs in the equipment
information (780 + 8, 780 + 12), --overlap-flag at record-information byte 14 (778),
--satellite-windows (eight 16-bit values at 19236 and 19244 of the satellite state).
  STATUS <n> <hex>     answer camera-status requests (0x9000) with N = n at 8 and the given
                       228-byte entries from 28 (fewer bytes than n entries: a lying answer)
  EVENT <bits> <word4> <time> <channel> [length]
                       write a live event frame (0x80005000) on every connection that asked
                       for live events; length cuts or pads its payload (default 16)
  LISTING <hex>        answer shell commands (0x30000) with this text at payload 1084
--decoder answers camera registrations (0x20001) as a decoder: by default one answer of 40 bytes
with the request's sequence (payload 0) and result 0 (payload 4); while SILENCEd they wait and go
out on RESUME.
--storage DIR answers shell listings ("ls\t/mmc/a/" in the request) from the folder DIR/mmc/a, one
"d\t<name>" or "f\t<name>" line an entry, and logs each command ({"event": "listing", "command"}).
  HOLD                 hold registration answers back (logins are still answered) until RESUME
  REGANSWER r:l:d[,...] the next registration's answers, all in one write: result r, payload
                       length l, sequence of the request plus d
  LOGINANSWER r [s]    the decoder's login answers: result word r at 44, session id s (none: empty)
A recorder's network: the device information lists --interfaces entries (1-8; the device's own
address, with the MAC of --mac, is the last; the others are addresses of a documentation network)
and the HTTP and HTTPS ports of its web server at 612 and 614 of the payload. The web server runs
on a port of its own on the same address (printed as "LISTENING <port> HTTP <web port>"), serves
"/config.txt" (and "/cgi-bin/config.cgi") with --auth-web, --auth-api and --name, the channels'
titles ("/cgi-bin/av_camera_name.cgi", one a line, from --names), answers 404 to anything
else, and logs each request ({"event": "http", "method", "path", "status"}). The HTTPS port is
--https-port, or a port the device holds open without speaking TLS on it. The web port is
--web-port, or a free one.
The output goes through a queue of its own (see out()); --direct-output writes each line at once.
The frame-header and credential masks below are this device's own copy of protocol values the
library keeps in its ProtocolMasks.h; real devices need the true values.
"""
import argparse
import atexit
import hashlib
import http.server
import json
import os
import queue
import socket
import struct
import sys
import threading
import time

from peer_common import access_units

FRAME_MASK = bytes([
    0x5a, 0x13, 0xc7, 0x2e, 0x91, 0x4b, 0xe8, 0x07, 0x36, 0xad, 0x72, 0xf0, 0x1c, 0x89, 0x64, 0xd3, 0x2b,
    0xb6, 0x4f, 0x98, 0x05, 0xea, 0x71, 0x3c, 0xc2, 0x5d, 0x8e, 0x17, 0xa9, 0x60, 0xf5, 0x3a, 0x0b, 0xd4,
    0x86, 0x29, 0x7f, 0xe1, 0x42, 0x9c, 0x33, 0xbd, 0x58, 0x0e, 0xc5, 0x67, 0xfa, 0x21, 0x94, 0x4d])
CREDENTIAL_MASK = bytes([
    0x3e, 0xa1, 0x77, 0x0c, 0xd9, 0x52, 0x8b, 0xf4, 0x19, 0x66, 0xc3, 0x2d, 0xb0, 0x4a, 0xe5, 0x97,
    0x08, 0x7b, 0xd2, 0x35, 0xac, 0x61, 0xfe, 0x13, 0x8c, 0x40, 0xb9, 0x27, 0xf2, 0x5e, 0x93, 0x6a])

MAGIC = bytes.fromhex("00003fa5")
HEADER = 36
CONNECT = 76
MEDIA = {0x80001000, 0x80001001, 0x80001002, 0x80001004}
LOG_HEX_MAX = 4096

out_lock = threading.Lock()
state_lock = threading.Lock()
start = time.monotonic()


# Every line goes through one queue and a writer thread of its own, so a test that reads the
# device's output only now and then (a program test busy driving windows) never stalls the device on
# a full pipe: its answers, streams and web server go on, and the lines keep their order. With
# --direct-output each line is written at once.
out_queue = None


def out(line):
    if out_queue is not None:
        out_queue.put(line)
        return
    with out_lock:
        sys.stdout.write(line)
        sys.stdout.flush()


def start_queued_output():
    global out_queue
    out_queue = queue.Queue()

    def writer():
        while True:
            line = out_queue.get()
            sys.stdout.write(line)
            sys.stdout.flush()
            out_queue.task_done()

    threading.Thread(target=writer, daemon=True).start()

    # The writer is a daemon: what it still holds at a normal exit is written first (bounded, in
    # case nobody reads the pipe any more).
    def drain():
        deadline = time.monotonic() + 2.0
        while out_queue.unfinished_tasks and time.monotonic() < deadline:
            time.sleep(0.01)

    atexit.register(drain)


def emit(record):
    record.setdefault("time", round(time.monotonic() - start, 3))
    out(json.dumps(record) + "\n")


def xor(data, mask):
    return bytes(b ^ mask[i] for i, b in enumerate(data))


def header(command, length, base=None, ext=0):
    return struct.pack("<9I", command, length, 0, 4, 0, 0, length if base is None else base, ext, 0)


def first_access_unit(path):
    """The clip's first access unit: from its first access unit delimiter to the next."""
    data = open(path, "rb").read()
    aud = b"\x00\x00\x00\x01\x09"
    first = data.find(aud)
    second = data.find(aud, first + 1)
    return data[first:second if second > 0 else len(data)]


class Device:
    def __init__(self, args):
        self.args = args
        self.sessions = set([args.session]) if args.session else set()
        self.next_session = 1
        self.silent = False
        self.split = 0
        self.reset_after = 0
        self.answer = None
        self.connections = {}
        self.next_conn = 1
        self.clip_unit = first_access_unit(args.clip) if args.clip else b"\x00\x00\x00\x01\x09\xf0" * 40
        self.units = access_units(args.clip) if args.clip else [self.clip_unit]
        self.channel_units = [access_units(c) for c in args.channel_clips.split(",") if c] \
            if args.channel_clips else []
        self.kinds = {}  # connection -> the kind of its first request
        self.seen = {}  # connection -> its connect header
        self.reply = args.reply
        self.cam_status = None  # (claimed count, entry bytes) of camera-status answers
        self.login_ok = {}  # connection -> whether its last login's credentials matched
        self.listing = b""
        self.event_conns = set()  # connections that asked for live events
        self.streams = {}  # connection -> its stream state
        self.write_locks = {}  # connection -> the lock that keeps two packets from interleaving
        self.recorded = Recorded(self, args) if args.recording else None
        self.web_port = 0  # the web server's port, once it listens
        self.reg_answers = None  # the next registration's answers: [(result, length, delta)]
        self.hold_reg = False  # HOLD: registration answers wait for RESUME
        self.held = []  # registration answers held back while silent: (conn, sock, bytes)
        self.decoder_login = None  # (result, session) of a decoder's login answers

    # ---- writing ----
    def write(self, conn, sock, data, label):
        words = list(struct.unpack("<9I", data[:HEADER])) if len(data) >= HEADER else []
        record = {"conn": conn, "dir": "out", "words": words, "label": label}
        self.describe_payload(record, words[0] if words else 0, data[HEADER:])
        with state_lock:
            lock = self.write_locks.setdefault(conn, threading.Lock())
        # The record is logged once the whole packet has left (or failed, with the error): a test
        # that takes it for sent and then closes the connection must not cut the packet short.
        # Under the connection's write lock, so that records keep the order of the bytes.
        with lock:
            try:
                if self.split:
                    for i in range(0, len(data), self.split):
                        sock.sendall(data[i:i + self.split])
                        time.sleep(0.05)
                else:
                    sock.sendall(data)
            except OSError as error:
                record["error"] = str(error)
                emit(record)
                emit({"conn": conn, "event": "write-error", "error": str(error)})
                return False
            emit(record)
        return True

    @staticmethod
    def describe_payload(record, command, payload):
        if command in MEDIA or len(payload) > LOG_HEX_MAX:
            record["length"] = len(payload)
            record["sha256"] = hashlib.sha256(payload).hexdigest()
        else:
            record["payload_hex"] = payload.hex()

    # ---- answers ----
    def frame_answer(self, masked, unit=None, length=None, code=0x80001001, channel=1, number=0):
        unit = self.clip_unit if unit is None else unit
        head = bytearray(124)
        if self.args.recording:
            # A recorder that records stamps its live frames with its clock, the one its
            # recording's times come from.
            now = time.time()
            struct.pack_into("<II", head, 4, int(now), int((now % 1) * 1e6))
        else:
            struct.pack_into("<I", head, 4, 1700000000)
            struct.pack_into("<I", head, 8, 250000)
        struct.pack_into("<I", head, 32, number)
        if self.args.plugin_layout:
            struct.pack_into("<IIIIII", head, 28, channel, 0, 1, 640, 360, 1)
            head[52] = 1 if unit[4:5] and (unit.find(b"\x00\x00\x01\x65") >= 0 or
                                         unit.find(b"\x00\x00\x01\x67") >= 0) else 0
        else:
            struct.pack_into("<I", head, 28, 0)
            struct.pack_into("<I", head, 36, channel)
            struct.pack_into("<I", head, 40, 1920)
            struct.pack_into("<I", head, 44, 1080)
            struct.pack_into("<I", head, 48, 0x34363248)
            struct.pack_into("<I", head, 52, 1)
        struct.pack_into("<I", head, 104, len(unit))
        data = bytearray(unit)
        if masked:
            head[108] = 1
            data[0:50] = xor(bytes(data[0:50]), FRAME_MASK)
        payload = bytes(head) + bytes(data)
        if length is not None:
            payload = payload[:length]
        return header(code, len(payload)) + payload

    def thumbnail_answer(self):
        payload = bytearray(i % 251 for i in range(452))
        payload[37] = 1
        payload[40:90] = xor(bytes(payload[40:90]), FRAME_MASK)
        return header(0x80002200, len(payload)) + bytes(payload)

    def short_masked(self):
        payload = bytearray(i % 251 for i in range(150))
        payload[108] = 1
        return header(0x80001001, len(payload)) + bytes(payload)

    def plugin_answer(self, code):
        """The answers as the SDK-device plug-in reads them, or None for the usual ones."""
        args = self.args
        names = [n for n in args.names.split(",") if n] if args.names else []
        cameras = args.cameras
        if code == 2:
            payload = bytearray(800 + 14 * cameras)
            payload[164] = args.info_164 & 0xff
            payload[200] = args.info_200 & 0xff
            struct.pack_into("<I", payload, 208, args.info_208)
            first, last = ((int(v) for v in args.recording.split(",")) if args.recording
                           else (1700000000, 1700086400))
            struct.pack_into("<II", payload, 768, first, last)
            struct.pack_into("<I", payload, 780, cameras)
            self.live_info(payload)
            self.network_info(payload)
            for i in range(cameras):
                payload[800 + 14 * i:800 + 14 * (i + 1)] = ("CAM-%02d" % (i + 1)).encode().ljust(14, b"\0")
        elif code == 3:
            payload = bytearray(4 + 444 * cameras)
            struct.pack_into("<I", payload, 0, cameras)
            for i in range(min(cameras, len(names))):
                for stream, name in enumerate((names[i], names[i] + "-2")):
                    at = 4 + 444 * i + 104 + 44 * stream
                    payload[at:at + 43] = name.encode()[:43].ljust(43, b"\0")
        elif code == 5:
            payload = bytearray(19268)
            for i in range(min(64, len(names))):
                at = 260 + 296 * i
                payload[at:at + 295] = ("SAT-" + names[i]).encode()[:295].ljust(295, b"\0")
            self.live_satellite(payload)
        elif code == 0x5002:
            payload = bytearray(16 + 4 * cameras)
            struct.pack_into("<I", payload, 12, cameras)
            for i in range(cameras):
                struct.pack_into("<i", payload, 16 + 4 * i, 1)
        else:
            return None
        return header(code | 0x80000000, len(payload)) + bytes(payload)

    def live_info(self, payload):
        """Alarm counts in the equipment information, the overlap flag in the record information."""
        struct.pack_into("<II", payload, 788, self.args.alarm_inputs, self.args.alarm_outputs)
        payload[778] = self.args.overlap_flag & 0xff

    def network_info(self, payload):
        """The recorder's interfaces (count at 280, 40-byte entries from 284: flags, MAC, address),
        its model and name, and its web ports at 612 and 614."""
        args = self.args
        count = max(1, min(8, args.interfaces))
        struct.pack_into("<I", payload, 280, count)
        own_v6 = ":" in args.address
        for i in range(count):
            entry = 284 + 40 * i
            if i == count - 1:
                mac = bytes(int(v, 16) for v in args.mac.split(":"))
                address = socket.inet_pton(socket.AF_INET6 if own_v6 else socket.AF_INET, args.address)
                payload[entry + 1] = 0x2 if own_v6 else 0
            else:
                mac = bytes([0x02, 0, 0, 0, 0, i + 1])
                address = bytes([192, 0, 2, 10 + i])
            payload[entry + 2:entry + 8] = mac
            payload[entry + 8:entry + 8 + len(address)] = address
        struct.pack_into("<HH", payload, 612, self.web_port & 0xffff, args.https_port & 0xffff)
        if not any(payload[100:132]):
            payload[100:132] = args.model.encode()[:31].ljust(32, b"\0")
        if not any(payload[236:268]):
            payload[236:268] = args.name.encode()[:31].ljust(32, b"\0")

    def live_satellite(self, payload):
        values = [int(v, 0) for v in self.args.satellite_windows.split(",") if v]
        for i, value in enumerate(values[:8]):
            struct.pack_into("<H", payload, 19236 + 2 * i, value & 0xffff)

    def code_answer(self, code):
        if self.args.plugin_layout:
            answer = self.plugin_answer(code)
            if answer is not None:
                return answer
        if code == 2:
            cameras = self.args.cameras
            payload = bytearray(800 + 14 * cameras)
            struct.pack_into("<I", payload, 0, cameras)
            self.network_info(payload)
            for i in range(cameras):
                payload[800 + 14 * i:800 + 14 * (i + 1)] = ("CAM-%02d" % (i + 1)).encode().ljust(14, b"\0")
        elif code == 3:
            payload = bytearray(4 + 444 * self.args.cameras)
            struct.pack_into("<I", payload, 0, self.args.cameras)
        elif code == 4:
            payload = b""
        else:
            payload = bytes(4)
        return header(code | 0x80000000, len(payload)) + bytes(payload)

    def login_answer(self, session, selector, with_nonce):
        base = bytearray(80)
        base[0:len(session)] = session.encode()
        struct.pack_into("<i", base, 44, self.args.login_result)
        base[48] = 1 if self.args.second_user else 0
        base[52] = selector
        if self.args.login_answer == "short40" and selector == self.args.login_form:
            return header(0x80000001, 40) + bytes(base[:40])
        if not with_nonce:
            return header(0x80000001, len(base)) + bytes(base)
        record = struct.pack("<II", self.args.nonce_format, self.args.nonce_length) + bytes(96)
        block = bytearray(324)
        block[0:20] = self.args.nonce.encode()[:20].ljust(20, b"\0")
        ext = record + bytes(block)
        return header(0x80000001, 80 + len(ext), 80, len(ext)) + bytes(base) + ext

    # ---- login checks ----
    def check_login(self, conn, payload, words, size):
        args = self.args
        want_id = args.login_id.encode()[:32].ljust(32, b"\0")
        want_pw = args.login_password.encode()[:32].ljust(32, b"\0")
        verdict = {"conn": conn, "size": size}
        if len(payload) < 96:
            verdict.update(verdict="short-login", ok=False)
            emit(verdict)
            return None
        ident, password = payload[4:36], payload[36:68]
        if payload[73] == 1:
            ok = payload[4:68] == bytes(64) and words[1] == 96 and words[6] == 96
            verdict.update(verdict="probe", ok=ok)
            emit(verdict)
            return "probe"
        form = args.login_form
        if form in (0, 1, 4, 5):
            ok = ident == want_id and password == want_pw and words[1] == 96
            verdict.update(verdict="plain", ok=ok)
        elif form == 2:
            ok = xor(ident, CREDENTIAL_MASK) == want_id and xor(password, CREDENTIAL_MASK) == want_pw
            verdict.update(verdict="zovero", ok=ok)
        else:
            ext = payload[96:]
            with_record = words[7] == 428
            block = ext[104:] if with_record else ext
            ok_lengths = (words[1], words[6], words[7]) in ((524, 96, 428), (420, 96, 324)) and len(block) == 324
            if with_record:
                ok_lengths = ok_lengths and struct.unpack("<II", ext[:8]) == (1, 324)
            nonce = block[:20].split(b"\0")[0]
            id_text = xor(ident, CREDENTIAL_MASK).split(b"\0")[0]
            pw_text = args.login_password.encode()[:32]
            digest = hashlib.md5(id_text + b":" + nonce + b":" + pw_text).hexdigest().encode()
            ok_id = xor(ident, CREDENTIAL_MASK) == want_id
            ok = ok_lengths and ok_id and password == bytes(32) and block[36:68] == digest
            verdict.update(verdict="digest", ok=ok, digest_equal=block[36:68] == digest, id_length=len(id_text),
                           with_device_nonce=with_record)
        emit(verdict)
        with state_lock:
            self.login_ok[conn] = ok
        return "login"

    # ---- connection ----
    def serve(self, sock, addr):
        with state_lock:
            conn = self.next_conn
            self.next_conn += 1
            self.connections[conn] = sock
        emit({"conn": conn, "event": "open"})
        buf = b""
        received = 0
        pending_header = None
        framed = False
        reason = "peer closed"
        try:
            while True:
                chunk = sock.recv(65536)
                if not chunk:
                    break
                received += len(chunk)
                buf += chunk
                with state_lock:
                    limit = self.reset_after
                if limit and received >= limit:
                    emit({"conn": conn, "event": "reset", "received": received})
                    sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    reason = "reset"
                    break
                while True:
                    # A connect header opens a connection's stream; further on only the login's
                    # second request (code 1, after its probe) carries one. Anywhere else it would
                    # mis-frame a real device, so it is refused.
                    if buf[:4] == MAGIC:
                        if framed or pending_header is not None:
                            if len(buf) < CONNECT + 4:
                                break
                            if pending_header is not None or struct.unpack_from("<I", buf, CONNECT)[0] != 1:
                                emit({"conn": conn, "event": "refused", "why": "connect header mid-stream"})
                                reason = "refused"
                                raise ConnectionAbortedError()
                        if len(buf) < CONNECT:
                            break
                        pending_header = buf[:CONNECT]
                        buf = buf[CONNECT:]
                        continue
                    if len(buf) < HEADER:
                        break
                    words = list(struct.unpack("<9I", buf[:HEADER]))
                    if len(buf) < HEADER + words[1]:
                        break
                    payload = buf[HEADER:HEADER + words[1]]
                    buf = buf[HEADER + words[1]:]
                    framed = True
                    record = {"conn": conn, "dir": "in", "words": words}
                    size = HEADER + len(payload)
                    if pending_header is not None:
                        record["connect_header_hex"] = pending_header.hex()
                        size += CONNECT
                    self.describe_payload(record, words[0], payload)
                    record["bytes"] = size
                    emit(record)
                    if not self.accept(conn, pending_header, words[0]):
                        reason = "refused"
                        raise ConnectionAbortedError()
                    pending_header = None
                    self.respond(conn, sock, words, payload, size)
        except ConnectionAbortedError:
            pass
        except OSError as error:
            reason = "error: %s" % error
        finally:
            with state_lock:
                self.connections.pop(conn, None)
            try:
                sock.close()
            except OSError:
                pass
            emit({"conn": conn, "event": "close", "reason": reason})

    def accept(self, conn, connect_header, command):
        state = self.seen.setdefault(conn, {"header": None})
        if connect_header is not None:
            state["header"] = connect_header
        head = state["header"]
        if head is None or head[:4] != MAGIC:
            emit({"conn": conn, "event": "refused", "why": "no connect header"})
            return False
        session = head[4:76].split(b"\0")[0].decode(errors="replace")
        # A decoder takes the registration on the connection its login opened, whose connect header
        # carried no session id yet.
        logged_in = self.args.decoder and command == 0x20001 and self.kinds.get(conn) == "login"
        if command != 1 and session not in self.sessions and not logged_in:
            emit({"conn": conn, "event": "refused", "why": "unknown session"})
            return False
        return True

    @staticmethod
    def kind_of(code):
        if code == 1:
            return "login"
        if code == 0x1000:
            return "live"
        if code == 4 or 0x5000 <= code <= 0x5003:
            return "event"
        return "command"

    def respond(self, conn, sock, words, payload, size):
        code = words[0]
        with state_lock:
            self.kinds.setdefault(conn, self.kind_of(code))
        with state_lock:
            silent = self.silent
            special = None
            if code != 4 and self.answer:
                special, self.answer = self.answer, None
        if code == 0x20001 and self.args.decoder:
            self.register_answer(conn, sock, payload, silent)
            return
        if code == 1:
            kind = self.check_login(conn, payload, words, size)
            if silent or kind is None:
                return
            if self.args.decoder and self.decoder_login is not None:
                result, session = self.decoder_login
                base = bytearray(80)
                base[0:len(session)] = session.encode()
                struct.pack_into("<I", base, 44, result)
                self.write(conn, sock, header(0x80000001, 80) + bytes(base), "login")
                return
            session = "S-%d" % self.next_session
            self.next_session += 1
            self.sessions.add(session)
            if kind == "probe":
                self.write(conn, sock, self.login_answer(session, self.args.login_form,
                                                         bool(self.args.nonce)), "login-probe")
            elif self.args.refuse_wrong_login and not self.login_ok.get(conn, True):
                base = bytearray(80)
                struct.pack_into("<i", base, 44, 1)
                self.write(conn, sock, header(0x80000001, 80) + bytes(base), "login-refused")
            else:
                # A slow device: the login's own answer comes late, after the probe's.
                if self.args.login_delay:
                    time.sleep(self.args.login_delay)
                self.write(conn, sock, self.login_answer(session, 0, False), "login")
            return
        if not special and self.live_answer(conn, sock, code, payload, silent):
            return
        if code == 0x1000 and not special:
            self.frame_request(conn, sock, payload)
            return
        if self.recorded and code in Recorded.CODES and not special and not silent:
            self.recorded.respond(conn, sock, code, payload)
            return
        if code == 0x2200 and not special and self.args.thumbnail:
            self.write(conn, sock, self.jpeg_thumbnail(), "thumbnail")
            return
        if code == 0x3000 and not special:
            count = struct.unpack_from("<I", payload, 32)[0] if len(payload) >= 36 else 0
            status = bytearray(20 + 4 * count)
            struct.pack_into("<I", status, 16, count)
            for i in range(count):
                struct.pack_into("<I", status, 20 + 4 * i, i + 1)
            self.write(conn, sock, header(0x80003000, len(status)) + bytes(status), "pb-status")
            return
        if code in (0x4000, 0x4001, 0x4002) and not special:
            sizes = {0x4000: 12, 0x4001: 20, 0x4002: 12}
            answer = bytearray(sizes[code])
            struct.pack_into("<I", answer, 0, 1)
            struct.pack_into("<I", answer, 8 if code != 0x4001 else 4, 123456)
            self.write(conn, sock, header(code | 0x80000000, len(answer)) + bytes(answer), "backup")
            return
        if silent:
            return
        if special == "frame":
            self.write(conn, sock, self.frame_answer(self.args.mask_frames), "frame")
        elif special == "thumbnail":
            self.write(conn, sock, self.thumbnail_answer(), "thumbnail")
        elif special == "short":
            self.write(conn, sock, self.short_masked(), "short")
        elif special == "oversize":
            self.write(conn, sock, header(code | 0x80000000, 10485760 - 35) + bytes(100), "oversize")
        elif special == "double":
            self.write(conn, sock, self.code_answer(2) + self.code_answer(3), "double")
        elif special == "keepalive-first":
            self.write(conn, sock, self.code_answer(4), "keepalive")
            time.sleep(0.5)
            self.write(conn, sock, self.code_answer(code), "answer")
        else:
            self.write(conn, sock, self.code_answer(code), "answer")

    def register_answer(self, conn, sock, payload, silent):
        sequence = struct.unpack_from("<I", payload, 0)[0] if len(payload) >= 4 else 0
        with state_lock:
            specs, self.reg_answers = self.reg_answers or [(0, 40, 0)], None
        data = b""
        for result, length, delta in specs:
            body = bytearray(max(length, 0))
            if length >= 4:
                struct.pack_into("<I", body, 0, (sequence + delta) & 0xFFFFFFFF)
            if length >= 8:
                struct.pack_into("<I", body, 4, result)
            data += header(0x80020001, len(body)) + bytes(body)
        with state_lock:
            if silent or self.hold_reg:
                self.held.append((conn, sock, data))
                return
        self.write(conn, sock, data, "register")

    # ---- live object answers ----
    def live_answer(self, conn, sock, code, payload, silent):
        """Camera status, shell listings and the live event subscription; True when handled."""
        if code == 0x5000:
            with state_lock:
                self.event_conns.add(conn)
            return False
        if code not in (0x9000, 0x30000) or not self.args.plugin_layout:
            return False
        if silent:
            return True
        sequence = payload[:4] if len(payload) >= 4 else bytes(4)
        if code == 0x9000:
            with state_lock:
                status = self.cam_status
            if status is None:
                cameras = self.args.cameras
                entries = b"".join(self.camera_status_entry(i) for i in range(cameras))
                status = (cameras, entries)
            answer = bytearray(28)
            answer[0:4] = sequence
            struct.pack_into("<I", answer, 8, status[0])
            body = bytes(answer) + status[1]
            self.write(conn, sock, header(0x80009000, len(body)) + body, "cam-status")
        else:
            with state_lock:
                text = self.listing
            if self.args.storage:
                text = self.storage_listing(payload)
            body = sequence + bytes(1080) + text + b"\0"
            self.write(conn, sock, header(0x80030000, len(body)) + body, "listing")
        return True

    def camera_status_entry(self, channel):
        """One camera's status: a camera whose recording (--recording, --recorded-channels) reaches
        the present says that it records (the word at 156), as a recorder does while it records."""
        entry = bytearray(struct.pack("<I", channel) + bytes(224))
        recorded = self.recorded
        if recorded and recorded.start <= time.time() <= recorded.end and (
                not recorded.channels or channel in recorded.channels):
            struct.pack_into("<i", entry, 156, 1)
        return bytes(entry)

    def storage_listing(self, payload):
        start = payload.find(b"ls\t")
        if start < 0:
            return b""
        end = payload.find(b"\0", start)
        command = payload[start:end if end >= 0 else len(payload)].decode(errors="replace")
        emit({"event": "listing", "command": command})
        relative = command[3:].strip("/")
        if ".." in relative.split("/"):
            return b""
        folder = os.path.join(self.args.storage, relative)
        if not os.path.isdir(folder):
            return b""
        lines = []
        for name in sorted(os.listdir(folder)):
            kind = "d" if os.path.isdir(os.path.join(folder, name)) else "f"
            lines.append("%s\t%s" % (kind, name))
        return "\n".join(lines).encode()

    def push_event(self, bits, word4, when, channel, length=16):
        payload = struct.pack("<IIiI", bits & 0xffffffff, word4 & 0xffffffff, when, channel & 0xffffffff)
        payload = payload[:length] if length <= 16 else payload + bytes(length - 16)
        with state_lock:
            targets = [(c, self.connections[c]) for c in sorted(self.event_conns) if c in self.connections]
        for conn, sock in targets:
            self.write(conn, sock, header(0x80005000, len(payload)) + payload, "live-event")

    # ---- streams ----
    FRAME_CODES = {"live": 0x80001000, "search": 0x80001001, "export": 0x80001002}

    def frame_request(self, conn, sock, payload):
        if len(payload) < 56:
            return
        action = struct.unpack_from("<I", payload, 8)[0]
        count = struct.unpack_from("<I", payload, 52)[0]
        channels = [struct.unpack_from("<I", payload, 56 + 96 * i)[0]
                    for i in range(count) if len(payload) >= 56 + 96 * (i + 1)]
        indexes = [payload[56 + 96 * i + 4] for i in range(len(channels))]
        emit({"conn": conn, "event": "frame-request", "action": action, "channels": channels,
              "indexes": indexes})
        with state_lock:
            stream = self.streams.get(conn)
            if action == 0:
                if stream:
                    stream["stop"] = True
                stream = {"channels": channels, "stop": False, "pause": False}
                self.streams[conn] = stream
                threading.Thread(target=self.stream, args=(conn, sock, stream), daemon=True).start()
            elif stream and action == 1:
                stream["stop"] = True
            elif stream and action == 2:
                stream["pause"] = True
            elif stream and action == 4:
                stream["pause"] = False
            elif stream and action == 8:
                stream["channels"] = channels
                stream["indexes"] = indexes
                self.resume_if_idle(conn, sock, stream)

    def stream(self, conn, sock, stream):
        code = self.FRAME_CODES[self.args.frames_as]
        fps = self.args.live_fps
        total = self.stream_length()
        sent = {}
        number = 0
        started = time.monotonic()
        while total is None or number < total:
            with state_lock:
                if stream["stop"]:
                    break
                paused = stream["pause"]
                channels = list(stream["channels"])
            if paused or self.idle(channels):
                time.sleep(0.02)
                continue
            every = self.args.mask_every
            masked = self.args.mask_frames or (every > 0 and number % every == every - 1)
            for channel in channels:
                units = self.channel_units[channel % len(self.channel_units)] if self.channel_units else self.units
                unit = units[number % len(units)]
                data = self.frame_answer(masked, unit, code=code, channel=channel, number=number)
                if not self.raw_write(conn, sock, data):
                    return
                sent[channel] = sent.get(channel, 0) + 1
            number += 1
            if fps > 0:
                delay = started + number / fps - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
        with state_lock:
            stream["ended"] = True
        emit({"conn": conn, "event": "stream-end", "frames": {str(k): v for k, v in sent.items()},
              "stopped": stream["stop"]})

    def resume_if_idle(self, conn, sock, stream):
        """A change after a stop (or after the stream ran out) streams again, as a recorder does:
        the stop ends the frames, not the connection's stream. Called with the state lock held."""
        if self.args.endless and (stream["stop"] or stream.get("ended")):
            # A stream of its own: the stopped one's thread may not have seen its stop yet.
            fresh = {"channels": stream["channels"], "indexes": stream.get("indexes", []), "stop": False,
                     "pause": False}
            self.streams[conn] = fresh
            threading.Thread(target=self.stream, args=(conn, sock, fresh), daemon=True).start()

    def idle(self, channels):
        """An endless stream with nothing selected waits without counting frames, so that
        --live-frames counts the frames of the channels a later change selects."""
        return self.args.endless and not channels

    def stream_length(self):
        """Frames a live stream sends before it ends by itself; None: until it is stopped."""
        if self.args.live_frames:
            return self.args.live_frames
        return None if self.args.endless else len(self.units)

    def raw_write(self, conn, sock, data):
        """A frame answer, logged only by its header: a stream logs too much otherwise."""
        with state_lock:
            lock = self.write_locks.setdefault(conn, threading.Lock())
        try:
            with lock:
                sock.sendall(data)
            return True
        except OSError as error:
            emit({"conn": conn, "event": "write-error", "error": str(error)})
            return False

    def jpeg_thumbnail(self):
        image = open(self.args.thumbnail, "rb").read()
        head = bytearray(40)
        struct.pack_into("<I", head, 16, len(image))
        return header(0x80002200, 40 + len(image)) + bytes(head) + image

    def push(self, code, count):
        with state_lock:
            newest = max(self.connections) if self.connections else None
            sock = self.connections.get(newest)
        if sock is None:
            return
        for i in range(count):
            payload = struct.pack("<I", i + 1) + bytes(20)
            self.write(newest, sock, header(code, len(payload)) + payload, "push")

    # ---- commands ----
    def command(self, line):
        parts = line.split()
        if not parts:
            return
        name = parts[0].upper()
        with state_lock:
            if name == "SILENCE":
                self.silent = True
            elif name == "RESUME":
                self.silent = False
                self.hold_reg = False
                held, self.held = self.held, []
            elif name == "HOLD":
                self.hold_reg = True
            elif name == "REGANSWER" and len(parts) > 1:
                self.reg_answers = [tuple(int(v) for v in pair.split(":")) for pair in parts[1].split(",")]
            elif name == "LOGINANSWER" and len(parts) > 1:
                session = parts[2] if len(parts) > 2 else "S-decoder"
                self.decoder_login = (int(parts[1]), "" if session == "none" else session)
            elif name == "SPLIT":
                self.split = int(parts[1]) if len(parts) > 1 else 0
            elif name == "ANSWER":
                self.answer = parts[1].lower() if len(parts) > 1 else None
            elif name == "RESET":
                if len(parts) > 1:
                    self.reset_after = int(parts[1])
                else:
                    for sock in self.connections.values():
                        try:
                            sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                            sock.shutdown(socket.SHUT_RDWR)
                        except OSError:
                            pass
            elif name == "CLOSE":
                for sock in self.connections.values():
                    try:
                        sock.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
            elif name == "REPLY":
                self.reply = parts[1].lower() if len(parts) > 1 else "sender"
            elif name == "SEND":
                if self.connections:
                    newest = max(self.connections)
                    try:
                        self.connections[newest].sendall(bytes.fromhex(parts[1]))
                    except (OSError, IndexError, ValueError) as error:
                        emit({"event": "send-error", "error": str(error)})
            if name == "DROP" and len(parts) > 1:
                for conn, sock in self.connections.items():
                    if self.kinds.get(conn) == parts[1].lower():
                        try:
                            sock.shutdown(socket.SHUT_RDWR)
                        except OSError:
                            pass
        if name == "RESUME":
            for conn, sock, data in held:
                self.write(conn, sock, data, "register")
        if name == "STATUS" and len(parts) > 1:
            with state_lock:
                self.cam_status = (int(parts[1]), bytes.fromhex(parts[2]) if len(parts) > 2 else b"")
        if name == "LISTING":
            with state_lock:
                self.listing = bytes.fromhex(parts[1]) if len(parts) > 1 else b""
        if name == "EVENT" and len(parts) > 4:
            self.push_event(int(parts[1], 0), int(parts[2], 0), int(parts[3], 0), int(parts[4], 0),
                            int(parts[5]) if len(parts) > 5 else 16)
        if self.recorded and name == "STATES" and len(parts) > 1:
            with state_lock:
                self.recorded.states = [int(v) for v in parts[1].split(",") if v]
        if self.recorded and name == "POSTEXT" and len(parts) > 1:
            with state_lock:
                self.args.pos_text = " ".join(line.split()[1:])
        if name == "PUSH" and len(parts) > 1:
            self.push(int(parts[1], 16), int(parts[2]) if len(parts) > 2 else 1)
        out("DONE %s\n" % line)


# ---- recorded data, as the SDK-device plug-in's search and export objects ask for it ----
def parse_pairs(text):
    """"a=b,c=d" (numbers in any base) as a dict."""
    pairs = {}
    for piece in [p for p in text.split(",") if p]:
        key, value = piece.split("=")
        pairs[int(key, 0)] = int(value, 0)
    return pairs


class Recorded:
    """A recording of --recording START,END (seconds since 1970) on every camera, or on those of
    --recorded-channels only, and nowhere over the spans of --gaps; thumbnails are answered for
    recorded times only. Time lines flag
    its items 0x01 unless --item-flags sets an item's flags (item=flags,...); playback frames carry
    the control request's sequence at payload 0 and media times from the asked time at its speed
    (with --paused-seeks hold, a request that sets the speed to 0/0, the seek of a paused
    playback, sends the key frame at the asked time a few times and nothing more);
    event, VA and POS lists come split over as many packets as --search-states has states."""
    CODES = {0x2000, 0x2100, 0x2101, 0x2102, 0x2200, 0x2300, 0x3000, 0x4000, 0x4001, 0x7000}
    HELD_FRAMES = 4

    def __init__(self, device, args):
        self.device = device
        self.args = args
        start, end = (int(v) for v in args.recording.split(","))
        self.start, self.end = start, end
        # Channels that record (all when empty) and spans (START-END, seconds) recorded by none.
        self.channels = {int(v) for v in args.recorded_channels.split(",") if v}
        self.gaps = [tuple(int(v) for v in span.split("-")) for span in args.gaps.split(",") if span]
        self.item_flags = parse_pairs(args.item_flags)
        self.states = [int(v) for v in args.search_states.split(",") if v]
        self.streams = {}  # connection -> playback state
        self.backups = {}  # connection -> backup state

    def units(self, channel):
        device = self.device
        return device.channel_units[channel % len(device.channel_units)] if device.channel_units else device.units

    def respond(self, conn, sock, code, payload):
        handler = {0x2000: self.time_line, 0x2100: self.event_list, 0x2101: self.event_count,
                   0x2102: self.meta, 0x2200: self.thumbnails, 0x2300: self.meta, 0x3000: self.playback,
                   0x4000: self.backup_size, 0x4001: self.backup_control, 0x7000: self.overlap}[code]
        handler(conn, sock, code, payload)

    def answer(self, conn, sock, code, payload, label):
        self.device.write(conn, sock, header(code | 0x80000000, len(payload)) + bytes(payload), label)

    def recorded_at(self, channel, t):
        if self.channels and channel not in self.channels:
            return False
        return self.start <= t < self.end and not any(a <= t < b for a, b in self.gaps)

    # time lines and overlapped sections
    def time_line(self, conn, sock, code, payload):
        seq, _, unit, start, end = struct.unpack_from("<5I", payload, 0)
        items = (end - start) // unit if unit else 0
        channels = self.args.cameras
        body = bytearray(56 + 2 * channels * items)
        struct.pack_into("<I", body, 0, seq)
        struct.pack_into("<Iii", body, 4, unit, start, end)
        struct.pack_into("<II", body, 24, items, channels)
        for c in range(channels):
            for i in range(items):
                t = start + i * unit
                flags = self.item_flags.get(i, 0x01 if self.recorded_at(c, t) else 0)
                struct.pack_into("<H", body, 56 + 2 * (c * items + i), flags)
        self.answer(conn, sock, code, body, "time-line")

    def overlap(self, conn, sock, code, payload):
        ids = [int(v) for v in self.args.overlap_ids.split(",") if v]
        body = bytearray(24 + 4 * len(ids))
        struct.pack_into("<II", body, 0, struct.unpack_from("<I", payload, 0)[0], len(ids))
        for i, value in enumerate(ids):
            struct.pack_into("<i", body, 24 + 4 * i, value)
        self.answer(conn, sock, code, body, "overlap")

    # thumbnails: one answer per picture, the clip's first key frame, for times that were
    # recorded on the asked channel only (as a recorder has nothing to show elsewhere)
    def thumbnails(self, conn, sock, code, payload):
        _, _, _, count, _ = struct.unpack_from("<5I", payload, 0)
        for i in range(min(count, 32)):
            channel = struct.unpack_from("<I", payload, 20 + 4 * i)[0]
            when = struct.unpack_from("<I", payload, 148 + 4 * i)[0]
            if not self.recorded_at(channel, when):
                emit({"conn": conn, "event": "thumbnail-unrecorded", "channel": channel, "time": when})
                continue
            unit = self.units(channel)[0]
            body = bytearray(40) + unit
            struct.pack_into("<IIIIIIB", body, 12, channel, len(unit), when, 640, 360, 1, 1)
            self.answer(conn, sock, code, body, "thumbnail")

    # playback
    def playback(self, conn, sock, code, payload):
        seq, action, when = struct.unpack_from("<III", payload, 0)
        count = struct.unpack_from("<I", payload, 32)[0]
        words = [struct.unpack_from("<I", payload, 36 + 4 * i)[0] for i in range(count)]
        status = bytearray(20)
        struct.pack_into("<II", status, 0, seq, 0)
        self.answer(conn, sock, code, status, "pb-status")
        with state_lock:
            old = self.streams.get(conn)
            if action in (1, 0x8000):  # pause, stop
                if old:
                    old["stop"] = True
                return
            if action in (0, 32, 512):  # start, media change, preview: nothing plays yet
                if old and words:
                    old["channels"] = [w & 0xffff for w in words]
                return
            channels = [w & 0xffff for w in words] if words else (old["channels"] if old else [])
            rate = old["rate"] if old else 1
            # A speed change to 0/0 (the seek of a paused playback, after its preview request)
            # shows the picture at the new time and holds there with --paused-seeks hold; by
            # default the stream plays on at its last rate.
            hold = (self.args.paused_seeks == "hold" and bool(action & 16) and payload[29] == 0
                    and payload[30] == 0)
            if action & 16 and payload[29]:
                rate = payload[30] / payload[29]
            position = float(when) if action & 4 else (old["position"] if old else float(self.start))
            step = action == 256 or hold
            if action == 0x2000:
                position = float(self.start)
            elif action == 0x4000:
                position = float(self.end - 1)
            elif step and payload[28] == 1:
                position -= 1.0 / (self.args.live_fps or 30)
            backward = bool(action & 8) and payload[28] == 1
            state = {"seq": seq, "channels": channels, "position": position, "rate": rate, "step": step,
                     "hold": hold, "stop": False, "backward": backward}
            if old:
                # The old stream sends a few more frames under its own sequence, as a device does
                # while it switches.
                old["stale"] = self.args.stale_frames
            self.streams[conn] = state
        emit({"conn": conn, "event": "playback", "seq": seq, "action": action, "position": position,
              "rate": rate, "backward": backward, "hold": hold, "channels": channels})
        threading.Thread(target=self.play, args=(conn, sock, state, old), daemon=True).start()

    def frame(self, seq, channel, unit, position, code=0x80001001, dst=0):
        head = bytearray(124)
        seconds = int(position)
        struct.pack_into("<III", head, 0, seq, seconds, int((position - seconds) * 1e6))
        struct.pack_into("<IIIIII", head, 28, channel, 0, 1, 640, 360, 1)
        head[52] = 1 if unit.find(b"\x00\x00\x01\x65") >= 0 or unit.find(b"\x00\x00\x01\x67") >= 0 else 0
        if code == 0x80001002:
            head[16] = dst
        struct.pack_into("<I", head, 104, len(unit))
        payload = bytes(head) + bytes(unit)
        return header(code, len(payload)) + payload

    def play(self, conn, sock, state, old):
        fps = self.args.live_fps or 30
        number = 0
        sent = 0
        started = time.monotonic()
        while True:
            with state_lock:
                if state["stop"]:
                    break
                stale = state.get("stale")
                if stale is not None:
                    if stale <= 0:
                        break
                    state["stale"] = stale - 1
            for channel in state["channels"]:
                units = self.units(channel)
                # A held picture is the clip's key frame, sent a few times so that a decoder
                # that holds frames back for reordering lets it out.
                unit = units[0] if state["hold"] else units[number % len(units)]
                data = self.frame(state["seq"], channel, unit, state["position"])
                if not self.device.raw_write(conn, sock, data):
                    return
                sent += 1
            number += 1
            if state["hold"]:
                if number >= self.HELD_FRAMES:
                    break
                continue
            step = state["rate"] / fps
            state["position"] += -step if state["backward"] else step
            if state["step"]:
                break
            delay = started + number / fps - time.monotonic()
            if delay > 0:
                time.sleep(delay)
        emit({"conn": conn, "event": "playback-end", "seq": state["seq"], "frames": sent})

    # event, VA and POS searches
    def split(self, entries):
        packets = max(1, len(self.states))
        per = -(-len(entries) // packets) if entries else 0
        return [(self.states[i] if self.states else 4, entries[i * per:(i + 1) * per]) for i in range(packets)]

    def event_count(self, conn, sock, code, payload):
        seq, _, start, end = struct.unpack_from("<4I", payload, 0)
        body = bytearray(28)
        struct.pack_into("<IIIiiII", body, 0, seq, start, end, -1, -1, 0, self.args.events)
        self.answer(conn, sock, code, body, "event-count")

    def event_list(self, conn, sock, code, payload):
        seq = struct.unpack_from("<I", payload, 0)[0]
        asked = struct.unpack_from("<I", payload, 24)[0]
        n = struct.unpack_from("<I", payload, 160)[0]
        channels = [c for c in range(n) if struct.unpack_from("<I", payload, 164 + 4 * c)[0] != 0x8000] or [0]
        base = self.start + 20 * 60
        entries = []
        for i in range(min(asked, self.args.events)):
            entry = bytearray(40)
            struct.pack_into("<III", entry, 0, channels[i % len(channels)], base + 10 * i, 0x01)
            entries.append(bytes(entry))
        for state, part in self.split(entries):
            body = bytearray(16)
            struct.pack_into("<IiII", body, 0, seq, state, 0, len(part))
            self.answer(conn, sock, code, bytes(body) + b"".join(part), "event-list")

    def meta(self, conn, sock, code, payload):
        seq, kind = struct.unpack_from("<II", payload, 0)
        m = struct.unpack_from("<I", payload, 56)[0]
        asked = [struct.unpack_from("<I", payload, 60 + 1080 * k)[0] for k in range(m)] or [0]
        total = self.args.events
        if kind == 0:
            body = bytearray(48)
            struct.pack_into("<IIi", body, 0, seq, 0, 4)
            struct.pack_into("<I", body, 44, total)
            self.answer(conn, sock, code, body, "meta-count")
            return
        base = self.start + 30 * 60
        entries = []
        for i in range(total):
            entry = bytearray(1080)
            struct.pack_into("<IIII", entry, 0, asked[i % len(asked)], base + 10 * i, 0, 0x22)
            if code == 0x2300:
                text = self.args.pos_text.encode()[:1024]
                struct.pack_into("<I", entry, 52, len(text))
                entry[56:56 + len(text)] = text
            entries.append(bytes(entry))
        for state, part in self.split(entries):
            body = bytearray(48)
            struct.pack_into("<IIi", body, 0, seq, 1, state)
            struct.pack_into("<I", body, 44, len(part))
            self.answer(conn, sock, code, bytes(body) + b"".join(part), "meta-list")

    # backups
    def backup_size(self, conn, sock, code, payload):
        seq = struct.unpack_from("<I", payload, 0)[0]
        # All size packets in one write, so they arrive together.
        data = b""
        sizes = [int(v) for v in self.args.backup_sizes.split(",") if v]
        if not sizes and len(payload) >= 64:
            # A recorder's own estimate: about a MiB a minute and channel, at least one.
            start, end = struct.unpack_from("<II", payload, 12)
            count = struct.unpack_from("<I", payload, 60)[0]
            sizes = [max(1, (max(0, end - start) * max(1, count) + 59) // 60)]
        for size in sizes:
            body = bytearray(12)
            struct.pack_into("<III", body, 0, seq, 0, size)
            data += header(code | 0x80000000, len(body)) + bytes(body)
        if data:
            self.device.write(conn, sock, data, "backup-size")

    def backup_control(self, conn, sock, code, payload):
        control = struct.unpack_from("<I", payload, 12)[0]
        with state_lock:
            old = self.backups.get(conn)
            if old:
                old["stop"] = True
            if control != 1:
                return
            start, end = struct.unpack_from("<II", payload, 20)
            m = struct.unpack_from("<I", payload, 200)[0]
            channels = [struct.unpack_from("<I", payload, 204 + 96 * k)[0] for k in range(m)] or [0]
            state = {"start": start, "end": end, "channels": channels, "stop": False}
            self.backups[conn] = state
        threading.Thread(target=self.backup, args=(conn, sock, state), daemon=True).start()

    def backup(self, conn, sock, state):
        """The window's frames as fast as the socket takes them, a progress answer every tenth
        of it, 100 at the end."""
        fps = self.args.live_fps or 30
        total = max(1, int((state["end"] - state["start"]) * fps))
        reported = 0
        for number in range(total):
            with state_lock:
                if state["stop"]:
                    emit({"conn": conn, "event": "backup-stopped", "frames": number})
                    return
            for channel in state["channels"]:
                units = self.units(channel)
                data = self.frame(0, channel, units[number % len(units)], state["start"] + number / fps,
                                  code=0x80001002)
                if not self.device.raw_write(conn, sock, data):
                    return
            progress = (number + 1) * 100 // total
            if progress >= reported + 10 or progress == 100:
                reported = progress
                body = bytearray(16)
                struct.pack_into("<IiII", body, 0, 0, 3, 0, progress)
                self.answer(conn, sock, 0x4001, body, "backup-progress")
            if self.args.backup_pace:
                time.sleep(self.args.backup_pace)
        emit({"conn": conn, "event": "backup-end", "frames": total})


def serve_web(device, family):
    """The recorder's web server: its configuration text, 404 for anything else."""
    args = device.args

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            path = self.path.split("?")[0]
            if path in ("/config.txt", "/cgi-bin/config.cgi"):
                body = ("auth_web=%d\nauth_api=%d\nmodel=%s\ndevice_name=%s\n"
                        % (args.auth_web, args.auth_api, args.model, args.name)).encode()
                status = 200
            elif path == "/cgi-bin/av_camera_name.cgi":
                # The channels' titles, one a line.
                names = [n for n in args.names.split(",") if n] if args.names else []
                titles = [names[i] if i < len(names) else "CAM-%02d" % (i + 1) for i in range(args.cameras)]
                body = "\n".join(titles).encode()
                status = 200
            else:
                body = b"not found\n"
                status = 404
            emit({"event": "http", "method": self.command, "path": self.path, "status": status})
            # One answer a connection, as the device's small web server does.
            self.close_connection = True
            self.send_response(status)
            self.send_header("Connection", "close")
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_POST = do_GET

        def log_message(self, *unused):
            pass

    class Server(http.server.ThreadingHTTPServer):
        address_family = family
        daemon_threads = True

    server = Server((args.address, args.web_port), Handler)
    device.web_port = server.server_address[1]
    if not args.https_port:
        # Held for the device's life, so that the port it reports is its own.
        device.https_socket = socket.socket(family, socket.SOCK_STREAM)
        device.https_socket.bind((args.address, 0))
        device.https_socket.listen(1)
        args.https_port = device.https_socket.getsockname()[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return device.web_port


DISCOVERY_GROUP = "239.255.255.250"


def discovery_answer(device, request, mode):
    """The 580-byte answer: magic, code, length word, the request's id, name and address."""
    answer = bytearray(580)
    struct.pack_into("<IIH", answer, 0, 0xa53f0000, 0x88000000, 579 if mode == "length-579" else 580)
    ident = struct.unpack_from("<I", request, 12)[0]
    struct.pack_into("<I", answer, 12, (ident ^ 0x5a5a5a5a) if mode == "wrong-id" else ident)
    name = device.args.name.encode()[:60]
    answer[152:152 + len(name)] = name
    struct.pack_into("<I", answer, 224, 1)
    answer[236:240] = socket.inet_aton(device.args.address)
    return bytes(answer[:15]) if mode == "short" else bytes(answer)


def serve_discovery(device):
    args = device.args
    listen = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    listen.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listen.bind(("0.0.0.0", 40000))
    membership = socket.inet_aton(DISCOVERY_GROUP) + socket.inet_aton(args.address)
    listen.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, membership)
    reply = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    reply.bind((args.address, 0))
    reply.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(args.address))
    reply.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 4)

    def loop():
        while True:
            data, sender = listen.recvfrom(65536)
            emit({"event": "discovery-request", "from": "%s:%d" % sender, "hex": data.hex()})
            if len(data) < 16 or struct.unpack_from("<II", data, 0) != (0xa53f0000, 0x8000000):
                continue
            with state_lock:
                mode = device.reply
            answer = discovery_answer(device, data, mode)
            target = (DISCOVERY_GROUP, 40001) if mode == "group" else (sender[0], 40001)
            reply.sendto(answer, target)
            emit({"event": "discovery-answer", "to": "%s:%d" % target, "mode": mode, "bytes": len(answer)})

    threading.Thread(target=loop, daemon=True).start()
    with out_lock:
        sys.stdout.write("LISTENING 40000\n")
        sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--session", default="")
    parser.add_argument("--login-form", type=int, default=0, choices=range(0, 6))
    parser.add_argument("--login-answer", default="", choices=["", "short40"])
    parser.add_argument("--nonce-format", type=int, default=1)
    parser.add_argument("--nonce-length", type=int, default=324)
    parser.add_argument("--frames-as", default="live", choices=["live", "search", "export"])
    parser.add_argument("--live-fps", type=float, default=30)
    parser.add_argument("--live-frames", type=int, default=0)
    parser.add_argument("--mask-every", type=int, default=0)
    parser.add_argument("--thumbnail", default="")
    parser.add_argument("--discovery", action="store_true")
    parser.add_argument("--reply", default="sender")
    parser.add_argument("--name", default="DOROZE-NVR")
    parser.add_argument("--nonce", default="")
    parser.add_argument("--login-id", default="admin")
    parser.add_argument("--login-password", default="secret")
    parser.add_argument("--mask-frames", action="store_true")
    parser.add_argument("--clip", default="")
    parser.add_argument("--cameras", type=int, default=2)
    parser.add_argument("--plugin-layout", action="store_true")
    parser.add_argument("--login-result", type=int, default=0)
    parser.add_argument("--refuse-wrong-login", action="store_true")
    parser.add_argument("--decoder", action="store_true")
    parser.add_argument("--storage", default="")
    parser.add_argument("--login-delay", type=float, default=0)  # seconds before the login's answer
    parser.add_argument("--second-user", action="store_true")
    parser.add_argument("--info-164", type=int, default=4)  # type bits: a network video recorder
    parser.add_argument("--info-200", type=int, default=0)
    parser.add_argument("--info-208", type=int, default=0)
    parser.add_argument("--names", default="")
    parser.add_argument("--channel-clips", default="")
    parser.add_argument("--alarm-inputs", type=int, default=0)
    parser.add_argument("--alarm-outputs", type=int, default=0)
    parser.add_argument("--overlap-flag", type=int, default=0)
    parser.add_argument("--satellite-windows", default="")
    parser.add_argument("--endless", action="store_true")
    # Recorded data (see Recorded).
    parser.add_argument("--recording", default="")
    parser.add_argument("--overlap-ids", default="")
    parser.add_argument("--item-flags", default="")
    parser.add_argument("--recorded-channels", default="")  # e.g. 0,1; empty: every camera
    parser.add_argument("--gaps", default="")  # START-END,... seconds recorded by no channel
    parser.add_argument("--search-states", default="4")
    parser.add_argument("--events", type=int, default=0)
    parser.add_argument("--pos-text", default="TOTAL 12.50")
    parser.add_argument("--stale-frames", type=int, default=5)
    parser.add_argument("--backup-sizes", default="")  # empty: one estimate from the asked window
    parser.add_argument("--backup-pace", type=float, default=0)
    parser.add_argument("--paused-seeks", default="play", choices=["play", "hold"])
    # The recorder's network and web server (see network_info, serve_web).
    parser.add_argument("--interfaces", type=int, default=2)
    parser.add_argument("--mac", default="00:1A:2B:3C:4D:5E")
    parser.add_argument("--https-port", type=int, default=0)
    parser.add_argument("--web-port", type=int, default=0)  # 0: a free port; a device started again keeps its own
    parser.add_argument("--model", default="DOROZE-NVR-04")
    parser.add_argument("--auth-web", type=int, default=0)
    parser.add_argument("--auth-api", type=int, default=0)
    # --queued-output is the default now; kept so that callers that name it go on working.
    parser.add_argument("--queued-output", action="store_true")
    parser.add_argument("--direct-output", action="store_true")
    args = parser.parse_args()
    if not args.direct_output:
        start_queued_output()

    device = Device(args)
    if args.discovery:
        serve_discovery(device)
        for line in sys.stdin:
            device.command(line.strip())
        return
    family = socket.AF_INET6 if ":" in args.address else socket.AF_INET
    server = socket.socket(family, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.address, args.port))
    server.listen(16)

    def accept_loop():
        while True:
            sock, addr = server.accept()
            threading.Thread(target=device.serve, args=(sock, addr), daemon=True).start()

    threading.Thread(target=accept_loop, daemon=True).start()
    web = serve_web(device, family)
    out("LISTENING %d HTTP %d\n" % (args.port, web))
    for line in sys.stdin:
        device.command(line.strip())
    if out_queue is not None:
        out_queue.join()


if __name__ == "__main__":
    main()
