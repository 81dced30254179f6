"""Special bubbles: elementals, rainbow, metal, spike, ice, death, dragon egg,
cloud, lantern drain, gift, cannon and the neutralised ghost."""

import math

from bubbles import body, gloss
from svgkit import Svg, num, polar, rounded_polygon, star_points, tint

FLAME = ("M64,22C70,38 90,46 90,70C90,88 78,100 64,100C50,100 38,89 38,72"
         "C38,60 45,53 49,43C53,51 54,56 57,59C59,46 59,35 64,22Z")
FLAME_INNER = "M64,56C71,65 78,71 78,81C78,91 71,96 64,96C57,96 50,91 50,82C50,73 59,66 64,56Z"


def flame(s, x=0, y=0, k=1.0):
    """The game's flame: red edge, orange body, yellow heart."""
    s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
    s.path(FLAME, fill=s.lin([(0, "#FFD23A"), (0.55, "#FF8A1A"), (1, "#F24A12")], 0, 22, 0, 100),
           stroke="#9E1F0A", stroke_width=4, stroke_linejoin="round")
    s.path(FLAME_INNER, fill=s.lin([(0, "#FFF6B0"), (1, "#FFD23A")], 0, 56, 0, 96))
    s.close_g()


def fire():
    s = Svg(128, 128)
    body(s, "#F0561E", flat=0.3)
    s.circle(64, 72, 40, fill=s.rad([(0, "#FFE066", 0.7), (1, "#FFE066", 0)], 64, 72, 40))
    flame(s, 64 - 64 * 0.78, 72 - 64 * 0.8, 0.78)
    gloss(s)
    return s.text()


def _chord_x(y, r=60.0):
    return math.sqrt(max(0.0, r * r - (y - 64) ** 2))


def water():
    s = Svg(128, 128)
    body(s, "#1EA7EC", flat=0.3)
    # The sea inside: a wavy surface closed by the bubble's own lower edge.
    for level, colour, amp in ((66, "#7FD8FF", 5), (78, "#1577D6", 4)):
        hx = _chord_x(level, 59)
        d = [f"M{num(64 - hx)},{level}"]
        steps = 6
        for i in range(steps):
            x0 = 64 - hx + 2 * hx * i / steps
            x1 = 64 - hx + 2 * hx * (i + 1) / steps
            cy = level - amp if i % 2 == 0 else level + amp
            d.append(f"Q{num((x0 + x1) / 2)},{num(cy)} {num(x1)},{level}")
        d.append(f"A59,59 0 0 1 {num(64 - hx)},{level}Z")
        s.path("".join(d), fill=colour, opacity=0.85)
    s.path("M64,24C72,36 82,44 82,55C82,65 74,72 64,72C54,72 46,65 46,55C46,44 56,36 64,24Z",
           fill=s.lin([(0, "#FFFFFF"), (1, "#BDEBFF")], 0, 24, 0, 72), stroke="#0B5FAE", stroke_width=3.5)
    s.ellipse(57, 53, 4, 7, fill="#FFFFFF", opacity=0.9, transform="rotate(20 57 53)")
    for x, y, r in ((40, 92, 4), (86, 96, 3), (70, 104, 2.5)):
        s.circle(x, y, r, fill="none", stroke="#FFFFFF", stroke_width=1.6, opacity=0.8)
    gloss(s)
    return s.text()


def leaf_shape(s, x, y, angle, k, colour="#5DD64F", edge="#1D6B22"):
    s.open_g(transform=f"translate({num(x)} {num(y)}) rotate({num(angle)}) scale({num(k)})")
    s.path("M0,0C6,-10 20,-12 30,-2C20,8 6,8 0,0Z", fill=s.lin([(0, tint(colour, 0.35)), (1, colour)], 0, -10, 0, 8),
           stroke=edge, stroke_width=2, stroke_linejoin="round")
    s.path("M3,-1C12,-3 20,-3 27,-2", fill="none", stroke=edge, stroke_width=1.2, opacity=0.7)
    s.close_g()


