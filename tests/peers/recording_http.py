#!/usr/bin/python3
"""A loopback HTTP listener that records every byte and accepted connection and answers from a script.

    recording_http.py DIR REPLY...

Prints "listening PORT" once it listens on 127.0.0.1. Each accepted connection N gets its received
bytes appended to DIR/conn-N.bin as they arrive, and DIR/conn-N.closed once the client has closed
it (an end of the stream or a reset). Every complete request (header, and its body when
Content-Length says so) takes the next reply of the script; once the script is used up, "200".
Replies:
    200      status 200 with a short body
    200split status 200 whose body comes in two parts, 200 ms apart
    af0      status 200 with the body "app=get&AF_MODE=0"
    401, 404 that status with an empty body
    hang     the first half of a status line, and nothing more on that connection
    endless  a status line, then header lines without end (until the client closes, or 16 MiB)
    trickle  a status line, then one header byte every 100 ms (until the client closes, or 60 s)
    close    closes the connection without an answer
"""
import os
import socket
import sys
import threading
import time

lock = threading.Lock()
script = []
connections = 0


def next_reply():
    with lock:
        return script.pop(0) if script else "200"


def answer(conn, reply):
    if reply == "200":
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nOK")
    elif reply == "200split":
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234")
        time.sleep(0.2)
        conn.sendall(b"56789")
    elif reply == "af0":
        body = b"app=get&AF_MODE=0"
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
    elif reply in ("401", "404"):
        text = {"401": b"Unauthorized", "404": b"Not Found"}[reply]
        conn.sendall(b"HTTP/1.1 " + reply.encode() + b" " + text + b"\r\nContent-Length: 0\r\n\r\n")
    elif reply == "hang":
        conn.sendall(b"HTTP/1.1 2")
        return "hang"
    elif reply in ("endless", "trickle"):
        endless = reply == "endless"
        line = b"X-Filler: " + b"a" * 1000 + b"\r\n" if endless else b"a"
        started = time.monotonic()
        sent = 0
        try:
            conn.sendall(b"HTTP/1.1 200 OK\r\n")
            while sent < (16 << 20) and time.monotonic() - started < 60:
                conn.sendall(line)
                sent += len(line)
                if not endless:
                    time.sleep(0.1)
        except OSError:
            pass
        return "close"
    elif reply == "close":
        return "close"
    return "keep"


def request_length(data):
    end = data.find(b"\r\n\r\n")
    if end < 0:
        return None
    length = 0
    for line in data[:end].split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1].strip() or b"0")
    if len(data) < end + 4 + length:
        return None
    return end + 4 + length


def serve(conn, number, folder):
    path = os.path.join(folder, "conn-%d.bin" % number)
    pending = b""
    hung = False

    def mark_closed():
        open(os.path.join(folder, "conn-%d.closed" % number), "wb").close()

    with conn, open(path, "ab", buffering=0) as record:
        while True:
            # A client that closes with our answer unread in its socket resets the connection
            # instead of ending it: one that sends its request and closes without reading does so
            # whenever the answer comes first, as on a busy machine. Its close all the same.
            try:
                chunk = conn.recv(65536)
            except OSError:
                mark_closed()
                return
            if not chunk:
                mark_closed()
                return
            record.write(chunk)
            if hung:
                continue
            pending += chunk
            while True:
                length = request_length(pending)
                if length is None:
                    break
                pending = pending[length:]
                try:
                    outcome = answer(conn, next_reply())
                except OSError:
                    mark_closed()
                    return
                if outcome == "close":
                    return
                if outcome == "hang":
                    # Kept open and recorded, never answered again: the client must give up itself.
                    hung = True
                    break


def main():
    global connections
    folder = sys.argv[1]
    script.extend(sys.argv[2:])
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    print("listening %d" % server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        connections += 1
        threading.Thread(target=serve, args=(conn, connections, folder), daemon=True).start()


if __name__ == "__main__":
    main()
