#!/usr/bin/env python3
"""Draws the three backdrops behind the levels into assets/sprites/ui/ (the same bytes each run):

  bg_ice_cave.svg     levels 1-12: faceted ice walls, icicles, crystal clusters, a snow floor
  bg_lava_cavern.svg  levels 13-24: warm rock, stalactites, glowing cracks, a far lava lake
  bg_mine.svg         levels 25-37: a rock face, timber frames down a tunnel, lanterns, rails

Each picture is 1080x1920 and is drawn 1.8 times the screen's size behind the camera, so the
screen shows its middle 600x1067; the rest is seen only on the zoomed-out levels. The drawing is
done in screen pixels (1080x1920 for the middle) and mapped onto the picture, so what matters is
placed where the player sees it. Backdrop shapes stay lighter than the level's rock walls and
spiders and less saturated than its liquids, and their outlines are tinted, never the sprites'
dark outline, so the level always reads in front.

Run: python3 tools/make-backdrops.py
"""

import math
import os
import random

W, H = 1080, 1920
SCALE = 1.8
# Screen pixels -> picture pixels: the screen is the middle 1/1.8 of the picture.
OX, OY = W * (1 - 1 / SCALE) / 2, H * (1 - 1 / SCALE) / 2
# The picture's edges in screen pixels.
X0, X1 = -OX * SCALE, W + OX * SCALE
Y0, Y1 = -OY * SCALE, H + OY * SCALE

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "ui")


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


class Svg:
    def __init__(self):
        self.items = []

    def add(self, s):
        self.items.append(s)

    def poly(self, points, fill, stroke=None, width=0, opacity=1.0):
        st = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if stroke else ""
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        self.add(f'<polygon points="{pts(points)}" fill="{fill}"{st}{op}/>')

    def path(self, d, fill="none", stroke=None, width=0, opacity=1.0, cap="round"):
        st = f' stroke="{stroke}" stroke-width="{width}" stroke-linecap="{cap}" stroke-linejoin="round"' if stroke else ""
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        self.add(f'<path d="{d}" fill="{fill}"{st}{op}/>')

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, width=0, opacity=1.0):
        st = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        self.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}"{st}{op}/>')

    def circle(self, x, y, r, fill, opacity=1.0, stroke=None, width=0):
        st = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        self.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{fill}"{st}{op}/>')

    def ellipse(self, x, y, rx, ry, fill, opacity=1.0):
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        self.add(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"{op}/>')

    def write(self, name, base):
        body = "\n".join(self.items)
        text = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'<rect x="0" y="0" width="{W}" height="{H}" fill="{base}"/>\n'
            f'<g transform="translate({OX:.3f} {OY:.3f}) scale({1 / SCALE:.6f})">\n{body}\n</g>\n</svg>\n'
        )
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)


def facets(svg, rng, colours, y_from, y_to, cell=260, jitter=0.38):
    """A wall of flat triangular facets on a jittered grid, each a colour of `colours`."""
    cols = int((X1 - X0) / cell) + 2
    rows = int((y_to - y_from) / cell) + 2
    grid = [[(X0 + (i + rng.uniform(-jitter, jitter)) * cell, y_from + (j + rng.uniform(-jitter, jitter)) * cell)
             for i in range(cols)] for j in range(rows)]
    for j in range(rows - 1):
        for i in range(cols - 1):
            a, b, c, d = grid[j][i], grid[j][i + 1], grid[j + 1][i], grid[j + 1][i + 1]
            for tri in ((a, b, d), (a, d, c)):
                svg.poly(tri, rng.choice(colours))


def jagged(rng, x_from, x_to, y, depth, step, up=False):
    """Points of a jagged edge from x_from to x_to around y (teeth pointing down, or up)."""
    out = []
    x = x_from
    sign = -1 if up else 1
    while x < x_to:
        out.append((x, y + sign * rng.uniform(0, depth * 0.25)))
        x += step * rng.uniform(0.6, 1.2)
    out.append((x_to, y))
    return out


