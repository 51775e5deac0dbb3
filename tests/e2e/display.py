"""The X and Wine helpers: the X server and its window manager, screenshots, the
windows and their frames, the keyboard, the clipboard, and Wine's prefix."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from board import FACE
from harness import config, made_folder, run, wait_until

SCREEN_W, SCREEN_H = 1024, 768


class Screen:
    """One screenshot of the whole screen, read pixel by pixel.

    A rootless X server (Xwayland in a Wayland session) has no picture of its root
    window: there the screen is put together from shots of the game's own windows,
    the main window first and those it opened over it.
    """

    def __init__(self):
        if not config.rootless:
            self.data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], check=True,
                                       capture_output=True, env=config.env).stdout
            assert len(self.data) == SCREEN_W * SCREEN_H * 3
            return
        data = bytearray(SCREEN_W * SCREEN_H * 3)
        main = config.game.wid if config.game else None
        for wid in sorted(config.game.visible_windows() if config.game else [], key=lambda w: int(w) != main):
            try:
                x, y, w, h = geometry(int(wid))
                shot = subprocess.run(["import", "-window", wid, "-depth", "8", "rgb:-"], check=True,
                                      capture_output=True, env=config.env).stdout
            except subprocess.CalledProcessError:
                continue  # closed meanwhile
            if len(shot) != w * h * 3:
                continue
            for row in range(max(0, -y), min(h, SCREEN_H - y)):
                left, right = max(0, -x), min(w, SCREEN_W - x)
                if left < right:
                    at = ((y + row) * SCREEN_W + x + left) * 3
                    data[at:at + (right - left) * 3] = shot[(row * w + left) * 3:(row * w + right) * 3]
        self.data = bytes(data)

    def at(self, x, y):
        i = (y * SCREEN_W + x) * 3
        return tuple(self.data[i:i + 3])


def windows_named(pattern):
    out = run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
    return [int(w) for w in out.split()]


def geometry(wid):
    info = run("xwininfo", "-id", str(wid))
    get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height")


def frame_extents(wid):
    """left, right, top, bottom; None while a window manager has not told them."""
    if config.wm == "none":
        return 0, 0, 0, 0
    out = run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
    if "=" not in out:
        return None
    return tuple(int(v) for v in re.findall(r"\d+", out.split("=")[1]))


def outer_frame(wid):
    """The window's outer frame on the screen: x, y, width, height."""
    extents = frame_extents(wid)
    if extents is None:
        return None
    x, y, w, h = geometry(wid)
    left, right, top, bottom = extents
    return x - left, y - top, w + left + right, h + top + bottom


def settled_frame(wid, still=0.5, timeout=8.0):
    """The outer frame once the window has held still for `still` seconds."""
    end = time.time() + timeout
    last, since = None, time.time()
    while True:
        try:
            now = outer_frame(wid)
        except subprocess.CalledProcessError:
            now = None
        t = time.time()
        if now != last:
            last, since = now, t
        elif now is not None and t - since >= still:
            return now
        if t > end:
            raise AssertionError("the window never held still; last seen at %s (%s; %s)" % (
                last, run("xwininfo", "-id", str(wid), check=False).strip().replace("\n", " "),
                window_property(wid, "_NET_FRAME_EXTENTS").strip()))
        time.sleep(0.05)


def key(*names):
    """Key strokes to the window with the focus, as the keyboard sends them."""
    run("xdotool", "key", *names)


def type_text(text):
    """Text typed at the keyboard, character by character."""
    run("xdotool", "type", "--delay", "30", text)


def active_window():
    """The window with the focus: as the window manager publishes it, or the X input focus without one."""
    query = "getwindowfocus" if config.wm == "none" else "getactivewindow"
    return int(run("xdotool", query, check=False).strip() or 0)


def ink_rows(shot, rect, background):
    """Rows of 0/1 over the rectangle: 1 where text covers more than half of the pixel."""
    x0, y0, w, h = rect
    return [[1 if sum(shot.at(x0 + i, y0 + j)) < 3 * background / 2 else 0 for i in range(w)] for j in range(h)]


def ink_width(rows):
    cols = [i for i in range(len(rows[0])) if any(r[i] for r in rows)]
    return cols[-1] - cols[0] + 1 if cols else 0


def edit_text_width(shot, dialog, top):
    """Width of the ink in the dialog's edit box at that top edge."""
    x, y, w, h = geometry(dialog)
    return ink_width(ink_rows(shot, (x + 122, y + top + 2, 61, 17), 255))


def message_width(shot, box):
    """Width of the ink of the error box's message: right of the stop icon, beside it."""
    rows = ink_rows(shot, geometry(box), FACE[0])
    inked = [any(r[i] for r in rows) for i in range(len(rows[0]))]
    first = inked.index(True)
    icon_end = inked.index(False, first)
    icon_rows = [j for j, r in enumerate(rows) if any(r[first:icon_end])]
    return ink_width([r[icon_end:] for r in rows[icon_rows[0]:icon_rows[-1] + 1]])


def steady(measure):
    """A measurement of the screen once two screenshots in a row agree on it."""
    first = measure(Screen())
    time.sleep(0.1)
    return first if first and first == measure(Screen()) else None


