"""A long run's progress on standard error, while that is a terminal: one line, rewritten in place
a few times a second and cleared at the end, so that a pipe or a log gets none of it and the
terminal keeps only the program's own output."""

import sys
import time

INTERVAL = 0.25  # seconds between two redrawings of the line


class Progress:
    """Counts the work done of `total` units and shows it as a percentage after `what`, unless
    quiet. Use it as a context manager, so that the line is cleared however the work ends."""

    def __init__(self, what, total, quiet=False):
        self.what, self.total, self.done = what, total, 0
        self.shown = not quiet and sys.stderr.isatty()
        self.due = 0.0
        self.width = 0  # the longest line shown, which the next one must cover

    def __enter__(self):
        self.add(0)
        return self

    def __exit__(self, *exception):
        if self.width:
            sys.stderr.write("\r" + " " * self.width + "\r")
            sys.stderr.flush()
            self.width = 0

    def add(self, n):
        """n more units done."""
        self.done += n
        now = time.monotonic()
        if not self.shown or now < self.due:
            return
        self.due = now + INTERVAL
        percent = 100 * self.done / self.total if self.total else 100
        line = f"{self.what}: {percent:.0f}%"[:79]
        sys.stderr.write("\r" + line.ljust(self.width))
        sys.stderr.flush()
        self.width = max(self.width, len(line))
