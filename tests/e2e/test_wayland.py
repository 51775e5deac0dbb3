#!/usr/bin/env python3
"""End-to-end tests: the built game as a native Wayland client, with no X server at all.

    python3 tests/e2e/test_wayland.py --binary build/kelmora-saper --session sway|weston

sway (headless, wlroots) takes input: presses and keys go in through a virtual pointer and
a virtual keyboard (wayland_input.py); screenshots come from grim and the
windows' titles and sizes from sway's own tree. weston's headless backend takes
no input, so there the start window is judged from weston-screenshooter's shot.
Centring is left to the compositor on Wayland, so no position is checked here.
"""

import argparse
import json
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board import CELL, FACE, PANEL, START_CLIENT, WHITE, cell_origin, closed_cell, flagged_cell, opened_cell  # noqa: E402
from game import ABOUT, SETTINGS, TITLE  # noqa: E402
from harness import wait_until  # noqa: E402
from wayland_input import WaylandKeyboard, WaylandPointer, display_path  # noqa: E402

BINARY = None
SESSION = "sway"
SCREEN_W, SCREEN_H = 1024, 768
ENV = {}
USER = "kelmora-e2e"  # sway refuses to run as root


class Shot:
    """One screenshot of the whole output, read pixel by pixel."""

    def __init__(self, png):
        self.data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        assert len(self.data) == SCREEN_W * SCREEN_H * 3, "a %d-byte shot" % len(self.data)

    def at(self, x, y):
        i = (y * SCREEN_W + x) * 3
        return tuple(self.data[i:i + 3])

    def panel_width(self):
        """How wide the panel's white top bevel runs: the client area's width, less the corner."""
        x, y = self.panel_origin()
        end = x
        while end < SCREEN_W and self.at(end, y) == WHITE:
            end += 1
        return end - x

    def panel_origin(self):
        """The game's client area: the top-left corner of the panel's white bevel, or None."""
        for y in range(SCREEN_H - 40):
            x = 0
            while x < SCREEN_W - 180:
                if self.at(x, y) != WHITE:
                    x += 1
                    continue
                end = x
                while end < SCREEN_W and self.at(end, y) == WHITE:
                    end += 1
                if end - x >= 170 and self.at(x + 1, y + 1) != WHITE and \
                        all(self.at(x, y + j) == WHITE for j in range(30)):
                    return x, y
                x = end
        return None


class Compositor:
    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="kelmora-e2e-%s-" % SESSION)
        self.shots = tempfile.mkdtemp(prefix="kelmora-e2e-shots-")
        self.proc = None

    def env(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland")
        return env

    def wait_socket(self):
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, self.socket)), timeout=30,
                   what="the compositor's socket")

    def stop(self):
        """Ends the compositor and takes away what its run made: its folders, and the user it added."""
        if self.proc and self.proc.poll() is None:
            os.killpg(self.proc.pid, 15)
            self.proc.wait(10)
        for folder in (self.runtime, self.shots):
            shutil.rmtree(folder, ignore_errors=True)
        if getattr(self, "added_user", False):
            subprocess.run(["pkill", "-KILL", "-u", USER], check=False)
            subprocess.run(["userdel", USER], check=True)


class Weston(Compositor):
    socket = "wayland-kelmora"

    def start(self):
        # --debug: the screenshooter is a debugging interface.
        self.proc = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                                      "--width=%d" % SCREEN_W, "--height=%d" % SCREEN_H, "--socket=" + self.socket,
                                      "--idle-time=0"], env=self.env(), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        self.wait_socket()

    def screenshot(self):
        for f in os.listdir(self.shots):
            os.remove(os.path.join(self.shots, f))
        subprocess.run(["weston-screenshooter"], cwd=self.shots, env=ENV, check=True, capture_output=True)
        return Shot(os.path.join(self.shots, os.listdir(self.shots)[0]))


