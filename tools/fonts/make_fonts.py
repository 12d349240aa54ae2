#!/usr/bin/env python3
"""Turns Debian's font files into C++ source, so the program needs no font file at run time.

  make_fonts.py bitmap CODEPOINTS HEIGHT NAME OUTPUT.cpp FONT.psf[.gz] [FONT.psf[.gz] ...]
      256 glyphs of 8 x HEIGHT pixels in code page 437 order, one byte a row, the leftmost
      pixel in the top bit. CODEPOINTS has one hexadecimal Unicode code point a line, the
      character that byte 0, 1, ... 255 shows (written by the cp437_codepoints tool from the
      program's own code page table). The glyph of each byte is found through the fonts'
      Unicode tables, the first font that has it winning, so a second font of the same size
      can fill the few characters the first lacks. PSF version 1 and 2, gzipped or not.

  make_fonts.py strokes FONT.jhf NAME OUTPUT.cpp
      The characters 32..126 of a Hershey font in James Hurt's format as pen moves.

Only the standard library is used. Any glyph that cannot be found stops the tool with an
error rather than leaving a silent hole in the font.
"""

import gzip
import pathlib
import struct
import sys

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE_512 = 0x01
PSF1_MODE_HAS_TABLE = 0x06
PSF1_SEPARATOR = 0xFFFF
PSF1_SEQUENCE = 0xFFFE

PSF2_MAGIC = b"\x72\xb5\x4a\x86"
PSF2_HAS_TABLE = 0x01
PSF2_SEPARATOR = 0xFF
PSF2_SEQUENCE = 0xFE

# Byte 0 and the blanks draw nothing whatever the font puts there.
BLANK_CODE_POINTS = {0x0000, 0x0020, 0x00A0}

# Fonts that lack the pointers of bytes 10h and 11h often have the same shape as a triangle.
SAME_SHAPE = {
    0x25BA: (0x25B6, 0x25B8),  # pointer right: triangle right, small triangle right
    0x25C4: (0x25C0, 0x25C2),  # pointer left: triangle left, small triangle left
}


class FontError(Exception):
    pass


def read_font_bytes(path):
    data = pathlib.Path(path).read_bytes()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data


