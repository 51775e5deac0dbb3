#!/usr/bin/python3
"""What a blind player hears: the game as Debian's Orca speaks it.

The game runs in a real X server with a window manager and its own D-Bus session,
beside Orca; the player walks through it with the keyboard (xdotool), and each
step is judged by the words Orca speaks, read from its debug log (its SPEECH
OUTPUT lines). Orca's speech goes to no synthesizer (-d speech): the log has it
all the same. Orca's own echo of the keys pressed is left out of what is compared.

    dbus-run-session -- /usr/bin/python3 tests/e2e/test_orca.py --binary build/kelmora-saper
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display import start_accessible_display  # noqa: E402
from game import ABOUT, SETTINGS, TITLE, GameCase  # noqa: E402
from harness import config, made_folder, remove_made_folders, run, wait_until  # noqa: E402

ORCA_LOG = None  # Orca's debug log, once it runs

# One utterance: its text runs over lines, indented, up to the voice that speaks it.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established'", re.S)


def log():
    with open(ORCA_LOG, encoding="utf-8", errors="replace") as f:
        return f.read()


def spoken():
    """Everything Orca has said so far, its key echo (a key's name and a space) left out."""
    said = [re.sub(r"\n\s+", "\n", m.group(1)) for m in UTTERANCE.finditer(log())]
    return [s for s in said if not s.endswith(" ")]


class Speech(GameCase):
    """A walk through each window, the words of each step as Orca says them."""

    def setUp(self):
        self.mark, start = len(spoken()), len(log())
        super().setUp()
        self.hear(TITLE + " frame.")
        # The player starts once the window is active, as Orca has heard.
        wait_until(lambda: "object:state-changed:active (1, 0, [frame | %s])" % TITLE in log()[start:],
                   what="the window to be active")
        # A key the game ignores, through the toolkit's path to the reader and back: the
        # toolkit's first such round may be late, and the key then arrives twice.
        run("xdotool", "key", "shift")
        wait_until(lambda: "PROCESS ATSPI_KEY_RELEASED_EVENT: 'Shift_L'" in log()[start:], what="Orca to hear a key")

    def hear(self, *words):
        """Waits until Orca has said these words since the last step, and nothing else."""
        def heard():
            said = spoken()[self.mark:]
            return said if said == list(words) else None
        try:
            wait_until(heard, timeout=10, what="Orca to say %r" % (words,))
        except AssertionError:
            self.fail("Orca said %r, not %r" % (spoken()[self.mark:], list(words)))
        self.mark += len(words)

    def step(self, keys, *words):
        run("xdotool", "key", *keys.split())
        self.hear(*words)

    def test_the_menus_are_read_item_by_item_and_the_window_when_they_are_left(self):
        self.step("alt", "Игра.")
        self.step("Right", "Доска.")
        self.step("Down", "Маленькая checked.")
        self.step("Escape", "Доска.")
        self.step("Escape", TITLE + " frame.")

    def test_the_settings_dialog_reads_each_box_by_its_label_and_a_bad_value_s_error(self):
        self.step("alt", "Игра.")
        self.step("Right", "Доска.")
        self.step("Down", "Маленькая checked.")
        self.step("Up", "Настроить.")
        self.step("Return", SETTINGS + " dialog.", "OK push button.")
        self.step("Tab", "Отмена push button.")
        # The first visit to each box says what it is, then its whole text selected.
        self.step("Tab", "Количество клеток: text.", "9 selected.")
        self.step("Tab", "Количество мин: text.", "13 selected.")
        run("xdotool", "type", "--delay", "30", "abc")
        self.step("Return", "alert Kelmora Сапёр.", "'abc' is not a valid integer value.", "OK push button.")
        self.step("Return", TITLE + " frame.")

    def test_the_about_box_is_read_whole_as_it_opens(self):
        self.step("alt", "Игра.")
        self.step("Right", "Доска.")
        self.step("Right", "Справка.")
        self.step("Down", "Об игре.")
        self.step("Return", ABOUT + " dialog Kelmora Сапёр\nВерсия 1.0\nКоманда Kelmora\nГоловоломка для\n"
                  "одного игрока\nСвободная программа на C++\nKelmora Сапёр - игра в сапёра.\n(c) 2026 Kelmora.",
                  "OK push button.")
        self.step("Return", TITLE + " frame.")

    def test_a_new_game_from_the_menu_is_heard(self):
        self.step("alt", "Игра.")
        self.step("Down", "Легко.")
        self.step("Return", TITLE + " frame.")


def start_orca():
    """Orca in a home of its own, its preferences there, once it has told the player it is on
    (with no speech, on the braille line)."""
    global ORCA_LOG
    home = made_folder("kelmora-orca-")
    ORCA_LOG = os.path.join(home, "orca.log")
    env = dict(config.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"))
    prefs = os.path.join(home, "prefs")
    os.makedirs(prefs)
    # Orca writes its log in blocks; the test reads it as it goes, a line at a time.
    with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
        f.write("import orca.debug\nif orca.debug.debugFile:\n    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
    orca = subprocess.Popen(["orca", "--disable", "speech", "--user-prefs", prefs,
                             "--debug-file", ORCA_LOG], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: os.path.exists(ORCA_LOG) and "BRAILLE LINE:  'Screen reader on.'" in log(), timeout=30,
               what="Orca to start")
    return orca


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    args, rest = parser.parse_known_args()
    if not shutil.which("orca"):
        sys.exit("missing tool: orca")
    xvfb, wm = start_accessible_display(args.binary)
    orca = None
    try:
        orca = start_orca()
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        if orca:
            orca.terminate()
            try:
                orca.wait(10)
            except subprocess.TimeoutExpired:
                orca.kill()
        if wm:
            wm.terminate()
        xvfb.terminate()
        if os.environ.get("KEEP_ORCA_LOG") and ORCA_LOG:
            shutil.copy(ORCA_LOG, os.environ["KEEP_ORCA_LOG"])
        remove_made_folders()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
