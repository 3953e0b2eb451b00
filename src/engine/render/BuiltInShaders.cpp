#include "engine/render/BuiltInShaders.h"

#include "engine/render/Shader.h"

namespace engine {
namespace {

// Every shader gets v_uv (tiled by _MainTex), v_uv1, v_color (vertex colour times tint), v_normal, v_worldPos,
// Lighting(normal, position) and ApplyFog(colour) from the engine.

constexpr std::string_view kUiDefault = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma pass blend=alpha depthWrite=off cull=off depthTest=lequal
vec4 Fragment() { return texture(_MainTex, v_uv) * v_color * _Color; }
)";

// Differs from UI/Default only in naming no depthTest, which leaves that to the pass's default.
constexpr std::string_view kSpritesDefault = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma pass blend=alpha depthWrite=off cull=off
vec4 Fragment() { return texture(_MainTex, v_uv) * v_color * _Color; }
)";

// Alpha is set to 1 and no blend is named, so the alpha of the colours plays no part. The tint is
// already in v_color, and _Color multiplies on top of it.
constexpr std::string_view kUnlitColor = R"(#pragma queue 2000
#pragma color _Color 1 1 1 1
#pragma pass
vec4 Fragment() { return ApplyFog(vec4((v_color * _Color).rgb, 1.0)); }
)";

// Only the rgb of the product is kept, so a half-transparent texel is drawn as a solid one.
constexpr std::string_view kUnlitTexture = R"(#pragma queue 2000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma pass
vec4 Fragment() { return ApplyFog(vec4((texture(_MainTex, v_uv) * v_color * _Color).rgb, 1.0)); }
)";

// Keeps the alpha that Unlit/Texture drops. With depth writing on, a near transparent surface
// would hide whatever is drawn behind it afterwards.
constexpr std::string_view kUnlitTransparent = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma pass blend=alpha depthWrite=off
vec4 Fragment() { return ApplyFog(texture(_MainTex, v_uv) * v_color * _Color); }
)";

// Emission is added after the lighting, so it shows where no light falls, and before the fog, so
// it is fogged like the rest. It is not multiplied by the albedo: albedo 0.8, light 0.5 and
// emission 0.3 give 0.8 * 0.5 + 0.3 = 0.7.
constexpr std::string_view kLitDiffuse = R"(#pragma queue 2000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma color _EmissionColor 0 0 0 1
#pragma pass
vec4 Fragment() {
  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;
  vec3 lit = albedo.rgb * Lighting(v_normal, v_worldPos) + _EmissionColor.rgb;
  return ApplyFog(vec4(lit, 1.0));
}
)";

// Light changes the rgb alone, so a dark side stays as opaque as a bright one.
constexpr std::string_view kLitTransparent = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma pass blend=alpha depthWrite=off
vec4 Fragment() {
  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;
  return ApplyFog(vec4(albedo.rgb * Lighting(v_normal, v_worldPos), albedo.a));
}
)";

// The factor 2 cancels the default tint of 0.5, which leaves vertex colour times texture. A tint
// of 1 therefore doubles the result, and this holds for alpha as well as for rgb.
constexpr std::string_view kParticlesAdditive = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _TintColor 0.5 0.5 0.5 0.5
#pragma pass blend=additive depthWrite=off cull=off
vec4 Fragment() { return 2.0 * v_color * _TintColor * texture(_MainTex, v_uv); }
)";

// Has the same Fragment as Particles/Additive and differs only in its blend. With the default
// tint, vertex alpha 1 and texture alpha 0.5 give 2 * 1 * 0.5 * 0.5 = 0.5.
constexpr std::string_view kParticlesAlpha = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _TintColor 0.5 0.5 0.5 0.5
#pragma pass blend=alpha depthWrite=off cull=off
vec4 Fragment() { return 2.0 * v_color * _TintColor * texture(_MainTex, v_uv); }
)";

