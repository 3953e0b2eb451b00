/*
 * Builds the sources of the unit shaders from shared string pieces and registers them by name. The
 * three role families use the same property block and the same dissolve and flash functions, so a
 * value that the unit view writes by property name means the same in each, and a unit can change
 * family without its view knowing. They differ in how the body is lit and in which passes follow
 * it. The pieces are macros because only literals can be joined at compile time, and they are
 * undefined once the strings are built.
 */
#include "game/view/RoleShaders.h"

#include <string_view>

#include "engine/render/Shader.h"

namespace vesk {
namespace {

// Units are drawn after the scene's opaque ground, so that their ground shadow blends over it.
#define ROLE_PROPERTIES                              \
  "#pragma queue 2450\n"                             \
  "#pragma texture _MainTex white\n"                 \
  "#pragma texture _Mask black\n"                    \
  "#pragma color _Color 1 1 1 1\n"                   \
  "#pragma float _FeedBackAlpha 0\n"                 \
  "#pragma color _FeedBackColor 1 1 1 1\n"           \
  "#pragma float _OutlineSwitch 1\n"                 \
  "#pragma float _OutlineWidth 0.025\n"              \
  "#pragma color _OutlineColor 0.08 0.05 0.06 1\n"   \
  "#pragma float _ShadowSwitch 1\n"                  \
  "#pragma color _ShadowColor 0.05 0.04 0.08 0.45\n" \
  "#pragma float _Dissolvability 0\n"                \
  "#pragma color _DissolveColor 1 0.55 0.15 1\n"     \
  "#pragma vector _LightDir 0.35 1 -0.45 0\n"        \
  "#pragma color _RimColor 0.55 0.7 1 1\n"

// Put into the fragment code of each pass (common code reaches the vertex stage too, where discard is not allowed):
// a value noise fixed to the body, by which the dissolve eats it away, and the hit flash over the lit colour.
#define ROLE_COMMON                                                                                     \
  "float RoleHash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }\n" \
  "float RoleNoise(vec3 p) {\n"                                                                         \
  "  vec3 i = floor(p); vec3 f = fract(p); f = f * f * (3.0 - 2.0 * f);\n"                              \
  "  float a = mix(mix(RoleHash(i), RoleHash(i + vec3(1, 0, 0)), f.x),\n"                               \
  "                mix(RoleHash(i + vec3(0, 1, 0)), RoleHash(i + vec3(1, 1, 0)), f.x), f.y);\n"         \
  "  float b = mix(mix(RoleHash(i + vec3(0, 0, 1)), RoleHash(i + vec3(1, 0, 1)), f.x),\n"               \
  "                mix(RoleHash(i + vec3(0, 1, 1)), RoleHash(i + vec3(1, 1, 1)), f.x), f.y);\n"         \
  "  return mix(a, b, f.z);\n"                                                                          \
  "}\n"                                                                                                 \
  "float Dissolve() {\n"                                                                                \
  "  if (_Dissolvability <= 0.0) return 1.0;\n"                                                         \
  "  float n = RoleNoise(v_local * 7.0) * 0.8 + RoleNoise(v_local * 19.0) * 0.2;\n"                     \
  "  float edge = n - _Dissolvability * 1.05;\n"                                                        \
  "  if (edge < 0.0) discard;\n"                                                                        \
  "  return smoothstep(0.0, 0.08, edge);\n"                                                             \
  "}\n"                                                                                                 \
  "vec3 RoleLook(vec3 albedo, float burn) {\n"                                                          \
  "  vec3 lit = mix(albedo, _FeedBackColor.rgb, clamp(_FeedBackAlpha, 0.0, 1.0) * _FeedBackColor.a);\n" \
  "  return mix(_DissolveColor.rgb * 2.0, lit, burn);\n"                                                \
  "}\n"

// Pushes the surface out along its normal; drawn from behind, it rims the body.
#define ROLE_OUTLINE_PASS                                               \
  "#pragma pass name=outline cull=front lod=180\n"                      \
  "#pragma vertex\n"                                                    \
  "void Vertex() {\n"                                                   \
  "  vec3 pushed = v_worldPos + normalize(v_normal) * _OutlineWidth;\n" \
  "  gl_Position = u_projection * (u_view * vec4(pushed, 1.0));\n"      \
  "}\n"                                                                 \
  "#pragma fragment\n" ROLE_COMMON                                      \
  "vec4 Fragment() {\n"                                                 \
  "  if (_OutlineSwitch < 0.5) discard;\n"                              \
  "  float burn = Dissolve();\n"                                        \
  "  return vec4(RoleLook(_OutlineColor.rgb, burn), 1.0);\n"            \
  "}\n"

// Flattens the body onto the ground at the height in _LightDir.w, along the light.
#define ROLE_SHADOW_PASS                                                                          \
  "#pragma pass name=shadow blend=alpha depthWrite=off lod=200\n"                                 \
  "#pragma vertex\n"                                                                              \
  "void Vertex() {\n"                                                                             \
  "  vec3 light = normalize(_LightDir.xyz);\n"                                                    \
  "  float up = max(light.y, 0.2);\n"                                                             \
  "  vec3 p = v_worldPos - light / up * (v_worldPos.y - _LightDir.w);\n"                          \
  "  p.y = _LightDir.w + 0.01;\n"                                                                 \
  "  gl_Position = u_projection * (u_view * vec4(p, 1.0));\n"                                     \
  "}\n"                                                                                           \
  "#pragma fragment\n"                                                                            \
  "vec4 Fragment() {\n"                                                                           \
  "  if (_ShadowSwitch < 0.5) discard;\n"                                                         \
  "  return vec4(_ShadowColor.rgb, _ShadowColor.a * (1.0 - clamp(_Dissolvability, 0.0, 1.0)));\n" \
  "}\n"

// The half-wrapped light turns a dot product of -1 to 1 into 0 to 1, and the smoothstep makes two
// tones of it: 0.65 in shade and 1 in light, with a soft edge where the wrap goes from 0.42 to
// 0.5. Facing the light, the band adds 0.6 of the albedo; facing away, 0.39. The mask's green
// scales the highlight and its red strengthens the rim, so with the default black mask there is no
// highlight and the rim keeps its base weight of 0.35.
constexpr std::string_view kRoleHight =
    ROLE_PROPERTIES "#pragma pass name=body lod=100\n" ROLE_COMMON
                    "vec4 Fragment() {\n"
                    "  float burn = Dissolve();\n"
                    "  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;\n"
                    "  vec4 mask = texture(_Mask, v_uv);\n"
                    "  vec3 n = normalize(v_normal);\n"
                    "  vec3 toEye = normalize(_WorldSpaceCameraPos - v_worldPos);\n"
                    "  vec3 light = normalize(_LightDir.xyz);\n"
                    "  float wrap = clamp(dot(n, light) * 0.5 + 0.5, 0.0, 1.0);\n"
                    "  float band = smoothstep(0.42, 0.5, wrap) * 0.35 + 0.65;\n"
                    "  vec3 lit = albedo.rgb * (Lighting(n, v_worldPos) * 0.5 + band * 0.6);\n"
                    "  float shine = pow(max(dot(n, normalize(light + toEye)), 0.0), 24.0) * mask.g;\n"
                    "  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * (0.35 + mask.r);\n"
                    "  lit += shine * vec3(0.9) + rim * _RimColor.rgb * 0.6;\n"
                    "  return ApplyFog(vec4(RoleLook(lit, burn), 1.0));\n"
                    "}\n" ROLE_OUTLINE_PASS ROLE_SHADOW_PASS;

// Has the two-tone light of the high family but reads no mask and has no highlight, which saves a
// texture read and a power per pixel. The rim is a little weaker: 0.35 * 0.5 = 0.175 at the very
// edge, against 0.21 in the high family with a black mask. Changes to the tone thresholds have to
// be made in both strings, since the body code isn't shared.
constexpr std::string_view kRoleMedium = ROLE_PROPERTIES
    "#pragma pass name=body lod=100\n" ROLE_COMMON
    "vec4 Fragment() {\n"
    "  float burn = Dissolve();\n"
    "  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;\n"
    "  vec3 n = normalize(v_normal);\n"
    "  float wrap = clamp(dot(n, normalize(_LightDir.xyz)) * 0.5 + 0.5, 0.0, 1.0);\n"
    "  vec3 lit = albedo.rgb * (Lighting(n, v_worldPos) * 0.5 + (smoothstep(0.42, 0.5, wrap) * 0.35 + 0.65) * 0.6);\n"
    "  float rim = pow(1.0 - max(dot(n, normalize(_WorldSpaceCameraPos - v_worldPos)), 0.0), 3.0) * 0.35;\n"
    "  lit += rim * _RimColor.rgb * 0.5;\n"
    "  return ApplyFog(vec4(RoleLook(lit, burn), 1.0));\n"
    "}\n" ROLE_OUTLINE_PASS ROLE_SHADOW_PASS;

// The dying look: plain lighting, the dissolve, and nothing around the body.
constexpr std::string_view kRoleLow = ROLE_PROPERTIES "#pragma pass name=body lod=100\n" ROLE_COMMON
                                                      "vec4 Fragment() {\n"
                                                      "  float burn = Dissolve();\n"
                                                      "  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;\n"
                                                      "  vec3 lit = albedo.rgb * Lighting(v_normal, v_worldPos);\n"
                                                      "  return ApplyFog(vec4(RoleLook(lit, burn), 1.0));\n"
                                                      "}\n" ROLE_SHADOW_PASS;

// A figure behind a wall shows as its glowing rim; in the open it is lit as usual.
constexpr std::string_view kXray = R"(#pragma queue 2450
#pragma texture _MainTex white
#pragma color _Color 1 1 1 1
#pragma color _RimColor 0.35 0.75 1 1
#pragma float _RimPower 2.5
#pragma pass name=xray blend=additive depthWrite=off depthTest=greater
vec4 Fragment() {
  vec3 toEye = normalize(_WorldSpaceCameraPos - v_worldPos);
  float rim = pow(1.0 - max(dot(normalize(v_normal), toEye), 0.0), _RimPower);
  return vec4(_RimColor.rgb * (rim + 0.15), 1.0);
}
#pragma pass name=body
vec4 Fragment() {
  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;
  vec3 toEye = normalize(_WorldSpaceCameraPos - v_worldPos);
  float rim = pow(1.0 - max(dot(normalize(v_normal), toEye), 0.0), _RimPower);
  return ApplyFog(vec4(albedo.rgb * Lighting(v_normal, v_worldPos) + _RimColor.rgb * rim * 0.5, 1.0));
}
)";

#undef ROLE_PROPERTIES
#undef ROLE_COMMON
#undef ROLE_OUTLINE_PASS
#undef ROLE_SHADOW_PASS

}  // namespace

