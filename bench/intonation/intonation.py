#!/usr/bin/env python3
"""How Parlox's voices move their pitch through a sentence, beside Flite's rms and slt and espeak-ng.

Speaks every sentence of sentences.txt with each system and tracks its pitch every 10 ms with
pitch_track (YIN, an autocorrelation-type tracker, built beside this benchmark). From the voiced
frames it prints, for each system and kind of sentence, averaged over the sentences of that kind:

  spread  the 10th to the 90th percentile of the sentence's pitch, in semitones
  end     the median pitch of the sentence's last 300 ms of voiced frames (of its last half in a
          sentence voiced for less than 600 ms) against its median, in semitones: positive ends
          above the median, negative below
  comma   at each comma's pause, the median pitch of the last 100 ms of voiced frames before it
          against the median of the phrase it ends (a continuation rise is positive)

and each system's mean pitch, its share of voiced frames among the audible ones and its share of
jumps (one voiced frame to the next by more than 7 semitones: an octave error of the tracker shows
there first). Then the targets, and which of Parlox's sets meet them: a spread of at least 3
semitones on average; statements, commands and wh-questions end at least 2 semitones below the
median, yes/no questions at least 2 above it. The comma's movement has no target.

    intonation.py [--build BUILD_DIR] [--voices DIR] [--sentences FILE] [--only SYSTEM ...]
                  [--each] [--keep DIR] [--jobs N] [--show SYSTEM INDEX]
                  (at most 6 jobs by default: the machine is shared)

--voices takes the sets of another folder (a set built elsewhere) with the build's parlox-say and
rules library; --each prints every sentence's figures too; --keep keeps every wave and its track
(one pitch a line, 0 unvoiced) in DIR; --show prints one sentence's track, the sentences numbered
from 0 in the file's order.
"""

import argparse
import concurrent.futures
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from speakers import (PARLOX_SETS, add_folder_options, add_run_options, espeak_ng, flite, folders,  # noqa: E402
                      parlox_say, run)

KINDS = (("statement", "statements"), ("command", "commands"), ("wh", "wh-questions"),
         ("yesno", "yes/no questions"), ("list", "comma lists"))
# The issue's targets: the least spread, and for each kind how its end must move (in semitones).
SPREAD_TARGET = 3.0
END_TARGETS = {"statement": -2.0, "command": -2.0, "wh": -2.0, "yesno": 2.0}
# The sentences the issue measured Parlox and Flite on, printed one by one to check the metric.
ISSUE_SENTENCES = ("Can you help me with this?", "Is it raining outside?", "I would like a cup of tea.")
END_FRAMES = 30              # 300 ms of voiced frames, at most half of the sentence's
COMMA_FRAMES = 10            # 100 ms of voiced frames, at most half of the phrase's
LEAST_VOICED = 10
JUMP_SEMITONES = 7.0
AUDIBLE_BELOW_DB = 35.0      # as pitch_track judges a frame too quiet to be voiced
PAUSE_FRAMES = 10            # a comma's pause: at least 100 ms unvoiced ...
BLIP_FRAMES = 2              # ... but for voiced blips of up to 20 ms
COMMA_NEAR = 0.15            # the pause lies within this share of the voiced span of the comma


def semitones(a, b):
    return 12.0 * math.log2(a / b)


def percentile(values, share):
    """The percentile by linear interpolation between the closest ranks."""
    ordered = sorted(values)
    at = share * (len(ordered) - 1)
    low = math.floor(at)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


def track(wave, tracker):
    """The pitch of every 10 ms frame (0 unvoiced) and whether each frame is audible."""
    raw = wave + ".16k.raw"
    run(["sox", "-D", wave, "-r", "16000", "-b", "16", "-c", "1", "-e", "signed-integer", "-t", "raw", raw])
    result = subprocess.run([tracker, raw], capture_output=True, text=True, check=True)
    with open(raw, "rb") as f:
        data = f.read()
    os.remove(raw)
    pitches = [float(v) for v in result.stdout.split()]
    powers = []
    for i in range(0, len(data) - 319, 320):
        frame = memoryview(data)[i:i + 320].cast("h")
        powers.append(sum(v * v for v in frame))
    loudest = max(powers, default=0)
    return pitches, [p > loudest * 10 ** (-AUDIBLE_BELOW_DB / 10) for p in powers]


