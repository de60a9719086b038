#!/usr/bin/env python3
"""The release's installer, Tacto-<version>-win32.msi, as an administrator's tools run it: under
Wine's msiexec, silent (/qn), in a Wine prefix of the test's own (WORK/prefix). Each test starts
from a machine without Tacto and leaves none. What is installed is checked against the files that
the archive ships (the release's stage): every file, the Start menu's entry for Tacto Panel, the
machine's store mode when it is given and left alone when not; tacto.exe runs from where it was
installed against the simulated driver; a repair puts back what was removed or changed; an older
version's package (made from the same files by scripts/make-msi.py) is replaced by this one, and
this one refuses to be replaced by it; an uninstallation leaves nothing of Tacto's; a failed
installation rolls back and fails.

    test_installer.py WORK [unittest options]

Under Wine (8): msiexec's exit status reaches Linux modulo 256 (1603 is 67); msiexec /f is not
implemented, so a repair is run as Windows runs it too, /i PACKAGE REINSTALL=ALL
REINSTALLMODE=amus; the Start menu entry of a per-machine installation goes to the installing
user's Start menu folder.
"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPTS = os.path.join(ROOT, "scripts")
WORK = PREFIX = PACKAGE = OLD_PACKAGE = STAGE = VERSION = None

# Where the installation goes and what it writes, written out as the installer's page says.
INSTALLED = r"C:\Program Files\Tacto"
PADRIX_KEY = r"HKLM\SOFTWARE\Kovo\Padrix"
REMEMBERED_KEY = r"HKLM\SOFTWARE\Kovo\Tacto"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# What the runtime feature installs; the developers' feature adds the rest of these folders.
RUNTIME = {"bin/Tacto.dll", "bin/tacto.exe", "bin/tacto-panel.exe"}
FOLDERS = ("bin", "include", "lib", "policy")
FATAL = 1603 % 256  # ERROR_INSTALL_FAILURE, as Linux sees msiexec's exit status


def env():
    return dict(os.environ, WINEPREFIX=PREFIX, WINEARCH="win32", WINEDEBUG="-all",
                WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d")


def windows(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def unix(path):
    """A path of the prefix's drive C."""
    return os.path.join(PREFIX, "drive_c", *path[3:].split("\\"))


def msiexec(*args):
    log = os.path.join(WORK, "msiexec.log")
    run = subprocess.run(["wine", "msiexec", *args, "/qn", "/l*v", windows(log)], env=env(),
                         capture_output=True, text=True)
    return run.returncode


def registry(key, value):
    """The value's type and data, or None when the key or the value is not there."""
    run = subprocess.run(["wine", "reg", "query", key, "/v", value], env=env(),
                         capture_output=True, text=True, errors="replace")
    found = re.search(rf"^\s+{re.escape(value)}\s+(REG_\w+)\s+(.*?)\r?$", run.stdout, re.M)
    return (found.group(1), found.group(2)) if found else None


def key_exists(key):
    return subprocess.run(["wine", "reg", "query", key], env=env(),
                          capture_output=True).returncode == 0


def set_registry(key, value, data):
    subprocess.run(["wine", "reg", "add", key, "/v", value, "/t", "REG_DWORD", "/d", str(data),
                    "/f"], env=env(), check=True, capture_output=True)


def product_code(package):
    table = subprocess.run(["msiinfo", "export", package, "Property"], check=True,
                           capture_output=True, text=True).stdout
    return re.search(r"^ProductCode\t(\S+)", table, re.M).group(1)


def shipped(folders=FOLDERS):
    """The files of the stage under the installation's folders, by their path there."""
    files = set()
    for folder in folders:
        for directory, _, names in os.walk(os.path.join(STAGE, folder)):
            files |= {os.path.relpath(os.path.join(directory, n), STAGE) for n in names}
    return files


def start_menu_entries():
    """The Tacto Panel entries of the Start menu's folders, of all users and of each user."""
    found = []
    for directory, _, names in os.walk(os.path.join(PREFIX, "drive_c")):
        if directory.endswith(os.path.join("Start Menu", "Programs", "Tacto")):
            found += [os.path.join(directory, n) for n in names]
    return found


