"""The window icon, the terminal of icons.terminal_icon(), drawn again for each size Windows and the
desktops ask for. The 32x32 pixel art is kept as it is; every other size places the same parts on
its own pixel grid, with outlines one pixel wide up to 64 pixels, and grows details where there is
room: the prompt's letters from 40 pixels, the keys from 40, rounded corners from 48. Nothing is
scaled up from a smaller picture. terminal_svg() is the same drawing as scalable lines."""

from PIL import Image, ImageDraw, ImageFont

import icons

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"

# The sizes of the Windows icon (vexaro.ico) and of the desktops' PNGs.
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
PNG_SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)

COLOURS = {name: icons.VGA16[index] + (255,) for name, index in (
    ("black", icons.BLACK), ("silver", icons.SILVER), ("white", icons.WHITE), ("grey", icons.GREY),
    ("green", icons.GREEN), ("lime", icons.LIME))}

# The parts in the pixel art's 32-unit grid, as (left, top, right, bottom) with exclusive ends.
CASE = (1, 1, 31, 23)
SCREEN_RECESS = (4, 4, 28, 19)
SCREEN = (6, 6, 27, 18)
NECK = (11, 23, 21, 25)
KEYBOARD = (1, 25, 31, 31)


def _grid(size):
    scale = size / 32

    def at(value):
        return round(value * scale)

    def box(part):
        left, top, right, bottom = part
        return [at(left), at(top), at(right) - 1, at(bottom) - 1]

    return scale, at, box


def _inset(box, by):
    return [box[0] + by, box[1] + by, box[2] - by, box[3] - by]


def _panel(draw, box, line, radius, face, light, dark):
    """A raised part: a black outline `line` wide, then a bevel light at the top left and dark at the
    bottom right, then the face."""
    draw.rounded_rectangle(box, radius, fill=COLOURS["black"])
    inner = _inset(box, line)
    draw.rounded_rectangle(inner, max(0, radius - line), fill=COLOURS[dark])
    draw.rounded_rectangle([inner[0], inner[1], inner[2] - line, inner[3] - line], max(0, radius - line),
                           fill=COLOURS[light])
    draw.rounded_rectangle(_inset(inner, line), max(0, radius - 2 * line), fill=COLOURS[face])


