#!/usr/bin/env python3
"""Listens to a run captured through SDL's disk audio driver (44100 Hz, stereo, signed 16-bit) on the
sound clock (voltrover --headless --sound-clock), whose log says where every sound starts:

    mix_check.py CAPTURE LOG SOUNDS_DIR [--seconds S] [--expect NAME]... [--ends-with NAME:SECONDS]...

(NAME: a sound file's name without .wav; * and ? match as in a shell.)

Fails when a frame clips, the peak reaches 0 dBFS, the mix is silent or crushed, the capture is
shorter than S seconds, an expected sound never starts or cannot be found in the capture where the
log says it starts (its opening matched against the mix), or a sound named with --ends-with does not
start within the last SECONDS of the capture. A capture may begin with a few blocks of silence the log
does not count (written while the device opened); the check finds that shift first. Prints what it
measured."""
import argparse
import array
import fnmatch
import math
import os
import re
import sys
import wave

RATE = 44100
FULL_SCALE = 32768
# How much of a clip's opening is matched against the mix, and how alike the two must be (normalised
# correlation): the mix holds the engine, the music and other effects too, so a clip that is there
# scores well above what it scores a few blocks away from its start.
MATCH_SECONDS = 0.1
MATCH_MUSIC_SECONDS = 3.0
MATCH_FLOOR = 0.4
MATCH_MUSIC_FLOOR = 0.3
BLOCK = 1024  # the device's block, in frames
MAX_SHIFT_BLOCKS = 16


def read_capture(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def read_clip(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit("mix: %s is not 16-bit" % path)
        channels, rate = w.getnchannels(), w.getframerate()
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
    mono = [sum(data[i:i + channels]) / channels for i in range(0, len(data), channels)]
    return mono, rate


def correlation(a, b):
    n = min(len(a), len(b))
    if n == 0:
        return 0.0
    dot = sum(a[i] * b[i] for i in range(n))
    na = math.sqrt(sum(a[i] * a[i] for i in range(n)))
    nb = math.sqrt(sum(b[i] * b[i] for i in range(n)))
    return dot / (na * nb) if na > 0 and nb > 0 else 0.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("capture")
    ap.add_argument("log")
    ap.add_argument("sounds")
    ap.add_argument("--seconds", type=float, default=0)
    ap.add_argument("--expect", action="append", default=[])
    ap.add_argument("--ends-with", action="append", default=[])
    args = ap.parse_args()

    samples = read_capture(args.capture)
    frames = len(samples) // 2
    seconds = frames / RATE
    peak = max((abs(s) for s in samples), default=0)
    clipped = sum(1 for i in range(frames)
                  if abs(samples[2 * i]) >= FULL_SCALE - 1 or abs(samples[2 * i + 1]) >= FULL_SCALE - 1)
    rms = math.sqrt(sum(s * s for s in samples) / max(len(samples), 1)) / FULL_SCALE
    peak_db = 20 * math.log10(max(peak, 1) / FULL_SCALE)
    rms_db = 20 * math.log10(max(rms, 1e-9))
    print("mix: %.1f s, peak %.1f dBFS, RMS %.1f dBFS, %d clipped frames" %
          (seconds, peak_db, rms_db, clipped))

    faults = []
    if seconds < args.seconds:
        faults.append("the capture holds %.1f s of sound, the run %.1f s" % (seconds, args.seconds))
    if clipped or peak_db > -0.5:
        faults.append("the mix clips")
    if not -30 < rms_db < -10:
        faults.append("the mix is silent or crushed")

    starts = []  # (clip name, capture frame, step)
    for line in open(args.log, errors="replace"):
        m = re.search(r"Audio: (\S+) starts at sound frame (\d+), step (\S+)", line)
        if m:
            starts.append((os.path.basename(m.group(1)), int(m.group(2)), float(m.group(3))))

    mono = array.array("f", ((samples[2 * i] + samples[2 * i + 1]) * 0.5 for i in range(frames)))
    clips = {}

    def head(file, step, seconds):
        """The clip's opening as the device plays it: resampled by its step (a pitch, or a rate other than
        the device's)."""
        if file not in clips:
            clips[file] = read_clip(os.path.join(args.sounds, file))
        clip, rate = clips[file]
        ratio = step * rate / RATE
        return [clip[int(i * ratio)] for i in range(int(seconds * RATE)) if int(i * ratio) < len(clip)]

    expected = {}
    for name in args.expect:
        expected[name] = [s for s in starts if fnmatch.fnmatch(os.path.splitext(s[0])[0], name)]
    # The device may write a few blocks of silence before its first mix (while it opens, unpaused a
    # moment later), which the sound clock does not count: the capture then runs that many blocks behind
    # the log, the same for every sound. The effects' openings find the shift (the music's when a run
    # has no effects).
    effects = [(head(file, step, MATCH_SECONDS), at) for name, wanted in expected.items()
               if not name.startswith("music") for file, at, step in wanted]
    if not effects:
        effects = [(head(file, step, MATCH_SECONDS), at) for wanted in expected.values()
                   for file, at, step in wanted]
    shift = 0
    if effects:
        shift = max(range(0, MAX_SHIFT_BLOCKS + 1),
                    key=lambda k: sum(correlation(h, mono[at + k * BLOCK:at + k * BLOCK + len(h)])
                                      for h, at in effects)) * BLOCK
    print("mix: the capture runs %d frames behind the log" % shift)

    for name, wanted in expected.items():
        if not wanted:
            faults.append("%s never starts" % name)
            continue
        music = name.startswith("music")
        floor = MATCH_MUSIC_FLOOR if music else MATCH_FLOOR
        scores = []
        for file, at, step in wanted:
            h = head(file, step, MATCH_MUSIC_SECONDS if music else MATCH_SECONDS)
            scores.append(correlation(h, mono[at + shift:at + shift + len(h)]))
        misses = sum(1 for s in scores if s < floor)
        print("mix: %s starts %d times, matched %.2f to %.2f" % (name, len(wanted), min(scores), max(scores)))
        if misses:
            faults.append("%s is not heard at %d of its %d starts" % (name, misses, len(wanted)))

    for item in args.ends_with:
        name, _, within = item.partition(":")
        last = [s[1] for s in starts if fnmatch.fnmatch(os.path.splitext(s[0])[0], name)]
        if not last:
            faults.append("%s never starts" % name)
        elif (frames - shift - last[-1]) / RATE > float(within):
            faults.append("%s starts %.1f s before the end, not within the last %s s" %
                          (name, (frames - shift - last[-1]) / RATE, within))

    if faults:
        sys.exit("mix: " + "; ".join(faults))


if __name__ == "__main__":
    main()