class Sway(Compositor):
    socket = "wayland-kelmora"

    def start(self):
        config = os.path.join(self.shots, "config")
        with open(config, "w") as f:
            f.write("output HEADLESS-1 resolution %dx%d position 0 0\n" % (SCREEN_W, SCREEN_H))
        os.chmod(config, 0o644)
        os.chmod(self.shots, 0o755)
        command = ["sway", "-c", config]
        env = dict(self.env(), WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        env.pop("WAYLAND_DISPLAY")
        if os.getuid() == 0:
            try:
                pwd.getpwnam(USER)
            except KeyError:
                subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", USER],
                               check=True)
                self.added_user = True
            shutil.chown(self.runtime, USER)
            command = ["runuser", "-u", USER, "--", "env"] + ["%s=%s" % kv for kv in env.items()
                                                              if kv[0] in ("XDG_RUNTIME_DIR", "WLR_BACKENDS",
                                                                           "WLR_LIBINPUT_NO_DEVICES",
                                                                           "WLR_RENDERER", "PATH")] + command
        self.proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        wait_until(lambda: [f for f in os.listdir(self.runtime) if f.startswith("wayland-") and
                            not f.endswith(".lock")], timeout=30, what="sway's socket")
        self.socket = [f for f in os.listdir(self.runtime) if f.startswith("wayland-") and not f.endswith(".lock")][0]
        wait_until(lambda: [f for f in os.listdir(self.runtime) if f.startswith("sway-ipc.")], what="sway's IPC")
        self.ipc = os.path.join(self.runtime, [f for f in os.listdir(self.runtime) if f.startswith("sway-ipc.")][0])

    def env(self):
        env = super().env()
        if hasattr(self, "ipc"):
            env["SWAYSOCK"] = self.ipc
        return env

    def screenshot(self):
        path = self.screenshot_path = os.path.join(self.shots, "shot.png")
        subprocess.run(["grim", path], env=ENV, check=True)
        return Shot(path)

    def msg(self, *args):
        return json.loads(subprocess.run(["swaymsg", "-r"] + list(args), env=ENV, check=True,
                                         capture_output=True, text=True).stdout)

    def windows(self, pid):
        """The game's windows in sway's tree: name, content geometry on the output, fullscreen."""
        found = []

        def walk(node):
            if node.get("pid") == pid:
                # The content's place and size (or, where sway was told a size, the room it gives it).
                r, g = node["rect"], node["window_rect"]
                found.append({"name": node["name"], "x": r["x"] + g["x"], "y": r["y"] + g["y"],
                              "w": g["width"], "h": g["height"], "fullscreen": node["fullscreen_mode"],
                              "floating": node["type"] == "floating_con"})
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.msg("-t", "get_tree"))
        return found


class WaylandCase(unittest.TestCase):
    def setUp(self):
        self.log = tempfile.NamedTemporaryFile(prefix="kelmora-wayland-", suffix=".log")
        # The protocol trace shows what the compositor is told: sizes and owners.
        self.proc = subprocess.Popen([BINARY], env=dict(ENV, WAYLAND_DEBUG="client"), stdout=subprocess.DEVNULL,
                                     stderr=self.log)
        self.origin = wait_until(lambda: COMPOSITOR.screenshot().panel_origin(), timeout=20,
                                 what="the panel to be drawn")

    def tearDown(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)
        self.log.close()

    def trace(self):
        with open(self.log.name, errors="replace") as f:
            return f.read()

    def expect_runs_on_wayland(self):
        with open("/proc/%d/maps" % self.proc.pid) as maps:
            text = maps.read()
        self.assertIn("libqwayland-", text)
        self.assertNotIn("libqxcb.so", text)

    def expect_fixed_size(self, width, height):
        """The compositor was told the window's size as both its least and its most."""
        sizes = re.findall(r"set_(min|max)_size\((\d+), (\d+)\)", self.trace())
        self.assertIn(("min", str(width), str(height)), sizes)
        self.assertIn(("max", str(width), str(height)), sizes)

    def expect_start_panel(self, shot):
        ox, oy = shot.panel_origin()
        for y in range(PANEL, START_CLIENT[1], 7):
            for x in range(0, START_CLIENT[0], 7):
                self.assertEqual(shot.at(ox + x, oy + y), FACE, "nothing is drawn under the panel (%d,%d)" % (x, y))
        self.assertTrue(any(sum(shot.at(ox + x, oy + y)) < 200 for x in range(8, 40) for y in range(8, 30)),
                        "the mine counter shows its text")


