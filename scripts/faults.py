#!/usr/bin/env python3
"""Planted faults: does each promise of the README, docs/, the public header and driver/README.md
have a test that fails when the code breaks it? Every entry of scripts/faults.toml is one small
change (an exact text of one file and what replaces it) and the promise it breaks. The harness
applies each alone to a copy of the tree, builds what the change touches, runs the tests of each
kind that the entry names as its witnesses, and reports the fault:

  caught          a test of every witness failed; the first one that failed is named
  survived        the tests of a witness all passed: the promise has no test that keeps it
  pending         survived, as its entry expects until the test that is to catch it is mended
  does not apply  its file or its text to find is not in the tree (the code moved), or its
                  promise is no longer where the entry says
  did not build   the change does not compile (caught only for the witness "compiler")

    scripts/faults.py            the faults witnessed by the host build's tests (host, tool,
                                 compiler, generated), with those tests only: what
                                 scripts/test.sh runs
    scripts/faults.py --all      every fault, with the tests of every witness it names (Wine,
                                 the release archive and its reproducibility, the signed
                                 release and the installer too)
    scripts/faults.py ID...      these faults only, with every witness they name
    scripts/faults.py --check    only whether every entry applies; builds and runs nothing
    --jobs N                     copies of the tree that work at once, per build (default: a
                                 third of the processors for the host build, fewer for Wine)

The copies live in build/faults/<build>-<n>/ and are kept between runs, so that each run builds
only what changed since the last one; build/faults/logs/ has every fault's build and test
output. Exit status: 0 when every fault was caught or is pending, 1 when one survived, did not
apply or did not build, 2 for a usage error, a list that cannot be read, or a tree whose tests
fail with no fault planted.
"""
import argparse
import concurrent.futures
import fcntl
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import tomllib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIST = os.path.join(ROOT, "scripts", "faults.toml")
WORK = os.path.join(ROOT, "build", "faults")
LOGS = os.path.join(WORK, "logs")
CCACHE = os.path.join(WORK, "ccache")

# The kinds of witnesses: the build that their tests run in, and whether scripts/test.sh runs
# them on every run (the rest with --all).
KINDS = {
    "host": ("host", True),  # the host GoogleTest suite
    "tool": ("host", True),  # the tool's tests on the host
    "compiler": ("host", True),  # the host build itself: a promise kept at compile time
    "generated": ("host", True),  # the generated_files check: each file as its tables give it
    "wine": ("dll", False),  # every test of the DLL build, under Wine
    "release": ("dll", False),  # the archive as a user meets it
    "reproducible": ("dll", False),  # two release builds that must give the same bytes
    "signed": ("dll", False),  # the release signed with a throwaway certificate, and checked
    "installer": ("dll", False),  # the installer under Wine's msiexec
}
FIELDS = {"id", "file", "find", "replace", "promise", "where", "witness", "pending"}
# The tables that the generated files come from: a change of one is followed by the generator,
# as every change of them is.
TABLES = {"src/core/operations.inc", "src/core/blocks.inc", "include/tacto/settings.inc"}

# What each kind's tests need built: the build directories of the tests and of what they run.
BUILD_TARGETS = {"host": ["tests/host/all"], "tool": ["tools/all", "tests/tool/all"],
                 "compiler": [], "generated": ["tacto_generate"], "wine": []}
BUILD_TIMEOUT = 1800
TEST_TIMEOUT = {"host": 300, "tool": 300, "compiler": BUILD_TIMEOUT, "generated": 60,
                "wine": 1800, "release": 1800, "reproducible": 1800, "signed": 1800,
                "installer": 1800}


class ListError(Exception):
    pass


