#!/usr/bin/env python3
"""Draws the sample configuration's pictures as SVG (the house style of assets/sprites: flat
colours, one dark outline colour, round corners): the menu advert of "Snow Dash" and three
more-games icons. make-images.sh turns them into the PNGs the game downloads."""
import math
import os

INK = "#2B2233"
HERE = os.path.dirname(os.path.abspath(__file__))

# A chunky stroke font on a grid 8 wide and 12 high, y down; each glyph is a list of polylines.
def ellipse(cx, cy, rx, ry, n=28):
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n + 1)]

GLYPHS = {
    "S": [[(7, 2), (5.5, 0.6), (2.5, 0.6), (0.9, 2.1), (1.1, 4.2), (3, 5.5), (5.2, 6.4), (7.1, 8), (7, 10.3), (5.4, 11.5), (2.4, 11.5), (0.6, 10)]],
    "N": [[(1, 12), (1, 0), (7, 12), (7, 0)]],
    "O": [ellipse(4, 6, 3.4, 5.7)],
    "W": [[(0, 0), (2, 12), (4, 4.5), (6, 12), (8, 0)]],
    "D": [[(1, 0), (1, 12), (4, 12), (6.4, 10.6), (7.5, 8), (7.5, 4), (6.4, 1.4), (4, 0), (1, 0)]],
    "A": [[(0.4, 12), (4, 0), (7.6, 12)], [(2, 8), (6, 8)]],
    "H": [[(1, 0), (1, 12)], [(7, 0), (7, 12)], [(1, 6), (7, 6)]],
    "P": [[(1, 12), (1, 0), (5, 0), (7, 1.5), (7, 4.5), (5, 6), (1, 6)]],
    "L": [[(1, 0), (1, 12), (7, 12)]],
    "Y": [[(0.4, 0), (4, 6), (7.6, 0)], [(4, 6), (4, 12)]],
    "E": [[(7, 0), (1, 0), (1, 12), (7, 12)], [(1, 6), (6, 6)]],
    "R": [[(1, 12), (1, 0), (5, 0), (7, 1.5), (7, 4.5), (5, 6), (1, 6)], [(4, 6), (7, 12)]],
    "F": [[(7, 0), (1, 0), (1, 12)], [(1, 6), (6, 6)]],
}

def word(text, x, y, scale, colour, width, spacing=10.5, shadow=True):
    """The word with its left edge at x and top at y; returns SVG and its width."""
    paths = []
    cx = x
    for ch in text:
        if ch == " ":
            cx += spacing * scale * 0.6
            continue
        for line in GLYPHS[ch]:
            pts = " ".join(f"{cx + px * scale:.1f},{y + py * scale:.1f}" for px, py in line)
            paths.append(pts)
        cx += spacing * scale
    out = []
    layers = []
    if shadow:
        layers.append((INK, width + 18, 8))
    layers += [(INK, width + 14, 0), (colour, width, 0)]
    for c, w, dy in layers:
        g = f'<g fill="none" stroke="{c}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 {dy})">'
        g += "".join(f'<polyline points="{p}"/>' for p in paths) + "</g>"
        out.append(g)
    return "".join(out), cx - x - (spacing - 8) * scale

def centred_word(text, cy, scale, colour, width, canvas_w, **kw):
    _, w = word(text, 0, 0, scale, colour, width, **kw)
    svg, _ = word(text, (canvas_w - w) / 2, cy - 6 * scale, scale, colour, width, **kw)
    return svg

