"""Tutorial hints: the text box, the card, the pointing arrow and the card pictures."""

import math

from bubbles import PALETTE, body, gloss
from svgkit import Svg, rrect_path, shade, tint

EDGE = "#2A1F5C"
PAPER = [(0, "#FFFDF6"), (1, "#FFF0D2")]
GOLD = "#FFB21E"


def text_box():
    """A cream note with a dark rim and a gold band: dark text reads on it over any board."""
    s = Svg(400, 150)
    s.path(rrect_path(4, 10, 392, 136, 26), fill="#000000", opacity=0.3)
    s.path(rrect_path(2, 2, 396, 138, 26), fill=EDGE)
    s.path(rrect_path(7, 7, 386, 128, 22), fill=s.lin(PAPER, 0, 7, 0, 135))
    s.path(rrect_path(7, 7, 386, 14, 7), fill=s.lin([(0, tint(GOLD, 0.3)), (1, GOLD)], 0, 7, 0, 21))
    s.path(rrect_path(16, 25, 368, 6, 3), fill="#FFFFFF", opacity=0.7)
    for x in (22, 378):
        s.circle(x, 14, 4.5, fill="#FFE27A", stroke="#7A4A08", stroke_width=1.5)
    return s.text()


def card():
    """The illustrated card: a frame for a picture over a note for the text."""
    s = Svg(360, 400)
    s.path(rrect_path(4, 12, 352, 384, 32), fill="#000000", opacity=0.3)
    s.path(rrect_path(2, 2, 356, 388, 32), fill=EDGE)
    s.path(rrect_path(8, 8, 344, 376, 27), fill=s.lin([(0, "#8A6CE0"), (1, "#4A34A8")], 0, 8, 0, 384))
    s.path(rrect_path(22, 22, 316, 214, 18), fill=s.lin([(0, "#1E1650"), (1, "#3A2C84")], 0, 22, 0, 236),
           stroke="#FFD45C", stroke_width=3)
    s.path(rrect_path(22, 250, 316, 120, 18), fill=s.lin(PAPER, 0, 250, 0, 370), stroke="#3A2C84", stroke_width=3)
    s.path(rrect_path(18, 12, 324, 6, 3), fill="#FFFFFF", opacity=0.25)
    return s.text()


def arrow():
    """Points up; the game turns it. A gold arrow with a dark rim shows on light and dark alike."""
    s = Svg(64, 80)
    d = "M32,4L60,38H44V74H20V38H4Z"
    s.path(d, fill="#000000", opacity=0.3, transform="translate(0 4)")
    s.path(d, fill=s.lin([(0, "#FFF3A0"), (0.5, GOLD), (1, "#F07A0C")], 0, 4, 0, 74), stroke=EDGE,
           stroke_width=4, stroke_linejoin="round")
    s.path("M32,12L50,34", stroke="#FFFFFF", stroke_width=4, opacity=0.6, stroke_linecap="round")
    return s.text()


def _bubble(s, colour, cx, cy, r):
    body(s, colour, cx, cy, r)
    gloss(s, cx, cy, r)


def _burst_lines(s, cx, cy, r0, r1, n=8):

    for i in range(n):
        a = math.radians(i * 360 / n + 22.5)
        s.line(cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + r1 * math.cos(a), cy + r1 * math.sin(a),
               stroke="#FFE27A", stroke_width=4, stroke_linecap="round")


def match_three():
    """Three bubbles of one colour, and a shot of that colour joining them."""
    s = Svg(300, 200)
    red = PALETTE[1][2]
    blue = PALETTE[0][2]
    for x in (80, 136):
        _bubble(s, red, x, 70, 27)
    _bubble(s, blue, 192, 70, 27)
    _bubble(s, blue, 220, 118, 27)
    _burst_lines(s, 108, 70, 60, 76)
    _bubble(s, red, 108, 118, 27)
    s.path("M108,190V158", stroke="#FFFFFF", stroke_width=5, stroke_dasharray="2 10", stroke_linecap="round")
    return s.text()


def rescue_kids():
    """A kid bubble bursting open, the kid flying free."""
    s = Svg(300, 200)
    green = PALETTE[3][2]
    _bubble(s, green, 96, 110, 40)
    s.circle(96, 110, 22, fill="#FFE0C0", stroke="#3A2218", stroke_width=3)
    s.circle(88, 106, 3, fill="#3A2218")
    s.circle(104, 106, 3, fill="#3A2218")
    s.path("M87,117Q96,124 105,117", fill="none", stroke="#3A2218", stroke_width=3, stroke_linecap="round")
    s.path("M150,90Q190,40 230,70", fill="none", stroke="#FFFFFF", stroke_width=4, stroke_dasharray="3 9",
           stroke_linecap="round")
    s.circle(236, 74, 20, fill="#FFE0C0", stroke="#3A2218", stroke_width=3)
    s.path("M226,76Q236,86 246,76", fill="none", stroke="#3A2218", stroke_width=3, stroke_linecap="round")
    _burst_lines(s, 236, 74, 28, 40)
    return s.text()


def bounce():
    """A shot's path off the side wall into a gap."""
    s = Svg(300, 200)
    s.rect(12, 10, 10, 180, rx=5, fill=shade("#8A6CE0", 0.8))
    s.rect(278, 10, 10, 180, rx=5, fill=shade("#8A6CE0", 0.8))
    for i, x in enumerate((60, 110, 210, 260)):
        _bubble(s, PALETTE[i % 4][2], x, 36, 24)
    s.path("M150,190L28,110L150,44", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_dasharray="2 11",
           stroke_linecap="round", stroke_linejoin="round")
    _bubble(s, PALETTE[2][2], 150, 190, 24)
    return s.text()


def build(add):
    add("ui_tutorial_box.svg", "Tutorial hint box; the hint's text is drawn by the game", text_box())
    add("ui_tutorial_card.svg", "Illustrated tutorial card: picture frame over a note for the text", card())
    add("ui_tutorial_arrow.svg", "Tutorial arrow, pointing up (the game turns it)", arrow())
    add("card_match_three.svg", "Card picture: three of a colour burst", match_three())
    add("card_rescue_kids.svg", "Card picture: a kid freed from its bubble", rescue_kids())
    add("card_bounce.svg", "Card picture: a shot off the side wall", bounce())
