"""Tests of what the host tacto tool keeps and restores: the simulated machine kept between runs
in a state file, settings saved to a file, restored from it and compared with it, and watch.

Every test has a state file of its own in a temporary directory, so that no test sees another's
machine or the user's.

    test_state.py TACTO          run the tests
"""
import json
import re
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from child import read_line
import recording_witness

TACTO = None
RECORDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "driver",
                          "recordings")
STATE_HEADER = "tacto host state 1\n"
USER_KEY = "SOFTWARE\\Kovo\\Padrix"
# A machine in store mode 3 whose per-user key exists, as a state file gives it.
MULTI_USER = (STATE_HEADER + f"value\tHKLM\t{USER_KEY}\tEnableMultiUser\t4\t01000000\n"
              f"key\tHKCU\t{USER_KEY}\nend\n")
# Store mode 2 with the per-user key, so that both places can be written.
SINGLE_USER = STATE_HEADER + f"key\tHKCU\t{USER_KEY}\nend\n"


class StateTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)
        self.state = self.path("state")
        self.env = dict(os.environ, TACTO_STATE_FILE=self.state)

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def run_tool(self, *args, env=None):
        result = subprocess.run([TACTO, *args], capture_output=True, text=True, timeout=60,
                                env=env or self.env)
        return result.returncode, result.stdout, result.stderr

    def ok(self, *args):
        code, out, err = self.run_tool(*args)
        self.assertEqual(code, 0, (args, out, err))
        return out

    def json(self, *args):
        code, out, err = self.run_tool("--json", *args)
        return code, json.loads(out), err

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read()

    def value(self, name):
        """A setting's value, None when it is not stored."""
        _, row, _ = self.json("get", name)
        return row["value"] if row["stored"] else None