def terminal_rgba(size):
    if size == 32:
        return _pixel_art()
    scale, at, box = _grid(size)
    line = max(1, round(scale / 4))  # 1 pixel up to 64, 2 at 128, 2 at 256
    radius = round(scale) if size >= 48 else 0
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)

    _panel(draw, box(KEYBOARD), line, radius, "silver", "white", "grey")
    neck = box(NECK)
    draw.rectangle([neck[0], neck[1], neck[2], neck[3]], fill=COLOURS["black"])
    draw.rectangle([neck[0] + line, neck[1], neck[2] - line, neck[1] + line - 1], fill=COLOURS["grey"])
    _panel(draw, box(CASE), line, radius, "silver", "white", "grey")

    # The screen sits in a recess: dark at its top left, light at its bottom right.
    recess = box(SCREEN_RECESS)
    draw.rounded_rectangle(recess, radius, fill=COLOURS["white"])
    draw.rounded_rectangle([recess[0], recess[1], recess[2] - line, recess[3] - line], radius,
                           fill=COLOURS["grey"])
    draw.rounded_rectangle(_inset(recess, line), radius, fill=COLOURS["black"])
    screen = box(SCREEN)
    draw.rounded_rectangle(screen, max(0, radius - line), fill=COLOURS["green"])

    lime = COLOURS["lime"]
    if size >= 40:
        # A line of earlier output, then the prompt in letters, as high as the screen allows.
        draw.rectangle([at(8), at(8), at(12) - 1, at(8) + line - 1], fill=lime)
        draw.rectangle([at(13), at(8), at(20) - 1, at(8) + line - 1], fill=lime)
        font = ImageFont.truetype(FONT, max(6, at(6.5)))
        draw.text((at(7.5), at(9.5)), "C:\\>_", font=font, fill=lime)
    else:
        # Too small for letters: the earlier output and the prompt as two lines, the cursor a block.
        top = screen[1] + max(1, (screen[3] - screen[1]) // 4)
        draw.rectangle([screen[0] + 1, top, screen[0] + (screen[2] - screen[0]) // 2, top], fill=lime)
        low = top + 2
        draw.rectangle([screen[0] + 1, low, screen[0] + (screen[2] - screen[0]) // 3, low], fill=lime)
        draw.rectangle([screen[0] + (screen[2] - screen[0]) // 3 + 2, low, screen[0] +
                        (screen[2] - screen[0]) // 3 + 3, low + 1], fill=lime)

    # The vent and the power light on the front of the case.
    draw.rectangle([at(5), at(20), at(12) - 1, at(20) + line - 1], fill=COLOURS["grey"])
    draw.rectangle([at(26), at(20), at(26) + max(line, round(scale)) - 1, at(20) + max(line, round(scale)) - 1],
                   fill=lime)

    if size >= 40:
        key = max(1, round(scale * 0.9))
        for row, start in ((27, 4), (28.6, 5)):
            for x in range(start, 28, 2):
                draw.rectangle([at(x), at(row), at(x) + key - 1, at(row) + key - 1], fill=COLOURS["grey"])
    return image


def _pixel_art():
    art = icons.terminal_icon()
    out = Image.new("RGBA", (art.width, art.height))
    out.putdata([(0, 0, 0, 0) if p is None else art.palette[p] + (255,) for p in art.pixels])
    return out


def _rect(part, colour, inset=0.0, radius=0.0):
    left, top, right, bottom = part
    return (f'  <rect x="{left + inset:g}" y="{top + inset:g}" width="{right - left - 2 * inset:g}" '
            f'height="{bottom - top - 2 * inset:g}" rx="{radius:g}" fill="{colour}"/>\n')


def _hex(name):
    return "#%02x%02x%02x" % COLOURS[name][:3]


def terminal_svg():
    """The terminal as a scalable picture in the same 32-unit grid, for the hicolor theme's
    scalable size."""
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">\n',
             '  <title>VEXARO</title>\n']
    for part in (KEYBOARD, CASE):
        parts.append(_rect(part, _hex("black"), 0, 1))
        parts.append(_rect(part, _hex("grey"), 0.25, 0.75))
        left, top, right, bottom = part
        parts.append(_rect((left, top, right - 0.25, bottom - 0.25), _hex("white"), 0.25, 0.75))
        parts.append(_rect(part, _hex("silver"), 0.5, 0.5))
    parts.append(_rect(NECK, _hex("black")))
    parts.append(_rect(SCREEN_RECESS, _hex("white"), 0, 1))
    left, top, right, bottom = SCREEN_RECESS
    parts.append(_rect((left, top, right - 0.25, bottom - 0.25), _hex("grey"), 0, 1))
    parts.append(_rect(SCREEN_RECESS, _hex("black"), 0.25, 0.75))
    parts.append(_rect(SCREEN, _hex("green"), 0, 0.5))
    lime = _hex("lime")
    parts.append(_rect((8, 8, 12, 8.25), lime))
    parts.append(_rect((13, 8, 20, 8.25), lime))
    # The prompt "C:\>_" in the pixel font of the 32x32 icon, one unit a cell.
    x = 8
    for rows in icons.PROMPT_GLYPHS:
        for dy, row in enumerate(rows):
            for dx, cell in enumerate(row):
                if cell == "#":
                    parts.append(_rect((x + dx, 10 + dy, x + dx + 1, 11 + dy), lime))
        x += len(rows[0]) + 1
    parts.append(_rect((5, 20, 12, 20.5), _hex("grey")))
    parts.append(_rect((26, 20, 27, 21), lime))
    for row, start in ((27, 4), (28.5, 5)):
        for kx in range(start, 28, 2):
            parts.append(_rect((kx, row, kx + 0.9, row + 0.9), _hex("grey")))
    parts.append("</svg>\n")
    return "".join(parts)
