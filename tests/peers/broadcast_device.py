#!/usr/bin/python3
"""Devices of the maker's discovery broadcast for the discovery library's tests.

Run in the device namespace of tests/peers/netns.sh. It listens on 0.0.0.0:20000 (the devices'
port), logs every datagram that arrives in hex with its source, and answers each discovery
request (code 1000) with one 740-byte answer per configured device, sent to port 20001 from the
device's own address, by broadcast, unicast to the request's source, both, or cut short.
It lays the answer out on its own (standard library only, nothing of the library under test).

  broadcast_device.py CONFIG.json

CONFIG holds a list of devices, each an object with these keys (all optional):
  source   the address the answer leaves from (default 127.0.1.11)
  mac, address, http_port, rtsp_port, firmware, http_mode, https_port, model, model2, name,
  zeroconf, netmask, gateway   the texts of the answer
  send     "broadcast" (default), "unicast", "both" or "none"
  cut      send only this many bytes of the answer

Standard output, one line each, flushed:
  LISTENING
  DATAGRAM <length> <source ip>:<source port> <hex>
  ANSWERED <device index> <how>
Standard input, one command a line, each answered "DONE <command word>":
  SET <index> <key> <value>   change a device's key (value "-" makes it empty)
  ADD <json object>           add a device
  ANNOUNCE                    send every device's answer now, as if asked by 127.0.1.100
  CLEAR                       remove every device
"""
import json
import select
import socket
import sys

FIELDS = {
    'mac': (132, 20), 'address': (152, 32), 'http_port': (184, 8), 'rtsp_port': (192, 48),
    'firmware': (240, 128), 'http_mode': (400, 8), 'https_port': (408, 8), 'model': (416, 32),
    'model2': (448, 28), 'name': (480, 64), 'zeroconf': (544, 132), 'netmask': (676, 32),
    'gateway': (708, 32),
}
DEVICE_PORT = 20000
CLIENT_PORT = 20001
MESSAGE_SIZE = 740


def say(line):
    sys.stdout.write(line + '\n')
    sys.stdout.flush()


def answer_bytes(device):
    message = bytearray(MESSAGE_SIZE)
    message[0:4] = (1001).to_bytes(4, 'little')
    for key, (offset, span) in FIELDS.items():
        text = str(device.get(key, '')).encode('latin-1')[:span - 1]
        message[offset:offset + len(text)] = text
    cut = device.get('cut')
    return bytes(message[:int(cut)] if cut is not None else message)


def send_answer(index, device, requester):
    how = device.get('send', 'broadcast')
    if how == 'none':
        return
    out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    out.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    out.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    out.bind((device.get('source', '127.0.1.11'), DEVICE_PORT))
    data = answer_bytes(device)
    try:
        if how in ('broadcast', 'both'):
            out.sendto(data, ('255.255.255.255', CLIENT_PORT))
        if how in ('unicast', 'both'):
            out.sendto(data, (requester, CLIENT_PORT))
    finally:
        out.close()
    say('ANSWERED %d %s' % (index, how))


def main():
    if len(sys.argv) != 2:
        sys.stderr.write('usage: broadcast_device.py CONFIG.json\n')
        return 2
    with open(sys.argv[1]) as config:
        devices = json.load(config)

    listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    listener.bind(('0.0.0.0', DEVICE_PORT))
    say('LISTENING')

    while True:
        ready, _, _ = select.select([listener, sys.stdin], [], [])
        if listener in ready:
            data, source = listener.recvfrom(65536)
            say('DATAGRAM %d %s:%d %s' % (len(data), source[0], source[1], data.hex()))
            if len(data) >= 4 and int.from_bytes(data[0:4], 'little') == 1000:
                for index, device in enumerate(devices):
                    send_answer(index, device, source[0])
        if sys.stdin in ready:
            line = sys.stdin.readline()
            if not line:
                return 0
            words = line.strip().split(' ', 3)
            if not words or not words[0]:
                continue
            command = words[0]
            if command == 'SET' and len(words) == 4:
                value = words[3]
                devices[int(words[1])][words[2]] = '' if value == '-' else value
            elif command == 'ADD' and len(words) >= 2:
                devices.append(json.loads(line.strip()[4:]))
            elif command == 'ANNOUNCE':
                for index, device in enumerate(devices):
                    send_answer(index, device, '127.0.1.100')
            elif command == 'CLEAR':
                devices = []
            say('DONE ' + command)


if __name__ == '__main__':
    sys.exit(main())
