"""Things drawn over a bubble: chains, locks, bumpers, question, smoke."""

from bubbles import gloss
from kinds import puffs
from svgkit import Svg, num, polar, rounded_polygon, shade, tint

# Metal of the three chain/lock styles: light, mid, dark, outline.
METALS = {
    1: ("#F4F7FA", "#A7B2BF", "#5F6B79", "#2E3641"),
    2: ("#FFF1A8", "#F2B930", "#B56F0C", "#5A3404"),
    3: ("#C9A08A", "#8A5A45", "#4E2E22", "#24130D"),
}


def chain_links(s, style, y=64.0, x0=-6.0, x1=134.0, face_rx=14.0, face_ry=9.5, pitch=21.0, width=5.5):
    """A chain running left to right: flat links alternate with edge-on ones."""
    light, mid, dark, edge = METALS[style]
    grad = s.lin([(0, light), (0.5, mid), (1, dark)], 0, y - face_ry - 3, 0, y + face_ry + 3)
    x, i = x0, 0
    while x <= x1:
        if i % 2 == 0:
            s.ellipse(x, y, face_rx, face_ry, fill="none", stroke=edge, stroke_width=width + 3.5)
            s.ellipse(x, y, face_rx, face_ry, fill="none", stroke=grad, stroke_width=width)
            s.path(f"M{num(x - face_rx * 0.7)},{num(y - face_ry * 0.75)}Q{num(x)},{num(y - face_ry * 1.05)} "
                   f"{num(x + face_rx * 0.5)},{num(y - face_ry * 0.85)}", fill="none", stroke="#FFFFFF",
                   stroke_width=1.6, opacity=0.8, stroke_linecap="round")
        else:
            s.rect(x - face_rx, y - 4.2, face_rx * 2, 8.4, rx=4.2, fill=grad, stroke=edge, stroke_width=2.4)
            s.rect(x - face_rx + 3, y - 2.2, face_rx * 2 - 6, 1.6, rx=0.8, fill="#FFFFFF", opacity=0.6)
        x += pitch
        i += 1


def chain(style):
    s = Svg(128, 128)
    heavy = style == 3
    chain_links(s, style, face_rx=15 if heavy else 14, face_ry=10.5 if heavy else 9.5, pitch=22 if heavy else 21,
                width=6.5 if heavy else 5.5)
    if style == 2:
        # The gold chain hangs from a small ring on the bubble.
        s.circle(64, 64, 9, fill="none", stroke=METALS[2][3], stroke_width=8)
        s.circle(64, 64, 9, fill="none", stroke=METALS[2][1], stroke_width=4.5)
    return s.text()


def padlock(s, style, cx=64.0, cy=72.0):
    light, mid, dark, edge = METALS[style]
    # Shackle
    s.path(f"M{num(cx - 11)},{num(cy - 10)}V{num(cy - 20)}A11,11 0 0 1 {num(cx + 11)},{num(cy - 20)}V{num(cy - 10)}",
           fill="none", stroke=edge, stroke_width=10, stroke_linecap="round")
    s.path(f"M{num(cx - 11)},{num(cy - 10)}V{num(cy - 20)}A11,11 0 0 1 {num(cx + 11)},{num(cy - 20)}V{num(cy - 10)}",
           fill="none", stroke=s.lin([(0, light), (1, dark)], cx - 14, 0, cx + 14, 0), stroke_width=5,
           stroke_linecap="round")
    if style == 3:
        bodycol = s.lin([(0, "#FF8A6A"), (0.5, "#E0412A"), (1, "#8E1F12")], 0, cy - 12, 0, cy + 16)
    else:
        bodycol = s.lin([(0, light), (0.45, mid), (1, dark)], 0, cy - 12, 0, cy + 16)
    if style == 2:
        s.path(rounded_polygon([(cx - 19, cy - 12), (cx + 19, cy - 12), (cx + 15, cy + 16), (cx - 15, cy + 16)], 6),
               fill=bodycol, stroke=edge, stroke_width=3.5)
    elif style == 3:
        s.circle(cx, cy + 3, 17, fill=bodycol, stroke=edge, stroke_width=3.5)
    else:
        s.rect(cx - 18, cy - 12, 36, 28, rx=6, fill=bodycol, stroke=edge, stroke_width=3.5)
    s.circle(cx, cy, 4.5, fill=edge)
    s.path(f"M{num(cx - 2)},{num(cy + 2)}L{num(cx - 3.5)},{num(cy + 9)}H{num(cx + 3.5)}L{num(cx + 2)},{num(cy + 2)}Z",
           fill=edge)
    s.rect(cx - 13, cy - 9, 12, 3, rx=1.5, fill="#FFFFFF", opacity=0.6)


def lock(style):
    s = Svg(128, 128)
    chain_links(s, style, x0=-6, x1=134)
    padlock(s, style)
    return s.text()


