# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
"""End-to-end tests of the real VESTRIN binary in a real X window.

Run: python3 -m unittest tests/e2e/test_window.py  (VESTRIN_BINARY names the binary)

Sections: the screen's regions and the helpers that read a shot and a task
file; WindowTest: a display refused, the start and Esc, a FIFO refused, a task
typed, solved, saved and opened again, clicks during commands, full screen.
"""
import os
import signal
import struct
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import xharness  # noqa: E402

BINARY = os.environ.get("VESTRIN_BINARY", "build/vestrin")
TABLE_AREA = (40, 20, 600, 315)
NAME_AREA = (495, 405, 639, 425)
STATUS_TEXT = (22, 466, 637, 473)
# The middle of each check box, "Maximalizovat" first, and a point of its
# cross above and left of it, where the arrow of a click on the middle is not.
BOX_CENTRES = [(287, 325 + 17 * k) for k in range(6)]
BOX_CROSSES = [(284, 322 + 17 * k) for k in range(6)]


def region(shot, box):
    x1, y1, x2, y2 = box
    return [[shot.color(x, y) for x in range(x1, x2 + 1, 2)] for y in range(y1, y2 + 1, 2)]


def status_shows_text(shot):
    x1, y1, x2, y2 = STATUS_TEXT
    return any(shot.color(x, y) == 15 for y in range(y1, y2 + 1) for x in range(x1, 330, 2))


def boxes(shot):
    return [shot.color(x, y) == 0 for x, y in BOX_CROSSES]


def crisp(shot, scale, area=(0, 0, 639, 479), step=7):
    """True when every picture pixel sampled is a scale x scale block of one
    palette colour: no smoothing between picture pixels (a blended colour is
    in no palette, and shot.color raises ValueError for it)."""
    x1, y1, x2, y2 = area
    for y in range(y1, y2 + 1, step):
        for x in range(x1, x2 + 1, step):
            wx, wy = shot.window_origin(x, y)
            first = shot.rgb(wx, wy)
            if first not in xharness.PALETTE:
                return False
            for dy in range(scale):
                for dx in range(scale):
                    if shot.rgb(wx + dx, wy + dy) != first:
                        return False
    return True


def read_task(path):
    with open(path, "rb") as f:
        data = f.read()
    dimx, dimy = struct.unpack_from("<hh", data, 14)

    def cell(i, j):
        c, m, p, x = struct.unpack_from("<HHHi", data, 18 + 816 * i + 16 * j)
        return {"C": c, "M": m, "P": p, "X": x}

    solved = struct.unpack_from("<h", data, 41642)[0]
    return data, dimx, dimy, cell, solved


