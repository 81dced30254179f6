"""Accessories drawn in front of a bubble: kid, Bandit, plus, lantern fill."""

from bubbles import EMBLEMS, PALETTE
from kinds import small_lantern
from svgkit import Svg, num, shade

SKIN, SKIN_EDGE = "#FFD6B3", "#8C4A2B"
HAIR, HAIR_EDGE = "#7A4520", "#4A2710"
INK = "#3A2218"


def kid_face(s, cx, cy, k=1.0, mood="happy"):
    """Round child face with a hair tuft; k scales it about (cx, cy)."""
    s.open_g(transform=f"translate({num(cx)} {num(cy)}) scale({num(k)})")
    # Hair behind the face, then the face, then the fringe.
    s.circle(0, -4, 27, fill=HAIR, stroke=HAIR_EDGE, stroke_width=3)
    s.circle(0, 2, 24, fill=s.rad([(0, "#FFE6D0"), (1, SKIN)], -6, -4, 28), stroke=SKIN_EDGE, stroke_width=2.5)
    s.path("M-24,-4C-22,-20 -8,-28 4,-27C16,-26 26,-16 25,-3C18,-12 10,-14 4,-13C0,-18 -8,-16 -10,-12"
           "C-16,-13 -21,-9 -24,-4Z", fill=HAIR, stroke=HAIR_EDGE, stroke_width=2.5, stroke_linejoin="round")
    s.path("M-2,-28C-6,-38 4,-42 8,-36", fill="none", stroke=HAIR_EDGE, stroke_width=5, stroke_linecap="round")
    s.path("M-2,-28C-6,-38 4,-42 8,-36", fill="none", stroke=HAIR, stroke_width=2.5, stroke_linecap="round")
    for side in (-1, 1):
        ex = side * 9
        s.ellipse(ex, 2, 4.2, 5.6, fill=INK)
        s.circle(ex - 1.3, 0, 1.7, fill="#FFFFFF")
        s.circle(side * 15, 10, 4.5, fill="#FF8F8F", opacity=0.55)
    if mood == "happy":
        s.path("M-8,11Q0,22 8,11Z", fill="#B8323A", stroke=INK, stroke_width=2, stroke_linejoin="round")
        s.path("M-4,16Q0,19 4,16", fill="none", stroke="#FF8A8A", stroke_width=2.5, stroke_linecap="round")
    else:
        s.path("M-6,14Q0,18 6,14", fill="none", stroke=INK, stroke_width=2.4, stroke_linecap="round")
    s.close_g()


def kid(badge=None):
    """The kid; with a badge, the bubble colour's emblem sits beside the face
    (the face covers the emblem on the bubble itself), in white on a dark disc
    so it reads in any light and in greyscale. The kid then steps a little
    aside to make room."""
    s = Svg(128, 128)
    if badge:
        s.open_g(transform="translate(54 112) scale(0.84) translate(-64 -112)")
    # Shirt, then waving hands, then the face, all inside the bubble circle.
    s.path("M38,110C38,92 50,86 64,86C78,86 90,92 90,110Z", fill=s.lin([(0, "#38C9B8"), (1, "#1F8F86")], 0, 86, 0, 110),
           stroke="#0F5A54", stroke_width=3, stroke_linejoin="round")
    s.path("M56,88L64,96L72,88", fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linejoin="round",
           stroke_linecap="round")
    for side in (-1, 1):
        hx = 64 + side * 36
        s.path(f"M{num(64 + side * 22)},96Q{num(64 + side * 34)},90 {num(hx)},74", fill="none", stroke="#0F5A54",
               stroke_width=9, stroke_linecap="round")
        s.path(f"M{num(64 + side * 22)},96Q{num(64 + side * 34)},90 {num(hx)},74", fill="none", stroke="#38C9B8",
               stroke_width=5, stroke_linecap="round")
        s.circle(hx, 70, 7, fill=SKIN, stroke=SKIN_EDGE, stroke_width=2.5)
    kid_face(s, 64, 58, 1.0)
    if badge:
        s.close_g()
        colour, emblem_name = badge
        bx, by, br = 95, 33, 27
        s.circle(bx, by, br + 2.5, fill="#FFFFFF")
        s.circle(bx, by, br, fill=shade(colour, 0.34))
        k = 0.4
        s.path(EMBLEMS[emblem_name](), transform=f"translate({num(bx)} {num(by)}) scale({num(k)}) translate(-64 -64)",
               fill="#FFFFFF", stroke="#FFFFFF", stroke_width=6, stroke_linejoin="round", stroke_linecap="round")
    return s.text()


