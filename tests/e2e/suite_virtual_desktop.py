"""The Windows program in Wine's virtual desktop."""

import subprocess
import unittest

from board import CELL, FACE, START_CLIENT, WHITE, cell_origin, closed_cell, flagged_cell
from display import Screen, geometry, windows_named
from harness import config, run, wait_until


class VirtualDesktop(unittest.TestCase):
    """The Windows program in Wine's virtual desktop: one X window holds a desktop of its
    own, in which Wine draws the program's windows, frames and menus itself. The program
    knows only that desktop: its size is the screen it centres on."""

    WIDTH, HEIGHT = 800, 600

    def setUp(self):
        if not config.wine_desktop:
            self.skipTest("a pass of its own: --wine-desktop with the Windows program")
        self.proc = subprocess.Popen(["wine", "explorer", "/desktop=kelmora,%dx%d" % (self.WIDTH, self.HEIGHT),
                                      config.binary], env=config.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.desktop = wait_until(lambda: (windows_named("Wine desktop$") or [None])[0], timeout=60,
                                  what="the virtual desktop")
        self.assertEqual(geometry(self.desktop)[2:], (self.WIDTH, self.HEIGHT))

    def tearDown(self):
        subprocess.run(["wineserver", "-k"], env=config.env, check=False, stderr=subprocess.DEVNULL)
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
        left, top = self.expect_centred(START_CLIENT[0], "the start window")
        run("xdotool", "mousemove", str(left + 115), str(top + 20), "click", "1")  # Новая игра
        left, top = self.expect_centred(180, "the first new game")
        shot = Screen()
        for cy in (1, 9):
            for cx in (1, 9):
                x0, y0 = cell_origin((left, top), cx, cy)
                self.assertEqual([[shot.at(x0 + i, y0 + j) for i in range(CELL)] for j in range(CELL)],
                                 [[closed_cell(i, j) for i in range(CELL)] for j in range(CELL)],
                                 "cell %d,%d is not closed" % (cx, cy))
        x0, y0 = cell_origin((left, top), 5, 5)
        run("xdotool", "mousemove", str(x0 + 10), str(y0 + 10), "click", "3")
        flagged = [[flagged_cell(i, j) for i in range(CELL)] for j in range(CELL)]
        wait_until(lambda: [[Screen().at(x0 + i, y0 + j) for i in range(CELL)] for j in range(CELL)] == flagged,
                   what="the flag on cell 5,5")
