#!/usr/bin/env python3
"""Random keys through both modes, headless: each seed gives a key script weighted towards the
menus, the forms and the plots; every script is played in a fresh work folder and the run is
counted as a crash (a signal or a sanitizer's report), a hang (no end within the time limit),
an exit other than 0 and 3, or a screen with a toolkit fatal error. The scripts of the runs that
found something are kept for replaying.

  random_keys.py --ondaria build-sanitize/app/ondaria --seeds 1-4 --keys 2000
  random_keys.py --ondaria ... --seeds 1- --total-keys 1000000 --jobs 2   (runs until done)
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

# The menu keys of both bars, the keys that move through menus, lists and forms, and what the
# forms are given: plain numbers, the edges of the 6-byte real and texts.
MENU_KEYS = ["<Alt+G>", "<Alt+T>", "<Alt+R>", "<Alt+A>", "<Alt+S>", "<Alt+I>", "<Alt+D>"]
MOVES = ["<Up>", "<Down>", "<Left>", "<Right>", "<PgUp>", "<PgDn>", "<Home>", "<End>"]
SLOTS = ["<F1>", "<F2>", "<F3>", "<F4>"]
EDITING = ["<Tab>", "<Bksp>", "<Del>", "<Ins>", "<Space>"]
OTHER_KEYS = ["<F5>", "<F6>", "<F7>", "<F8>", "<F9>", "<F10>", "<CtrlAlt>", "<PrtSc>",
              "<Ctrl+Left>", "<Ctrl+Right>"]
NUMBERS = ["0", "1", "2", "3", "5", "8", "10", "16", "32", "64", "100", "512", "513", "1024",
           "-1", "-512", "0.5", "0.25", "0.99", "1.5", "3.1416", "1E30", "1E-30", "1E38", "-1E38",
           "1E-4", "1E-5", "2.9E-39", "1E39", "0.0001", "60", "-60", "99999", "7"]
WORDS = ["s", "n", "S", "N", "a", "b", "x", "z", "e", "sin(1)", "sqrt(2)", "ln(0)", "1/0", "pi",
         "abc", "prueba", "sis1", "sec1", "*", "a*", "+", "-", "(", ")", "^", ","]

# (weight, pool): one entry drawn per token.
TOKENS = [
    (14, MENU_KEYS), (22, ["<Enter>"]), (8, ["<Esc>"]), (20, MOVES), (6, SLOTS), (4, EDITING),
    (2, OTHER_KEYS), (16, NUMBERS), (8, WORDS),
]
WEIGHTS = [w for w, _ in TOKENS]

FATAL_TEXT = "Error en ejecución ("
CLOCK = "2026-01-15T10:30:00"


def key_script(seed, keys):
    """A script of about `keys` keys (a number or word counts as its characters)."""
    rng = random.Random(seed)
    parts, count = [], 0
    while count < keys:
        pool = rng.choices(TOKENS, WEIGHTS)[0][1]
        token = rng.choice(pool)
        # Up right after Alt+A is "Salir", which would end most scripts early.
        if token == "<Up>" and parts and parts[-1] == "<Alt+A>":
            continue
        parts.append(token)
        count += 1 if token.startswith("<") else len(token)
    lines, line = [f"# random keys, seed {seed}"], ""
    for token in parts:
        line += token
        if len(line) > 100:
            lines.append(line)
            line = ""
    lines.append(line)
    return "\n".join(lines) + "\n", count


def with_screens(script):
    """The same keys, each followed by a screen dump (to see the last screen of an early end)."""
    out = []
    for line in script.splitlines():
        if line.startswith("#"):
            out.append(line)
            continue
        i, pieces = 0, []
        while i < len(line):
            if line[i] == "<":
                j = line.index(">", i)
                pieces.append(line[i:j + 1])
                i = j + 1
            else:
                pieces.append(line[i])
                i += 1
        out.append("".join(p + "<screen>" for p in pieces))
    return "\n".join(out) + "\n"


def play(ondaria, script, work, timeout, dump="/dev/null"):
    path = os.path.join(work, "keys.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    env = dict(os.environ)
    env.update({
        "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1:abort_on_error=1",
        # The board commands start nothing, and printing stays in the work folder.
        "COMSPEC": "/bin/true",
        "ONDARIA_PRN": os.path.join(work, "prn.txt"),
    })
    try:
        done = subprocess.run([ondaria, f"--keys={path}", f"--dump={dump}", f"--clock={CLOCK}"],
                              cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, b""
    return done.returncode, done.stderr


def last_screen(dump_path):
    with open(dump_path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    return "\n".join(lines[-27:])


def run_seed(args, seed):
    """(finding or None, keys read by the program)."""
    script, count = key_script(seed, args.keys)
    work = tempfile.mkdtemp(prefix=f"ondaria-keys-{seed}-")
    try:
        code, stderr = play(args.ondaria, script, work, args.timeout)
        finding = None
        used = count
        if code is None:
            finding = "hang"
        elif code == 0:
            # Ended before the keys ran out: by "Salir", or by a fatal error that ends with 0.
            # Played again with a dump after every key, the dumps count the keys read and the
            # last one shows what the screen was.
            dump = os.path.join(work, "screens.txt")
            for name in os.listdir(work):
                if name != "keys.txt":
                    p = os.path.join(work, name)
                    shutil.rmtree(p) if os.path.isdir(p) else os.unlink(p)
            again, _ = play(args.ondaria, with_screens(script), work, args.timeout * 4, dump)
            with open(dump, encoding="utf-8", errors="replace") as f:
                text = f.read()
            used = text.count("\n\n") if text else 0
            if FATAL_TEXT in last_screen(dump):
                finding = "fatal error screen"
            elif again != 0:
                finding = f"replay ended with {again}"
        elif code != 3:
            finding = "crash" if code < 0 or code >= 128 or b"Sanitizer" in stderr else f"exit {code}"
        if finding and args.keep:
            os.makedirs(args.keep, exist_ok=True)
            with open(os.path.join(args.keep, f"seed-{seed}.keys"), "w", encoding="utf-8") as f:
                f.write(script)
            with open(os.path.join(args.keep, f"seed-{seed}.stderr"), "wb") as f:
                f.write(stderr)
        return finding, used
    finally:
        shutil.rmtree(work, ignore_errors=True)


def seeds_of(text):
    first, _, last = text.partition("-")
    start = int(first)
    if not _:
        return iter([start])
    if last == "":
        return iter(range(start, sys.maxsize))
    return iter(range(start, int(last) + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ondaria", required=True)
    parser.add_argument("--seeds", default="1-4", help="N, N-M, or N- (open-ended)")
    parser.add_argument("--keys", type=int, default=2000, help="keys per script")
    parser.add_argument("--total-keys", type=int, default=0, help="stop once this many keys were read")
    parser.add_argument("--hours", type=float, default=0, help="stop after this long")
    parser.add_argument("--timeout", type=float, default=120, help="seconds before a run counts as a hang")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--keep", default="", help="folder for the scripts that found something")
    args = parser.parse_args()
    args.ondaria = os.path.abspath(args.ondaria)

    started = time.monotonic()
    seeds = seeds_of(args.seeds)
    counts = {"runs": 0, "keys": 0}
    findings = []

    def more():
        if args.total_keys and counts["keys"] >= args.total_keys:
            return False
        if args.hours and time.monotonic() - started >= args.hours * 3600:
            return False
        return True

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        running = {}
        while True:
            while more() and len(running) < args.jobs:
                seed = next(seeds, None)
                if seed is None:
                    break
                running[seed] = pool.submit(run_seed, args, seed)
            if not running:
                break
            for seed in [s for s, f in running.items() if f.done()]:
                finding, used = running.pop(seed).result()
                counts["runs"] += 1
                counts["keys"] += used
                if finding:
                    findings.append((seed, finding))
                    print(f"seed {seed}: {finding}", flush=True)
            time.sleep(0.05)

    elapsed = time.monotonic() - started
    kinds = {}
    for _, finding in findings:
        kinds[finding] = kinds.get(finding, 0) + 1
    summary = ", ".join(f"{n} {k}" for k, n in sorted(kinds.items())) or "nothing found"
    print(f"random keys: {counts['runs']} runs, {counts['keys']} keys read in {elapsed:.0f} s: {summary}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
