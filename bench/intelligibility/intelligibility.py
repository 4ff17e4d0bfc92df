#!/usr/bin/env python3
"""How well a recogniser understands Parlox's voices, beside Flite's own synthesis and espeak-ng.

Speaks every sentence of sentences.txt with each system, decodes the sound with pocketsphinx and
prints for each the word error rate, the words a minute and the share of the time that is silent.
The word error rate is taken twice: on the wave as it was made ("plain"), and with a faint noise
floor mixed in ("noise floor", white noise at -65 dBFS, the same for every system). A recogniser
takes stretches of exact digital zero as word breaks, which no listener hears and no real playback
has; the noise floor takes that help away. "word by word" is Flite speaking each word on its own, laid
out as Parlox lays out the phoneme string (a pause after every word): what whole words in that
layout reach, without any joins inside them. The child set cannot be judged by a recogniser (it fails on
formant-shifted speech); for it the benchmark prints its mean pitch and the word error of the same
set built without the formant shift, which it compares with the female set's.

    intelligibility.py [--build BUILD_DIR] [--voices DIR] [--join] [--only SYSTEM ...] [--keep DIR]
                       [--jobs N]    (at most 6 jobs by default: the machine is shared)

--join joins the unit files here, from the rules library's phoneme strings, instead of asking
parlox-say; both follow the same reading of the phoneme string.
"""

import argparse
import concurrent.futures
import ctypes
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from speakers import (add_folder_options, add_run_options, espeak_ng, flite, folders, parlox_say,  # noqa: E402
                      read_chunks, run)
MODEL = "/usr/share/pocketsphinx/model/en-us"


def words(text):
    return re.sub(r"[^a-z' ]+", " ", text.lower()).split()


def word_errors(reference, hypothesis):
    """Levenshtein distance over words."""
    previous = list(range(len(hypothesis) + 1))
    for i, ref in enumerate(reference, 1):
        current = [i]
        for j, hyp in enumerate(hypothesis, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ref != hyp)))
        previous = current
    return previous[-1]


def phoneme_tokens(phonemes):
    """The tokens the program joins for a phoneme string: groups end in SP, punctuation is SP."""
    s, n, p, tokens = phonemes, len(phonemes), 0, []
    while p < n:
        while p < n and (s[p] == " " or s[p] == "["):
            p += 1
        if p == n:
            break
        start = p
        while p < n and s[p] not in " ]":
            p += 1
        token = s[start:p]
        while True:
            if token:
                if not token[-1].isalnum():
                    p += 1
                    token = "SP"
                tokens.append(token)
            if p < n - 1 and s[p] == "]":
                p += 1
                token = "SP"
                continue
            break
        p += 1
    return tokens


class Joiner:
    def __init__(self, build):
        self.rules = ctypes.CDLL(os.path.join(build, "lib", "librules.so"))

    def phonemes(self, text):
        buffer = ctypes.create_string_buffer(1 << 16)
        self.rules.TextScan(text.encode("cp1252"), buffer, len(buffer))
        return buffer.value.decode("cp1252")

    def say(self, text, out, voice_dir, prefix):
        fmt = read_chunks(os.path.join(voice_dir, prefix + "SP.wav"))[b"fmt "][:16]
        data = b"".join(read_chunks(os.path.join(voice_dir, prefix + t + ".wav"))[b"data"]
                        for t in phoneme_tokens(self.phonemes(text)))
        pad = b"\0" if len(data) & 1 else b""
        with open(out, "wb") as f:
            f.write(b"RIFF" + struct.pack("<I", 36 + len(data) + len(pad)) + b"WAVEfmt " +
                    struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data + pad)


def write_wave(out, data, rate=16000):
    with open(out, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
                struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" +
                struct.pack("<I", len(data)) + data)


