"""Reading what a child process prints, always with a deadline: a line from a pipe, or all that a
terminal showed."""
import os
import select
import time


def read_line(stream, seconds=20):
    """The next line a child printed, waited for at most `seconds`; a failure when none came."""
    deadline = time.monotonic() + seconds
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([stream], [], [], max(left, 0))
        if not ready:
            raise AssertionError(f"no line within {seconds} s; seen so far: {line!r}")
        chunk = os.read(stream.fileno(), 1)
        if not chunk:
            raise AssertionError(f"the output ended without a line; seen: {line!r}")
        line += chunk
    return line.decode()


def read_terminal(master, seconds=20):
    """What the terminal's master side shows until the child ends, or the deadline passes."""
    output = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], deadline - time.monotonic())
        if not ready:
            break
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the terminal is gone once the child has ended
            break
        if not chunk:
            break
        output += chunk
    return output
