"""The screens around the levels: the logo, the home and loading pictures, the
two other game backdrops, the settings and dialog pieces, and the icons of
their buttons. Buttons carry their labels as game text, never as art.
"""

import random

import backgrounds
from svgkit import Svg, mix, num, polar, rounded_polygon, rrect_path, shade, star_points, tint
from ui import EDGE, _glyph, _sparkle

W, H = 480, 800


def _lantern_glyph(s, x, y, k, glass="#FFD45C"):
    """A glowing paper lantern, the game's emblem."""
    backgrounds._glow(s, x, y, 90 * k, "#FFC861", 0.55)
    s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
    s.path("M-8,-64A8,8 0 0 1 8,-64", fill="none", stroke="#5C1E0A", stroke_width=5)
    s.rect(-30, -58, 60, 12, rx=5, fill="#B8621B", stroke="#5C1E0A", stroke_width=3.5)
    s.path("M-34,-46C-50,-20 -50,20 -34,46H34C50,20 50,-20 34,-46Z",
           fill=s.rad([(0, "#FFFBE0"), (0.55, glass), (1, "#E0602A")], 0, -6, 56), stroke="#5C1E0A", stroke_width=4,
           stroke_linejoin="round")
    for dx in (-18, 0, 18):
        s.path(f"M{dx},-46Q{dx * 1.5},0 {dx},46", fill="none", stroke="#B8501A", stroke_width=2, opacity=0.55)
    s.rect(-30, 46, 60, 12, rx=5, fill="#B8621B", stroke="#5C1E0A", stroke_width=3.5)
    s.path("M0,58V74", stroke="#5C1E0A", stroke_width=3)
    s.circle(0, 78, 5, fill="#E8423C", stroke="#5C1E0A", stroke_width=2)
    s.ellipse(-16, -20, 8, 14, fill="#FFFFFF", opacity=0.55, transform="rotate(-15 -16 -20)")
    s.close_g()


def _bubble(s, x, y, r, colour):
    s.circle(x, y, r + 2, fill=shade(colour, 0.45))
    s.circle(x, y, r, fill=s.rad([(0, tint(colour, 0.55)), (0.7, colour), (1, shade(colour, 0.8))], x - r * 0.3,
                                 y - r * 0.35, r * 1.3))
    s.ellipse(x - r * 0.35, y - r * 0.45, r * 0.35, r * 0.2, fill="#FFFFFF", opacity=0.75,
              transform=f"rotate(-30 {num(x - r * 0.35)} {num(y - r * 0.45)})")


def logo():
    """The emblem over a ribbon; the game writes its name on the ribbon."""
    s = Svg(400, 260)
    _lantern_glyph(s, 200, 96, 1.05)
    for x, y, r, c in ((92, 96, 26, "#2D7FF0"), (308, 90, 28, "#E83A3F"), (128, 40, 17, "#37B84A"),
                       (276, 30, 15, "#FFC61A"), (60, 150, 13, "#9650E0"), (342, 150, 14, "#FF6EB9")):
        _bubble(s, x, y, r, c)
    # The ribbon: the name sits on its middle, 60 px tall, centred at y = 202.
    for side in (-1, 1):
        xo = 200 + side * 196
        xi = 200 + side * 150
        s.path(f"M{num(xi)},180H{num(xo)}L{num(xo - side * 24)},206L{num(xo)},232H{num(xi)}Z",
               fill="#9A2E5E", stroke="#4A0E2A", stroke_width=3.5, stroke_linejoin="round")
    s.path("M40,170Q200,150 360,170V234Q200,214 40,234Z",
           fill=s.lin([(0, "#FF8AC0"), (1, "#C8306E")], 0, 156, 0, 234), stroke="#5A1034", stroke_width=4,
           stroke_linejoin="round")
    s.path("M54,180Q200,162 346,180", fill="none", stroke="#FFFFFF", stroke_width=3.5, opacity=0.45,
           stroke_linecap="round")
    for x, y, r in ((30, 110, 7), (372, 58, 8), (200, 8, 6)):
        _sparkle(s, x, y, r)
    return s.text()


