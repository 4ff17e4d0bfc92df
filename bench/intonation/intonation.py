#!/usr/bin/env python3
"""How Parlox's voices move their pitch through a sentence, beside Flite's rms and slt and espeak-ng.

Speaks every sentence of sentences.txt with each system and tracks its pitch every 10 ms with
pitch_track (YIN, an autocorrelation-type tracker, built beside this benchmark). From the voiced
frames it prints, for each system and kind of sentence, averaged over the sentences of that kind:

  spread  the 10th to the 90th percentile of the sentence's pitch, in semitones
  end     the median pitch of the sentence's last 300 ms of voiced frames (of its last half in a
          sentence voiced for less than 600 ms) against its median, in semitones: positive ends
          above the median, negative below

and each system's mean pitch, its share of voiced frames among the audible ones and its share of
jumps (one voiced frame to the next by more than 7 semitones: an octave error of the tracker shows
there first). Then the targets, and which of Parlox's sets meet them: a spread of at least 3
semitones on average; statements, commands and wh-questions end at least 2 semitones below the
median, yes/no questions at least 2 above it.

    intonation.py [--build BUILD_DIR] [--voices DIR] [--only SYSTEM ...] [--keep DIR] [--jobs N]
                  [--show SYSTEM INDEX]    (at most 6 jobs by default: the machine is shared)

--voices takes the sets of another folder (a set built elsewhere) with the build's parlox-say and
rules library; --keep keeps every wave and its track (one pitch a line, 0 unvoiced) in DIR;
--show prints one sentence's track, the sentence numbered from 0 in the file's order.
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
from speakers import PARLOX_SETS, add_folder_options, espeak_ng, flite, folders, parlox_say, run  # noqa: E402

KINDS = (("statement", "statements"), ("command", "commands"), ("wh", "wh-questions"),
         ("yesno", "yes/no questions"), ("list", "comma lists"))
# The issue's targets: the least spread, and for each kind how its end must move (in semitones).
SPREAD_TARGET = 3.0
END_TARGETS = {"statement": -2.0, "command": -2.0, "wh": -2.0, "yesno": 2.0}
# The sentences the issue measured Parlox and Flite on, printed one by one to check the metric.
ISSUE_SENTENCES = ("Can you help me with this?", "Is it raining outside?", "I would like a cup of tea.")
END_FRAMES = 30              # 300 ms of voiced frames, at most half of the sentence's
LEAST_VOICED = 10
JUMP_SEMITONES = 7.0
AUDIBLE_BELOW_DB = 35.0      # as pitch_track judges a frame too quiet to be voiced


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
    """The pitch of every 10 ms frame (0 unvoiced) and how many frames are audible."""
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
    audible = sum(1 for p in powers if p > loudest * 10 ** (-AUDIBLE_BELOW_DB / 10))
    return pitches, audible


def figures(pitches):
    """The spread, the end's movement and the jumps of one sentence's track, or None unvoiced."""
    voiced = [p for p in pitches if p > 0]
    if len(voiced) < LEAST_VOICED:
        return None
    median = statistics.median(voiced)
    spread = semitones(percentile(voiced, 0.9), percentile(voiced, 0.1))
    end = semitones(statistics.median(voiced[-min(END_FRAMES, len(voiced) // 2):]), median)
    jumps = sum(1 for a, b in zip(pitches, pitches[1:]) if a > 0 and b > 0 and abs(semitones(b, a)) > JUMP_SEMITONES)
    return {"spread": spread, "end": end, "jumps": jumps, "voiced": voiced}


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_folder_options(parser, HERE)
    parser.add_argument("--sentences", default=os.path.join(HERE, "sentences.txt"))
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--keep")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count()))
    parser.add_argument("--show", nargs=2, metavar=("SYSTEM", "INDEX"))
    args = parser.parse_args()
    build, voices = folders(args)
    tracker = os.path.join(build, "bench", "pitch_track")
    sentences = []
    for line in open(args.sentences):
        if line.strip() and not line.startswith("#"):
            kind, text = line.split(None, 1)
            if kind not in dict(KINDS):
                sys.exit("%s: unknown kind %r" % (args.sentences, kind))
            sentences.append((kind, text.strip()))
    work = args.keep or tempfile.mkdtemp(prefix="parlox-intonation-")
    os.makedirs(work, exist_ok=True)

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

    def job(system, index):
        out = os.path.join(work, "%s-%02d.wav" % (re.sub(r"[^a-z0-9]+", "_", system), index))
        systems[system](sentences[index][1], out)
        pitches, audible = track(out, tracker)
        if args.keep:
            with open(out + ".f0", "w") as f:
                f.write("".join("%.1f\n" % p for p in pitches))
        return system, index, pitches, audible

    results = {s: {} for s in systems}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for system, index, pitches, audible in pool.map(lambda a: job(*a), jobs):
            results[system][index] = (figures(pitches), pitches, audible)
    if not args.keep:
        shutil.rmtree(work)

    if args.show:
        system, index = jobs[0]
        sentence_figures, pitches, _ = results[system][index]
        print("%s, %r:" % (system, sentences[index][1]))
        for frame, pitch in enumerate(pitches):
            print("%5.2f s %6.1f Hz" % (frame / 100.0, pitch))
        if sentence_figures:
            print("spread %.1f semitones, end %+.1f" % (sentence_figures["spread"], sentence_figures["end"]))
        return

    kinds = [k for k, _ in KINDS if any(kind == k for kind, _ in sentences)]
    print("%d sentences: %s" % (len(sentences), ", ".join(
        "%d %s" % (sum(1 for kind, _ in sentences if kind == k), dict(KINDS)[k]) for k in kinds)))
    print("spread: 10th to 90th percentile of the voiced frames; end: last 300 ms voiced against the median;")
    print("both in semitones, averaged over the sentences of a kind")
    print()
    header = ["system", "mean pitch", "voiced", "jumps", "spread"] + \
        ["spread %s" % k for k in kinds] + ["end %s" % k for k in kinds]
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    summary = {}
    for system, by_index in results.items():
        usable = {i: f for i, (f, _, _) in by_index.items() if f}
        voiced = [p for f in usable.values() for p in f["voiced"]]
        frames_voiced = sum(len(f["voiced"]) for f in usable.values())
        audible = sum(a for _, _, a in by_index.values())
        jumps = sum(f["jumps"] for f in usable.values())
        spread = {k: mean([f["spread"] for i, f in usable.items() if sentences[i][0] == k]) for k in kinds}
        end = {k: mean([f["end"] for i, f in usable.items() if sentences[i][0] == k]) for k in kinds}
        overall = mean([f["spread"] for f in usable.values()])
        summary[system] = (overall, end)
        row = [system, "%.0f Hz" % mean(voiced), "%.0f%%" % (100.0 * frames_voiced / max(1, audible)),
               "%.1f%%" % (100.0 * jumps / max(1, frames_voiced)), "%.1f" % overall]
        row += ["%.1f" % spread[k] for k in kinds] + ["%+.1f" % end[k] for k in kinds]
        if len(usable) < len(by_index):
            row[0] += " (%d sentences unvoiced)" % (len(by_index) - len(usable))
        print("| " + " | ".join(row) + " |")
    target = ["target", "", "", "", "≥ %.0f" % SPREAD_TARGET] + ["" for _ in kinds] + \
        [("≤ %+.0f" if END_TARGETS[k] < 0 else "≥ %+.0f") % END_TARGETS[k] if k in END_TARGETS else "" for k in kinds]
    print("| " + " | ".join(target) + " |")

    parlox = [s for s in summary if s.startswith("parlox ")]
    if parlox:
        print()
        print("| target | " + " | ".join(parlox) + " |")
        print("|---|" + "|".join("---" for _ in parlox) + "|")
        lines = [("spread ≥ %.0f semitones on average" % SPREAD_TARGET,
                  lambda s: summary[s][0], lambda v: v >= SPREAD_TARGET)]
        for k, bound in END_TARGETS.items():
            if k in kinds:
                lines.append(("%s end %s %+.0f" % (dict(KINDS)[k], "≤" if bound < 0 else "≥", bound),
                              lambda s, k=k: summary[s][1][k],
                              lambda v, b=bound: v <= b if b < 0 else v >= b))
        for label, value, met in lines:
            print("| %s | %s |" % (label, " | ".join(
                "%s (%+.1f)" % ("met" if met(value(s)) else "not met", value(s)) for s in parlox)))

    issue = [i for i, (_, text) in enumerate(sentences) if text in ISSUE_SENTENCES]
    if issue:
        print()
        print("The issue's sentences, spread / end in semitones:")
        print("| system | " + " | ".join(sentences[i][1] for i in issue) + " |")
        print("|---|" + "|".join("---" for _ in issue) + "|")
        for system, by_index in results.items():
            cells = []
            for i in issue:
                f = by_index[i][0]
                cells.append("%.1f / %+.1f" % (f["spread"], f["end"]) if f else "unvoiced")
            print("| %s | %s |" % (system, " | ".join(cells)))


if __name__ == "__main__":
    main()
