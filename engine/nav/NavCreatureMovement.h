#pragma once
// How a creature-AI agent with a NavMeshAgent gets about: wander, pause,
// and flee from or close in on its target (CreatureAgent's movement fields).
// Re-plans are timed, so a frame of a calm herd costs a distance test each.
#include "platform/creature_ai.h"
#include "platform/navigation.h"

namespace prowl {

class Animator;
class Engine;

class NavCreatureMovement final : public CreatureMovement {
 public:
  static constexpr float kFleeReplanSeconds = 1.0f;
  static constexpr float kChaseReplanSeconds = 0.5f;
  static constexpr float kPauseMin = 2.0f, kPauseMax = 4.0f;

  explicit NavCreatureMovement(CreatureAgent& agent);
  void Step(CreatureAgent& agent, float dt) override;
  void Stop(CreatureAgent& agent) override;

  enum class Mode { Wander, Pause, Flee, Chase };
  Mode mode() const { return mode_; }

 private:
  void Wander(CreatureAgent& agent, NavMeshAgent& nav);
  bool Go(NavMeshAgent& nav, Vector3 point, float searchRadius);

  Ref<NavMeshAgent> nav_;
  Ref<Animator> animator_;
  bool hasSpeedParameter_ = false;
  int speedId_ = 0;
  Vector3 home_;
  bool started_ = false;
  Mode mode_ = Mode::Wander;
  float timer_ = 0;
};

// Installs the movement factory: agents whose object has a NavMeshAgent get
// a NavCreatureMovement, others stand still.
void InstallNavCreatureMovement(Engine& engine);

}  // namespace prowl
