"""Writers for Windows icon (ICO) and cursor (CUR) files with palette images.

PIL only writes 32-bit icons, so the 4- and 8-bit images with an AND mask are packed here by hand: each
image is a BITMAPINFOHEADER, its palette, the colour (XOR) bits and the 1-bit transparency (AND) mask, rows
bottom-up and padded to 4 bytes, with the header's height doubled to cover both bitmaps.
"""

import struct


class PaletteImage:
    """A width x height grid of palette indices, with None marking transparent pixels."""

    def __init__(self, width, height, palette, pixels, bits=None):
        if len(pixels) != width * height:
            raise ValueError("pixel count does not match the size")
        self.bits = bits
        self.width = width
        self.height = height
        self.palette = list(palette)  # (r, g, b) tuples
        self.pixels = list(pixels)

    def bit_count(self):
        if self.bits is not None:
            return self.bits
        return 4 if len(self.palette) <= 16 else 8


def _row_stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def _pack_row(indices, bits, stride):
    out = bytearray(stride)
    per_byte = 8 // bits
    for x, value in enumerate(indices):
        shift = 8 - bits * (x % per_byte + 1)
        out[x // per_byte] |= (value & ((1 << bits) - 1)) << shift
    return bytes(out)


def dib_bytes(image):
    """The DIB stored for one image of an ICO or CUR file."""
    bits = image.bit_count()
    colours = 1 << bits
    palette = image.palette + [(0, 0, 0)] * (colours - len(image.palette))
    header = struct.pack(
        "<IiiHHIIiiII", 40, image.width, image.height * 2, 1, bits, 0, 0, 0, 0, colours, 0)
    body = bytearray(header)
    for r, g, b in palette:
        body += bytes((b, g, r, 0))
    colour_stride = _row_stride(image.width, bits)
    mask_stride = _row_stride(image.width, 1)
    rows = [image.pixels[y * image.width:(y + 1) * image.width] for y in range(image.height)]
    for row in reversed(rows):
        # Transparent pixels carry colour 0 so that the AND/XOR pair leaves the screen as it is.
        body += _pack_row([0 if p is None else p for p in row], bits, colour_stride)
    for row in reversed(rows):
        body += _pack_row([1 if p is None else 0 for p in row], 1, mask_stride)
    return bytes(body)


def _directory(kind, entries):
    """kind 1 is an icon, 2 a cursor; entries are (image, field4, field6, dib)."""
    out = bytearray(struct.pack("<HHH", 0, kind, len(entries)))
    offset = 6 + 16 * len(entries)
    for image, field4, field6, dib in entries:
        colour_count = len(image.palette) if image.bit_count() == 4 else 0
        out += struct.pack("<BBBBHHII", image.width % 256, image.height % 256, colour_count, 0, field4,
                           field6, len(dib), offset)
        offset += len(dib)
    for _, _, _, dib in entries:
        out += dib
    return bytes(out)


def ico_bytes(images):
    """An icon file holding the given images, in order."""
    return _directory(1, [(im, 1, im.bit_count(), dib_bytes(im)) for im in images])


def cur_bytes(image, hot_x, hot_y):
    """A cursor file holding one image; the directory's planes/bit-count fields carry the hot spot."""
    return _directory(2, [(image, hot_x, hot_y, dib_bytes(image))])
