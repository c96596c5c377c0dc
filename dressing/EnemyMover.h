#pragma once
// A creature that turns to face the tiger while the tiger is in its trigger.
#include "platform/engine.h"

namespace prowl {

class Registry;

class EnemyMover : public Component {
 public:
  void OnTriggerStay(Collider& other) override;

  static void Register(Registry& registry);
};

}  // namespace prowl