def setUpModule():
    global PREFIX, PACKAGE, OLD_PACKAGE, STAGE, VERSION
    made = subprocess.run([os.path.join(SCRIPTS, "release.sh")], cwd=ROOT, check=True,
                          capture_output=True, text=True).stdout
    PACKAGE = os.path.join(ROOT, re.search(r"^(dist/.*\.msi)$", made, re.M).group(1))
    VERSION = re.search(r"Tacto-(.*)-win32\.msi$", PACKAGE).group(1)
    STAGE = os.path.join(ROOT, "build", "dll", "release", f"Tacto-{VERSION}-win32")
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    # An older version from the same files, as an earlier release made it.
    OLD_PACKAGE = os.path.join(WORK, "Tacto-0.9.0-win32.msi")
    subprocess.run([sys.executable, os.path.join(SCRIPTS, "make-msi.py"),
                    os.path.join(ROOT, "release", "Tacto.wxs"), STAGE, "0.9.0", OLD_PACKAGE],
                   check=True, capture_output=True, env=dict(os.environ, SOURCE_DATE_EPOCH="0"))
    PREFIX = os.path.join(WORK, "prefix")
    subprocess.run(["bash", os.path.join(SCRIPTS, "wine-prefix.sh"), PREFIX, "start"], check=True)


def tearDownModule():
    if PREFIX:
        subprocess.run(["bash", os.path.join(SCRIPTS, "wine-prefix.sh"), PREFIX, "stop"])


