"""The launcher and the lamplighter who stands beside it, in five moods.

Every mood shares one size, body and pose base; only the arms and the face
change, so the game can swap them without moving anything.
"""

from kinds import small_lantern
from svgkit import Svg, num, polar, star_points, rounded_polygon

W, H = 160, 192
SKIN, SKIN_EDGE = "#FFD6B3", "#8C4A2B"
COAT, COAT_EDGE = "#2F4FA8", "#16245A"
INK = "#3A2218"
HEAD = (80.0, 72.0)


def launcher():
    s = Svg(192, 160)
    cx, cy = 96, 70
    gold = s.lin([(0, "#FFE9A0"), (0.5, "#F2B630"), (1, "#A8660A")], 0, 100, 0, 160)
    s.ellipse(96, 150, 80, 9, fill="#000000", opacity=0.25)
    # Pedestal
    s.path("M40,150C44,126 64,112 96,112C128,112 148,126 152,150Z",
           fill=s.lin([(0, "#7A56D8"), (1, "#3C2585")], 0, 112, 0, 150), stroke="#1E1050", stroke_width=4,
           stroke_linejoin="round")
    s.path("M56,132C66,122 80,118 96,118", fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.35,
           stroke_linecap="round")
    s.rect(30, 146, 132, 12, rx=6, fill=gold, stroke="#5C3304", stroke_width=3)
    # Cradle ring: dark glass behind the loaded bubble, gold rim in front.
    s.circle(cx, cy, 44, fill=s.rad([(0, "#2A1F5C", 0.35), (1, "#120A33", 0.75)], cx, cy, 44))
    s.circle(cx, cy, 44, fill="none", stroke="#5C3304", stroke_width=12)
    s.circle(cx, cy, 44, fill="none", stroke=s.lin([(0, "#FFF1B8"), (0.5, "#F2B630"), (1, "#A8660A")], 0, 26, 0, 114),
             stroke_width=7)
    for a in (-150, -30, 90):
        x, y = polar(cx, cy, 44, a)
        s.circle(x, y, 7, fill="#FF6EB9" if a == 90 else "#36A8FF", stroke="#5C3304", stroke_width=2.5)
        s.circle(x - 2, y - 2, 2.2, fill="#FFFFFF", opacity=0.8)
    s.path("M60,44C66,34 78,28 90,27", fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.6,
           stroke_linecap="round")
    for side in (-1, 1):
        x = 96 + side * 62
        s.path(f"M{num(x)},146V118", stroke="#5C3304", stroke_width=6, stroke_linecap="round")
        s.path(f"M{num(x)},146V118", stroke="#F2B630", stroke_width=3, stroke_linecap="round")
        s.path(rounded_polygon(star_points(x, 112, 11, 5), 1.5), fill="#FFE45C", stroke="#A8660A", stroke_width=2)
    return s.text()


def _arm(s, shoulder, elbow, hand):
    d = f"M{num(shoulder[0])},{num(shoulder[1])}Q{num(elbow[0])},{num(elbow[1])} {num(hand[0])},{num(hand[1])}"
    s.path(d, fill="none", stroke=COAT_EDGE, stroke_width=17, stroke_linecap="round")
    s.path(d, fill="none", stroke=s.lin([(0, "#4A6CD0"), (1, COAT)], 0, 80, 0, 170), stroke_width=12,
           stroke_linecap="round")
    s.circle(hand[0], hand[1], 8.5, fill=SKIN, stroke=SKIN_EDGE, stroke_width=2.5)


def _body(s):
    s.ellipse(80, 184, 46, 6, fill="#000000", opacity=0.25)
    for x in (64, 96):
        s.ellipse(x, 178, 14, 9, fill="#6B3A12", stroke="#3A1E08", stroke_width=2.5)
    s.path("M52,110C42,136 38,160 42,176H118C122,160 118,136 108,110Z",
           fill=s.lin([(0, "#4A6CD0"), (1, COAT)], 0, 110, 0, 176), stroke=COAT_EDGE, stroke_width=3.5,
           stroke_linejoin="round")
    s.path("M80,118V174", stroke=COAT_EDGE, stroke_width=2.5, opacity=0.6)
    for y in (132, 150):
        s.circle(86, y, 3.5, fill="#FFD45C", stroke="#8A5A06", stroke_width=1.5)
    # Scarf with a tail
    s.path("M96,110C104,120 106,134 100,146L90,142C94,132 92,122 86,114Z", fill="#F26B3A", stroke="#8E2E10",
           stroke_width=2.5, stroke_linejoin="round")
    s.rect(50, 102, 60, 14, rx=7, fill=s.lin([(0, "#FF9A5C"), (1, "#E0522A")], 0, 102, 0, 116), stroke="#8E2E10",
           stroke_width=2.5)


