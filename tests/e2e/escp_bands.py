#!/usr/bin/env python3
"""An independent encoder of the printer dump, to check the printer's bytes exactly.

The program prints a plot as Epson ESC/P bit-image bands. This encoder is written from the
band table and the band algorithm alone, and is fed with the ink map of the same plot, taken
from a grab (GRAB<n>.RAW: one byte a pixel, 0 = ink, 255 = paper).

  escp_bands.py PRINTER_FILE CARD:PINS:RAW_FILE:BANDS ...

One CARD:PINS:RAW_FILE:BANDS per copy the printer file holds, in order: the card (1..7) and
pins (8 or 24) the copy was made with, the grab of the same plot (its .BIF beside it gives the
size) and how many bands the copy must have. Every copy is checked band by band against the
encoder (every header, every column byte, the closing CR LF); the file must hold nothing else. Independently of the ink map, the actual bytes must show the row repeat (pins
that share a screen row fire together) and blank pins below the screen.
"""
import os
import sys

# The helpers beside this file; no byte-code left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import grab_ink  # noqa: E402

ESC = 0x1B

# (pins, card) -> (rows repeated, band header); 8 pins on card 5 has two passes a band.
HEADER_90_DPI_8 = bytes([ESC, 0x4A, 0x17, ESC, 0x24, 0x14, 0x00, ESC, 0x2A, 0x06, 0x80, 0x02])
HEADER_80_DPI_8 = bytes([ESC, 0x4A, 0x17, ESC, 0x24, 0x01, 0x00, ESC, 0x2A, 0x04, 0x80, 0x02])
HEADER_800_FIRST = bytes([ESC, 0x4A, 0x16, ESC, 0x24, 0x23, 0x00, ESC, 0x2A, 0x01, 0x20, 0x03])
HEADER_800_SECOND = bytes([ESC, 0x4A, 0x01, ESC, 0x24, 0x23, 0x00, ESC, 0x2A, 0x01, 0x20, 0x03])
HEADER_720_8 = bytes([ESC, 0x4A, 0x17, ESC, 0x24, 0x01, 0x00, ESC, 0x2A, 0x06, 0xD0, 0x02])
HEADER_90_DPI_24 = bytes([ESC, 0x4A, 0x17, ESC, 0x24, 0x14, 0x00, ESC, 0x2A, 0x26, 0x80, 0x02])
HEADER_800_24 = bytes([ESC, 0x4A, 0x17, ESC, 0x24, 0x23, 0x00, ESC, 0x2A, 0x21, 0x20, 0x03])
HEADER_720_24 = bytes([ESC, 0x4A, 0x17, ESC, 0x24, 0x01, 0x00, ESC, 0x2A, 0x26, 0xD0, 0x02])

LAYOUTS = {
    (8, 1): (2, HEADER_90_DPI_8), (8, 2): (2, HEADER_90_DPI_8),
    (8, 3): (1, HEADER_90_DPI_8), (8, 6): (1, HEADER_90_DPI_8),
    (8, 4): (1, HEADER_80_DPI_8),
    (8, 5): (1, HEADER_800_FIRST),
    (8, 7): (1, HEADER_720_8),
    (24, 1): (6, HEADER_90_DPI_24), (24, 2): (6, HEADER_90_DPI_24),
    (24, 3): (3, HEADER_90_DPI_24), (24, 6): (3, HEADER_90_DPI_24),
    (24, 4): (2, HEADER_90_DPI_24),
    (24, 5): (2, HEADER_800_24),
    (24, 7): (3, HEADER_720_24),
}


class InkMap:
    """The grab of a plot: ink(x, row) for the rows of the screen."""

    def __init__(self, raw, width, height):
        if len(raw) != width * height:
            raise ValueError("%d bytes for %d x %d pixels" % (len(raw), width, height))
        if set(raw) - {0, 255}:
            raise ValueError("bytes other than 0 and 255")
        self.width, self.height, self.raw = width, height, raw

    def ink(self, x, row):
        return row < self.height and self.raw[row * self.width + x] == 0


def read_ink(raw_path):
    width, height, raw = grab_ink.read_grab(raw_path)
    return InkMap(raw, width, height)


