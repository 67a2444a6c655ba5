#!/usr/bin/env python3
"""Cuts a rectangle out of an X window dump (xwd, 24 or 32 bits a pixel) into a PNG,
taking every step-th pixel of every step-th row.

    xwd-to-png.py DUMP PNG X Y WIDTH HEIGHT STEP
"""
import struct
import sys
import zlib


def convert(src, dst, x0, y0, width, height, step):
    data = open(src, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, byte_order = fields[0], fields[7]
    bits_per_pixel, bytes_per_line, ncolours = fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"{src}: {bits_per_pixel} bits a pixel, only 24 or 32 are read")
    n = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    pixels = header_size + ncolours * 12
    xs, ys = range(x0, x0 + width, step), range(y0, y0 + height, step)
    rows = []
    for y in ys:
        row = bytearray([0])  # no filter
        base = pixels + y * bytes_per_line
        for x in xs:
            v = int.from_bytes(data[base + n * x:base + n * x + n], order)
            row += bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255))
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(xs), len(ys), 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b"")
    open(dst, "wb").write(png)


if __name__ == "__main__":
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    a = sys.argv
    convert(a[1], a[2], *(int(v) for v in a[3:8]))