class OnWeston(WaylandCase):
    def test_start_window(self):
        self.expect_runs_on_wayland()
        self.expect_fixed_size(231, 310)
        self.expect_start_panel(COMPOSITOR.screenshot())


class OnSway(WaylandCase):
    def setUp(self):
        super().setUp()
        self.pointer, self.keyboard = POINTER, KEYBOARD

    def window(self, name):
        return next((w for w in COMPOSITOR.windows(self.proc.pid) if w["name"] == name), None)

    def main_window(self):
        return wait_until(lambda: self.window(TITLE), what="the main window")

    def wait_size(self, width, height):
        seen = []
        try:
            wait_until(lambda: (lambda w: seen.append(w) or (w and (w["w"], w["h"]) == (width, height)))(
                self.window(TITLE)), what="a window of %d x %d" % (width, height))
        except AssertionError as e:
            raise AssertionError("%s; last seen %s" % (e, seen[-1:])) from None
        self.origin = wait_until(lambda: COMPOSITOR.screenshot().panel_origin(), what="the panel")

    def keys(self, *names):
        self.keyboard.press(*names)

    def menu(self, index, item):
        """Presses caption `index` of the menu bar, then item `item` (from 1, separators not counted)."""
        w = self.main_window()
        before = COMPOSITOR.screenshot()
        top = self.origin[1] - w["y"]  # the menu bar's height
        ink = [any(sum(before.at(w["x"] + c, w["y"] + r)) < 300 for r in range(3, top - 3)) for c in range(w["w"])]
        spans, start = [], None
        for c, dark in enumerate(ink + [False]):
            if dark and start is None:
                start = c
            if not dark and start is not None:
                if spans and start - spans[-1][1] < 6:
                    spans[-1] = (spans[-1][0], c)
                else:
                    spans.append((start, c))
                start = None
        left, right = spans[index]
        self.pointer.click(w["x"] + (left + right) // 2, w["y"] + top // 2)

        def items():
            """The rows of text of the popup: what changed below the menu bar, dark."""
            shot = COMPOSITOR.screenshot()
            x0, x1 = w["x"] + left, min(w["x"] + left + 120, SCREEN_W)
            rows = [y for y in range(w["y"] + top, min(w["y"] + top + 200, SCREEN_H))
                    if any(shot.at(x, y) != before.at(x, y) and sum(shot.at(x, y)) < 300 for x in range(x0, x1))]
            groups = []
            for y in rows:
                if groups and y - groups[-1][-1] <= 2:
                    groups[-1].append(y)
                else:
                    groups.append([y])
            return groups if len(groups) >= item else None

        row = wait_until(items, what="the menu to pop up")[item - 1]
        time.sleep(0.2)
        self.pointer.click(w["x"] + left + 30, (row[0] + row[-1]) // 2)

    def press(self, cx, cy, button=1):
        ox, oy = self.origin
        x0, y0 = cell_origin((ox, oy), cx, cy)
        self.pointer.click(x0 + CELL // 2, y0 + CELL // 2, button)
        self.pointer.move(SCREEN_W - 1, SCREEN_H - 1)  # the compositor draws the pointer into its screenshots

    def expect_cells(self, cells, pattern):
        def matches():
            shot = COMPOSITOR.screenshot()
            ox, oy = self.origin
            corners = [cell_origin((ox, oy), cx, cy) for cx, cy in cells]
            return all(shot.at(x0 + i, y0 + j) == pattern(i, j)
                       for x0, y0 in corners for j in range(CELL) for i in range(CELL))
        try:
            wait_until(matches, what="the cells to show as expected")
        except AssertionError:
            shutil.copy(COMPOSITOR.screenshot_path, os.path.join(tempfile.gettempdir(), "kelmora-wayland-failed.png"))
            raise

    def open_dialog(self):
        self.menu(1, 4)  # Доска → Настроить
        return wait_until(lambda: self.window(SETTINGS), what="the settings dialog")

    def type_into_box(self, dialog, top, text):
        self.pointer.click(dialog["x"] + 150, dialog["y"] + top + 10)
        self.keyboard.press("a", held=("Control_L",))
        self.keyboard.press("BackSpace")
        self.keyboard.type(text)

    def settings(self, mines):
        dialog = self.open_dialog()
        self.type_into_box(dialog, 62, mines)
        self.keys("Return")
        wait_until(lambda: not self.window(SETTINGS), what="the dialog to close")

    def test_start_window_is_a_fixed_size_client(self):
        self.expect_runs_on_wayland()
        w = self.main_window()
        self.assertEqual((w["w"], w["h"]), (231, 310))
        self.assertTrue(w["floating"], "a fixed-size window floats, not tiled to the output")
        self.expect_fixed_size(231, 310)
        self.expect_start_panel(COMPOSITOR.screenshot())
        # Made to fill the screen or resized by the compositor, it keeps its size and layout.
        width = COMPOSITOR.screenshot().panel_width()
        COMPOSITOR.msg("[pid=%d]" % self.proc.pid, "fullscreen", "enable")
        wait_until(lambda: self.window(TITLE)["fullscreen"] == 0, what="the window to leave fullscreen")
        COMPOSITOR.msg("[pid=%d]" % self.proc.pid, "resize", "set", "600", "500")
        wait_until(lambda: self.window(TITLE)["w"] != 231, what="sway to give the window more room")
        shot = wait_until(lambda: (lambda s: s if s.panel_origin() else None)(COMPOSITOR.screenshot()),
                          what="the panel after the resize")
        self.assertEqual(shot.panel_width(), width, "the client area keeps its width")
        self.expect_start_panel(shot)

    def test_a_game_is_played(self):
        ox, oy = self.origin
        self.pointer.click(ox + 116, oy + 20)  # Новая игра
        self.wait_size(180, 219 + self.origin[1] - self.main_window()["y"])
        self.expect_cells([(x, y) for x in range(1, 10) for y in range(1, 10)], closed_cell)
        self.settings(mines="5")
        self.wait_size(180, self.main_window()["h"])
        self.press(3, 4, button=3)
        self.expect_cells([(3, 4)], flagged_cell)
        self.expect_cells([(4, 4)], closed_cell)
        self.settings(mines="0")
        self.press(5, 5)
        self.expect_cells([(x, y) for x in range(1, 10) for y in range(1, 10)], opened_cell)

    def test_a_bad_value_raises_the_error_box_over_the_dialog_s_owner(self):
        dialog = self.open_dialog()
        self.assertTrue(re.search(r"set_parent\(xdg_toplevel@\d+\)", self.trace()), "the dialog names its owner")
        self.type_into_box(dialog, 92, "abc")
        self.keys("Return")
        box = wait_until(lambda: [w for w in COMPOSITOR.windows(self.proc.pid) if w["name"] == TITLE and
                                  (w["w"], w["h"]) != (231, 310)], what="the error box")[0]
        self.assertIsNone(self.window(SETTINGS), "the dialog closed before the error box")
        shot = COMPOSITOR.screenshot()
        red = [(x, y) for x in range(box["x"], box["x"] + min(box["w"], 80))
               for y in range(box["y"], box["y"] + box["h"]) if shot.at(x, y)[0] > 150 and shot.at(x, y)[1] < 80]
        self.assertGreater(len(red), 100, "the box shows the stop icon")
        self.keys("Return")
        wait_until(lambda: len(COMPOSITOR.windows(self.proc.pid)) == 1, what="the error box to close")
        self.assertEqual((self.main_window()["w"], self.main_window()["h"]), (231, 310), "nothing changed")

    def test_about_box_and_closing(self):
        self.menu(2, 1)  # Справка → Об игре
        wait_until(lambda: self.window(ABOUT), what="the About box")
        self.keys("Return")
        wait_until(lambda: not self.window(ABOUT), what="the About box to close")
        self.assertIsNone(self.proc.poll())
        COMPOSITOR.msg("[pid=%d]" % self.proc.pid, "kill")  # the compositor asks the window to close
        wait_until(lambda: self.proc.poll() is not None, what="the program to end")
        self.assertEqual(self.proc.returncode, 0)

    # A press right after the settings dialog closes, many times over with every core
    # busy (--stress N): a lost press shows as a board that stays covered, told apart
    # from a slow one by a second press at the same cell.
    def test_a_press_after_a_modal_window_closes_is_taken(self):
        if not STRESS:
            self.skipTest("a stress run is asked for with --stress N")
        busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count())]
        lost, times, unclosed = [], [], []
        every = [(x, y) for x in range(1, 10) for y in range(1, 10)]
        try:
            for round_ in range(STRESS):
                try:
                    self.settings(mines="0")
                except AssertionError:  # the dialog stayed open after Enter: closed, the round not counted
                    unclosed.append(round_)
                    self.keys("Escape")
                    wait_until(lambda: not self.window(SETTINGS), what="the dialog to close on Escape")
                    continue
                started = time.time()
                self.press(5, 5)
                try:
                    self.expect_cells(every, opened_cell)
                    times.append(time.time() - started)
                except AssertionError:
                    if self.proc.poll() is not None:
                        raise AssertionError("the program ended with status %s in round %d; its trace ends:\n%s" %
                                             (self.proc.returncode, round_, self.trace()[-3000:])) from None
                    lost.append(round_)
                    self.press(5, 5)
                    self.expect_cells(every, opened_cell)
        finally:
            for p in busy:
                p.kill()
        times.sort()
        print("\n%d rounds under sway: %d presses lost (%s); press to opened board median %.2f s, slowest %.2f s; "
              "the dialog stayed open after Enter in %d (%s)" %
              (STRESS, len(lost), lost, times[len(times) // 2] if times else 0, times[-1] if times else 0,
               len(unclosed), unclosed), file=sys.stderr)
        self.assertEqual(lost, [], "presses right after the dialog closed were lost")


STRESS = 0  # rounds of the stress run (--stress); none by default
COMPOSITOR = None
# Made before any game starts, so that every game finds a pointer and a keyboard on the seat
# from its start. A keyboard made for each typing (as by a tool run per key) makes the game bind
# a keyboard of its own each time, and sway sends the first keys before that bind when every
# core is busy: they are lost.
POINTER = None
KEYBOARD = None


def main():
    global BINARY, SESSION, ENV, COMPOSITOR, POINTER, KEYBOARD, STRESS
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--session", default=SESSION, choices=("sway", "weston"))
    parser.add_argument("--stress", type=int, default=0,
                        help="run only the stress run on sway: this many presses right after the dialog closes")
    args, rest = parser.parse_known_args()
    BINARY, SESSION, STRESS = os.path.abspath(args.binary), args.session, args.stress
    tools = ["convert"] + (["sway", "swaymsg", "grim"] if SESSION == "sway" else
                           ["weston", "weston-screenshooter"])
    for tool in tools:
        if not shutil.which(tool):
            sys.exit("missing tool: " + tool)
    COMPOSITOR = Sway() if SESSION == "sway" else Weston()
    COMPOSITOR.start()
    ENV = COMPOSITOR.env()
    if SESSION == "sway":
        display = display_path(ENV)
        POINTER = WaylandPointer(display, SCREEN_W, SCREEN_H)
        KEYBOARD = WaylandKeyboard(display)
    if STRESS:
        rest = ["OnSway.test_a_press_after_a_modal_window_closes_is_taken"]
    rest = rest or ["OnSway" if SESSION == "sway" else "OnWeston"]
    try:
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        for device in (POINTER, KEYBOARD):
            if device:
                device.close()
        COMPOSITOR.stop()
    failed = len({getattr(t, "test_case", t).id() for t, _ in result.failures + result.errors})
    print("%d passed, %d failed" % (result.testsRun - failed, failed))
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
