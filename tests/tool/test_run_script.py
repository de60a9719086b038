"""scripts/run.sh, in a tree of its own whose steps are stand-ins: a line for each step, as
scripts/test.sh prints them, with what the step printed in its log; a failed step shown and the
run ended there.

    test_run_script.py
"""
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


class RunScript(unittest.TestCase):
    def tree(self, build_fails=False):
        """A tree with run.sh and steps.sh as they are; the packages' step prints 1900 lines."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        os.makedirs(os.path.join(folder, "scripts"))
        for name in ("run.sh", "steps.sh"):
            shutil.copy(os.path.join(ROOT, "scripts", name), os.path.join(folder, "scripts"))
        stand_ins = {
            "scripts/setup.sh": 'for i in $(seq 1900); do echo "Unpacking package $i"; done',
            "scripts/build.sh": 'echo "building $1"; ' + ('exit 3' if build_fails else 'true'),
            "build/host/tools/tacto": 'echo "tacto $*"',
            "bin/i686-w64-mingw32-objdump": "echo '        [   1] +base[   1] IOCTL_X'",
        }
        for name, body in stand_ins.items():
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write("#!/usr/bin/env bash\n" + body + "\n")
            os.chmod(path, 0o755)
        os.makedirs(os.path.join(folder, "build", "dll", "bin"))
        open(os.path.join(folder, "build", "dll", "bin", "Tacto.dll"), "w").close()
        return folder

    def run_script(self, folder):
        env = dict(os.environ, PATH=os.path.join(folder, "bin") + os.pathsep + os.environ["PATH"])
        result = subprocess.run(["bash", os.path.join(folder, "scripts", "run.sh")],
                                capture_output=True, text=True, timeout=60, env=env,
                                stdin=subprocess.DEVNULL)
        return result.returncode, result.stdout

    def test_a_line_for_each_step_and_its_output_in_a_log(self):
        folder = self.tree()
        code, out = self.run_script(folder)
        self.assertEqual(code, 0, out)
        lines = out.splitlines()
        self.assertEqual([line.split(" (")[0] for line in lines[:3]],
                         ["passed  packages", "passed  build: dll", "passed  build: host"])
        self.assertNotIn("Unpacking", out)
        with open(os.path.join(folder, "build", "run-logs", "01-packages.log")) as f:
            self.assertEqual(len(f.read().splitlines()), 1900)
        self.assertIn("tacto --trace session docs/session.txt", out)

    def test_a_failed_step_is_shown_and_ends_the_run(self):
        code, out = self.run_script(self.tree(build_fails=True))
        self.assertEqual(code, 1)
        lines = out.splitlines()
        self.assertTrue(lines[1].startswith("FAILED  build: dll"), out)
        self.assertIn("  building dll", lines)
        self.assertNotIn("tacto --trace", out)


if __name__ == "__main__":
    unittest.main()