def bumper(style):
    s = Svg(128, 128)
    base, rubber, accent = {1: ("#B3123E", "#FF4F7E", "#FFE14D"),
                            2: ("#0F6C86", "#2CC8E8", "#FFFFFF"),
                            3: ("#A3520B", "#FFA62B", "#7B3FD0")}[style]
    s.circle(64, 64, 62, fill=shade(base, 0.6))
    s.circle(64, 64, 60, fill=s.rad([(0, tint(rubber, 0.3)), (0.7, rubber), (1, base)], 64, 64, 60))
    # Stripes round the rubber ring.
    for i in range(12):
        a = i * 30 + 15
        p = [polar(64, 64, 59, a - 7), polar(64, 64, 59, a + 7), polar(64, 64, 47, a + 7), polar(64, 64, 47, a - 7)]
        s.poly(p, fill="#FFFFFF", opacity=0.35 if style != 2 else 0.25)
    s.circle(64, 64, 44, fill=s.rad([(0, "#F2F5F8"), (0.8, "#9AA6B3"), (1, "#5C6673")], 56, 54, 48),
             stroke=shade(base, 0.5), stroke_width=3)
    # The bounce axis runs left to right through the centre.
    if style == 1:
        s.rect(22, 54, 84, 20, rx=10, fill=rubber, stroke=shade(base, 0.5), stroke_width=3)
        for side in (-1, 1):
            for k in (0, 1):
                x = 64 + side * (16 + k * 10)
                s.path(f"M{num(x - side * 4)},57L{num(x + side * 3)},64L{num(x - side * 4)},71", fill="none",
                       stroke=accent, stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round")
        s.circle(64, 64, 7, fill=accent, stroke=shade(base, 0.5), stroke_width=2)
    elif style == 2:
        s.rect(20, 56, 88, 16, rx=8, fill=s.lin([(0, tint(rubber, 0.5)), (1, base)], 0, 56, 0, 72),
               stroke=shade(base, 0.5), stroke_width=3)
        for side in (-1, 1):
            x = 64 + side * 34
            s.path(f"M{num(x)},52L{num(x + side * 12)},64L{num(x)},76Z", fill=accent, stroke=shade(base, 0.5),
                   stroke_width=2.5, stroke_linejoin="round")
        s.path(rounded_polygon([polar(64, 64, 14 if i % 2 == 0 else 6.5, -90 + i * 36) for i in range(10)], 1.5),
               fill="#FFE14D", stroke=shade(base, 0.5), stroke_width=2.5)
    else:
        coil = "M24,64" + "".join(f"Q{30 + i * 10},{50 if i % 2 == 0 else 78} {34 + i * 10},64" for i in range(7))
        s.path(coil + "L104,64", fill="none", stroke=shade(base, 0.5), stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round")
        s.path(coil + "L104,64", fill="none", stroke=rubber, stroke_width=5, stroke_linecap="round",
               stroke_linejoin="round")
        for side in (-1, 1):
            s.rect(64 + side * 40 - 5, 48, 10, 32, rx=4, fill=accent, stroke=shade(base, 0.5), stroke_width=2.5)
    gloss(s)
    return s.text()


def question():
    s = Svg(128, 128)
    hook = "M47,50C47,36 56,28 66,28C78,28 84,37 84,46C84,56 75,60 69,65C65,68 64,71 64,76"
    s.path(hook, fill="none", stroke="#3B1E6E", stroke_width=21, stroke_linecap="round", stroke_linejoin="round")
    s.circle(64, 96, 11, fill="#3B1E6E")
    s.path(hook, fill="none", stroke=s.lin([(0, "#FFFFFF"), (1, "#E4D8FF")], 0, 28, 0, 80), stroke_width=12,
           stroke_linecap="round", stroke_linejoin="round")
    s.circle(64, 96, 6.5, fill="#FFFFFF")
    for x, y, r in ((98, 34, 5), (30, 84, 4)):
        s.path(rounded_polygon([polar(x, y, r if i % 2 == 0 else r * 0.35, -90 + i * 45) for i in range(8)], 0.5),
               fill="#FFFFFF", opacity=0.9)
    return s.text()


SMOKE = [(38, 60, 24), (64, 46, 26), (90, 60, 24), (34, 86, 22), (64, 80, 30), (94, 88, 22), (64, 102, 20)]


def smoke(scale=1.0):
    s = Svg(128, 128)
    circles = [(64 + (x - 64) * scale, 64 + (y - 64) * scale, r * scale) for x, y, r in SMOKE]
    puffs(s, circles, 64 - 50 * scale, 64 + 50 * scale, "#5E5773", "#E9E5F2", "#A49DB8", opacity=0.96)
    for x, y, r, a0 in ((52, 60, 9, 200), (80, 80, 8, 20)):
        xs, ys = 64 + (x - 64) * scale, 64 + (y - 64) * scale
        x0, y0 = polar(xs, ys, r * scale, a0)
        x1, y1 = polar(xs, ys, r * scale, a0 + 250)
        s.path(f"M{num(x0)},{num(y0)}A{num(r * scale)},{num(r * scale)} 0 1 1 {num(x1)},{num(y1)}", fill="none",
               stroke="#FFFFFF", stroke_width=3 * scale, opacity=0.6, stroke_linecap="round")
    return s.text()


def build(add):
    for style in (1, 2, 3):
        add(f"overlay_chain_{style}.svg", f"Chain, style {style} (kinds {[16, 35, 38][style - 1]}-"
            f"{[18, 37, 40][style - 1]}), drawn at 0 degrees", chain(style))
    for style in (1, 2, 3):
        add(f"overlay_lock_{style}.svg", f"Lock, style {style} (kinds {[19, 44, 47][style - 1]}-"
            f"{[21, 46, 49][style - 1]}), drawn at 0 degrees", lock(style))
    for style, ids in ((1, "22, 29, 30"), (2, "23, 33, 34"), (3, "41, 42, 43")):
        add(f"bubble_bumper_{style}.svg", f"Bumper, style {style} (kinds {ids}), drawn at 0 degrees", bumper(style))
    add("overlay_question.svg", "Question mark drawn over a question bubble (kind 26)", question())
    add("overlay_smoke.svg", "Smoke puff over a bubble (kinds 72, 73)", smoke())
    add("overlay_smoke_small.svg", "Smaller smoke puff (kinds 76, 77)", smoke(0.78))
