"""The Windows program at a high pixel density."""

from board import START_CLIENT, closed_cell, flagged_cell
from display import SCREEN_W, settled_frame
from game import GameCase
from harness import config


class HighDensity(GameCase):
    """The Windows program at a high pixel density (Wine's LogPixels). The layout is in
    pixels, so every size holds as at 96; the menu bar's text grows and may wrap onto
    more rows, which the window makes up for. Across, the window stands centred; down,
    Wine measures its own caption, taller at this density than the window manager's,
    so the check is across only."""

    def setUp(self):
        if not config.wine_dpi:
            self.skipTest("a pass of its own: --wine-dpi with the Windows program")
        super().setUp()

    def test_sizes_hold_and_the_board_plays(self):
        self.assertEqual(self.game.client_size(), START_CLIENT)
        self.game.new_game()
        self.wait_client(180)
        self.assertEqual(self.game.client_size(), (180, 219))
        x, y, w, h = settled_frame(self.game.wid)
        self.assertEqual(x, max((SCREEN_W - w) // 2, 0), "the new game is not centred across")
        self.expect_cells(None, self.all_cells(), closed_cell)
        self.game.press(5, 5, button=3)
        self.expect_cells(None, [(5, 5)], flagged_cell)
