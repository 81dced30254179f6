"""Power effects and particles."""

import random

from kinds import FLAME, FLAME_INNER, leaf_shape, sun_disc
from svgkit import Svg, num, polar, rounded_polygon, star_points


def _flame_at(s, cx, cy, angle, dist, k):
    """One flame tongue pointing away from (cx, cy) at the given angle."""
    s.open_g(transform=f"translate({num(cx)} {num(cy)}) rotate({num(angle + 90)}) translate(0 {num(-dist)}) "
                       f"scale({num(k)}) translate(-64 -80)")
    s.path(FLAME, fill=s.lin([(0, "#FFE066"), (0.5, "#FF8A1A"), (1, "#E8400F")], 0, 22, 0, 100), stroke="#A8260C",
           stroke_width=3, stroke_linejoin="round")
    s.path(FLAME_INNER, fill="#FFF1A0")
    s.close_g()


def fire_ring():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.rad([(0, "#FFF3B0", 0), (0.45, "#FFB020", 0.15), (0.7, "#FF6A1A", 0.55),
                                     (1, "#FF6A1A", 0)], 64, 64, 62))
    for i in range(10):
        _flame_at(s, 64, 64, i * 36 - 90, 34, 0.3)
    s.circle(64, 64, 34, fill="none", stroke="#FFD23A", stroke_width=5, opacity=0.9)
    s.circle(64, 64, 34, fill="none", stroke="#FFFFFF", stroke_width=2, opacity=0.8)
    return s.text()


def fire_particle():
    s = Svg(64, 64)
    s.circle(32, 36, 28, fill=s.rad([(0, "#FFD23A", 0.7), (1, "#FF6A1A", 0)], 32, 36, 28))
    _flame_at(s, 32, 46, -90, 0, 0.56)
    return s.text()


def water_wave():
    s = Svg(128, 128)
    body = ("M4,120C8,92 22,60 50,38C70,22 96,18 112,30C122,38 120,54 108,56C98,58 94,48 100,44"
            "C90,40 76,46 70,60C62,78 70,100 92,112C104,118 116,120 124,120Z")
    s.path(body, fill=s.lin([(0, "#8FE3FF"), (0.5, "#2AA5F0"), (1, "#1460C0")], 0, 20, 0, 120), stroke="#0B4F8E",
           stroke_width=3.5, stroke_linejoin="round")
    s.path("M18,100C26,72 44,50 66,38C82,30 100,28 110,34", fill="none", stroke="#FFFFFF", stroke_width=5,
           opacity=0.65, stroke_linecap="round")
    s.path("M100,44C96,36 106,30 112,36", fill="none", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round")
    for x, y, r in ((118, 22, 4), (106, 12, 3), (124, 36, 2.5), (88, 18, 2.5), (40, 40, 3)):
        s.circle(x, y, r, fill="#FFFFFF", stroke="#2A8AD8", stroke_width=1.2)
    s.path("M8,122H124", stroke="#0B4F8E", stroke_width=3, stroke_linecap="round")
    return s.text()


def drop_path(cx, top, bottom, half):
    mid = bottom - half
    return (f"M{num(cx)},{num(top)}C{num(cx + half * 0.4)},{num(top + (mid - top) * 0.45)} {num(cx + half)},"
            f"{num(mid - half * 0.4)} {num(cx + half)},{num(mid)}A{num(half)},{num(half)} 0 0 1 {num(cx - half)},"
            f"{num(mid)}C{num(cx - half)},{num(mid - half * 0.4)} {num(cx - half * 0.4)},"
            f"{num(top + (mid - top) * 0.45)} {num(cx)},{num(top)}Z")


def water_drop():
    s = Svg(32, 48)
    s.path(drop_path(16, 3, 45, 12), fill=s.lin([(0, "#CFF3FF"), (1, "#1E86E0")], 0, 3, 0, 45), stroke="#0B4F8E",
           stroke_width=2.2)
    s.ellipse(11.5, 31, 2.6, 5, fill="#FFFFFF", opacity=0.85, transform="rotate(15 11.5 31)")
    return s.text()


def leaf():
    s = Svg(64, 64)
    leaf_shape(s, 10, 46, -40, 1.6)
    return s.text()


def vine_piece():
    s = Svg(128, 48)
    d = "M0,26C20,12 40,12 64,24C88,36 108,36 128,22"
    s.path(d, fill="none", stroke="#1B5E20", stroke_width=10, stroke_linecap="round")
    s.path(d, fill="none", stroke="#7ED957", stroke_width=5.5, stroke_linecap="round")
    s.path("M2,24C22,12 40,12 62,22", fill="none", stroke="#D4FFB8", stroke_width=1.6, opacity=0.7)
    for x, y, a, k in ((30, 16, -60, 0.75), (56, 24, 40, 0.7), (88, 32, -110, 0.75), (110, 30, -30, 0.6)):
        leaf_shape(s, x, y, a, k)
    return s.text()


def sun_ray():
    s = Svg(48, 256)
    s.path("M24,0C40,60 44,180 40,256H8C4,180 8,60 24,0Z",
           fill=s.lin([(0, "#FFFFFF", 0), (0.15, "#FFE45C", 0.55), (1, "#FFB020", 0.8)], 0, 0, 0, 256))
    s.path("M24,10C32,70 34,180 31,256H17C14,180 16,70 24,10Z",
           fill=s.lin([(0, "#FFFFFF", 0), (0.25, "#FFFFFF", 0.8), (1, "#FFF6C0", 1)], 0, 0, 0, 256))
    return s.text()


def sun_ball():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.rad([(0, "#FFFFFF", 1), (0.35, "#FFF2A0", 0.9), (0.6, "#FFC020", 0.5),
                                     (1, "#FF9A10", 0)], 64, 64, 62))
    sun_disc(s, 64, 64, 24, rays=12, face=False)
    s.circle(64, 64, 16, fill="#FFFFFF", opacity=0.75)
    return s.text()