// Projects the world position through three rows of a matrix; the row for depth is not needed.
// Dividing by w gives -1 to 1, which is then mapped to 0 to 1: x = 1 and w = 2 give 0.5 * 0.5 +
// 0.5 = 0.75. The max keeps the division from meeting zero. Points with w at or below zero, or
// outside the square, return white, which multiplying leaves unchanged; without that test they
// would sample the texture beyond its edges.
constexpr std::string_view kProjectorMultiply = R"(#pragma queue 3000
#pragma texture _ShadowTex white
#pragma vector _ProjectorRow0 1 0 0 0
#pragma vector _ProjectorRow1 0 1 0 0
#pragma vector _ProjectorRow3 0 0 0 1
#pragma pass blend=multiply depthWrite=off
vec4 Fragment() {
  vec4 p = vec4(v_worldPos, 1.0);
  float w = dot(_ProjectorRow3, p);
  vec2 uv = vec2(dot(_ProjectorRow0, p), dot(_ProjectorRow1, p)) / max(w, 0.0001) * 0.5 + 0.5;
  if (w <= 0.0 || uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec4(1.0);
  return texture(_ShadowTex, uv);
}
)";

// Copies the texture without tint or fog. Depth is neither tested nor written, so what was drawn
// before cannot hide the copy.
constexpr std::string_view kBlit = R"(#pragma texture _MainTex white
#pragma pass depthWrite=off depthTest=always cull=off
vec4 Fragment() { return texture(_MainTex, v_uv); }
)";

// Text whose quads with second coordinates are emoji, drawn from _EmojiTex in their own colours.
constexpr std::string_view kUiEmoji = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma texture _EmojiTex white
#pragma color _Color 1 1 1 1
#pragma pass blend=alpha depthWrite=off cull=off depthTest=lequal
vec4 Fragment() {
  if (v_uv1.x + v_uv1.y > 0.0) return texture(_EmojiTex, v_uv1) * vec4(1.0, 1.0, 1.0, v_color.a * _Color.a);
  return texture(_MainTex, v_uv) * v_color * _Color;
}
)";

// _Gray 1 shows the colours, 0 their grey, and values between blend.
constexpr std::string_view kUiGray = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma float _Gray 1
#pragma pass blend=alpha depthWrite=off cull=off depthTest=lequal
vec4 Fragment() {
  vec4 colour = texture(_MainTex, v_uv) * v_color * _Color;
  float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
  return vec4(mix(vec3(grey), colour.rgb, _Gray), colour.a);
}
)";

// A veil with a round hole of radius _Silder about _Center, both in the veil's own units, which its second
// coordinates carry (see PositionAsUV1).
// The fog of a fog map over a camera's picture: the depth gives each pixel's point on the ground, and the mask's alpha
// there, faded from the last mask, how much of the fog colour covers it.
constexpr std::string_view kFogOfWar = R"(#pragma texture _MainTex white
#pragma texture _CameraDepthTexture white
#pragma texture _FogTex black
#pragma texture _LastFogTex black
#pragma color _FogOfWarColor 0 0 0 1
#pragma float _MixValue 0.1
#pragma vector _FogRect 0 0 1 1
#pragma vector _ClipToWorld0 1 0 0 0
#pragma vector _ClipToWorld1 0 1 0 0
#pragma vector _ClipToWorld2 0 0 1 0
#pragma vector _ClipToWorld3 0 0 0 1
#pragma pass depthTest=always cull=off depthWrite=off
vec4 Fragment() {
  float depth = texture(_CameraDepthTexture, v_uv).r;
  vec4 world = mat4(_ClipToWorld0, _ClipToWorld1, _ClipToWorld2, _ClipToWorld3) *
               vec4(v_uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  vec2 ground = (world.xz / world.w - _FogRect.xy) * _FogRect.zw;
  float seen = mix(texture(_LastFogTex, ground).a, texture(_FogTex, ground).a, clamp(_MixValue * 10.0, 0.0, 1.0));
  vec4 scene = texture(_MainTex, v_uv);
  return vec4(mix(scene.rgb, _FogOfWarColor.rgb, _FogOfWarColor.a * (1.0 - seen)), scene.a);
}
)";

