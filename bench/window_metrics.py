#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
"""Measures the window program as a user meets it, under Xvfb:

  - start to first frame: from the start of the process to the main screen on
    the screen (the title bar's green read back from the X server);
  - key to screen: from a key press sent through XTEST to the moved cursor on
    the screen, over a number of presses;
  - idle processor use: CPU time of the waiting program over 10 s;
  - idle wake-ups: how often its threads woke up per second over the same
    10 s (context switches of all threads), right after start and again after
    a command that clicks (the click opens the audio device);
  - peak memory: the resident set's high-water mark;
  - idle in each waiting loop: the help page, the dimension prompt, the Save
    and Load name prompts and New's question, each opened by its key, the
    pointer moved over the window in it, then processor use and wake-ups over
    5 s, as in the idle main loop.

Usage: bench/window_metrics.py [BINARY] [--idle-seconds N] [--presses N]
Needs Xvfb (Debian xvfb); talks to the X server through libX11 and libXtst.
"""
import argparse
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import time

X11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
XTST = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XGetImage.restype = ctypes.c_void_p
X11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X11.XGetPixel.restype = ctypes.c_ulong
X11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
X11.XDestroyImage = None  # a macro in Xlib; images are freed through their own function table
X11.XFree.argtypes = [ctypes.c_void_p]
X11.XKeysymToKeycode.restype = ctypes.c_ubyte
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2
XK_RIGHT = 0xFF53
XK_LEFT = 0xFF51
XK_ESCAPE = 0xFF1B
XK_N = 0x006E
XK_F1 = 0xFFBE
XK_KP_MULTIPLY = 0xFFAA
XK_U = 0x0075
XK_C = 0x0063
XK_O = 0x006F
# Each waiting loop: the keys that open it, and those that leave it.
WAITING_LOOPS = [
    ("help page", [XK_F1], [XK_ESCAPE]),
    ("dimension prompt", [XK_KP_MULTIPLY], [XK_ESCAPE]),
    ("Save name prompt", [XK_U], [XK_ESCAPE]),
    ("Load name prompt", [XK_C], [XK_ESCAPE]),
    ("New's question", [XK_O], [XK_N, XK_ESCAPE]),
]
GREEN = 0x00AA00
YELLOW = 0xFFFF55


