#pragma once
// The particles of the playing effects: spawned and moved on the CPU each
// frame, drawn as camera-facing quads. How an effect looks follows its name
// (a death burst, heal sparkles, a hit flash, the target circle, foot dust).
// Its own seeded random source keeps the game's untouched.
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "frontend/GlResources.h"
#include "platform/rendering.h"

namespace prowl::frontend {

enum class EffectStyle { Burst, Heal, Hit, Ring, Dust, Sparks };

EffectStyle EffectStyleFromName(const std::string& name);

class ParticleField {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 0.1f;
    float age = 0;
    float life = 1;
    float gravity = 0;
  };

  // Spawns for the playing effects and moves every particle by dt.
  void Update(const std::vector<ParticleSystem*>& effects, float dt);
  // Camera-facing quads, uv 0..1 for a round falloff.
  void AppendQuads(std::vector<QuadVertex>& out, Vector3 cameraRight, Vector3 cameraUp) const;
  size_t count() const { return particles_.size(); }

 private:
  struct Emitter {
    int playCount = 0;
    float carry = 0;  // fractional particles owed to the rate
    float phase = 0;
  };
  void Emit(EffectStyle style, Vector3 at, int n, Emitter& e);

  std::vector<Particle> particles_;
  std::unordered_map<const ParticleSystem*, Emitter> emitters_;
  std::minstd_rand rng_{12345};
};

}  // namespace prowl::frontend
