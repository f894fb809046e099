#!/usr/bin/python3
"""Checks the pictures in ui/resources/ against the formats the window needs, reading the bytes directly.

Usage: check_pictures.py [RESOURCE_DIR [PREVIEW_DIR]]
With PREVIEW_DIR, each picture is also written there as a PNG, icons and cursor decoded from their own
bitmaps and masks (so the check does not rest on PIL's reading of them) and scaled up 8 times.
"""

import io
import os
import struct
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "ui", "resources"))

failures = []


def expect(what, actual, wanted):
    status = "ok " if actual == wanted else "BAD"
    if actual != wanted:
        failures.append(what)
    print(f"  {status} {what}: {actual!r}" + ("" if actual == wanted else f" (want {wanted!r})"))


def read_directory(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    entries = []
    for i in range(count):
        w, h, colours, res, f4, f6, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        entries.append(dict(width=w or 256, height=h or 256, colours=colours, field4=f4, field6=f6,
                            size=size, offset=offset))
    return reserved, kind, entries


def decode_dib(data, entry):
    """The image of one directory entry as RGBA, from its colour bits and AND mask."""
    off = entry["offset"]
    hsize, w, h2, planes, bits, compression = struct.unpack_from("<IiiHHI", data, off)
    used = struct.unpack_from("<I", data, off + 32)[0] or (1 << bits)
    h = h2 // 2
    pal_off = off + hsize
    palette = [tuple(data[pal_off + 4 * i + 2 - c] for c in range(3)) for i in range(used)]
    xor_off = pal_off + 4 * used
    stride = ((w * bits + 31) // 32) * 4
    mask_off = xor_off + stride * h
    mstride = ((w + 31) // 32) * 4
    im = Image.new("RGBA", (w, h))
    px = im.load()
    coloured_under_mask = 0
    for row in range(h):
        y = h - 1 - row
        for x in range(w):
            byte = data[xor_off + row * stride + x * bits // 8]
            index = (byte >> (8 - bits - (x * bits) % 8)) & ((1 << bits) - 1)
            transparent = (data[mask_off + row * mstride + x // 8] >> (7 - x % 8)) & 1
            px[x, y] = (0, 0, 0, 0) if transparent else palette[index] + (255,)
            if transparent and palette[index] != (0, 0, 0):
                coloured_under_mask += 1
    info = dict(coloured_under_mask=coloured_under_mask, header=hsize, width=w, height2=h2, planes=planes, bits=bits, compression=compression,
                palette=used, end=mask_off + mstride * h - off)
    return im, info


def check_icon_file(path, kind, wanted, preview, hot_spot=None):
    """wanted: list of bit counts, one per image, all 32x32."""
    data = open(path, "rb").read()
    reserved, file_kind, entries = read_directory(data)
    expect("file type (1 icon, 2 cursor)", file_kind, kind)
    expect("image count", len(entries), len(wanted))
    for i, (entry, bits) in enumerate(zip(entries, wanted)):
        im, info = decode_dib(data, entry)
        expect(f"image {i} size", (entry["width"], entry["height"], info["width"], info["height2"] // 2),
               (32, 32, 32, 32))
        expect(f"image {i} bits per pixel", info["bits"], bits)
        expect(f"image {i} directory colour count", entry["colours"], 16 if bits == 4 else 0)
        expect(f"image {i} BI_RGB, whole DIB inside its entry", (info["compression"], info["end"]),
               (0, entry["size"]))
        expect(f"image {i} black under the mask", info["coloured_under_mask"], 0)
        if kind == 1:
            expect(f"image {i} directory planes/bit count", (entry["field4"], entry["field6"]), (1, bits))
        else:
            expect(f"image {i} hot spot", (entry["field4"], entry["field6"]), hot_spot)
            expect(f"image {i} hot spot pixel opaque", im.getpixel(hot_spot)[3], 255)
        if preview:
            name = os.path.basename(path).replace(".", "_") + f"_{i}.png"
            im.resize((256, 256), Image.NEAREST).save(os.path.join(preview, name))


def check_sized_icon(path, sizes, png_from, preview):
    """The window icon: a 16-colour 32x32 image, then a 32-bit image of each size, the largest as PNG."""
    data = open(path, "rb").read()
    reserved, file_kind, entries = read_directory(data)
    expect("file type (1 icon)", file_kind, 1)
    expect("sizes", [e["width"] for e in entries], [32] + list(sizes))
    first, info = decode_dib(data, entries[0])
    expect("image 0 bits per pixel", info["bits"], 4)
    for entry in entries[1:]:
        size = entry["width"]
        body = data[entry["offset"]:entry["offset"] + entry["size"]]
        expect(f"{size}: planes/bit count", (entry["field4"], entry["field6"]), (1, 32))
        if size >= png_from:
            expect(f"{size}: stored as PNG", body[:8], b"\x89PNG\r\n\x1a\n")
            im = Image.open(io.BytesIO(body))
            expect(f"{size}: PNG size and colour", (im.size, im.mode), ((size, size), "RGBA"))
            continue
        hsize, w, h2, planes, bits = struct.unpack_from("<IiiHH", body, 0)
        expect(f"{size}: 32-bit DIB of its size", (hsize, w, h2, bits), (40, size, 2 * size, 32))
        colour = body[40:40 + 4 * size * size]
        mask_stride = ((size + 31) // 32) * 4
        mask = body[40 + 4 * size * size:]
        expect(f"{size}: DIB and mask fill the entry", len(mask), mask_stride * size)
        clear_not_black = 0
        for row in range(size):
            for x in range(size):
                b, g, r, a = colour[4 * (row * size + x):4 * (row * size + x) + 4]
                masked = (mask[row * mask_stride + x // 8] >> (7 - x % 8)) & 1
                if masked != (a == 0) or (masked and (b, g, r) != (0, 0, 0)):
                    clear_not_black += 1
        expect(f"{size}: mask where clear, black under it", clear_not_black, 0)
    if preview:
        first.resize((256, 256), Image.NEAREST).save(os.path.join(preview, "vexaro_ico_0.png"))


def check_gif(path, size, transparent_white, preview):
    data = open(path, "rb").read()
    expect("signature", data[:6] in (b"GIF87a", b"GIF89a"), True)
    w, h, flags = struct.unpack_from("<HHB", data, 6)
    expect("size", (w, h), size)
    expect("global palette entries", (flags & 0x80 and 2 << (flags & 7)) or 0, 256)
    # A transparent colour can only come from a graphic control extension, ahead of the image, with its
    # flag bit set; walk the blocks up to the first image descriptor.
    pos = 13 + (3 * (2 << (flags & 7)) if flags & 0x80 else 0)
    flagged = False
    while data[pos] == 0x21:
        if data[pos + 1] == 0xF9:
            flagged = flagged or bool(data[pos + 3] & 1)
        pos += 2
        while data[pos]:
            pos += data[pos] + 1
        pos += 1
    expect("first image descriptor found", data[pos], 0x2C)
    expect("graphic control extension marks a transparent colour", flagged, transparent_white)
    im = Image.open(path)
    t = im.info.get("transparency")
    if transparent_white:
        palette = im.getpalette()
        expect("transparent colour", None if t is None else tuple(palette[3 * t:3 * t + 3]), (255, 255, 255))
    else:
        expect("transparent colour", t, None)
    if preview:
        im.convert("RGBA").save(os.path.join(preview, os.path.basename(path).replace(".", "_") + ".png"))


def check_jpeg(path, size, preview):
    data = open(path, "rb").read()
    expect("SOI then JFIF APP0", (data[:2], data[6:11]), (b"\xff\xd8", b"JFIF\0"))
    im = Image.open(path)
    expect("size and colour", (im.size, im.mode), (size, "RGB"))
    if preview:
        im.save(os.path.join(preview, "banner_jpg.png"))


def main(folder, preview):
    if preview:
        os.makedirs(preview, exist_ok=True)
    print("vexaro.ico")
    check_sized_icon(os.path.join(folder, "vexaro.ico"), (16, 20, 24, 32, 40, 48, 64, 256), 256, preview)
    print("vexaro.png")
    png = Image.open(os.path.join(folder, "vexaro.png"))
    expect("format and size", (png.format, png.size), ("PNG", (32, 32)))
    print("hand.cur")
    check_icon_file(os.path.join(folder, "hand.cur"), 2, [4], preview, hot_spot=(12, 1))
    print("globe.ico")
    check_icon_file(os.path.join(folder, "globe.ico"), 1, [4, 8], preview)
    print("tick.gif")
    check_gif(os.path.join(folder, "tick.gif"), (51, 39), True, preview)
    print("korval.gif")
    check_gif(os.path.join(folder, "korval.gif"), (180, 24), False, preview)
    print("banner.jpg")
    check_jpeg(os.path.join(folder, "banner.jpg"), (613, 80), preview)
    print("tick@2x.gif")
    check_gif(os.path.join(folder, "tick@2x.gif"), (102, 78), True, preview)
    print("korval@2x.gif")
    check_gif(os.path.join(folder, "korval@2x.gif"), (360, 48), False, preview)
    print("banner@2x.jpg")
    check_jpeg(os.path.join(folder, "banner@2x.jpg"), (1226, 160), preview)
    for name in ("globe@2x.png", "hand@2x.png"):
        print(name)
        im = Image.open(os.path.join(folder, name))
        expect("format, size and colour", (im.format, im.size, im.mode), ("PNG", (64, 64), "RGBA"))
    print("icons/vexaro.svg")
    svg = open(os.path.join(folder, "icons", "vexaro.svg"), "rb").read()
    expect("SVG of 32 units", (svg.startswith(b"<?xml"), b'viewBox="0 0 32 32"' in svg), (True, True))
    for size in (16, 20, 24, 40, 48, 64, 128, 256):
        name = f"icons/vexaro-{size}.png"
        print(name)
        im = Image.open(os.path.join(folder, name))
        expect("format, size and colour", (im.format, im.size, im.mode), ("PNG", (size, size), "RGBA"))
    print("all pictures as required" if not failures else f"{len(failures)} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    args = sys.argv[1:]
    sys.exit(main(args[0] if args else DEFAULT_DIR, args[1] if len(args) > 1 else None))
