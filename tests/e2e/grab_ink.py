#!/usr/bin/env python3
"""Checks a screen grab against the picture of the same plot.

  grab_ink.py GRAB<n>.RAW SCREEN.png [RRGGBB=LOW..HIGH ...]

GRAB<n>.RAW (sized by GRAB<n>.BIF) must hold only 0 (ink) and 255 (paper), GRAB<n>.PNG beside
it must show exactly those bytes as black and white, and SCREEN.png (the <png=...> of the plot
while it was shown) must agree with the ink: black on the screen is paper, every other colour
is ink. The exceptions are the colours named RRGGBB, the colours of dashed curves: their gaps
are drawn in a colour that looks like the curve on the screen but prints no ink, so there a
pixel may be paper, and the share of paper among that colour's pixels must lie in LOW..HIGH.
"""
import os
import sys

# The helpers beside this file; no byte-code left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_pixels  # noqa: E402

INK, PAPER, BLACK = 0, 255, 0x000000


def read_grab(raw_path):
    """(width, height, bytes) of GRAB<n>.RAW, sized by the GRAB<n>.BIF beside it."""
    fields = {}
    with open(raw_path[:-4] + ".BIF", "rb") as f:
        for line in f.read().decode("ascii").split("\r\n"):
            parts = line.split()
            if len(parts) == 2:
                fields[parts[0]] = parts[1]
    with open(raw_path, "rb") as f:
        return int(fields["width"]), int(fields["height"]), f.read()


def check(raw_path, screen_path, dashed):
    faults = []
    width, height, raw = read_grab(raw_path)
    if len(raw) != width * height:
        return ["%s holds %d bytes, not %d x %d" % (raw_path, len(raw), width, height)]
    others = set(raw) - {INK, PAPER}
    if others:
        faults.append("%s holds bytes other than 0 and 255: %s" % (raw_path, sorted(others)[:5]))

    grab_picture = png_pixels.read_png(raw_path[:-4] + ".PNG")
    if (grab_picture.width, grab_picture.height) != (width, height):
        faults.append("the grab's PNG is %dx%d" % (grab_picture.width, grab_picture.height))
    else:
        grey = [b << 16 | b << 8 | b for b in raw]
        wrong = sum(1 for a, b in zip(grab_picture.pixels, grey) if a != b)
        if wrong:
            faults.append("the grab's PNG differs from the RAW in %d pixels" % wrong)

    screen = png_pixels.read_png(screen_path)
    if (screen.width, screen.height) != (width, height):
        return faults + ["%s is %dx%d, the grab %dx%d" % (screen_path, screen.width, screen.height, width, height)]
    counts = {colour: [0, 0] for colour in dashed}  # pixels, of which paper
    wrong = []
    for i, (colour, byte) in enumerate(zip(screen.pixels, raw)):
        if colour in counts:
            counts[colour][0] += 1
            counts[colour][1] += byte == PAPER
        elif (colour == BLACK) != (byte == PAPER):
            wrong.append(i)
    if wrong:
        x, y = wrong[0] % width, wrong[0] // width
        faults.append("%d pixels where ink and screen disagree, the first at (%d, %d): screen %06X, grab %d"
                      % (len(wrong), x, y, screen.at(x, y), raw[wrong[0]]))
    for colour, (low, high) in dashed.items():
        pixels, paper = counts[colour]
        share = paper / pixels if pixels else -1
        if not low <= share <= high:
            faults.append("colour %06X: %d pixels, %d of them gaps (share %.3f, expected %.2f..%.2f)"
                          % (colour, pixels, paper, share, low, high))
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    dashed = {}
    for spec in argv[2:]:
        colour, share = spec.split("=")
        low, high = share.split("..")
        dashed[int(colour, 16)] = (float(low), float(high))
    faults = check(argv[0], argv[1], dashed)
    for fault in faults:
        print("grab_ink:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
