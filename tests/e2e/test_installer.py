#!/usr/bin/env python3
"""The Windows installer under Wine, as a player uses it: a silent install, the
installed program started from where it was put, a second install over the first,
and a silent removal that leaves no file, shortcut or registry entry behind.

Runs in a virtual X server with openbox and a Wine prefix of its own; judged from
the prefix's files, the live registry (exported through Wine's own reg tool) and
the game's window.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from display import start_display, window_property, windows_named
from harness import config, run, wait_until

SETUP = None
PRODUCT = "Kelmora Сапёр"
KEY = "KelmoraSaper"
FILES = {"kelmora-saper.exe", "LICENSE.txt", "uninstall.exe"}


def wine(*args, check=True, timeout=300):
    return subprocess.run(["wine", *args], env=config.env, check=check, timeout=timeout,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def drive_c():
    return os.path.join(config.env["WINEPREFIX"], "drive_c")


def install_dir():
    return os.path.join(drive_c(), "Program Files", PRODUCT)


def shortcuts():
    """Every shortcut of the product anywhere on the drive."""
    found = []
    for folder, _, names in os.walk(drive_c()):
        found += [os.path.join(folder, n) for n in names if n == PRODUCT + ".lnk"]
    return found


def run_command_line(command):
    """A command line as the list of installed programs holds it: a quoted program, then its arguments.
    Given as words of their own, Wine joins them with spaces and puts no quotes around them, so the
    uninstaller reads the rest of the line (_?=, unquoted, with its spaces) as it was written."""
    program, rest = re.fullmatch(r'"([^"]+)" (.*)', command).groups()
    return wine(program, *rest.split(" "), check=False)


def wait_for_the_removal():
    """Until the uninstaller, which runs on from a copy of itself, has done its last
    step: the folder goes first, then the shortcut, then the entry in the list of
    installed programs."""
    wait_until(lambda: not os.path.exists(install_dir()), timeout=60, what="the folder to go")
    wait_until(lambda: uninstall_entry() is None, timeout=60,
                   what="the entry in the list of installed programs to go")


def uninstall_entry():
    """The values of the product's entry in the list of installed programs, or None."""
    out = os.path.join(tempfile.mkdtemp(prefix="kelmora-reg-"), "software.reg")
    try:
        wine("reg", "export", "HKLM\\Software", out, "/y")
        with open(out, "rb") as f:
            text = f.read().decode("utf-16")
    finally:
        shutil.rmtree(os.path.dirname(out), ignore_errors=True)
    values, inside = None, False
    for line in text.splitlines():
        if line.startswith("["):
            inside = line.rstrip().endswith("\\Uninstall\\%s]" % KEY)
            if inside:
                values = {}
        elif inside and line.startswith('"'):
            name, value = line.split('"=', 1)
            values[unquote(name + '"')] = unquote(value) if value.startswith('"') else value
    return values


def unquote(text):
    """A quoted string of a registry export: \\ and \" are its escapes."""
    return re.sub(r'\\(.)', r'\1', text.strip()[1:-1])


