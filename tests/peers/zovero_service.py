#!/usr/bin/python3
"""The Zovero registration service's look-up side for the relay tests, on a loopback port.

It reads the 4096-byte look-up packet on its own (standard library only, nothing of the library
under test) and answers message 4 with an address and port, by default 127.0.0.1 and the port
given by --device-port. A request is read as --request-size bytes (4096, the whole packet, unless
a client sends less). It logs one JSON line per event on standard output (each request with its
unscrambled payload, each connection's open and close, each answer written), prints
"LISTENING <port>" once it listens, and takes commands on standard input, each answered
"DONE <command>":
  ADDRESS <a.b.c.d> <port>   the address and port of later answers
  SYNC [n]                   nothing but its "DONE", which comes after every line logged before it
  ANSWER <mode> [n]          how later requests are answered:
      normal       one answer
      error <n>    an answer with error code n
      message <n>  a packet of message code n (and no answer)
      stray <n>    n stray bytes, then the answer, in one write
      behind       a packet of message code 5, then the answer, in one write
      split        the header, then after 300 ms the payload
      tail <n>     all but the last n bytes, then after 300 ms those n
      short        a look-up answer whose payload is 6 bytes
      flood        an answer of 9000 payload bytes, more than a client queues
      silence      nothing (the connection stays open)
      close        close the connection
The scramble key below is this service's own copy of the protocol value the client keeps in
LocrlyPacket.cpp; a real service needs the true one.
"""
import argparse
import socket
import struct
import sys
import threading
import time

from peer_common import emit, out_lock

MAGIC = b"\xf1\x6a"
PACKET = 4096
HEADER = 6

state_lock = threading.Lock()


def key(position):
    return ((position * 0x1F + 0x6B) ^ (position >> 8)) & 0xFF


def scramble(payload):
    return bytes(b ^ key(i) for i, b in enumerate(payload))


def packet(message, error, payload):
    return MAGIC + struct.pack("<bBH", message, error, len(payload)) + scramble(payload)


class Service:
    def __init__(self, args):
        self.address = args.answer_address
        self.port = args.device_port
        self.mode = ["normal"]
        self.connections = 0
        self.request_size = args.request_size

    def answer_payload(self):
        parts = [int(p) for p in self.address.split(".")]
        return bytes(parts) + b"\x00" + struct.pack("<H", self.port)

    def serve(self, sock, peer):
        with state_lock:
            self.connections += 1
            number = self.connections
        emit({"event": "open", "connection": number, "from": "%s:%d" % peer})
        data = b""
        try:
            while True:
                chunk = sock.recv(65536)
                if not chunk:
                    break
                data += chunk
                while len(data) >= self.request_size:
                    record, data = data[:self.request_size], data[self.request_size:]
                    if not self.handle(sock, number, record):
                        return
        except OSError:
            pass
        finally:
            emit({"event": "close", "connection": number})
            try:
                sock.close()
            except OSError:
                pass

    def handle(self, sock, number, record):
        message, error, length = struct.unpack_from("<bBH", record, 2)
        payload = scramble(record[HEADER:HEADER + length])
        emit({"event": "request", "connection": number, "bytes": len(record), "header": record[:HEADER].hex(),
              "payload": payload.hex(), "rest": record[HEADER + length:].hex() if any(record[HEADER + length:]) else "",
              "rest_length": len(record) - HEADER - length})
        if message != 4:
            return True
        with state_lock:
            mode = list(self.mode)
            answer = packet(4, 0, self.answer_payload())
        name = mode[0]
        argument = int(mode[1]) if len(mode) > 1 else 0
        if name == "silence":
            emit({"event": "silent", "connection": number})
            return True
        if name == "close":
            sock.shutdown(socket.SHUT_RDWR)
            return False
        if name == "error":
            answer = packet(4, argument, b"")
        elif name == "message":
            answer = packet(argument, 0, self.answer_payload())
        elif name == "stray":
            answer = b"\x11" * argument + answer
        elif name == "behind":
            answer = packet(5, 0, b"\x01\x02\x03") + answer
        elif name == "short":
            answer = packet(4, 0, self.answer_payload()[:6])
        elif name == "flood":
            answer = packet(4, 0, self.answer_payload() + bytes(9000 - 7))
        if name == "split":
            sock.sendall(answer[:HEADER])
            time.sleep(0.3)
            sock.sendall(answer[HEADER:])
        elif name == "tail":
            sock.sendall(answer[:-argument])
            time.sleep(0.3)
            sock.sendall(answer[-argument:])
        else:
            sock.sendall(answer)
        emit({"event": "answer", "connection": number, "mode": name, "bytes": len(answer)})
        return True

    def command(self, line):
        parts = line.split()
        if parts:
            name = parts[0].upper()
            with state_lock:
                if name == "ADDRESS" and len(parts) == 3:
                    self.address = parts[1]
                    self.port = int(parts[2])
                elif name == "ANSWER" and len(parts) > 1:
                    self.mode = [parts[1].lower()] + parts[2:]
        with out_lock:
            sys.stdout.write("DONE %s\n" % line)
            sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--answer-address", default="127.0.0.1")
    parser.add_argument("--device-port", type=int, default=0)
    parser.add_argument("--request-size", type=int, default=PACKET)
    args = parser.parse_args()
    service = Service(args)
    family = socket.AF_INET6 if ":" in args.address else socket.AF_INET
    server = socket.socket(family, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.address, args.port))
    server.listen(16)

    def accept_loop():
        while True:
            sock, peer = server.accept()
            threading.Thread(target=service.serve, args=(sock, peer[:2]), daemon=True).start()

    threading.Thread(target=accept_loop, daemon=True).start()
    with out_lock:
        sys.stdout.write("LISTENING %d\n" % server.getsockname()[1])
        sys.stdout.flush()
    for line in sys.stdin:
        service.command(line.strip())


if __name__ == "__main__":
    main()