// Four taps at `_Offset` texels on the diagonals.
constexpr std::string_view kFogOfWarBlur = R"(#pragma texture _MainTex black
#pragma float _Offset 1
#pragma pass depthTest=always cull=off depthWrite=off
vec4 Fragment() {
  vec2 texel = _Offset / vec2(textureSize(_MainTex, 0));
  return (texture(_MainTex, v_uv + texel) + texture(_MainTex, v_uv - texel) +
          texture(_MainTex, v_uv + vec2(texel.x, -texel.y)) + texture(_MainTex, v_uv + vec2(-texel.x, texel.y))) * 0.25;
}
)";

// A minimap's cover: black where the fog lies.
constexpr std::string_view kFogOfWarMinimap = R"(#pragma texture _MainTex black
#pragma pass depthTest=always cull=off depthWrite=off
vec4 Fragment() { return vec4(0.0, 0.0, 0.0, 1.0 - texture(_MainTex, v_uv).a); }
)";

// The smoothstep makes a soft rim 3 units wide. With _Silder 10, alpha is 0 up to distance 8.5,
// half at 10 and full from 11.5. The distance is taken in v_uv1, so _Center has to be given in the
// same units.
constexpr std::string_view kUiSpotlight = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma vector _Center 0 0 0 0
#pragma float _Silder 0
#pragma pass blend=alpha depthWrite=off cull=off depthTest=lequal
vec4 Fragment() {
  vec4 colour = texture(_MainTex, v_uv) * v_color * _Color;
  float from = distance(v_uv1, _Center.xy);
  colour.a *= smoothstep(_Silder - 1.5, _Silder + 1.5, from);
  return colour;
}
)";

// A rectangle with rounded corners and a border, for views. Corner radii are top-left, top-right, bottom-left and
// bottom-right; border widths left, right, top and bottom, each edge in its own colour; all in the units of _width
// and _height, the rectangle's size. The graphic's colour and texture fill the inside.
constexpr std::string_view kUiBorder = R"(#pragma queue 3000
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma vector _borderRadius 0 0 0 0
#pragma vector _borderWidth 0 0 0 0
#pragma color _borderStartColor 0 0 0 0
#pragma color _borderEndColor 0 0 0 0
#pragma color _borderTopColor 0 0 0 0
#pragma color _borderBottomColor 0 0 0 0
#pragma float _width 0
#pragma float _height 0
#pragma pass blend=alpha depthWrite=off cull=off depthTest=lequal
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + vec2(radius);
  return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}
vec4 Fragment() {
  vec4 fill = texture(_MainTex, v_uv) * v_color * _Color;
  vec2 size = vec2(max(_width, 1.0), max(_height, 1.0));
  // From the top-left corner, y downwards.
  vec2 p = vec2(v_uv.x, 1.0 - v_uv.y) * size;
  bool right = p.x > size.x * 0.5;
  bool bottom = p.y > size.y * 0.5;
  float radius = bottom ? (right ? _borderRadius.w : _borderRadius.z) : (right ? _borderRadius.y : _borderRadius.x);
  radius = clamp(radius, 0.0, 0.5 * min(size.x, size.y));
  float outer = RoundedBox(p - size * 0.5, size * 0.5, radius);
  float left = _borderWidth.x, rightWidth = _borderWidth.y, top = _borderWidth.z, bottomWidth = _borderWidth.w;
  vec2 innerMin = vec2(left, top);
  vec2 innerMax = size - vec2(rightWidth, bottomWidth);
  vec2 innerHalf = max((innerMax - innerMin) * 0.5, vec2(0.0));
  float innerRadius = max(radius - max(max(left, rightWidth), max(top, bottomWidth)), 0.0);
  float inner = RoundedBox(p - (innerMin + innerMax) * 0.5, innerHalf, innerRadius);
  // The edge whose border is nearest, measured in border widths.
  vec4 distances = vec4(p.x / max(left, 1e-4), (size.x - p.x) / max(rightWidth, 1e-4), p.y / max(top, 1e-4),
                        (size.y - p.y) / max(bottomWidth, 1e-4));
  vec4 edge = _borderStartColor;
  float nearest = distances.x;
  if (distances.y < nearest) { nearest = distances.y; edge = _borderEndColor; }
  if (distances.z < nearest) { nearest = distances.z; edge = _borderTopColor; }
  if (distances.w < nearest) { edge = _borderBottomColor; }
  float inside = clamp(0.5 - outer, 0.0, 1.0);
  float border = clamp(0.5 + inner, 0.0, 1.0);
  vec4 colour = mix(fill, edge, border);
  colour.a *= inside;
  return colour;
}
)";

