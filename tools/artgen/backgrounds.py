"""Full-screen backgrounds (480x800): game scene, home scene; helpers the map and the other screens use."""

import random

from svgkit import Svg, num, polar

W, H = 480, 800


def _stars(s, rng, count, x0, x1, y0, y1, alpha=(0.25, 0.7), size=(0.8, 1.8)):
    # Three brightness levels, one path each: dots as pairs of arcs keep the file small.
    levels = [[], [], []]
    for _ in range(count):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(*size)
        levels[rng.randrange(3)].append(f"M{x - r:.1f},{y:.1f}a{r:.1f},{r:.1f} 0 1 0 {2 * r:.1f},0"
                                        f"a{r:.1f},{r:.1f} 0 1 0 {-2 * r:.1f},0")
    for i, dots in enumerate(levels):
        if dots:
            s.path("".join(dots), fill="#FFFFFF", opacity=alpha[0] + (alpha[1] - alpha[0]) * i / 2)


def _sparkle(s, x, y, r, opacity):
    s.poly([polar(x, y, r if i % 2 == 0 else r * 0.28, -90 + i * 45) for i in range(8)], fill="#FFFFFF",
           opacity=opacity)


def _glow(s, x, y, r, colour, alpha):
    # A unit glow moved into place, so every glow of a colour shares one gradient.
    s.circle(0, 0, 1, fill=s.rad([(0, colour, alpha), (1, colour, 0)], 0, 0, 1),
             transform=f"translate({num(x)} {num(y)}) scale({num(r)})")


def _hill(s, y, amp, waves, colour, rng, bottom=H):
    d = [f"M0,{num(y)}"]
    step = W / waves
    for i in range(waves):
        x1 = (i + 1) * step
        cy = y - amp * rng.uniform(0.6, 1.2)
        d.append(f"Q{num(x1 - step / 2)},{num(cy)} {num(x1)},{num(y + rng.uniform(-amp, amp) * 0.3)}")
    d.append(f"V{bottom}H0Z")
    s.path("".join(d), fill=colour)


def _paper_lantern(s, x, y, k, colour):
    """Hanging paper lantern with its glow (scene decoration)."""
    _glow(s, x, y, 34 * k, "#FFC861", 0.5)
    s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
    s.ellipse(0, 0, 11, 13, fill=s.rad([(0, "#FFF3C0"), (0.6, colour), (1, "#B23A1A")], 0, -3, 15),
              stroke="#5C1E0A", stroke_width=1.5)
    s.rect(-5, -15, 10, 4, rx=1.5, fill="#3A1E10")
    s.rect(-5, 11, 10, 4, rx=1.5, fill="#3A1E10")
    s.path("M0,-13V13", stroke="#B23A1A", stroke_width=1.2, opacity=0.6)
    s.close_g()


