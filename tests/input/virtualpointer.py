#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""A pointer for a headless wlroots compositor, which has none of its own.

Speaks the Wayland wire protocol itself (no binding is packaged), making
one virtual pointer on the compositor's seat, and then reads commands, a
line each, from standard input until it ends:
  click X Y BUTTON   moves to X, Y of the 1280x1024 output and clicks
                     BUTTON (a Linux button code: 272 left, 274 middle)
It says "ready" once the pointer is made, and "done" after each command
once the compositor has taken it.
"""
import os
import socket
import struct
import sys
import time

EXTENT = (1280, 1024)


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = 2

    def new_id(self):
        made = self.next_id
        self.next_id += 1
        return made

    def send(self, target, opcode, body=b""):
        header = struct.pack("=II", target, ((8 + len(body)) << 16) | opcode)
        self.sock.sendall(header + body)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                target, word = struct.unpack("=II", self.buffer[:8])
                size = word >> 16
                if len(self.buffer) < size:
                    break
                body = self.buffer[8:size]
                self.buffer = self.buffer[size:]
                yield target, word & 0xFFFF, body
            got = self.sock.recv(65536)
            if not got:
                raise RuntimeError("the compositor closed the connection")
            self.buffer += got

    def roundtrip(self, on_event=None):
        callback = self.new_id()
        self.send(1, 0, struct.pack("=I", callback))  # wl_display.sync
        for target, opcode, body in self.events():
            if target == callback and opcode == 0:
                return
            if target == 1 and opcode == 0:  # wl_display.error
                raise RuntimeError("protocol error: %r" % body)
            if on_event:
                on_event(target, opcode, body)


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    wayland = Connection()
    registry = wayland.new_id()
    wayland.send(1, 1, struct.pack("=I", registry))  # wl_display.get_registry
    manager_name = []

    def global_announced(target, opcode, body):
        if target == registry and opcode == 0:
            name, length = struct.unpack("=II", body[:8])
            if body[8:8 + length - 1] == b"zwlr_virtual_pointer_manager_v1":
                manager_name.append(name)

    wayland.roundtrip(global_announced)
    if not manager_name:
        sys.exit("the compositor has no virtual pointers")
    manager = wayland.new_id()
    wayland.send(registry, 0, struct.pack("=I", manager_name[0]) +
                 string("zwlr_virtual_pointer_manager_v1") + struct.pack("=II", 1, manager))
    pointer = wayland.new_id()
    # create_virtual_pointer on the default seat
    wayland.send(manager, 0, struct.pack("=II", 0, pointer))
    wayland.roundtrip()
    print("ready", flush=True)

    def now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    for line in sys.stdin:
        words = line.split()
        if len(words) != 4 or words[0] != "click":
            sys.exit("not a command: %r" % line)
        x, y, button = (int(word) for word in words[1:])
        wayland.send(pointer, 1, struct.pack("=IIIII", now(), x, y, *EXTENT))  # motion_absolute
        wayland.send(pointer, 4)  # frame
        for state in (1, 0):
            wayland.send(pointer, 2, struct.pack("=III", now(), button, state))  # button
            wayland.send(pointer, 4)
        wayland.roundtrip()
        print("done", flush=True)


main()
