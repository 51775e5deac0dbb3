"""The Windows program at a high pixel density."""

from board import PANEL, START_CLIENT, closed_cell, flagged_cell
from display import SCREEN_W, Screen, geometry, key, settled_frame, windows_named
from game import ABOUT, SETTINGS, GameCase
from harness import config, run, wait_until


class HighDensity(GameCase):
    """The Windows program at a high pixel density (Wine's LogPixels): every window at
    dpi / 96 times its layout's size, as the platform's own dialogs grow, the board drawn
    as sharp as at 96 (each of its pixels a block of whole screen pixels), and a press
    reaching the cell it visibly hits. Across, the window stands centred; down, Wine
    measures its own caption, taller at this density than the window manager's, so the
    check is across only."""

    def setUp(self):
        if not config.wine_dpi:
            self.skipTest("a pass of its own: --wine-dpi with the Windows program")
        super().setUp()

    def scaled(self, v):
        """A layout length at the density, rounded as the platform's MulDiv rounds."""
        return (v * config.wine_dpi + 48) // 96

    def cell_shows(self, shot, origin, cx, cy, pattern):
        """Cell (cx, cy) at the density: each screen pixel shows the layout pixel it falls in."""
        ox, oy = origin
        top = oy + self.scaled(PANEL + (cy - 1) * 20)
        left = ox + self.scaled((cx - 1) * 20)
        side = self.scaled(20)
        return all(shot.at(left + i, top + j) == pattern(i * 96 // config.wine_dpi, j * 96 // config.wine_dpi)
                   for j in range(side) for i in range(side))

    def test_the_windows_scale_and_the_board_plays(self):
        self.assertEqual(self.game.client_size(), (self.scaled(START_CLIENT[0]), self.scaled(START_CLIENT[1])))
        self.game.click_client(self.scaled(116), self.scaled(20))  # Новая игра
        wait_until(lambda: self.game.client_size()[0] == self.scaled(180), what="the scaled board")
        self.assertEqual(self.game.client_size(), (self.scaled(180), self.scaled(219)))
        x, y, w, h = settled_frame(self.game.wid)
        self.assertEqual(x, max((SCREEN_W - w) // 2, 0), "the new game is not centred across")
        origin = self.game.refresh_origin()
        shot = Screen()
        for cell in ((1, 1), (5, 5), (9, 9)):
            self.assertTrue(self.cell_shows(shot, origin, *cell, closed_cell), "cell %d,%d at the density" % cell)
        # A right press in the middle of cell (5, 5) as the screen shows it flags that cell only.
        ox, oy = origin
        self.game.point_at(ox + self.scaled(4 * 20 + 10), oy + self.scaled(PANEL + 4 * 20 + 10))
        run("xdotool", "click", "3")
        wait_until(lambda: self.cell_shows(Screen(), origin, 5, 5, flagged_cell), what="cell 5,5 flagged")
        shot = Screen()
        for cell in ((4, 5), (6, 5), (5, 4), (5, 6)):
            self.assertTrue(self.cell_shows(shot, origin, *cell, closed_cell), "cell %d,%d stays closed" % cell)

    def test_the_dialogs_scale(self):
        self.game.menu(1, 4)  # Доска → Настроить
        wid = wait_until(lambda: (windows_named("^" + SETTINGS + "$") or [None])[0], what="the settings dialog")
        wait_until(lambda: geometry(wid)[2] >= self.scaled(239), what="the scaled settings dialog")
        self.assertEqual(geometry(wid)[2], self.scaled(239))
        key("Escape")
        wait_until(lambda: not windows_named("^" + SETTINGS + "$"), what="the settings dialog to close")
        self.game.menu(2, 1)  # Справка → Об игре
        about = wait_until(lambda: (windows_named("^" + ABOUT + "$") or [None])[0], what="the About box")
        wait_until(lambda: geometry(about)[2] >= self.scaled(277), what="the scaled About box")
        self.assertEqual(geometry(about)[2], self.scaled(277))
        key("Return")
        wait_until(lambda: not windows_named("^" + ABOUT + "$"), what="the About box to close")