def spike(svg, x, top, length, width, fill, light=None, shade=None, down=True):
    """An icicle or a stalactite (down) / stalagmite (up): a long rounded triangle with a shade."""
    s = 1 if down else -1
    tip = (x, top + s * length)
    l, r = (x - width / 2, top), (x + width / 2, top)
    d = (f"M{l[0]:.1f},{l[1]:.1f} L{r[0]:.1f},{r[1]:.1f} "
         f"Q{x + width * 0.12:.1f},{tip[1] - s * width * 0.2:.1f} {tip[0]:.1f},{tip[1]:.1f} "
         f"Q{x - width * 0.12:.1f},{tip[1] - s * width * 0.2:.1f} {l[0]:.1f},{l[1]:.1f} Z")
    svg.path(d, fill=fill)
    if shade:
        svg.path(f"M{x + width * 0.1:.1f},{top:.1f} L{r[0]:.1f},{r[1]:.1f} "
                 f"Q{x + width * 0.12:.1f},{tip[1] - s * width * 0.2:.1f} {tip[0]:.1f},{tip[1]:.1f} Z", fill=shade)
    if light:
        svg.path(f"M{x - width * 0.22:.1f},{top + s * length * 0.1:.1f} L{x - width * 0.05:.1f},{top + s * length * 0.6:.1f}",
                 stroke=light, width=max(4, width * 0.1), opacity=0.6)


def crystal(svg, x, base, h, w, lean, fill, shade, light, outline):
    """A hexagonal ice crystal standing on `base`, leaning by `lean` pixels."""
    top = base - h
    body = [(x - w / 2, base), (x - w / 2 + lean, top + w * 0.35), (x + lean, top), (x + w / 2 + lean, top + w * 0.35),
            (x + w / 2, base)]
    svg.poly(body, fill, outline, 6)
    svg.poly([(x + lean * 0.5, base), (x + lean, top), (x + w / 2 + lean, top + w * 0.35), (x + w / 2, base)], shade)
    svg.path(f"M{x - w / 2 + lean + w * 0.18:.1f},{top + w * 0.5:.1f} L{x - w / 2 + w * 0.2 + lean * 0.3:.1f},{base - h * 0.3:.1f}",
             stroke=light, width=8, opacity=0.6)
    svg.poly(body, "none", outline, 6)


def ice_cave():
    rng = random.Random(11)
    svg = Svg()
    facets(svg, rng, ["#C6EAFB", "#CDEEFF", "#D4F1FF", "#BFE6F9"], Y0, Y1)
    # Far-off pillars of ice in the back, one shade deeper.
    for x in (180, 520, 900):
        w = rng.uniform(140, 200)
        svg.path(f"M{x - w / 2:.1f},{Y1:.1f} L{x - w * 0.35:.1f},-200 Q{x:.1f},-320 {x + w * 0.35:.1f},-200 L{x + w / 2:.1f},{Y1:.1f} Z",
                 fill="#B7E0F5", opacity=0.55)
    # The ceiling: a band of deeper ice with a row of icicles.
    edge = jagged(rng, X0, X1, 150, 120, 90)
    svg.poly([(X0, Y0)] + edge + [(X1, Y0)], "#97CCEA", "#6FAFD8", 6)
    for x in range(int(X0) + 40, int(X1), 70):
        length = rng.uniform(70, 260) if 60 < x < 1020 else rng.uniform(120, 380)
        spike(svg, x + rng.uniform(-15, 15), 140, length, rng.uniform(40, 70), "#A9DAF2", light="#FFFFFF", shade="#86C1E4")
    # The side walls: rough ice rock reaching in from both edges.
    for side in (-1, 1):
        xs = 0 if side < 0 else W
        outer = X0 if side < 0 else X1
        wall = []
        for y in range(int(Y0), int(Y1) + 1, 120):
            reach = 70 + 60 * math.sin(y / 260.0 + side) + rng.uniform(-20, 20)
            wall.append((xs + reach if side < 0 else xs - reach, y))
        svg.poly([(outer, Y0)] + wall + [(outer, Y1)], "#A3D4EE", "#78B6DD", 6)
    # Crystal clusters in the bottom corners and one high on the right.
    for x, base, h, w, lean in ((40, 1860, 300, 110, -20), (130, 1880, 210, 90, 25), (-40, 1880, 220, 90, -10),
                                (1030, 1860, 320, 120, 22), (940, 1885, 200, 85, -18), (1110, 1880, 240, 90, 10),
                                (1000, 760, 150, 70, 18), (60, 1020, 120, 60, -14)):
        crystal(svg, x, base, h, w, lean, "#8FD0F0", "#6DB8E4", "#FFFFFF", "#5A9CC8")
    # The floor: banks of snow, one behind the other.
    svg.path(f"M{X0:.1f},1760 Q270,1700 540,1750 T{X1:.1f},1740 V{Y1:.1f} H{X0:.1f} Z", fill="#DDF4FF")
    svg.path(f"M{X0:.1f},1830 Q300,1790 620,1840 T{X1:.1f},1820 V{Y1:.1f} H{X0:.1f} Z", fill="#EEF9FF")
    # Glints on the walls.
    for _ in range(14):
        x, y, r = rng.uniform(80, 1000), rng.uniform(300, 1650), rng.uniform(10, 18)
        svg.path(f"M{x:.1f},{y - r:.1f} L{x:.1f},{y + r:.1f} M{x - r:.1f},{y:.1f} L{x + r:.1f},{y:.1f}", stroke="#FFFFFF",
                 width=4, opacity=0.55)
    svg.write("bg_ice_cave.svg", "#CDEEFF")


