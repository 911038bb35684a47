#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
"""vestrin-cli as a whole process against what breaks runs: an exercise set
written by two runs at once, stopped by a signal or killed mid-run, rerun
smaller or finding nothing; every command under a memory limit; a full
output; names and cells as the tool shows them.

An exercise folder is checked against itself: the manifest, the key, the
sheet and every NN file describe the same tasks, and each task's optimum is
recomputed by vestrin-cli optimum.

Usage: tests/cli_faults_test.py path/to/vestrin-cli
"""
import json
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CLI = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/vestrin-cli")
ENV = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
ENV.pop("LC_MESSAGES", None)
# A search that never finds anything in time: 40 improvements on 3 x 3.
HOPELESS = ["--size", "3x3", "--iterations", "40-40", "--time-limit", "0.2"]
NETWORK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "network.csv")
# A run whose writing takes seconds: 200 limited 50 x 50 tasks, each with its key page.
LONG = ["--size", "50x50", "--limits", "--count", "200"]


def run(args, **kw):
    return subprocess.run([CLI] + args, env=ENV, capture_output=True, text=True, **kw)


def snapshot(folder):
    """Every file of the folder with its bytes."""
    out = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = f.read()
    return out


def leftovers(parent):
    return [n for n in os.listdir(parent) if n.startswith(".vestrin-set-") or n.endswith(".part")]


class SetCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vestrin-faults-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, *names):
        return os.path.join(self.dir, *names)

    def generate(self, folder, *args, check=True):
        r = run(["generate", "-o", self.path(folder)] + list(args))
        if check:
            self.assertEqual(r.returncode, 0, r.stderr)
        return r

    def assert_whole(self, folder):
        """The folder's files describe one set of tasks."""
        d = self.path(folder)
        with open(os.path.join(d, "manifest.json")) as f:
            tasks = json.load(f)["tasks"]
        names = [t["file"] for t in tasks]
        self.assertGreater(len(names), 0)
        expected = set(names) | {n[:-4] + ".csv" for n in names}
        expected |= {"tasks.html", "key.html", "manifest.json", ".vestrin-set"}
        self.assertEqual(set(os.listdir(d)), expected)
        with open(os.path.join(d, "key.html")) as f:
            key = f.read()
        with open(os.path.join(d, "tasks.html")) as f:
            sheet = f.read()
        self.assertEqual(re.findall(r'<iframe class="key-task" id="t\d+" title="[^"(]*\(([^)]*)\)"', key), names)
        self.assertEqual(re.findall(r"<section>\n<h2>[^<(]*\(([^)]*)\)</h2>", sheet), names)
        for t in tasks:
            vsn = os.path.join(d, t["file"])
            optimum = json.loads(run(["optimum", vsn, "--json"]).stdout)["optimum"]["objective"]
            self.assertEqual(optimum, t["optimum"], t["file"])
            exported = run(["export", vsn, "-o", "-"]).stdout
            with open(vsn[:-4] + ".csv") as f:
                self.assertEqual(f.read(), exported, t["file"])
        return tasks

    def start_long(self, folder, seed="1"):
        return subprocess.Popen([CLI, "generate", "-o", self.path(folder), "--seed", seed] + LONG, env=ENV,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def wait_writing(self, proc, folder, before):
        """Until the run is writing: its set's folder holds a file, or the target changed."""
        deadline = time.time() + 30
        while time.time() < deadline and proc.poll() is None:
            for n in leftovers(self.dir):
                p = self.path(n)
                if os.path.isdir(p) and len(os.listdir(p)) > 2:
                    return
            if os.path.isdir(self.path(folder)) and snapshot(self.path(folder)).keys() != before.keys():
                return
            time.sleep(0.02)
        self.fail("the run never started writing")


class ExerciseSetTest(SetCase):
    def test_a_rerun_replaces_the_set_whole_and_one_that_finds_nothing_leaves_it(self):
        self.generate("s", "--size", "3x4", "--count", "6")
        self.assertEqual(len(self.assert_whole("s")), 6)
        self.generate("s", "--size", "3x4", "--count", "2", "--seed", "9")
        self.assertEqual(len(self.assert_whole("s")), 2)
        before = snapshot(self.path("s"))
        r = self.generate("s", *HOPELESS, check=False)
        self.assertEqual(r.returncode, 1)
        self.assertIn("found 0 of 1 task", r.stderr)
        self.assertEqual(snapshot(self.path("s")), before)
        self.assertEqual(leftovers(self.dir), [])

    def test_a_folder_of_other_files_is_refused_unless_forced(self):
        # clang-format off
        cases = [
            ("a file of the user's", {"notes.txt": b"mine"}),
            ("a set beside a file", {"manifest.json": b'{"tasks": []}', "01.vsn": b"", "notes.txt": b"x"}),
        ]
        # clang-format on
        for what, files in cases:
            with self.subTest(what=what):
                d = self.path("other")
                shutil.rmtree(d, True)
                os.makedirs(d)
                for n, b in files.items():
                    with open(os.path.join(d, n), "wb") as f:
                        f.write(b)
                r = self.generate("other", check=False)
                self.assertEqual(r.returncode, 1)
                self.assertIn("the folder holds files that no earlier run of generate wrote", r.stderr)
                self.assertEqual(snapshot(d), files)
                self.generate("other", "--force")
                self.assert_whole("other")
        with open(self.path("plain"), "w") as f:
            f.write("x")
        r = self.generate("plain", check=False)
        self.assertEqual(r.returncode, 1)
        self.assertIn("not a folder", r.stderr)

    def test_two_runs_into_one_folder_never_mix(self):
        self.generate("one", "--size", "4x5", "--count", "40", "--seed", "1")
        self.generate("two", "--size", "4x5", "--count", "40", "--seed", "2")
        references = [snapshot(self.path("one")), snapshot(self.path("two"))]
        for trial in range(4):
            with self.subTest(trial=trial):
                shutil.rmtree(self.path("both"), True)
                runs = [subprocess.Popen([CLI, "generate", "-o", self.path("both"), "--size", "4x5", "--count",
                                          "40", "--seed", seed], env=ENV, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE, text=True) for seed in ("1", "2")]
                for p in runs:
                    _, err = p.communicate(timeout=60)
                    self.assertEqual(p.returncode, 0, err)
                self.assertIn(snapshot(self.path("both")), references)
                self.assertEqual(leftovers(self.dir), [])
        self.assert_whole("both")

    def test_a_stopped_or_killed_run_leaves_the_folder_as_it_was(self):
        self.generate("s", "--size", "3x3", "--count", "5")
        before = snapshot(self.path("s"))
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=sig.name):
                p = self.start_long("s")
                self.wait_writing(p, "s", before)
                p.send_signal(sig)
                p.wait(timeout=30)
                self.assertEqual(p.returncode, -sig)
                self.assertEqual(snapshot(self.path("s")), before)
                if sig != signal.SIGKILL:
                    self.assertEqual(leftovers(self.dir), [])
        # What the killed run left beside the folder goes with the next run.
        self.generate("s", "--size", "3x3", "--count", "2")
        self.assertEqual(leftovers(self.dir), [])
        self.assert_whole("s")


