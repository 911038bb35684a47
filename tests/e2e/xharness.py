# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
"""Drives the real VESTRIN binary in a real X window under Xvfb.

One Session starts its own Xvfb display, starts the program, finds its window,
sends keys and clicks with xdotool and reads the window back with xwd. Picture
coordinates are those of the program's 640 x 480 screen; the harness maps them
through the window's integer scale.
"""
import os
import shutil
import struct
import subprocess
import tempfile
import time

# The 16-colour palette, as the program presents it.
PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
    (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]


def tools_present():
    return all(shutil.which(t) for t in ("Xvfb", "xdotool", "xwd"))


def window_manager_present():
    return shutil.which("openbox") is not None


class Screenshot:
    """A window dump from xwd, read as palette colour numbers."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, _, _, _, width, height = fields[:6]
        byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
        ncolors = fields[19]
        if bits_per_pixel != 32:
            raise ValueError("expected a 32-bit visual, got %d bits" % bits_per_pixel)
        self.width, self.height = width, height
        self._pixels = data[header_size + 12 * ncolors:]
        self._stride = bytes_per_line
        self._lsb = byte_order == 0

    def rgb(self, x, y):
        o = y * self._stride + 4 * x
        b0, b1, b2, b3 = self._pixels[o:o + 4]
        return (b2, b1, b0) if self._lsb else (b1, b2, b3)


class Session:
    def __init__(self, binary, args=(), cwd=None, display=None, screen="1400x1050"):
        self.binary = binary
        self.screen = screen
        self.wm = None
        self.cwd = cwd or tempfile.mkdtemp(prefix="vestrin-e2e-")
        self.display = display or ":%d" % (90 + os.getpid() % 500)
        self.args = list(args)
        self.xvfb = None
        self.proc = None
        self.window = None
        self.scale = 1
        self.origin = (0, 0)

    # --- X server and program --------------------------------------------
    def start_x(self):
        # A long auto-repeat delay: a key held a little long on a loaded machine must not repeat.
        self.xvfb = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", self.screen + "x24", "-nolisten", "tcp",
             "-ardelay", "10000", "-arinterval", "1000"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline:
            if subprocess.run(["xdotool", "getmouselocation"], env=self.env(),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                return
            time.sleep(0.05)
        raise RuntimeError("Xvfb did not start on " + self.display)

    def start_window_manager(self):
        """Openbox, a small window manager, which runs its start-up command
        once it manages the screen."""
        ready = os.path.join(self.cwd, ".wm-ready")
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready],
                                   env=self.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists(ready):
            if time.time() > deadline or self.wm.poll() is not None:
                raise RuntimeError("openbox did not start on " + self.display)
            time.sleep(0.05)

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.display
        e.pop("SDL_VIDEODRIVER", None)
        e["SDL_AUDIODRIVER"] = "dummy"
        return e

    def start_program(self, stdin_text=""):
        self.proc = subprocess.Popen([self.binary] + self.args, cwd=self.cwd, env=self.env(),
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        if stdin_text:
            self.proc.stdin.write(stdin_text.encode())
            self.proc.stdin.flush()
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^VESTRIN$"],
                             env=self.env(), capture_output=True, text=True, timeout=20)
        self.window = out.stdout.split()[0]
        self._read_geometry()
        # The cyan background, just outside the green title bar that starts at (2, 2).
        self.wait_for(lambda s: s.color(1, 1) == 3, "the main screen")

    def window_size(self):
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                             env=self.env(), capture_output=True, text=True, check=True).stdout
        geo = dict(line.split("=", 1) for line in out.split())
        return int(geo["WIDTH"]), int(geo["HEIGHT"])

    def _read_geometry(self):
        w, h = self.window_size()
        self.scale = max(1, min(w // 640, h // 480))
        self.origin = ((w - 640 * self.scale) // 2, (h - 480 * self.scale) // 2)

    def wait_for_size(self, size, what, timeout=10):
        """Waits until the window has the size (w, h), then maps the picture anew."""
        deadline = time.time() + timeout
        while self.window_size() != size:
            if time.time() > deadline:
                raise AssertionError("timed out waiting for %s: the window is %dx%d"
                                     % ((what,) + self.window_size()))
            time.sleep(0.05)
        self._read_geometry()

    def finish(self, timeout=10):
        """Waits for the program to end; returns (status, stdout, stderr)."""
        out, err = self.proc.communicate(timeout=timeout)
        return self.proc.returncode, out.decode(errors="replace"), err.decode(errors="replace")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            self.wm.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    # --- input -------------------------------------------------------------
    def _xdo(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env(), check=True)

    def keys(self, *names):
        """X key names, e.g. "Right", "Tab", "Return", "Escape", "asterisk", "r"."""
        for n in names:
            # Not checked: a key that ends the program closes the window at the
            # press, and xdotool then fails to send the release.
            subprocess.run(["xdotool", "key", "--window", self.window, "--delay", "30", n],
                           env=self.env())
            time.sleep(0.03)

    def type(self, text):
        for ch in text:
            name = {"*": "asterisk", " ": "space", ".": "period"}.get(ch, ch)
            self.keys(name)

    def move(self, x, y):
        """The pointer to picture pixel (x, y)."""
        wx, wy = self.to_window(x, y)
        self._xdo("mousemove", "--window", self.window, str(wx), str(wy))

    def click(self, x, y, repeat=1):
        """A left click at picture pixel (x, y); repeat 2 is a double click."""
        wx, wy = self.to_window(x, y)
        self._xdo("mousemove", "--window", self.window, str(wx), str(wy))
        time.sleep(0.05)
        self._xdo("click", "--repeat", str(repeat), "--delay", "120", "--window", self.window, "1")

    # --- output ------------------------------------------------------------
    def to_window(self, x, y):
        return (self.origin[0] + x * self.scale + self.scale // 2,
                self.origin[1] + y * self.scale + self.scale // 2)

    def screenshot(self):
        data = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.env(),
                              capture_output=True, check=True).stdout
        shot = Screenshot(data)
        shot.color = lambda x, y: PALETTE.index(shot.rgb(*self.to_window(x, y)))
        scale, origin = self.scale, self.origin
        shot.window_origin = lambda x, y: (origin[0] + x * scale, origin[1] + y * scale)
        return shot

    def color(self, x, y):
        return self.screenshot().color(x, y)

    def wait_for(self, condition, what, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            shot = self.screenshot()
            try:
                if condition(shot):
                    return shot
            except ValueError:
                pass
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)
