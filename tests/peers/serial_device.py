#!/usr/bin/python3
"""A loopback device that carries serial PTZ data: it reads the device frames (12-byte header of
magic 0x0000D52A, type and payload length, little-endian, then the payload), writes each whole
frame as one line of hexadecimal bytes to LOG, and acknowledges the open-serial frame (0x67) with
a frame of the same type and no payload.

    serial_device.py LOG

Prints "listening PORT" once it listens on 127.0.0.1. A frame with another magic or a payload
above 64 KiB ends that connection (logged as "bad frame").
"""
import socket
import struct
import sys
import threading

MAGIC = 0x0000D52A
lock = threading.Lock()


def log(path, text):
    with lock, open(path, "a") as out:
        out.write(text + "\n")


def serve(conn, path):
    pending = b""
    with conn:
        while True:
            try:
                chunk = conn.recv(65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            while len(pending) >= 12:
                magic, kind, length = struct.unpack("<III", pending[:12])
                if magic != MAGIC or length > 65536:
                    log(path, "bad frame")
                    return
                if len(pending) < 12 + length:
                    break
                frame, pending = pending[:12 + length], pending[12 + length:]
                log(path, frame.hex(" ").upper())
                if kind == 0x67:
                    conn.sendall(struct.pack("<III", MAGIC, 0x67, 0))


def main():
    path = sys.argv[1]
    open(path, "w").close()
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    print("listening %d" % server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn, path), daemon=True).start()


if __name__ == "__main__":
    main()