class Screen:
    def __init__(self, display_name):
        self.dpy = X11.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display_name)
        self.root = X11.XDefaultRootWindow(self.dpy)

    def pixel(self, x, y):
        img = X11.XGetImage(self.dpy, self.root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not img:
            return None
        value = X11.XGetPixel(img, 0, 0) & 0xFFFFFF
        # XImage's destroy function is the first of its function pointers; the
        # data and the structure are freed with XFree, which is what it does.
        data = ctypes.cast(img + 16, ctypes.POINTER(ctypes.c_void_p))[0]
        X11.XFree(data)
        X11.XFree(img)
        return value

    def key(self, keysym):
        code = X11.XKeysymToKeycode(self.dpy, keysym)
        XTST.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        XTST.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        X11.XFlush(self.dpy)

    def move(self, x, y):
        XTST.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        X11.XFlush(self.dpy)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def context_switches(pid):
    """Voluntary and involuntary context switches of each thread: every time
    a thread slept and was woken, or was put aside."""
    counts = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                counts[tid] = sum(int(line.split()[1]) for line in f if line.startswith(
                    ("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")))
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return counts


def idle_figures(pid, seconds):
    """CPU share in per cent and wake-ups per second over `seconds` of
    idleness; a thread that ends meanwhile takes its wake-ups with it, so
    measure where none ends."""
    hz = os.sysconf("SC_CLK_TCK")
    t0, c0, w0 = time.perf_counter(), cpu_ticks(pid), context_switches(pid)
    time.sleep(seconds)
    t1, c1, w1 = time.perf_counter(), cpu_ticks(pid), context_switches(pid)
    woken = sum(n - w0.get(tid, 0) for tid, n in w1.items())
    return 100.0 * (c1 - c0) / hz / (t1 - t0), woken / (t1 - t0)


def peak_memory_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def wait_until(condition, timeout):
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        if condition():
            return time.perf_counter()
        time.sleep(0.0005)
    raise RuntimeError("timed out")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?", default="build/vestrin")
    ap.add_argument("--idle-seconds", type=float, default=10.0)
    ap.add_argument("--presses", type=int, default=40)
    args = ap.parse_args()

    display = ":%d" % (300 + os.getpid() % 300)
    # A screen of the size the window takes at scale 1, so that the picture
    # starts at the top-left corner of the root window.
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "640x480x24", "-nolisten", "tcp",
                             "-ardelay", "10000", "-arinterval", "1000"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        screen = None
        for _ in range(200):
            try:
                screen = Screen(display)
                break
            except RuntimeError:
                time.sleep(0.02)
        if screen is None:
            raise RuntimeError("Xvfb did not start")
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)

        start = time.perf_counter()
        proc = subprocess.Popen([os.path.abspath(args.binary)], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The title bar's green at (10, 10) of the picture.
        first_frame = wait_until(lambda: screen.pixel(10, 10) == GREEN, 10) - start

        time.sleep(0.5)
        # Key to screen: the cursor leaves the first cell for the second.
        probe_second, probe_first = (170, 70), (100, 70)
        latencies = []
        for n in range(args.presses):
            right = n % 2 == 0
            target = probe_second if right else probe_first
            sent = time.perf_counter()
            screen.key(XK_RIGHT if right else XK_LEFT)
            shown = wait_until(lambda: screen.pixel(*target) == YELLOW, 2)
            latencies.append((shown - sent) * 1000)
            time.sleep(0.05)

        time.sleep(1.0)
        idle_percent, idle_wakeups = idle_figures(proc.pid, args.idle_seconds)
        # "n" with minimise already on only clicks: the audio device opens,
        # and (since the idle window closes it a second after the last tone)
        # the measure starts 2 s later.
        screen.key(XK_N)
        time.sleep(2.0)
        _, tone_wakeups = idle_figures(proc.pid, args.idle_seconds)
        # Pointer input that a waiting loop does not read must not keep it
        # awake: moves in each loop, then the loop idle.
        waiting = []
        for name, opening, closing in WAITING_LOOPS:
            for keysym in opening:
                screen.key(keysym)
                time.sleep(0.3)
            for n in range(20):
                screen.move(50 + 25 * n, 60 + 15 * n)
                time.sleep(0.01)
            # The click of the opening key has closed its audio device by then.
            time.sleep(1.5)
            waiting.append((name,) + idle_figures(proc.pid, 5.0))
            for keysym in closing:
                screen.key(keysym)
                time.sleep(0.3)
        peak = peak_memory_kib(proc.pid)

        screen.key(XK_ESCAPE)
        proc.wait(timeout=10)
    finally:
        xvfb.terminate()
        xvfb.wait()

    print("start to first frame: %.1f ms (goal < 150 ms)" % (first_frame * 1000))
    print("key to screen: median %.1f ms, max %.1f ms over %d presses (goal within one frame, ~17 ms)"
          % (statistics.median(latencies), max(latencies), len(latencies)))
    print("idle processor use: %.2f %% of one core over %.0f s (goal < 1 %%)" % (idle_percent, args.idle_seconds))
    print("idle wake-ups: %.1f per second, %.1f per second from 2 s after a click (goal about 1)"
          % (idle_wakeups, tone_wakeups))
    for name, percent, wakeups in waiting:
        print("idle in the %s after pointer moves: %.2f %% of one core, %.1f wake-ups per second over 5 s"
              " (goal as in the main loop)" % (name, percent, wakeups))
    print("peak memory: %.1f MB (goal < 40 MB)" % (peak / 1024.0))
    ok = first_frame < 0.150 and statistics.median(latencies) < 17 and idle_percent < 1 and peak < 40 * 1024
    ok = ok and all(percent < 1 for _, percent, _ in waiting)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
