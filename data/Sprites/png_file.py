"""The PNG encoding the picture scripts share: an 8-bit RGBA square, rows unfiltered, deflated."""
import struct
import zlib


def encode(size, pixel):
    """PNG bytes of a size x size picture; pixel(x, y) gives (r, g, b, a) as ints in 0..255."""
    rows = b"".join(b"\x00" + bytes(v for x in range(size) for v in pixel(x, y)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