def load_list(path):
    try:
        with open(path, "rb") as f:
            entries = tomllib.load(f).get("fault", [])
    except (OSError, tomllib.TOMLDecodeError) as error:
        raise ListError(f"{os.path.relpath(path, ROOT)}: {error}")
    seen = set()
    for number, entry in enumerate(entries, 1):
        name = entry.get("id", f"entry {number}")
        missing = sorted(FIELDS - {"pending"} - entry.keys())
        unknown = sorted(entry.keys() - FIELDS)
        if missing or unknown:
            raise ListError(f"{name}: " + "; ".join(
                ([f"no {', '.join(missing)}"] if missing else []) +
                ([f"unknown {', '.join(unknown)}"] if unknown else [])))
        if not all(isinstance(entry[key], str) for key in FIELDS - {"witness"} if key in entry):
            raise ListError(f"{name}: every field but witness is a string")
        witness = entry["witness"]
        if not isinstance(witness, list) or not witness or any(w not in KINDS for w in witness):
            raise ListError(f"{name}: witness is a list of {', '.join(KINDS)}")
        if name in seen:
            raise ListError(f"{name}: a second entry of that id")
        if entry["find"] == entry["replace"]:
            raise ListError(f"{name}: the replacement is the text itself")
        seen.add(name)
    return entries


