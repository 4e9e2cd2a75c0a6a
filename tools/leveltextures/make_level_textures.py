#!/usr/bin/env python3
"""Writes the two small pictures that data/config.json's game table names (game.texture_1 and
game.texture_2): data/glow.png, a soft white glow fading out to the edges of 32 x 32 texels, and
data/noise.png, 64 x 64 grey texels of smooth value noise that tiles. The game loads both with
every level and keeps them with the level's other renderer resources; nothing draws them, so
they are kept small. The output is the same on every run.

Run from the repository root:  python3 tools/leveltextures/make_level_textures.py
"""

import math
import struct
import zlib

GLOW_SIZE = 32
NOISE_SIZE = 64
NOISE_CELLS = 8  # lattice cells across the noise tile
NOISE_SEED = 20261212


def write_png(path, width, height, channels, rows):
    """rows: one bytes object of width * channels texels per row, top row first."""
    colour_type = {1: 0, 4: 6}[channels]

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def glow_rows():
    """White, its alpha falling off with the distance from the middle as the display's glow does."""
    middle = (GLOW_SIZE - 1) / 2.0
    rows = []
    for y in range(GLOW_SIZE):
        row = bytearray()
        for x in range(GLOW_SIZE):
            distance = math.hypot(x - middle, y - middle) / (GLOW_SIZE / 2.0)
            alpha = math.exp(-4.0 * distance * distance) * max(0.0, 1.0 - distance)
            row += bytes((255, 255, 255, round(255 * alpha)))
        rows.append(bytes(row))
    return rows


def lattice_value(x, y):
    """A repeatable value in [0, 1) for a lattice point, wrapped so that the tile repeats."""
    x %= NOISE_CELLS
    y %= NOISE_CELLS
    h = (x * 374761393 + y * 668265263 + NOISE_SEED) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def noise_rows():
    """Lattice values eased between their corners (smoothstep), grey from 0 to 255."""
    step = NOISE_SIZE // NOISE_CELLS
    rows = []
    for y in range(NOISE_SIZE):
        row = bytearray()
        for x in range(NOISE_SIZE):
            cx, fx = divmod(x, step)
            cy, fy = divmod(y, step)
            u = (fx / step) ** 2 * (3 - 2 * fx / step)
            v = (fy / step) ** 2 * (3 - 2 * fy / step)
            top = lattice_value(cx, cy) * (1 - u) + lattice_value(cx + 1, cy) * u
            bottom = lattice_value(cx, cy + 1) * (1 - u) + lattice_value(cx + 1, cy + 1) * u
            row.append(round(255 * (top * (1 - v) + bottom * v)))
        rows.append(bytes(row))
    return rows


def main():
    write_png("data/glow.png", GLOW_SIZE, GLOW_SIZE, 4, glow_rows())
    write_png("data/noise.png", NOISE_SIZE, NOISE_SIZE, 1, noise_rows())


if __name__ == "__main__":
    main()
