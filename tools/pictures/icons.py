"""The small palette pictures: the window icon (a terminal), the hand cursor and the globe."""

import math

from winicon import PaletteImage

# The standard 16-colour Windows palette, in its usual order.
VGA16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

SIZE = 32


class Canvas:
    """A 32x32 grid of VGA16 indices, transparent (None) where nothing is drawn."""

    def __init__(self):
        self.px = [None] * (SIZE * SIZE)

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y * SIZE + x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def bevel(self, x0, y0, x1, y1, light, dark):
        """A one-pixel edge: light along the top and left, dark along the bottom and right."""
        for x in range(x0, x1 + 1):
            self.put(x, y0, light)
            self.put(x, y1, dark)
        for y in range(y0, y1 + 1):
            self.put(x0, y, light)
            self.put(x1, y, dark)

    def glyph(self, x, y, rows, colour):
        for dy, row in enumerate(rows):
            for dx, cell in enumerate(row):
                if cell == "#":
                    self.put(x + dx, y + dy, colour)
        return x + len(rows[0]) + 1

    def image(self):
        return PaletteImage(SIZE, SIZE, VGA16, self.px)


# A 3x5 pixel font for the prompt "C:\>_".
PROMPT_GLYPHS = [
    ["###", "#..", "#..", "#..", "###"],
    [".", "#", ".", "#", "."],
    ["#..", "#..", ".#.", "..#", "..#"],
    ["#..", ".#.", "..#", ".#.", "#.."],
    ["...", "...", "...", "...", "###"],
]


def terminal_icon():
    """A terminal: a grey monitor whose green screen shows a DOS prompt, on a keyboard."""
    c = Canvas()
    # Monitor case.
    c.rect(1, 1, 30, 22, BLACK)
    c.rect(2, 2, 29, 21, SILVER)
    c.bevel(2, 2, 29, 21, WHITE, GREY)
    # Recessed screen: dark edge at the top left, light at the bottom right.
    c.bevel(4, 4, 27, 18, GREY, WHITE)
    c.rect(5, 5, 26, 17, BLACK)
    c.rect(6, 6, 25, 16, GREEN)
    # A line of earlier output above the prompt, then the prompt with its cursor.
    for x0, x1 in ((8, 11), (13, 19)):
        c.rect(x0, 8, x1, 8, LIME)
    x = 8
    for rows in PROMPT_GLYPHS:
        x = c.glyph(x, 10, rows, LIME)
    # Front panel: a vent slot and the power light.
    c.rect(5, 20, 11, 20, GREY)
    c.put(26, 20, LIME)
    # Neck.
    c.rect(11, 23, 20, 24, BLACK)
    c.rect(12, 23, 19, 23, GREY)
    # Keyboard with three rows of keys.
    c.rect(1, 25, 30, 30, BLACK)
    c.rect(2, 26, 29, 29, SILVER)
    c.bevel(2, 26, 29, 29, WHITE, GREY)
    for y, start in ((27, 4), (28, 5)):
        for x in range(start, 28, 2):
            c.put(x, y, GREY)
    return c.image()


# The hand pointer, as the rows of white skin and of the blue cuff (inclusive column ranges); the black
# outline is every pixel beside them, so it is always closed and the corners come out rounded.
HAND_SKIN = {
    1: [(11, 13)], 2: [(11, 13)], 3: [(11, 13)], 4: [(11, 13)], 5: [(11, 13)], 6: [(11, 13)],
    7: [(11, 13)], 8: [(11, 13), (15, 17)], 9: [(11, 13), (15, 17)], 10: [(11, 13), (15, 17), (19, 21)],
    11: [(11, 13), (15, 17), (19, 21)], 12: [(11, 13), (15, 17), (19, 21), (23, 24)],
    13: [(5, 6), (11, 24)], 14: [(5, 7), (11, 24)], 15: [(6, 8), (11, 24)], 16: [(7, 24)], 17: [(8, 24)],
    18: [(9, 24)], 19: [(10, 24)], 20: [(10, 23)], 21: [(11, 23)], 22: [(12, 22)], 23: [(12, 22)],
}
HAND_CUFF = {25: [(12, 22)], 26: [(12, 22)], 27: [(12, 22)], 28: [(12, 22)]}
HAND_HOT_SPOT = (12, 1)


def _cells(rows):
    return {(x, y) for y, ranges in rows.items() for a, b in ranges for x in range(a, b + 1)}


def hand_cursor():
    """The pointing hand; the tip of its index finger is the hot spot."""
    c = Canvas()
    skin, cuff = _cells(HAND_SKIN), _cells(HAND_CUFF)
    filled = skin | cuff
    for x, y in filled:
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if (nx, ny) not in filled:
                c.put(nx, ny, BLACK)
    for x, y in skin:
        # The right-hand column of each finger and of the palm lies in shadow.
        c.put(x, y, SILVER if (x + 1, y) not in skin else WHITE)
    for x, y in cuff:
        shade = (x + 1, y) not in cuff or (x, y + 1) not in cuff
        c.put(x, y, NAVY if shade else BLUE)
    # Creases where the bent fingers meet the palm, and a button on the cuff.
    for x in (15, 19, 23):
        c.put(x, 13, SILVER)
    c.put(13, 26, AQUA)
    return c.image()