def _string_of_lanterns(s, x0, y0, x1, y1, sag, n, rng, k=1.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 + sag
    s.path(f"M{num(x0)},{num(y0)}Q{num(cx)},{num(cy)} {num(x1)},{num(y1)}", fill="none", stroke="#1A1230",
           stroke_width=2)
    colours = ["#FF8A3A", "#FFC23A", "#FF6E6E", "#FFB04A"]
    for i in range(1, n + 1):
        t = i / (n + 1)
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
        s.line(x, y, x, y + 8 * k, stroke="#1A1230", stroke_width=1.5)
        _paper_lantern(s, x, y + 20 * k, k * rng.uniform(0.85, 1.05), colours[i % len(colours)])


def _tree(s, x, y, k, colour, trunk, light=None):
    s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
    s.rect(-5, -10, 10, 40, rx=3, fill=trunk)
    for dx, dy, r in ((0, -40, 30), (-22, -20, 24), (22, -22, 25), (0, -10, 26)):
        s.circle(dx, dy, r, fill=colour)
    if light:
        s.circle(-8, -48, 12, fill=light, opacity=0.55)
        s.circle(-26, -26, 8, fill=light, opacity=0.4)
    s.close_g()


def game_scene():
    s = Svg(W, H)
    rng = random.Random(7)
    s.rect(0, 0, W, H, fill=s.lin([(0, "#171C48"), (0.55, "#2E2A68"), (0.8, "#4A3878"), (1, "#3A2C5E")], 0, 0, 0, H))
    # The board lives in the top 70%: only a faint warm light from below and a few dim stars at the edges.
    _glow(s, 240, 760, 420, "#FFB86B", 0.16)
    _stars(s, rng, 14, 4, 60, 8, 520, (0.15, 0.4), (0.6, 1.3))
    _stars(s, rng, 14, 420, 476, 8, 520, (0.15, 0.4), (0.6, 1.3))
    _hill(s, 600, 30, 4, "#3A2F6C", rng)
    _hill(s, 640, 24, 5, "#2C2558", rng)
    _tree(s, 20, 600, 1.4, "#1E2E4A", "#1A1A30")
    _tree(s, 462, 596, 1.5, "#1E2E4A", "#1A1A30")
    _string_of_lanterns(s, 30, 560, 450, 556, 40, 7, rng, 0.8)
    # Hedge and lawn round the launcher.
    hedge = "M0,672" + "".join(f"Q{num(x + 20)},{num(650 + rng.uniform(-6, 6))} {num(x + 40)},672" for x in range(0, W, 40))
    s.path(hedge + "V800H0Z", fill="#1F4A44")
    s.rect(0, 700, W, 100, fill=s.lin([(0, "#2E6B4A"), (1, "#1A3E2E")], 0, 700, 0, 800))
    s.path("M0,700Q240,684 480,700", fill="none", stroke="#4A9A6A", stroke_width=3, opacity=0.5)
    blades = []
    for _ in range(30):
        x, y = round(rng.uniform(8, 472)), round(rng.uniform(712, 792))
        blades.append(f"M{x - 4},{y}l4,-9l3,9")
    s.path("".join(blades), fill="none", stroke="#4FA070", stroke_width=1.6, opacity=0.6)
    for _ in range(12):
        x, y = rng.uniform(10, 470), rng.uniform(664, 690)
        s.circle(x, y, 2.4, fill=rng.choice(["#FFD1E8", "#FFF1A8", "#CDE8FF"]), opacity=0.75)
    for _ in range(10):
        x, y = rng.uniform(20, 460), rng.uniform(600, 700)
        _glow(s, x, y, 7, "#E8FF8A", 0.5)
        s.circle(x, y, 1.5, fill="#F4FFC0")
    return s.text()


def home_scene():
    s = Svg(W, H)
    rng = random.Random(11)
    s.rect(0, 0, W, H, fill=s.lin([(0, "#1E2A6E"), (0.45, "#4A3A9A"), (0.7, "#C2609A"), (0.82, "#FFA070")],
                                  0, 0, 0, 640))
    _stars(s, rng, 60, 0, W, 0, 420)
    for _ in range(8):
        _sparkle(s, rng.uniform(20, 460), rng.uniform(20, 380), rng.uniform(4, 7), 0.8)
    _glow(s, 380, 120, 110, "#FFF3C0", 0.35)
    s.circle(380, 120, 46, fill=s.rad([(0, "#FFFFF0"), (1, "#FFE8A8")], 370, 110, 50))
    for x, y, r in ((366, 104, 8), (396, 134, 6), (388, 100, 4)):
        s.circle(x, y, r, fill="#F2D890", opacity=0.6)
    # Lanterns drifting up into the sky.
    for x, y, k in ((70, 300, 1.4), (150, 420, 1.0), (300, 330, 1.2), (420, 440, 0.9), (230, 480, 0.8),
                    (40, 470, 0.7), (360, 520, 0.7), (120, 200, 0.6), (440, 260, 0.7)):
        _glow(s, x, y, 40 * k, "#FFC861", 0.55)
        s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
        s.path("M-12,-14H12L9,14H-9Z", fill=s.lin([(0, "#FFF3C0"), (1, "#FF9A3A")], 0, -14, 0, 14),
               stroke="#B2501A", stroke_width=1.5, stroke_linejoin="round")
        s.ellipse(0, 10, 5, 2.5, fill="#FFFFFF", opacity=0.8)
        s.close_g()
    _hill(s, 600, 50, 3, "#5A3A8A", rng)
    _hill(s, 650, 40, 4, "#3F2F78", rng)
    s.path("M0,700Q120,660 240,690Q360,720 480,680V800H0Z", fill=s.lin([(0, "#3E8A5A"), (1, "#1F4A36")], 0, 660, 0, 800))
    # A path of light down the middle, where the play button sits.
    s.path("M200,800Q224,740 236,700Q240,690 244,700Q256,740 280,800Z", fill="#FFE6A0", opacity=0.35)
    _tree(s, 40, 680, 1.6, "#24503C", "#3A2A1A")
    _tree(s, 446, 672, 1.8, "#24503C", "#3A2A1A")
    _string_of_lanterns(s, 40, 630, 446, 620, 46, 6, rng, 1.0)
    for _ in range(16):
        x, y = rng.uniform(10, 470), rng.uniform(720, 790)
        s.circle(x, y, rng.uniform(2, 3.5), fill=rng.choice(["#FFD1E8", "#FFF1A8", "#CDE8FF", "#FFB0B0"]))
    return s.text()


def _bush(s, x, y, k):
    s.open_g(transform=f"translate({num(x)} {num(y)}) scale({num(k)})")
    for dx, dy, r in ((-12, 2, 11), (0, -6, 13), (12, 2, 11)):
        s.circle(dx, dy + 3, r, fill="#2F7A3A")
    for dx, dy, r in ((-12, 2, 11), (0, -6, 13), (12, 2, 11)):
        s.circle(dx, dy, r, fill=s.rad([(0, "#8ADB6A"), (1, "#4AA64A")], -4, -10, 24))
    s.close_g()


def _flower(s, x, y, colour):
    s.open_g(transform=f"translate({num(x)} {num(y)})", fill=colour)
    for i in range(5):
        px, py = polar(0, 0, 3.2, i * 72)
        s.circle(px, py, 2.6)
    s.circle(0, 0, 2, fill="#FFE45C")
    s.close_g()


def build(add):
    add("bg_game.svg", "Game scene background: night garden; the board area is kept plain", game_scene())
    add("bg_home.svg", "Home scene background: twilight with rising lanterns", home_scene())