// Constant magenta, drawn from both sides. It declares no properties, so nothing has to be set
// before it can be drawn.
constexpr std::string_view kPlaceholder = R"(#pragma queue 2000
#pragma pass cull=off
vec4 Fragment() { return vec4(1.0, 0.0, 1.0, 1.0); }
)";

}  // namespace

// The sources are string literals, so the views passed on stay valid for the whole process.
void AddBuiltInShaders() {
  Shader::AddBuiltIn("UI/Default", kUiDefault);
  Shader::AddBuiltIn("Sprites/Default", kSpritesDefault);
  Shader::AddBuiltIn("Unlit/Color", kUnlitColor);
  Shader::AddBuiltIn("Unlit/Texture", kUnlitTexture);
  Shader::AddBuiltIn("Unlit/Transparent", kUnlitTransparent);
  Shader::AddBuiltIn("Lit/Diffuse", kLitDiffuse);
  Shader::AddBuiltIn("Lit/Transparent", kLitTransparent);
  Shader::AddBuiltIn("Particles/Additive", kParticlesAdditive);
  Shader::AddBuiltIn("Particles/Alpha Blended", kParticlesAlpha);
  Shader::AddBuiltIn("Projector/Multiply", kProjectorMultiply);
  Shader::AddBuiltIn("Hidden/Blit", kBlit);
  Shader::AddBuiltIn("Hidden/Placeholder", kPlaceholder);
  // Plain text must carry zero second coordinates, because a sum above zero picks _EmojiTex. An
  // emoji takes only the alpha of the text's colours: half-transparent red text fades it by half
  // and does not redden it.
  Shader::AddBuiltIn("UI/Emoji", kUiEmoji);
  // The grey weights add up to 1, so white stays white, while pure red at _Gray 0 becomes 0.299 in
  // each channel. The tint is applied first and is greyed too; alpha is kept.
  Shader::AddBuiltIn("UI/Gray", kUiGray);
  Shader::AddBuiltIn("UI/Spotlight", kUiSpotlight);
  // The four _ClipToWorld vectors are columns, as mat4 takes them; rows would transpose the
  // matrix. _FogRect holds the map's origin, then one over its size: origin -100 and size 200 put
  // world x 50 at 150 * 0.005 = 0.75. _MixValue runs from 0 to 0.1, so 0.05 shows half of each
  // mask. Where the mixed alpha is 1 the scene is unchanged.
  Shader::AddBuiltIn("Hidden/FogOfWar", kFogOfWar);
  // Dividing by the texture's size turns texels into coordinates: _Offset 2 on a 256-wide texture
  // moves 2/256. The four weights of 0.25 add up to 1, so even areas keep their value.
  Shader::AddBuiltIn("Hidden/FogOfWarBlur", kFogOfWarBlur);
  // Inverts the mask, whose alpha is high where the map is seen: 0.25 gives a cover of 0.75.
  Shader::AddBuiltIn("Hidden/FogOfWarMinimap", kFogOfWarMinimap);
  // RoundedBox gives the distance to a rounded edge, negative inside. The outer box cuts the shape
  // and the inner one separates fill from border, each softened over one unit. In a 100 by 100 box
  // with radius 10 and borders of 2, the inner radius is 8; halfway down, x = 1 has inner distance
  // 1 and is border, x = 10 has -8 and is fill. At corners the edge fewest border widths away
  // wins, and a border of width 0 is divided by 1e-4, so it looks far off and loses.
  Shader::AddBuiltIn("UI/Border", kUiBorder);
}

}  // namespace engine
