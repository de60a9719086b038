#!/usr/bin/env python3
"""The generator as an engineer runs it: on a copy of its templates and of the files it writes,
it rewrites only what changed, names where a difference comes from, and stops on a mistake of a
template naming its line.

    test_generate.py TACTO_GENERATE SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

GENERATOR = SOURCE = None
OUTPUTS = ["src/resources/Tacto.def", "include/tacto/operations.h", "docs/operations.md",
           "docs/results.md", "include/tacto.hpp", "release/policy/Tacto.admx",
           "release/policy/en-US/Tacto.adml", "release/Tacto.wxs"]
TEMPLATES = "tools/generate/templates"


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tacto-generate-")
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copytree(os.path.join(SOURCE, TEMPLATES), os.path.join(self.root, TEMPLATES))
        # The installer's source lists the public headers of the tree.
        shutil.copytree(os.path.join(SOURCE, "include"), os.path.join(self.root, "include"))
        for name in OUTPUTS:
            os.makedirs(os.path.dirname(os.path.join(self.root, name)), exist_ok=True)
            shutil.copy(os.path.join(SOURCE, name), os.path.join(self.root, name))

    def run_generator(self, *args):
        return subprocess.run([GENERATOR, *args, self.root], capture_output=True, text=True)

    def edit(self, name, old, new):
        path = os.path.join(self.root, name)
        with open(path) as f:
            text = f.read()
        self.assertIn(old, text, name)
        with open(path, "w") as f:
            f.write(text.replace(old, new, 1))

    def test_a_run_that_changes_nothing_writes_nothing(self):
        for name in OUTPUTS:
            os.utime(os.path.join(self.root, name), ns=(1_000_000_000, 1_000_000_000))
        run = self.run_generator()
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""))
        for name in OUTPUTS:
            self.assertEqual(os.stat(os.path.join(self.root, name)).st_mtime_ns, 1_000_000_000,
                             f"{name} was written though its text is the same")

    def test_a_difference_names_its_source(self):
        # (what is changed, where, the text changed, what the message must name)
        cases = [
            ("a template's prose", f"{TEMPLATES}/families.txt", "the library never creates it",
             "the library never makes it",
             "the text '@@ Setting registry access' of the template "
             "tools/generate/templates/families.txt"),
            ("a whole-file template", f"{TEMPLATES}/tacto.hpp.in", "class [[nodiscard]] Status {",
             "class Status {", "the template tools/generate/templates/tacto.hpp.in"),
            ("a file kept in the tree, by hand", "src/resources/Tacto.def",
             "Vxd_SetSensitivity@8 = IOCTL_SetSensitivity@8",
             "Vxd_SetSensitivity@8 = IOCTL_SetRotation@8",
             "the row SetSensitivity of the operation table, src/core/operations.inc"),
        ]
        for what, name, old, new, source in cases:
            with self.subTest(what):
                self.setUp()
                self.edit(name, old, new)
                check = self.run_generator("--check")
                self.assertEqual(check.returncode, 1, check.stderr)
                self.assertIn(f"That line comes from {source}.", check.stderr)
                if name.startswith(TEMPLATES):
                    written = self.run_generator()
                    self.assertEqual(written.returncode, 0, written.stderr)
                    self.assertIn(source, written.stdout)
                    self.assertEqual(self.run_generator("--check").returncode, 0)

    def test_a_mistake_of_a_template_names_its_line(self):
        cases = [
            ("a field that nothing fills", "families.txt", "({{first_setting_id}} to",
             "({{first_id}} to", "tools/generate/templates/families.txt:", "no field {{first_id}}"),
            ("a text that nothing asks for", "families.txt", "@@ Setting registry access",
             "@@ Setting registry acces", "tools/generate/templates/families.txt:",
             "'@@ Setting registry acces' is written by nothing"),
            ("a text that is asked for and missing", "result-kinds.txt", "@@ Written or not",
             "@@ Written", "tools/generate/templates/result-kinds.txt",
             "no text '@@ Written or not'"),
        ]
        for what, name, old, new, where, message in cases:
            with self.subTest(what):
                self.setUp()
                self.edit(f"{TEMPLATES}/{name}", old, new)
                for args in ((), ("--check",)):
                    run = self.run_generator(*args)
                    self.assertEqual(run.returncode, 2, run.stderr)
                    self.assertIn(where, run.stderr)
                    self.assertIn(message, run.stderr)


if __name__ == "__main__":
    GENERATOR, SOURCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
