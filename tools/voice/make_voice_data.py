#!/usr/bin/env python3
"""Builds signals/voice_data.cpp, the five built-in speech recordings.

Each Spanish syllable is spoken by espeak-ng, resampled to 8 kHz by sox, and a window of
1024 samples is cut from it. The window, its polarity and the speaking rate are chosen so
that the recording's own peaks fall where the fixed extremes must be; the two half-waves are
then scaled to those extremes, any other sample that would still pass them is softly
limited, and the fixed samples (the two extremes and the first three) are set exactly.

Needs espeak-ng and sox on the PATH; only this script needs them, not the build.
Usage: tools/voice/make_voice_data.py [output.cpp]   (default: signals/voice_data.cpp)
"""

import math
import pathlib
import struct
import subprocess
import sys

RATE = 8000
LENGTH = 1024
VOICE = "es"
# Speaking rates (words per minute) and pitches (0..99) tried for each syllable; the best
# fitting pair is kept.
RATES_WPM = range(110, 181, 10)
PITCHES = range(20, 81, 5)
# Samples whose magnitude passes this fraction of the fixed extreme are compressed.
KNEE = 0.9


class Recording:
    def __init__(self, name, spoken, smallest, smallest_at, largest, largest_at, first):
        self.name = name  # as shown to the user
        self.spoken = spoken  # as given to the synthesiser
        self.smallest = smallest  # text of the value, kept verbatim in the output
        self.smallest_at = smallest_at  # sample number, from 1
        self.largest = largest
        self.largest_at = largest_at
        self.first = first  # texts of samples 1 to 3


RECORDINGS = [
    Recording("ca", "ca", "-1", 452, "0.562863", 535, ["-0.003868", "-0.005158", "-0.005158"]),
    Recording("che", "che", "-0.943470", 724, "1", 839, ["-0.006823", "-0.008772", "-0.009747"]),
    Recording("cin", "cin", "-0.888631", 549, "1", 635, ["-0.027842", "-0.034803", "0.055684"]),
    Recording("Do", "do", "-1", 756, "0.742799", 614, ["0.001516", "-0.024760", "-0.027792"]),
    Recording("su", "su", "-0.925843", 1004, "1", 932, ["-0.017978", "-0.074157", "-0.042697"]),
]


