#!/usr/bin/env python3
"""Draws the game's pictures into this folder as PNG files.

Every picture the menus name (the lock and stars of the level cards, the wallet icons, the
chests shut and open) is drawn here from simple shapes, so nothing is copied from elsewhere.
Run it after changing a picture:  python3 assets/sprites/make_sprites.py
It needs only the Python standard library and writes the same bytes on every run.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# --- colours and shapes (signed distances in pixels: negative inside) ------------------------

def rgb(hex_text, alpha=1.0):
    h = hex_text.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sd(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius
    return sd


def polygon(points):
    def sd(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return sd


def star(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def clip(shape, keep):
    return lambda x, y: max(shape(x, y), keep(x, y))


# --- a picture: layers painted in order, each a shape with a fill -----------------------------

class Picture:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def paint(self, shape, top, bottom=None, outline=None, line=0.0):
        """Fills the shape with a colour (or a vertical gradient from top to bottom), and draws
        an outline of `line` pixels inside its edge."""
        bottom = bottom or top
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            fill = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
            row = self.px[y]
            for x in range(self.w):
                d = shape(x + 0.5, y + 0.5)
                cover = min(1.0, max(0.0, 0.5 - d))
                if cover <= 0:
                    continue
                colour = fill
                if outline and line > 0:
                    inner = min(1.0, max(0.0, -d - line + 0.5))
                    colour = tuple(fill[i] * inner + outline[i] * (1 - inner) for i in range(4))
                row[x] = over(row[x], colour, cover)

    def save(self, name):
        path = os.path.join(HERE, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))
        with open(path, "wb") as f:
            f.write(png(self.w, self.h, bytes(raw)))


def over(dst, src, cover):
    a = src[3] * cover
    out_a = a + dst[3] * (1 - a)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * a + dst[i] * dst[3] * (1 - a)) / out_a for i in range(3)) + (out_a,)


def png(width, height, raw):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- the pictures -------------------------------------------------------------------------------

def coin():
    p = Picture(128, 128)
    p.paint(circle(64, 66, 58), rgb("#B8730A"))
    p.paint(circle(64, 62, 58), rgb("#FFE37A"), rgb("#F5A300"))
    p.paint(ring(64, 62, 44, 5), rgb("#FFF4C2", 0.9))
    p.paint(star(64, 63, 28, 12), rgb("#FFF8DC"), rgb("#FFD34D"))
    p.save("ui/coin")


def spin():
    p = Picture(128, 128)
    p.paint(circle(64, 64, 60), rgb("#4B2A99"))
    colours = ["#FF6B6B", "#FFD54F", "#4FC3F7", "#81C784", "#BA68C8", "#FF8A65"]
    for i, c in enumerate(colours):
        a0 = i * math.pi / 3
        pts = [(64, 64)] + [(64 + 54 * math.cos(a0 + k * math.pi / 15),
                              64 + 54 * math.sin(a0 + k * math.pi / 15)) for k in range(6)]
        p.paint(polygon(pts), rgb(c))
    p.paint(circle(64, 64, 12), rgb("#FFFFFF"))
    p.paint(polygon([(52, 2), (76, 2), (64, 26)]), rgb("#C62828"))
    p.save("ui/spin")


def gem():
    p = Picture(128, 128)
    outline = [(30, 22), (98, 22), (122, 50), (64, 120), (6, 50)]
    p.paint(polygon(outline), rgb("#1B5E9A"))
    p.paint(polygon([(34, 28), (94, 28), (114, 50), (64, 110), (14, 50)]),
            rgb("#7FD8FF"), rgb("#1E88E5"))
    p.paint(polygon([(34, 28), (94, 28), (80, 50), (48, 50)]), rgb("#C9F1FF"))
    p.paint(polygon([(48, 50), (80, 50), (64, 110)]), rgb("#42A5F5"))
    p.save("ui/gem")


def lock():
    p = Picture(128, 128)
    shackle = clip(ring(64, 50, 30, 12), lambda x, y: y - 62)
    legs = union(box(28, 48, 40, 70), box(88, 48, 100, 70))
    p.paint(union(shackle, legs), rgb("#CFD8DC"), rgb("#90A4AE"))
    p.paint(box(18, 60, 110, 122, 14), rgb("#FFD54F"), rgb("#F9A825"), rgb("#B8730A"), 4)
    p.paint(union(circle(64, 84, 10), box(59, 84, 69, 106, 3)), rgb("#5D4037"))
    p.save("ui/lock")


def pointer():
    p = Picture(96, 112)
    p.paint(polygon([(6, 10), (90, 10), (48, 106)]), rgb("#7F1010"))
    p.paint(polygon([(14, 14), (82, 14), (48, 96)]), rgb("#FF6B6B"), rgb("#C62828"))
    p.paint(circle(48, 30, 9), rgb("#FFFFFF", 0.85))
    p.save("ui/pointer")


def star_picture():
    p = Picture(128, 128)
    p.paint(star(64, 68, 60, 26), rgb("#B8730A"))
    p.paint(star(64, 66, 54, 23), rgb("#FFF176"), rgb("#FFB300"))
    p.save("ui/star")


CHESTS = {
    # wood (top, bottom), bands, trim
    "Wooden": ("#B07A46", "#7B4F2A", "#8D9AA3", "#5D4037"),
    "Golden": ("#FFD54F", "#E69A00", "#FFF3C4", "#A0650A"),
    "Legendary": ("#9C6ADE", "#5A2FA0", "#FFD54F", "#2E1A5C"),
}


def chest(name, opened):
    wood_top, wood_bottom, band, trim = (rgb(c) for c in CHESTS[name])
    p = Picture(256, 216)
    # the body
    p.paint(box(24, 100, 232, 206, 12), wood_top, wood_bottom, trim, 5)
    p.paint(box(24, 136, 232, 148), band)
    for x in (56, 200):
        p.paint(box(x - 8, 100, x + 8, 206), band)
    if opened:
        # the lid thrown back, the inside dark, coins and a glow rising out of it
        p.paint(box(34, 22, 222, 60, 10), wood_bottom, wood_top, trim, 5)
        p.paint(box(30, 86, 226, 108, 8), rgb("#2B1A10"))
        p.paint(circle(128, 84, 70), rgb("#FFF59D", 0.35))
        for cx, cy in ((92, 92), (128, 82), (164, 92), (110, 74), (146, 74)):
            p.paint(circle(cx, cy, 14), rgb("#FFE37A"), rgb("#F5A300"), rgb("#B8730A"), 3)
        p.paint(star(128, 40, 14, 6), rgb("#FFFFFF", 0.9))
    else:
        # the lid shut, domed, with a lock plate in front
        p.paint(box(20, 50, 236, 112, 26), wood_top, wood_bottom, trim, 5)
        p.paint(box(20, 96, 236, 108), band)
        for x in (56, 200):
            p.paint(box(x - 8, 52, x + 8, 110), band)
    p.paint(box(110, 112, 146, 152, 6), band, band, trim, 3)
    p.paint(circle(128, 128, 5), trim)
    p.save("chests/%s-%s" % (name, "open" if opened else "closed"))


def main():
    coin()
    spin()
    gem()
    lock()
    star_picture()
    pointer()
    for name in CHESTS:
        chest(name, False)
        chest(name, True)


if __name__ == "__main__":
    main()
