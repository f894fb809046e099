"""The full-colour pictures: the tick of the verify button, the KORVAL logo and the VEXARO banner."""

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
REGULAR = FONT_DIR + "DejaVuSans.ttf"
CONDENSED_BOLD = FONT_DIR + "DejaVuSansCondensed-Bold.ttf"


def font(path, size):
    return ImageFont.truetype(path, size)


def vertical_gradient(width, height, top, bottom):
    im = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(im)
    for y in range(height):
        t = y / max(1, height - 1)
        draw.line([(0, y), (width, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return im


def radial_glow(width, height, centre, radius, colour, strength):
    """An alpha layer of one colour, strongest at the centre and gone at the radius."""
    mask = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(mask)
    steps = 40
    for i in range(steps, 0, -1):
        r = radius * i / steps
        value = round(255 * strength * (1 - i / steps) ** 1.5)
        cx, cy = centre
        draw.ellipse([cx - r, cy - r * 0.45, cx + r, cy + r * 0.45], fill=value)
    mask = mask.filter(ImageFilter.GaussianBlur(radius / 8))
    layer = Image.new("RGBA", (width, height), colour + (0,))
    layer.putalpha(mask)
    return layer


def spaced_text_mask(size, text, fnt, origin, spacing):
    """The text's coverage as an L image, letter by letter so that the letters can stand apart."""
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    x, y = origin
    for ch in text:
        draw.text((x, y), ch, font=fnt, fill=255)
        x += fnt.getlength(ch) + spacing
    return mask


def spaced_width(text, fnt, spacing):
    return sum(fnt.getlength(ch) for ch in text) + spacing * (len(text) - 1)


def paint_text(base, mask, top, bottom, shadow=None, shadow_offset=(2, 2), shadow_blur=1.5):
    """Lays lettering with a vertical gradient over base, with an optional soft shadow under it."""
    box = mask.getbbox()
    if shadow is not None:
        moved = Image.new("L", mask.size, 0)
        moved.paste(mask, shadow_offset)
        moved = moved.filter(ImageFilter.GaussianBlur(shadow_blur))
        base.paste(Image.new("RGB", mask.size, shadow), (0, 0), moved)
    fill = Image.new("RGB", mask.size, top)
    grad = vertical_gradient(mask.size[0], box[3] - box[1], top, bottom)
    fill.paste(grad, (0, box[1]))
    fill.paste(Image.new("RGB", (mask.size[0], mask.size[1] - box[3]), bottom), (0, box[3]))
    base.paste(fill, (0, 0), mask)


def draw_ball(layer, centre, radius, colour, scale):
    """A shiny lottery ball with a white label disc, drawn on a supersampled RGBA layer."""
    cx, cy = centre[0] * scale, centre[1] * scale
    r = radius * scale
    draw = ImageDraw.Draw(layer)
    # Body: darker rim to a lighter middle, shifted up-left where the light comes from.
    steps = 24
    for i in range(steps):
        t = i / (steps - 1)
        rr = r * (1 - t * 0.85)
        off = r * 0.25 * t
        shade = tuple(round(c * (0.55 + 0.45 * t) + 255 * 0.25 * t * t) for c in colour)
        shade = tuple(min(255, v) for v in shade)
        draw.ellipse([cx - off - rr, cy - off - rr, cx - off + rr, cy - off + rr], fill=shade + (255,))
    label = r * 0.62
    draw.ellipse([cx - label, cy - label, cx + label, cy + label], fill=(250, 250, 250, 255))


def draw_balls(base, balls, radius, number_font, number_colour=(20, 20, 40), unit=1):
    """Balls given as (centre, colour, number); shapes are drawn 4x larger and scaled down for soft edges.
    unit is the picture's own scale: the shadow's offset and softness grow with it."""
    scale = 4
    w, h = base.size
    layer = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    shadow = Image.new("L", (w * scale, h * scale), 0)
    sdraw = ImageDraw.Draw(shadow)
    for (cx, cy), colour, _ in balls:
        s = 1.5 * unit * scale
        sdraw.ellipse([(cx - radius) * scale + s, (cy - radius) * scale + s,
                       (cx + radius) * scale + s, (cy + radius) * scale + s], fill=150)
        draw_ball(layer, (cx, cy), radius, colour, scale)
    shadow = shadow.resize((w, h), Image.LANCZOS).filter(ImageFilter.GaussianBlur(1.2 * unit))
    base.paste(Image.new("RGB", (w, h), (0, 0, 20)), (0, 0), shadow)
    layer = layer.resize((w, h), Image.LANCZOS)
    base.paste(layer, (0, 0), layer)
    draw = ImageDraw.Draw(base)
    for (cx, cy), _, number in balls:
        draw.text((cx, cy + 0.5 * unit), number, font=number_font, fill=number_colour, anchor="mm")


BALL_COLOURS = [(245, 190, 0), (230, 60, 50), (60, 175, 70), (250, 140, 0), (215, 40, 110), (0, 170, 200)]


def tick_picture(scale=1):
    """A green tick on white, 51x39 times scale; white becomes the transparent colour."""
    # Drawn 8 times larger and scaled down; u is one pixel of the 51x39 drawing on that canvas.
    w, h, s = 51 * scale, 39 * scale, 8
    u = s * scale
    im = Image.new("RGB", (w * s, h * s), (255, 255, 255))
    points = [(7 * u, 21 * u), (19 * u, 32 * u), (45 * u, 7 * u)]
    mask = Image.new("L", im.size, 0)
    inner = Image.new("L", im.size, 0)
    for layer, width in ((mask, 10 * u), (inner, 7 * u)):
        d = ImageDraw.Draw(layer)
        d.line(points, fill=255, width=width, joint="curve")
        for x, y in (points[0], points[2]):
            d.ellipse([x - width / 2, y - width / 2, x + width / 2, y + width / 2], fill=255)
    im.paste(Image.new("RGB", im.size, (0, 95, 20)), (0, 0), mask)
    # The inner stroke, moved a little up-left, carries the bright face of the tick.
    face = Image.new("L", im.size, 0)
    face.paste(inner, (-u // 2, -u // 2))
    im.paste(vertical_gradient(im.size[0], im.size[1], (120, 235, 90), (20, 160, 40)), (0, 0), face)
    im = im.resize((w, h), Image.LANCZOS)
    # Edge pixels that are nearly white would stand as a pale fringe around the tick on the button.
    px = im.load()
    for y in range(h):
        for x in range(w):
            if min(px[x, y]) > 235:
                px[x, y] = (255, 255, 255)
    return im


def korval_logo(scale=1):
    """The KORVAL program's logo, 180x24 times scale: light lettering and three numbered balls on dark
    blue."""
    w, h = 180 * scale, 24 * scale
    im = vertical_gradient(w, h, (10, 30, 120), (0, 8, 60))
    glow_centre = (50 * scale, 12 * scale)
    im.paste(radial_glow(w, h, glow_centre, 70 * scale, (60, 110, 230), 0.55), (0, 0),
             radial_glow(w, h, glow_centre, 70 * scale, (60, 110, 230), 0.55))
    title = font(BOLD, 17 * scale)
    spacing = 1.5 * scale
    mask = spaced_text_mask((w, h), "KORVAL", title, (8 * scale, 2 * scale), spacing)
    paint_text(im, mask, (255, 255, 255), (170, 200, 255), shadow=(0, 0, 25), shadow_offset=(scale, scale),
               shadow_blur=0.8 * scale)
    # Three balls centred in the room right of the name.
    end = 8 * scale + spaced_width("KORVAL", title, spacing)
    middle = (end + w) / 2
    numbers = ["06", "24", "49"]
    balls = [((round(middle + (i - 1) * 22 * scale), 12 * scale), BALL_COLOURS[i], n)
             for i, n in enumerate(numbers)]
    draw_balls(im, balls, 10 * scale, font(CONDENSED_BOLD, 9 * scale), unit=scale)
    return im


def banner(scale=1):
    """The VEXARO banner, 613x80 times scale. The upper right and the bottom strip stay plain for the
    labels on them."""
    w, h = 613 * scale, 80 * scale
    im = vertical_gradient(w, h, (3, 4, 120), (1, 0, 80))
    glow = radial_glow(w, h, (140 * scale, 30 * scale), 260 * scale, (40, 70, 200), 0.6)
    im.paste(glow, (0, 0), glow)
    title = font(BOLD, 44 * scale)
    spacing = 4 * scale
    mask = spaced_text_mask((w, h), "VEXARO", title, (18 * scale, -1 * scale), spacing)
    paint_text(im, mask, (255, 255, 255), (160, 190, 255), shadow=(0, 0, 30),
               shadow_offset=(3 * scale, 3 * scale), shadow_blur=2.0 * scale)
    draw = ImageDraw.Draw(im)
    sub = font(REGULAR, 11 * scale)
    draw.text((21 * scale, 45 * scale), "CONVERSOR DE COMBINACIONES 6/49  ·  KORVAL ⇄ LEGAL", font=sub,
              fill=(150, 175, 255))
    numbers = ["07", "13", "22", "31", "38", "45"]
    balls = [(((372 + i * 42) * scale, 40 * scale), BALL_COLOURS[i], n) for i, n in enumerate(numbers)]
    draw_balls(im, balls, 16 * scale, font(BOLD, 12 * scale), unit=scale)
    return im
