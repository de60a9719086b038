"""scripts/tacto-wine.sh: tacto.exe under Wine against the simulated driver, as the README runs
it, in a Wine prefix of the test's own (stopped at the end); and the test kit's scripts under it,
wine-prefix.sh and wine-driver.sh, as the kit's README promises them.

    test_wine_script.py SCRIPT BIN PREFIX
"""
import json
import os
import pty
import re
import signal
import subprocess
import sys
import tempfile
import unittest

from child import read_line, read_terminal
import recording_witness

SCRIPT = BIN = PREFIX = None
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RECORDINGS = os.path.join(ROOT, "driver", "recordings")


def environment(**extra):
    return dict(os.environ, **dict(dict(TACTO_WINE_PREFIX=PREFIX, TACTO_DLL_BIN=BIN), **extra))


def run(*args, env=None):
    result = subprocess.run([SCRIPT, *args], capture_output=True, text=True, timeout=120,
                            env=env or environment(), stdin=subprocess.DEVNULL)
    return result.returncode, result.stdout.replace("\r", ""), result.stderr.replace("\r", "")


def at_a_terminal(*args, seconds=60):
    """The script run with a terminal for its input and output: its exit status, and what the
    terminal showed, Wine's cursor moves turned back into the text they draw."""
    master, slave = pty.openpty()
    process = subprocess.Popen([SCRIPT, *args], stdin=slave, stdout=slave, stderr=slave,
                               env=environment())
    os.close(slave)
    output = read_terminal(master, seconds)
    os.close(master)
    try:
        status = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        status = None
    text = output.decode(errors="replace").replace("\r", "")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    return status, re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)


