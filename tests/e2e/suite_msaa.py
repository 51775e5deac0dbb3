"""What a screen reader reads of the Windows program through MSAA."""

import os

from display import active_window, key, windows_named
from game import GameCase, SETTINGS, TITLE
from harness import config, run, wait_until


class Msaa(GameCase):
    """What a screen reader reads of each window of the Windows program, through MSAA from another
    program (tests/win32_msaa_reader.cpp), as the player moves through it."""

    STATIC, PUSHBUTTON, TEXT = 41, 43, 42  # ROLE_SYSTEM_…
    FOCUSED, READONLY, FOCUSABLE = 0x4, 0x40, 0x100000  # STATE_SYSTEM_…

    def setUp(self):
        if not config.wine:
            self.skipTest("MSAA is the Windows program's; the Qt build has its own reader (test_atspi.py)")
        super().setUp()

    def read(self, title):
        """One entry per control of the window: its role, name, value and state."""
        reader = os.path.join(os.path.dirname(config.binary), "tests", "msaa_reader.exe")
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
        key("Escape")
        wait_until(lambda: not windows_named("^" + SETTINGS + "$"), what="the dialog to close")

    def test_the_about_box_s_labels(self):
        self.game.menu(2, 1)
        about = "Об игре 'Kelmora Сапёр'"
        wid = wait_until(lambda: (windows_named("^" + about + "$") or [None])[0], what="the About box")
        wait_until(lambda: active_window() == wid, what="the About box to take the focus")
        names = [n for n, _ in self.named(self.read(about), self.STATIC)]
        for line in ("Kelmora Сапёр", "Версия 1.0", "Kelmora Сапёр - игра в сапёра.", "(c) 2026 Kelmora"):
            self.assertIn(line, names)
        key("Return")
        wait_until(lambda: not windows_named("^" + about + "$"), what="the About box to close")
