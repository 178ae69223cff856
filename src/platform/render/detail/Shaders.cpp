#include "platform/render/detail/Shaders.h"

#include <cstring>

namespace fp::detail {
namespace {

// Sprites: world-space quads; colours arrive straight (not premultiplied), textures are
// premultiplied, and every fragment shader writes premultiplied colour.
constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec2 v_rawUv;
out vec4 v_color;
void main() {
  v_rawUv = a_uv;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_pos, 0.0, 1.0);
}
)";

// The plain sprite's vertex stage: its colour premultiplied and tinted here, once a corner, so
// that the fragment stage is a texture read times a colour, the form a software rasteriser
// draws on its fast path.
constexpr const char* kPlainSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec4 _MainTex_ST;
uniform vec4 u_tint;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a) * vec4(u_tint.rgb, 1.0);
  gl_Position = u_viewProj * vec4(a_pos, 0.0, 1.0);
}
)";

// v_color arrives premultiplied and tinted from kPlainSpriteVertex, so one multiplication by the
// premultiplied texel gives a premultiplied result. Paired with kSpriteVertex, which passes the
// colour on straight, it would draw translucent sprites too bright.
constexpr const char* kPlainSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
)";

// A plain sprite whose picture is opaque white everywhere (a filled rectangle): the texture read
// would give 1 in every channel, and it is the dearest part of the pixel on a software rasteriser.
constexpr const char* kSolidSpriteFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color; }
)";

// Shared by the sprite fragment shaders: mask coverage, tint and a cheap hash. Sprites that no
// mask touches draw with "Sprites/Default", which reads no mask (llvmpipe would otherwise read it
// in every pixel).
constexpr const char* kSpritePrelude = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec2 v_rawUv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform sampler2D u_maskTex;
uniform int u_maskMode;
uniform vec2 u_targetSize;
uniform vec4 u_tint;
uniform vec4 _MainTex_TexelSize;
uniform vec4 u_uvRect;
uniform float u_time;
out vec4 fragColor;
float maskCoverage() {
  if (u_maskMode == 0) return 1.0;
  float m = texture(u_maskTex, gl_FragCoord.xy / u_targetSize).r;
  return u_maskMode == 1 ? m : 1.0 - m;
}
vec4 vertexColor() { return vec4(v_color.rgb * v_color.a, v_color.a) * vec4(u_tint.rgb, 1.0); }
vec3 unpremultiply(vec4 c) { return c.a > 0.0001 ? c.rgb / c.a : vec3(0.0); }
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
)";

// Has no #version or declarations of its own and compiles only after a prelude. Texel and vertex
// colour are both premultiplied and the coverage scales all four channels, so the product stays
// premultiplied.
constexpr const char* kSpriteFragment = R"(
void main() {
  fragColor = texture(_MainTex, v_uv) * vertexColor() * maskCoverage();
}
)";

