#pragma once
// Walks the opening cutscene's tiger along the navmesh to its mark, with
// its run animation; the cutscene content calls StartRuning.
#include "platform/engine.h"

namespace prowl {

class Animator;
class NavMeshAgent;
class Registry;

class TigerMovementCutScene : public Component {
 public:
  static constexpr float kRunSpeed = 7;
  static constexpr float kStoppingDistance = 1;

  Ref<GameObject> player;
  Ref<Animator> anim;
  Ref<GameObject> target;
  Ref<NavMeshAgent> agent;

  void Start() override;
  void Update() override;
  void StartRuning();

  static void Register(Registry& registry);
};

}  // namespace prowl