def flite_word(voice, phones, work):
    """Flite's own speech of one word's phones, from 30 ms before it to 30 ms after it."""
    handle, path = tempfile.mkstemp(suffix=".wav", dir=work)
    os.close(handle)
    listing = subprocess.run(["flite", "-voice", voice, "-psdur", "-p", "pau " + " ".join(phones) + " pau",
                              "-o", path], capture_output=True, text=True, check=True).stdout.split()
    ends = [float(item.split(":")[1]) for item in listing]
    data = read_chunks(path)[b"data"]
    os.remove(path)
    return data[int((ends[0] - 0.03) * 16000) * 2:int((ends[-2] + 0.03) * 16000) * 2]


# White noise at -65 dBFS RMS: sox's uniform noise at full scale lies 4.8 dB below it.
NOISE_GAIN = 10 ** (-65 / 20) * math.sqrt(3)
FRAME = 160                 # 10 ms at 16 kHz
SILENT_BELOW_DB = 40.0      # a frame this far below the sentence's loudest counts as silent


def recognise(wave):
    result = subprocess.run(["pocketsphinx_continuous", "-infile", wave, "-hmm", MODEL + "/en-us",
                             "-lm", MODEL + "/en-us.lm.bin", "-dict", MODEL + "/cmudict-en-us.dict",
                             "-logfn", "/dev/null"], capture_output=True, text=True, check=True)
    return " ".join(result.stdout.split())


def with_noise_floor(plain):
    """The wave with the noise floor added; -R fixes sox's seed, -D leaves out its dither."""
    noise, mixed = plain + ".noise.wav", plain + ".floor.wav"
    run(["sox", "-R", "-D", plain, noise, "synth", "whitenoise", "vol", "%.7f" % NOISE_GAIN])
    run(["sox", "-R", "-D", "-m", "-v", "1", plain, "-v", "1", noise, mixed])
    return mixed


def timing(plain):
    """The wave's length in seconds and how many of its 10 ms frames are silent, of how many."""
    data = read_chunks(plain)[b"data"]
    x = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
    powers = [sum(v * v for v in x[i:i + FRAME]) / FRAME for i in range(0, len(x) - FRAME + 1, FRAME)]
    loudest = max(powers, default=0.0)
    threshold = loudest * 10 ** (-SILENT_BELOW_DB / 10)
    return len(x) / 16000.0, sum(1 for p in powers if p <= threshold), len(powers)


def decode(wave):
    """The recogniser's words on the plain wave and on it with the noise floor, and its timing."""
    plain = wave + ".16k.wav"
    run(["sox", "-D", wave, "-r", "16000", "-b", "16", "-c", "1", "-e", "signed-integer", plain])
    return recognise(plain), recognise(with_noise_floor(plain)), timing(plain)


