"""The level-select map: section pictures with the level path, the player's
marker, the highlight, star rows, clouds.

Every section picture is 480x800 and one map section tall. The path runs
through it as a gentle S that meets the top and bottom edges at the centre,
straight up and down, so sections join in any order. Its centre line, in
canvas units from the picture's centre (y up), is

    x(y) = side * 170 * sin(2 pi t) * sin(pi t),   t = (400 - y) / 800

with side -1 on the mirrored picture (map_tile_b). The game puts the seven
level buttons of a section on it at y = -300 + 100 k (app/scenes/LevelSelectBuilder).
"""

import math
import random

import backgrounds
import characters
from svgkit import Svg, num, polar, rounded_polygon, star_points

W, H = 480, 800
SWING = 170


def path_x(y, side):
    t = (400 - y) / 800
    return side * SWING * math.sin(2 * math.pi * t) * math.sin(math.pi * t)


def _svg_point(y, side):
    """The path's centre at canvas height y, in picture pixels."""
    return 240 + path_x(y, side), 400 - y


def _path_d(side, y0=-400, y1=400, step=20):
    pts = [_svg_point(y, side) for y in range(y1, y0 - 1, -step)]
    d = [f"M{num(pts[0][0])},{num(pts[0][1] - 2)}L{num(pts[0][0])},{num(pts[0][1])}"]
    for x, y in pts[1:]:
        d.append(f"L{num(x)},{num(y)}")
    x, y = pts[-1]
    d.append(f"L{num(x)},{num(y + 2)}")
    return "".join(d)


def _near_path(x, y, side, room):
    """Whether a picture point lies within `room` of the path or a button."""
    for cy in range(-400, 401, 20):
        px, py = _svg_point(cy, side)
        if math.hypot(px - x, py - y) < room:
            return True
    return False


GRASS, GRASS_EDGE = "#7ACC62", "#55AC4C"


def _grass(s, top, bottom):
    # Every section has the same grass along its top and bottom edges, so
    # sections join without a seam; its own shade shows in the middle.
    s.rect(0, 0, W, H, fill=s.lin([(0, GRASS_EDGE), (0.3, GRASS), (0.7, GRASS), (1, GRASS_EDGE)], 0, 0, W, 0))
    if (top, bottom) != (GRASS, GRASS_EDGE):
        s.rect(0, 0, W, H, fill=s.lin([(0, top, 0), (0.2, top, 0.75), (0.8, top, 0.75), (1, top, 0)], 0, 0, 0, H))


def _tufts(s, rng, side, count, colour):
    d = []
    for _ in range(count):
        x, y = rng.uniform(8, W - 8), rng.uniform(10, H - 10)
        if _near_path(x, y, side, 40):
            continue
        d.append(f"M{num(x - 4)},{num(y)}l3,-7m2,7l3,-6")
    s.path("".join(d), stroke=colour, stroke_width=1.6, stroke_linecap="round", opacity=0.6)


def _road(s, side, sand="#F2D9A0", edge="#A8783C"):
    d = _path_d(side)
    s.path(d, fill="none", stroke="#000000", stroke_width=62, opacity=0.12, stroke_linejoin="round",
           transform="translate(3 5)")
    s.path(d, fill="none", stroke=edge, stroke_width=58, stroke_linejoin="round")
    s.path(d, fill="none", stroke=sand, stroke_width=48, stroke_linejoin="round")
    s.path(d, fill="none", stroke="#FFF3CC", stroke_width=6, opacity=0.7, stroke_dasharray="14 22",
           stroke_linejoin="round")


def _scatter(s, rng, side, count, room, draw):
    placed = 0
    tries = 0
    while placed < count and tries < count * 40:
        tries += 1
        x, y = rng.uniform(14, W - 14), rng.uniform(20, H - 20)
        if _near_path(x, y, side, room):
            continue
        draw(x, y)
        placed += 1


def _mushroom(s, x, y, k):
    s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
    s.rect(-3, -2, 6, 10, rx=2, fill="#FFF3E0", stroke="#8A5A3A", stroke_width=1.2)
    s.path("M-10,-1Q-10,-12 0,-12Q10,-12 10,-1Z", fill="#E8423C", stroke="#7A1A14", stroke_width=1.5)
    for dx, dy in ((-4, -6), (3, -8), (5, -3)):
        s.circle(dx, dy, 1.6, fill="#FFFFFF")
    s.close_g()


def _pond(s, x, y, rx, ry):
    s.ellipse(x, y + 3, rx + 5, ry + 4, fill="#3F8F3A")
    s.ellipse(x, y, rx, ry, fill=s.rad([(0, "#9FE6FF"), (1, "#3FA8E0")], x - 8, y - 6, rx + 4))
    s.ellipse(x - rx * 0.3, y - ry * 0.3, rx * 0.3, 3, fill="#FFFFFF", opacity=0.5)
    for i in range(3):
        px, py = polar(x, y, rx * 0.55, 200 + i * 55)
        s.ellipse(px, py, 7, 4, fill="#4FB45A", transform=f"rotate({num(i * 40)} {num(px)} {num(py)})")


