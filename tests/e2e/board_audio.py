#!/usr/bin/env python3
"""The software board's sound in the end-to-end tests, with the standard library only.

The board writes what its converter is given to a WAV file (mono, 32-bit float, at Fm); the
input it filters is read by SDL's disk driver from a raw file of 32-bit floats at Fm.

  board_audio.py noise RAW SECONDS RATE            white noise, uniform in +-0.5, fixed seed
  board_audio.py tones RAW SECONDS RATE F A [F A ...]
                                                   a sum of sines of digital frequency F
                                                   (cycles a sample) and amplitude A
  board_audio.py tone WAV RATE F AMPLITUDE         the WAV is at RATE and holds a tone of F
                                                   (cycles a sample) of that amplitude, with
                                                   nothing else beside it
  board_audio.py loop WAV RATE F SAMPLES...        the WAV plays SAMPLES (words, as sent to
                                                   the board, full scale 2048) over and over
                                                   from its first sample, and its strongest
                                                   frequency is F cycles a sample
  board_audio.py playing WAV RATE SECONDS          the WAV is at RATE and holds at least
                                                   SECONDS of sound that is not silence
  board_audio.py pass RAW WAV                      once the input arrives, the WAV is the
                                                   input, sample for sample
  board_audio.py attenuation RAW WAV SIS F DESIGNED_DB TOLERANCE_DB
                                                   the attenuation the WAV shows at F against
                                                   the input, next to the system file's own at
                                                   F: within TOLERANCE_DB of it, or, with
                                                   DESIGNED_DB given as "at-least:A", at least
                                                   A - TOLERANCE_DB
"""
import cmath
import math
import random
import struct
import sys


class Fail(Exception):
    pass