def mean_pitch(wave):
    """Mean F0 in Hz over the voiced frames, by normalised autocorrelation at 8 kHz."""
    low = wave + ".8k.raw"
    run(["sox", wave, "-r", "8000", "-b", "16", "-c", "1", "-e", "signed-integer", "-t", "raw", low])
    with open(low, "rb") as f:
        raw = f.read()
    x = struct.unpack("<%dh" % (len(raw) // 2), raw)
    frame, hop, rate = 320, 80, 8000
    lags = range(rate // 500, rate // 70)
    pitches = []
    for start in range(0, len(x) - frame - lags[-1], hop):
        a = x[start:start + frame]
        energy = sum(v * v for v in a)
        if energy < frame * 300 ** 2:
            continue
        best, best_lag = 0.0, 0
        for lag in lags:
            b = x[start + lag:start + lag + frame]
            c = sum(p * q for p, q in zip(a, b)) / math.sqrt(energy * sum(v * v for v in b) + 1)
            if c > best:
                best, best_lag = c, lag
        if best > 0.6:
            pitches.append(rate / best_lag)
    return sum(pitches) / len(pitches) if pitches else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_folder_options(parser, HERE)
    parser.add_argument("--join", action="store_true")
    add_run_options(parser)
    args = parser.parse_args()
    build, voices = folders(args)
    sentences = [line.strip() for line in open(args.sentences) if line.strip()]
    work = args.keep or tempfile.mkdtemp(prefix="parlox-intelligibility-")
    os.makedirs(work, exist_ok=True)

    child_plain = os.path.join(work, "child-without-formant-shift")
    joiner = Joiner(build)

    def parlox(voice, voice_dir, prefix):
        if args.join:
            return lambda text, out: joiner.say(text, out, voice_dir, prefix)
        return parlox_say(build, voice, voice_dir)

    def flite_word_by_word(name):
        def speak(text, out):
            data, word = b"", []
            for token in phoneme_tokens(joiner.phonemes(text)):
                if token == "SP":
                    data += b"\0\0" * int(0.12 * 16000)
                    continue
                right = token.split("-")[1]
                if right == "SP":
                    data += flite_word(name, word, work)
                    word = []
                else:
                    word.append(right.lower())
            write_wave(out, data)
        return speak

    systems = {
        "parlox male": parlox("male", voices, "m_"),
        "parlox female": parlox("female", voices, "f_"),
        "parlox child, no formant shift": parlox("child", child_plain, "c_"),
        "flite rms": flite("rms"),
        "flite slt": flite("slt"),
        "flite kal16": flite("kal16"),
        "flite rms, word by word": flite_word_by_word("rms"),
        "flite slt, word by word": flite_word_by_word("slt"),
        "espeak-ng": espeak_ng(),
    }
    if args.only:
        systems = {k: v for k, v in systems.items() if k in args.only}
    if "parlox child, no formant shift" in systems:
        run([os.path.join(build, "voices", "parlox-voicebuild"), "--set", "child", "--no-formant-shift",
             "--out", child_plain])

    def job(system, index):
        out = os.path.join(work, "%s-%02d.wav" % (re.sub(r"[^a-z0-9]+", "_", system), index))
        systems[system](sentences[index], out)
        return system, index, decode(out)

    reference = [words(s) for s in sentences]
    errors = {s: 0 for s in systems}
    floor_errors = {s: 0 for s in systems}
    seconds = {s: 0.0 for s in systems}
    silent = {s: [0, 0] for s in systems}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for system, index, (hypothesis, floor_hypothesis, (length, quiet, frames)) in pool.map(
                lambda a: job(*a), [(s, i) for s in systems for i in range(len(sentences))]):
            errors[system] += word_errors(reference[index], words(hypothesis))
            floor_errors[system] += word_errors(reference[index], words(floor_hypothesis))
            seconds[system] += length
            silent[system][0] += quiet
            silent[system][1] += frames
            if args.keep:
                print("%-32s %2d %s | %s" % (system, index, hypothesis, floor_hypothesis), file=sys.stderr)
    total = sum(len(r) for r in reference)

    print("%d sentences, %d words" % (len(sentences), total))
    print("| %-32s | %11s | %5s | %12s | %6s |" % ("system", "noise floor", "plain", "words a min.", "silent"))
    print("|%s|%s|%s|%s|%s|" % ("-" * 34, "-" * 13, "-" * 7, "-" * 14, "-" * 8))
    for system in systems:
        print("| %-32s | %10.1f%% | %4.1f%% | %12.0f | %5.1f%% |" %
              (system, 100.0 * floor_errors[system] / total, 100.0 * errors[system] / total,
               total * 60.0 / seconds[system], 100.0 * silent[system][0] / max(1, silent[system][1])))

    # Two builds of one set differ by about 3 points with the vocoder's seed alone.
    plain, female = "parlox child, no formant shift", "parlox female"
    if plain in errors and female in errors:
        gap = 100.0 * (floor_errors[plain] - floor_errors[female]) / total
        print("child without formant shift against female, noise floor: %+.1f points, %s" %
              (gap, "as well understood" if gap <= 3.0 else "understood worse"))
    if not args.only or "parlox child" in args.only:
        pitches = []
        # The child set only: a recogniser cannot judge it, but its pitch shows it is a child's.
        for index in range(min(6, len(sentences))):
            out = os.path.join(work, "child-%02d.wav" % index)
            parlox("child", voices, "c_")(sentences[index], out)
            pitches.append(mean_pitch(out))
        print("parlox child mean pitch: %.0f Hz" % (sum(pitches) / len(pitches)))
    if not args.keep:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