// _Amount blends from the plain picture at 0 to full ice at 1. The colour work is done on
// unpremultiplied rgb and multiplied by t.a again at the end, as soft edges would otherwise count
// as dark. A facet cell is 10 texels wide: on a 200-texel texture v_uv.x = 0.33 is texel 66, so
// cell 6, and the whole cell shares one hash. The rim is the texel's alpha less the lowest alpha 4
// texels away on four sides: a solid texel next to a clear one gets 80% white.
constexpr const char* kIcedFragment = R"(
uniform float _Amount;
void main() {
  vec4 t = texture(_MainTex, v_uv);
  vec3 rgb = unpremultiply(t);
  float lum = dot(rgb, vec3(0.299, 0.587, 0.114));
  // Ice keeps the picture's shading but turns it pale blue, with faceted flecks.
  vec2 texel = _MainTex_TexelSize.xy;
  vec2 cells = floor(v_uv * _MainTex_TexelSize.zw / 10.0);
  float facet = hash(cells) * 0.12;
  vec3 ice = mix(vec3(0.42, 0.70, 0.92), vec3(0.90, 0.97, 1.0), smoothstep(0.15, 0.85, lum)) + facet;
  // A frosted rim where the picture ends.
  vec2 r = texel * 4.0;
  float around = min(min(texture(_MainTex, v_uv + vec2(r.x, 0.0)).a, texture(_MainTex, v_uv - vec2(r.x, 0.0)).a),
                     min(texture(_MainTex, v_uv + vec2(0.0, r.y)).a, texture(_MainTex, v_uv - vec2(0.0, r.y)).a));
  float rim = clamp(t.a - around, 0.0, 1.0);
  ice = mix(ice, vec3(1.0), rim * 0.8);
  // A glint sweeping across now and then.
  float sweep = fract(u_time * 0.25);
  float glint = smoothstep(0.05, 0.0, abs(v_rawUv.x + v_rawUv.y - sweep * 3.0 + 0.5)) * 0.6;
  float a = clamp(_Amount, 0.0, 1.0);
  vec3 outRgb = mix(rgb, ice + glint, a);
  fragColor = vec4(outRgb * t.a, t.a) * vertexColor() * maskCoverage();
}
)";

constexpr const char* kEightBitFragment = R"(
uniform float _Amount;
uniform float _PixelSize;
uniform vec4 _Dark;
uniform vec4 _Light;
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                   3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void main() {
  float a = clamp(_Amount, 0.0, 1.0);
  vec2 texSize = _MainTex_TexelSize.zw;
  float ps = max(1.0, mix(1.0, max(_PixelSize, 1.0), a));
  vec2 cell = floor(v_uv * texSize / ps);
  vec2 uv = a > 0.0 ? (cell + 0.5) * ps / texSize : v_uv;
  vec4 t = texture(_MainTex, uv);
  vec3 rgb = unpremultiply(t);
  float lum = dot(rgb, vec3(0.299, 0.587, 0.114));
  ivec2 ci = ivec2(mod(cell, 4.0));
  float threshold = (kBayer[ci.y * 4 + ci.x] + 0.5) / 16.0;
  vec3 tone = lum > threshold ? _Light.rgb : _Dark.rgb;
  float alpha = mix(t.a, step(0.5, t.a), a);
  vec3 outRgb = mix(rgb, tone, a);
  fragColor = vec4(outRgb * alpha, alpha) * vertexColor() * maskCoverage();
}
)";

// Each distortion is scaled by s, so a _Strength of 0 gives the picture back unchanged. The wobble
// reaches at most 1.5 * 0.022 * 1.2, about 0.04 of the uv range, and the sag, which grows with the
// square of s, at most 0.072. These offsets are not held to u_uvRect, so the sample can fall
// outside the sprite's part of a texture. The gloss is multiplied by c.a because the texel is
// premultiplied: clear pixels must gain no light.
constexpr const char* kLiquifyFragment = R"(
uniform float _Strength;
uniform float _Speed;
void main() {
  float s = clamp(_Strength, 0.0, 1.2);
  float t = u_time * _Speed;
  vec2 uv = v_uv;
  vec2 wobble = vec2(sin(uv.y * 13.0 + t * 2.3) + 0.5 * sin(uv.y * 29.0 - t * 3.7),
                     cos(uv.x * 11.0 + t * 1.9) + 0.5 * sin(uv.x * 23.0 + t * 2.9));
  uv += wobble * 0.022 * s;
  // The picture sags as it melts.
  uv.y += s * s * 0.05 * (0.5 + 0.5 * sin(uv.x * 9.0 + t));
  vec4 c = texture(_MainTex, uv);
  float gloss = pow(max(0.0, sin(uv.x * 9.0 + uv.y * 15.0 + t * 2.0)), 14.0) * 0.35 * s;
  c.rgb += gloss * c.a;
  fragColor = c * vertexColor() * maskCoverage();
}
)";

