#!/usr/bin/env python3
"""Draws the program's icon and writes it as a multi-size .ico (16 to 256 px).

The picture: a blue rounded tile with three rising bars and a trend line.
Every size is drawn from the same shapes with 4x4 supersampling, so the file
is the same bytes on every run. Usage: make-icon.py [OUT.ico]
"""
import struct
import sys
import zlib

SIZES = [16, 20, 24, 32, 40, 48, 64, 128, 256]
SAMPLES = 4  # per axis and pixel

# Shapes in a 0..1 square, y downwards; colour_at lets later ones cover earlier ones.
TILE = (0.03, 0.03, 0.97, 0.97, 0.18)
BARS = [
    (0.20, 0.58, 0.34, 0.80),
    (0.43, 0.44, 0.57, 0.80),
    (0.66, 0.28, 0.80, 0.80),
]
TREND = [(0.18, 0.50), (0.42, 0.36), (0.58, 0.42), (0.84, 0.16)]
TREND_WIDTH = 0.07


def in_rounded_rect(x, y, rect):
    left, top, right, bottom, radius = rect
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_rect(x, y, rect):
    left, top, right, bottom = rect
    return left <= x <= right and top <= y <= bottom


def near_polyline(x, y, points, width):
    half = width / 2
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
        t = min(max(t, 0.0), 1.0)
        if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
            return True
    return False


def colour_at(x, y):
    """The colour (r, g, b, a) of the picture at a point, or None outside it."""
    if not in_rounded_rect(x, y, TILE):
        return None
    if near_polyline(x, y, TREND, TREND_WIDTH):
        return (255, 196, 40)
    for bar in BARS:
        if in_rect(x, y, bar):
            return (236, 244, 255)
    # The tile darkens from top to bottom.
    shade = y
    return (int(34 + 10 * (1 - shade)), int(92 + 40 * (1 - shade)), int(170 + 50 * (1 - shade)))


def render(size):
    """Rows of (r, g, b, a) pixels, top row first: the covered samples' mean colour and the
    covered share as alpha."""
    rows = []
    total = SAMPLES * SAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                  (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / covered), round(g / covered), round(b / covered),
                            round(255 * covered / total)))
        rows.append(row)
    return rows


def png_bytes(rows):
    size = len(rows)
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib_bytes(rows):
    """A 32-bit bottom-up DIB with its AND mask, as icon entries hold them."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def ico_bytes(images):
    """images: list of (size, entry bytes)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + entries + b"".join(data for _, data in images)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "tavren.ico"
    images = []
    for size in SIZES:
        rows = render(size)
        # The big sizes as PNG keep the file small; the small ones as DIBs load everywhere.
        images.append((size, png_bytes(rows) if size >= 128 else dib_bytes(rows)))
    with open(out, "wb") as f:
        f.write(ico_bytes(images))
    if len(sys.argv) > 2:
        with open(sys.argv[2], "wb") as f:
            f.write(png_bytes(render(256)))


if __name__ == "__main__":
    main()