def _reeds(s, x, y):
    for dx, h in ((-4, 22), (0, 28), (4, 20)):
        s.path(f"M{num(x + dx)},{num(y)}q2,{num(-h / 2)} 0,{num(-h)}", fill="none", stroke="#3F7A32", stroke_width=2)
        s.ellipse(x + dx, y - h + 4, 2.4, 6, fill="#8A5A2A")


def _house(s, x, y, k, roof):
    s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
    s.ellipse(0, 22, 30, 6, fill="#000000", opacity=0.15)
    s.rect(-22, -6, 44, 28, rx=3, fill="#FFF1D6", stroke="#7A4A24", stroke_width=2)
    s.path("M-28,-4L0,-28L28,-4Z", fill=roof, stroke="#5A2A14", stroke_width=2, stroke_linejoin="round")
    s.rect(-6, 6, 12, 16, rx=2, fill="#8A5A2A")
    s.rect(10, 2, 8, 8, fill="#FFE27A", stroke="#7A4A24", stroke_width=1.5)
    s.close_g()


def _tile(variant):
    """A section picture: 0 meadow, 1 forest (path mirrored), 2 lakeside."""
    side = -1 if variant == 1 else 1
    rng = random.Random(101 + variant)
    s = Svg(W, H)
    if variant == 1:
        _grass(s, "#5CB850", "#3F9A44")
    elif variant == 2:
        _grass(s, "#74C866", "#58AE52")
    else:
        _grass(s, "#7ACC62", "#55AC4C")
    _tufts(s, rng, side, 70, "#3F8F3A")
    if variant == 2:
        for x, y, rx, ry in ((70, 160, 50, 28), (410, 560, 48, 26), (60, 650, 36, 20)):
            if not _near_path(x, y, side, 70):
                _pond(s, x, y, rx, ry)
                _reeds(s, x + rx - 4, y - 2)
    _road(s, side)
    if variant == 1:
        _scatter(s, rng, side, 10, 64,
                 lambda x, y: backgrounds._tree(s, x, y, rng.uniform(0.7, 1.0), "#2F8A3C", "#6B3A1A", "#6ACB5A"))
        _scatter(s, rng, side, 8, 44, lambda x, y: _mushroom(s, x, y, rng.uniform(0.9, 1.3)))
    else:
        _scatter(s, rng, side, 5, 64,
                 lambda x, y: backgrounds._tree(s, x, y, rng.uniform(0.6, 0.85), "#3A9A46", "#7A4A24", "#8ADB6A"))
    _scatter(s, rng, side, 7, 48, lambda x, y: backgrounds._bush(s, x, y, rng.uniform(0.7, 1.0)))
    colours = ["#FFFFFF", "#FF9AC8", "#FFD45C", "#B9A4F0"]
    _scatter(s, rng, side, 16, 40, lambda x, y: backgrounds._flower(s, x, y, rng.choice(colours)))
    return s.text()


def _start():
    """Section 0: the path leaves the village at the bottom."""
    side = 1
    rng = random.Random(100)
    s = Svg(W, H)
    _grass(s, "#7ACC62", "#55AC4C")
    _tufts(s, rng, side, 60, "#3F8F3A")
    # The village green at the bottom, where the path begins.
    s.ellipse(240, 790, 230, 70, fill="#8ADB6A", opacity=0.7)
    _road(s, side)
    s.ellipse(240, 778, 60, 22, fill="#F2D9A0", stroke="#A8783C", stroke_width=4)
    for x, y, k, roof in ((90, 730, 1.3, "#E8423C"), (390, 720, 1.2, "#2F8BF0"), (60, 610, 1.0, "#9650E0"),
                          (420, 620, 1.1, "#FF8A1F")):
        _house(s, x, y, k, roof)
    backgrounds._string_of_lanterns(s, 150, 700, 330, 700, 26, 5, rng, 0.7)
    _scatter(s, rng, side, 4, 70,
             lambda x, y: backgrounds._tree(s, x, y, rng.uniform(0.6, 0.8), "#3A9A46", "#7A4A24", "#8ADB6A")
             if y < 560 else None)
    _scatter(s, rng, side, 6, 50, lambda x, y: backgrounds._bush(s, x, y, rng.uniform(0.7, 0.9)) if y < 580 else None)
    colours = ["#FFFFFF", "#FF9AC8", "#FFD45C", "#B9A4F0"]
    _scatter(s, rng, side, 14, 40, lambda x, y: backgrounds._flower(s, x, y, rng.choice(colours)))
    return s.text()