// Works in units of the sprite's own rectangle, so u_uvRect must match the quad's uvs and have a
// size above 0. The pull k falls from 1 at the centre to 0 at _Radius. With _Distortion 1, _Radius
// 0.5 and a point 0.25 from the centre, k is 0.5: the turn is 7 * 0.25 = 1.75 radians, swaying by
// up to 0.3, and the sample lies 1.4 times further out. Samples pushed past the rectangle become
// clear, or neighbouring parts of the texture would show. The centre darkens to 15% once
// _Distortion reaches 1.6.
constexpr const char* kBlackHoleFragment = R"(
uniform float _Distortion;
uniform float _Radius;
void main() {
  vec2 lo = u_uvRect.xy;
  vec2 size = u_uvRect.zw - u_uvRect.xy;
  vec2 centre = lo + size * 0.5;
  vec2 p = (v_rawUv - centre) / size;
  float d = max(_Distortion, 0.0);
  float r = length(p);
  float k = clamp(1.0 - r / max(_Radius, 0.001), 0.0, 1.0);
  float angle = d * 7.0 * k * k + d * 0.6 * sin(u_time * 2.0) * k;
  float c = cos(angle), s = sin(angle);
  p = mat2(c, s, -s, c) * p;
  // Sampling further out pulls the picture inwards.
  p *= 1.0 + d * 0.8 * k;
  vec2 uv = centre + p * size;
  vec4 col = texture(_MainTex, uv);
  if (any(lessThan(uv, lo)) || any(greaterThan(uv, u_uvRect.zw))) col = vec4(0.0);
  float core = pow(k, 5.0) * clamp(d / 1.6, 0.0, 1.0);
  col.rgb *= 1.0 - 0.85 * core;
  fragColor = col * vertexColor() * maskCoverage();
}
)";

// Mask coverage, merged with the others by a MAX blend.
constexpr const char* kMaskFragment = R"(
uniform float u_cutoff;
uniform float u_softness;
void main() {
  float a = texture(_MainTex, v_uv).a;
  float c = smoothstep(u_cutoff - u_softness, u_cutoff + u_softness, a);
  fragColor = vec4(c);
}
)";

// A point light: brightens and tints what is below it (blend: dst * src + dst).
constexpr const char* kLightFragment = R"(
void main() {
  float d = length(v_rawUv * 2.0 - 1.0);
  float f = clamp(1.0 - d, 0.0, 1.0);
  f = f * f * (3.0 - 2.0 * f);
  fragColor = vec4(v_color.rgb * v_color.a * f, 0.0);
}
)";

// Needs no vertex buffer: drawing three vertices makes one triangle from gl_VertexID. Ids 0, 1 and
// 2 give p = (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3) in clip space. The
// part inside the screen has v_uv from 0 to 1, and there is no diagonal seam as with two
// triangles.
constexpr const char* kFullscreenVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies the texel as it is, alpha included, with no tint or mask.
constexpr const char* kBlitFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
)";

// The liquid surface: the liquid camera's image is a field of soft blobs; where it passes the
// threshold there is liquid, with an anti-aliased edge, a darker depth, a bright rim and a
// highlight from the field's slope. liquidSurface gives the liquid's colour and how much of it
// covers the pixel (0: none).
constexpr const char* kLiquidPrelude = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D _LiquidTex;
uniform float _Threshold;
uniform float _Opacity;
uniform vec4 _Tint;
out vec4 fragColor;
float liquidEdge(vec4 l, float th) {
  float w = max(fwidth(l.a) * 0.75, 0.01);
  return smoothstep(th - w, th + w, l.a);
}
vec3 liquidColour(vec4 l, float th, vec2 slope) {
  vec3 col = l.rgb / max(l.a, 0.0001);
  if (_Tint.a > 0.0) col = mix(col, _Tint.rgb, _Tint.a);
  // The field's slope (screen derivatives: no extra texture reads, which llvmpipe pays for in
  // every pixel) lights the rim facing the light; the inside reads as one body of liquid
  // rather than a heap of balls.
  vec2 g = slope * 40.0;
  float band = 1.0 - smoothstep(th, th + 0.22, l.a);
  float facing = clamp(dot(-g, vec2(-0.4, 0.9)), 0.0, 1.0);
  facing *= facing;
  float spec = facing * facing * band;
  float depth = smoothstep(th, 1.0, l.a);
  col *= mix(1.08, 0.9, depth);
  return col + band * 0.16 + spec * 0.6;
}
float liquidThreshold() { return _Threshold > 0.0 ? _Threshold : 0.45; }
float liquidOpacity() { return _Opacity > 0.0 ? _Opacity : 0.94; }
)";

