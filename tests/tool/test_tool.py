"""Tests of the tacto command-line tool on the host, against the simulated filter driver: the
output of each command for a fixed simulated state (small golden files), the error messages
and exit codes, and the JSON output.

    test_tool.py TACTO          run the tests
    UPDATE_GOLDEN=1 test_tool.py TACTO   rewrite the golden files from the tool's output; the
                                         run then fails, naming each file rewritten
"""
import json
import os
import pty
import re
import subprocess
import sys
import tempfile
import unittest

from child import read_terminal

HERE = os.path.dirname(os.path.abspath(__file__))
TACTO = None


def exported_operations():
    """The operations of the DLL's interface, tests/exports.txt (kept by hand), in its order: X of
    each IOCTL_X, Vxd_X or Kovo_X, and each of the library's own TactoX whole."""
    names = []
    with open(os.path.join(HERE, "..", "exports.txt")) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                export = line.split("@")[0]
                name = export if export.startswith("Tacto") else export.split("_", 1)[1]
                if name not in names:
                    names.append(name)
    return names


def golden_settings():
    """The settings as the reviewed golden listing shows them: id, name and place in store mode 2
    ("user" or "class")."""
    with open(os.path.join(HERE, "golden", "no_driver_settings.txt")) as f:
        rows = re.findall(r"^(\d+) +(\w+) .*?(per-user key|mouse class key)", f.read(), re.M)
    return [(int(number), name, "user" if place == "per-user key" else "class")
            for number, name, place in rows]


# The operations that can show the warning box, as docs/results.md lists them.
BOX_OPERATIONS = {"GetDevCaps", "SendCommandSet_I2C", "Diagnostics", "SetMultiTouchParams",
                  "GetMultiTouchParams", "GetSrcInput"}


# Every run starts from a fresh simulated machine: no state file is read or written.
ENV = dict(os.environ, TACTO_STATE_FILE="")


def run(*args, stdin=None):
    result = subprocess.run([TACTO, *args], input=stdin, capture_output=True, text=True, timeout=60,
                            env=ENV)
    return result.returncode, result.stdout, result.stderr


def run_json(*args, stdin=None):
    code, out, err = run("--json", *args, stdin=stdin)
    return code, json.loads(out), err


NOT_LOADED = "the driver is not loaded (\\\\.\\Pdfiltr, error 2)"
REFUSED = "the library refused the request without sending it"


class Golden(unittest.TestCase):
    """Each case's standard output, standard error and exit status, as kept in golden/."""

    CASES = {
        "info": (["--trace", "info"], None),
        "session": (["--trace", "session"], "session.txt"),
        "help": (["help", "SetPzCornerRect"], None),
        "help_command": (["help", "session"], None),
        "help_box": (["help", "GetDevCaps"], None),
        "no_driver": (["--no-driver", "call", "Kovo_GetTouchPadStatus", "0"], None),
        "no_driver_settings": (["--no-driver", "settings"], None),
        "no_driver_info": (["--no-driver", "info"], None),
        "library_refusal": (["--no-driver", "--trace", "call", "IOCTL_UpdateKovoHKLM", "null"], None),
        "user_key_missing": (["set", "SnapTo", "1", "--trace"], None),
        "not_stored": (["get", "touchsensitivity"], None),
        "text_column": (["call", "Kovo_GetInitLog", "120"], None),
        "unknown_operation": (["call", "Kovo_SetSensitivty", "0", "5"], None),
        "wrong_arguments": (["call", "Vxd_SetMouseMonitor", "1", "2"], None),
        "bad_number": (["call", "IOCTL_SetRotation", "0", "twelve"], None),
        "octal_looking_number": (["call", "IOCTL_SetRotation", "0", "09"], None),
        "unknown_setting": (["get", "snapt"], None),
        "unknown_command": (["frobnicate"], None),
        "directory_buffer": (["call", "Kovo_Request_MultiUser", "@/"], None),
        "endless_buffer": (["call", "Kovo_Request_MultiUser", "@/dev/zero"], None),
    }

    def check(self, name):
        args, stdin_file = self.CASES[name]
        stdin = None
        if stdin_file:
            with open(os.path.join(HERE, stdin_file)) as f:
                stdin = f.read()
        code, out, err = run(*args, stdin=stdin)
        actual = f"$ tacto {' '.join(args)}\n{out}--- stderr\n{err}--- exit {code}\n"
        path = os.path.join(HERE, "golden", name + ".txt")
        if os.environ.get("UPDATE_GOLDEN"):
            # A rewritten file is not a passed test: the run fails until the new output has been
            # read (git diff) and the tests run again without UPDATE_GOLDEN.
            with open(path, "w") as f:
                f.write(actual)
            self.fail(f"{name}: golden/{name}.txt rewritten; read git diff, then run again "
                      "without UPDATE_GOLDEN")
        with open(path) as f:
            wanted = f.read()
        self.assertEqual(actual, wanted, f"{name}: the tool's output changed; seen:\n{actual}\n"
                         f"wanted (golden/{name}.txt):\n{wanted}")


for case in Golden.CASES:
    setattr(Golden, "test_" + case, lambda self, case=case: self.check(case))


