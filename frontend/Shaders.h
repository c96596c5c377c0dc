#pragma once
// GLSL 3.30 sources of the window's programs.
namespace prowl::frontend::shaders {

// Lit meshes: sun, sky light from above, fog to the sky colour, snow drifts
// on the ground. All of it per vertex: a software rasteriser pays for every
// pixel, and these low-poly shapes and the wide ground look the same.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec4 uTint;
uniform vec3 uSunDir;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uFog;
uniform int uSnow;
out vec3 vColor;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(uModel) * aNormal);
  float sun = max(dot(n, -uSunDir), 0.0);
  float skyLight = 0.5 + 0.5 * n.y;
  vec3 lit = aColor * uTint.rgb * (0.62 * sun + 0.38 * skyLight + 0.08);
  if (uSnow == 1) {
    // Drifts that show distance and motion.
    vec2 q = world.xz;
    float d = 0.6 + 0.4 * sin(q.x * 0.11 + q.y * 0.05) * sin(q.y * 0.09 - q.x * 0.03);
    lit *= mix(vec3(0.84, 0.89, 0.97), vec3(1.0), d);
  }
  float fog = clamp(1.0 - exp(-uFog * length(uEye - world.xyz)), 0.0, 1.0);
  vColor = mix(lit, uSky, fog);
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Water: ripples that move with the texture offset, a sun highlight; per
// pixel, as it covers little of the view.
inline constexpr const char* kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uEye;
uniform float uFog;
out float vFog;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(mat3(uModel) * aNormal);
  vFog = clamp(1.0 - exp(-uFog * length(uEye - world.xyz)), 0.0, 1.0);
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kWaterFragment = R"(#version 330 core
in float vFog;
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uSunDir;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec2 uUvOffset;
out vec4 fragColor;
void main() {
  // Texture space: one tile per 4 units, shifted by the scrolled offset.
  vec2 uv = vWorld.xz * 0.25 + uUvOffset;
  float w = sin(uv.x * 6.2832 + sin(uv.y * 3.1)) * 0.5 + sin(uv.y * 9.0 - uv.x * 2.0) * 0.5;
  vec3 base = mix(vec3(0.12, 0.34, 0.55), vec3(0.45, 0.7, 0.88), 0.5 + 0.35 * w);
  vec3 n = normalize(vNormal);
  vec3 h = normalize(normalize(uEye - vWorld) - uSunDir);
  vec3 lit = base * (0.62 * max(dot(n, -uSunDir), 0.0) + 0.46) + vec3(0.6) * pow(max(dot(n, h), 0.0), 60.0);
  fragColor = vec4(mix(lit, uSky, vFog), 0.85);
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
