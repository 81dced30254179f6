"""Small SVG writer for the game's art.

Only what the game's SVG rasteriser draws: paths and basic shapes, fills,
strokes, opacity, and linear/radial gradients in <defs>. Every gradient uses
userSpaceOnUse so its coordinates mean the same thing whatever shape wears it.
"""

import math


def num(v):
    """Short, stable number text: two decimals at most, no trailing zeros."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02X}" for v in rgb)


def mix(a, b, t):
    """Colour a moved a fraction t of the way to colour b."""
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def shade(c, k):
    """Darker colour: k = 1 keeps it, 0 is black."""
    return mix("#000000", c, k)


def tint(c, t):
    """Lighter colour: t = 0 keeps it, 1 is white."""
    return mix(c, "#FFFFFF", t)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, outer, inner, n=5, start=-90):
    out = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        out.append(polar(cx, cy, r, start + i * 180 / n))
    return out


def rounded_polygon(points, radius):
    """Closed path through the points with every corner rounded."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])},{num(a[1])}")
        d.append(f"Q{num(p1[0])},{num(p1[1])} {num(b[0])},{num(b[1])}")
    return "".join(d) + "Z"


def rrect_path(x, y, w, h, r):
    """Rounded rectangle as a path (for shapes that need gradients per part)."""
    return (f"M{num(x + r)},{num(y)}H{num(x + w - r)}A{num(r)},{num(r)} 0 0 1 {num(x + w)},{num(y + r)}"
            f"V{num(y + h - r)}A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)}"
            f"H{num(x + r)}A{num(r)},{num(r)} 0 0 1 {num(x)},{num(y + h - r)}"
            f"V{num(y + r)}A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)}Z")


def arc_path(cx, cy, r, a0, a1):
    """Open circular arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{num(x0)},{num(y0)}A{num(r)},{num(r)} 0 {large} 1 {num(x1)},{num(y1)}"


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f'{name}="{v}"')
    return (" " + " ".join(out)) if out else ""


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._grads = {}

    # Gradients are shared when identical, so repeated shapes stay cheap.
    def _grad(self, text_body, kind):
        key = (kind, text_body)
        if key not in self._grads:
            gid = f"g{len(self._grads)}"
            self._grads[key] = gid
            self.defs.append(text_body.replace("@ID@", gid))
        return f"url(#{self._grads[key]})"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = f' stop-opacity="{num(op)}"' if op != 1 else ""
            out.append(f'<stop offset="{num(off)}" stop-color="{col}"{extra}/>')
        return "".join(out)

    def lin(self, stops, x1, y1, x2, y2):
        body = (f'<linearGradient id="@ID@" gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
                f'x2="{num(x2)}" y2="{num(y2)}">{self._stops(stops)}</linearGradient>')
        return self._grad(body, "l")

    def rad(self, stops, cx, cy, r, transform=None):
        tr = f' gradientTransform="{transform}"' if transform else ""
        body = (f'<radialGradient id="@ID@" gradientUnits="userSpaceOnUse" cx="{num(cx)}" cy="{num(cy)}" '
                f'r="{num(r)}"{tr}>{self._stops(stops)}</radialGradient>')
        return self._grad(body, "r")

    def add(self, text):
        self.body.append(text)

    def el(self, tag, **kw):
        self.body.append(f"<{tag}{_attrs(kw)}/>")

    def circle(self, cx, cy, r, **kw):
        self.el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)

    def rect(self, x, y, w, h, rx=None, **kw):
        self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                rx=None if rx is None else float(rx), **kw)

    def path(self, d, **kw):
        self.el("path", d=d, **kw)

    def poly(self, points, **kw):
        self.el("polygon", points=pts(points), **kw)

    def polyline(self, points, **kw):
        self.el("polyline", points=pts(points), **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)

    def open_g(self, **kw):
        self.body.append(f"<g{_attrs(kw)}>")

    def close_g(self):
        self.body.append("</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n')
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"
