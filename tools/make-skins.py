#!/usr/bin/env python3
"""Draws the hero's skins: every outfit and hat on the character's one shape, in each pose.

Writes assets/sprites/skins/<id>/<pose>.svg for every skin but the first (the classic look is the
hand-drawn sprites/character_*.svg) and the classic poses that were not drawn by hand:
sprites/character_burnt.svg (the burnt face) and sprites/character_shocked.svg (the jolt).
The skin list (ids, order) must match the catalogue in src/core/Skins.cpp.
Run from the repository root: tools/make-skins.py
"""

import os

INK = "#2B2233"
POSES = ["idle", "scared", "panic", "frozen", "happy", "burnt", "shocked"]
# The classic skin's poses this script draws; the others are hand-drawn.
CLASSIC_DRAWN = ["burnt", "shocked"]
SPARK = "#FFE14A"
SKIN_TONE = "#FFD3A8"


def mix(a, b, t):
    a = a.lstrip("#")
    b = b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


# How a pose changes every colour: frozen ones go icy, burnt ones charred.
def tint(pose):
    if pose == "frozen":
        return lambda c: mix(c, "#8FD8FF", 0.6)
    if pose == "burnt":
        return lambda c: mix(c, "#3A2B2B", 0.5)
    if pose == "shocked":  # lit up by the jolt
        return lambda c: mix(c, "#FFF8C8", 0.2)
    return lambda c: c


S = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'

# Arms per pose: the sleeve's path from the shoulder and where the hand ends.
ARMS = {
    "idle": ("M70 215 Q52 250 62 285", "M186 215 Q204 250 194 285", (62, 285), (194, 285)),
    "scared": ("M72 212 Q50 200 80 170", "M184 212 Q206 200 176 170", (80, 170), (176, 170)),
    "panic": ("M70 210 Q40 160 48 118", "M186 210 Q216 160 208 118", (48, 118), (208, 118)),
    "frozen": ("M72 215 Q60 250 68 282", "M184 215 Q196 250 188 282", (68, 282), (188, 282)),
    "happy": ("M70 210 Q34 180 40 130", "M186 210 Q222 180 216 130", (40, 130), (216, 130)),
    "burnt": ("M72 216 Q56 252 70 286", "M184 216 Q200 252 186 286", (70, 286), (186, 286)),
    "shocked": ("M72 212 L48 232 L30 214", "M184 212 L208 232 L226 214", (30, 214), (226, 214)),
}