class ExitStatus(unittest.TestCase):
    def test_success_failure_and_usage_are_told_apart(self):
        self.assertEqual(run("call", "Kovo_SetSensitivity", "0", "1")[0], 0)
        self.assertEqual(run("--no-driver", "call", "Kovo_SetSensitivity", "0", "1")[0], 1)
        self.assertEqual(run("call", "Kovo_GetDevCaps", "null")[0], 1)  # refused by the library
        self.assertEqual(run("call", "Kovo_SetSensitivity", "0")[0], 2)
        self.assertEqual(run("frobnicate")[0], 2)
        self.assertEqual(run()[0], 2)
        self.assertEqual(run("--help")[0], 0)



class ResultKinds(unittest.TestCase):
    """call judges each result by its operation's result kind: a result that is not a status is
    done or not by what it means, and says why not."""

    NOT_STORED = "the driver answered error 2: the value is not stored there"
    USER_KEY = ("the per-user key HKCU\\SOFTWARE\\Kovo\\Padrix does not exist and the library "
                "never creates it; create it (tacto reg add 'HKCU\\SOFTWARE\\Kovo\\Padrix') and run "
                "again")
    # The words of each kind for an operation that did not do its work, written out.
    NOT_DONE = {"ReadRegDw": "not read: the default is given", "WriteRegDw": "not written",
                "SetButtonMonitor": "not registered", "GetTPOnOffStatus": "no answer"}
    # (options, call, its result, done, why it is not); a session runs the lines before.
    CASES = [
        ([], ["Kovo_ReadRegDw", "117", "5"], [], 5, False, NOT_STORED),
        ([], ["Kovo_ReadRegDw", "117", "5"], ["call Kovo_WriteRegDw 117 3"], 3, True, None),
        (["--no-driver"], ["Kovo_ReadRegDw", "117", "0xFFFFFFFF"], [], 0xFFFFFFFF, False, NOT_LOADED),
        ([], ["Kovo_ReadRegDw", "116", "9"], [], 9, False,
         "the value is not stored under the per-user key HKCU\\SOFTWARE\\Kovo\\Padrix"),
        ([], ["Kovo_ReadRegDw", "100", "9"], [], 9, False, "not a setting id"),
        ([], ["Kovo_WriteRegDw", "117", "3"], [], 1, True, None),
        (["--no-driver"], ["Kovo_WriteRegDw", "117", "3"], [], 1, False, NOT_LOADED),
        ([], ["WriteRegDw", "116", "3"], [], 0, False, USER_KEY),
        ([], ["Kovo_SetButtonMonitor", "1", "2"], [], 0, True, None),
        (["--no-driver"], ["Kovo_SetButtonMonitor", "1", "2"], [], 1, False, NOT_LOADED),
        ([], ["Kovo_GetTPOnOffStatus"], [], 0, False,
         'the on/off utility is not running (no window of class "Nuvola")'),
        (["--no-driver"], ["Kovo_GetTPOnOffStatus"], [], 0, False,
         f"the request failed ({NOT_LOADED}), so the utility's answer 0 is not the touchpad's state"),
    ]

    def test_each_kind_says_whether_the_operation_did_its_work_and_why_not(self):
        for options, call, before, result, done, why in self.CASES:
            with self.subTest(call=call, options=options, before=before):
                lines = before + ["call " + " ".join(call)]
                code, out, err = run(*options, "--json", "session", stdin="\n".join(lines) + "\n")
                data = json.loads(out.splitlines()[-1])
                wanted = (0 if done else 1, result, done)
                self.assertEqual((code, data["result"], data["done"]), wanted, (data, err))
                if why:
                    # The kind's failure words come first, then the reason: text and JSON alike.
                    operation = call[0].split("_", 1)[-1]
                    self.assertEqual(data["verdict"], self.NOT_DONE[operation] + ": " + why)
                    self.assertEqual(data["error"], data["verdict"])
                    self.assertIn("tacto: line %d: %s\n" % (len(lines), data["verdict"]), err)
                    code, text, _ = run(*options, "session", stdin="\n".join(lines) + "\n")
                    self.assertIn("  result      0x%08X (%s)\n" % (result, data["verdict"]), text)
                else:
                    self.assertIsNone(data["error"])