def set_clipboard(text):
    # xclip stays behind to serve the selection: it must not hold our pipes.
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True, env=config.env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def window_property(wid, name):
    return run("xprop", "-id", str(wid), name, check=False)


class Busy:
    """Busy loops that keep the cores occupied while the block runs."""

    def __init__(self, count):
        self.count = count

    def __enter__(self):
        self.procs = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(self.count)]
        return self

    def __exit__(self, *exc):
        for p in self.procs:
            p.kill()
            p.wait()


def start_mutter():
    """GNOME's compositor, headless, with its X server (Xwayland) beside it, as in a GNOME session."""
    config.rootless = True
    # Xwayland's sockets: mutter refuses a folder that not every user may write to.
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    if os.stat("/tmp/.X11-unix").st_mode & 0o1777 != 0o1777:
        os.chmod("/tmp/.X11-unix", 0o1777)
    runtime = made_folder("kelmora-e2e-mutter-")
    env_file = os.path.join(runtime, "session.env")
    session_env = dict(config.env, XDG_RUNTIME_DIR=runtime, XDG_SESSION_TYPE="wayland")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"):
        session_env.pop(name, None)
    # mutter starts the command once its X server is up, with the session's variables set.
    child = "import os, sys, time\nopen(sys.argv[1] + '.tmp', 'w').write(repr(dict(os.environ)))\n" \
            "os.rename(sys.argv[1] + '.tmp', sys.argv[1])\ntime.sleep(86400)"
    proc = subprocess.Popen(["dbus-run-session", "--", "mutter", "--wayland", "--headless", "--virtual-monitor",
                             "%dx%d" % (SCREEN_W, SCREEN_H), "--", sys.executable, "-c", child, env_file],
                            env=session_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    wait_until(lambda: os.path.exists(env_file), what="mutter and its X server", timeout=30)
    with open(env_file) as f:
        started = eval(f.read())
    config.env.clear()
    config.env.update(session_env)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
        config.env[name] = started[name]
    wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root", check=False),
               what="the window manager", timeout=20)
    return proc


def start_accessible_display(binary):
    """The display of a run that a screen reader follows, in the D-Bus session the run is in
    (dbus-run-session), where the accessibility bus lives: the game to test, asked to speak to
    that bus as the toolkit speaks to it only when asked."""
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.exit("run under dbus-run-session: the accessibility bus lives in the session")
    config.binary = os.path.abspath(binary)
    config.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    config.env.pop("NO_AT_BRIDGE", None)
    xvfb, wm = start_display()
    os.environ["DISPLAY"] = config.env["DISPLAY"]
    return xvfb, wm


def start_display():
    if config.wm == "mutter":
        return start_mutter(), None
    # -noreset: with no window manager the game is at times the server's only client, and a server that
    # resets when its last client leaves refuses the next game's connection while it does.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
                             "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = xvfb.stdout.readline().decode().strip()
    config.env["DISPLAY"] = ":" + display
    config.env.pop("QT_QPA_PLATFORM", None)
    if "XDG_RUNTIME_DIR" not in config.env:
        config.env["XDG_RUNTIME_DIR"] = made_folder("kelmora-e2e-")
    if config.wm == "none":
        return xvfb, None
    wm = subprocess.Popen([config.wm], env=config.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root", check=False),
               what="the window manager", timeout=20)
    return xvfb, wm


# A high-contrast scheme as a player sets it in the registry: black faces and windows,
# white button text and highlights, yellow window text, cyan shadows.
HIGH_CONTRAST = {"ButtonFace": "0 0 0", "ButtonText": "255 255 255", "Window": "0 0 0", "WindowText": "255 255 0",
                 "ButtonHilight": "255 255 255", "ButtonShadow": "0 255 255", "Menu": "0 0 0", "MenuBar": "0 0 0",
                 "MenuText": "255 255 255", "MenuHilight": "0 255 255"}


def start_wine_prefix(dpi=None, colours=None):
    """A prefix of the run's own, made before the first game so that no game waits for it."""
    config.env.update(WINEPREFIX=tempfile.mkdtemp(prefix="kelmora-wine-"),
                      WINEDEBUG=os.environ.get("E2E_WINEDEBUG", "-all"))
    subprocess.run(["wineboot", "-i"], env=config.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300)
    if dpi:
        # Where Wine keeps the screen's pixel density; read when the next program starts.
        for key_ in ("HKCU\\Control Panel\\Desktop", "HKCC\\Software\\Fonts"):
            subprocess.run(["wine", "reg", "add", key_, "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                            str(dpi), "/f"], env=config.env, check=True, timeout=120,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-k"], env=config.env, check=False, stderr=subprocess.DEVNULL)
    if colours:
        # Where Wine keeps the system colours; read when the next program starts.
        for name, value in colours.items():
            subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\Colors", "/v", name, "/t", "REG_SZ", "/d",
                            value, "/f"], env=config.env, check=True, timeout=120,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=config.env, check=False, timeout=120)


def end_wine_prefix():
    """The prefix is some 700 MB: it goes with the run."""
    subprocess.run(["wineserver", "-k"], env=config.env, check=False, stderr=subprocess.DEVNULL)
    try:
        subprocess.run(["wineserver", "-w"], env=config.env, check=False, timeout=60)
    except subprocess.TimeoutExpired:
        pass
    shutil.rmtree(config.env["WINEPREFIX"], ignore_errors=True)