// Over the main image; elsewhere the main image passes through untouched.
constexpr const char* kLiquidFragment = R"(
uniform sampler2D _MainTex;
void main() {
  vec4 base = texture(_MainTex, v_uv);
  vec4 l = texture(_LiquidTex, v_uv);
  float th = liquidThreshold();
  float edge = liquidEdge(l, th);
  if (edge <= 0.0) {
    fragColor = base;
    return;
  }
  vec3 col = liquidColour(l, th, vec2(dFdx(l.a), dFdy(l.a)));
  fragColor = vec4(mix(base.rgb, col, edge * liquidOpacity()), max(base.a, edge));
}
)";

// The same surface alone, premultiplied, for blending over an opaque image that is already in
// its target: mix(base, col, k) is col * k + base * (1 - k), the normal blend of (col * k, k).
// Pixels with no liquid are dropped before the shading (their blend would leave the image as
// it is): llvmpipe skips the rest of a block whose pixels are all dropped, and most of the
// regions around the liquid are dry.
constexpr const char* kLiquidSurfaceFragment = R"(
void main() {
  vec4 l = texture(_LiquidTex, v_uv);
  float th = liquidThreshold();
  float k = liquidEdge(l, th) * liquidOpacity();
  vec2 slope = vec2(dFdx(l.a), dFdy(l.a));
  if (k <= 0.0) discard;
  fragColor = vec4(liquidColour(l, th, slope) * k, k);
}
)";

// Pairs the name looked up with the sources it stands for; both point at string literals, so
// copies stay valid for the whole run.
struct Entry {
  const char* name;
  ShaderSource source;
};

constexpr Entry kShaders[] = {
    {"Sprites/Default", {kPlainSpriteVertex, nullptr, kPlainSpriteFragment}},
    {"Sprites/Solid", {kPlainSpriteVertex, nullptr, kSolidSpriteFragment}},
    {"Sprites/Masked", {kSpriteVertex, kSpritePrelude, kSpriteFragment}},
    {"Effects/Iced", {kSpriteVertex, kSpritePrelude, kIcedFragment}},
    {"Effects/EightBit", {kSpriteVertex, kSpritePrelude, kEightBitFragment}},
    {"Effects/Liquify", {kSpriteVertex, kSpritePrelude, kLiquifyFragment}},
    {"Effects/BlackHole", {kSpriteVertex, kSpritePrelude, kBlackHoleFragment}},
    {"Internal/Mask", {kSpriteVertex, kSpritePrelude, kMaskFragment}},
    {"Internal/Light", {kSpriteVertex, kSpritePrelude, kLightFragment}},
    {"Hidden/Blit", {kFullscreenVertex, nullptr, kBlitFragment}},
    {"Liquid/Composite", {kFullscreenVertex, kLiquidPrelude, kLiquidFragment}},
    {"Liquid/Surface", {kFullscreenVertex, kLiquidPrelude, kLiquidSurfaceFragment}},
};

}  // namespace

// Compares the exact name, case included, entry by entry, and returns the first match. `name` must
// not be null, as strcmp reads it. Callers should test a member for null before compiling, because
// an unknown name is not reported in another way.
ShaderSource builtinShader(const char* name) {
  for (const Entry& e : kShaders)
    if (std::strcmp(e.name, name) == 0) return e.source;
  return {};
}

}  // namespace fp::detail