def lava_cavern():
    rng = random.Random(23)
    svg = Svg()
    # Warm rock lit from below: bands that lighten towards the lava, each faceted.
    bands = [(Y0, 500, ["#C99483", "#C38C7C", "#CE9C8A"]), (500, 1150, ["#D8A78F", "#D2A089", "#DDAE95"]),
             (1150, Y1, ["#E7BC9D", "#E2B598", "#ECC4A3"])]
    for y_from, y_to, colours in bands:
        facets(svg, rng, colours, y_from - 60, y_to + 60, cell=240)
    # Far columns of basalt, darker, in the back.
    for x in (150, 470, 860):
        w = rng.uniform(120, 170)
        svg.rect(x - w / 2, -400, w, 2600, "#B98074", rx=30, opacity=0.55)
        svg.path(f"M{x - w * 0.1:.1f},-400 V2200", stroke="#A86F65", width=6, opacity=0.5)
    # The ceiling and its stalactites.
    edge = jagged(rng, X0, X1, 170, 140, 110)
    svg.poly([(X0, Y0)] + edge + [(X1, Y0)], "#A96B62", "#8E5650", 6)
    for x in range(int(X0) + 50, int(X1), 95):
        length = rng.uniform(80, 240) if 60 < x < 1020 else rng.uniform(140, 360)
        spike(svg, x + rng.uniform(-20, 20), 160, length, rng.uniform(60, 95), "#B3766B", shade="#9A5F58")
    # The side walls with glowing cracks.
    for side in (-1, 1):
        xs = 0 if side < 0 else W
        outer = X0 if side < 0 else X1
        wall = []
        for y in range(int(Y0), int(Y1) + 1, 110):
            reach = 80 + 55 * math.sin(y / 230.0 + 2 * side) + rng.uniform(-25, 25)
            wall.append((xs + reach if side < 0 else xs - reach, y))
        svg.poly([(outer, Y0)] + wall + [(outer, Y1)], "#A5675E", "#8E5650", 6)
        for _ in range(5):
            y = rng.uniform(250, 1650)
            x = xs + (rng.uniform(-90, 30) if side < 0 else rng.uniform(-30, 90))
            d = f"M{x:.1f},{y:.1f}"
            for _ in range(4):
                x += rng.uniform(-35, 35)
                y += rng.uniform(30, 70)
                d += f" L{x:.1f},{y:.1f}"
            svg.path(d, stroke="#F6A36C", width=9, opacity=0.9)
            svg.path(d, stroke="#FFD49A", width=3)
    # Stalagmites rising from the floor at the edges.
    for x in (30, 120, 960, 1050, -120, 1200):
        spike(svg, x, 1800, rng.uniform(160, 300), rng.uniform(80, 120), "#B3766B", shade="#9A5F58", down=False)
    # The far lava lake: a glowing band with a crust of plates and bright ripples, pale beside
    # the level's own lava.
    svg.path(f"M{X0:.1f},1780 Q300,1750 560,1775 T{X1:.1f},1770 V{Y1:.1f} H{X0:.1f} Z", fill="#F4A978")
    for _ in range(16):
        x, y = rng.uniform(X0, X1), rng.uniform(1800, 2300)
        svg.ellipse(x, y, rng.uniform(50, 110), rng.uniform(12, 22), "#D98462", opacity=0.8)
    for _ in range(12):
        x, y = rng.uniform(-100, 1180), rng.uniform(1790, 1900)
        svg.path(f"M{x:.1f},{y:.1f} q30,-10 60,0", stroke="#FFD09A", width=6)
    svg.write("bg_lava_cavern.svg", "#D8A78F")


