#!/usr/bin/env python3
"""Pixels of PNG files, with the standard library only (zlib + struct).

Pictures are compared by their decoded pixels, never by their bytes, so another zlib or
another PNG encoder writing the same picture still compares equal.

As a module: read_png(path) -> Picture; Picture.at(x, y) is 0xRRGGBB.
As a program:
  png_pixels.py same ACTUAL.png REFERENCE.png   exit 0 when the pixels are equal; otherwise
                                                says where they differ and exits 1
  png_pixels.py size FILE.png                   prints "WIDTH HEIGHT"
  png_pixels.py colours FILE.png                prints each colour and its pixel count
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Colour type -> samples a pixel: grey, RGB, palette index, grey + alpha, RGBA.
SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(Exception):
    pass


class Picture:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # row-major, top row first, 0xRRGGBB (alpha dropped)

    def at(self, x, y):
        return self.pixels[y * self.width + x]


def _chunks(data):
    if data[:8] != SIGNATURE:
        raise PngError("not a PNG file")
    pos = 8
    while pos + 12 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise PngError("bad CRC in chunk " + kind.decode("latin-1"))
        yield kind, body
        pos += 12 + length
        if kind == b"IEND":
            return
    raise PngError("no IEND chunk")


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, height, stride, bpp):
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if len(line) != stride:
            raise PngError("image data too short")
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up_left = previous[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, previous[i], up_left)) & 0xFF
        elif kind != 0:
            raise PngError("unknown filter type %d" % kind)
        rows.append(line)
        previous = line
    return rows


def read_png(path):
    """Decodes an 8-bit, non-interlaced PNG of any colour type."""
    with open(path, "rb") as f:
        data = f.read()
    header = None
    palette = None
    compressed = bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i] << 16 | body[i + 1] << 8 | body[i + 2] for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in SAMPLES or interlace != 0:
        raise PngError("unsupported PNG: depth %d, colour type %d, interlace %d" % (depth, colour_type, interlace))
    if colour_type == 3 and palette is None:
        raise PngError("palette image without PLTE")
    bpp = SAMPLES[colour_type]
    rows = _unfilter(zlib.decompress(bytes(compressed)), height, width * bpp, bpp)
    pixels = []
    for line in rows:
        if colour_type == 0:
            pixels.extend(v << 16 | v << 8 | v for v in line)
        elif colour_type == 4:
            pixels.extend(v << 16 | v << 8 | v for v in line[0::2])
        elif colour_type == 3:
            pixels.extend(palette[v] for v in line)
        else:
            r, g, b = line[0::bpp], line[1::bpp], line[2::bpp]
            pixels.extend(r[i] << 16 | g[i] << 8 | b[i] for i in range(width))
    return Picture(width, height, pixels)


def differences(actual, reference):
    """Coordinates of the pixels that differ; None when the sizes differ."""
    if (actual.width, actual.height) != (reference.width, reference.height):
        return None
    w = actual.width
    return [(i % w, i // w) for i, (a, b) in enumerate(zip(actual.pixels, reference.pixels)) if a != b]


def _same(actual_path, reference_path):
    actual, reference = read_png(actual_path), read_png(reference_path)
    diff = differences(actual, reference)
    if diff is None:
        print("%s is %dx%d, %s is %dx%d" % (actual_path, actual.width, actual.height,
                                            reference_path, reference.width, reference.height))
        return 1
    if not diff:
        return 0
    xs, ys = [x for x, _ in diff], [y for _, y in diff]
    print("%s differs from %s in %d pixels, within x %d..%d, y %d..%d" % (
        actual_path, reference_path, len(diff), min(xs), max(xs), min(ys), max(ys)))
    for x, y in diff[:10]:
        print("  (%d, %d): %06X, expected %06X" % (x, y, actual.at(x, y), reference.at(x, y)))
    return 1


def main(argv):
    try:
        if len(argv) == 3 and argv[0] == "same":
            return _same(argv[1], argv[2])
        if len(argv) == 2 and argv[0] == "size":
            picture = read_png(argv[1])
            print(picture.width, picture.height)
            return 0
        if len(argv) == 2 and argv[0] == "colours":
            counts = {}
            for p in read_png(argv[1]).pixels:
                counts[p] = counts.get(p, 0) + 1
            for colour, count in sorted(counts.items()):
                print("%06X %d" % (colour, count))
            return 0
    except (OSError, PngError, zlib.error) as error:
        print("png_pixels:", error)
        return 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