def stars(n):
    """Three small stars in a low arc, the first n earned."""
    s = Svg(84, 30)
    for i, (x, y) in enumerate(((16, 17), (42, 13), (68, 17))):
        pts = star_points(x, y, 12, 5.6)
        if i < n:
            s.path(rounded_polygon(pts, 1.5), fill=s.lin([(0, "#FFF3A0"), (1, "#F0A01C")], 0, y - 12, 0, y + 12),
                   stroke="#7A4206", stroke_width=2, stroke_linejoin="round")
        else:
            s.path(rounded_polygon(pts, 1.5), fill="#3A3260", stroke="#1A1238", stroke_width=2, stroke_linejoin="round",
                   opacity=0.85)
    return s.text()


def player():
    """The lamplighter's face on a map pin: where the player is."""
    s = Svg(84, 100)
    s.ellipse(42, 96, 16, 4, fill="#000000", opacity=0.25)
    s.path("M42,96L22,62A30,30 0 1 1 62,62Z", fill="#FFB21E", stroke="#7A4206", stroke_width=3.5,
           stroke_linejoin="round")
    s.circle(42, 40, 27, fill="#FFF4DC", stroke="#C8700A", stroke_width=2.5)
    # The head of characters.py is 74 px across at HEAD; here it fills the pin.
    hx, hy = characters.HEAD
    s.open_g(transform=f"translate({num(42 - hx * 0.5)} {num(44 - hy * 0.5)}) scale(0.5)")
    characters._head(s)
    characters._face(s, "happy")
    s.close_g()
    return s.text()


def shine():
    s = Svg(156, 156)
    s.circle(78, 78, 76, fill=s.rad([(0, "#FFF8C0", 0.0), (0.45, "#FFF3A0", 0.0), (0.62, "#FFE066", 0.75),
                                     (1, "#FFD45C", 0)], 78, 78, 76))
    rays = []
    for i in range(12):
        a = i * 30
        p0, p1, p2 = polar(78, 78, 58, a - 5), polar(78, 78, 76, a), polar(78, 78, 58, a + 5)
        rays.append(f"M{num(p0[0])},{num(p0[1])}L{num(p1[0])},{num(p1[1])}L{num(p2[0])},{num(p2[1])}Z")
    s.path("".join(rays), fill="#FFF3A0", opacity=0.6)
    return s.text()


def _cloud_puffs(s, puffs, shadow="#B8C4E0", body="#FFFFFF"):
    for x, y, r in puffs:
        s.circle(x, y + 6, r, fill=shadow)
    for x, y, r in puffs:
        s.circle(x, y, r, fill=s.rad([(0, body), (1, "#E6ECF8")], x - r * 0.3, y - r * 0.4, r * 1.2))


def cloud_top():
    s = Svg(560, 320)
    rng = random.Random(31)
    puffs = [(x, 150 + rng.uniform(-40, 30), rng.uniform(50, 80)) for x in range(20, 560, 56)]
    s.rect(0, 170, 560, 150, fill="#E6ECF8")
    _cloud_puffs(s, puffs)
    return s.text()


def cloud_cover():
    """A whole screen of cloud with puffy top and bottom edges, all inside the
    picture: it slides in over the map, leading edge first."""
    s = Svg(W, H)
    rng = random.Random(37)
    s.rect(0, 70, W, H - 140, fill="#EEF2FA")
    puffs = []
    for y in (70, H - 70):
        for col in range(7):
            puffs.append((col * 80 + rng.uniform(-8, 8), y + rng.uniform(-6, 6), rng.uniform(54, 64)))
    for row in range(1, 7):
        for col in range(4):
            puffs.append((60 + col * 120 + rng.uniform(-20, 20), 70 + row * 95 + rng.uniform(-20, 20), rng.uniform(50, 70)))
    _cloud_puffs(s, puffs, shadow="#C8D2EA")
    return s.text()


def build(add):
    add("map_start.svg", "Map section 0: the village the level path starts from", _start())
    add("map_tile_a.svg", "Map section picture: meadow, the level path curving right then left", _tile(0))
    add("map_tile_b.svg", "Map section picture: forest, the level path mirrored", _tile(1))
    add("map_tile_c.svg", "Map section picture: lakeside", _tile(2))
    for n in range(4):
        add(f"map_stars_{n}.svg", f"Best stars under a map level button: {n} of 3", stars(n))
    add("map_player.svg", "The player's marker on the map: the lamplighter on a pin", player())
    add("map_shine.svg", "Highlight round the level the player is at", shine())
    add("cloud_top.svg", "Cloud bank high up on the map", cloud_top())
    add("cloud_cover.svg", "Cloud cover that slides over the map while sections load", cloud_cover())
