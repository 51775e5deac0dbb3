#!/usr/bin/env python3
"""End-to-end tests: the built game in a real X server with a window manager.

Input goes in only through the X server (xdotool's XTest pointer presses and key
strokes); results come out only through it (screenshots of the screen, window
names and geometry, the clipboard). Run with the path of the built executable:

    python3 tests/e2e/test_e2e.py --binary build/kelmora-saper [--wm icewm] [--only-placement] [--busy 20]

The whole suite runs under one window manager; the placement and frame checks
run under each of the others too, on a quiet machine and with busy loops on every core.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

BINARY = None
SCREENSHOT = None
WM = "openbox"  # or icewm, fluxbox, metacity, none; or mutter, a Wayland session with its X server
ROOTLESS = False  # the X server has no picture of its root window
GAME = None  # the running game, whose windows make up a rootless screen
WINE = False  # the binary is the Windows program, run by Wine
WINE_DESKTOP = False  # the Windows program in Wine's virtual desktop
WINE_DPI = None  # the pixel density Wine reports to the Windows program
BUSY = None  # busy loops beside the placement checks; the number of cores if not given
STRESS = 0  # rounds of the close-then-press stress run (--stress); none by default
SCREEN_W, SCREEN_H = 1024, 768
ENV = dict(os.environ)
TITLE = "Kelmora Сапёр"

WHITE, BLACK, GRAY, FACE = (255, 255, 255), (0, 0, 0), (128, 128, 128), (240, 240, 240)
RED = (255, 0, 0)


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True, env=ENV).stdout


def wait_until(condition, timeout=8.0, what="condition"):
    end = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Screen:
    """One screenshot of the whole screen, read pixel by pixel.

    A rootless X server (Xwayland in a Wayland session) has no picture of its root
    window: there the screen is put together from shots of the game's own windows,
    the main window first and those it opened over it.
    """

    def __init__(self):
        if not ROOTLESS:
            self.data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], check=True,
                                       capture_output=True, env=ENV).stdout
            assert len(self.data) == SCREEN_W * SCREEN_H * 3
            return
        data = bytearray(SCREEN_W * SCREEN_H * 3)
        main = GAME.wid if GAME else None
        for wid in sorted(GAME.visible_windows() if GAME else [], key=lambda w: int(w) != main):
            try:
                x, y, w, h = geometry(int(wid))
                shot = subprocess.run(["import", "-window", wid, "-depth", "8", "rgb:-"], check=True,
                                      capture_output=True, env=ENV).stdout
            except subprocess.CalledProcessError:
                continue  # closed meanwhile
            if len(shot) != w * h * 3:
                continue
            for row in range(max(0, -y), min(h, SCREEN_H - y)):
                left, right = max(0, -x), min(w, SCREEN_W - x)
                if left < right:
                    at = ((y + row) * SCREEN_W + x + left) * 3
                    data[at:at + (right - left) * 3] = shot[(row * w + left) * 3:(row * w + right) * 3]
        self.data = bytes(data)

    def at(self, x, y):
        i = (y * SCREEN_W + x) * 3
        return tuple(self.data[i:i + 3])


def windows_named(pattern):
    out = run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
    return [int(w) for w in out.split()]


def geometry(wid):
    info = run("xwininfo", "-id", str(wid))
    get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height")


def frame_extents(wid):
    """left, right, top, bottom; None while a window manager has not told them."""
    if WM == "none":
        return 0, 0, 0, 0
    out = run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
    if "=" not in out:
        return None
    return tuple(int(v) for v in re.findall(r"\d+", out.split("=")[1]))


def outer_frame(wid):
    """The window's outer frame on the screen: x, y, width, height."""
    extents = frame_extents(wid)
    if extents is None:
        return None
    x, y, w, h = geometry(wid)
    left, right, top, bottom = extents
    return x - left, y - top, w + left + right, h + top + bottom


def settled_frame(wid, still=0.5, timeout=8.0):
    """The outer frame once the window has held still for `still` seconds."""
    end = time.time() + timeout
    last, since = None, time.time()
    while True:
        try:
            now = outer_frame(wid)
        except subprocess.CalledProcessError:
            now = None
        t = time.time()
        if now != last:
            last, since = now, t
        elif now is not None and t - since >= still:
            return now
        if t > end:
            raise AssertionError("the window never held still; last seen at %s (%s; %s)" % (
                last, run("xwininfo", "-id", str(wid), check=False).strip().replace("\n", " "),
                window_property(wid, "_NET_FRAME_EXTENTS").strip()))
        time.sleep(0.05)


def ink_rows(shot, rect, background):
    """Rows of 0/1 over the rectangle: 1 where text covers more than half of the pixel."""
    x0, y0, w, h = rect
    return [[1 if sum(shot.at(x0 + i, y0 + j)) < 3 * background / 2 else 0 for i in range(w)] for j in range(h)]


def ink_width(rows):
    cols = [i for i in range(len(rows[0])) if any(r[i] for r in rows)]
    return cols[-1] - cols[0] + 1 if cols else 0


def edit_text_width(shot, dialog, top):
    """Width of the ink in the dialog's edit box at that top edge."""
    x, y, w, h = geometry(dialog)
    return ink_width(ink_rows(shot, (x + 122, y + top + 2, 61, 17), 255))


def message_width(shot, box):
    """Width of the ink of the error box's message: right of the stop icon, beside it."""
    rows = ink_rows(shot, geometry(box), FACE[0])
    inked = [any(r[i] for r in rows) for i in range(len(rows[0]))]
    first = inked.index(True)
    icon_end = inked.index(False, first)
    icon_rows = [j for j, r in enumerate(rows) if any(r[first:icon_end])]
    return ink_width([r[icon_end:] for r in rows[icon_rows[0]:icon_rows[-1] + 1]])


def steady(measure):
    """A measurement of the screen once two screenshots in a row agree on it."""
    first = measure(Screen())
    time.sleep(0.1)
    return first if first and first == measure(Screen()) else None


def set_clipboard(text):
    # xclip stays behind to serve the selection: it must not hold our pipes.
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True, env=ENV,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def window_property(wid, name):
    return run("xprop", "-id", str(wid), name, check=False)


class Busy:
    """Busy loops that keep the cores occupied while the block runs."""

    def __init__(self, count):
        self.count = count

    def __enter__(self):
        self.procs = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(self.count)]
        return self

    def __exit__(self, *exc):
        for p in self.procs:
            p.kill()
            p.wait()