def earth_ball():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.rad([(0, "#FFB020", 0.6), (0.7, "#FF6A1A", 0.3), (1, "#FF6A1A", 0)], 64, 64, 62))
    rock = [polar(64, 64, 40 + (5 if i % 2 else -3) + (i % 3) * 2, i * 30 + 8) for i in range(12)]
    s.path(rounded_polygon(rock, 7), fill=s.rad([(0, "#B07A4A"), (0.7, "#7A4A26"), (1, "#4A2A14")], 54, 52, 50),
           stroke="#2E190B", stroke_width=3.5)
    cracks = "M44,50L56,60L52,74M56,60L72,56L82,66M72,56L70,42M62,86L70,76L84,80"
    s.path(cracks, fill="none", stroke="#FF7A1A", stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    s.path(cracks, fill="none", stroke="#FFE066", stroke_width=2, stroke_linecap="round", stroke_linejoin="round")
    s.ellipse(50, 40, 10, 5, fill="#FFFFFF", opacity=0.35, transform="rotate(-25 50 40)")
    return s.text()


def dragon_burst():
    s = Svg(256, 256)
    rng = random.Random(15)
    s.circle(128, 128, 126, fill=s.rad([(0, "#FFFFFF", 1), (0.25, "#FFE066", 0.95), (0.55, "#FF7A1A", 0.6),
                                       (1, "#E8300F", 0)], 128, 128, 126))
    spikes = []
    for i in range(32):
        r = 122 if i % 2 == 0 else 70 + rng.uniform(-8, 8)
        spikes.append(polar(128, 128, r, i * 360 / 32))
    s.poly(spikes, fill=s.rad([(0, "#FFF6C0"), (0.55, "#FFB020"), (1, "#F0501A", 0.6)], 128, 128, 122),
           stroke="#C8380E", stroke_width=3, stroke_linejoin="round")
    s.poly(star_points(128, 128, 78, 46, n=10, start=-72), fill="#FFF1A0", opacity=0.9)
    # Scales of the dragon shell flung outwards.
    for i in range(9):
        a = i * 40 + rng.uniform(-8, 8)
        x, y = polar(128, 128, 96 + rng.uniform(-6, 10), a)
        s.path(f"M{num(x)},{num(y - 9)}Q{num(x + 10)},{num(y)} {num(x)},{num(y + 10)}Q{num(x - 10)},{num(y)} "
               f"{num(x)},{num(y - 9)}Z", fill="#2FBF8C", stroke="#0C4F43", stroke_width=2.2,
               transform=f"rotate({num(a + 90)} {num(x)} {num(y)})")
    s.circle(128, 128, 34, fill="#FFFFFF", opacity=0.9)
    return s.text()


def bird():
    s = Svg(96, 72)
    edge = "#4A2A10"
    # Back wing, tail and body; the front wing, then the head over it.
    s.path("M34,38C26,14 10,6 4,10C12,16 18,26 22,40Z", fill="#7A4A24", stroke=edge, stroke_width=2.5,
           stroke_linejoin="round")
    s.path("M22,48L6,42L8,54L3,60L22,56Z", fill="#7A4A24", stroke=edge, stroke_width=2.5, stroke_linejoin="round")
    s.path("M18,48C18,34 32,28 48,30C62,32 70,40 68,52C66,62 54,66 40,64C28,62 18,58 18,48Z",
           fill=s.lin([(0, "#B8824E"), (1, "#7A4A24")], 0, 28, 0, 66), stroke=edge, stroke_width=2.5)
    s.path("M32,52C40,58 52,58 60,52", fill="none", stroke="#E8C08A", stroke_width=2.5, stroke_linecap="round")
    s.path("M40,40C40,18 50,6 66,2C62,12 60,24 56,42Z", fill=s.lin([(0, "#C8945E"), (1, "#8A5A30")], 0, 2, 0, 42),
           stroke=edge, stroke_width=2.5, stroke_linejoin="round")
    s.path("M48,32C50,22 54,14 60,9M44,36C44,28 46,22 48,18", fill="none", stroke="#F0C890", stroke_width=1.8,
           stroke_linecap="round")
    s.circle(72, 36, 15, fill=s.rad([(0, "#FFFFFF"), (1, "#E2E6F0")], 68, 32, 18), stroke=edge, stroke_width=2.5)
    s.path("M84,32C93,32 95,39 90,42C88,44 84,44 82,42Z", fill="#FFC21A", stroke="#8A5A06", stroke_width=2,
           stroke_linejoin="round")
    s.circle(77, 33, 3.4, fill="#2A1A10")
    s.circle(76, 32, 1.2, fill="#FFFFFF")
    s.circle(70, 42, 3, fill="#FF9A9A", opacity=0.6)
    s.path("M38,64L36,70M48,64L48,70", stroke="#FFC21A", stroke_width=2.5, stroke_linecap="round")
    return s.text()


def star_particle():
    s = Svg(32, 32)
    s.path(rounded_polygon(star_points(16, 17, 15, 7), 1.5), fill=s.lin([(0, "#FFF6B0"), (1, "#FFB814")], 0, 2, 0, 30),
           stroke="#B56F0C", stroke_width=1.6)
    s.circle(12.5, 13, 2, fill="#FFFFFF", opacity=0.85)
    return s.text()


def bubble_shard():
    """A bright droplet of a burst bubble; white, so the game tints it with
    the bubble's colour."""
    s = Svg(32, 32)
    s.circle(16, 16, 15, fill=s.rad([(0, "#FFFFFF"), (0.6, "#F2F2F2"), (1, "#FFFFFF", 0)], 16, 16, 15))
    s.circle(16, 16, 9, fill=s.rad([(0, "#FFFFFF"), (1, "#D8D8D8")], 13, 13, 10))
    s.circle(13, 12.5, 3, fill="#FFFFFF")
    return s.text()


def pop_ring():
    s = Svg(128, 128)
    s.circle(64, 64, 46, fill="none", stroke="#FFFFFF", stroke_width=6, opacity=0.9)
    s.circle(64, 64, 46, fill=s.rad([(0, "#FFFFFF", 0), (0.8, "#FFFFFF", 0), (0.95, "#FFFFFF", 0.4),
                                     (1, "#FFFFFF", 0)], 64, 64, 48))
    for i in range(12):
        a = i * 30
        x0, y0 = polar(64, 64, 52, a)
        x1, y1 = polar(64, 64, 60 if i % 2 == 0 else 57, a)
        s.line(x0, y0, x1, y1, stroke="#FFFFFF", stroke_width=4 if i % 2 == 0 else 3, stroke_linecap="round")
    for i in range(6):
        x, y = polar(64, 64, 36, i * 60 + 15)
        s.circle(x, y, 3.5, fill="#FFFFFF", opacity=0.8)
    return s.text()


def score_spark():
    s = Svg(64, 64)
    s.circle(32, 32, 22, fill=s.rad([(0, "#FFFFFF", 0.8), (1, "#FFE066", 0)], 32, 32, 22))
    p = [polar(32, 32, 30 if i % 2 == 0 else 6, -90 + i * 45) for i in range(8)]
    s.poly(p, fill="#FFFFFF", stroke="#FFD23A", stroke_width=1.5, stroke_linejoin="round")
    p = [polar(32, 32, 14 if i % 2 == 0 else 4, -45 + i * 45) for i in range(8)]
    s.poly(p, fill="#FFF6C0", opacity=0.9)
    return s.text()


def build(add):
    add("fx_fire_ring.svg", "Fire power: ring of flames round a bursting cell", fire_ring())
    add("fx_fire_particle.svg", "Fire power: one fire ball / flame particle (points up)", fire_particle())
    add("fx_water_wave.svg", "Water power: wave that sweeps a row", water_wave())
    add("fx_water_drop.svg", "Water power: drop particle", water_drop())
    add("fx_leaf.svg", "Vine power: leaf of a leaf burst", leaf())
    add("fx_vine.svg", "Vine power: vine piece, tiles left to right", vine_piece())
    add("fx_sun_ray.svg", "Sun power: ray, beam running from the bottom up", sun_ray())
    add("fx_sun_ball.svg", "Sun power: sun ball of the sideways sweep", sun_ball())
    add("fx_earth_ball.svg", "Combined powers: earth ball", earth_ball())
    add("fx_dragon_burst.svg", "Dragon egg burst", dragon_burst())
    add("fx_bird.svg", "Bird released by the four-power shot, flying right", bird())
    add("fx_star_particle.svg", "Star particle", star_particle())
    add("fx_bubble_shard.svg", "Droplet of a burst bubble, tinted with its colour", bubble_shard())
    add("fx_pop_ring.svg", "Generic pop/burst ring frame", pop_ring())
    add("fx_score_spark.svg", "Spark behind score texts", score_spark())
