#!/usr/bin/env python3
"""How long a huge paste takes in the Windows program under Wine: from Ctrl+V and
Return in the settings dialog's first box to the error box on the screen, which
quotes the whole pasted text. Prints the median of several runs per length, for
each program given (to compare two builds in one run on this machine).

    python3 bench/paste_under_wine.py build-windows/kelmora-saper.exe [other.exe ...] [--runs 3]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
import shutil

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import test_e2e as e2e  # noqa: E402


def one_paste(binary, count, limit):
    e2e.BINARY, e2e.WINE = binary, True
    game = e2e.Game()
    try:
        case = e2e.GameCase()
        case.game = game
        dialog = case.open_dialog()
        e2e.set_clipboard("7" * count)
        x, y, w, h = e2e.geometry(dialog)
        e2e.run("xdotool", "mousemove", str(x + 150), str(y + 38), "click", "1")
        start = time.time()
        e2e.run("xdotool", "key", "ctrl+a", "ctrl+v", "Return")
        try:
            e2e.wait_until(lambda: [v for v in e2e.windows_named("^" + e2e.TITLE + "$") if v != game.wid],
                           timeout=limit, what="the error box")
        except AssertionError:
            return None
        return time.time() - start
    finally:
        game.close()
        subprocess.run(["wineserver", "-k"], env=e2e.ENV, check=False, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--limit", type=float, default=120, help="seconds after which a paste counts as never done")
    args = parser.parse_args()
    xvfb, wm = e2e.start_display()
    e2e.ENV.update(WINEPREFIX=tempfile.mkdtemp(prefix="kelmora-wine-"), WINEDEBUG="-all")
    subprocess.run(["wineboot", "-i"], env=e2e.ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    try:
        for count in (40000, 1000000):
            for binary in args.binaries:
                times = [one_paste(os.path.abspath(binary), count, args.limit) for _ in range(args.runs)]
                done = [t for t in times if t is not None]
                median = "%.2f s" % statistics.median(done) if len(done) == len(times) else \
                    "not done within %d s in %d of %d runs" % (args.limit, len(times) - len(done), len(times))
                print("%-40s %9d characters: %s" % (binary, count, median), flush=True)
    finally:
        subprocess.run(["wineserver", "-k"], env=e2e.ENV, check=False, stderr=subprocess.DEVNULL)
        wm.terminate()
        xvfb.terminate()
        time.sleep(1)
        shutil.rmtree(e2e.ENV["WINEPREFIX"], ignore_errors=True)


if __name__ == "__main__":
    main()