def snapshot():
    """The tree as a clean clone holds it with the changes not yet committed: path -> (bytes,
    mode)."""
    names = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                           cwd=ROOT, check=True, capture_output=True).stdout.decode().split("\0")
    tree = {}
    for name in filter(None, names):
        path = os.path.join(ROOT, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                tree[name] = (f.read(), os.stat(path).st_mode & 0o777)
    return tree


def flat(text):
    """A text with its line breaks, comment leaders and indentation as single spaces, so that a
    promise quoted on one line is found where it is wrapped."""
    text = re.sub(r"[ \t]*\n[ \t]*(?:\*(?!/)|//)?", " ", text)
    return re.sub(r"\s+", " ", text).strip()


def why_not_applicable(entry, tree):
    """Why the entry does not apply to the tree, or None."""
    if entry["file"] not in tree:
        return f"{entry['file']} is not in the tree"
    count = tree[entry["file"]][0].decode(errors="replace").count(entry["find"])
    if count != 1:
        where = "is not in" if count == 0 else f"stands {count} times in"
        return f"the text to find {where} {entry['file']}: {entry['find']!r}"
    path, _, heading = entry["where"].partition("#")
    if path not in tree:
        return f"the promise's file {path} is not in the tree"
    text = tree[path][0].decode(errors="replace")
    if heading:
        text = section(text, heading)
        if text is None:
            return f"{path} has no heading {heading!r}"
    if flat(entry["promise"]) not in flat(text):
        return f"the promise is no longer in {entry['where']}: {entry['promise']!r}"
    return None


def section(text, heading):
    """The section of a Markdown text under the heading, to the next heading of its level or
    above; None without such a heading."""
    lines = text.splitlines()
    for start, line in enumerate(lines):
        match = re.match(r"(#+) (.*)$", line)
        if match and match.group(2).strip() == heading:
            level = len(match.group(1))
            end = start + 1
            while end < len(lines) and not re.match(r"#{1,%d} " % level, lines[end]):
                end += 1
            return "\n".join(lines[start:end])
    return None


# ---- Processes ---------------------------------------------------------------------------------

running = set()
running_lock = threading.Lock()
stopping = threading.Event()


def run(command, cwd, log, env, timeout):
    """Runs a command in a process group of its own, its output appended to the log; its exit
    status, or None when it ran out of time (and was ended)."""
    if stopping.is_set():
        return None
    with open(log, "a") as out:
        out.write(f"\n$ {' '.join(command)}\n")
        out.flush()
        process = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        with running_lock:
            running.add(process)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            end(process)
            out.write(f"\n(ended after {timeout} s)\n")
            return None
        finally:
            with running_lock:
                running.discard(process)


def end(process):
    """Ends a process that run() started, with every process of its group."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def log_text(log, start):
    with open(log, errors="replace") as f:
        f.seek(start)
        return f.read()


# ---- Copies of the tree ------------------------------------------------------------------------

class Copy:
    """A copy of the tree with one build (host or dll) in it, kept between runs."""

    def __init__(self, build, number, tree):
        self.build = build
        self.root = os.path.join(WORK, f"{build}-{number}")
        self.binary = os.path.join(self.root, "build", build)
        self.tree = tree
        self.mtimes = {}  # path -> mtime_ns as this copy last wrote or found it pristine
        self.build_jobs = None  # the compilers that its builds run at once; ninja's own default
        tmp = os.path.join(self.root, "build", "tmp")
        # The copies compile through one ccache: a copy builds what another already built, and a
        # source written back after a fault is found in it. Its paths are taken from the top of
        # the copy, so that the same source in two copies is the same entry.
        self.env = dict(os.environ, TMPDIR=tmp, XDG_CACHE_HOME=os.path.join(tmp, "cache"),
                        SOURCE_DATE_EPOCH=source_date_epoch(), CCACHE_DIR=CCACHE,
                        CCACHE_BASEDIR=self.root, CCACHE_NOHASHDIR="1", CCACHE_MAXSIZE="4G")
        self.env.pop("TACTO_STATE_FILE", None)

    def write(self, name, data, mode, pristine=True):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        elif os.path.islink(path):
            os.remove(path)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)
        # A planted fault is written back by the next restore.
        self.mtimes[name] = os.stat(path).st_mtime_ns if pristine else None

    def sync(self):
        """Makes the copy's sources the tree's: files that differ are written anew (so that the
        build sees them change), files that the tree no longer has are removed."""
        os.makedirs(self.root, exist_ok=True)
        manifest = os.path.join(self.root, "build", "faults-files")
        old = set()
        if os.path.exists(manifest):
            with open(manifest) as f:
                old = set(f.read().split("\0")) - {""}
        for name in old - self.tree.keys():
            if os.path.isfile(os.path.join(self.root, name)):
                os.remove(os.path.join(self.root, name))
        for name, (data, mode) in self.tree.items():
            path = os.path.join(self.root, name)
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if same:
                os.chmod(path, mode)
                self.mtimes[name] = os.stat(path).st_mtime_ns
            else:
                self.write(name, data, mode)
        os.makedirs(self.env["XDG_CACHE_HOME"], exist_ok=True)
        with open(manifest, "w") as f:
            f.write("\0".join(sorted(self.tree)))

    def restore(self):
        """Writes back every source that a fault or the generator changed."""
        for name, (data, mode) in self.tree.items():
            path = os.path.join(self.root, name)
            try:
                changed = os.stat(path).st_mtime_ns != self.mtimes.get(name)
            except OSError:
                changed = True
            if changed:
                self.write(name, data, mode)

    def plant(self, entry):
        data, mode = self.tree[entry["file"]]
        text = data.decode().replace(entry["find"], entry["replace"], 1)
        self.write(entry["file"], text.encode(), mode, pristine=False)

    def configure(self, log):
        if os.path.exists(os.path.join(self.binary, "build.ninja")):
            return True
        launcher = [f"-DCMAKE_{language}_COMPILER_LAUNCHER=ccache" for language in ("C", "CXX")]
        return run(["cmake", "--preset", self.build, "--no-warn-unused-cli", *launcher], self.root,
                   log, self.env, BUILD_TIMEOUT) == 0

    def ninja(self, log, *targets):
        jobs = ["-j", str(self.build_jobs)] if self.build_jobs else []
        return run(["cmake", "--build", self.binary, "--", *jobs, *targets], self.root, log,
                   self.env, BUILD_TIMEOUT) == 0

    def stop_wine(self, log):
        prefix = os.path.join(self.binary, "wineprefix")
        if os.path.isdir(prefix):
            run([os.path.join(self.root, "scripts", "wine-prefix.sh"), prefix, "stop"], self.root,
                log, self.env, 60)


def source_date_epoch():
    return os.environ.get("SOURCE_DATE_EPOCH") or subprocess.run(
        ["git", "log", "-1", "--format=%ct"], cwd=ROOT, capture_output=True,
        text=True).stdout.strip() or "315532800"


# ---- Witnesses ---------------------------------------------------------------------------------

def first_failure(output):
    """The first test that failed in a test program's or ctest's output, or None: for a ctest
    test that runs a suite, with the suite's first failing case."""
    failed = re.search(r"^The following tests FAILED:\n((?:\s+\d+ - .*\n?)+)", output, re.M)
    if not failed:
        return inner_failure(output)
    name = re.match(r"\s+\d+ - (\S+)", failed.group(1)).group(1)
    # Its own output, which ctest prints under its result line.
    block = re.search(r"^.*Test +#\d+: " + re.escape(name) + r" \.*.*\n((?:(?!\s*Start +\d+: |"
                      r"\s*\d+/\d+ Test +#).*\n)*)", output, re.M)
    inner = inner_failure(block.group(1)) if block else None
    return f"{name}: {inner}" if inner and inner != name else name


def inner_failure(output):
    """The first failing case of a GoogleTest or unittest suite's output, or None."""
    gtest = re.search(r"^\[  FAILED  \] ([^\s,]+\.[^\s,]+)", output, re.M)
    unit = re.search(r"^(?:FAIL|ERROR): (\w+) \((?:__main__\.)?([\w.]+?)(?:\.\1)?\)", output,
                     re.M)
    if gtest and (not unit or gtest.start() < unit.start()):
        return gtest.group(1)
    return f"{unit.group(2)}.{unit.group(1)}" if unit else None


def last_started(output):
    started = re.findall(r"^\[ RUN      \] (\S+)", output, re.M)
    return started[-1] if started else None


def run_witness(kind, copy, log):
    """Builds what the kind's tests need and runs them: ("caught", test), ("survived", None) or
    ("did not build", first error)."""
    start = os.path.getsize(log)
    if kind in BUILD_TARGETS:
        built = copy.ninja(log, *BUILD_TARGETS[kind])
    else:
        built = True  # the release scripts build what they need themselves
    if not built:
        # The first error, with its file named from the top of the tree.
        text = log_text(log, start).replace(copy.root + os.sep, "")
        error = re.search(r"^.*\b(?:error|Error)\b.*$", text, re.M)
        error = error.group(0).strip() if error else "see the log"
        return ("caught", f"the build: {error}") if kind == "compiler" else ("did not build", error)
    if kind == "compiler":
        return "survived", None

    start = os.path.getsize(log)
    timeout = TEST_TIMEOUT[kind]
    # The tests stop at their first failure: it is the one that the report names, and what runs
    # after it would only take time.
    if kind == "host":
        command = [os.path.join(copy.binary, "tests", "host", "tacto_host_tests"),
                   "--gtest_fail_fast"]
    elif kind == "tool":
        command = ["ctest", "--test-dir", os.path.join(copy.binary, "tests", "tool"),
                   "--output-on-failure", "--stop-on-failure", "-j", "4"]
    elif kind == "generated":
        command = ["ctest", "--test-dir", os.path.join(copy.binary, "tools"), "--output-on-failure",
                   "-R", "^generat(ed_files|or_tests)$"]
    elif kind == "wine":
        # A fresh Wine prefix for each fault: a test that a fault made fail, or that the first
        # failure ended, can leave its registry keys behind, which the next fault's tests would
        # find. The suite's fixture makes the prefix anew.
        copy.stop_wine(log)
        shutil.rmtree(os.path.join(copy.binary, "wineprefix"), ignore_errors=True)
        command = ["ctest", "--test-dir", copy.binary, "--output-on-failure", "--stop-on-failure",
                   "-j", "4"]
    elif kind == "release":
        command = [os.path.join(copy.root, "tests", "consumer", "run-archive.sh"),
                   os.path.join(copy.root, "build", "archive-test")]
    elif kind == "signed":
        command = [os.path.join(copy.root, "tests", "consumer", "run-signed.sh"),
                   os.path.join(copy.root, "build", "signed-test")]
    elif kind == "installer":
        command = [sys.executable, os.path.join(copy.root, "tests", "consumer", "test_installer.py"),
                   os.path.join(copy.root, "build", "installer-test"), "--failfast"]
    else:
        subprocess.run(["git", "init", "-q"], cwd=copy.root, check=True)
        command = [os.path.join(copy.root, "scripts", "reproducible.sh")]
    try:
        status = run(command, copy.root, log, copy.env, timeout)
        text = log_text(log, start)
    finally:
        if KINDS[kind][0] == "dll":
            copy.stop_wine(log)
    if status == 0:
        return "survived", None
    name = first_failure(text)
    if status is None:
        return "caught", f"{name or last_started(text) or command[0]} (ran out of time)"
    if name:
        return "caught", name
    if kind == "host":
        return "caught", f"{last_started(text) or 'the suite'} (ended with status {status})"
    # A script's verdict: the files that differ, or else its last line.
    lines = [line for line in text.splitlines() if line.strip()]
    lines = [line for line in lines if line.startswith("DIFFERENT: ")] or lines[-1:]
    return "caught", f"{os.path.basename(command[0])}: {lines[0] if lines else status}"


# ---- The run -----------------------------------------------------------------------------------

class Job:
    """The witnesses of one fault in one build."""

    def __init__(self, entry, kinds):
        self.entry = entry
        self.kinds = kinds
        self.results = {}  # kind -> (outcome, detail)
        self.seconds = 0


def work(copy, jobs, first, baseline, report, built):
    """One copy's share: its build brought up to date, the tests of the kinds without a fault
    (when it is the first copy of its build), then faults until none are left. The first copy of
    a build builds alone and then sets `built`, for which the others wait: they then find what it
    compiled in the cache instead of compiling it all at once beside it."""
    log = os.path.join(LOGS, f"copy-{os.path.basename(copy.root)}.log")
    open(log, "w").close()
    copy.sync()
    if not first:
        built.wait()
    # The first copy builds alone, with every compiler that ninja would run.
    shared_jobs = copy.build_jobs
    if first:
        copy.build_jobs = None
    try:
        if not copy.configure(log) or not copy.ninja(log):
            raise SystemExit(f"faults.py: the tree does not build in "
                             f"{os.path.relpath(copy.root, ROOT)} (output: "
                             f"{os.path.relpath(log, ROOT)})")
    finally:
        copy.build_jobs = shared_jobs
        if first:
            built.set()
    for kind in baseline:
        outcome, detail = run_witness(kind, copy, log)
        if outcome != "survived":
            raise SystemExit(f"faults.py: the {kind} tests fail with no fault planted: {detail}"
                             f" (output: {os.path.relpath(log, ROOT)})")
    while not stopping.is_set():
        try:
            group = jobs.get_nowait()
        except queue.Empty:
            return
        for job in group:
            if stopping.is_set():
                return
            started = time.monotonic()
            log = os.path.join(LOGS, f"{job.entry['id']}.{copy.build}.log")
            open(log, "w").close()
            copy.restore()
            copy.plant(job.entry)
            if job.entry["file"] in TABLES and copy.build == "host":
                copy.ninja(log, "generate")
            for kind in job.kinds:
                job.results[kind] = run_witness(kind, copy, log)
            job.seconds = time.monotonic() - started
            report(job)


def verdict(results):
    """The fault's outcome over all its witnesses: caught only when every one caught it."""
    outcomes = [outcome for outcome, _ in results.values()]
    for outcome in ("did not build", "survived"):
        if outcome in outcomes:
            return outcome
    return "caught"


def describe(kind, result):
    """What one witness did with the fault, for the report."""
    outcome, detail = result
    if outcome == "caught":
        return f"{kind}: {detail}"
    if outcome == "did not build":
        return f"{kind}: did not build: {detail}"
    return f"{kind}: every test passed"


def main():
    parser = argparse.ArgumentParser(
        description="Plants each fault of scripts/faults.toml alone in a copy of the tree and "
        "runs the tests of its witnesses.")
    parser.add_argument("ids", nargs="*", metavar="ID", help="only these faults")
    parser.add_argument("--all", action="store_true", help="every fault, every witness")
    parser.add_argument("--check", action="store_true", help="only check that every entry applies")
    parser.add_argument("--jobs", type=int, metavar="N", help="copies of the tree at once")
    args = parser.parse_args()
    if args.jobs is not None and args.jobs < 1:
        parser.error("--jobs takes a number from 1")

    try:
        entries = load_list(LIST)
    except ListError as error:
        print(f"faults.py: {error}", file=sys.stderr)
        return 2
    unknown = [i for i in args.ids if i not in {entry["id"] for entry in entries}]
    if unknown:
        parser.error(f"no fault {', '.join(unknown)} in scripts/faults.toml")
    tree = snapshot()
    started = time.monotonic()

    # The witnesses that this run asks each fault's tests of.
    every_kind = args.all or bool(args.ids) or args.check

    def kinds_of(entry):
        return [kind for kind in entry["witness"] if every_kind or KINDS[kind][1]]
    selected = [entry for entry in entries
                if (not args.ids or entry["id"] in args.ids) and kinds_of(entry)]

    counts = {}
    problems = []
    lock = threading.Lock()

    def tell(outcome, entry, text):
        pending = entry.get("pending")
        shown = outcome
        if outcome == "survived" and pending:
            shown = "pending"
            text += f" (pending: {pending})"
        elif outcome == "caught" and pending:
            text += " (its entry says pending: that line can go)"
        line = f"{shown:<17} {entry['id']:<32} {text}"
        with lock:
            if stopping.is_set():
                return
            counts[shown] = counts.get(shown, 0) + 1
            print(line, flush=True)
            if shown not in ("caught", "pending"):
                if outcome != "does not apply":
                    line += f"\n{'':18}output: build/faults/logs/{entry['id']}.*.log"
                problems.append(line)

    # The faults of one file go to one copy in a row: each of them then rebuilds only what that
    # file touches. The largest groups first, so that the copies finish together.
    groups = {"host": {}, "dll": {}}
    baseline = {"host": [], "dll": []}
    for entry in selected:
        reason = why_not_applicable(entry, tree)
        if reason:
            tell("does not apply", entry, reason)
        elif not args.check:
            for build, files in groups.items():
                mine = [kind for kind in kinds_of(entry) if KINDS[kind][0] == build]
                if mine:
                    files.setdefault(entry["file"], []).append(Job(entry, mine))
                    baseline[build] += [kind for kind in mine if kind not in baseline[build]]
    if args.check:
        print(f"== {len(selected)} faults checked: {len(problems)} do not apply")
        return 1 if problems else 0

    results = {}  # fault id -> {kind: (outcome, detail)}
    times = {}  # fault id -> seconds

    def report(job):
        with lock:
            mine = results.setdefault(job.entry["id"], {})
            mine.update(job.results)
            whole = all(kind in mine for kind in kinds_of(job.entry))
            seconds = times[job.entry["id"]] = times.get(job.entry["id"], 0) + job.seconds
        if whole:
            tell(verdict(mine), job.entry,
                 "; ".join(describe(k, r) for k, r in mine.items()) + f" ({seconds:.0f} s)")

    os.makedirs(LOGS, exist_ok=True)
    # One run at a time works in the copies.
    one_run = open(os.path.join(WORK, "lock"), "w")
    try:
        fcntl.flock(one_run, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        print("faults.py: another faults.py works in build/faults; waiting for it", flush=True)
        fcntl.flock(one_run, fcntl.LOCK_EX)
    # The processors this run may use, as nproc counts them (taskset and CI limits included).
    cores = len(os.sched_getaffinity(0)) or 2
    copies = []
    for build, files in groups.items():
        jobs = queue.Queue()
        for group in sorted(files.values(), key=len, reverse=True):
            jobs.put(group)
        default = max(1, cores // 3) if build == "host" else max(1, min(4, cores // 5))
        built = threading.Event()
        for number in range(1, min(jobs.qsize(), args.jobs or default) + 1):
            copies.append((Copy(build, number, tree), jobs, number == 1,
                           baseline[build] if number == 1 else [], built))
    # The copies' faults build at once: together they run as many compilers as ninja would for
    # one build, not one such load each, which would run the machine out of memory.
    for copy, *_ in copies:
        copy.build_jobs = max(2, (cores + 2) // len(copies))
    print(f"== {len(selected)} faults, {len(copies)} copies of the tree in build/faults/; "
          "each fault's output in build/faults/logs/", flush=True)
    pool = concurrent.futures.ThreadPoolExecutor(max(1, len(copies)))
    try:
        futures = [pool.submit(work, copy, jobs, first, kinds, report, built)
                   for copy, jobs, first, kinds, built in copies]
        for future in concurrent.futures.as_completed(futures):
            future.result()
    except (KeyboardInterrupt, SystemExit) as stop:
        stopping.set()
        with running_lock:
            for process in list(running):
                end(process)
        pool.shutdown(wait=True, cancel_futures=True)
        for copy, *_ in copies:
            if copy.build == "dll":
                copy.stop_wine(os.devnull)
        if isinstance(stop, SystemExit) and stop.code:
            print(stop.code, file=sys.stderr)
        else:
            print("faults.py: interrupted; the copies are made whole again by the next run",
                  file=sys.stderr)
        return 2
    pool.shutdown()

    minutes, seconds = divmod(int(time.monotonic() - started), 60)
    summary = ", ".join(f"{n} {outcome}" for outcome, n in sorted(counts.items()))
    print(f"== {len(selected)} faults in {minutes} min {seconds} s: {summary}")
    if problems:
        print("== not caught:\n" + "\n".join(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