class Installer(unittest.TestCase):
    def install(self):
        wine(SETUP, "/S")
        wait_until(lambda: os.path.isfile(os.path.join(install_dir(), "uninstall.exe")),
                       timeout=60, what="the installed files")

    def expect_installed(self):
        self.assertEqual(set(os.listdir(install_dir())), FILES)
        with open(os.path.join(install_dir(), "kelmora-saper.exe"), "rb") as f, \
                open(os.path.join(os.path.dirname(SETUP), "kelmora-saper.exe"), "rb") as built:
            self.assertEqual(f.read(), built.read(), "the installed program is not the one built")
        self.assertEqual(len(shortcuts()), 1, "one Start menu shortcut: %s" % shortcuts())
        self.assertIn(os.sep + "Programs" + os.sep, shortcuts()[0])
        entry = uninstall_entry()
        self.assertIsNotNone(entry, "no entry in the list of installed programs")
        where = "C:\\Program Files\\" + PRODUCT
        self.assertEqual(entry["DisplayName"], PRODUCT)
        self.assertEqual(entry["Publisher"], "Kelmora")
        self.assertEqual(entry["DisplayVersion"], VERSION)
        self.assertEqual(entry["DisplayIcon"], where + "\\kelmora-saper.exe,0")
        self.assertEqual(entry["UninstallString"], '"%s\\uninstall.exe"' % where)
        self.assertEqual(entry["QuietUninstallString"], '"%s\\uninstall.exe" /S _?=%s' % (where, where))
        size = int(entry["EstimatedSize"].split(":")[1], 16)  # dword:…, in KiB
        self.assertAlmostEqual(size, os.path.getsize(os.path.join(install_dir(), "kelmora-saper.exe")) / 1024,
                               delta=300)

    def start_the_installed_game(self):
        """The installed program, running with its window shown; and the window."""
        game = subprocess.Popen(["wine", os.path.join(install_dir(), "kelmora-saper.exe")], env=config.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wid = wait_until(lambda: (windows_named("^%s$" % PRODUCT) or [None])[0], timeout=60,
                                 what="the installed program's window")
        except AssertionError:
            game.kill()
            raise
        return game, wid

    def expect_the_program_starts(self):
        game, wid = self.start_the_installed_game()
        try:
            icon = wait_until(lambda: window_property(wid, "_NET_WM_ICON").strip() or None,
                                  what="the window's icon")
            self.assertIn("Icon (16 x 16)", icon)
            self.assertIn("Icon (32 x 32)", icon)
        finally:
            game.terminate()
            game.wait(timeout=30)

    def test_a_running_game_is_neither_replaced_nor_removed(self):
        self.install()
        installed = os.path.join(install_dir(), "kelmora-saper.exe")
        uninstaller = os.path.join(install_dir(), "uninstall.exe")
        game, _ = self.start_the_installed_game()
        try:
            os.utime(installed, (0, 0))
            status = wine(SETUP, "/S", check=False).returncode
            self.assertEqual(status, 2, "a silent install over the running game")
            self.assertEqual(os.path.getmtime(installed), 0, "the running game's program was replaced")
            quiet = uninstall_entry()["QuietUninstallString"]
            status = run_command_line(quiet).returncode
            self.assertEqual(status, 2, "the list's quiet removal of the running game")
            self.expect_installed()
            self.assertEqual(os.path.getmtime(installed), 0)

            # Asked, the player may decline to close the game: nothing changes either.
            before = set(windows_named("."))
            setup = subprocess.Popen(["wine", SETUP], env=config.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            try:
                question = wait_until(lambda: (sorted(set(windows_named(".")) - before) or [None])[0],
                                          timeout=60, what="the question to close the game")
            except AssertionError as e:
                raise AssertionError("%s; the installer %s; the windows: %s" % (
                    e, "still runs" if setup.poll() is None else "ended with %s" % setup.returncode,
                    run("xwininfo", "-root", "-tree", check=False))) from None
            self.assertRegex(run("xdotool", "getwindowname", str(question)), PRODUCT)
            run("xdotool", "windowactivate", "--sync", str(question), "key", "Escape")
            setup.wait(timeout=60)
            self.assertEqual(os.path.getmtime(installed), 0, "the declined install replaced the program")
            self.expect_installed()
        finally:
            game.terminate()
            game.wait(timeout=30)

        # Closed, the game is replaced and removed as usual.
        wait_until(lambda: wine(SETUP, "/S", check=False).returncode == 0, timeout=60,
                       what="the install once the game has ended")
        self.assertNotEqual(os.path.getmtime(installed), 0, "the program was not replaced")
        wine(uninstaller, "/S")
        wait_for_the_removal()

    def test_install_start_reinstall_remove(self):
        self.install()
        self.expect_installed()
        self.expect_the_program_starts()

        # Over the first: the same files, replaced in place, and still one entry of each.
        installed = os.path.join(install_dir(), "kelmora-saper.exe")
        os.utime(installed, (0, 0))
        self.install()
        wait_until(lambda: os.path.getmtime(installed) != 0, what="the program to be replaced")
        self.expect_installed()

        # The list's quiet removal ends once it has removed the game: its status says so, and what
        # it cannot remove while it runs (itself and the folder) goes once it has ended.
        self.assertEqual(run_command_line(uninstall_entry()["QuietUninstallString"]).returncode, 0)
        self.assertFalse(os.path.exists(installed), "the program is still there when the removal ended")
        self.assertIsNone(uninstall_entry(), "the entry is still there when the removal ended")
        wait_for_the_removal()
        # The plain /S copies itself away and runs on from there: wait for what it leaves.
        self.install()
        wine(os.path.join(install_dir(), "uninstall.exe"), "/S")
        wait_for_the_removal()
        self.assertEqual(shortcuts(), [], "shortcuts left behind")


def main():
    global SETUP, VERSION
    parser = argparse.ArgumentParser()
    parser.add_argument("--setup", required=True, help="the installer, beside the program it installs")
    args, rest = parser.parse_known_args()
    SETUP = os.path.abspath(args.setup)
    VERSION = os.path.basename(SETUP).split("-")[2]
    for tool in ("Xvfb", "openbox", "wine", "xdotool", "xprop"):
        if not shutil.which(tool):
            sys.exit("missing tool: " + tool)
    xvfb, wm = start_display()
    config.env.update(WINEPREFIX=tempfile.mkdtemp(prefix="kelmora-wine-"), WINEDEBUG="-all")
    try:
        subprocess.run(["wineboot", "-i"], env=config.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300)
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        subprocess.run(["wineserver", "-k"], env=config.env, check=False, stderr=subprocess.DEVNULL)
        time.sleep(1)
        shutil.rmtree(config.env["WINEPREFIX"], ignore_errors=True)
        wm.terminate()
        xvfb.terminate()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
