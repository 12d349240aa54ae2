"""The converter against SciPy and NumPy.

1. A low-pass the laboratory designs (headless run) is exported as second-order sections;
   SciPy's response of them equals the laboratory's attenuation at 640 frequencies.
2. A sequence is exported as a 32-bit float and a 16-bit PCM .wav; SciPy reads the samples
   back (to float precision, and within one step).
3. An elliptic filter designed in SciPy, written as zeros/poles/k and as b,a and converted,
   is read by the laboratory (headless run) and its printed listing shows SciPy's zeros and
   poles.

Usage: scipy_check.py CONVERT ONDARIA PROBE WORK_DIR
"""
import math
import os
import re
import shutil
import subprocess
import sys

import numpy as np
import scipy.io.wavfile
import scipy.signal

convert, ondaria, probe, work = sys.argv[1:5]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
os.chdir(work)
failures = []


def check(ok, what):
    print(("ok    " if ok else "WRONG ") + what)
    if not ok:
        failures.append(what)


def run(*args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed ({done.returncode}): {done.stderr}")
    return done.stdout


def play(keys, listing=None):
    with open("run.keys", "w", encoding="utf-8") as f:
        f.write(keys)
    env = dict(os.environ)
    if listing:
        env["ONDARIA_PRN"] = os.path.abspath(listing)
    done = subprocess.run([ondaria, "--keys=run.keys", "--dump=run.dump", "--clock=2026-01-15T10:30:00"],
                          env=env, stdin=subprocess.DEVNULL, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"ondaria ended with {done.returncode}; screen:\n" + open("run.dump", encoding="utf-8").read())


# 1. The laboratory's Butterworth low-pass (wp1 = pi/4 at 1 dB, wa1 = pi/2 at 40 dB), saved as LP.
play("x<Alt+S><Enter><Alt+D><Down><Enter><Enter><Enter>PI/4<Enter><Down>1<Enter><Enter>PI/2<Enter>"
     "<Down>40<Enter> <Alt+A><Down><Down><Down><Enter>lp<Enter><Enter><Alt+A><Up><Enter>")
run(convert, "LP.SIS", "lp_sos.csv", "--as=sos")
sos = np.loadtxt("lp_sos.csv", delimiter=",", skiprows=1, ndmin=2)
lab = np.loadtxt(run(probe, "LP.SIS").splitlines())
_, h = scipy.signal.sosfreqz(sos, worN=lab[:, 0])
attenuation = -20 * np.log10(np.abs(h))
worst = np.max(np.abs(attenuation - lab[:, 1]))
check(sos.shape == (3, 6) and np.all(sos[:, 3] == 1), f"six poles in three sections, a0 = 1 ({sos.shape})")
check(worst <= 1e-6, f"SciPy's attenuation of the sections is the laboratory's within 1e-6 dB (worst {worst:.3g} dB)")
check(lab[:, 1].max() > 40, "the probe saw the stopband")

# 2. A sequence out as sound: 300 samples of a decaying chirp with values beyond 1.
n = np.arange(-100, 200)
x = 2.5 * np.exp(-np.abs(n) / 150) * np.cos(0.001 * n * n)
with open("x.csv", "w") as f:
    f.write("n,re,im\n" + "".join(f"{k},{v!r},0\n" for k, v in zip(n, x)))
run(convert, "x.csv", "x.sec")
run(convert, "X.SEC", "x_float.wav", "--rate=16000")
report = run(convert, "X.SEC", "x_pcm.wav", "--pcm16")
rate, data = scipy.io.wavfile.read("x_float.wav")
check(rate == 16000 and data.dtype == np.float32, f"float file at 16000 Hz ({rate}, {data.dtype})")
check(np.array_equal(data, x.astype(np.float32)), "float samples equal to float precision")
rate, data = scipy.io.wavfile.read("x_pcm.wav")
largest = np.max(np.abs(x))
step = largest / 32767
check(rate == 8000 and data.dtype == np.int16, f"16-bit file at 8000 Hz ({rate}, {data.dtype})")
check(np.max(np.abs(data * step - x)) <= step, "16-bit samples within one step of the largest magnitude / 32767")
check(f"{largest:.6g}" in report, f"the largest magnitude is reported ({report.strip()})")

# 3. SciPy's elliptic low-pass into the laboratory, by its zeros and poles and by b, a.
z, p, k = scipy.signal.ellip(6, 0.5, 50, 0.3, output="zpk")
b, a = scipy.signal.zpk2tf(z, p, k)
with open("el_zpk.csv", "w") as f:
    f.write("kind,re,im\n")
    f.write("".join(f"z,{r.real!r},{r.imag!r}\n" for r in z))
    f.write("".join(f"p,{r.real!r},{r.imag!r}\n" for r in p))
    f.write(f"k,{k!r},0\n")
with open("el_ba.csv", "w") as f:
    f.write("b,a\n" + "".join(f"{bi!r},{ai!r}\n" for bi, ai in zip(b, a)))
run(convert, "el_zpk.csv", "elzpk.sis")
run(convert, "el_ba.csv", "elba.sis")

NUMBER = r"-?\d\.\d+E[+-]\d{4}"


def listed_roots(listing):
    """The zeros and poles of a printed listing: modulus and turns per root."""
    lines = listing.split(b"\r\n")
    start = next(i for i, line in enumerate(lines) if line.lstrip().startswith(b"Ceros :"))
    zeros, poles = [], []
    for line in lines[start + 1:]:
        if not line.strip():
            break
        text = line.decode("cp437")
        for part, into in ((text[:75], zeros), (text[75:], poles)):
            values = re.findall(NUMBER, part)
            if values:
                modulus, turns = float(values[0]), float(values[1])
                into.append(modulus * np.exp(2j * math.pi * turns))
    return np.array(zeros), np.array(poles)


def same_roots(found, wanted, tolerance):
    if len(found) != len(wanted):
        return False
    left = list(found)
    for r in wanted:
        nearest = min(range(len(left)), key=lambda i: abs(left[i] - r))
        if abs(left[nearest] - r) > tolerance:
            return False
        left.pop(nearest)
    return True


for name, tolerance in (("ELZPK", 1e-9), ("ELBA", 1e-7)):
    if os.path.exists("listing.prn"):
        os.remove("listing.prn")
    play(f"x<Alt+S><Enter><Alt+A><Enter>{name}<Enter><Alt+A><Down><Down><Down><Down><Down><Enter><Alt+A><Up><Enter>",
         listing="listing.prn")
    zeros, poles = listed_roots(open("listing.prn", "rb").read())
    check(same_roots(zeros, z, tolerance), f"{name}: the laboratory lists SciPy's {len(z)} zeros (within {tolerance})")
    check(same_roots(poles, p, tolerance), f"{name}: the laboratory lists SciPy's {len(p)} poles (within {tolerance})")

sys.exit(1 if failures else 0)