def psf1_glyphs(data):
    """(glyph bitmaps, height, width, {code point: glyph index}) of a PSF version 1 font."""
    mode, height = data[2], data[3]
    count = 512 if mode & PSF1_MODE_512 else 256
    start = 4
    glyphs = [data[start + i * height:start + (i + 1) * height] for i in range(count)]
    table = {}
    if mode & PSF1_MODE_HAS_TABLE:
        pos = start + count * height
        for index in range(count):
            in_sequence = False
            while True:
                if pos + 2 > len(data):
                    raise FontError("Unicode table ends early")
                (value,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if value == PSF1_SEPARATOR:
                    break
                if value == PSF1_SEQUENCE:
                    in_sequence = True  # combining sequences are not single characters
                elif not in_sequence:
                    table.setdefault(value, index)
    return glyphs, height, 8, table


def decode_utf8_run(raw):
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError as error:
        raise FontError("malformed UTF-8 in the Unicode table") from error


def psf2_glyphs(data):
    """(glyph bitmaps, height, width, {code point: glyph index}) of a PSF version 2 font."""
    if len(data) < 32:
        raise FontError("PSF2 header is cut short")
    _, _, header_size, flags, count, glyph_size, height, width = struct.unpack_from("<4sIIIIIII", data)
    row_bytes = (width + 7) // 8
    if glyph_size != row_bytes * height:
        raise FontError("PSF2 glyph size does not match its width and height")
    glyphs = [data[header_size + i * glyph_size:header_size + (i + 1) * glyph_size] for i in range(count)]
    table = {}
    if flags & PSF2_HAS_TABLE:
        pos = header_size + count * glyph_size
        for index in range(count):
            end = data.find(bytes([PSF2_SEPARATOR]), pos)
            if end < 0:
                raise FontError("Unicode table ends early")
            entry = data[pos:end]
            pos = end + 1
            singles = entry.split(bytes([PSF2_SEQUENCE]))[0]
            for char in decode_utf8_run(singles):
                table.setdefault(ord(char), index)
    return glyphs, height, width, table


def read_psf(path):
    data = read_font_bytes(path)
    if data[:2] == PSF1_MAGIC:
        font = psf1_glyphs(data)
    elif data[:4] == PSF2_MAGIC:
        font = psf2_glyphs(data)
    else:
        raise FontError(f"{path} is not a PSF font")
    glyphs, height, width, table = font
    if any(len(g) != len(glyphs[0]) for g in glyphs):
        raise FontError(f"{path}: the glyph data is cut short")
    if not table:
        raise FontError(f"{path} has no Unicode table, so its glyphs cannot be placed")
    return font


def read_codepoints(path):
    points = [int(line, 16) for line in pathlib.Path(path).read_text().split()]
    if len(points) != 256:
        raise FontError(f"{path} must list 256 code points, it lists {len(points)}")
    return points


def usable_glyphs(font, wanted):
    """{code point: bitmap} of the wanted code points that the font draws with a glyph of
    their own. Some fonts stand one glyph in for several characters (═ drawn as ─) or keep
    an empty glyph; such a glyph is left for a later font to supply."""
    glyphs, _, _, table = font
    users = {}
    for point in wanted:
        if point in table:
            users.setdefault(table[point], []).append(point)
    return {
        point: bytes(glyphs[index])
        for index, points in users.items()
        for point in points
        if len(points) == 1 and any(glyphs[index])
    }


def cp437_bitmaps(font_paths, codepoints_path, height):
    fonts = [read_psf(path) for path in font_paths]
    for path, (_, font_height, width, _) in zip(font_paths, fonts):
        if width != 8 or font_height != height:
            raise FontError(f"{path} is {width} x {font_height}, not 8 x {height}")
    points = read_codepoints(codepoints_path)
    # Each character may also be found under a same-shape stand-in.
    wanted = {p for point in points for p in (point,) + SAME_SHAPE.get(point, ())}
    wanted -= BLANK_CODE_POINTS
    usable = [usable_glyphs(font, wanted) for font in fonts]
    rows = []
    missing = []
    for byte, point in enumerate(points):
        if point in BLANK_CODE_POINTS:
            rows.append(bytes(height))
            continue
        glyph = next((font[p] for p in (point,) + SAME_SHAPE.get(point, ()) for font in usable if p in font), None)
        if glyph is None:
            missing.append(f"{byte:02X} (U+{point:04X})")
        rows.append(glyph)
    if missing:
        raise FontError("no font given has a glyph of its own for " + ", ".join(missing))
    return rows


def parse_jhf(path):
    """{character: (left, right, [(x, y) or None for pen up])} of the first 95 glyphs."""
    lines = pathlib.Path(path).read_text(encoding="ascii").splitlines()
    records = []
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip():
            continue
        pairs = int(line[5:8])
        body = line[8:]
        # A long glyph may go on over the following lines.
        while len(body) < 2 * pairs and i < len(lines):
            body += lines[i]
            i += 1
        if len(body) < 2 * pairs:
            raise FontError(f"{path}: glyph {len(records)} is cut short")
        records.append(body[:2 * pairs])
    if len(records) < 95:
        raise FontError(f"{path} holds {len(records)} glyphs, fewer than the 95 of ASCII")

    glyphs = {}
    for offset, body in enumerate(records[:95]):
        coords = [(ord(body[k]) - ord("R"), ord(body[k + 1]) - ord("R")) for k in range(0, len(body), 2)]
        (left, right), points = coords[0], coords[1:]
        moves = [None if body[2 + 2 * n:4 + 2 * n] == " R" else point for n, point in enumerate(points)]
        glyphs[32 + offset] = (left, right, moves)
    return glyphs


def stroke_moves(left, points):
    """Pen moves (x, y, pen_down) with x from the glyph's left bound: a move after a pen-up
    (or the first) is pen up, the rest draw."""
    moves = []
    pen_down = False
    for point in points:
        if point is None:
            pen_down = False
            continue
        moves.append((point[0] - left, point[1], pen_down))
        pen_down = True
    return moves


def write_bitmap_source(font_paths, codepoints_path, height, name, output):
    rows = cp437_bitmaps(font_paths, codepoints_path, int(height))
    sources = " and ".join(pathlib.Path(p).name for p in font_paths)
    out = [
        "// Generated by tools/fonts/make_fonts.py at build time; do not edit.\n",
        f"// 8 x {height} code page 437 glyphs, converted from {sources}.\n",
        "#include <cstdint>\n\n",
    ]
    out.append("namespace fonts::generated {\n\n")
    out.append(f"extern const std::uint8_t {name}[256][{height}];\n")
    out.append(f"const std::uint8_t {name}[256][{height}] = {{\n")
    for byte, glyph in enumerate(rows):
        out.append("    {" + ", ".join(f"0x{b:02X}" for b in glyph) + f"}},  // {byte:02X}\n")
    out.append("};\n\n}  // namespace fonts::generated\n")
    pathlib.Path(output).write_text("".join(out))


HERSHEY_ACKNOWLEDGEMENT = (
    "// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
    "// U. S. National Bureau of Standards. The format of the Font data in this distribution\n"
    "// was originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive,\n"
    "// Billerica, MA 01821.\n"
)


def write_stroke_source(font_path, name, output):
    glyphs = parse_jhf(font_path)
    all_y = [p[1] for _, _, pts in glyphs.values() for p in pts if p is not None]
    top, bottom = min(all_y), max(all_y)
    # The font states no baseline: it is where the capital H stands.
    baseline = max(p[1] for p in glyphs[ord("H")][2] if p is not None)
    out = [
        "// Generated by tools/fonts/make_fonts.py at build time; do not edit.\n",
        f"// Stroked characters 32..126, converted from {pathlib.Path(font_path).name}.\n",
        HERSHEY_ACKNOWLEDGEMENT,
    ]
    out.append('#include "fonts/stroke_font_data.h"\n\n')
    out.append("namespace fonts::generated {\n\nnamespace {\n\n")
    out.append("// x from the left edge of the character, y down from the top of the tallest one.\n")
    out.append(f"constexpr StrokeMove moves[] = {{\n")
    starts = []
    count = 0
    for code in range(32, 127):
        left, right, points = glyphs[code]
        moves = stroke_moves(left, points)
        starts.append((count, len(moves), right - left))
        text = ", ".join(f"{{{x}, {y - top}, {'true' if down else 'false'}}}" for x, y, down in moves)
        out.append(f"    {text}{',' if text else ''}  // {code} {chr(code)!r}\n")
        count += len(moves)
    if count == 0:
        raise FontError(f"{font_path} has no strokes at all")
    out.append("};\n\n}  // namespace\n\n")
    out.append(f"extern const StrokeFontData {name};\n")
    out.append(f"const StrokeFontData {name}{{\n")
    out.append(f"    moves,\n    {bottom - top},  // height\n    {baseline - top},  // baseline\n    {{{{\n")
    for code, (start, length, advance) in zip(range(32, 127), starts):
        out.append(f"        {{{start}, {length}, {advance}}},  // {code}\n")
    out.append("    }},\n};\n\n}  // namespace fonts::generated\n")
    pathlib.Path(output).write_text("".join(out))


def main(argv):
    try:
        if len(argv) >= 7 and argv[1] == "bitmap":
            _, _, codepoints, height, name, output, *fonts = argv
            write_bitmap_source(fonts, codepoints, height, name, output)
        elif len(argv) == 5 and argv[1] == "strokes":
            _, _, font, name, output = argv
            write_stroke_source(font, name, output)
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (OSError, ValueError, FontError) as error:
        print(f"make_fonts.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
