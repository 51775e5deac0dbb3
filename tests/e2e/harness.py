"""The end-to-end suites' harness: the run's configuration, commands and waits.

Every suite reads how it runs from `config`, which the entry point (test_e2e.py,
test_atspi.py) fills from its command line before the first test.
"""

import os
import shutil
import subprocess
import tempfile
import time


class Config:
    """How this run of the suites goes, and the game running now."""

    def __init__(self):
        self.binary = None  # the built program
        self.screenshot = None  # where to save a screenshot of a game in play, if anywhere
        self.wm = "openbox"  # or icewm, fluxbox, metacity, none; or mutter, a Wayland session with its X server
        self.rootless = False  # the X server has no picture of its root window
        self.wine = False  # the binary is the Windows program, run by Wine
        self.wine_desktop = False  # the Windows program in Wine's virtual desktop
        self.wine_dpi = None  # the pixel density Wine reports to the Windows program
        self.wine_scheme = None  # the system colours set in the prefix's registry, by name
        self.busy = None  # busy loops beside the placement checks; the number of cores if not given
        self.stress = 0  # rounds of the close-then-press stress run (--stress); none by default
        self.env = dict(os.environ)  # what every command of the run is started with
        # Wine's menu builder would put the installed game in the desktop's menu, pointing
        # at a prefix that goes with the run: every prefix of the tests goes without it.
        self.env["WINEDLLOVERRIDES"] = "winemenubuilder.exe=d"
        self.game = None  # the running game, whose windows make up a rootless screen


config = Config()


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True, env=config.env).stdout


def wait_until(condition, timeout=8.0, what="condition"):
    end = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


MADE_FOLDERS = []  # the run's own temporary folders, removed at its end


def made_folder(prefix):
    MADE_FOLDERS.append(tempfile.mkdtemp(prefix=prefix))
    return MADE_FOLDERS[-1]


def remove_made_folders():
    for folder in MADE_FOLDERS:
        shutil.rmtree(folder, ignore_errors=True)