def penguin(x, y, s):
    """A penguin on a red sled, about 200x200 at s = 1, its sled's bottom centre at (x, y)."""
    def t(px, py):
        return f"{x + px * s:.1f},{y + py * s:.1f}"
    o = f'stroke="{INK}" stroke-width="{6 * s:.1f}" stroke-linejoin="round" stroke-linecap="round"'
    return "".join([
        # sled
        f'<rect x="{x - 100 * s:.1f}" y="{y - 70 * s:.1f}" width="{180 * s:.1f}" height="{34 * s:.1f}" rx="{12 * s:.1f}" fill="#E8344E" {o}/>',
        f'<rect x="{x - 88 * s:.1f}" y="{y - 64 * s:.1f}" width="{80 * s:.1f}" height="{8 * s:.1f}" rx="{4 * s:.1f}" fill="white" fill-opacity="0.6"/>',
        # body
        f'<ellipse cx="{x - 10 * s:.1f}" cy="{y - 140 * s:.1f}" rx="{62 * s:.1f}" ry="{78 * s:.1f}" fill="#3A2F4A" {o}/>',
        f'<ellipse cx="{x - 2 * s:.1f}" cy="{y - 126 * s:.1f}" rx="{40 * s:.1f}" ry="{56 * s:.1f}" fill="#FFFFFF"/>',
        # scarf
        f'<path d="M{t(-62,-168)} Q{t(-10,-150)} {t(46,-172)} L{t(50,-152)} Q{t(-10,-130)} {t(-66,-150)} Z" fill="#FFC93C" {o}/>',
        f'<path d="M{t(-60,-158)} L{t(-120,-176)} L{t(-112,-148)} Z" fill="#FFC93C" {o}/>',
        # eyes and beak
        f'<circle cx="{x - 18 * s:.1f}" cy="{y - 188 * s:.1f}" r="{12 * s:.1f}" fill="white" {o}/>',
        f'<circle cx="{x + 18 * s:.1f}" cy="{y - 188 * s:.1f}" r="{12 * s:.1f}" fill="white" {o}/>',
        f'<circle cx="{x - 14 * s:.1f}" cy="{y - 188 * s:.1f}" r="{5 * s:.1f}" fill="{INK}"/>',
        f'<circle cx="{x + 22 * s:.1f}" cy="{y - 188 * s:.1f}" r="{5 * s:.1f}" fill="{INK}"/>',
        f'<path d="M{t(-6,-178)} L{t(40,-170)} L{t(-2,-162)} Z" fill="#FF5A1F" {o}/>',
        # wing and feet
        f'<path d="M{t(40,-140)} Q{t(80,-130)} {t(92,-100)} Q{t(60,-104)} {t(42,-112)} Z" fill="#3A2F4A" {o}/>',
        f'<ellipse cx="{x - 30 * s:.1f}" cy="{y - 72 * s:.1f}" rx="{20 * s:.1f}" ry="{9 * s:.1f}" fill="#FF5A1F" {o}/>',
        f'<ellipse cx="{x + 14 * s:.1f}" cy="{y - 72 * s:.1f}" rx="{20 * s:.1f}" ry="{9 * s:.1f}" fill="#FF5A1F" {o}/>',
    ])

def speed_lines(x, y, s):
    o = f'stroke="white" stroke-width="{10 * s:.1f}" stroke-linecap="round" stroke-opacity="0.85"'
    return "".join(f'<line x1="{x - (120 + d) * s:.1f}" y1="{y - h * s:.1f}" x2="{x - (190 + d) * s:.1f}" y2="{y - h * s:.1f}" {o}/>'
                   for d, h in ((0, 56), (24, 96), (8, 136)))

def menu_advert():
    w, h = 900, 1350
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
             f'<rect width="{w}" height="{h}" fill="#8CCBFF"/>',
             f'<circle cx="760" cy="560" r="80" fill="#FFC93C"/>',
             # far mountains
             f'<path d="M0 820 L160 560 L300 720 L470 470 L640 700 L780 560 L900 700 L900 1350 L0 1350 Z" fill="#A8E6FF" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
             f'<path d="M470 470 L420 540 L450 540 L470 510 L500 560 L530 540 Z" fill="white"/>',
             f'<path d="M160 560 L125 616 L150 610 L170 590 L190 606 Z" fill="white"/>',
             # the slope
             f'<path d="M0 1010 Q450 820 900 900 L900 1350 L0 1350 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>',
             f'<path d="M0 1100 Q450 950 900 1010 L900 1350 L0 1350 Z" fill="#E4F8FF"/>',
             # snowflakes
             ''.join(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="white"/>' for cx, cy, r in
                     ((90, 420, 9), (250, 330, 6), (520, 250, 7), (820, 470, 8), (380, 560, 5), (60, 640, 6), (840, 760, 5))),
             speed_lines(470, 940, 1.5),
             penguin(470, 960, 1.5),
             centred_word("SNOW", 150, 10.5, "#FFFFFF", 22, w),
             centred_word("DASH", 318, 10.5, "#FFC93C", 22, w),
             # the play button
             f'<rect x="210" y="1150" width="480" height="150" rx="75" fill="#2E9A54" stroke="{INK}" stroke-width="7"/>',
             f'<rect x="210" y="1138" width="480" height="150" rx="75" fill="#3DBE6A" stroke="{INK}" stroke-width="7"/>',
             f'<rect x="260" y="1156" width="240" height="16" rx="8" fill="white" fill-opacity="0.6"/>',
             centred_word("PLAY", 1213, 5.6, "#FFFFFF", 13, w, shadow=False),
             '</svg>']
    return "\n".join(parts)