def sky_lantern():
    s = Svg(40, 52)
    backgrounds._glow(s, 20, 24, 20, "#FFC861", 0.55)
    s.path("M8,10H32L28,38H12Z", fill=s.lin([(0, "#FFF3C0"), (1, "#FF9A3A")], 0, 10, 0, 38), stroke="#B2501A",
           stroke_width=1.5, stroke_linejoin="round")
    s.ellipse(20, 34, 6, 3, fill="#FFFFFF", opacity=0.8)
    return s.text()


def loading_picture():
    """Behind the loading indicator: deep night over the lantern garden."""
    s = Svg(W, H)
    rng = random.Random(17)
    s.rect(0, 0, W, H, fill=s.lin([(0, "#0E1238"), (0.6, "#2A2266"), (1, "#4A3070")], 0, 0, 0, H))
    backgrounds._stars(s, rng, 70, 0, W, 0, 560)
    _lantern_glyph(s, 240, 300, 1.2)
    backgrounds._hill(s, 640, 40, 4, "#2C2558", rng)
    backgrounds._hill(s, 690, 30, 5, "#1F1A48", rng)
    backgrounds._string_of_lanterns(s, 20, 600, 460, 596, 44, 7, rng, 0.8)
    return s.text()


def game_backdrop(sky, hills, lawn, glow, seed):
    """The game scene's other two skies; like bg_game, the board area stays plain."""
    s = Svg(W, H)
    rng = random.Random(seed)
    s.rect(0, 0, W, H, fill=s.lin([(0, sky[0]), (0.55, sky[1]), (0.8, sky[2]), (1, sky[3])], 0, 0, 0, H))
    backgrounds._glow(s, 240, 760, 420, glow, 0.18)
    backgrounds._stars(s, rng, 10, 4, 60, 8, 480, (0.15, 0.35), (0.6, 1.2))
    backgrounds._stars(s, rng, 10, 420, 476, 8, 480, (0.15, 0.35), (0.6, 1.2))
    backgrounds._hill(s, 600, 30, 4, hills[0], rng)
    backgrounds._hill(s, 640, 24, 5, hills[1], rng)
    backgrounds._tree(s, 24, 604, 1.3, hills[2], shade(hills[2], 0.7))
    backgrounds._tree(s, 458, 598, 1.45, hills[2], shade(hills[2], 0.7))
    backgrounds._string_of_lanterns(s, 30, 566, 450, 560, 36, 6, rng, 0.8)
    hedge = "M0,672" + "".join(f"Q{num(x + 20)},{num(650 + rng.uniform(-6, 6))} {num(x + 40)},672" for x in range(0, W, 40))
    s.path(hedge + "V800H0Z", fill=lawn[0])
    s.rect(0, 700, W, 100, fill=s.lin([(0, lawn[1]), (1, lawn[2])], 0, 700, 0, 800))
    for _ in range(10):
        x, y = rng.uniform(10, 470), rng.uniform(664, 690)
        s.circle(x, y, 2.4, fill=rng.choice(["#FFD1E8", "#FFF1A8", "#CDE8FF"]), opacity=0.75)
    return s.text()


GEAR = "M32,14A18,18 0 1 1 31.9,14Z"