def face(pose):
    if pose == "idle":
        return (f'<circle cx="100" cy="112" r="9" fill="{INK}"/><circle cx="156" cy="112" r="9" fill="{INK}"/>'
                f'<path d="M106 150 Q128 166 150 150" fill="none" {S}/>')
    if pose == "scared":
        return (f'<circle cx="100" cy="114" r="13" fill="white" {S}/><circle cx="100" cy="116" r="5" fill="{INK}"/>'
                f'<circle cx="156" cy="114" r="13" fill="white" {S}/><circle cx="156" cy="116" r="5" fill="{INK}"/>'
                f'<path d="M84 88 Q98 80 112 88 M144 88 Q158 80 172 88" fill="none" {S}/>'
                f'<ellipse cx="128" cy="156" rx="10" ry="12" fill="{INK}"/>')
    if pose == "panic":
        return (f'<circle cx="98" cy="110" r="18" fill="white" {S}/><circle cx="98" cy="110" r="5" fill="{INK}"/>'
                f'<circle cx="158" cy="110" r="18" fill="white" {S}/><circle cx="158" cy="110" r="5" fill="{INK}"/>'
                f'<path d="M78 78 L114 90 M178 78 L142 90" fill="none" {S}/>'
                f'<path d="M104 144 Q128 136 152 144 Q150 182 128 182 Q106 182 104 144 Z" fill="#8A2D3B" {S}/>')
    if pose == "frozen":
        return (f'<path d="M88 112 h24 M144 112 h24" {S}/>'
                f'<path d="M108 156 l8 -6 l8 6 l8 -6 l8 6 l8 -6" fill="none" {S}/>')
    if pose == "happy":
        return (f'<path d="M86 116 Q100 98 114 116 M142 116 Q156 98 170 116" fill="none" {S}/>'
                f'<path d="M96 142 Q128 150 160 142 Q156 180 128 180 Q100 180 96 142 Z" fill="#8A2D3B" {S}/>'
                '<path d="M112 168 Q128 160 144 168 Q138 178 128 178 Q118 178 112 168 Z" fill="#FF7A8A"/>')
    if pose == "shocked":  # eyes wide, pupils pinpricks, teeth clenched
        return (f'<circle cx="100" cy="110" r="17" fill="white" {S}/><circle cx="100" cy="110" r="3.5" fill="{INK}"/>'
                f'<circle cx="156" cy="110" r="17" fill="white" {S}/><circle cx="156" cy="110" r="3.5" fill="{INK}"/>'
                f'<path d="M80 82 L96 74 L112 84 M144 84 L160 74 L176 82" fill="none" {S}/>'
                f'<rect x="96" y="142" width="64" height="28" rx="8" fill="white" {S}/>'
                f'<path d="M96 156 H160 M112 142 V170 M128 142 V170 M144 142 V170" fill="none" stroke="{INK}" stroke-width="4"/>')
    # burnt: dazed spiral eyes, a wobbly mouth and soot on the cheeks
    spiral = lambda x: (f'<path d="M{x} 112 m-2 0 a2 2 0 1 1 4 0 a5 5 0 1 1 -10 0 a8 8 0 1 1 16 0 a11 11 0 1 1 -22 0" '
                        f'fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>')
    return (spiral(100) + spiral(156) +
            f'<path d="M106 156 q7 -7 14 0 q7 7 14 0 q7 -7 14 0" fill="none" {S}/>'
            f'<ellipse cx="82" cy="146" rx="14" ry="9" fill="{INK}" fill-opacity="0.35"/>'
            f'<ellipse cx="176" cy="138" rx="10" ry="7" fill="{INK}" fill-opacity="0.3"/>')


