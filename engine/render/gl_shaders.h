#pragma once
// The renderer's GLSL, written once for both GL 3.3 core and GLSL ES 3.00:
// the device puts the right version header in front at run time.

namespace engine::gl_shaders {

// Prepended for desktop GL / for OpenGL ES.
inline constexpr const char* kHeaderCore = "#version 330 core\n";
// GLSL ES gives fragment shaders no default precision for float, and no stage one for
// sampler2DShadow, so the mesh shader would not compile without these lines. The version line has
// to stay first, ahead of the precision statements.
inline constexpr const char* kHeaderEs = "#version 300 es\n"
                                         "precision highp float;\n"
                                         "precision highp int;\n"
                                         "precision highp sampler2DShadow;\n";

// Lit and unlit meshes, instanced: a model matrix per instance. The device
// builds one program per combination it draws, each feature on or off by a
// define (TEXTURED, ALPHA_TEST, PREMULTIPLY, LIT, SHADOWS, POINT_LIGHTS,
// SHADOW_TAPS, VERTEX_LIT and DOUBLE_SIDED): a software rasteriser pays for
// every branch it keeps. VERTEX_LIT works the sun and the ambient light out
// per vertex (for both faces when DOUBLE_SIDED), leaving the pixel one
// multiply-add and its shadow look-up.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;
uniform vec4 u_uv_scale_offset;
uniform float u_normal_offset;
#if LIT && VERTEX_LIT
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
out vec3 v_ambient;
out vec3 v_sun;
#if DOUBLE_SIDED
out vec3 v_ambient_back;
out vec3 v_sun_back;
#endif
#else
out vec3 v_normal;
out vec3 v_world;
#endif
out vec2 v_uv;
out vec4 v_color;
out vec3 v_shadow;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  // For rotation x scale (what transforms make) the inverse transpose is the
  // matrix itself with each axis divided by its squared length: exact, and
  // far cheaper per vertex than inverse().
  mat3 m = mat3(a_model);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 normal = normalize(m * (a_normal / max(s2, vec3(1e-12))));
#if LIT && VERTEX_LIT
  v_ambient = mix(u_ambient_ground, u_ambient_sky, normal.y * 0.5 + 0.5);
  v_sun = u_sun_color * max(dot(normal, u_to_sun), 0.0);
#if DOUBLE_SIDED
  v_ambient_back = mix(u_ambient_ground, u_ambient_sky, 0.5 - normal.y * 0.5);
  v_sun_back = u_sun_color * max(-dot(normal, u_to_sun), 0.0);
#endif
#else
  v_normal = normal;
  v_world = world.xyz;
#endif
  v_uv = a_uv * u_uv_scale_offset.xy + u_uv_scale_offset.zw;
  v_color = a_color;
#if SHADOWS
  // Sampling the shadow map a little off the surface keeps lit ground free of acne.
  vec4 s = u_shadow_matrix * vec4(world.xyz + normal * u_normal_offset, 1.0);
  v_shadow = s.xyz / s.w;
#else
  v_shadow = vec3(0.0);
#endif
  gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
#if LIT && VERTEX_LIT
in vec3 v_ambient;
in vec3 v_sun;
#if DOUBLE_SIDED
in vec3 v_ambient_back;
in vec3 v_sun_back;
#endif
#else
in vec3 v_normal;
in vec3 v_world;
#endif
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shadow;
uniform sampler2D u_main_tex;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_color;
uniform float u_cutoff;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform float u_shadow_strength;
uniform vec2 u_shadow_texel;
uniform int u_point_count;
uniform vec4 u_point_position_range[4];
uniform vec3 u_point_color[4];
out vec4 o_color;

// SHADOW_TAPS hardware 2x2 compares: 1 (hard edges, the cheapest), 4 or 9
// (soft edges); the device defines it for each program it builds. Outside
// the map everything is lit. The single look-up is straight-line code: a
// software rasteriser that meets a branch around a texture look-up works
// the look-up out pixel by pixel.
float ShadowLight() {
#if SHADOW_TAPS == 1
  bool inside = all(greaterThan(v_shadow.xy, vec2(0.0))) && all(lessThan(v_shadow, vec3(1.0)));
  float lit = texture(u_shadow_map, v_shadow);
  return inside ? lit : 1.0;
#else
  if (v_shadow.x <= 0.0 || v_shadow.x >= 1.0 || v_shadow.y <= 0.0 || v_shadow.y >= 1.0 ||
      v_shadow.z >= 1.0)
    return 1.0;
#endif
#if SHADOW_TAPS == 1
#elif SHADOW_TAPS == 4
  float sum = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      sum += texture(u_shadow_map, vec3(v_shadow.xy + (vec2(float(x), float(y)) - 0.5) *
                                                          u_shadow_texel, v_shadow.z));
  return sum / 4.0;
#else
  // Nine 2x2 compares a texel apart weigh the 4x4 texels around the point
  // (1 - f, 1, 1, f) / 3 along each axis, f its place between texel
  // centres. Two 2x2 compares per axis, each placed between its pair of
  // texels by their weights, give the same sum: four look-ups for nine.
  vec2 s = v_shadow.xy / max(u_shadow_texel, vec2(1e-8)) - 0.5;
  vec2 i = floor(s);
  vec2 f = s - i;
  vec2 w0 = 2.0 - f, w1 = 1.0 + f;
  vec2 p0 = (i - 1.0 + 1.0 / w0 + 0.5) * u_shadow_texel;
  vec2 p1 = (i + 1.0 + f / w1 + 0.5) * u_shadow_texel;
  float sum = w0.x * w0.y * texture(u_shadow_map, vec3(p0.x, p0.y, v_shadow.z)) +
              w1.x * w0.y * texture(u_shadow_map, vec3(p1.x, p0.y, v_shadow.z)) +
              w0.x * w1.y * texture(u_shadow_map, vec3(p0.x, p1.y, v_shadow.z)) +
              w1.x * w1.y * texture(u_shadow_map, vec3(p1.x, p1.y, v_shadow.z));
  return sum / 9.0;
#endif
}

void main() {
#if TEXTURED
  vec4 base = texture(u_main_tex, v_uv) * u_color * v_color;
#else
  vec4 base = u_color * v_color;
#endif
#if ALPHA_TEST
  if (base.a < u_cutoff) discard;
#endif
  vec3 rgb = base.rgb;
#if LIT && VERTEX_LIT
#if DOUBLE_SIDED
  vec3 ambient = gl_FrontFacing ? v_ambient : v_ambient_back;
  vec3 sun = gl_FrontFacing ? v_sun : v_sun_back;
#else
  vec3 ambient = v_ambient;
  vec3 sun = v_sun;
#endif
  float light = 1.0;
#if SHADOWS
  light = mix(1.0, ShadowLight(), u_shadow_strength);
#endif
  rgb *= ambient + sun * light;
#elif LIT
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, u_to_sun), 0.0);
  float light = 1.0;
