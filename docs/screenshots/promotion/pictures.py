"""Pictures of the studio's other games for the promotion screenshots.

Drawn here, pixel by pixel, so the screenshots need nothing from outside:
python3 pictures.py OUT_DIR writes the thumbnails, the level ad and the
full-screen picture as PNG files.
"""
import math
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def coverage(d, soft=1.2):
    """How much of a pixel a shape covers, from its signed distance."""
    return max(0.0, min(1.0, 0.5 - d / soft))


def rounded_box(x, y, w, h, r):
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def scene(width, height, top, bottom, shapes, corner):
    """A rounded card with a sky from `top` to `bottom` and shapes over it."""
    def pixel(x, y):
        colour = mix(top, bottom, y / max(1, height - 1))
        for shape in shapes:
            colour = shape(x, y, colour)
        a = coverage(rounded_box(x + 0.5, y + 0.5, width, height, corner))
        return bytes([int(colour[0]), int(colour[1]), int(colour[2]), int(255 * a)])
    return pixel


def disc(cx, cy, r, colour, glow=0.0):
    def shape(x, y, under):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r
        if glow and d > 0:
            under = mix(under, colour, max(0.0, 1 - d / glow) * 0.35)
        return mix(under, colour, coverage(d))
    return shape


def wave(level, amplitude, length, colour):
    def shape(x, y, under):
        d = y - (level + amplitude * math.sin(x / length * 2 * math.pi))
        return mix(under, colour, coverage(-d))
    return shape


def star(cx, cy, r, colour):
    def shape(x, y, under):
        a = math.atan2(y + 0.5 - cy, x + 0.5 - cx)
        k = 0.55 + 0.45 * math.cos(5 * (a + math.pi / 2))
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r * (0.45 + 0.55 * k)
        return mix(under, colour, coverage(d))
    return shape


def kite(cx, cy, s, colour):
    def shape(x, y, under):
        dx, dy = abs(x + 0.5 - cx), y + 0.5 - cy
        d = dx / (s * 0.6) + (abs(dy + s * 0.3) / (s * (1.3 if dy > -s * 0.3 else 0.7)))
        return mix(under, colour, coverage((d - 1) * s * 0.5))
    return shape


GAMES = {
    "kite-garden": ((120, 200, 255), (90, 220, 150),
                    lambda w: [disc(w * .78, w * .22, w * .1, (255, 240, 160), w * .15), kite(w * .42, w * .42, w * .28, (255, 110, 90)),
                               wave(w * .82, w * .03, w * .9, (60, 170, 90))]),
    "moon-post": ((30, 30, 90), (110, 60, 150),
                  lambda w: [disc(w * .6, w * .38, w * .22, (250, 240, 200), w * .2), disc(w * .7, w * .32, w * .2, (52, 40, 110)),
                             star(w * .25, w * .25, w * .06, (255, 255, 220)), star(w * .3, w * .7, w * .04, (255, 255, 220))]),
    "tide-tiles": ((255, 210, 140), (60, 150, 220),
                   lambda w: [disc(w * .5, w * .36, w * .16, (255, 180, 80), w * .2), wave(w * .6, w * .05, w * .5, (40, 120, 200)),
                              wave(w * .75, w * .04, w * .35, (30, 90, 170))]),
    "ember-hop": ((60, 20, 30), (200, 80, 40),
                  lambda w: [disc(w * .35, w * .6, w * .14, (255, 160, 60), w * .25), disc(w * .62, w * .42, w * .1, (255, 210, 90), w * .2),
                             disc(w * .8, w * .72, w * .07, (255, 120, 60), w * .15)]),
    "frost-bells": ((200, 235, 255), (120, 170, 230),
                    lambda w: [star(w * .5, w * .45, w * .3, (255, 255, 255)), disc(w * .5, w * .45, w * .08, (150, 200, 255))]),
    "orchard-run": ((170, 230, 255), (150, 210, 110),
                    lambda w: [disc(w * .5, w * .4, w * .25, (70, 160, 70)), disc(w * .4, w * .35, w * .06, (230, 60, 60)),
                               disc(w * .6, w * .45, w * .06, (230, 60, 60)), disc(w * .52, w * .28, w * .06, (230, 60, 60))]),
    "paper-boats": ((240, 230, 210), (120, 190, 210),
                    lambda w: [kite(w * .5, w * .52, w * .26, (255, 255, 255)), wave(w * .7, w * .03, w * .6, (70, 150, 190))]),
    "star-lantern": ((20, 30, 70), (70, 50, 120),
                     lambda w: [disc(w * .5, w * .5, w * .2, (255, 200, 90), w * .3), star(w * .5, w * .5, w * .12, (255, 250, 220))]),
}


def main(out):
    for name, (top, bottom, shapes) in GAMES.items():
        write_png(f"{out}/{name}.png", 150, 150, scene(150, 150, top, bottom, shapes(150), 22))
    top, bottom, shapes = GAMES["kite-garden"]
    write_png(f"{out}/level-ad.png", 300, 300, scene(300, 300, top, bottom, shapes(300), 30))
    top, bottom, shapes = GAMES["star-lantern"]
    write_png(f"{out}/full.png", 400, 600, scene(400, 600, top, bottom,
                                                  [disc(200, 260, 110, (255, 200, 90), 150), star(200, 260, 70, (255, 250, 220))], 28))


if __name__ == "__main__":
    main(sys.argv[1])