@unittest.skipUnless(xharness.tools_present(), "Xvfb, xdotool and xwd are needed")
class WindowTest(unittest.TestCase):
    def session(self, args=(), cwd=None):
        s = xharness.Session(os.path.abspath(BINARY), args=args, cwd=cwd)
        self.addCleanup(s.stop)
        s.start_x()
        return s

    def wait_message_done(self, s):
        s.wait_for(status_shows_text, "a status message")
        s.wait_for(lambda shot: not status_shows_text(shot), "the status line to clear", timeout=8)

    def test_no_display_refuses_the_start_with_status_1(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        # Without a runtime folder the Wayland library warns on its own.
        env.pop("XDG_RUNTIME_DIR", None)
        r = subprocess.run([os.path.abspath(BINARY)], input=b"a", capture_output=True, env=env,
                           timeout=20)
        out = r.stdout.decode(errors="replace")
        self.assertEqual(r.returncode, 1, out)
        self.assertRegex(out, r"^Inicializace mysi \.\.\. OK\r\nInicializace grafiky \.\.\. \r\n"
                              r"  Chyba grafiky : [^\r\n]+\r\n$")
        # Only the program's own texts reach the terminal.
        self.assertEqual(r.stderr.decode(errors="replace"), "")

    def test_start_screen_and_quit_with_escape(self):
        s = self.session()
        s.start_program()
        shot = s.screenshot()
        self.assertEqual(shot.color(10, 10), 2)      # green title bar
        self.assertEqual(shot.color(44, 23), 1)      # blue frame of the 7 x 7 table
        self.assertEqual(shot.color(595, 311), 1)
        self.assertEqual(shot.color(82, 46), 2)      # green frame of the rate in the cursor cell
        self.assertEqual(shot.color(100, 70), 14)    # the yellow cursor
        self.assertEqual(shot.color(287, 342), 0)    # "Minimalizovat" is checked
        self.assertEqual(shot.color(287, 325), 7)    # "Maximalizovat" is not
        self.assertEqual(shot.color(10, 470), 8)     # the status line
        s.keys("Escape")
        status, out, _ = s.finish()
        self.assertIn("Inicializace mysi ... OK", out)
        self.assertIn("VESTRIN", out.split("Inicializace grafiky ... ")[-1])
        self.assertNotEqual(status, 1)

    def test_started_with_a_fifo_the_program_refuses_it_at_once(self):
        s = self.session(args=["fifo.vsn"])
        os.mkfifo(os.path.join(s.cwd, "fifo.vsn"))
        s.start_program()
        self.wait_message_done(s)          # "Chyba pri otevirani souboru !"
        s.keys("Escape")
        status, _, _ = s.finish()
        self.assertEqual(status, 0)

    def test_type_solve_save_and_open_again(self):
        s = self.session()
        s.start_program()
        # A task of 3 suppliers by 4 consumers.
        s.type("*0304")
        s.keys("Return")
        # Rates of the first supplier, then the availabilities in the margin column.
        s.type("4"); s.keys("Right")
        s.type("1"); s.keys("Right")
        s.type("2"); s.keys("Right")
        s.type("3"); s.keys("Right")
        s.type("30"); s.keys("Down")
        s.type("20"); s.keys("Down")
        s.type("50")
        # The capacities in the margin row, from the right.
        s.keys("Left", "Down")
        s.type("25"); s.keys("Left")
        s.type("25"); s.keys("Left")
        s.type("40"); s.keys("Left")
        s.type("10")
        s.type("r")
        self.wait_message_done(s)
        s.type("u")
        s.type("corner")
        s.keys("Return")
        self.wait_message_done(s)
        before = s.screenshot()
        s.keys("Escape")
        s.finish()

        data, dimx, dimy, cell, solved = read_task(os.path.join(s.cwd, "corner.vsn"))
        self.assertEqual(len(data), 41644)
        self.assertEqual(data[:8], b"VSN File")
        self.assertEqual((dimx, dimy, solved), (4, 3, 1))
        self.assertEqual([cell(0, j)["C"] for j in range(4)], [4, 1, 2, 3])
        self.assertEqual([cell(i, 50)["X"] for i in range(3)], [30, 20, 50])
        self.assertEqual([cell(50, j)["X"] for j in range(4)], [10, 40, 25, 25])
        amounts = [[cell(i, j)["X"] for j in range(4)] for i in range(3)]
        self.assertEqual(amounts, [[10, 20, 0, 0], [0, 20, 0, 0], [0, 0, 25, 25]])

        # Started with the file, the program shows the same table and name.
        s2 = xharness.Session(s.binary, args=["corner.vsn"], cwd=s.cwd, display=s.display)
        self.addCleanup(s2.stop)
        s2.start_program()
        after = s2.screenshot()
        self.assertEqual(region(after, TABLE_AREA), region(before, TABLE_AREA))
        self.assertEqual(region(after, NAME_AREA), region(before, NAME_AREA))

        # The other two methods, by click and by key, then saved under a new name.
        s2.click(202, 368)                 # "Nejlepsi"
        self.wait_message_done(s2)
        s2.type("u")
        s2.type("best")
        s2.keys("Return")
        self.wait_message_done(s2)
        s2.type("j")                       # "Nejlepsi" by its key gives the same
        self.wait_message_done(s2)
        s2.type("s")                       # "Sdruzena centra"
        self.wait_message_done(s2)
        s2.type("u")
        s2.type("centres")
        s2.keys("Return")
        self.wait_message_done(s2)
        s2.click(202, 402)                 # "Sdruzena centra" by its button
        self.wait_message_done(s2)
        s2.click(202, 334)                 # "SZ roh" again
        self.wait_message_done(s2)
        s2.click(336, 436)                 # "Konec (Esc)"
        s2.finish()

        def amounts_in(name):
            _, _, _, cell, solved = read_task(os.path.join(s.cwd, name))
            self.assertEqual(solved, 1)
            return [[cell(i, j)["X"] for j in range(4)] for i in range(3)]

        self.assertEqual(amounts_in("best.vsn"), [[0, 0, 5, 25], [10, 10, 0, 0], [0, 30, 20, 0]])
        self.assertEqual(amounts_in("centres.vsn"), [[0, 30, 0, 0], [10, 10, 0, 0], [0, 0, 25, 25]])

    def test_clicks_during_commands_and_outside_the_controls_do_nothing(self):
        s = self.session()
        s.start_program()
        start = s.screenshot()
        start_boxes = boxes(start)
        self.assertEqual(start_boxes, [False, True, False, False, False, False])

        def help_page_shown(shot):
            return shot.color(0, 240) == 6 and shot.color(20, 300) == 0   # brown frame, black page

        def during_message():
            s.type("r")                                   # the empty start task is refused
            s.wait_for(status_shows_text, "the message")
            s.click(*BOX_CENTRES[0])                      # "Maximalizovat"
            self.wait_message_done(s)

        def during_dimension_prompt():
            s.type("*")
            s.wait_for(lambda shot: shot.color(362, 150) == 15, "the dimension prompt")
            s.click(*BOX_CENTRES[2])                      # "Mezni zpusobilost"
            s.keys("Escape")

        def on_help_page():
            s.keys("F1")
            s.wait_for(help_page_shown, "the help page")
            s.click(300, 200)
            s.click(*BOX_CENTRES[3])
            s.keys("Escape")

        def double_click_on_help():
            s.click(202, 436, repeat=2)                   # "Napoveda (F1)"
            s.wait_for(help_page_shown, "the help page")
            time.sleep(0.3)
            s.keys("Escape")

        cases = [
            ("during a message", during_message),
            ("during the dimension prompt", during_dimension_prompt),
            ("on the help page", on_help_page),
            ("double click on Napoveda", double_click_on_help),
            # Pulled into the block of controls, each of these lies on a control.
            ("on cell D2/O1", lambda: s.click(100, 100)),
            ("on cell D1/O2", lambda: s.click(200, 60)),
            ("on the title", lambda: s.click(100, 10)),
            ("on the status line", lambda: s.click(60, 470)),
            ("on the panel", lambda: s.click(520, 350)),
            ("on the file name", lambda: s.click(520, 440)),
            ("left of Nova", lambda: s.click(10, 334)),
        ]
        for name, act in cases:
            with self.subTest(name):
                before = s.screenshot()
                act()
                s.wait_for(lambda shot: shot.color(1, 1) == 3, "the main screen")
                time.sleep(0.4)
                shot = s.screenshot()
                self.assertIsNone(s.proc.poll(), "the program ended")
                self.assertEqual(boxes(shot), boxes(before))
                self.assertFalse(status_shows_text(shot))
                self.assertEqual(region(shot, TABLE_AREA), region(before, TABLE_AREA))
        self.assertEqual(boxes(s.screenshot()), start_boxes)
        # The program still takes clicks and keys.
        s.click(*BOX_CENTRES[2])
        s.type("m")
        s.wait_for(lambda shot: boxes(shot) == [True, False, True, False, False, False],
                   "Maximalizovat and Mezni zpusobilost checked")
        s.keys("Escape")
        status, _, _ = s.finish()
        self.assertEqual(status, 0)

    @unittest.skipUnless(xharness.window_manager_present(), "openbox is needed for full screen")
    def test_alt_enter_goes_full_screen_and_back_crisp_and_the_idle_window_wakes(self):
        # A screen on which full screen scales the picture by 3, the window by 2.
        s = xharness.Session(os.path.abspath(BINARY), screen="2000x1500")
        self.addCleanup(s.stop)
        s.start_x()
        s.start_window_manager()
        s.start_program()
        windowed = s.window_size()
        self.assertEqual(s.scale, 2)
        self.assertTrue(crisp(s.screenshot(), 2))

        s.keys("alt+Return")
        s.wait_for_size((2000, 1500), "full screen")
        self.assertEqual(s.scale, 3)
        shot = s.wait_for(lambda shot: shot.color(1, 1) == 3, "the main screen in full screen")
        self.assertTrue(crisp(shot, 3))
        self.assertEqual(shot.rgb(0, 0), (0, 0, 0))    # the border beside the picture

        s.keys("alt+Return")
        s.wait_for_size(windowed, "the window again")
        self.assertEqual(s.scale, 2)
        shot = s.wait_for(lambda shot: shot.color(1, 1) == 3, "the main screen in the window")
        self.assertTrue(crisp(shot, 2))
        # Still the same program: a key acts.
        s.type("m")
        s.wait_for(lambda shot: boxes(shot)[0], "Maximalizovat checked")

        # An idle program sleeps without a time-out; a pointer move and the
        # window manager's close (Alt+F4) wake it at once.
        time.sleep(1.0)
        tip = (30, 392)                                  # on the face of "Ulozit"

        def arrow_at_tip(shot):
            return shot.color(*tip) == 0 and shot.color(tip[0] + 1, tip[1] + 2) == 15

        self.assertFalse(arrow_at_tip(s.screenshot()))
        s.move(*tip)
        s.wait_for(arrow_at_tip, "the arrow at the pointer", timeout=2)
        time.sleep(1.0)
        subprocess.run(["xdotool", "key", "alt+F4"], env=s.env(), check=True)
        status, out, _ = s.finish(timeout=5)
        self.assertEqual(status, 0)
        self.assertIn("Dekujeme, ze jste pouzili program VESTRIN.", out)


    def test_the_window_ends_with_its_display_and_at_a_stop_signal(self):
        # Each waiting loop of the program: the main screen, the help page,
        # the Save prompt and New's question. The X server gone: a message
        # and status 1 at once, never a wait on the dead display; SIGTERM,
        # SIGINT or SIGHUP: the program closes its window and ends by it.
        states = [("idle", []), ("help", ["F1"]), ("save prompt", ["u"]), ("new's question", ["o"])]
        # clang-format off
        cases = [(state, keys, end) for state, keys in states for end in ("display", signal.SIGTERM)]
        cases += [("idle", [], signal.SIGINT), ("idle", [], signal.SIGHUP), ("help", ["F1"], signal.SIGHUP)]
        # clang-format on
        for state, keys, end in cases:
            with self.subTest(state=state, end=str(end)):
                s = self.session()
                s.start_program()
                s.keys(*keys)
                time.sleep(0.8)
                began = time.time()
                if end == "display":
                    s.xvfb.kill()
                    s.xvfb.wait()
                else:
                    s.proc.send_signal(end)
                try:
                    status, _, err = s.finish(timeout=5)
                except subprocess.TimeoutExpired:
                    self.fail("still running 5 s after the end of its %s" % end)
                if end == "display":
                    self.assertEqual(status, 1, err)
                    self.assertRegex(err, r"^vestrin: [^\n]+\n$")
                else:
                    self.assertEqual(status, -end, err)
                    self.assertLess(time.time() - began, 1.5)
                s.stop()

if __name__ == "__main__":
    unittest.main()
