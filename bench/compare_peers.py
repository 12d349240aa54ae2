#!/usr/bin/python3
"""Side-by-side CPU time of the laboratory's benchmarks and the same work in SciPy/NumPy.

Each round runs the benchmark program once over every row, then the peers' versions of the
same rows, so both sides see the machine in the same state; the table shows the medians of
the rounds and peer / ONDARIA (above 1: the laboratory is faster).
"""
import argparse
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
import scipy.signal as signal
from scipy import ndimage

FRAME_SECONDS = 1 / 60


def cpu_of_child(argv, **kwargs):
    """CPU seconds (user + system) of one run of argv."""
    process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, **kwargs)
    _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime


def per_call(work, minimum=0.1):
    """CPU seconds per call of work(), over enough calls to last `minimum` seconds."""
    calls = 1
    while True:
        start = time.process_time()
        for _ in range(calls):
            work()
        spent = time.process_time() - start
        if spent >= minimum:
            return spent / calls
        calls = max(calls * 2, int(calls * minimum / max(spent, 1e-6) * 1.1))


# ---- the peers' versions of the benchmarks' work ----

def test_signal(n):
    k = np.arange(n)
    return np.sin(0.37 * k) + 1j * np.cos(0.11 * k)


MULTIBAND = [(False, 0, 0.1), (True, 0.15, 0.25), (False, 0.3, 0.35), (True, 0.4, 0.45), (False, 0.48, 0.5)]
REMEZ_BANDS = [edge for _, low, high in MULTIBAND for edge in (low, high)]
REMEZ_DESIRED = [1.0 if passes else 0.0 for passes, _, _ in MULTIBAND]
REMEZ_WEIGHTS = [10.0 if passes else 50.0 for passes, _, _ in MULTIBAND]


def degree_32_coefficients():
    radius = 0.5 + 0.03 * np.arange(16)
    angle = np.pi * (np.arange(16) + 0.5) / 16
    upper = radius * np.exp(1j * angle)
    return np.real(np.poly(np.concatenate([upper, np.conj(upper)])))


def elliptic_band_pass():
    order, edges = signal.ellipord([0.3, 0.5], [0.28, 0.52], 0.1, 60)
    return signal.ellip(order, 0.1, 60, edges, btype="bandpass", output="zpk")


def peer_work():
    x512 = test_signal(512)
    a513 = test_signal(513)
    z, p, k = elliptic_band_pass()
    coefficients = degree_32_coefficients()
    x1025 = test_signal(1025)
    re, im = x1025.real.copy(), x1025.imag.copy()

    def fir_design():
        taps = signal.remez(33, REMEZ_BANDS, REMEZ_DESIRED, weight=REMEZ_WEIGHTS, fs=1.0)
        np.roots(taps)

    def attenuation():
        _, h = signal.freqz_zpk(z, p, k, worN=640)
        return -20 * np.log10(np.abs(h))

    def elliptic_design():
        order, edges = signal.ellipord([0.3, 0.5], [0.28, 0.52], 0.1, 60)
        signal.ellip(order, 0.1, 60, edges, btype="bandpass", output="zpk")

    return {
        "fft": lambda: np.fft.fft(x512),
        "convolution": lambda: np.convolve(a513, a513),
        "response": attenuation,
        "roots": lambda: np.roots(coefficients),
        "fir": fir_design,
        "remez": lambda: signal.remez(33, REMEZ_BANDS, REMEZ_DESIRED, weight=REMEZ_WEIGHTS, fs=1.0),
        "median": lambda: (ndimage.median_filter(re, 3, mode="constant"),
                           ndimage.median_filter(im, 3, mode="constant")),
        "butterworth": lambda: signal.butter(32, 0.25, output="zpk"),
        "elliptic": elliptic_design,
    }


