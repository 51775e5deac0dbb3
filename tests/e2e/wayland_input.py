"""A pointer for a Wayland compositor that has no input device of its own (a headless one).

It speaks the Wayland wire protocol directly: it binds the compositor's virtual-pointer
manager (zwlr_virtual_pointer_manager_v1, offered by wlroots compositors such as sway),
creates one pointer on the default seat and sends absolute motion and button presses
through it (requests: motion 0, motion_absolute 1, button 2, axis 3, frame 4). The compositor delivers them to the client under the pointer like any
mouse's. Keep the object for as long as presses are needed: the pointer goes with it.
"""

import os
import socket
import struct
import time

BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # X button numbers to the kernel's BTN_LEFT, BTN_MIDDLE, BTN_RIGHT


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class WaylandPointer:
    def __init__(self, display_path, width, height):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(display_path)
        self.width, self.height = width, height
        self.next_id = 2
        self.buffer = b""
        registry = self._new_id()
        self._send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
        globals_ = self._roundtrip(registry)
        if "zwlr_virtual_pointer_manager_v1" not in globals_:
            raise RuntimeError("the compositor offers no virtual pointer")
        name, _ = globals_["zwlr_virtual_pointer_manager_v1"]
        manager = self._new_id()
        self._send(registry, 0, struct.pack("<I", name) + _string("zwlr_virtual_pointer_manager_v1") +
                   struct.pack("<II", 1, manager))  # wl_registry.bind, version 1
        self.pointer = self._new_id()
        self._send(manager, 0, struct.pack("<II", 0, self.pointer))  # create_virtual_pointer(no seat: the default)
        self._roundtrip(registry)

    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, obj, opcode, args):
        self.sock.sendall(struct.pack("<II", obj, ((8 + len(args)) << 16) | opcode) + args)

    def _roundtrip(self, registry):
        """Waits until the compositor has handled everything sent; returns the globals it announced."""
        callback = self._new_id()
        self._send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        found = {}
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack_from("<I", self.buffer, 4)[0] >> 16):
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise RuntimeError("the compositor closed the connection")
                self.buffer += chunk
            obj, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if obj == 1 and opcode == 0:
                raise RuntimeError("protocol error: %r" % body)
            if obj == registry and opcode == 0:  # wl_registry.global(name, interface, version)
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                found[interface] = (name, struct.unpack_from("<I", body, 8 + length + (-length % 4))[0])
            if obj == callback and opcode == 0:
                return found

    def _stamp(self):
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(self, x, y):
        self._send(self.pointer, 1, struct.pack("<IIIII", self._stamp(), x, y, self.width, self.height))
        self._send(self.pointer, 4, b"")  # frame

    def click(self, x, y, button=1, repeat=1, delay=0.06):
        # From a pixel beside: a window that came up under a resting pointer has seen no motion yet.
        self.move(x - 1, y)
        self.move(x, y)
        time.sleep(delay)
        for _ in range(repeat):
            for state in (1, 0):
                self._send(self.pointer, 2, struct.pack("<III", self._stamp(), BUTTONS[button], state))
                self._send(self.pointer, 4, b"")
            time.sleep(delay)

    def close(self):
        self.sock.close()


def display_path(env):
    name = env.get("WAYLAND_DISPLAY", "wayland-0")
    return name if name.startswith("/") else os.path.join(env["XDG_RUNTIME_DIR"], name)
