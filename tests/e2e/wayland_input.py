"""A pointer and a keyboard for a Wayland compositor that has no input device of its own
(a headless one).

Each speaks the Wayland wire protocol directly. The pointer binds the compositor's
virtual-pointer manager (zwlr_virtual_pointer_manager_v1, offered by wlroots compositors such
as sway), creates one pointer on the default seat and sends absolute motion and button presses
through it (requests: motion 0, motion_absolute 1, button 2, axis 3, frame 4). The keyboard binds
the virtual-keyboard manager (zwp_virtual_keyboard_manager_v1), gives its keyboard the US
layout and sends keys by their evdev codes and the modifiers they hold down (requests: keymap 0,
key 1, modifiers 2: the compositor keeps no modifier state for a virtual keyboard). The compositor delivers
both to the client in focus like any real device's. Keep an object for as long as input is
needed: the device goes with it, and with a keyboard that stays on the seat a client binds its
keyboard once, when it starts, before any key is on its way.
"""

import array
import os
import socket
import struct
import time

BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # X button numbers to the kernel's BTN_LEFT, BTN_MIDDLE, BTN_RIGHT


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class _WireClient:
    """One connection to the compositor, with the globals it announced."""

    def __init__(self, display_path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(display_path)
        self.next_id = 2
        self.buffer = b""
        self.registry = self._new_id()
        self._send(1, 1, struct.pack("<I", self.registry))  # wl_display.get_registry
        self.globals = self._roundtrip()

    def _bind(self, interface, version):
        if interface not in self.globals:
            raise RuntimeError("the compositor offers no %s" % interface)
        name, _ = self.globals[interface]
        bound = self._new_id()
        self._send(self.registry, 0, struct.pack("<I", name) + _string(interface) +
                   struct.pack("<II", version, bound))  # wl_registry.bind
        return bound

    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, obj, opcode, args, fd=None):
        message = struct.pack("<II", obj, ((8 + len(args)) << 16) | opcode) + args
        if fd is None:
            self.sock.sendall(message)
        else:  # a file descriptor travels beside the message's bytes
            self.sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [fd]))])

    def _roundtrip(self):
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
            if obj == self.registry and opcode == 0:  # wl_registry.global(name, interface, version)
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                found[interface] = (name, struct.unpack_from("<I", body, 8 + length + (-length % 4))[0])
            if obj == callback and opcode == 0:
                return found

    def close(self):
        self.sock.close()


class WaylandPointer(_WireClient):
    def __init__(self, display_path, width, height):
        super().__init__(display_path)
        self.width, self.height = width, height
        manager = self._bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = self._new_id()
        self._send(manager, 0, struct.pack("<II", 0, self.pointer))  # create_virtual_pointer(no seat: the default)
        self._roundtrip()

    def _stamp(self):
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(self, x, y):
        self._send(self.pointer, 1, struct.pack("<IIIII", self._stamp(), x, y, self.width, self.height))
        self._send(self.pointer, 4, b"")  # frame
        # The keyboard speaks on a connection of its own: a key sent next must find the
        # compositor done with this, or it may reach the window before the pointer's press.
        self._roundtrip()

    def click(self, x, y, button=1, repeat=1, delay=0.06):
        # From a pixel beside: a window that came up under a resting pointer has seen no motion yet.
        self.move(x - 1, y)
        self.move(x, y)
        time.sleep(delay)
        for _ in range(repeat):
            for state in (1, 0):
                self._send(self.pointer, 2, struct.pack("<III", self._stamp(), BUTTONS[button], state))
                self._send(self.pointer, 4, b"")
            self._roundtrip()
            time.sleep(delay)


# The US layout, resolved by the compositor from the system's keyboard descriptions.
KEYMAP = """xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols { include "pc+us+inet(evdev)" };
};
"""
# Key names to the kernel's key codes, and the characters typed on the US layout.
KEYS = {"Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "Control_L": 29, "Shift_L": 42, "space": 57}
KEYS.update({c: 2 + i for i, c in enumerate("1234567890")})
KEYS.update({"minus": 12, "period": 52})
KEYS.update({c: 16 + i for i, c in enumerate("qwertyuiop")})
KEYS.update({c: 30 + i for i, c in enumerate("asdfghjkl")})
KEYS.update({c: 44 + i for i, c in enumerate("zxcvbnm")})
CHARACTERS = {" ": "space", "-": "minus", ".": "period"}
MODIFIERS = {"Shift_L": 1 << 0, "Control_L": 1 << 2}  # the keymap's Shift and Control bits


class WaylandKeyboard(_WireClient):
    def __init__(self, display_path):
        super().__init__(display_path)
        seat = self._bind("wl_seat", 1)
        manager = self._bind("zwp_virtual_keyboard_manager_v1", 1)
        self.keyboard = self._new_id()
        self._send(manager, 0, struct.pack("<II", seat, self.keyboard))  # create_virtual_keyboard
        data = KEYMAP.encode() + b"\0"
        fd = os.memfd_create("kelmora-keymap")
        try:
            os.write(fd, data)
            self._send(self.keyboard, 0, struct.pack("<II", 1, len(data)), fd=fd)  # keymap(xkb_v1, fd, size)
            self._roundtrip()
        finally:
            os.close(fd)

    def _key(self, name, state):
        self._send(self.keyboard, 1, struct.pack("<III", int(time.monotonic() * 1000) & 0xFFFFFFFF, KEYS[name], state))

    def press(self, *names, held=()):
        """Taps each key in turn while the keys `held` (Control_L, Shift_L) are down; returns once
        the compositor has handled them all."""
        down = 0
        for name in held:
            self._key(name, 1)
            down |= MODIFIERS[name]
            self._modifiers(down)
        for name in names:
            self._key(name, 1)
            self._key(name, 0)
        for name in reversed(held):
            self._key(name, 0)
            down &= ~MODIFIERS[name]
            self._modifiers(down)
        self._roundtrip()

    def _modifiers(self, depressed):
        self._send(self.keyboard, 2, struct.pack("<IIII", depressed, 0, 0, 0))

    def type(self, text):
        for c in text:
            name = CHARACTERS.get(c, c.lower())
            self.press(name, held=("Shift_L",) if c.isupper() else ())


def display_path(env):
    name = env.get("WAYLAND_DISPLAY", "wayland-0")
    return name if name.startswith("/") else os.path.join(env["XDG_RUNTIME_DIR"], name)