def closed_cell_20(i, j):
    """A closed cell at cell size 20, by pixel inside the cell."""
    if j == 0 or i == 0 or (i == 19 and j <= 1) or (j == 19 and i <= 1):
        return BLACK
    if (j == 1 and i <= 18) or (i == 1 and j <= 18):
        return WHITE
    if 3 <= i <= 16 and 3 <= j <= 16:
        return FACE
    return GRAY


FLAG_RUNS = {3: (7, 8, RED), 4: (5, 8, RED), 5: (4, 8, RED), 6: (5, 8, RED), 7: (7, 8, RED), 8: (8, 8, BLACK),
             9: (8, 8, BLACK), 10: (6, 9, BLACK), 11: (4, 11, BLACK), 12: (4, 11, BLACK)}


def flagged_cell_20(i, j):
    run_ = FLAG_RUNS.get(j - 2)
    if run_ and run_[0] <= i - 2 <= run_[1]:
        return run_[2]
    return closed_cell_20(i, j)


def opened_cell(i, j):
    return BLACK if i == 0 or j == 0 else FACE


class Game:
    """The running program and where its client area is on the screen."""

    def __init__(self, panel=True, **env):
        global GAME
        command = ["wine", BINARY] if WINE else [BINARY]
        self.proc = subprocess.Popen(command, env=dict(ENV, **env), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.wid = None
        GAME = self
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

    def cell_pixels(self, shot, cx, cy, size=20):
        ox, oy = self.origin_now
        x0, y0 = ox + (cx - 1) * size, oy + 39 + (cy - 1) * size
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
            if not ROOTLESS:
                return True
            under = re.search(r"WINDOW=(\d+)", run("xdotool", "getmouselocation", "--shell", check=False))
            return under and int(under.group(1)) == self.wid
        wait_until(moved, what="the pointer to reach the main window at %d, %d" % (x, y))

    def press(self, cx, cy, button=1, repeat=1, size=20):
        ox, oy = self.refresh_origin()
        self.point_at(ox + (cx - 1) * size + size // 2, oy + 39 + (cy - 1) * size + size // 2)
        run("xdotool", "click", "--repeat", str(repeat), "--delay", "60", str(button))

    def click_client(self, x, y):
        ox, oy = self.refresh_origin()
        self.point_at(ox + x, oy + y)
        run("xdotool", "click", "1")

    def new_game(self, width=180):
        self.click_client(116, 20) if self.client_size()[0] == 231 else self.click_client(width // 2, 20)

    def menu(self, index, downs):
        """Opens menu `index` of the bar by a press on its caption, then picks its item by keys."""
        self.open_menu(index)
        time.sleep(0.1)
        for _ in range(downs):
            run("xdotool", "key", "Down")
        run("xdotool", "key", "Return")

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
        run("xdotool", "key", "Escape", "Escape")
        wait_until(lambda: str(popup) not in self.visible_windows(), what="the menu to close")
        return marks


def active_window():
    """The window with the focus: as the window manager publishes it, or the X input focus without one."""
    query = "getwindowfocus" if WM == "none" else "getactivewindow"
    return int(run("xdotool", query, check=False).strip() or 0)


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
        self.assertEqual((x, y), centred, "%s (%d x %d, under %s) is not centred" % (what, w, h, WM))

    def expect_cells(self, shot, cells, pattern):
        """Checks the cells on a screenshot; given none, waits until a fresh one shows them."""
        if shot is None:
            matches = lambda s: all(self.game.cell_pixels(s, cx, cy)[j][i] == pattern(i, j)
                                    for cx, cy in cells for j in range(20) for i in range(20))
            end = time.time() + 8
            shot = Screen()
            while not matches(shot) and time.time() < end:
                time.sleep(0.1)
                shot = Screen()
        for cx, cy in cells:
            pixels = self.game.cell_pixels(shot, cx, cy)
            for j in range(20):
                for i in range(20):
                    self.assertEqual(pixels[j][i], pattern(i, j), "cell %d,%d pixel %d,%d" % (cx, cy, i, j))

    def all_cells(self, side=9):
        return [(x, y) for x in range(1, side + 1) for y in range(1, side + 1)]

    def wait_client(self, width):
        wait_until(lambda: self.game.client_size()[0] == width, what="a client width of %d" % width)
        settled_frame(self.game.wid)  # a new size may come before the move to the new centre
        self.game.refresh_origin()

    def open_dialog(self, via_game_menu=False):
        self.game.menu(0 if via_game_menu else 1, 4)
        wid = wait_until(lambda: (windows_named("^Настроить доску$") or [None])[0], what="the settings dialog")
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
        run("xdotool", "key", "ctrl+a", "BackSpace")
        run("xdotool", "type", "--delay", "30", text)

    def settings(self, side=None, size=None, mines=None, via_game_menu=False):
        """Types into the dialog's boxes and confirms with Enter."""
        dialog = self.open_dialog(via_game_menu)
        for top, text in ((28, side), (62, mines), (92, size)):
            if text is not None:
                self.type_into_box(dialog, top, text)
        run("xdotool", "key", "Return")
        wait_until(lambda: not windows_named("^Настроить доску$"), what="the dialog to close")



class E2E(GameCase):
    """The whole program, under one window manager."""

    def test_start_window(self):
        self.assertEqual(run("xdotool", "getwindowname", str(self.game.wid)).strip(), TITLE)
        self.assertEqual(self.game.client_size(), (231, 292))
        self.expect_centred(self.game.wid)
        ox, oy = self.game.refresh_origin()
        shot = Screen()
        for y in range(39, 292):
            for x in range(231):
                self.assertEqual(shot.at(ox + x, oy + y), FACE, "nothing is drawn under the panel")
        self.assertTrue(any(sum(shot.at(ox + x, oy + y)) < 200 for x in range(8, 40) for y in range(8, 30)),
                        "the mine counter shows its text")

    def test_new_game_fits_centres_and_paints_closed_cells(self):
        self.game.new_game()
        self.wait_client(180)
        self.assertEqual(self.game.client_size(), (180, 219))
        self.expect_centred(self.game.wid)
        self.expect_cells(None, self.all_cells(), closed_cell_20)

    def test_left_press_opens_and_right_press_flags(self):
        self.settings(mines="5")
        self.wait_client(180)
        self.game.press(3, 4, button=3)
        self.expect_cells(None, [(3, 4)], flagged_cell_20)
        self.expect_cells(None, [(4, 4)], closed_cell_20)
        self.settings(mines="0")
        self.game.press(5, 5, button=1)
        self.expect_cells(None, self.all_cells(), opened_cell)
        if SCREENSHOT:
            self.make_screenshot()

    def make_screenshot(self):
        self.settings(mines="10")
        self.game.press(5, 5, button=3)
        self.game.press(6, 4, button=3)
        for cx, cy in ((1, 1), (9, 9)):
            self.game.press(cx, cy)
        time.sleep(0.3)
        x, y, w, h = geometry(self.game.wid)
        left, right, top, bottom = frame_extents(self.game.wid)
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w + left + right, h + top + bottom,
                        x - left, y - top), "+repage", SCREENSHOT], check=True, env=ENV)

    def test_double_click_delivers_two_presses(self):
        self.settings(mines="5")
        self.wait_client(180)
        self.game.press(6, 6, button=3, repeat=2)
        time.sleep(0.5)
        self.expect_cells(Screen(), [(6, 6)], closed_cell_20)  # placed, then removed
        self.game.press(6, 6, button=3, repeat=1)
        self.expect_cells(None, [(6, 6)], flagged_cell_20)

    def test_presets_through_the_menu_bar(self):
        self.game.menu(1, 2)  # Доска → Средняя
        self.wait_client(400)
        self.assertEqual(self.game.client_size(), (400, 439))
        self.expect_centred(self.game.wid)
        self.game.menu(1, 3)  # Доска → Большая
        self.wait_client(800)
        self.game.menu(1, 1)  # Доска → Маленькая
        self.wait_client(180)
        self.game.menu(0, 1)  # Игра → Легко: 8 mines, so 8 flags and no ninth
        time.sleep(0.3)
        cells = [(x, 1) for x in range(1, 10)]
        for cx, cy in cells:
            self.game.press(cx, cy, button=3)
        self.expect_cells(None, cells[:8], flagged_cell_20)
        self.expect_cells(Screen(), cells[8:], closed_cell_20)

    def test_radio_items_check_one_of_their_group(self):
        # Доска: Маленькая, Средняя, Большая, Настроить; the side's radio mark follows the preset chosen.
        self.assertEqual(self.game.menu_marks(1), (True, False, False, False))
        self.game.menu(1, 2)  # Средняя
        self.wait_client(400)
        self.assertEqual(self.game.menu_marks(1), (False, True, False, False))

    def test_settings_dialog_reads_hexadecimal(self):
        wid = self.open_dialog()
        self.expect_centred(wid)
        self.expect_drawn(wid, "the settings dialog", white=3 * 60 * 15)  # three edit boxes
        self.type_into_box(wid, 28, "$14")
        run("xdotool", "key", "Return")
        self.wait_client(400)
        self.assertEqual(self.game.client_size(), (400, 439))
        self.expect_centred(self.game.wid)

    def test_a_bad_value_raises_the_error_box(self):
        wid = self.open_dialog(via_game_menu=True)
        self.type_into_box(wid, 92, "abc")
        run("xdotool", "key", "Return")
        box = wait_until(lambda: [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                         what="the error box")[0]
        wait_until(lambda: active_window() == box, what="the error box to take the focus")
        self.assertFalse(windows_named("^Настроить доску$"), "the dialog closed before the error box")

        def red_pixels(shot):
            x, y, w, h = geometry(box)
            return sum(1 for i in range(0, min(w, 80)) for j in range(h)
                       if (lambda p: p[0] > 150 and p[1] < 80 and p[2] < 80)(shot.at(x + i, y + j)))
        self.assertGreater(wait_until(lambda: steady(red_pixels), what="the box drawn"), 100, "the stop icon")
        run("xdotool", "key", "ctrl+c")  # the box copies its caption and text
        copied = wait_until(lambda: run("xclip", "-o", "-selection", "clipboard", check=False), what="the copy")
        self.assertIn(TITLE, copied)
        self.assertIn("'abc' is not a valid integer value.", copied)
        run("xdotool", "key", "Return")
        wait_until(lambda: not [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                   what="the error box to close")
        self.assertEqual(self.game.client_size(), (231, 292), "nothing changed")

    def error_box_for(self, top, text, paste=False):
        """Types (or pastes) the text into the dialog's box at that top edge and confirms: the error box."""
        wid = self.open_dialog()
        if paste:
            set_clipboard(text)
            x, y, w, h = geometry(wid)
            run("xdotool", "mousemove", str(x + 150), str(y + top + 10), "click", "1")
            run("xdotool", "key", "ctrl+a", "ctrl+v")
        else:
            self.type_into_box(wid, top, text)
        run("xdotool", "key", "Return")
        box = wait_until(lambda: [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                         what="the error box", timeout=20)[0]
        wait_until(lambda: active_window() == box, what="the error box to take the focus")
        return box

    def copied_from(self, box):
        set_clipboard("")
        run("xdotool", "key", "ctrl+c")
        return wait_until(lambda: run("xclip", "-o", "-selection", "clipboard", check=False), what="the copy")

    def typed_and_shown(self, text):
        """Ink widths of 'text' (in quotes) as the edit box draws it, and of the error box's message for text."""
        dialog = self.open_dialog()
        self.type_into_box(dialog, 28, "'%s'" % text)
        run("xdotool", "key", "Tab")  # the caret leaves the box
        typed = wait_until(lambda: steady(lambda shot: edit_text_width(shot, dialog, 28)), what="the typed text")
        self.type_into_box(dialog, 28, text)
        run("xdotool", "key", "Return")
        box = wait_until(lambda: [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                         what="the error box")[0]
        try:
            wait_until(lambda: active_window() == box, what="the error box to take the focus")
            return typed, wait_until(lambda: steady(lambda shot: message_width(shot, box)), what="the message")
        finally:
            run("xdotool", "key", "Return")
            wait_until(lambda: not [w for w in windows_named("^" + TITLE + "$") if w != self.game.wid],
                       what="the error box to close")

    def test_the_error_box_shows_markup_as_typed(self):
        if WINE:
            self.skipTest("the platform's message box has a face of its own, not the edit box's: the widths do not compare")
        # The message quotes the text between apostrophes; the edit box draws the same face and size
        # as typed. So the message is as much wider than a plain one's as the quoted text is wider there.
        # Read as markup, tags and entities would shrink or vanish and repeated spaces collapse.
        typed_plain, shown_plain = self.typed_and_shown("x")
        for text in ("<b>1</b>", "&lt;1", "1   2", "&lt;1   2"):
            with self.subTest(text=text):
                typed, shown = self.typed_and_shown(text)
                expected = shown_plain + typed - typed_plain
                self.assertLessEqual(abs(shown - expected), 2, "%r: message %d px wide, as typed %d px" % (
                    text, shown, expected))

    def test_a_pasted_huge_side_is_quoted_whole_in_a_box_that_fits(self):
        for count in (40000, 1000000):
            with self.subTest(digits=count):
                digits = "7" * count
                box = self.error_box_for(28, digits, paste=True)
                x, y, w, h = settled_frame(box)
                self.assertTrue(x >= 0 and y >= 0 and x + w <= SCREEN_W and y + h <= SCREEN_H,
                                "the box (%d, %d, %d x %d) runs off the screen" % (x, y, w, h))
                self.assertIn("'%s' is not a valid integer value." % digits, self.copied_from(box))
                run("xdotool", "key", "Return")
                wait_until(lambda: not [v for v in windows_named("^" + TITLE + "$") if v != self.game.wid],
                           what="the error box to close")

    def test_every_window_carries_the_program_icon(self):
        main_icon = window_property(self.game.wid, "_NET_WM_ICON")
        # Wine hands the window manager the icon's small and large system sizes.
        self.assertIn("Icon (32 x 32)" if WINE else "Icon (64 x 64)", main_icon)
        if WINE:
            return  # on Windows a dialog's frame carries no icon
        dialog = self.open_dialog()
        self.assertEqual(window_property(dialog, "_NET_WM_ICON"), main_icon, "the settings dialog")
        run("xdotool", "key", "Escape")
        wait_until(lambda: not windows_named("^Настроить доску$"), what="the dialog to close")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^Об игре 'Kelmora Сапёр'$") or [None])[0], what="the About box")
        self.assertEqual(window_property(about, "_NET_WM_ICON"), main_icon, "the About box")
        run("xdotool", "key", "Return")
        wait_until(lambda: not windows_named("^Об игре 'Kelmora Сапёр'$"), what="the About box to close")
        box = self.error_box_for(92, "abc")
        self.assertEqual(window_property(box, "_NET_WM_ICON"), main_icon, "the error box")
        run("xdotool", "key", "Return")

    def test_about_box_closes_with_enter_not_escape(self):
        self.game.menu(2, 1)
        about = "^Об игре 'Kelmora Сапёр'$"
        wid = wait_until(lambda: (windows_named(about) or [None])[0], what="the About box")
        wait_until(lambda: active_window() == wid, what="the About box to take the focus")
        self.expect_centred(wid)
        self.expect_drawn(wid, "the About box")
        run("xdotool", "key", "Escape")
        time.sleep(0.4)
        self.assertTrue(windows_named(about), "Escape leaves the box open")
        run("xdotool", "key", "Return")
        wait_until(lambda: not windows_named(about), what="the About box to close")

    def test_only_the_main_window_s_close_ends_the_program(self):
        # Alt+F4 is openbox's own close: the window manager asks the window to close.
        self.open_dialog()
        run("xdotool", "key", "alt+F4")
        wait_until(lambda: not windows_named("^Настроить доску$"), what="the dialog to close")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^Об игре 'Kelmora Сапёр'$") or [None])[0], what="the About box")
        wait_until(lambda: active_window() == about, what="the About box to take the focus")
        run("xdotool", "key", "alt+F4")
        wait_until(lambda: not windows_named("^Об игре 'Kelmora Сапёр'$"), what="the About box to close")
        self.assertIsNone(self.game.proc.poll(), "closing a dialog ended the program")
        wait_until(lambda: active_window() == self.game.wid, what="the main window to take the focus back")
        run("xdotool", "key", "alt+F4")
        wait_until(lambda: self.game.proc.poll() is not None, what="the program to end")
        self.assertEqual(self.game.proc.returncode, 0)

    def test_a_close_from_outside_while_a_menu_is_open_ends_the_program(self):
        # What a taskbar's or a pager's Close sends, and on Windows what taskkill sends: the
        # window is asked to close while the menu's own loop runs.
        ways = {"the window manager's close": lambda: run("wmctrl", "-i", "-c", str(self.game.wid))}
        if WINE:
            ways["taskkill"] = lambda: run("wine", "taskkill", "/im", os.path.basename(BINARY))
        for i, (way, close) in enumerate(ways.items()):
            with self.subTest(way=way):
                if i:
                    self.game = Game()
                popup = self.game.open_menu(1)
                close()
                wait_until(lambda: self.game.proc.poll() is not None, timeout=15, what="the program to end")
                self.assertEqual(self.game.proc.returncode, 0)
                self.assertFalse(str(popup) in run("xdotool", "search", "--onlyvisible", "--name", ".", check=False)
                                 .split(), "the menu stayed on the screen")

    def test_a_main_window_destroyed_from_outside_ends_the_program(self):
        if WINE:
            self.skipTest("an X window destroyed behind Wine's back is no Windows event")
        for with_dialog in (False, True):
            with self.subTest(with_dialog=with_dialog):
                if with_dialog:
                    self.game = Game()
                    self.open_dialog()
                run("xdotool", "windowclose", str(self.game.wid))  # the X window destroyed, as by another client
                wait_until(lambda: self.game.proc.poll() is not None, what="the program to end")
                self.assertEqual(self.game.proc.returncode, 0)

    def test_the_panel_over_a_narrow_board_and_after_widening(self):
        def panel(shot, width):
            ox, oy = self.game.origin_now
            return [[shot.at(ox + x, oy + y) for x in range(width)] for y in range(39)]

        def button(rows, left):
            return [row[left:left + 73] for row in rows[8:35]]

        self.game.new_game()
        self.wait_client(180)
        ox, oy = self.game.origin_now
        run("xdotool", "mousemove", str(ox + 90), str(oy + 120))  # off the button, which lights up under it
        alone = wait_until(lambda: steady(lambda shot: button(panel(shot, 180), 53)), what="the button")
        # 9 cells of 9 pixels: both counters reach under the button, which covers them.
        self.settings(size="9")
        self.wait_client(81)
        narrow = wait_until(lambda: steady(lambda shot: panel(shot, 81)), what="the narrow panel")
        self.save_shot("narrow-board")
        self.assertEqual(button(narrow, 4), alone, "the button on the narrow board")
        # Widened from there by the dialog, then narrowed and widened again by the menu (the menu bar
        # wraps onto more rows on the narrow board).
        for widen, width in ((lambda: self.settings(side="40", via_game_menu=True), 360), (lambda: self.game.menu(1, 2), 180),
                             (lambda: self.game.menu(1, 3), 360)):
            widen()
            self.wait_client(width)
            rows = wait_until(lambda: steady(lambda shot: panel(shot, width)), what="the panel")
            for y in (2, 37):
                stale = [x for x in range(1, width - 1) if rows[y][x] != FACE]
                self.assertEqual(stale, [], "panel row %d at a width of %d" % (y, width))
        self.save_shot("widened-panel")

    def save_shot(self, name):
        """The main window as the screen shows it now, into the folder E2E_SHOTS names, if any."""
        folder = os.environ.get("E2E_SHOTS")
        if not folder:
            return
        x, y, w, h = geometry(self.game.wid)
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                        os.path.join(folder, "%s-%s.png" % (name, "wine" if WINE else "qt"))], check=True, env=ENV)

    def test_the_board_survives_being_covered(self):
        self.game.new_game()
        self.wait_client(180)
        self.game.press(2, 2, button=3)
        self.expect_cells(None, [(2, 2)], flagged_cell_20)
        ox, oy = self.game.refresh_origin()
        before = Screen()
        self.expect_cells(before, [(2, 2)], flagged_cell_20)
        self.expect_cells(before, [(1, 1)], closed_cell_20)
        cover = subprocess.Popen(["xmessage", "-name", "cover", "-title", "cover", "-geometry",
                                  "300x300+%d+%d" % (ox - 20, oy + 20), "cover"], env=ENV)
        try:
            wait_until(lambda: windows_named("^cover$"), what="the covering window")
            time.sleep(0.4)
            covered = Screen()
            self.assertNotEqual(covered.at(ox + 30, oy + 49), before.at(ox + 30, oy + 49), "the board is covered")
        finally:
            cover.kill()
            cover.wait()
        time.sleep(0.5)
        # Minimised and restored: the window system has the whole window painted anew.
        run("xdotool", "windowminimize", "--sync", str(self.game.wid))
        run("xdotool", "windowactivate", "--sync", str(self.game.wid))
        time.sleep(0.5)
        after = Screen()
        for y in range(39, 219):
            for x in range(180):
                self.assertEqual(after.at(ox + x, oy + y), before.at(ox + x, oy + y), "pixel %d,%d" % (x, y))


class Msaa(GameCase):
    """What a screen reader reads of each window of the Windows program, through MSAA from another
    program (tests/win32_msaa_reader.cpp), as the player moves through it."""

    STATIC, PUSHBUTTON, TEXT = 41, 43, 42  # ROLE_SYSTEM_…
    FOCUSED, READONLY, FOCUSABLE = 0x4, 0x40, 0x100000  # STATE_SYSTEM_…

    def setUp(self):
        if not WINE:
            self.skipTest("MSAA is the Windows program's; the Qt build has its own reader (test_atspi.py)")
        super().setUp()

    def read(self, title):
        """One entry per control of the window: its role, name, value and state."""
        reader = os.path.join(os.path.dirname(BINARY), "tests", "msaa_reader.exe")
        out = run("wine", reader, title)
        lines = []
        for line in out.splitlines():
            if line.startswith("role="):
                fields = dict(f.split("=", 1) for f in line.split("\t"))
                lines.append((int(fields["role"]), fields["name"], fields["value"], int(fields["state"], 16)))
        return lines

    def named(self, lines, role):
        return [(name, value) for r, name, value, _ in lines if r == role]

    def test_the_main_window_s_counters_and_button(self):
        self.game.new_game()
        lines = wait_until(lambda: (lambda l: ("13", "") in self.named(l, self.STATIC) and l)(self.read(TITLE)),
                           what="the mine counter read as 13")
        self.assertEqual(sorted(self.named(lines, self.STATIC)), [("0", ""), ("13", "")])
        self.assertEqual(self.named(lines, self.PUSHBUTTON), [("Новая игра", "")])
        self.assertTrue(all(state & self.READONLY for r, _, _, state in lines if r == self.STATIC))
        self.assertFalse([state for r, _, _, state in lines if r == self.PUSHBUTTON][0] & self.FOCUSABLE,
                         "the speed button takes no focus")

    def test_the_settings_boxes_are_edits_named_by_their_labels(self):
        dialog = self.open_dialog()
        lines = self.read("Настроить доску")
        self.assertEqual(sorted(self.named(lines, self.TEXT)),
                         [("Количество клеток:", "9"), ("Количество мин:", "13"), ("Размер клетки:", "20")])
        self.assertEqual(sorted(n for n, _ in self.named(lines, self.STATIC)),
                         ["Количество клеток:", "Количество мин:", "Размер клетки:"])
        # OK and Отмена are the platform's own buttons, named by the platform; Wine 8 gives them the
        # client role where Windows gives the push button's, so only their names are checked here.
        self.assertLessEqual({"OK", "Отмена"}, {name for _, name, _, _ in lines})
        # The labels, like the platform's, take no focus.
        self.assertTrue(all(not state & self.FOCUSABLE for r, _, _, state in lines if r == self.STATIC))
        self.type_into_box(dialog, 62, "12")
        lines = wait_until(lambda: (lambda l: ("Количество мин:", "12") in self.named(l, self.TEXT) and l)(
            self.read("Настроить доску")), what="the typed value")
        focused = [name for r, name, _, state in lines if state & self.FOCUSED]
        self.assertEqual(focused, ["Количество мин:"])
        run("xdotool", "key", "Escape")
        wait_until(lambda: not windows_named("^Настроить доску$"), what="the dialog to close")

    def test_the_about_box_s_labels(self):
        self.game.menu(2, 1)
        about = "Об игре 'Kelmora Сапёр'"
        wid = wait_until(lambda: (windows_named("^" + about + "$") or [None])[0], what="the About box")
        wait_until(lambda: active_window() == wid, what="the About box to take the focus")
        names = [n for n, _ in self.named(self.read(about), self.STATIC)]
        for line in ("Kelmora Сапёр", "Версия 1.0", "Kelmora Сапёр - игра в сапёра.", "(c) 2026 Kelmora"):
            self.assertIn(line, names)
        run("xdotool", "key", "Return")
        wait_until(lambda: not windows_named("^" + about + "$"), what="the About box to close")


class NoDisplay(unittest.TestCase):
    """With nowhere to show a window, the program says what is missing in one line and ends with status 1."""

    def start_without_display(self, **env):
        import resource
        # Free: neither a socket file nor an abstract socket of that name (which a server in
        # another mount namespace, a container's or a chroot's neighbour, would hold).
        with open("/proc/net/unix") as f:
            listening = f.read()
        free = next(n for n in range(99, 200) if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                    and "@/tmp/.X11-unix/X%d\n" % n not in listening)
        base = {k: v for k, v in ENV.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        base.update({k: v.replace(":FREE", ":%d" % free) for k, v in env.items()})
        folder = tempfile.mkdtemp(prefix="kelmora-nodisplay-")
        # Cores allowed, so that an abort would leave one here.
        proc = subprocess.run([BINARY], env=base, cwd=folder, capture_output=True, text=True, timeout=30,
                              preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2))
        cores = [f for f in os.listdir(folder) if f.startswith("core")]
        shutil.rmtree(folder)
        return proc, cores, free

    def test_each_missing_display_is_named(self):
        cases = (({}, "kelmora-saper: no display: set DISPLAY or WAYLAND_DISPLAY\n"),
                 ({"DISPLAY": ":FREE"}, "kelmora-saper: cannot open display ':FREE'\n"),
                 ({"DISPLAY": ENV["DISPLAY"], "QT_QPA_PLATFORM": "bogus"},
                  "kelmora-saper: cannot start the window system 'bogus'\n"))
        for env, message in cases:
            with self.subTest(env=env):
                proc, cores, free = self.start_without_display(**env)
                self.assertEqual(proc.returncode, 1, "ended by a signal?" if proc.returncode < 0 else proc.stderr)
                self.assertEqual(proc.stderr, message.replace(":FREE", ":%d" % free))
                self.assertEqual(cores, [])


class Stress(GameCase):
    """A press right after the settings dialog closes, many times over with every core busy:
    a lost press shows as a board that stays covered, and is told apart from a slow one
    by a second press at the same cell."""

    def test_a_press_after_a_modal_window_closes_is_taken(self):
        if not STRESS:
            self.skipTest("a stress run is asked for with --stress N")
        lost, slow = [], []
        every = [(x, y) for x in range(1, 10) for y in range(1, 10)]
        with Busy(BUSY or os.cpu_count()):
            for round_ in range(STRESS):
                self.settings(mines="0")
                started = time.time()
                self.game.press(5, 5)
                try:
                    self.expect_cells(None, every, opened_cell)
                    slow.append(time.time() - started)
                except AssertionError:
                    lost.append(round_)
                    self.game.press(5, 5)
                    self.expect_cells(None, every, opened_cell)
                print("round %d: %d lost" % (round_ + 1, len(lost)), file=sys.stderr, flush=True)
        slow.sort()
        print("\n%d rounds under %s: %d presses lost (%s); press to opened board median %.2f s, slowest %.2f s" %
              (STRESS, WM, len(lost), lost, slow[len(slow) // 2] if slow else 0, slow[-1] if slow else 0),
              file=sys.stderr)
        self.assertEqual(lost, [], "presses right after the dialog closed were lost")


class Session(GameCase):
    """What the game runs as: on an X server wherever one answers, a Wayland session's too."""

    def test_runs_on_the_x_server(self):
        self.assertEqual(self.game.toolkit_platform(), ["xcb"])
        self.assertTrue(self.game.wid)


MOTIF_FUNC_ALL, MOTIF_FUNC_RESIZE, MOTIF_FUNC_MINIMIZE, MOTIF_FUNC_MAXIMIZE = 1, 2, 8, 16
MOTIF_DECOR_ALL, MOTIF_DECOR_RESIZEH, MOTIF_DECOR_MINIMIZE, MOTIF_DECOR_MAXIMIZE = 1, 4, 32, 64


class Placement(GameCase):
    """Where the windows land and what their frames offer; run under every window manager."""

    def setUp(self):
        self.game = None

    def start(self):
        if self.game:
            self.game.close()
        self.game = Game()
        return self.game

    def check_every_centring(self, starts):
        for n in range(1, starts + 1):
            game = self.start()
            self.expect_centred(game.wid, "the start window (start %d)" % n)
            game.new_game()
            self.wait_client(180)
            self.expect_centred(game.wid, "the first new game (start %d)" % n)
        self.game.menu(1, 2)  # Доска → Средняя
        self.wait_client(400)
        self.expect_centred(self.game.wid, "the preset board")
        dialog = self.open_dialog()
        self.expect_centred(dialog, "the settings dialog")
        self.type_into_box(dialog, 28, "9")
        run("xdotool", "key", "Return")
        self.wait_client(180)
        self.expect_centred(self.game.wid, "the new game from the dialog")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^Об игре 'Kelmora Сапёр'$") or [None])[0], what="the About box")
        self.expect_centred(about, "the About box")
        run("xdotool", "key", "Return")
        wait_until(lambda: not windows_named("^Об игре 'Kelmora Сапёр'$"), what="the About box to close")

    def test_centred_at_every_scale(self):
        # The toolkit's pixels are the scale factor's multiple of the screen's; the frame is in the screen's.
        for factor in ("1", "1.25", "1.5", "2"):
            with self.subTest(scale=factor):
                if self.game:
                    self.game.close()
                self.game = Game(panel=False, QT_SCALE_FACTOR=factor)
                self.expect_centred(self.game.wid, "the start window at scale %s" % factor)
                x, y, width, h = geometry(self.game.wid)
                # Новая игра, 20 pixels of the toolkit's below the 18 of the menu bar, scaled
                run("xdotool", "mousemove", str(x + int(116 * float(factor))), str(y + int(38 * float(factor))),
                    "click", "1")
                wait_until(lambda: geometry(self.game.wid)[2] != width, what="the new game's width")
                self.expect_centred(self.game.wid, "the first new game at scale %s" % factor)

    def test_the_player_s_move_is_kept(self):
        game = self.start()
        game.new_game()
        self.wait_client(180)
        x, y, w, h = settled_frame(game.wid)  # held still for half a second: well within the old settling time
        if WM == "none":
            run("xdotool", "windowmove", str(game.wid), str(x + 100), str(y + 60))
        else:
            left, right, top, bottom = frame_extents(game.wid)
            grab = (x + w // 2, y + top // 2)  # the title bar
            run("xdotool", "mousemove", str(grab[0]), str(grab[1]), "mousedown", "1")
            for step in range(1, 11):
                run("xdotool", "mousemove", str(grab[0] + 10 * step), str(grab[1] + 6 * step))
            run("xdotool", "mouseup", "1")
        moved = settled_frame(game.wid, still=1.0)
        # Some managers start a drag only past a threshold, so it lands a little short.
        self.assertLessEqual(abs(moved[0] - x - 100) + abs(moved[1] - y - 60), 20,
                             "at %s, not where the player put it (%d, %d), under %s" % (
                                 moved[:2], x + 100, y + 60, WM))
        game.new_game()
        wait_until(lambda: settled_frame(game.wid)[:2] != moved[:2], what="the next new game to move the window")
        self.expect_centred(game.wid, "the new game after the move")

    def test_centred_on_a_quiet_machine(self):
        self.check_every_centring(starts=2)

    def test_centred_with_every_core_busy(self):
        with Busy(BUSY or os.cpu_count()):
            self.check_every_centring(starts=2)

    def expect_frame_offers(self, wid, what, minimise):
        actions = window_property(wid, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            self.assertNotIn("_NET_WM_ACTION_" + action, actions, "%s under %s" % (what, WM))
        # openbox lets every dialog minimise, whatever its hints say.
        if WM != "none" and not (WM == "openbox" and not minimise):
            self.assertEqual("_NET_WM_ACTION_MINIMIZE" in actions, minimise, "%s under %s" % (what, WM))
        flags, functions, decorations = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", window_property(
            wid, "_MOTIF_WM_HINTS"))[:3]]
        self.assertEqual(flags & 3, 3, what)
        self.assertEqual(functions & (MOTIF_FUNC_ALL | MOTIF_FUNC_RESIZE | MOTIF_FUNC_MAXIMIZE), 0, what)
        self.assertEqual(decorations & (MOTIF_DECOR_ALL | MOTIF_DECOR_RESIZEH | MOTIF_DECOR_MAXIMIZE), 0, what)
        self.assertEqual(bool(functions & MOTIF_FUNC_MINIMIZE), minimise, what)
        self.assertEqual(bool(decorations & MOTIF_DECOR_MINIMIZE), minimise, what)

    def test_frames_offer_only_what_the_windows_can_do(self):
        game = self.start()
        settled_frame(game.wid)
        self.expect_frame_offers(game.wid, "the main window", minimise=True)
        dialog = self.open_dialog()
        self.expect_frame_offers(dialog, "the settings dialog", minimise=False)
        run("xdotool", "key", "Escape")
        wait_until(lambda: not windows_named("^Настроить доску$"), what="the dialog to close")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^Об игре 'Kelmora Сапёр'$") or [None])[0], what="the About box")
        wait_until(lambda: active_window() == about, what="the About box to take the focus")
        self.expect_frame_offers(about, "the About box", minimise=False)
        run("xdotool", "key", "Return")


class HighDensity(GameCase):
    """The Windows program at a high pixel density (Wine's LogPixels). The layout is in
    pixels, so every size holds as at 96; the menu bar's text grows and may wrap onto
    more rows, which the window makes up for. Across, the window stands centred; down,
    Wine measures its own caption, taller at this density than the window manager's,
    so the check is across only."""

    def setUp(self):
        if not WINE_DPI:
            self.skipTest("a pass of its own: --wine-dpi with the Windows program")
        super().setUp()

    def test_sizes_hold_and_the_board_plays(self):
        self.assertEqual(self.game.client_size(), (231, 292))
        self.game.new_game()
        self.wait_client(180)
        self.assertEqual(self.game.client_size(), (180, 219))
        x, y, w, h = settled_frame(self.game.wid)
        self.assertEqual(x, max((SCREEN_W - w) // 2, 0), "the new game is not centred across")
        self.expect_cells(None, self.all_cells(), closed_cell_20)
        self.game.press(5, 5, button=3)
        self.expect_cells(None, [(5, 5)], flagged_cell_20)


class VirtualDesktop(unittest.TestCase):
    """The Windows program in Wine's virtual desktop: one X window holds a desktop of its
    own, in which Wine draws the program's windows, frames and menus itself. The program
    knows only that desktop: its size is the screen it centres on."""

    WIDTH, HEIGHT = 800, 600

    def setUp(self):
        if not WINE_DESKTOP:
            self.skipTest("a pass of its own: --wine-desktop with the Windows program")
        self.proc = subprocess.Popen(["wine", "explorer", "/desktop=kelmora,%dx%d" % (self.WIDTH, self.HEIGHT),
                                      BINARY], env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.desktop = wait_until(lambda: (windows_named("Wine desktop$") or [None])[0], timeout=60,
                                  what="the virtual desktop")
        self.assertEqual(geometry(self.desktop)[2:], (self.WIDTH, self.HEIGHT))

    def tearDown(self):
        subprocess.run(["wineserver", "-k"], env=ENV, check=False, stderr=subprocess.DEVNULL)
        self.proc.wait(timeout=30)

    def client(self, width):
        """The client area's top-left on the screen: the panel's bevel, a white line as wide as the area."""
        dx, dy, w, h = geometry(self.desktop)
        shot = Screen()
        for y in range(dy, dy + h - 1):
            x = dx
            while x < dx + w:
                if shot.at(x, y) != WHITE:
                    x += 1
                    continue
                start = x
                while x < dx + w and shot.at(x, y) == WHITE:
                    x += 1
                if x - start in (width - 1, width) and shot.at(start + 2, y + 1) != WHITE and \
                        shot.at(start + width // 2, y + 1) == FACE:
                    return start, y
        return None

    def expect_centred(self, width, what):
        # The frame Wine draws is as wide on the left as on the right: a window centred
        # by its outer frame has its client area centred too, to the pixel.
        left, top = wait_until(lambda: self.client(width), timeout=20, what="the client area of %s" % what)
        dx = geometry(self.desktop)[0]
        self.assertEqual(left - dx, (self.WIDTH - width) // 2, "%s is not centred in the desktop" % what)
        return left, top

    def test_centred_in_the_desktop_and_played(self):
        left, top = self.expect_centred(231, "the start window")
        run("xdotool", "mousemove", str(left + 115), str(top + 20), "click", "1")  # Новая игра
        left, top = self.expect_centred(180, "the first new game")
        shot = Screen()
        for cy in (1, 9):
            for cx in (1, 9):
                x0, y0 = left + (cx - 1) * 20, top + 39 + (cy - 1) * 20
                self.assertEqual([[shot.at(x0 + i, y0 + j) for i in range(20)] for j in range(20)],
                                 [[closed_cell_20(i, j) for i in range(20)] for j in range(20)],
                                 "cell %d,%d is not closed" % (cx, cy))
        x0, y0 = left + 4 * 20, top + 39 + 4 * 20
        run("xdotool", "mousemove", str(x0 + 10), str(y0 + 10), "click", "3")
        flagged = [[flagged_cell_20(i, j) for i in range(20)] for j in range(20)]
        wait_until(lambda: [[Screen().at(x0 + i, y0 + j) for i in range(20)] for j in range(20)] == flagged,
                   what="the flag on cell 5,5")


MADE_FOLDERS = []  # the run's own temporary folders, removed at its end


def made_folder(prefix):
    MADE_FOLDERS.append(tempfile.mkdtemp(prefix=prefix))
    return MADE_FOLDERS[-1]


def start_mutter():
    """GNOME's compositor, headless, with its X server (Xwayland) beside it, as in a GNOME session."""
    global ROOTLESS
    ROOTLESS = True
    # Xwayland's sockets: mutter refuses a folder that not every user may write to.
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    if os.stat("/tmp/.X11-unix").st_mode & 0o1777 != 0o1777:
        os.chmod("/tmp/.X11-unix", 0o1777)
    runtime = made_folder("kelmora-e2e-mutter-")
    env_file = os.path.join(runtime, "session.env")
    session_env = dict(ENV, XDG_RUNTIME_DIR=runtime, XDG_SESSION_TYPE="wayland")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"):
        session_env.pop(name, None)
    # mutter starts the command once its X server is up, with the session's variables set.
    child = "import os, sys, time\nopen(sys.argv[1] + '.tmp', 'w').write(repr(dict(os.environ)))\n" \
            "os.rename(sys.argv[1] + '.tmp', sys.argv[1])\ntime.sleep(86400)"
    proc = subprocess.Popen(["dbus-run-session", "--", "mutter", "--wayland", "--headless", "--virtual-monitor",
                             "%dx%d" % (SCREEN_W, SCREEN_H), "--", sys.executable, "-c", child, env_file],
                            env=session_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    wait_until(lambda: os.path.exists(env_file), what="mutter and its X server", timeout=30)
    with open(env_file) as f:
        started = eval(f.read())
    ENV.clear()
    ENV.update(session_env)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
        ENV[name] = started[name]
    wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root", check=False),
               what="the window manager", timeout=20)
    return proc


def start_display():
    if WM == "mutter":
        return start_mutter(), None
    # -noreset: with no window manager the game is at times the server's only client, and a server that
    # resets when its last client leaves refuses the next game's connection while it does.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
                             "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = xvfb.stdout.readline().decode().strip()
    ENV["DISPLAY"] = ":" + display
    ENV.pop("QT_QPA_PLATFORM", None)
    if "XDG_RUNTIME_DIR" not in ENV:
        ENV["XDG_RUNTIME_DIR"] = made_folder("kelmora-e2e-")
    if WM == "none":
        return xvfb, None
    wm = subprocess.Popen([WM], env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root", check=False),
               what="the window manager", timeout=20)
    return xvfb, wm


def main():
    global BINARY, SCREENSHOT, WM, BUSY, WINE, WINE_DESKTOP, WINE_DPI, STRESS
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--screenshot", help="also save a screenshot of a game in play here")
    parser.add_argument("--wm", default=WM, help="the window manager: openbox, icewm, fluxbox, metacity or none; "
                        "or mutter, a headless GNOME Wayland session with its X server")
    parser.add_argument("--only-placement", action="store_true", help="run only the placement and frame checks")
    parser.add_argument("--busy", type=int, help="busy loops beside the busy placement check and the stress run")
    parser.add_argument("--stress", type=int, default=0,
                        help="run only the stress run: this many presses right after the settings dialog closes")
    parser.add_argument("--wine-dpi", type=int, help="the pixel density Wine reports to the Windows program")
    parser.add_argument("--wine-desktop", action="store_true",
                        help="run the Windows program in Wine's virtual desktop (its own pass)")
    args, rest = parser.parse_known_args()
    BINARY = os.path.abspath(args.binary)
    WINE = BINARY.endswith(".exe")
    SCREENSHOT = args.screenshot
    WM, BUSY, STRESS = args.wm, args.busy, args.stress
    tools = ["Xvfb", "xdotool", "xwininfo", "xprop", "import", "xclip", "xmessage", "wmctrl"] + ([WM] if WM != "none" else [])
    for tool in tools:
        if not shutil.which(tool):
            sys.exit("missing tool: " + tool)
    if args.wine_dpi:
        WINE_DPI = args.wine_dpi
        rest = rest + ["HighDensity"]
    if args.wine_desktop:
        WINE_DESKTOP = True
        rest = rest + ["VirtualDesktop"]
    if STRESS:
        rest = rest + ["Stress"]
    if args.only_placement:
        rest = rest + ["Placement", "Session"]
    if WM == "mutter" and not rest:
        # One pass of what a Wayland session changes: where the windows land, their frames, a game.
        rest = ["Session", "Placement.test_centred_on_a_quiet_machine",
                "Placement.test_frames_offer_only_what_the_windows_can_do", "E2E.test_start_window",
                "E2E.test_left_press_opens_and_right_press_flags"]
    xvfb, wm = start_display()
    if WINE:
        # A prefix of the run's own, made before the first game so that no game waits for it.
        ENV.update(WINEPREFIX=tempfile.mkdtemp(prefix="kelmora-wine-"), WINEDEBUG=os.environ.get("E2E_WINEDEBUG", "-all"))
        subprocess.run(["wineboot", "-i"], env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300)
        if args.wine_dpi:
            # Where Wine keeps the screen's pixel density; read when the next program starts.
            for key in ("HKCU\\Control Panel\\Desktop", "HKCC\\Software\\Fonts"):
                subprocess.run(["wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                                str(args.wine_dpi), "/f"], env=ENV, check=True, timeout=120,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-k"], env=ENV, check=False, stderr=subprocess.DEVNULL)
    try:
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        if wm:
            wm.terminate()
        if WM == "mutter":
            os.killpg(xvfb.pid, 15)
        xvfb.terminate()
        if WINE:
            # The prefix is some 700 MB: it goes with the run.
            subprocess.run(["wineserver", "-k"], env=ENV, check=False, stderr=subprocess.DEVNULL)
            try:
                subprocess.run(["wineserver", "-w"], env=ENV, check=False, timeout=60)
            except subprocess.TimeoutExpired:
                pass
            shutil.rmtree(ENV["WINEPREFIX"], ignore_errors=True)
        for folder in MADE_FOLDERS:
            shutil.rmtree(folder, ignore_errors=True)
    # A failing subtest is reported on its own; count the tests it belongs to.
    failed = len({getattr(t, "test_case", t).id() for t, _ in result.failures + result.errors})
    skipped = len(result.skipped)
    print("%d passed, %d failed, %d skipped" % (result.testsRun - failed - skipped, failed, skipped))
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