def extras(pose):
    if pose == "scared":
        return f'<path d="M200 70 Q212 92 200 100 Q188 92 200 70 Z" fill="#8CCBFF" stroke="{INK}" stroke-width="4"/>'
    if pose == "panic":
        return (f'<path d="M30 60 Q40 84 30 92 Q20 84 30 60 Z M222 54 Q232 78 222 86 Q212 78 222 54 Z" '
                f'fill="#8CCBFF" stroke="{INK}" stroke-width="4"/>')
    if pose == "frozen":
        return '<path d="M40 40 L70 70 M60 24 L78 60 M210 250 L236 224 M222 290 L240 270" stroke="white" stroke-width="8" stroke-linecap="round"/>'
    if pose == "happy":
        return (f'<path d="M24 44 l6 14 l14 2 l-10 10 l2 14 l-12 -7 l-12 7 l2 -14 l-10 -10 l14 -2 Z" '
                f'fill="#FFC93C" stroke="{INK}" stroke-width="3"/>')
    if pose == "shocked":
        bolt = lambda d: (f'<path d="{d}" fill="{SPARK}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>')
        return (bolt("M22 104 L44 92 L38 110 L58 100 L30 132 L36 114 L16 122 Z") +
                bolt("M234 104 L212 92 L218 110 L198 100 L226 132 L220 114 L240 122 Z") +
                bolt("M18 250 L36 240 L32 254 L48 246 L26 272 L30 258 L14 264 Z") +
                bolt("M238 250 L220 240 L224 254 L208 246 L230 272 L226 258 L242 264 Z"))
    if pose == "burnt":
        puff = lambda x, y, r, o: f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6E6470" fill-opacity="{o}"/>'
        return (puff(36, 40, 16, 0.55) + puff(22, 16, 11, 0.4) + puff(222, 30, 18, 0.55) + puff(238, 8, 10, 0.4) +
                puff(60, 18, 9, 0.35) +
                '<path d="M196 196 l10 -14 l4 12 l10 -6" fill="none" stroke="#FF9A3C" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    return ""


def star(x, y, r, fill):
    pts = []
    import math
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{x + rr * math.cos(a):.1f} {y + rr * math.sin(a):.1f}")
    return f'<path d="M{" L".join(pts)} Z" fill="{fill}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'


# Outfits: drawn over the torso (x 70..186, y 190..276, corners of 30), inside its outline.
def outfit(skin, c):
    k = skin["id"]
    if k == "classic":
        return f'<path d="M84 250 h88" stroke="{c("#2E9A54")}" stroke-width="8" stroke-linecap="round"/>'
    if k == "scout":
        return (f'<path d="M76 226 l10 -9 l10 9 l10 -9 l10 9 l10 -9 l10 9 l10 -9 l10 9 l10 -9 l10 9 l8 -7" fill="none" '
                f'stroke="{c("#FFFFFF")}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>'
                f'<path d="M78 256 h100" stroke="{c("#B8202E")}" stroke-width="8" stroke-linecap="round"/>'
                f'<rect x="100" y="186" width="56" height="16" rx="8" fill="{c("#FFFFFF")}" {S}/>')
    if k == "miner":
        return (f'<path d="M96 194 L100 214 M160 194 L156 214" stroke="{c("#E8731C")}" stroke-width="10" stroke-linecap="round"/>'
                f'<rect x="92" y="212" width="72" height="62" rx="12" fill="{c("#F28C28")}" {S}/>'
                f'<rect x="110" y="226" width="36" height="22" rx="5" fill="{c("#D86F14")}" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="104" cy="220" r="5" fill="{c("#FFD23C")}" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="152" cy="220" r="5" fill="{c("#FFD23C")}" stroke="{INK}" stroke-width="3"/>')
    if k == "chef":
        b = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{c("#C9CED8")}" stroke="{INK}" stroke-width="3"/>'
                    for x in (112, 144) for y in (222, 242, 262))
        return (f'<path d="M128 196 V272" stroke="{c("#DDE2EA")}" stroke-width="4"/>' + b +
                f'<path d="M100 190 L156 190 L128 216 Z" fill="{c("#E0344A")}" {S}/>')
    if k == "pirate":
        stripes = "".join(f'<path d="M76 {y} H180" stroke="{c("#FFFFFF")}" stroke-width="9"/>' for y in (206, 226))
        return (stripes +
                f'<rect x="72" y="242" width="112" height="18" rx="4" fill="{c("#D42A3A")}" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M170 258 l10 18 M160 258 l4 20" stroke="{c("#D42A3A")}" stroke-width="8" stroke-linecap="round"/>'
                f'<rect x="118" y="243" width="20" height="16" rx="3" fill="{c("#FFC93C")}" stroke="{INK}" stroke-width="3"/>')
    if k == "cowboy":
        return (f'<path d="M74 206 Q74 192 100 192 L112 192 L108 272 L86 274 Q74 274 74 262 Z" fill="{c("#9A5B2E")}" {S}/>'
                f'<path d="M182 206 Q182 192 156 192 L144 192 L148 272 L170 274 Q182 274 182 262 Z" fill="{c("#9A5B2E")}" {S}/>'
                + star(92, 226, 11, c("#FFC93C")) +
                f'<path d="M116 196 L128 210 L140 196" fill="none" stroke="{c("#D23A3A")}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    if k == "viking":
        return (f'<path d="M74 250 H182" stroke="{c("#4A2E1C")}" stroke-width="14"/>'
                f'<rect x="114" y="241" width="28" height="18" rx="4" fill="{c("#C9A13C")}" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M78 198 Q92 182 104 196 Q116 182 128 196 Q140 182 152 196 Q164 182 178 198 Q170 214 128 214 Q86 214 78 198 Z" '
                f'fill="{c("#E9DCC0")}" {S}/>')
    if k == "wizard":
        return (f'<path d="M128 194 V274" stroke="{c("#FFC93C")}" stroke-width="8"/>'
                + star(98, 226, 10, c("#FFC93C")) + star(160, 248, 8, c("#FFC93C")) + star(104, 258, 6, c("#FFC93C")) +
                f'<path d="M96 192 Q128 214 160 192" fill="none" stroke="{c("#FFC93C")}" stroke-width="7" stroke-linecap="round"/>')
    if k == "king":
        dots = "".join(f'<path d="M{x} 202 v7" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>' for x in (92, 116, 140, 164))
        return (f'<path d="M72 206 Q72 190 100 190 H156 Q184 190 184 206 Q184 214 128 214 Q72 214 72 206 Z" fill="{c("#FFFFFF")}" {S}/>' + dots +
                f'<path d="M76 256 H180" stroke="{c("#FFC93C")}" stroke-width="10"/>'
                f'<circle cx="128" cy="236" r="6" fill="{c("#FFC93C")}" stroke="{INK}" stroke-width="3"/>')
    raise ValueError(k)


# Hats sit on the head (centre 128,112, radius 84; its top at y = 28), over the hair.
def hat(skin, c, pose):
    k = skin["id"]
    if k == "classic":
        return ""
    if k == "scout":
        return (f'<path d="M48 86 Q46 22 128 20 Q210 22 208 86 Z" fill="{c("#D8283A")}" {S}/>'
                f'<path d="M78 40 Q128 28 178 40 M64 60 Q128 46 192 60" fill="none" stroke="{c("#FFFFFF")}" stroke-width="7" stroke-linecap="round"/>'
                f'<rect x="40" y="72" width="176" height="30" rx="15" fill="{c("#FFFFFF")}" {S}/>'
                f'<path d="M62 80 v14 M82 80 v14 M102 80 v14 M122 80 v14 M142 80 v14 M162 80 v14 M182 80 v14 M200 80 v14" stroke="{c("#E4E4EC")}" stroke-width="4"/>'
                f'<circle cx="128" cy="20" r="18" fill="{c("#FFFFFF")}" {S}/>')
    if k == "miner":
        glow = '' if pose in ("frozen", "burnt") else '<path d="M128 52 L96 0 H160 Z" fill="#FFF6A0" fill-opacity="0.45"/>'
        return (glow +
                f'<path d="M46 88 Q48 22 128 20 Q208 22 210 88 Z" fill="{c("#FFCC1F")}" {S}/>'
                f'<path d="M128 22 V80" stroke="{c("#E0A800")}" stroke-width="10" stroke-linecap="round"/>'
                f'<rect x="28" y="80" width="200" height="18" rx="9" fill="{c("#FFCC1F")}" {S}/>'
                f'<circle cx="128" cy="52" r="17" fill="{c("#7A7F8C")}" {S}/>'
                f'<circle cx="128" cy="52" r="9" fill="{c("#FFF6A0")}"/>')
    if k == "chef":
        return (f'<circle cx="90" cy="40" r="27" fill="{c("#FFFFFF")}" {S}/>'
                f'<circle cx="166" cy="40" r="27" fill="{c("#FFFFFF")}" {S}/>'
                f'<circle cx="128" cy="34" r="31" fill="{c("#FFFFFF")}" {S}/>'
                f'<rect x="66" y="52" width="124" height="42" rx="10" fill="{c("#FFFFFF")}" {S}/>'
                f'<path d="M92 60 v26 M128 60 v26 M164 60 v26" stroke="{c("#DDE2EA")}" stroke-width="5" stroke-linecap="round"/>')
    if k == "pirate":
        return (f'<path d="M18 84 Q60 64 128 70 Q196 64 238 84 Q222 22 128 14 Q34 22 18 84 Z" fill="{c("#2A2630")}" {S}/>'
                f'<path d="M30 76 Q66 60 128 64 Q190 60 226 76" fill="none" stroke="{c("#FFC93C")}" stroke-width="5" stroke-linecap="round"/>'
                f'<circle cx="128" cy="38" r="11" fill="{c("#FFFFFF")}"/>'
                f'<path d="M116 54 L140 62 M140 54 L116 62" stroke="{c("#FFFFFF")}" stroke-width="5" stroke-linecap="round"/>'
                f'<circle cx="124" cy="37" r="2.6" fill="{INK}"/><circle cx="132" cy="37" r="2.6" fill="{INK}"/>')
    if k == "cowboy":
        return (f'<path d="M68 74 Q66 22 96 16 Q128 30 160 16 Q190 22 188 74 Z" fill="{c("#8B5A2B")}" {S}/>'
                f'<path d="M70 60 H186" stroke="{c("#3A2418")}" stroke-width="12"/>'
                f'<path d="M8 62 Q30 88 128 88 Q226 88 248 62 Q240 100 128 102 Q16 100 8 62 Z" fill="{c("#A56A35")}" {S}/>')
    if k == "viking":
        return (f'<path d="M62 70 Q22 62 14 8 Q40 44 72 50 Z" fill="{c("#F2E8D2")}" {S}/>'
                f'<path d="M194 70 Q234 62 242 8 Q216 44 184 50 Z" fill="{c("#F2E8D2")}" {S}/>'
                f'<path d="M46 90 Q48 20 128 18 Q208 20 210 90 Z" fill="{c("#9AA3B2")}" {S}/>'
                f'<path d="M128 20 V84" stroke="{c("#C9A13C")}" stroke-width="12"/>'
                f'<rect x="40" y="78" width="176" height="20" rx="6" fill="{c("#C9A13C")}" {S}/>'
                + "".join(f'<circle cx="{x}" cy="88" r="3.5" fill="{INK}"/>' for x in (62, 94, 162, 194)))
    if k == "wizard":
        return (f'<path d="M52 84 Q94 50 120 22 Q140 0 178 6 Q150 18 158 40 Q174 64 204 84 Z" fill="{c("#6A3FB5")}" {S}/>'
                + star(112, 56, 9, c("#FFC93C")) + star(150, 36, 6, c("#FFC93C")) + star(170, 70, 7, c("#FFC93C")) +
                f'<ellipse cx="128" cy="86" rx="98" ry="16" fill="{c("#5A32A0")}" {S}/>')
    if k == "king":
        return (f'<path d="M62 74 L56 20 L90 44 L128 6 L166 44 L200 20 L194 74 Z" fill="{c("#FFC93C")}" {S}/>'
                f'<rect x="58" y="62" width="140" height="24" rx="6" fill="{c("#F2A818")}" {S}/>'
                f'<circle cx="128" cy="74" r="8" fill="{c("#E0344A")}" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="92" cy="74" r="6" fill="{c("#3C8CE8")}" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="164" cy="74" r="6" fill="{c("#3DBE6A")}" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="56" cy="20" r="6" fill="{c("#FFE680")}" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="128" cy="6" r="6" fill="{c("#FFE680")}" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="200" cy="20" r="6" fill="{c("#FFE680")}" stroke="{INK}" stroke-width="3"/>')
    raise ValueError(k)


def hair(c, pose, colour):
    if pose == "shocked":  # standing on end
        return (f'<path d="M50 96 L40 48 L62 66 L60 18 L84 52 L92 8 L110 46 L128 2 L146 46 L164 8 L172 52 L196 18 '
                f'L194 66 L216 48 L206 96 Q170 60 128 66 Q86 60 50 96 Z" fill="{c(colour)}" {S}/>')
    if pose == "burnt":  # frazzled
        return (f'<path d="M50 96 L44 62 L64 70 L66 38 L88 54 L100 24 L116 48 L130 18 L144 46 L160 24 L170 54 L192 38 '
                f'L192 70 L212 62 L206 96 Q170 62 128 68 Q86 62 50 96 Z" fill="{c(colour)}" {S}/>')
    return f'<path d="M50 96 Q60 30 128 28 Q200 30 206 96 Q170 60 128 66 Q86 60 50 96 Z" fill="{c(colour)}" {S}/>'


def draw(skin, pose):
    c = tint(pose)
    tone = "#A8E6FF" if pose == "frozen" else (mix(SKIN_TONE, "#6B4A3A", 0.45) if pose == "burnt" else SKIN_TONE)
    left, right, hl, hr = ARMS[pose]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="320" viewBox="0 0 256 320">']
    if pose == "frozen":  # the block the whole figure sets in, hat and all
        out.append(f'<rect x="4" y="4" width="248" height="312" rx="34" fill="#E4F8FF" fill-opacity="0.55" stroke="#4FB6E8" stroke-width="6"/>')
    if pose == "shocked":  # the jolt's glow round the figure
        out.append(f'<circle cx="128" cy="112" r="100" fill="{SPARK}" fill-opacity="0.35"/>'
                   f'<rect x="56" y="176" width="144" height="114" rx="40" fill="{SPARK}" fill-opacity="0.35"/>')
    for x in (92, 136):
        out.append(f'<rect x="{x}" y="262" width="28" height="42" rx="10" fill="{c(skin["legs"])}" {S}/>')
        out.append(f'<path d="M{x - 2} 300 h32" stroke="{c(skin["shoes"])}" stroke-width="10" stroke-linecap="round"/>')
    for arm, hand in ((left, hl), (right, hr)):
        out.append(f'<path d="{arm}" fill="none" stroke="{INK}" stroke-width="24" stroke-linecap="round"/>')
        out.append(f'<path d="{arm}" fill="none" stroke="{c(skin["sleeve"])}" stroke-width="13" stroke-linecap="round"/>')
        out.append(f'<circle cx="{hand[0]}" cy="{hand[1]}" r="10" fill="{tone}" stroke="{INK}" stroke-width="5"/>')
    out.append(f'<rect x="70" y="190" width="116" height="86" rx="30" fill="{c(skin["body"])}" {S}/>')
    out.append(outfit(skin, c))
    out.append(f'<circle cx="128" cy="112" r="84" fill="{tone}" {S}/>')
    out.append(hair(c, pose, skin["hair"]))
    if pose not in ("frozen", "burnt", "shocked"):
        out.append('<ellipse cx="86" cy="140" rx="12" ry="8" fill="#FF8A80" fill-opacity="0.6"/>'
                   '<ellipse cx="170" cy="140" rx="12" ry="8" fill="#FF8A80" fill-opacity="0.6"/>')
    if pose == "burnt":
        out.append(f'<ellipse cx="140" cy="80" rx="16" ry="8" fill="{INK}" fill-opacity="0.25"/>')
    if pose == "frozen":  # pressed down a little into the block, so brims and horns stay inside it
        out.append(f'<g transform="translate(128 90) scale(0.86) translate(-128 -90)">{hat(skin, c, pose)}</g>')
    else:
        out.append(hat(skin, c, pose))
    out.append(face(pose))
    out.append(extras(pose))
    out.append("</svg>")
    return "\n".join(x for x in out if x) + "\n"


SKINS = [
    dict(id="classic", body="#3DBE6A", sleeve="#3DBE6A", legs="#3B5BA8", shoes="#2B2233", hair="#5A3A22"),
    dict(id="scout", body="#D8283A", sleeve="#D8283A", legs="#4A4E63", shoes="#5A3A22", hair="#7A4A26"),
    dict(id="miner", body="#3C74C8", sleeve="#3C74C8", legs="#F28C28", shoes="#4A3020", hair="#2F2A2A"),
    dict(id="chef", body="#FFFFFF", sleeve="#FFFFFF", legs="#3A3F4E", shoes="#1E1E24", hair="#E8B64A"),
    dict(id="pirate", body="#24306B", sleeve="#24306B", legs="#8A6A44", shoes="#2A1A12", hair="#2A2226"),
    dict(id="cowboy", body="#F4EEDC", sleeve="#F4EEDC", legs="#3E68B0", shoes="#6A3A1C", hair="#C8602A"),
    dict(id="viking", body="#8A5A34", sleeve="#8A5A34", legs="#5A4632", shoes="#3A2A1A", hair="#F0A830"),
    dict(id="wizard", body="#6A3FB5", sleeve="#6A3FB5", legs="#4A2E86", shoes="#2B2233", hair="#E8E8F0"),
    dict(id="king", body="#C8203A", sleeve="#C8203A", legs="#7A1426", shoes="#2B2233", hair="#6A4226"),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
    for pose in CLASSIC_DRAWN:
        with open(os.path.join(root, f"character_{pose}.svg"), "w") as f:
            f.write(draw(SKINS[0], pose))
    for skin in SKINS[1:]:
        folder = os.path.join(root, "skins", skin["id"])
        os.makedirs(folder, exist_ok=True)
        for pose in POSES:
            with open(os.path.join(folder, pose + ".svg"), "w") as f:
                f.write(draw(skin, pose))


if __name__ == "__main__":
    main()
