"""What the speech benchmarks share: the build and voice folders they are pointed at, the chunks of
a WAVE file, and the systems they compare, each speaking a text into a wave file: Parlox's sets
through parlox-say, Flite's voices through the flite program, and espeak-ng."""

import os
import struct
import subprocess

# Parlox's sets: the name parlox-say takes, and the prefix of their unit files.
PARLOX_SETS = (("male", "m_"), ("female", "f_"), ("child", "c_"))


def add_folder_options(parser, here):
    """--build, --voices and --sentences, for a benchmark whose script lies at `here`,
    bench/<name>/ of either tree: run from the source tree the build is build/, run from the build
    tree it is that tree; the sentences are those beside the script."""
    in_build = os.path.isdir(os.path.join(here, "..", "..", "bin"))
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "" if in_build else "build"))
    parser.add_argument("--voices", help="the voice sets, by default those of the build")
    parser.add_argument("--sentences", default=os.path.join(here, "sentences.txt"))


def add_run_options(parser):
    """--only, --keep and --jobs, for a benchmark that speaks every sentence with every system."""
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--keep")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count()))


def folders(args):
    """The build folder and the voice folder the options name, made absolute."""
    build = os.path.abspath(args.build)
    return build, os.path.abspath(args.voices or os.path.join(build, "share", "parlox", "voices"))


def read_chunks(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(path + ": not a WAVE file")
    chunks, pos = {}, 12
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        chunks.setdefault(cid, data[pos + 8:pos + 8 + size])
        pos += 8 + size + (size & 1)
    return chunks


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def parlox_say(build, voice, voice_dir):
    """Parlox's set `voice` of `voice_dir`, through the build's parlox-say."""
    say = os.path.join(build, "bin", "parlox-say")
    return lambda text, out: run([say, text, "-o", out, "--voice", voice, "--dir", voice_dir])


def flite(voice):
    return lambda text, out: run(["flite", "-voice", voice, "-t", text, "-o", out])


def espeak_ng():
    return lambda text, out: run(["espeak-ng", "-v", "en-us", "-w", out, text])