class KeptBetweenRuns(StateTest):
    def test_registry_driver_settings_and_replay_table_outlive_the_run(self):
        self.write("state", SINGLE_USER)
        self.ok("set", "EnableFB", "1")              # the class key, through the driver
        self.ok("set", "SnapTo", "7")                # the per-user key
        self.ok("call", "Kovo_SetSensitivity", "0", "9")
        self.ok("call", "Kovo_SetPostMsgInfo", "0x10", "0x400", "1")
        self.assertEqual((self.value("EnableFB"), self.value("SnapTo")), (1, 7))
        _, reply, _ = self.json("call", "Kovo_GetSensitivity", "0", "2")
        self.assertEqual(reply["buffers"]["replyBuffer"], [9, 0])
        _, slots, _ = self.json("replay")
        self.assertEqual(len(slots), 1, slots)

    def test_reset_starts_a_fresh_machine_and_replaces_the_file(self):
        self.ok("set", "EnableFB", "1")
        self.ok("--reset")
        self.assertIsNone(self.value("EnableFB"))
        self.ok("set", "EnableFB", "2")
        self.ok("--reset", "set", "Tapping", "0")
        self.assertEqual((self.value("EnableFB"), self.value("Tapping")), (None, 0))

    def test_the_configuration_in_the_state_is_read_as_the_library_loads(self):
        self.write("state", MULTI_USER)
        self.assertIn("3 (multi-user)", self.ok("info"))
        self.ok("set", "TouchSensitivity", "4")
        self.assertIn(f"TouchSensitivity\t4\t04000000", self.read("state"))

    def test_where_the_file_lives(self):
        home, cache = self.path("home"), self.path("cache")
        env = {k: v for k, v in self.env.items() if k not in ("TACTO_STATE_FILE", "XDG_CACHE_HOME")}
        cases = [
            ({"HOME": home}, os.path.join(home, ".cache", "tacto", "host-state")),
            ({"HOME": home, "XDG_CACHE_HOME": cache}, os.path.join(cache, "tacto", "host-state")),
            # A relative XDG_CACHE_HOME is not a base directory.
            ({"HOME": home, "XDG_CACHE_HOME": "relative"}, os.path.join(home, ".cache", "tacto",
                                                                          "host-state")),
        ]
        for extra, expected in cases:
            with self.subTest(extra=extra):
                code, _, err = self.run_tool("set", "EnableFB", "5", env=dict(env, **extra))
                self.assertEqual(code, 0, err)
                with open(expected) as f:
                    self.assertTrue(f.read().startswith(STATE_HEADER))
                os.remove(expected)

    def test_an_empty_state_file_variable_keeps_nothing(self):
        env = dict(self.env, TACTO_STATE_FILE="", HOME=self.path("home"))
        self.assertEqual(self.run_tool("set", "EnableFB", "1", env=env)[0], 0)
        code, out, _ = self.run_tool("get", "EnableFB", env=env)
        self.assertIn("not stored", out)
        self.assertEqual(os.listdir(self.directory.name), [])

    def test_two_runs_at_once_each_see_the_others_changes(self):
        names = ["EnableFB", "Tapping", "Swap", "Rotation", "EmuScrollLines", "AutoTime",
                 "Controls", "XOffset"]
        runs = [subprocess.Popen([TACTO, "set", name, str(i + 10)], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                for i, name in enumerate(names)]
        self.assertEqual([run.wait(timeout=60) for run in runs], [0] * len(names))
        self.assertEqual([self.value(name) for name in names], list(range(10, 10 + len(names))))
        self.assertEqual([f for f in os.listdir(self.directory.name) if ".new" in f], [])

    def test_a_run_killed_midway_leaves_the_last_whole_state_and_the_lock_free(self):
        self.ok("set", "EnableFB", "1")
        before = self.read("state")
        # A session holds the state until it ends; killed after a change, it keeps nothing.
        held = subprocess.Popen([TACTO, "session"], env=self.env, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(held.kill)
        held.stdin.write(b"set EnableFB 2\n")
        held.stdin.flush()
        seen = read_line(held.stdout) + read_line(held.stdout)
        self.assertIn("EnableFB = 2: written", seen)
        waiting = subprocess.Popen([TACTO, "set", "Tapping", "0"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(waiting.kill)
        self.assertEqual(read_line(waiting.stderr),
                         f"tacto: waiting for another tacto that uses {self.state}\n")
        held.kill()
        held.wait()
        self.assertEqual(waiting.wait(timeout=60), 0)
        waiting.stderr.close()
        held.stdin.close()
        held.stdout.close()
        self.assertEqual((self.value("EnableFB"), self.value("Tapping")), (1, 0))
        self.assertNotEqual(self.read("state"), before)


    def test_a_run_that_dies_while_it_writes_the_file_leaves_the_last_whole_one(self):
        self.write("state", SINGLE_USER)
        for name, value in [("EnableFB", "1"), ("SnapTo", "7"), ("Tapping", "0"), ("Swap", "4")]:
            self.ok("set", name, value)
        before = self.read("state")
        # The run may write files of half the state's size only: it dies in its write.
        half = len(before) // 2

        def small_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (half, half))

        result = subprocess.run([TACTO, "set", "EnableFB", "9"], env=self.env, timeout=60,
                                capture_output=True, preexec_fn=small_files)
        self.assertNotEqual(result.returncode, 0, "the run wrote its whole state in half the size")
        self.assertEqual(self.read("state"), before, "the state file after the run that died")
        self.assertEqual((self.value("EnableFB"), self.value("SnapTo")), (1, 7))

    def test_reset_says_what_it_did(self):
        self.assertEqual(self.ok("--reset"),
                         f"a fresh simulated machine, kept in {self.state} from now on\n")
        self.assertEqual(self.json("--reset")[1], {"reset": True, "state_file": self.state})

    def test_reg_add_makes_the_per_user_key_and_the_configuration_of_the_next_run(self):
        code, _, err = self.run_tool("set", "SnapTo", "1")
        self.assertEqual(code, 1)
        self.assertIn("create it (tacto reg add 'HKCU\\SOFTWARE\\Kovo\\Padrix')", err)
        self.assertEqual(self.ok("reg", "add", "HKCU\\SOFTWARE\\Kovo\\Padrix"),
                         "added the key HKCU\\SOFTWARE\\Kovo\\Padrix to the simulated machine's "
                         "registry\n")
        self.ok("set", "SnapTo", "1")
        self.assertEqual(self.value("SnapTo"), 1)
        # Store mode 3 from the next run on: the library reads it when it is loaded.
        self.ok("reg", "add", "HKLM\\SOFTWARE\\Kovo\\Padrix", "/v", "EnableMultiUser", "/t",
                "REG_DWORD", "/d", "1", "/f")
        self.assertIn("store mode         3 (multi-user)\n", self.ok("info"))
        # KovoDeviceIFSupport 1 chooses the other device path the same way.
        self.ok("reg", "add", "HKLM\\SOFTWARE\\Kovo\\Padrix", "/v", "KovoDeviceIFSupport", "/d",
                "1")
        self.assertIn("device path        \\\\.\\Pdhfiltr\n", self.ok("info"))
        for args, message in [(["reg", "add", "HKCR\\x"], "is not a key under HKCU or HKLM"),
                              (["reg", "add", "HKCU\\x", "/v", "A", "/t", "REG_SZ", "/d", "1"],
                               "only REG_DWORD values"),
                              (["reg", "query", "HKCU\\x"], "only reg add")]:
            code, _, err = self.run_tool(*args)
            self.assertEqual(code, 2, err)
            self.assertIn(message, err)


class WatchAndOtherRuns(StateTest):
    """A watch holds the state file only while it reads or writes it: a run in another terminal
    is not kept waiting, and what that run wrote is kept when the watch ends."""

    def start_watch(self, *args):
        watch = subprocess.Popen([TACTO, "watch", "--interval", "20", *args], env=self.env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(watch.kill)
        self.assertTrue(read_line(watch.stdout).startswith("watching 3 status queries"))
        read_line(watch.stdout)  # the first answer: the watch is polling now
        return watch

    def set_meanwhile(self):
        started = time.monotonic()
        result = subprocess.run([TACTO, "set", "EnableFB", "7"], env=self.env, capture_output=True,
                                text=True, timeout=30)
        self.assertEqual((result.returncode, result.stderr), (0, ""),
                         "a set while a watch runs waited for it or failed")
        self.assertLess(time.monotonic() - started, 10)

    def test_an_unbounded_watch_keeps_no_other_run_waiting(self):
        self.ok("set", "Tapping", "0")
        watch = self.start_watch()
        self.set_meanwhile()
        watch.send_signal(signal.SIGINT)
        # Ctrl-C ends it with the status a shell gives a program that SIGINT ended.
        self.assertEqual(watch.wait(timeout=20), 130)
        self.assertEqual((self.value("EnableFB"), self.value("Tapping")), (7, 0))

    def test_a_bounded_watch_keeps_what_another_run_wrote_meanwhile(self):
        watch = self.start_watch("--count", "150")
        self.set_meanwhile()
        # A deadline, not a measure: on a loaded machine the 150 polls take far more than 3 s.
        self.assertEqual(watch.wait(timeout=180), 0)
        self.assertEqual(self.value("EnableFB"), 7)
        # A watch in a session keeps what the session's own lines changed, before and after.
        result = subprocess.run([TACTO, "session"], env=self.env, capture_output=True, text=True,
                                timeout=30,
                                input="set Tapping 3\nwatch --count 1 --interval 10\nset Swap 4\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual((self.value("Tapping"), self.value("Swap"), self.value("EnableFB")),
                         (3, 4, 7))


class BrokenStateFiles(StateTest):
    """A state file that this tool did not write is an error naming it and --reset: the run
    stops before the command, and the file stays as it is."""

    GOOD = SINGLE_USER

    CASES = {
        "empty": "",
        "foreign": "[Settings]\nEnableFB=1\n",
        "another_format": "tacto host state 2\nend\n",
        "cut_short": GOOD[:-4],
        "text_after_the_end": GOOD + "key\tHKCU\tSOFTWARE\n",
        "unknown_line": STATE_HEADER + "registry\tHKCU\tx\nend\n",
        "unknown_root": STATE_HEADER + "key\tHKCR\tSOFTWARE\nend\n",
        "odd_hex": STATE_HEADER + f"value\tHKCU\t{USER_KEY}\tSnapTo\t4\t0100000\nend\n",
        "bad_type": STATE_HEADER + f"value\tHKCU\t{USER_KEY}\tSnapTo\t-4\t01000000\nend\n",
        "driver_bytes_past_the_image": STATE_HEADER + "driver\t999999\t00\nend\n",
        "replay_bytes_past_the_table": STATE_HEADER + "replay\t176\t0000000000\nend\n",
        # A class-key value name of 200 units: the first word of the first class-key slot.
        "driver_state_it_cannot_have": STATE_HEADER + "driver\t12676\tc8000000\nend\n",
    }

    def test_each_broken_file_is_refused_and_left_alone(self):
        for name, text in self.CASES.items():
            with self.subTest(name):
                self.write("state", text)
                code, out, err = self.run_tool("set", "EnableFB", "1")
                self.assertEqual(code, 1, (out, err))
                self.assertIn(self.state, err)
                self.assertIn("tacto --reset", err)
                self.assertEqual(out, "")
                self.assertEqual(self.read("state"), text)

    def test_json_output_gets_the_error_too(self):
        self.write("state", "garbage\n")
        code, error, _ = self.json("info")
        self.assertEqual((code, error["exit"]), (1, 1))
        self.assertIn("tacto --reset", error["error"])

    def test_reset_replaces_a_broken_file(self):
        self.write("state", "garbage\n")
        self.ok("--reset", "set", "EnableFB", "3")
        self.assertEqual(self.value("EnableFB"), 3)

    def test_a_file_that_cannot_be_read_is_an_error_too(self):
        os.mkdir(self.state)
        code, _, err = self.run_tool("info")
        self.assertEqual(code, 1)
        self.assertIn(self.state, err)


class SettingsFiles(StateTest):
    def saved(self, name="saved.json"):
        self.ok("settings", "--save", self.path(name))
        with open(self.path(name)) as f:
            return json.load(f)

    def test_save_lists_every_setting_with_its_value_and_place(self):
        self.write("state", MULTI_USER)
        self.ok("set", "EnableFB", "1")
        self.ok("set", "TouchSensitivity", "0")
        saved = self.saved()
        self.assertEqual((saved["format"], saved["version"], saved["store_mode"]),
                         ("tacto settings", 1, 3))
        self.assertEqual(len(saved["settings"]), 63)
        self.assertEqual(saved["settings"]["EnableFB"], {"id": 137, "value": 1, "place": "class"})
        self.assertEqual(saved["settings"]["TouchSensitivity"],
                         {"id": 145, "value": 0, "place": "user"})
        self.assertEqual(saved["settings"]["SnapTo"], {"id": 116, "value": None, "place": "user"})

    def round_trip(self, state, changes):
        """Save, change, diff, restore, and restore again, in the given store mode."""
        self.write("state", state)
        for name, value in changes.items():
            self.ok("set", name, "1000")
        self.saved()
        for name, value in changes.items():
            self.ok("set", name, str(value))
        _, diff, _ = self.json("settings", "--diff", self.path("saved.json"))
        self.assertEqual({row["name"]: (row["before"], row["value"]) for row in diff["settings"]},
                         {name: (value, 1000) for name, value in changes.items()})
        _, dry, _ = self.json("settings", "--restore", self.path("saved.json"), "--dry-run")
        self.assertEqual({row["outcome"] for row in dry["settings"]}, {"would change", "equal"})
        self.assertEqual([self.value(name) for name in changes], list(changes.values()))

        code, restored, _ = self.json("settings", "--restore", self.path("saved.json"))
        self.assertEqual(code, 0)
        self.assertEqual({row["name"]: row["outcome"] for row in restored["settings"]
                          if row["outcome"] != "equal"}, {name: "changed" for name in changes})
        self.assertEqual(len(restored["settings"]), 63)
        self.assertEqual(restored["left"], 0)
        self.assertEqual([self.value(name) for name in changes], [1000] * len(changes))
        code, again, _ = self.json("settings", "--restore", self.path("saved.json"))
        self.assertEqual({row["outcome"] for row in again["settings"]}, {"equal"})
        self.assertEqual(self.json("settings", "--diff", self.path("saved.json"))[1]["settings"], [])
        self.assertEqual(self.saved("again.json"), self.saved())

    def test_round_trip_in_store_mode_2(self):
        self.round_trip(SINGLE_USER, {"EnableFB": 0, "TouchSensitivity": 6, "SnapTo": 2,
                                      "TrayIcon": 0xFFFFFFFF})

    def test_round_trip_in_store_mode_3(self):
        self.round_trip(MULTI_USER, {"EnableFB": 0, "TouchSensitivity": 6, "AreaSwitch_HL": 9,
                                     "SnapTo": 2})

    def test_restore_reports_each_setting_and_fails_on_the_one_it_cannot_write(self):
        # Store mode 2 without the per-user key: SnapTo cannot be written, EnableFB can.
        self.ok("set", "Tapping", "1")
        path = self.write("partial.json", json.dumps({
            "format": "tacto settings", "version": 1,
            "settings": {"EnableFB": {"value": 4}, "SnapTo": {"value": 1},
                         "Tapping": {"value": 1}, "TrayIcon": {"value": None}}}))
        code, out, err = self.run_tool("settings", "--restore", path)
        self.assertEqual(code, 1, err)
        self.assertIn("137 EnableFB: changed to 4 (was not stored)", out)
        self.assertIn("117 Tapping: already equal (1)", out)
        self.assertIn("116 SnapTo: failed: the per-user key HKCU\\SOFTWARE\\Kovo\\Padrix does not "
                      "exist and the library never creates it; create it (tacto reg add "
                      "'HKCU\\SOFTWARE\\Kovo\\Padrix') and run again; still not stored", out)
        self.assertIn("1 changed, 2 already equal, 1 failed: SnapTo; 59 not in the file", out)
        self.assertIn("tacto: the settings do not end as " + path + " has them: SnapTo", err)
        self.assertEqual(self.value("EnableFB"), 4)

    def test_a_setting_stored_since_the_file_was_saved_is_a_difference(self):
        # Saved with nothing stored; then TapSettings (under the class key) and SnapTo (under the
        # per-user key) are stored. The per-user value can be removed, the other cannot.
        self.write("state", SINGLE_USER)
        path = self.path("saved.json")
        self.saved()
        self.ok("set", "TapSettings", "5")
        self.ok("set", "SnapTo", "3")
        # (mode, exit status, each setting's outcome and value after, the text of its line)
        cases = [
            (["--diff", path], 0, {"SnapTo": ("would remove", 3), "TapSettings": ("cannot remove", 5)},
             {"SnapTo": "here 3, in the file not stored: restore removes it",
              "TapSettings": "here 5, in the file not stored: restore leaves it, as the library "
                             "cannot remove a value under the mouse class key"}),
            (["--restore", path, "--dry-run"], 0,
             {"SnapTo": ("would remove", 3), "TapSettings": ("cannot remove", 5)},
             {"SnapTo": "would be removed (now 3), not stored as in the file",
              "TapSettings": "stays 5, not stored in the file: the library cannot remove"}),
            (["--restore", path], 1, {"SnapTo": ("removed", None), "TapSettings": ("cannot remove", 5)},
             {"SnapTo": "removed (was 3), not stored as in the file",
              "TapSettings": "stays 5, not stored in the file"}),
            # Again: SnapTo is as the file has it now; TapSettings still cannot be put back.
            (["--restore", path], 1, {"TapSettings": ("cannot remove", 5)},
             {"TapSettings": "stays 5"}),
        ]
        for mode, status, outcomes, texts in cases:
            with self.subTest(mode=mode):
                before = self.read("state")
                code, data, err = self.json("settings", *mode)
                self.assertEqual(code, status, err)
                rows = {row["name"]: (row["outcome"], row["after"]) for row in data["settings"]
                        if row["outcome"] != "equal"}
                self.assertEqual(rows, outcomes)
                if mode[-1] != path:
                    self.assertEqual(self.read("state"), before)  # a plan writes nothing
                if status:
                    self.assertIn(f"do not end as {path} has them: TapSettings", err)
                self.write("state", before)
                code, out, _ = self.run_tool("settings", *mode)
                for name, text in texts.items():
                    self.assertRegex(out, f"(?m)^\\d+ {name}: {re.escape(text)}")
        self.assertEqual((self.value("SnapTo"), self.value("TapSettings")), (None, 5))

    def test_without_the_driver_nothing_is_saved_or_restored(self):
        self.ok("set", "EnableFB", "1")
        self.saved()
        code, _, err = self.run_tool("--no-driver", "settings", "--save", self.path("none.json"))
        self.assertEqual(code, 1)
        self.assertIn("the driver is not loaded", err)
        self.assertFalse(os.path.exists(self.path("none.json")))
        code, _, _ = self.run_tool("--no-driver", "settings", "--restore", self.path("saved.json"))
        self.assertEqual(code, 1)

    def test_reg_file_holds_the_per_user_values_for_reg_import(self):
        self.write("state", MULTI_USER)
        self.ok("set", "SnapTo", "3")
        self.ok("set", "TouchSensitivity", "0x1F")
        self.ok("set", "EnableFB", "1")   # under the class key: not in the file
        self.ok("settings", "--save", self.path("padrix.reg"), "--reg")
        with open(self.path("padrix.reg"), newline="") as f:
            self.assertEqual(f.read(),
                             "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Kovo\\Padrix]\r\n"
                             "\"SnapTo\"=dword:00000003\r\n"
                             "\"TouchSensitivity\"=dword:0000001f\r\n")

    def test_usage_errors(self):
        for args in (["--save"], ["--restore", "a", "--diff", "b"], ["--reg", "--diff", "a"],
                     ["--dry-run", "--save", "a"], ["--frobnicate", "a"]):
            with self.subTest(args):
                code, _, err = self.run_tool("settings", *args)
                self.assertEqual(code, 2, err)
                self.assertIn("usage: tacto settings", err)


def padded_to(size):
    """A settings file that is right but for its size: blanks after the document."""
    text = '{"format": "tacto settings", "version": 1, "settings": {"EnableFB": {"value": 3}}}'
    return text + " " * (size - len(text))


class HostileRestoreFiles(StateTest):
    """A restore checks the whole file first: each of these is refused with exit 2, the error
    names the key, and nothing is written."""

    # (name, file text, key named in the error); a text without "format" is the settings
    # object of a file that is right otherwise.
    CASES = [
        ("not_json", '{"format": "tacto settings", "version": 1, "settings": {', "not JSON"),
        ("trailing_text", '{"format": "tacto settings", "version": 1, "settings": {}} x',
         "not JSON"),
        ("deep_nesting", "[" * 100000, "nested deeper than 32 levels"),
        ("one_level_too_deep", "[" * 33, "nested deeper than 32 levels"),
        ("one_byte_too_large", padded_to(1048577), "larger than a settings file (1048576 bytes"),
        ("number_beyond_a_double", '{"EnableFB": {"value": 1e999}}', "not JSON: number overflow"),
        ("not_an_object", "[1, 2]", "the file"),
        ("no_format", '{"version": 1, "settings": {}}', "format"),
        ("foreign_format", '{"format": "other", "version": 1, "settings": {}}', "format"),
        ("wrong_version", '{"format": "tacto settings", "version": 2, "settings": {}}',
         "version"),
        ("version_as_text", '{"format": "tacto settings", "version": "1", "settings": {}}',
         "version"),
        ("unknown_top_key", '{"format": "tacto settings", "version": 1, "settings": {}, '
                            '"extra": 1}', "extra"),
        ("bad_store_mode", '{"format": "tacto settings", "version": 1, "store_mode": 4, '
                           '"settings": {}}', "store_mode"),
        ("settings_not_an_object", '{"format": "tacto settings", "version": 1, "settings": []}',
         "settings"),
        ("unknown_name", '{"EnableFB": {"value": 2}, "NoSuchSetting": {"value": 1}}',
         "settings.NoSuchSetting"),
        ("id_outside_the_settings", '{"EnableFB": {"id": 200, "value": 1}}', "settings.EnableFB.id"),
        ("id_of_another_setting", '{"EnableFB": {"id": 138, "value": 1}}', "settings.EnableFB.id"),
        ("negative_value", '{"EnableFB": {"value": -1}}', "settings.EnableFB.value"),
        ("value_above_32_bits", '{"EnableFB": {"value": 4294967296}}', "settings.EnableFB.value"),
        ("fractional_value", '{"EnableFB": {"value": 1.5}}', "settings.EnableFB.value"),
        ("exponent_value", '{"EnableFB": {"value": 1e3}}', "settings.EnableFB.value"),
        ("value_as_text", '{"EnableFB": {"value": "1"}}', "settings.EnableFB.value"),
        ("value_missing", '{"EnableFB": {"id": 137}}', "settings.EnableFB.value"),
        ("unknown_field", '{"EnableFB": {"value": 1, "colour": 1}}', "settings.EnableFB.colour"),
        ("bad_place", '{"EnableFB": {"value": 1, "place": "disk"}}', "settings.EnableFB.place"),
        ("entry_not_an_object", '{"EnableFB": 1}', "settings.EnableFB"),
        ("named_twice", '{"EnableFB": {"value": 1}, "EnableFB": {"value": 2}}',
         "settings.EnableFB: EnableFB is named twice"),
        ("field_twice", '{"EnableFB": {"value": 1, "value": 2}}', "settings.EnableFB.value: given"),
        ("version_twice", '{"format": "tacto settings", "version": 1, "version": 1, '
                          '"settings": {}}', "version: given twice"),
        ("bad_escape", '{"format": "tacto settings", "version": 1, "settings": {"\\uZZZZ": 1}}',
         "not JSON"),
        ("named_twice_in_other_case", '{"EnableFB": {"value": 1}, "enablefb": {"value": 2}}',
         "settings.enablefb"),
    ]

    def test_the_largest_and_deepest_file_that_is_not_refused(self):
        self.write("state", SINGLE_USER)
        self.ok("settings", "--restore", self.write("largest.json", padded_to(1048576)))
        self.assertEqual(self.value("EnableFB"), 3)
        code, out, err = self.run_tool("settings", "--restore", self.write("deepest.json", "[" * 32))
        self.assertEqual(code, 2, (out, err))
        self.assertNotIn("nested deeper", err)  # not JSON, as the brackets are not closed

    def test_each_hostile_file_is_refused_naming_the_key_and_nothing_is_written(self):
        self.write("state", SINGLE_USER)
        self.ok("set", "EnableFB", "9")
        before = self.read("state")
        for name, text, key in self.CASES:
            if text.startswith('{"') and '"format"' not in text:
                text = '{"format": "tacto settings", "version": 1, "settings": ' + text + "}"
            path = self.write(name + ".json", text)
            for mode in (["--restore", path], ["--restore", path, "--dry-run"], ["--diff", path]):
                with self.subTest(name=name, mode=mode[0]):
                    code, out, err = self.run_tool("settings", *mode)
                    self.assertEqual(code, 2, (out, err))
                    self.assertIn(key, err)
                    self.assertIn("nothing written", err)
                    self.assertEqual(out, "")
                    self.assertEqual(self.read("state"), before)


class Watch(StateTest):
    def test_each_query_is_printed_once_while_nothing_changes(self):
        out = self.ok("watch", "--count", "3", "--interval", "10")
        lines = out.splitlines()
        self.assertEqual(lines[0], "watching 3 status queries every 10 ms, 3 times")
        self.assertEqual([line.split(None, 1)[1] for line in lines[1:]],
                         ["touchpad status  1", "device status    1 0 0 0",
                          "absolute data    3472 2928 0 0"])

    def test_the_interval_is_100_ms_unless_given(self):
        self.assertEqual(self.ok("watch", "--count", "1").splitlines()[0],
                         "watching 3 status queries every 100 ms, 1 times")

    def test_json_lines_and_a_failed_query(self):
        code, out, err = self.run_tool("--json", "--no-driver", "watch", "--count", "2",
                                       "--interval", "10")
        self.assertEqual(code, 1)
        # Why, once, on standard error.
        self.assertEqual(err, "tacto: touchpad status failed: the driver is not loaded "
                              "(\\\\.\\Pdfiltr, error 2)\n")
        changes = [json.loads(line) for line in out.splitlines()]
        self.assertEqual([(c["query"], c["words"], c["error"]) for c in changes],
                         [("touchpad status", None, 2), ("device status", None, 2),
                          ("absolute data", None, 2)])

    def test_usage_errors(self):
        for args in (["--count"], ["--count", "0"], ["--interval", "x"], ["--interval", "3600001"],
                     ["--interval", "0"], ["--interval", "9"], ["--every", "1"]):
            with self.subTest(args):
                code, _, err = self.run_tool("watch", *args)
                self.assertEqual(code, 2, err)
                self.assertIn("usage: tacto watch", err)


class Recordings(StateTest):
    """A recording played by the simulated driver outlives the run that loaded it, as the state
    file keeps it; record and play round trip."""

    def recording(self, name):
        return os.path.join(RECORDINGS, name)

    def changed(self, name, change):
        """A copy of the shipped touch recording with `change` applied to its lines."""
        lines = recording_witness.read(self.recording("touch.jsonl"))
        change(lines)
        return self.write(name, "".join(json.dumps(line) + "\n" for line in lines))

    def test_watch_shows_the_recorded_changes_at_their_times(self):
        self.ok("play", self.recording("bus-reset.jsonl"))
        code, out, err = self.run_tool("--json", "watch", "--count", "30", "--interval", "50")
        self.assertEqual(code, 1, err)  # the queries failed while the bus was reset
        changes = [(c["time"], c["query"], c["error"]) for c in map(json.loads, out.splitlines())]
        failed = [change for change in changes if change[2] == 1111]
        self.assertEqual([query for _, query, _ in failed],
                         ["touchpad status", "device status", "absolute data"], changes)
        # Recorded from 0.8 s to 1.1 s after the load, which was a moment before the watch.
        self.assertTrue(0.4 <= failed[0][0] <= 0.9, changes)
        back = [change for change in changes if change[0] > failed[0][0] and change[2] is None]
        self.assertTrue(back and 0.2 <= back[0][0] - failed[0][0] <= 0.5, changes)

    def test_after_the_end_the_last_answer_holds_and_loop_starts_again(self):
        def shorten(lines):  # the touch, the last poll with the finger down
            polls = [line for line in lines if "poll" in line]
            del lines[len(lines) - len(polls) - 1:]
            lines += [p for p in polls if p["poll"] < 6]
            lines.append({"end": "tacto", "polls": 6, "duration": 600})
        short = self.changed("short.jsonl", shorten)
        self.ok("play", short)
        code, out, _ = self.run_tool("--json", "watch", "--count", "16", "--interval", "50")
        device = [c["words"] for c in map(json.loads, out.splitlines())
                  if c["query"] == "device status"]
        self.assertEqual(device, [[1, 0, 0, 0], [1, 1, 0, 0]])
        self.ok("play", short, "--loop")
        code, out, _ = self.run_tool("--json", "watch", "--count", "16", "--interval", "50")
        device = [c["words"] for c in map(json.loads, out.splitlines())
                  if c["query"] == "device status"]
        self.assertEqual(device[:3], [[1, 0, 0, 0], [1, 1, 0, 0], [1, 0, 0, 0]])
        self.assertIn("stopped playing", self.ok("play", "--stop"))
        self.assertEqual(self.json("info")[1]["device status"]["words"], [1, 0, 0, 0])

    def test_identity_and_settings_start_as_recorded(self):
        def recorded(lines):
            lines[1]["words"] = [9, 9, 9, 9]
            for line in lines:
                if line.get("setting") == "EnableFB":
                    line["value"] = 4
        self.ok("play", self.changed("device.jsonl", recorded))
        self.assertEqual(self.json("info")[1]["driver version"]["version"], [9, 9, 9, 9])
        self.assertIn("137 EnableFB = 4", self.ok("get", "EnableFB"))

    def test_per_user_settings_recorded_as_stored_are_written_where_the_key_is(self):
        def recorded(lines):
            for line in lines:
                if line.get("setting") == "TrayIcon":
                    line["value"] = 5
        device = self.changed("device.jsonl", recorded)
        code, out, err = self.run_tool("play", device)
        self.assertEqual(code, 1, out)
        self.assertIn("TrayIcon not written: ", err)
        self.write("state", SINGLE_USER)
        self.assertIn("1 per-user settings written as recorded", self.ok("play", device))
        self.assertIn("103 TrayIcon = 5", self.ok("get", "TrayIcon"))

    def test_a_refused_recording_names_its_line_and_the_driver_keeps_what_it_plays(self):
        self.ok("play", self.changed("device.jsonl",
                                     lambda lines: lines[1].update(words=[9, 9, 9, 9])))
        with open(self.recording("touch.jsonl")) as f:
            text = f.read()
        cut = self.write("cut.jsonl", text[:text.rindex('{"end"')])
        code, out, err = self.run_tool("play", cut)
        self.assertEqual((code, out), (2, ""))
        self.assertIn(f"tacto: {cut}: line 164: the recording ends before its end line (it was "
                      "cut short)\n", err)
        self.assertEqual(self.json("info")[1]["driver version"]["version"], [9, 9, 9, 9])

    def test_a_recording_of_a_played_one_shows_the_same_device(self):
        original = self.recording("touch.jsonl")
        copy = self.path("copy.jsonl")
        # One run for both, so that the recording starts a moment after the play; four polls to
        # each of the original's, so that a late one misses no answer that it had.
        session = self.write("session.txt", f"play {original}\n"
                                            f"record {copy} --duration 3 --interval 25\n")
        out = self.ok("session", session)
        # How long it ran is the machine's business (a loaded one polls late): only what it
        # recorded is compared.
        self.assertRegex(out, r"recorded \d+ polls over \d+\.\d+ s to .*copy\.jsonl \(\d+ bytes\)")
        self.assertIsNone(recording_witness.difference(recording_witness.read(original),
                                                       recording_witness.read(copy)))

    def test_an_interrupted_recording_is_ended_and_written(self):
        path = self.path("until.jsonl")
        record = subprocess.Popen([TACTO, "record", path, "--interval", "10"],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env)
        with record:
            self.addCleanup(record.kill)
            self.assertIn("interrupt to stop", read_line(record.stdout))
            record.send_signal(signal.SIGINT)
            self.assertRegex(read_line(record.stdout), r"^recorded \d+ polls over ")
            self.assertEqual(record.wait(timeout=20), 0, record.stderr.read())
        lines = recording_witness.read(path)
        self.assertEqual(lines[-1]["end"], "tacto")
        self.assertEqual(lines[-1]["polls"], len([l for l in lines if "poll" in l]) // 3)

    def test_without_the_driver_play_fails_and_record_holds_only_failures(self):
        code, _, err = self.run_tool("--no-driver", "play", self.recording("touch.jsonl"))
        self.assertEqual(code, 1)
        self.assertIn("the driver is not loaded", err)
        code, out, err = self.run_tool("--no-driver", "record", self.path("none.jsonl"),
                                       "--count", "2", "--interval", "10")
        self.assertEqual(code, 1, err)
        self.assertIn("no query was answered", err)
        lines = recording_witness.read(self.path("none.jsonl"))
        self.assertEqual(lines[1], {"identity": "GetVersion", "error": 2})

    def test_usage_errors(self):
        touch = self.recording("touch.jsonl")
        for args in (["record"], ["record", "a", "b"], ["record", "f", "--interval", "9"],
                     ["record", "f", "--count", "0"], ["record", "f", "--duration", "0"],
                     ["record", "f", "--count", "1", "--duration", "1"],
                     ["record", self.directory.name], ["play"], ["play", "--stop", touch],
                     ["play", self.path("missing.jsonl")], ["play", touch, "--every"]):
            with self.subTest(args):
                code, _, err = self.run_tool(*args)
                self.assertEqual(code, 2, err)
                self.assertIn(f"usage: tacto {args[0]}", err)


if __name__ == "__main__":
    TACTO = sys.argv.pop(1)
    unittest.main()
