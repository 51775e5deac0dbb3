"""Where the windows land and what their frames offer, under every window manager."""

import os
import re

from display import Busy, active_window, frame_extents, geometry, key, settled_frame, window_property, windows_named
from game import ABOUT, Game, GameCase, SETTINGS
from harness import config, run, wait_until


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
        key("Return")
        self.wait_client(180)
        self.expect_centred(self.game.wid, "the new game from the dialog")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^" + ABOUT + "$") or [None])[0], what="the About box")
        self.expect_centred(about, "the About box")
        key("Return")
        wait_until(lambda: not windows_named("^" + ABOUT + "$"), what="the About box to close")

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
        if config.wm == "none":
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
                                 moved[:2], x + 100, y + 60, config.wm))
        game.new_game()
        wait_until(lambda: settled_frame(game.wid)[:2] != moved[:2], what="the next new game to move the window")
        self.expect_centred(game.wid, "the new game after the move")

    def test_centred_on_a_quiet_machine(self):
        self.check_every_centring(starts=2)

    def test_centred_with_every_core_busy(self):
        with Busy(config.busy or os.cpu_count()):
            self.check_every_centring(starts=2)

    def expect_frame_offers(self, wid, what, minimise):
        actions = window_property(wid, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            self.assertNotIn("_NET_WM_ACTION_" + action, actions, "%s under %s" % (what, config.wm))
        # openbox lets every dialog minimise, whatever its hints say.
        if config.wm != "none" and not (config.wm == "openbox" and not minimise):
            self.assertEqual("_NET_WM_ACTION_MINIMIZE" in actions, minimise, "%s under %s" % (what, config.wm))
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
        key("Escape")
        wait_until(lambda: not windows_named("^" + SETTINGS + "$"), what="the dialog to close")
        self.game.menu(2, 1)
        about = wait_until(lambda: (windows_named("^" + ABOUT + "$") or [None])[0], what="the About box")
        wait_until(lambda: active_window() == about, what="the About box to take the focus")
        self.expect_frame_offers(about, "the About box", minimise=False)
        key("Return")
