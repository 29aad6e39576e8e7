"""PNG encoding for the content scripts: 8-bit RGBA, standard library only,
byte-identical on every run."""
import struct
import zlib


def encode_rows(width, height, rows):
    """PNG bytes of `height` RGBA rows, each width * 4 bytes."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def encode(width, height, pixel):
    """PNG bytes of a picture whose pixel(x, y) gives an (r, g, b, a) tuple."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(row)
    return encode_rows(width, height, rows)