def timber_frame(svg, cx, top, bottom, half, beam, wood, shade, outline):
    """Two posts and a cap beam, as a mine's roof support."""
    for x in (cx - half, cx + half - beam):
        svg.rect(x, top, beam, bottom - top, wood, rx=beam * 0.15, stroke=outline, width=5)
        svg.rect(x + beam * 0.62, top + beam, beam * 0.3, bottom - top - beam, shade, rx=4)
    svg.rect(cx - half - beam * 0.4, top - beam * 0.3, 2 * half + beam * 0.8, beam * 1.1, wood, rx=beam * 0.15,
             stroke=outline, width=5)
    svg.rect(cx - half - beam * 0.4, top + beam * 0.45, 2 * half + beam * 0.8, beam * 0.3, shade, rx=4)


def lantern(svg, x, y, s=1.0):
    svg.path(f"M{x:.1f},{y - 70 * s:.1f} V{y - 30 * s:.1f}", stroke="#6E5A4A", width=5 * s)
    for r, op in ((150, 0.16), (100, 0.22), (60, 0.3)):
        svg.circle(x, y, r * s, "#FFE7A6", opacity=op)
    svg.rect(x - 22 * s, y - 32 * s, 44 * s, 62 * s, "#FFD56B", rx=10 * s, stroke="#7A5C3E", width=5 * s)
    svg.rect(x - 28 * s, y - 40 * s, 56 * s, 12 * s, "#7A5C3E", rx=5 * s)
    svg.rect(x - 28 * s, y + 26 * s, 56 * s, 12 * s, "#7A5C3E", rx=5 * s)


def mine():
    rng = random.Random(37)
    svg = Svg()
    facets(svg, rng, ["#E0CFB0", "#DBC9A8", "#E5D5B8", "#D6C3A1"], Y0, Y1, cell=280)
    # Stones set in the rock face.
    for _ in range(70):
        x, y = rng.uniform(X0, X1), rng.uniform(Y0, Y1)
        rx = rng.uniform(30, 70)
        svg.ellipse(x, y, rx, rx * rng.uniform(0.55, 0.8), rng.choice(["#CDB996", "#D2BF9D", "#C8B290"]), opacity=0.9)
    # The tunnel going back: a darker opening with frames, each smaller and paler, and rails.
    svg.path("M300,1760 L330,520 Q540,380 750,520 L780,1760 Z", fill="#CBB28C")
    svg.path("M400,1760 L420,700 Q540,610 660,700 L680,1760 Z", fill="#BFA37C")
    svg.path("M470,1760 L480,860 Q540,810 600,860 L610,1760 Z", fill="#B2966F")
    # The far frames fade into the dark of the tunnel, so they stay behind the level's pieces.
    timber_frame(svg, 540, 890, 1760, 75, 16, "#BFA27C", "#B39672", "#B39672")
    timber_frame(svg, 540, 720, 1760, 150, 26, "#C8AD86", "#BCA07A", "#BCA07A")
    timber_frame(svg, 540, 520, 1760, 260, 40, "#D1B68F", "#C3A882", "#C3A882")
    # Rails running into the tunnel, on sleepers.
    for i in range(9):
        t = i / 8
        y = 1760 - (1760 - 1500) * (1 - (1 - t) ** 2)
        half = 260 * (1 - t) + 40 * t
        svg.rect(540 - half * 1.2, y - 8 * (1 - t) - 4, half * 2.4, 16 * (1 - t) + 8, "#A88962", rx=4)
    svg.path("M300,1780 L505,1500 M780,1780 L575,1500", stroke="#8F8A86", width=14)
    # The near frame, at the screen's edges, with lanterns on its beam.
    timber_frame(svg, 540, 250, 2400, 520, 84, "#B98F5F", "#9E7A4F", "#7F6141")
    for x in (140, 940):
        lantern(svg, x, 420)
    lantern(svg, 540, 700, 0.6)
    # The floor: packed earth with pebbles.
    svg.path(f"M{X0:.1f},1780 Q270,1760 540,1775 T{X1:.1f},1770 V{Y1:.1f} H{X0:.1f} Z", fill="#CDB48E")
    for _ in range(30):
        x, y = rng.uniform(X0, X1), rng.uniform(1800, 2300)
        svg.ellipse(x, y, rng.uniform(14, 30), rng.uniform(8, 14), "#B79D78")
    # Outer frames for the zoomed-out view.
    for cx in (-700, 1780):
        timber_frame(svg, cx, 250, 2400, 300, 84, "#B98F5F", "#9E7A4F", "#7F6141")
    svg.write("bg_mine.svg", "#E0CFB0")


if __name__ == "__main__":
    ice_cave()
    lava_cavern()
    mine()
