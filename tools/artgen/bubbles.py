"""Colour bubbles: the shared glossy bubble look and the colour emblems.

Each colour carries its own emblem so the colours can be told apart without
telling hues apart. Emblems are drawn as outlines only: the disc in the middle
of every colour bubble stays the plain body colour, which is what the game's
renderer and tests sample.
"""

import math

from svgkit import Svg, arc_path, num, polar, rounded_polygon, shade, star_points, tint

# colour, ID, body colour, emblem
PALETTE = [
    ("blue", "0", "#2D7FF0", "drop"),
    ("red", "1", "#E83A3F", "heart"),
    ("yellow", "2", "#FFC61A", "star"),
    ("green", "3", "#37B84A", "leaf"),
    ("purple", "69", "#9650E0", "gem"),
    ("pink", "70", "#FF6EB9", "flower"),
    ("orange", "4", "#FF8A1F", "square"),
]

EMBLEM_INK = "#FFFFFF"
C = 64.0
R = 60.0


def body(s, colour, cx=C, cy=C, r=R, flat=0.55):
    """Outline, body and soft light: everything under an emblem."""
    s.circle(cx, cy, r + 2, fill=shade(colour, 0.42))
    s.circle(cx, cy, r, fill=s.rad([(0, colour), (flat, colour), (0.86, shade(colour, 0.84)),
                                    (1, shade(colour, 0.64))], cx, cy, r))
    lx, ly = cx - r * 0.4, cy - r * 0.43
    s.circle(lx, ly, r * 0.5, fill=s.rad([(0, "#FFFFFF", 0.42), (1, "#FFFFFF", 0)], lx, ly, r * 0.5))
    s.path(arc_path(cx, cy, r * 0.86, 25, 115), fill="none", stroke="#FFFFFF", stroke_opacity=0.32,
           stroke_width=r * 0.07, stroke_linecap="round")


def gloss(s, cx=C, cy=C, r=R):
    """The glassy highlight, drawn last so it sits over emblems and overlays."""
    k = r / R
    gx, gy = cx - 20 * k, cy - 31 * k
    s.ellipse(gx, gy, 25 * k, 13 * k, transform=f"rotate(-28 {num(gx)} {num(gy)})",
              fill=s.lin([(0, "#FFFFFF", 0.95), (1, "#FFFFFF", 0.12)], gx, gy - 13 * k, gx, gy + 13 * k))
    s.circle(cx - 41 * k, cy - 10 * k, 4.5 * k, fill="#FFFFFF", opacity=0.85)


def emblem(s, d, colour, width=4.6):
    """A white outline with a dark edge, readable on every body colour."""
    s.path(d, fill="none", stroke=shade(colour, 0.5), stroke_width=width * 2, stroke_linejoin="round",
           stroke_linecap="round")
    s.path(d, fill="none", stroke=EMBLEM_INK, stroke_width=width, stroke_linejoin="round",
           stroke_linecap="round")


def _drop():
    cx, cy, r, tip = C, 68.0, 24.0, 25.0
    alpha = math.degrees(math.acos(r / (cy - tip)))
    x1, y1 = polar(cx, cy, r, -90 + alpha)
    x2, y2 = polar(cx, cy, r, -90 - alpha)
    return (f"M{num(cx)},{num(tip)}Q{num(cx + 6)},{num(tip + 9)} {num(x1)},{num(y1)}"
            f"A{num(r)},{num(r)} 0 1 1 {num(x2)},{num(y2)}Q{num(cx - 6)},{num(tip + 9)} {num(cx)},{num(tip)}Z")


def _heart():
    return ("M64,96C52,86 30,74 30,56C30,44 38,36 48,36C56,36 61,41 64,47"
            "C67,41 72,36 80,36C90,36 98,44 98,56C98,74 76,86 64,96Z")


def _star():
    return rounded_polygon(star_points(C, 66, 37, 20), 3)


def _leaf():
    # An almond on the rising diagonal with a short stem at the bottom left.
    return ("M40,90C34,62 52,38 90,36C92,72 70,92 40,90Z"
            "M40,90L30,100")


def _gem():
    return rounded_polygon([(42, 28), (86, 28), (104, 47), (64, 99), (24, 47)], 3) + "M27,47H101"


def _flower():
    n, dist, pr = 5, 21.0, 15.0
    # Notch between two petals: where neighbouring petal circles cross, outside.
    b = 2 * dist * math.cos(math.radians(180 / n))
    t = (b + math.sqrt(b * b - 4 * (dist * dist - pr * pr))) / 2
    d = []
    for i in range(n):
        a0 = -90 + i * 360 / n - 180 / n
        x, y = polar(C, C, t, a0)
        nx, ny = polar(C, C, t, a0 + 360 / n)
        d.append(("M" if i == 0 else "L") + f"{num(x)},{num(y)}")
        d.append(f"A{num(pr)},{num(pr)} 0 1 1 {num(nx)},{num(ny)}")
    d.append("Z")
    for i in range(n):
        a0 = -90 + i * 360 / n - 180 / n
        x, y = polar(C, C, t, a0)
        ix, iy = polar(C, C, t - 6, a0)
        d.append(f"M{num(x)},{num(y)}L{num(ix)},{num(iy)}")
    return "".join(d)


def _square():
    return rounded_polygon([(41, 41), (87, 41), (87, 87), (41, 87)], 9)


EMBLEMS = {"drop": _drop, "heart": _heart, "star": _star, "leaf": _leaf, "gem": _gem,
           "flower": _flower, "square": _square}


def colour_bubble(colour, emblem_name):
    s = Svg(128, 128)
    body(s, colour)
    emblem(s, EMBLEMS[emblem_name](), colour)
    gloss(s)
    return s.text()


def aim_dot(colour):
    s = Svg(16, 16)
    s.circle(8, 8, 7, fill=shade(colour, 0.45))
    s.circle(8, 8, 6, fill=s.rad([(0, tint(colour, 0.55)), (0.5, colour), (1, shade(colour, 0.8))], 6.5, 6, 7))
    s.circle(6, 5.5, 1.8, fill="#FFFFFF", opacity=0.85)
    return s.text()


def build(add):
    for name, cid, colour, emb in PALETTE:
        slot = "fifth colour slot (ID 4)" if cid == "4" else f"colour ID {cid}"
        add(f"bubble_{name}.svg", f"{name.capitalize()} bubble, {slot}, with the {emb} emblem",
            colour_bubble(colour, emb))
    for name, _, colour, _ in PALETTE:
        add(f"aim_dot_{name}.svg", f"Aim-line dot for a {name} shot", aim_dot(colour))
    add("aim_dot_white.svg", "Aim-line dot, neutral (powers, rainbow)", aim_dot("#F4F7FF"))