def pass_bytes(ink, header, pins, row_of_pin):
    """One pass: the header, then for each column the pins top first, eight to a byte, the top
    pin of each byte in bit 7."""
    out = bytearray(header)
    for x in range(ink.width):
        for group in range(pins // 8):
            byte = 0
            for bit in range(8):
                if ink.ink(x, row_of_pin(group * 8 + bit)):
                    byte |= 0x80 >> bit
            out.append(byte)
    return bytes(out)


def encode_bands(ink, card, pins):
    """The passes of one copy, top of the page first, without the closing CR LF."""
    repeat, header = LAYOUTS[(pins, card)]
    passes = []
    if (pins, card) == (8, 5):
        # first_row counts pairs of screen rows: even rows, a feed of 1/216 inch, odd rows.
        first_row = 0
        while first_row < 300:
            passes.append(pass_bytes(ink, HEADER_800_FIRST, 8, lambda p: 2 * (first_row + p)))
            passes.append(pass_bytes(ink, HEADER_800_SECOND, 8, lambda p: 2 * (first_row + p) + 1))
            first_row += 8
        return passes
    first_row = 0
    while first_row < ink.height:
        passes.append(pass_bytes(ink, header, pins, lambda p: first_row + p // repeat))
        first_row += pins // repeat
    return passes


def pins_of_column(data, pins):
    """The pins of one column's bytes, top pin first, as booleans."""
    return [bool(data[p // 8] & (0x80 >> (p % 8))) for p in range(pins)]


def structure_faults(passes, ink, card, pins):
    """What the actual passes get wrong regardless of the picture: pins that show one screen
    row must agree, pins below the screen must be blank."""
    repeat, _ = LAYOUTS[(pins, card)]
    two_passes = (pins, card) == (8, 5)
    faults = []
    for index, data in enumerate(passes):
        body = data[12:]
        if two_passes:
            first_pair = (index // 2) * 8
            rows = [2 * (first_pair + p) + index % 2 for p in range(8)]
        else:
            rows = [index * (pins // repeat) + p // repeat for p in range(pins)]
        step = pins // 8
        for x in range(ink.width):
            column = pins_of_column(body[x * step:(x + 1) * step], pins)
            for p in range(pins):
                if rows[p] >= ink.height and column[p]:
                    faults.append("pass %d, column %d: pin %d fires below the screen" % (index, x, p))
                if p % repeat and column[p] != column[p - p % repeat]:
                    faults.append("pass %d, column %d: pin %d differs from the pins of its row" % (index, x, p))
            if len(faults) > 5:
                return faults
    return faults


def check_copy(data, pos, card, pins, ink, bands):
    """Checks the copy that starts at data[pos:]; returns (faults, position after it)."""
    two_passes = (pins, card) == (8, 5)
    _, header = LAYOUTS[(pins, card)]
    headers = [HEADER_800_FIRST, HEADER_800_SECOND] if two_passes else [header]
    pass_length = 12 + ink.width * pins // 8

    def name(index):
        return "band %d pass %d" % (index // 2, index % 2 + 1) if two_passes else "band %d" % index

    # The actual passes, cut by their length, each under the header the table gives.
    actual = []
    for index in range(bands * len(headers)):
        got = data[pos:pos + pass_length]
        if got[:12] != headers[index % len(headers)]:
            return ["%s (offset %d of the file) begins %s, expected the header %s" % (
                name(index), pos, got[:12].hex(" ") or "at the end of the file", headers[index % len(headers)].hex(" "))], pos
        if len(got) != pass_length:
            return ["the file ends inside %s" % name(index)], pos
        actual.append(got)
        pos += pass_length
    if data[pos:pos + 2] != b"\r\n":
        return ["after %d bands (offset %d) comes %s, expected CR LF" % (bands, pos, data[pos:pos + 14].hex(" "))], pos
    faults = structure_faults(actual, ink, card, pins)

    expected = encode_bands(ink, card, pins)
    if len(expected) != len(actual):
        faults.append("the encoder makes %d passes, the case expects %d" % (len(expected), len(actual)))
    for index, (got, want) in enumerate(zip(actual, expected)):
        if got != want:
            where = next(i for i in range(len(want)) if got[i] != want[i])
            column, pin_byte = divmod(where - 12, pins // 8)
            faults.append("%s, column %d, byte %d: %02x, expected %02x" % (
                name(index), column, pin_byte, got[where], want[where]))
            break
    return faults, pos + 2


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    with open(argv[0], "rb") as f:
        data = f.read()
    pos = 0
    failed = False
    for number, spec in enumerate(argv[1:]):
        card, pins, raw_path, bands = spec.split(":")
        ink = read_ink(raw_path)
        faults, pos = check_copy(data, pos, int(card), int(pins), ink, int(bands))
        for fault in faults:
            print("copy %d (card %s, %s pins): %s" % (number, card, pins, fault))
        if faults:
            return 1
    if pos != len(data):
        print("%d bytes after the last copy" % (len(data) - pos))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