def vine():
    s = Svg(128, 128)
    body(s, "#2FA84A", flat=0.3)
    d = "M40,102C30,80 52,74 62,62C74,48 56,34 70,26C80,20 92,28 88,38"
    s.path(d, fill="none", stroke="#1B5E20", stroke_width=11, stroke_linecap="round")
    s.path(d, fill="none", stroke="#8EE06A", stroke_width=6, stroke_linecap="round")
    s.path("M86,38C84,44 76,44 76,38", fill="none", stroke="#8EE06A", stroke_width=4, stroke_linecap="round")
    for x, y, a, k in ((46, 80, -150, 0.9), (62, 62, -10, 1.0), (64, 40, 200, 0.85), (41, 98, 10, 0.7)):
        leaf_shape(s, x, y, a, k)
    gloss(s)
    return s.text()


def sun_disc(s, cx, cy, r, rays=12, face=True):
    ray_pts = []
    for i in range(rays * 2):
        rr = r * 1.55 if i % 2 == 0 else r * 1.08
        ray_pts.append(polar(cx, cy, rr, -90 + i * 180 / rays))
    s.path(rounded_polygon(ray_pts, 2.5), fill="#FFE45C", stroke="#D9790B", stroke_width=2.5,
           stroke_linejoin="round")
    s.circle(cx, cy, r, fill=s.rad([(0, "#FFFBD0"), (0.6, "#FFE45C"), (1, "#FFB020")], cx - r * 0.3, cy - r * 0.3,
                                   r * 1.3), stroke="#D9790B", stroke_width=2.5)
    if face:
        k = r / 24
        for side in (-1, 1):
            ex = cx + side * 8 * k
            s.path(f"M{num(ex - 4 * k)},{num(cy - 2 * k)}Q{num(ex)},{num(cy - 7 * k)} {num(ex + 4 * k)},{num(cy - 2 * k)}",
                   fill="none", stroke="#8A4A06", stroke_width=2.6 * k, stroke_linecap="round")
            s.circle(cx + side * 13 * k, cy + 5 * k, 3.5 * k, fill="#FF8A5C", opacity=0.6)
        s.path(f"M{num(cx - 7 * k)},{num(cy + 5 * k)}Q{num(cx)},{num(cy + 13 * k)} {num(cx + 7 * k)},{num(cy + 5 * k)}",
               fill="none", stroke="#8A4A06", stroke_width=2.6 * k, stroke_linecap="round")


def sun():
    s = Svg(128, 128)
    body(s, "#FFA514", flat=0.3)
    s.circle(64, 64, 46, fill=s.rad([(0, "#FFF6A8", 0.8), (1, "#FFF6A8", 0)], 64, 64, 46))
    sun_disc(s, 64, 64, 23)
    gloss(s)
    return s.text()


def rainbow():
    s = Svg(128, 128)
    bands = ["#FF4B4B", "#FF9A2E", "#FFE03A", "#4FD45A", "#36A8FF", "#8C5BF0", "#FF6EC7"]
    s.circle(64, 64, 62, fill="#5B3C8C")
    stops = [(i / (len(bands) - 1), c) for i, c in enumerate(bands)]
    s.circle(64, 64, 60, fill=s.lin(stops, 18, 18, 110, 110))
    s.circle(64, 64, 60, fill=s.rad([(0, "#FFFFFF", 0.55), (0.45, "#FFFFFF", 0.1), (0.8, "#FFFFFF", 0),
                                     (1, "#3A1F66", 0.35)], 64, 64, 60))
    s.path(rounded_polygon(star_points(64, 66, 26, 12), 2.5), fill="#FFFFFF", stroke="#6A3FB0", stroke_width=3,
           stroke_linejoin="round")
    gloss(s)
    return s.text()


