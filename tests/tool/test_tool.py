"""Tests of the tacto command-line tool on the host, against the simulated filter driver: the
output of each command for a fixed simulated state (small golden files), the error messages
and exit codes, and the JSON output.

    test_tool.py TACTO          run the tests
    UPDATE_GOLDEN=1 test_tool.py TACTO   rewrite the golden files from the tool's output
"""
import json
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TACTO = None


def setting_rows():
    """The rows of the settings table: id, value name, place in store mode 2 and in store mode 3."""
    with open(os.path.join(HERE, "..", "..", "include", "tacto", "settings.inc")) as f:
        rows = re.findall(r"^TACTO_SETTING_ROW\((\d+), (\w+), +(\w+), +(\w+)\)", f.read(), re.M)
    return [(int(number), name, mode2, mode3) for number, name, mode2, mode3 in rows]


def operation_rows():
    """The names of the operations in the operation table, in order."""
    with open(os.path.join(HERE, "..", "..", "src", "core", "operations.inc")) as f:
        return re.findall(r"^TACTO_OPERATION\((\w+),", f.read(), re.M)


def run(*args, stdin=None):
    result = subprocess.run([TACTO, *args], input=stdin, capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


class Golden(unittest.TestCase):
    """Each case's standard output, standard error and exit status, as kept in golden/."""

    CASES = {
        "info": (["--trace", "info"], None),
        "session": (["--trace", "session"], "session.txt"),
        "help": (["help", "SetPzCornerRect"], None),
        "no_driver": (["--no-driver", "call", "Kovo_GetTouchPadStatus", "0"], None),
        "unknown_operation": (["call", "Kovo_SetSensitivty", "0", "5"], None),
        "wrong_arguments": (["call", "Vxd_SetMouseMonitor", "1", "2"], None),
        "bad_number": (["call", "IOCTL_SetRotation", "0", "twelve"], None),
        "unknown_setting": (["get", "NoSuchSetting"], None),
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
            with open(path, "w") as f:
                f.write(actual)
        with open(path) as f:
            self.assertEqual(actual, f.read(), f"{name}: the tool's output changed (UPDATE_GOLDEN=1)")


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

    def test_a_result_that_is_not_a_status_is_not_a_failure(self):
        # ReadRegDw answers a value, SetButtonMonitor 0 or 1: neither is a failed request.
        self.assertEqual(run("--no-driver", "call", "Kovo_ReadRegDw", "117", "0xFFFFFFFF")[0], 0)
        self.assertEqual(run("--no-driver", "call", "Kovo_SetButtonMonitor", "1", "2")[0], 0)


class Json(unittest.TestCase):
    def load(self, *args):
        code, out, err = run("--json", *args)
        return code, json.loads(out)

    def test_call_gives_result_last_error_requests_and_buffers(self):
        code, data = self.load("--trace", "call", "Kovo_GetButtonCount", "0", "2", "05000000")
        self.assertEqual(code, 0)
        self.assertEqual(data["result"], 0)
        self.assertEqual(data["buffers"]["valuePointer"], "03 00 00 00")
        [request] = data["requests"]
        self.assertEqual(request["function"], 0xA9B)
        self.assertEqual(request["code"], "0xD8262A6C")
        self.assertEqual(request["input"], "00 00 00 00 00 00 02 00 00 00 05 00 00 00")
        self.assertEqual(request["output_size"], 4)

    def test_failed_call_reports_the_last_error(self):
        code, data = self.load("--no-driver", "call", "Kovo_SetSensitivity", "0", "1")
        self.assertEqual((code, data["result_hex"], data["last_error"]), (1, "0xFFFFFFFF", 2))

    def test_every_listing_is_json(self):
        listed = [entry["operation"] for entry in self.load("operations")[1]]
        self.assertEqual(listed, operation_rows())
        self.assertEqual(len(self.load("settings")[1]), len(setting_rows()))
        self.assertEqual(self.load("help", "Vxd_GetVersion")[1]["function"], 0x901)
        self.assertEqual(self.load("info")[1]["driver version"]["text"], "8.2.1040.0")
        self.assertEqual(self.load("get", "SnapTo")[1]["stored"], "per-user key HKCU\\SOFTWARE\\Kovo\\Padrix")
        self.assertEqual(self.load("replay")[1], [])

    def test_settings_lists_every_row_of_the_table_where_store_mode_2_keeps_it(self):
        places = {"ClassKey": "mouse class key, through the driver",
                  "UserKey": "per-user key HKCU\\SOFTWARE\\Kovo\\Padrix"}
        listed = [(s["id"], s["name"], s["stored"]) for s in self.load("settings")[1]]
        rows = [(number, name, places[mode2]) for number, name, mode2, _ in setting_rows()]
        self.assertEqual(listed, rows)


if __name__ == "__main__":
    TACTO = sys.argv.pop(1)
    unittest.main()
