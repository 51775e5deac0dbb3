#!/usr/bin/env python3
"""End-to-end tests: the built game in a real X server with a window manager.

Input goes in only through the X server (xdotool's XTest pointer presses and key
strokes); results come out only through it (screenshots of the screen, window
names and geometry, the clipboard). Run with the path of the built executable:

    python3 tests/e2e/test_e2e.py --binary build/kelmora-saper [--wm icewm] [--only-placement] [--busy 20]

The whole suite runs under one window manager; the placement and frame checks
run under each of the others too, on a quiet machine and with busy loops on every core.

This file is the entry point: it reads the command line into the harness's
configuration (harness.py), starts the display (display.py) and runs the suites,
one file each (suite_*.py), which drive the game through game.py.
"""

import argparse
import os
import shutil
import sys
import unittest

from display import HIGH_CONTRAST, end_wine_prefix, start_display, start_wine_prefix
from harness import config, remove_made_folders
from suite_e2e import E2E  # noqa: F401
from suite_high_density import HighDensity  # noqa: F401
from suite_msaa import Msaa  # noqa: F401
from suite_no_display import NoDisplay  # noqa: F401
from suite_placement import Placement  # noqa: F401
from suite_scheme import SystemScheme  # noqa: F401
from suite_session import Session  # noqa: F401
from suite_stress import Stress  # noqa: F401
from suite_virtual_desktop import VirtualDesktop  # noqa: F401


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--screenshot", help="also save a screenshot of a game in play here")
    parser.add_argument("--wm", default=config.wm, help="the window manager: openbox, icewm, fluxbox, metacity or none; "
                        "or mutter, a headless GNOME Wayland session with its X server")
    parser.add_argument("--only-placement", action="store_true", help="run only the placement and frame checks")
    parser.add_argument("--busy", type=int, help="busy loops beside the busy placement check and the stress run")
    parser.add_argument("--stress", type=int, default=0,
                        help="run only the stress run: this many presses right after the settings dialog closes")
    parser.add_argument("--wine-dpi", type=int, help="the pixel density Wine reports to the Windows program")
    parser.add_argument("--wine-scheme", action="store_true",
                        help="run the Windows program under a high-contrast scheme in the prefix's registry (its own pass)")
    parser.add_argument("--wine-desktop", action="store_true",
                        help="run the Windows program in Wine's virtual desktop (its own pass)")
    args, rest = parser.parse_known_args()
    config.binary = os.path.abspath(args.binary)
    config.wine = config.binary.endswith(".exe")
    config.screenshot = args.screenshot
    config.wm, config.busy, config.stress = args.wm, args.busy, args.stress
    tools = ["Xvfb", "xdotool", "xwininfo", "xprop", "import", "xclip", "xmessage", "wmctrl"] + ([config.wm] if config.wm != "none" else [])
    for tool in tools:
        if not shutil.which(tool):
            sys.exit("missing tool: " + tool)
    if args.wine_dpi:
        config.wine_dpi = args.wine_dpi
        rest = rest + ["HighDensity"]
    if args.wine_scheme:
        config.wine_scheme = HIGH_CONTRAST
        rest = rest + ["SystemScheme"]
    if args.wine_desktop:
        config.wine_desktop = True
        rest = rest + ["VirtualDesktop"]
    if config.stress:
        rest = rest + ["Stress"]
    if args.only_placement:
        rest = rest + ["Placement", "Session"]
    if config.wm == "mutter" and not rest:
        # One pass of what a Wayland session changes: where the windows land, their frames, a game.
        rest = ["Session", "Placement.test_centred_on_a_quiet_machine",
                "Placement.test_frames_offer_only_what_the_windows_can_do", "E2E.test_start_window",
                "E2E.test_left_press_opens_and_right_press_flags"]
    xvfb, wm = start_display()
    if config.wine:
        start_wine_prefix(args.wine_dpi, config.wine_scheme)
    try:
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        if wm:
            wm.terminate()
        if config.wm == "mutter":
            os.killpg(xvfb.pid, 15)
        xvfb.terminate()
        if config.wine:
            end_wine_prefix()
        remove_made_folders()
    # A failing subtest is reported on its own; count the tests it belongs to.
    failed = len({getattr(t, "test_case", t).id() for t, _ in result.failures + result.errors})
    skipped = len(result.skipped)
    print("%d passed, %d failed, %d skipped" % (result.testsRun - failed - skipped, failed, skipped))
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