def metal():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill="#3C434D")
    s.circle(64, 64, 60, fill=s.lin([(0, "#F2F5F8"), (0.45, "#A9B3BE"), (0.5, "#8792A0"), (1, "#5D6774")], 30, 8, 98, 120))
    s.circle(64, 64, 42, fill=s.lin([(0, "#6B7684"), (1, "#D9DFE6")], 40, 30, 88, 98), stroke="#4A535E", stroke_width=2)
    s.circle(64, 64, 36, fill=s.lin([(0, "#E6EBF0"), (0.5, "#B3BCC6"), (1, "#7E8996")], 40, 30, 88, 98))
    for i in range(8):
        x, y = polar(64, 64, 51, i * 45 + 22.5)
        s.circle(x, y, 4.6, fill="#59626E")
        s.circle(x - 0.6, y - 0.6, 3.6, fill=s.rad([(0, "#FFFFFF"), (1, "#9AA4B0")], x - 1.6, y - 1.6, 4))
    s.path("M52,52L76,76M76,52L52,76", stroke="#6B7582", stroke_width=7, stroke_linecap="round")
    s.path("M52,52L76,76M76,52L52,76", stroke="#D4DAE1", stroke_width=3, stroke_linecap="round")
    gloss(s)
    return s.text()


def spike():
    s = Svg(128, 128)
    n = 12
    for i in range(n):
        a = i * 360 / n
        tip = polar(64, 64, 62, a)
        l = polar(64, 64, 44, a - 13)
        r = polar(64, 64, 44, a + 13)
        s.poly([l, tip, r], fill="#3A3447", stroke="#3A3447", stroke_width=3, stroke_linejoin="round")
        mid = polar(64, 64, 44, a)
        s.poly([l, tip, mid], fill="#E4E0EE")
        s.poly([mid, tip, r], fill="#9A93AE")
    body(s, "#5E4E86", r=46, flat=0.35)
    for side in (-1, 1):
        s.path(f"M{64 + side * 10 - 6},58L{64 + side * 10 + 6},{58 + side * 4}", stroke="#241B38",
               stroke_width=4, stroke_linecap="round")
        s.circle(64 + side * 10, 66, 4, fill="#FFFFFF")
        s.circle(64 + side * 10, 67, 2.2, fill="#241B38")
    s.path("M56,82Q64,77 72,82", fill="none", stroke="#241B38", stroke_width=3.5, stroke_linecap="round")
    gloss(s, r=46)
    return s.text()


def _facets(s, colour_a, colour_b, alpha):
    """Angular facets that give ice its cut-crystal look."""
    shapes = [
        [(64, 64), (30, 30), (64, 14)],
        [(64, 64), (64, 14), (100, 28)],
        [(64, 64), (112, 60), (96, 100)],
        [(64, 64), (64, 112), (26, 96)],
        [(64, 64), (14, 62), (30, 30)],
    ]
    for i, p in enumerate(shapes):
        s.poly(p, fill=colour_a if i % 2 == 0 else colour_b, opacity=alpha)


def _frost_rim(s, width=5):
    s.circle(64, 64, 57, fill="none", stroke="#FFFFFF", stroke_width=width, opacity=0.7)
    for i in range(10):
        a = i * 36 + 10
        x0, y0 = polar(64, 64, 59, a)
        x1, y1 = polar(64, 64, 47 + (i % 3) * 3, a + 6)
        x2, y2 = polar(64, 64, 59, a + 14)
        s.poly([(x0, y0), (x1, y1), (x2, y2)], fill="#FFFFFF", opacity=0.55)


def frozen_overlay():
    s = Svg(128, 128)
    # Light in the middle so the colour underneath still reads; frost gathers at the rim.
    s.circle(64, 64, 61, fill=s.rad([(0, "#DDF6FF", 0.1), (0.55, "#BDEBFF", 0.2), (0.85, "#CFF1FF", 0.5),
                                     (1, "#EFFBFF", 0.9)], 64, 64, 61))
    _facets(s, "#FFFFFF", "#9EDCFF", 0.14)
    _frost_rim(s)
    s.path("M24,44L40,52L36,64M96,88L84,80L88,70", fill="none", stroke="#FFFFFF", stroke_width=2.2, opacity=0.85,
           stroke_linecap="round", stroke_linejoin="round")
    s.circle(64, 64, 61, fill="none", stroke="#6CC4F0", stroke_width=2.5)
    gloss(s)
    return s.text()


