"""The shop and the booster bar: booster icons, panels, price tags, badges,
the barrel with the extra slot and the coin that counts up."""

from kinds import small_lantern
from svgkit import Svg, num, polar, rounded_polygon, rrect_path, shade, star_points, tint
from ui import EDGE

GOLD_RIM = ("#FFE9A0", "#F2B630", "#A8660A")
RAINBOW = ["#FF4B4B", "#FF9A2E", "#FFE03A", "#4FD45A", "#36A8FF", "#8C5BF0"]
LANTERN_GLASS = {"blue": "#5FB4FF", "red": "#FF6B5E", "yellow": "#FFE05A", "green": "#6FE07A"}


def _sparkle(s, x, y, r, opacity=0.9):
    s.poly([polar(x, y, r if i % 2 == 0 else r * 0.3, -90 + i * 45) for i in range(8)], fill="#FFFFFF",
           opacity=opacity)


def _token(s, colour):
    """The round token every booster icon sits on: gold rim, coloured face."""
    light, mid, dark = GOLD_RIM
    s.circle(32, 33, 30, fill=EDGE)
    s.circle(32, 32, 29, fill=s.lin([(0, light), (0.5, mid), (1, dark)], 0, 3, 0, 61))
    s.circle(32, 32, 24.5, fill=s.rad([(0, tint(colour, 0.45)), (0.7, colour), (1, shade(colour, 0.7))], 27, 25, 30))


def _shine(s):
    s.ellipse(23, 17, 9, 4, fill="#FFFFFF", opacity=0.55, transform="rotate(-30 23 17)")


def _bubble(s, cx, cy, r, colour):
    s.circle(cx, cy, r + 1.5, fill=shade(colour, 0.45))
    s.circle(cx, cy, r, fill=s.rad([(0, tint(colour, 0.4)), (0.7, colour), (1, shade(colour, 0.8))],
                                   cx - r * 0.3, cy - r * 0.3, r * 1.2))
    s.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.4, r * 0.22, fill="#FFFFFF", opacity=0.7)


def _shield(s, colour):
    d = "M32,12L48,18V32C48,42 41,49 32,53C23,49 16,42 16,32V18Z"
    s.path(d, fill=s.lin([(0, tint(colour, 0.4)), (1, shade(colour, 0.75))], 0, 12, 0, 53), stroke=EDGE,
           stroke_width=2.5, stroke_linejoin="round")
    s.path("M32,16L44,20.5V32C44,40 39,45.5 32,49", fill="none", stroke="#FFFFFF", stroke_width=1.8, opacity=0.5,
           stroke_linecap="round")


def _cross(s):
    s.path("M20,44L44,20", stroke=EDGE, stroke_width=8, stroke_linecap="round")
    s.path("M20,44L44,20", stroke="#FF4B4B", stroke_width=4.5, stroke_linecap="round")


