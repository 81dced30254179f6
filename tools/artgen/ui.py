"""Menus and HUD: bars, stars, panel, buttons, icons, map nodes, banners."""

from svgkit import Svg, num, polar, rounded_polygon, rrect_path, shade, star_points, tint

EDGE = "#2A1F5C"
BUTTONS = {"green": "#48C43A", "blue": "#2F8BF0", "red": "#EC4A3C", "round": "#FFB21E"}


def _sparkle(s, x, y, r, opacity=0.9):
    s.poly([polar(x, y, r if i % 2 == 0 else r * 0.3, -90 + i * 45) for i in range(8)], fill="#FFFFFF",
           opacity=opacity)


def button(name):
    colour = BUTTONS[name]
    edge = shade(colour, 0.38)
    if name == "round":
        s = Svg(96, 96)
        s.circle(48, 52, 44, fill=edge)
        s.circle(48, 52, 40, fill=shade(colour, 0.72))
        s.circle(48, 47, 40, fill=s.rad([(0, tint(colour, 0.35)), (0.75, colour), (1, shade(colour, 0.85))],
                                        44, 38, 46))
        s.ellipse(44, 28, 24, 11, fill=s.lin([(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0.05)], 0, 17, 0, 39))
        _sparkle(s, 24, 40, 5)
        return s.text()
    s = Svg(240, 88)
    s.path(rrect_path(2, 4, 236, 82, 34), fill=edge)
    s.path(rrect_path(6, 8, 228, 72, 30), fill=shade(colour, 0.7))
    s.path(rrect_path(6, 6, 228, 66, 30), fill=s.lin([(0, tint(colour, 0.3)), (1, colour)], 0, 6, 0, 72))
    s.path(rrect_path(18, 10, 204, 26, 13), fill=s.lin([(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0.08)], 0, 10, 0, 36))
    _sparkle(s, 30, 22, 6)
    s.circle(208, 56, 4, fill="#FFFFFF", opacity=0.3)
    return s.text()


