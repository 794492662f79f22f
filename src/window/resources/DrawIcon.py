#!/usr/bin/env python3
"""Draws the program's icon MAINICON.png: 32 x 32 pixels, 16 colours (a 4-bit palette PNG).

A page of a thread (ruled lines of posts under a numbered header) on a blue tile, with a
breeze of three curved strokes at its corner. Run it to regenerate the picture beside it.
"""
import pathlib
import struct
import zlib

SIZE = 32
PALETTE = [
    (0, 0, 0),        # 0 transparent
    (32, 52, 104),    # 1 tile, dark blue
    (52, 86, 160),    # 2 tile, light edge
    (250, 250, 246),  # 3 paper
    (200, 204, 214),  # 4 paper shadow
    (110, 118, 140),  # 5 text lines
    (208, 48, 48),    # 6 header number, red
    (120, 200, 236),  # 7 breeze, light cyan
    (70, 150, 210),   # 8 breeze, mid blue
] + [(0, 0, 0)] * 7


def draw():
    px = [[0] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c

    # Tile with cut corners.
    rect(1, 1, 30, 30, 1)
    for x, y in [(1, 1), (30, 1), (1, 30), (30, 30)]:
        px[y][x] = 0
    rect(2, 1, 29, 1, 2)
    rect(1, 2, 1, 29, 2)
    # Page with a shadow.
    rect(8, 6, 26, 27, 4)
    rect(6, 4, 24, 25, 3)
    # Header: a red post number and a rule.
    rect(8, 6, 11, 8, 6)
    rect(13, 7, 22, 7, 5)
    # Post lines.
    for y, end in [(11, 22), (13, 19), (16, 22), (18, 21), (21, 17)]:
        rect(8, y, end, y, 5)
    # Breeze strokes at the lower right.
    for x, y, c in [(19, 22, 8), (20, 22, 8), (21, 21, 8), (22, 21, 8), (23, 21, 8),
                    (24, 22, 8), (24, 23, 8), (23, 24, 8),
                    (17, 25, 7), (18, 25, 7), (19, 25, 7), (20, 24, 7), (21, 24, 7),
                    (22, 24, 7), (25, 25, 7), (26, 26, 7), (25, 27, 7), (24, 27, 7),
                    (20, 27, 7), (21, 27, 7), (22, 27, 7), (23, 27, 7)]:
        px[y][x] = c
    return px


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(px):
    raw = b""
    for row in px:
        raw += b"\x00" + bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
            + chunk(b"tRNS", b"\x00")
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = pathlib.Path(__file__).with_name("MAINICON.png")
    out.write_bytes(png(draw()))
    print(out)