class HonestResults(unittest.TestCase):
    """What the library reports as done, or as the caller's default, is checked by the tool."""

    def test_without_the_driver_every_settings_command_fails_and_says_why(self):
        for args in (["set", "EnableFB", "1"], ["get", "TouchSensitivity"], ["settings"],
                     ["info"], ["call", "Kovo_SetSensitivity", "0", "1"]):
            code, out, err = run("--no-driver", *args)
            self.assertEqual((code, err.count(NOT_LOADED)), (1, 1), (args, err))
            code, data, _ = run_json("--no-driver", *args)
            errors = [row["error"] for row in data] if isinstance(data, list) else [data["error"]]
            self.assertIn(NOT_LOADED, errors, args)

    def test_a_stored_zero_is_told_from_a_value_that_is_not_stored(self):
        # Under the class key, through the driver: not stored, then stored as 0. Under the
        # per-user key, which does not exist here: not stored.
        lines = "get TouchSensitivity\nset TouchSensitivity 0\nget TouchSensitivity\n"
        code, out, err = run("--json", "session", stdin=lines)
        self.assertEqual(code, 0, err)
        first, written, second = [json.loads(line) for line in out.splitlines()]
        self.assertEqual((first["value"], first["stored"], first["place"]), (0, False, "class"))
        self.assertTrue(written["written"])
        self.assertEqual((second["value"], second["stored"]), (0, True))
        code, out, _ = run("get", "SnapTo")
        self.assertIn("SnapTo = 0 (0x00000000): not stored, the default is shown", out)

    def test_a_setting_is_named_by_its_id_too_and_an_id_outside_the_table_is_a_usage_error(self):
        self.assertEqual(run("get", "164")[0], 2)
        self.assertEqual(run("get", "100")[0], 2)
        self.assertEqual(run("get", "0x74")[1], run("get", "SnapTo")[1])

    def test_every_null_pointer_that_the_library_refuses_is_reported_as_its_refusal(self):
        # A row of each form of refusal: the call's arguments (null the pointer refused) and the
        # argument named.
        cases = [
            ("87 for a block read and written", ["IOCTL_GetButtonCount", "4", "4", "null"],
             "valuePointer"),
            ("87 for a block read", ["Kovo_SetUsabilityParam", "null"], "block"),
            ("87 for a block with a size word", ["Kovo_GetDevCaps", "null"], "capabilitiesBlock"),
            ("0xFFFFFFFF and 87", ["IOCTL_SetVariableAccTable", "null"], "table"),
        ]
        for form, args, arg in cases:
            with self.subTest(form=form, operation=args[0]):
                code, data, err = run_json("--trace", "call", *args)
                self.assertEqual(code, 1, err)
                self.assertEqual(data["requests"], [])
                self.assertEqual(data["error"][:len(REFUSED)], REFUSED)
                self.assertIn(f"{arg} is null", data["error"])

    def test_a_wrong_size_word_is_named_as_the_library_refusal(self):
        code, out, err = run("call", "Kovo_GetDevCaps", "5b000000")
        self.assertEqual(code, 1)
        self.assertIn(REFUSED + ": the size word of capabilitiesBlock is not 92 (result 0x00000057)", err)


class HostileInput(unittest.TestCase):
    """Input that once crashed or hung the tool: each ends at once with a usage error."""

    def test_each_hostile_argument_is_a_usage_error_that_names_it(self):
        with tempfile.TemporaryDirectory() as folder:
            large = os.path.join(folder, "large.bin")
            with open(large, "wb") as f:
                f.write(b"\0" * 1285)
            cases = [
                (["call", "A" * 100000], "'" + "A" * 64 + "...' (100000 characters)"),
                (["get", "B" * 100000], "(100000 characters)"),
                (["call", "Kovo_Request_MultiUser", "@" + folder], folder + " is a directory"),
                (["call", "Kovo_Request_MultiUser", "@/dev/zero"],
                 "/dev/zero is larger than the 1284 bytes the argument takes"),
                (["call", "Kovo_Request_MultiUser", "@" + large],
                 "large.bin is larger than the 1284 bytes the argument takes"),
                (["call", "Kovo_Request_MultiUser", "@" + folder + "/missing"], "cannot read"),
                (["call", "Vxd_Set_SpRaw_Acc", "@/dev/zero", "4"],
                 "/dev/zero is larger than the 1048576 bytes the argument takes"),
                (["session", folder], folder + " is a directory"),
                (["call", "IOCTL_GetVersion", "0", "4294967295"],
                 "4294967295 bytes are more than the 1048576 bytes the tool hands to an operation"),
            ]
            for args, message in cases:
                with self.subTest(args=[a[:40] for a in args]):
                    result = subprocess.run([TACTO, *args], capture_output=True, text=True,
                                            timeout=20, env=ENV)
                    self.assertEqual(result.returncode, 2, result.stderr[:200])
                    self.assertIn(message, result.stderr)

    def test_a_buffer_file_of_the_arguments_size_is_sent_as_it_is(self):
        with tempfile.NamedTemporaryFile(suffix=".bin") as f:
            f.write(bytes(range(4)))
            f.flush()
            code, data, _ = run_json("--trace", "call", "Kovo_GetButtonCount", "0", "2", "@" + f.name)
        self.assertEqual(code, 0)
        self.assertEqual(data["requests"][0]["input"][-4:], [0, 1, 2, 3])

    def test_numbers_are_decimal_or_0x_hex(self):
        # The first argument of SetCoordinateMode reaches the driver as a u32 at input offset 12.
        cases = [("10", 10), ("010", 10), ("09", 9), ("0x10", 16), ("0X1f", 31), ("0xFFFFFFFF", 0xFFFFFFFF),
                 ("4294967295", 0xFFFFFFFF), ("4294967296", None), ("0x100000000", None), ("0x", None),
                 ("+5", None), ("-1", None), (" 5", 5), ("\t0x7 ", 7), ("5 6", None), ("1e3", None),
                 ("0o7", None), ("", None), (" ", None)]
        for text, value in cases:
            with self.subTest(text=text):
                code, out, err = run("--json", "--trace", "call", "Vxd_SetCoordinateMode", text,
                                     "1", "2", "3", "4", "5", "9")
                if value is None:
                    self.assertEqual(code, 2)
                    self.assertIn("is not a 32-bit number", err)
                else:
                    self.assertEqual(code, 0, err)
                    sent = json.loads(out)["requests"][0]["input"][12:16]
                    self.assertEqual(sent, list(value.to_bytes(4, "little")))