def ice():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill="#3C8DC4")
    s.circle(64, 64, 60, fill=s.rad([(0, "#F4FDFF"), (0.55, "#BDEBFF"), (1, "#69C2F0")], 56, 52, 70))
    _facets(s, "#FFFFFF", "#7CCBF4", 0.45)
    flake = []
    for i in range(6):
        a = i * 60 - 90
        x, y = polar(64, 64, 22, a)
        flake.append(f"M64,64L{num(x)},{num(y)}")
        for side in (-1, 1):
            bx, by = polar(64, 64, 13, a)
            tx, ty = polar(bx, by, 8, a + side * 45)
            flake.append(f"M{num(bx)},{num(by)}L{num(tx)},{num(ty)}")
    s.path("".join(flake), stroke="#2F86C0", stroke_width=6, stroke_linecap="round")
    s.path("".join(flake), stroke="#FFFFFF", stroke_width=3, stroke_linecap="round")
    _frost_rim(s, 4)
    gloss(s)
    return s.text()


def death():
    s = Svg(128, 128)
    body(s, "#4A3D66", flat=0.3)
    bone = s.lin([(0, "#FFFFFF"), (1, "#DCD6EA")], 0, 30, 0, 100)
    s.path("M64,28C86,28 98,42 98,60C98,72 92,78 86,81L86,92C86,96 83,98 79,98H49C45,98 42,96 42,92L42,81"
           "C36,78 30,72 30,60C30,42 42,28 64,28Z", fill=bone, stroke="#221A33", stroke_width=3.5)
    for side in (-1, 1):
        ex = 64 + side * 15
        s.ellipse(ex, 62, 10, 11.5, fill="#2C2340")
        s.circle(ex - 3, 58, 3.6, fill="#FFFFFF")
        s.circle(ex + 3.5, 66, 1.8, fill="#FFFFFF", opacity=0.8)
    s.path("M64,72L60,79H68Z", fill="#2C2340", stroke="#2C2340", stroke_width=2, stroke_linejoin="round")
    s.path("M55,86V97M64,86V97M73,86V97", stroke="#B7AECB", stroke_width=2.5, stroke_linecap="round")
    s.circle(38, 74, 4.5, fill="#FF8FB8", opacity=0.55)
    s.circle(90, 74, 4.5, fill="#FF8FB8", opacity=0.55)
    gloss(s)
    return s.text()


def dragon_egg():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill="#7A4FB5", opacity=0.75)
    s.circle(64, 64, 60, fill=s.rad([(0, "#FDF6FF", 0.9), (0.7, "#E7D7FF", 0.85), (1, "#B48DEB", 0.95)], 64, 64, 60))
    egg = "M64,20C84,20 98,48 98,72C98,92 84,106 64,106C44,106 30,92 30,72C30,48 44,20 64,20Z"
    s.path(egg, fill=s.rad([(0, "#9BF0C8"), (0.6, "#2FBF8C"), (1, "#137A63")], 54, 50, 60), stroke="#0C4F43",
           stroke_width=3.5)
    for row, y in enumerate(range(44, 100, 11)):
        for i in range(-3, 4):
            x = 64 + i * 12 + (6 if row % 2 else 0)
            if abs(x - 64) > 30 - abs(y - 70) * 0.2:
                continue
            s.path(f"M{num(x - 6)},{y}Q{num(x)},{y + 7} {num(x + 6)},{y}", fill="none", stroke="#0E6A55",
                   stroke_width=1.8, opacity=0.6)
    for x, y, r in ((50, 56, 5), (78, 66, 6), (58, 86, 4.5), (82, 88, 3.5), (66, 40, 3.5)):
        s.circle(x, y, r, fill="#FFD34D", stroke="#B9770E", stroke_width=1.5)
    crack = [(38, 52), (46, 45), (52, 53), (60, 44), (67, 52), (75, 44), (82, 51), (90, 47)]
    s.polyline(crack, fill="none", stroke="#0C4F43", stroke_width=4.5, stroke_linejoin="round", stroke_linecap="round")
    s.polyline(crack, fill="none", stroke="#FFE58A", stroke_width=1.8, stroke_linejoin="round", stroke_linecap="round")
    s.ellipse(50, 40, 6, 11, fill="#FFFFFF", opacity=0.45, transform="rotate(25 50 40)")
    gloss(s)
    return s.text()


