"""The promotion's screens: the more-apps grid's card and header, and the
map's button for the level promotion."""

from svgkit import Svg, rrect_path, star_points, rounded_polygon
from ui import EDGE, _glyph


def app_card():
    """A card of the more-apps grid: a frame for the app's picture at the
    top, room for its title, stars and a few lines below."""
    w, h = 222, 282
    s = Svg(w, h)
    s.path(rrect_path(3, 6, w - 6, h - 8, 22), fill="#000000", opacity=0.22)
    s.path(rrect_path(2, 2, w - 4, h - 8, 22), fill=s.lin([(0, "#FFFFFF"), (1, "#EEE4FF")], 0, 2, 0, h - 6),
           stroke="#6A56C0", stroke_width=3)
    s.path(rrect_path(33, 10, w - 66, 156, 20), fill=s.lin([(0, "#D8CCFA"), (1, "#B8A8E8")], 0, 10, 0, 166))
    # The texts' half, dark, as the menus' panels are under white words.
    s.path(rrect_path(10, 172, w - 20, h - 184, 16), fill=s.lin([(0, "#8A6CE0"), (1, "#4A34A8")], 0, 172, 0, h - 12),
           stroke="#3A2C84", stroke_width=2)
    s.path(rrect_path(16, 8, w - 32, 6, 3), fill="#FFFFFF", opacity=0.7)
    return s.text()


def header():
    """The band across the top of the more-apps screen; the title is drawn by the game."""
    w, h = 480, 140
    s = Svg(w, h)
    s.rect(0, 0, w, h - 10, fill=s.lin([(0, "#5A3CC0"), (1, "#3A2690")], 0, 0, 0, h - 10))
    s.rect(0, h - 14, w, 8, fill="#F2B630")
    s.rect(0, h - 8, w, 8, fill="#A8660A", opacity=0.8)
    s.path(f"M20,18H{w - 20}", stroke="#FFFFFF", stroke_width=3, opacity=0.25, stroke_linecap="round")
    return s.text()


def new_game_icon():
    """A present with a star over it: another game to try."""
    s = Svg(64, 64)
    _glyph(s, "M12,30H52V54H12Z", width=3.5, filled=True)
    _glyph(s, "M9,22H55V31H9Z", width=3.5, filled=True)
    s.path("M32,22V54", stroke=EDGE, stroke_width=5)
    s.path(rounded_polygon(star_points(32, 12, 10, 4.5), 1), fill="#FFD45C", stroke=EDGE, stroke_width=2.5)
    return s.text()


def build(add):
    add("ui_app_card.svg", "A card of the more-apps grid; the app's picture and texts are the game's", app_card())
    add("ui_more_header.svg", "Band across the top of the more-apps screen", header())
    add("icon_new_game.svg", "The map's button for a promoted game", new_game_icon())