class TactoUnderWine(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        subprocess.run([os.path.join(ROOT, "scripts", "wine-prefix.sh"), PREFIX, "stop"],
                       timeout=60)

    def test_info_against_the_simulated_driver(self):
        code, out, err = run("--json", "info")
        self.assertEqual(code, 0, err)
        self.assertEqual(json.loads(out)["driver version"]["version"], [8, 2, 1040, 0])

    def test_the_sample_session(self):
        code, out, err = run("session", os.path.join(ROOT, "docs", "session.txt"))
        # The one message: the sample's sensitivity is wider than the 16 bits that reach the driver.
        self.assertEqual((code, err), (0, "tacto: line 6: warning: value: 74565 is wider than the "
                                          "16 bits that are read of it; the driver gets 9029 "
                                          "(0x2345)\n"))
        self.assertIn("137 EnableFB = 1 (0x00000001), mouse class key, through the driver\n", out)
        self.assertIn("slot 2  code 0xD82625A4", out)

    def test_an_interrupt_ends_watch_with_the_hosts_status(self):
        # Ctrl-C reaches the whole foreground group, as a terminal sends it.
        watch = subprocess.Popen([SCRIPT, "watch", "--interval", "20"], env=environment(),
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(lambda: watch.poll() is None and os.killpg(watch.pid, signal.SIGKILL))
        self.assertTrue(read_line(watch.stdout, 60).startswith("watching 3 status queries"))
        read_line(watch.stdout, 60)  # the first answer: it polls now
        os.killpg(watch.pid, signal.SIGINT)
        self.assertEqual(watch.wait(timeout=60), 130)

    def test_at_a_terminal_without_a_display_the_box_does_not_hang_the_call(self):
        # The prefix has Wine's null display driver: no box can be seen, so tacto answers it.
        status, shown = at_a_terminal("call", "Kovo_GetDevCaps", "5b000000")
        self.assertEqual(status, 1, shown)
        self.assertIn('message box "WARNING": KOVO driver has found IOCTL-error : 428 '
                      "(answered OK)", shown)

    def test_a_recording_of_a_played_one_shows_the_same_device(self):
        # One tacto.exe for both, so that the recording starts a moment after the play; it polls
        # four times as often as the original did, so that a late poll misses no answer that
        # held for one of the original's intervals.
        original = os.path.join(RECORDINGS, "touch.jsonl")
        with tempfile.TemporaryDirectory() as folder:
            copy = os.path.join(folder, "copy.jsonl")
            session = os.path.join(folder, "session.txt")
            with open(session, "w") as f:
                f.write(f"play {original}\nrecord {copy} --duration 3 --interval 25\n")
            code, out, err = run("session", session)
            self.assertEqual(code, 0, out + err)
            self.assertIsNone(recording_witness.difference(recording_witness.read(original),
                                                           recording_witness.read(copy)))

    def test_without_the_build_it_says_what_to_build(self):
        code, out, err = run("info", env=environment(TACTO_DLL_BIN="/nonexistent"))
        self.assertEqual((code, out), (2, ""))
        self.assertEqual(err, "tacto-wine.sh: /nonexistent/tacto.exe does not exist; build it "
                              "first: scripts/build.sh dll\n")


def kit_script(name):
    return os.path.join(ROOT, "scripts", name)


class TheKitsScripts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        subprocess.run([kit_script("wine-prefix.sh"), PREFIX, "start"], check=True, timeout=120,
                       stdin=subprocess.DEVNULL, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([kit_script("wine-prefix.sh"), PREFIX, "stop"], timeout=60)

    def test_a_directory_that_wine_prefix_did_not_make_is_refused_and_left_as_it_is(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "notes.txt"), "w") as f:
                f.write("not a prefix\n")
            result = subprocess.run([kit_script("wine-prefix.sh"), folder, "start"], timeout=120,
                                    capture_output=True, text=True, stdin=subprocess.DEVNULL)
            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertIn("is not a prefix made by wine-prefix.sh", result.stderr)
            self.assertEqual(os.listdir(folder), ["notes.txt"])

    def test_run_gives_the_programs_exit_status(self):
        for status in (0, 7):
            with self.subTest(status=status):
                result = subprocess.run(
                    [kit_script("wine-driver.sh"), PREFIX, "run", os.path.join(BIN, "kovo_filter.sys"),
                     "cmd", "/c", "exit", str(status)],
                    timeout=120, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                    env=environment())
                self.assertEqual(result.returncode, status, result.stderr)

    def kit_run(self, *args):
        result = subprocess.run(
            [kit_script("wine-driver.sh"), PREFIX, "run", os.path.join(BIN, "kovo_filter.sys"),
             *args], timeout=120, capture_output=True, text=True, stdin=subprocess.DEVNULL,
            env=environment())
        return result.returncode, result.stdout.replace("\r", ""), result.stderr.replace("\r", "")

    def test_run_with_a_recording_plays_it_from_the_drivers_start(self):
        code, out, err = self.kit_run("--recording", os.path.join(RECORDINGS, "bus-reset.jsonl"),
                                      os.path.join(BIN, "tacto.exe"), "--json", "watch",
                                      "--count", "30")
        self.assertEqual(code, 1, err)  # the recorded bus reset failed the queries
        changes = [json.loads(line) for line in out.splitlines()]
        for query in ("touchpad status", "device status", "absolute data"):
            self.assertEqual([c["error"] for c in changes if c["query"] == query],
                             [None, 1111, None], out)

    def test_run_with_a_recording_it_refuses_runs_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            cut = os.path.join(folder, "cut.jsonl")
            with open(os.path.join(RECORDINGS, "touch.jsonl")) as f:
                text = f.read()
            with open(cut, "w") as f:
                f.write(text[:text.rindex('{"end"')])
            code, out, err = self.kit_run("--recording", cut, "cmd", "/c", "echo", "ran")
        self.assertEqual((code, out), (2, ""), err)
        self.assertIn("line 164: the recording ends before its end line (it was cut short)", err)
        self.assertIn("wine-driver.sh: the driver does not play", err)


if __name__ == "__main__":
    SCRIPT, BIN, PREFIX = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