def puffs(s, circles, top, bottom, edge, light, dark, edge_width=3, opacity=None):
    """A fluffy union of circles: outline pass, then one shared gradient."""
    for x, y, r in circles:
        s.circle(x, y, r + edge_width, fill=edge, opacity=opacity)
    g = s.lin([(0, light), (1, dark)], 0, top, 0, bottom)
    for x, y, r in circles:
        s.circle(x, y, r, fill=g, opacity=opacity)


CLOUD = [(36, 74, 22), (60, 58, 28), (88, 66, 24), (64, 84, 24), (96, 86, 18), (30, 92, 16)]


def cloud():
    s = Svg(128, 128)
    puffs(s, CLOUD, 30, 108, "#7FA3D6", "#FFFFFF", "#C9DCF5")
    s.ellipse(52, 48, 12, 6, fill="#FFFFFF", opacity=0.9, transform="rotate(-20 52 48)")
    for side in (-1, 1):
        s.path(f"M{64 + side * 12 - 4},76Q{64 + side * 12},72 {64 + side * 12 + 4},76", fill="none",
               stroke="#4B6A9B", stroke_width=3, stroke_linecap="round")
    s.path("M60,84Q64,88 68,84", fill="none", stroke="#4B6A9B", stroke_width=2.6, stroke_linecap="round")
    return s.text()


def small_lantern(s, cx, cy, k=1.0, glass="#FFD45C", angle=0):
    """Tiny lantern icon (lantern fill and drain markers)."""
    s.open_g(transform=f"translate({num(cx)} {num(cy)}) rotate({num(angle)}) scale({num(k)})")
    s.path("M-6,-26A6,6 0 0 1 6,-26", fill="none", stroke="#6B3A12", stroke_width=3)
    s.rect(-12, -22, 24, 6, rx=2, fill="#B8621B", stroke="#6B3A12", stroke_width=2)
    s.path("M-10,-16H10L14,14H-14Z", fill=s.rad([(0, "#FFFBE0"), (1, glass)], 0, -2, 18), stroke="#6B3A12",
           stroke_width=2, stroke_linejoin="round")
    s.path("M0,-16V14", stroke="#6B3A12", stroke_width=1.5, opacity=0.6)
    s.rect(-15, 14, 30, 7, rx=2.5, fill="#B8621B", stroke="#6B3A12", stroke_width=2)
    s.close_g()


def lantern_drain():
    s = Svg(128, 128)
    body(s, "#3A2A5E", flat=0.25)
    for i in range(3):
        a0 = i * 120
        d = []
        for j in range(25):
            t = j / 24
            rr = 54 - 44 * t
            x, y = polar(64, 64, rr, a0 + t * 260)
            d.append(("M" if j == 0 else "L") + f"{num(x)},{num(y)}")
        s.path("".join(d), fill="none", stroke="#9C7BE8", stroke_width=7 - i, stroke_linecap="round", opacity=0.75)
    s.circle(64, 64, 14, fill=s.rad([(0, "#0E0820"), (1, "#2A1D4A")], 64, 64, 14))
    small_lantern(s, 64, 66, 0.8, glass="#B9A4F0", angle=-18)
    gloss(s)
    return s.text()


def gift():
    s = Svg(128, 128)
    s.ellipse(64, 114, 40, 6, fill="#000000", opacity=0.2)
    s.path("M24,56H104V104C104,109 100,112 96,112H32C28,112 24,109 24,104Z",
           fill=s.lin([(0, "#FF5C8A"), (1, "#C8245A")], 0, 56, 0, 112), stroke="#7A0F35", stroke_width=3.5,
           stroke_linejoin="round")
    s.rect(18, 40, 92, 20, rx=5, fill=s.lin([(0, "#FF86A8"), (1, "#E8386C")], 0, 40, 0, 60), stroke="#7A0F35",
           stroke_width=3.5)
    ribbon = s.lin([(0, "#FFE27A"), (1, "#F2A516")], 0, 40, 0, 112)
    s.rect(56, 40, 16, 72, fill=ribbon, stroke="#9A5B06", stroke_width=2.5)
    for side in (-1, 1):
        s.path(f"M64,40C{64 + side * 8},22 {64 + side * 34},18 {64 + side * 30},34C{64 + side * 27},42 {64 + side * 12},42 64,40Z",
               fill=ribbon, stroke="#9A5B06", stroke_width=2.5, stroke_linejoin="round")
    s.circle(64, 39, 7, fill=ribbon, stroke="#9A5B06", stroke_width=2.5)
    s.rect(28, 64, 20, 6, rx=3, fill="#FFFFFF", opacity=0.35)
    s.rect(22, 43, 30, 4, rx=2, fill="#FFFFFF", opacity=0.45)
    return s.text()