def booster(name):
    s = Svg(64, 64)
    if name == "rainbow":
        _token(s, "#6A3FB0")
        for i, c in enumerate(RAINBOW):
            r = 19 - i * 2.6
            s.path(f"M{num(32 - r)},40A{num(r)},{num(r)} 0 0 1 {num(32 + r)},40", fill="none", stroke=c,
                   stroke_width=2.8)
        s.path(rounded_polygon(star_points(32, 40, 7, 3.2), 1), fill="#FFFFFF", stroke=EDGE, stroke_width=1.5)
    elif name == "superaim":
        _token(s, "#2F8BF0")
        s.circle(32, 32, 14, fill="none", stroke=EDGE, stroke_width=6)
        s.circle(32, 32, 14, fill="none", stroke="#FFFFFF", stroke_width=3)
        for a in (0, 90, 180, 270):
            x0, y0 = polar(32, 32, 8, a)
            x1, y1 = polar(32, 32, 21, a)
            s.line(x0, y0, x1, y1, stroke=EDGE, stroke_width=5.5, stroke_linecap="round")
            s.line(x0, y0, x1, y1, stroke="#FFFFFF", stroke_width=2.5, stroke_linecap="round")
        s.circle(32, 32, 3.5, fill="#FF4B4B", stroke=EDGE, stroke_width=1.5)
    elif name == "superswap":
        _token(s, "#38C9B8")
        for cx, colour in ((18, "#E83A3F"), (32, "#FFC61A"), (46, "#2D7FF0")):
            _bubble(s, cx, 37, 6.5, colour)
        s.path("M16,26Q32,12 48,26", fill="none", stroke=EDGE, stroke_width=5.5, stroke_linecap="round")
        s.path("M16,26Q32,12 48,26", fill="none", stroke="#FFFFFF", stroke_width=2.5, stroke_linecap="round")
        s.path("M43,20L49,27L41,29Z", fill="#FFFFFF", stroke=EDGE, stroke_width=1.5, stroke_linejoin="round")
    elif name == "dragonegg":
        _token(s, "#9650E0")
        egg = "M32,13C42,13 48,27 48,38C48,48 41,54 32,54C23,54 16,48 16,38C16,27 22,13 32,13Z"
        s.path(egg, fill=s.rad([(0, "#9BF0C8"), (0.6, "#2FBF8C"), (1, "#137A63")], 27, 28, 30), stroke="#0C4F43",
               stroke_width=2.5)
        for x, y, r in ((25, 30, 2.6), (38, 35, 3), (29, 44, 2.2), (40, 46, 1.8)):
            s.circle(x, y, r, fill="#FFD34D", stroke="#B9770E", stroke_width=1)
        crack = [(19, 28), (24, 24), (28, 29), (32, 23), (36, 28), (41, 24), (45, 27)]
        s.polyline(crack, fill="none", stroke="#0C4F43", stroke_width=3, stroke_linejoin="round")
        s.polyline(crack, fill="none", stroke="#FFE58A", stroke_width=1.2, stroke_linejoin="round")
    elif name == "antibandit":
        _token(s, "#6A7FB0")
        _shield(s, "#8A93A8")
        # A bandit's mask on the shield.
        s.path("M21,30C25,27 29,28 32,30C35,28 39,27 43,30C43,36 38,37 35,35L32,33L29,35C26,37 21,36 21,30Z",
               fill="#2A1F3C", stroke=EDGE, stroke_width=1.5, stroke_linejoin="round")
        s.circle(27, 31.5, 1.8, fill="#FFFFFF")
        s.circle(37, 31.5, 1.8, fill="#FFFFFF")
        _cross(s)
    elif name == "antideath":
        _token(s, "#4A3D66")
        _shield(s, "#B9A4F0")
        s.path("M32,22C38,22 42,26 42,31C42,34 40,36 38,37V40H26V37C24,36 22,34 22,31C22,26 26,22 32,22Z",
               fill="#FFFFFF", stroke=EDGE, stroke_width=1.8)
        s.circle(28, 31, 2.6, fill="#2C2340")
        s.circle(36, 31, 2.6, fill="#2C2340")
        _cross(s)
    elif name == "antidrain":
        _token(s, "#3A2A5E")
        _shield(s, "#FFD45C")
        small_lantern(s, 32, 34, 0.62, glass="#FFE9A0")
        _cross(s)
    elif name == "extra10":
        _token(s, "#48C43A")
        _bubble(s, 22, 40, 7, "#2D7FF0")
        _bubble(s, 34, 42, 7, "#E83A3F")
        _bubble(s, 28, 29, 7, "#FFC61A")
        s.path("M44,16V32M36,24H52", stroke=EDGE, stroke_width=8, stroke_linecap="round")
        s.path("M44,16V32M36,24H52", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round")
    else:  # a lantern fill: "fill_<colour>"
        colour = name.split("_")[1]
        glass = LANTERN_GLASS[colour]
        _token(s, shade(glass, 0.7))
        s.circle(32, 34, 18, fill=s.rad([(0, glass, 0.8), (1, glass, 0)], 32, 34, 18))
        small_lantern(s, 30, 35, 0.78, glass=glass)
        s.path("M46,40V22M40,28L46,21L52,28", fill="none", stroke=EDGE, stroke_width=6, stroke_linecap="round",
               stroke_linejoin="round")
        s.path("M46,40V22M40,28L46,21L52,28", fill="none", stroke="#FFFFFF", stroke_width=2.8, stroke_linecap="round",
               stroke_linejoin="round")
    _shine(s)
    return s.text()


def _panel(s, w, h, header=True):
    """A popup panel in the menus' style, any size."""
    s.path(rrect_path(4, 10, w - 8, h - 14, 34), fill="#000000", opacity=0.25)
    s.path(rrect_path(2, 2, w - 4, h - 14, 34), fill=EDGE)
    s.path(rrect_path(8, 8, w - 16, h - 26, 29), fill=s.lin([(0, "#8A6CE0"), (1, "#4A34A8")], 0, 8, 0, h - 18))
    top = 84 if header else 24
    s.path(rrect_path(22, top, w - 44, h - top - 36, 20), fill=s.lin([(0, "#FFF8EC"), (1, "#F0E4FF")], 0, top, 0, h),
           stroke="#3A2C84", stroke_width=3)
    if header:
        s.path(f"M40,22H{w - 40}L{w - 28},46L{w - 40},70H40L28,46Z",
               fill=s.lin([(0, "#FF8AC0"), (1, "#E0407E")], 0, 22, 0, 70), stroke="#7A1040", stroke_width=3,
               stroke_linejoin="round")
        s.path(f"M48,30H{w - 48}", stroke="#FFFFFF", stroke_width=3, opacity=0.45, stroke_linecap="round")
    s.path(rrect_path(18, 14, w - 36, 8, 4), fill="#FFFFFF", opacity=0.25)
    for x, y in ((24, 24), (w - 24, 24), (24, h - 34), (w - 24, h - 34)):
        s.circle(x, y, 7, fill="#FFD45C", stroke="#7A4A08", stroke_width=2)


def panel(w, h):
    s = Svg(w, h)
    _panel(s, w, h)
    return s.text()


def shop_item():
    s = Svg(196, 112)
    s.path(rrect_path(2, 4, 192, 106, 18), fill="#B8A8E8")
    s.path(rrect_path(2, 2, 192, 104, 18), fill=s.lin([(0, "#FFFFFF"), (1, "#EEE4FF")], 0, 2, 0, 106),
           stroke="#6A56C0", stroke_width=2.5)
    s.circle(42, 46, 36, fill=s.rad([(0, "#FFF3C0", 0.9), (1, "#FFF3C0", 0)], 42, 46, 36))
    return s.text()


def price_tag():
    s = Svg(116, 40)
    s.path(rrect_path(1, 3, 114, 36, 18), fill=shade("#48C43A", 0.38))
    s.path(rrect_path(3, 3, 110, 32, 16), fill=s.lin([(0, tint("#48C43A", 0.3)), (1, "#2F9A28")], 0, 3, 0, 35))
    s.path(rrect_path(10, 6, 96, 10, 5), fill="#FFFFFF", opacity=0.35)
    return s.text()


def badge(kind):
    s = Svg(32, 32)
    colour = "#EC4A3C" if kind == "count" else "#48C43A"
    s.circle(16, 17, 14.5, fill=shade(colour, 0.4))
    s.circle(16, 16, 13, fill=s.rad([(0, tint(colour, 0.35)), (1, colour)], 13, 12, 15))
    if kind == "buy":
        s.path("M16,9V23M9,16H23", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round")
    s.ellipse(12, 10, 5, 2.5, fill="#FFFFFF", opacity=0.5)
    return s.text()


def booster_slot():
    s = Svg(64, 64)
    s.path(rrect_path(2, 4, 60, 58, 16), fill=EDGE)
    s.path(rrect_path(4, 4, 56, 54, 14), fill=s.lin([(0, "#6A50C8"), (1, "#3A2A8A")], 0, 4, 0, 58))
    s.path(rrect_path(8, 7, 48, 8, 4), fill="#FFFFFF", opacity=0.18)
    s.path(rrect_path(4, 4, 56, 54, 14), fill="none", stroke="#FFD45C", stroke_width=2, opacity=0.8)
    return s.text()


def coin_badge():
    s = Svg(56, 78)
    s.path(rrect_path(2, 4, 52, 72, 16), fill=EDGE)
    s.path(rrect_path(4, 4, 48, 68, 14), fill=s.lin([(0, "#6A50C8"), (1, "#2A1C70")], 0, 4, 0, 72))
    s.path(rrect_path(9, 46, 38, 22, 11), fill="#1A1240", opacity=0.8)
    s.path(rrect_path(4, 4, 48, 68, 14), fill="none", stroke="#FFD45C", stroke_width=2, opacity=0.8)
    return s.text()


def barrel(extra):
    """The socket behind the third shooter slot: shut, or open and lit once
    the super swap has added the slot."""
    s = Svg(96, 96)
    light, mid, dark = GOLD_RIM
    s.ellipse(48, 78, 36, 10, fill="#140C33", opacity=0.7)
    s.path("M14,52C14,30 30,18 48,18C66,18 82,30 82,52V64C82,72 66,78 48,78C30,78 14,72 14,64Z",
           fill=s.lin([(0, "#8A5A30"), (1, "#4A2A10")], 0, 18, 0, 78), stroke="#2A1606", stroke_width=3)
    for y in (36, 62):
        s.path(f"M15,{y}Q48,{y + 10} 81,{y}", fill="none", stroke=dark, stroke_width=5)
        s.path(f"M15,{y}Q48,{y + 10} 81,{y}", fill="none", stroke=light, stroke_width=2)
    if extra:
        s.circle(48, 46, 30, fill=s.rad([(0, "#FFF3A0", 0.85), (1, "#FFD45C", 0)], 48, 46, 30))
        s.ellipse(48, 46, 26, 22, fill="#1A1240", stroke=mid, stroke_width=3)
        _sparkle(s, 20, 22, 6)
        _sparkle(s, 78, 26, 5)
    else:
        s.ellipse(48, 46, 26, 22, fill=s.lin([(0, "#A8763E"), (1, "#5C3A18")], 0, 24, 0, 68), stroke="#2A1606",
                  stroke_width=3)
        s.path("M30,46H66", stroke="#2A1606", stroke_width=2.5, opacity=0.6)
    return s.text()


def coin_plus():
    """A coin with a plus: what earning coins shows."""
    s = Svg(96, 96)
    s.circle(44, 52, 34, fill=s.rad([(0, "#FFF3A0", 0.6), (1, "#FFF3A0", 0)], 44, 52, 40))
    s.circle(44, 54, 30, fill="#8A5206")
    s.circle(44, 52, 29, fill=s.rad([(0, "#FFF3A0"), (0.6, "#FFC72E"), (1, "#E08A0C")], 36, 42, 34))
    s.circle(44, 52, 21, fill="none", stroke="#C87A0A", stroke_width=2.5)
    s.path(rounded_polygon(star_points(44, 53, 14, 6.5), 1.2), fill="#FFE27A", stroke="#B56A06", stroke_width=2)
    s.circle(74, 24, 15, fill=shade("#48C43A", 0.4))
    s.circle(74, 23, 13.5, fill=s.rad([(0, tint("#48C43A", 0.35)), (1, "#48C43A")], 70, 19, 16))
    s.path("M74,15V31M66,23H82", stroke="#FFFFFF", stroke_width=4.5, stroke_linecap="round")
    _sparkle(s, 16, 22, 6)
    return s.text()


def build(add):
    for name, purpose in (("rainbow", "Rainbow bubble"), ("superaim", "Super aim"), ("superswap", "Super swap"),
                          ("dragonegg", "Dragon egg"), ("antibandit", "Bandit chaser (anti-bandit)"),
                          ("antideath", "Skull charm (anti-death)"), ("antidrain", "Lantern guard (anti-drain)"),
                          ("extra10", "Ten extra bubbles"), ("fill_blue", "Blue lantern fill"),
                          ("fill_red", "Red lantern fill"), ("fill_yellow", "Yellow lantern fill"),
                          ("fill_green", "Green lantern fill")):
        add(f"booster_{name}.svg", f"{purpose}: shop and booster bar icon", booster(name))
    add("ui_shop_panel.svg", "The store's tall panel with a title ribbon", panel(440, 640))
    add("ui_popup_small.svg", "Small shop popup panel with a title ribbon", panel(400, 360))
    add("ui_shop_item.svg", "A store item's card", shop_item())
    add("ui_price_tag.svg", "Price tag that buys (coin and price drawn by the game)", price_tag())
    add("ui_badge.svg", "Red count badge of a booster button", badge("count"))
    add("ui_buy_mark.svg", "Green \"buy\" mark of a booster button at a count of 0", badge("buy"))
    add("ui_booster_slot.svg", "Frame of a booster bar button", booster_slot())
    add("ui_coin_badge.svg", "Tile behind the coin balance", coin_badge())
    add("barrel.svg", "Socket behind the third shooter slot, shut", barrel(False))
    add("barrel_extra.svg", "The same socket open and lit: the super swap's extra slot", barrel(True))
    add("fx_coin_plus.svg", "Coin with a plus, for coins earned and needed", coin_plus())