// The names are those that PlayerLuaViewHelper asks for, prefix included, so a rename must be made
// in both places. The sources are views of string literals and stay valid for the whole run.
void AddRoleShaders() {
  // Body, outline, then shadow. The shadow slides each vertex along the light to the ground: with
  // the default light and ground at 0, a point at height 2 moves by -0.7 in x and 0.9 in z and
  // ends at 0.01, just above the ground. The lower limit of 0.2 on the light's height keeps a flat
  // light from stretching the shadow without bound.
  engine::Shader::AddBuiltIn("Tolvane/RoleHight", kRoleHight);
  engine::Shader::AddBuiltIn("Tolvane/RoleMedium", kRoleMedium);
  // Dissolving cuts away the points whose noise, between 0 and 1, lies below 1.05 times the rate.
  // At a rate of 0.5 all below 0.525 is gone, and the next 0.08 above it fades from the burn
  // colour to the lit one. The factor 1.05 makes sure that at a rate of 1 nothing remains, as even
  // a noise of 1 falls short.
  engine::Shader::AddBuiltIn("Tolvane/RoleLow", kRoleLow);
  // The rim pass must stay ahead of the body pass: it draws where something nearer is already in
  // the depth buffer, and this mesh's own depth isn't written yet. The added 0.15 keeps surfaces
  // that face the eye faintly visible, where the rim itself is 0.
  engine::Shader::AddBuiltIn("pz/Xray", kXray);
}

}  // namespace vesk
