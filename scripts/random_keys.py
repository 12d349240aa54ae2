#!/usr/bin/env python3
"""Random keys through both modes, headless: each seed gives a key script weighted towards the
menus, the forms and the plots, from one of a few starts (a designed filter, a given system, a
pulse); every script is played in a fresh work folder and the run is counted as a crash (a
signal or a sanitizer's report), a hang (no end within the time limit), an exit other than 0
and 3, or a screen with a toolkit fatal error. The keys of the runs that found something are
kept, up to where the program ended, for replaying with ondaria --keys.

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

# Strings of keys that go deeper than single keys would: an item of a pull-down picked, and a
# field of a form given a value.
def menu_pick(rng):
    menu = rng.choice(MENU_KEYS)
    # Item 10 of "Archivo" is "Salir", which would end the script.
    downs = rng.randrange(9 if menu == "<Alt+A>" else 11)
    return menu + "<Down>" * downs + "<Enter>"


def form_field(rng):
    return "<Down>" * rng.randrange(10) + rng.choice(NUMBERS) + "<Enter>"


# (weight, pool or maker): one token drawn at a time.
TOKENS = [
    (14, MENU_KEYS), (22, ["<Enter>"]), (8, ["<Esc>"]), (20, MOVES), (6, SLOTS), (4, EDITING),
    (2, OTHER_KEYS), (16, NUMBERS), (8, WORDS), (10, menu_pick), (8, form_field),
]
WEIGHTS = [w for w, _ in TOKENS]


def keys_in(token):
    """How many keys a token types: each <Name> one, each other character one."""
    count, i = 0, 0
    while i < len(token):
        i = token.index(">", i) + 1 if token[i] == "<" else i + 1
        count += 1
    return count

FATAL_TEXT = "Error en ejecución ("
CLOCK = "2026-01-15T10:30:00"


# Starts that give the random keys something to work on: the about box closed, then a designed
# low-pass, a system given by zeros and poles, or a pulse in F1.
STARTS = [
    "x",
    "x<Alt+S><Enter><Alt+D><Down><Enter><Enter><Enter>PI/4<Enter><Down>1<Enter><Enter>PI/2<Enter>"
    "<Down>40<Enter> ",
    "x<Alt+S><Enter><Alt+D><Down><Down><Down><Down><Enter><Alt+D><Down><Enter>0.9<Enter>0.1<Enter>"
    "<Right>0.5<Enter>0.5<Enter>0.8<Enter>0.25<Enter><Right>2<Enter> ",
    "x<Alt+G><Enter><Down><Down><Down><Enter>16<Enter>2<Enter>5<Enter><F1>",
]


def key_script(seed, keys):
    """About `keys` keys, one <Name> or character each, from the seed."""
    rng = random.Random(seed)
    tokens, count = [rng.choice(STARTS)], 0
    count = keys_in(tokens[0])
    while count < keys:
        source = rng.choices(TOKENS, WEIGHTS)[0][1]
        token = source(rng) if callable(source) else rng.choice(source)
        # Up right after Alt+A is "Salir", which would end most scripts early.
        if token.startswith("<Up>") and tokens[-1] == "<Alt+A>":
            continue
        tokens.append(token)
        count += keys_in(token)
    return split_keys("".join(tokens))


def split_keys(text):
    keys, i = [], 0
    while i < len(text):
        j = text.index(">", i) + 1 if text[i] == "<" else i + 1
        keys.append(text[i:j])
        i = j
    return keys


def script_text(seed, keys, tail=""):
    lines, line = [f"# random keys, seed {seed}"], ""
    for key in keys:
        line += key
        if len(line) > 100:
            lines.append(line)
            line = ""
    lines.append(line + tail)
    return "\n".join(lines) + "\n"


def play(ondaria, script, work, timeout, dump="/dev/null"):
    """The exit code (None for a hang) and what the program wrote on standard error."""
    for name in os.listdir(work):  # each run from an empty folder
        p = os.path.join(work, name)
        shutil.rmtree(p) if os.path.isdir(p) else os.unlink(p)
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


def fault_of(code, stderr):
    """What an exit says of the run: None for an end by "Salir" (0) or by running out of keys (3)."""
    if code is None:
        return "hang"
    if code in (0, 3):
        return None
    return "crash" if code < 0 or code >= 128 or b"Sanitizer" in stderr else f"exit {code}"


def run_seed(args, seed):
    """(finding or None, keys read by the program, its standard error)."""
    keys = key_script(seed, args.keys)
    work = tempfile.mkdtemp(prefix=f"ondaria-keys-{seed}-")
    try:
        code, stderr = play(args.ondaria, script_text(seed, keys), work, args.timeout)
        finding = fault_of(code, stderr)
        if finding or code == 3:
            return finding, len(keys), stderr, keys
        # Ended with 0 before the keys ran out: by "Salir", or by a fatal error, which ends with
        # 0 too. The shortest prefix of the keys that still ends so is searched; played with a
        # dump after its last key, it shows the screen the program ended on. (A dump between
        # keys would change which keys arrive while a command runs, so there are none.)
        ending, running_out = len(keys), 0
        while ending - running_out > 1:
            middle = (ending + running_out) // 2
            code, stderr = play(args.ondaria, script_text(seed, keys[:middle]), work, args.timeout)
            if fault_of(code, stderr):
                return fault_of(code, stderr), middle, stderr, keys[:middle]
            if code == 0:
                ending = middle
            else:
                running_out = middle
        dump = os.path.join(tempfile.mkdtemp(prefix="ondaria-dump-"), "screen.txt")
        try:
            code, stderr = play(args.ondaria, script_text(seed, keys[:ending], "<screen>"), work,
                                args.timeout, dump)
            with open(dump, encoding="utf-8", errors="replace") as f:
                last = f.read()[-27 * 81 * 4:]
        finally:
            shutil.rmtree(os.path.dirname(dump), ignore_errors=True)
        finding = fault_of(code, stderr) or ("fatal error screen" if FATAL_TEXT in last else None)
        return finding, ending, stderr, keys[:ending]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def keep(args, seed, finding, stderr, keys):
    os.makedirs(args.keep, exist_ok=True)
    with open(os.path.join(args.keep, f"seed-{seed}.keys"), "w", encoding="utf-8") as f:
        f.write(f"# {finding}\n" + script_text(seed, keys))
    with open(os.path.join(args.keep, f"seed-{seed}.stderr"), "wb") as f:
        f.write(stderr)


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
                finding, used, stderr, keys = running.pop(seed).result()
                counts["runs"] += 1
                counts["keys"] += used
                if finding:
                    findings.append((seed, finding))
                    print(f"seed {seed}: {finding}", flush=True)
                    if args.keep:
                        keep(args, seed, finding, stderr, keys)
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