def icon(name):
    s = Svg(64, 64)
    if name == "settings":
        teeth = []
        for i in range(8):
            a = i * 45
            pts = [polar(32, 32, 24, a - 11), polar(32, 32, 29, a - 7), polar(32, 32, 29, a + 7),
                   polar(32, 32, 24, a + 11)]
            teeth.append("M" + "L".join(f"{num(x)},{num(y)}" for x, y in pts) + "Z")
        s.path("".join(teeth), fill="#FFFFFF", stroke=EDGE, stroke_width=3, stroke_linejoin="round")
        s.circle(32, 32, 22, fill="#FFFFFF", stroke=EDGE, stroke_width=3.5)
        s.circle(32, 32, 8, fill=EDGE)
    elif name == "exit":
        _glyph(s, "M14,10H38V54H14Z", width=3.5, filled=True)
        s.path("M22,16L34,12V52L22,48Z", fill="#C89A6A", stroke=EDGE, stroke_width=2.5, stroke_linejoin="round")
        _glyph(s, "M40,32H56M50,25L57,32L50,39", width=5)
    elif name == "back":
        _glyph(s, "M50,32H18M30,18L16,32L30,46", width=8)
    elif name == "help":
        _glyph(s, "M22,22A10,10 0 1 1 34,32Q32,34 32,40", width=7)
        s.circle(32, 51, 5, fill="#FFFFFF", stroke=EDGE, stroke_width=3)
    elif name == "privacy":
        _glyph(s, "M32,8L52,16V30C52,44 42,52 32,56C22,52 12,44 12,30V16Z", width=3.5, filled=True)
        _glyph(s, "M23,32L30,39L42,25", width=5)
    elif name == "shop":
        _glyph(s, "M14,22H50L46,54H18Z", width=3.5, filled=True)
        _glyph(s, "M24,26V18A8,8 0 0 1 40,18V26", width=4.5)
    elif name == "more":
        for x, y in ((14, 14), (36, 14), (14, 36), (36, 36)):
            s.path(rrect_path(x, y, 14, 14, 4), fill="#FFFFFF", stroke=EDGE, stroke_width=3)
    elif name == "free_coin":
        s.circle(28, 34, 20, fill="#FFC72E", stroke="#8A5206", stroke_width=3)
        s.path(rounded_polygon(star_points(28, 35, 10, 4.6), 1), fill="#FFE27A", stroke="#B56A06", stroke_width=1.8)
        _glyph(s, "M48,8V24M40,16H56", width=4.5)
    elif name == "invite":
        for x, k in ((24, 1.0), (42, 0.85)):
            s.circle(x, 22 * k + 4, 9 * k, fill="#FFFFFF", stroke=EDGE, stroke_width=3)
            s.path(f"M{num(x - 14 * k)},{num(52)}A{num(14 * k)},{num(14 * k)} 0 0 1 {num(x + 14 * k)},52Z",
                   fill="#FFFFFF", stroke=EDGE, stroke_width=3)
    return s.text()


def coin_box():
    s = Svg(150, 48)
    s.path(rrect_path(2, 4, 146, 42, 21), fill="#000000", opacity=0.25)
    s.path(rrect_path(2, 2, 146, 42, 21), fill="#1A1240", stroke="#FFD45C", stroke_width=2.5)
    s.path(rrect_path(10, 6, 130, 8, 4), fill="#FFFFFF", opacity=0.12)
    return s.text()


def toggle(on):
    s = Svg(120, 56)
    track = "#48C43A" if on else "#8A93A8"
    s.path(rrect_path(2, 4, 116, 50, 25), fill=shade(track, 0.4))
    s.path(rrect_path(2, 2, 116, 48, 24), fill=s.lin([(0, shade(track, 0.7)), (1, track)], 0, 2, 0, 50),
           stroke=shade(track, 0.4), stroke_width=2.5)
    kx = 92 if on else 28
    s.circle(kx, 28, 22, fill=shade(track, 0.45))
    s.circle(kx, 26, 21, fill=s.rad([(0, "#FFFFFF"), (1, "#DCE2EE")], kx - 6, 18, 26))
    s.ellipse(kx - 6, 17, 9, 4, fill="#FFFFFF", opacity=0.9)
    return s.text()


def row():
    s = Svg(340, 68)
    s.path(rrect_path(2, 4, 336, 62, 20), fill="#3A2C84", opacity=0.25)
    s.path(rrect_path(2, 2, 336, 62, 20), fill=s.lin([(0, "#FFFFFF"), (1, "#EDE4FF")], 0, 2, 0, 64),
           stroke="#B8A4F0", stroke_width=2.5)
    return s.text()


def dialog():
    """The play dialog: taller than ui_panel, same frame and title ribbon."""
    s = Svg(420, 620)
    s.path(rrect_path(4, 10, 412, 606, 38), fill="#000000", opacity=0.25)
    s.path(rrect_path(2, 2, 416, 606, 38), fill=EDGE)
    s.path(rrect_path(8, 8, 404, 594, 33), fill=s.lin([(0, "#8A6CE0"), (1, "#4A34A8")], 0, 8, 0, 602))
    s.path(rrect_path(24, 86, 372, 498, 22), fill=s.lin([(0, "#FFF8EC"), (1, "#F0E4FF")], 0, 86, 0, 584),
           stroke="#3A2C84", stroke_width=3)
    s.path("M44,24H376L388,50L376,76H44L32,50Z", fill=s.lin([(0, "#FF8AC0"), (1, "#E0407E")], 0, 24, 0, 76),
           stroke="#7A1040", stroke_width=3, stroke_linejoin="round")
    s.path("M52,32H368", stroke="#FFFFFF", stroke_width=3, opacity=0.45, stroke_linecap="round")
    for x, y in ((26, 26), (394, 26), (26, 594), (394, 594)):
        s.circle(x, y, 7, fill="#FFD45C", stroke="#7A4A08", stroke_width=2)
    return s.text()