def icon(bg, shade, body):
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        f'<rect x="6" y="14" width="244" height="236" rx="48" fill="{shade}" stroke="{INK}" stroke-width="8"/>',
        f'<rect x="6" y="6" width="244" height="236" rx="48" fill="{bg}" stroke="{INK}" stroke-width="8"/>',
        body,
        f'<rect x="6" y="6" width="244" height="236" rx="48" fill="none" stroke="{INK}" stroke-width="8"/>',
        '<rect x="34" y="20" width="110" height="10" rx="5" fill="white" fill-opacity="0.6"/>',
        '</svg>'])

# The icon's lower part inside its rounded corners (radius 48, inner edge 6..250 x 6..242),
# under a top edge given as a path from (6, y) to (250, y2) with y and y2 above 194.
def band(top, fill, extra=""):
    return (f'<path d="M{top} L250 194 A48 48 0 0 1 202 242 L54 242 A48 48 0 0 1 6 194 Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" {extra}/>')

def mg_snowdash():
    body = (band("6 186 Q128 140 250 168", "white")
            + speed_lines(150, 190, 0.55) + penguin(150, 198, 0.62))
    return icon("#8CCBFF", "#4FB6E8", body)

def mg_lavapop():
    blobs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="5"/>'
                    for x, y, r, c in ((52, 70, 20, "#FFB020"), (200, 64, 14, "#FFB020"), (210, 128, 20, "#C8281C"), (44, 150, 14, "#C8281C")))
    face = (f'<circle cx="128" cy="140" r="68" fill="#FF5A1F" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M78 120 Q100 92 136 96" fill="none" stroke="white" stroke-width="9" stroke-linecap="round" stroke-opacity="0.6"/>'
            f'<circle cx="104" cy="140" r="11" fill="{INK}"/><circle cx="152" cy="140" r="11" fill="{INK}"/>'
            f'<circle cx="108" cy="136" r="4" fill="white"/><circle cx="156" cy="136" r="4" fill="white"/>'
            f'<path d="M102 168 Q128 194 154 168" fill="#8A2D3B" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle cx="88" cy="166" r="9" fill="#FF8A80" fill-opacity="0.6"/><circle cx="168" cy="166" r="9" fill="#FF8A80" fill-opacity="0.6"/>')
    floor = band("6 190 Q64 172 128 188 Q192 204 250 186", "#C8281C")
    return icon("#5B4C70", "#3A2F4A", blobs + floor + face)

def mg_gemcart():
    gems = "".join(f'<path d="M{x} {y} l{-s} {s} l{s} {s * 1.4} l{s} {-s * 1.4} Z" fill="{c}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                   for x, y, s, c in ((96, 70, 26, "#3DBE6A"), (136, 56, 30, "#A8E6FF"), (176, 74, 24, "#E8344E"), (118, 90, 22, "#FFC93C")))
    cart = (f'<path d="M44 118 L212 118 L196 196 L60 196 Z" fill="#B8743A" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
            f'<rect x="36" y="108" width="184" height="22" rx="8" fill="#8C98A6" stroke="{INK}" stroke-width="6"/>'
            f'<line x1="100" y1="136" x2="96" y2="190" stroke="#8A5226" stroke-width="6"/><line x1="156" y1="136" x2="160" y2="190" stroke="#8A5226" stroke-width="6"/>'
            f'<circle cx="88" cy="206" r="20" fill="#3A3F47" stroke="{INK}" stroke-width="6"/><circle cx="168" cy="206" r="20" fill="#3A3F47" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="88" cy="206" r="6" fill="#8C98A6"/><circle cx="168" cy="206" r="6" fill="#8C98A6"/>')
    rail = band("6 192 L250 192", "#4A3E52") + f'<line x1="14" y1="214" x2="242" y2="214" stroke="#8C98A6" stroke-width="8"/>'
    return icon("#8E7D96", "#4A3E52", rail + f'<g transform="translate(0 -12)">{gems}{cart}</g>')

if __name__ == "__main__":
    for name, svg in (("menuad", menu_advert()), ("mg_snowdash", mg_snowdash()), ("mg_lavapop", mg_lavapop()), ("mg_gemcart", mg_gemcart())):
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(svg + "\n")
        print("art/" + name + ".svg")
