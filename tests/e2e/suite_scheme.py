"""The Windows program under the player's colour scheme."""

from board import PANEL, START_CLIENT, closed_cell
from display import Screen, geometry
from game import Game, GameCase
from harness import config, run, wait_until


def rgb(text):
    return tuple(int(v) for v in text.split())


class SystemScheme(GameCase):
    """A high-contrast scheme set in the prefix's registry, as a player sets it: the
    panel, the counters and the button's caption in the scheme's colours, judged from
    the screen; the board in its classic picture."""

    def setUp(self):
        if not config.wine_scheme:
            self.skipTest("a pass of its own: --wine-scheme with the Windows program")
        # The panel is found by its classic bevel, which this scheme does not have: the
        # client area is the window's bottom, by the start size.
        self.game = Game(panel=False)

    def origin(self):
        x, y, w, h = geometry(self.game.wid)
        return x, y + h - START_CLIENT[1]

    def count(self, shot, x0, y0, w, h, colour):
        return sum(shot.at(x0 + i, y0 + j) == colour for j in range(h) for i in range(w))

    def test_the_windows_follow_it_and_the_board_stays_classic(self):
        scheme = {name: rgb(value) for name, value in config.wine_scheme.items()}
        ox, oy = wait_until(lambda: (lambda o: o if Screen().at(o[0] + 3, o[1] + 20) == scheme["ButtonFace"] else None)(
            self.origin()), what="the panel in the scheme's face")
        shot = Screen()
        self.assertEqual(shot.at(ox, oy), scheme["ButtonHilight"], "the panel's light edge")
        self.assertEqual(shot.at(ox + START_CLIENT[0] - 1, oy + 20), scheme["ButtonShadow"], "the panel's shadow edge")
        self.assertGreater(self.count(shot, ox + 8, oy + 8, 40, 22, scheme["WindowText"]), 0, "the mine counter's digits")
        # Новая игра: 73 x 27 at (80, 8); its caption in the scheme's button text on its face.
        self.assertGreater(self.count(shot, ox + 83, oy + 11, 67, 21, scheme["ButtonText"]), 20, "the button's caption")
        self.assertGreater(self.count(shot, ox + 83, oy + 11, 67, 21, scheme["ButtonFace"]), 200, "the button's face")
        self.game.point_at(ox + 116, oy + 20)
        run("xdotool", "click", "1")
        wait_until(lambda: geometry(self.game.wid)[2] == 180, what="the new board")
        x, y, w, h = geometry(self.game.wid)
        ox, oy = x, y + h - 219
        shows = lambda shot: all(shot.at(ox + i, oy + PANEL + j) == closed_cell(i, j) for j in range(20) for i in range(20))
        wait_until(lambda: shows(Screen()), what="cell 1,1 closed, in its classic picture")
