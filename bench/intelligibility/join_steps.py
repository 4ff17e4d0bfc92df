#!/usr/bin/env python3
"""How smoothly a voice set's units meet, over the joins the benchmark sentences use.

At every join inside a phrase it takes the last 10 ms of one unit and the first 10 ms of the next,
and prints the mean step between them: in spectral shape (dB, the level taken out) and in level
(dB). Beside it, the same two steps between the two 10 ms frames at the middle of each unit,
which no join separates: a join that is heard as one sound steps no more than that. Quiet frames
(closures, pauses) are left out, since their level is mostly the noise floor.

    join_steps.py [--build BUILD_DIR] [--voices DIR] [PREFIX ...]    (default: every set)
"""

import argparse
import math
import os
import struct

import intelligibility
from speakers import add_folder_options, folders, read_chunks

FRAME = 160               # 10 ms at 16 kHz
QUIET_DB = 50.0           # mean square in dB of 16-bit full scale squared: about -40 dBFS
BINS = range(1, 64)       # 100 Hz to 6.3 kHz

WINDOW = [0.5 - 0.5 * math.cos(2 * math.pi * (i + 0.5) / FRAME) for i in range(FRAME)]
COS = [[math.cos(2 * math.pi * k * i / FRAME) for i in range(FRAME)] for k in BINS]
SIN = [[math.sin(2 * math.pi * k * i / FRAME) for i in range(FRAME)] for k in BINS]


def samples(path):
    data = read_chunks(path)[b"data"]
    return struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])


def level(frame):
    return 10 * math.log10(sum(v * v for v in frame) / len(frame) + 1)


def shape(frame):
    """The frame's log spectrum with its mean taken out."""
    w = [a * b for a, b in zip(frame, WINDOW)]
    spectrum = [10 * math.log10(sum(a * b for a, b in zip(w, c)) ** 2 + sum(a * b for a, b in zip(w, s)) ** 2 + 100)
                for c, s in zip(COS, SIN)]
    mean = sum(spectrum) / len(spectrum)
    return [v - mean for v in spectrum]


def steps(a, b):
    """The spectral and the level step from frame a to frame b, or None when either is quiet."""
    if min(level(a), level(b)) < QUIET_DB:
        return None
    distance = math.sqrt(sum((p - q) ** 2 for p, q in zip(shape(a), shape(b))) / len(BINS))
    return distance, abs(level(a) - level(b))


def mean(pairs, i):
    return sum(p[i] for p in pairs) / max(1, len(pairs))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_folder_options(parser, intelligibility.HERE)
    parser.add_argument("prefixes", nargs="*", default=["m_", "f_", "c_"])
    args = parser.parse_args()
    build, voices = folders(args)
    joiner = intelligibility.Joiner(build)
    phrases = [intelligibility.phoneme_tokens(joiner.phonemes(line.strip()))
               for line in open(args.sentences) if line.strip()]

    print("| set | joins | spectral step | level step | unit middles | spectral step | level step |")
    print("|---|---|---|---|---|---|---|")
    for prefix in args.prefixes:
        units = {}

        def unit(name):
            if name not in units:
                units[name] = samples(os.path.join(voices, prefix + name + ".wav"))
            return units[name]

        joins, seen = [], set()
        for tokens in phrases:
            for left, right in zip(tokens, tokens[1:]):
                if "SP" in (left, right) or left.endswith("-SP") or (left, right) in seen:
                    continue
                seen.add((left, right))
                a, b = unit(left), unit(right)
                if min(len(a), len(b)) >= 2 * FRAME:
                    joins.append(steps(a[-FRAME:], b[:FRAME]))
        middles = []
        for name, x in units.items():
            if len(x) >= 4 * FRAME and "SP" not in name.split("-"):
                m = len(x) // 2
                middles.append(steps(x[m - FRAME:m], x[m:m + FRAME]))
        joins = [j for j in joins if j]
        middles = [m for m in middles if m]
        print("| %s | %d | %.2f dB | %.2f dB | %d | %.2f dB | %.2f dB |" %
              (prefix, len(joins), mean(joins, 0), mean(joins, 1), len(middles), mean(middles, 0), mean(middles, 1)))


if __name__ == "__main__":
    main()