def synthesise(text, wpm, pitch):
    """The syllable as floats at RATE Hz."""
    wav = subprocess.run(
        ["espeak-ng", "-v", VOICE, "-s", str(wpm), "-p", str(pitch), "--stdout", text],
        check=True, capture_output=True).stdout
    raw = subprocess.run(
        ["sox", "-t", "wav", "-", "-t", "raw", "-e", "floating-point", "-b", "32", "-L",
         "-c", "1", "-r", str(RATE), "-"],
        input=wav, check=True, capture_output=True).stdout
    return list(struct.unpack("<%df" % (len(raw) // 4), raw))


def fit_cost(at_min, at_max, lowest, highest):
    """How far the samples at the fixed positions are from being the window's extremes,
    relative to those extremes (0: they already are). None if a sign is wrong."""
    if at_min >= 0 or at_max <= 0:
        return None
    return (at_min - lowest) / -lowest + (highest - at_max) / highest


def best_window(rec):
    """(cost, voice settings, window) of the best fitting cut over rates, pitches, offsets
    and polarities."""
    best = None
    for wpm, pitch in ((w, p) for w in RATES_WPM for p in PITCHES):
        signal = synthesise(rec.spoken, wpm, pitch)
        energy = [0.0]
        for v in signal:
            energy.append(energy[-1] + v * v)
        for offset in range(0, len(signal) - LENGTH + 1):
            # Keep only cuts that hold most of the syllable, so the result is speech, not a tail.
            if energy[offset + LENGTH] - energy[offset] < 0.5 * energy[-1]:
                continue
            cut = signal[offset:offset + LENGTH]
            lowest, highest = min(cut), max(cut)
            at_min, at_max = cut[rec.smallest_at - 1], cut[rec.largest_at - 1]
            for polarity in (1, -1):
                if polarity == 1:
                    cost = fit_cost(at_min, at_max, lowest, highest)
                else:
                    cost = fit_cost(-at_min, -at_max, -highest, -lowest)
                if cost is not None and (best is None or cost < best[0]):
                    best = (cost, (wpm, pitch, offset, polarity), [polarity * v for v in cut])
    if best is None:
        sys.exit("no usable cut for %r" % rec.name)
    return best


def soft_limit(value, limit):
    """Maps |value| above KNEE * limit smoothly onto (KNEE * limit, limit)."""
    knee = KNEE * limit
    magnitude = abs(value)
    if magnitude <= knee:
        return value
    room = limit - knee
    squeezed = knee + 0.999 * room * math.tanh((magnitude - knee) / room)
    return math.copysign(squeezed, value)


def shape(window, rec):
    """Scales each half-wave onto the fixed extremes and sets the fixed samples."""
    smallest, largest = float(rec.smallest), float(rec.largest)
    down = smallest / window[rec.smallest_at - 1]
    up = largest / window[rec.largest_at - 1]
    scaled = [v * (up if v > 0 else down) for v in window]
    if min(scaled) < smallest or max(scaled) > largest:
        scaled = [soft_limit(v, largest if v > 0 else -smallest) for v in scaled]
    texts = ["%.9g" % v for v in scaled]
    texts[rec.smallest_at - 1] = rec.smallest
    texts[rec.largest_at - 1] = rec.largest
    texts[0:3] = rec.first
    check(texts, rec)
    return texts


def check(texts, rec):
    values = [float(t) for t in texts]
    smallest, largest = float(rec.smallest), float(rec.largest)
    others = [v for i, v in enumerate(values) if i not in (rec.smallest_at - 1, rec.largest_at - 1)]
    if not (min(others) > smallest and max(others) < largest):
        sys.exit("%r: a sample passes the fixed extremes" % rec.name)
    if max(abs(smallest), abs(largest)) != 1.0:
        sys.exit("%r: peak magnitude is not 1" % rec.name)


def array_text(identifier, texts):
    lines = []
    for start in range(0, len(texts), 8):
        lines.append("    " + ", ".join(texts[start:start + 8]) + ",")
    return ("constexpr double %s[] = {\n%s\n};\nstatic_assert(std::size(%s) == voice_recording_length);\n"
            % (identifier, "\n".join(lines), identifier))


def source_text(arrays):
    names = [rec.name for rec in RECORDINGS]
    identifiers = ["recording_" + name.lower() for name in names]
    parts = [
        "// Generated by tools/voice/make_voice_data.py from espeak-ng speech. Do not edit by hand:\n"
        "// change the script and run it again.\n"
        "#include \"signals/voice_recordings.h\"\n\n"
        "#include <iterator>\n\n"
        "namespace signals {\n\n"
        "namespace {\n\n"]
    for rec, identifier, texts in zip(RECORDINGS, identifiers, arrays):
        parts.append("// \"%s\" (%s)\n" % (rec.name, rec.note))
        parts.append(array_text(identifier, texts) + "\n")
    parts.append(
        "constexpr const double* recordings[voice_recording_count] = {\n    %s};\n"
        "constexpr std::string_view names[voice_recording_count] = {%s};\n\n"
        "bool is_recording(int recording) {\n"
        "  return recording >= 1 && recording <= voice_recording_count;\n"
        "}\n\n"
        "}  // namespace\n\n"
        "double voice_sample(int recording, int sample) {\n"
        "  if (!is_recording(recording) || sample < 1 || sample > voice_recording_length) return 0;\n"
        "  return recordings[recording - 1][sample - 1];\n"
        "}\n\n"
        "std::string_view voice_name(int recording) {\n"
        "  return is_recording(recording) ? names[recording - 1] : std::string_view{};\n"
        "}\n\n"
        "}  // namespace signals\n"
        % (", ".join(identifiers), ", ".join('"%s"' % n for n in names)))
    return "".join(parts)


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "signals" / "voice_data.cpp"
    arrays = []
    for rec in RECORDINGS:
        cost, (wpm, pitch, offset, polarity), window = best_window(rec)
        rec.note = "espeak-ng -v %s -s %d -p %d, cut from sample %d%s" % (
            VOICE, wpm, pitch, offset + 1, "" if polarity == 1 else ", inverted")
        print("%-4s %s (peaks off by %.3f before shaping)" % (rec.name, rec.note, cost))
        arrays.append(shape(window, rec))
    output.write_text(source_text(arrays))
    print("wrote", output)


if __name__ == "__main__":
    main()
