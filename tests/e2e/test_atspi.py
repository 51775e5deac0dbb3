#!/usr/bin/python3
"""What a screen reader gets from the game on Linux: the AT-SPI tree and its events.

The game runs in a real X server with a window manager and its own D-Bus session;
the player moves through each window with the keyboard (xdotool), and the test
reads what the accessibility bus says about every control, as a screen reader does.
Debian's python3-pyatspi brings the bindings, so this runs on Debian's own Python:

    dbus-run-session -- /usr/bin/python3 tests/e2e/test_atspi.py --binary build/kelmora-saper
"""

import argparse
import os
import sys
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board import PANEL  # noqa: E402
from display import start_accessible_display, windows_named  # noqa: E402
from game import ABOUT, SETTINGS, TITLE, GameCase  # noqa: E402
from harness import config, run, wait_until  # noqa: E402

BOARD = "Игровое поле"


def pump():
    """Lets the bus deliver what it holds: the events the test listens for."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what, timeout=10.0):
    def pumped():
        pump()
        return condition()
    return wait_until(pumped, timeout=timeout, what=what)


def children(acc):
    return [c for c in (acc.get_child_at_index(i) for i in range(acc.get_child_count())) if c is not None]


def walk(acc):
    yield acc
    for child in children(acc):
        yield from walk(child)


def has(acc, state):
    return acc.get_state_set().contains(state)


def text_of(acc):
    return Atspi.Text.get_text(acc, 0, -1) if "Text" in acc.get_interfaces() else None


def selection_of(acc):
    """The selected range, or None with nothing selected."""
    if Atspi.Text.get_n_selections(acc) == 0:
        return None
    selected = Atspi.Text.get_selection(acc, 0)
    return selected.start_offset, selected.end_offset


def replay(text, changes):
    """The text a listener rebuilds from what it was and the changes it heard."""
    for kind, at, count, data in changes:
        text = text[:at] + data + text[at:] if kind == "insert" else text[:at] + text[at + count:]
    return text


def describe(acc):
    return "[%s] %r" % (acc.get_role_name(), acc.get_name())


class Accessibility(GameCase):
    """Each window as the player moves through it, read from the accessibility bus."""

    def setUp(self):
        super().setUp()
        self.events = []
        self.listener = Atspi.EventListener.new(lambda event: self.events.append(
            (event.type, event.source, event.detail1, event.detail2, event.any_data)))
        for kind in ("object:text-changed", "object:text-caret-moved", "object:state-changed:focused"):
            self.listener.register(kind)
        self.app = wait_for(self.find_app, "the game on the accessibility bus")

    def tearDown(self):
        for kind in ("object:text-changed", "object:text-caret-moved", "object:state-changed:focused"):
            self.listener.deregister(kind)
        super().tearDown()

    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app.get_process_id() == self.game.proc.pid:
                app.set_cache_mask(Atspi.Cache.NONE)  # every read asks the game, not a copy
                return app
        return None

    def window(self, name):
        return wait_for(lambda: next((w for w in children(self.app) if w.get_name() == name), None),
                        "the window %r on the bus" % name)

    def find(self, root, role, name=None):
        return [a for a in walk(root) if a.get_role_name() == role and (name is None or a.get_name() == name)]

    def focused(self, root):
        return wait_for(lambda: next((a for a in walk(root) if has(a, Atspi.StateType.FOCUSED)), None),
                        "a focused control")

    def test_main_window_is_the_frame_with_its_board_and_counters(self):
        main = self.window(TITLE)
        self.assertEqual(main.get_role_name(), "frame")
        self.assertTrue(has(main, Atspi.StateType.ACTIVE))
        self.assertFalse(has(main, Atspi.StateType.MODAL))
        button = self.find(main, "push button", "Новая игра")
        self.assertEqual(len(button), 1, "the speed button")
        self.assertFalse(has(button[0], Atspi.StateType.FOCUSABLE), "the speed button takes no focus")
        self.assertEqual(self.find(main, "image", BOARD), [], "no board before the first game")
        self.game.new_game()
        # The counters are labels whose names are what they show: the mines left, then the clock.
        wait_for(lambda: [a.get_name() for a in self.find(main, "label")] == ["13", "0"], "the counters")
        board = wait_for(lambda: self.find(main, "image", BOARD), "the board")[0]
        extents = board.get_extents(Atspi.CoordType.SCREEN)
        ox, oy = self.game.refresh_origin()
        self.assertEqual((extents.x, extents.y, extents.width, extents.height), (ox, oy + PANEL, 180, 180))
        self.assertTrue(has(board, Atspi.StateType.SHOWING))

    def test_radio_items_say_which_one_is_checked(self):
        main = self.window(TITLE)

        def checked():
            return [i.get_name() for i in self.find(main, "menu item") if has(i, Atspi.StateType.CHECKED)]
        self.assertEqual(checked(), ["Маленькая"])
        self.game.menu(1, 2)  # Доска, Средняя
        wait_for(lambda: checked() == ["Средняя"], "the check to move to Средняя")
        self.game.menu(0, 3)  # Игра, Сложно: a group of its own
        wait_for(lambda: checked() == ["Сложно", "Средняя"], "Сложно to be checked beside Средняя")

    def test_settings_dialog_is_a_modal_dialog_whose_boxes_read_as_text(self):
        self.open_dialog()
        dialog = self.window(SETTINGS)
        self.assertEqual(dialog.get_role_name(), "dialog")
        self.assertTrue(has(dialog, Atspi.StateType.MODAL))
        self.assertTrue(has(dialog, Atspi.StateType.ACTIVE))
        boxes = self.find(dialog, "text")
        names = {b.get_name(): text_of(b) for b in boxes}
        self.assertEqual(names, {"Количество клеток:": "9", "Количество мин:": "13", "Размер клетки:": "20"})
        for box in boxes:
            self.assertIn("EditableText", box.get_interfaces(), describe(box))
            self.assertTrue(has(box, Atspi.StateType.EDITABLE), describe(box))
            self.assertTrue(has(box, Atspi.StateType.FOCUSABLE), describe(box))
        ok = self.focused(dialog)
        self.assertEqual((ok.get_role_name(), ok.get_name()), ("push button", "OK"))

        # Tab: the boxes come after the buttons; each one reached offers its whole text for replacing.
        run("xdotool", "key", "Tab", "Tab")
        wait_for(lambda: self.focused(dialog).get_name() == "Количество клеток:", "the focus on the first box")
        self.assertEqual(selection_of(self.focused(dialog)), (0, 1))
        del self.events[:]
        run("xdotool", "key", "Tab")
        wait_for(lambda: self.focused(dialog).get_name() == "Количество мин:", "the focus on the second box")
        mines = self.focused(dialog)
        self.assertEqual(selection_of(mines), (0, 2))
        wait_for(lambda: any(t == "object:state-changed:focused" and s.get_name() == "Количество мин:" and d == 1
                             for t, s, d, _, _ in self.events), "the focus event of the second box")

        # Typing replaces the selection; the bus hears what went and what came, and where the caret is.
        del self.events[:]
        run("xdotool", "type", "--delay", "30", "12")
        wait_for(lambda: text_of(mines) == "12", "the typed text")
        self.assertEqual(Atspi.Text.get_caret_offset(mines), 2)
        self.assertIsNone(selection_of(mines))
        wait_for(lambda: ("object:text-caret-moved", 2) in [(t, d) for t, _, d, _, _ in self.events],
                 "the caret's move")
        changes = [(t.split(":")[-1], d, n, data) for t, s, d, n, data in self.events
                   if t.startswith("object:text-changed") and s.get_name() == "Количество мин:"]
        self.assertEqual(replay("13", changes), "12", changes)
        self.assertEqual(changes[-1], ("insert", 1, 1, "2"))

        # The player moves the caret: the bus hears it, and the text stays.
        del self.events[:]
        run("xdotool", "key", "Home")
        wait_for(lambda: ("object:text-caret-moved", 0) in [(t, d) for t, _, d, _, _ in self.events],
                 "the caret's move to the start")
        self.assertEqual(text_of(mines), "12")

        run("xdotool", "key", "Escape")
        wait_until(lambda: not windows_named("^" + SETTINGS + "$"), what="the dialog to close")

    def test_about_box_is_a_dialog_described_by_its_lines(self):
        self.game.menu(2, 1)
        about = self.window(ABOUT)
        self.assertEqual(about.get_role_name(), "dialog")
        self.assertTrue(has(about, Atspi.StateType.MODAL))
        # Its text is its description, row by row; each line is a paragraph of it, not a loose label.
        lines = ["Kelmora Сапёр", "Версия 1.0", "Команда Kelmora", "Головоломка для", "одного игрока",
                 "Свободная программа на C++", "Kelmora Сапёр - игра в сапёра.", "(c) 2026 Kelmora"]
        self.assertEqual(about.get_description(), "\n".join(lines))
        self.assertEqual(sorted(a.get_name() for a in self.find(about, "paragraph")), sorted(lines))
        self.assertEqual(self.find(about, "label"), [])
        ok = self.focused(about)
        self.assertEqual((ok.get_role_name(), ok.get_name()), ("push button", "OK"))
        run("xdotool", "key", "Return")
        wait_until(lambda: not windows_named("^" + ABOUT + "$"), what="the About box to close")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    args, rest = parser.parse_known_args()
    xvfb, wm = start_accessible_display(args.binary)
    try:
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        if wm:
            wm.terminate()
        xvfb.terminate()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