# key, label, benchmark, peer label, target ratio
ROWS = [
    ("fft", "FFT 512", "BM_Fft512", "numpy.fft.fft", 0.5),
    ("convolution", "convolution 513 x 513", "BM_Convolution513By513", "numpy.convolve", 1),
    ("response", "attenuation at 640 frequencies, band-pass of order 16", "BM_AttenuationEllipticBandPass16At640",
     "freqz_zpk", 1),
    ("roots", "roots of a degree-32 polynomial", "BM_RootsOfDegree32Polynomial", "numpy.roots", 1),
    ("fir", "whole FIR design of 33 taps, exchange and zeros", "BM_FirDesignMultiband33", "remez + roots", 1),
    ("remez", "Remez exchange alone, 33 taps, 5 bands", "BM_RemezExchangeMultiband33", "remez", 1),
    ("median", "median of order 3 over 1025 samples", "BM_MedianOrder3Over1025", "ndimage.median_filter", 1),
    ("butterworth", "Butterworth low-pass of order 32 to zeros and poles", "BM_ButterworthLowPassOrder32", "butter", 10),
    ("elliptic", "elliptic band-pass of order 16 from its specification", "BM_EllipticBandPassOrder16",
     "ellipord + ellip", 10),
    ("png", "PNG of an 800 x 600 picture", "BM_PresentHeadlessPng", "one frame at 60 Hz", 1),
    ("startup", "start-up to the first screen", None, "import scipy.signal", 100),
]


def run_benchmarks(bench, names):
    pattern = "^(" + "|".join(names) + ")$"
    out = subprocess.run([bench, "--benchmark_filter=" + pattern, "--benchmark_format=json",
                          "--benchmark_min_time=0.2"], check=True, capture_output=True, text=True).stdout
    unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    result = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{b['name']}: {b.get('error_message')}")
        result[b["name"]] = b["cpu_time"] * unit[b["time_unit"]]
    missing = set(names) - set(result)
    if missing:
        sys.exit("benchmarks missing from " + bench + ": " + ", ".join(sorted(missing)))
    return result


def startup_seconds(ondaria, keys, runs):
    return statistics.mean(cpu_of_child([ondaria, "--keys=" + keys, "--dump=/dev/null"]) for _ in range(runs))


def import_seconds(runs):
    return statistics.mean(cpu_of_child([sys.executable, "-c", "import scipy.signal"]) for _ in range(runs))


def shown(seconds):
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.3g} ms"
    return f"{seconds * 1e6:.3g} µs"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"),
                        help="build directory holding bench/ondaria_bench and app/ondaria")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--only", help="comma-separated row keys (fft, convolution, response, roots, fir, "
                                       "remez, median, butterworth, elliptic, png, startup)")
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "ondaria_bench")
    ondaria = os.path.join(args.build, "app", "ondaria")
    rows = [r for r in ROWS if not args.only or r[0] in args.only.split(",")]
    names = [r[2] for r in rows if r[2]]
    peers = peer_work()
    ours = {r[0]: [] for r in rows}
    theirs = {r[0]: [] for r in rows}
    with tempfile.TemporaryDirectory() as scratch:
        keys = os.path.join(scratch, "none.keys")
        open(keys, "w").close()  # no key: the first screen is shown and the program ends
        for _ in range(args.rounds):
            measured = run_benchmarks(bench, names) if names else {}
            for key, _, name, _, _ in rows:
                if key == "startup":
                    ours[key].append(startup_seconds(ondaria, keys, 20))
                    theirs[key].append(import_seconds(2))
                elif key == "png":
                    ours[key].append(measured[name])
                    theirs[key].append(FRAME_SECONDS)
                else:
                    ours[key].append(measured[name])
                    theirs[key].append(per_call(peers[key]))
    print(f"CPU time, medians of {args.rounds} interleaved rounds; NumPy {np.__version__}, "
          f"SciPy {__import__('scipy').__version__}")
    print()
    print("| work | ONDARIA | peer | peer / ONDARIA | target | |")
    print("|---|---:|---:|---:|---:|---|")
    failed = 0
    for key, label, _, peer, target in rows:
        mine, other = statistics.median(ours[key]), statistics.median(theirs[key])
        ratio = other / mine
        ok = ratio >= target
        failed += not ok
        print(f"| {label} | {shown(mine)} | {shown(other)} ({peer}) | {ratio:.3g} | {target:g} | "
              f"{'met' if ok else 'MISSED'} |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
