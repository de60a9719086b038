#!/usr/bin/env python3
"""Instructions per request from the dumps of tacto_host_bench under callgrind.

    callgrind_summary.py SOURCE_ROOT DUMP...

Each dump covers one operation called COUNT times (its trigger names "family/operation/COUNT").
The cost is split by where the code lives, judged by the source file of each function:

  library   the library's own functions (SOURCE_ROOT/src/), with the C runtime they call
            directly (memcpy and the like: work done for the library)
  platform  the simulated platform (SOURCE_ROOT/sim/, SOURCE_ROOT/driver/): everything below
            each call that the library makes into it

The dumps must be written with --compress-strings=no --compress-pos=no.
"""
import collections
import sys


def parse(path):
    """The trigger, each function's defining file, self costs and inclusive costs of calls."""
    trigger = None
    function_file = {}
    self_cost = collections.Counter()
    call_cost = collections.Counter()  # (caller, callee) -> inclusive Ir
    file_now = function = callee = None
    call_line_next = False
    with open(path) as dump:
        for line in dump:
            line = line.rstrip("\n")
            key, _, value = line.partition("=")
            if line.startswith("desc: Trigger: Client Request: "):
                trigger = line.split(": ", 2)[2].replace("Client Request: ", "")
            elif key == "fl":
                file_now = value
            elif key == "fn":
                function = value
                function_file.setdefault(function, file_now)
            elif key == "cfn":
                callee = value
            elif key == "calls":
                call_line_next = True
            elif line[:1].isdigit():
                fields = line.split()
                cost = int(fields[1]) if len(fields) > 1 else 0
                if call_line_next:
                    call_cost[(function, callee)] += cost
                    call_line_next = False
                else:
                    self_cost[function] += cost
    return trigger, function_file, self_cost, call_cost


def split(path, root):
    trigger, function_file, self_cost, call_cost = parse(path)

    def place(function):
        name = function_file.get(function) or ""
        if name.startswith(root + "/src/"):
            return "library"
        if name.startswith(root + "/sim/") or name.startswith(root + "/driver/"):
            return "platform"
        return "other"

    library = sum(cost for f, cost in self_cost.items() if place(f) == "library")
    platform = 0
    for (caller, callee), cost in call_cost.items():
        if place(caller) != "library":
            continue
        if place(callee) == "platform":
            platform += cost
        elif place(callee) == "other":
            library += cost
    return trigger, library, platform


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root = sys.argv[1].rstrip("/")
    rows = []
    # In the order of the dumps: out.1, out.2, ... out.10
    paths = sorted(sys.argv[2:], key=lambda p: int(p.rsplit(".", 1)[1]) if p[-1].isdigit() else 0)
    for path in paths:
        trigger, library, platform = split(path, root)
        if not trigger or trigger.count("/") != 2:
            continue  # the dump at the program's end
        family, operation, count = trigger.split("/")
        count = int(count)
        rows.append((family, operation, library / count, platform / count))
    print(f"{'family':<22}{'operation':<22}{'library':>9}{'platform':>10}  (instructions/request)")
    for family, operation, library, platform in rows:
        print(f"{family:<22}{operation:<22}{library:>9.0f}{platform:>10.0f}")


if __name__ == "__main__":
    main()
