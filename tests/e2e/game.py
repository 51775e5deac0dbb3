"""The game driver: the running program, and what a player does to it through the X
server (presses on its cells and client area, its menus, its dialog's boxes)."""

import re
import subprocess
import sys
import time
import unittest

from board import CELL, FACE, START_CLIENT, WHITE, cell_origin
from display import (SCREEN_H, SCREEN_W, Screen, active_window, geometry, key, settled_frame, steady, type_text,
                     windows_named)
from harness import config, run, wait_until

TITLE = "Kelmora Сапёр"
SETTINGS = "Настроить доску"
ABOUT = "Об игре 'Kelmora Сапёр'"


class Game:
    """The running program and where its client area is on the screen."""

    def __init__(self, panel=True, args=(), **env):
        command = (["wine", config.binary] if config.wine else [config.binary]) + list(args)
        self.proc = subprocess.Popen(command, env=dict(config.env, **env), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.wid = None
        config.game = self
        try:
            self.wid = wait_until(lambda: (windows_named("^" + TITLE + "$") or [None])[0], what="the main window")
            if panel:
                wait_until(lambda: self.origin(), what="the panel to be drawn")
        except AssertionError:
            self.close()
            raise

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()

    def toolkit_platform(self):
        """The window system the game runs on, by the toolkit plugin it has loaded."""
        with open("/proc/%d/maps" % self.proc.pid) as maps:
            text = maps.read()
        return [name for name, plugin in (("xcb", "libqxcb.so"), ("wayland", "libqwayland-")) if plugin in text]

    def visible_windows(self):
        out = run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
        return set(out.split())

    def origin(self):
        """Screen position of the client area's top-left: the panel's white bevel below the menu bar."""
        x, y, w, h = geometry(self.wid)
        shot = Screen()
        if geometry(self.wid) != (x, y, w, h):
            return None  # moved while the screenshot was taken: the shot may show it elsewhere
        for row in range(0, 120):  # a menu bar wraps onto more rows at high pixel densities
            # The bevel's top row, with the panel's face below it: a menu bar may be white too.
            if shot.at(x + 2, y + row) == WHITE and shot.at(x + w // 2, y + row) == WHITE and \
                    shot.at(x + w // 2, y + row + 1) == FACE:
                self.menubar = row
                return x, y + row
        return None

    def client_size(self):
        x, y, w, h = geometry(self.wid)
        return w, h - self.menubar

    def cell_pixels(self, shot, cx, cy, size=CELL):
        x0, y0 = cell_origin(self.origin_now, cx, cy, size)
        return [[shot.at(x0 + i, y0 + j) for i in range(size)] for j in range(size)]

    def refresh_origin(self):
        self.origin_now = wait_until(self.origin, what="the window's client area")
        return self.origin_now

    def point_at(self, x, y):
        """Moves the pointer over the main window at that point of the screen."""
        # A rootless X server sends the pointer to its windows only while the compositor gives it the
        # pointer; just after a window closed the compositor may not have done so yet, and a press then
        # goes to no window at all. There the move is made again until the pointer is over the window.
        def moved():
            run("xdotool", "mousemove", str(x), str(y))
            if not config.rootless:
                return True
            under = re.search(r"WINDOW=(\d+)", run("xdotool", "getmouselocation", "--shell", check=False))
            return under and int(under.group(1)) == self.wid
        wait_until(moved, what="the pointer to reach the main window at %d, %d" % (x, y))

    def press(self, cx, cy, button=1, repeat=1, size=CELL):
        x0, y0 = cell_origin(self.refresh_origin(), cx, cy, size)
        self.point_at(x0 + size // 2, y0 + size // 2)
        run("xdotool", "click", "--repeat", str(repeat), "--delay", "60", str(button))

    def click_client(self, x, y):
        ox, oy = self.refresh_origin()
        self.point_at(ox + x, oy + y)
        run("xdotool", "click", "1")

    def new_game(self, width=180):
        self.click_client(116, 20) if self.client_size()[0] == START_CLIENT[0] else self.click_client(width // 2, 20)

    def menu(self, index, downs):
        """Opens menu `index` of the bar by a press on its caption, then picks its item by keys."""
        self.open_menu(index)
        time.sleep(0.1)
        for _ in range(downs):
            key("Down")
        key("Return")

    def open_menu(self, index):
        """Opens menu `index` of the bar by a press on its caption; returns the popup's window."""
        self.refresh_origin()  # the menu bar's height, as the window stands now
        x, y, w, h = geometry(self.wid)
        shot = Screen()
        ink = [any(sum(shot.at(x + c, y + r)) < 300 for r in range(3, self.menubar - 3)) for c in range(w)]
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
        before = self.visible_windows()
        at = (str(x + (left + right) // 2), str(y + self.menubar // 2))
        run("xdotool", "mousemove", *at, "click", "1")
        try:
            wait_until(lambda: self.visible_windows() - before, timeout=4, what="the menu to pop up")
        except AssertionError:
            # Seen once in a slow sanitizer run with no window manager, and never reproduced:
            # say so in the log, then press once more.
            print("menu %d did not pop up on the first press at %s; active window %d, main %d" % (
                index, at, active_window(), self.wid), file=sys.stderr)
            run("xdotool", "mousemove", *at, "click", "1")
            wait_until(lambda: self.visible_windows() - before, what="the menu to pop up")
        return int(sorted(self.visible_windows() - before)[-1])

    def menu_marks(self, index):
        """Opens menu `index` and reads, for each line of text in it, whether a mark stands left of the text."""
        popup = self.open_menu(index)

        def read(shot):
            x, y, w, h = geometry(popup)
            dark = lambda i, j: sum(shot.at(x + i, y + j)) < 250
            rows = [j for j in range(h) if any(dark(i, j) for i in range(2, w - 8))]
            lines = []
            for j in rows:
                if lines and j - lines[-1][-1] <= 2:
                    lines[-1].append(j)
                else:
                    lines.append([j])
            # Where the text begins: the leftmost ink of most lines; a mark stands left of it.
            starts = sorted(min(i for i in range(2, w - 8) for j in line if dark(i, j)) for line in lines)
            text = starts[len(starts) // 2] if starts else 0
            return tuple(any(dark(i, j) for i in range(2, text - 2) for j in range(line[0], line[-1] + 1))
                         for line in lines)
        marks = wait_until(lambda: steady(read), what="the menu's lines")
        # The first Escape closes the menu; on Windows the second leaves the menu bar too.
        key("Escape", "Escape")
        wait_until(lambda: str(popup) not in self.visible_windows(), what="the menu to close")
        return marks


class GameCase(unittest.TestCase):
    def setUp(self):
        self.game = Game()

    def tearDown(self):
        if self.game:
            self.game.close()
        for w in windows_named("^cover$"):
            run("xdotool", "windowkill", str(w), check=False)

    # ---- helpers ----

    def expect_centred(self, wid, what="the window"):
        """Once the window holds still, its outer frame stands in the middle of the screen."""
        x, y, w, h = settled_frame(wid)
        centred = (max((SCREEN_W - w) // 2, 0), max((SCREEN_H - h) // 2, 0))
        self.assertEqual((x, y), centred, "%s (%d x %d, under %s) is not centred" % (what, w, h, config.wm))

    def expect_cells(self, shot, cells, pattern):
        """Checks the cells on a screenshot; given none, waits until a fresh one shows them."""
        if shot is None:
            matches = lambda s: all(self.game.cell_pixels(s, cx, cy)[j][i] == pattern(i, j)
                                    for cx, cy in cells for j in range(CELL) for i in range(CELL))
            end = time.time() + 8
            shot = Screen()
            while not matches(shot) and time.time() < end:
                time.sleep(0.1)
                shot = Screen()
        for cx, cy in cells:
            pixels = self.game.cell_pixels(shot, cx, cy)
            for j in range(CELL):
                for i in range(CELL):
                    self.assertEqual(pixels[j][i], pattern(i, j), "cell %d,%d pixel %d,%d" % (cx, cy, i, j))

    def all_cells(self, side=9):
        return [(x, y) for x in range(1, side + 1) for y in range(1, side + 1)]

    def wait_client(self, width):
        wait_until(lambda: self.game.client_size()[0] == width, what="a client width of %d" % width)
        settled_frame(self.game.wid)  # a new size may come before the move to the new centre
        self.game.refresh_origin()

    def wait_fitted(self):
        """The main window of a board taller than the screen: made to fit the screen, with the
        board's 800 columns beside a scroll bar. Returns the window's geometry once it holds still."""
        def fitted():
            x, y, w, h = settled_frame(self.game.wid)
            return h <= SCREEN_H and geometry(self.game.wid)[2] > 800
        wait_until(fitted, what="the window fitted to the screen")
        self.game.refresh_origin()
        return geometry(self.game.wid)

    def open_dialog(self, via_game_menu=False):
        self.game.menu(0 if via_game_menu else 1, 4)
        wid = wait_until(lambda: (windows_named("^" + SETTINGS + "$") or [None])[0], what="the settings dialog")
        wait_until(lambda: active_window() == wid, what="the dialog to take the focus")
        return wid

    def expect_drawn(self, wid, what, white=0):
        """The window is painted: mostly the button face, text in it, and white boxes where it has them."""
        x, y, w, h = geometry(wid)
        shot = wait_until(lambda: steady(lambda s: s.at(x + w // 2, y + h // 2)) and Screen(), what="%s drawn" % what)
        pixels = [shot.at(x + i, y + j) for j in range(h) for i in range(w)]
        self.assertGreater(pixels.count(FACE), len(pixels) // 2, "%s has the button face" % what)
        self.assertGreater(sum(1 for p in pixels if sum(p) < 200), 100, "%s shows its text" % what)
        self.assertGreaterEqual(pixels.count(WHITE), white, "%s shows its boxes" % what)

    def type_into_box(self, dialog, top, text):
        """Clicks into the edit box at that top edge of the dialog, replaces its text."""
        x, y, w, h = geometry(dialog)
        run("xdotool", "mousemove", str(x + 150), str(y + top + 10), "click", "1")
        key("ctrl+a", "BackSpace")
        type_text(text)

    def settings(self, side=None, size=None, mines=None, via_game_menu=False):
        """Types into the dialog's boxes and confirms with Enter."""
        dialog = self.open_dialog(via_game_menu)
        for top, text in ((28, side), (62, mines), (92, size)):
            if text is not None:
                self.type_into_box(dialog, top, text)
        key("Return")
        wait_until(lambda: not windows_named("^" + SETTINGS + "$"), what="the dialog to close")