# Land on a 10-degree grid: row 0 is latitude 90..80 N, column 0 longitude 180..170 W; ranges are inclusive.
LAND = [
    [(12, 15)],
    [(6, 10), (12, 15), (24, 33)],
    [(1, 11), (13, 14), (16, 16), (18, 35)],
    [(2, 11), (17, 31), (34, 34)],
    [(5, 11), (17, 30), (32, 32)],
    [(6, 10), (17, 29), (31, 31)],
    [(7, 8), (10, 10), (16, 23), (25, 26), (28, 29)],
    [(8, 9), (16, 22), (25, 25), (28, 28)],
    [(10, 12), (17, 22), (28, 29)],
    [(10, 14), (19, 21), (29, 31)],
    [(10, 13), (19, 21), (22, 22), (30, 32)],
    [(11, 13), (19, 21), (29, 33)],
    [(10, 12), (19, 20), (29, 33), (35, 35)],
    [(10, 11), (32, 32), (35, 35)],
    [(11, 11)],
    [(0, 8), (11, 35)],
    [(0, 35)],
    [(0, 35)],
]


def _land_cell(row, col):
    row = min(max(row, 0), len(LAND) - 1)
    col %= 36
    return 1.0 if any(a <= col <= b for a, b in LAND[row]) else 0.0


def land_amount(lat, lon):
    """How much land lies at a point, interpolated between cell centres so that coasts come out rounded."""
    fy = (90.0 - lat) / 10.0 - 0.5
    fx = (lon + 180.0) / 10.0 - 0.5
    r0, c0 = math.floor(fy), math.floor(fx)
    ty, tx = fy - r0, fx - c0
    top = _land_cell(r0, c0) * (1 - tx) + _land_cell(r0, c0 + 1) * tx
    bottom = _land_cell(r0 + 1, c0) * (1 - tx) + _land_cell(r0 + 1, c0 + 1) * tx
    return top * (1 - ty) + bottom * ty


VIEW_LAT, VIEW_LON = math.radians(18.0), math.radians(-35.0)
LIGHT = (-0.45, -0.55, 0.70)  # from the upper left, towards the viewer


def globe_sample(x, y):
    """The globe seen at a point of the unit disc (x right, y down): None outside, else
    (is_land, brightness 0..1, highlight 0..1)."""
    r2 = x * x + y * y
    if r2 > 1.0:
        return None
    z = math.sqrt(1.0 - r2)
    # Turn the view point (x, -y, z) back to the globe's own axes: tilt by latitude, spin by longitude.
    yy, zz = -y, z
    y1 = yy * math.cos(VIEW_LAT) + zz * math.sin(VIEW_LAT)
    z1 = -yy * math.sin(VIEW_LAT) + zz * math.cos(VIEW_LAT)
    lat = math.degrees(math.asin(max(-1.0, min(1.0, y1))))
    lon = math.degrees(math.atan2(x, z1) + VIEW_LON)
    lon = (lon + 180.0) % 360.0 - 180.0
    norm = math.sqrt(sum(v * v for v in LIGHT))
    lx, ly, lz = (v / norm for v in LIGHT)
    diffuse = max(0.0, x * lx + y * ly + z * lz)
    brightness = 0.25 + 0.75 * diffuse
    half = (lx, ly, lz + 1.0)
    hn = math.sqrt(sum(v * v for v in half))
    shine = max(0.0, (x * half[0] + y * half[1] + z * half[2]) / hn) ** 40
    return land_amount(lat, lon) >= 0.5, brightness, shine


def _mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


GLOBE_RADIUS = SIZE / 2.0 - 1.0  # one pixel clear all round, so that no lone pixel sticks out of the disc
RIM = 0.90  # squared distance from the centre where the thin sky-blue rim starts


def globe_rgba(size=SIZE, supersample=8):
    """The globe in full colour with soft edges, size pixels across: a list of (r, g, b, a) pixels."""
    ocean_dark, ocean_light = (0, 30, 120), (40, 120, 240)
    land_dark, land_light = (10, 100, 20), (110, 230, 60)
    rim_colour = (120, 190, 255)
    out = []
    n = supersample
    # The clear pixel all round grows with the picture.
    radius = size / 2.0 - size / SIZE
    for py in range(size):
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n - size / 2.0) / radius
                    y = (py + (sy + 0.5) / n - size / 2.0) / radius
                    s = globe_sample(x, y)
                    if s is None:
                        continue
                    land, bright, shine = s
                    dark, light = (land_dark, land_light) if land else (ocean_dark, ocean_light)
                    colour = _mix(dark, light, bright)
                    colour = _mix(colour, (255, 255, 255), shine * 0.45)
                    r2 = x * x + y * y
                    if r2 > RIM:
                        # A thin atmosphere keeps the dark side apart from a dark background.
                        colour = _mix(colour, rim_colour, 0.55 * (r2 - RIM) / (1 - RIM))
                    for i in range(3):
                        acc[i] += colour[i]
                    hits += 1
            if hits == 0:
                out.append((0, 0, 0, 0))
            else:
                alpha = round(255 * hits / (n * n))
                out.append(tuple(round(v / hits) for v in acc) + (alpha,))
    return out


def globe_16():
    """The globe in the 16 standard colours, shaded in bands, with a hard edge."""
    c = Canvas()
    radius = GLOBE_RADIUS
    for py in range(SIZE):
        for px in range(SIZE):
            x = (px + 0.5 - SIZE / 2.0) / radius
            y = (py + 0.5 - SIZE / 2.0) / radius
            s = globe_sample(x, y)
            if s is None:
                continue
            land, bright, shine = s
            if land:
                colour = LIME if bright > 0.72 else GREEN
            else:
                colour = BLUE if bright > 0.45 else NAVY
            if x * x + y * y > 0.88:
                colour = TEAL if bright < 0.6 else AQUA
            c.put(px, py, colour)
    return c.image()
