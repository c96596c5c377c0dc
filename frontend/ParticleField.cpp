/*
 * Turns playing particle systems into simple CPU particles whose look is chosen from the name of
 * the effect's object. Update emits for each active effect, then moves and ages the shared
 * particle pool and drops what has expired. AppendQuads turns the survivors into camera-facing
 * quads from the right and up vectors it is given. Between updates, an Emitter per effect
 * remembers the last play count seen, the fraction of a particle owed and the ring angle.
 */
#include "frontend/ParticleField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace prowl::frontend {

namespace {
constexpr size_t kMaxParticles = 4000;

bool Contains(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }
}  // namespace

// Matches substrings without regard to case, and the first hit wins, so the order of the tests
// matters: "HealRing" is Heal and "HitDust" is Hit.
EffectStyle EffectStyleFromName(const std::string& name) {
  std::string lower;
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (Contains(lower, "death") || Contains(lower, "blood") || Contains(lower, "die")) return EffectStyle::Burst;
  if (Contains(lower, "heal")) return EffectStyle::Heal;
  if (Contains(lower, "hit")) return EffectStyle::Hit;
  if (Contains(lower, "target") || Contains(lower, "ring") || Contains(lower, "circle")) return EffectStyle::Ring;
  if (Contains(lower, "dust")) return EffectStyle::Dust;
  return EffectStyle::Sparks;
}

void ParticleField::Emit(EffectStyle style, Vector3 at, int n, Emitter& e) {
  std::uniform_real_distribution<float> u(-1, 1);
  // At the cap the remaining particles are dropped, not postponed, as the caller has already taken
  // them off its carry.
  for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
    Particle p;
    p.position = at;
    switch (style) {
      case EffectStyle::Burst:
        p.position = at + Vector3{0, 0.8f, 0};
        // The vertical factor runs from 0.4 to 1.4, so every piece starts upward at 1.2 to 4.2
        // units per second before gravity pulls it back.
        p.velocity = Vector3{u(rng_), u(rng_) * 0.5f + 0.9f, u(rng_)} * 3.0f;
        p.color = i % 3 ? Color{0.75f, 0.08f, 0.06f, 1} : Color{0.95f, 0.92f, 0.88f, 1};
        p.size = 0.18f, p.life = 1.0f + 0.4f * u(rng_), p.gravity = 6;
        break;
      case EffectStyle::Heal:
        p.position = at + Vector3{u(rng_) * 0.7f, 0.2f + 0.8f * (u(rng_) + 1), u(rng_) * 0.7f};
        p.velocity = {0, 1.2f, 0};
        p.color = {0.35f, 1.0f, 0.45f, 1};
        p.size = 0.12f, p.life = 0.9f;
        break;
      case EffectStyle::Hit:
        p.position = at;
        p.velocity = Vector3{u(rng_), u(rng_), u(rng_)} * 4.0f;
        p.color = i % 2 ? Color{1.0f, 0.85f, 0.3f, 1} : Color{0.9f, 0.15f, 0.1f, 1};
        p.size = 0.14f, p.life = 0.35f;
        break;
      case EffectStyle::Ring: {
        // The angle carries over between calls, so particles emitted one or two at a time still
        // walk around the circle, about 17 steps of 0.37 radians per turn.
        e.phase += 0.37f;
        const float a = e.phase;
        p.position = at + Vector3{std::cos(a) * 1.2f, 0.08f, std::sin(a) * 1.2f};
        p.velocity = {0, 0.15f, 0};
        p.color = {1.0f, 0.25f, 0.2f, 1};
        p.size = 0.16f, p.life = 0.8f;
        break;
      }
      case EffectStyle::Dust:
        p.position = at + Vector3{u(rng_) * 0.3f, 0.05f, u(rng_) * 0.3f};
        p.velocity = Vector3{u(rng_) * 0.5f, 0.6f, u(rng_) * 0.5f};
        p.color = {0.9f, 0.92f, 0.95f, 0.8f};
        p.size = 0.25f, p.life = 0.7f;
        break;
      case EffectStyle::Sparks:
        p.velocity = Vector3{u(rng_), 1.5f + u(rng_), u(rng_)};
        p.color = {1, 0.95f, 0.7f, 1};
        p.size = 0.1f, p.life = 0.8f, p.gravity = 2;
        break;
    }
    particles_.push_back(p);
  }
}

void ParticleField::Update(const std::vector<ParticleSystem*>& effects, float dt) {
  // Effects gone from the list lose their emitter state.
  std::erase_if(emitters_, [&](const auto& kv) {
    return std::find(effects.begin(), effects.end(), kv.first) == effects.end();
  });
  for (ParticleSystem* fx : effects) {
    Emitter& e = emitters_[fx];
    if (!fx->isPlaying() || !fx->isActiveAndEnabled()) {
      // Keeping the count current while idle means a play that came and went unseen causes no late
      // burst; only a later change does.
      e.playCount = fx->playCount();
      continue;
    }
    const EffectStyle style = EffectStyleFromName(fx->gameObject().name());
    const Vector3 at = fx->transform().position();
    if (fx->playCount() != e.playCount) {
      // A fresh start: one-shot effects come out as a burst.
      e.playCount = fx->playCount();
      if (!fx->loop) Emit(style, at, style == EffectStyle::Burst ? 60 : 25, e);
    }
    if (fx->loop || style == EffectStyle::Heal) {
      const float rate = style == EffectStyle::Ring ? 40.0f : 30.0f;
      // The fraction left over is carried to the next frame, making the rate independent of frame
      // time. At 30 per second and a dt of 1/60, each frame adds 0.5, so one particle appears
      // every second frame.
      e.carry += rate * dt;
      const int n = static_cast<int>(e.carry);
      e.carry -= static_cast<float>(n);
      Emit(style, at, n, e);
    }
  }
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= p.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleField::AppendQuads(std::vector<QuadVertex>& out, Vector3 right, Vector3 up) const {
  for (const Particle& p : particles_) {
    // Update removes particles once age reaches life, so life is never used up here and fade stays
    // above 0. Alpha falls towards 0 while size only shrinks towards 60 percent.
    const float fade = 1 - p.age / p.life;
    Color c = p.color;
    c.a *= fade;
    const float s = p.size * (0.6f + 0.4f * fade);
    Vector3 r = right * s, u = up * s;
    PushQuad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c);
  }
}

}  // namespace prowl::frontend