def _glyph(s, d, width=6.5, filled=False):
    """White icon shape with a dark edge, for use on any button."""
    if filled:
        s.path(d, fill="#FFFFFF", stroke=EDGE, stroke_width=width, stroke_linejoin="round")
    else:
        s.path(d, fill="none", stroke=EDGE, stroke_width=width + 6, stroke_linecap="round", stroke_linejoin="round")
        s.path(d, fill="none", stroke="#FFFFFF", stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


SPEAKER = "M12,25H22L34,14V50L22,39H12Z"
NOTE = "M24,46V16L48,11V41"


def icon(name):
    s = Svg(64, 64)
    if name == "coin":
        s.circle(32, 33, 28, fill="#8A5206")
        s.circle(32, 31, 27, fill=s.rad([(0, "#FFF3A0"), (0.6, "#FFC72E"), (1, "#E08A0C")], 26, 24, 32))
        s.circle(32, 31, 20, fill="none", stroke="#C87A0A", stroke_width=2.5)
        s.path(rounded_polygon(star_points(32, 32, 13, 6), 1.2), fill="#FFE27A", stroke="#B56A06", stroke_width=2)
        s.ellipse(22, 18, 8, 4, fill="#FFFFFF", opacity=0.7, transform="rotate(-30 22 18)")
    elif name == "pause":
        _glyph(s, "M23,16V48M41,16V48", width=9)
    elif name in ("sound_on", "sound_off"):
        _glyph(s, SPEAKER, width=3.5, filled=True)
        if name == "sound_on":
            _glyph(s, "M41,24Q46,32 41,40M47,17Q57,32 47,47", width=4.5)
        else:
            _glyph(s, "M41,24L55,40M55,24L41,40", width=5)
    elif name in ("music_on", "music_off"):
        _glyph(s, NOTE, width=5)
        for x, y in ((19, 46), (43, 41)):
            s.ellipse(x, y, 8, 6.5, fill="#FFFFFF", stroke=EDGE, stroke_width=3.5, transform=f"rotate(-20 {x} {y})")
        _glyph(s, "M24,16L48,11V19L24,24Z", width=3, filled=True)
        if name == "music_off":
            _glyph(s, "M10,10L54,54", width=5)
    elif name == "home":
        _glyph(s, "M8,32L32,10L56,32H48V54H16V32Z", width=3.5, filled=True)
        s.path(rrect_path(27, 37, 10, 17, 3), fill=EDGE)
    elif name == "restart":
        _glyph(s, "M46,20A19,19 0 1 0 51,36", width=6)
        _glyph(s, "M36,12L50,10L50,25Z", width=3.5, filled=True)
    elif name == "next":
        _glyph(s, "M12,32H42M30,16L48,32L30,48", width=8)
    elif name == "close":
        _glyph(s, "M18,18L46,46M46,18L18,46", width=9)
    return s.text()


def star(full):
    s = Svg(64, 64)
    pts = star_points(32, 34, 30, 14)
    if full:
        s.path(rounded_polygon(pts, 3), fill=s.lin([(0, "#FFF3A0"), (0.5, "#FFC72E"), (1, "#F08A0C")], 0, 4, 0, 60),
               stroke="#8A4A06", stroke_width=3.5, stroke_linejoin="round")
        s.path(rounded_polygon(star_points(32, 34, 18, 8.5), 2), fill="#FFE27A", opacity=0.6)
        s.ellipse(24, 22, 6, 3, fill="#FFFFFF", opacity=0.8, transform="rotate(-35 24 22)")
    else:
        # A pale rim, so an unearned star still shows on a dark bar.
        s.path(rounded_polygon(pts, 3), fill=s.lin([(0, "#5A4E9A"), (1, "#342A68")], 0, 4, 0, 60),
               stroke="#B4A8F0", stroke_width=3.5, stroke_linejoin="round")
        s.path(rounded_polygon(star_points(32, 34, 22, 10.5), 2.5), fill="none", stroke="#8A7CC8",
               stroke_width=2, opacity=0.7)
    return s.text()


def star_bar(fill):
    s = Svg(320, 40)
    if fill:
        # The fill runs the art's whole width: the game lays it over the
        # frame's trough, and its cut edge is where the score has got to.
        s.path(rrect_path(0, 9, 320, 22, 11), fill=s.lin([(0, "#FFE066"), (0.5, "#FFB21E"), (1, "#F07A0C")],
                                                         0, 9, 0, 31))
        s.path(rrect_path(6, 11, 308, 7, 3.5), fill="#FFFFFF", opacity=0.5)
        return s.text()
    s.path(rrect_path(1, 1, 318, 38, 19), fill=EDGE)
    s.path(rrect_path(4, 4, 312, 32, 16), fill=s.lin([(0, "#8A6CE0"), (1, "#4A34A8")], 0, 4, 0, 36))
    s.path(rrect_path(8, 9, 304, 22, 11), fill=s.lin([(0, "#140C33"), (1, "#2E2368")], 0, 9, 0, 31))
    s.path(rrect_path(10, 5, 300, 3, 1.5), fill="#FFFFFF", opacity=0.35)
    return s.text()


def panel():
    s = Svg(400, 480)
    s.path(rrect_path(4, 10, 392, 466, 36), fill="#000000", opacity=0.25)
    s.path(rrect_path(2, 2, 396, 466, 36), fill=EDGE)
    s.path(rrect_path(8, 8, 384, 454, 31), fill=s.lin([(0, "#8A6CE0"), (1, "#4A34A8")], 0, 8, 0, 462))
    s.path(rrect_path(24, 84, 352, 360, 20), fill=s.lin([(0, "#FFF8EC"), (1, "#F0E4FF")], 0, 84, 0, 444),
           stroke="#3A2C84", stroke_width=3)
    # Header ribbon for the title.
    s.path("M40,22H360L372,46L360,70H40L28,46Z", fill=s.lin([(0, "#FF8AC0"), (1, "#E0407E")], 0, 22, 0, 70),
           stroke="#7A1040", stroke_width=3, stroke_linejoin="round")
    s.path("M48,30H352", stroke="#FFFFFF", stroke_width=3, opacity=0.45, stroke_linecap="round")
    s.path(rrect_path(18, 14, 364, 8, 4), fill="#FFFFFF", opacity=0.25)
    for x, y in ((24, 24), (376, 24), (24, 446), (376, 446)):
        s.circle(x, y, 7, fill="#FFD45C", stroke="#7A4A08", stroke_width=2)
    return s.text()


def hud_bar():
    s = Svg(480, 96)
    s.path("M0,0H480V64C480,74 474,80 464,80H300C292,80 286,84 280,90C270,96 210,96 200,90C194,84 188,80 180,80"
           "H16C6,80 0,74 0,64Z", fill=EDGE)
    s.path("M0,0H480V60C480,69 474,74 466,74H300C290,74 284,78 278,83C268,89 212,89 202,83C196,78 190,74 180,74"
           "H14C6,74 0,69 0,60Z", fill=s.lin([(0, "#5A44B8"), (1, "#3A2A8A")], 0, 0, 0, 88))
    s.path("M8,66H150M330,66H472", stroke="#FFD45C", stroke_width=2.5, opacity=0.8, stroke_linecap="round")
    # Kids (left) and level (right) panels, and the score pill between them,
    # wide enough for seven digits and their separators.
    for x in (10, 330):
        s.path(rrect_path(x, 12, 140, 44, 22), fill="#1A1240", opacity=0.7)
        s.path(rrect_path(x + 6, 15, 128, 6, 3), fill="#FFFFFF", opacity=0.15)
    s.path(rrect_path(156, 8, 168, 52, 26), fill="#1A1240", stroke="#FFD45C", stroke_width=3)
    s.path(rrect_path(162, 14, 156, 40, 20), fill=s.lin([(0, "#4A3A9A"), (1, "#241866")], 0, 14, 0, 54))
    s.path(rrect_path(172, 17, 136, 6, 3), fill="#FFFFFF", opacity=0.15)
    return s.text()


def tray():
    s = Svg(480, 160)
    s.path("M0,40H150C176,40 190,20 240,20C290,20 304,40 330,40H480V160H0Z", fill=EDGE)
    s.path("M0,46H150C178,46 192,27 240,27C288,27 302,46 330,46H480V160H0Z",
           fill=s.lin([(0, "#6A50C8"), (0.3, "#4A34A8"), (1, "#2A1C70")], 0, 27, 0, 160))
    s.path("M0,52H150C178,52 192,33 240,33C288,33 302,52 330,52H480", fill="none", stroke="#FFD45C",
           stroke_width=3, opacity=0.8)
    for x in (48, 118, 362, 432):
        s.ellipse(x, 126, 30, 9, fill="#140C33", opacity=0.8)
        s.ellipse(x, 124, 30, 9, fill="none", stroke="#FFD45C", stroke_width=2.5, opacity=0.9)
    s.ellipse(240, 140, 70, 10, fill="#140C33", opacity=0.6)
    return s.text()


def node(state):
    s = Svg(96, 96)
    if state == "current":
        s.circle(48, 48, 46, fill=s.rad([(0, "#FFF3A0", 0.9), (0.7, "#FFD45C", 0.5), (1, "#FFD45C", 0)], 48, 48, 46))
    colours = {"locked": "#8A93A8", "unlocked": "#3A8BF0", "current": "#FFB21E"}
    colour = colours[state]
    s.circle(48, 52, 34, fill=shade(colour, 0.4))
    s.circle(48, 48, 34, fill=shade(colour, 0.4))
    s.circle(48, 48, 31, fill=s.rad([(0, tint(colour, 0.45)), (0.7, colour), (1, shade(colour, 0.8))], 42, 40, 36))
    s.circle(48, 48, 25, fill="none", stroke="#FFFFFF", stroke_width=2.5, opacity=0.5)
    s.ellipse(42, 31, 15, 7, fill=s.lin([(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0.1)], 0, 24, 0, 38))
    if state == "locked":
        s.path("M40,46V40A8,8 0 0 1 56,40V46", fill="none", stroke="#3A3F4E", stroke_width=8, stroke_linecap="round")
        s.path("M40,46V40A8,8 0 0 1 56,40V46", fill="none", stroke="#DDE2EA", stroke_width=4, stroke_linecap="round")
        s.path(rrect_path(35, 45, 26, 20, 5), fill="#DDE2EA", stroke="#3A3F4E", stroke_width=3)
        s.circle(48, 54, 3, fill="#3A3F4E")
    if state == "current":
        _sparkle(s, 80, 18, 7)
        _sparkle(s, 14, 74, 5)
    return s.text()


def _ribbon(s, top, mid, bottom, colour, edge, w=480, inset=40):
    """Arched ribbon with folded tails; 'mid' is how far the middle rises."""
    tail = shade(colour, 0.7)
    h = bottom - top
    for side in (-1, 1):
        x_out = w / 2 + side * (w / 2 - 4)
        x_in = w / 2 + side * (w / 2 - inset - 30)
        s.path(f"M{num(x_in)},{num(top + 16)}H{num(x_out)}L{num(x_out - side * 22)},{num(top + 16 + h / 2)}"
               f"L{num(x_out)},{num(bottom + 16)}H{num(x_in)}Z", fill=tail, stroke=edge, stroke_width=3.5,
               stroke_linejoin="round")
    x0, x1 = inset, w - inset
    s.path(f"M{num(x0)},{num(top)}Q{num(w / 2)},{num(top - mid)} {num(x1)},{num(top)}V{num(bottom)}"
           f"Q{num(w / 2)},{num(bottom - mid)} {num(x0)},{num(bottom)}Z",
           fill=s.lin([(0, tint(colour, 0.3)), (1, shade(colour, 0.85))], 0, top - mid, 0, bottom),
           stroke=edge, stroke_width=4, stroke_linejoin="round")
    s.path(f"M{num(x0 + 14)},{num(top + 8)}Q{num(w / 2)},{num(top - mid + 8)} {num(x1 - 14)},{num(top + 8)}",
           fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.45, stroke_linecap="round")


def banner(kind):
    if kind == "go":
        s = Svg(320, 320)
        pts = [polar(160, 160, 156 if i % 2 == 0 else 118, i * 360 / 32) for i in range(32)]
        s.poly(pts, fill=s.rad([(0, "#FFF3A0"), (0.7, "#FFB21E"), (1, "#F0600C")], 160, 160, 156), stroke="#8A3A06",
               stroke_width=5, stroke_linejoin="round")
        s.circle(160, 160, 104, fill=s.rad([(0, "#FFFFFF"), (1, "#FFE27A")], 150, 140, 110), stroke="#C8700A",
                 stroke_width=5)
        s.ellipse(130, 100, 50, 20, fill="#FFFFFF", opacity=0.6, transform="rotate(-25 130 100)")
        return s.text()
    if kind == "ready":
        s = Svg(480, 160)
        _ribbon(s, 50, 24, 124, "#9A5BF0", "#2E1470")
        for x, y, r in ((70, 26, 8), (420, 30, 7), (240, 14, 6)):
            _sparkle(s, x, y, r)
        return s.text()
    s = Svg(480, 220)
    if kind == "win":
        # The game puts the stars the level earned at (150, 70), (240, 48)
        # and (330, 70), and its words on the ribbon.
        _ribbon(s, 112, 20, 190, "#FFB21E", "#7A4206")
        for x, y, r in ((40, 60, 9), (440, 52, 8), (96, 26, 6), (390, 20, 6)):
            _sparkle(s, x, y, r)
    else:
        _ribbon(s, 92, -26, 170, "#6A7FB0", "#1E2A50")
        cloud = [(210, 50, 22), (240, 38, 28), (272, 50, 22), (240, 58, 22)]
        for x, y, r in cloud:
            s.circle(x, y, r + 3, fill="#1E2A50")
        for x, y, r in cloud:
            s.circle(x, y, r, fill=s.lin([(0, "#E8EEF8"), (1, "#A8B4CC")], 0, 10, 0, 80))
        for x in (218, 240, 262):
            s.path(f"M{x},86Q{x + 5},96 {x},100Q{x - 5},96 {x},86Z", fill="#8FD8FF", stroke="#2F6CA0", stroke_width=1.5)
    return s.text()


def build(add):
    add("ui_hud_top_bar.svg", "HUD bar across the top (score, shots, kids slots)", hud_bar())
    add("ui_bottom_tray.svg", "Tray along the bottom, under launcher and lanterns", tray())
    add("ui_star_empty.svg", "Star, not earned", star(False))
    add("ui_star_full.svg", "Star, earned", star(True))
    add("ui_star_bar_frame.svg", "Star bar frame", star_bar(False))
    add("ui_star_bar_fill.svg", "Star bar fill, cut from the left by the progress", star_bar(True))
    add("ui_panel.svg", "Popup / menu panel with a title ribbon", panel())
    for name in ("green", "blue", "red"):
        purpose = "Play / confirm" if name == "green" else ("Secondary action" if name == "blue" else "Cancel / quit")
        add(f"ui_button_{name}.svg", f"{name.capitalize()} button ({purpose}); label drawn by the game", button(name))
    add("ui_button_round.svg", "Small round button, carries an icon", button("round"))
    for name, purpose in (("coin", "Coin"), ("pause", "Pause"), ("sound_on", "Sound on"), ("sound_off", "Sound off"),
                          ("music_on", "Music on"), ("music_off", "Music off"), ("home", "Home"),
                          ("restart", "Restart"), ("next", "Next level"), ("close", "Close")):
        add(f"icon_{name}.svg", f"{purpose} icon", icon(name))
    for state in ("locked", "unlocked", "current"):
        add(f"map_node_{state}.svg", f"Level node on the map, {state}; the number is drawn by the game", node(state))
    add("banner_ready.svg", "\"Ready\" banner ribbon; text drawn by the game", banner("ready"))
    add("banner_go.svg", "\"Go\" burst", banner("go"))
    add("banner_win.svg", "Win banner ribbon; the earned stars and the words are drawn by the game", banner("win"))
    add("banner_lose.svg", "Lose banner, drooping ribbon under a rain cloud; words drawn by the game", banner("lose"))