def comma_pauses(pitches, text):
    """The frame range of each comma's pause, in order, where one is found, each after the last. A pause is a stretch
    of unvoiced frames (a comma's pause takes in the consonants beside it) of at least
    PAUSE_FRAMES, within which a voiced blip of up to BLIP_FRAMES (a breath's edge, a click) does
    not count; a comma's is the longest one near where the comma falls in the text, as a share of
    the voiced span (a system that does not pause there has none)."""
    voiced = [p > 0 for p in pitches]
    i = 0
    while i < len(voiced):
        j = i
        while j < len(voiced) and voiced[j] == voiced[i]:
            j += 1
        if voiced[i] and j - i <= BLIP_FRAMES and 0 < i and j < len(voiced):
            voiced[i:j] = [False] * (j - i)
        i = j
    first, last = voiced.index(True), len(voiced) - 1 - voiced[::-1].index(True)
    runs, start = [], None
    for i in range(first, last + 1):
        if not voiced[i] and start is None:
            start = i
        elif voiced[i] and start is not None:
            if i - start >= PAUSE_FRAMES:
                runs.append((start, i))
            start = None
    found = []
    for at in (m.start() / len(text) for m in re.finditer(",", text)):
        expected = first + at * (last - first)
        near = [r for r in runs if abs((r[0] + r[1]) / 2 - expected) <= COMMA_NEAR * (last - first) and
                (not found or r[0] > found[-1][0])]
        if near:
            found.append(max(near, key=lambda r: r[1] - r[0]))
    return found


