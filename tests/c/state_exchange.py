"""Saved states exchanged between languages, the Python side: the same lines as state_exchange.c,
written and read through the engines' state property."""

import struct
import sys

import qorv


def bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def main():
    engines = {"qorv.Ran1": qorv.Ran1, "qorv.Ran2": qorv.Ran2, "qorv.Ran3": qorv.Ran3}
    if sys.argv[1:] == ["write"]:
        for engine_type in engines.values():
            engine = engine_type(-13)
            engine.discard(1001)
            line = engine.state
            print(f"{bits(engine()):08x} {line}")
        return 0
    if sys.argv[1:] != ["read"]:
        return 2
    lines = 0
    for text in sys.stdin.read().splitlines():
        lines += 1
        expected, line = int(text[:8], 16), text[9:]
        engine = engines[line.split()[0].replace("::", ".")]()
        engine.state = line
        if bits(engine()) != expected:
            print(f"not restored to the state that gives {text[:8]}: {line}", file=sys.stderr)
            return 1
    return 0 if lines == 3 else 1


if __name__ == "__main__":
    sys.exit(main())
