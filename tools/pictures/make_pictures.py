#!/usr/bin/python3
"""Draws VEXARO's pictures and writes them into ui/resources/ (or the folder given as the one argument).

Every picture comes twice: at its own size, and drawn again at twice that size for screens that
scale by 2 (NAME@2x.EXT, which Qt picks for such screens). The window icon is drawn for each size
Windows asks for (vexaro.ico, 16 to 256 pixels) and also comes as PNGs in the sizes desktops ask
for (icons/vexaro-SIZE.png) and as a scalable picture (icons/vexaro.svg)."""

import os
import sys

from PIL import Image

import icons
import logos
import terminal_sizes
from winicon import PaletteImage, cur_bytes, ico_bytes, sized_ico_bytes

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "ui", "resources"))


def to_rgba(image):
    out = Image.new("RGBA", (image.width, image.height))
    out.putdata([(0, 0, 0, 0) if p is None else image.palette[p] + (255,) for p in image.pixels])
    return out


def palette_from_rgba(pixels, size, colours=255):
    """An 8-bit palette image of RGBA pixels: the opaque half of each soft edge is kept, the rest is
    transparent, and the colours are reduced to an adaptive palette."""
    rgb = Image.new("RGB", (size, size))
    rgb.putdata([p[:3] for p in pixels])
    quantised = rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    raw = quantised.getpalette()[: 3 * colours]
    palette = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    indices = list(quantised.getdata())
    px = [idx if p[3] >= 128 else None for idx, p in zip(indices, pixels)]
    return PaletteImage(size, size, palette, px, bits=8)


def full_palette(im, transparent_rgb=None):
    """Quantises to an adaptive palette padded to all 256 entries; returns the image and the index of
    transparent_rgb when one is asked for."""
    p = im.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    raw = p.getpalette()
    raw = (raw + [0] * 768)[:768]
    transparent = None
    if transparent_rgb is not None:
        entries = [tuple(raw[i:i + 3]) for i in range(0, 768, 3)]
        used = set(p.getdata())
        transparent = next(i for i in sorted(used) if entries[i] == transparent_rgb)
    p.putpalette(raw)
    return p, transparent


def save_gif(im, path, transparent_rgb=None):
    p, transparent = full_palette(im, transparent_rgb)
    options = {"optimize": False}
    if transparent is not None:
        options["transparency"] = transparent
    p.save(path, "GIF", **options)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    terminal = icons.terminal_icon()
    sized = {size: terminal_sizes.terminal_rgba(size) for size in terminal_sizes.PNG_SIZES}
    # The 16-colour 32x32 image first, for systems that show no more; then every size in 32 bits.
    write(os.path.join(out_dir, "vexaro.ico"),
          sized_ico_bytes([terminal], [sized[size] for size in terminal_sizes.ICO_SIZES]))
    to_rgba(terminal).save(os.path.join(out_dir, "vexaro.png"), "PNG", optimize=True)
    os.makedirs(os.path.join(out_dir, "icons"), exist_ok=True)
    for size, image in sized.items():
        if size == icons.SIZE:
            continue  # vexaro.png is the 32 one
        image.save(os.path.join(out_dir, "icons", f"vexaro-{size}.png"), "PNG", optimize=True)
    with open(os.path.join(out_dir, "icons", "vexaro.svg"), "w", encoding="utf-8", newline="\n") as svg:
        svg.write(terminal_sizes.terminal_svg())

    hand = icons.hand_cursor()
    write(os.path.join(out_dir, "hand.cur"), cur_bytes(hand, *icons.HAND_HOT_SPOT))
    to_rgba(hand).resize((2 * icons.SIZE, 2 * icons.SIZE), Image.NEAREST).save(
        os.path.join(out_dir, "hand@2x.png"), "PNG", optimize=True)

    globe256 = palette_from_rgba(icons.globe_rgba(), icons.SIZE)
    write(os.path.join(out_dir, "globe.ico"), ico_bytes([icons.globe_16(), globe256]))
    globe2x = Image.new("RGBA", (2 * icons.SIZE, 2 * icons.SIZE))
    globe2x.putdata(icons.globe_rgba(size=2 * icons.SIZE))
    globe2x.save(os.path.join(out_dir, "globe@2x.png"), "PNG", optimize=True)

    save_gif(logos.tick_picture(), os.path.join(out_dir, "tick.gif"), transparent_rgb=(255, 255, 255))
    save_gif(logos.korval_logo(), os.path.join(out_dir, "korval.gif"))
    logos.banner().save(os.path.join(out_dir, "banner.jpg"), "JPEG", quality=92, subsampling=0,
                        dpi=(96, 96), optimize=True)

    save_gif(logos.tick_picture(2), os.path.join(out_dir, "tick@2x.gif"), transparent_rgb=(255, 255, 255))
    save_gif(logos.korval_logo(2), os.path.join(out_dir, "korval@2x.gif"))
    logos.banner(2).save(os.path.join(out_dir, "banner@2x.jpg"), "JPEG", quality=92, subsampling=0,
                         dpi=(192, 192), optimize=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
