"""Writers for Windows icon (ICO) and cursor (CUR) files with palette images.

PIL only writes 32-bit icons, so the 4- and 8-bit images with an AND mask are packed here by hand: each
image is a BITMAPINFOHEADER, its palette, the colour (XOR) bits and the 1-bit transparency (AND) mask, rows
bottom-up and padded to 4 bytes, with the header's height doubled to cover both bitmaps.
"""

import io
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


def _black_index(image, colours):
    """The palette entry that is black, added in a free entry when the palette has none."""
    if (0, 0, 0) in image.palette:
        return image.palette.index((0, 0, 0)), image.palette
    if len(image.palette) >= colours:
        raise ValueError("no black in a full palette: keep one entry free")
    return len(image.palette), image.palette + [(0, 0, 0)]


def dib_bytes(image):
    """The DIB stored for one image of an ICO or CUR file."""
    bits = image.bit_count()
    colours = 1 << bits
    black, palette = _black_index(image, colours)
    palette = palette + [(0, 0, 0)] * (colours - len(palette))
    header = struct.pack(
        "<IiiHHIIiiII", 40, image.width, image.height * 2, 1, bits, 0, 0, 0, 0, colours, 0)
    body = bytearray(header)
    for r, g, b in palette:
        body += bytes((b, g, r, 0))
    colour_stride = _row_stride(image.width, bits)
    mask_stride = _row_stride(image.width, 1)
    rows = [image.pixels[y * image.width:(y + 1) * image.width] for y in range(image.height)]
    for row in reversed(rows):
        # Transparent pixels carry black, so that the AND/XOR pair leaves the screen as it is.
        body += _pack_row([black if p is None else p for p in row], bits, colour_stride)
    for row in reversed(rows):
        body += _pack_row([1 if p is None else 0 for p in row], 1, mask_stride)
    return bytes(body)


def rgba_dib_bytes(rgba):
    """The 32-bit DIB of an RGBA picture (PIL image): colour with its alpha, and an AND mask set where
    the picture is fully clear, whose colour is black, for the systems that draw with the mask."""
    width, height = rgba.size
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    body = bytearray(header)
    pixels = list(rgba.getdata())
    rows = [pixels[y * width:(y + 1) * width] for y in range(height)]
    for row in reversed(rows):
        for r, g, b, a in row:
            body += bytes((0, 0, 0, 0)) if a == 0 else bytes((b, g, r, a))
    mask_stride = _row_stride(width, 1)
    for row in reversed(rows):
        body += _pack_row([1 if p[3] == 0 else 0 for p in row], 1, mask_stride)
    return bytes(body)


def _directory(kind, entries):
    """kind 1 is an icon, 2 a cursor; entries are (width, height, colour count, field4, field6, data)."""
    out = bytearray(struct.pack("<HHH", 0, kind, len(entries)))
    offset = 6 + 16 * len(entries)
    for width, height, colour_count, field4, field6, data in entries:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, colour_count, 0, field4, field6,
                           len(data), offset)
        offset += len(data)
    for entry in entries:
        out += entry[5]
    return bytes(out)


def _palette_entry(image, field4, field6):
    colour_count = len(image.palette) if image.bit_count() == 4 else 0
    return (image.width, image.height, colour_count, field4, field6, dib_bytes(image))


def ico_bytes(images):
    """An icon file holding the given palette images, in order."""
    return _directory(1, [_palette_entry(im, 1, im.bit_count()) for im in images])


def sized_ico_bytes(palette_images, rgba_images, png_from=256):
    """An icon file with palette images first, then one 32-bit image for each RGBA picture (PIL);
    those of png_from pixels and more are stored as PNG, as Windows Vista and later read them."""
    entries = [_palette_entry(im, 1, im.bit_count()) for im in palette_images]
    for rgba in rgba_images:
        if rgba.width >= png_from:
            stream = io.BytesIO()
            rgba.save(stream, "PNG", optimize=True)
            data = stream.getvalue()
        else:
            data = rgba_dib_bytes(rgba)
        entries.append((rgba.width, rgba.height, 0, 1, 32, data))
    return _directory(1, entries)


def cur_bytes(image, hot_x, hot_y):
    """A cursor file holding one image; the directory's planes/bit-count fields carry the hot spot."""
    return _directory(2, [_palette_entry(image, hot_x, hot_y)])
