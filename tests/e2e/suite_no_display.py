"""The program with nowhere to show a window."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import config


class NoDisplay(unittest.TestCase):
    """With nowhere to show a window, the program says what is missing in one line and ends with status 1."""

    def start_without_display(self, **env):
        import resource
        # Free: neither a socket file nor an abstract socket of that name (which a server in
        # another mount namespace, a container's or a chroot's neighbour, would hold).
        with open("/proc/net/unix") as f:
            listening = f.read()
        free = next(n for n in range(99, 200) if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                    and "@/tmp/.X11-unix/X%d\n" % n not in listening)
        base = {k: v for k, v in config.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        base.update({k: v.replace(":FREE", ":%d" % free) for k, v in env.items()})
        folder = tempfile.mkdtemp(prefix="kelmora-nodisplay-")
        # Cores allowed, so that an abort would leave one here.
        proc = subprocess.run([config.binary], env=base, cwd=folder, capture_output=True, text=True, timeout=30,
                              preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2))
        cores = [f for f in os.listdir(folder) if f.startswith("core")]
        shutil.rmtree(folder)
        return proc, cores, free

    def test_each_missing_display_is_named(self):
        cases = (({}, "kelmora-saper: no display: set DISPLAY or WAYLAND_DISPLAY\n"),
                 ({"DISPLAY": ":FREE"}, "kelmora-saper: cannot open display ':FREE'\n"),
                 ({"DISPLAY": config.env["DISPLAY"], "QT_QPA_PLATFORM": "bogus"},
                  "kelmora-saper: cannot start the window system 'bogus'\n"))
        for env, message in cases:
            with self.subTest(env=env):
                proc, cores, free = self.start_without_display(**env)
                self.assertEqual(proc.returncode, 1, "ended by a signal?" if proc.returncode < 0 else proc.stderr)
                self.assertEqual(proc.stderr, message.replace(":FREE", ":%d" % free))
                self.assertEqual(cores, [])