#if SHADOWS
  if (ndl > 0.0) light = mix(1.0, ShadowLight(), u_shadow_strength);
#endif
  vec3 ambient = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5);
  vec3 lighting = ambient + u_sun_color * (ndl * light);
#if POINT_LIGHTS
  for (int i = 0; i < 4; ++i) {
    if (i >= u_point_count) break;
    vec3 to_light = u_point_position_range[i].xyz - v_world;
    float range = u_point_position_range[i].w;
    float d = length(to_light);
    if (d >= range) continue;
    // Falls smoothly to nothing at the range.
    float t = d / range;
    float fade = clamp(1.0 - t * t, 0.0, 1.0);
    float atten = fade * fade / (1.0 + 8.0 * t * t);
    lighting += u_point_color[i] * (max(dot(n, to_light / max(d, 1e-4)), 0.0) * atten);
  }
#endif
  rgb *= lighting;
#endif
#if PREMULTIPLY
  rgb *= base.a;
#endif
  o_color = vec4(rgb, base.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
uniform mat4 u_light_view_projection;
uniform vec4 u_uv_scale_offset;
out vec2 v_uv;
void main() {
  v_uv = a_uv * u_uv_scale_offset.xy + u_uv_scale_offset.zw;
  gl_Position = u_light_view_projection * (a_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
in vec2 v_uv;
uniform sampler2D u_main_tex;
uniform float u_alpha;
uniform float u_cutoff;
out vec4 o_color;
void main() {
  // Solid casters (no ALPHA_TEST) leave the rasteriser a depth-only draw.
#if ALPHA_TEST
  if (texture(u_main_tex, v_uv).a * u_alpha < u_cutoff) discard;
#endif
  o_color = vec4(1.0);
}
)";

// A full-screen triangle on the far plane: a gradient and a sun glow. Drawn
// after the opaque queue with the depth test, so it shades only the pixels
// nothing else covers.
inline constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray comes from unprojecting the pixel on the far plane, dividing by w and subtracting
// the camera position. The power 0.6 makes the sky leave the horizon colour quickly: at dir.y =
// 0.1 it is already about a quarter zenith. Below the horizon the ground colour is complete at
// dir.y = -0.25. The power 800 draws the small disc and the power 12 the wide halo; both need
// u_to_sun at unit length.
inline constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_camera;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
out vec4 o_color;
void main() {
  vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far_point.xyz / far_point.w - u_camera);
  vec3 c;
  if (dir.y >= 0.0) c = mix(u_horizon, u_zenith, pow(dir.y, 0.6));
  else c = mix(u_horizon, u_ground, clamp(-dir.y * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, u_to_sun), 0.0);
  c += u_sun_color * (pow(sun, 800.0) * 4.0 + pow(sun, 12.0) * 0.15);
  o_color = vec4(c, 1.0);
}
)";

// Unlit coloured, textured triangles: effects in the world, the overlay on screen.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_main_tex;
uniform vec4 u_color;
uniform float u_cutoff;
uniform int u_flags; // 1 alpha test, 2 premultiply
out vec4 o_color;
void main() {
  vec4 t = texture(u_main_tex, v_uv);
  // A UV far below 0 marks plain colour sharing a textured draw.
  if (v_uv.x < -4.0) t = vec4(1.0);
  vec4 c = t * v_color * u_color;
  if ((u_flags & 1) != 0 && c.a < u_cutoff) discard;
  if ((u_flags & 2) != 0) c.rgb *= c.a;
  o_color = c;
}
)";

} // namespace engine::gl_shaders