class Installer(unittest.TestCase):
    def tearDown(self):
        # Whatever a test left installed goes, and the machine is as the next test expects it.
        for package in (PACKAGE, OLD_PACKAGE):
            msiexec("/x", windows(package))
        subprocess.run(["wine", "reg", "delete", PADRIX_KEY, "/f"], env=env(), capture_output=True)

    def assertNothingOfOursLeft(self):
        self.assertFalse(os.path.exists(unix(INSTALLED)), "the installation folder is left")
        self.assertEqual(start_menu_entries(), [], "a Start menu entry is left")
        self.assertIsNone(registry(PADRIX_KEY, "EnableMultiUser"), "the store mode is left")
        self.assertFalse(key_exists(REMEMBERED_KEY), f"{REMEMBERED_KEY} is left")
        for package in (PACKAGE, OLD_PACKAGE):
            self.assertFalse(key_exists(UNINSTALL_KEY + "\\" + product_code(package)),
                             "the product is still registered")

    def assertInstalled(self, files):
        for name in sorted(files):
            installed = os.path.join(unix(INSTALLED), name)
            self.assertTrue(os.path.isfile(installed), f"{name} is not installed")
            self.assertTrue(filecmp.cmp(installed, os.path.join(STAGE, name), shallow=False),
                            f"{name} is not the archive's")

    def test_installs_repairs_and_uninstalls_everything_it_ships(self):
        self.assertEqual(msiexec("/i", windows(PACKAGE), "ADDLOCAL=ALL", "ENABLEMULTIUSER=1"), 0)
        self.assertInstalled(shipped())
        self.assertEqual(
            {os.path.relpath(os.path.join(d, n), unix(INSTALLED))
             for d, _, names in os.walk(unix(INSTALLED)) for n in names}, shipped(),
            "the installation holds other files than the archive's")
        entries = start_menu_entries()
        self.assertEqual([os.path.basename(e) for e in entries], ["Tacto Panel.lnk"])
        with open(entries[0], "rb") as f:
            self.assertIn(INSTALLED.encode() + rb"\bin\tacto-panel.exe", f.read())
        self.assertEqual(registry(PADRIX_KEY, "EnableMultiUser"), ("REG_DWORD", "0x1"))
        self.assertEqual(registry(REMEMBERED_KEY, "InstallFolder"), ("REG_SZ", INSTALLED + "\\"))

        # tacto.exe from where it is installed, against the simulated driver, in store mode 3.
        run = subprocess.run(
            [os.path.join(SCRIPTS, "wine-driver.sh"), PREFIX, "run",
             os.path.join(ROOT, "build", "dll", "bin", "kovo_filter.sys"),
             INSTALLED + r"\bin\tacto.exe", "info"], env=env(), capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertRegex(run.stdout, r"(?m)^driver version +8\.2\.1040\.0")
        self.assertRegex(run.stdout, r"(?m)^store mode +3 ")

        # A repair puts back a file removed and a file changed.
        os.remove(os.path.join(unix(INSTALLED), "bin", "tacto.exe"))
        with open(os.path.join(unix(INSTALLED), "bin", "Tacto.dll"), "wb") as f:
            f.write(b"not the library")
        self.assertEqual(msiexec("/i", windows(PACKAGE), "REINSTALL=ALL", "REINSTALLMODE=amus"), 0)
        self.assertInstalled(shipped())
        self.assertEqual(registry(PADRIX_KEY, "EnableMultiUser"), ("REG_DWORD", "0x1"))

        self.assertEqual(msiexec("/x", windows(PACKAGE)), 0)
        self.assertNothingOfOursLeft()

    def test_installs_the_developers_feature_only_when_asked(self):
        self.assertEqual(msiexec("/i", windows(PACKAGE)), 0)
        self.assertInstalled(RUNTIME)
        installed = {os.path.relpath(os.path.join(d, n), unix(INSTALLED))
                     for d, _, names in os.walk(unix(INSTALLED)) for n in names}
        self.assertEqual(installed, RUNTIME)
        self.assertEqual(len(start_menu_entries()), 1)
        self.assertEqual(msiexec("/x", windows(PACKAGE)), 0)
        self.assertNothingOfOursLeft()

    def test_leaves_the_store_mode_alone_when_not_given(self):
        set_registry(PADRIX_KEY, "EnableMultiUser", 2)
        set_registry(PADRIX_KEY, "KovoDeviceIFSupport", 1)
        self.assertEqual(msiexec("/i", windows(PACKAGE)), 0)
        self.assertEqual(registry(PADRIX_KEY, "EnableMultiUser"), ("REG_DWORD", "0x2"))
        self.assertEqual(msiexec("/x", windows(PACKAGE)), 0)
        self.assertEqual(registry(PADRIX_KEY, "EnableMultiUser"), ("REG_DWORD", "0x2"))
        self.assertEqual(registry(PADRIX_KEY, "KovoDeviceIFSupport"), ("REG_DWORD", "0x1"))
        # What it sets it removes, and nothing else of the key.
        self.assertEqual(msiexec("/i", windows(PACKAGE), "ENABLEMULTIUSER=0"), 0)
        self.assertEqual(registry(PADRIX_KEY, "EnableMultiUser"), ("REG_DWORD", "0x0"))
        self.assertEqual(msiexec("/x", windows(PACKAGE)), 0)
        self.assertIsNone(registry(PADRIX_KEY, "EnableMultiUser"))
        self.assertEqual(registry(PADRIX_KEY, "KovoDeviceIFSupport"), ("REG_DWORD", "0x1"))

    def test_replaces_an_older_version_and_is_not_replaced_by_it(self):
        self.assertEqual(msiexec("/i", windows(OLD_PACKAGE), "ENABLEMULTIUSER=1"), 0)
        self.assertTrue(key_exists(UNINSTALL_KEY + "\\" + product_code(OLD_PACKAGE)))
        # The upgrade, without the store mode: it keeps what the older version set.
        self.assertEqual(msiexec("/i", windows(PACKAGE)), 0)
        self.assertFalse(key_exists(UNINSTALL_KEY + "\\" + product_code(OLD_PACKAGE)),
                         "the older version is still installed beside the new one")
        registered = UNINSTALL_KEY + "\\" + product_code(PACKAGE)
        self.assertEqual(registry(registered, "DisplayVersion"), ("REG_SZ", VERSION))
        self.assertInstalled(RUNTIME)
        self.assertEqual(len(start_menu_entries()), 1)
        self.assertEqual(registry(PADRIX_KEY, "EnableMultiUser"), ("REG_DWORD", "0x1"))
        # The older version does not replace the newer one.
        self.assertEqual(msiexec("/i", windows(OLD_PACKAGE)), FATAL)
        self.assertEqual(registry(registered, "DisplayVersion"), ("REG_SZ", VERSION))
        self.assertEqual(msiexec("/x", windows(PACKAGE)), 0)
        self.assertNothingOfOursLeft()

    def test_a_failed_installation_rolls_back(self):
        # A file that cannot be written: a folder stands where tacto.exe goes.
        blocker = os.path.join(unix(INSTALLED), "bin", "tacto.exe")
        os.makedirs(blocker)
        try:
            self.assertEqual(msiexec("/i", windows(PACKAGE), "ADDLOCAL=ALL", "ENABLEMULTIUSER=1"),
                             FATAL)
            left = {os.path.relpath(os.path.join(d, n), unix(INSTALLED))
                    for d, _, names in os.walk(unix(INSTALLED)) for n in names}
            self.assertEqual(left, set(), "files installed before the failure are left")
            self.assertEqual(start_menu_entries(), [])
            self.assertIsNone(registry(PADRIX_KEY, "EnableMultiUser"))
            self.assertFalse(key_exists(UNINSTALL_KEY + "\\" + product_code(PACKAGE)))
        finally:
            shutil.rmtree(unix(INSTALLED))
        # A store mode that the library does not know is refused before anything is done.
        self.assertEqual(msiexec("/i", windows(PACKAGE), "ENABLEMULTIUSER=7"), FATAL)
        self.assertNothingOfOursLeft()


if __name__ == "__main__":
    WORK = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
