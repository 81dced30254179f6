"""The four lanterns: frame, fill (cut by the fill amount) and full glow.

The fill image is drawn first and cut from the bottom up; the frame goes over
it. The glass runs from y = 40 to y = 124, centred on (48, 82).
"""

from bubbles import PALETTE
from kinds import flame, leaf_shape, sun_disc
from svgkit import Svg, num, polar, shade, tint

W, H = 96, 160
GLASS = "M26,40H70C90,56 90,108 70,124H26C6,108 6,56 26,40Z"
GLASS_IN = "M27,42H69C87,57 87,107 69,122H27C9,107 9,57 27,42Z"
GOLD = ("#FFE9A0", "#F2B630", "#A8660A", "#5C3304")
COLOURS = {name: colour for name, _, colour, _ in PALETTE}
POWERS = {"red": "fire", "blue": "water", "green": "vine", "yellow": "sun"}


def _emblem(s, power, cx, cy):
    if power == "fire":
        flame(s, cx - 64 * 0.16, cy - 61 * 0.16, 0.16)
    elif power == "water":
        s.path(f"M{num(cx)},{num(cy - 7)}C{num(cx + 3)},{num(cy - 2)} {num(cx + 6)},{num(cy)} {num(cx + 6)},{num(cy + 3)}"
               f"A6,6 0 0 1 {num(cx - 6)},{num(cy + 3)}C{num(cx - 6)},{num(cy)} {num(cx - 3)},{num(cy - 2)} {num(cx)},{num(cy - 7)}Z",
               fill="#BDEBFF", stroke="#0B4F8E", stroke_width=1.6)
    elif power == "vine":
        leaf_shape(s, cx - 7, cy + 5, -40, 0.5)
    else:
        sun_disc(s, cx, cy, 4.5, rays=8, face=False)


def frame(name):
    colour = COLOURS[name]
    light, mid, dark, edge = GOLD
    s = Svg(W, H)
    # Handle ring
    s.circle(48, 11, 7, fill="none", stroke=edge, stroke_width=6)
    s.circle(48, 11, 7, fill="none", stroke=s.lin([(0, light), (1, dark)], 0, 4, 0, 18), stroke_width=3)
    # Glass: a faint tint and streaks; the fill shows through it.
    s.path(GLASS, fill=shade(colour, 0.4), opacity=0.22)
    s.path("M20,56C15,72 15,92 20,108", fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.4,
           stroke_linecap="round")
    s.path("M74,60C78,70 78,80 77,88", fill="none", stroke="#FFFFFF", stroke_width=2.5, opacity=0.3,
           stroke_linecap="round")
    ribs = "M38,40C28,64 28,100 38,124M58,40C68,64 68,100 58,124"
    s.path(ribs, fill="none", stroke=edge, stroke_width=3, opacity=0.8)
    s.path(ribs, fill="none", stroke=mid, stroke_width=1.2, opacity=0.8)
    s.path(GLASS, fill="none", stroke=edge, stroke_width=7, stroke_linejoin="round")
    s.path(GLASS, fill="none", stroke=s.lin([(0, light), (1, dark)], 10, 0, 86, 0), stroke_width=3.5,
           stroke_linejoin="round")
    # Roof in the lantern's own colour, with a gold rim and knob.
    s.path("M14,42C24,34 34,22 48,18C62,22 72,34 82,42Z",
           fill=s.lin([(0, tint(colour, 0.35)), (1, shade(colour, 0.7))], 0, 18, 0, 42), stroke=edge,
           stroke_width=3, stroke_linejoin="round")
    s.path("M30,32C38,26 44,23 48,22", fill="none", stroke="#FFFFFF", stroke_width=2.5, opacity=0.6,
           stroke_linecap="round")
    s.rect(12, 38, 72, 7, rx=3.5, fill=s.lin([(0, light), (1, dark)], 0, 38, 0, 45), stroke=edge, stroke_width=2.5)
    s.circle(48, 18, 4.5, fill=mid, stroke=edge, stroke_width=2)
    # Base with the power's emblem, and a tassel.
    s.path("M18,122H78L74,138C72,142 70,143 66,143H30C26,143 24,142 22,138Z",
           fill=s.lin([(0, tint(colour, 0.2)), (1, shade(colour, 0.6))], 0, 122, 0, 143), stroke=edge,
           stroke_width=3, stroke_linejoin="round")
    s.rect(14, 120, 68, 7, rx=3.5, fill=s.lin([(0, light), (1, dark)], 0, 120, 0, 127), stroke=edge,
           stroke_width=2.5)
    s.circle(48, 135, 7.5, fill=tint(colour, 0.85), stroke=edge, stroke_width=1.8)
    _emblem(s, POWERS[name], 48, 135)
    s.path("M48,143V148", stroke=edge, stroke_width=3)
    s.path("M44,148H52L54,158H42Z", fill=colour, stroke=shade(colour, 0.5), stroke_width=1.8, stroke_linejoin="round")
    return s.text()


def fill(name):
    colour = COLOURS[name]
    s = Svg(W, H)
    s.path(GLASS_IN, fill=s.rad([(0, tint(colour, 0.85)), (0.35, tint(colour, 0.45)), (0.8, colour),
                                 (1, shade(colour, 0.75))], 48, 84, 40))
    s.ellipse(48, 88, 13, 20, fill=s.rad([(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)], 48, 88, 20))
    for x, y, r in ((34, 108, 3), (60, 100, 2.2), (40, 62, 2), (62, 70, 2.6), (50, 114, 1.8)):
        s.circle(x, y, r, fill="#FFFFFF", opacity=0.75)
    return s.text()


def glow(name):
    colour = COLOURS[name]
    s = Svg(192, 192)
    s.circle(96, 96, 94, fill=s.rad([(0, tint(colour, 0.6), 0.85), (0.35, colour, 0.5), (1, colour, 0)], 96, 96, 94))
    for i in range(12):
        a = i * 30
        (x0, y0), (x1, y1) = polar(96, 96, 92, a - 4), polar(96, 96, 92, a + 4)
        s.path(f"M96,96L{num(x0)},{num(y0)}L{num(x1)},{num(y1)}Z",
               fill=s.rad([(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)], 96, 96, 92))
    return s.text()


def build(add):
    for name in ("red", "blue", "green", "yellow"):
        power = POWERS[name]
        add(f"lantern_{name}_frame.svg", f"{name.capitalize()} lantern ({power}), frame drawn over the fill",
            frame(name))
        add(f"lantern_{name}_fill.svg", f"{name.capitalize()} lantern light, cut from the bottom by the fill amount",
            fill(name))
        add(f"lantern_{name}_glow.svg", f"{name.capitalize()} lantern glow when full, centred on the glass",
            glow(name))
