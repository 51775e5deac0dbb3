"""A press right after the settings dialog closes, many times over."""

import os
import sys
import time

from board import opened_cell
from display import Busy
from game import GameCase
from harness import config


class Stress(GameCase):
    """A press right after the settings dialog closes, many times over with every core busy:
    a lost press shows as a board that stays covered, and is told apart from a slow one
    by a second press at the same cell."""

    def test_a_press_after_a_modal_window_closes_is_taken(self):
        if not config.stress:
            self.skipTest("a stress run is asked for with --stress N")
        lost, slow = [], []
        every = [(x, y) for x in range(1, 10) for y in range(1, 10)]
        with Busy(config.busy or os.cpu_count()):
            for round_ in range(config.stress):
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
              (config.stress, config.wm, len(lost), lost, slow[len(slow) // 2] if slow else 0, slow[-1] if slow else 0),
              file=sys.stderr)
        self.assertEqual(lost, [], "presses right after the dialog closed were lost")