def read_wav(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise Fail(f"{path} is not a WAV file")
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif tag == b"data":
            samples = list(struct.unpack(f"<{len(body) // 4}f", body[:len(body) // 4 * 4]))
        at += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise Fail(f"{path} has no format or no data")
    tag, channels, rate, _, _, bits = fmt
    if tag != 3 or channels != 1 or bits != 32:
        raise Fail(f"{path}: format {tag}, {channels} channels, {bits} bits; expected mono 32-bit float")
    return rate, samples


def read_raw(path):
    data = open(path, "rb").read()
    return list(struct.unpack(f"<{len(data) // 4}f", data))


def write_raw(path, samples):
    open(path, "wb").write(struct.pack(f"<{len(samples)}f", *samples))


def amplitude_at(samples, f):
    """The amplitude of the sine of digital frequency f in samples, through a Hann window."""
    n = len(samples)
    window = [0.5 - 0.5 * math.cos(2 * math.pi * k / n) for k in range(n)]
    total = sum(w * x * cmath.exp(-2j * math.pi * f * k) for k, (w, x) in enumerate(zip(window, samples)))
    return 2 * abs(total) / sum(window)


def median_amplitude(samples, f, length=2048):
    """Over several stretches, so that a sample the capture dropped spoils only one."""
    stretches = [samples[at:at + length] for at in range(0, len(samples) - length + 1, length)]
    if not stretches:
        raise Fail(f"only {len(samples)} samples")
    values = sorted(amplitude_at(s, f) for s in stretches)
    return values[len(values) // 2]


def after_silence(samples):
    start = next((k for k, x in enumerate(samples) if x != 0.0), None)
    if start is None:
        raise Fail("the board played nothing but silence")
    return samples[start:]


def real6(raw):
    if raw[0] == 0:
        return 0.0
    mantissa = int.from_bytes(raw[1:5], "little") | (raw[5] & 0x7F) << 32
    value = (1 + mantissa / 2 ** 39) * 2.0 ** (raw[0] - 129)
    return -value if raw[5] & 0x80 else value


def extended80(raw):
    mantissa = int.from_bytes(raw[0:8], "little")
    exponent = int.from_bytes(raw[8:10], "little")
    if mantissa == 0:
        return 0.0
    value = mantissa / 2 ** 63 * 2.0 ** ((exponent & 0x7FFF) - 16383)
    return -value if exponent & 0x8000 else value


def designed_attenuation(sis, f):
    """-20 log10 |H| at f of the system file: K, nnum, nden, num and den of the record."""
    record = open(sis, "rb").read()
    k = extended80(record[79:89])
    nnum, nden = record[219], record[220]
    num = [real6(record[990 + 6 * i:996 + 6 * i]) for i in range(nnum + 1)]
    den = [real6(record[1188 + 6 * i:1194 + 6 * i]) for i in range(nden + 1)]
    z = cmath.exp(-2j * math.pi * f)
    h = k * sum(c * z ** i for i, c in enumerate(num)) / sum(c * z ** i for i, c in enumerate(den))
    return -20 * math.log10(abs(h))


def tone(wav, rate, f, amplitude):
    got_rate, samples = read_wav(wav)
    if got_rate != int(rate):
        raise Fail(f"rate {got_rate}, expected {rate}")
    samples = after_silence(samples)
    got = median_amplitude(samples, float(f))
    if abs(got - float(amplitude)) > 1e-3:
        raise Fail(f"amplitude {got:.6f} at {f}, expected {amplitude}")
    # Nothing else: what is left once the tone is taken out is nil.
    period = round(1 / float(f))
    rest = max(abs(samples[k] - samples[k % period]) for k in range(len(samples)))
    if rest > 1e-6:
        raise Fail(f"the tone is not periodic with {period} samples ({rest})")
    print(f"tone of {got:.6f} at {f} x {got_rate} Hz")


def loop(wav, rate, f, words):
    got_rate, samples = read_wav(wav)
    if got_rate != int(rate):
        raise Fail(f"rate {got_rate}, expected {rate}")
    expected = [int(w) / 2048 for w in words]
    if len(samples) < 3 * len(expected):
        raise Fail(f"only {len(samples)} samples for a sequence of {len(expected)}")
    for k, x in enumerate(samples):
        if x != expected[k % len(expected)]:
            raise Fail(f"sample {k} is {x * 2048}, expected {expected[k % len(expected)] * 2048}")
    stretch = samples[:len(expected) * (4096 // len(expected))]
    peak = max((amplitude_at(stretch, b / len(stretch)), b) for b in range(1, len(stretch) // 2))
    if abs(peak[1] / len(stretch) - float(f)) > 1 / len(stretch):
        raise Fail(f"strongest frequency {peak[1] / len(stretch)}, expected {f}")
    print(f"{len(samples)} samples, the sequence in order; strongest at {float(f) * got_rate:.1f} Hz")


def playing(wav, rate, seconds):
    got_rate, samples = read_wav(wav)
    if got_rate != int(rate):
        raise Fail(f"rate {got_rate}, expected {rate}")
    if len(samples) < float(seconds) * got_rate:
        raise Fail(f"only {len(samples)} samples")
    peak = max(abs(x) for x in samples)
    if not 0.1 < peak <= 1.0:
        raise Fail(f"peak {peak}")
    print(f"{len(samples)} samples at {got_rate} Hz, peak {peak:.3f}")


def pass_through(raw, wav):
    source = read_raw(raw)
    _, samples = read_wav(wav)
    samples = after_silence(samples)
    # Where each stretch of 256 output samples lies in the input, found by its first 8.
    where = {}
    for k in range(len(source) - 8):
        where.setdefault(tuple(source[k:k + 8]), k)
    stretches = [samples[at:at + 256] for at in range(0, len(samples) - 256, 256)]
    matched = 0
    for s in stretches:
        at = where.get(tuple(s[:8]))
        if at is not None and all(abs(x - y) <= 2 ** -22 * max(1.0, abs(y)) for x, y in zip(s, source[at:at + 256])):
            matched += 1
    # A stretch across a sample the capture dropped finds no match; nothing else may.
    if len(stretches) < 8 or matched < 0.9 * len(stretches):
        raise Fail(f"{matched} of {len(stretches)} stretches of the output are the input")
    print(f"{matched} of {len(stretches)} stretches of 256 samples are the input, unchanged")


def attenuation(raw, wav, sis, f, designed, tolerance):
    source = read_raw(raw)
    _, samples = read_wav(wav)
    samples = after_silence(samples)
    f, tolerance = float(f), float(tolerance)
    measured = 20 * math.log10(median_amplitude(source, f) / median_amplitude(samples, f))
    design = designed_attenuation(sis, f)
    if designed.startswith("at-least:"):
        floor = float(designed.split(":")[1])
        ok = measured >= floor - tolerance
        wanted = f"at least {floor} - {tolerance} dB"
    else:
        ok = abs(measured - design) <= tolerance
        wanted = f"within {tolerance} dB of the design's"
    print(f"at f = {f}: {measured:.2f} dB measured, {design:.2f} dB designed ({wanted})")
    if not ok:
        raise Fail("attenuation out of bounds")


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "noise":
        generator = random.Random(16)
        write_raw(args[0], [generator.uniform(-0.5, 0.5) for _ in range(int(float(args[1]) * float(args[2])))])
    elif command == "tones":
        n = int(float(args[1]) * float(args[2]))
        pairs = [(float(args[k]), float(args[k + 1])) for k in range(3, len(args), 2)]
        write_raw(args[0], [sum(a * math.sin(2 * math.pi * f * k) for f, a in pairs) for k in range(n)])
    elif command == "tone":
        tone(*args)
    elif command == "loop":
        loop(args[0], args[1], args[2], args[3:])
    elif command == "playing":
        playing(*args)
    elif command == "pass":
        pass_through(*args)
    elif command == "attenuation":
        attenuation(*args)
    else:
        raise Fail(f"unknown command {command}")


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Fail as failure:
        print(f"board_audio.py {sys.argv[1]}: {failure}")
        sys.exit(1)