class MemoryTest(SetCase):
    def test_every_command_under_a_memory_limit_ends_with_a_message_never_an_abort(self):
        self.generate("t", "--size", "50x50", "--limits", "--seed", "3")
        self.generate("a", "--assignment", "50")
        task, assignment = self.path("t", "01.vsn"), self.path("a", "01.vsn")
        # clang-format off
        commands = [
            ["show", task], ["solve", task, "--method", "vogel", "-o", self.path("solved.vsn"), "--force"], ["optimum", task, "--json"],
            ["steps", task, "--json"], ["steps", task, "--html", self.path("steps.html"), "--force"], ["check", task],
            ["assign", assignment, "--json"], ["ranges", task, "--json"], ["export", task, "-o", "-"],
            ["import", self.path("t", "01.csv"), "-o", self.path("imported.vsn"), "--force"],
            ["render", task, "-o", self.path("t.png"), "--force"], ["bottleneck", task, "--json"],
            ["transship", NETWORK, "--json"],
            ["generate", "--size", "50x50", "--count", "30", "-o", self.path("g")],
        ]
        # clang-format on
        def limit(mb):
            return lambda: resource.setrlimit(resource.RLIMIT_AS, (mb << 20, mb << 20))

        # A sanitizer's build reserves terabytes of address space at start.
        if subprocess.run([CLI, "--version"], capture_output=True, preexec_fn=limit(12)).returncode != 0:
            self.skipTest("this build of the tool cannot start under 12 MB of address space")
        for limit_mb in (12, 20, 32, 64):
            limited = limit(limit_mb)

            for args in commands:
                with self.subTest(command=" ".join(args[:1]), limit_mb=limit_mb):
                    r = subprocess.run([CLI] + args, env=ENV, capture_output=True, text=True,
                                       preexec_fn=limited, timeout=120)
                    self.assertIn(r.returncode, (0, 1), r.stderr[-300:])
                    self.assertNotIn("terminate called", r.stderr)
                    if r.returncode == 1:
                        self.assertRegex(r.stderr, r"out of memory")
        # How much a search of 30 takes depends on its seed and on the build;
        # a set of 300 tasks of 50 x 50 never fits in 12 MB, so generate's
        # guard is seen at work whatever the build.
        r = subprocess.run([CLI, "generate", "--size", "50x50", "--count", "300", "-o", self.path("g300")],
                           env=ENV, capture_output=True, text=True, preexec_fn=limit(12), timeout=120)
        self.assertEqual(r.returncode, 1, r.stderr[-300:])
        self.assertRegex(r.stderr, r"out of memory")
        self.assertNotIn("terminate called", r.stderr)
        self.assertFalse(os.path.exists(self.path("g300")))
        self.assertEqual(leftovers(self.dir), [])


class SmallFaultsTest(SetCase):
    def test_names_are_escaped_cells_count_from_1_and_a_failed_output_says_why(self):
        with self.subTest("the folder's name escaped"):
            r = self.generate("bell\x07esc\x1b[31m")
            line = r.stdout.splitlines()[-1]
            self.assertTrue(line.startswith("Written into " + self.dir + "/bell\\x07esc\\x1b[31m: 01.vsn"), line)
        # No optimum: D1 O2 improves (C - u - v = 1 - 0 - 5) by the loop D1 O2, D2 O2, D2 O1, D1 O1.
        csv = "rates,O1,O2,a\nD1,4,1,20\nD2,2,3,30\nb,25,25\namounts,O1,O2\nD1,20,0\nD2,5,25\n"
        with open(self.path("t.csv"), "w") as f:
            f.write(csv)
        self.assertEqual(run(["import", self.path("t.csv"), "-o", self.path("t.vsn")]).returncode, 0)
        with self.subTest("cells from 1"):
            grade = json.loads(run(["check", self.path("t.vsn"), "--json"]).stdout)
            self.assertEqual(grade["improving"], [1, 2])
            self.assertEqual(sorted(grade["improving_loop"]), [[1, 1], [1, 2], [2, 1], [2, 2]])
            steps = json.loads(run(["steps", self.path("t.vsn"), "--method", "stored", "--json"]).stdout)
            self.assertEqual(steps["iterations"][0]["entering"], [1, 2])
        with self.subTest("the output's own reason"):
            # The output fails before a later file's fault: the message tells the output's reason.
            many = [self.path("t.vsn")] * 400 + [self.path("missing.vsn")]
            with open("/dev/full", "w") as full:
                r = subprocess.run([CLI, "check", "--summary"] + many, env=ENV, stdout=full,
                                   stderr=subprocess.PIPE, text=True)
            self.assertEqual(r.returncode, 1)
            self.assertIn("cannot write the output: No space left on device", r.stderr)

if __name__ == "__main__":
    unittest.main()