def offer_card():
    s = Svg(176, 214)
    s.path(rrect_path(3, 6, 170, 206, 20), fill="#3A2C84", opacity=0.3)
    s.path(rrect_path(3, 3, 170, 206, 20), fill=s.lin([(0, "#FFFFFF"), (1, "#E6DAFF")], 0, 3, 0, 209),
           stroke="#7A5CD0", stroke_width=3)
    s.path(rrect_path(14, 12, 148, 80, 16), fill=s.rad([(0, "#FFF3C0"), (1, "#C8B4FF")], 88, 52, 80))
    s.path(rrect_path(30, 176, 116, 30, 15), fill="#3A2C84")
    return s.text()


def offer(kind):
    s = Svg(80, 80)
    s.circle(40, 42, 36, fill=shade("#36A8FF", 0.45))
    s.circle(40, 40, 35, fill=s.rad([(0, "#CFEFFF"), (0.7, "#36A8FF"), (1, "#1A5CA8")], 30, 28, 44))
    if kind == "superaim":
        s.circle(40, 40, 20, fill="none", stroke="#FFFFFF", stroke_width=5)
        s.path("M40,10V26M40,54V70M10,40H26M54,40H70", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round")
        s.circle(40, 40, 6, fill="#E83A3F", stroke="#FFFFFF", stroke_width=2)
    else:
        for (x, c) in ((28, "#E83A3F"), (52, "#FFC61A")):
            s.circle(x, 44, 11, fill=c, stroke="#FFFFFF", stroke_width=2.5)
        s.path("M22,28A20,20 0 0 1 58,28", fill="none", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round")
        s.path("M54,20L60,30L49,31Z", fill="#FFFFFF")
        s.path("M58,60A20,20 0 0 1 22,60", fill="none", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round")
        s.path("M26,68L20,58L31,57Z", fill="#FFFFFF")
    s.ellipse(28, 22, 10, 5, fill="#FFFFFF", opacity=0.6, transform="rotate(-30 28 22)")
    return s.text()


def build(add):
    add("logo.svg", "Game logo: lantern and bubbles over a ribbon; the name is drawn by the game", logo())
    add("sky_lantern.svg", "A lantern drifting across the home screen's sky", sky_lantern())
    add("bg_loading.svg", "Loading picture of the transition scene", loading_picture())
    add("bg_game_dusk.svg", "Game scene background, dusk; the board area is kept plain",
        game_backdrop(("#2A1838", "#5A2A5E", "#B0506A", "#6A3050"), ("#5A2F5C", "#43244C", "#2A2040"),
                      ("#2F4A3C", "#3E6B48", "#1E3A2C"), "#FF9A6B", 41))
    add("bg_game_dawn.svg", "Game scene background, dawn; the board area is kept plain",
        game_backdrop(("#1E3A6E", "#3A6AA8", "#8AB0D8", "#5A7AA8"), ("#3A5A8C", "#2C4A78", "#1E3A5A"),
                      ("#2A5A4A", "#3E7A5A", "#1E4A3A"), "#FFE0A0", 43))
    for name, purpose in (("settings", "Settings"), ("exit", "Leave the game"), ("back", "Back"), ("help", "Help"),
                          ("privacy", "Privacy"), ("shop", "Shop"), ("more", "More games"),
                          ("free_coin", "Free coins"), ("invite", "Invite friends")):
        add(f"icon_{name}.svg", f"{purpose} icon", icon(name))
    add("ui_coin_box.svg", "Box behind a coin balance", coin_box())
    add("ui_toggle_on.svg", "On/off switch, on", toggle(True))
    add("ui_toggle_off.svg", "On/off switch, off", toggle(False))
    add("ui_row.svg", "Row of the settings panel", row())
    add("ui_dialog.svg", "The map's play dialog panel with a title ribbon", dialog())
    add("ui_offer_card.svg", "A booster offer of the play dialog", offer_card())
    add("offer_superaim.svg", "Super aim, as offered in the play dialog", offer("superaim"))
    add("offer_superswap.svg", "Super swap, as offered in the play dialog", offer("superswap"))