def _head(s):
    hx, hy = HEAD
    for side in (-1, 1):
        s.circle(hx + side * 37, hy + 4, 7, fill=SKIN, stroke=SKIN_EDGE, stroke_width=2.5)
    s.circle(hx, hy, 37, fill=s.rad([(0, "#FFE8D4"), (1, SKIN)], hx - 10, hy - 10, 44), stroke=SKIN_EDGE,
             stroke_width=3)
    # Fringe, then the night cap with a star on its tip.
    s.path("M44,62C44,44 60,34 80,34C100,34 116,44 116,62C106,52 96,50 88,52C84,46 74,46 70,52C62,50 52,54 44,62Z",
           fill="#7A4520", stroke="#4A2710", stroke_width=2.5, stroke_linejoin="round")
    s.path("M40,50C42,30 58,16 80,14C100,12 118,8 132,20C122,22 116,30 118,48C104,40 60,38 40,50Z",
           fill=s.lin([(0, "#A070F0"), (1, "#5A2FB0")], 0, 10, 0, 50), stroke="#2E1470", stroke_width=3,
           stroke_linejoin="round")
    s.path("M38,50C56,38 104,38 120,48L118,56C102,46 58,46 40,58Z", fill="#FFFFFF", stroke="#9A9AB8",
           stroke_width=2, stroke_linejoin="round")
    s.path(rounded_polygon(star_points(134, 20, 11, 5), 1.5), fill="#FFE45C", stroke="#A8660A", stroke_width=2)
    s.path("M58,28C64,22 72,20 80,20", fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.45,
           stroke_linecap="round")


def _cheeks(s):
    hx, hy = HEAD
    for side in (-1, 1):
        s.ellipse(hx + side * 22, hy + 12, 6, 4, fill="#FF8F8F", opacity=0.6)


def _eye(s, x, y, rx=5.2, ry=7.0, pupil_dy=0.0):
    s.ellipse(x, y + pupil_dy, rx, ry, fill=INK)
    s.circle(x - 1.6, y - 2.4 + pupil_dy, 2.0, fill="#FFFFFF")