class Arguments(unittest.TestCase):
    """An argument reaches the driver as the user gave it, or the user is told what reaches it."""

    def test_a_value_wider_than_its_argument_is_sent_with_a_warning_naming_what_reaches_the_driver(self):
        # (call, the warning, the input bytes that reach the driver)
        cases = [
            (["Kovo_Tapping", "0", "300"],
             "value: 300 is wider than the 8 bits that are read of it; the driver gets 44 (0x2C)",
             [0, 0, 44, 0]),
            (["Kovo_SetSensitivity", "0", "0x12345"],
             "value: 74565 is wider than the 16 bits that are read of it; the driver gets 9029 "
             "(0x2345)", [0, 0, 0x45, 0x23]),
            (["Kovo_Tapping", "0", "255"], None, [0, 0, 255, 0]),
        ]
        for call, warning, sent in cases:
            with self.subTest(call=call):
                code, data, err = run_json("--trace", "call", *call)
                self.assertEqual((code, data["requests"][0]["input"]), (0, sent), err)
                self.assertEqual(data["warnings"], [warning] if warning else [])
                code, out, err = run("call", *call)
                if warning:
                    self.assertIn("\n  warning     " + warning + "\n", out)
                    self.assertEqual(err, "tacto: warning: " + warning + "\n")
                else:
                    self.assertNotIn("warning", out + err)

    def test_an_empty_block_is_refused_and_dash_gives_the_default_block(self):
        code, _, err = run("call", "Kovo_GetDevCaps", "")
        self.assertEqual(code, 2)
        self.assertIn("capabilitiesBlock: empty; give hex bytes, - (zeros, a size word filled in), "
                      "null or @FILE", err)
        with tempfile.NamedTemporaryFile() as empty:
            # A file's bytes are the block's, however few: no size word is put in for them.
            code, data, _ = run_json("call", "Kovo_GetDevCaps", "@" + empty.name)
            self.assertEqual((code, data["result"]), (1, 87))
        code, data, _ = run_json("call", "Kovo_GetDevCaps", "-")
        self.assertEqual((code, data["buffers"]["capabilitiesBlock"][:4]), (0, [92, 0, 0, 0]))