def kid_face_icon():
    s = Svg(64, 64)
    s.circle(32, 32, 30, fill=s.rad([(0, "#FFFFFF"), (1, "#D6ECFF")], 26, 24, 34), stroke="#3A7BC8", stroke_width=3)
    kid_face(s, 32, 35, 0.82)
    return s.text()


def bandit():
    s = Svg(128, 128)
    fur, fur_edge, muzzle = "#C8874A", "#5E3414", "#F6DDBE"
    for side in (-1, 1):
        s.path(f"M{num(64 + side * 22)},40C{num(64 + side * 44)},34 {num(64 + side * 48)},62 "
               f"{num(64 + side * 40)},80C{num(64 + side * 34)},72 {num(64 + side * 30)},60 {num(64 + side * 26)},52Z",
               fill="#7A4520", stroke=fur_edge, stroke_width=3, stroke_linejoin="round")
    s.path("M64,32C86,32 96,46 96,64C96,84 82,98 64,98C46,98 32,84 32,64C32,46 42,32 64,32Z",
           fill=s.rad([(0, "#E3A86B"), (1, fur)], 56, 50, 50), stroke=fur_edge, stroke_width=3)
    s.ellipse(64, 80, 18, 14, fill=muzzle, stroke=fur_edge, stroke_width=2)
    # The mask: a band across the eyes with two holes.
    s.path("M32,58C40,50 52,52 64,56C76,52 88,50 96,58L94,70C86,74 76,72 64,68C52,72 42,74 34,70Z",
           fill="#23202A", stroke="#0E0C12", stroke_width=2.5, stroke_linejoin="round")
    s.path("M30,60L22,54M30,64L20,66", stroke="#23202A", stroke_width=4, stroke_linecap="round")
    for side in (-1, 1):
        ex = 64 + side * 14
        s.ellipse(ex, 62, 6, 5.5, fill="#FFFFFF")
        s.circle(ex + side * 1, 62.5, 3, fill=INK)
        s.circle(ex + side * 1 - 1, 61.3, 1, fill="#FFFFFF")
    s.ellipse(64, 75, 6.5, 4.5, fill="#2A1A12")
    s.ellipse(62, 73.5, 2.2, 1.2, fill="#FFFFFF", opacity=0.7)
    s.path("M56,84Q64,91 72,84", fill="none", stroke="#2A1A12", stroke_width=2.5, stroke_linecap="round")
    s.path("M66,86L68,91L70,86", fill="#FFFFFF", stroke="#2A1A12", stroke_width=1.2, stroke_linejoin="round")
    return s.text()


def plus():
    s = Svg(128, 128)
    d = "M64,36V92M36,64H92"
    s.path(d, stroke="#0E5A1F", stroke_width=28, stroke_linecap="round")
    s.path(d, stroke=s.lin([(0, "#C8FFB8"), (1, "#49C94A")], 0, 36, 0, 92), stroke_width=18, stroke_linecap="round")
    s.path("M58,44V52M44,58H52", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", opacity=0.8)
    return s.text()


def lantern_fill():
    s = Svg(128, 128)
    s.circle(64, 64, 40, fill=s.rad([(0, "#FFF3B0", 0.9), (1, "#FFD45C", 0)], 64, 64, 40))
    small_lantern(s, 64, 66, 1.25, glass="#FFC83A")
    return s.text()


def build(add):
    add("acc_kid.svg", "Kid trapped in a bubble (subID 51, template 100), drawn in front of it", kid())
    for name, _, colour, emb in PALETTE:
        add(f"acc_kid_{name}.svg", f"Kid in a {name} bubble, with the {emb} emblem in a badge (colour symbols on)",
            kid((colour, emb)))
    add("acc_bandit.svg", "Bandit, the masked dog (subID 14, template 200)", bandit())
    add("acc_plus.svg", "Plus sign (subID 15, template 300)", plus())
    add("acc_lantern_fill.svg", "Lantern-fill marker (subID 62)", lantern_fill())
    add("icon_kid_face.svg", "Kid face icon that flies to the rescue counter", kid_face_icon())