def ending(voiced, frames):
    """How the last `frames` voiced frames (at most half of them) stand to all of them, in semitones."""
    return semitones(statistics.median(voiced[-min(frames, len(voiced) // 2):]), statistics.median(voiced))


def figures(pitches, audible, text):
    """The figures of one sentence's track, or None when too little of it is voiced."""
    voiced = [p for p in pitches if p > 0]
    if len(voiced) < LEAST_VOICED:
        return None
    jumps = sum(1 for a, b in zip(pitches, pitches[1:]) if a > 0 and b > 0 and abs(semitones(b, a)) > JUMP_SEMITONES)
    comma = []
    phrase_start = 0
    for start, end in comma_pauses(pitches, text):
        phrase = [p for p in pitches[phrase_start:start] if p > 0]
        if len(phrase) >= LEAST_VOICED:
            comma.append(ending(phrase, COMMA_FRAMES))
        phrase_start = end
    return {"spread": semitones(percentile(voiced, 0.9), percentile(voiced, 0.1)),
            "end": ending(voiced, END_FRAMES), "comma": comma, "commas": text.count(","), "jumps": jumps,
            "voiced": voiced, "audible": sum(audible)}


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def read_sentences(path):
    sentences = []
    for line in open(path):
        if line.strip() and not line.startswith("#"):
            kind, text = line.split(None, 1)
            if kind not in dict(KINDS):
                sys.exit("%s: unknown kind %r" % (path, kind))
            sentences.append((kind, text.strip()))
    return sentences


def table(header, rows):
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


def print_systems(results, sentences, kinds):
    """The table of every system's figures by kind; returns each system's overall spread and its
    end by kind."""
    summary, rows = {}, []
    for system, by_index in results.items():
        usable = {i: f for i, f in by_index.items() if f}
        voiced = [p for f in usable.values() for p in f["voiced"]]
        audible = sum(f["audible"] for f in usable.values())
        jumps = sum(f["jumps"] for f in usable.values())
        spread = {k: mean([f["spread"] for i, f in usable.items() if sentences[i][0] == k]) for k in kinds}
        end = {k: mean([f["end"] for i, f in usable.items() if sentences[i][0] == k]) for k in kinds}
        overall = mean([f["spread"] for f in usable.values()])
        summary[system] = (overall, end)
        name = system if len(usable) == len(by_index) else \
            "%s (%d sentences unvoiced)" % (system, len(by_index) - len(usable))
        rows.append([name, "%.0f Hz" % mean(voiced), "%.0f%%" % (100.0 * len(voiced) / max(1, audible)),
                     "%.1f%%" % (100.0 * jumps / max(1, len(voiced))), "%.1f" % overall] +
                    ["%.1f" % spread[k] for k in kinds] + ["%+.1f" % end[k] for k in kinds] +
                    ["%+.1f (%d of %d)" % (mean([c for f in usable.values() for c in f["comma"]]),
                                           sum(len(f["comma"]) for f in usable.values()),
                                           sum(f["commas"] for f in usable.values()))])
    rows.append(["target", "", "", "", "≥ %.0f" % SPREAD_TARGET] + ["" for _ in kinds] +
                [("≤ %+.0f" if END_TARGETS[k] < 0 else "≥ %+.0f") % END_TARGETS[k] if k in END_TARGETS else ""
                 for k in kinds] + [""])
    table(["system", "mean pitch", "voiced", "jumps", "spread"] + ["spread %s" % k for k in kinds] +
          ["end %s" % k for k in kinds] + ["comma"], rows)
    return summary


def print_targets(summary, kinds):
    """Which of Parlox's sets meet each target, with their figure."""
    parlox = [s for s in summary if s.startswith("parlox ")]
    if not parlox:
        return
    lines = [("spread ≥ %.0f semitones on average" % SPREAD_TARGET, lambda s: summary[s][0],
              lambda v: v >= SPREAD_TARGET)]
    for k, bound in END_TARGETS.items():
        if k in kinds:
            lines.append(("%s end %s %+.0f" % (dict(KINDS)[k], "≤" if bound < 0 else "≥", bound),
                          lambda s, k=k: summary[s][1][k], lambda v, b=bound: v <= b if b < 0 else v >= b))
    table(["target"] + parlox, [[label] + ["%s (%+.1f)" % ("met" if met(value(s)) else "not met", value(s))
                                           for s in parlox] for label, value, met in lines])


def print_sentences(results, sentences, indices):
    """Each of these sentences' spread and end, one row a sentence."""
    def cell(f):
        return "%.1f / %+.1f" % (f["spread"], f["end"]) if f else "unvoiced"
    table(["#", "kind", "sentence"] + list(results),
          [[str(i), sentences[i][0], sentences[i][1]] + [cell(results[s][i]) for s in results] for i in indices])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_folder_options(parser, HERE)
    add_run_options(parser)
    parser.add_argument("--each", action="store_true")
    parser.add_argument("--show", nargs=2, metavar=("SYSTEM", "INDEX"))
    args = parser.parse_args()
    build, voices = folders(args)
    tracker = os.path.join(build, "bench", "pitch_track")
    if not os.access(tracker, os.X_OK):
        sys.exit("%s is missing: build it with cmake --build %s --target pitch_track" % (tracker, build))
    sentences = read_sentences(args.sentences)

    systems = {"parlox " + voice: parlox_say(build, voice, voices) for voice, _ in PARLOX_SETS}
    systems.update({"flite rms": flite("rms"), "flite slt": flite("slt"), "espeak-ng": espeak_ng()})
    if args.show:
        args.only = [args.show[0]]
    if args.only:
        unknown = [s for s in args.only if s not in systems]
        if unknown:
            sys.exit("unknown system %s; the systems are: %s" % (", ".join(unknown), ", ".join(systems)))
        systems = {k: v for k, v in systems.items() if k in args.only}
    jobs = [(s, i) for s in systems for i in range(len(sentences))]
    if args.show:
        jobs = [(args.show[0], int(args.show[1]))]

    work = args.keep or tempfile.mkdtemp(prefix="parlox-intonation-")
    os.makedirs(work, exist_ok=True)

    def job(system, index):
        out = os.path.join(work, "%s-%02d.wav" % (re.sub(r"[^a-z0-9]+", "_", system), index))
        systems[system](sentences[index][1], out)
        pitches, audible = track(out, tracker)
        if args.keep:
            with open(out + ".f0", "w") as f:
                f.write("".join("%.1f\n" % p for p in pitches))
        return system, index, pitches, audible

    load = os.getloadavg()
    results, tracks = {s: {} for s in systems}, {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for system, index, pitches, audible in pool.map(lambda a: job(*a), jobs):
            results[system][index] = figures(pitches, audible, sentences[index][1])
            tracks[system, index] = pitches
    if not args.keep:
        shutil.rmtree(work)

    if args.show:
        system, index = jobs[0]
        print("%s, %r:" % (system, sentences[index][1]))
        for frame, pitch in enumerate(tracks[system, index]):
            print("%5.2f s %6.1f Hz" % (frame / 100.0, pitch))
        f = results[system][index]
        if f:
            print("spread %.1f semitones, end %+.1f, comma %s" %
                  (f["spread"], f["end"], " ".join("%+.1f" % c for c in f["comma"]) or "none"))
        return

    kinds = [k for k, _ in KINDS if any(kind == k for kind, _ in sentences)]
    print("%d sentences: %s; load average %.1f %.1f %.1f on %d cores at the start" % (
        len(sentences), ", ".join("%d %s" % (sum(1 for kind, _ in sentences if kind == k), dict(KINDS)[k])
                                  for k in kinds), *load, os.cpu_count()))
    print("spread: 10th to 90th percentile of the voiced frames; end: last 300 ms voiced against the median;")
    print("comma: last 100 ms voiced before a comma's pause against its phrase's median (of the commas whose")
    print("pause was found);")
    print("all in semitones, averaged over the sentences of a kind")
    print()
    summary = print_systems(results, sentences, kinds)
    print()
    print_targets(summary, kinds)
    issue = [i for i, (_, text) in enumerate(sentences) if text in ISSUE_SENTENCES]
    if args.each or issue:
        print()
        print("Spread / end in semitones, %s:" % ("by sentence" if args.each else "the issue's sentences"))
        print_sentences(results, sentences, range(len(sentences)) if args.each else issue)


if __name__ == "__main__":
    main()
