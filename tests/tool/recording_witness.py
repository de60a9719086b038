"""A recording read as the tests read it, apart from the tool's own reader: its lines, and each
status query's first answer and every change after it, to compare two recordings of one device
(the same answers, each change within one interval of the other's)."""
import json


def read(path):
    with open(path) as f:
        return [json.loads(line) for line in f]


def changes(lines):
    """{query: [(time, answer)]}, an answer being its words or ("error", N)."""
    seen = {}
    for line in lines:
        if "poll" not in line:
            continue
        answer = tuple(line["words"]) if "words" in line else ("error", line["error"])
        found = seen.setdefault(line["query"], [])
        if not found or found[-1][1] != answer:
            found.append((line["time"], answer))
    return seen


def difference(original, copy):
    """Why `copy` does not show the device of `original`, or None: its identity answers and
    settings, the first answers, and every change after them within one interval (a change in
    the last interval of the shorter one may be missing from the other)."""
    interval = original[0]["interval"]
    def fixed(lines):
        return [line for line in lines if "identity" in line or "setting" in line]
    if fixed(original) != fixed(copy):
        return "other identity answers or settings"
    last = {id(original): max(l["time"] for l in original if "poll" in l),
            id(copy): max(l["time"] for l in copy if "poll" in l)}
    a, b = changes(original), changes(copy)
    for query in sorted(set(a) | set(b)):
        ours, theirs = a.get(query, []), b.get(query, [])
        for i in range(max(len(ours), len(theirs))):
            if i < len(ours) and i < len(theirs):
                # The first answers are those at the start, whenever the first poll came.
                late = i > 0 and abs(ours[i][0] - theirs[i][0]) > interval
                if ours[i][1] != theirs[i][1] or late:
                    return f"{query}: {ours[i]} in the original, {theirs[i]} in the copy"
            else:
                extra, other = (ours[i], copy) if i < len(ours) else (theirs[i], original)
                if extra[0] + interval < last[id(other)]:
                    return f"{query}: {extra} in one only"
    return None