def cannon():
    s = Svg(128, 128)
    body(s, "#6A7A8C", flat=0.25)
    s.circle(64, 64, 40, fill=s.rad([(0, "#4E5B6B"), (1, "#2F3843")], 64, 64, 40), stroke="#222A33", stroke_width=3)
    barrel = s.lin([(0, "#3F4A57"), (0.35, "#C9D3DE"), (0.6, "#8C99A8"), (1, "#3F4A57")], 44, 0, 84, 0)
    s.path("M46,68L50,18H78L82,68Z", fill=barrel, stroke="#1E252D", stroke_width=3, stroke_linejoin="round")
    s.rect(43, 8, 42, 14, rx=4, fill=s.lin([(0, "#FFCF4D"), (1, "#D9861A")], 0, 8, 0, 22), stroke="#7A4A08",
           stroke_width=3)
    s.rect(46, 38, 36, 7, rx=2, fill="#FFB833", stroke="#7A4A08", stroke_width=2)
    s.circle(64, 72, 20, fill=s.rad([(0, "#D6DEE8"), (1, "#5F6C7B")], 58, 66, 24), stroke="#1E252D", stroke_width=3)
    for i in range(6):
        x, y = polar(64, 64, 51, i * 60 + 30)
        s.circle(x, y, 3.5, fill="#C9D3DE", stroke="#2F3843", stroke_width=1.5)
    s.circle(64, 72, 6, fill="#FFB833", stroke="#7A4A08", stroke_width=2)
    return s.text()


def neutral():
    s = Svg(128, 128)
    s.circle(64, 64, 58, fill=s.rad([(0, "#FFFFFF", 0.05), (0.75, "#E8F0FF", 0.12), (1, "#FFFFFF", 0.3)], 64, 64, 58))
    s.circle(64, 64, 58, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_dasharray="10 8", opacity=0.45)
    s.ellipse(44, 34, 16, 8, fill="#FFFFFF", opacity=0.25, transform="rotate(-28 44 34)")
    return s.text()


def build(add):
    add("bubble_fire.svg", "Fire bubble (kind 5)", fire())
    add("bubble_water.svg", "Water bubble (kind 6)", water())
    add("bubble_vine.svg", "Vine (leaf) bubble (kind 7)", vine())
    add("bubble_sun.svg", "Sun bubble (kind 8)", sun())
    add("bubble_rainbow.svg", "Rainbow bubble (kind 9, and the rainbow shot)", rainbow())
    add("bubble_metal.svg", "Metal bubble (kind 10), never matches", metal())
    add("bubble_spike.svg", "Spike bubble (kind 11)", spike())
    add("bubble_ice.svg", "Full ice bubble (frozen kind 12)", ice())
    add("overlay_frozen.svg", "Ice layer drawn over a frozen coloured bubble", frozen_overlay())
    add("bubble_death.svg", "Death bubble (kind 13)", death())
    add("bubble_dragon_egg.svg", "Dragon egg (kind 15)", dragon_egg())
    add("bubble_cloud.svg", "Cloud (kind 63)", cloud())
    add("bubble_lantern_drain.svg", "Lantern drain (kind 64)", lantern_drain())
    add("bubble_gift.svg", "Gift box (kinds 65 to 68)", gift())
    add("bubble_cannon.svg", "Cannon (kinds 78 to 83), barrel up; turned as a whole", cannon())
    add("bubble_neutral.svg", "Neutralised bad bubble (kind 999), a faint ghost", neutral())
