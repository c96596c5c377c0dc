#pragma once
// GLSL 3.30 sources of the window's programs.
namespace prowl::frontend::shaders {

// Lit meshes: sun, sky light from above, fog to the sky colour. Water mode
// draws ripples that move with the texture offset.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec3 vNormal;
out vec3 vColor;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vColor;
in vec3 vWorld;
uniform vec4 uTint;
uniform vec3 uSunDir;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uFog;
uniform int uWater;
uniform vec2 uUvOffset;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
  vec3 n = normalize(vNormal);
  vec3 base = vColor * uTint.rgb;
  float alpha = uTint.a;
  if (uWater == 2) {
    // Snow: drifts at two scales, so the ground shows distance and motion.
    float d = noise(vWorld.xz * 0.08) * 0.6 + noise(vWorld.xz * 0.7) * 0.4;
    base *= mix(vec3(0.80, 0.86, 0.95), vec3(1.0), d);
  }
  if (uWater == 1) {
    // Texture space: one tile per 4 units, shifted by the scrolled offset.
    vec2 uv = vWorld.xz * 0.25 + uUvOffset;
    float w = sin(uv.x * 6.2832 + sin(uv.y * 3.1)) * 0.5 + sin(uv.y * 9.0 - uv.x * 2.0) * 0.5;
    base = mix(vec3(0.12, 0.34, 0.55), vec3(0.45, 0.7, 0.88), 0.5 + 0.35 * w);
    alpha = 0.85;
  }
  float sun = max(dot(n, -uSunDir), 0.0);
  float skyLight = 0.5 + 0.5 * n.y;
  vec3 lit = base * (0.62 * sun + 0.38 * skyLight + 0.08);
  if (uWater == 1) {
    vec3 v = normalize(uEye - vWorld);
    vec3 h = normalize(v - uSunDir);
    lit += vec3(0.6) * pow(max(dot(n, h), 0.0), 60.0);
  }
  float d = length(uEye - vWorld);
  float fog = 1.0 - exp(-uFog * d);
  fragColor = vec4(mix(lit, uSky, clamp(fog, 0.0, 1.0)), alpha);
}
)";

// Coloured triangles, optionally textured (text, images) or round (particles,
// shadows), in world or screen space.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uMode;  // 0 plain, 1 textured, 2 round falloff, 3 ring
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uMode == 1) {
    c *= texture(uTexture, vUv);
  } else if (uMode == 2) {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.5, 1.0, r);
  } else if (uMode == 3) {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= smoothstep(0.72, 0.8, r) * (1.0 - smoothstep(0.92, 1.0, r));
  }
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";

}  // namespace prowl::frontend::shaders
