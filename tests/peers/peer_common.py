"""What the Python peers share: their output of JSON records and lines on stdout, one writer at a
time with times in seconds since the peer started, and the access units of an H.264 clip."""
import json
import sys
import threading
import time

out_lock = threading.Lock()
start = time.monotonic()


def emit(record):
    record.setdefault("time", round(time.monotonic() - start, 3))
    with out_lock:
        sys.stdout.write(json.dumps(record) + "\n")
        sys.stdout.flush()


def say(line):
    with out_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def access_units(path):
    """The clip's access units, each from its access unit delimiter to the next."""
    data = open(path, "rb").read()
    aud = b"\x00\x00\x00\x01\x09"
    starts = []
    at = data.find(aud)
    while at >= 0:
        starts.append(at)
        at = data.find(aud, at + 1)
    return [data[a:b] for a, b in zip(starts, starts[1:] + [len(data)])]