def _face(s, mood):
    hx, hy = HEAD
    ex, ey = 14, hy + 2
    if mood == "idle":
        for side in (-1, 1):
            _eye(s, hx + side * ex, ey)
        s.path(f"M{num(hx - 9)},{num(hy + 18)}Q{num(hx)},{num(hy + 26)} {num(hx + 9)},{num(hy + 18)}", fill="none",
               stroke=INK, stroke_width=3, stroke_linecap="round")
    elif mood == "aim":
        s.path(f"M{num(hx - ex - 6)},{num(ey)}Q{num(hx - ex)},{num(ey + 4)} {num(hx - ex + 6)},{num(ey)}",
               fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
        _eye(s, hx + ex, ey, 5.6, 7.2)
        s.path(f"M{num(hx + ex - 8)},{num(ey - 13)}L{num(hx + ex + 7)},{num(ey - 10)}", stroke="#4A2710",
               stroke_width=3.5, stroke_linecap="round")
        s.path(f"M{num(hx - 8)},{num(hy + 20)}Q{num(hx + 2)},{num(hy + 24)} {num(hx + 10)},{num(hy + 18)}",
               fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
        s.path(f"M{num(hx + 4)},{num(hy + 22)}Q{num(hx + 9)},{num(hy + 31)} {num(hx + 12)},{num(hy + 20)}",
               fill="#FF7A8A", stroke=INK, stroke_width=2, stroke_linejoin="round")
    elif mood == "happy":
        for side in (-1, 1):
            x = hx + side * ex
            s.path(f"M{num(x - 6)},{num(ey + 2)}Q{num(x)},{num(ey - 8)} {num(x + 6)},{num(ey + 2)}", fill="none",
                   stroke=INK, stroke_width=3.5, stroke_linecap="round")
        s.path(f"M{num(hx - 12)},{num(hy + 14)}Q{num(hx)},{num(hy + 34)} {num(hx + 12)},{num(hy + 14)}Z",
               fill="#B8323A", stroke=INK, stroke_width=2.5, stroke_linejoin="round")
        s.path(f"M{num(hx - 6)},{num(hy + 23)}Q{num(hx)},{num(hy + 28)} {num(hx + 6)},{num(hy + 23)}", fill="none",
               stroke="#FF8A8A", stroke_width=3.5, stroke_linecap="round")
    elif mood == "sad":
        for side in (-1, 1):
            x = hx + side * ex
            _eye(s, x, ey + 2, 4.8, 6.0, pupil_dy=1.5)
            s.path(f"M{num(x - side * 7)},{num(ey - 12)}L{num(x + side * 6)},{num(ey - 8)}", stroke="#4A2710",
                   stroke_width=3, stroke_linecap="round")
        s.path(f"M{num(hx - 9)},{num(hy + 24)}Q{num(hx)},{num(hy + 16)} {num(hx + 9)},{num(hy + 24)}", fill="none",
               stroke=INK, stroke_width=3, stroke_linecap="round")
        tx, ty = hx - ex - 3, ey + 10
        s.path(f"M{num(tx)},{num(ty)}C{num(tx + 2)},{num(ty + 4)} {num(tx + 4)},{num(ty + 7)} {num(tx + 4)},{num(ty + 9)}"
               f"A4,4 0 0 1 {num(tx - 4)},{num(ty + 9)}C{num(tx - 4)},{num(ty + 7)} {num(tx - 2)},{num(ty + 4)} "
               f"{num(tx)},{num(ty)}Z", fill="#8FD8FF", stroke="#2F86C0", stroke_width=1.5)
    else:  # worried
        for side in (-1, 1):
            x = hx + side * ex
            s.ellipse(x, ey, 7, 8.5, fill="#FFFFFF", stroke=INK, stroke_width=2.2)
            s.circle(x, ey + 1, 3.4, fill=INK)
            s.path(f"M{num(x - side * 7)},{num(ey - 14)}Q{num(x)},{num(ey - 19)} {num(x + side * 7)},{num(ey - 16)}",
                   fill="none", stroke="#4A2710", stroke_width=3, stroke_linecap="round")
        s.path(f"M{num(hx - 10)},{num(hy + 21)}Q{num(hx - 5)},{num(hy + 17)} {num(hx)},{num(hy + 21)}"
               f"Q{num(hx + 5)},{num(hy + 25)} {num(hx + 10)},{num(hy + 21)}", fill="none", stroke=INK,
               stroke_width=3, stroke_linecap="round")
        sx, sy = hx + 30, hy - 22
        s.path(f"M{num(sx)},{num(sy)}C{num(sx + 2)},{num(sy + 4)} {num(sx + 5)},{num(sy + 7)} {num(sx + 5)},{num(sy + 10)}"
               f"A5,5 0 0 1 {num(sx - 5)},{num(sy + 10)}C{num(sx - 5)},{num(sy + 7)} {num(sx - 2)},{num(sy + 4)} "
               f"{num(sx)},{num(sy)}Z", fill="#BFEBFF", stroke="#2F86C0", stroke_width=1.6)


ARMS = {
    # (shoulder, elbow control, hand) for the left and the right arm.
    "idle": (((56, 118), (46, 136), (44, 152)), ((104, 118), (114, 134), (120, 148))),
    "aim": (((56, 118), (46, 136), (44, 152)), ((104, 118), (128, 116), (138, 86))),
    "happy": (((56, 118), (30, 110), (26, 82)), ((104, 118), (130, 110), (134, 82))),
    "sad": (((56, 118), (50, 144), (66, 158)), ((104, 118), (110, 144), (94, 158))),
    "worried": (((56, 118), (30, 112), (50, 92)), ((104, 118), (130, 112), (110, 92))),
}


def character(mood):
    s = Svg(W, H)
    _body(s)
    left, right = ARMS[mood]
    hands_in_front = mood == "worried"
    if not hands_in_front:
        _arm(s, *left)
        _arm(s, *right)
    _head(s)
    _cheeks(s)
    _face(s, mood)
    if hands_in_front:
        _arm(s, *left)
        _arm(s, *right)
    if mood == "idle":
        small_lantern(s, 120, 166, 0.6)
    return s.text()


def build(add):
    add("launcher.svg", "Launcher at the bottom centre; the loaded bubble sits in the ring at (96, 70)", launcher())
    for mood in ("idle", "aim", "happy", "sad", "worried"):
        add(f"character_{mood}.svg", f"Lamplighter beside the launcher, {mood}", character(mood))