class Names(unittest.TestCase):
    """A name that is none of the tool's: the closest names only where one is close."""

    def test_the_closest_names_are_offered_only_when_close(self):
        # (command line, the first line of standard error)
        cases = [
            (["get", "snapt"], "unknown setting 'snapt' (ids 101 to 163); the closest is SnapTo"),
            (["get", "200"], "unknown setting '200' (ids 101 to 163); tacto settings lists them"),
            (["get", "nosuch"], "unknown setting 'nosuch' (ids 101 to 163); tacto settings lists them"),
            (["inof"], "unknown command 'inof'; the closest is info"),  # two letters swapped
            (["call", "SetSensitivty", "0", "1"],
             "unknown operation 'SetSensitivty'; the closest are SetSensitivity, GetSensitivity or "
             "Vxd_SetSensitivity"),
            (["call", "nosuch"], "unknown operation 'nosuch'; tacto operations lists them"),
            (["help", "nosuch"], "'nosuch' is neither a command, an operation nor a setting; tacto "
                                 "help lists the commands, tacto operations the operations and "
                                 "tacto settings the settings"),
            (["help", "TapSetings"], "'TapSetings' is neither a command, an operation nor a "
                                     "setting; the closest are TapSettings, SPTapSettings or "
                                     "SetTapSettings"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                code, _, err = run(*args)
                self.assertEqual((code, err.splitlines()[0]), (2, "tacto: " + message))

    def test_help_of_a_setting_shows_its_row(self):
        code, out, _ = run("help", "touchsensitivity")
        self.assertEqual(code, 0)
        self.assertEqual(out.splitlines()[:4], [
            "TouchSensitivity (setting 145, TACTO_SETTING_TouchSensitivity)",
            "  store mode 2  mouse class key, through the driver",
            "  store mode 3  per-user key HKCU\\SOFTWARE\\Kovo\\Padrix",
            "  here          store mode 2: mouse class key, through the driver"])
        self.assertIn("\n  reached       through the driver alone, by the class-key request "
                      "(function 0x978) with the value's name\n", out)
        _, data, _ = run_json("help", "116")
        self.assertEqual((data["setting"], data["places"], data["place"]),
                         ("SnapTo", {"2": "user", "3": "user"}, "user"))


class Usage(unittest.TestCase):
    def test_options_stand_anywhere(self):
        expected = run("--json", "--trace", "call", "Kovo_SetSensitivity", "0", "1")
        for args in (["call", "--json", "Kovo_SetSensitivity", "0", "--trace", "1"],
                     ["call", "Kovo_SetSensitivity", "0", "1", "--trace", "--json"]):
            self.assertEqual(run(*args), expected, args)
        self.assertEqual(json.loads(run("info", "--json")[1])["driver version"]["version"], [8, 2, 1040, 0])

    def test_double_dash_ends_the_options(self):
        # After --, a word that looks like an option is an argument: here a setting's name.
        code, out, err = run("get", "--", "--json")
        self.assertEqual((code, out), (2, ""))
        self.assertTrue(err.startswith("tacto: unknown setting '--json'"), err)

    def test_every_usage_error_prints_its_one_usage_line_and_a_json_error(self):
        cases = [
            (["get"], "usage: tacto get NAME|ID"),
            (["set", "SnapTo"], "usage: tacto set NAME|ID VALUE"),
            (["set", "SnapTo", "x"], "usage: tacto set NAME|ID VALUE"),
            (["info", "extra"], "usage: tacto info"),
            (["call"], "usage: tacto call OPERATION [ARGS...]"),
            (["call", "Kovo_SetSensitivity", "0"], "usage: tacto call Kovo_SetSensitivity legacyDevice value"),
            (["help", "NoSuchThing"], "usage: tacto help [COMMAND|OPERATION|SETTING]"),
            (["frobnicate"], "usage: tacto [OPTIONS] COMMAND [ARGS...]"),
            ([], "usage: tacto [OPTIONS] COMMAND [ARGS...]"),
            (["call", "Kovo_SetSensitivity", "0", "1", "--out"], "usage: tacto call OPERATION [ARGS...]"),
            (["--tracee", "info"], "usage: tacto info"),
            (["--count", "3"], "usage: tacto [OPTIONS] COMMAND [ARGS...]"),
            (["call", "Kovo_SetSensitivity", "0", "1", "--out", "x.bin"],
             "usage: tacto call Kovo_SetSensitivity legacyDevice value"),
        ]
        for args, usage in cases:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                lines = err.splitlines()
                self.assertEqual((len(lines), lines[-1]), (2, usage), err)
                self.assertTrue(lines[0].startswith("tacto: "))
                code, out, err = run("--json", *args)
                self.assertEqual(json.loads(out),
                                 {"error": lines[0][len("tacto: "):], "usage": usage[len("usage: "):],
                                  "line": None, "exit": 2})

    def test_the_options_of_docs_tool_md_are_those_the_tool_takes(self):
        with open(os.path.join(HERE, "..", "..", "docs", "tool.md")) as f:
            text = f.read()
        tools = text.split("The tool's options:", 1)[1].split("The commands' own:", 1)
        commands = tools[1].split("\n\n", 1)[0]
        documented = [set(re.findall(r"`(--?[a-z-]+)", part)) for part in (tools[0], commands)]
        _, data, _ = run_json("help")
        own = set()
        for command in data["commands"]:
            own |= {option["name"] for option in run_json("help", command["name"])[1]["options"]}
        self.assertEqual(documented, [{option["name"] for option in data["options"]}, own])
        # And the tool takes each of them where it stands.
        self.assertEqual(run("-h")[0], 0)

    def test_every_command_has_help(self):
        code, out, _ = run("help")
        commands = re.findall(r"^  (\w+)", out.split("commands:\n")[1].split("\n\n")[0], re.M)
        self.assertIn("session", commands)
        for command in commands:
            for args in (["help", command], [command, "--help"]):
                code, out, err = run(*args)
                self.assertEqual(code, 0, args)
                self.assertTrue(out.startswith("usage: tacto " + command), (args, out))

    def test_setting_names_match_without_regard_to_case(self):
        for name in ("TouchSensitivity", "touchsensitivity", "TOUCHSENSITIVITY", "145", "0x91"):
            self.assertEqual(json.loads(run("--json", "get", name)[1])["id"], 145, name)


class Session(unittest.TestCase):
    def session(self, lines, *options):
        return run(*options, "session", stdin="".join(line + "\n" for line in lines))

    def test_the_exit_status_is_the_worst_line(self):
        ok = "call Kovo_SetSensitivity 0 1"
        failed = "set SnapTo 1"  # the per-user key does not exist
        usage = "get NoSuchSetting"
        cases = [([ok, ok], 0), ([ok, failed, ok], 1), ([ok, usage], 2), ([usage, failed], 2),
                 ([failed, usage, ok], 2), (["session"], 2), ([], 0)]
        for lines, status in cases:
            self.assertEqual(self.session(lines)[0], status, lines)

    def test_each_error_names_its_line_and_comments_may_be_indented(self):
        code, out, err = self.session(["# a comment", "   # an indented one", "", "\tget Nope",
                                       "set SnapTo 1", "call Kovo_SetSensitivity 0 1 2"])
        self.assertEqual(code, 2)
        self.assertEqual(re.findall(r"^tacto: line (\d+):", err, re.M), ["4", "5", "6"])
        self.assertNotIn("$ tacto   # an indented one", out)

    def test_the_last_error_of_a_call_is_its_own(self):
        # GetButtonCount refuses a null value pointer with the last error untouched: after a line
        # whose call failed with error 2, it is 0, as the tool clears it before each call.
        code, out, err = self.session(["call Kovo_GetVersion 0 16", "call Kovo_GetButtonCount 0 2 null"],
                                      "--json", "--no-driver")
        failed, refused = [json.loads(line) for line in out.splitlines()]
        self.assertEqual((failed["result"], failed["last_error"]), (0xFFFFFFFF, 2))
        self.assertEqual((refused["result"], refused["last_error"]), (87, 0))

    def test_with_json_every_line_of_output_is_one_document(self):
        lines = ["# comment", "info", "get SnapTo", "set SnapTo 1", "frob", "call Kovo_GetDevCaps -",
                 "operations", "replay", "help get"]
        code, out, err = self.session(lines, "--json")
        documents = [json.loads(line) for line in out.splitlines()]
        self.assertEqual(len(documents), len(lines) - 1)
        self.assertEqual(documents[3], {"error": "unknown command 'frob'; tacto help lists the commands",
                                        "usage": "tacto [OPTIONS] COMMAND [ARGS...]", "line": 5, "exit": 2})

    def test_at_a_terminal_the_session_prompts(self):
        master, slave = pty.openpty()
        process = subprocess.Popen([TACTO, "session"], stdin=slave, stdout=slave, stderr=slave,
                                   env=ENV)
        os.close(slave)
        os.write(master, b"replay\n\x04")
        output = read_terminal(master)
        os.close(master)
        self.assertEqual(process.wait(timeout=20), 0)
        self.assertEqual(output.count(b"tacto> "), 2, output)
        self.assertIn(b"no active slot", output)

    def test_a_session_file_is_read_like_standard_input(self):
        with open(os.path.join(HERE, "session.txt")) as f:
            expected = run("session", stdin=f.read())
        self.assertEqual(run("session", os.path.join(HERE, "session.txt")), expected)


class Out(unittest.TestCase):
    def test_out_writes_the_reply_block_and_prints_no_dump(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "diagnostics.bin")
            code, out, err = run("call", "Kovo_Diagnostics", "-", "--out", path)
            self.assertEqual(code, 0, err)
            with open(path, "rb") as f:
                block = f.read()
            self.assertEqual(len(block), 196624)
            self.assertEqual(block[:12], (196624).to_bytes(4, "little") + bytes([1, 0, 0, 0, 8, 0, 0, 0]))
            self.assertLess(len(out.splitlines()), 10)
            self.assertIn(f"diagnosticsBlock: 196624 bytes, written to {path}", out)
            self.assertEqual(run("call", "Kovo_Diagnostics", "-", "--out", folder)[0], 2)


class Json(unittest.TestCase):
    def load(self, *args):
        code, out, err = run("--json", *args)
        return code, json.loads(out)

    def test_call_gives_result_last_error_requests_and_buffers_as_numbers(self):
        code, data = self.load("--trace", "call", "Kovo_GetButtonCount", "0", "2", "05000000")
        self.assertEqual(code, 0)
        self.assertEqual((data["result"], data["last_error"], data["error"]), (0, 0, None))
        self.assertEqual(data["buffers"]["valuePointer"], [3, 0, 0, 0])
        self.assertEqual(data["requests"], [{"function": 0xA9B, "code": 0xD8262A6C,
                                             "input": [0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0],
                                             "output_size": 4, "succeeded": True, "error": 0,
                                             "meaning": None}])

    def test_get_and_set_keep_their_requests(self):
        _, data = self.load("--trace", "set", "TouchSensitivity", "7")
        [request] = data["requests"]
        self.assertEqual((request["function"], request["input"][-4:]), (0x978, [7, 0, 0, 0]))
        _, data = self.load("--trace", "get", "TouchSensitivity")
        self.assertEqual([r["function"] for r in data["requests"]], [0x978, 0x978])
        # Read, though not stored: no error.
        self.assertEqual((data["value"], data["stored"], data["error"]), (0, False, None))
        self.assertEqual({row["error"] for row in self.load("settings")[1]}, {None})

    def test_failed_call_reports_the_last_error(self):
        code, data = self.load("--no-driver", "call", "Kovo_SetSensitivity", "0", "1")
        self.assertEqual((code, data["result"], data["last_error"]), (1, 0xFFFFFFFF, 2))

    def test_every_listing_is_json(self):
        listed = [entry["operation"] for entry in self.load("operations")[1]]
        self.assertEqual(listed, exported_operations())
        self.assertEqual(len(self.load("settings")[1]), len(golden_settings()))
        help_ = self.load("help", "Vxd_GetVersion")[1]
        self.assertEqual((help_["function"], help_["code"], help_["warning_box"]), (0x901, 0xD8262404, None))
        self.assertEqual(help_["exports"], ["IOCTL_GetVersion", "Vxd_GetVersion", "Kovo_GetVersion"])
        info = self.load("info")[1]
        self.assertEqual(info["capabilities"]["Size"], 92)
        self.assertEqual(info["capabilities"]["Capabilities"][:8], [31, 1472, 5472, 1408, 4448, 255, 3, 5])
        self.assertEqual(info["device identity"], {"name": "KOV0420", "words": [65536, 0]})
        self.assertEqual(self.load("get", "SnapTo")[1]["place"], "user")
        self.assertEqual(self.load("replay")[1], [])

    def test_operations_mark_exactly_the_rows_that_can_show_the_box(self):
        marked = {entry["operation"] for entry in self.load("operations")[1] if entry["warning_box"]}
        self.assertEqual(marked, BOX_OPERATIONS)
        _, out, _ = run("operations")
        self.assertEqual({line.split()[0] for line in out.splitlines() if line.endswith("[box]")},
                         BOX_OPERATIONS)

    def test_settings_lists_every_setting_where_store_mode_2_keeps_it(self):
        listed = [(s["id"], s["name"], s["place"]) for s in self.load("settings")[1]]
        self.assertEqual(listed, golden_settings())


class WarningBox(unittest.TestCase):
    """The library's warning box, which the simulated platform answers with OK at once, is
    reported with its title and text."""

    def test_the_box_of_a_call_is_reported_in_text_and_json(self):
        code, out, _ = run("call", "Kovo_GetDevCaps", "5b000000")
        self.assertEqual(code, 1)
        self.assertIn('  message box "WARNING": KOVO driver has found IOCTL-error : 428 (answered OK)\n', out)
        cases = [
            (["call", "IOCTL_SendCommandSet_I2C", "0100"],
             [{"title": "WARNING", "text": "KOVO driver has found IOCTL-error : 500"}]),
            (["call", "Kovo_GetDevCaps", "-"], []),
        ]
        for args, boxes in cases:
            self.assertEqual(json.loads(run("--json", *args)[1])["boxes"], boxes, args)


class NewUser(unittest.TestCase):
    """What a new user tripped over, each mended."""

    def test_session_lines_split_as_a_shell_splits_them(self):
        # (line, what the call or setting gets); a # that starts a word starts a comment.
        cases = [
            ('call Kovo_GetDevCaps "5c 00 00 00"', None),
            ("call Kovo_GetDevCaps '5c 00 00 00'   # the size word, in quotes", None),
            ("get Touch\\Sensitivity # a comment after a command", 145),
            ('get "TouchSensitivity"#not a comment inside a word', None),
            ('call FindStrPhysMemory 1 2 "a\\\\b \\"q\\""', None),  # \\ and \" inside "..."
        ]
        code, out, err = run("--json", "--trace", "session",
                             stdin="\n".join(line for line, _ in cases) + "\n")
        first, second, third, fourth, fifth = [json.loads(line) for line in out.splitlines()]
        self.assertEqual((first["result"], second["result"]), (0, 0), err)
        self.assertEqual(third["id"], 145)
        self.assertEqual(fourth["exit"], 2)  # one word: TouchSensitivity#not ...
        # The text after the two numbers of the text search block, with its zero byte.
        self.assertEqual(bytes(fifth["requests"][0]["input"][10:]), b'a\\b "q"\0')
        for line, message in [('get "TouchSensitivity', 'the quote " at column 5 is not closed'),
                              ("get TouchSensitivity \\", "the line ends with a \\")]:
            code, out, err = run("session", stdin=line + "\n")
            self.assertEqual((code, err.splitlines()[0]), (2, "tacto: line 1: " + message), err)

    def test_a_misspelt_option_is_an_unknown_option_with_the_closest(self):
        cases = [
            (["--tracee", "info"], "unknown option '--tracee' for info; the closest is --trace"),
            (["watch", "--intervall", "5"], "unknown option '--intervall' for watch; the closest "
                                            "is --interval"),
            (["info", "--count", "3"], "unknown option '--count' for info; tacto help info lists "
                                       "the options it takes"),
            (["set", "TouchSensitivity=5"], "set: wrong number of arguments; write a value after "
                                            "its name with a space, not '=': TouchSensitivity 5"),
            (["--json=1", "info"], "--json takes no value"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual((code, err.splitlines()[0]), (2, "tacto: " + message))
        # --name=value is the option with its value.
        self.assertEqual(run("watch", "--count=1", "--interval=10")[0], 0)

    def test_an_error_comes_after_the_output_never_inside_a_row(self):
        for args in (["--no-driver", "settings"], ["--no-driver", "info"],
                     ["--no-driver", "call", "Kovo_GetVersion", "0", "16"]):
            with self.subTest(args=args):
                result = subprocess.run([TACTO, *args], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, timeout=60, env=ENV)
                lines = result.stdout.splitlines()
                self.assertEqual(sum(line.startswith("tacto: ") for line in lines), 1, lines)
                self.assertTrue(lines[-1].startswith("tacto: "), lines[-3:])

    def test_every_command_gives_json_with_numbers_as_numbers(self):
        with tempfile.TemporaryDirectory() as folder:
            saved = os.path.join(folder, "saved.json")
            commands = [["info"], ["settings"], ["get", "EnableFB"], ["set", "EnableFB", "1"],
                        ["call", "Kovo_SetMouseMonitor", "1", "2", "3", "4"], ["operations"],
                        ["help"], ["help", "get"], ["help", "GetVersion"], ["replay"],
                        ["watch", "--count", "1"], ["settings", "--save", saved],
                        ["settings", "--diff", saved], ["reg", "add", "HKCU\\SOFTWARE\\Kovo\\Padrix"],
                        ["--version"], ["--help"], ["frobnicate"]]
            for args in commands:
                with self.subTest(args=args):
                    code, out, err = run("--json", *args)
                    # One document, or with watch one a line (JSON Lines).
                    lines = out.splitlines()
                    self.assertEqual(len(lines), 3 if args[0] == "watch" else 1, out)
                    for line in lines:
                        json.loads(line)
            code, out, _ = run("--json", "session", stdin="call Kovo_SetMouseMonitor 1 2 3 4\nreplay\n")
            self.assertEqual(json.loads(out.splitlines()[1]),
                             [{"slot": 2, "code": 0xD82625A4,
                               "payload": [1, 0, 0, 0, 2, 0, 3, 0, 4, 0, 0, 0]}])

    def test_every_file_argument_is_a_usage_error_with_the_systems_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "missing")
            reason = f"{missing} (No such file or directory)"
            cases = [
                (["settings", "--restore", missing], "cannot read " + reason),
                (["settings", "--diff", missing], "cannot read " + reason),
                (["settings", "--save", missing + "/x.json"],
                 f"cannot write {missing}/x.json (No such file or directory)"),
                (["settings", "--save", folder], f"{folder} is a directory"),
                (["session", missing], "cannot read " + reason),
                (["call", "Kovo_Request_MultiUser", "@" + missing], "block: cannot read " + reason),
                (["call", "Kovo_GetVersion", "0", "4", "--out", missing + "/x.bin"],
                 f"cannot write {missing}/x.bin (No such file or directory)"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    code, out, err = run(*args)
                    self.assertEqual((code, err.splitlines()[0]), (2, "tacto: " + message), err)
                    code, out, err = run("--json", *args)
                    self.assertEqual(json.loads(out)["error"], message)

    def test_every_number_of_info_is_named(self):
        _, out, _ = run("info")
        for line in out.splitlines():
            fields = line[19:]
            # A number stands alone after its label, or after a name: never two side by side.
            self.assertIsNone(re.search(r"\b\d+ \d+\b", fields), line)
        self.assertIn("device status      word 0: 1, word 1: 0, word 2: 0, word 3: 0\n", out)

    def test_operation_names_in_any_case(self):
        for name, export in [("kovo_setsensitivity", "Kovo_SetSensitivity"),
                             ("SETSENSITIVITY", "IOCTL_SetSensitivity"),
                             ("vxd_SetSensitivity", "Vxd_SetSensitivity")]:
            with self.subTest(name=name):
                code, data, _ = run_json("call", name, "0", "5")
                self.assertEqual((code, data["export"]), (0, export))
                self.assertEqual(run("help", name)[1], run("help", "SetSensitivity")[1])

    def test_trace_watch_shows_the_request_of_each_line(self):
        code, out, _ = run("--trace", "watch", "--count", "2", "--interval", "10")
        self.assertEqual(code, 0)
        lines = out.splitlines()[1:]
        self.assertEqual(len(lines), 6, lines)
        # Each request by the operation that sends it and its function.
        self.assertEqual([line.split()[1:4] for line in lines[1::2]],
                         [["GetTouchPadStatus", "function", "0xA32"],
                          ["GetDeviceStatus", "function", "0x905"],
                          ["GetAbsData", "function", "0x982"]])
        code, out, _ = run("--json", "--trace", "watch", "--count", "1")
        self.assertEqual([json.loads(line)["requests"][0]["function"] for line in out.splitlines()],
                         [0xA32, 0x905, 0x982])

    def test_help_lists_the_arguments_that_call_takes_and_what_tacto_supplies(self):
        _, out, _ = run("help", "GetVersion")
        self.assertIn("  arguments    legacyDevice     u32, not read (pass 0)\n"
                      "               replySize        u32, the size of the buffer before it\n"
                      "  supplied     replyBuffer      ", out)
        self.assertIn(", supplied by tacto\n", out)
        _, data, _ = run_json("help", "GetVersion")
        self.assertEqual([(a["name"], a["supplied"]) for a in data["arguments"]],
                         [("legacyDevice", False), ("replyBuffer", True), ("replySize", False)])
        code, _, err = run("call", "IOCTL_GetVersion", "0", "-", "16")
        self.assertEqual(code, 2)
        self.assertIn("takes 2 argument(s), 3 given (the call supplies replyBuffer itself)", err)


class Readme(unittest.TestCase):
    """The README's tool lines run as written, in order, on a fresh machine: one shell, a state
    file of its own, a directory that holds a fresh clone's docs/ and driver/ and this build's
    tool where scripts/build.sh host leaves it. The build lines (scripts/...) are the test run's
    own."""

    def test_the_tool_lines_run_as_written(self):
        with open(os.path.join(HERE, "..", "..", "README.md")) as f:
            section = f.read().split("## The tacto tool", 1)[1]
        block = section.split("```sh\n", 1)[1].split("```", 1)[0]
        lines = [line for line in block.splitlines()
                 if line.strip() and not line.lstrip().startswith(("#", "scripts/"))]
        self.assertGreater(len(lines), 10, block)
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "build", "host", "tools"))
            os.symlink(os.path.abspath(TACTO), os.path.join(folder, "build", "host", "tools", "tacto"))
            for tree in ("docs", "driver"):
                os.symlink(os.path.abspath(os.path.join(HERE, "..", "..", tree)),
                           os.path.join(folder, tree))
            env = dict(os.environ, TACTO_STATE_FILE=os.path.join(folder, "state"))
            # Each line in the same shell, as a user types them; the status of each is kept.
            script = "".join(f"{line}\necho \"status $?\" >&2\n" for line in lines)
            result = subprocess.run(["bash", "-c", script], cwd=folder, capture_output=True,
                                    text=True, timeout=120, env=env)
        statuses = re.findall(r"^status (\d+)$", result.stderr, re.M)
        self.assertEqual(len(statuses), len(lines), result.stderr)
        failed = [(line, status) for line, status in zip(lines, statuses) if status != "0"]
        self.assertEqual(failed, [], result.stderr)
        self.assertIn("116 SnapTo = 1: written", result.stdout)


class Version(unittest.TestCase):
    def test_version_names_the_tool_and_the_library(self):
        # The library is linked into the host tool: its version is the tool's.
        code, out, _ = run("--version")
        self.assertEqual(code, 0)
        version = re.fullmatch(r"tacto (\d+\.\d+\.\d+)", out.splitlines()[0]).group(1)
        self.assertEqual(out.splitlines()[1:], [
            "library  the library on the simulated platform, with the simulated Kovo filter driver",
            f"version  {version}"])
        self.assertEqual(json.loads(run("--json", "--version")[1]),
                         {"tool": version, "library_version": version,
                          "library": "the library on the simulated platform, with the simulated "
                                     "Kovo filter driver"})


if __name__ == "__main__":
    TACTO = sys.argv.pop(1)
    unittest.main()
